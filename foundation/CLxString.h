/** @file CLxString.h
 ** The framework's UTF-16 string, with conversions to and from the 8-bit encodings. **/
#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>

#include "CLxType.h"
#include "CMemBuffer.h"

// The code units are always followed by a terminating 0. Encoding numbers: 1 the device
// character set, 2 Mac OS Roman (0 is taken as 1). Operations that lengthen the string return
// false, leaving it unchanged, when it cannot grow.
class CLxString : public CLxType {
public:
    // Options of Find().
    static constexpr uint32_t kFindFromEnd = 1u << 1;
    static constexpr uint32_t kFindCaseSensitive = 1u << 4;
    // Longest result of Format(), in code units.
    static constexpr uint32_t kFormatLimit = 1023;

    CLxString();
    explicit CLxString(const char16_t* text);  // zero-terminated; null gives an empty string
    CLxString(const char16_t* text, uint32_t length);
    CLxString(const char* text, uint32_t length, uint32_t encoding);
    CLxString(const CLxString& other);
    CLxString& operator=(const CLxString& other);
    ~CLxString() override = default;

    // A string from zero-terminated 8-bit text.
    static CLxString FromNarrow(const char* text, uint32_t encoding = 1);

    const char16_t* Text() const { return reinterpret_cast<const char16_t*>(m_units.Data()); }
    uint32_t Length() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    char16_t At(uint32_t index) const { return index < m_length ? Text()[index] : 0; }

    bool Assign(const char16_t* text, uint32_t length);
    // An unknown encoding converts nothing: the string becomes empty and false is returned.
    bool AssignNarrow(const char* text, uint32_t length, uint32_t encoding);
    bool Append(const char16_t* text, uint32_t length);
    bool Append(const CLxString& other) { return Append(other.Text(), other.Length()); }
    bool AppendNarrow(const char* text, uint32_t length);  // encoding 1
    // Removes `count` characters from `start`; the parts past the end are ignored.
    void Remove(uint32_t start, uint32_t count);
    void Clear() { SetLength(0); }

    // -1, 0 or 1, comparing code units as unsigned numbers; a proper prefix sorts first.
    int Compare(const CLxString& other) const;
    // The same after mapping both strings to lower case through the character table.
    int CompareNoCase(const CLxString& other) const;
    // Compares the characters from `offset` on, as many as `other` has, with `other`.
    int CompareAt(uint32_t offset, const CLxString& other, bool caseSensitive) const;
    // Case-insensitive.
    bool EndsWith(const CLxString& other) const;
    // Looks for a character, case-insensitively from the start unless the options say
    // otherwise. True when found, with its index in `index`; false with `index` 0 otherwise.
    bool Find(char16_t unit, uint32_t options, uint32_t* index) const;

    // An 8-bit copy in encoding 1, owned by the string and rebuilt on each call. A code unit
    // without a byte is written as "-".
    const char* Narrow() const;
    // A new zero-terminated 8-bit copy in encoding 1 or 2 (an empty one for any other).
    std::unique_ptr<char[]> NewNarrow(uint32_t encoding) const;
    // Writes at most `size` bytes in encoding 1 into `buffer`, the last always the terminating
    // 0; returns the number of characters written before it.
    uint32_t NarrowInto(char* buffer, uint32_t size) const;

    // printf-style formatting with a UTF-16 format; replaces the contents, cut at 1023 code
    // units. Conversions: d i u o x X c e E f F g G a A p % with the usual flags, width,
    // precision and length modifiers; %s takes UTF-16 text (const char16_t*), %hs 8-bit text
    // in encoding 1 (const char*); %c takes a code unit. %n is not supported.
    bool Format(const char16_t* format, ...);
    bool FormatV(const char16_t* format, va_list args);

    // Case conversion in place through the character table. Title case upper-cases the first
    // character and every one that follows a word boundary, and lower-cases the rest.
    void ToUpper();
    void ToLower();
    void ToTitle();

    LxStatus WriteBody(CLxStream& stream) const override;
    LxStatus ReadBody(CLxStream& stream) override;
    uint32_t TypeNumber() const override { return kLxTypeString; }
    // Another string with the same code units.
    bool IsEqual(const CLxType* other) const override;
    // CRC-32 of the code units, low byte first.
    uint32_t Hash() const override;

private:
    char16_t* MutableText() { return reinterpret_cast<char16_t*>(m_units.Data()); }
    // Makes room for `length` code units and the terminator, and sets it.
    bool SetLength(uint32_t length);

    CMemBuffer m_units;
    uint32_t m_length = 0;
    mutable std::unique_ptr<char[]> m_narrow;
};
