/** @file BookWriter.cpp
 ** Record planning and byte-for-byte serialisation of the book file. **/
#include "BookWriter.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "CLxFile.h"
#include "HdbRecords.h"

namespace {

// The records of the file in order, and where each section starts.
struct RecordPlan {
    // One size per record, in file order, so an entry's index is its record number. Entry 0 is the
    // book header.
    std::vector<uint32_t> sizes;
    // Each first* field is the record number where that section starts. An empty section adds no
    // records, so its start equals the start of the section after it.
    uint32_t firstSmallPage = 0;
    uint32_t firstLargePage = 0;
    uint32_t firstChapter = 0;
    uint32_t firstLink = 0;
    uint32_t firstImage = 0;
    uint32_t firstIndex = 0;
    uint32_t metadata = 0;
    uint32_t firstSidebar = 0;
    uint32_t firstFootnote = 0;
    uint32_t textSize = 0;

    // The record number the next pushed size will get.
    uint32_t Next() const { return static_cast<uint32_t>(sizes.size()); }
};

// Size of the note index record: the sum of one entry per note, each sized by its name length.
size_t NoteIndexSize(const NoteSectionContent& section) {
    size_t size = 0;
    for (const NoteIndexEntry& note : section.notes) {
        size += HdbNoteIndexLayout::Size(note.name.size());
    }
    return size;
}

// A section with no notes adds no records. Otherwise content.sizes[0] is a placeholder that the
// index record's size replaces, and the content records follow from element 1 on.
void PlanNoteSection(const NoteSectionContent& section, RecordPlan& plan) {
    if (section.RecordCount() == 0) return;
    plan.sizes.push_back(static_cast<uint32_t>(NoteIndexSize(section)));
    for (size_t i = 1; i < section.content.sizes.size(); ++i) {
        plan.sizes.push_back(section.content.sizes[i]);
    }
}

// The order here must match the write order in Build, since the container's record list is built
// from these sizes. Example: with c.text.sizes of length 4, records 1 to 3 are text and
// firstSmallPage is 4.
RecordPlan Plan(const BookContent& c, size_t metadataSize) {
    RecordPlan plan;
    plan.sizes.reserve(c.text.sizes.size() + 64);
    // text.sizes[0] stands for the header record, so the header's fixed size takes its place and
    // the loop starts at 1.
    plan.sizes.push_back(HdbBookHeaderLayout::kSize);
    for (size_t i = 1; i < c.text.sizes.size(); ++i) plan.sizes.push_back(c.text.sizes[i]);
    plan.firstSmallPage = plan.Next();
    for (size_t i = 0; i < c.smallPages.RecordCount(); ++i) {
        plan.sizes.push_back(static_cast<uint32_t>(c.smallPages.RecordSize(i)));
    }
    plan.firstLargePage = plan.Next();
    for (size_t i = 0; i < c.largePages.RecordCount(); ++i) {
        plan.sizes.push_back(static_cast<uint32_t>(c.largePages.RecordSize(i)));
    }
    plan.firstChapter = plan.Next();
    for (const ChapterRecord& chapter : c.chapters) {
        plan.sizes.push_back(
            static_cast<uint32_t>(HdbNamedRecordLayout::Size(chapter.title.size())));
    }
    plan.firstLink = plan.Next();
    for (const LinkRecord& link : c.links) {
        plan.sizes.push_back(static_cast<uint32_t>(HdbNamedRecordLayout::Size(link.name.size())));
    }
    plan.firstImage = plan.Next();
    for (const ImageRecord& image : c.images) {
        plan.sizes.push_back(HdbImageLayout::kSize + image.size);
    }
    plan.firstIndex = plan.Next();
    // No record is pushed between these two, so firstIndex and metadata get the same number.
    plan.metadata = plan.Next();
    plan.sizes.push_back(static_cast<uint32_t>(metadataSize));
    plan.firstSidebar = plan.Next();
    PlanNoteSection(c.sidebars, plan);
    plan.firstFootnote = plan.Next();
    PlanNoteSection(c.footnotes, plan);
    plan.textSize = plan.Next();
    // One fixed-size length entry per text record, in a single record.
    plan.sizes.push_back(static_cast<uint32_t>(HdbTextSizeLayout::kSize * c.text.RecordCount()));
    plan.sizes.push_back(static_cast<uint32_t>(kHdbEndMarker.size()));
    return plan;
}

// Warns about each overlong metadata string, then serialises all of them into one block whose size
// Plan needs.
std::vector<uint8_t> MetadataBlock(const BookInfo& info, CompileLog& log) {
    HdbMetadata metadata;
    metadata.title = info.title;
    metadata.author = info.author;
    metadata.copyright = info.copyright;
    metadata.publisher = info.publisher;
    metadata.eisbn = info.eisbn;
    for (const std::string* field : metadata.InRecordOrder()) {
        // The record keeps a string up to an embedded NUL, which would end it anyway.
        const std::string value(field->c_str());
        if (value.size() > kHdbLongMetadataString) {
            log.InfoWarning("The string \"%s\" is longer than %d characters; is this necessary?",
                            value.c_str(), static_cast<int>(kHdbLongMetadataString));
        }
    }
    std::vector<uint8_t> block;
    metadata.Write(block);
    return block;
}

// Page numbers are narrowed to 16 bits when written.
void WritePageRecords(const PageRecList& table, std::vector<uint8_t>& out) {
    for (const PageEntry& e : table.Entries()) {
        HdbPageEntry entry;
        entry.page = static_cast<uint16_t>(e.page);
        entry.record = e.record;
        entry.offset = e.offset;
        entry.position = e.position;
        entry.style = e.style;
        entry.Write(out);
    }
}

// Writes the index entries, then the notes' compressed data back to back. This matches the sizes
// PlanNoteSection gave, so an empty section writes nothing.
void WriteNoteSection(const NoteSectionContent& section, std::vector<uint8_t>& out) {
    if (section.RecordCount() == 0) return;
    for (const NoteIndexEntry& note : section.notes) {
        HdbNoteIndexEntry entry;
        entry.firstRecord = note.firstRecord;
        entry.name = note.name;
        entry.Write(out);
    }
    out.insert(out.end(), section.content.data.begin(), section.content.data.end());
}

}  // namespace

