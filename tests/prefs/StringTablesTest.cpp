/** @file StringTablesTest.cpp
 ** The five string tables: encoding, one line per number, placeholders, fixed numbers. **/
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CLxLocalStringManager.h"
#include "LxResources.h"
#include "LxStringIds.h"
#include "LxStringTable.h"

namespace {

struct Table {
    const char* language;
    uint32_t resource;
};
const Table kTables[] = {
    {"en", kLxResourceStringsEnglish}, {"fr", kLxResourceStringsFrench},
    {"de", kLxResourceStringsGerman},  {"it", kLxResourceStringsItalian},
    {"es", kLxResourceStringsSpanish},
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A table's bytes as compiled into the program.
std::string TableBytes(uint32_t resource) {
    const std::span<const uint8_t> bytes = LxResource(resource);
    return std::string(bytes.begin(), bytes.end());
}

// The strings of a table, cut as the program cuts them.
std::vector<std::u16string> TableLines(uint32_t resource) {
    return LxSplitStringTable(LxResource(resource), u'\n');
}

// A table as the files hold it: UTF-16LE code units, byte-order mark included.
std::u16string DecodeUtf16Le(const std::string& bytes) {
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                              static_cast<uint8_t>(bytes[i + 1]) << 8));
    }
    return units;
}

// The first fault of a table's bytes, or "" when it has none: a table starts with the
// little-endian byte-order mark, holds whole code units and well-formed surrogate pairs, and is
// a sequence of non-empty lines, each ended by CR LF, with no other line break in them.
std::string FindTableFault(const std::string& bytes) {
    if (bytes.size() < 2 || static_cast<uint8_t>(bytes[0]) != 0xFF ||
        static_cast<uint8_t>(bytes[1]) != 0xFE) {
        return "no little-endian byte-order mark";
    }
    if (bytes.size() % 2 != 0) return "odd number of bytes";
    const std::u16string units = DecodeUtf16Le(bytes);
    size_t lineStart = 1;
    for (size_t i = 1; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) {
                return "unpaired high surrogate at unit " + std::to_string(i);
            }
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return "unpaired low surrogate at unit " + std::to_string(i);
        } else if (unit == u'\r') {
            if (i + 1 >= units.size() || units[i + 1] != u'\n') {
                return "CR without LF at unit " + std::to_string(i);
            }
            if (i == lineStart) return "empty line at unit " + std::to_string(i);
            ++i;
            lineStart = i + 1;
        } else if (unit == u'\n' || unit == 0x2028) {
            return "line break without CR at unit " + std::to_string(i);
        }
    }
    if (lineStart != units.size()) return "last line not ended by CR LF";
    return "";
}

// The placeholder digits of a text; a '^' that is not followed by 1 to 4 is returned as 0.
std::set<int> Placeholders(const std::u16string& text) {
    std::set<int> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'^') continue;
        const bool digit = i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'4';
        found.insert(digit ? text[i + 1] - u'0' : 0);
        if (digit) ++i;
    }
    return found;
}

std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t unit : text) out += unit < 0x80 ? static_cast<char>(unit) : '?';
    return out;
}

std::string Bytes(std::u16string units) {
    std::string bytes;
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

TEST(StringTables, FaultFinderCatchesBrokenTables) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;  // start of the expected message; "" for a sound table
    };
    const Case cases[] = {
        {"sound table", Bytes(u"\uFEFFOK\r\n^1 Copy\r\n"), ""},
        {"surrogate pair", Bytes(u"\uFEFF\xD83D\xDE00\r\n"), ""},
        {"no byte-order mark", Bytes(u"OK\r\n"), "no little-endian"},
        {"big-endian mark", "\xFE\xFF" + Bytes(u"OK\r\n"), "no little-endian"},
        {"odd byte count", Bytes(u"\uFEFFOK\r\n") + "x", "odd number"},
        {"lone high surrogate",
         Bytes(u"\uFEFFa\xD800"
               u"b\r\n"),
         "unpaired high"},
        {"high surrogate at the end", Bytes(u"\uFEFFab\r\n\xD800"), "unpaired high"},
        {"lone low surrogate", Bytes(u"\uFEFFa\xDC00\r\n"), "unpaired low"},
        {"empty line", Bytes(u"\uFEFFOK\r\n\r\nNo\r\n"), "empty line"},
        {"empty first line", Bytes(u"\uFEFF\r\nOK\r\n"), "empty line"},
        {"LF only", Bytes(u"\uFEFFOK\nNo\r\n"), "line break without CR"},
        {"CR only", Bytes(u"\uFEFFOK\rNo\r\n"), "CR without LF"},
        {"line separator", Bytes(u"\uFEFFOK\u2028No\r\n"), "line break without CR"},
        {"no final line end", Bytes(u"\uFEFFOK\r\nNo"), "last line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fault = FindTableFault(c.bytes);
        if (*c.fault == '\0') {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
        }
    }
    EXPECT_EQ(Placeholders(u"^2 of ^1, ^1"), (std::set<int>{1, 2}));
    EXPECT_EQ(Placeholders(u"50^% and ^"), (std::set<int>{0}));
}

