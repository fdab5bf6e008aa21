/** @file ScannerTest.cpp
 ** Tag handling of the scanning passes: style checks, their messages, repairs and bad input. **/
#include <gtest/gtest.h>

#include <filesystem>

#include "CompilerTestSupport.h"
#include "PngTestImages.h"

namespace {

// Holds one input and the exact errors and warnings it must log, in order. The book must be
// written exactly when errors is empty.
struct ScanCase {
    const char* name;
    std::string oml;
    std::vector<std::string> errors;  // without the closing "Errors occurred..." line
    std::vector<std::string> warnings;
};

const char* kPaginationFailed =
    "Errors occurred while paginating the book. No output file generated.";
const char* kNotNormalFont = "This file does not end in the normal font!";

}  // namespace

TEST(Scanner, StyleChecksAndTheirMessages) {
    const ScanCase cases[] = {
        {"plain styles", "\\i\\u\\o\\k\\B text\\B\\k\\o\\u\\i \\Spx\\Sp \\Sbx\\Sb", {}, {}},
        {"\\b then \\B",
         "\\bbold\\b and \\Bstyle\\B \\Bagain\\B",
         {"You can't use \\b and \\B in the same file."},
         {}},
        {"\\B then \\b",
         "\\Bstyle\\B and \\bbold\\b",
         {"You can't use \\b and \\B in the same file."},
         {}},
        // Both the opening and the closing tag stand where the other style is on.
        {"superscript inside subscript",
         "\\Sbx\\Spy\\Sp\\Sb",
         {"Can't have superscript and subscript at the same time!",
          "Can't have superscript and subscript at the same time!"},
         {}},
        {"subscript inside superscript",
         "\\Spx\\Sby",
         {"Can't have superscript and subscript at the same time!"},
         {}},
        {"unknown \\S tag", "ab\\Sx", {"Illegal control code: \\Sx"}, {}},
        {"small caps in superscript",
         "0123456789abcdef\\Spx\\ky\\k\\Sp",
         {"Can't have superscript/subscript and small caps at the same time! Near "
          "\"abcdef\\Spx\\ky\\k\\Sp\""},
         {}},
        {"superscript in small caps is allowed", "\\kx\\Spy\\Sp\\k", {}, {}},
        {"switching alignment",
         "\\cx\\ry\\r",
         {},
         {"Should close alignment tag before switching to another, before \"\\ry\\r\"",
          "Should close alignment tag before switching to another, before \"\\ry\\r\""}},
        {"unknown tag", "a\\Zbc", {"Illegal control code starting at \"\\Zbc\""}, {}},
        {"unknown tag context is 40 bytes",
         "\\Z" + std::string(50, 'q'),
         {"Illegal control code starting at \"\\Z" + std::string(39, 'q') + "\""},
         {}},
        {"lower-case hex in \\U", "\\U00e9 x", {"Error in \\U specification: \"\\U00e9\""}, {}},
        {"upper-case hex in \\U", "\\U00E9 x", {}, {}},
        {"index items are rejected",
         "\\Iitem\\I",
         {"Illegal control code starting at \"\\Iitem\\I\"",
          "Illegal control code starting at \"\\I\""},
         {}},
        {"\\M without y or z", "\\Mx", {"Illegal control code starting at \"\\Mx\""}, {}},
        {"indent without equals",
         "\\T50%",
         {"Indent syntax is '\\T=\"xx%\"'.  You have '\\T50%'"},
         {}},
        {"indent with a letter", "\\T=\"5x%\"", {"Indent specifier must be only digits!"}, {}},
        {"indent with four digits",
         "\\T=\"1000%\"",
         {"More than three digits were specified for the indent"},
         {}},
        {"indent without percent",
         "\\T=\"50\"",
         {"Indent syntax is '\\T=\"xx%\"' -- you forgot the %."},
         {}},
        {"indent without closing quote",
         "\\T=\"50%x",
         {"Indent syntax is '\\T=\"xx%\"'.  You have '\\T=\"50%x'"},
         {}},
        {"rule without equals", "\\w50", {"Rule syntax is '\\w=\"xx%\"'.  You have '\\w50'"}, {}},
        {"rule with a letter", "\\w=\"x\"", {"Rule width specifier must be only digits!"}, {}},
        {"rule with four digits",
         "\\w=\"1234%\"",
         {"More than three digits were specified for the rule width"},
         {}},
        {"rule without percent",
         "\\w=\"5\"",
         {"Rule syntax is '\\w=\"xx%\"' -- you forgot the %."},
         {}},
        {"rule above 100 percent", "\\w=\"150%\"", {}, {}},
        {"ends in the bold font", "\\btext", {}, {kNotNormalFont, kNotNormalFont}},
        {"ends in the large font", "\\ltext", {}, {kNotNormalFont}},
        {"\\n returns to the normal font", "\\btext\\n", {}, {}},
        {"\\s and \\l toggle back", "\\stext\\s\\ltext\\l", {}, {}},
        {"chapter title tags", "\\xTitle\\x text \\X1Sub\\X1", {}, {}},
        {"level out of range",
         "\\X5Sub",
         {"Chapter syntax is \\Xn (0 <= n <= 4); you have \"\\X5Sub\""},
         {}},
        {"chapter entry", "\\C2=\"Entry title\"text", {}, {}},
        {"chapter entry without quote",
         "\\C2 text",
         {"Chapter syntax is \\Cx=\"chapter title\"; you have \"\\C2 text\""},
         {}},
        {"chapter entry with a tag",
         "\\C0=\"a \\i b\"",
         {"Tags are not allowed inside \\C definitions!"},
         {}},
        {"link anchor", "\\Q=\"name\"text", {}, {}},
        {"link anchor without equals",
         "\\Qname",
         {"Link syntax incorrect.  You have '\\Qname' and it should be \\Q=\""},
         {}},
        {"link reference", "\\q=\"#name\"text\\q \\Q=\"Name\"", {}, {}},
        {"link reference with an image",
         "\\q=\"#name\"te\\m=\"a.png\"xt\\q",
         {"Illegal tag \"\\m\" in link reference to \"name\"",
          "Image \""
          "IMGDIR/a.png\" doesn't exist!"},
         {"Link \"name\" has not been defined"}},
        {"footnote reference", "see\\Fn=\"n1\"note\\Fn\n<footnote id=\"n1\">n</footnote>", {}, {}},
        {"footnote reference with a tag",
         "see\\Fn=\"n1\"no\\ite\\i\\Fn",
         {"Tags are not permitted within footnote references, see reference to n1"},
         {}},
        {"sidebar reference", "see\\Sd=\"s1\"side\\Sd\n<sidebar id=\"s1\">s</sidebar>", {}, {}},
        {"sidebar syntax",
         "see\\Sdx",
         {"Sidebar syntax incorrect.  You have 'see\\Sdx' and it should be \\Sd=\""},
         {}},
        {"return in a link anchor",
         "\\Q=\"a\nb\"",
         {"Returns are not permitted in link anchors.  See 'a\nb\"'."},
         {}},
        {"image without png",
         "\\m=\"pic.gif\"",
         {"Image file \"pic.gif\" doesn't end with .png!"},
         {}},
        {"image without extension",
         "\\m=\"pic\"",
         {"Image file \"pic\" doesn't end with .png!"},
         {}},
        {"image name too long",
         "\\m=\"" + std::string(28, 'n') + ".png\"",
         {"Image name \"" + std::string(28, 'n') +
              ".png\" is longer than 31 characters! Please "
              "rename the image.",
          "Image \"IMGDIR/" + std::string(28, 'n') + ".png\" doesn't exist!"},
         {}},
        {"image syntax",
         "\\m\"a.png\"",
         {"Image syntax incorrect.  You have '\\m\"a.png\"' and it should be \\m=\""},
         {}},
        {"book plate", "Name: \\d", {}, {}},
    };
    for (const ScanCase& c : cases) {
        CompileRun run;
        CompileOml(c.oml, run);
        std::vector<std::string> expected;
        // The image folder sits beside the input: its path minus the four characters of ".oml",
        // plus "_img". IMGDIR in an expected message is replaced by it, 6 being the length of
        // "IMGDIR".
        const std::string imageDir = run.inputPath.substr(0, run.inputPath.size() - 4) + "_img";
        for (std::string e : c.errors) {
            const size_t at = e.find("IMGDIR");
            if (at != std::string::npos) e.replace(at, 6, imageDir);
            expected.push_back(e);
        }
        // Any error makes the compile end with this line, so it is appended only when the case
        // expects errors.
        if (!expected.empty()) expected.push_back(kPaginationFailed);
        // Whole lists are compared, so a missing, extra or reordered message fails the case.
        EXPECT_EQ(run.log.Texts(LxLogLevel::Error), expected) << c.name;
        EXPECT_EQ(run.log.Texts(LxLogLevel::Warning), c.warnings) << c.name;
        EXPECT_EQ(run.written, c.errors.empty()) << c.name;
    }
}

