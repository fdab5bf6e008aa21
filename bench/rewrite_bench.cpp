/** @file rewrite_bench.cpp
 ** Benchmark driver for the HTML clean-up pipeline: makes the input, runs the pipeline, and
 ** writes the same substitutions as a perl program for the side-by-side comparison. **/
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "BenchSupport.h"
#include "CLxHtmlCleanup.h"
#include "CLxRewriteRule.h"
#include "LxBuiltinRuleSets.h"
#include "LxPosixPlatform.h"

namespace {

// OML as the HTML importer leaves it: prose lines with spaces around tags, lone style tags,
// empty toggles, runs of blank lines, spaced ellipses, nested quotes and dashes.
std::string Generate(size_t size) {
    // The generator draws on three pools: words for prose, extras that replace the space after a
    // word, and line fragments that may open a line.
    static const char* const kWords[] = {
        "the",    "a",      "of",      "and",    "to",       "in",      "was",    "that",
        "light",  "sea",    "harbour", "keeper", "evening",  "storm",   "window", "morning",
        "letter", "bridge", "river",   "island", "remember", "quietly", "grey",   "distant"};
    static const char* const kExtras[] = {
        "\\a160",        "\\k\\k",     "  ",           " . . . ",
        " . . . ?",      ". . . ",     "\"  'yes' \"", "\\a147 \\a145",
        "\\a146 \\a148", "\\a151word", " \\a151 ",     "\\a151 \"",
        "\\B \\B",       "\\i \\i",    " \\B",         " \\i"};
    static const char* const kLines[] = {
        "\\c  ",    "\\i   ", "\\q=\"#note\"  ", "\\c \\q=\"#a\" ", "\\c \\c\n", " \\c\n",
        "\\c\\B\n", "\\r\n",  "\n\n\n",          "  \"\\v",         " \n"};
    // The seed is fixed rather than taken from the clock.
    BenchRandom random(20240611);
    std::string text;
    text.reserve(size + 1024);
    // Text is only added while it is shorter than `size`, so the last line can run past `size`. A
    // size of 0 gives an empty string.
    while (text.size() < size) {
        // One line in four starts with a fragment. Then come 20 plus Next(60) words. After each
        // word, one time in twelve an extra fragment is added in place of the single space.
        if (random.Next(4) == 0) text += kLines[random.Next(std::size(kLines))];
        const uint32_t words = 20 + random.Next(60);
        for (uint32_t w = 0; w < words; ++w) {
            text += kWords[random.Next(std::size(kWords))];
            text += random.Next(12) == 0 ? kExtras[random.Next(std::size(kExtras))] : " ";
        }
        // One line in three ends with "Title\c" and the rest end with "end.". One line in three is
        // also followed by two more newlines, which makes runs of blank lines.
        text += random.Next(3) == 0 ? "Title\\c\n" : "end.\n";
        if (random.Next(3) == 0) text += "\n\n";
    }
    return text;
}

// A rule's pattern and replacement as one perl substitution with /mg.
std::string PerlSubstitution(const CLxRewriteRule& rule) {
    const std::string& pattern = rule.Pattern();
    const std::string& replacement = rule.Replacement();
    // The delimiter is the first of / # ! | ~ % , that does not occur in the pattern. For example,
    // the pattern "a/b" gets '#'.
    char delimiter = 0;
    for (char c : std::string_view("/#!|~%,")) {
        if (pattern.find(c) == std::string::npos) {
            delimiter = c;
            break;
        }
    }
    std::string out = "s";
    out += delimiter;
    // The pattern is copied as it stands except that '@' is backslashed, because perl would
    // otherwise interpolate an array name inside the regex.
    for (char c : pattern) {
        if (c == '@') out += '\\';
        out += c;
    }
    out += delimiter;
    // Backslash, '$', '@' and the delimiter are escaped in the replacement so that perl takes them
    // literally instead of as escapes, variables or the end of the substitution.
    auto literal = [&out, delimiter](char c) {
        if (c == '\\' || c == '$' || c == '@' || c == delimiter) out += '\\';
        out += c;
    };
    // \1 to \9 become ${1} to ${9}. The braces stop a following digit from joining the group
    // number: "\1" then "0" gives ${1}0, not $10. \n, \r and \t stay perl escapes, any other
    // escaped character is taken literally, and a lone trailing backslash is output as "\\".
    for (size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c != '\\' || i + 1 == replacement.size()) {
            literal(c);
            continue;
        }
        const char next = replacement[++i];
        if (next >= '1' && next <= '9') {
            out += "${";
            out += next;
            out += '}';
        } else if (next == 'n') {
            out += "\\n";
        } else if (next == 'r') {
            out += "\\r";
        } else if (next == 't') {
            out += "\\t";
        } else {
            literal(next);
        }
    }
    out += delimiter;
    // With /m, ^ and $ also match at each line start and end. With /g, every match is replaced.
    out += "mg;\n";
    return out;
}

std::string PerlRuleSet(const char* ruleText) {
    CLxGenericImporter importer(ruleText);
    std::string out;
    // Translates every rule of the rule text, in the importer's order, into one substitution line
    // each.
    for (size_t i = 0; i < importer.RuleCount(); ++i) out += PerlSubstitution(importer.Rule(i));
    return out;
}

// The pipeline in perl: the rule sets translated, the hand-written passes written directly.
std::string PerlProgram() {
    // Between the four rule sets come the hand-written passes. tr/ //s squeezes each run of spaces
    // to one. Then come, in turn, dropping a space after a newline, dropping a space before a
    // newline, and collapsing three or more newlines to two.
    return PerlRuleSet(kLxHtmlRuleSet1) + "tr/ //s;\ns/\\n /\\n/g;\n" +
           PerlRuleSet(kLxHtmlRuleSet2) + "tr/ //s;\ns/ (?=\\n)//g;\n" +
           PerlRuleSet(kLxHtmlRuleSet3) + "tr/ //s;\ns/\\n\\n\\n+/\\n\\n/g;\n" +
           PerlRuleSet(kLxHtmlRuleSet4);
}

bool ReadFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    // Returns false only when the file cannot be opened. The whole file is read in binary mode.
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    out = content.str();
    return true;
}

bool WriteText(const char* path, const std::string& text) {
    return WriteBenchFile(path, text.data(), text.size());
}

int Usage() {
    std::fprintf(stderr,
                 "usage: folian_rewrite_bench generate FILE [MB]\n"
                 "       folian_rewrite_bench perl FILE\n"
                 "       folian_rewrite_bench run INPUT OUTPUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    LxUsePosixPlatform();
    if (argc < 3) return Usage();
    const std::string_view command = argv[1];
    if (command == "generate") {
        // The size defaults to 10 MB. An argument that is not a number parses as 0, which produces
        // an empty file.
        const size_t megabytes = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 10;
        return WriteText(argv[2], Generate(megabytes * 1024 * 1024)) ? 0 : 1;
    }
    if (command == "perl") return WriteText(argv[2], PerlProgram()) ? 0 : 1;
    if (command == "run" && argc == 4) {
        std::string text;
        if (!ReadFile(argv[2], text)) return 1;
        // Only the construction of the cleanup and its Run are timed, not reading the input or
        // writing the output.
        const auto start = std::chrono::steady_clock::now();
        CLxHtmlCleanup cleanup;
        cleanup.Run(text);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        std::printf("%.3f\n", elapsed.count());
        // The time is printed before the output is written, so a failed write still reports a time
        // but exits with 1.
        return WriteText(argv[3], text) ? 0 : 1;
    }
    return Usage();
}
