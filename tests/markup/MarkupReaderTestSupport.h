/** @file MarkupReaderTestSupport.h
 ** The markup reader tests' fixture: a document on the headless backend, the log captured. **/
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CFolianImageEntry.h"
#include "CFolianMarkupReader.h"
#include "CFolianRichText.h"
#include "CFolianSidebarEntry.h"
#include "CLxColor.h"
#include "CLxCoreTypeFactory.h"
#include "CLxGlobalVars.h"
#include "CLxMemStream.h"
#include "CLxMessage.h"
#include "CLxRichText.h"
#include "CLxString.h"
#include "CLxWindow.h"
#include "FolianObjectKinds.h"
#include "FolianObjects.h"
#include "LxAttributeCodes.h"
#include "LxCharTable.h"
#include "LxHeadlessPlatform.h"
#include "LxObjectRegistry.h"
#include "LxTypedObject.h"
#include "OmlHeader.h"

// A document whose every edit may take time on the virtual clock.
class TimedText : public CFolianRichText {
public:
    using CFolianRichText::CFolianRichText;
    // The base class updates the document before the clock moves. Each change then costs msPerEdit
    // of virtual time, which is how a reader's slices can run out.
    void TextChanged(int32_t position, int32_t lengthChange) override {
        CFolianRichText::TextChanged(position, lengthChange);
        if (driver) driver->AdvanceClock(msPerEdit);
    }
    // Null by default, so documents made by Read take no virtual time.
    CLxHeadlessDriver* driver = nullptr;
    uint64_t msPerEdit = 0;
};

class MarkupReaderTest : public ::testing::Test {
protected:
    // The headless platform and the window come first, then the type registration. Finally the log
    // sink is pointed at Sink, with this fixture as its context.
    void SetUp() override {
        LxUseHeadlessPlatform();
        LxInstallMessageDeleter();
        LxWindowDesc desc;
        desc.className = "Markup Reader Test";
        window = new CLxWindow(desc);
        window->SetBounds({100, 100, 400, 300});
        // What the application registers at start-up.
        LxRegisterCoreTypes();
        FolianRegisterObjects();
        CLxGlobalVars::Get().SetLogSink(&MarkupReaderTest::Sink, this);
    }
    void TearDown() override {
        // The sink is cleared before the window is deleted, so later log output does not reach
        // this fixture's log.
        CLxGlobalVars::Get().SetLogSink(nullptr, nullptr);
        delete window;
    }

    // Ids rise from 101, one per document, so no two documents in a test share one. Each document
    // is added as a child of the window.
    TimedText& NewDocument() {
        auto* text = new TimedText(++m_lastId, window);
        window->AddChild(text);
        return *text;
    }

    // Reads `body` whole into a new document.
    TimedText& Read(const std::string& body, int32_t magnification = 1) {
        // Runs the reader in kFirstSliceMs slices until Run returns false, so the document is
        // complete on return.
        TimedText& document = NewDocument();
        LxMarkupReadSettings settings;
        settings.magnification = magnification;
        settings.bookInfo = &info;
        settings.fileName = "book.oml";
        CFolianMarkupReader reader(document, body, settings);
        while (reader.Run(CFolianMarkupReader::kFirstSliceMs)) {
        }
        return document;
    }

    // Entries are "E ", "W " or "M " by level (any level that is not an error or warning gives "M
    // "), then "file:line " when a place is given, then the text. For example: W book.oml:1
    // Unknown tag: "\Z".
    static void Sink(void* context, LxLogLevel level, const LxLogPlace* place, const char* text) {
        std::string entry = level == LxLogLevel::Error     ? "E "
                            : level == LxLogLevel::Warning ? "W "
                                                           : "M ";
        if (place) entry += std::string(place->file) + ":" + std::to_string(place->line) + " ";
        entry += text;
        static_cast<MarkupReaderTest*>(context)->log.push_back(entry);
    }

    CLxWindow* window = nullptr;
    CLxHeadlessDriver driver;
    OmlBookInfo info;
    std::vector<std::string> log;

private:
    // The counter is private so NewDocument alone hands out ids.
    int32_t m_lastId = 100;
};

