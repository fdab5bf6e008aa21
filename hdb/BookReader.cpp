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
// The printf format attribute lets the compiler check each call's arguments against its format
// string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // vsnprintf cuts off any message longer than 255 characters and still ends the buffer with a
    // NUL, so the string built from it is always terminated.
    char buffer[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Inflates one zlib stream that must fill exactly `expected` bytes and use up all of `in`.
bool InflateExactly(std::string_view in, size_t expected, std::string& out) {
    // If the stream holds more than `expected` bytes, it fills the spare byte, so `produced`
    // becomes expected + 1 and the size check fails. For example, with expected 4096 the buffer is
    // 4097 bytes, and a 5000-byte stream stops early without reaching Z_STREAM_END.
    out.assign(expected + 1, '\0');  // one spare byte shows a stream that runs long
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // All the input and the whole output buffer are given at once, so a single Z_FINISH call
    // either completes the stream or ends it short.
    int status = inflate(&z, Z_FINISH);
    size_t produced = out.size() - z.avail_out;
    // The record must hold exactly one stream: it must be finished, leave no trailing input bytes,
    // and yield exactly the announced size.
    bool ok = status == Z_STREAM_END && z.avail_in == 0 && produced == expected;
    inflateEnd(&z);
    // On failure nothing partial is kept.
    out.resize(ok ? expected : 0);
    return ok;
}
// Inflates one zlib stream of at most `limit` bytes that uses up all of `in`, appending it.
bool InflateAppend(std::string_view in, size_t limit, std::string& out) {
    // `start` is remembered so that a failure restores `out` to its earlier content; the text of
    // records already appended stays.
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
    const size_t produced = limit + 1 - z.avail_out;
    // Unlike InflateExactly, any size up to `limit` is accepted, because note records carry no
    // size of their own.
    const bool ok = status == Z_STREAM_END && z.avail_in == 0 && produced <= limit;
    inflateEnd(&z);
    out.resize(ok ? start + produced : start);
    return ok;
}
}  // namespace

// This is a linear search that returns the first section of the kind, or nullptr. After
// BuildSections succeeds, each kind except BookHeader is present.
const HdbSection* HdbBook::Section(HdbRecordKind kind) const {
    for (const HdbSection& s : sections) {
        if (s.kind == kind) return &s;
    }
    return nullptr;
}

// Fail records the problem and returns false, so that each check can end with `return Fail(...)`.
bool BookReader::Fail(BookProblem problem, std::string message) {
    m_problem = problem;
    m_message = std::move(message);
    return false;
}

bool BookReader::Read() {
    // Everything is reset first, so a reader can run Read() again.
    m_book = HdbBook();
    m_problem = BookProblem::None;
    m_message.clear();
    if (m_data.size() > kHdbMaxFileSize) {
        return Fail(BookProblem::TooLarge, "the file is larger than a book can be");
    }
    // The steps are ordered: each one reads what the earlier ones stored. Examples are the record
    // offsets, the sections, and the text sizes used by the page-table checks. Short-circuiting
    // stops at the first failure.
    if (!ReadContainerHeader() || !ReadRecordList() || !ReadBookHeader() || !BuildSections() ||
        !ReadTextSizes() || !CheckText()) {
        return false;
    }
    const HdbBookHeader& h = m_book.bookHeader;
    // These dereferences rely on BuildSections having pushed a section for each of these kinds.
    if (!ReadPageTable(*m_book.Section(HdbRecordKind::SmallPages), h.smallPageEntries, "small",
                       m_book.smallPages) ||
        !ReadPageTable(*m_book.Section(HdbRecordKind::LargePages), h.largePageEntries, "large",
                       m_book.largePages) ||
        !ReadNamedRecords(*m_book.Section(HdbRecordKind::Chapters), "chapter", m_book.chapters) ||
        !ReadNamedRecords(*m_book.Section(HdbRecordKind::Links), "link", m_book.links) ||
        !ReadImages() || !ReadMetadata() ||
        !ReadNoteIndex(*m_book.Section(HdbRecordKind::Sidebars), "sidebar", m_book.sidebarIndex) ||
        !ReadNoteIndex(*m_book.Section(HdbRecordKind::Footnotes), "footnote",
                       m_book.footnoteIndex)) {
        return false;
    }
    // The end marker is checked last, once every section before it has been read.
    return CheckEndMarker();
}

