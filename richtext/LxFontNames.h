/** @file LxFontNames.h
 ** The process-wide font-name table: the font field of a character format indexes it. **/
#pragma once

#include <cstdint>

#include "CLxString.h"

// Names are compared case-sensitively; an unknown name is appended and the table never
// shrinks, so an index stays valid for the life of the process.
uint32_t LxFontNameIndex(const CLxString& name);
// The name at `index`; "Times" for an index outside the table.
CLxString LxFontNameAt(uint32_t index);
// The number of names entered so far.
uint32_t LxFontNameCount();