// The document's text as UTF-8, for readable expectations (objects as U+FFFC).
inline std::string Utf8(const CLxRichText& text) {
    std::string out;
    // Each UTF-16 unit is encoded on its own as one to three bytes.
    for (int32_t i = 0; i < text.TextLength(); ++i) {
        const char16_t c = text.Text()[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // For é, U+00E9 gives 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // For an object character, U+FFFC gives EF BF BC, the bytes of kObj.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline bool FlagAt(CLxRichText& text, int32_t position, const char (&code)[5]) {
    uint8_t value = 0xEE;
    const uint32_t codes[] = {LxFourCC(code)};
    void* values[] = {&value};
    const uint32_t sizes[] = {1};
    // GetAttributes takes parallel arrays of codes, destinations and sizes. A nonzero byte counts
    // as set.
    EXPECT_EQ(text.GetAttributes(position, 1, codes, values, sizes), kLxOk);
    return value != 0;
}

inline int32_t IntAt(CLxRichText& text, int32_t position, const char (&code)[5]) {
    int32_t value = -12345;
    const uint32_t codes[] = {LxFourCC(code)};
    void* values[] = {&value};
    const uint32_t sizes[] = {4};
    // A four-byte read into an int32. The EXPECT records a failed call without stopping the test.
    EXPECT_EQ(text.GetAttributes(position, 1, codes, values, sizes), kLxOk);
    return value;
}

inline std::string ColourAt(CLxRichText& text, int32_t position) {
    // Red, green and blue come from the character's style, joined by commas.
    const LxCharFormat& format = text.StyleAt(position);
    return std::to_string(format.red) + "," + std::to_string(format.green) + "," +
           std::to_string(format.blue);
}

inline std::string FontAt(CLxRichText& text, int32_t position) {
    CLxString name;
    const uint32_t codes[] = {LxFourCC("font")};
    void* values[] = {&name};
    // Size 0 with a CLxString destination receives the font name.
    const uint32_t sizes[] = {0};
    EXPECT_EQ(text.GetAttributes(position, 1, codes, values, sizes), kLxOk);
    std::string out;
    // Only the low byte of each unit is kept.
    for (uint32_t i = 0; i < name.Length(); ++i) out += static_cast<char>(name.Text()[i]);
    return out;
}

inline std::string Narrow(const CLxString& text) {
    std::string out;
    for (uint32_t i = 0; i < text.Length(); ++i) {
        uint8_t byte = '?';
        // Each character is mapped back to a device byte. The byte starts as '?' and stays so when
        // LxUnicodeToByte writes nothing, as for U+4E00 in the comment case.
        LxUnicodeToByte(text.Text()[i], 1, &byte);
        out += static_cast<char>(byte);
    }
    return out;
}

// The typed object an object's data holds.
template <class T>
CLxRef<T> EntryOf(const LxObjectRecord& object) {
    // The stream reads a local CMemBuffer built from the object's data.
    CMemBuffer copy(*object.data);
    CLxMemStream stream(copy, LxStreamMode::Reading);
    CLxRef<CLxType> read;
    // Returns null when the stream will not open, the typed read fails, or the object read is not
    // a T.
    if (stream.Open() != kLxOk || LxReadTypedObject(&stream, read) != kLxOk) return nullptr;
    T* typed = dynamic_cast<T*>(read.Get());
    return typed ? CLxRef<T>::Retain(typed) : nullptr;
}

// The object at `position` as "Kind:level:percent:footnote:text", or "" when there is none.
inline std::string ObjectAt(const CLxRichText& text, int32_t position) {
    LxObjectRecord* object = nullptr;
    if (text.GetObjectAt(position, &object) != kLxOk || !object) return "";
    std::string kind;
    // The kind code's four bytes, high byte first, spell its name, such as Imag, or "Tab " with a
    // trailing space.
    for (int shift = 24; shift >= 0; shift -= 8) kind += static_cast<char>(object->kind >> shift);
    int32_t level = 0;
    uint32_t percent = 0;
    bool footnote = false;
    CLxString value;
    // Only the fields a kind stores are filled. The rest stay 0, false and empty, so a 50% rule
    // reads Rule:0:50:0:.
    switch (object->kind) {
        case kFolianAnchor:
        case kFolianComment:
        case kFolianLink:
            EXPECT_EQ(FolianReadStringData(*object->data, value), kLxOk);
            break;
        case kFolianRule:
        case kFolianTab:
            EXPECT_EQ(FolianReadPercentData(*object->data, percent), kLxOk);
            break;
        case kFolianHeading: {
            FolianHeadingValue heading;
            EXPECT_EQ(FolianReadHeadingData(*object->data, heading), kLxOk);
            level = heading.level;
            // A heading made from a \X title has no title of its own, so its text stays empty.
            if (heading.hasTitle) value = heading.title;
            break;
        }
        case kFolianImage:
            if (CLxRef<CFolianImageEntry> entry = EntryOf<CFolianImageEntry>(*object))
                value = entry->Name();
            break;
        case kFolianSidebar:
            if (CLxRef<CFolianSidebarEntry> entry = EntryOf<CFolianSidebarEntry>(*object)) {
                value = entry->Id();
                footnote = entry->Kind() == FolianBlockKind::Footnote;
            }
            break;
        default:
            break;
    }
    return kind + ":" + std::to_string(level) + ":" + std::to_string(percent) + ":" +
           (footnote ? "1" : "0") + ":" + Narrow(value);
}
