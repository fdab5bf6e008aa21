/** @file RichTextLayoutSupport.h
 ** Helpers of the layout tests: a rich text attached to a view on the headless backend, and
 ** short ways to set its attributes and read its lines. **/
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CLxColor.h"
#include "CLxFont.h"
#include "CLxMessage.h"
#include "CLxRichText.h"
#include "CLxWindow.h"
#include "LxHeadlessGraphics.h"
#include "LxHeadlessPlatform.h"
#include "LxRichTextTypes.h"

namespace rtl {

inline LxStatus SetInt(CLxRichText& text, int32_t start, int32_t end, const char (&code)[5],
                       int32_t value) {
    const uint32_t codes[] = {LxFourCC(code)};
    const void* const values[] = {&value};
    const uint32_t sizes[] = {4};
    return text.SetAttributes(start, end, 1, codes, values, sizes);
}

inline LxStatus SetFlag(CLxRichText& text, int32_t start, int32_t end, const char (&code)[5],
                        bool value) {
    const uint32_t codes[] = {LxFourCC(code)};
    const void* const values[] = {&value};
    const uint32_t sizes[] = {1};
    return text.SetAttributes(start, end, 1, codes, values, sizes);
}

inline LxStatus SetFont(CLxRichText& text, int32_t start, int32_t end, const char16_t* name,
                        int32_t size) {
    const CLxString font(name);
    const uint32_t codes[] = {LxFourCC("font"), LxFourCC("ptsz")};
    const void* const values[] = {&font, &size};
    const uint32_t sizes[] = {0, 4};
    return text.SetAttributes(start, end, 2, codes, values, sizes);
}

inline LxStatus SetColour(CLxRichText& text, int32_t start, int32_t end, const CLxColor& colour) {
    const uint32_t codes[] = {LxFourCC("colr")};
    const void* const values[] = {&colour};
    const uint32_t sizes[] = {12};
    return text.SetAttributes(start, end, 1, codes, values, sizes);
}

inline LxStatus InsertText(CLxRichText& text, int32_t at, const std::u16string& units) {
    return text.Insert(at, at, units.data(), static_cast<int32_t>(units.size()));
}

inline const LxLineRecord* Records(const CLxRichText& text) {
    return reinterpret_cast<const LxLineRecord*>(text.Lines().Data());
}

// The starts of the lines (not the record past the last).
inline std::vector<int32_t> LineStarts(const CLxRichText& text) {
    std::vector<int32_t> starts;
    for (int32_t i = 0; i < text.LineCount(); ++i) starts.push_back(Records(text)[i].start);
    return starts;
}

inline int32_t AscentOf(const LxLineRecord& record) {
    return static_cast<int32_t>(record.ascentAndFlag & ~kLxLineBeginsParagraph);
}

// A rich text in a window of a fresh headless screen, attached to a view `width` pixels wide.
// Tests that run several cases call SetUp() again for each: it starts over.
class LayoutTest : public testing::Test {
protected:
    void SetUp() override {
        TearDown();
        LxUseHeadlessPlatform();
        LxInstallMessageDeleter();
        CLxFont::Cache::Terminate();
        CLxFont::Cache::Initialise();
        LxWindowDesc desc;
        desc.className = "Rich Text Layout Test";
        window = new CLxWindow(desc);
        window->SetBounds({100, 100, 400, 300});
        text = Make();
        view = {};
    }
    void TearDown() override {
        delete window;
        window = nullptr;
        text = nullptr;
    }

    // Another component in the window.
    CLxRichText* Make() {
        auto* made = new CLxRichText(++m_lastId, window);
        window->AddChild(made);
        return made;
    }

    void Attach(int32_t width) {
        view.textWidth = width;
        view.visible = {0, 0, width, 1000};
        text->SetView(&view);
        text->Relayout();
    }

    // Attached at `width`, holding `units` in "NOvrelText9" at 9 points (the handheld's small
    // face at zoom 1: space 2, "a" 5, "i" 2, "M" 8, "-" 4 pixels, lines 11 high, ascent 9).
    void WithSmallFace(int32_t width, const std::u16string& units) {
        Attach(width);
        ASSERT_EQ(SetFont(*text, 0, 0, u"NOvrelText9", 9), 0);
        ASSERT_EQ(InsertText(*text, 0, units), 0);
    }

    CLxWindow* window = nullptr;
    CLxRichText* text = nullptr;
    LxRichTextView view;

private:
    int32_t m_lastId = 100;
};

}  // namespace rtl
