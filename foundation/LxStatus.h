/** @file LxStatus.h
 ** The status type of every module, the map of which module owns which codes, and the
 ** foundation's own codes. **/
#pragma once

#include <cstdint>

// 0 on success; otherwise a code owned by one module, passed up unchanged by callers. Each
// module keeps its codes in one header together with the one function that names them:
//
//   1, 50 to 55      foundation: buffers, streams, typed objects (below; LxFoundationStatusText)
//   70, 71           find and replace
//   110, 111         the converter front end (importers/LxImportStatus.h)
//   200 to 239       the file layer, whatever the platform (platform/LxFileStatus.h)
//   980 to 982       the HTML and package importer (importers/LxImportStatus.h)
//   990 to 994       the RTF reader (importers/LxImportStatus.h)
//   negative         the rich-text engine
using LxStatus = int32_t;

inline constexpr LxStatus kLxOk = 0;
inline constexpr LxStatus kLxNullArgument = 1;  // also: a blob written without data
inline constexpr LxStatus kLxWrongMode = 50;    // operation not allowed in the stream's mode
inline constexpr LxStatus kLxAlreadyOpen = 51;
inline constexpr LxStatus kLxNotOpen = 52;
inline constexpr LxStatus kLxEndOfStream = 53;  // end reached during a read; also a full buffer
inline constexpr LxStatus kLxMalformed = 54;    // malformed typed object
inline constexpr LxStatus kLxBadVersion = 55;   // unsupported format version

// What a foundation code means, in a few words; null for a code the foundation does not own.
const char* LxFoundationStatusText(LxStatus status);
