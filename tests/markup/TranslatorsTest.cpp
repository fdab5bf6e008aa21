/** @file TranslatorsTest.cpp
 ** Image names, and the translators of dropped files and pasted pictures. **/
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CCRC32Hash.h"
#include "CFolianTranslators.h"
#include "ILxImageImp.h"
#include "LxUtf8.h"
#include "MarkupTestSupport.h"
#include "TempFolder.h"

namespace {

// Tests image naming in CFolianImageEntry and the two translators that turn outside data into an
// image object: CFolianImageTranslator takes a platform picture and CFolianFileTranslator takes
// dropped file paths. Each translator reports kFolianImage and writes an image entry as a block.
// EntryOf reads that block back for inspection, and one test inserts the block into a document to
// see the entry reach its image table.
class TranslatorsTest : public MarkupTest {
protected:
    // Yields a null reference when the block holds some other type, since dynamic_cast then gives
    // null.
    static CLxRef<CFolianImageEntry> EntryOf(const CMemBuffer& data) {
        CLxRef<CLxType> object = ReadBlock(data);
        return CLxRef<CFolianImageEntry>::Retain(dynamic_cast<CFolianImageEntry*>(object.Get()));
    }
};

// Everything from the last dot on is replaced by '.png', and '.png' is appended when there is no
// dot. So 'a.b.gif' keeps 'a.b', '.hidden' keeps nothing before its dot, and 'trailing.' becomes
// 'trailing.png'.
TEST(FolianImageNames, NamedSourcesTakePng) {
    struct Case {
        const char16_t* source;
        const char* name;
    };
    const Case cases[] = {
        {u"cover.jpg", "cover.png"}, {u"cover.png", "cover.png"}, {u"noext", "noext.png"},
        {u"a.b.gif", "a.b.png"},     {u".hidden", ".png"},        {u"trailing.", "trailing.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(CFolianImageEntry::NameFromSource(CLxString(c.source)).Narrow(), c.name);
    }
}

TEST(FolianImageNames, UnnamedPicturesAreNamedByTheCrcOfTheirPng) {
    // The CRC-32 of "123456789" is 0xCBF43926; of nothing, 0.
    const std::string check = "123456789";
    // The name is 'img-' followed by the CRC-32 as eight upper-case hex digits, zero-padded, as
    // the case with no bytes shows.
    EXPECT_STREQ(
        CFolianImageEntry::NameFromPng(std::vector<uint8_t>(check.begin(), check.end())).Narrow(),
        "img-CBF43926.png");
    EXPECT_STREQ(CFolianImageEntry::NameFromPng({}).Narrow(), "img-00000000.png");
    const std::vector<uint8_t> a = {0x01};
    EXPECT_STREQ(CFolianImageEntry::NameFromPng(a).Narrow(), "img-A505DF1B.png");
}

TEST_F(TranslatorsTest, PastedPictureIsReducedAndNamedAfterItsPng) {
    // A platform picture holds ARGB pixels: true colour, whatever the PNG it came from.
    std::unique_ptr<ILxImageImp> picture = ILxImageImp::Create();
    ASSERT_TRUE(picture);
    const std::vector<uint8_t> png = GreyPng(6, 4);
    ASSERT_TRUE(picture->Load(png.data(), png.size()));

    uint32_t kind = 0;
    CMemBuffer data;
    CFolianImageTranslator translator;
    ASSERT_TRUE(translator.FromImage(*picture, kind, data));
    EXPECT_EQ(kind, kFolianImage);
    CLxRef<CFolianImageEntry> entry = EntryOf(data);
    ASSERT_TRUE(entry);
    ASSERT_FALSE(entry->Png().empty());
    char expected[32];
    std::snprintf(expected, sizeof expected, "img-%08X.png",
                  CCRC32Hash::Of(entry->Png().data(), entry->Png().size()));
    EXPECT_STREQ(entry->Name().Narrow(), expected);
    ASSERT_TRUE(entry->Image());
    EXPECT_EQ(entry->Image()->Width(), 6u);
    EXPECT_EQ(entry->Image()->Height(), 4u);
    EXPECT_NE(entry->Image()->Kind(), LxImageKind::TrueColour) << "reduced as the converter does";

    // The same picture pasted twice has the same name.
    CMemBuffer again;
    ASSERT_TRUE(translator.FromImage(*picture, kind, again));
    EXPECT_STREQ(EntryOf(again)->Name().Narrow(), expected);

    uint32_t unused = 0;
    CMemBuffer none;
    // This translator handles pictures only, so it refuses a file path, and it also refuses a
    // picture with nothing loaded.
    EXPECT_FALSE(translator.FromFiles(CLxString(u"/x.png"), unused, none));
    std::unique_ptr<ILxImageImp> empty = ILxImageImp::Create();
    EXPECT_FALSE(translator.FromImage(*empty, unused, none));
}

TEST_F(TranslatorsTest, DroppedPictureFileBecomesANamedImage) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const std::vector<uint8_t> png = GreyPng(3, 2);
    // 'cover.jpg' holds PNG bytes, so decoding goes by the content, while the name comes from the
    // file name with its extension changed to '.png'.
    ASSERT_TRUE(folder.Write("cover.jpg", std::string(png.begin(), png.end())));
    ASSERT_TRUE(folder.Write("notes.txt", "not a picture"));

    CFolianFileTranslator translator;
    uint32_t kind = 0;
    CMemBuffer data;
    const std::u16string path = LxUtf8ToUtf16(folder.File("cover.jpg"));
    ASSERT_TRUE(translator.FromFiles(CLxString(path.c_str()), kind, data));
    EXPECT_EQ(kind, kFolianImage);
    CLxRef<CFolianImageEntry> entry = EntryOf(data);
    ASSERT_TRUE(entry);
    EXPECT_STREQ(entry->Name().Narrow(), "cover.png");
    ASSERT_TRUE(entry->Image());
    EXPECT_EQ(entry->Image()->Width(), 3u);

    // The first of several paths counts.
    const std::u16string two = path + u"\n" + LxUtf8ToUtf16(folder.File("notes.txt"));
    // Paths are separated by a newline. With a text file second, the call still succeeds on the
    // first path.
    EXPECT_TRUE(translator.FromFiles(CLxString(two.c_str()), kind, data));

    const std::u16string text = LxUtf8ToUtf16(folder.File("notes.txt"));
    CLxRef<CFolianImageEntry> none;
    // A file that is not a picture and a path that does not exist both give kFolianNotTranslatable
    // and leave the out reference null. The translator then returns false, as it does for an empty
    // path.
    EXPECT_EQ(FolianImageEntryFromFile(CLxString(text.c_str()), none), kFolianNotTranslatable);
    EXPECT_FALSE(none);
    EXPECT_FALSE(translator.FromFiles(CLxString(text.c_str()), kind, data));
    EXPECT_EQ(FolianImageEntryFromFile(CLxString(u"/no/such/file.png"), none),
              kFolianNotTranslatable);
    EXPECT_FALSE(translator.FromFiles(CLxString(), kind, data));
}

TEST_F(TranslatorsTest, DroppedImageGoesIntoTheDocument) {
    TempFolder folder;
    const std::vector<uint8_t> png = GreyPng(8, 8);
    // A name that already ends in '.png' is kept whole, so the entry is found as 'photo.bmp.png',
    // and the inserted object takes the picture's 8-pixel width.
    ASSERT_TRUE(folder.Write("photo.bmp.png", std::string(png.begin(), png.end())));
    CFolianFileTranslator translator;
    uint32_t kind = 0;
    CMemBuffer data;
    const std::u16string path = LxUtf8ToUtf16(folder.File("photo.bmp.png"));
    ASSERT_TRUE(translator.FromFiles(CLxString(path.c_str()), kind, data));
    CFolianRichText& text = Make(300);
    ASSERT_EQ(text.InsertObject(kind, &data), kLxOk);
    const CFolianImageEntry* shared = text.Images().Find(CLxString(u"photo.bmp.png"));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(ObjectAt(text, 0)->width, 8);
}

}  // namespace
