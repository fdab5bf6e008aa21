/** @file BookReader.cpp
 ** Parses an HDB book from memory; every length is checked before it is used. **/
#include "BookReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {
// The container header spans bytes 0 to 77, ending with the 16-bit record count at 76, so the
// record list always starts at byte 78.
constexpr size_t kContainerHeaderSize = 78;
// Each record entry is a 32-bit offset followed by four bytes: one attribute byte and a 24-bit
// unique ID.
constexpr size_t kRecordEntrySize = 8;
// Record 0 must be exactly this long: 64 bytes of fields (read up to offset 63) and then 68 bytes
// that must all be zero.
constexpr size_t kBookHeaderSize = 132;
// One page entry holds page (2 bytes), record (2), offset (2), position (4) and style (2), in that
// order.
constexpr size_t kPageEntrySize = 12;
// The explicit length keeps the trailing NUL in the view, so the last record must be exactly these
// 9 bytes. Without the length, the literal would stop at its first NUL.
constexpr std::string_view kEndMarker{"MeTaInFo\0", 9};

// Reads a big-endian 16-bit value with no bounds check, so the caller must already know that `at +
// 1` is inside `d`. Each byte is cast to uint8_t first so that a signed char cannot sign-extend.
// For example, bytes 0x12 0x34 give 0x1234.
uint16_t U16(std::string_view d, size_t at) {
    return static_cast<uint16_t>((static_cast<uint8_t>(d[at]) << 8) |
                                 static_cast<uint8_t>(d[at + 1]));
}
// Big-endian 32-bit value built from two U16 reads; it needs four readable bytes from `at`.
uint32_t U32(std::string_view d, size_t at) {
    return (static_cast<uint32_t>(U16(d, at)) << 16) | U16(d, at + 2);
}

// The printf-format attribute lets the compiler check each call's arguments against its format
// string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Builds messages in a fixed 256-byte buffer; vsnprintf cuts longer output at 255 characters and
// always ends it with a NUL.
std::string Format(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Inflates one zlib stream that must fill exactly `expected` bytes and use up all of `in`.
bool InflateExactly(std::string_view in, size_t expected, std::string& out) {
    // If a stream inflates past `expected`, it fills the spare byte, so `produced` becomes
    // expected + 1 and the size check fails.
    out.assign(expected + 1, '\0');  // one spare byte shows a stream that runs long
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    // zlib's next_in is a non-const pointer, but inflate only reads through it, so the cast does
    // not lead to writes into the book data.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // All of the input and all of the output room are given at once, so this single Z_FINISH call
    // must finish the stream. Only a complete stream returns Z_STREAM_END.
    int status = inflate(&z, Z_FINISH);
    size_t produced = out.size() - z.avail_out;
    // The stream must end, leave no trailing input bytes and give exactly the expected size. With
    // expected 100, a stream of 99 or 101 bytes fails.
    bool ok = status == Z_STREAM_END && z.avail_in == 0 && produced == expected;
    inflateEnd(&z);
    // On failure `out` is left empty, so callers never see partial text.
    out.resize(ok ? expected : 0);
    return ok;
}
// Inflates one zlib stream of at most `limit` bytes that uses up all of `in`, appending it.
bool InflateAppend(std::string_view in, size_t limit, std::string& out) {
    // Existing content before `start` is kept, so successive calls concatenate several streams
    // into one string.
    const size_t start = out.size();
    out.resize(start + limit + 1);  // one spare byte shows a stream that runs long
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        out.resize(start);
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data() + start);
    z.avail_out = static_cast<uInt>(limit + 1);
    const int status = inflate(&z, Z_FINISH);
    // The count is taken over the limit + 1 window, so a stream that runs past `limit` shows as
    // limit + 1 and is rejected.
    const size_t produced = limit + 1 - z.avail_out;
    const bool ok = status == Z_STREAM_END && z.avail_in == 0 && produced <= limit;
    inflateEnd(&z);
    // On success `out` grows by exactly the inflated bytes. On failure it returns to its earlier
    // length, which keeps the text of earlier calls.
    out.resize(ok ? start + produced : start);
    return ok;
}
}  // namespace

