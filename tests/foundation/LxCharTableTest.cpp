// Tests of the character table: its order, the 8-bit encodings and the class and flags bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "LxCharTable.h"

namespace {
TEST(LxCharTableTest, SortedWithLatin1AtItsOwnIndex) {
    ASSERT_GE(kLxCharTableSize, 592u);
    // The first 256 entries sit at the index equal to their code, so a Latin-1 unit can be looked
    // up by index.
    for (uint32_t i = 0; i < 256; ++i) EXPECT_EQ(kLxCharTable[i].code, i);
    for (uint32_t i = 1; i < kLxCharTableSize; ++i) {
        // Codes strictly increase over the whole table, which also rules out duplicate entries.
        EXPECT_LT(kLxCharTable[i - 1].code, kLxCharTable[i].code) << "entry " << i;
    }
}

TEST(LxCharTableTest, EveryEntryIsFoundAndItsCaseFormsAreInTheTable) {
    for (uint32_t i = 0; i < kLxCharTableSize; ++i) {
        const LxCharEntry& entry = kLxCharTable[i];
        // LxFindChar returns a pointer to the table entry itself, not to a copy.
        EXPECT_EQ(LxFindChar(entry.code), &entry);
        EXPECT_NE(LxFindChar(entry.upper), nullptr) << std::hex << static_cast<int>(entry.code);
        // Every upper and lower form is itself an entry, so case mapping never leaves the table.
        EXPECT_NE(LxFindChar(entry.lower), nullptr) << std::hex << static_cast<int>(entry.code);
    }
    // U+F7FF and U+F804 lie just outside the private-use entries U+F800 to U+F803; for a missing
    // unit, case mapping returns it unchanged and its class and flags are 0.
    for (char16_t missing : {u'\u0250', u'\u4E00', u'\uF7FF', u'\uF804', u'\uFFFF'}) {
        EXPECT_EQ(LxFindChar(missing), nullptr) << std::hex << static_cast<int>(missing);
        EXPECT_EQ(LxToUpper(missing), missing);
        EXPECT_EQ(LxToLower(missing), missing);
        EXPECT_EQ(LxCharClassAndFlags(missing), 0u);
    }
}

// An encoding number and its 256-unit table, indexed by byte.
struct Encoding {
    uint32_t number;
    const char16_t* table;
};

void PrintTo(const Encoding& e, std::ostream* os) { *os << "encoding " << e.number; }

class EncodingTest : public testing::TestWithParam<Encoding> {};

TEST_P(EncodingTest, EveryByteRoundTripsThroughTheTable) {
    const Encoding& encoding = GetParam();
    for (uint32_t byte = 0; byte < 256; ++byte) {
        char16_t unit = 0;
        ASSERT_TRUE(LxByteToUnicode(static_cast<uint8_t>(byte), encoding.number, &unit));
        EXPECT_EQ(unit, encoding.table[byte]);
        // Several undefined bytes share U+FFFD, so it cannot map back to any one of them and is
        // skipped.
        if (unit == 0xFFFD) continue;  // several undefined bytes share it
        uint8_t back = 0;
        ASSERT_TRUE(LxUnicodeToByte(unit, encoding.number, &back)) << std::hex << byte;
        EXPECT_EQ(back, byte) << std::hex << static_cast<int>(unit);
    }
}

INSTANTIATE_TEST_SUITE_P(Both, EncodingTest,
                         testing::Values(Encoding{1, kLxEncoding1ToUnicode},
                                         Encoding{2, kLxEncoding2ToUnicode}));

struct Mapping {
    uint8_t byte;
    char16_t unit;
};

void PrintTo(const Mapping& m, std::ostream* os) {
    *os << "byte 0x" << std::hex << static_cast<int>(m.byte);
}

class DeviceSetTest : public testing::TestWithParam<Mapping> {};

TEST_P(DeviceSetTest, DiffersFromWindows1252WhereTheDeviceDoes) {
    EXPECT_EQ(kLxEncoding1ToUnicode[GetParam().byte], GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DeviceSetTest,
                         testing::Values(Mapping{0x8D, 0x2662}, Mapping{0x8E, 0x2663},
                                         Mapping{0x8F, 0x2661}, Mapping{0x90, 0x2660},
                                         Mapping{0x81, 0xFFFD}, Mapping{0x9D, 0xFFFD},
                                         Mapping{0x9E, 0xFFFD}, Mapping{0x80, 0x20AC},
                                         Mapping{0x9F, 0x0178}, Mapping{0x41, 0x0041},
                                         Mapping{0xA0, 0x00A0}));

TEST(LxCharTableTest, ConversionsToBytes) {
    uint8_t byte = 0;
    // Under encoding 2, U+00E9 has byte 0x8E.
    ASSERT_TRUE(LxUnicodeToByte(0x00E9, 2, &byte));
    EXPECT_EQ(byte, 0x8E);
    ASSERT_TRUE(LxUnicodeToByte(0x0000, 1, &byte));
    EXPECT_EQ(byte, 0x00);
    EXPECT_FALSE(LxUnicodeToByte(0x4E00, 1, &byte));
    EXPECT_FALSE(LxUnicodeToByte(0x017D, 1, &byte));  // its Windows-1252 byte is a card suit
    EXPECT_FALSE(LxUnicodeToByte(0x0080, 1, &byte));  // a C1 control has no byte
    // Encoding 3 is unknown; the next line shows that a null output is accepted because the call
    // fails first.
    EXPECT_FALSE(LxUnicodeToByte(0x0041, 3, &byte));
    EXPECT_FALSE(LxByteToUnicode(0x41, 3, nullptr));
    // One-way mappings used when writing the device set.
    ASSERT_TRUE(LxUnicodeToByte(0x2011, 1, &byte));
    // U+2011 is written as an ASCII hyphen and U+2028 as a carriage return; those bytes decode to
    // other units, so these mappings do not round-trip.
    EXPECT_EQ(byte, 0x2D);
    ASSERT_TRUE(LxUnicodeToByte(0x2028, 1, &byte));
    EXPECT_EQ(byte, 0x0D);

    const char16_t text[] = {0x00E9, 0x4E00, 0x2660, 0x0041};
    char out[4];
    // A unit with no byte, here U+4E00, is written as '-' and still counted, so the result is 4.
    ASSERT_EQ(LxUnicodeToBytes(text, 4, 1, out), 4u);
    EXPECT_EQ(std::string(out, 4),
              "\xE9-\x90"
              "A");
    // An unknown encoding writes nothing and gives 0.
    EXPECT_EQ(LxUnicodeToBytes(text, 4, 5, out), 0u);
}

struct ClassCase {
    char16_t unit;
    uint8_t charClass;
    uint8_t flags;
};

void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << "U+" << std::hex << static_cast<int>(c.unit);
}

class ClassTest : public testing::TestWithParam<ClassCase> {};

TEST_P(ClassTest, ClassAndFlags) {
    const LxCharEntry* entry = LxFindChar(GetParam().unit);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->charClass, GetParam().charClass);
    EXPECT_EQ(entry->flags, GetParam().flags);
    // The class goes in the low byte and the flags in the byte above it.
    EXPECT_EQ(LxCharClassAndFlags(GetParam().unit), GetParam().charClass | GetParam().flags << 8);
}

