/** @file HeadlessFontTest.cpp
 ** The headless backend's fonts: the device fonts measure as the compiler's width tables at the
 ** zoom's size, other fonts by the fixed rule, and measuring agrees with fitting. **/
#include <gtest/gtest.h>

#include <string>

#include "DeviceFontMetrics.h"
#include "LxCharTable.h"
#include "LxHeadlessGraphics.h"

namespace {

// A context with the font set, made through the installed factories as the editor makes them.
class FontTest : public testing::Test {
protected:
    // LxUseHeadlessGraphics must run first, because CreateOffscreen and ILxFontImp::Create go
    // through whatever factories are installed. A null context fails the test here, before any
    // test body uses m_context.
    void SetUp() override {
        LxUseHeadlessGraphics();
        m_context = ILxGraphicsContextImp::CreateOffscreen({100, 100});
        ASSERT_TRUE(m_context);
    }

    // The context is handed only the raw pointer, so the font is owned by m_font and each call
    // replaces the previous one. The context is returned so a caller can measure or read metrics
    // with the new font straight away.
    ILxGraphicsContextImp& With(const char16_t* family, int32_t size, uint32_t style = 0) {
        m_font = ILxFontImp::Create(CLxString(family), size, style);
        m_context->SetFont(m_font.get());
        return *m_context;
    }

    // Measures the whole string with whatever font is currently set and keeps only the width.
    // FitAgreesWithMeasure compares this against FitText prefix by prefix.
    int32_t Width(const std::u16string& text) const {
        return m_context->MeasureText(text.data(), static_cast<uint32_t>(text.size())).width;
    }

    // Made once per test in SetUp; every helper and test body goes through it.
    std::unique_ptr<ILxGraphicsContextImp> m_context;
    // Owns the font last given to the context by With, keeping it alive for as long as the context
    // may use it.
    std::unique_ptr<ILxFontImp> m_font;
};

// One device font request and the width table it must match. The name, style and nominal size
// together pick the face.
struct DeviceCase {
    const char16_t* family;
    uint32_t style;
    // The face whose DeviceCharWidth and DeviceLineHeight the font must reproduce.
    DeviceFace face;
    int32_t nominal;  // the size at zoom 1
};

// A leading "N" on the name maps to the same face as the name without it. Bold comes either from
// kLxFontBold or from a "B" suffix. Italic leaves the face unchanged. OvrelSubscript6 stays Script
// even when bold. The "12" faces have a nominal size of 11, not 12.
const DeviceCase kDeviceFonts[] = {
    {u"OvrelText9", 0, DeviceFace::Small, 9},
    {u"NOvrelText9", 0, DeviceFace::Small, 9},
    {u"OvrelText9", kLxFontBold, DeviceFace::SmallBold, 9},
    {u"OvrelText9B", 0, DeviceFace::SmallBold, 9},
    {u"OvrelText12", 0, DeviceFace::Large, 11},
    {u"NOvrelText12", kLxFontItalic, DeviceFace::Large, 11},
    {u"OvrelText12", kLxFontBold, DeviceFace::LargeBold, 11},
    {u"OvrelText12B", 0, DeviceFace::LargeBold, 11},
    {u"OvrelSubscript6", 0, DeviceFace::Script, 6},
    {u"OvrelSubscript6", kLxFontBold, DeviceFace::Script, 6},
};

}  // namespace

// Each font is asked for at nominal × zoom, and every width is expected to be the table width
// times zoom. For example, OvrelText12 at zoom 3 is requested at size 33, and each table width is
// tripled.
TEST_F(FontTest, DeviceFontsMeasureAsTheCompilersWidthTables) {
    for (const DeviceCase& c : kDeviceFonts) {
        for (int32_t zoom = 1; zoom <= 4; ++zoom) {
            SCOPED_TRACE(testing::Message() << std::string(CLxString(c.family).Narrow())
                                            << " style " << c.style << " zoom " << zoom);
            ILxGraphicsContextImp& gc = With(c.family, c.nominal * zoom, c.style);
            int32_t checked = 0;
            // Each byte is mapped to Unicode and back. Only bytes that round-trip to themselves
            // are measured, because those are the only ones text can reach.
            for (int byte = 0; byte < 256; ++byte) {
                const char16_t unit = kLxEncoding1ToUnicode[byte];
                uint8_t back = 0;
                // The three bytes with no character (U+FFFD) cannot be asked for by text.
                if (!LxUnicodeToByte(unit, 1, &back) || back != byte) continue;
                // ASSERT rather than EXPECT, so the first wrong width ends the test instead of
                // flooding it with the rest of the 253.
                ASSERT_EQ(gc.MeasureText(&unit, 1).width,
                          DeviceCharWidth(c.face, static_cast<uint8_t>(byte)) * zoom)
                    << "byte " << byte;
                ++checked;
            }
            // 256 bytes minus the three with no character leaves 253. This proves that exactly
            // those three were skipped.
            EXPECT_EQ(checked, 253);
            const LxFontMetrics metrics = gc.FontMetrics();
            // The line height scales with zoom just as the widths do. MeasureText reports that
            // same height even for a single character.
            EXPECT_EQ(metrics.LineHeight(), DeviceLineHeight(c.face) * zoom);
            EXPECT_EQ(gc.MeasureText(u"x", 1).height, DeviceLineHeight(c.face) * zoom);
            EXPECT_EQ(metrics.leading, 0);
            EXPECT_GT(metrics.ascent, metrics.descent);
        }
    }
}

