/** @file DrawTest.cpp
 ** Drawing a rich text on the headless backend: where runs land, the colours of marked text,
 ** the selection, the margins, and a rendered picture read back from its PNG file. **/
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LxRichTextDraw.h"
#include "RichTextLayoutSupport.h"
#include "TempFolder.h"

using namespace rtl;

namespace {

class DrawTest : public LayoutTest {
protected:
    // Draws the text into a fresh surface of 200 x 60 with the text column at (10, 5).
    const std::vector<LxDrawRecord>& Draw() {
        surface = LxCreateHeadlessContext({200, 60});
        surface->ClearRecords();
        LxDrawRichText(*text, *surface, frame);
        return surface->Records();
    }

    // The text records, in drawing order.
    std::vector<LxDrawRecord> Texts() {
        std::vector<LxDrawRecord> texts;
        for (const LxDrawRecord& record : surface->Records()) {
            if (record.op == LxDrawOp::Text) texts.push_back(record);
        }
        return texts;
    }

    LxRichTextFrame frame{{0, 0, 200, 60}, {10, 5, 158, 50}, 0};
    std::unique_ptr<CLxHeadlessGraphicsContextImp> surface;
};

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

}  // namespace

TEST_F(DrawTest, MarkedTextTakesTheComponentsColours) {
    struct Case {
        const char* name;
        bool third;
        bool link;
        bool chapter;
        LxRgb pen;
        bool underlined;
    };
    const Case cases[] = {
        {"own colour", false, false, false, {0, 200, 0}, false},
        {"link: blue and underlined", false, true, false, {0, 0, 255}, true},
        {"chapter: dark green", false, false, true, {0, 96, 0}, false},
        {"third mark: red", true, false, false, {255, 0, 0}, false},
        {"link in a chapter: blue", false, true, true, {0, 0, 255}, true},
        {"third mark over a link: red, still underlined", true, true, false, {255, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        WithSmallFace(158, u"plain marked");
        ASSERT_EQ(SetColour(*text, 0, 12, CLxColor(0, 200, 0)), 0);
        ASSERT_EQ(SetFlag(*text, 6, 12, "ital", true), 0);  // a run of its own in any case
        ASSERT_EQ(SetFlag(*text, 6, 12, "erst", c.third), 0);
        ASSERT_EQ(SetFlag(*text, 6, 12, "link", c.link), 0);
        ASSERT_EQ(SetFlag(*text, 6, 12, "chap", c.chapter), 0);
        Draw();
        const std::vector<LxDrawRecord> texts = Texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(Narrow(texts[0].text), "plain ");
        EXPECT_EQ(texts[0].state.pen, (LxRgb{0, 200, 0}));
        EXPECT_EQ(texts[0].state.font.style & kLxFontUnderline, 0u);
        EXPECT_EQ(Narrow(texts[1].text), "marked");
        EXPECT_EQ(texts[1].state.pen, c.pen);
        EXPECT_EQ((texts[1].state.font.style & kLxFontUnderline) != 0, c.underlined);
        // The second run starts where the first ends.
        EXPECT_EQ(texts[1].from.x, texts[0].from.x + text->PointFromPosition(6).x);
    }
}

TEST_F(DrawTest, LinesStartAtTheirIndentAndJustification) {
    WithSmallFace(70, u"aaaa\rbbbb\r");
    ASSERT_EQ(SetInt(*text, 0, 1, "lein", 10), 0);
    ASSERT_EQ(SetInt(*text, 0, 1, "pjst", 1), 0);
    ASSERT_EQ(SetInt(*text, 5, 6, "fidt", 6), 0);
    frame.textRect.width = 70;
    Draw();
    const std::vector<LxDrawRecord> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // A centred line with 40 pixels of slack starts 20 pixels right of the left indent; the
    // paragraph end is not drawn.
    EXPECT_EQ(Narrow(texts[0].text), "aaaa");
    EXPECT_EQ(texts[0].from.x, 10 + 10 + 20);
    EXPECT_EQ(texts[0].from.y, 5 + 9);
    EXPECT_EQ(Narrow(texts[1].text), "bbbb");
    EXPECT_EQ(texts[1].from.x, 10 + 6);
    EXPECT_EQ(texts[1].from.y, 5 + 11 + 9);
}

TEST_F(DrawTest, BaselineShiftRaisesOnlyItsRun) {
    WithSmallFace(158, u"aa bb cc");
    ASSERT_EQ(SetInt(*text, 3, 5, "xshf", 3), 0);
    Draw();
    const std::vector<LxDrawRecord> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    const int32_t baseline = 5 + 12;  // the line's ascent is 9 + 3
    EXPECT_EQ(texts[0].from.y, baseline);
    EXPECT_EQ(texts[1].from.y, baseline - 3);
    EXPECT_EQ(texts[2].from.y, baseline);
}

TEST_F(DrawTest, SelectedTextIsDrawnOnTheHighlight) {
    WithSmallFace(158, u"aaaa");
    text->SetSelection(1, 3);
    Draw();
    const std::vector<LxDrawRecord> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(Narrow(texts[1].text), "aa");
    bool highlighted = false;
    for (const LxDrawRecord& record : surface->Records()) {
        if (record.op == LxDrawOp::FillRect &&
            record.state.pen == LxRgb::From(kLxSelectionColour)) {
            EXPECT_EQ(record.rect, (LxRect{10 + 5, 5, 10, 11}));
            highlighted = true;
        }
    }
    EXPECT_TRUE(highlighted);
}

TEST_F(DrawTest, TheRenderedPictureShowsTheMarksSelectionAndMargins) {
    // A styled paragraph: a red, a blue (link), a dark green (chapter) and a black word, the
    // black one selected, in the large face so that the glyphs have some pixels.
    Attach(158);
    ASSERT_EQ(SetFont(*text, 0, 0, u"NOvrelText12", 22), 0);
    ASSERT_EQ(InsertText(*text, 0, u"MMM WWW MMM MMM"), 0);
    ASSERT_EQ(SetFlag(*text, 0, 3, "erst", true), 0);
    ASSERT_EQ(SetFlag(*text, 4, 7, "link", true), 0);
    ASSERT_EQ(SetFlag(*text, 8, 11, "chap", true), 0);
    text->SetSelection(12, 15);
    ASSERT_GE(text->LineCount(), 2);

    surface = LxCreateHeadlessContext({200, 80});
    surface->SetBackgroundColour(CLxColor(250, 240, 200));
    frame = {{0, 0, 200, 80}, {10, 5, 158, 70}, 0};
    LxDrawRichText(*text, *surface, frame);
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const std::string path = folder.File("paragraph.png");
    ASSERT_TRUE(surface->WritePng(path));

    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(png);
    const int height = cairo_image_surface_get_height(png);
    const int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride + x * 4);
    };
    // Counts the pixels of a rectangle near a colour.
    auto count = [&](const LxRect& rect, uint8_t r, uint8_t g, uint8_t b, int tolerance) {
        int n = 0;
        for (int y = rect.y; y < rect.y + rect.height && y < height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width && x < width; ++x) {
                const uint32_t p = pixel(x, y);
                if (std::abs(int((p >> 16) & 0xFF) - r) <= tolerance &&
                    std::abs(int((p >> 8) & 0xFF) - g) <= tolerance &&
                    std::abs(int(p & 0xFF) - b) <= tolerance) {
                    ++n;
                }
            }
        }
        return n;
    };

    // Where each word lies, from the layout.
    auto wordRect = [&](int32_t start, int32_t end) {
        const LxPoint a = text->PointFromPosition(start);
        const LxPoint b = text->PointFromPosition(end);
        const int32_t line = text->LineFromPosition(start);
        return LxRect{10 + a.x, 5 + a.y, (b.y == a.y ? b.x : 158) - a.x,
                      text->LineHeight(line, line + 1)};
    };
    EXPECT_GT(count(wordRect(0, 3), 255, 0, 0, 40), 10) << "red word";
    EXPECT_GT(count(wordRect(4, 7), 0, 0, 255, 40), 10) << "blue link";
    EXPECT_GT(count(wordRect(8, 11), 0, 96, 0, 40), 10) << "dark green chapter";
    const LxRect selected = wordRect(12, 15);
    EXPECT_GT(count(selected, 181, 213, 255, 0), selected.width * selected.height / 3)
        << "selection highlight";
    EXPECT_GT(count(selected, 0, 0, 0, 60), 10) << "black text on it";
    // No blue outside the link's word, no red outside the red word.
    EXPECT_EQ(count({0, 0, 200, 80}, 255, 0, 0, 40), count(wordRect(0, 3), 255, 0, 0, 40));
    // The margins keep the background colour.
    EXPECT_EQ(count({0, 0, 200, 5}, 250, 240, 200, 0), 200 * 5);
    EXPECT_EQ(count({0, 0, 10, 80}, 250, 240, 200, 0), 10 * 80);
    EXPECT_EQ(count({168, 0, 32, 80}, 250, 240, 200, 0), 32 * 80);
    EXPECT_EQ(count({0, 75, 200, 5}, 250, 240, 200, 0), 200 * 5);
    cairo_surface_destroy(png);
}
