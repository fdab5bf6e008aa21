/** @file DocumentTestSupport.h
 ** Shell tests' fixture: document views in a window on the headless screen with the POSIX
 ** files, the English string table, the log kept, and books compared with folian-book's. **/
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CFolianRichText.h"
#include "CLxCoreTypeFactory.h"
#include "CLxGlobalVars.h"
#include "CLxHeadlessDriver.h"
#include "CLxLocalStringManager.h"
#include "CLxMessage.h"
#include "CLxWindow.h"
#include "FolianObjects.h"
#include "HdbBuilder.h"
#include "HdbRecords.h"
#include "LxHeadlessGraphics.h"
#include "LxHeadlessPlatform.h"
#include "LxResources.h"
#include "LxUtf8.h"
#include "TempFolder.h"

inline std::string Utf8(const CLxString& text) {
    return LxUtf16ToUtf8(std::u16string_view(text.Text(), text.Length()));
}

// The bytes of a book with the fields that differ between two makes of it (the times and the
// random value) cleared.
inline std::string WithoutMakeTimes(std::string book) {
    if (book.size() < HdbContainerLayout::kSize) return book;
    for (const HdbField field :
         {HdbContainerLayout::creationTime, HdbContainerLayout::modificationTime}) {
        book.replace(field.offset, field.size, field.size, '\0');
    }
    const uint32_t header = RecordOffset(book, 0);
    const HdbField random = HdbBookHeaderLayout::randomValue;
    if (header + random.End() <= book.size()) {
        book.replace(header + random.offset, random.size, random.size, '\0');
    }
    return book;
}

class DocumentTest : public ::testing::Test {
protected:
    struct LogEntry {
        LxLogLevel level;
        std::string text;
    };

    void SetUp() override {
        // The POSIX files (installed by main) under the headless screen.
        LxPlatformFactories factories = LxInstalledPlatform();
        LxAddHeadlessGui(factories);
        LxAddHeadlessGraphics(factories);
        LxInstallPlatform(factories);
        driver.Reset();
        driver.OnScriptFault([](const std::string& what) { ADD_FAILURE() << what; });
        LxInstallMessageDeleter();
        LxRegisterCoreTypes();
        FolianRegisterObjects();
        strings.LoadTable(LxResource(kLxResourceStringsEnglish));
        CLxGlobalVars::Get().SetStrings(&strings);
        CLxGlobalVars::Get().SetLogSink(&DocumentTest::Sink, this);
        LxWindowDesc desc;
        desc.className = "Shell Test";
        window = new CLxWindow(desc);
        window->SetBounds({100, 100, 400, 300});
        ASSERT_TRUE(folder.Made());
    }

    void TearDown() override {
        driver.RunPending();
        delete window;
        CLxGlobalVars::Get().SetLogSink(nullptr, nullptr);
        CLxGlobalVars::Get().SetStrings(nullptr);
        FolianUnregisterObjects();
    }

    // A new untitled document of the window, shown in a text column `textWidth` wide.
    CFolianRichText& Make(int32_t textWidth = 160) {
        auto* document = new CFolianRichText(++m_lastId, window);
        window->AddChild(document);
        document->SetBounds({29, 0, textWidth, 300});
        auto& view = m_views.emplace_back(std::make_unique<LxRichTextView>());
        view->textWidth = textWidth;
        view->visible = {0, 0, textWidth, 300};
        document->SetView(view.get());
        return *document;
    }

    // A document that has read `path` whole.
    CFolianRichText& Open(const std::string& path) {
        CFolianRichText& document = Make();
        EXPECT_EQ(document.OpenFile(path), 0);
        document.FinishReading();
        driver.RunPending();
        return document;
    }

    // Copies examples/sample.oml and its pictures into the test's folder.
    std::string CopySample(const std::string& name = "sample.oml") {
        namespace fs = std::filesystem;
        const fs::path examples = fs::path(FOLIAN_SOURCE_DIR) / "examples";
        fs::copy_file(examples / "sample.oml", folder.File(name));
        const std::string stem = name.substr(0, name.rfind('.'));
        fs::copy(examples / "sample_img", folder.File(stem + "_img"));
        return folder.File(name);
    }

    // What `folian-book` prints and whether it succeeded.
    static bool RunTool(const std::string& arguments, std::string* output = nullptr) {
        const std::string command =
            std::string("'") + FOLIAN_BOOK_TOOL + "' " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return false;
        std::string text;
        char buffer[4096];
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
        const int status = pclose(pipe);
        if (output) *output = text;
        return status == 0;
    }

    std::vector<std::string> LogTexts() const {
        std::vector<std::string> out;
        for (const LogEntry& entry : log) out.push_back(entry.text);
        return out;
    }

    static void Sink(void* context, LxLogLevel level, const LxLogPlace*, const char* text) {
        static_cast<DocumentTest*>(context)->log.push_back({level, text});
    }

    CLxHeadlessDriver driver;
    CLxLocalStringManager strings;
    CLxWindow* window = nullptr;
    TempFolder folder;
    std::vector<LogEntry> log;

private:
    int32_t m_lastId = 100;
    std::vector<std::unique_ptr<LxRichTextView>> m_views;
};
