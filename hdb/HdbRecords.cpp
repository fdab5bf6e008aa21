/** @file HdbRecords.cpp
 ** Reading and writing each record of a book through its layout. **/
#include "HdbRecords.h"

#include <algorithm>

namespace {
// The fixed layouts must be the sizes the format gives them.
static_assert(HdbContainerLayout::kSize == 78);
static_assert(HdbRecordEntryLayout::kSize == 8);
// The book header's 64 bytes of fields plus 68 bytes of padding make its 132.
static_assert(HdbBookHeaderLayout::kSize == 132);
static_assert(HdbPageEntryLayout::kSize == 12);
static_assert(HdbImageLayout::kSize == 62);

// The text of a NUL-padded field: up to its first NUL.
std::string PaddedText(std::string_view bytes) {
    // With no NUL, find gives npos and the whole field is the text; a field that starts with NUL
    // gives an empty string.
    return std::string(bytes.substr(0, bytes.find('\0')));
}

// Copies at most `field.size - 1` bytes of `text` into a zeroed field, keeping a NUL.
void SetPaddedText(uint8_t* record, HdbField field, std::string_view text) {
    // The field is already zero, so leaving at least its last byte unwritten is what keeps the
    // terminating NUL: a 40-byte name in a 32-byte field copies 31 bytes, and byte 31 stays zero.
    const size_t length = std::min<size_t>(text.size(), field.size - 1);
    std::copy_n(text.data(), length, record + field.offset);
}

void AppendNulTerminated(std::vector<uint8_t>& out, std::string_view text) {
    HdbAppendBytes(out, text);
    out.push_back(0);
}
}  // namespace

// Only the name, attributes, times, type and creator are set. The modification time is one second
// after creation, every other field stays zero, and recordCount is set later by HdbWriteContainer.
HdbContainerHeader HdbContainerHeader::ForBook(std::string name, uint32_t creationTime) {
    HdbContainerHeader h;
    h.name = std::move(name);
    h.attributes = kHdbBookAttributes;
    h.creationTime = creationTime;
    h.modificationTime = creationTime + 1;
    h.type = kHdbBookType;
    h.creator = kHdbBookCreator;
    return h;
}

HdbContainerHeader HdbContainerHeader::Read(std::string_view file) {
    using L = HdbContainerLayout;
    HdbContainerHeader h;
    h.name = PaddedText(HdbBytesOf(file, L::name));
    // The 16-bit fields are narrowed from HdbGet's result; their layout gives them two bytes, so
    // the cast keeps the stored value.
    h.attributes = static_cast<uint16_t>(HdbGet(file, L::attributes));
    h.version = static_cast<uint16_t>(HdbGet(file, L::version));
    h.creationTime = HdbGet(file, L::creationTime);
    h.modificationTime = HdbGet(file, L::modificationTime);
    h.backupTime = HdbGet(file, L::backupTime);
    h.modificationNumber = HdbGet(file, L::modificationNumber);
    h.appInfoOffset = HdbGet(file, L::appInfoOffset);
    h.sortInfoOffset = HdbGet(file, L::sortInfoOffset);
    h.type = HdbGet(file, L::type);
    h.creator = HdbGet(file, L::creator);
    h.uniqueIdSeed = HdbGet(file, L::uniqueIdSeed);
    h.nextRecordList = HdbGet(file, L::nextRecordList);
    h.recordCount = static_cast<uint16_t>(HdbGet(file, L::recordCount));
    return h;
}

void HdbContainerHeader::Write(std::vector<uint8_t>& out) const {
    using L = HdbContainerLayout;
    // Appending zeros first makes every unwritten byte zero, such as the name's padding. The
    // fields are then written into that block through r, which is used only before the next
    // append, since an append can move the vector's buffer.
    uint8_t* r = HdbAppendZeros(out, L::kSize);
    SetPaddedText(r, L::name, name);
    HdbSet(r, L::attributes, attributes);
    HdbSet(r, L::version, version);
    HdbSet(r, L::creationTime, creationTime);
    HdbSet(r, L::modificationTime, modificationTime);
    HdbSet(r, L::backupTime, backupTime);
    HdbSet(r, L::modificationNumber, modificationNumber);
    HdbSet(r, L::appInfoOffset, appInfoOffset);
    HdbSet(r, L::sortInfoOffset, sortInfoOffset);
    HdbSet(r, L::type, type);
    HdbSet(r, L::creator, creator);
    HdbSet(r, L::uniqueIdSeed, uniqueIdSeed);
    HdbSet(r, L::nextRecordList, nextRecordList);
    HdbSet(r, L::recordCount, recordCount);
}

