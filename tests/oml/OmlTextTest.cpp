/** @file OmlTextTest.cpp
 ** Escaping of written text and tags, the image folder and its file names, the input encoding. **/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OmlEncoding.h"
#include "OmlEscape.h"
#include "OmlImageFolder.h"
#include "OmlTokenizer.h"

TEST(OmlText, EscapesByPlace) {
    const struct {
        const char* name;
        std::string bytes;
        std::string body;
        std::string header;
        std::string argument;
    } cases[] = {
        {"plain", "abc 1", "abc 1", "abc 1", "abc 1"},
        {"backslash", "a\\b", "a\\\\b", "a\\a092b", "a\\b"},
        {"quote", "\"q\"", "\"q\"", "\\a034q\\a034", "\\a034q\\a034"},
        {"high bytes", "caf\xE9 \x80\xFF", "caf\\a233 \\a128\\a255", "caf\\a233 \\a128\\a255",
         "caf\\a233 \\a128\\a255"},
        {"control bytes are copied", "a\tb\r\n", "a\tb\r\n", "a\tb\r\n", "a\tb\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OmlEscape(c.bytes, OmlTextPlace::Body), c.body);
        EXPECT_EQ(OmlEscape(c.bytes, OmlTextPlace::HeaderValue), c.header);
        EXPECT_EQ(OmlEscape(c.bytes, OmlTextPlace::Argument), c.argument);
    }
    std::string out;
    OmlAppendCharacterCode(out, 7);
    OmlAppendUnicodeEscape(out, 0x4E00);
    OmlAppendUnicodeEscape(out, 0xE9);
    OmlAppendUnicodeEscape(out, 0xFFFF);
    EXPECT_EQ(out, "\\a007\\U4E00\\U00E9\\UFFFF");
}

TEST(OmlText, ImageFolderOfAFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"book.oml", "book_img"},
        {"dir/Book.OML", "dir/Book_img"},
        {"notes.Txt", "notes_img"},
        {"story.rtf", "story.rtf_img"},
        {"dir.oml/file", "dir.oml/file_img"},
        {"a.b.oml", "a.b_img"},
        {"noext", "noext_img"},
        {".oml", "_img"},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(OmlImageFolderOf(path), folder) << path;
}

TEST(OmlText, OnlyPlainNamesAreFilesOfTheFolder) {
    for (const char* name : {"a.png", "..a.png", "a b.png", "\xE9t\xE9.png", ".hidden.png"}) {
        EXPECT_TRUE(OmlIsPlainFileName(name)) << name;
    }
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("../a.png"),
          std::string("sub/a.png"), std::string("/etc/a.png"), std::string("a\0b.png", 7),
          std::string("sub\\a.png"), std::string("..\\a.png")}) {
        EXPECT_FALSE(OmlIsPlainFileName(name)) << name;
    }
}

// Every file is read in the device set for now: its bytes, whatever they look like, stay as read.
TEST(OmlText, FilesAreReadInTheDeviceSet) {
    const std::vector<std::vector<uint8_t>> files = {
        {'a', 'b', '\r', '\n'},
        {0xEF, 0xBB, 0xBF, 'x'},          // looks like a UTF-8 byte-order mark
        {'c', 'a', 'f', 0xC3, 0xA9},      // looks like UTF-8
        {0xFF, 0xFE, 'a', 0},             // looks like UTF-16
        {0x80, 0x8D, 0x9E, 0x00, 0x01},  // device bytes
    };
    for (const std::vector<uint8_t>& file : files) {
        std::vector<uint8_t> bytes = file;
        EXPECT_EQ(OmlDetectEncoding(bytes), OmlEncoding::DeviceSet);
        EXPECT_EQ(OmlToDeviceSet(bytes), OmlEncoding::DeviceSet);
        EXPECT_EQ(bytes, file);
    }
}

// Written tags read back as the same tags.
TEST(OmlText, WritesTags) {
    std::string out;
    OmlAppendTag(out, OmlTag::Bold);
    OmlAppendTag(out, OmlTag::Superscript);
    OmlAppendTag(out, OmlTag::LevelChapter, 3);
    OmlAppendArgumentTag(out, OmlTag::ChapterEntry, "Title", 2);
    OmlAppendArgumentTag(out, OmlTag::Image, "a b.png");
    OmlAppendArgumentTag(out, OmlTag::CompilerImage, "c.png");
    OmlAppendArgumentTag(out, OmlTag::Anchor, OmlEscape("say \"x\"", OmlTextPlace::Argument));
    EXPECT_EQ(out,
              "\\B\\Sp\\X3\\C2=\"Title\"\\m=\"a b.png\"\\My=\"c.png\"\\Q=\"say \\a034x\\a034\"");
    const OmlTokenizer tokens(out, OmlDialect::Compiler);
    std::vector<OmlTag> tags;
    for (size_t pos = 0; pos < out.size();) {
        const OmlToken token = tokens.Read(pos);
        ASSERT_EQ(token.kind, OmlTokenKind::Tag);
        tags.push_back(token.tag);
        pos = token.end;
    }
    EXPECT_EQ(tags, (std::vector<OmlTag>{OmlTag::Bold, OmlTag::Superscript, OmlTag::LevelChapter,
                                         OmlTag::ChapterEntry, OmlTag::Image, OmlTag::CompilerImage,
                                         OmlTag::Anchor}));
}
