/** @file BookReaderTest.cpp
 ** The book reader on hand-built books, sound and damaged. **/
#include <gtest/gtest.h>

#include <functional>

#include "BookReader.h"
#include "HdbBuilder.h"

namespace {
// An image record: "PNG ", the name in 32 bytes, 22 zero bytes, width, height, data.
std::string ImageRecordBytes(const std::string& name, uint16_t width, uint16_t height,
                             const std::string& png) {
    // The name is padded with NULs to exactly 32 bytes; a longer name would be cut.
    std::string name32 = name;
    name32.resize(32, '\0');
    // Width and height are written big-endian, so 62 bytes come before the PNG data: 4 tag, 32
    // name, 22 reserved, 4 size.
    return "PNG " + name32 + std::string(22, '\0') +
           std::string{static_cast<char>(width >> 8), static_cast<char>(width),
                       static_cast<char>(height >> 8), static_cast<char>(height)} +
           png;
}

TestBook SoundBook() {
    TestBook book;
    book.name = "Sample: A Tale";
    book.chunks = {"\\v TITLE=\"x\" \\vOnce upon a \\Btime\\B\n", "there was a \xE9t\xE9 ",
                   "and that was all.\\p The end."};
    // firstEnd and secondEnd are where the second and third chunks begin in the joined text; the
    // third small page lies 8 bytes into the third chunk.
    const uint32_t firstEnd = static_cast<uint32_t>(book.chunks[0].size());
    const uint32_t secondEnd = firstEnd + static_cast<uint32_t>(book.chunks[1].size());
    book.smallPages = {PageAt(book.chunks, 0, 0), PageAt(book.chunks, 1, firstEnd, 0x8001),
                       PageAt(book.chunks, 2, secondEnd + 8)};
    book.largePages = {PageAt(book.chunks, 0, 0)};
    book.title = "Sample: A Tale";
    book.author = "A. Writer";
    book.publisher = "Small Press";
    return book;
}

uint32_t RecordOffset(const std::string& file, uint32_t index) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(file[i]); };
    // Each record-list entry is 8 bytes from byte 78, and its first four bytes are the big-endian
    // offset; entry 2 is read from bytes 94 to 97.
    size_t at = 78 + 8 * index;
    return (uint32_t{byte(at)} << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
}