// Values outside the listed enumerators fall through to "?".
const char* HdbSectionName(HdbSectionKind kind) {
    switch (kind) {
        case HdbSectionKind::Text:
            return "text";
        case HdbSectionKind::SmallPages:
            return "small-font pages";
        case HdbSectionKind::LargePages:
            return "large-font pages";
        case HdbSectionKind::Chapters:
            return "chapters";
        case HdbSectionKind::Links:
            return "links";
        case HdbSectionKind::Images:
            return "images";
        case HdbSectionKind::Index:
            return "index";
        case HdbSectionKind::Metadata:
            return "metadata";
        case HdbSectionKind::Sidebars:
            return "sidebars";
        case HdbSectionKind::Footnotes:
            return "footnotes";
        case HdbSectionKind::TextSizes:
            return "text sizes";
        case HdbSectionKind::EndMarker:
            return "end marker";
    }
    return "?";
}

// Linear search that returns the first section of the kind. It gives nullptr until BuildSections
// has pushed the sections, for instance after a failed Read.
const HdbSection* HdbBook::Section(HdbSectionKind kind) const {
    for (const HdbSection& s : sections) {
        if (s.kind == kind) return &s;
    }
    return nullptr;
}

// Keeps only the latest problem and returns false, so each check can end with `return Fail(...)`.
bool BookReader::Fail(BookProblem problem, std::string message) {
    m_problem = problem;
    m_message = std::move(message);
    return false;
}

// Clears any earlier result so a reader can be used again. Each step depends on the ones before
// it: the record count sizes the list, Record() needs the list, the book header sets the section
// layout, and the text sizes give the lengths that later checks bound positions against.
bool BookReader::Read() {
    m_book = HdbBook();
    m_problem = BookProblem::None;
    m_message.clear();
    // Rejected before anything is read, because record offsets and sizes are 32-bit.
    if (m_data.size() > kMaxFileSize) {
        return Fail(BookProblem::TooLarge, "the file is larger than a book can be");
    }
    if (!ReadContainerHeader() || !ReadRecordList() || !ReadBookHeader() || !BuildSections() ||
        !ReadTextSizes() || !CheckText()) {
        return false;
    }
    // BuildSections pushes every kind once before it returns true, so the Section() results
    // dereferenced below are never null.
    const HdbBookHeader& h = m_book.bookHeader;
    if (!ReadPageTable(*m_book.Section(HdbSectionKind::SmallPages), h.smallPageEntries, "small",
                       m_book.smallPages) ||
        !ReadPageTable(*m_book.Section(HdbSectionKind::LargePages), h.largePageEntries, "large",
                       m_book.largePages) ||
        !ReadNamedRecords(*m_book.Section(HdbSectionKind::Chapters), "chapter", m_book.chapters) ||
        !ReadNamedRecords(*m_book.Section(HdbSectionKind::Links), "link", m_book.links) ||
        !ReadImages() || !ReadMetadata() ||
        !ReadNoteIndex(*m_book.Section(HdbSectionKind::Sidebars), "sidebar", m_book.sidebarIndex) ||
        !ReadNoteIndex(*m_book.Section(HdbSectionKind::Footnotes), "footnote",
                       m_book.footnoteIndex)) {
        return false;
    }
    // The end marker is checked only after every other record has been accepted.
    return CheckEndMarker();
}

