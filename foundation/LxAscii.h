/** @file LxAscii.h
 ** ASCII case folding for names, tags and file endings: A to Z only, every other byte as it is. **/
#pragma once

#include <string>
#include <string_view>

// The byte with A to Z made a to z; nothing else changes (no locale, no 8-bit letters).
constexpr char LxAsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char LxAsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool LxAsciiIsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The value of a hexadecimal digit (either case), or -1 for any other byte.
constexpr int LxAsciiHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

inline std::string LxAsciiLowerCopy(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LxAsciiLower(c);
    return out;
}

// Equal when both have the same length and the same bytes once A to Z are folded.
constexpr bool LxAsciiEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LxAsciiLower(a[i]) != LxAsciiLower(b[i])) return false;
    }
    return true;
}

constexpr bool LxAsciiStartsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && LxAsciiEqualNoCase(text.substr(0, start.size()), start);
}

constexpr bool LxAsciiEndsWithNoCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           LxAsciiEqualNoCase(text.substr(text.size() - ending.size()), ending);
}
