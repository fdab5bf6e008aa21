/** @file BookWriter.cpp
 ** Record planning and byte-for-byte serialisation of the book file. **/
#include "BookWriter.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "CLxFile.h"

namespace {

// Appends big-endian values.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void U8(uint32_t v) { m_out.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v) {
        U8(v >> 8);
        U8(v);
    }
    void U24(uint32_t v) {
        U8(v >> 16);
        U16(v);
    }
    void U32(uint32_t v) {
        U16(v >> 16);
        U16(v);
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        m_out.insert(m_out.end(), p, p + size);
    }
    void String(const std::string& s) { Bytes(s.data(), s.size()); }
    void Zeros(size_t count) { m_out.insert(m_out.end(), count, 0); }

private:
    std::vector<uint8_t>& m_out;
};

// The records of the file in order, and where each section starts.
struct RecordPlan {
    std::vector<uint32_t> sizes;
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

    uint32_t Next() const { return static_cast<uint32_t>(sizes.size()); }
};

size_t NoteIndexSize(const NoteSectionContent& section) {
    size_t size = 0;
    for (const NoteIndexEntry& note : section.notes) size += note.name.size() + 4;
    return size;
}

void PlanNoteSection(const NoteSectionContent& section, RecordPlan& plan) {
    if (section.RecordCount() == 0) return;
    plan.sizes.push_back(static_cast<uint32_t>(NoteIndexSize(section)));
    for (size_t i = 1; i < section.content.sizes.size(); ++i) {
        plan.sizes.push_back(section.content.sizes[i]);
    }
}

RecordPlan Plan(const BookContent& c, size_t metadataSize) {
    RecordPlan plan;
    plan.sizes.reserve(c.text.sizes.size() + 64);
    plan.sizes.push_back(BookWriter::kBookHeaderSize);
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
        plan.sizes.push_back(static_cast<uint32_t>(4 + chapter.title.size() + 1));
    }
    plan.firstLink = plan.Next();
    for (const LinkRecord& link : c.links) {
        plan.sizes.push_back(static_cast<uint32_t>(4 + link.name.size() + 1));
    }
    plan.firstImage = plan.Next();
    for (const ImageRecord& image : c.images) {
        plan.sizes.push_back(static_cast<uint32_t>(BookWriter::kImageHeaderSize + image.size));
    }
    plan.firstIndex = plan.Next();
    plan.metadata = plan.Next();
    plan.sizes.push_back(static_cast<uint32_t>(metadataSize));
    plan.firstSidebar = plan.Next();
    PlanNoteSection(c.sidebars, plan);
    plan.firstFootnote = plan.Next();
    PlanNoteSection(c.footnotes, plan);
    plan.textSize = plan.Next();
    plan.sizes.push_back(static_cast<uint32_t>(2 * c.text.RecordCount()));
    plan.sizes.push_back(9);  // end marker
    return plan;
}

std::vector<uint8_t> MetadataBlock(const BookInfo& info, CompileLog& log) {
    constexpr size_t kLongString = 256;
    std::vector<uint8_t> block;
    ByteWriter w(block);
    for (const std::string* field :
         {&info.title, &info.author, &info.copyright, &info.publisher, &info.eisbn}) {
        // Cut at an embedded NUL, which would end the string in the record anyway.
        const std::string value(field->c_str());
        if (value.size() > kLongString) {
            log.Warning("The string \"%s\" is longer than %d characters; is this necessary?",
                        value.c_str(), static_cast<int>(kLongString));
        }
        w.String(value);
        w.U8(0);
    }
    return block;
}

void WritePageRecords(const PageRecList& table, ByteWriter& w) {
    for (const PageEntry& e : table.Entries()) {
        w.U16(e.page);
        w.U16(e.record);
        w.U16(e.offset);
        w.U32(e.position);
        w.U16(e.style);
    }
}

void WriteNoteSection(const NoteSectionContent& section, ByteWriter& w) {
    if (section.RecordCount() == 0) return;
    for (const NoteIndexEntry& note : section.notes) {
        w.U16(note.firstRecord);
        w.U8(static_cast<uint32_t>(note.name.size()));
        w.String(note.name);
        w.U8(0);
    }
    w.Bytes(section.content.data.data(), section.content.data.size());
}

}  // namespace

size_t BookWriter::RecordCount() const {
    const BookContent& c = m_content;
    return 1 + c.text.RecordCount() + c.smallPages.RecordCount() + c.largePages.RecordCount() +
           c.chapters.size() + c.links.size() + c.images.size() + 1 + c.footnotes.RecordCount() +
           c.sidebars.RecordCount() + 1 + 1;
}