bool BookReader::ReadContainerHeader() {
    if (m_data.size() < kContainerHeaderSize) {
        return Fail(BookProblem::Truncated,
                    Format("the file is %zu bytes long, shorter than the %zu-byte header",
                           m_data.size(), kContainerHeaderSize));
    }
    HdbContainerHeader& c = m_book.header;
    // Takes the fixed 32-byte name field. If it holds no NUL, find gives npos and the name keeps
    // all 32 bytes.
    std::string_view name = m_data.substr(0, 32);
    c.name = std::string(name.substr(0, name.find('\0')));
    c.attributes = U16(m_data, 32);
    c.version = U16(m_data, 34);
    c.creationTime = U32(m_data, 36);
    c.modificationTime = U32(m_data, 40);
    c.backupTime = U32(m_data, 44);
    c.modificationNumber = U32(m_data, 48);
    c.appInfoOffset = U32(m_data, 52);
    c.sortInfoOffset = U32(m_data, 56);
    c.type = U32(m_data, 60);
    c.creator = U32(m_data, 64);
    c.uniqueIdSeed = U32(m_data, 68);
    c.nextRecordList = U32(m_data, 72);
    c.recordCount = U16(m_data, 76);
    // Both words are compared as big-endian values against kTypeBook and kCreatorBook.
    if (c.type != kTypeBook || c.creator != kCreatorBook) {
        return Fail(BookProblem::Foreign,
                    "not a book: the database type and creator are not "
                    "\"KvBk\" and \"Lxrs\"");
    }
    return true;
}

bool BookReader::ReadRecordList() {
    // At most 65535, since the count is a 16-bit field.
    const uint32_t n = m_book.header.recordCount;
    // The list and the two gap bytes must be in the file before anything is allocated for it.
    const uint64_t listEnd = kContainerHeaderSize + uint64_t{kRecordEntrySize} * n + 2;
    // The end is computed in 64 bits so that no count can wrap. With n = 2, listEnd = 78 + 16 + 2
    // = 96.
    if (listEnd > m_data.size()) {
        return Fail(BookProblem::Truncated,
                    Format("the header announces %u records, whose list needs %llu bytes, but "
                           "the file has only %zu",
                           n, static_cast<unsigned long long>(listEnd), m_data.size()));
    }
    // An empty list is reported only after the truncation check has passed.
    if (n == 0) return Fail(BookProblem::BadRecordList, "the book has no records");
    if (m_data[listEnd - 2] != '\0' || m_data[listEnd - 1] != '\0') {
        return Fail(BookProblem::BadRecordList, "the two bytes after the record list are not zero");
    }
    // Allocation happens only now, after the whole list is known to lie inside the file.
    m_book.records.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        size_t at = kContainerHeaderSize + kRecordEntrySize * i;
        HdbRecordEntry& r = m_book.records[i];
        r.offset = U32(m_data, at);
        // The attribute byte at at + 4 is also the top byte of the 32-bit word read there, so
        // masking to 24 bits leaves just the ID. For example, bytes 00 6F 80 01 give attributes 0
        // and ID 0x6F8001.
        r.attributes = static_cast<uint8_t>(m_data[at + 4]);
        r.uniqueId = U32(m_data, at + 4) & 0xFFFFFF;
        // An offset equal to the file size is allowed and gives an empty record.
        if (r.offset > m_data.size()) {
            return Fail(BookProblem::BadRecordList,
                        Format("record %u starts at offset %u, past the end of the file (%zu "
                               "bytes)",
                               i, r.offset, m_data.size()));
        }
        // Record 0 must start exactly at listEnd, right after the two gap bytes (96 for two
        // records).
        if (i == 0 && r.offset != listEnd) {
            return Fail(BookProblem::BadRecordList,
                        Format("record 0 starts at offset %u instead of %llu, right after the "
                               "record list",
                               r.offset, static_cast<unsigned long long>(listEnd)));
        }
        // Offsets must not fall; equal offsets are accepted and give zero-byte records.
        if (i > 0 && r.offset < m_book.records[i - 1].offset) {
            return Fail(BookProblem::BadRecordList,
                        Format("record %u starts at offset %u, before record %u (offset %u)", i,
                               r.offset, i - 1, m_book.records[i - 1].offset));
        }
        // IDs must run consecutively from kFirstUniqueId, so record 3 must have kFirstUniqueId +
        // 3.
        if (r.attributes != 0 || r.uniqueId != kFirstUniqueId + i) {
            return Fail(BookProblem::BadRecordList,
                        Format("record %u has attributes %u and unique ID 0x%06X instead of 0 "
                               "and 0x%06X",
                               i, r.attributes, r.uniqueId, kFirstUniqueId + i));
        }
    }
    // Sizes come from the gaps between offsets. Because offsets never fall and none passes the
    // file size, no difference can underflow, and each difference fits in 32 bits under
    // kMaxFileSize.
    for (uint32_t i = 0; i < n; ++i) {
        uint64_t end = i + 1 < n ? m_book.records[i + 1].offset : m_data.size();
        m_book.records[i].size = static_cast<uint32_t>(end - m_book.records[i].offset);
    }
    return true;
}

