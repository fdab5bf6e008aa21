/** @file CFolianImageEntry.h
 ** An image of the document: its file name and its picture, as a type object (type 1000). **/
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CLxRef.h"
#include "CLxString.h"
#include "CLxType.h"

class CLxImage;

inline constexpr uint32_t kFolianTypeImageEntry = 1000;

// Body: version, the name as a typed string (empty when absent), the picture as PNG in a typed
// CMemBuffer (empty when absent). Reading decodes the PNG into the picture.
class CFolianImageEntry : public CLxType {
public:
    CFolianImageEntry();
    ~CFolianImageEntry() override;

    bool HasName() const { return m_hasName; }
    const CLxString& Name() const { return m_name; }
    void SetName(const CLxString& name);
    void ClearName();

    // The picture, shared with every copy of the entry; null when absent.
    const std::shared_ptr<const CLxImage>& Image() const { return m_image; }
    void SetImage(std::shared_ptr<const CLxImage> image);
    // The picture's PNG encoding (what is written and what the name of an unnamed picture is
    // made from); empty without a picture.
    const std::vector<uint8_t>& Png() const { return m_png; }
    // Sets picture and PNG from PNG bytes; false, leaving the entry unchanged, when they do not
    // decode.
    bool SetPng(const uint8_t* png, size_t length);

    LxStatus WriteBody(CLxStream& stream) const override;
    LxStatus ReadBody(CLxStream& stream) override;
    uint32_t TypeNumber() const override { return kFolianTypeImageEntry; }
    bool IsEqual(const CLxType* other) const override;
    // The hash of the name; 0 without a name.
    uint32_t Hash() const override;

    // Image names: rule 1, a named source's name with everything from its last '.' replaced by
    // ".png" (appended when there is no '.'); rule 2, "img-%08X.png" of the CRC-32 of the PNG.
    static CLxString NameFromSource(const CLxString& source);
    static CLxString NameFromPng(const std::vector<uint8_t>& png);

private:
    bool m_hasName = false;
    CLxString m_name;
    std::shared_ptr<const CLxImage> m_image;
    std::vector<uint8_t> m_png;
};
