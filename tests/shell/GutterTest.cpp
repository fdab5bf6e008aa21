/** @file GutterTest.cpp
 ** The page gutter: the book's page starts for the document, their mapping to the document's
 ** text, their renewal in idle steps after edits, and what it paints. **/
#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

#include "CFolianGutter.h"
#include "CLxHeadlessGraphicsContextImp.h"
#include "DocumentTestSupport.h"
#include "FolianPageStarts.h"
#include "OmlTokenizer.h"
#include "Pagination.h"

namespace {

// The page positions `folian-book dump --pages small|large` prints for a book.
std::vector<uint64_t> DumpedPageStarts(const std::string& dump) {
    std::vector<uint64_t> starts;
    std::istringstream in(dump);
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.find("page table") != std::string::npos) {
            inTable = true;
            std::getline(in, line);  // the column names
            continue;
        }
        if (!inTable) continue;
        std::istringstream row(line);
        uint64_t page = 0, record = 0, offset = 0, position = 0;
        if (!(row >> page >> record >> offset >> position)) break;
        starts.push_back(position);
    }
    return starts;
}

// The first letters and digits of the visible book text from `at` on (tags skipped, except
// those the editor keeps as text).
std::string BookWordAt(const std::vector<uint8_t>& text, uint64_t at, size_t count = 6) {
    const OmlTokenizer tokens(std::span<const uint8_t>(text.data(), text.size()),
                              OmlDialect::Compiler);
    std::string word;
    bool invisible = false;
    size_t pos = at;
    while (pos < text.size() && word.size() < count) {
        const OmlToken token = tokens.Read(pos);
        if (token.kind == OmlTokenKind::Tag && token.tag == OmlTag::Comment) invisible = !invisible;
        // Tags the editor does not know stay text in the document.
        const bool asText =
            token.kind == OmlTokenKind::Text || token.kind == OmlTokenKind::Unknown ||
            (token.kind == OmlTokenKind::Tag &&
             (token.tag == OmlTag::CompilerImage || token.tag == OmlTag::IndexItem));
        if (asText && !invisible) {
            for (size_t i = token.start; i < token.end && word.size() < count; ++i) {
                if (std::isalnum(text[i])) word += char(text[i]);
            }
        }
        pos = std::max(token.end, pos + 1);
    }
    return word;
}

// The same of the document's text from `at` on.
std::string DocumentWordAt(const CLxRichText& document, int32_t at, size_t count = 6) {
    std::string word;
    for (int32_t i = at; i < document.TextLength() && word.size() < count; ++i) {
        const char16_t c = document.Text()[i];
        if (c < 0x80 && std::isalnum(int(c))) word += char(c);
    }
    return word;
}

}  // namespace

class GutterTest : public DocumentTest {
private:
    std::vector<CFolianGutter*> m_gutters;

protected:
    // A gutter beside `document`, as the window places it.
    CFolianGutter& GutterFor(CFolianRichText& document) {
        auto* gutter = new CFolianGutter(window);
        window->AddChild(gutter);
        gutter->SetBounds({0, 0, CFolianGutter::kPreferredWidth, 300});
        gutter->SetView(&document);
        m_gutters.push_back(gutter);
        return *gutter;
    }

    // Takes a gutter out of the window and deletes it.
    void Forget(CFolianGutter& gutter) {
        m_gutters.erase(std::find(m_gutters.begin(), m_gutters.end(), &gutter));
        window->RemoveChild(&gutter);
        delete &gutter;
    }

    // The window deletes the documents before the gutters added after them, as a document
    // window does; like the window, the test lets the gutters go of their documents first.
    void TearDown() override {
        for (CFolianGutter* gutter : m_gutters) gutter->SetView(nullptr);
        DocumentTest::TearDown();
    }

    // The prepared book text the gutter lays out for `document`.
    std::vector<uint8_t> BookText(CFolianRichText& document) {
        std::vector<uint8_t> oml;
        std::string path;
        EXPECT_TRUE(CFolianGutter::DocumentOml(document, oml, path));
        PaginationOptions options;
        options.fonts = PaginationFonts::Small;
        return PaginateBook(oml, options).text;
    }

    // Page starts a fresh gutter works out at once for the document as it is.
    std::vector<int32_t> FreshStarts(CFolianRichText& document) {
        CFolianGutter& fresh = GutterFor(document);
        fresh.PaginateNow();
        std::vector<int32_t> starts = fresh.PageStarts();
        Forget(fresh);
        return starts;
    }
};