std::string_view BookReader::Record(uint32_t index) const {
    // An empty view means either a missing record or an empty one; callers cannot tell the two
    // apart.
    if (index >= m_book.records.size()) return {};
    // A list rejected half-read can hold the very offset that was past the end.
    if (m_book.records[index].offset > m_data.size()) return {};
    return m_data.substr(m_book.records[index].offset, m_book.records[index].size);
}

bool BookReader::ReadBookHeader() {
    std::string_view r = Record(0);
    // An exact size also guarantees that every fixed-offset read below stays inside the record.
    if (r.size() != kBookHeaderSize) {
        return Fail(BookProblem::BadBookHeader,
                    Format("the book header record is %zu bytes instead of %zu", r.size(),
                           kBookHeaderSize));
    }
    HdbBookHeader& h = m_book.bookHeader;
    h.version = U16(r, 0);
    h.reserved = U16(r, 2);
    h.magic = U32(r, 4);
    h.smallPageEntries = U16(r, 8);
    h.largePageEntries = U16(r, 10);
    h.firstNonTextRecord = U16(r, 12);
    h.chapterCount = U16(r, 14);
    h.smallPageRecords = U16(r, 16);
    h.largePageRecords = U16(r, 18);
    h.imageCount = U16(r, 20);
    h.linkCount = U16(r, 22);
    h.one24 = U16(r, 24);
    h.indexRecords = U16(r, 26);
    h.footnoteRecords = U16(r, 28);
    h.sidebarRecords = U16(r, 30);
    h.firstChapterRecord = U16(r, 32);
    h.byte34 = static_cast<uint8_t>(r[34]);
    h.byte35 = static_cast<uint8_t>(r[35]);
    h.firstSmallPageRecord = U16(r, 36);
    h.firstLargePageRecord = U16(r, 38);
    h.firstImageRecord = U16(r, 40);
    h.firstLinkRecord = U16(r, 42);
    h.metadataRecord = U16(r, 44);
    h.firstIndexRecord = U16(r, 46);
    h.firstFootnoteRecord = U16(r, 48);
    h.firstSidebarRecord = U16(r, 50);
    h.textSizeRecord = U16(r, 52);
    h.one54 = U16(r, 54);
    h.zero56 = U32(r, 56);
    h.randomValue = U32(r, 60);
    // Bytes 64 to 131 must all be NUL.
    h.tailIsZero = r.substr(64).find_first_not_of('\0') == std::string_view::npos;
    if (h.version != 10 || h.reserved != 0 || h.magic != 0x6240 || h.one24 != 1 || h.byte34 != 10 ||
        h.byte35 != 0 || h.one54 != 1 || h.zero56 != 0 || !h.tailIsZero) {
        return Fail(BookProblem::BadBookHeader,
                    "the book header record's fixed fields do not hold their values");
    }
    // A zero here would make the text count in BuildSections, firstNonTextRecord - 1u, wrap to
    // 0xFFFFFFFF.
    if (h.firstNonTextRecord == 0) {
        return Fail(BookProblem::BadBookHeader, "the first non-text record is 0");
    }
    return true;
}