bool BookReader::ReadContainerHeader() {
    // The header must fit in the file before HdbContainerHeader::Read looks at it.
    if (m_data.size() < HdbContainerLayout::kSize) {
        return Fail(BookProblem::Truncated,
                    Format("the file is %zu bytes long, shorter than the %zu-byte header",
                           m_data.size(), size_t{HdbContainerLayout::kSize}));
    }
    m_book.header = HdbContainerHeader::Read(m_data);
    const HdbContainerHeader& c = m_book.header;
    if (c.type != kHdbBookType || c.creator != kHdbBookCreator) {
        return Fail(BookProblem::Foreign,
                    Format("not a book: the database type and creator are not \"%s\" and \"%s\"",
                           kHdbBookTypeCode, kHdbBookCreatorCode));
    }
    return true;
}

bool BookReader::ReadRecordList() {
    const uint32_t n = m_book.header.recordCount;
    // The list and the two gap bytes must be in the file before anything is allocated for it.
    const uint64_t listEnd = HdbFirstRecordOffset(n);
    if (listEnd > m_data.size()) {
        return Fail(BookProblem::Truncated,
                    Format("the header announces %u records, whose list needs %llu bytes, but "
                           "the file has only %zu",
                           n, static_cast<unsigned long long>(listEnd), m_data.size()));
    }
    // The count is checked only after the length check, so an empty list is reported as
    // BadRecordList and not as Truncated.
    if (n == 0) return Fail(BookProblem::BadRecordList, "the book has no records");
    // The gap lies right after the last entry, which is the offset of the nonexistent entry `n`.
    const std::string_view gap = m_data.substr(HdbRecordEntryOffset(n), kHdbRecordListGap);
    if (gap.find_first_not_of('\0') != std::string_view::npos) {
        return Fail(BookProblem::BadRecordList, "the two bytes after the record list are not zero");
    }
    m_book.records.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        HdbRecordEntry& r = m_book.records[i];
        r = HdbRecordEntry::Read(
            m_data.substr(HdbRecordEntryOffset(i), HdbRecordEntryLayout::kSize));
        // An offset equal to the file size is allowed; it gives an empty last record.
        if (r.offset > m_data.size()) {
            return Fail(BookProblem::BadRecordList,
                        Format("record %u starts at offset %u, past the end of the file (%zu "
                               "bytes)",
                               i, r.offset, m_data.size()));
        }
        // Record 0 must follow the gap directly, so no bytes lie unaccounted between the list and
        // the records.
        if (i == 0 && r.offset != listEnd) {
            return Fail(BookProblem::BadRecordList,
                        Format("record 0 starts at offset %u instead of %llu, right after the "
                               "record list",
                               r.offset, static_cast<unsigned long long>(listEnd)));
        }
        // Offsets may repeat, which gives zero-length records, but they may never go down. This
        // keeps each size computed below from being negative.
        if (i > 0 && r.offset < m_book.records[i - 1].offset) {
            return Fail(BookProblem::BadRecordList,
                        Format("record %u starts at offset %u, before record %u (offset %u)", i,
                               r.offset, i - 1, m_book.records[i - 1].offset));
        }
        // Unique IDs count up from kHdbFirstUniqueId; for example, record 3 must carry
        // kHdbFirstUniqueId + 3.
        if (r.attributes != 0 || r.uniqueId != kHdbFirstUniqueId + i) {
            return Fail(BookProblem::BadRecordList,
                        Format("record %u has attributes %u and unique ID 0x%06X instead of 0 "
                               "and 0x%06X",
                               i, r.attributes, r.uniqueId, kHdbFirstUniqueId + i));
        }
    }
    for (uint32_t i = 0; i < n; ++i) {
        // A record runs up to the next record's offset, and the last one runs to the end of the
        // file. For example, offsets 100 and 150 in a 400-byte file give sizes 50 and 250.
        uint64_t end = i + 1 < n ? m_book.records[i + 1].offset : m_data.size();
        m_book.records[i].size = static_cast<uint32_t>(end - m_book.records[i].offset);
    }
    return true;
}

std::string_view BookReader::Record(uint32_t index) const {
    if (index >= m_book.records.size()) return {};
    // A list rejected half-read can hold the very offset that was past the end.
    if (m_book.records[index].offset > m_data.size()) return {};
    // Because the offset is at most the size, substr does not throw, and it clips the length to
    // the bytes that remain.
    return m_data.substr(m_book.records[index].offset, m_book.records[index].size);
}

