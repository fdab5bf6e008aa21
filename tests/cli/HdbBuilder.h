/** @file HdbBuilder.h
 ** Builds HDB book files byte by byte for tests of the reader. **/
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BookReader.h"

// The content of a test book; the builder lays it out as the compiler would.
struct TestBook {
    // Copied over the start of the container's 32-byte name field, whose remaining bytes stay
    // zero.
    std::string name = "Test Book";
    // Each chunk is deflated on its own into one text record, and its uncompressed size goes into
    // the text size record as a 16-bit value.
    std::vector<std::string> chunks;  // the text of each text record, uncompressed
    std::vector<HdbPageEntry> smallPages;
    std::vector<HdbPageEntry> largePages;
    // Each string is stored as one record, byte for byte.
    std::vector<std::string> chapters, links, images, index;  // whole records
    std::vector<std::string> sidebars, footnotes;             // whole sections
    // Joined into the single metadata record in this order, each followed by a NUL.
    std::string title, author, copyright, publisher, eisbn;
};

// Appends the low 16 bits big-endian and drops any higher bits, so 0x1234 appends 0x12 then 0x34.
inline void PutU16(std::string& s, uint32_t v) {
    s += static_cast<char>((v >> 8) & 0xFF);
    s += static_cast<char>(v & 0xFF);
}
// High half first, so the four bytes come out big-endian.
inline void PutU32(std::string& s, uint32_t v) {
    PutU16(s, v >> 16);
    PutU16(s, v & 0xFFFF);
}
// Overwrites two existing bytes in place, so `at + 1` must already lie inside `s`.
inline void SetU16(std::string& s, size_t at, uint32_t v) {
    s[at] = static_cast<char>((v >> 8) & 0xFF);
    s[at + 1] = static_cast<char>(v & 0xFF);
}
inline void SetU32(std::string& s, size_t at, uint32_t v) {
    SetU16(s, at, v >> 16);
    SetU16(s, at + 2, v & 0xFFFF);
}

// compressBound gives the largest size compress2 can produce, and compress2 lowers `size` to the
// bytes it actually wrote, so the resize trims the buffer to one complete zlib stream.
inline std::string Deflate(const std::string& text) {
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
}

// A page entry for `position` of a book cut into `chunks`: a position on a chunk boundary
// belongs to the earlier chunk.
inline HdbPageEntry PageAt(const std::vector<std::string>& chunks, uint16_t page, uint32_t position,
                           uint16_t style = 0) {
    // Uncompressed offset of the first byte of chunk `i`.
    uint32_t start = 0;
    for (size_t i = 0; i < chunks.size(); ++i) {
        uint32_t end = start + static_cast<uint32_t>(chunks[i].size());
        // `<=` gives a boundary position to the earlier chunk. With chunks of 10 and 10 bytes,
        // position 10 yields record 1 at offset 10, and position 11 yields record 2 at offset 1.
        // Record numbers are `i + 1` because record 0 holds the book header.
        if (position <= end) {
            return {page, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(position - start),
                    position, style};
        }
        start = end;
    }
    // A position past the last chunk falls back to record 1, offset 0, and keeps the position.
    return {page, 1, 0, position, style};
}

// Each entry takes 2+2+2+4+2 = 12 bytes, and a new record starts every 1333 entries. So 1333
// entries fill one 15996-byte record, 1334 spill one entry into a second record, and no entries
// give no records.
inline std::vector<std::string> PageRecords(const std::vector<HdbPageEntry>& pages) {
    std::vector<std::string> records;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i % 1333 == 0) records.emplace_back();
        const HdbPageEntry& e = pages[i];
        std::string& r = records.back();
        PutU16(r, e.page);
        PutU16(r, e.record);
        PutU16(r, e.offset);
        PutU32(r, e.position);
        PutU16(r, e.style);
    }
    return records;
}