bool BookReader::BuildSections() {
    const HdbBookHeader& h = m_book.bookHeader;
    const uint32_t n = static_cast<uint32_t>(m_book.records.size());
    // Ceiling division: 0 entries need 0 records, 1333 need 1, and 1334 need (1334 + 1332) / 1333
    // = 2.
    const auto pageRecords = [](uint32_t entries) {
        return (entries + kPageEntriesPerRecord - 1) / kPageEntriesPerRecord;
    };
    if (h.smallPageRecords != pageRecords(h.smallPageEntries) ||
        h.largePageRecords != pageRecords(h.largePageEntries)) {
        return Fail(
            BookProblem::BadSections,
            Format("%u and %u page-table records cannot hold %u and %u page entries",
                   h.smallPageRecords, h.largePageRecords, h.smallPageEntries, h.largePageEntries));
    }
    // The order of this table is the required file order. Text starts at record 1, just after the
    // book header, and the metadata and text-size sections are one record each.
    const HdbSection laid[] = {
        {HdbSectionKind::Text, 1, h.firstNonTextRecord - 1u},
        {HdbSectionKind::SmallPages, h.firstSmallPageRecord, h.smallPageRecords},
        {HdbSectionKind::LargePages, h.firstLargePageRecord, h.largePageRecords},
        {HdbSectionKind::Chapters, h.firstChapterRecord, h.chapterCount},
        {HdbSectionKind::Links, h.firstLinkRecord, h.linkCount},
        {HdbSectionKind::Images, h.firstImageRecord, h.imageCount},
        {HdbSectionKind::Index, h.firstIndexRecord, h.indexRecords},
        {HdbSectionKind::Metadata, h.metadataRecord, 1},
        {HdbSectionKind::Sidebars, h.firstSidebarRecord, h.sidebarRecords},
        {HdbSectionKind::Footnotes, h.firstFootnoteRecord, h.footnoteRecords},
        {HdbSectionKind::TextSizes, h.textSizeRecord, 1},
    };
    // Each section starts where the one before it ends, and together they fill the list.
    uint32_t expected = 1;
    for (const HdbSection& s : laid) {
        // For example, firstNonTextRecord 5 gives text records 1 to 4, so `expected` becomes 5 and
        // the small-page section must start at record 5.
        if (s.firstRecord != expected) {
            return Fail(BookProblem::BadSections,
                        Format("the %s section starts at record %u, but the sections before it "
                               "end at record %u",
                               HdbSectionName(s.kind), s.firstRecord, expected));
        }
        // The values are sums of 16-bit fields and cannot overflow 32 bits over eleven sections.
        expected = s.firstRecord + s.count;
        // Sections are pushed as they are accepted, so a failure leaves only a partial list.
        m_book.sections.push_back(s);
    }
    // If the sections use every record, there is no room left for the end marker, and that is
    // reported as its own problem.
    if (expected == n) {
        return Fail(BookProblem::MissingEndMarker, "the records end without the end marker");
    }
    // Otherwise exactly one record, the last, must remain after the sections.
    if (expected + 1 != n) {
        return Fail(BookProblem::BadSections,
                    Format("the sections hold %u records, the record list %u", expected + 1, n));
    }
    // Only the marker's position is fixed here; CheckEndMarker checks its bytes at the end of
    // Read.
    m_book.sections.push_back({HdbSectionKind::EndMarker, n - 1, 1});
    return true;
}