bool BookReader::ReadBookHeader() {
    // Record 0 exists, since ReadRecordList rejected an empty list.
    std::string_view r = Record(0);
    if (r.size() != HdbBookHeaderLayout::kSize) {
        return Fail(BookProblem::BadBookHeader,
                    Format("the book header record is %zu bytes instead of %zu", r.size(),
                           size_t{HdbBookHeaderLayout::kSize}));
    }
    m_book.bookHeader = HdbBookHeader::Read(r);
    const HdbBookHeader& h = m_book.bookHeader;
    if (!h.HasFixedValues()) {
        return Fail(BookProblem::BadBookHeader,
                    "the book header record's fixed fields do not hold their values");
    }
    // The text section's count is firstNonTextRecord - 1. A zero here would wrap that count to
    // 0xFFFFFFFF.
    if (h.firstNonTextRecord == 0) {
        return Fail(BookProblem::BadBookHeader, "the first non-text record is 0");
    }
    return true;
}

bool BookReader::BuildSections() {
    const HdbBookHeader& h = m_book.bookHeader;
    const uint32_t n = static_cast<uint32_t>(m_book.records.size());
    // The page-table record counts must match the counts that HdbPageRecordCount derives from the
    // entry counts. ReadPageTable depends on this to split the entries among the records.
    if (h.smallPageRecords != HdbPageRecordCount(h.smallPageEntries) ||
        h.largePageRecords != HdbPageRecordCount(h.largePageEntries)) {
        return Fail(
            BookProblem::BadSections,
            Format("%u and %u page-table records cannot hold %u and %u page entries",
                   h.smallPageRecords, h.largePageRecords, h.smallPageEntries, h.largePageEntries));
    }
    // The sections are listed in file order. Text starts at record 1, right after the book header
    // at record 0, and Metadata and TextSizes are one record each.
    const HdbSection laid[] = {
        {HdbRecordKind::Text, 1, h.firstNonTextRecord - 1u},
        {HdbRecordKind::SmallPages, h.firstSmallPageRecord, h.smallPageRecords},
        {HdbRecordKind::LargePages, h.firstLargePageRecord, h.largePageRecords},
        {HdbRecordKind::Chapters, h.firstChapterRecord, h.chapterCount},
        {HdbRecordKind::Links, h.firstLinkRecord, h.linkCount},
        {HdbRecordKind::Images, h.firstImageRecord, h.imageCount},
        {HdbRecordKind::Index, h.firstIndexRecord, h.indexRecords},
        {HdbRecordKind::Metadata, h.metadataRecord, 1},
        {HdbRecordKind::Sidebars, h.firstSidebarRecord, h.sidebarRecords},
        {HdbRecordKind::Footnotes, h.firstFootnoteRecord, h.footnoteRecords},
        {HdbRecordKind::TextSizes, h.textSizeRecord, 1},
    };
    // Each section starts where the one before it ends, and together they fill the list.
    uint32_t expected = 1;
    // For example, with firstNonTextRecord 5, the text fills records 1 to 4, so `expected` becomes
    // 5 and the small-font pages must start at record 5.
    for (const HdbSection& s : laid) {
        if (s.firstRecord != expected) {
            return Fail(BookProblem::BadSections,
                        Format("the %s section starts at record %u, but the sections before it "
                               "end at record %u",
                               HdbRecordKindName(s.kind), s.firstRecord, expected));
        }
        expected = s.firstRecord + s.count;
        m_book.sections.push_back(s);
    }
    // If the sections use up every record, none is left for the end marker. That case is reported
    // as its own problem.
    if (expected == n) {
        return Fail(BookProblem::MissingEndMarker, "the records end without the end marker");
    }
    // Otherwise exactly one record must remain, the last one, and it becomes the end-marker
    // section.
    if (expected + 1 != n) {
        return Fail(BookProblem::BadSections,
                    Format("the sections hold %u records, the record list %u", expected + 1, n));
    }
    m_book.sections.push_back({HdbRecordKind::EndMarker, n - 1, 1});
    return true;
}

