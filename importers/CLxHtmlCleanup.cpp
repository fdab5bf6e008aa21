/** @file CLxHtmlCleanup.cpp
 ** The HTML clean-up pipeline and its hand-written passes. **/
#include "CLxHtmlCleanup.h"

#include <cstdint>

#include "LxBuiltinRuleSets.h"

CLxHtmlCleanup::CLxHtmlCleanup()
    : m_set1(kLxHtmlRuleSet1),
      m_set2(kLxHtmlRuleSet2),
      m_set3(kLxHtmlRuleSet3),
      m_set4(kLxHtmlRuleSet4) {}

// Spaces are collapsed before each line-feed pass because RemoveSpaceAfterLineFeeds drops only one
// space and RemoveSpacesBeforeLineFeeds only the space right before the LF, so a single run of
// spaces has to be left for them to remove it whole.
void CLxHtmlCleanup::Run(std::string& oml) {
    m_set1.ApplyRules(oml);
    CollapseSpaces(oml);
    RemoveSpaceAfterLineFeeds(oml);
    m_set2.ApplyRules(oml);
    CollapseSpaces(oml);
    RemoveSpacesBeforeLineFeeds(oml);
    m_set3.ApplyRules(oml);
    CollapseSpaces(oml);
    CollapseBlankLines(oml);
    m_set4.ApplyRules(oml);
}

bool CLxHtmlCleanup::Run(CMemBuffer& oml) {
    std::string text;
    if (oml.Size() > 0) text.assign(reinterpret_cast<const char*>(oml.Data()), oml.Size());
    Run(text);
    // Text longer than UINT32_MAX - 1 bytes is refused, because CMemBuffer sizes are 32-bit.
    if (text.size() > UINT32_MAX - 1) return false;
    // Sizing first keeps `oml` intact if the memory for the result cannot be had.
    if (!oml.EnsureCapacity(static_cast<uint32_t>(text.size()))) return false;
    // Clear and Append run only after the capacity is reserved, so this Append is not expected to
    // need new memory.
    oml.Clear();
    return oml.Append(text.data(), static_cast<uint32_t>(text.size()));
}

// Each space is compared with the last byte kept, not the last byte read, so a run of any length
// ends as one space: "a   b" becomes "a b".
void CLxHtmlCleanup::CollapseSpaces(std::string& text) {
    size_t write = 0;
    for (size_t read = 0; read < text.size(); ++read) {
        if (text[read] == ' ' && write > 0 && text[write - 1] == ' ') continue;
        text[write++] = text[read];
    }
    text.resize(write);
}

void CLxHtmlCleanup::RemoveSpaceAfterLineFeeds(std::string& text) {
    size_t write = 0;
    for (size_t read = 0; read < text.size(); ++read) {
        // This compares with the byte read before, not the one kept, so only the first space after
        // an LF goes: "\n  x" becomes "\n x".
        if (text[read] == ' ' && read > 0 && text[read - 1] == '\n') continue;
        text[write++] = text[read];
    }
    text.resize(write);
}

void CLxHtmlCleanup::RemoveSpacesBeforeLineFeeds(std::string& text) {
    size_t write = 0;
    for (size_t read = 0; read < text.size(); ++read) {
        // This looks at the next byte read, so only the space right before the LF goes: "a  \n"
        // becomes "a \n".
        if (text[read] == ' ' && read + 1 < text.size() && text[read + 1] == '\n') continue;
        text[write++] = text[read];
    }
    text.resize(write);
}

void CLxHtmlCleanup::CollapseBlankLines(std::string& text) {
    size_t write = 0;
    for (size_t read = 0; read < text.size(); ++read) {
        // This checks the last two bytes kept, so any run of LFs keeps two: "a\n\n\n\nb" becomes
        // "a\n\nb".
        if (text[read] == '\n' && write >= 2 && text[write - 1] == '\n' &&
            text[write - 2] == '\n') {
            continue;
        }
        text[write++] = text[read];
    }
    text.resize(write);
}

bool LxCleanUpHtmlOml(CMemBuffer& oml) {
    // The rule sets are built on the first call, and every later call uses this same instance and
    // its rule sets.
    static CLxHtmlCleanup cleanup;
    return cleanup.Run(oml);
}