bool BookReader::ReadTextSizes() {
    const uint32_t count = m_book.Section(HdbSectionKind::Text)->count;
    std::string_view r = Record(m_book.bookHeader.textSizeRecord);
    // Two big-endian bytes per text record; for example, 4 text records need an 8-byte record.
    if (r.size() != 2ull * count) {
        return Fail(BookProblem::BadRecord,
                    Format("the text-size record is %zu bytes, not 2 for each of %u text records",
                           r.size(), count));
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t size = U16(r, 2 * i);
        // Each size is capped at kMaxChunk, so textLength stays below 65535 × 8192 and fits easily
        // in 64 bits.
        if (size > kMaxChunk) {
            return Fail(BookProblem::BadRecord,
                        Format("text record %u is said to hold %u bytes, more than %u", i + 1, size,
                               kMaxChunk));
        }
        m_book.textSizes.push_back(size);
        m_book.textLength += size;
    }
    return true;
}

// Numbers are 1-based because text records follow the book header at record 0. textSizes is filled
// only by ReadTextSizes, so the call returns false before that step.
bool BookReader::TextRecord(uint32_t number, std::string& out) const {
    out.clear();
    if (number == 0 || number > m_book.textSizes.size()) return false;
    return InflateExactly(Record(number), m_book.textSizes[number - 1], out);
}

// Each record is inflated once and thrown away, so Read keeps only sizes and never the text
// itself.
bool BookReader::CheckText() {
    std::string chunk;
    for (uint32_t i = 1; i <= m_book.textSizes.size(); ++i) {
        if (!TextRecord(i, chunk)) {
            return Fail(BookProblem::BadText,
                        Format("text record %u (%u bytes) is not one zlib stream of %u bytes", i,
                               m_book.records[i].size, m_book.textSizes[i - 1]));
        }
    }
    return true;
}

bool BookReader::Text(std::string& out) const {
    out.clear();
    // textLength is the exact total of the inflated sizes, so appending never reallocates.
    out.reserve(m_book.textLength);
    std::string chunk;
    for (uint32_t i = 1; i <= m_book.textSizes.size(); ++i) {
        if (!TextRecord(i, chunk)) return false;
        out += chunk;
    }
    return true;
}

bool BookReader::ReadPageTable(const HdbSection& section, uint16_t entries, const char* which,
                               std::vector<HdbPageEntry>& out) {
    // Entries fill whole records before spilling into the next. For example, 1500 entries become
    // 1333 in the first record and 167 in the second; BuildSections has already matched the record
    // count to this.
    uint32_t remaining = entries;
    for (uint32_t k = 0; k < section.count; ++k) {
        uint32_t inRecord = std::min(remaining, kPageEntriesPerRecord);
        std::string_view r = Record(section.firstRecord + k);
        // The size must be exact, which also keeps every field read below inside the record.
        if (r.size() != inRecord * kPageEntrySize) {
            return Fail(BookProblem::BadRecord,
                        Format("%s-font page record %u is %zu bytes instead of %u", which, k,
                               r.size(), inRecord * static_cast<uint32_t>(kPageEntrySize)));
        }
        for (uint32_t e = 0; e < inRecord; ++e) {
            size_t at = e * kPageEntrySize;
            out.push_back(
                {U16(r, at), U16(r, at + 2), U16(r, at + 4), U32(r, at + 6), U16(r, at + 10)});
        }
        remaining -= inRecord;
    }
    // Every entry must name the place of its position in the text records.
    std::vector<uint64_t> starts(m_book.textSizes.size() + 1, 0);
    // starts[i] is the text position of the first byte of text record i + 1. Sizes 8192, 8192 and
    // 100 give 0, 8192, 16384 and 16484.
    for (size_t i = 0; i < m_book.textSizes.size(); ++i) {
        starts[i + 1] = starts[i] + m_book.textSizes[i];
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const HdbPageEntry& e = out[i];
        bool placed;
        // A book without text admits only entries at position 0, naming record 0 or 1 with offset
        // 0.
        if (m_book.textSizes.empty()) {
            placed = e.record <= 1 && e.offset == 0 && e.position == 0;
        } else {
            // The offset may equal the record's size, marking its end. Record 2 offset 10 must
            // give position 8192 + 10 = 8202.
            placed = e.record >= 1 && e.record <= m_book.textSizes.size() &&
                     e.offset <= m_book.textSizes[e.record - 1] &&
                     starts[e.record - 1] + e.offset == e.position;
        }
        // Page numbers must equal their index (0, 1, 2, ...), and positions must never fall.
        if (e.page != i || !placed || (i > 0 && e.position < out[i - 1].position)) {
            return Fail(BookProblem::BadPageTable,
                        Format("%s-font page entry %zu (page %u, record %u, offset %u, position "
                               "%u) does not follow the text",
                               which, i, e.page, e.record, e.offset, e.position));
        }
    }
    return true;
}

