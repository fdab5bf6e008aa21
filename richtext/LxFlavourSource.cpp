/** @file LxFlavourSource.cpp
 ** Reading flavours from the clipboard and from drags. **/
#include "LxFlavourSource.h"

#include "ILxDragImp.h"
#include "ILxScrapImp.h"
#include "LxObjectRegistry.h"
#include "LxScrapFlavours.h"

// Text, Unicode text and image flavours map to fixed platform formats. Any other flavour takes the
// id that LxFlavourFormatId gives, which is 0 when there is none.
uint32_t LxFormatOfFlavour(uint32_t flavour) {
    if (flavour == kLxFlavourImage) return kLxScrapImage;
    if (flavour == kLxFlavourText) return kLxScrapText;
    if (flavour == kLxFlavourUnicodeText) return kLxScrapUnicodeText;
    return LxFlavourFormatId(flavour);
}

bool LxScrapSource::Has(uint32_t flavour) const {
    const uint32_t format = LxFormatOfFlavour(flavour);
    // The files flavour is never read from the clipboard, even if a format is mapped for it.
    return format != 0 && flavour != kLxFlavourFiles && m_scrap.IsAvailable(format);
}

bool LxScrapSource::Get(uint32_t flavour, CMemBuffer& data) const {
    const uint32_t format = LxFormatOfFlavour(flavour);
    return format != 0 && flavour != kLxFlavourFiles && m_scrap.Get(format, data);
}

std::unique_ptr<ILxImageImp> LxScrapSource::Image() const { return m_scrap.GetImage(); }

bool LxDragSource::Has(uint32_t flavour) const {
    // For a drag, the files flavour is answered by the file count, not by a format.
    if (flavour == kLxFlavourFiles) return m_drag.FileCount() > 0;
    const uint32_t format = LxFormatOfFlavour(flavour);
    return format != 0 && m_drag.IsAvailable(format);
}

bool LxDragSource::Get(uint32_t flavour, CMemBuffer& data) const {
    const uint32_t format = LxFormatOfFlavour(flavour);
    // Files are read through Files() as paths, never as bytes.
    return format != 0 && flavour != kLxFlavourFiles && m_drag.Get(format, data);
}

std::vector<std::string> LxDragSource::Files() const {
    std::vector<std::string> files;
    for (int32_t i = 0; i < m_drag.FileCount(); ++i) files.push_back(m_drag.FilePath(i));
    return files;
}

std::unique_ptr<ILxImageImp> LxDragSource::Image() const { return m_drag.GetImage(); }