HdbRecordEntry HdbRecordEntry::Read(std::string_view entry) {
    using L = HdbRecordEntryLayout;
    HdbRecordEntry e;
    // The record's size is not in the entry, so it stays 0 here.
    e.offset = HdbGet(entry, L::offset);
    e.attributes = static_cast<uint8_t>(HdbGet(entry, L::attributes));
    e.uniqueId = HdbGet(entry, L::uniqueId);
    return e;
}

void HdbRecordEntry::Write(std::vector<uint8_t>& out) const {
    using L = HdbRecordEntryLayout;
    uint8_t* r = HdbAppendZeros(out, L::kSize);
    HdbSet(r, L::offset, offset);
    HdbSet(r, L::attributes, attributes);
    HdbSet(r, L::uniqueId, uniqueId);
}

void HdbWriteContainer(std::vector<uint8_t>& out, HdbContainerHeader header,
                       const std::vector<uint32_t>& recordSizes) {
    // The header is taken by value, so setting the count here leaves the caller's copy unchanged;
    // the count is a 16-bit field.
    header.recordCount = static_cast<uint16_t>(recordSizes.size());
    header.Write(out);
    // For three records of 132, 500 and 9 bytes, record 0 starts at 78 + 3 × 8 + 2 = 104, and the
    // entries get the offsets 104, 236 and 736.
    uint64_t offset = HdbFirstRecordOffset(recordSizes.size());
    for (size_t i = 0; i < recordSizes.size(); ++i) {
        HdbRecordEntry entry;
        entry.offset = static_cast<uint32_t>(offset);
        // Unique IDs run upward from kHdbFirstUniqueId in file order, and each entry's attributes
        // stay 0.
        entry.uniqueId = static_cast<uint32_t>(kHdbFirstUniqueId + i);
        entry.Write(out);
        offset += recordSizes[i];
    }
    // The two zero bytes bring the output to HdbFirstRecordOffset, where record 0 must follow.
    HdbAppendZeros(out, kHdbRecordListGap);
}

HdbBookHeader HdbBookHeader::Read(std::string_view record) {
    using L = HdbBookHeaderLayout;
    // Most book header fields are two bytes wide. This lambda narrows them, and the 4-byte and
    // 1-byte fields are read directly.
    const auto u16 = [record](HdbField f) { return static_cast<uint16_t>(HdbGet(record, f)); };
    HdbBookHeader h;
    h.version = u16(L::version);
    h.reserved = u16(L::reserved);
    h.signature = HdbGet(record, L::signature);
    h.smallPageEntries = u16(L::smallPageEntries);
    h.largePageEntries = u16(L::largePageEntries);
    h.firstNonTextRecord = u16(L::firstNonTextRecord);
    h.chapterCount = u16(L::chapterCount);
    h.smallPageRecords = u16(L::smallPageRecords);
    h.largePageRecords = u16(L::largePageRecords);
    h.imageCount = u16(L::imageCount);
    h.linkCount = u16(L::linkCount);
    h.flags = u16(L::flags);
    h.indexRecords = u16(L::indexRecords);
    h.footnoteRecords = u16(L::footnoteRecords);
    h.sidebarRecords = u16(L::sidebarRecords);
    h.firstChapterRecord = u16(L::firstChapterRecord);
    h.layoutVersion = static_cast<uint8_t>(HdbGet(record, L::layoutVersion));
    h.layoutReserved = static_cast<uint8_t>(HdbGet(record, L::layoutReserved));
    h.firstSmallPageRecord = u16(L::firstSmallPageRecord);
    h.firstLargePageRecord = u16(L::firstLargePageRecord);
    h.firstImageRecord = u16(L::firstImageRecord);
    h.firstLinkRecord = u16(L::firstLinkRecord);
    h.metadataRecord = u16(L::metadataRecord);
    h.firstIndexRecord = u16(L::firstIndexRecord);
    h.firstFootnoteRecord = u16(L::firstFootnoteRecord);
    h.firstSidebarRecord = u16(L::firstSidebarRecord);
    h.textSizeRecord = u16(L::textSizeRecord);
    h.trailerFlags = u16(L::trailerFlags);
    h.trailerReserved = HdbGet(record, L::trailerReserved);
    h.randomValue = HdbGet(record, L::randomValue);
    // The padding itself is not kept, only whether all 68 bytes are zero. Write cannot reproduce
    // nonzero padding, so HasFixedValues reports it instead.
    h.paddingIsZero =
        HdbBytesOf(record, L::padding).find_first_not_of('\0') == std::string_view::npos;
    return h;
}

