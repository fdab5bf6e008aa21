/** @file ObjectDataTest.cpp
 ** The data blocks of the object kinds and the two entry types through their typed-object form:
 ** round trips, the wrong types refused, and the factory of types 1000 and 1001. **/
#include <gtest/gtest.h>

#include <cstring>

#include "CFolianImageEntry.h"
#include "CFolianObjectHandlers.h"
#include "CFolianSidebarEntry.h"
#include "CLxData.h"
#include "FolianObjectKinds.h"
#include "MarkupTestSupport.h"

namespace {

// Adds nothing to MarkupTest: each test gets the headless window and the registered object kinds.
class ObjectDataTest : public MarkupTest {};

TEST_F(ObjectDataTest, StringDataRoundTrips) {
    // Covers the empty string, characters beyond one byte and a carriage return inside the text.
    const char16_t* cases[] = {u"", u"intro", u"#chapter-2", u"a comment with \u00e9 and \u2660",
                               u"x\ry"};
    for (const char16_t* text : cases) {
        SCOPED_TRACE(std::string(CLxString(text).Narrow()));
        CMemBuffer data;
        ASSERT_EQ(FolianMakeStringData(CLxString(text), data), kLxOk);
        // Starts as "old", so a read that failed to replace the value would show, most plainly in
        // the empty case.
        CLxString back(u"old");
        ASSERT_EQ(FolianReadStringData(data, back), kLxOk);
        EXPECT_EQ(back.Compare(CLxString(text)), 0);
        // The block is one typed string, as any reader of typed objects sees it.
        CLxRef<CLxType> object = ReadBlock(data);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->TypeNumber(), kLxTypeString);
    }
}

TEST_F(ObjectDataTest, PercentDataRoundTripsAsFourBigEndianBytes) {
    // 0x01020304 goes beyond any percent and is kept as it is. Its four distinct bytes also show
    // the order: Data()[0] is 0x01 and Data()[3] is 0x04.
    for (uint32_t percent : {0u, 1u, 50u, 100u, 0x01020304u}) {
        SCOPED_TRACE(percent);
        CMemBuffer data;
        ASSERT_EQ(FolianMakePercentData(percent, data), kLxOk);
        // A value set beforehand that none of the cases use, so a read that left it alone would
        // fail the check.
        uint32_t back = 12345;
        ASSERT_EQ(FolianReadPercentData(data, back), kLxOk);
        EXPECT_EQ(back, percent);
        CLxRef<CLxType> object = ReadBlock(data);
        auto* blob = dynamic_cast<CLxData*>(object.Get());
        ASSERT_NE(blob, nullptr);
        ASSERT_EQ(blob->Length(), 4u);
        EXPECT_EQ(blob->Data()[0], uint8_t(percent >> 24));
        EXPECT_EQ(blob->Data()[3], uint8_t(percent));
    }
}

