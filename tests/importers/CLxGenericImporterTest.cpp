/** @file CLxGenericImporterTest.cpp
 ** Tests of the generic importer: rule-text parsing, rule order, convert and import. **/
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CLxFile.h"
#include "CLxGenericImporter.h"
#include "TempFolder.h"

namespace {

using RulePairs = std::vector<std::pair<std::string, std::string>>;

struct ParseCase {
    const char* name;
    std::string ruleText;
    RulePairs expected;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RuleTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RuleTextTest, ParsesRulesInOrder) {
    CLxGenericImporter importer(GetParam().ruleText.c_str());
    RulePairs rules;
    for (size_t i = 0; i < importer.RuleCount(); ++i) {
        rules.emplace_back(importer.Rule(i).Pattern(), importer.Rule(i).Replacement());
    }
    EXPECT_EQ(rules, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RuleTextTest,
    ::testing::Values(ParseCase{"TwoRules", "\rs=a\rr=b\rs=c\rr=d\r", {{"a", "b"}, {"c", "d"}}},
                      ParseCase{"SpacesKept", "\rs= a \rr= b \r", {{" a ", " b "}}},
                      ParseCase{"EmptyParts", "\rs=\rr=\r", {{"", ""}}},
                      ParseCase{"ReplacementToEnd", "\rs=a\rr=b", {{"a", "b"}}},
                      ParseCase{"LineFeedsBelongToParts", "\rs=a\nb\rr=\nc\r", {{"a\nb", "\nc"}}},
                      ParseCase{"StopsWithoutReplacement", "\rs=a\rr=b\rs=c\r", {{"a", "b"}}},
                      ParseCase{"NoLeadingCarriageReturn", "s=a\rr=b\r", {}},
                      ParseCase{"Empty", "", {}},
                      // The pattern ends at its CR; the replacement is the next CR r= after it.
                      ParseCase{"JunkBetweenParts", "\rs=a\rjunk\rr=b\r", {{"a", "b"}}}),
    [](const auto& info) { return info.param.name; });

TEST(GenericImporterTest, NullRuleTextHasNoRules) {
    CLxGenericImporter importer(nullptr);
    EXPECT_EQ(importer.RuleCount(), 0u);
}

std::unique_ptr<CMemBuffer> BufferOf(const std::string& text) {
    auto buffer = std::make_unique<CMemBuffer>();
    buffer->Append(text.data(), static_cast<uint32_t>(text.size()));
    return buffer;
}

std::string TextOf(const CMemBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

// Each rule runs over the output of the one before it; an inactive rule between them is skipped.
TEST(GenericImporterTest, ConvertAppliesRulesInOrderToACopy) {
    CLxGenericImporter importer("\rs=a\rr=b\rs=(\rr=z\rs=b+\rr=c\r");
    ASSERT_EQ(importer.RuleCount(), 3u);
    EXPECT_FALSE(importer.Rule(1).IsActive());
    auto input = BufferOf("aab(");
    std::unique_ptr<CMemBuffer> output = importer.convert(*input);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(TextOf(*output), "c(");
    EXPECT_EQ(TextOf(*input), "aab(");
}

TEST(GenericImporterTest, EmptyInputGivesEmptyOutput) {
    CLxGenericImporter importer("\rs=x*\rr=\r");
    CMemBuffer empty;
    std::unique_ptr<CMemBuffer> output = importer.convert(empty);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->Size(), 0u);
}

class ImportFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.Made()); }

    TempFolder m_folder;
    const std::string m_path = m_folder.File("input.txt");
};

TEST_F(ImportFileTest, ReadsFileAppendsNulAndConverts) {
    {
        std::ofstream out(m_path, std::ios::binary);
        out << "one\r\ntwo";
    }
    CLxGenericImporter importer("\rs=\\r$\rr=\r");
    std::unique_ptr<CMemBuffer> output = importer.import(CLxFile(m_path));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(TextOf(*output), std::string("one\ntwo\0", 8));
}

TEST_F(ImportFileTest, MissingFileGivesNull) {
    CLxGenericImporter importer("\rs=a\rr=b\r");
    EXPECT_EQ(importer.import(CLxFile(m_path + ".missing")), nullptr);
}

// Rules that each multiply the text cannot compound: the list's output stays within a fixed
// multiple of the text it started from, the rule that would pass it is skipped whole, and the
// rules after it still run.
TEST(GenericImporterTest, GrowingRulesAreBoundedByTheStartingText) {
    std::string ruleText;
    const std::string replacement(100, 'r');
    for (int i = 0; i < 10; ++i) ruleText += "\rs=\rr=" + replacement;
    ruleText += "\rs=q\rr=Q\r";
    CLxGenericImporter importer(ruleText.c_str());
    ASSERT_EQ(importer.RuleCount(), 11u);
    std::string text(1000, 'q');
    importer.ApplyRules(text);
    // Only the first rule fits: 1000 bytes with 1001 replacements of 100 bytes.
    ASSERT_EQ(text.size(), 1000u + 1001u * 100u);
    EXPECT_LE(text.size(), 1000 * CLxGenericImporter::kGrowthFactor +
                               CLxGenericImporter::kGrowthSlack);
    EXPECT_EQ(text.find('q'), std::string::npos);
    EXPECT_EQ(text.substr(100, 1), "Q");
}

}  // namespace
