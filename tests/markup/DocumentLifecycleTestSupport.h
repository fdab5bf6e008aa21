/** @file DocumentLifecycleTestSupport.h
 ** The lifecycle tests' fixture: documents in a window on the headless screen, with the fault
 ** backend's files, the English string table, and the log and the listeners' reports kept. **/
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CFolianRichText.h"
#include "CLxCoreTypeFactory.h"
#include "CLxGlobalVars.h"
#include "CLxLocalStringManager.h"
#include "CLxMessage.h"
#include "CLxWindow.h"
#include "FolianObjects.h"
#include "LxFaultPlatform.h"
#include "LxHeadlessGraphics.h"
#include "LxHeadlessPlatform.h"
#include "LxResources.h"
#include "LxUtf8.h"
#include "TempFolder.h"

// A window that says when it is gone (a close deletes it).
class WatchedWindow : public CLxWindow {
public:
    WatchedWindow(const LxWindowDesc& desc, bool* gone) : CLxWindow(desc), m_gone(gone) {}
    ~WatchedWindow() override { *m_gone = true; }

private:
    bool* m_gone;
};

// A document whose every edit takes `msPerEdit` of the virtual clock (without delivering the
// ticks that fall due: the loop does that between steps).
class ClockedDocument : public CFolianRichText {
public:
    using CFolianRichText::CFolianRichText;
    void TextChanged(int32_t position, int32_t lengthChange) override {
        CFolianRichText::TextChanged(position, lengthChange);
        auto& world = CLxHeadlessWorld::Get();
        world.SetNow(world.Now() + msPerEdit);
    }
    uint64_t msPerEdit = 0;
};

inline std::string Utf8(const CLxString& text) {
    return LxUtf16ToUtf8(std::u16string_view(text.Text(), text.Length()));
}

inline std::string TextOf(const CLxRichText& document) {
    return LxUtf16ToUtf8(std::u16string_view(document.Text(), document.TextLength()));
}

class DocumentLifecycleTest : public ::testing::Test {
protected:
    struct LogEntry {
        LxLogLevel level;
        std::string text;
    };

    void SetUp() override {
        // The fault backend's files (installed by main) under the headless screen.
        LxPlatformFactories factories = LxInstalledPlatform();
        LxAddHeadlessGui(factories);
        LxAddHeadlessGraphics(factories);
        LxInstallPlatform(factories);
        driver.Reset();
        driver.OnScriptFault([](const std::string& what) { ADD_FAILURE() << what; });
        LxFileFaults().Reset();
        LxInstallMessageDeleter();
        LxRegisterCoreTypes();
        FolianRegisterObjects();
        strings.LoadTable(LxResource(kLxResourceStringsEnglish));
        CLxGlobalVars::Get().SetStrings(&strings);
        CLxGlobalVars::Get().SetLogSink(&DocumentLifecycleTest::Sink, this);
        LxWindowDesc desc;
        desc.className = "Lifecycle Test";
        window = new WatchedWindow(desc, &windowGone);
        window->SetBounds({100, 100, 400, 300});
        ASSERT_TRUE(folder.Made());
    }

    void TearDown() override {
        driver.RunPending();
        if (!windowGone) delete window;
        LxFileFaults().Reset();
        CLxGlobalVars::Get().SetLogSink(nullptr, nullptr);
        CLxGlobalVars::Get().SetStrings(nullptr);
        FolianUnregisterObjects();
    }

    // A new document of the window, whose changes are recorded in `changes`.
    ClockedDocument& Make() {
        auto* document = new ClockedDocument(++m_lastId, window);
        window->AddChild(document);
        document->AddListener([this](CFolianRichText& doc, int32_t change) {
            changes.push_back(change);
            if (!doc.StatusText().IsEmpty()) statusTexts.push_back(Utf8(doc.StatusText()));
        });
        return *document;
    }

    bool Logged(LxLogLevel level, const std::string& text) const {
        for (const LogEntry& entry : log) {
            if (entry.level == level && entry.text == text) return true;
        }
        return false;
    }

    // The text of the one alert shown since the last call, and its title.
    std::string TakeAlert(std::string* title = nullptr) {
        const auto& shown = driver.AlertsShown();
        EXPECT_EQ(shown.size(), m_alertsSeen + 1) << "one alert expected";
        if (shown.size() <= m_alertsSeen) return std::string();
        m_alertsSeen = shown.size();
        if (title) *title = Utf8(shown.back().request.title);
        return Utf8(shown.back().request.text);
    }
    size_t NewAlerts() const { return driver.AlertsShown().size() - m_alertsSeen; }

    CLxHeadlessDriver driver;
    CLxLocalStringManager strings;
    WatchedWindow* window = nullptr;
    bool windowGone = false;
    TempFolder folder;
    std::vector<LogEntry> log;
    std::vector<int32_t> changes;
    std::vector<std::string> statusTexts;

private:
    static void Sink(void* context, LxLogLevel level, const LxLogPlace*, const char* text) {
        static_cast<DocumentLifecycleTest*>(context)->log.push_back({level, text});
    }

    int32_t m_lastId = 200;
    size_t m_alertsSeen = 0;
};
