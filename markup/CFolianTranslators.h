/** @file CFolianTranslators.h
 ** Translators that turn a file dropped onto the editor, or a pasted picture, into an image
 ** object. **/
#pragma once

#include <cstdint>
#include <vector>

#include "CFolianImageEntry.h"
#include "CLxRef.h"
#include "RTObjectHandler.h"

class CLxImage;

// Turns picture bytes (PNG, JPEG, GIF or BMP) into the PNG a book holds, reduced and encoded
// as the converter does; false when they do not decode.
bool FolianBookPicture(const uint8_t* bytes, size_t length, std::vector<uint8_t>& png);

// The image entry for a picture file (named by rule 1 after the file), or for a platform
// picture (named by rule 2 after its PNG); status 62 when it cannot be made.
LxStatus FolianImageEntryFromFile(const CLxString& path, CLxRef<CFolianImageEntry>& entry);
LxStatus FolianImageEntryFromPicture(const ILxImageImp& picture, CLxRef<CFolianImageEntry>& entry);

// "Native File": the first file of the list (paths one per line) loaded as a picture becomes an
// 'Imag' object.
class CFolianFileTranslator : public RTFlavorTranslator {
public:
    bool FromFiles(const CLxString& paths, uint32_t& kind, CMemBuffer& data) override;
};

// "Native Image": a picture becomes an 'Imag' object named after its PNG.
class CFolianImageTranslator : public RTFlavorTranslator {
public:
    bool FromImage(const ILxImageImp& image, uint32_t& kind, CMemBuffer& data) override;
};
