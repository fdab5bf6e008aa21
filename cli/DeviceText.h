/** @file DeviceText.h
 ** Device-character-set bytes to and from the UTF-8 of the terminal and the command line. **/
#pragma once

#include <string>
#include <string_view>

// Device bytes as UTF-8; bytes without a character become U+FFFD.
std::string DeviceToUtf8(std::string_view bytes);

// UTF-8 as device bytes. False when the text is not UTF-8 or holds a character the device set
// cannot write; `out` is then left empty.
bool Utf8ToDevice(std::string_view utf8, std::string& out);