constexpr uint8_t kBoundary = kLxFlagWordBoundary;

// Space and '-' carry the space-or-hyphen flag, and '\n', '\r' and U+2029 the line-end flag; the
// apostrophe and U+00A0 carry no boundary flag, which is why ToTitle does not raise the letter
// after them.
INSTANTIATE_TEST_SUITE_P(
    Units, ClassTest,
    testing::Values(
        ClassCase{u'A', kLxClassLetter, 0}, ClassCase{u'\u00E9', kLxClassLetter, 0},
        ClassCase{u'7', kLxClassDigit, 0},
        ClassCase{u' ', kLxClassSpace, kBoundary | kLxFlagSpaceOrHyphen},
        ClassCase{u'-', kLxClassPunctuation, kBoundary | kLxFlagSpaceOrHyphen},
        ClassCase{u'\n', kLxClassSpace, kBoundary | kLxFlagLineEnd},
        ClassCase{u'\r', kLxClassSpace, kBoundary | kLxFlagLineEnd},
        ClassCase{u'\u2029', kLxClassSpace, kBoundary | kLxFlagLineEnd},
        ClassCase{u'\t', kLxClassSpace, kBoundary}, ClassCase{u'.', kLxClassPunctuation, kBoundary},
        ClassCase{u'\u2014', kLxClassPunctuation, kBoundary},
        ClassCase{u'\'', kLxClassPunctuation, 0}, ClassCase{u'\u00A0', kLxClassSpace, 0},
        ClassCase{u'\uF800', kLxClassPrivateUse, 0}, ClassCase{u'\uF803', kLxClassPrivateUse, 0},
        ClassCase{u'\uFB02', kLxClassLetter, 0}));
}  // namespace