TEST(Scanner, ErrorOfALineThatMovesIsLoggedOnce) {
    // The tag sits on a line that wraps and on a line that moves to the next page.
    std::string oml;
    for (int i = 0; i < 12; ++i) oml += "b\n";
    oml += std::string(25, 'a') + " \\Zbad " + std::string(40, 'c');
    CompileRun run;
    CompileOml(oml, run);
    // Find returns every entry containing the text. Scanning the moved line again must not add a
    // second entry.
    EXPECT_EQ(run.log.Find("Illegal control code").size(), 1u);
}

TEST(Scanner, ImagesAreCheckedInTheImageFolder) {
    TempFolder dir;
    std::filesystem::create_directory(dir.File("book_img"));
    // Byte 25 is the image header's colour type. Before it come 8 signature bytes, the 4-byte
    // length, the 4-byte type, 4 bytes each of width and height, and 1 byte of depth. Setting it
    // to 2 gives an RGB header, which the expected log shows is rejected.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) +
                            std::string("\0\0\0\x14\0\0\0\x0a\x08\x03", 10);
    // ok.png is a valid palette image and is named twice in the book. Neither use may log an
    // error.
    dir.Write("book_img/ok.png", EncodePng(PatternImage(20, 10, 8, 3)));
    std::string rgb = png;
    rgb[25] = 2;
    dir.Write("book_img/rgb.PNG", rgb);
    dir.Write("book_img/bad.png", "not a png at all, really not");
    dir.Write("book_img/empty.png", "");
    dir.Write("book.oml",
              "\\m=\"ok.png\" \\m=\"ok.png\" \\My=\"rgb.PNG\" \\Mz=\"bad.png\" \\m=\"empty.png\"");
    LogCapture log;
    const bool written = CompileFile(dir.File("book.oml"), dir.File("book.hdb")).written;
    EXPECT_FALSE(written);
    const std::string folder = dir.File("book_img");
    // One error per faulty image, in the order the images appear in the text, then the closing
    // line. The message for the empty file ends in a line feed.
    EXPECT_EQ(log.Texts(LxLogLevel::Error),
              (std::vector<std::string>{"Unrecognized PNG color type for " + folder + "/rgb.PNG",
                                        "Bad PNG signature for " + folder + "/bad.png",
                                        "PNG file " + folder + "/empty.png appears to be empty\n",
                                        kPaginationFailed}));
}