TEST(BookReaderTest, ReadsASoundBookFieldByField) {
    const TestBook book = SoundBook();
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    ASSERT_TRUE(reader.Read()) << reader.Message();
    const HdbBook& b = reader.Book();

    EXPECT_EQ(b.header.name, "Sample: A Tale");
    EXPECT_EQ(b.header.attributes, 8);
    EXPECT_EQ(b.header.creationTime, 1700000000u);
    EXPECT_EQ(b.header.type, BookReader::kTypeBook);
    // Header, 3 text, 1 + 1 page records, metadata, text sizes, end marker.
    ASSERT_EQ(b.header.recordCount, 9);
    ASSERT_EQ(b.records.size(), 9u);
    // 80 + 8 * 9 = 152: the 9 entries begin at 78 and two bytes follow the list, which must be
    // zero.
    EXPECT_EQ(b.records[0].offset, 80u + 8 * 9);
    EXPECT_EQ(b.records[0].size, 132u);
    EXPECT_EQ(b.records[8].uniqueId, BookReader::kFirstUniqueId + 8);
    // The 9-byte end marker is the last record; the end-marker damage cases cut or change these
    // bytes.
    EXPECT_EQ(b.records[8].size, 9u);

    EXPECT_EQ(b.bookHeader.smallPageEntries, 3);
    EXPECT_EQ(b.bookHeader.largePageEntries, 1);
    // One header record and three text records come first, so the first non-text record is 4.
    EXPECT_EQ(b.bookHeader.firstNonTextRecord, 4);
    EXPECT_EQ(b.bookHeader.randomValue, 0x12345678u);
    EXPECT_EQ(b.bookHeader.metadataRecord, 6);
    EXPECT_EQ(b.bookHeader.textSizeRecord, 7);

    struct Expected {
        HdbSectionKind kind;
        uint32_t first, count;
    };
    // Empty sections start where the next one does.
    const Expected sections[] = {
        {HdbSectionKind::Text, 1, 3},       {HdbSectionKind::SmallPages, 4, 1},
        {HdbSectionKind::LargePages, 5, 1}, {HdbSectionKind::Chapters, 6, 0},
        {HdbSectionKind::Links, 6, 0},      {HdbSectionKind::Images, 6, 0},
        {HdbSectionKind::Index, 6, 0},      {HdbSectionKind::Metadata, 6, 1},
        {HdbSectionKind::Sidebars, 7, 0},   {HdbSectionKind::Footnotes, 7, 0},
        {HdbSectionKind::TextSizes, 7, 1},  {HdbSectionKind::EndMarker, 8, 1},
    };
    ASSERT_EQ(b.sections.size(), std::size(sections));
    for (size_t i = 0; i < std::size(sections); ++i) {
        SCOPED_TRACE(HdbSectionName(sections[i].kind));
        EXPECT_EQ(b.sections[i].kind, sections[i].kind);
        EXPECT_EQ(b.sections[i].firstRecord, sections[i].first);
        EXPECT_EQ(b.sections[i].count, sections[i].count);
    }

    EXPECT_EQ(b.metadata.title, "Sample: A Tale");
    EXPECT_EQ(b.metadata.author, "A. Writer");
    EXPECT_EQ(b.metadata.publisher, "Small Press");
    EXPECT_EQ(b.metadata.copyright, "");
    EXPECT_EQ(b.metadata.eisbn, "");

    ASSERT_EQ(b.textSizes.size(), 3u);
    // Each size entry is the uncompressed length of its chunk.
    EXPECT_EQ(b.textSizes[1], book.chunks[1].size());
    std::string text;
    ASSERT_TRUE(reader.Text(text));
    EXPECT_EQ(text, book.chunks[0] + book.chunks[1] + book.chunks[2]);
    EXPECT_EQ(b.textLength, text.size());
    std::string second;
    ASSERT_TRUE(reader.TextRecord(2, second));
    EXPECT_EQ(second, book.chunks[1]);
    // Record 0 is the header and 4 the first page record, so only 1 to 3 count as text records.
    EXPECT_FALSE(reader.TextRecord(0, second));
    EXPECT_FALSE(reader.TextRecord(4, second));

    ASSERT_EQ(b.smallPages.size(), 3u);
    EXPECT_EQ(b.smallPages[1].record, 1);  // the end of the first chunk
    EXPECT_EQ(b.smallPages[1].offset, book.chunks[0].size());
    EXPECT_EQ(b.smallPages[1].style, 0x8001);
    EXPECT_EQ(b.smallPages[2].record, 3);
    EXPECT_EQ(b.smallPages[2].offset, 8);
    EXPECT_EQ(b.largePages.size(), 1u);
}

TEST(BookReaderTest, ReadsTheOtherSectionsGenerically) {
    TestBook book = SoundBook();
    // A chapter record holds a 4-byte big-endian position and a NUL-terminated name; the second
    // one's position is 16.
    book.chapters = {std::string("\0\0\0\0One\0", 8), std::string("\0\0\0\x10Two\0", 8)};
    book.links = {
        std::string("\0\0\0\x05"
                    "a\0",
                    6)};
    book.images = {ImageRecordBytes("pic.png", 20, 10, "png-data")};
    // Index record: note "n1" at record 1 and "n2" at record 2, then their content.
    book.footnotes = {std::string("\0\x01\x02n1\0\0\x02\x02n2\0", 12), Deflate("first"),
                      Deflate("second")};
    book.sidebars = {std::string("\0\x01\x01s\0", 5), Deflate("aside")};
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    ASSERT_TRUE(reader.Read()) << reader.Message();
    const HdbBook& b = reader.Book();
    EXPECT_EQ(b.Section(HdbSectionKind::Chapters)->count, 2u);
    // Header, three text, two page and two chapter records come before the links, so they start at
    // record 8.
    EXPECT_EQ(b.Section(HdbSectionKind::Links)->firstRecord, 8u);
    EXPECT_EQ(b.Section(HdbSectionKind::Images)->count, 1u);
    // The 62-byte image header plus 8 bytes of data gives 70.
    EXPECT_EQ(b.records[b.Section(HdbSectionKind::Images)->firstRecord].size, 70u);
    ASSERT_EQ(b.images.size(), 1u);
    EXPECT_EQ(b.images[0].name, "pic.png");
    EXPECT_EQ(b.images[0].width, 20);
    EXPECT_EQ(b.images[0].height, 10);
    EXPECT_EQ(b.images[0].png, "png-data");
    EXPECT_EQ(b.Section(HdbSectionKind::Sidebars)->count, 2u);
    // The footnote section holds the index record and the two compressed contents.
    EXPECT_EQ(b.Section(HdbSectionKind::Footnotes)->count, 3u);
    EXPECT_EQ(b.bookHeader.footnoteRecords, 3);
    ASSERT_EQ(b.footnoteIndex.size(), 2u);
    EXPECT_EQ(b.footnoteIndex[1].firstRecord, 2);
    EXPECT_EQ(b.footnoteIndex[1].name, "n2");
    ASSERT_EQ(b.sidebarIndex.size(), 1u);
    EXPECT_EQ(b.sidebarIndex[0].name, "s");
}

