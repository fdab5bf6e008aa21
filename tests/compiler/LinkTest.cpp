/** @file LinkTest.cpp
 ** Link anchors and references: their records, order, checks and messages. **/
#include <gtest/gtest.h>

#include "CompilerTestSupport.h"
#include "LinkRecList.h"

namespace {

using Named = HdbNamedRecord;

// links holds the expected records as {position, name}. warnings is the exact list of warning
// texts, in order.
struct LinkCase {
    const char* name;
    std::string oml;
    std::vector<Named> links;
    std::vector<std::string> warnings;
};

TEST(Links, AnchorsBecomeLinkRecords) {
    // Positions count decoded bytes: \a233 and \a000 each count as one byte. So the anchor after
    // "\a233" lands at 31 rather than 35. In "text\Q="end"", the text is 12 bytes, so the position
    // is held at 12. Names are stored in lower case, and \a000 is dropped from "a\a000b".
    const LinkCase cases[] = {
        // The position is one beyond the first character after the anchor's closing quote.
        {"anchor", "ab\\Q=\"Sec\"xyz", {{11, "sec"}}, {}},
        {"reference before its anchor",
         "\\q=\"#Later\"see\\q and \\Q=\"LATER\"here",
         {{32, "later"}},
         {}},
        {"reference after its anchor", "\\Q=\"a\"x \\q=\"#a\"back\\q", {{7, "a"}}, {}},
        {"sorted by name in byte order",
         "\\Q=\"b\"1 \\Q=\"a\"2 \\Q=\"C\"3 \\Q=\"\\a233\"4 \\Q=\"B2\"5",
         {{15, "a"}, {7, "b"}, {40, "b2"}, {23, "c"}, {31, "\xE9"}},
         {}},
        {"second definition warns, the first place wins",
         "\\Q=\"a\"x \\Q=\"A\"y",
         {{7, "a"}},
         {"Link \"a\" defined more than once"}},
        {"undefined reference warns and is not written",
         "\\Q=\"here\"x \\q=\"#nowhere\"text\\q \\q=\"#Nowhere\"again\\q",
         {{10, "here"}},
         {"Link \"nowhere\" has not been defined"}},
        {"anchor at the end of the text stays inside it", "text\\Q=\"end\"", {{12, "end"}}, {}},
        {"empty name", "\\Q=\"\"x", {{6, ""}}, {}},
        {"a NUL byte cannot be part of a name", "\\Q=\"a\\a000b\"x", {{9, "ab"}}, {}},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRun run;
        CompileOml(c.oml, run);
        ASSERT_TRUE(run.written) << run.log.Texts(LxLogLevel::Error).front();
        EXPECT_EQ(run.book->links, c.links);
        // The header count must agree with the records read back.
        EXPECT_EQ(run.book->bookHeader.linkCount, c.links.size());
        // An undefined name referred to twice, in different cases, gives a single warning with the
        // name in lower case.
        EXPECT_EQ(run.log.Texts(LxLogLevel::Warning), c.warnings);
    }
}

TEST(Links, WarningsCarryTheLineOfTheirTag) {
    CompileRun run;
    CompileOml("one\n\\q=\"#x\"ref\\q\n\\Q=\"y\"\n\n\\Q=\"Y\"", run);
    ASSERT_TRUE(run.written);
    const std::vector<LogEntry> twice = run.log.Find("Link \"y\" defined more than once");
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].line, 5u);
    // file holds the path of the OML being compiled.
    EXPECT_EQ(twice[0].file, run.inputPath);
    const std::vector<LogEntry> undefined = run.log.Find("Link \"x\" has not been defined");
    ASSERT_EQ(undefined.size(), 1u);
    EXPECT_EQ(undefined[0].level, LxLogLevel::Warning);
    EXPECT_EQ(undefined[0].line, 2u);
}