inline std::string BuildHdb(const TestBook& book) {
    // Slot 0 is reserved for the book header, which needs the indices of every later section and
    // so is filled in last.
    std::vector<std::string> records(1);  // the book header comes last, once indices are known
    // Returns the index the section starts at. For an empty section that is the index of whatever
    // comes next, so empty sections point at the following section's first record.
    const auto append = [&records](const std::vector<std::string>& more) {
        size_t first = records.size();
        records.insert(records.end(), more.begin(), more.end());
        return static_cast<uint32_t>(first);
    };
    std::vector<std::string> compressed;
    for (const std::string& chunk : book.chunks) compressed.push_back(Deflate(chunk));
    append(compressed);
    // Equals 1 + the number of text records, because the header is record 0.
    const uint32_t firstNonText = static_cast<uint32_t>(records.size());
    const std::vector<std::string> smallRecords = PageRecords(book.smallPages);
    const std::vector<std::string> largeRecords = PageRecords(book.largePages);
    const uint32_t firstSmall = append(smallRecords);
    const uint32_t firstLarge = append(largeRecords);
    const uint32_t firstChapter = append(book.chapters);
    const uint32_t firstLink = append(book.links);
    const uint32_t firstImage = append(book.images);
    const uint32_t firstIndex = append(book.index);
    std::string metadata;
    for (const std::string* s :
         {&book.title, &book.author, &book.copyright, &book.publisher, &book.eisbn}) {
        metadata += *s;
        metadata += '\0';
    }
    // Always exactly one record; with all five strings empty it holds five NULs.
    const uint32_t metadataRecord = append({metadata});
    const uint32_t firstSidebar = append(book.sidebars);
    const uint32_t firstFootnote = append(book.footnotes);
    std::string sizes;
    for (const std::string& chunk : book.chunks) PutU16(sizes, static_cast<uint32_t>(chunk.size()));
    const uint32_t textSizeRecord = append({sizes});
    // The explicit length of 9 keeps the trailing NUL, which the char pointer constructor alone
    // would stop at.
    append({std::string("MeTaInFo\0", 9)});

    // `records` is not resized after this point, so the reference stays valid while the header is
    // appended field by field.
    std::string& h = records[0];
    PutU16(h, 10);
    PutU16(h, 0);
    PutU32(h, 0x6240);
    PutU16(h, static_cast<uint32_t>(book.smallPages.size()));
    PutU16(h, static_cast<uint32_t>(book.largePages.size()));
    PutU16(h, firstNonText);
    PutU16(h, static_cast<uint32_t>(book.chapters.size()));
    PutU16(h, static_cast<uint32_t>(smallRecords.size()));
    PutU16(h, static_cast<uint32_t>(largeRecords.size()));
    PutU16(h, static_cast<uint32_t>(book.images.size()));
    PutU16(h, static_cast<uint32_t>(book.links.size()));
    PutU16(h, 1);
    PutU16(h, static_cast<uint32_t>(book.index.size()));
    PutU16(h, static_cast<uint32_t>(book.footnotes.size()));
    PutU16(h, static_cast<uint32_t>(book.sidebars.size()));
    PutU16(h, firstChapter);
    h += '\x0A';
    h += '\0';
    // These indices are written in a different order from the one the sections were appended in:
    // image before link, metadata before index, and footnote before sidebar.
    for (uint32_t v : {firstSmall, firstLarge, firstImage, firstLink, metadataRecord, firstIndex,
                       firstFootnote, firstSidebar, textSizeRecord}) {
        PutU16(h, v);
    }
    PutU16(h, 1);
    PutU32(h, 0);
    PutU32(h, 0x12345678);
    // The zero padding brings the header to 132 bytes: 34 for the fields above, 2 single bytes, 18
    // for the indices, 2 + 4 + 4 more, then 68.
    h.append(68, '\0');

    // Counts the header and the trailing marker record as well.
    const uint32_t n = static_cast<uint32_t>(records.size());
    std::string file(32, '\0');
    file.replace(0, book.name.size(), book.name);
    PutU16(file, 8);
    PutU16(file, 0);
    // Fixed times make the same TestBook always produce the same bytes.
    PutU32(file, 1700000000);
    PutU32(file, 1700000001);
    for (int i = 0; i < 4; ++i) PutU32(file, 0);
    file += "KvBkLxrs";
    PutU32(file, 0);
    PutU32(file, 0);
    PutU16(file, n);
    // The container header is 78 bytes, followed by 8 bytes per list entry and the 2 zero bytes
    // written after the list. With 3 records, the first record starts at 104.
    uint32_t offset = 80 + 8 * n;
    for (uint32_t i = 0; i < n; ++i) {
        PutU32(file, offset);
        // Unique ids run consecutively from the reader's first id, one per record in file order.
        PutU32(file, BookReader::kFirstUniqueId + i);
        offset += static_cast<uint32_t>(records[i].size());
    }
    PutU16(file, 0);
    for (const std::string& r : records) file += r;
    return file;
}
