/** @file LxRichTextTypes.cpp
 ** Comparing and hashing character and paragraph formats. **/
#include "LxRichTextTypes.h"

namespace {

// FNV-1a over 64-bit words: cheap, and good enough to spread formats over buckets.
struct LookHasher {
    uint64_t value = 1469598103934665603ull;
    // Feeds the word's eight bytes lowest first, so a 32-bit field widened here also mixes in four
    // zero bytes, and the order in which fields are added changes the result.
    void Add(uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            value ^= (word >> (i * 8)) & 0xFF;
            value *= 1099511628211ull;
        }
    }
};

}  // namespace

// Leaves out only lineHeight and ascent, so two formats with equal looks but stale measurements
// still count as one style; LookHash reads the same fields, so equal looks hash alike.
bool LxCharFormat::SameLook(const LxCharFormat& other) const {
    return font == other.font && styleBits == other.styleBits && pointSize == other.pointSize &&
           red == other.red && green == other.green && blue == other.blue &&
           object == other.object && baselineShift == other.baselineShift &&
           caseBits == other.caseBits && markBits == other.markBits &&
           custom[0] == other.custom[0] && custom[1] == other.custom[1] &&
           custom[2] == other.custom[2] && custom[3] == other.custom[3];
}

uint64_t LxCharFormat::LookHash() const {
    LookHasher h;
    h.Add(font);
    h.Add(styleBits);
    h.Add(uint32_t(pointSize));
    // Packs the colour into one word, e.g. red 1, green 2, blue 3 gives 0x010203.
    h.Add((uint32_t(red) << 16) | (uint32_t(green) << 8) | blue);
    // Hashed by address, matching SameLook's pointer comparison.
    h.Add(reinterpret_cast<uintptr_t>(object));
    h.Add(uint32_t(baselineShift));
    h.Add(caseBits);
    h.Add(markBits);
    for (uint32_t value : custom) h.Add(value);
    return h.value;
}

uint64_t LxParaFormat::LookHash() const {
    LookHasher h;
    h.Add(uint32_t(justification));
    h.Add(uint32_t(firstIndent));
    h.Add(uint32_t(leftIndent));
    h.Add(uint32_t(rightIndent));
    return h.value;
}
