/** @file CLxString.cpp
 ** The UTF-16 string: editing, comparison, search, 8-bit conversion, case and serialisation. **/
#include "CLxString.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CCRC32Hash.h"
#include "CLxStream.h"
#include "LxCharTable.h"

namespace {
constexpr uint32_t kInitialCapacity = 128;

// Counts code units up to the terminating 0; a null pointer counts as 0.
uint32_t UnitsLength(const char16_t* text) {
    uint32_t length = 0;
    if (text) {
        while (text[length] != 0) ++length;
    }
    return length;
}

// Compares the common part, then the lengths.
int CompareUnits(const char16_t* a, uint32_t aLength, const char16_t* b, uint32_t bLength,
                 bool caseSensitive) {
    // The common part decides first, then the length: "ab" against "abc" matches for 2 units and
    // then gives -1 because it is shorter.
    uint32_t common = std::min(aLength, bLength);
    for (uint32_t i = 0; i < common; ++i) {
        char16_t x = caseSensitive ? a[i] : LxToLower(a[i]);
        char16_t y = caseSensitive ? b[i] : LxToLower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (aLength == bLength) return 0;
    return aLength < bLength ? -1 : 1;
}
}  // namespace

// Setting the element size and then the length to 0 writes the terminator, so Text() is
// zero-terminated even for a new, empty string.
CLxString::CLxString() : m_units(kInitialCapacity) {
    m_units.SetElementSize(2);
    SetLength(0);
}

CLxString::CLxString(const char16_t* text) : CLxString() { Assign(text, UnitsLength(text)); }

CLxString::CLxString(const char16_t* text, uint32_t length) : CLxString() { Assign(text, length); }

CLxString::CLxString(const char* text, uint32_t length, uint32_t encoding) : CLxString() {
    AssignNarrow(text, length, encoding);
}

CLxString::CLxString(const CLxString& other) : CLxString() { Assign(other.Text(), other.m_length); }

CLxString& CLxString::operator=(const CLxString& other) {
    if (this != &other) Assign(other.Text(), other.m_length);
    return *this;
}

CLxString CLxString::FromNarrow(const char* text, uint32_t encoding) {
    return CLxString(text, text ? static_cast<uint32_t>(strlen(text)) : 0, encoding);
}

// One unit more than the length is kept for the terminator. The cap keeps the byte count (units *
// 2) within 32 bits: a length of 0x7FFFFFFF needs 0x80000000 units, which is over the cap, so
// false is returned.
bool CLxString::SetLength(uint32_t length) {
    uint64_t units = static_cast<uint64_t>(length) + 1;
    if (units > UINT32_MAX / 2) return false;
    if (!m_units.SetElementCount(static_cast<uint32_t>(units))) return false;
    m_length = length;
    MutableText()[length] = 0;
    return true;
}

bool CLxString::Assign(const char16_t* text, uint32_t length) {
    if (!text) length = 0;
    // The size is checked before the buffer is touched, so an oversized request returns false with
    // the string as it was.
    if (static_cast<uint64_t>(length) + 1 > UINT32_MAX / 2) return false;
    // Replace() copes with `text` lying inside this string.
    if (!m_units.Replace(0, m_units.Size(), text, length * 2)) return false;
    return SetLength(length);
}

bool CLxString::AssignNarrow(const char* text, uint32_t length, uint32_t encoding) {
    // Only encodings 0, 1 and 2 reach the conversion; any other empties the string.
    if (encoding > 2) {
        SetLength(0);
        return false;
    }
    if (!text) length = 0;
    // Each byte becomes exactly one code unit, so the converted text has the same length as the
    // input.
    std::vector<char16_t> units(length);
    for (uint32_t i = 0; i < length; ++i) {
        LxByteToUnicode(static_cast<uint8_t>(text[i]), encoding, &units[i]);
    }
    return Assign(units.data(), length);
}

bool CLxString::Append(const char16_t* text, uint32_t length) {
    // Null or empty text is a successful no-op.
    if (!text || length == 0) return true;
    uint32_t oldLength = m_length;
    uint64_t newLength = static_cast<uint64_t>(oldLength) + length;
    if (newLength + 1 > UINT32_MAX / 2) return false;
    // Replace() copes with `text` lying inside this string.
    if (!m_units.Replace(oldLength * 2, oldLength * 2, text, length * 2)) return false;
    return SetLength(static_cast<uint32_t>(newLength));
}

bool CLxString::AppendNarrow(const char* text, uint32_t length) {
    if (!text || length == 0) return true;
    std::vector<char16_t> units(length);
    for (uint32_t i = 0; i < length; ++i) {
        LxByteToUnicode(static_cast<uint8_t>(text[i]), 1, &units[i]);
    }
    return Append(units.data(), length);
}

void CLxString::Remove(uint32_t start, uint32_t count) {
    if (start >= m_length || count == 0) return;
    // The count is clipped to what is left: with length 5, start 3 and count 10, two units are
    // removed.
    count = std::min(count, m_length - start);
    m_units.Replace(start * 2, (start + count) * 2, nullptr, 0);
    m_length -= count;
}

int CLxString::Compare(const CLxString& other) const {
    return CompareUnits(Text(), m_length, other.Text(), other.m_length, true);
}

int CLxString::CompareNoCase(const CLxString& other) const {
    return CompareUnits(Text(), m_length, other.Text(), other.m_length, false);
}

int CLxString::CompareAt(uint32_t offset, const CLxString& other, bool caseSensitive) const {
    // The offset is clamped to the length, and at most other's length units are compared. For
    // "hello", offset 3 against "lo" gives 0; offset 4 compares "o" with "lo" and gives 1, because
    // 'o' sorts after 'l'.
    offset = std::min(offset, m_length);
    uint32_t available = std::min(m_length - offset, other.m_length);
    return CompareUnits(Text() + offset, available, other.Text(), other.m_length, caseSensitive);
}

bool CLxString::EndsWith(const CLxString& other) const {
    if (other.m_length > m_length) return false;
    return CompareAt(m_length - other.m_length, other, false) == 0;
}

bool CLxString::Find(char16_t unit, uint32_t options, uint32_t* index) const {
    // The index is zeroed first, so a failed search leaves 0 in it.
    if (index) *index = 0;
    bool caseSensitive = (options & kFindCaseSensitive) != 0;
    char16_t wanted = caseSensitive ? unit : LxToLower(unit);
    const char16_t* text = Text();
    for (uint32_t step = 0; step < m_length; ++step) {
        // Counting steps upwards keeps the unsigned index from wrapping; from the end, i runs from
        // m_length - 1 down to 0.
        uint32_t i = (options & kFindFromEnd) ? m_length - 1 - step : step;
        char16_t here = caseSensitive ? text[i] : LxToLower(text[i]);
        if (here == wanted) {
            if (index) *index = i;
            return true;
        }
    }
    return false;
}

const char* CLxString::Narrow() const {
    // Replacing the held copy frees the previous one, so a pointer from an earlier call is no
    // longer valid after the next.
    m_narrow = NewNarrow(1);
    return m_narrow.get();
}

std::unique_ptr<char[]> CLxString::NewNarrow(uint32_t encoding) const {
    // One byte per code unit plus the terminator. The terminator goes after however many bytes the
    // conversion reports.
    std::unique_ptr<char[]> copy(new char[static_cast<size_t>(m_length) + 1]);
    uint32_t written = LxUnicodeToBytes(Text(), m_length, encoding, copy.get());
    copy[written] = 0;
    return copy;
}

uint32_t CLxString::NarrowInto(char* buffer, uint32_t size) const {
    if (!buffer || size == 0) return 0;
    // A size of 1 writes only the terminator and returns 0.
    uint32_t count = std::min(m_length, size - 1);
    LxUnicodeToBytes(Text(), count, 1, buffer);
    buffer[count] = 0;
    return count;
}

void CLxString::ToUpper() {
    char16_t* text = MutableText();
    for (uint32_t i = 0; i < m_length; ++i) text[i] = LxToUpper(text[i]);
}

void CLxString::ToLower() {
    char16_t* text = MutableText();
    for (uint32_t i = 0; i < m_length; ++i) text[i] = LxToLower(text[i]);
}

void CLxString::ToTitle() {
    char16_t* text = MutableText();
    bool startsWord = true;
    for (uint32_t i = 0; i < m_length; ++i) {
        const LxCharEntry* entry = LxFindChar(text[i]);
        if (entry) text[i] = startsWord ? entry->upper : entry->lower;
        // A character missing from the table is left as it stands, and the one after it does not
        // start a word.
        startsWord = entry && (entry->flags & kLxFlagWordBoundary) != 0;
    }
}

// Layout: the version, a 32-bit length, then each unit low byte first. An empty string writes only
// the version and the length.
LxStatus CLxString::WriteBody(CLxStream& stream) const {
    LxStatus status = WriteVersion(stream);
    if (status == kLxOk) status = stream.WriteU32(m_length);
    if (status != kLxOk || m_length == 0) return status;
    std::vector<uint8_t> bytes(static_cast<size_t>(m_length) * 2);
    const char16_t* text = Text();
    for (uint32_t i = 0; i < m_length; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
    return stream.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

LxStatus CLxString::ReadBody(CLxStream& stream) {
    LxStatus status = ReadVersion(stream);
    uint32_t length = 0;
    if (status == kLxOk) status = stream.ReadU32(&length);
    // The length is checked against what the stream has left before anything is allocated. A size
    // SetLength cannot hold is reported as end of stream.
    if (status == kLxOk) status = stream.CheckAvailable(static_cast<uint64_t>(length) * 2);
    if (status != kLxOk) return status;
    if (!SetLength(length)) return kLxEndOfStream;
    if (length == 0) return kLxOk;
    std::vector<uint8_t> bytes(static_cast<size_t>(length) * 2);
    status = stream.ReadBytes(bytes.data(), length * 2);
    // The units are filled whether or not ReadBytes succeeded; its status is what gets returned.
    char16_t* text = MutableText();
    for (uint32_t i = 0; i < length; ++i) {
        text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return status;
}

bool CLxString::IsEqual(const CLxType* other) const {
    // The cheap type-number test runs first; the cast only confirms the actual class.
    if (!other || other->TypeNumber() != kLxTypeString) return false;
    const CLxString* string = dynamic_cast<const CLxString*>(other);
    return string && Compare(*string) == 0;
}

uint32_t CLxString::Hash() const {
    // The same low-byte-first order as WriteBody, so the hash covers the units exactly as they are
    // serialised.
    std::vector<uint8_t> bytes(static_cast<size_t>(m_length) * 2);
    const char16_t* text = Text();
    for (uint32_t i = 0; i < m_length; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
    return CCRC32Hash::Of(bytes.data(), bytes.size());
}
