/** @file LxHtmlElements.cpp
 ** The two 70-entry HTML element tables and the name look-up. **/
#include "LxHtmlElements.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "LxAscii.h"

// Start table. An entry's position is its element's LxHtmlTag value, and LxFindHtmlElement returns
// that position, so an entry can move only if the enum and the end table move with it. Names must
// be upper case and at most 15 characters, because the look-up upper-cases its key and refuses
// longer names. The flags are the style bits an open element puts on the conversion stack.
const LxHtmlElement kLxHtmlStartTable[kLxHtmlElementCount] = {
    {"HTML", "", 0},
    {"HEAD", "\\v\n", kLxHtmlLeavesBody},
    {"BODY", "", kLxHtmlInBody},
    {"TITLE", "TITLE=\"", kLxHtmlLeavesBody},
    {"P", "\n\n", 0},
    {"HR", "\\w=\"100%\"", 0},
    {"DL", "\n\n", 0},
    {"DT", "\n", 0},
    {"DD", "\\t", 0},
    {"UL", "\n", 0},
    {"OL", "\n", kLxHtmlOrderedList},
    {"LI", "", 0},
    {"B", "", kLxHtmlBold},
    {"STRONG", "", kLxHtmlBold},
    {"EM", "", kLxHtmlItalic},
    {"I", "", kLxHtmlItalic},
    {"U", "", kLxHtmlUnderline},
    {"STRIKE", "", kLxHtmlOverstrike},
    {"TT", "", 0},
    {"CODE", "", 0},
    {"SAMP", "", 0},
    {"KBD", "", 0},
    {"VAR", "", 0},
    {"CITE", "", 0},
    {"BLOCKQUOTE", "\\t", 0},
    {"SMALL", "", 0},
    {"BIG", "", kLxHtmlLargeFont},
    {"FONT", "", 0},
    {"SUP", "\\Sp", 0},
    {"SUB", "\\Sb", 0},
    {"H1", "\n\\p\\X0", kLxHtmlBold},
    {"H2", "\n\\p\\X1", kLxHtmlBold},
    {"H3", "\n\n\\X2", kLxHtmlBold},
    {"H4", "\n\n\\X3", kLxHtmlBold},
    {"H5", "\n\n\\X4", kLxHtmlBold},
    {"H6", "\n\n", kLxHtmlBold},
    {"BR", "\n", 0},
    {"DIV", "\n\n", 0},
    {"CENTER", "\n", kLxHtmlCentred},
    {"IMG", "", 0},
    {"A", "", 0},
    {"TABLE", "", 0},
    {"CAPTION", "", 0},
    {"THEAD", "", 0},
    {"TFOOT", "", 0},
    {"TBODY", "\n", 0},
    {"COLGROUP", "", 0},
    {"COL", "\n", 0},
    {"TR", "\n", 0},
    {"TH", "\n", 0},
    {"TD", "\n", 0},
    {"FORM", "", 0},
    {"LABEL", "", 0},
    {"INPUT", "", 0},
    {"SELECT", "", 0},
    {"OPTGROUP", "", 0},
    {"OPTION", "", 0},
    {"TEXTAREA", "", 0},
    {"FIELDSET", "", 0},
    {"LEGEND", "", 0},
    {"BUTTON", "", 0},
    {"META", "", kLxHtmlLeavesBody},
    {"STYLE", "", kLxHtmlLeavesBody},
    {"SCRIPT", "", kLxHtmlLeavesBody},
    {"PRE", "\n\n", 0},
    {"XMP", "", 0},
    {"LISTING", "", 0},
    {"PLAINTEXT", "", 0},
    {"DIR", "", 0},
    {"MENU", "", 0},
};