void HdbBookHeader::Write(std::vector<uint8_t>& out) const {
    using L = HdbBookHeaderLayout;
    // paddingIsZero is not written; the zeroed block supplies the padding.
    uint8_t* r = HdbAppendZeros(out, L::kSize);
    HdbSet(r, L::version, version);
    HdbSet(r, L::reserved, reserved);
    HdbSet(r, L::signature, signature);
    HdbSet(r, L::smallPageEntries, smallPageEntries);
    HdbSet(r, L::largePageEntries, largePageEntries);
    HdbSet(r, L::firstNonTextRecord, firstNonTextRecord);
    HdbSet(r, L::chapterCount, chapterCount);
    HdbSet(r, L::smallPageRecords, smallPageRecords);
    HdbSet(r, L::largePageRecords, largePageRecords);
    HdbSet(r, L::imageCount, imageCount);
    HdbSet(r, L::linkCount, linkCount);
    HdbSet(r, L::flags, flags);
    HdbSet(r, L::indexRecords, indexRecords);
    HdbSet(r, L::footnoteRecords, footnoteRecords);
    HdbSet(r, L::sidebarRecords, sidebarRecords);
    HdbSet(r, L::firstChapterRecord, firstChapterRecord);
    HdbSet(r, L::layoutVersion, layoutVersion);
    HdbSet(r, L::layoutReserved, layoutReserved);
    HdbSet(r, L::firstSmallPageRecord, firstSmallPageRecord);
    HdbSet(r, L::firstLargePageRecord, firstLargePageRecord);
    HdbSet(r, L::firstImageRecord, firstImageRecord);
    HdbSet(r, L::firstLinkRecord, firstLinkRecord);
    HdbSet(r, L::metadataRecord, metadataRecord);
    HdbSet(r, L::firstIndexRecord, firstIndexRecord);
    HdbSet(r, L::firstFootnoteRecord, firstFootnoteRecord);
    HdbSet(r, L::firstSidebarRecord, firstSidebarRecord);
    HdbSet(r, L::textSizeRecord, textSizeRecord);
    HdbSet(r, L::trailerFlags, trailerFlags);
    HdbSet(r, L::trailerReserved, trailerReserved);
    HdbSet(r, L::randomValue, randomValue);
}

bool HdbBookHeader::HasFixedValues() const {
    // Only fields with a single allowed value are checked. The counts, the first-record fields and
    // randomValue are not.
    return version == kVersion && reserved == 0 && signature == kSignature && flags == kFlags &&
           layoutVersion == kLayoutVersion && layoutReserved == 0 &&
           trailerFlags == kTrailerFlags && trailerReserved == 0 && paddingIsZero;
}

HdbPageEntry HdbPageEntry::Read(std::string_view entry) {
    using L = HdbPageEntryLayout;
    HdbPageEntry e;
    e.page = static_cast<uint16_t>(HdbGet(entry, L::page));
    e.record = static_cast<uint16_t>(HdbGet(entry, L::record));
    e.offset = static_cast<uint16_t>(HdbGet(entry, L::offset));
    e.position = HdbGet(entry, L::position);
    e.style = static_cast<uint16_t>(HdbGet(entry, L::style));
    return e;
}

void HdbPageEntry::Write(std::vector<uint8_t>& out) const {
    using L = HdbPageEntryLayout;
    uint8_t* r = HdbAppendZeros(out, L::kSize);
    HdbSet(r, L::page, page);
    HdbSet(r, L::record, record);
    HdbSet(r, L::offset, offset);
    HdbSet(r, L::position, position);
    HdbSet(r, L::style, style);
}

bool HdbNamedRecord::Read(std::string_view record, HdbNamedRecord& out) {
    using L = HdbNamedRecordLayout;
    // The search starts after the position, whose bytes may be zero, and the first NUL must be the
    // last byte. For example, 00 00 00 10 'Intro' 00 is 10 bytes, the NUL is found at 9, and the
    // name is Intro. A NUL inside the name, bytes after it, or a record under five bytes fail.
    if (record.size() < L::Size(0) || record.find('\0', L::kNameStart) != record.size() - 1) {
        return false;
    }
    out.position = HdbGet(record, L::position);
    // The length size - Size(0) leaves out the final NUL: 10 - 5 = 5 bytes.
    out.name = std::string(record.substr(L::kNameStart, record.size() - L::Size(0)));
    return true;
}

