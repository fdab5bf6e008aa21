/** @file CFolianTranslators.cpp
 ** Dropped picture files and pasted pictures made into image objects. **/
#include "CFolianTranslators.h"

#include <string>

#include "CLxConverter.h"
#include "CLxFile.h"
#include "CLxImage.h"
#include "CLxMemStream.h"
#include "FolianObjectKinds.h"
#include "ILxImageImp.h"
#include "LxTypedObject.h"
#include "LxUtf8.h"

namespace {

// The entry is serialized as a typed object into a fresh buffer. `kind` and `data` are assigned
// only after the write succeeds, so on failure the caller's outputs stay untouched.
bool EntryData(const CFolianImageEntry& entry, uint32_t& kind, CMemBuffer& data) {
    CMemBuffer written;
    CLxMemStream stream(written, LxStreamMode::Writing);
    if (stream.Open() != kLxOk || LxWriteTypedObject(&entry, &stream) != kLxOk) return false;
    kind = kFolianImage;
    data = written;
    return true;
}

// The part of a path after its last '/'.
CLxString FileNameOf(const CLxString& path) {
    // `start` ends up just after the last '/'. For "pics/cat.png" the last '/' is at 4, so the
    // result is "cat.png". A path without '/' is returned whole, and one ending in '/' gives an
    // empty name.
    uint32_t start = 0;
    for (uint32_t i = 0; i < path.Length(); ++i)
        if (path.At(i) == u'/') start = i + 1;
    return CLxString(path.Text() + start, path.Length() - start);
}

bool BookPng(CLxImage& image, std::vector<uint8_t>& png) {
    CLxConverter::BookPicture picture;
    if (!CLxConverter::MakeBookPicture(image, picture)) return false;
    png = std::move(picture.png);
    return true;
}

}  // namespace

// Null bytes return false before Decode is reached.
bool FolianBookPicture(const uint8_t* bytes, size_t length, std::vector<uint8_t>& png) {
    CLxImage image;
    return bytes && image.Decode(bytes, length) && BookPng(image, png);
}

// `entry` is reset first, so every failure path leaves it empty. The UTF-16 path is turned into
// UTF-8 for reading. An unreadable file and an undecodable picture both give
// kFolianNotTranslatable.
LxStatus FolianImageEntryFromFile(const CLxString& path, CLxRef<CFolianImageEntry>& entry) {
    entry.Reset();
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> png;
    const std::string file = LxUtf16ToUtf8(std::u16string_view(path.Text(), path.Length()));
    if (LxReadWholeFile(file, bytes) != kLxOk ||
        !FolianBookPicture(bytes.data(), bytes.size(), png)) {
        return kFolianNotTranslatable;
    }
    auto made = LxMakeRef<CFolianImageEntry>();
    if (!made->SetPng(png.data(), png.size())) return kFolianNotTranslatable;
    made->SetName(CFolianImageEntry::NameFromSource(FileNameOf(path)));
    entry = made;
    return kLxOk;
}

LxStatus FolianImageEntryFromPicture(const ILxImageImp& picture, CLxRef<CFolianImageEntry>& entry) {
    entry.Reset();
    const LxSize size = picture.Size();
    const LxPixel* pixels = picture.Pixels();
    // The size checks run before the width × height × 3 byte buffer is allocated.
    if (!pixels || size.width <= 0 || size.height <= 0 ||
        !LxImageSizeAllowed(uint64_t(size.width), uint64_t(size.height))) {
        return kFolianNotTranslatable;
    }
    // Transparency is flattened onto white, as decoding a picture file does.
    const size_t count = size_t(size.width) * size_t(size.height);
    std::vector<uint8_t> rgb(count * 3);
    // Each pixel holds alpha in its top byte, then red, green and blue. For example, 0x80FF0000
    // gives alpha 0x80 with red 0xFF, green 0 and blue 0, each flattened by LxOnWhite.
    for (size_t i = 0; i < count; ++i) {
        const LxPixel p = pixels[i];
        const uint8_t alpha = uint8_t(p >> 24);
        rgb[3 * i] = LxOnWhite(uint8_t(p >> 16), alpha);
        rgb[3 * i + 1] = LxOnWhite(uint8_t(p >> 8), alpha);
        rgb[3 * i + 2] = LxOnWhite(uint8_t(p), alpha);
    }
    CLxImage image;
    std::vector<uint8_t> png;
    if (!image.Assign(LxImageKind::TrueColour, uint32_t(size.width), uint32_t(size.height),
                      std::move(rgb)) ||
        !BookPng(image, png)) {
        return kFolianNotTranslatable;
    }
    auto made = LxMakeRef<CFolianImageEntry>();
    if (!made->SetPng(png.data(), png.size())) return kFolianNotTranslatable;
    // Unlike the file path, which is named after the file, this entry is named from its PNG bytes.
    made->SetName(CFolianImageEntry::NameFromPng(png));
    entry = made;
    return kLxOk;
}

// The scan stops at the first '\n' or '\r', so "a.png\r\nb.png" tries only "a.png". An empty list,
// or one starting with a line break, returns false without reading anything.
bool CFolianFileTranslator::FromFiles(const CLxString& paths, uint32_t& kind, CMemBuffer& data) {
    // The first path of the list; paths stand one per line.
    uint32_t end = 0;
    while (end < paths.Length() && paths.At(end) != u'\n' && paths.At(end) != u'\r') ++end;
    CLxRef<CFolianImageEntry> entry;
    if (end == 0 || FolianImageEntryFromFile(CLxString(paths.Text(), end), entry) != kLxOk)
        return false;
    return EntryData(*entry, kind, data);
}

bool CFolianImageTranslator::FromImage(const ILxImageImp& image, uint32_t& kind, CMemBuffer& data) {
    CLxRef<CFolianImageEntry> entry;
    if (FolianImageEntryFromPicture(image, entry) != kLxOk) return false;
    return EntryData(*entry, kind, data);
}
