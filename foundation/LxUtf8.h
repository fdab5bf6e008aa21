/** @file LxUtf8.h
 ** UTF-8 decoding and encoding, and device-character-set text to and from UTF-8. **/
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decodes the UTF-8 sequence at `pos` into `c` and moves `pos` past it. False, with `pos` and
// `c` unchanged, when the bytes there are not a well-formed sequence: a stray continuation
// byte, a lead byte of a length UTF-8 does not have, a sequence cut short, an overlong form, a
// surrogate (U+D800 to U+DFFF) or a value above U+10FFFF.
bool LxDecodeUtf8(std::string_view text, size_t& pos, char32_t& c);

// Like LxDecodeUtf8, but never fails: a malformed sequence gives U+FFFD and `pos` moves past its
// lead byte and the continuation bytes that follow it (as many as the lead byte announced).
char32_t LxNextUtf8OrReplacement(std::string_view text, size_t& pos);

// True when the whole text is well-formed UTF-8 (plain ASCII included).
bool LxIsUtf8(std::string_view text);

// Appends `c` as UTF-8; a surrogate or a value above U+10FFFF is written as U+FFFD.
void LxAppendUtf8(std::string& out, char32_t c);

// Device-character-set bytes as UTF-8; bytes without a character become U+FFFD.
std::string LxDeviceToUtf8(std::string_view bytes);

// UTF-8 as device bytes. False when the text is not UTF-8 or holds a character the device set
// cannot write; `out` is then left empty.
bool LxUtf8ToDevice(std::string_view utf8, std::string& out);

// UTF-16 as UTF-8. An unpaired surrogate becomes U+FFFD; `valid`, when given, is set to false
// when one was met and true otherwise.
std::string LxUtf16ToUtf8(std::u16string_view text, bool* valid = nullptr);

// UTF-8 as UTF-16; each malformed sequence becomes U+FFFD.
std::u16string LxUtf8ToUtf16(std::string_view text);