bool BookReader::ReadNamedRecords(const HdbSection& section, const char* which,
                                  std::vector<HdbNamedRecord>& out) {
    out.reserve(section.count);
    for (uint32_t k = 0; k < section.count; ++k) {
        std::string_view r = Record(section.firstRecord + k);
        // A position, then a name that ends at the record's last byte, its only NUL.
        if (r.size() < 5 || r.find('\0', 4) != r.size() - 1 || r.size() - 5 > kMaxName) {
            return Fail(BookProblem::BadRecord,
                        Format("%s record %u (%zu bytes) is not a position and a NUL-terminated "
                               "name of at most %zu bytes",
                               which, k, r.size(), kMaxName));
        }
        const uint32_t position = U32(r, 0);
        // A position equal to textLength, the end of the text, is accepted.
        if (position > m_book.textLength) {
            return Fail(
                BookProblem::BadRecord,
                Format("%s record %u points at position %u, past the end of the text (%llu "
                       "bytes)",
                       which, k, position, static_cast<unsigned long long>(m_book.textLength)));
        }
        out.push_back({position, std::string(r.substr(4, r.size() - 5))});
    }
    return true;
}

bool BookReader::ReadImages() {
    const HdbSection& section = *m_book.Section(HdbSectionKind::Images);
    m_book.images.reserve(section.count);
    for (uint32_t k = 0; k < section.count; ++k) {
        std::string_view r = Record(section.firstRecord + k);
        // "PNG ", a NUL-terminated name in 32 bytes, 22 zero bytes, width, height, PNG data.
        const size_t nameEnd = r.size() >= kImageHeaderSize ? r.substr(4, 32).find('\0') : 0;
        if (r.size() < kImageHeaderSize || r.substr(0, 4) != "PNG " || nameEnd == 0 ||
            nameEnd == std::string_view::npos ||
            r.substr(36, 22).find_first_not_of('\0') != std::string_view::npos) {
            return Fail(BookProblem::BadRecord,
                        Format("image record %u (%zu bytes) does not start with \"PNG \", a "
                               "named 32-byte field and 22 zero bytes",
                               k, r.size()));
        }
        if (r.size() - kImageHeaderSize > kMaxImageData) {
            return Fail(BookProblem::BadRecord,
                        Format("image record %u holds %zu bytes of PNG data, more than %zu", k,
                               r.size() - kImageHeaderSize, kMaxImageData));
        }
        // `png` points into the reader's input, so it stays valid only while that data lives.
        m_book.images.push_back({std::string(r.substr(4, nameEnd)), U16(r, 58), U16(r, 60),
                                 r.substr(kImageHeaderSize)});
    }
    return true;
}

