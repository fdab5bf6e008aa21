/** @file RichTextTestSupport.h
 ** Helpers of the rich-text tests: a fixture on the headless backend and short ways to edit
 ** and inspect a component. **/
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CLxMessage.h"
#include "CLxRichText.h"
#include "CLxWindow.h"
#include "LxAttributeCodes.h"
#include "LxHeadlessPlatform.h"

// Every test starts on a fresh headless screen with one window; components made with Make()
// belong to it and go with it.
class RichTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        LxUseHeadlessPlatform();
        LxInstallMessageDeleter();
        LxWindowDesc desc;
        desc.className = "Rich Text Test";
        window = new CLxWindow(desc);
        window->SetBounds({100, 100, 400, 300});
    }
    void TearDown() override { delete window; }

    template <class T = CLxRichText>
    T& Make() {
        auto* text = new T(++m_lastId, window);
        window->AddChild(text);
        return *text;
    }

    CLxWindow* window = nullptr;

private:
    int32_t m_lastId = 100;
};

// Inserts UTF-16 text at [start, end).
inline LxStatus Put(CLxRichText& text, int32_t start, int32_t end, const std::u16string& units,
                    uint32_t flags = 0) {
    return text.Insert(start, end, units.data(), int32_t(units.size()), flags);
}

// Sets one attribute of four bytes or one byte on [start, end).
inline LxStatus SetInt(CLxRichText& text, int32_t start, int32_t end, uint32_t code, int32_t value,
                       uint32_t flags = 0) {
    const void* values[] = {&value};
    const uint32_t sizes[] = {4};
    return text.SetAttributes(start, end, 1 | flags, &code, values, sizes);
}
inline LxStatus SetFlag(CLxRichText& text, int32_t start, int32_t end, uint32_t code, bool on) {
    const uint8_t value = on ? 1 : 0;
    const void* values[] = {&value};
    const uint32_t sizes[] = {1};
    return text.SetAttributes(start, end, 1, &code, values, sizes);
}
inline bool GetFlag(CLxRichText& text, int32_t position, uint32_t code) {
    uint8_t value = 0xEE;
    void* values[] = {&value};
    const uint32_t sizes[] = {1};
    EXPECT_EQ(text.GetAttributes(position, 1, &code, values, sizes), kLxOk);
    return value != 0;
}
inline int32_t GetInt(CLxRichText& text, int32_t position, uint32_t code) {
    int32_t value = -12345;
    void* values[] = {&value};
    const uint32_t sizes[] = {4};
    EXPECT_EQ(text.GetAttributes(position, 1, &code, values, sizes), kLxOk);
    return value;
}

// The character runs as (start, style bits) pairs, easier to compare than indices.
inline std::vector<std::pair<int32_t, uint32_t>> RunBits(const CLxRichText& text) {
    std::vector<std::pair<int32_t, uint32_t>> runs;
    for (int32_t i = 0; i < text.CharRuns().Count(); ++i)
        runs.emplace_back(text.CharRuns().Run(i).start,
                          text.Styles().At(text.CharRuns().Run(i).index).styleBits);
    return runs;
}

inline std::vector<int32_t> RunStarts(const CLxRunTable& runs) {
    std::vector<int32_t> starts;
    for (int32_t i = 0; i < runs.Count(); ++i) starts.push_back(runs.Run(i).start);
    return starts;
}

inline std::u16string TextOf(const CLxRichText& text) {
    return std::u16string(text.Text(), size_t(text.TextLength()));
}

#define EXPECT_CONSISTENT(text)                              \
    do {                                                     \
        std::string why_;                                    \
        EXPECT_TRUE((text).CheckConsistency(&why_)) << why_; \
    } while (0)