// The writer spells some tags its own way (alignment, chapter titles), so the book text the
// gutter lays out is not the file's byte for byte: its pages are compared by the text they
// begin with, in the book made from the file by folian-book and in the document.
TEST_F(GutterTest, PageStartsOfTheSampleAreThoseOfItsBook) {
    const std::string path = CopySample();
    std::string output;
    ASSERT_TRUE(RunTool("make '" + path + "' -o '" + folder.File("sample.hdb") + "'", &output))
        << output;
    const std::string file = folder.Read("sample.oml");
    const std::vector<uint8_t> fileBook =
        PaginateBook(std::vector<uint8_t>(file.begin(), file.end()), PaginationOptions()).text;
    CFolianRichText& document = Open(path);
    const std::vector<uint8_t> writtenBook = BookText(document);
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large font" : "small font");
        std::string dump;
        ASSERT_TRUE(RunTool(std::string("dump --pages ") + (large ? "large" : "small") + " '" +
                                folder.File("sample.hdb") + "'",
                            &dump));
        const std::vector<uint64_t> expected = DumpedPageStarts(dump);
        ASSERT_GT(expected.size(), 5u);

        document.SetLargeBaseFont(large);
        CFolianGutter& gutter = GutterFor(document);
        gutter.PaginateNow();
        ASSERT_TRUE(gutter.UpToDate());
        const std::vector<int32_t>& starts = gutter.PageStarts();
        ASSERT_EQ(starts.size(), expected.size());
        ASSERT_EQ(gutter.BookPageStarts().size(), expected.size());
        EXPECT_EQ(starts[0], 0);
        for (size_t page = 0; page < starts.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            if (page > 0) {
                EXPECT_GT(starts[page], starts[page - 1]);
            }
            const std::string word = DocumentWordAt(document, starts[page]);
            EXPECT_EQ(word, BookWordAt(fileBook, expected[page]));
            EXPECT_EQ(word, BookWordAt(writtenBook, gutter.BookPageStarts()[page]));
        }
        Forget(gutter);
    }
}

