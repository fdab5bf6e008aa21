/** @file ObjectHandlersTest.cpp
 ** The handlers of the ten kinds: registration, sizes, drawing, fallbacks for undecodable data,
 ** export, and the names objects go by. **/
#include <gtest/gtest.h>

#include <functional>

#include "CFolianHandlers.h"
#include "LxHeadlessGraphics.h"
#include "LxObjectRegistry.h"
#include "MarkupTestSupport.h"

namespace {

// Exercises the object handlers of the Folian kinds by inserting objects into documents made with
// Make, fetching their records with ObjectAt, and checking registration, sizes, draw records,
// exports and display names. DrawAt is the shared path for every drawing check: it creates a fresh
// headless surface, clears its records and calls the record's own handler, so each check sees only
// that one object's drawing. Fills narrows those records to filled rectangles, which is how bars
// and markers are measured. The surface is kept in a member so a test can also draw through it
// directly, as the undecodable-data test does.
class ObjectHandlersTest : public MarkupTest {
protected:
    // Draws the object at `position` into a fresh surface at `rect`; returns the records.
    std::vector<LxDrawRecord> DrawAt(CLxRichText& text, int32_t position, const LxRect& rect) {
        // A new 800 by 200 surface on every call keeps records from an earlier draw out of the
        // result; reassigning the unique_ptr releases any previous context.
        surface = LxCreateHeadlessContext({800, 200});
        surface->ClearRecords();
        LxObjectRecord* object = ObjectAt(text, position);
        EXPECT_NE(object, nullptr);
        // For a missing object or one without a handler, the EXPECT above has already failed, and
        // an empty list is returned instead of dereferencing null.
        if (!object || !object->handler) return {};
        // The handler draws into the caller's rect, so the expected coordinates in the tests are
        // offsets from that rect's x and y.
        object->handler->DrawObject(*surface, rect, *object);
        return surface->Records();
    }
    // Keeps only the FillRect records, in their original order; text, image and all other ops are
    // dropped.
    static std::vector<LxDrawRecord> Fills(const std::vector<LxDrawRecord>& records) {
        std::vector<LxDrawRecord> fills;
        for (const LxDrawRecord& r : records)
            if (r.op == LxDrawOp::FillRect) fills.push_back(r);
        return fills;
    }

    std::unique_ptr<CLxHeadlessGraphicsContextImp> surface;
};

// Every entry of kFolianKinds must be found by its code, with a handler whose Capabilities and
// Value both equal the table's flags. Unregistering must then remove every kind and translator 3,
// and registering again must bring them back.
TEST_F(ObjectHandlersTest, TheTenKindsAreRegisteredWithTheirFlags) {
    for (const FolianKindInfo& kind : kFolianKinds) {
        SCOPED_TRACE(kind.registrationName);
        const LxObjectKindEntry* entry = LxFindObjectKind(kind.code);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->handler, nullptr);
        EXPECT_EQ(entry->handler->Capabilities(), kind.flags);
        EXPECT_EQ(entry->handler->Value(), kind.flags);
    }
    // These spot checks pin a few table values directly, so a change to the table itself also
    // fails, not only a mismatch between the table and a handler.
    EXPECT_EQ(FolianFindKind(kFolianAnchor)->flags, 0x17);
    EXPECT_EQ(FolianFindKind(kFolianTab)->flags, 0x05);
    EXPECT_STREQ(FolianFindKind(kFolianSidebar)->registrationName,
                 "Folian Sidebar/Footnote Object");
    EXPECT_EQ(kFolianTab, 0x54616220u);
    EXPECT_NE(LxFindTranslator(3), nullptr);
    EXPECT_NE(LxFindTranslator(4), nullptr);

    // The test ends by registering again because the other tests look kinds up through the same
    // LxFindObjectKind and need the handlers present.
    FolianUnregisterObjects();
    for (const FolianKindInfo& kind : kFolianKinds) {
        EXPECT_EQ(LxFindObjectKind(kind.code), nullptr);
    }
    EXPECT_EQ(LxFindTranslator(3), nullptr);
    FolianRegisterObjects();
    EXPECT_NE(LxFindObjectKind(kFolianImage), nullptr);
}

