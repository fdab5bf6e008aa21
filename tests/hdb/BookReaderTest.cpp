/** @file BookReaderTest.cpp
 ** The book reader on hand-built books, sound and damaged. **/
#include <gtest/gtest.h>

#include <functional>

#include "BookReader.h"
#include "HdbBuilder.h"

namespace {
// A record without its last byte, the name's NUL.
std::string NoNul(std::string record) {
    // The record must not be empty; NamedRecordBytes ends each record with the name's NUL, and
    // this drops it.
    record.pop_back();
    return record;
}

TestBook SoundBook() {
    TestBook book;
    book.name = "Sample: A Tale";
    book.chunks = {"\\v TITLE=\"x\" \\vOnce upon a \\Btime\\B\n", "there was a \xE9t\xE9 ",
                   "and that was all.\\p The end."};
    const uint32_t firstEnd = static_cast<uint32_t>(book.chunks[0].size());
    const uint32_t secondEnd = firstEnd + static_cast<uint32_t>(book.chunks[1].size());
    // Page positions count through the three chunks joined together. The second entry sits exactly
    // at the end of the first chunk and carries style 0x8001, and the third sits 8 bytes into the
    // third chunk.
    book.smallPages = {PageAt(book.chunks, 0, 0), PageAt(book.chunks, 1, firstEnd, 0x8001),
                       PageAt(book.chunks, 2, secondEnd + 8)};
    book.largePages = {PageAt(book.chunks, 0, 0)};
    book.metadata.title = "Sample: A Tale";
    book.metadata.author = "A. Writer";
    book.metadata.publisher = "Small Press";
    return book;
}

// Text positions end up as record and offset: a position exactly at a chunk's end stays in that
// chunk. smallPages[1] is record 1 at offset chunks[0].size(), not record 2 at 0, and secondEnd +
// 8 becomes record 3, offset 8.
TEST(BookReaderTest, ReadsASoundBookFieldByField) {
    const TestBook book = SoundBook();
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    ASSERT_TRUE(reader.Read()) << reader.Message();
    const HdbBook& b = reader.Book();

    EXPECT_EQ(b.header.name, "Sample: A Tale");
    EXPECT_EQ(b.header.attributes, kHdbBookAttributes);
    EXPECT_EQ(b.header.creationTime, book.creationTime);
    EXPECT_EQ(b.header.type, kHdbBookType);
    EXPECT_EQ(b.header.creator, kHdbBookCreator);
    // Header, 3 text, 1 + 1 page records, metadata, text sizes, end marker.
    ASSERT_EQ(b.header.recordCount, 9);
    ASSERT_EQ(b.records.size(), 9u);
    // The first record begins right after the list of nine record entries.
    EXPECT_EQ(b.records[0].offset, HdbFirstRecordOffset(9));
    EXPECT_EQ(b.records[0].size, HdbBookHeaderLayout::kSize);
    // Unique ids rise by one per record from kHdbFirstUniqueId, so record 8 has the first id + 8.
    EXPECT_EQ(b.records[8].uniqueId, kHdbFirstUniqueId + 8);
    EXPECT_EQ(b.records[8].size, kHdbEndMarker.size());

    EXPECT_EQ(b.bookHeader.smallPageEntries, 3);
    EXPECT_EQ(b.bookHeader.largePageEntries, 1);
    // 1 header record + 3 text records puts the first non-text record at 4.
    EXPECT_EQ(b.bookHeader.firstNonTextRecord, 4);
    EXPECT_EQ(b.bookHeader.randomValue, book.randomValue);
    EXPECT_EQ(b.bookHeader.metadataRecord, 6);
    EXPECT_EQ(b.bookHeader.textSizeRecord, 7);

    struct Expected {
        HdbRecordKind kind;
        uint32_t first, count;
    };
    // Empty sections start where the next one does.
    const Expected sections[] = {
        {HdbRecordKind::Text, 1, 3},       {HdbRecordKind::SmallPages, 4, 1},
        {HdbRecordKind::LargePages, 5, 1}, {HdbRecordKind::Chapters, 6, 0},
        {HdbRecordKind::Links, 6, 0},      {HdbRecordKind::Images, 6, 0},
        {HdbRecordKind::Index, 6, 0},      {HdbRecordKind::Metadata, 6, 1},
        {HdbRecordKind::Sidebars, 7, 0},   {HdbRecordKind::Footnotes, 7, 0},
        {HdbRecordKind::TextSizes, 7, 1},  {HdbRecordKind::EndMarker, 8, 1},
    };
    ASSERT_EQ(b.sections.size(), std::size(sections));
    for (size_t i = 0; i < std::size(sections); ++i) {
        SCOPED_TRACE(HdbRecordKindName(sections[i].kind));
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
    EXPECT_EQ(b.textSizes[1], book.chunks[1].size());
    std::string text;
    ASSERT_TRUE(reader.Text(text));
    EXPECT_EQ(text, book.chunks[0] + book.chunks[1] + book.chunks[2]);
    // textLength is the sum of the three chunks, the same length as the joined text.
    EXPECT_EQ(b.textLength, text.size());
    std::string second;
    // Text records are numbered as records are, so 2 is the second chunk. 0 (the book header) and
    // 4 (the first page record) are not text and are refused.
    ASSERT_TRUE(reader.TextRecord(2, second));
    EXPECT_EQ(second, book.chunks[1]);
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
    book.chapters = {NamedRecordBytes(0, "One"), NamedRecordBytes(0x10, "Two")};
    book.links = {NamedRecordBytes(5, "a")};
    book.images = {ImageRecordBytes("pic.png", 20, 10, "png-data")};
    // Index record: note "n1" at record 1 and "n2" at record 2, then their content.
    book.footnotes = {NoteIndexBytes({{1, "n1"}, {2, "n2"}}), Deflate("first"), Deflate("second")};
    book.sidebars = {NoteIndexBytes({{1, "s"}}), Deflate("aside")};
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    ASSERT_TRUE(reader.Read()) << reader.Message();
    const HdbBook& b = reader.Book();
    EXPECT_EQ(b.Section(HdbRecordKind::Chapters)->count, 2u);
    // 1 header + 3 text + 1 small-page + 1 large-page record puts the two chapters at 6 and 7, so
    // the links start at 8.
    EXPECT_EQ(b.Section(HdbRecordKind::Links)->firstRecord, 8u);
    EXPECT_EQ(b.Section(HdbRecordKind::Images)->count, 1u);
    // The image record is its fixed header plus the 8 bytes of "png-data".
    EXPECT_EQ(b.records[b.Section(HdbRecordKind::Images)->firstRecord].size,
              HdbImageLayout::kSize + 8);
    ASSERT_EQ(b.images.size(), 1u);
    EXPECT_EQ(b.images[0].name, "pic.png");
    EXPECT_EQ(b.images[0].width, 20);
    EXPECT_EQ(b.images[0].height, 10);
    EXPECT_EQ(b.images[0].png, "png-data");
    EXPECT_EQ(b.Section(HdbRecordKind::Sidebars)->count, 2u);
    // The footnote section counts its index record and both content records, 3 in all, and the
    // book header's footnoteRecords agrees.
    EXPECT_EQ(b.Section(HdbRecordKind::Footnotes)->count, 3u);
    EXPECT_EQ(b.bookHeader.footnoteRecords, 3);
    ASSERT_EQ(b.footnoteIndex.size(), 2u);
    // Each index entry keeps its name and the record where its content starts: "n2" begins at
    // record 2.
    EXPECT_EQ(b.footnoteIndex[1].firstRecord, 2);
    EXPECT_EQ(b.footnoteIndex[1].name, "n2");
    ASSERT_EQ(b.sidebarIndex.size(), 1u);
    EXPECT_EQ(b.sidebarIndex[0].name, "s");
}

TEST(BookReaderTest, ReadsChapterAndLinkRecords) {
    TestBook book = SoundBook();
    // Leading spaces in a chapter name are kept as stored, and a link may have an empty name.
    book.chapters = {NamedRecordBytes(0, "One"), NamedRecordBytes(0x26, "    Sub")};
    book.links = {NamedRecordBytes(5, "name"), NamedRecordBytes(7, "")};
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    ASSERT_TRUE(reader.Read()) << reader.Message();
    const HdbBook& b = reader.Book();
    ASSERT_EQ(b.chapters.size(), 2u);
    EXPECT_EQ(b.chapters[1].position, 0x26u);
    EXPECT_EQ(b.chapters[1].name, "    Sub");
    ASSERT_EQ(b.links.size(), 2u);
    EXPECT_EQ(b.links[0].name, "name");
    EXPECT_EQ(b.links[1].name, "");
    EXPECT_EQ(b.links[1].position, 7u);
}

TEST(BookReaderTest, RejectsBadChapterAndLinkRecords) {
    const struct {
        const char* name;
        std::string chapter;
        std::string link;
    } cases[] = {
        {"chapter without its NUL", NoNul(NamedRecordBytes(0, "One")), NamedRecordBytes(0, "a")},
        {"link with a NUL inside", NamedRecordBytes(0, "One"),
         NamedRecordBytes(0, std::string("a\0b", 3))},
        {"chapter too short", NoNul(NamedRecordBytes(0, "")), NamedRecordBytes(0, "a")},
        {"title over the longest name", NamedRecordBytes(0, std::string(kHdbMaxName + 1, 't')),
         NamedRecordBytes(0, "a")},
        {"link past the text", NamedRecordBytes(0, "One"), NamedRecordBytes(0x1000, "a")},
    };
    // Each case puts one bad chapter or link into an otherwise sound book; a single bad record
    // fails the whole read with BadRecord. "link past the text" points at 0x1000, far beyond the
    // sound book's text of under 100 bytes.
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
    using L = HdbImageLayout;
    std::string longName = ImageRecordBytes("a.png", 1, 1, "x");
    // The name field is filled to its last byte, so no NUL ends it.
    longName.replace(L::name.offset, L::name.size, std::string(L::name.size, 'n'));
    std::string dirty = ImageRecordBytes("a.png", 1, 1, "x");
    // Sets one byte inside the reserved field, which must be all zero.
    dirty[L::reserved.offset + 4] = 1;
    std::string wrongTag = ImageRecordBytes("a.png", 1, 1, "x");
    wrongTag.replace(L::tag.offset, L::tag.size, "JPG ");
    const struct {
        const char* name;
        std::string record;
    } cases[] = {
        {"shorter than its header", ImageRecordBytes("a.png", 1, 1, "").substr(0, L::kSize - 1)},
        {"wrong tag", wrongTag},
        {"empty name", noName},
        {"name without its NUL", longName},
        {"reserved bytes not zero", dirty},
        {"more PNG data than a record holds",
         ImageRecordBytes("a.png", 1, 1, std::string(kHdbMaxImageData + 1, 'd'))},
    };
    // Each bad image follows a good one, so the failure must come from checking the second record
    // and not just the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBook book = SoundBook();
        book.images = {ImageRecordBytes("good.png", 2, 2, "data"), c.record};
        const std::string file = BuildHdb(book);
        BookReader reader(file);
        EXPECT_FALSE(reader.Read());
        EXPECT_EQ(reader.Problem(), BookProblem::BadRecord) << reader.Message();
    }
    // The limit is inclusive: exactly kHdbMaxImageData bytes of PNG data are read, while one byte
    // more was rejected above.
    TestBook book = SoundBook();
    book.images = {ImageRecordBytes("a.png", 1, 1, std::string(kHdbMaxImageData, 'd'))};
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    EXPECT_TRUE(reader.Read()) << reader.Message();
}

TEST(BookReaderTest, SplitsPageTablesAfterAFullRecord) {
    TestBook book = SoundBook();
    book.smallPages.clear();
    // kHdbPageEntriesPerRecord + 1 entries fill one record and spill a single entry into a second.
    // page / 30 makes the position rise once every 30 pages, so positions never fall.
    for (uint16_t page = 0; page < kHdbPageEntriesPerRecord + 1; ++page) {
        book.smallPages.push_back(PageAt(book.chunks, page, page / 30));
    }
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    ASSERT_TRUE(reader.Read()) << reader.Message();
    const HdbSection* small = reader.Book().Section(HdbRecordKind::SmallPages);
    ASSERT_EQ(small->count, 2u);
    EXPECT_EQ(reader.Book().records[small->firstRecord].size,
              kHdbPageEntriesPerRecord * HdbPageEntryLayout::kSize);
    EXPECT_EQ(reader.Book().records[small->firstRecord + 1].size, HdbPageEntryLayout::kSize);
    EXPECT_EQ(reader.Book().smallPages.back().page, kHdbPageEntriesPerRecord);
}

// A book whose only content is one small and one large page entry has no text records, and its
// file still holds 6 records.
TEST(BookReaderTest, ReadsABookWithoutText) {
    TestBook book;
    book.smallPages = {{0, 1, 0, 0, 0}};
    book.largePages = {{0, 1, 0, 0, 0}};
    const std::string file = BuildHdb(book);
    BookReader reader(file);
    ASSERT_TRUE(reader.Read()) << reader.Message();
    // Seeded with "x" to show that Text clears its output and does not append to it.
    std::string text = "x";
    EXPECT_TRUE(reader.Text(text));
    EXPECT_EQ(text, "");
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
using Container = HdbContainerLayout;
using Header = HdbBookHeaderLayout;
using Sizes = HdbTextSizeLayout;
using Page = HdbPageEntryLayout;
constexpr uint32_t kEntry = HdbRecordEntryLayout::kSize;

// Each case damages a freshly built SoundBook file in place and names the problem the reader must
// report.
const DamageCase kDamageCases[] = {
    {"TruncatedHeader", [](std::string& f) { f.resize(Container::kSize - 1); },
     BookProblem::Truncated},
    {"EmptyFile", [](std::string& f) { f.clear(); }, BookProblem::Truncated},
    {"HugeRecordCountInTinyFile",
     [](std::string& f) {
         // A list of 65535 entries cannot fit in a 200-byte file, so the record list itself is cut
         // short.
         SetField(f, 0, Container::recordCount, 65535);
         f.resize(200);
     },
     BookProblem::Truncated},
    {"NoRecords", [](std::string& f) { SetField(f, 0, Container::recordCount, 0); },
     BookProblem::BadRecordList},
    {"ForeignType",
     [](std::string& f) { f.replace(Container::type.offset, Container::type.size, "TEXt"); },
     BookProblem::Foreign},
    {"RecordOffsetPastTheEnd",
     [](std::string& f) { SetRecordOffset(f, 2, static_cast<uint32_t>(f.size()) + 100); },
     BookProblem::BadRecordList},
    {"FallingOffsets",
     [](std::string& f) {
         // Swapping the offsets of records 2 and 3 makes them fall.
         uint32_t second = RecordOffset(f, 2), third = RecordOffset(f, 3);
         SetRecordOffset(f, 2, third);
         SetRecordOffset(f, 3, second);
     },
     BookProblem::BadRecordList},
    {"FirstRecordNotAfterTheList",
     [](std::string& f) { SetRecordOffset(f, 0, RecordOffset(f, 0) + 2); },
     BookProblem::BadRecordList},
    {"GapNotZero", [](std::string& f) { f[HdbRecordEntryOffset(9)] = 1; },
     BookProblem::BadRecordList},
    {"WrongUniqueId",
     [](std::string& f) {
         // Gives record 5 the id of record 0, breaking the rising sequence.
         SetField(f, HdbRecordEntryOffset(5), HdbRecordEntryLayout::uniqueId, kHdbFirstUniqueId);
     },
     BookProblem::BadRecordList},
    {"WrongRecordAttributes",
     [](std::string& f) {
         // Marks record 3's entry with attribute value 1.
         SetField(f, HdbRecordEntryOffset(3), HdbRecordEntryLayout::attributes, 1);
     },
     BookProblem::BadRecordList},
    {"BookHeaderVersion",
     [](std::string& f) { SetField(f, RecordOffset(f, 0), Header::version, 11); },
     BookProblem::BadBookHeader},
    {"BookHeaderTooShort",
     [](std::string& f) {
         // Records 1–8 each start 4 bytes earlier, so record 0, the book header, comes out 4 bytes
         // short.
         for (uint32_t i = 1; i < 9; ++i) SetRecordOffset(f, i, RecordOffset(f, i) - 4);
     },
     BookProblem::BadBookHeader},
    {"ChapterCountWithoutRecords",
     [](std::string& f) { SetField(f, RecordOffset(f, 0), Header::chapterCount, 1); },
     BookProblem::BadSections},
    {"PageRecordsDisagreeWithEntries",
     [](std::string& f) { SetField(f, RecordOffset(f, 0), Header::smallPageRecords, 2); },
     BookProblem::BadSections},
    {"PageRecordOfWrongSize",
     [](std::string& f) { SetField(f, RecordOffset(f, 0), Header::smallPageEntries, 2); },
     BookProblem::BadRecord},
    {"TextSizeRecordTooShort",
     [](std::string& f) { SetRecordOffset(f, 8, RecordOffset(f, 8) - 1); }, BookProblem::BadRecord},
    {"TextSizeOverAChunk",
     [](std::string& f) { SetField(f, RecordOffset(f, 7), Sizes::size, kHdbMaxTextChunk + 1); },
     BookProblem::BadRecord},
    {"BadZlibStream", [](std::string& f) { f[RecordOffset(f, 2)] = 0x00; }, BookProblem::BadText},
    {"CorruptDeflateData", [](std::string& f) { f[RecordOffset(f, 1) + 4] ^= 0x55; },
     BookProblem::BadText},
    {"TextLongerThanItsSize",
     [](std::string& f) { SetField(f, RecordOffset(f, 7) + Sizes::kSize, Sizes::size, 3); },
     BookProblem::BadText},
    {"TextShorterThanItsSize",
     [](std::string& f) { SetField(f, RecordOffset(f, 7) + 2 * Sizes::kSize, Sizes::size, 4000); },
     BookProblem::BadText},
    {"PageEntryOutsideTheText",
     [](std::string& f) { SetField(f, RecordOffset(f, 4) + Page::kSize, Page::position, 5000); },
     BookProblem::BadPageTable},
    {"PageNumbersNotRising",
     [](std::string& f) { SetField(f, RecordOffset(f, 4) + 2 * Page::kSize, Page::page, 7); },
     BookProblem::BadPageTable},
    {"MetadataWithoutItsNuls",
     [](std::string& f) {
         // Overwrites every byte of the metadata record, up to where record 7 starts, with 'x', so
         // no field ends in a NUL.
         uint32_t at = RecordOffset(f, 6), end = RecordOffset(f, 7);
         for (uint32_t i = at; i < end; ++i) f[i] = 'x';
     },
     BookProblem::BadRecord},
    {"EndMarkerMisspelt", [](std::string& f) { f[f.size() - kHdbEndMarker.size()] = 'X'; },
     BookProblem::MissingEndMarker},
    {"EndMarkerCutOff", [](std::string& f) { f.resize(f.size() - kHdbEndMarker.size()); },
     BookProblem::MissingEndMarker},
    {"EndMarkerRecordMissing",
     [](std::string& f) {
         // Drop the last record entry: the list shrinks and every offset moves back one entry.
         f.erase(HdbRecordEntryOffset(8), kEntry);
         SetField(f, 0, Container::recordCount, 8);
         // Every remaining offset moves back by one entry's size, because erasing the entry
         // shifted all the record bytes after it.
         for (uint32_t i = 0; i < 8; ++i) SetRecordOffset(f, i, RecordOffset(f, i) - kEntry);
         // The marker's bytes are cut off too, so the file ends where record 7 ends.
         f.resize(f.size() - kHdbEndMarker.size());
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

// Names each instance after its case, so a failure shows, say,
// Cases/DamagedBookTest.FallingOffsets.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedBookTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cut of a sound book is missing at least its end marker; none may be read past its end.
TEST(BookReaderRobustnessTest, RejectsEveryTruncation) {
    const std::string file = BuildHdb(SoundBook());
    // Every prefix is tried, from the empty file up to one byte short.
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
        // Each byte is damaged three ways: its low bit, its high bit, and all eight bits.
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::string damaged = file;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            BookReader reader(damaged);
            bool read = reader.Read();
            // Success, no problem and an empty message must always go together, whatever the
            // damage.
            EXPECT_EQ(read, reader.Problem() == BookProblem::None);
            EXPECT_EQ(read, reader.Message().empty());
            if (!read) ++rejected;
            std::string text;
            if (read) {
                // A book the reader accepts must also give up its text.
                EXPECT_TRUE(reader.Text(text));
            }
        }
    }
    // Flips in the name, times and random value are harmless; most others are caught.
    EXPECT_GT(rejected, file.size());
}
}  // namespace