// The program's tables themselves: each is sound, and the loader's cut gives one string per
// number, the same count in every language.
TEST(StringTables, EveryTableIsWellFormedAndHasOneStringPerNumber) {
    for (const Table& table : kTables) {
        SCOPED_TRACE(table.language);
        const std::string bytes = TableBytes(table.resource);
        ASSERT_FALSE(bytes.empty()) << "table not compiled into the program";
        EXPECT_EQ(FindTableFault(bytes), "");
        EXPECT_EQ(TableLines(table.resource).size(), static_cast<size_t>(kStrCount));
    }
}

TEST(StringTables, EveryStringHasTheEnglishPlaceholders) {
    const std::vector<std::u16string> english = TableLines(kLxResourceStringsEnglish);
    ASSERT_EQ(english.size(), static_cast<size_t>(kStrCount));
    for (const Table& table : kTables) {
        const std::vector<std::u16string> lines = TableLines(table.resource);
        ASSERT_EQ(lines.size(), english.size()) << table.language;
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(std::string(table.language) + " string " + std::to_string(i) + ": " +
                         Narrow(lines[i]));
            const std::set<int> found = Placeholders(lines[i]);
            EXPECT_EQ(found.count(0), 0u) << "'^' that is not a placeholder";
            EXPECT_EQ(found, Placeholders(english[i]));
            const auto blank = [](char16_t unit) { return unit == u' ' || unit == 0xA0; };
            EXPECT_FALSE(blank(lines[i].front()) || blank(lines[i].back()))
                << "starts or ends with a blank";
        }
    }
}

// Looked up as the program does, through the string manager on the English table.
TEST(StringTables, EnglishHoldsTheFixedNumbers) {
    CLxLocalStringManager strings;
    strings.LoadTable(LxResource(kLxResourceStringsEnglish));
    ASSERT_EQ(strings.Count(), static_cast<uint32_t>(kStrCount));
    const auto text = [&](uint32_t number) {
        const CLxString* found = strings.GetString(number);
        return found ? std::u16string(found->Text(), found->Length()) : u"(null)";
    };
    const std::pair<uint32_t, std::u16string> fixed[] = {
        {0, u"OK"},
        {5, u"^1 Copy"},
        {124, u"Undo"},
        {168, u"Ctrl"},
        {169, u"Shift"},
        {170, u"Alt"},
        {277, u"Choose an anchor to link to"},
        {278, u"Rule Width"},
        {290, u"Clear Menu"},
    };
    for (const auto& [number, expected] : fixed) {
        SCOPED_TRACE(number);
        EXPECT_EQ(text(number), expected);
    }
    // The names the code uses point at the texts they are named after.
    const std::pair<uint32_t, std::u16string> named[] = {
        {kStrOK, u"OK"},
        {kStrCopyOf, u"^1 Copy"},
        {kStrMenuUndo, u"Undo"},
        {kStrKeyCtrl, u"Ctrl"},
        {kStrKeyShift, u"Shift"},
        {kStrKeyAlt, u"Alt"},
        {kStrPanelChooseAnchor, u"Choose an anchor to link to"},
        {kStrPanelRuleWidth, u"Rule Width"},
        {kStrMenuClearRecent, u"Clear Menu"},
        {kStrUntitled, u"untitled"},
        {kStrRevertQuestion, u"Revert to saved version of \"^1\"?"},
        {kStrReplacedOne, u"Replaced 1 occurrence."},
        {kStrInspectorNoFiles, u"<No files open>"},
        {kStrLineRule, u"Horizontal Rule: ^1%"},
    };
    for (const auto& [number, expected] : named) {
        SCOPED_TRACE(number);
        EXPECT_EQ(text(number), expected);
    }
    // Placeholders are filled in the order the header notes.
    const CLxString three(u"3"), depth(u"2"), title(u"Prologue");
    const CLxString* replaced = strings.FormatString(kStrReplacedMany, &three);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(std::u16string(replaced->Text(), replaced->Length()), u"Replaced 3 occurrences.");
    const CLxString* heading = strings.FormatString(kStrLineHeading, &depth, &title);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(std::u16string(heading->Text(), heading->Length()), u"Heading 2: \"Prologue\"");
}

// Every number the header names lies inside the tables, and no two names share a number.
TEST(StringTables, HeaderNamesOnlyNumbersInsideTheTables) {
    const std::string header = ReadFile(std::string(FOLIAN_SOURCE_DIR) + "/prefs/LxStringIds.h");
    ASSERT_FALSE(header.empty());
    const std::regex entry(R"(\b(kStr\w+) = (\d+),)");
    std::map<int, std::string> byNumber;
    int count = -1;
    for (std::sregex_iterator it(header.begin(), header.end(), entry), end; it != end; ++it) {
        const std::string name = (*it)[1];
        const int number = std::stoi((*it)[2]);
        if (name == "kStrCount") {
            count = number;
            continue;
        }
        SCOPED_TRACE(name);
        EXPECT_LT(number, kStrCount);
        EXPECT_TRUE(byNumber.emplace(number, name).second) << "also " << byNumber[number];
    }
    EXPECT_EQ(count, kStrCount);
    EXPECT_GT(byNumber.size(), 250u);
}