void BookWriter::Build(std::vector<uint8_t>& out, uint32_t creationTime, uint32_t randomValue,
                       CompileLog& log) const {
    const BookContent& c = m_content;
    const std::vector<uint8_t> metadata = MetadataBlock(c.info, log);
    const RecordPlan plan = Plan(c, metadata.size());
    const size_t count = plan.sizes.size();

    // Offsets of every record, from the sizes alone.
    size_t total = 80 + 8 * count;
    std::vector<uint32_t> offsets(count);
    for (size_t i = 0; i < count; ++i) {
        offsets[i] = static_cast<uint32_t>(total);
        total += plan.sizes[i];
    }
    out.clear();
    out.reserve(total);
    ByteWriter w(out);

    // Container header.
    char name[32] = {};
    memcpy(name, c.databaseName.data(), std::min<size_t>(c.databaseName.size(), 31));
    w.Bytes(name, sizeof name);
    w.U16(8);
    w.U16(0);
    w.U32(creationTime);
    w.U32(creationTime + 1);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.String("KvBk");
    w.String("Lxrs");
    w.U32(0);
    w.U32(0);
    w.U16(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        w.U32(offsets[i]);
        w.U8(0);
        w.U24(static_cast<uint32_t>(kFirstUniqueId + i));
    }
    w.U16(0);

    // Book header record.
    const size_t textRecords = c.text.RecordCount();
    w.U16(10);
    w.U16(0);
    w.U32(0x00006240);
    w.U16(static_cast<uint32_t>(c.smallPages.Count()));
    w.U16(static_cast<uint32_t>(c.largePages.Count()));
    w.U16(static_cast<uint32_t>(1 + textRecords));
    w.U16(static_cast<uint32_t>(c.chapters.size()));
    w.U16(static_cast<uint32_t>(c.smallPages.RecordCount()));
    w.U16(static_cast<uint32_t>(c.largePages.RecordCount()));
    w.U16(static_cast<uint32_t>(c.images.size()));
    w.U16(static_cast<uint32_t>(c.links.size()));
    w.U16(1);
    w.U16(0);
    w.U16(static_cast<uint32_t>(c.footnotes.RecordCount()));
    w.U16(static_cast<uint32_t>(c.sidebars.RecordCount()));
    w.U16(plan.firstChapter);
    w.U8(10);
    w.U8(0);
    w.U16(plan.firstSmallPage);
    w.U16(plan.firstLargePage);
    w.U16(plan.firstImage);
    w.U16(plan.firstLink);
    w.U16(plan.metadata);
    w.U16(plan.firstIndex);
    w.U16(plan.firstFootnote);
    w.U16(plan.firstSidebar);
    w.U16(plan.textSize);
    w.U16(1);
    w.U32(0);
    w.U32(randomValue);
    w.Zeros(68);

    w.Bytes(c.text.data.data(), c.text.data.size());
    WritePageRecords(c.smallPages, w);
    WritePageRecords(c.largePages, w);
    for (const ChapterRecord& chapter : c.chapters) {
        w.U32(chapter.position);
        w.String(chapter.title);
        w.U8(0);
    }
    for (const LinkRecord& link : c.links) {
        w.U32(link.position);
        w.String(link.name);
        w.U8(0);
    }
    for (const ImageRecord& image : c.images) {
        char imageName[32] = {};
        memcpy(imageName, image.name.data(), std::min<size_t>(image.name.size(), 31));
        w.String("PNG ");
        w.Bytes(imageName, sizeof imageName);
        w.Zeros(22);
        w.U16(image.width);
        w.U16(image.height);
        w.Bytes(c.imageData.data() + image.offset, image.size);
    }
    w.Bytes(metadata.data(), metadata.size());
    WriteNoteSection(c.sidebars, w);
    WriteNoteSection(c.footnotes, w);
    for (size_t i = 1; i < c.text.ends.size(); ++i) w.U16(c.text.ends[i] - c.text.ends[i - 1]);
    w.Bytes("MeTaInFo", 9);
}

bool BookWriter::Write(const std::string& path, CompileLog& log) const {
    std::vector<uint8_t> file;
    const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    const uint32_t high = static_cast<uint32_t>(std::rand()) & 0xFFFF;
    const uint32_t low = static_cast<uint32_t>(std::rand()) & 0xFFFF;
    Build(file, now, (high << 16) | low, log);
    const LxFileStatus status = LxWriteFileAtomically(path, file.data(), file.size());
    if (status != 0) {
        log.Error("The book file \"%s\" could not be written (%s).", path.c_str(),
                  LxFileStatusText(status));
        return false;
    }
    return true;
}