// Expected sizes scale with m. The book plate is 42 high per unit of m (42, then 84), but with the
// large base font at m 3 it is 123, which is 41 per unit. Depth is -2 per unit in every sized
// case, and width stays 200 in a document made with 201 whatever m is. The soft hyphen and the
// comment take no space at all.
TEST_F(ObjectHandlersTest, SizesFollowMagnificationAndTextWidth) {
    struct Case {
        const char* name;
        std::function<LxStatus(CLxRichText&)> insert;
        int32_t m;
        bool large;
        int32_t width, height, depth;
    };
    const Case cases[] = {
        {"book plate", [](CLxRichText& t) { return FolianInsertBookPlate(t); }, 1, false, 200, 42,
         -2},
        {"book plate at 2", [](CLxRichText& t) { return FolianInsertBookPlate(t); }, 2, false, 200,
         84, -4},
        {"book plate, large font", [](CLxRichText& t) { return FolianInsertBookPlate(t); }, 3, true,
         200, 123, -6},
        {"rule", [](CLxRichText& t) { return FolianInsertRule(t, 50); }, 1, false, 200, 11, -2},
        {"rule at 3", [](CLxRichText& t) { return FolianInsertRule(t, 50); }, 3, false, 200, 33,
         -6},
        {"soft hyphen", [](CLxRichText& t) { return FolianInsertSoftHyphen(t); }, 2, false, 0, 0,
         0},
        {"comment", [](CLxRichText& t) { return FolianInsertComment(t, CLxString(u"c")); }, 2,
         false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case keeps objects from earlier cases away from position 0.
        CFolianRichText& text = Make(201, c.m);
        text.SetLargeBaseFont(c.large);
        ASSERT_EQ(c.insert(text), kLxOk);
        LxObjectRecord* object = ObjectAt(text, 0);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->width, c.width);
        EXPECT_EQ(object->height, c.height);
        EXPECT_EQ(object->depth, c.depth);
    }
}

// Anchor, heading, link, sidebar link and tab are inserted one after another at positions 0 to 4.
// Each must have a positive size and draw at least one record when given a rect of exactly that
// size, unlike the soft hyphen, which has no size and draws nothing.
TEST_F(ObjectHandlersTest, MarkerKindsHaveAVisibleSize) {
    CFolianRichText& text = Make(300, 2);
    const CLxString name(u"n");
    ASSERT_EQ(FolianInsertAnchor(text, name), kLxOk);
    ASSERT_EQ(FolianInsertHeading(text, 1, &name), kLxOk);
    ASSERT_EQ(FolianInsertLink(text, CLxString(u"#n")), kLxOk);
    ASSERT_EQ(FolianInsertSidebarLink(text, name, FolianBlockKind::Sidebar), kLxOk);
    ASSERT_EQ(FolianInsertTab(text, 30), kLxOk);
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        LxObjectRecord* object = ObjectAt(text, i);
        ASSERT_NE(object, nullptr);
        EXPECT_GT(object->width, 0);
        EXPECT_GT(object->height, 0);
        EXPECT_FALSE(DrawAt(text, i, {10, 10, object->width, object->height}).empty());
    }
}

// In a document made with 201, the bar is the given percent of 201, truncated, and centred. For
// example, 50 percent gives a width of 100 at x (201 - 100) / 2 = 50, and 1 percent at m 2 gives a
// width of 2 at (201 - 2) / 2 = 99. Percents over 100 act as 100, and 0 percent draws no fill.
TEST_F(ObjectHandlersTest, RuleIsACentredBarOfItsPercent) {
    struct Case {
        const char* name;
        uint32_t percent;
        int32_t m;
        int32_t barX, barWidth;  // barWidth 0: nothing drawn
    };
    const Case cases[] = {
        {"50 percent of 201", 50, 1, 50, 100},   {"100 percent", 100, 1, 0, 201},
        {"over 100 is 100", 150, 1, 0, 201},    {"1 percent", 1, 2, 99, 2},
        {"0 percent draws nothing", 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolianRichText& text = Make(201, c.m);
        ASSERT_EQ(FolianInsertRule(text, c.percent), kLxOk);
        const LxObjectRecord* object = ObjectAt(text, 0);
        const std::vector<LxDrawRecord> fills =
            Fills(DrawAt(text, 0, {20, 30, object->width, object->height}));
        if (c.barWidth == 0) {
            EXPECT_TRUE(fills.empty());
            continue;
        }
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].rect.x, 20 + c.barX);
        EXPECT_EQ(fills[0].rect.width, c.barWidth);
        // The bar lies 5 * m below the top and is m thick. Since the rule is 11 * m high, that
        // leaves 5 * m above and below it, so the bar is vertically centred.
        EXPECT_EQ(fills[0].rect.y, 30 + 5 * c.m);
        EXPECT_EQ(fills[0].rect.height, c.m);
    }
}

