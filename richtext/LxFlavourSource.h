/** @file LxFlavourSource.h
 ** What a paste reads from: the clipboard or a drag's data, asked by flavour code. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CMemBuffer.h"
#include "ILxImageImp.h"

class ILxDragImp;
class ILxScrapImp;

// The clipboard format a flavour code travels as: the platform's text, Unicode text and image
// formats, or the id the code was registered under; 0 when it has none.
uint32_t LxFormatOfFlavour(uint32_t flavour);

// Flavour codes of the rich-text engine (LxScrapFlavours.h), translated to the platform's
// formats. Files (flavour 3) come only with drags.
class LxFlavourSource {
public:
    virtual ~LxFlavourSource() = default;
    virtual bool Has(uint32_t flavour) const = 0;
    // Replaces `data` with the flavour's bytes; false when it is not there.
    virtual bool Get(uint32_t flavour, CMemBuffer& data) const = 0;
    virtual std::vector<std::string> Files() const { return {}; }
    virtual std::unique_ptr<ILxImageImp> Image() const = 0;
};

class LxScrapSource : public LxFlavourSource {
public:
    explicit LxScrapSource(const ILxScrapImp& scrap) : m_scrap(scrap) {}
    bool Has(uint32_t flavour) const override;
    bool Get(uint32_t flavour, CMemBuffer& data) const override;
    std::unique_ptr<ILxImageImp> Image() const override;

private:
    const ILxScrapImp& m_scrap;
};

class LxDragSource : public LxFlavourSource {
public:
    explicit LxDragSource(const ILxDragImp& drag) : m_drag(drag) {}
    bool Has(uint32_t flavour) const override;
    bool Get(uint32_t flavour, CMemBuffer& data) const override;
    std::vector<std::string> Files() const override;
    std::unique_ptr<ILxImageImp> Image() const override;

private:
    const ILxDragImp& m_drag;
};
