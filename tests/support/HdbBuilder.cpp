/** @file HdbBuilder.cpp
 ** Test books laid out record by record. **/
#include "HdbBuilder.h"

#include <zlib.h>

namespace {
// Copies the bytes as they are, one char per byte, so a record built as a byte vector can join the
// book file.
std::string AsString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Packs page entries in order, kHdbPageEntriesPerRecord to a record: entries 0 to N-1 fill the
// first record, N to 2N-1 the second, and the last record may hold fewer. No entries give no
// records.
std::vector<std::string> PageRecords(const std::vector<HdbPageEntry>& pages) {
    std::vector<std::vector<uint8_t>> records;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i % kHdbPageEntriesPerRecord == 0) records.emplace_back();
        pages[i].Write(records.back());
    }
    std::vector<std::string> out;
    for (const std::vector<uint8_t>& r : records) out.push_back(AsString(r));
    return out;
}
}  // namespace

std::string Deflate(const std::string& text) {
    // compressBound is zlib's worst case for this input, so compress2 always has room; compress2
    // then leaves the real length in `size`, and the resize trims the rest.
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
}

HdbPageEntry PageAt(const std::vector<std::string>& chunks, uint16_t page, uint32_t position,
                    uint16_t style) {
    uint32_t start = 0;
    // Walks the chunks in order, keeping where each starts in the whole text. With chunks of 10
    // and 5 bytes, position 10 gives record 1, offset 10, because of the `<=`; position 11 gives
    // record 2, offset 1.
    for (size_t i = 0; i < chunks.size(); ++i) {
        const uint32_t end = start + static_cast<uint32_t>(chunks[i].size());
        if (position <= end) {
            // Record numbers are i + 1 because BuildHdb keeps record 0 for the book header and
            // puts the text records right after it.
            return {page, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(position - start),
                    position, style};
        }
        start = end;
    }
    // A position past the last chunk, or any position when there are no chunks, falls back to
    // record 1, offset 0, and keeps the position as given.
    return {page, 1, 0, position, style};
}

std::string NamedRecordBytes(uint32_t position, const std::string& name) {
    std::vector<uint8_t> r;
    HdbNamedRecord{position, name}.Write(r);
    return AsString(r);
}

std::string ImageRecordBytes(const std::string& name, uint16_t width, uint16_t height,
                             const std::string& png) {
    std::vector<uint8_t> r;
    HdbImage{name, width, height, png}.Write(r);
    return AsString(r);
}

std::string NoteIndexBytes(const std::vector<HdbNoteIndexEntry>& notes) {
    std::vector<uint8_t> r;
    for (const HdbNoteIndexEntry& note : notes) note.Write(r);
    return AsString(r);
}

std::string BuildHdb(const TestBook& book) {
    std::vector<std::string> records(1);  // the book header comes last, once indices are known
    // Returns the index of the first record it adds. An empty section gets the index the next
    // section starts at. With two chunks, records 0 to 2 are taken, so firstNonTextRecord is 3; if
    // the small pages fill two records, they start at 3 and the large pages at 5.
    const auto append = [&records](const std::vector<std::string>& more) {
        const size_t first = records.size();
        records.insert(records.end(), more.begin(), more.end());
        return static_cast<uint16_t>(first);
    };
    HdbBookHeader h;
    // Text records go in chunk order, so chunk i is record i + 1, as PageAt assumes.
    for (const std::string& chunk : book.chunks) records.push_back(Deflate(chunk));
    h.firstNonTextRecord = static_cast<uint16_t>(records.size());
    const std::vector<std::string> smallRecords = PageRecords(book.smallPages);
    const std::vector<std::string> largeRecords = PageRecords(book.largePages);
    h.firstSmallPageRecord = append(smallRecords);
    h.firstLargePageRecord = append(largeRecords);
    h.firstChapterRecord = append(book.chapters);
    h.firstLinkRecord = append(book.links);
    h.firstImageRecord = append(book.images);
    h.firstIndexRecord = append(book.index);
    std::vector<uint8_t> metadata;
    book.metadata.Write(metadata);
    h.metadataRecord = append({AsString(metadata)});
    h.firstSidebarRecord = append(book.sidebars);
    h.firstFootnoteRecord = append(book.footnotes);
    std::vector<uint8_t> sizes;
    for (const std::string& chunk : book.chunks) {
        // One size entry per chunk, in chunk order, holding the uncompressed length.
        HdbAppend(sizes, HdbTextSizeLayout::size.size, static_cast<uint32_t>(chunk.size()));
    }
    h.textSizeRecord = append({AsString(sizes)});
    // The end marker is the last record, and the header keeps no index for it.
    append({std::string(kHdbEndMarker)});

    h.smallPageEntries = static_cast<uint16_t>(book.smallPages.size());
    h.largePageEntries = static_cast<uint16_t>(book.largePages.size());
    h.chapterCount = static_cast<uint16_t>(book.chapters.size());
    // The entry counts above count page entries; these count the records PageRecords packed them
    // into.
    h.smallPageRecords = static_cast<uint16_t>(smallRecords.size());
    h.largePageRecords = static_cast<uint16_t>(largeRecords.size());
    h.imageCount = static_cast<uint16_t>(book.images.size());
    h.linkCount = static_cast<uint16_t>(book.links.size());
    h.indexRecords = static_cast<uint16_t>(book.index.size());
    h.footnoteRecords = static_cast<uint16_t>(book.footnotes.size());
    h.sidebarRecords = static_cast<uint16_t>(book.sidebars.size());
    h.randomValue = book.randomValue;
    std::vector<uint8_t> header;
    h.Write(header);
    // The header can only be written now that every section index is known; it replaces the empty
    // placeholder in slot 0.
    records[0] = AsString(header);

    std::vector<uint32_t> recordSizes;
    // The container lists the record sizes in the same order as the records that are appended
    // after it.
    for (const std::string& r : records) recordSizes.push_back(static_cast<uint32_t>(r.size()));
    std::vector<uint8_t> container;
    HdbWriteContainer(container, HdbContainerHeader::ForBook(book.name, book.creationTime),
                      recordSizes);
    std::string file = AsString(container);
    for (const std::string& r : records) file += r;
    return file;
}

uint32_t RecordOffset(const std::string& file, uint32_t index) {
    // Reads the offset field of entry `index` in the container's record list.
    // std::string_view::substr throws std::out_of_range when that entry would start past the end
    // of `file`.
    return HdbGet(std::string_view(file).substr(HdbRecordEntryOffset(index)),
                  HdbRecordEntryLayout::offset);
}

void SetField(std::string& file, size_t base, HdbField field, uint32_t value) {
    // Overwrites the bytes in place and keeps the file's length, so a test can damage a book it
    // has just built.
    HdbSet(file.data() + base, field, value);
}

void SetRecordOffset(std::string& file, uint32_t index, uint32_t offset) {
    SetField(file, HdbRecordEntryOffset(index), HdbRecordEntryLayout::offset, offset);
}