// Adds 1 for the header, the text, page, chapter, link and image records, 1 for metadata, the note
// sections' records, 1 for the text-size record and 1 for the end marker.
size_t BookWriter::RecordCount() const {
    const BookContent& c = m_content;
    return 1 + c.text.RecordCount() + c.smallPages.RecordCount() + c.largePages.RecordCount() +
           c.chapters.size() + c.links.size() + c.images.size() + 1 + c.footnotes.RecordCount() +
           c.sidebars.RecordCount() + 1 + 1;
}

void BookWriter::Build(std::vector<uint8_t>& out, uint32_t creationTime, uint32_t randomValue,
                       CompileLog& log) const {
    const BookContent& c = m_content;
    // Metadata is serialised first because its size is needed to plan the records.
    const std::vector<uint8_t> metadata = MetadataBlock(c.info, log);
    const RecordPlan plan = Plan(c, metadata.size());

    // Adds the container header and record list to all record sizes, in 64 bits, so the output
    // buffer is reserved once.
    uint64_t total = HdbFirstRecordOffset(plan.sizes.size());
    for (uint32_t size : plan.sizes) total += size;
    out.clear();
    out.reserve(total);
    // The record list is written from the plan before any record body, so each body must then be
    // exactly its planned size.
    HdbWriteContainer(out, HdbContainerHeader::ForBook(c.databaseName, creationTime), plan.sizes);

    HdbBookHeader header;
    header.smallPageEntries = static_cast<uint16_t>(c.smallPages.Count());
    header.largePageEntries = static_cast<uint16_t>(c.largePages.Count());
    // The header is record 0, so text records are 1 to RecordCount() and the next record is the
    // first non-text one.
    header.firstNonTextRecord = static_cast<uint16_t>(1 + c.text.RecordCount());
    header.chapterCount = static_cast<uint16_t>(c.chapters.size());
    header.smallPageRecords = static_cast<uint16_t>(c.smallPages.RecordCount());
    header.largePageRecords = static_cast<uint16_t>(c.largePages.RecordCount());
    header.imageCount = static_cast<uint16_t>(c.images.size());
    header.linkCount = static_cast<uint16_t>(c.links.size());
    header.footnoteRecords = static_cast<uint16_t>(c.footnotes.RecordCount());
    header.sidebarRecords = static_cast<uint16_t>(c.sidebars.RecordCount());
    header.firstChapterRecord = static_cast<uint16_t>(plan.firstChapter);
    header.firstSmallPageRecord = static_cast<uint16_t>(plan.firstSmallPage);
    header.firstLargePageRecord = static_cast<uint16_t>(plan.firstLargePage);
    header.firstImageRecord = static_cast<uint16_t>(plan.firstImage);
    header.firstLinkRecord = static_cast<uint16_t>(plan.firstLink);
    header.metadataRecord = static_cast<uint16_t>(plan.metadata);
    header.firstIndexRecord = static_cast<uint16_t>(plan.firstIndex);
    header.firstFootnoteRecord = static_cast<uint16_t>(plan.firstFootnote);
    header.firstSidebarRecord = static_cast<uint16_t>(plan.firstSidebar);
    header.textSizeRecord = static_cast<uint16_t>(plan.textSize);
    header.randomValue = randomValue;
    header.Write(out);

    // The text records' bytes are stored back to back, so they go out in one insert right after
    // the header.
    out.insert(out.end(), c.text.data.begin(), c.text.data.end());
    WritePageRecords(c.smallPages, out);
    WritePageRecords(c.largePages, out);
    for (const ChapterRecord& chapter : c.chapters)
        HdbNamedRecord{chapter.position, chapter.title}.Write(out);
    for (const LinkRecord& link : c.links) HdbNamedRecord{link.position, link.name}.Write(out);
    for (const ImageRecord& image : c.images) {
        // Each image's PNG bytes are the slice [offset, offset+size) of imageData.
        const std::string_view png(reinterpret_cast<const char*>(c.imageData.data()) + image.offset,
                                   image.size);
        HdbImage{image.name, image.width, image.height, png}.Write(out);
    }
    out.insert(out.end(), metadata.begin(), metadata.end());
    WriteNoteSection(c.sidebars, out);
    WriteNoteSection(c.footnotes, out);
    // Each text record's length is the difference of two neighbouring ends. Example: ends {0,
    // 4096, 7000} gives 4096 and 2904.
    for (size_t i = 1; i < c.text.ends.size(); ++i) {
        HdbAppend(out, HdbTextSizeLayout::size.size, c.text.ends[i] - c.text.ends[i - 1]);
    }
    HdbAppendBytes(out, kHdbEndMarker);
}

// The random value joins two 16-bit parts of std::rand, high part first, into one 32-bit value.
bool BookWriter::Write(const std::string& path, CompileLog& log) const {
    std::vector<uint8_t> file;
    const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    const uint32_t high = static_cast<uint32_t>(std::rand()) & 0xFFFF;
    const uint32_t low = static_cast<uint32_t>(std::rand()) & 0xFFFF;
    Build(file, now, (high << 16) | low, log);
    // A nonzero status is a failure, reported with its text.
    const LxFileStatus status = LxWriteFileAtomically(path, file.data(), file.size());
    if (status != 0) {
        log.Error("The book file \"%s\" could not be written (%s).", path.c_str(),
                  LxFileStatusText(status));
        return false;
    }
    return true;
}