// The book plate draws its placeholder as clipped text. Every TextClipped record must carry that
// string in the expected font family, and at least one such record must appear.
TEST_F(ObjectHandlersTest, BookPlateShowsItsPlaceholderInTheDeviceFont) {
    CFolianRichText& text = Make(201, 1);
    ASSERT_EQ(FolianInsertBookPlate(text), kLxOk);
    bool found = false;
    for (const LxDrawRecord& r : DrawAt(text, 0, {0, 0, 200, 42})) {
        if (r.op != LxDrawOp::TextClipped) continue;
        found = true;
        EXPECT_EQ(r.text, u"<Insert Name Here>");
        EXPECT_EQ(r.state.font.family, u"OvrelText9");
    }
    EXPECT_TRUE(found);
}

// At m 3 the grey fill is 6 high, two units of m. Its bottom edge sits at the rect's top, y 50, so
// the marker is drawn above the rect even though the rect has no size.
TEST_F(ObjectHandlersTest, CommentIsAGreyMarkerTwoLinesHigh) {
    CFolianRichText& text = Make(201, 3);
    ASSERT_EQ(FolianInsertComment(text, CLxString(u"note to self")), kLxOk);
    const std::vector<LxDrawRecord> fills = Fills(DrawAt(text, 0, {40, 50, 0, 0}));
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].state.pen, (LxRgb{128, 128, 128}));
    EXPECT_EQ(fills[0].rect.height, 6);
    EXPECT_EQ(fills[0].rect.y + fills[0].rect.height, 50);
}

TEST_F(ObjectHandlersTest, SoftHyphenDrawsNothing) {
    CFolianRichText& text = Make(201);
    ASSERT_EQ(FolianInsertSoftHyphen(text), kLxOk);
    // Not a single record is produced, not merely no fill.
    EXPECT_TRUE(DrawAt(text, 0, {0, 0, 10, 10}).empty());
}

// Percent data is handed to kinds that take other data. Each insert must still succeed, and each
// export must decline with kLxRtHandlerDeclines. Selecting the whole text before each insert
// replaces the previous object, so only one object is present at a time.
TEST_F(ObjectHandlersTest, UndecodableDataLeavesNoLiveValue) {
    CFolianRichText& text = Make(201);
    CMemBuffer wrong;
    ASSERT_EQ(FolianMakePercentData(5, wrong), kLxOk);
    for (uint32_t kind : {kFolianAnchor, kFolianLink, kFolianComment, kFolianHeading, kFolianImage,
                          kFolianSidebar}) {
        SCOPED_TRACE(kind);
        text.SetSelection(0, text.TextLength());
        ASSERT_EQ(text.InsertObject(kind, &wrong), kLxOk) << "the object is still made";
        LxObjectRecord* object = ObjectAt(text, 0);
        ASSERT_NE(object, nullptr);
        uint32_t exportedKind = 0;
        CMemBuffer exported;
        EXPECT_EQ(object->handler->ExportObject(0, exportedKind, exported, *object),
                  kLxRtHandlerDeclines);
        // A fresh surface is made for each kind; this draw only has to complete, and its records
        // are not examined.
        surface = LxCreateHeadlessContext({100, 100});
        object->handler->DrawObject(*surface, {0, 0, object->width, object->height}, *object);
    }
    // Both tables end empty even though anchors and links with undecodable data were inserted
    // along the way.
    EXPECT_EQ(text.Anchors().Size(), 0u);
    EXPECT_EQ(text.LinkTargets().Size(), 0u);
    auto* link = static_cast<CFolianLink*>(LxFindObjectKind(kFolianLink)->handler);
    text.SetSelection(0, text.TextLength());
    ASSERT_EQ(text.InsertObject(kFolianLink, &wrong), kLxOk);
    // The live value exists even for undecodable data and holds 0. After the link is deleted, the
    // link-target table must be empty.
    ASSERT_NE(link->LiveValue(*ObjectAt(text, 0)), nullptr);
    EXPECT_EQ(*link->LiveValue(*ObjectAt(text, 0)), 0u) << "an undecodable target hashes to 0";
    ASSERT_EQ(text.Delete(0, 1), kLxOk);
    EXPECT_EQ(text.LinkTargets().Size(), 0u);
}