TEST_F(FontTest, DeviceWidthsTheBookFormatFixes) {
    // Widths of the reader's faces at zoom 1 that books depend on, independent of the tables.
    struct Case {
        const char16_t* family;
        uint32_t style;
        int32_t size;
        const char16_t* text;
        int32_t width;
    };
    // A worked row: " aiMW-0" in OvrelText9 is 2+5+2+8+8+4+5 = 34. Size 13 is 13/9 ≈ 1.44 → zoom
    // 1, so "a" = 5. Size 14 is ≈ 1.56 → zoom 2, so "a" = 10. Size 2 rounds to zoom 0 and is
    // raised to 1. The "-" fallback is 4 wide, as in the first row. "ovreltext9" at 10 falls to
    // the fixed rule: round(0.6 × 10) = 6.
    const Case cases[] = {
        {u"OvrelText9", 0, 9, u" aiMW-0", 2 + 5 + 2 + 8 + 8 + 4 + 5},
        {u"OvrelText9B", 0, 9, u" aiMW-0", 2 + 6 + 3 + 10 + 11 + 5 + 6},
        {u"OvrelText12", 0, 11, u" aiMW-0", 4 + 6 + 3 + 10 + 11 + 4 + 7},
        {u"OvrelText12", kLxFontBold, 11, u" aiMW-0", 2 + 6 + 3 + 9 + 10 + 5 + 6},
        {u"OvrelSubscript6", 0, 6, u" aiMW-0", 2 + 4 + 2 + 6 + 6 + 3 + 4},
        {u"OvrelText9", 0, 18, u"aW", (5 + 8) * 2},
        {u"OvrelText12", 0, 33, u"i", 3 * 3},
        // Sizes between multiples take the nearest zoom, at least 1.
        {u"OvrelText9", 0, 13, u"a", 5},
        {u"OvrelText9", 0, 14, u"a", 10},
        {u"OvrelText9", 0, 2, u"a", 5},
        // A character with no byte in the device set measures as "-".
        {u"OvrelText9", 0, 9, u"\u4E00", 4},
        // Names are compared case-sensitively: this is not a device font.
        {u"ovreltext9", 0, 10, u"a", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CLxString(c.text).Narrow()) + " in " +
                     CLxString(c.family).Narrow());
        // Only the font is changed here; Width then measures with it.
        With(c.family, c.size, c.style);
        EXPECT_EQ(Width(c.text), c.width);
    }
}

// Fonts with names the device set does not know get one width for every character, and ascent and
// descent derived from the size. Style flags do not change any of these.
TEST_F(FontTest, OtherFontsFollowTheFixedRule) {
    struct Case {
        const char16_t* family;
        int32_t size;
        int32_t charWidth;  // round(0.6 size)
        int32_t ascent;     // round(0.8 size)
        int32_t descent;    // size - ascent
    };
    // Size 15 gives round(9.0) = 9, round(12.0) = 12 and descent 3. Size 7 gives round(4.2) = 4,
    // round(5.6) = 6 and descent 1. Size 0 expects width 1 and ascent 1, so the rule does not
    // produce zero-sized characters.
    const Case cases[] = {
        {u"Tessaly", 10, 6, 8, 2}, {u"Tessaly Symbols", 15, 9, 12, 3}, {u"Plain", 7, 4, 6, 1},
        {u"Times", 24, 14, 19, 5}, {u"Ovrel vArod", 9, 5, 7, 2},       {u"Times", 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::string(CLxString(c.family).Narrow()) << " " << c.size);
        // The second pass sets bold, italic and underline together, and must give results
        // identical to the plain pass.
        for (uint32_t style : {0u, kLxFontBold | kLxFontItalic | kLxFontUnderline}) {
            ILxGraphicsContextImp& gc = With(c.family, c.size, style);
            EXPECT_EQ(Width(u"W"), c.charWidth);
            // A letter, a dot, a CJK character and a space are all charWidth wide, so four
            // characters measure as 4 × charWidth.
            EXPECT_EQ(Width(u"i.\u4E00 "), 4 * c.charWidth);
            // Metrics are compared as {ascent, descent, leading}, with leading always 0 under this
            // rule.
            EXPECT_EQ(gc.FontMetrics(), (LxFontMetrics{c.ascent, c.descent, 0}));
        }
    }
}