TEST(Links, NamesNeverDefinedAreReportedInTheOrderOfTheText) {
    // The records are sorted by name; the warnings follow the first reference of each name.
    CompileRun run;
    CompileOml(
        "\\q=\"#zeta\"z\\q\n\\Q=\"mid\"\n\\q=\"#Alpha\"a\\q \\q=\"#zeta\"z\\q\n"
        "\\q=\"#beta\"b\\q",
        run);
    ASSERT_TRUE(run.written);
    std::vector<std::pair<std::string, uint32_t>> undefined;
    for (const LogEntry& e : run.log.Find("has not been defined")) {
        undefined.emplace_back(e.text, e.line);
    }
    EXPECT_EQ(undefined, (std::vector<std::pair<std::string, uint32_t>>{
                             {"Link \"zeta\" has not been defined", 1},
                             {"Link \"alpha\" has not been defined", 3},
                             {"Link \"beta\" has not been defined", 4}}));
    EXPECT_EQ(run.book->links, (std::vector<Named>{{23, "mid"}}));
}

struct LinkErrorCase {
    const char* name;
    std::string oml;
    std::string error;
};

TEST(Links, BadAnchorsAndReferencesAreErrors) {
    const std::string long81(81, 'n');
    const LinkErrorCase cases[] = {
        {"anchor without equals", "\\Qname",
         "Link syntax incorrect.  You have '\\Qname' and it should be \\Q=\""},
        {"reference without hash", "\\q=\"name\"x\\q",
         "Link syntax incorrect.  You have '\\q=\"name\"x\\q' and it should be \\q=\"#"},
        {"return in an anchor", "\\Q=\"a\nb\"",
         "Returns are not permitted in link anchors.  See 'a\nb\"'."},
        {"return in a reference", "\\q=\"#a\nb\"x\\q",
         "Returns are not permitted in link references.  See '#a\nb\"x\\q'."},
        {"anchor of 81 characters", "\\Q=\"" + long81 + "\"",
         "Link is longer than 80 characters: \"" + std::string(40, 'n') + "\""},
        {"reference of 81 characters", "\\q=\"#" + long81 + "\"x\\q",
         "Link reference is longer than 80 characters: \"" + std::string(40, 'n') + "\""},
        {"footnote in a reference", "\\q=\"#a\"x\\Fn=\"f\"y\\Fn\\q",
         "Illegal tag \"\\F\" in link reference to \"a\""},
        {"index in a reference", "\\q=\"#a\"x\\Iy\\I\\q",
         "Illegal tag \"\\I\" in link reference to \"a\""},
        {"chapter in a reference", "\\q=\"#a\"x\\X1y\\X1\\q",
         "Illegal tag \"\\X\" in link reference to \"a\""},
        {"plate in a reference", "\\q=\"#a\"x\\dy\\q",
         "Illegal tag \"\\d\" in link reference to \"a\""},
        {"image in a reference", "\\q=\"#a\"x\\m=\"p.png\"\\q",
         "Illegal tag \"\\m\" in link reference to \"a\""},
        {"rule in a reference", "\\q=\"#a\"x\\w=\"5%\"\\q",
         "Illegal tag \"\\w\" in link reference to \"a\""},
        {"new chapter in a reference", "\\q=\"#a\"x\\xy\\x\\q",
         "Illegal tag \"\\x\" in link reference to \"a\""},
        {"sidebar in a reference", "\\q=\"#a\"x\\Sd=\"s\"y\\Sd\\q",
         "Illegal tag \"\\Sd\" in link reference to \"a\""},
    };
    for (const LinkErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRun run;
        CompileOml("\\Q=\"a\" " + c.oml, run);
        EXPECT_FALSE(run.written);
        const std::vector<LogEntry> found = run.log.Find(c.error);
        // Find matches by substring, so the check below makes sure the text is the whole message.
        ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(run.log.Texts(LxLogLevel::Error));
        EXPECT_EQ(found[0].text, c.error);
        EXPECT_EQ(found[0].level, LxLogLevel::Error);
        EXPECT_EQ(found[0].line, 1u);
    }
}