// String data is given to the rule and the tab, which take percent data. The rule at position 0
// and the tab expected at position 1 must produce no filled rectangle.
TEST_F(ObjectHandlersTest, PlainKindsWithBadDataDrawNothing) {
    CFolianRichText& text = Make(201);
    CMemBuffer wrong;
    ASSERT_EQ(FolianMakeStringData(CLxString(u"50"), wrong), kLxOk);
    ASSERT_EQ(text.InsertObject(kFolianRule, &wrong), kLxOk);
    ASSERT_EQ(text.InsertObject(kFolianTab, &wrong), kLxOk);
    EXPECT_TRUE(Fills(DrawAt(text, 0, {0, 0, 200, 11})).empty());
    EXPECT_TRUE(Fills(DrawAt(text, 1, {0, 0, 10, 10})).empty());
}

// Each of the five objects at positions 0 to 4 is exported with option 0. The reported kind must
// match what was inserted, and inserting the exported data into a new document must give an object
// with the same display name.
TEST_F(ObjectHandlersTest, ExportGivesBackTheValue) {
    CFolianRichText& text = Make(201);
    const CLxString title(u"Part One");
    ASSERT_EQ(FolianInsertAnchor(text, CLxString(u"start")), kLxOk);
    ASSERT_EQ(FolianInsertLink(text, CLxString(u"#start")), kLxOk);
    ASSERT_EQ(FolianInsertComment(text, CLxString(u"fix")), kLxOk);
    ASSERT_EQ(FolianInsertHeading(text, 3, &title), kLxOk);
    ASSERT_EQ(FolianInsertSidebarLink(text, CLxString(u"n9"), FolianBlockKind::Footnote), kLxOk);
    const uint32_t kinds[] = {kFolianAnchor, kFolianLink, kFolianComment, kFolianHeading,
                              kFolianSidebar};
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        LxObjectRecord* object = ObjectAt(text, i);
        uint32_t kind = 0;
        CMemBuffer data;
        ASSERT_EQ(object->handler->ExportObject(0, kind, data, *object), kLxOk);
        EXPECT_EQ(kind, kinds[i]);
        // Put into another document, the export makes the same object.
        CFolianRichText& other = Make(201);
        ASSERT_EQ(other.InsertObject(kind, &data), kLxOk);
        EXPECT_STREQ(FolianObjectDisplayName(*ObjectAt(other, 0)),
                     FolianObjectDisplayName(*object));
        // An exported anchor must register its name again in the new document's anchor table.
        if (kind == kFolianAnchor) {
            EXPECT_EQ(other.Anchors().CountOf(CLxString(u"start").Hash()), 1u);
        }
        // Link targets are keyed by the hash of the name without its leading '#', while the entry
        // keeps the text as it was written.
        if (kind == kFolianLink) {
            ASSERT_NE(other.LinkTargets().Find(CLxString(u"start").Hash()), nullptr);
            EXPECT_STREQ(other.LinkTargets().Find(CLxString(u"start").Hash())->name.Narrow(),
                         "#start");
        }
        // The heading export is read back directly, to check that both the level and the title
        // survive the round trip.
        if (kind == kFolianHeading) {
            FolianHeadingValue heading;
            ASSERT_EQ(FolianReadHeadingData(data, heading), kLxOk);
            EXPECT_EQ(heading.level, 3);
            EXPECT_STREQ(heading.title.Narrow(), "Part One");
        }
    }
}