bool BookReader::ReadTextSizes() {
    const uint32_t count = m_book.Section(HdbRecordKind::Text)->count;
    std::string_view r = Record(m_book.bookHeader.textSizeRecord);
    // The product is formed in 64 bits so that a large count cannot wrap. For example, three text
    // records need a record of 3 × kSize bytes.
    if (r.size() != uint64_t{HdbTextSizeLayout::kSize} * count) {
        return Fail(BookProblem::BadRecord,
                    Format("the text-size record is %zu bytes, not 2 for each of %u text records",
                           r.size(), count));
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t size = static_cast<uint16_t>(
            HdbGet(r.substr(HdbTextSizeLayout::kSize * i), HdbTextSizeLayout::size));
        // Each chunk is capped, and textLength adds the chunks up in 64 bits.
        if (size > kHdbMaxTextChunk) {
            return Fail(BookProblem::BadRecord,
                        Format("text record %u is said to hold %u bytes, more than %u", i + 1, size,
                               kHdbMaxTextChunk));
        }
        m_book.textSizes.push_back(size);
        m_book.textLength += size;
    }
    return true;
}

bool BookReader::TextRecord(uint32_t number, std::string& out) const {
    out.clear();
    // Text record `number` is also record `number`, since the text section starts at record 1. Its
    // size is found at textSizes[number - 1].
    if (number == 0 || number > m_book.textSizes.size()) return false;
    return InflateExactly(Record(number), m_book.textSizes[number - 1], out);
}