TEST_F(FontTest, DefaultFontBeforeOneIsSetAndAfterItIsCleared) {
    // "Plain" at 12: each character 7 wide, ascent 10, descent 2.
    EXPECT_EQ(m_context->Font(), nullptr);
    // Seven comes from the fixed rule: round(0.6 × 12) = round(7.2) = 7, so three letters give 21.
    // The ascent is round(9.6) = 10 and the descent 12 − 10 = 2.
    EXPECT_EQ(Width(u"abc"), 21);
    EXPECT_EQ(m_context->FontMetrics(), (LxFontMetrics{10, 2, 0}));
    With(u"OvrelText9", 9);
    EXPECT_EQ(m_context->Font(), m_font.get());
    // Once OvrelText9 is set, the device table widths replace the fixed 7 per character.
    EXPECT_EQ(Width(u"abc"), 5 + 5 + 4);
    // Clearing the font with nullptr goes back to the same Plain 12 default seen before any font
    // was set.
    m_context->SetFont(nullptr);
    EXPECT_EQ(Width(u"abc"), 21);
}

TEST_F(FontTest, FontRemembersItsRequest) {
    // Size 22 is exactly zoom 2 of nominal 11, yet Size must still report 22 as requested. The
    // style is passed through as a raw value.
    std::unique_ptr<ILxFontImp> font = ILxFontImp::Create(CLxString(u"OvrelText12"), 22, 5);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Family().Compare(CLxString(u"OvrelText12")), 0);
    EXPECT_EQ(font->Size(), 22);
    EXPECT_EQ(font->Style(), 5u);
}

// The texts include an empty string and characters outside the device byte set. The fonts cover
// zoomed device faces and a fixed-rule font.
TEST_F(FontTest, FitAgreesWithMeasure) {
    const std::u16string texts[] = {
        u"The quick brown fox, jumping.",
        u"MMWW iiii",
        u"",
        u"\u00E9t\u00E9 \u2663 \u4E00x",
    };
    const struct {
        const char16_t* family;
        int32_t size;
    } fonts[] = {
        {u"OvrelText9", 18}, {u"OvrelText12B", 11}, {u"OvrelSubscript6", 12}, {u"Times", 13}};
    for (const auto& font : fonts) {
        With(font.family, font.size);
        for (const std::u16string& text : texts) {
            SCOPED_TRACE(std::string(CLxString(font.family).Narrow()) + ": " +
                         CLxString(text.data(), static_cast<uint32_t>(text.size())).Narrow());
            const auto length = static_cast<uint32_t>(text.size());
            const int32_t total = Width(text);
            // One slot more than the text, filled with −1. If that last slot is still −1
            // afterwards, FitText wrote nothing past the text.
            std::vector<int32_t> offsets(length + 1, -1);
            // Widths from −1 to total + 2 cover a negative limit, zero, every character boundary
            // and room to spare past the end.
            for (int32_t width = -1; width <= total + 2; ++width) {
                const uint32_t fit = m_context->FitText(text.data(), length, width, offsets.data());
                ASSERT_LE(fit, length);
                // The characters that fit do fit, and one more would not.
                ASSERT_LE(Width(text.substr(0, fit)), std::max(width, 0)) << "width " << width;
                if (fit < length) {
                    ASSERT_GT(Width(text.substr(0, fit + 1)), width);
                }
                for (uint32_t i = 0; i < length; ++i) {
                    // offsets[i] is the width up to and including character i. It must be written
                    // for every character, not only for the ones that fit.
                    ASSERT_EQ(offsets[i], Width(text.substr(0, i + 1))) << "offset " << i;
                }
                ASSERT_EQ(offsets[length], -1) << "written past the text";
            }
            // A null offsets array is accepted, and a limit of exactly the total width fits the
            // whole text.
            EXPECT_EQ(m_context->FitText(text.data(), length, total, nullptr), length);
        }
    }
}
