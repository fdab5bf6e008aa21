/** @file InspectorTestSupport.h
 ** The inspector tests' fixture: an application on a fresh headless screen with preferences in
 ** memory, the object kinds registered, and documents read from OML into a window. **/
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CFolianMarkupReader.h"
#include "CFolianRichText.h"
#include "CLxApplication.h"
#include "CLxGlobalVars.h"
#include "CLxImage.h"
#include "CLxLogWindow.h"
#include "CLxMessage.h"
#include "CLxObjectList.h"
#include "CLxWindow.h"
#include "FolianObjects.h"
#include "LxHeadlessPlatform.h"
#include "MemoryPrefs.h"
#include "OmlHeader.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

// Converts by length rather than by looking for a terminator, so the result holds exactly the
// Length() UTF-16 units of the string.
inline std::string Utf8(const CLxString& text) {
    return LxUtf16ToUtf8(std::u16string_view(text.Text(), text.Length()));
}

// The reverse of Utf8. The tests use it to put literal text into fields and lookups.
inline CLxString Text(const char* utf8) { return CLxString(LxUtf8ToUtf16(utf8).c_str()); }

class InspectorTest : public ::testing::Test {
protected:
    // The environment is set, the headless platform is chosen and the in-memory preferences are
    // installed before the application is constructed and initialised. The window is made only
    // after the object kinds are registered.
    void SetUp() override {
        ASSERT_TRUE(m_home.Made());
        m_environment.Set("HOME", m_home.Path());
        m_environment.Set("XDG_CONFIG_HOME", m_home.File("config"));
        LxUseHeadlessPlatform();
        LxInstallMessageDeleter();
        // Script faults are collected rather than failing the test at once. TearDown reports the
        // first one.
        driver.OnScriptFault([this](const std::string& what) { faults.push_back(what); });
        driver.SetWorkArea({0, 0, 1024, 740});
        CLxGlobalVars::Get().SetPreferences(&prefs);
        app = std::make_unique<CLxApplication>(nullptr, CLxString(u"Folian"), CLxString(u"Ovrel"));
        app->Initialise();
        app->SetRunState(LxRunState::Running);
        FolianRegisterObjects();
        LxWindowDesc desc;
        desc.className = "Inspector Test Document";
        window = new CLxWindow(desc);
        window->SetBounds({100, 100, 400, 500});
        window->Show(true);
    }

    void TearDown() override {
        delete window;
        FolianUnregisterObjects();
        CLxLogWindow::DeleteShared();
        app.reset();
        // The preferences pointer is cleared only after the application is reset, because it
        // points at the fixture member prefs.
        CLxGlobalVars::Get().SetPreferences(nullptr);
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    }

    // A document in the window, its text area 160 pixels wide.
    CFolianRichText& NewDocument() {
        // Ids count up from m_lastId, so the first document gets 101. Every document shares the
        // one m_view, and its width is set to 160 again on each call.
        auto* document = new CFolianRichText(++m_lastId, window);
        window->AddChild(document);
        m_view.textWidth = 160;
        document->SetView(&m_view);
        return *document;
    }

    // A document holding `body` read as OML.
    CFolianRichText& Read(const std::string& body) {
        CFolianRichText& document = NewDocument();
        LxMarkupReadSettings settings;
        settings.bookInfo = &m_info;
        settings.fileName = "book.oml";
        CFolianMarkupReader reader(document, body, settings);
        // Run is called with the same slice until it returns false, so the whole body is read
        // before the document is returned.
        while (reader.Run(CFolianMarkupReader::kFirstSliceMs)) {
        }
        return document;
    }

    // The object whose U+FFFC is at `position`, or null.
    static LxObjectRecord* ObjectAt(const CFolianRichText& document, int32_t position) {
        LxObjectRecord* object = nullptr;
        // The result of GetObjectAt is ignored. When the call does not set object, it stays null.
        document.GetObjectAt(position, &object);
        return object;
    }

    // The n-th object of a kind (0 first), or null.
    static LxObjectRecord* NthObject(const CFolianRichText& document, uint32_t kind, int n = 0) {
        const CLxObjectList& objects = document.Objects();
        for (LxObjectRecord* r = objects.First(); !objects.IsEnd(r); r = r->next)
            if (r->kind == kind && n-- == 0) return r;
        return nullptr;
    }

    static int CountObjects(const CFolianRichText& document, uint32_t kind) {
        int count = 0;
        const CLxObjectList& objects = document.Objects();
        for (LxObjectRecord* r = objects.First(); !objects.IsEnd(r); r = r->next)
            count += r->kind == kind;
        return count;
    }

    MemoryPrefs prefs;
    TempFolder m_home;
    ScopedEnvironment m_environment;
    CLxHeadlessDriver driver;
    std::unique_ptr<CLxApplication> app;
    CLxWindow* window = nullptr;
    std::vector<std::string> faults;

private:
    int32_t m_lastId = 100;
    LxRichTextView m_view;
    OmlBookInfo m_info;
};

// A PNG picture of the given size, grey shades.
inline std::vector<uint8_t> GreyPng(uint32_t width, uint32_t height) {
    // The size is multiplied in size_t so that width times height is not limited to 32 bits. There
    // is one byte per pixel for the grey kind.
    std::vector<uint8_t> pixels(size_t(width) * height);
    // Shades repeat every 7 pixels. i % 7 from 0 to 6 gives 0, 36, 72, 109, 145, 182 and 218 (6 *
    // 255 / 7 = 218).
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i % 7) * 255 / 7);
    CLxImage image;
    std::vector<uint8_t> png;
    // EXPECT is used because ASSERT cannot be used in a function that returns a value. A failure
    // is recorded, and the test goes on with whatever png holds.
    EXPECT_TRUE(image.Assign(LxImageKind::Grey, width, height, std::move(pixels)));
    EXPECT_TRUE(image.EncodePng(png));
    return png;
}
