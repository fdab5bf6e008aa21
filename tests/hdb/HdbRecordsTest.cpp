/** @file HdbRecordsTest.cpp
 ** Each record layout against the bytes the format gives it, and read back field by field. **/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HdbRecords.h"

namespace {
// The expected bytes below are written out from the format's tables, so that a field placed at
// the wrong offset or with the wrong width shows here, whatever the layouts say.
class Bytes {
public:
    explicit Bytes(size_t size) : m_bytes(size, 0) {}
    // Writes the value big-endian into size bytes from offset: for size 2 and 0x0506 the byte at
    // offset gets 0x05 and the next gets 0x06; bits above 8 * size are dropped, and offset + size
    // must stay within the buffer.
    Bytes& Put(size_t offset, size_t size, uint32_t value) {
        for (size_t i = 0; i < size; ++i) {
            m_bytes[offset + i] = static_cast<uint8_t>(value >> (8 * (size - 1 - i)));
        }
        return *this;
    }
    // Copies the text without a terminating NUL; the zero fill of the constructor supplies it.
    Bytes& Text(size_t offset, const std::string& text) {
        std::copy(text.begin(), text.end(), m_bytes.begin() + offset);
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Views the vector's bytes as chars for the Read functions without copying, so the vector must
// outlive the view.
std::string_view View(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// ForBook sets the creation time it is given, and the expected bytes put the modification time one
// above it (0x01020305 at 40) and a fixed eight-byte text at 60, so both come from ForBook and not
// from the fields set here.
TEST(HdbRecords, ContainerHeaderAndRecordListHoldTheirFieldsInPlace) {
    HdbContainerHeader header = HdbContainerHeader::ForBook("A Book", 0x01020304);
    header.version = 0x0506;
    header.backupTime = 0x11121314;
    header.modificationNumber = 0x21222324;
    header.appInfoOffset = 0x31323334;
    header.sortInfoOffset = 0x41424344;
    header.uniqueIdSeed = 0x51525354;
    header.nextRecordList = 0x61626364;
    std::vector<uint8_t> written;
    // Record sizes 132, 10 and 9: only the first two move an offset, since each record starts
    // where the previous one ends.
    HdbWriteContainer(written, header, {132, 10, 9});

    // 78 header bytes, 8 bytes per entry for three records, then two zero bytes: 78 + 24 + 2 =
    // 104.
    Bytes expected(78 + 3 * 8 + 2);
    expected.Text(0, "A Book")
        .Put(32, 2, 8)
        .Put(34, 2, 0x0506)
        .Put(36, 4, 0x01020304)
        .Put(40, 4, 0x01020305)
        .Put(44, 4, 0x11121314)
        .Put(48, 4, 0x21222324)
        .Put(52, 4, 0x31323334)
        .Put(56, 4, 0x41424344)
        .Text(60, "KvBkLxrs")
        .Put(68, 4, 0x51525354)
        .Put(72, 4, 0x61626364)
        .Put(76, 2, 3);
    // Record 0 right after the list and its two zero bytes, each next one after the last.
    const uint32_t offsets[] = {104, 104 + 132, 104 + 132 + 10};
    // Each entry is a 4-byte offset, a 1-byte attribute of zero and a 3-byte unique id that counts
    // up by one per record.
    for (uint32_t i = 0; i < 3; ++i) {
        expected.Put(78 + 8 * i, 4, offsets[i]).Put(78 + 8 * i + 4, 1, 0);
        expected.Put(78 + 8 * i + 5, 3, 0x6F8000 + i);
    }
    EXPECT_EQ(written, expected.Get());

    header.recordCount = 3;
    const HdbContainerHeader read = HdbContainerHeader::Read(View(written));
    EXPECT_EQ(read.name, "A Book");
    EXPECT_EQ(read.attributes, header.attributes);
    EXPECT_EQ(read.version, header.version);
    EXPECT_EQ(read.creationTime, header.creationTime);
    EXPECT_EQ(read.modificationTime, header.modificationTime);
    EXPECT_EQ(read.backupTime, header.backupTime);
    EXPECT_EQ(read.modificationNumber, header.modificationNumber);
    EXPECT_EQ(read.appInfoOffset, header.appInfoOffset);
    EXPECT_EQ(read.sortInfoOffset, header.sortInfoOffset);
    EXPECT_EQ(read.type, kHdbBookType);
    EXPECT_EQ(read.creator, kHdbBookCreator);
    EXPECT_EQ(read.uniqueIdSeed, header.uniqueIdSeed);
    EXPECT_EQ(read.nextRecordList, header.nextRecordList);
    EXPECT_EQ(read.recordCount, 3);
    // Entries are read at HdbRecordEntryOffset(i), which must equal 78 + 8 * i for the bytes
    // checked above to be the same ones.
    for (uint32_t i = 0; i < 3; ++i) {
        const HdbRecordEntry entry = HdbRecordEntry::Read(
            View(written).substr(HdbRecordEntryOffset(i), HdbRecordEntryLayout::kSize));
        EXPECT_EQ(entry.offset, offsets[i]);
        EXPECT_EQ(entry.attributes, 0);
        EXPECT_EQ(entry.uniqueId, kHdbFirstUniqueId + i);
    }
    // HdbFirstRecordOffset(3) must give 78 + 3 * 8 + 2 = 104, the offset written for record 0.
    EXPECT_EQ(HdbFirstRecordOffset(3), offsets[0]);
}

TEST(HdbRecords, DatabaseAndImageNamesAreCutToKeepTheirNul) {
    std::vector<uint8_t> container;
    // A 40-character name keeps 31 characters, so the 32-byte name field still ends in a NUL at
    // byte 31.
    HdbContainerHeader::ForBook(std::string(40, 'n'), 0).Write(container);
    EXPECT_EQ(HdbContainerHeader::Read(View(container)).name, std::string(31, 'n'));
    EXPECT_EQ(container[31], 0);

    std::vector<uint8_t> image;
    // The image name is cut the same way, to 31 characters, and the picture data is left as it
    // was.
    HdbImage{std::string(40, 'i'), 1, 1, "data"}.Write(image);
    HdbImage read;
    ASSERT_TRUE(HdbImage::Read(View(image), read));
    EXPECT_EQ(read.name, std::string(31, 'i'));
    EXPECT_EQ(read.png, "data");
}

// Every field of the book header gets a value of its own, so that two fields swapped or
// overlapping change the bytes.
TEST(HdbRecords, BookHeaderFieldsAreWrittenAndReadBackByName) {
    HdbBookHeader h;
    // Maps each 16-bit count to its offset through a pointer to member, so the write loop and the
    // read loop check every field against the same table.
    const struct {
        uint16_t HdbBookHeader::*field;
        size_t offset;
    } counts[] = {
        {&HdbBookHeader::smallPageEntries, 8},      {&HdbBookHeader::largePageEntries, 10},
        {&HdbBookHeader::firstNonTextRecord, 12},   {&HdbBookHeader::chapterCount, 14},
        {&HdbBookHeader::smallPageRecords, 16},     {&HdbBookHeader::largePageRecords, 18},
        {&HdbBookHeader::imageCount, 20},           {&HdbBookHeader::linkCount, 22},
        {&HdbBookHeader::indexRecords, 26},         {&HdbBookHeader::footnoteRecords, 28},
        {&HdbBookHeader::sidebarRecords, 30},       {&HdbBookHeader::firstChapterRecord, 32},
        {&HdbBookHeader::firstSmallPageRecord, 36}, {&HdbBookHeader::firstLargePageRecord, 38},
        {&HdbBookHeader::firstImageRecord, 40},     {&HdbBookHeader::firstLinkRecord, 42},
        {&HdbBookHeader::metadataRecord, 44},       {&HdbBookHeader::firstIndexRecord, 46},
        {&HdbBookHeader::firstFootnoteRecord, 48},  {&HdbBookHeader::firstSidebarRecord, 50},
        {&HdbBookHeader::textSizeRecord, 52},
    };
    Bytes expected(132);
    // The fixed values at 0, 4, 24, 34 and 54 are not in the table: a header built by default must
    // write them, and HasFixedValues accepts them.
    expected.Put(0, 2, 10).Put(4, 4, 0x6240).Put(24, 2, 1).Put(34, 1, 10).Put(54, 2, 1);
    // Stepping by 0x0102 from 0x0101 gives 0x0101, 0x0203, 0x0305 and on to 0x1529 for the 21st
    // field, so high and low bytes differ and a swapped or shifted field changes the bytes.
    uint16_t value = 0x0101;
    for (const auto& c : counts) {
        h.*c.field = value;
        expected.Put(c.offset, 2, value);
        value = static_cast<uint16_t>(value + 0x0102);
    }
    // HasFixedValues still passes with this arbitrary value, so randomValue is not one of the
    // fields it checks.
    h.randomValue = 0xCAFEF00D;
    expected.Put(60, 4, 0xCAFEF00D);
    EXPECT_TRUE(h.HasFixedValues());
    std::vector<uint8_t> written;
    h.Write(written);
    ASSERT_EQ(written.size(), HdbBookHeaderLayout::kSize);
    EXPECT_EQ(written, expected.Get());

    const HdbBookHeader read = HdbBookHeader::Read(View(written));
    for (const auto& c : counts) {
        // Names the failing field by its offset.
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(read.*c.field, h.*c.field);
    }
    EXPECT_EQ(read.randomValue, h.randomValue);
    EXPECT_TRUE(read.HasFixedValues());
}

TEST(HdbRecords, BookHeaderNoticesEachFixedFieldAndThePadding) {
    using L = HdbBookHeaderLayout;
    const struct {
        const char* name;
        HdbField field;
    } fixed[] = {
        {"version", L::version},
        {"reserved", L::reserved},
        {"signature", L::signature},
        {"flags", L::flags},
        {"layout version", L::layoutVersion},
        {"layout reserved", L::layoutReserved},
        {"trailer flags", L::trailerFlags},
        {"trailer reserved", L::trailerReserved},
        {"padding", {L::padding.End() - 1, 1}},
    };
    std::vector<uint8_t> sound;
    HdbBookHeader().Write(sound);
    ASSERT_TRUE(HdbBookHeader::Read(View(sound)).HasFixedValues());
    // Each fixed field in turn has its lowest bit flipped in a copy of a sound header; the padding
    // entry is only the last padding byte, so a single nonzero byte at the end must be noticed
    // too.
    for (const auto& c : fixed) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> damaged = sound;
        // XOR with 1 always changes the value, whatever the fixed value of that field is.
        const uint32_t flipped = HdbGet(View(sound), c.field) ^ 1;
        HdbSet(damaged.data(), c.field, flipped);
        EXPECT_FALSE(HdbBookHeader::Read(View(damaged)).HasFixedValues());
    }
}

TEST(HdbRecords, SmallerRecordsHoldTheirFieldsInPlace) {
    std::vector<uint8_t> page;
    // A 12-byte page entry: three 16-bit values, one 32-bit value, one 16-bit value.
    const HdbPageEntry entry{0x0102, 0x0304, 0x0506, 0x0708090A, 0x0B0C};
    entry.Write(page);
    EXPECT_EQ(page, Bytes(12)
                        .Put(0, 2, 0x0102)
                        .Put(2, 2, 0x0304)
                        .Put(4, 2, 0x0506)
                        .Put(6, 4, 0x0708090A)
                        .Put(10, 2, 0x0B0C)
                        .Get());
    EXPECT_EQ(HdbPageEntry::Read(View(page)), entry);

    std::vector<uint8_t> named;
    HdbNamedRecord{0x01020304, "Title"}.Write(named);
    // A 4-byte number, then the name and its NUL: 4 + 5 + 1 = 10 bytes.
    EXPECT_EQ(named, Bytes(10).Put(0, 4, 0x01020304).Text(4, "Title").Get());
    HdbNamedRecord readNamed;
    ASSERT_TRUE(HdbNamedRecord::Read(View(named), readNamed));
    EXPECT_EQ(readNamed, (HdbNamedRecord{0x01020304, "Title"}));

    std::vector<uint8_t> image;
    HdbImage{"a.png", 0x0102, 0x0304, "DATA"}.Write(image);
    // 62 fixed bytes plus 4 data bytes give 66; the name field begins with the text "PNG " ahead
    // of the name, and two 16-bit values sit at 58 and 60.
    EXPECT_EQ(image, Bytes(66)
                         .Text(0, "PNG a.png")
                         .Put(58, 2, 0x0102)
                         .Put(60, 2, 0x0304)
                         .Text(62, "DATA")
                         .Get());

    std::vector<uint8_t> notes;
    HdbNoteIndexEntry{1, "f1"}.Write(notes);
    HdbNoteIndexEntry{0x0203, "note"}.Write(notes);
    // Each note entry is a 2-byte first record, a one-byte name length, the name and a NUL,
    // written back to back.
    EXPECT_EQ(notes, (std::vector<uint8_t>{0, 1, 2, 'f', '1', 0, 2, 3, 4, 'n', 'o', 't', 'e', 0}));
    HdbNoteIndexEntry second;
    // Size(2) = 2 + 1 + 2 + 1 = 6, the length of the first entry, so the read starts at the
    // second.
    ASSERT_TRUE(HdbNoteIndexEntry::Read(View(notes).substr(HdbNoteIndexLayout::Size(2)), second));
    EXPECT_EQ(second.firstRecord, 0x0203);
    EXPECT_EQ(second.name, "note");

    HdbMetadata metadata{"T", "A", "", "P", "E"};
    std::vector<uint8_t> block;
    metadata.Write(block);
    EXPECT_EQ(block, (std::vector<uint8_t>{'T', 0, 'A', 0, 0, 'P', 0, 'E', 0}));
    HdbMetadata readMetadata;
    size_t end = 0;
    ASSERT_TRUE(HdbMetadata::Read(View(block), readMetadata, end));
    // end returns the offset just past the last NUL, here 9, the whole block.
    EXPECT_EQ(end, block.size());
    EXPECT_EQ(readMetadata.copyright, "");
    EXPECT_EQ(readMetadata.publisher, "P");
    EXPECT_EQ(readMetadata.eisbn, "E");
}

TEST(HdbRecords, MalformedRecordsAreRefused) {
    HdbNamedRecord named;
    HdbImage image;
    HdbNoteIndexEntry note;
    HdbMetadata metadata;
    size_t end = 0;
    // A 4-byte number followed by "ab" with no NUL.
    const std::string withoutNul("\0\0\0\1ab", 6);
    EXPECT_FALSE(HdbNamedRecord::Read(withoutNul, named));
    // Bytes left after the name's NUL are refused.
    EXPECT_FALSE(HdbNamedRecord::Read(std::string("\0\0\0\1a\0b\0", 8), named));
    // Three bytes cannot hold the 4-byte number.
    EXPECT_FALSE(HdbNamedRecord::Read(std::string("\0\0\0", 3), named));
    // 61 bytes, one short of the 62-byte fixed part of an image.
    EXPECT_FALSE(HdbImage::Read(std::string(61, '\0'), image));
    // The length byte says 5 but only two name bytes come before the NUL.
    EXPECT_FALSE(HdbNoteIndexEntry::Read(std::string("\0\1\5ab\0", 6), note));
    // The length byte says 2 but the byte after the name is 'c', not a NUL.
    EXPECT_FALSE(HdbNoteIndexEntry::Read(std::string("\0\1\2abc", 6), note));
    // Only four strings, where metadata needs five.
    EXPECT_FALSE(HdbMetadata::Read(std::string("a\0b\0c\0d\0", 8), metadata, end));
}

TEST(HdbRecords, PageStyleKeepsFontAlignmentAndBitsApart) {
    const uint16_t style = HdbPageStyle::Pack(2, 1, 0x8040);
    // 0x8051 = 0x8040 | 0x11: font 2 and alignment 1 land only in bits 0x8040 leaves clear, and
    // Bits returns the third argument alone.
    EXPECT_EQ(style, 0x8051);
    EXPECT_EQ(HdbPageStyle::Font(style), 2u);
    EXPECT_EQ(HdbPageStyle::Alignment(style), 1u);
    EXPECT_EQ(HdbPageStyle::Bits(style), 0x8040);
    // With no bits given, font 1 and alignment 2 must leave Bits at zero.
    EXPECT_EQ(HdbPageStyle::Bits(HdbPageStyle::Pack(1, 2, 0)), 0);
}

TEST(HdbFormat, LimitsAndCodesHoldTheFormatsValues) {
    EXPECT_EQ(kHdbMaxTextChunk, 8192u);
    EXPECT_EQ(kHdbMaxCompressedRecord, 8192u);
    EXPECT_EQ(kHdbMaxRecords, 65505u);
    EXPECT_EQ(kHdbPageEntriesPerRecord, 1333u);
    EXPECT_EQ(kHdbMaxName, 80u);
    EXPECT_EQ(kHdbMaxImageData, 65443u);
    EXPECT_EQ(kHdbMaxImageName, 31u);
    EXPECT_EQ(kHdbMaxImageSide, 65535u);
    // 65443 + 62 = 65505: the largest image record exactly fills the largest record.
    EXPECT_EQ(kHdbMaxImageData + HdbImageLayout::kSize, kHdbMaxRecords);
    EXPECT_EQ(std::string(kHdbEndMarker), std::string("MeTaInFo\0", 9));
    // The count is the page entries divided by 1333 and rounded up: 0 gives 0, 1333 gives 1, 1334
    // gives 2.
    EXPECT_EQ(HdbPageRecordCount(0), 0u);
    EXPECT_EQ(HdbPageRecordCount(1333), 1u);
    EXPECT_EQ(HdbPageRecordCount(1334), 2u);
}
}  // namespace