TEST(BookReaderTest, ReadsChapterAndLinkRecords) {
    TestBook book = SoundBook();
    book.chapters = {std::string("\0\0\0\0One\0", 8), std::string("\0\0\0\x26    Sub\0", 12)};
    book.links = {std::string("\0\0\0\x05name\0", 9), std::string("\0\0\0\x07\0", 5)};
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    ASSERT_TRUE(reader.Read()) << reader.Message();
    const HdbBook& b = reader.Book();
    ASSERT_EQ(b.chapters.size(), 2u);
    // The position 0x26 is kept and the name's leading spaces are not trimmed.
    EXPECT_EQ(b.chapters[1].position, 0x26u);
    EXPECT_EQ(b.chapters[1].name, "    Sub");
    ASSERT_EQ(b.links.size(), 2u);
    EXPECT_EQ(b.links[0].name, "name");
    // A link with an empty name is accepted.
    EXPECT_EQ(b.links[1].name, "");
    EXPECT_EQ(b.links[1].position, 7u);
}

TEST(BookReaderTest, RejectsBadChapterAndLinkRecords) {
    // Each case swaps in a single chapter and a single link, exactly one of them bad.
    const struct {
        const char* name;
        std::string chapter;
        std::string link;
    } cases[] = {
        {"chapter without its NUL", std::string("\0\0\0\0One", 7), std::string("\0\0\0\0a\0", 6)},
        {"link with a NUL inside", std::string("\0\0\0\0One\0", 8),
         std::string("\0\0\0\0a\0b\0", 8)},
        {"chapter too short", std::string("\0\0\0\0", 4), std::string("\0\0\0\0a\0", 6)},
        {"title over 80 bytes", std::string("\0\0\0\0", 4) + std::string(81, 't') + '\0',
         std::string("\0\0\0\0a\0", 6)},
        {"link past the text", std::string("\0\0\0\0One\0", 8), std::string("\0\0\x10\0a\0", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBook book = SoundBook();
        book.chapters = {c.chapter};
        book.links = {c.link};
        const std::string file = BuildHdb(book);
        BookReader reader(file);
        EXPECT_FALSE(reader.Read());
        EXPECT_EQ(reader.Problem(), BookProblem::BadRecord) << reader.Message();
    }
}

TEST(BookReaderTest, RejectsBadImageRecords) {
    std::string noName = ImageRecordBytes("", 1, 1, "x");
    // Filling all 32 name bytes with 'n' leaves the name no terminating NUL.
    std::string longName = ImageRecordBytes("a.png", 1, 1, "x");
    longName.replace(4, 32, std::string(32, 'n'));
    std::string dirty = ImageRecordBytes("a.png", 1, 1, "x");
    // Byte 40 lies among the 22 reserved bytes, which run from 36 to 57.
    dirty[40] = 1;
    const struct {
        const char* name;
        std::string record;
    } cases[] = {
        {"shorter than its header", ImageRecordBytes("a.png", 1, 1, "").substr(0, 61)},
        {"wrong tag", "JPG " + ImageRecordBytes("a.png", 1, 1, "x").substr(4)},
        {"empty name", noName},
        {"name without its NUL", longName},
        {"reserved bytes not zero", dirty},
        {"more PNG data than a record holds",
         ImageRecordBytes("a.png", 1, 1, std::string(65444, 'd'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBook book = SoundBook();
        // A sound image comes first, so the bad record is found as the second one.
        book.images = {ImageRecordBytes("good.png", 2, 2, "data"), c.record};
        const std::string file = BuildHdb(book);
        BookReader reader(file);
        EXPECT_FALSE(reader.Read());
        EXPECT_EQ(reader.Problem(), BookProblem::BadRecord) << reader.Message();
    }
    TestBook book = SoundBook();
    // 62 + 65443 = 65505 bytes is accepted, while one byte more in the case above is rejected:
    // this is the largest image record read.
    book.images = {ImageRecordBytes("a.png", 1, 1, std::string(65443, 'd'))};
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    EXPECT_TRUE(reader.Read()) << reader.Message();
}

TEST(BookReaderTest, SplitsPageTablesEvery1333Entries) {
    TestBook book = SoundBook();
    book.smallPages.clear();
    // 1334 entries, so one more than a single record holds.
    for (uint16_t page = 0; page < 1334; ++page) {
        book.smallPages.push_back(PageAt(book.chunks, page, page / 30));
    }
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    ASSERT_TRUE(reader.Read()) << reader.Message();
    const HdbSection* small = reader.Book().Section(HdbSectionKind::SmallPages);
    ASSERT_EQ(small->count, 2u);
    // 1333 entries of 12 bytes fill 15996 bytes; the 1334th goes alone into a second 12-byte
    // record.
    EXPECT_EQ(reader.Book().records[small->firstRecord].size, 15996u);
    EXPECT_EQ(reader.Book().records[small->firstRecord + 1].size, 12u);
    EXPECT_EQ(reader.Book().smallPages.back().page, 1333);
}

TEST(BookReaderTest, ReadsABookWithoutText) {
    TestBook book;
    book.smallPages = {{0, 1, 0, 0, 0}};
    book.largePages = {{0, 1, 0, 0, 0}};
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    ASSERT_TRUE(reader.Read()) << reader.Message();
    // Preset to "x" to show that Text clears the string when there are no text records.
    std::string text = "x";
    EXPECT_TRUE(reader.Text(text));
    EXPECT_EQ(text, "");
    // No text records: header, one page record each, metadata, text sizes and end marker.
    EXPECT_EQ(reader.Book().records.size(), 6u);
}

struct DamageCase {
    const char* name;
    std::function<void(std::string&)> damage;
    BookProblem expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedBookTest : public ::testing::TestWithParam<DamageCase> {};

// Record indices of SoundBook(): 0 header, 1-3 text, 4-5 pages, 6 metadata, 7 sizes, 8 end.
const DamageCase kDamageCases[] = {
    {"TruncatedHeader", [](std::string& f) { f.resize(50); }, BookProblem::Truncated},
    {"EmptyFile", [](std::string& f) { f.clear(); }, BookProblem::Truncated},
    {"HugeRecordCountInTinyFile",
     [](std::string& f) {
         // 65535 entries would need far more than 200 bytes, so the list itself runs past the end.
         SetU16(f, 76, 65535);
         f.resize(200);
     },
     BookProblem::Truncated},
    {"NoRecords", [](std::string& f) { SetU16(f, 76, 0); }, BookProblem::BadRecordList},
    {"ForeignType", [](std::string& f) { f.replace(60, 4, "TEXt"); }, BookProblem::Foreign},
    {"RecordOffsetPastTheEnd",
     [](std::string& f) { SetU32(f, 78 + 8 * 2, static_cast<uint32_t>(f.size()) + 100); },
     BookProblem::BadRecordList},
    {"FallingOffsets",
     [](std::string& f) {
         uint32_t second = RecordOffset(f, 2), third = RecordOffset(f, 3);
         // Swapping the offsets of records 2 and 3 makes them fall.
         SetU32(f, 78 + 8 * 2, third);
         SetU32(f, 78 + 8 * 3, second);
     },
     BookProblem::BadRecordList},
    {"FirstRecordNotAfterTheList", [](std::string& f) { SetU32(f, 78, RecordOffset(f, 0) + 2); },
     BookProblem::BadRecordList},
    {"GapNotZero", [](std::string& f) { f[78 + 8 * 9] = 1; }, BookProblem::BadRecordList},
    {"WrongUniqueId", [](std::string& f) { SetU32(f, 78 + 8 * 5 + 4, 0x6F8000); },
     BookProblem::BadRecordList},
    {"BookHeaderVersion", [](std::string& f) { SetU16(f, RecordOffset(f, 0), 11); },
     BookProblem::BadBookHeader},
    {"BookHeaderTooShort",
     [](std::string& f) {
         // Each later record starts 4 bytes earlier, so the header record shrinks from 132 to 128
         // bytes.
         for (uint32_t i = 1; i < 9; ++i) SetU32(f, 78 + 8 * i, RecordOffset(f, i) - 4);
     },
     BookProblem::BadBookHeader},
    {"ChapterCountWithoutRecords", [](std::string& f) { SetU16(f, RecordOffset(f, 0) + 14, 1); },
     BookProblem::BadSections},
    {"PageRecordsDisagreeWithEntries",
     [](std::string& f) { SetU16(f, RecordOffset(f, 0) + 16, 2); }, BookProblem::BadSections},
    {"PageRecordOfWrongSize", [](std::string& f) { SetU16(f, RecordOffset(f, 0) + 8, 2); },
     BookProblem::BadRecord},
    {"TextSizeRecordTooShort",
     [](std::string& f) { SetU32(f, 78 + 8 * 8, RecordOffset(f, 8) - 1); }, BookProblem::BadRecord},
    {"TextSizeOver8192", [](std::string& f) { SetU16(f, RecordOffset(f, 7), 9000); },
     BookProblem::BadRecord},
    {"BadZlibStream", [](std::string& f) { f[RecordOffset(f, 2)] = 0x00; }, BookProblem::BadText},
    {"CorruptDeflateData", [](std::string& f) { f[RecordOffset(f, 1) + 4] ^= 0x55; },
     BookProblem::BadText},
    {"TextLongerThanItsSize", [](std::string& f) { SetU16(f, RecordOffset(f, 7) + 2, 3); },
     BookProblem::BadText},
    {"TextShorterThanItsSize", [](std::string& f) { SetU16(f, RecordOffset(f, 7) + 4, 4000); },
     BookProblem::BadText},
    {"PageEntryOutsideTheText",
     [](std::string& f) { SetU32(f, RecordOffset(f, 4) + 12 + 6, 5000); },
     BookProblem::BadPageTable},
    {"PageNumbersNotRising", [](std::string& f) { SetU16(f, RecordOffset(f, 4) + 24, 7); },
     BookProblem::BadPageTable},
    {"MetadataWithoutItsNuls",
     [](std::string& f) {
         // Every metadata byte becomes 'x', so no field has its NUL.
         uint32_t at = RecordOffset(f, 6), end = RecordOffset(f, 7);
         for (uint32_t i = at; i < end; ++i) f[i] = 'x';
     },
     BookProblem::BadRecord},
    {"EndMarkerMisspelt", [](std::string& f) { f[f.size() - 9] = 'X'; },
     BookProblem::MissingEndMarker},
    {"EndMarkerCutOff", [](std::string& f) { f.resize(f.size() - 9); },
     BookProblem::MissingEndMarker},
    {"EndMarkerRecordMissing",
     [](std::string& f) {
         // Drop the last record entry: the list shrinks and every offset moves back 8 bytes.
         f.erase(78 + 8 * 8, 8);
         // Record count becomes 8.
         SetU16(f, 76, 8);
         for (uint32_t i = 0; i < 8; ++i) SetU32(f, 78 + 8 * i, RecordOffset(f, i) - 8);
         // The marker's 9 bytes go too, so the file ends where record 7 does.
         f.resize(f.size() - 9);
     },
     BookProblem::MissingEndMarker},
};

TEST_P(DamagedBookTest, IsReportedNotRead) {
    std::string file = BuildHdb(SoundBook());
    GetParam().damage(file);
    BookReader reader(file);
    EXPECT_FALSE(reader.Read());
    EXPECT_EQ(reader.Problem(), GetParam().expected) << reader.Message();
    EXPECT_FALSE(reader.Message().empty());
    // The records of a rejected book stay safe to ask for: empty or inside the file.
    for (uint32_t i = 0; i <= reader.Book().records.size(); ++i) {
        std::string_view record = reader.Record(i);
        if (record.empty()) continue;
        EXPECT_GE(record.data(), file.data()) << "record " << i;
        EXPECT_LE(record.data() + record.size(), file.data() + file.size()) << "record " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBookTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cut of a sound book is missing at least its end marker; none may be read past its end.
TEST(BookReaderRobustnessTest, RejectsEveryTruncation) {
    const std::string file = BuildHdb(SoundBook());
    // Every prefix from the empty file up to one byte short.
    for (size_t length = 0; length < file.size(); ++length) {
        std::string cut = file.substr(0, length);
        BookReader reader(cut);
        EXPECT_FALSE(reader.Read()) << "length " << length;
        EXPECT_NE(reader.Problem(), BookProblem::None);
    }
}

// Single-byte damage anywhere: the reader either reads the book or names a problem.
TEST(BookReaderRobustnessTest, SurvivesEveryByteFlip) {
    const std::string file = BuildHdb(SoundBook());
    size_t rejected = 0;
    for (size_t at = 0; at < file.size(); ++at) {
        // Flips the lowest bit, the highest bit and all bits of each byte.
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::string damaged = file;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            BookReader reader(damaged);
            bool read = reader.Read();
            // Read, Problem and Message must agree: success means no problem and an empty message.
            EXPECT_EQ(read, reader.Problem() == BookProblem::None);
            EXPECT_EQ(read, reader.Message().empty());
            if (!read) ++rejected;
            std::string text;
            if (read) {
                EXPECT_TRUE(reader.Text(text));
            }
        }
    }
    // Flips in the name, times and random value are harmless; most others are caught.
    EXPECT_GT(rejected, file.size());
}
}  // namespace