bool BookReader::CheckText() {
    std::string chunk;
    // Each record is inflated once only to prove it sound. `chunk` is reused and nothing from it
    // is kept.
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
    // After a successful Read, textLength is the exact final size, so the appends never
    // reallocate.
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
    // The entries fill each record up to kHdbPageEntriesPerRecord, and the last record takes what
    // remains. For example, with P per record and P + 3 entries, record 0 holds P entries and
    // record 1 holds 3.
    uint32_t remaining = entries;
    for (uint32_t k = 0; k < section.count; ++k) {
        const uint32_t inRecord = std::min(remaining, kHdbPageEntriesPerRecord);
        std::string_view r = Record(section.firstRecord + k);
        // The record size must match the entry count exactly; trailing or missing bytes fail.
        if (r.size() != inRecord * HdbPageEntryLayout::kSize) {
            return Fail(BookProblem::BadRecord,
                        Format("%s-font page record %u is %zu bytes instead of %u", which, k,
                               r.size(), inRecord * HdbPageEntryLayout::kSize));
        }
        for (uint32_t e = 0; e < inRecord; ++e) {
            out.push_back(HdbPageEntry::Read(r.substr(e * HdbPageEntryLayout::kSize)));
        }
        remaining -= inRecord;
    }
    // Every entry must name the place of its position in the text records.
    std::vector<uint64_t> starts(m_book.textSizes.size() + 1, 0);
    for (size_t i = 0; i < m_book.textSizes.size(); ++i) {
        starts[i + 1] = starts[i] + m_book.textSizes[i];
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const HdbPageEntry& e = out[i];
        bool placed;
        if (m_book.textSizes.empty()) {
            // With no text, an entry can only point at the very start.
            placed = e.record <= 1 && e.offset == 0 && e.position == 0;
        } else {
            // An offset may equal the record's size, which places the entry at the record's end.
            // For example, record 2 with offset 10 must have position 4106 under the sizes above.
            placed = e.record >= 1 && e.record <= m_book.textSizes.size() &&
                     e.offset <= m_book.textSizes[e.record - 1] &&
                     starts[e.record - 1] + e.offset == e.position;
        }
        // Page numbers must run 0, 1, 2, … in order, and positions must never go down.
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
    // Reserving here is bounded, because each counted record was shown to exist by BuildSections.
    out.reserve(section.count);
    for (uint32_t k = 0; k < section.count; ++k) {
        std::string_view r = Record(section.firstRecord + k);
        HdbNamedRecord named;
        if (!HdbNamedRecord::Read(r, named) || named.name.size() > kHdbMaxName) {
            return Fail(BookProblem::BadRecord,
                        Format("%s record %u (%zu bytes) is not a position and a NUL-terminated "
                               "name of at most %zu bytes",
                               which, k, r.size(), size_t{kHdbMaxName}));
        }
        // A position equal to textLength is allowed; it points just past the last byte.
        if (named.position > m_book.textLength) {
            return Fail(BookProblem::BadRecord,
                        Format("%s record %u points at position %u, past the end of the text "
                               "(%llu bytes)",
                               which, k, named.position,
                               static_cast<unsigned long long>(m_book.textLength)));
        }
        out.push_back(std::move(named));
    }
    return true;
}

bool BookReader::ReadImages() {
    const HdbSection& section = *m_book.Section(HdbRecordKind::Images);
    m_book.images.reserve(section.count);
    for (uint32_t k = 0; k < section.count; ++k) {
        std::string_view r = Record(section.firstRecord + k);
        HdbImage image;
        if (!HdbImage::Read(r, image)) {
            return Fail(
                BookProblem::BadRecord,
                Format("image record %u (%zu bytes) does not start with \"%.*s\", a "
                       "named %u-byte field and %u zero bytes",
                       k, r.size(), static_cast<int>(kHdbImageTag.size()), kHdbImageTag.data(),
                       HdbImageLayout::name.size, HdbImageLayout::reserved.size));
        }
        // The PNG data is only capped in size here; its content is not checked.
        if (image.png.size() > kHdbMaxImageData) {
            return Fail(BookProblem::BadRecord,
                        Format("image record %u holds %zu bytes of PNG data, more than %zu", k,
                               image.png.size(), size_t{kHdbMaxImageData}));
        }
        m_book.images.push_back(std::move(image));
    }
    return true;
}

bool BookReader::ReadMetadata() {
    std::string_view r = Record(m_book.bookHeader.metadataRecord);
    size_t end = 0;
    // `end` receives the number of bytes the five strings used, so anything left after them is
    // caught below.
    if (!HdbMetadata::Read(r, m_book.metadata, end)) {
        return Fail(BookProblem::BadRecord,
                    "the metadata record does not hold five NUL-terminated strings");
    }
    if (end != r.size()) {
        return Fail(
            BookProblem::BadRecord,
            Format("the metadata record has %zu bytes after its five strings", r.size() - end));
    }
    return true;
}

bool BookReader::ReadNoteIndex(const HdbSection& section, const char* which,
                               std::vector<HdbNoteIndexEntry>& out) {
    // An empty section has no index record, so `out` stays empty.
    if (section.count == 0) return true;
    std::string_view r = Record(section.firstRecord);
    size_t at = 0;
    uint16_t previous = 0;
    HdbNoteIndexEntry entry;
    while (at < r.size() && HdbNoteIndexEntry::Read(r.substr(at), entry)) {
        // Content records follow the index record, each note after the one before it (a note
        // without text has no record of its own).
        if (entry.firstRecord == 0 || entry.firstRecord < previous ||
            entry.firstRecord > section.count) {
            return Fail(BookProblem::BadRecord,
                        Format("the %s index names record %u of a %u-record section", which,
                               entry.firstRecord, section.count));
        }
        previous = entry.firstRecord;
        // Each entry's size depends on its name's length, so `at` moves by that size.
        at += HdbNoteIndexLayout::Size(entry.name.size());
        out.push_back(std::move(entry));
    }
    // The loop ends either at the end of the record or at the first entry that will not parse.
    // Leftover bytes, or an index with no entries at all, are rejected.
    if (at != r.size() || out.empty()) {
        return Fail(BookProblem::BadRecord,
                    Format("the %s index record is malformed at byte %zu", which, at));
    }
    return true;
}

bool BookReader::CheckEndMarker() {
    // records is not empty here, since an empty list was rejected earlier, so size() - 1 does not
    // wrap.
    if (Record(static_cast<uint32_t>(m_book.records.size() - 1)) != kHdbEndMarker) {
        return Fail(BookProblem::MissingEndMarker,
                    Format("the last record is not the end marker \"%s\"", kHdbEndMarker.data()));
    }
    return true;
}

bool BookReader::NoteText(bool sidebar, size_t index, std::string& out) const {
    out.clear();
    const std::vector<HdbNoteIndexEntry>& notes =
        sidebar ? m_book.sidebarIndex : m_book.footnoteIndex;
    const HdbSection* section =
        m_book.Section(sidebar ? HdbRecordKind::Sidebars : HdbRecordKind::Footnotes);
    if (!section || index >= notes.size()) return false;
    // A note's records run up to the next note's first record, or to the end of the section.
    const uint32_t first = notes[index].firstRecord;
    // For example, with first records 1, 3 and 3 in a 4-record section, note 0 reads records 1 and
    // 2. Note 1 reads none and yields empty text, and note 2 reads record 3.
    const uint32_t next = index + 1 < notes.size() ? notes[index + 1].firstRecord : section->count;
    for (uint32_t r = first; r < next; ++r) {
        // Each record is its own zlib stream, inflated and appended in turn.
        if (!InflateAppend(Record(section->firstRecord + r), kHdbMaxTextChunk, out)) {
            return false;
        }
    }
    return true;
}
