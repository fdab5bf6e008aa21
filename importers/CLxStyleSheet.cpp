/** @file CLxStyleSheet.cpp
 ** Reading CSS rules and applying the five declarations the importer knows to style flags. **/
#include "CLxStyleSheet.h"

#include <algorithm>

#include "LxAscii.h"
#include "LxHtmlElements.h"

namespace {

// Besides the usual blanks, form feed counts as white space, as CSS allows.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool StartsWith(std::string_view css, size_t pos, std::string_view prefix) {
    return css.substr(pos, prefix.size()) == prefix;
}

// Moves `pos` past `terminator`, or to the end when it never comes.
void SkipPast(std::string_view css, size_t& pos, std::string_view terminator) {
    // A terminator that never comes moves `pos` to the end, so an unclosed comment or tag ends the
    // caller's reading.
    const size_t found = css.find(terminator, pos);
    pos = found == std::string_view::npos ? css.size() : found + terminator.size();
}

// Skips white space and comments; true when something was skipped.
bool SkipSpaceAndComments(std::string_view css, size_t& pos) {
    // The result tells whether `pos` moved; callers here use only the new `pos`.
    const size_t start = pos;
    while (pos < css.size()) {
        if (IsSpace(css[pos])) {
            ++pos;
        } else if (StartsWith(css, pos, "/*")) {
            pos += 2;
            SkipPast(css, pos, "*/");
        } else {
            break;
        }
    }
    return pos != start;
}

// Skips a block from its "{" to the matching "}", nested blocks included.
void SkipBlock(std::string_view css, size_t& pos) {
    // Expects `pos` on the "{". A "}" seen at depth 0 or 1 ends the skip just past itself;
    // "{a{b}c}" goes to depth 2, back to 1, then returns after the last "}". An unclosed block
    // runs to the end.
    uint32_t depth = 0;
    while (pos < css.size()) {
        const char c = css[pos++];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth <= 1) return;
            --depth;
        }
    }
}

// The first word of a value in lower case ("Bold !important" gives "bold").
std::string Keyword(const std::string& value) {
    // Stops at "!" as well as white space, so "bold!important" also gives "bold".
    size_t start = 0;
    while (start < value.size() && IsSpace(value[start])) ++start;
    size_t end = start;
    while (end < value.size() && !IsSpace(value[end]) && value[end] != '!') ++end;
    return LxAsciiLowerCopy(std::string_view(value).substr(start, end - start));
}

std::string Trimmed(std::string_view text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && IsSpace(text[start])) ++start;
    while (end > start && IsSpace(text[end - 1])) --end;
    // The cut to kMaxTokenLength comes after trimming, so leading blanks do not use up the length.
    return std::string(
        text.substr(start, std::min<size_t>(end - start, CLxStyleSheet::kMaxTokenLength)));
}

}  // namespace

void CLxStyleSheet::Read(std::string_view css) {
    size_t pos = 0;
    while (pos < css.size()) {
        SkipSpaceAndComments(css, pos);
        if (pos >= css.size()) break;
        // HTML comment markers around a style element's content are not CSS.
        if (StartsWith(css, pos, "<!--")) {
            pos += 4;
            continue;
        }
        if (StartsWith(css, pos, "-->")) {
            pos += 3;
            continue;
        }
        const char c = css[pos];
        // Any other "<" starts markup such as a closing style tag, skipped through its ">".
        if (c == '<') {
            SkipPast(css, pos, ">");
            continue;
        }
        if (c == '}' || c == ';') {
            ++pos;
            continue;
        }
        if (c == '@') {
            // At-rules (@media, @import, @font-face) are skipped whole.
            while (pos < css.size() && css[pos] != ';' && css[pos] != '{') ++pos;
            if (pos < css.size() && css[pos] == '{') {
                SkipBlock(css, pos);
            } else if (pos < css.size()) {
                ++pos;
            }
            continue;
        }

        // Each selector is one word, lower-cased, ending at white space, "," or "{". "H1, p {"
        // gives "h1" and "p". After a word, only a "," keeps the list going, so in "div > p, em {"
        // the list is "div" alone.
        std::vector<std::string> selectors;
        while (pos < css.size()) {
            const size_t start = pos;
            while (pos < css.size() && !IsSpace(css[pos]) && css[pos] != ',' && css[pos] != '{') {
                ++pos;
            }
            if (pos > start) {
                selectors.push_back(LxAsciiLowerCopy(
                    css.substr(start, std::min<size_t>(pos - start, kMaxTokenLength))));
            }
            SkipSpaceAndComments(css, pos);
            if (pos < css.size() && css[pos] == ',') {
                ++pos;
                SkipSpaceAndComments(css, pos);
                continue;
            }
            break;
        }
        // Whatever else the selector holds ("div > p") is passed over up to the block.
        while (pos < css.size() && css[pos] != '{') ++pos;
        // A selector with no "{" after it ends the reading.
        if (pos >= css.size()) break;
        ++pos;
        std::vector<std::string> names;
        std::vector<std::string> values;
        ReadDeclarations(css, pos, names, values);
        // What the block does, as one clear and one set mask.
        uint32_t clear = 0;
        uint32_t set = 0;
        bool pageBreak = false;
        for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
            uint32_t c = 0;
            uint32_t s = 0;
            DeclarationEffect(names[i], values[i], c, s, pageBreak);
            clear |= c;
            set = (set & ~c) | s;
        }
        for (const std::string& selector : selectors) {
            // A selector seen again keeps its earlier declarations and masks; the new block's
            // clear mask removes earlier set bits just as within one block.
            Rule& rule = m_rules[selector];
            rule.selector = selector;
            rule.names.insert(rule.names.end(), names.begin(), names.end());
            rule.values.insert(rule.values.end(), values.begin(), values.end());
            rule.clear |= clear;
            rule.set = (rule.set & ~clear) | set;
            rule.pageBreak = rule.pageBreak || pageBreak;
        }
    }
}

