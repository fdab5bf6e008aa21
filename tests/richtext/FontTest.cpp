/** @file FontTest.cpp
 ** The font-name table, the font cache and the choice of a format's font. **/
#include <gtest/gtest.h>

#include <string>

#include "CLxFont.h"
#include "LxFontChoice.h"
#include "LxFontNames.h"
#include "LxHeadlessGraphics.h"

namespace {

// Passed as the case bits of LxFontForFormat; the FontChoice cases show the bit of value 2
// switching on the handheld rules, while 5 (bits 1 and 4) leaves a request unchanged.
constexpr uint32_t kHandheld = 0x2;
// Mark bits for LxChooseFont: of these, only kLink changes the chosen font, adding an underline.
constexpr uint32_t kLink = 0x1;
constexpr uint32_t kChapter = 0x2;
constexpr uint32_t kThird = 0x4;

// Turns a CLxString into std::string so gtest can compare and print it on failure.
std::string Narrow(const CLxString& text) { return text.Narrow(); }

class FontCacheTest : public testing::Test {
protected:
    // Terminate comes before Initialise so a cache left by an earlier test is dropped; every test
    // starts from an empty cache, which the exact reference counts below depend on.
    void SetUp() override {
        LxUseHeadlessGraphics();
        CLxFont::Cache::Terminate();
        CLxFont::Cache::Initialise();
    }
    void TearDown() override { CLxFont::Cache::Terminate(); }
};

}  // namespace

// The table keeps names case-sensitively, gives a repeated name its first index, and reads any
// index past its end as "Times".
TEST(FontNameTable, NamesAreKeptCaseSensitivelyAndUnknownIndicesReadAsTimes) {
    const uint32_t geneva = LxFontNameIndex(CLxString(u"FontTest Geneva"));
    const uint32_t lower = LxFontNameIndex(CLxString(u"fonttest geneva"));
    EXPECT_NE(geneva, lower);
    EXPECT_EQ(LxFontNameIndex(CLxString(u"FontTest Geneva")), geneva);
    EXPECT_EQ(Narrow(LxFontNameAt(geneva)), "FontTest Geneva");
    EXPECT_EQ(Narrow(LxFontNameAt(lower)), "fonttest geneva");

    const uint32_t count = LxFontNameCount();
    EXPECT_EQ(Narrow(LxFontNameAt(count)), "Times");
    EXPECT_EQ(Narrow(LxFontNameAt(0xFFFFFFFF)), "Times");

    // A very long name is a name like any other.
    const std::u16string huge(10000, u'x');
    // A new name is appended at index `count`, so the table grows by one and keeps all 10000 code
    // units, unlike the cache's family names.
    const uint32_t index = LxFontNameIndex(CLxString(huge.c_str()));
    EXPECT_EQ(index, count);
    EXPECT_EQ(LxFontNameAt(index).Length(), 10000u);
    EXPECT_EQ(LxFontNameCount(), count + 1);
}

// Fonts are shared only when family, size and style all match; a family differing in case or a
// different style gets another font.
TEST_F(FontCacheTest, SharesFontsByRequestAndRaisesSmallSizes) {
    CLxFont::Cache& cache = CLxFont::Cache::Shared();
    CLxRef<CLxFont> a = cache.Get(CLxString(u"Geneva"), 12, 0);
    CLxRef<CLxFont> b = cache.Get(CLxString(u"Geneva"), 12, 0);
    EXPECT_EQ(a.Get(), b.Get());
    // Three references: the one the cache keeps plus `a` and `b`.
    EXPECT_EQ(a->RefCount(), 3u);  // the cache's and the two handed out
    EXPECT_NE(cache.Get(CLxString(u"geneva"), 12, 0).Get(), a.Get());
    EXPECT_NE(cache.Get(CLxString(u"Geneva"), 12, kLxFontItalic).Get(), a.Get());

    // Sizes below 4 are raised to 4 before the lookup, so requests of 1, 4 and -3 all return the
    // same cached font.
    CLxRef<CLxFont> tiny = cache.Get(CLxString(u"Geneva"), 1, 0);
    EXPECT_EQ(tiny->Size(), 4);
    EXPECT_EQ(cache.Get(CLxString(u"Geneva"), 4, 0).Get(), tiny.Get());
    EXPECT_EQ(cache.Get(CLxString(u"Geneva"), -3, 0).Get(), tiny.Get());
    EXPECT_EQ(a->Kind(), 1u);

    // A font outlives the cache while someone holds it.
    CLxFont::Cache::Terminate();
    EXPECT_EQ(a->RefCount(), 2u);
    EXPECT_EQ(Narrow(a->Family()), "Geneva");
}

TEST_F(FontCacheTest, LongNamesAreKeptToTheEntrysLength) {
    CLxFont::Cache& cache = CLxFont::Cache::Shared();
    std::u16string name(10000, u'y');
    // The cache cuts the family to kMaxNameLength code units, and asking again with the same
    // over-long name finds the same entry.
    CLxRef<CLxFont> font = cache.Get(CLxString(name.c_str()), 10, 0);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Family().Length(), CLxFont::Cache::kMaxNameLength);
    EXPECT_EQ(cache.Get(CLxString(name.c_str()), 10, 0).Get(), font.Get());
}

