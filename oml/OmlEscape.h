/** @file OmlEscape.h
 ** Writing OML: which bytes become escapes in which place of a file, and how tags are spelt. **/
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OmlTag.h"

// Where text is written. A backslash, a double quote and a byte of 0x80 or above are written:
//
//   place        backslash   double quote   0x80 and above
//   Body         \\          "              \annn
//   HeaderValue  \a092       \a034          \annn
//   Argument     \           \a034          \annn
//
// (An argument value is taken verbatim up to the next quote, so its backslash is plain text.)
enum class OmlTextPlace : uint8_t { Body, HeaderValue, Argument };

// "\annn": the byte as three decimal digits.
void OmlAppendCharacterCode(std::string& out, uint8_t byte);

// "\Uhhhh": the code unit as four upper-case hexadecimal digits.
void OmlAppendUnicodeEscape(std::string& out, char16_t unit);

// One device byte as it is written in `place`; other bytes are copied.
void OmlAppendEscaped(std::string& out, uint8_t byte, OmlTextPlace place);

// Device bytes as they are written in `place`.
std::string OmlEscape(std::string_view bytes, OmlTextPlace place);

// Appends a tag as written: the backslash and its letters (\My for CompilerImage), then the
// level digit for \X and \C when `level` is 0 to 4. Not for the escapes \a and \U.
void OmlAppendTag(std::string& out, OmlTag tag, int level = -1);

// Appends an argument tag with its value: the tag, `="`, the value as given (escaped for
// OmlTextPlace::Argument by the caller when it may hold a quote or a high byte), `"`.
void OmlAppendArgumentTag(std::string& out, OmlTag tag, std::string_view value, int level = -1);