void CLxStyleSheet::ReadDeclarations(std::string_view css, size_t& pos,
                                     std::vector<std::string>& names,
                                     std::vector<std::string>& values) {
    while (pos < css.size()) {
        SkipSpaceAndComments(css, pos);
        if (pos >= css.size()) return;
        const char c = css[pos];
        if (c == '}') {
            ++pos;
            return;
        }
        if (c == ';') {
            ++pos;
            continue;
        }
        const size_t nameStart = pos;
        while (pos < css.size() && css[pos] != ':' && css[pos] != ';' && css[pos] != '}') ++pos;
        if (pos >= css.size() || css[pos] != ':') continue;
        const std::string name = LxAsciiLowerCopy(Trimmed(css.substr(nameStart, pos - nameStart)));
        ++pos;
        while (pos < css.size() && (css[pos] == ' ' || css[pos] == '\t')) ++pos;
        const size_t valueStart = pos;
        while (pos < css.size() && css[pos] != ';' && css[pos] != '\r' && css[pos] != '\n' &&
               css[pos] != '}') {
            ++pos;
        }
        // A declaration with an empty name is dropped together with its value, so the two lists
        // stay the same length.
        if (name.empty()) continue;
        names.push_back(name);
        values.push_back(Trimmed(css.substr(valueStart, pos - valueStart)));
    }
}

const CLxStyleSheet::Rule* CLxStyleSheet::Find(std::string_view selector) const {
    // Keys are stored lower-cased by Read, so lower-casing the query makes the lookup ignore case.
    auto found = m_rules.find(LxAsciiLowerCopy(selector));
    return found == m_rules.end() ? nullptr : &found->second;
}

bool CLxStyleSheet::ApplySelector(std::string_view selector, uint32_t& flags,
                                  Effect& effect) const {
    const Rule* rule = Find(selector);
    if (rule == nullptr) return false;
    // The rule's masks were built in declaration order, so this one step equals applying each
    // declaration in turn.
    flags = (flags & ~rule->clear) | rule->set;
    if (rule->pageBreak) effect.pageBreak = true;
    return true;
}

void CLxStyleSheet::DeclarationEffect(const std::string& name, const std::string& rawValue,
                                      uint32_t& clear, uint32_t& set, bool& pageBreak) {
    // Only the first word of the value, lower-cased, is compared.
    const std::string value = Keyword(rawValue);
    if (name == "text-align") {
        if (value == "center") {
            // Alignment is a group of bits: the whole group is cleared, then one bit is set. Left
            // and justify only clear it. Unknown values leave both masks zero.
            clear = kLxHtmlAlignment;
            set = kLxHtmlCentred;
        } else if (value == "right") {
            clear = kLxHtmlAlignment;
            set = kLxHtmlRight;
        } else if (value == "left" || value == "justify") {
            clear = kLxHtmlAlignment;
        }
    } else if (name == "font-style") {
        if (value == "italic" || value == "oblique") {
            set = kLxHtmlItalic;
        } else if (value == "normal") {
            clear = kLxHtmlItalic;
        }
    } else if (name == "font-weight") {
        if (value == "bold") {
            set = kLxHtmlBold;
        } else if (value == "normal") {
            clear = kLxHtmlBold;
        }
    } else if (name == "font-variant") {
        // Only "small-caps" has an effect here; other values change nothing.
        if (value == "small-caps") set = kLxHtmlSmallCaps;
    } else if (name == "page-break-before") {
        // This sets the page break and never clears it, so a later "auto" does not undo an earlier
        // "always".
        if (value == "always" || value == "left") pageBreak = true;
    }
}

void CLxStyleSheet::Apply(const std::vector<std::string>& names,
                          const std::vector<std::string>& values, uint32_t& flags, Effect& effect) {
    // Lists of different lengths are paired up to the shorter one.
    const size_t count = std::min(names.size(), values.size());
    for (size_t i = 0; i < count; ++i) {
        uint32_t clear = 0;
        uint32_t set = 0;
        // Each declaration's masks are applied at once, so later ones override earlier ones as in
        // Read.
        DeclarationEffect(names[i], values[i], clear, set, effect.pageBreak);
        flags = (flags & ~clear) | set;
    }
}

// No braces are expected; reading runs to the end of the text, or stops early at a "}".
void CLxStyleSheet::ApplyInline(std::string_view declarations, uint32_t& flags, Effect& effect) {
    std::vector<std::string> names;
    std::vector<std::string> values;
    size_t pos = 0;
    ReadDeclarations(declarations, pos, names, values);
    Apply(names, values, flags, effect);
}