TEST_F(FontCacheTest, KindFlagsAndThePlatformNamesOfBoldDeviceFonts) {
    struct Case {
        const char16_t* name;
        uint32_t style;
        bool symbol;
        bool device;
        const char* platformFamily;
        uint32_t platformStyle;
    };
    // Only the case-exact "Ovrel" names are device fonts. Bold on OvrelText9, OvrelText12 and
    // their "N" forms selects a platform family ending in "B" without the "N", clearing bold but
    // keeping italic; OvrelSubscript6 keeps bold in its style. Family() and Style() always report
    // what was asked.
    const Case cases[] = {
        {u"OvrelText9", 0, false, true, "OvrelText9", 0},
        {u"OvrelText9", kLxFontBold | kLxFontItalic, false, true, "OvrelText9B", kLxFontItalic},
        {u"NOvrelText9", kLxFontBold, false, true, "OvrelText9B", 0},
        {u"OvrelText12", kLxFontBold, false, true, "OvrelText12B", 0},
        {u"NOvrelText12", kLxFontBold, false, true, "OvrelText12B", 0},
        {u"NOvrelText12", 0, false, true, "NOvrelText12", 0},
        {u"OvrelSubscript6", kLxFontBold, false, true, "OvrelSubscript6", kLxFontBold},
        {u"Ovrel vArod", 0, false, true, "Ovrel vArod", 0},
        {u"ovrelText9", 0, false, false, "ovrelText9", 0},
        {u"Tessaly Symbols", 0, true, false, "Tessaly Symbols", 0},
        {u"Tessaly", kLxFontBold, true, false, "Tessaly", kLxFontBold},
        {u"Geneva", kLxFontBold, false, false, "Geneva", kLxFontBold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(CLxString(c.name)) + " style " + std::to_string(c.style));
        CLxRef<CLxFont> font = CLxFont::Cache::Shared().Get(CLxString(c.name), 9, c.style);
        EXPECT_EQ(font->IsSymbol(), c.symbol);
        EXPECT_EQ(font->IsDevice(), c.device);
        EXPECT_EQ(Narrow(font->Family()), Narrow(CLxString(c.name)));
        EXPECT_EQ(font->Style(), c.style);
        EXPECT_EQ(Narrow(font->Imp().Family()), c.platformFamily);
        EXPECT_EQ(font->Imp().Style(), c.platformStyle);
        EXPECT_EQ(font->Imp().Size(), 9);
    }
}

TEST(FontChoice, HandheldRulesEightyPercentAndLinkUnderline) {
    struct Case {
        const char* label;
        const char16_t* name;
        int32_t size;
        uint32_t style;
        uint32_t caseBits;
        uint32_t markBits;
        const char* wantName;
        int32_t wantSize;
        uint32_t wantStyle;
    };
    // With case bit 2, an Ovrel text face at a multiple of 11 becomes OvrelText9 at size/11 (22
    // gives 2, 33 gives 3, 11 gives 1); other Ovrel sizes become OvrelSubscript6. Other families
    // take 80% truncated: 10 gives 8, 13 gives 10, 22 gives 17.
    const Case cases[] = {
        {"OvrelText9 at a multiple of 11", u"OvrelText9", 22, 0, 2, 0, "OvrelText9", 2, 0},
        {"OvrelText12 otherwise", u"OvrelText12", 12, 0, 2, 0, "OvrelSubscript6", 8, 0},
        {"NOvrelText9 at 9", u"NOvrelText9", 9, 0, 2, 0, "OvrelSubscript6", 6, 0},
        {"NOvrelText12 at 33", u"NOvrelText12", 33, kLxFontBold, 2, 0, "OvrelText9", 3,
         kLxFontBold},
        {"subscript 6 truncates", u"OvrelText9", 10, 0, 2, 0, "OvrelSubscript6", 6, 0},
        {"other font at 10", u"Geneva", 10, 0, 2, 0, "Geneva", 8, 0},
        {"other font at 13", u"Geneva", 13, 0, 2, 0, "Geneva", 10, 0},
        {"names compare case-sensitively", u"ovreltext9", 22, 0, 2, 0, "ovreltext9", 17, 0},
        {"the other case bits change nothing", u"OvrelText9", 22, 0, 5, 0, "OvrelText9", 22, 0},
        {"no case bit", u"Geneva", 10, kLxFontItalic, 0, 0, "Geneva", 10, kLxFontItalic},
        {"link underlines", u"Geneva", 10, kLxFontBold, 0, kLink, "Geneva", 10,
         kLxFontBold | kLxFontUnderline},
        {"chapter mark does not", u"Geneva", 10, 0, 0, kChapter, "Geneva", 10, 0},
        {"link with handheld rules", u"OvrelText12", 11, 0, 2, kLink | kThird, "OvrelText9", 1,
         kLxFontUnderline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const LxFontRequest got =
            LxChooseFont(CLxString(c.name), c.size, c.style, c.caseBits, c.markBits);
        EXPECT_EQ(Narrow(got.name), c.wantName);
        EXPECT_EQ(got.size, c.wantSize);
        EXPECT_EQ(got.style, c.wantStyle);
    }
}

TEST_F(FontCacheTest, FormatFontsComeFromTheSharedCache) {
    const uint32_t index = LxFontNameIndex(CLxString(u"OvrelText9"));
    // The name index is read back from the table, the request chosen with the handheld rules (22
    // becomes 2) and the font taken from the shared cache.
    CLxRef<CLxFont> font = LxFontForFormat(index, 22, 0, kHandheld, 0);
    // Size 2 is raised to the cache's smallest size.
    EXPECT_EQ(Narrow(font->Family()), "OvrelText9");
    EXPECT_EQ(font->Size(), 4);
    EXPECT_EQ(LxFontForFormat(index, 22, 0, kHandheld, 0).Get(), font.Get());
    // An unknown index reads as "Times", as in the name table.
    CLxRef<CLxFont> unknown = LxFontForFormat(0xFFFF0000, 12, 0, 0, 0);
    EXPECT_EQ(Narrow(unknown->Family()), "Times");
}
