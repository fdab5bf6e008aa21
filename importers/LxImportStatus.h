/** @file LxImportStatus.h
 ** Status codes of the converter and the importers, and the one function that names them. **/
#pragma once

#include <string>

#include "LxStatus.h"

// The converter front end.
inline constexpr LxStatus kLxNotConverted = 110;            // a book file or an unknown ending
inline constexpr LxStatus kLxSomeImagesNotConverted = 111;  // converted, but not every image

// The HTML and package importer.
inline constexpr LxStatus kLxNotAPackage = 980;   // a package file that is not XML
inline constexpr LxStatus kLxHtmlNoMemory = 981;  // memory ran out
inline constexpr LxStatus kLxHtmlCutShort = 982;  // the parser stopped before a file's end

// The RTF reader.
using RTFStatus = LxStatus;
inline constexpr RTFStatus kRTFOk = 0;
inline constexpr RTFStatus kRTFUnbalancedGroup = 990;   // a `}` with no open group
inline constexpr RTFStatus kRTFBadHexDigit = 991;       // in hexadecimal picture data
inline constexpr RTFStatus kRTFNoMemory = 992;          // memory or the group-depth limit ran out
inline constexpr RTFStatus kRTFEndInControlWord = 993;  // end of input inside a control word
inline constexpr RTFStatus kRTFControlWordTooLong = 994;

// What a failed conversion's status means, for a sentence of its own ("the RTF file is damaged
// (status 990)"): the importers' codes, and those of the file layer and the foundation that an
// import passes up.
std::string LxImportStatusText(LxStatus status);