bool BookReader::ReadMetadata() {
    std::string_view r = Record(m_book.bookHeader.metadataRecord);
    std::string* fields[] = {&m_book.metadata.title, &m_book.metadata.author,
                             &m_book.metadata.copyright, &m_book.metadata.publisher,
                             &m_book.metadata.eisbn};
    // The five strings are read in this fixed order. Consecutive NULs are allowed and give empty
    // fields.
    size_t at = 0;
    for (std::string* field : fields) {
        // Once `at` reaches the record's end, find returns npos, so a record with too few strings
        // fails here.
        size_t nul = r.find('\0', at);
        if (nul == std::string_view::npos) {
            return Fail(BookProblem::BadRecord,
                        "the metadata record does not hold five NUL-terminated strings");
        }
        *field = std::string(r.substr(at, nul - at));
        at = nul + 1;
    }
    // The record must end exactly at the fifth NUL.
    if (at != r.size()) {
        return Fail(
            BookProblem::BadRecord,
            Format("the metadata record has %zu bytes after its five strings", r.size() - at));
    }
    return true;
}

bool BookReader::ReadNoteIndex(const HdbSection& section, const char* which,
                               std::vector<HdbNoteIndexEntry>& out) {
    // An empty section has no index record, and the note list stays empty.
    if (section.count == 0) return true;
    // Only the section's first record is the index; the content records follow it.
    std::string_view r = Record(section.firstRecord);
    size_t at = 0;
    uint16_t previous = 0;
    // Each entry is a 16-bit first record, a length byte, that many name bytes and a NUL, so a
    // 2-byte name takes 6 bytes.
    while (at < r.size()) {
        // A short or unterminated entry stops the loop, leaving `at` short of the end, and the
        // check after the loop reports it.
        if (r.size() - at < 4) break;
        uint16_t first = U16(r, at);
        size_t length = static_cast<uint8_t>(r[at + 2]);
        // The length check comes first, so r[at + 3 + length] is always inside the record.
        if (r.size() - at < length + 4 || r[at + 3 + length] != '\0') break;
        // Content records follow the index record, each note after the one before it (a note
        // without text has no record of its own).
        if (first == 0 || first < previous || first > section.count) {
            return Fail(BookProblem::BadRecord,
                        Format("the %s index names record %u of a %u-record section", which, first,
                               section.count));
        }
        out.push_back({first, std::string(r.substr(at + 3, length))});
        previous = first;
        at += length + 4;
    }
    // The entries must use up the whole record, and a non-empty section needs at least one entry.
    if (at != r.size() || out.empty()) {
        return Fail(BookProblem::BadRecord,
                    Format("the %s index record is malformed at byte %zu", which, at));
    }
    return true;
}

bool BookReader::CheckEndMarker() {
    // ReadRecordList rejects an empty list, so size() - 1 does not wrap.
    if (Record(static_cast<uint32_t>(m_book.records.size() - 1)) != kEndMarker) {
        return Fail(BookProblem::MissingEndMarker,
                    "the last record is not the end marker \"MeTaInFo\"");
    }
    return true;
}

bool BookReader::NoteText(bool sidebar, size_t index, std::string& out) const {
    out.clear();
    const std::vector<HdbNoteIndexEntry>& notes =
        sidebar ? m_book.sidebarIndex : m_book.footnoteIndex;
    const HdbSection* section =
        m_book.Section(sidebar ? HdbSectionKind::Sidebars : HdbSectionKind::Footnotes);
    // The section is null until a Read has built the sections.
    if (!section || index >= notes.size()) return false;
    // A note's records run up to the next note's first record, or to the end of the section.
    const uint32_t first = notes[index].firstRecord;
    // For example, entries starting at 1, 3 and 3 in a 5-record section give note 0 records 1 to
    // 2, note 1 none, and note 2 records 3 to 4.
    const uint32_t next = index + 1 < notes.size() ? notes[index + 1].firstRecord : section->count;
    for (uint32_t r = first; r < next; ++r) {
        // Each record is a separate stream of at most kMaxChunk bytes appended to `out`. A failure
        // returns false with the earlier records' text still in `out`.
        if (!InflateAppend(Record(section->firstRecord + r), kMaxChunk, out)) return false;
    }
    return true;
}
