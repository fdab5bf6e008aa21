/** @file ObjectTablesTest.cpp
 ** The document's tables kept in step with the objects inserted and deleted: anchors, link
 ** targets with their counts, images and blocks. **/
#include <gtest/gtest.h>

#include "CFolianObjectTable.h"
#include "MarkupTestSupport.h"

namespace {

// Tests CFolianObjectTable on its own, then the tables a CFolianRichText keeps for anchors, link
// targets, images, footnotes and sidebars as objects are inserted, replaced and deleted. A table
// counts references per name hash: Add raises a count, Remove lowers it, and an entry goes away
// when its count reaches zero. The anchor and link tables change only through the inserted objects
// here, while the image, footnote and sidebar tables are also filled directly through Set.
class ObjectTablesTest : public MarkupTest {};

uint32_t Hash(const char16_t* name) { return CLxString(name).Hash(); }

// Add returns the count after adding and Remove the count left, so two adds of 'a' give 2 and the
// first remove gives 1. Size counts distinct entries, 3 here, not references.
TEST(FolianObjectTable, CountsReferencesAndDropsAtZero) {
    CFolianObjectTable table;
    EXPECT_EQ(table.Add(Hash(u"a"), CLxString(u"a")), 1u);
    EXPECT_EQ(table.Add(Hash(u"a"), CLxString(u"a")), 2u);
    EXPECT_EQ(table.Add(Hash(u"b"), CLxString(u"b")), 1u);
    // Names whose hashes share a bucket stay apart.
    const uint32_t same = Hash(u"a") + CFolianObjectTable::kBuckets;
    EXPECT_EQ(table.Add(same, CLxString(u"other")), 1u);
    EXPECT_EQ(table.Size(), 3u);
    EXPECT_EQ(table.CountOf(Hash(u"a")), 2u);
    EXPECT_STREQ(table.Find(same)->name.Narrow(), "other");

    // The second remove reaches zero and drops the entry. A third remove of the now absent hash
    // returns 0 and leaves Size at 2.
    EXPECT_EQ(table.Remove(Hash(u"a")), 1u);
    EXPECT_EQ(table.Remove(Hash(u"a")), 0u);
    EXPECT_EQ(table.Find(Hash(u"a")), nullptr);
    EXPECT_EQ(table.Remove(Hash(u"a")), 0u) << "removing an absent name changes nothing";
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(table.CountOf(same), 1u);
}

// The order is link, anchor, link at positions 0, 1 and 2. Both links share one target entry with
// a count of 2, keyed by the hash of 'intro' without its '#'.
TEST_F(ObjectTablesTest, TwoLinksAndAnAnchorCountedAndUncounted) {
    CFolianRichText& text = Make();
    ASSERT_EQ(FolianInsertLink(text, CLxString(u"#intro")), kLxOk);
    ASSERT_EQ(FolianInsertAnchor(text, CLxString(u"intro")), kLxOk);
    ASSERT_EQ(FolianInsertLink(text, CLxString(u"#intro")), kLxOk);
    EXPECT_EQ(text.TextLength(), 3);

    EXPECT_EQ(text.LinkTargets().Size(), 1u);
    const CFolianObjectTable::Entry* target = text.LinkTargets().Find(Hash(u"intro"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->count, 2u);
    EXPECT_STREQ(target->name.Narrow(), "#intro") << "the text is kept as written";
    EXPECT_EQ(text.Anchors().CountOf(Hash(u"intro")), 1u);

    // Deleting position 0 removes one link, lowering its count to 1 and leaving the anchor alone.
    // Deleting the remaining two objects then empties both tables.
    ASSERT_EQ(text.Delete(0, 1), kLxOk);
    EXPECT_EQ(text.LinkTargets().CountOf(Hash(u"intro")), 1u);
    EXPECT_EQ(text.Anchors().CountOf(Hash(u"intro")), 1u);
    ASSERT_EQ(text.Delete(0, 2), kLxOk);
    EXPECT_EQ(text.LinkTargets().Size(), 0u);
    EXPECT_EQ(text.Anchors().Size(), 0u);
}

TEST_F(ObjectTablesTest, LinkToAMissingAnchorIsCountedAndFindsNoAnchor) {
    CFolianRichText& text = Make();
    ASSERT_EQ(FolianInsertAnchor(text, CLxString(u"here")), kLxOk);
    ASSERT_EQ(FolianInsertLink(text, CLxString(u"#nowhere")), kLxOk);
    EXPECT_EQ(text.LinkTargets().CountOf(Hash(u"nowhere")), 1u);
    EXPECT_EQ(text.Anchors().Find(Hash(u"nowhere")), nullptr);
    // Counting every target without an anchor, as a check of the document would.
    uint32_t dangling = 0;
    // ForEach visits each distinct target once, so a target's whole count is added when no anchor
    // has the same hash.
    text.LinkTargets().ForEach([&](const CFolianObjectTable::Entry& entry) {
        if (!text.Anchors().Find(entry.hash)) dangling += entry.count;
    });
    EXPECT_EQ(dangling, 1u);
}

// Replacing positions 0 to 2 with a new anchor disposes of two 'a' anchors, leaving one 'a' and
// one 'b'. CheckConsistency must then pass, and its message is printed if it does not.
TEST_F(ObjectTablesTest, ReplacingASelectionOfObjectsDisposesOfThem) {
    CFolianRichText& text = Make();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(FolianInsertAnchor(text, CLxString(u"a")), kLxOk);
    EXPECT_EQ(text.Anchors().CountOf(Hash(u"a")), 3u);
    text.SetSelection(0, 2);
    ASSERT_EQ(FolianInsertAnchor(text, CLxString(u"b")), kLxOk);
    EXPECT_EQ(text.Anchors().CountOf(Hash(u"a")), 1u);
    EXPECT_EQ(text.Anchors().CountOf(Hash(u"b")), 1u);
    std::string why;
    EXPECT_TRUE(text.CheckConsistency(&why)) << why;
}

TEST_F(ObjectTablesTest, DocumentsKeepTheirOwnTables) {
    CFolianRichText& one = Make();
    CFolianRichText& two = Make();
    ASSERT_EQ(FolianInsertAnchor(one, CLxString(u"x")), kLxOk);
    ASSERT_EQ(FolianInsertAnchor(two, CLxString(u"x")), kLxOk);
    ASSERT_EQ(one.Delete(0, 1), kLxOk);
    EXPECT_EQ(one.Anchors().Size(), 0u);
    EXPECT_EQ(two.Anchors().CountOf(Hash(u"x")), 1u);
}

// A plain CLxRichText has no Anchors or LinkTargets, yet inserting and deleting Folian objects in
// it must still succeed. It is added as a child of the fixture's window.
TEST_F(ObjectTablesTest, APlainRichTextTakesObjectsWithoutTables) {
    auto* plain = new CLxRichText(7, window);
    window->AddChild(plain);
    ASSERT_EQ(FolianInsertAnchor(*plain, CLxString(u"x")), kLxOk);
    ASSERT_EQ(FolianInsertLink(*plain, CLxString(u"#x")), kLxOk);
    EXPECT_EQ(plain->Delete(0, 2), kLxOk);
}

// An image object whose data is a whole image entry written with WriteBlock puts that entry, PNG
// bytes included, into the document's image table under its name.
TEST_F(ObjectTablesTest, PicturesThatComeWithAnImageObjectEnterTheImageTable) {
    CFolianRichText& text = Make();
    const std::vector<uint8_t> png = GreyPng(4, 4);
    auto entry = LxMakeRef<CFolianImageEntry>();
    entry->SetName(CLxString(u"pasted.png"));
    ASSERT_TRUE(entry->SetPng(png.data(), png.size()));
    CMemBuffer data = WriteBlock(*entry);
    ASSERT_EQ(text.InsertObject(kFolianImage, &data), kLxOk);
    const CFolianImageEntry* shared = text.Images().Find(CLxString(u"pasted.png"));
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(shared->Image());
    EXPECT_EQ(shared->Png(), png);

    // An image object by name only shows the document's picture of that name.
    ASSERT_EQ(FolianInsertImage(text, CLxString(u"pasted.png")), kLxOk);
    // The second object only names 'pasted.png', and it takes its 4 by 4 size from the shared
    // entry.
    LxObjectRecord* byName = ObjectAt(text, 1);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->width, 4);
    EXPECT_EQ(byName->height, 4);
}

// Footnote and sidebar tables are separate, so 'n1' is found among the footnotes but not among the
// sidebars. Inserting a footnote link to 'n1' adds nothing to the footnotes table.
TEST_F(ObjectTablesTest, BlockTablesAreKeyedByTheIdsHash) {
    CFolianRichText& text = Make();
    auto note = LxMakeRef<CFolianSidebarEntry>(FolianBlockKind::Footnote, CLxString(u"n1"));
    ASSERT_TRUE(note->SetBody("body", 4));
    text.Footnotes().Set(note);
    text.Sidebars().Set(LxMakeRef<CFolianSidebarEntry>(FolianBlockKind::Sidebar, CLxString(u"s")));
    EXPECT_EQ(text.Footnotes().Find(CLxString(u"n1")), note.Get());
    EXPECT_EQ(text.Sidebars().Find(CLxString(u"n1")), nullptr);
    EXPECT_EQ(text.Sidebars().Size(), 1u);
    ASSERT_EQ(FolianInsertSidebarLink(text, CLxString(u"n1"), FolianBlockKind::Footnote), kLxOk);
    EXPECT_EQ(text.Footnotes().Size(), 1u) << "a link to a block does not make one";
}

}  // namespace
