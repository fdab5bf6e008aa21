/** @file LxStringTable.h
 ** A localised string table's bytes cut into its numbered strings. **/
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The strings of a table, numbered from 0. The table is UTF-16 with a byte-order mark: a first
// byte 0xFE means big-endian, anything else little-endian; a first code unit U+FEFF is skipped
// (a table without one loses nothing). The text is cut at every U+000D, U+000A and U+2028 and
// empty pieces are dropped, so "\r\n" ends one line and blank lines do not count. In each line
// a backslash followed by "n" becomes `newline`. An odd last byte is ignored; unpaired
// surrogates are kept as they are.
std::vector<std::u16string> LxSplitStringTable(std::span<const uint8_t> bytes, char16_t newline);
