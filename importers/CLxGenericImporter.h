/** @file CLxGenericImporter.h
 ** An importer that applies an ordered list of rewrite rules, parsed from a rule text. **/
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CLxImporter.h"
#include "CLxRewriteRule.h"

// A rule text is a run of rules, each "\rs=PATTERN\rr=REPLACEMENT", ending with "\r". A pattern
// runs to the next CR, a replacement to the next CR or the end; parsing stops at the first
// "\rs=" without a "\rr=" after it. Rules whose pattern does not compile stay in the list,
// inactive.
class CLxGenericImporter : public CLxImporter {
public:
    // `ruleText` is NUL-terminated; null gives an importer without rules.
    explicit CLxGenericImporter(const char* ruleText);

    std::unique_ptr<CMemBuffer> convert(const CMemBuffer& input) override;

    // The text a rule list produces may grow to this many times its size at the start of the
    // list, plus kGrowthSlack bytes; a rule that would pass that is skipped and changes nothing.
    static constexpr size_t kGrowthFactor = 4;
    static constexpr size_t kGrowthSlack = 1024 * 1024;

    // Applies every rule in list order to the whole of `text`.
    void ApplyRules(std::string& text);
    // The same with the bound given: a rule whose output would pass `maxSize` bytes is skipped.
    void ApplyRules(std::string& text, size_t maxSize);

    size_t RuleCount() const { return m_rules.size(); }
    // The rule at `index` (less than RuleCount()), in the order of the rule text.
    CLxRewriteRule& Rule(size_t index) { return *m_rules[index]; }

private:
    std::vector<std::unique_ptr<CLxRewriteRule>> m_rules;
};
