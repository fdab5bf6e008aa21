/** @file LxScrapWrite.h
 ** Rendering a range of a rich-text document in one clipboard flavour, and the export of an
 ** embedded object's kind and data. **/
#pragma once

#include <cstdint>

#include "CMemBuffer.h"
#include "LxRichTextTypes.h"

class CLxRichText;
struct LxObjectRecord;

// Replaces `out` with [start, end) of `text` in `flavour`: 8-bit text, UTF-16, the character and
// paragraph run pairs, the style scrap, the ruler or the object soup; 'pFSH', 'RTF ', 'STXT' and
// 'styl' render as no data. -1852 for any other flavour. The range must be valid.
LxStatus LxRenderFlavour(const CLxRichText& text, uint32_t flavour, int32_t start, int32_t end,
                         CMemBuffer& out);

// The kind and data an object travels with: its handler's export when the handler announces
// one and does not decline (-1708), otherwise the record's own kind and a copy of its data.
LxStatus LxExportObject(const LxObjectRecord& object, uint32_t flavour, uint32_t& kind,
                        CMemBuffer& data);
