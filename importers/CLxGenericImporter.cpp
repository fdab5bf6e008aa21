/** @file CLxGenericImporter.cpp
 ** Parsing a rule text and applying its rules. **/
#include "CLxGenericImporter.h"

#include <string_view>

// Each rule starts at a "\rs=" and takes the first "\rr=" after it; the pattern stops at the first
// CR after "\rs=", which comes no later than that "\rr=". Parsing resumes at the replacement's
// ending CR, so that CR can open the next "\rs=".
CLxGenericImporter::CLxGenericImporter(const char* ruleText) {
    if (ruleText == nullptr) return;
    const std::string_view text(ruleText);
    size_t position = 0;
    for (;;) {
        const size_t s = text.find("\rs=", position);
        if (s == std::string_view::npos) break;
        const size_t r = text.find("\rr=", s + 3);
        if (r == std::string_view::npos) break;
        const size_t patternStart = s + 3;
        const size_t patternEnd = text.find('\r', patternStart);  // at most r
        const size_t replacementStart = r + 3;
        size_t replacementEnd = text.find('\r', replacementStart);
        if (replacementEnd == std::string_view::npos) replacementEnd = text.size();
        m_rules.push_back(std::make_unique<CLxRewriteRule>(
            text.substr(patternStart, patternEnd - patternStart),
            text.substr(replacementStart, replacementEnd - replacementStart)));
        position = replacementEnd;
    }
}

void CLxGenericImporter::ApplyRules(std::string& text) {
    // Bounded by the text the list started from, so that rules growing one after another
    // cannot multiply it either.
    const size_t start = text.size();
    // Guarded against overflow: a 1000-byte text gets 1000 * 4 + 1048576 = 1052576, and a text too
    // large to scale gets SIZE_MAX.
    const size_t maxSize = start > (SIZE_MAX - kGrowthSlack) / kGrowthFactor
                               ? SIZE_MAX
                               : start * kGrowthFactor + kGrowthSlack;
    ApplyRules(text, maxSize);
}

void CLxGenericImporter::ApplyRules(std::string& text, size_t maxSize) {
    // Every rule is checked against the same bound, fixed before the first rule ran.
    for (const std::unique_ptr<CLxRewriteRule>& rule : m_rules) rule->Apply(text, maxSize);
}

std::unique_ptr<CMemBuffer> CLxGenericImporter::convert(const CMemBuffer& input) {
    std::string text;
    // Empty input leaves `text` empty without reading Data().
    if (input.Size() > 0) text.assign(reinterpret_cast<const char*>(input.Data()), input.Size());
    ApplyRules(text);
    // A text too long for a buffer's 32-bit size gives null.
    if (text.size() > UINT32_MAX - 1) return nullptr;
    auto output = std::make_unique<CMemBuffer>(static_cast<uint32_t>(text.size()));
    // A failed append gives null rather than a partial buffer.
    if (!output->Append(text.data(), static_cast<uint32_t>(text.size()))) return nullptr;
    return output;
}
