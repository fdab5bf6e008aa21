/** @file CLxStyleSheet.h
 ** The small CSS subset the HTML importer understands: rules of selectors and declarations. **/
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Rules by selector, each with parallel lists of property names and values. Only five
// declarations have an effect (text-align, font-style, font-weight, font-variant and
// page-break-before); the others are kept but ignored when applied. Each of the five clears
// some style bits and sets others, so a rule's declarations come down to one mask of bits to
// clear and one to set, kept with the rule: applying a rule costs the same however many
// declarations (repeated rules included) it gathered.
class CLxStyleSheet {
public:
    // Names and values longer than this are cut.
    static constexpr uint32_t kMaxTokenLength = 255;

    struct Rule {
        std::string selector;
        std::vector<std::string> names;
        std::vector<std::string> values;
        // What the declarations do together: flags = (flags & ~clear) | set.
        uint32_t clear = 0;
        uint32_t set = 0;
        bool pageBreak = false;
    };

    // What applying declarations did beyond the style flags.
    struct Effect {
        bool pageBreak = false;
    };

    // Adds the rules of a CSS text (a style element's content or a linked ".css" file). Text
    // that never closes a block or comment ends the reading without harm.
    void Read(std::string_view css);
    void Clear() { m_rules.clear(); }

    // The rule of a selector, compared without regard to case; null when there is none.
    const Rule* Find(std::string_view selector) const;
    // The rules, by selector in byte order.
    const std::map<std::string, Rule, std::less<>>& Rules() const { return m_rules; }

    // Applies the declarations of one selector to style flags; false when there is no rule.
    bool ApplySelector(std::string_view selector, uint32_t& flags, Effect& effect) const;

    // Applies declarations to style flags: a rule's lists, or the inline text of a style
    // attribute ("name: value; ...").
    static void Apply(const std::vector<std::string>& names, const std::vector<std::string>& values,
                      uint32_t& flags, Effect& effect);
    static void ApplyInline(std::string_view declarations, uint32_t& flags, Effect& effect);

    // Reads declarations from `pos` up to a "}" or the end, appending to the two lists; `pos`
    // is left after the "}".
    static void ReadDeclarations(std::string_view css, size_t& pos, std::vector<std::string>& names,
                                 std::vector<std::string>& values);

private:
    // What one declaration does: the bits it clears and sets, and whether it breaks the page.
    static void DeclarationEffect(const std::string& name, const std::string& value,
                                  uint32_t& clear, uint32_t& set, bool& pageBreak);

    std::map<std::string, Rule, std::less<>> m_rules;
};