// Headings are named by level. Level 0 is 'Chapter' with a title, without one, and also with no
// data at all, while level 2 is 'Heading'. A kind code with no registered handler still inserts
// and is named 'Unknown Object'.
TEST_F(ObjectHandlersTest, DisplayNames) {
    CFolianRichText& text = Make(201);
    const CLxString title(u"t");
    struct Case {
        const char* expected;
        std::function<LxStatus(CLxRichText&)> insert;
    };
    const Case cases[] = {
        {"Comment", [](CLxRichText& t) { return FolianInsertComment(t, CLxString(u"c")); }},
        {"Anchor", [](CLxRichText& t) { return FolianInsertAnchor(t, CLxString(u"a")); }},
        {"Chapter", [](CLxRichText& t) { return FolianInsertHeading(t, 0, nullptr); }},
        {"Chapter", [&](CLxRichText& t) { return FolianInsertHeading(t, 0, &title); }},
        {"Chapter", [](CLxRichText& t) { return t.InsertObject(kFolianHeading, nullptr); }},
        {"Heading", [](CLxRichText& t) { return FolianInsertHeading(t, 2, nullptr); }},
        {"Image", [](CLxRichText& t) { return FolianInsertImage(t, CLxString(u"i.png")); }},
        {"Book Plate", [](CLxRichText& t) { return FolianInsertBookPlate(t); }},
        {"Horizontal Rule", [](CLxRichText& t) { return FolianInsertRule(t, 10); }},
        {"Link", [](CLxRichText& t) { return FolianInsertLink(t, CLxString(u"#a")); }},
        {"Footnote",
         [](CLxRichText& t) {
             return FolianInsertSidebarLink(t, CLxString(u"f"), FolianBlockKind::Footnote);
         }},
        {"Sidebar",
         [](CLxRichText& t) {
             return FolianInsertSidebarLink(t, CLxString(u"s"), FolianBlockKind::Sidebar);
         }},
        {"Tab Stop", [](CLxRichText& t) { return FolianInsertTab(t, 10); }},
        {"Unknown Object", [](CLxRichText& t) { return t.InsertObject(0x58585858, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case appends at the end of the same document, so the new object sits at the old
        // text length.
        const int32_t at = text.TextLength();
        text.SetSelection(at, at);
        ASSERT_EQ(c.insert(text), kLxOk);
        LxObjectRecord* object = ObjectAt(text, at);
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(FolianObjectDisplayName(*object), c.expected);
    }
}

// A tab asked for 250 percent stores 100 in its data, which is the same clamp the rule shows when
// it is drawn.
TEST_F(ObjectHandlersTest, PercentsAbove100AreStoredAs100) {
    CFolianRichText& text = Make(201);
    ASSERT_EQ(FolianInsertTab(text, 250), kLxOk);
    uint32_t percent = 0;
    ASSERT_EQ(FolianReadPercentData(*ObjectAt(text, 0)->data, percent), kLxOk);
    EXPECT_EQ(percent, 100u);
}

// Images are shown at their pixel size times m. An image wider than the text width is cut to one
// less than that width, with its height scaled down: 60000 by 2 in a text 300 wide becomes 299 by
// 1, although 2 * 299 / 60000 is below 1. A text width of 0 removes the limit, and the tall,
// narrow image is not reduced.
TEST_F(ObjectHandlersTest, ImageSizes) {
    struct Case {
        const char* name;
        uint32_t width, height;
        int32_t textWidth, m;
        int32_t shownWidth, shownHeight;
    };
    const Case cases[] = {
        {"fits", 40, 20, 300, 1, 40, 20},
        {"magnified", 40, 20, 300, 2, 80, 40},
        {"60000 x 2 cut to the text width", 60000, 2, 300, 1, 299, 1},
        {"60000 x 2 without a view", 60000, 2, 0, 1, 60000, 2},
        {"tall and narrow", 2, 3000, 300, 1, 2, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolianRichText& text = Make(c.textWidth, c.m);
        const std::vector<uint8_t> png = GreyPng(c.width, c.height, 3);
        auto entry = LxMakeRef<CFolianImageEntry>();
        entry->SetName(CLxString(u"pic.png"));
        ASSERT_TRUE(entry->SetPng(png.data(), png.size()));
        // The picture goes into the document's image table before the insert, because the image
        // object refers to it only by name.
        text.Images().Set(entry);
        ASSERT_EQ(FolianInsertImage(text, CLxString(u"pic.png")), kLxOk);
        const LxObjectRecord* object = ObjectAt(text, 0);
        EXPECT_EQ(object->width, c.shownWidth);
        EXPECT_EQ(object->height, c.shownHeight);
        const std::vector<LxDrawRecord> drawn =
            DrawAt(text, 0, {5, 5, object->width, object->height});
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].op, LxDrawOp::ImageScaled);
        EXPECT_EQ(drawn[0].rect.width, c.shownWidth);
        // Drawing scales the whole source: the source rect keeps the PNG's width, while the
        // destination has the shown width.
        EXPECT_EQ(drawn[0].source.width, int32_t(c.width));
    }
}

// An image name that is absent from the image table still gives the object a positive width, but
// nothing is drawn for it.
TEST_F(ObjectHandlersTest, MissingImageDrawsNothing) {
    CFolianRichText& text = Make(300);
    ASSERT_EQ(FolianInsertImage(text, CLxString(u"absent.png")), kLxOk);
    const LxObjectRecord* object = ObjectAt(text, 0);
    EXPECT_GT(object->width, 0);
    EXPECT_TRUE(DrawAt(text, 0, {0, 0, object->width, object->height}).empty());
}

}  // namespace
