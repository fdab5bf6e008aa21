/** @file FolianObjectKinds.cpp
 ** The table of object kinds, and the typed data blocks of the kinds that carry a value. **/
#include "FolianObjectKinds.h"

#include "CFolianImageEntry.h"
#include "CFolianSidebarEntry.h"
#include "CLxArray.h"
#include "CLxData.h"
#include "CLxMemStream.h"
#include "CLxRef.h"
#include "LxTypedObject.h"

// Each row pairs a code with the name it is registered under and its capability flags.
// FolianRegisterObjects walks this array by index, so a row's position also fixes which handler
// slot it gets.
const FolianKindInfo kFolianKinds[kFolianKindCount] = {
    {kFolianAnchor, "Folian Anchor Object", kFolianLiveValueFlags},
    {kFolianBookPlate, "Folian Book Plate Object", kFolianPlainFlags},
    {kFolianComment, "Folian Comment Object", kFolianLiveValueFlags},
    {kFolianHeading, "Folian Heading Object", kFolianLiveValueFlags},
    {kFolianHyphen, "Folian Soft Hyphen Object", kFolianPlainFlags},
    {kFolianImage, "Folian Image Object", kFolianLiveValueFlags},
    {kFolianLink, "Folian Link Object", kFolianLiveValueFlags},
    {kFolianRule, "Folian Rule Object", kFolianPlainFlags},
    {kFolianSidebar, "Folian Sidebar/Footnote Object", kFolianLiveValueFlags},
    {kFolianTab, "Folian Tab Object", kFolianPlainFlags},
};

// A linear scan over the ten rows; a code that matches none gives null.
const FolianKindInfo* FolianFindKind(uint32_t code) {
    for (const FolianKindInfo& kind : kFolianKinds)
        if (kind.code == code) return &kind;
    return nullptr;
}

namespace {

LxStatus WriteObject(const CLxType& object, CMemBuffer& data) {
    // The buffer is cleared first, so the written object is the whole of its contents whatever the
    // buffer held before.
    data.Clear();
    CLxMemStream stream(data, LxStreamMode::Writing);
    LxStatus status = stream.Open();
    if (status == kLxOk) status = LxWriteTypedObject(&object, &stream);
    return status;
}

// Reads the one typed object of `data` and checks that it is a T.
template <class T>
LxStatus ReadObject(const CMemBuffer& data, CLxRef<T>& object) {
    object.Reset();
    // The stream is opened over a copy, so the caller's const buffer is never touched.
    CMemBuffer copy(data);
    CLxMemStream stream(copy, LxStreamMode::Reading);
    LxStatus status = stream.Open();
    CLxRef<CLxType> read;
    if (status == kLxOk) status = LxReadTypedObject(&stream, read);
    if (status != kLxOk) return status;
    // A well-formed object of another type is still refused, as malformed.
    T* typed = dynamic_cast<T*>(read.Get());
    if (!typed) return kLxMalformed;
    object = CLxRef<T>::Retain(typed);
    return kLxOk;
}

// Big-endian: 100 is stored as the bytes 00 00 00 64.
void PutU32(uint8_t* bytes, uint32_t value) {
    bytes[0] = uint8_t(value >> 24);
    bytes[1] = uint8_t(value >> 16);
    bytes[2] = uint8_t(value >> 8);
    bytes[3] = uint8_t(value);
}

bool GetU32(const CLxData& blob, uint32_t& value) {
    // Only a blob of exactly four bytes holds a value; any other length fails rather than reading
    // short or ignoring a tail.
    if (blob.Length() != 4 || !blob.Data()) return false;
    const uint8_t* b = blob.Data();
    value = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    return true;
}

CLxRef<CLxData> U32Blob(uint32_t value) {
    uint8_t bytes[4];
    PutU32(bytes, value);
    return LxMakeRef<CLxData>(bytes, 4);
}

}  // namespace

LxStatus FolianMakeStringData(const CLxString& text, CMemBuffer& data) {
    return WriteObject(text, data);
}

