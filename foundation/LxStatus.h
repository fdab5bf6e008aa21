/** @file LxStatus.h
 ** Status codes of the foundation's buffer, stream and serialisation operations. **/
#pragma once

#include <cstdint>

// 0 on success; otherwise one of the codes below, passed up unchanged by callers.
using LxStatus = int32_t;

inline constexpr LxStatus kLxOk = 0;
inline constexpr LxStatus kLxNullArgument = 1;  // also: a blob written without data
inline constexpr LxStatus kLxWrongMode = 50;    // operation not allowed in the stream's mode
inline constexpr LxStatus kLxAlreadyOpen = 51;
inline constexpr LxStatus kLxNotOpen = 52;
inline constexpr LxStatus kLxEndOfStream = 53;  // end reached during a read; also a full buffer
inline constexpr LxStatus kLxMalformed = 54;    // malformed typed object
inline constexpr LxStatus kLxBadVersion = 55;   // unsupported format version