TEST_F(ObjectDataTest, HeadingDataRoundTrips) {
    struct Case {
        const char* name;
        int32_t level;
        const char16_t* title;  // null: none
    };
    const Case cases[] = {
        {"chapter without title", 0, nullptr},
        {"level 4 with title", 4, u"The End"},
        {"empty title is still a title", 2, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolianHeadingValue heading;
        heading.level = c.level;
        // A null title means no title. An empty title still sets hasTitle, and it must come back
        // as a title.
        heading.hasTitle = c.title != nullptr;
        if (c.title) heading.title = CLxString(c.title);
        CMemBuffer data;
        ASSERT_EQ(FolianMakeHeadingData(heading, data), kLxOk);
        FolianHeadingValue back;
        // Set to a level no case uses, so the read must overwrite it.
        back.level = 9;
        ASSERT_EQ(FolianReadHeadingData(data, back), kLxOk);
        EXPECT_EQ(back.level, c.level);
        EXPECT_EQ(back.hasTitle, c.title != nullptr);
        if (c.title) {
            EXPECT_EQ(back.title.Compare(CLxString(c.title)), 0);
        }
    }
}

TEST_F(ObjectDataTest, BlocksOfTheWrongTypeAreRefusedWith54) {
    CMemBuffer string;
    ASSERT_EQ(FolianMakeStringData(CLxString(u"name"), string), kLxOk);
    CMemBuffer percent;
    ASSERT_EQ(FolianMakePercentData(5, percent), kLxOk);
    CMemBuffer sidebar =
        WriteBlock(CFolianSidebarEntry(FolianBlockKind::Footnote, CLxString(u"n")));
    // A data blob of the right type but only three bytes long: percent data needs four.
    const uint8_t three[] = {1, 2, 3};
    CMemBuffer wrongBlob = WriteBlock(CLxData(three, 3));

    CLxString text;
    uint32_t value = 0;
    FolianHeadingValue heading;
    // Each reader refuses blocks of the other kinds with kLxMalformed, as well as a sidebar entry
    // and bytes that do not form a typed block.
    EXPECT_EQ(FolianReadStringData(percent, text), kLxMalformed);
    EXPECT_EQ(FolianReadStringData(sidebar, text), kLxMalformed);
    EXPECT_EQ(FolianReadPercentData(string, value), kLxMalformed);
    EXPECT_EQ(FolianReadPercentData(wrongBlob, value), kLxMalformed) << "a blob of 3 bytes";
    EXPECT_EQ(FolianReadHeadingData(string, heading), kLxMalformed);
    EXPECT_EQ(FolianReadHeadingData(percent, heading), kLxMalformed);
    CMemBuffer garbage;
    garbage.Append("BTyq1234", 8);
    EXPECT_EQ(FolianReadStringData(garbage, text), kLxMalformed);
}

TEST_F(ObjectDataTest, FactoryMakesTheTwoEntryTypesOnly) {
    CFolianObjectHandlers factory;
    // Adopt takes the reference Create returns without adding one. The RefCount of 1 below shows
    // that Create hands back a single reference owned by the caller.
    CLxRef<CLxType> image = CLxRef<CLxType>::Adopt(factory.Create(1000));
    CLxRef<CLxType> sidebar = CLxRef<CLxType>::Adopt(factory.Create(1001));
    ASSERT_TRUE(image);
    ASSERT_TRUE(sidebar);
    EXPECT_NE(dynamic_cast<CFolianImageEntry*>(image.Get()), nullptr);
    EXPECT_NE(dynamic_cast<CFolianSidebarEntry*>(sidebar.Get()), nullptr);
    EXPECT_EQ(image->RefCount(), 1u);
    // The ids on either side of 1000 and 1001, along with 0 and 3, give no object.
    for (uint32_t other : {0u, 3u, 999u, 1002u}) {
        EXPECT_EQ(factory.Create(other), nullptr) << other;
    }
}

TEST_F(ObjectDataTest, ImageEntryRoundTrips) {
    const std::vector<uint8_t> png = GreyPng(5, 3);
    struct Case {
        const char* name;
        const char16_t* entryName;  // null: none
        bool picture;
    };
    const Case cases[] = {
        {"name and picture", u"cover.png", true},
        {"name only", u"figure-1.png", false},
        {"picture only", nullptr, true},
        {"neither", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolianImageEntry entry;
        if (c.entryName) entry.SetName(CLxString(c.entryName));
        if (c.picture) {
            // The PNG comes from GreyPng as a 5 by 3 grey picture.
            ASSERT_TRUE(entry.SetPng(png.data(), png.size()));
        }
        LxStatus status = 0;
        CLxRef<CLxType> object = ReadBlock(WriteBlock(entry), &status);
        ASSERT_EQ(status, kLxOk);
        auto* back = dynamic_cast<CFolianImageEntry*>(object.Get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->HasName(), c.entryName != nullptr);
        if (c.entryName) {
            EXPECT_EQ(back->Name().Compare(CLxString(c.entryName)), 0);
        }
        // The hash is that of the name, or 0 for an entry without one.
        EXPECT_EQ(back->Hash(), c.entryName ? CLxString(c.entryName).Hash() : 0u);
        // A picture comes back only if one was set. Its size is decoded, and its PNG bytes stay
        // exactly as given.
        ASSERT_EQ(back->Image() != nullptr, c.picture);
        if (c.picture) {
            EXPECT_EQ(back->Image()->Width(), 5u);
            EXPECT_EQ(back->Image()->Height(), 3u);
            EXPECT_EQ(back->Png(), png);
        }
        // The entry read back must compare equal to the one written, in all four combinations.
        EXPECT_TRUE(back->IsEqual(&entry));
    }
}

TEST_F(ObjectDataTest, ImageEntryBodyMustHoldAStringThenABuffer) {
    // A body written by hand: version, then a buffer where the name belongs.
    CMemBuffer data;
    CLxMemStream stream(data, LxStreamMode::Writing);
    ASSERT_EQ(stream.Open(), kLxOk);
    ASSERT_EQ(stream.WriteBytes("BTyp", 4), kLxOk);
    ASSERT_EQ(stream.WriteU32(kFolianTypeImageEntry), kLxOk);
    ASSERT_EQ(stream.WriteU32(77), kLxOk);
    // The frame takes 12 bytes ("BTyp", the type number and a second word), followed by the 4-byte
    // version, here 0.
    ASSERT_EQ(stream.WriteU32(0), kLxOk);
    CMemBuffer buffer;
    // Two typed buffers are written. The first stands where the name string belongs, so the read
    // must fail on the first field of the body.
    ASSERT_EQ(LxWriteTypedObject(&buffer, &stream), kLxOk);
    ASSERT_EQ(LxWriteTypedObject(&buffer, &stream), kLxOk);
    // The closing frame repeats the type and the second word of the opening frame.
    ASSERT_EQ(stream.WriteBytes("ETyp", 4), kLxOk);
    ASSERT_EQ(stream.WriteU32(kFolianTypeImageEntry), kLxOk);
    ASSERT_EQ(stream.WriteU32(77), kLxOk);
    LxStatus status = 0;
    EXPECT_FALSE(ReadBlock(data, &status));
    EXPECT_EQ(status, kLxMalformed);
}

TEST_F(ObjectDataTest, SidebarEntryRoundTrips) {
    struct Case {
        const char* name;
        FolianBlockKind kind;
        const char* id;
        const char* body;  // null: none
    };
    const Case cases[] = {
        {"sidebar link, no body", FolianBlockKind::Sidebar, "box1", nullptr},
        {"footnote with body", FolianBlockKind::Footnote, "note1", "text\r\n\\Bbold\\B"},
        {"empty body is a body", FolianBlockKind::Footnote, "n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolianSidebarEntry entry(c.kind, CLxString::FromNarrow(c.id));
        if (c.body) {
            // The body is raw bytes, here OML text with a CR LF and a bold tag, stored with its
            // length and no terminator.
            ASSERT_TRUE(entry.SetBody(c.body, uint32_t(std::strlen(c.body))));
        }
        CMemBuffer data = WriteBlock(entry);
        CLxRef<CLxType> object = ReadBlock(data);
        auto* back = dynamic_cast<CFolianSidebarEntry*>(object.Get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Kind(), c.kind);
        EXPECT_STREQ(back->Id().Narrow(), c.id);
        // An empty body still counts as a body, and no body at all stays distinct from it.
        EXPECT_EQ(back->HasBody(), c.body != nullptr);
        if (c.body) {
            ASSERT_EQ(back->Body().Size(), std::strlen(c.body));
            EXPECT_EQ(std::memcmp(back->Body().Data(), c.body, std::strlen(c.body)), 0);
        }
        // The hash follows the id alone, whether or not there is a body.
        EXPECT_EQ(back->Hash(), CLxString::FromNarrow(c.id).Hash());
        EXPECT_TRUE(back->IsEqual(&entry));
        // Body layout: frame (12 bytes), version (4), then the kind byte.
        ASSERT_GT(data.Size(), 17u);
        EXPECT_EQ(data.Data()[16], uint8_t(c.kind));
    }
}

TEST_F(ObjectDataTest, AnyNonZeroKindByteReadsAsAFootnote) {
    CMemBuffer data = WriteBlock(CFolianSidebarEntry(FolianBlockKind::Sidebar, CLxString(u"x")));
    // The kind byte is overwritten with a value neither kind is written as, and the entry still
    // reads back as a footnote.
    data.Data()[16] = 7;
    CLxRef<CLxType> object = ReadBlock(data);
    auto* back = dynamic_cast<CFolianSidebarEntry*>(object.Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Kind(), FolianBlockKind::Footnote);
}

TEST_F(ObjectDataTest, LinkTargetsHashWithoutTheirHash) {
    // A leading '#' is dropped before hashing, so "#intro" and "intro" give the same hash as
    // CLxString's hash of "intro". The plain CLxString hash of "#intro" differs.
    EXPECT_EQ(FolianLinkTargetHash(CLxString(u"#intro")), CLxString(u"intro").Hash());
    EXPECT_EQ(FolianLinkTargetHash(CLxString(u"intro")), CLxString(u"intro").Hash());
    EXPECT_EQ(FolianNameHash(CLxString(u"intro")), CLxString(u"intro").Hash());
    EXPECT_NE(FolianLinkTargetHash(CLxString(u"#intro")), CLxString(u"#intro").Hash());
}

}  // namespace