LxStatus FolianReadStringData(const CMemBuffer& data, CLxString& text) {
    CLxRef<CLxString> read;
    const LxStatus status = ReadObject(data, read);
    if (status == kLxOk) text = *read;
    return status;
}

LxStatus FolianMakePercentData(uint32_t percent, CMemBuffer& data) {
    return WriteObject(*U32Blob(percent), data);
}

LxStatus FolianReadPercentData(const CMemBuffer& data, uint32_t& percent) {
    CLxRef<CLxData> read;
    LxStatus status = ReadObject(data, read);
    if (status != kLxOk) return status;
    uint32_t value = 0;
    // A blob of the right type but not four bytes long is malformed.
    if (!GetU32(*read, value)) return kLxMalformed;
    percent = value;
    return kLxOk;
}

LxStatus FolianMakeHeadingData(const FolianHeadingValue& heading, CMemBuffer& data) {
    CLxArray array;
    // The level always comes first and the title second, the layout FolianReadHeadingData checks;
    // a failed append is reported as kLxEndOfStream.
    if (!array.Append(U32Blob(static_cast<uint32_t>(heading.level)).Get())) return kLxEndOfStream;
    if (heading.hasTitle && !array.Append(LxMakeRef<CLxString>(heading.title).Get()))
        return kLxEndOfStream;
    return WriteObject(array, data);
}

LxStatus FolianReadHeadingData(const CMemBuffer& data, FolianHeadingValue& heading) {
    // Empty data is not an error: it reads as the default heading, level 0 with no title.
    if (data.Size() == 0) {
        heading = FolianHeadingValue();
        return kLxOk;
    }
    CLxRef<CLxArray> array;
    LxStatus status = ReadObject(data, array);
    if (status != kLxOk) return status;
    // There must be exactly one or two items. For example, a level blob 00 00 00 02 followed by
    // the string "Intro" reads as level 2 titled Intro, and a lone blob reads as an untitled
    // heading.
    if (array->Count() < 1 || array->Count() > 2) return kLxMalformed;
    auto* level = dynamic_cast<CLxData*>(array->At(0));
    uint32_t value = 0;
    // Levels above 4 are refused rather than clamped, so only the 0 to 4 range FolianInsertHeading
    // writes reads back.
    if (!level || !GetU32(*level, value) || value > 4) return kLxMalformed;
    FolianHeadingValue read;
    read.level = static_cast<int32_t>(value);
    if (array->Count() == 2) {
        auto* title = dynamic_cast<CLxString*>(array->At(1));
        if (!title) return kLxMalformed;
        read.hasTitle = true;
        read.title = *title;
    }
    // The caller's heading is assigned only after every check has passed, so a failure leaves it
    // as it was.
    heading = read;
    return kLxOk;
}

uint32_t FolianNameHash(const CLxString& name) { return name.Hash(); }

LxStatus FolianMakeEntryData(const CLxType& entry, CMemBuffer& data) {
    return WriteObject(entry, data);
}

CLxRef<CFolianImageEntry> FolianReadImageData(const CMemBuffer* data) {
    CLxRef<CFolianImageEntry> entry;
    // Every failure collapses into a null reference; the status of the read is not passed on.
    if (!data || data->Size() == 0 || ReadObject(*data, entry) != kLxOk) return nullptr;
    return entry;
}

CLxRef<CFolianSidebarEntry> FolianReadSidebarData(const CMemBuffer* data) {
    CLxRef<CFolianSidebarEntry> entry;
    if (!data || data->Size() == 0 || ReadObject(*data, entry) != kLxOk) return nullptr;
    return entry;
}

uint32_t FolianLinkTargetHash(const CLxString& target) {
    // A leading '#' is dropped, so the link "#intro" hashes like the anchor named "intro" does
    // through FolianNameHash. A target without '#' is hashed whole.
    if (target.At(0) != u'#') return target.Hash();
    return CLxString(target.Text() + 1, target.Length() - 1).Hash();
}