TEST_F(GutterTest, AlignerSkipsWhatOnlyOneSideHas) {
    struct Case {
        const char* name;
        std::string book;         // prepared book text
        std::u16string document;  // the document's text
        std::vector<uint64_t> positions;
        std::vector<int32_t> mapped;
    };
    const Case cases[] = {
        {"plain text and line ends", "ab cd\nef", u"ab cd\ref", {0, 3, 6}, {0, 3, 6}},
        {"tags are the book's own", "\\Bab\\B cd", u"ab cd", {0, 7}, {0, 3}},
        {"an object is the document's own", "ab\n\\m=\"x.png\"cd", u"ab\r\uFFFCcd", {3}, {3}},
        {"a header comment is invisible", "\\vTITLE=\"x\"\\vab cd", u"ab cd", {0, 16}, {0, 3}},
        {"an escaped backslash matches one", "a\\\\b cd", u"a\\b cd", {5}, {4}},
        {"a tab's further spaces", "a    b", u"a\tb", {5}, {2}},
        {"a line end the writer added", "ab\n\ncd", u"ab\rcd", {4}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> book(c.book.begin(), c.book.end());
        FolianTextAligner aligner(book, c.document.data(), c.document.size(), c.positions);
        size_t steps = 0;
        while (!aligner.Step(1)) ASSERT_LT(++steps, 1000u);
        EXPECT_EQ(aligner.Mapped(), c.mapped);
    }
}

TEST_F(GutterTest, EditsAreFollowedInIdleStepsOnceTypingPauses) {
    CFolianRichText& document = Open(CopySample());
    CFolianGutter& gutter = GutterFor(document);
    gutter.PaginateNow();
    const std::vector<int32_t> before = gutter.PageStarts();
    ASSERT_TRUE(gutter.UpToDate());

    // A long paragraph typed at the start moves every later page.
    std::u16string paragraph;
    for (int i = 0; i < 60; ++i) paragraph += u"Words typed at the start of the book. ";
    paragraph += u"\r";
    ASSERT_EQ(document.Insert(0, 0, paragraph.data(), int32_t(paragraph.size())), 0);
    EXPECT_FALSE(gutter.UpToDate());
    EXPECT_EQ(gutter.PageStarts(), before);  // the old numbers stay until the new ones are known

    // Nothing is laid out before the text has been quiet for a while.
    const uint64_t settle = uint64_t(CFolianGutter::kSettleTicks) * CFolianGutter::kIdleIntervalMs;
    driver.AdvanceClock(settle / 2);
    EXPECT_FALSE(gutter.UpToDate());
    // Another edit meanwhile starts the wait again.
    ASSERT_EQ(document.Insert(0, 0, u"More. ", 6), 0);
    driver.AdvanceClock(settle / 2 + CFolianGutter::kIdleIntervalMs);
    EXPECT_FALSE(gutter.UpToDate());
    driver.AdvanceClock(settle + 20 * CFolianGutter::kIdleIntervalMs);
    ASSERT_TRUE(gutter.UpToDate());
    EXPECT_GT(gutter.PageStarts().size(), before.size());
    EXPECT_EQ(gutter.PageStarts(), FreshStarts(document));
    EXPECT_EQ(driver.TimerCount(), 0u);  // the timer stops once the numbers are current

    // The same work in small steps takes many of them and gives the same starts.
    ASSERT_EQ(document.Delete(0, 6), 0);
    size_t steps = 0;
    while (gutter.IdleStep(512)) ++steps;
    EXPECT_GT(steps, 10u);
    EXPECT_TRUE(gutter.UpToDate());
    EXPECT_EQ(gutter.PageStarts(), FreshStarts(document));
}

TEST_F(GutterTest, ChangingTheNormalFontPaginatesAgain) {
    CFolianRichText& document = Open(CopySample());
    CFolianGutter& gutter = GutterFor(document);
    gutter.PaginateNow();
    const size_t small = gutter.PageStarts().size();
    document.SetLargeBaseFont(true);
    gutter.ViewChanged();
    EXPECT_FALSE(gutter.UpToDate());
    gutter.PaginateNow();
    EXPECT_GT(gutter.PageStarts().size(), small);  // larger letters, more pages
}

TEST_F(GutterTest, PaintsTheVisiblePagesNumbersRightAlignedAtTheirLines) {
    CFolianRichText& document = Open(CopySample());
    CFolianGutter& gutter = GutterFor(document);
    gutter.PaginateNow();
    const auto* lines = reinterpret_cast<const LxLineRecord*>(document.Lines().Data());
    const std::vector<int32_t>& starts = gutter.PageStarts();
    ASSERT_GT(starts.size(), 4u);

    struct Case {
        const char* name;
        size_t firstPage;  // scrolled so that this page's line is at the top
    };
    const Case cases[] = {{"at the top", 0}, {"scrolled to page 3", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t scroll = lines[document.LineFromPosition(starts[c.firstPage])].top;
        document.View()->visible.y = scroll;
        gutter.ViewChanged();
        std::unique_ptr<ILxGraphicsContextImp> painted = driver.Paint(gutter.Imp());
        auto* context = dynamic_cast<CLxHeadlessGraphicsContextImp*>(painted.get());
        ASSERT_NE(context, nullptr);

        // Every page whose line is inside the 300 pixels shown, and no other.
        std::vector<std::pair<int32_t, int32_t>> expected;
        for (size_t page = 0; page < starts.size(); ++page) {
            const LxLineRecord& line = lines[document.LineFromPosition(starts[page])];
            const int32_t top = line.top - scroll;
            if (top < 0 || top >= 300) continue;
            expected.emplace_back(int32_t(page + 1),
                                  top + int32_t(line.ascentAndFlag & ~kLxLineBeginsParagraph));
        }
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected.front().first, int32_t(c.firstPage + 1));
        EXPECT_EQ(gutter.LastPainted(), expected);

        size_t texts = 0;
        for (const LxDrawRecord& record : context->Records()) {
            if (record.op != LxDrawOp::Text) continue;
            ASSERT_LT(texts, expected.size());
            const std::u16string number = [&] {
                const std::string digits = std::to_string(expected[texts].first);
                return std::u16string(digits.begin(), digits.end());
            }();
            EXPECT_EQ(record.text, number);
            EXPECT_EQ(record.from.y, expected[texts].second);
            const LxSize size = context->MeasureText(number.data(), uint32_t(number.size()));
            EXPECT_EQ(record.from.x + size.width, CFolianGutter::kPreferredWidth - 4);
            EXPECT_TRUE(record.state.pen == LxRgb{}) << "black";
            ++texts;
        }
        EXPECT_EQ(texts, expected.size());
    }
}

TEST_F(GutterTest, PreferredSizeAndComponentId) {
    CFolianRichText& document = Make();
    CFolianGutter& gutter = GutterFor(document);
    EXPECT_EQ(gutter.Id(), 350);
    EXPECT_EQ(gutter.PreferredSize().width, 29);
    EXPECT_EQ(gutter.PreferredSize().height, 200);
    // An empty document is one page starting at its start.
    gutter.PaginateNow();
    EXPECT_EQ(gutter.PageStarts(), std::vector<int32_t>{0});
}

TEST_F(GutterTest, DocumentThatCannotBeWrittenKeepsItsNumbersAndStopsTheTimer) {
    CFolianRichText& document = Open(CopySample());
    CFolianGutter& gutter = GutterFor(document);
    gutter.PaginateNow();
    const std::vector<int32_t> before = gutter.PageStarts();
    int asked = 0;
    gutter.SetOmlSource([&asked](CFolianRichText&, std::vector<uint8_t>&, std::string&) {
        ++asked;
        return false;
    });
    ASSERT_EQ(document.Insert(0, 0, u"x", 1), 0);
    driver.AdvanceClock(10 * uint64_t(CFolianGutter::kSettleTicks) *
                        CFolianGutter::kIdleIntervalMs);
    EXPECT_EQ(asked, 1);  // asked once, not on every tick
    EXPECT_EQ(driver.TimerCount(), 0u);
    EXPECT_EQ(gutter.PageStarts(), before);
}