// Unlike the tags refused above, \i inside a reference compiles without any error.
TEST(Links, ABoldStyleTagInAReferenceIsAllowed) {
    CompileRun run;
    CompileOml("\\q=\"#a\"x\\iy\\i\\q \\Q=\"a\"", run);
    EXPECT_TRUE(run.written);
    EXPECT_EQ(run.log.Count(LxLogLevel::Error), 0u);
}

// Enter returns Added for a new name and Known for one seen before with nothing new. It returns
// Defined when an undefined name gets a position, and Duplicate when a defined name is given a
// different position. "nAme" at 20 repeats the definition already held, so it is Known.
TEST(LinkRecList, NamesAreFoundWithoutRegardToCaseAndKeepTheirFirstPlace) {
    LinkRecList list;
    EXPECT_EQ(list.Enter("Name", LinkRecList::kUndefined, 0), LinkRecList::EnterResult::Added);
    EXPECT_EQ(list.Enter("NAME", LinkRecList::kUndefined, 4), LinkRecList::EnterResult::Known);
    EXPECT_EQ(list.Enter("name", 20, 8), LinkRecList::EnterResult::Defined);
    EXPECT_EQ(list.Enter("nAme", 20, 8), LinkRecList::EnterResult::Known);
    EXPECT_EQ(list.Enter("naMe", 30, 9), LinkRecList::EnterResult::Duplicate);
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].position, 20u);
    EXPECT_EQ(list.Entries()[0].name, "name");
}

TEST(Links, ThousandsOfLinksAreSortedAndWritten) {
    std::string oml;
    // The 3000 references each come before their anchor, in a different case and in descending
    // order, so all must resolve and the sort must reorder them.
    for (int i = 2999; i >= 0; --i) {
        oml += "\\q=\"#n" + std::to_string(i) + "\"r\\q \\Q=\"N" + std::to_string(i) + "\"a\n";
    }
    CompileRun run;
    CompileOml(oml, run);
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.log.Count(LxLogLevel::Warning), 0u);
    const std::vector<Named> links = run.book->links;
    ASSERT_EQ(links.size(), 3000u);
    // Strictly ascending names also show that no name is stored twice.
    for (size_t i = 1; i < links.size(); ++i) ASSERT_LT(links[i - 1].name, links[i].name);
}

// A failed compile must log at least one error. A written one must end with "Done." and read back
// whole.
TEST(Links, BadInputNeverCrashes) {
    std::vector<std::pair<std::string, std::string>> inputs = {
        {"anchor cut off", "\\Q=\""},
        {"anchor cut after equals", "\\Q="},
        {"reference cut off", "\\q=\"#"},
        {"reference cut after hash", "x\\q=\"#abc"},
        {"reference never closed", "\\q=\"#a\"text \\Q=\"a\""},
        {"huge anchor", "\\Q=\"" + std::string(100000, 'a') + "\""},
        {"huge reference", "\\q=\"#" + std::string(100000, 'a')},
        {"anchors on every line",
         [] {
             std::string s;
             // 2000 definitions of the same name exercise the duplicate warning at scale.
             for (int i = 0; i < 2000; ++i) s += "\\Q=\"same\"\n";
             return s;
         }()},
    };
    // This builds an anchor holding every byte from 1 to 255 except the quote, followed by a
    // reference to the same bytes. Either outcome is accepted.
    std::string binary = "\\Q=\"";
    for (int c = 1; c < 256; ++c) {
        if (c != '"') binary += static_cast<char>(c);
    }
    inputs.push_back({"binary anchor", binary + "\"x \\q=\"#" + binary.substr(4) + "\"y\\q"});
    for (const auto& [name, oml] : inputs) {
        SCOPED_TRACE(name);
        CompileRun run;
        CompileOml(oml, run);
        if (!run.written) {
            EXPECT_GT(run.log.Count(LxLogLevel::Error), 0u);
        } else {
            EXPECT_EQ(run.log.Entries().back().text, "Done.");
            // Every link record is read back whole, its name at most as long as allowed.
            EXPECT_TRUE(run.book.Loaded());
            for (const Named& link : run.book->links) EXPECT_LE(link.name.size(), kHdbMaxName);
        }
    }
}

}  // namespace