void HdbNamedRecord::Write(std::vector<uint8_t>& out) const {
    // The position takes the layout's 4 bytes. Read accepts the result only when the name holds no
    // NUL.
    HdbAppend(out, HdbNamedRecordLayout::position.size, position);
    AppendNulTerminated(out, name);
}

bool HdbImage::Read(std::string_view record, HdbImage& out) {
    using L = HdbImageLayout;
    // Records shorter than the 62-byte header, or without the tag, are rejected before any field
    // is read.
    if (record.size() < L::kSize || HdbBytesOf(record, L::tag) != kHdbImageTag) return false;
    const std::string_view name = HdbBytesOf(record, L::name);
    const size_t nameEnd = name.find('\0');
    // The record is rejected for an empty name, a name field with no NUL in its 32 bytes, or any
    // nonzero reserved byte. Bytes after the name's NUL are not checked.
    if (nameEnd == 0 || nameEnd == std::string_view::npos ||
        HdbBytesOf(record, L::reserved).find_first_not_of('\0') != std::string_view::npos) {
        return false;
    }
    out.name = std::string(name.substr(0, nameEnd));
    out.width = static_cast<uint16_t>(HdbGet(record, L::width));
    out.height = static_cast<uint16_t>(HdbGet(record, L::height));
    // Everything after the header is the PNG, which may be empty; the view stays valid only while
    // the record's bytes do.
    out.png = record.substr(L::kSize);
    return true;
}

void HdbImage::Write(std::vector<uint8_t>& out) const {
    using L = HdbImageLayout;
    uint8_t* r = HdbAppendZeros(out, L::kSize);
    // The zeroed header already holds the reserved bytes and the name's padding. The PNG is
    // appended with no size check against kHdbMaxImageData.
    std::copy(kHdbImageTag.begin(), kHdbImageTag.end(), r + L::tag.offset);
    SetPaddedText(r, L::name, name);
    HdbSet(r, L::width, width);
    HdbSet(r, L::height, height);
    HdbAppendBytes(out, png);
}

bool HdbMetadata::Read(std::string_view record, HdbMetadata& out, size_t& end) {
    size_t at = 0;
    // Each field points into out, so if a NUL is missing, the strings read before it stay set and
    // the rest keep their old values.
    for (std::string* field : out.InRecordOrder()) {
        const size_t nul = record.find('\0', at);
        if (nul == std::string_view::npos) return false;
        *field = std::string(record.substr(at, nul - at));
        at = nul + 1;
    }
    // For T 00 A 00 00 00 00, the title is T, the author A, the rest empty, and end is 7. Bytes
    // after end are not examined here.
    end = at;
    return true;
}

void HdbMetadata::Write(std::vector<uint8_t>& out) const {
    for (const std::string* field : InRecordOrder()) {
        // Cutting at the first NUL stops an embedded NUL from ending the string early on reading,
        // which would shift every later string.
        AppendNulTerminated(out, std::string_view(*field).substr(0, field->find('\0')));
    }
}

bool HdbNoteIndexEntry::Read(std::string_view entries, HdbNoteIndexEntry& out) {
    using L = HdbNoteIndexLayout;
    // An entry takes at least four bytes: firstRecord, the length byte and the NUL of an empty
    // name.
    if (entries.size() < L::Size(0)) return false;
    const size_t length = HdbGet(entries, L::nameLength);
    // The length byte sets the entry's size: for a three-byte name, Size is 2 + 1 + 3 + 1 = 7 and
    // byte 6 must be NUL. Bytes inside the name are not checked for NUL.
    if (entries.size() < L::Size(length) || entries[L::Size(length) - 1] != '\0') return false;
    out.firstRecord = static_cast<uint16_t>(HdbGet(entries, L::firstRecord));
    out.name = std::string(entries.substr(L::kNameStart, length));
    return true;
}

void HdbNoteIndexEntry::Write(std::vector<uint8_t>& out) const {
    using L = HdbNoteIndexLayout;
    HdbAppend(out, L::firstRecord.size, firstRecord);
    // The name's length goes into the single length byte.
    HdbAppend(out, L::nameLength.size, static_cast<uint32_t>(name.size()));
    AppendNulTerminated(out, name);
}