TEST(Scanner, TrailingBackslashIsRepaired) {
    struct Case {
        const char* name;
        std::string oml;
        std::string text;
        size_t warnings;
    };
    // The bare backslash stays in the book text as typed, with one repair warning. An escaped pair
    // is ordinary text and warns nothing.
    const Case cases[] = {
        {"while centred", "\\ccentred \\", "\\ccentred \\", 1},
        {"with a line feed after it", "text\\\n", "text\\\n", 1},
        {"in the bold font", "\\btext\\", "\\btext\\", 1},
        {"an escaped backslash is not bare", "text\\\\", "text\\\\", 0},
        {"a lone backslash", "\\", "\\", 1},
    };
    for (const Case& c : cases) {
        CompileRun run;
        CompileOml(c.oml, run);
        ASSERT_TRUE(run.written) << c.name;
        // The stored text must equal the input.
        EXPECT_EQ(run.book.Text(), c.text) << c.name;
        EXPECT_EQ(run.log.Find("Bare \\ at the end of the file -- attempting to repair").size(),
                  c.warnings)
            << c.name;
    }
}

TEST(Scanner, BadInputCompilesOrFailsWithErrors) {
    // Covers cut-off arguments, odd tag runs and oversized content. Each input must either fail
    // with errors or produce a book.
    std::vector<std::pair<std::string, std::string>> inputs = {
        {"empty", ""},
        {"only line ends", std::string(5000, '\n')},
        {"lone backslash", "\\"},
        {"backslash and line feed", "\\\n"},
        {"argument cut off", "\\m=\"abc"},
        {"anchor cut off", "\\Q=\""},
        {"percent cut off", "\\T=\"5"},
        {"footnote cut off", "\\Fn=\"x"},
        {"sidebar cut off", "\\Sd="},
        {"chapter entry cut off", "\\C1=\"title"},
        {"link cut off", "\\q=\"#"},
        {"unicode cut off", "\\U12"},
        {"code cut off", "\\a1"},
        {"two-letter tag cut off", "\\S"},
        {"page of plates", std::string(200, ' ') + "\\d\\d\\d\\d\\d\\d\\d\\d\\d\\d x"},
        {"long invisible text", "\\v" + std::string(30000, 'x') + "\\v" + std::string(400, 'y')},
        {"many indents", std::string(100, 'a') + "\\T=\"100%\"\\T=\"100%\"\\w=\"1%\"b"},
    };
    std::string binary;
    // Because 7 is odd, c * 7 + round runs through all 256 byte values in every round, so the
    // 10240 bytes hold each value 40 times.
    for (int round = 0; round < 40; ++round) {
        for (int c = 0; c < 256; ++c) binary += static_cast<char>((c * 7 + round) & 0xFF);
    }
    inputs.push_back({"binary bytes", binary});
    // Every byte value after a backslash, once at the very end and once before an equals sign: 512
    // inputs.
    for (int c = 0; c < 256; ++c) {
        inputs.push_back({"tag letter " + std::to_string(c) + " at the end",
                          std::string("x\\") + static_cast<char>(c)});
        inputs.push_back({"tag letter " + std::to_string(c) + " before =",
                          std::string("x\\") + static_cast<char>(c) + "="});
    }
    for (const auto& [name, oml] : inputs) {
        CompileRun run;
        CompileOml(oml, run);
        // A failed compile must log at least one error. A written book must have at least one
        // small page and end its log with Done.
        if (!run.written) {
            EXPECT_GT(run.log.Count(LxLogLevel::Error), 0u) << name;
        } else {
            EXPECT_GE(run.book->smallPages.size(), 1u) << name;
            EXPECT_EQ(run.log.Entries().back().text, "Done.") << name;
        }
    }
}

TEST(Scanner, HugeFileOfOneCharacter) {
    TempFolder dir;
    {
        // Writing one MiB of 'a' 100 times builds the 100 MB input without holding it in one
        // string.
        std::string chunk(1 << 20, 'a');
        std::FILE* f = std::fopen(dir.File("big.oml").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        for (int i = 0; i < 100; ++i) std::fwrite(chunk.data(), 1, chunk.size(), f);
        std::fclose(f);
    }
    LogCapture log;
    const bool written = CompileFile(dir.File("big.oml"), dir.File("big.hdb")).written;
    // 100 MB of one letter needs more pages than the book's 16-bit page count allows.
    EXPECT_FALSE(written);
    // Exactly one error is logged, and no output file is left behind.
    EXPECT_EQ(log.Texts(LxLogLevel::Error).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.File("big.hdb")));
}
