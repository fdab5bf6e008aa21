/** @file LxScrapFlavours.h
 ** The rich-text engine's clipboard flavours: their codes and names, and the one place that
 ** reads the flavours accompanying inserted text. **/
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CLxString.h"
#include "CMemBuffer.h"
#include "LxRichTextTypes.h"

inline constexpr uint32_t kLxFlavourText = 1;
inline constexpr uint32_t kLxFlavourUnicodeText = 2;
inline constexpr uint32_t kLxFlavourFiles = 3;
inline constexpr uint32_t kLxFlavourImage = 4;
inline constexpr uint32_t kLxFlavourRtf = 5;
inline constexpr uint32_t kLxFlavourSoup = LxFourCC("pSUP");
inline constexpr uint32_t kLxFlavourParaFormats = LxFourCC("Lxpf");
inline constexpr uint32_t kLxFlavourRuler = LxFourCC("Lxru");
inline constexpr uint32_t kLxFlavourCharFormats = LxFourCC("Lxcf");
inline constexpr uint32_t kLxFlavourStyles = LxFourCC("Lxst");
inline constexpr uint32_t kLxFlavourMacStyles = LxFourCC("styl");
inline constexpr uint32_t kLxFlavourMacParagraphs = LxFourCC("pFSH");

// The eight flavours the first CLxRichText registers with the clipboard.
struct LxFlavourName {
    uint32_t code;
    const char* name;
};
inline constexpr LxFlavourName kLxRichTextFlavours[] = {
    {kLxFlavourText, "Text"},
    {kLxFlavourUnicodeText, "Unicode Text"},
    {kLxFlavourRtf, "Rich Text Format"},
    {kLxFlavourSoup, "CLxRichText Object Soup"},
    {kLxFlavourParaFormats, "CLxRichText Paragraph Formatting"},
    {kLxFlavourRuler, "CLxRichText Ruler Scrap"},
    {kLxFlavourCharFormats, "CLxRichText Character Formatting"},
    {kLxFlavourStyles, "CLxRichText Style Scrap"},
};

// One style of a style scrap, with the object it belongs to when there is one.
struct LxScrapStyle {
    LxCharFormat format;  // font set from fontName; object null
    CLxString fontName;
    bool hasObject = false;
    uint32_t objectKind = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    CMemBuffer objectData;
};

// One object of an object soup.
struct LxScrapObject {
    int32_t position = 0;  // relative to the inserted text
    uint32_t kind = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    CMemBuffer data;
};

// What the flavours given with an insertion say about the inserted text. The character pair
// counts only when both 'Lxcf' and 'Lxst' are given, the paragraph pair only when both 'Lxpf'
// and 'Lxru' are; other codes are ignored.
struct LxInsertFlavours {
    bool hasCharacter = false;
    std::vector<LxRunPair> charRuns;  // relative starts, indices into styles
    std::vector<LxScrapStyle> styles;
    bool hasParagraph = false;
    std::vector<LxRunPair> paraRuns;  // relative starts, indices into paragraphs
    std::vector<LxParaFormat> paragraphs;
    bool hasObjects = false;
    std::vector<LxScrapObject> objects;
};

// Reads the flavours; a flavour whose data is malformed is dropped (the text is still
// inserted), so the result holds only what could be read whole.
void LxReadInsertFlavours(int32_t count, const uint32_t codes[], const CMemBuffer* const data[],
                          LxInsertFlavours& out);