// End table: row for row in the same order as the start table, so one index gives both an
// element's opening and closing text. Its flags are all zero, and the look-up reads names only
// from the start table.
const LxHtmlElement kLxHtmlEndTable[kLxHtmlElementCount] = {
    {"HTML", "", 0},
    {"HEAD", "\\v", 0},
    {"BODY", "", 0},
    {"TITLE", "\"", 0},
    {"P", "", 0},
    {"HR", "", 0},
    {"DL", "", 0},
    {"DT", "\n", 0},
    {"DD", "\\t\n", 0},
    {"UL", "", 0},
    {"OL", "", 0},
    {"LI", "\\t", 0},
    {"B", "", 0},
    {"STRONG", "", 0},
    {"EM", "", 0},
    {"I", "", 0},
    {"U", "", 0},
    {"STRIKE", "", 0},
    {"TT", "", 0},
    {"CODE", "", 0},
    {"SAMP", "", 0},
    {"KBD", "", 0},
    {"VAR", "", 0},
    {"CITE", "", 0},
    {"BLOCKQUOTE", "\\t", 0},
    {"SMALL", "", 0},
    {"BIG", "", 0},
    {"FONT", "", 0},
    {"SUP", "\\Sp", 0},
    {"SUB", "\\Sb", 0},
    {"H1", "\\X0\n\n", 0},
    {"H2", "\\X1\n\n", 0},
    {"H3", "\\X2\n\n", 0},
    {"H4", "\\X3\n\n", 0},
    {"H5", "\\X4\n\n", 0},
    {"H6", "\n\n", 0},
    {"BR", "", 0},
    {"DIV", "", 0},
    {"CENTER", "\n", 0},
    {"IMG", "", 0},
    {"A", "", 0},
    {"TABLE", "", 0},
    {"CAPTION", "", 0},
    {"THEAD", "", 0},
    {"TFOOT", "", 0},
    {"TBODY", "", 0},
    {"COLGROUP", "", 0},
    {"COL", "", 0},
    {"TR", "", 0},
    {"TH", "", 0},
    {"TD", "", 0},
    {"FORM", "", 0},
    {"LABEL", "", 0},
    {"INPUT", "", 0},
    {"SELECT", "", 0},
    {"OPTGROUP", "", 0},
    {"OPTION", "", 0},
    {"TEXTAREA", "", 0},
    {"FIELDSET", "", 0},
    {"LEGEND", "", 0},
    {"BUTTON", "", 0},
    {"META", "", 0},
    {"STYLE", "", 0},
    {"SCRIPT", "", 0},
    {"PRE", "\n\n", 0},
    {"XMP", "", 0},
    {"LISTING", "", 0},
    {"PLAINTEXT", "", 0},
    {"DIR", "", 0},
    {"MENU", "", 0},
};

namespace {

// The table's indices sorted by name, for a binary search.
const std::array<uint8_t, kLxHtmlElementCount>& SortedIndices() {
    // Built on the first call and kept. Initialising a function-local static this way is
    // thread-safe in C++11. The indices fit in uint8_t because there are 70 entries.
    static const std::array<uint8_t, kLxHtmlElementCount> sorted = [] {
        std::array<uint8_t, kLxHtmlElementCount> out{};
        for (uint32_t i = 0; i < kLxHtmlElementCount; ++i) out[i] = static_cast<uint8_t>(i);
        // strcmp orders the names by byte value. For instance, "H1" sorts before "HEAD" because
        // '1' is below 'E'. The string_view comparison used by lower_bound gives the same order
        // for these ASCII names, which is what makes the binary search valid.
        std::sort(out.begin(), out.end(), [](uint8_t a, uint8_t b) {
            return std::strcmp(kLxHtmlStartTable[a].name, kLxHtmlStartTable[b].name) < 0;
        });
        return out;
    }();
    return sorted;
}

}  // namespace

LxHtmlTag LxFindHtmlElement(const char* name) {
    // A null name gives Unknown instead of being read.
    if (name == nullptr) return LxHtmlTag::Unknown;
    // Table names are at most 15 characters; a longer name cannot match.
    char upper[16];
    uint32_t length = 0;
    for (; name[length] != 0; ++length) {
        // The test runs before any write at index 15. A 16th character therefore returns Unknown,
        // and a name of exactly 15 characters ends the loop with room left for the terminator.
        if (length == 15) return LxHtmlTag::Unknown;
        const char c = name[length];
        // Upper-casing each character makes "br", "Br" and "BR" all find the "BR" entry.
        upper[length] = LxAsciiUpper(c);
    }
    upper[length] = 0;
    const auto& sorted = SortedIndices();
    // lower_bound yields the first sorted index whose name is not less than the key. For a name
    // not in the table, that is where the key would be inserted.
    const auto found = std::lower_bound(
        sorted.begin(), sorted.end(), std::string_view(upper),
        [](uint8_t index, std::string_view key) { return kLxHtmlStartTable[index].name < key; });
    // The equality test is needed because lower_bound also succeeds for absent names. For example,
    // "BQ" lands on "BR", since it sorts after "BODY" and before "BR", so it must be rejected
    // here. An empty name lands on "A" and is rejected the same way.
    if (found == sorted.end() || kLxHtmlStartTable[*found].name != std::string_view(upper)) {
        return LxHtmlTag::Unknown;
    }
    // The sorted array holds table positions, and a position is the enum value. Elements with no
    // named enumerator, such as "B" at 12, still come back as that number through the cast.
    return static_cast<LxHtmlTag>(*found);
}
