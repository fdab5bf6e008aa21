/** @file fuzz_rewrite_rules.cpp
 ** Fuzz target: a rule text from the input's first part applied to the rest, then the HTML
 ** clean-up pipeline over the rest. **/
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CLxGenericImporter.h"
#include "CLxHtmlCleanup.h"
#include "CMemBuffer.h"
#include "FuzzSupport.h"
#include "LxPosixPlatform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LxUsePosixPlatform();
    FuzzSilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The rules run up to the first NUL byte; the text is everything after it.
    const uint8_t* split = static_cast<const uint8_t*>(memchr(data, 0, size));
    size_t ruleLength = split ? static_cast<size_t>(split - data) : size;
    std::string rules(reinterpret_cast<const char*>(data), ruleLength);
    std::string text;
    if (split) text.assign(reinterpret_cast<const char*>(split + 1), size - ruleLength - 1);

    // Rule texts are the program's own, so rules are tried one by one on a fresh copy of the
    // text: chained, a few hostile rules (an empty pattern with a long replacement) multiply
    // the text without bound, which says nothing about the engine. For the same reason a rule is
    // skipped when its output could pass 64 MiB: a group in a lookahead can copy the rest of the
    // text at every byte, so the bound is the text's size squared times the replacement's.
    CLxGenericImporter importer(rules.c_str());
    for (size_t i = 0; i < importer.RuleCount(); ++i) {
        CLxRewriteRule& rule = importer.Rule(i);
        const size_t n = text.size() + 1;
        if (n > 8192 || n * n * (rule.Replacement().size() + 1) > (size_t{64} << 20)) continue;
        std::string copy = text;
        LxRuleResult result = rule.Apply(copy);
        if (result != LxRuleResult::Rewritten && copy != text) abort();  // left as it was
    }

    // The list chained as the importer runs it: the text may grow, but never past the bound.
    // The bound is the importer's factor with a small allowance instead of its 1 MiB, which
    // every growing rule would fill before it is dropped, and which would slow each run down.
    const size_t bound = text.size() * CLxGenericImporter::kGrowthFactor + 4096;
    std::string chained = text;
    importer.ApplyRules(chained, bound);
    if (chained.size() > bound) abort();

    // The clean-up pipeline with its built-in rules is what untrusted HTML goes through.
    CMemBuffer oml;
    if (!oml.Append(text.data(), static_cast<uint32_t>(text.size()))) return 0;
    LxCleanUpHtmlOml(oml);
    return 0;
}
