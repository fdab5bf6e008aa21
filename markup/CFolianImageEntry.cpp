/** @file CFolianImageEntry.cpp
 ** The image entry's body, its names and its picture. **/
#include "CFolianImageEntry.h"

#include "CCRC32Hash.h"
#include "CLxImage.h"
#include "CLxStream.h"
#include "CMemBuffer.h"
#include "LxTypedObject.h"

CFolianImageEntry::CFolianImageEntry() = default;
CFolianImageEntry::~CFolianImageEntry() = default;

void CFolianImageEntry::SetName(const CLxString& name) {
    m_name = name;
    m_hasName = true;
}

void CFolianImageEntry::ClearName() {
    m_name.Clear();
    m_hasName = false;
}

// The PNG is encoded first. When there is no image or encoding fails, both the picture and the PNG
// end up empty, so the two are always set or empty together.
void CFolianImageEntry::SetImage(std::shared_ptr<const CLxImage> image) {
    m_png.clear();
    if (image && !image->EncodePng(m_png)) m_png.clear();
    m_image = m_png.empty() ? nullptr : std::move(image);
}

// Decoding goes into a new image first, so a null pointer or a failed decode returns before any
// member changes.
bool CFolianImageEntry::SetPng(const uint8_t* png, size_t length) {
    auto image = std::make_shared<CLxImage>();
    if (!png || !image->Decode(png, length)) return false;
    m_image = std::move(image);
    m_png.assign(png, png + length);
    return true;
}

LxStatus CFolianImageEntry::WriteBody(CLxStream& stream) const {
    LxStatus status = WriteVersion(stream);
    if (status != kLxOk) return status;
    const CLxString empty;
    // An absent name is written as an empty string, and ReadBody reads an empty name back as no
    // name.
    status = LxWriteTypedObject(m_hasName ? &m_name : &empty, &stream);
    if (status != kLxOk) return status;
    CMemBuffer png;
    // A failed copy into the buffer is reported as kLxEndOfStream; no picture writes an empty
    // buffer.
    if (!m_png.empty() && !png.Append(m_png.data(), static_cast<uint32_t>(m_png.size())))
        return kLxEndOfStream;
    return LxWriteTypedObject(&png, &stream);
}

LxStatus CFolianImageEntry::ReadBody(CLxStream& stream) {
    LxStatus status = ReadVersion(stream);
    if (status != kLxOk) return status;
    CLxRef<CLxType> name;
    status = LxReadTypedObject(&stream, name);
    if (status != kLxOk) return status;
    auto* nameString = dynamic_cast<CLxString*>(name.Get());
    // Both fields must have the expected types, else the result is kLxMalformed. Nothing in the
    // entry changes until both are read.
    if (!nameString) return kLxMalformed;
    CLxRef<CLxType> png;
    status = LxReadTypedObject(&stream, png);
    if (status != kLxOk) return status;
    auto* pngBuffer = dynamic_cast<CMemBuffer*>(png.Get());
    if (!pngBuffer) return kLxMalformed;

    if (nameString->IsEmpty()) {
        ClearName();
    } else {
        SetName(*nameString);
    }
    // The old picture is dropped first, so a PNG that fails in SetPng leaves the entry empty, not
    // stale.
    m_image.reset();
    m_png.clear();
    // A picture that does not decode leaves the entry without one, as a missing file would.
    if (pngBuffer->Size() > 0) SetPng(pngBuffer->Data(), pngBuffer->Size());
    return kLxOk;
}

// Pictures count as equal by their PNG bytes.
bool CFolianImageEntry::IsEqual(const CLxType* other) const {
    const auto* entry = dynamic_cast<const CFolianImageEntry*>(other);
    if (!entry) return false;
    return m_hasName == entry->m_hasName && m_name.Compare(entry->m_name) == 0 &&
           m_png == entry->m_png;
}

uint32_t CFolianImageEntry::Hash() const { return m_hasName ? m_name.Hash() : 0; }

// The scan runs back from the end to the last '.': "photo.jpg" gives dot = 6, length 5, and
// "photo.png"; "photo" becomes "photo.png"; ".jpg" becomes ".png".
CLxString CFolianImageEntry::NameFromSource(const CLxString& source) {
    uint32_t dot = 0;
    uint32_t length = source.Length();
    for (uint32_t i = source.Length(); i > 0; --i) {
        if (source.At(i - 1) == u'.') {
            dot = i;
            break;
        }
    }
    if (dot > 0) length = dot - 1;
    CLxString name(source.Text(), length);
    name.Append(u".png", 4);
    return name;
}

CLxString CFolianImageEntry::NameFromPng(const std::vector<uint8_t>& png) {
    CLxString name;
    // The CRC-32 of the PNG is written as eight uppercase hex digits.
    name.Format(u"img-%08X.png", static_cast<unsigned>(CCRC32Hash::Of(png.data(), png.size())));
    return name;
}
