/** @file OmlTextTest.cpp
 ** Escaping of written text and tags, the image folder and its file names, the input encoding. **/
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "OmlEncoding.h"
#include "OmlEscape.h"
#include "OmlImageFolder.h"
#include "OmlTokenizer.h"
#include "LxUtf8.h"

// Each place escapes differently. Body doubles a backslash and keeps quotes. HeaderValue writes
// both as \a092 and \a034. Argument keeps a backslash but codes the quote. High bytes become
// three-digit decimal codes in all three places, so 0xE9 is \a233. Control bytes pass through.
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
    // Character codes are padded to three decimal digits, so 7 gives \a007. Unicode escapes use
    // four upper-case hex digits.
    OmlAppendCharacterCode(out, 7);
    OmlAppendUnicodeEscape(out, 0x4E00);
    OmlAppendUnicodeEscape(out, 0xE9);
    OmlAppendUnicodeEscape(out, 0xFFFF);
    EXPECT_EQ(out, "\\a007\\U4E00\\U00E9\\UFFFF");
}

// Only a final ".oml" or ".txt" extension, in any case, is removed before "_img" is added. Other
// extensions stay, as in "story.rtf_img", and a dot in a folder name is not an extension.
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
    // Leading dots, spaces and high bytes are allowed, as long as the name is not "." or "..".
    for (const char* name : {"a.png", "..a.png", "a b.png", "\xE9t\xE9.png", ".hidden.png"}) {
        EXPECT_TRUE(OmlIsPlainFileName(name)) << name;
    }
    // Empty names, "." and "..", any forward or back slash, and an embedded NUL are refused. The
    // length argument keeps the NUL inside the string.
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("../a.png"),
          std::string("sub/a.png"), std::string("/etc/a.png"), std::string("a\0b.png", 7),
          std::string("sub\\a.png"), std::string("..\\a.png")}) {
        EXPECT_FALSE(OmlIsPlainFileName(name)) << name;
    }
}

namespace {
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// UTF-16 code units as bytes, after a byte-order mark of the given order.
std::string Utf16(std::u16string_view units, bool bigEndian) {
    // The byte-order mark comes first. Each unit, surrogates included, is then written as two
    // bytes in the chosen order.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : units) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}
}  // namespace

// Each file is decided on as a whole and read into device-set text.
TEST(OmlText, ReadsFilesIntoTheDeviceSet) {
    // The encoding is chosen for the whole file. Invalid UTF-8 without a mark stays in the device
    // set even after a valid prefix, while with a mark each bad byte becomes \UFFFD. A character
    // with a device byte becomes that byte, others in the basic plane become \U escapes, and ones
    // beyond it become \UFFFD. Those are counted with their first line, where \r\n and a lone \r
    // each end one line. An odd trailing UTF-16 byte is dropped and reported.
    const struct {
        const char* name;
        std::string file;
        OmlEncoding encoding;
        std::string text;
        // Zero by default, so most rows leave these out.
        uint32_t beyondBmp = 0;
        uint32_t firstLineBeyondBmp = 0;
        bool droppedOddByte = false;
    } cases[] = {
        {"plain ASCII", "ab\r\n", OmlEncoding::DeviceSet, "ab\r\n"},
        {"device bytes", std::string("\x80\x8D\x9E\x00\x01", 5), OmlEncoding::DeviceSet,
         std::string("\x80\x8D\x9E\x00\x01", 5)},
        {"UTF-8 with letters and quotes", "Zo\xC3\xAB said \xE2\x80\x9Chi\xE2\x80\x9D.",
         OmlEncoding::Utf8, "Zo\xEB said \x93hi\x94."},
        {"UTF-8 mark dropped", "\xEF\xBB\xBFx", OmlEncoding::Utf8, "x"},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", OmlEncoding::Utf8, ""},
        {"UTF-8 mark before invalid bytes", "\xEF\xBB\xBF" "a\xE9" "b", OmlEncoding::Utf8,
         "a\\UFFFDb"},
        {"the Euro and the suits", "\xE2\x82\xAC\xE2\x99\xA0\xE2\x99\xA2", OmlEncoding::Utf8,
         "\x80\x90\x8D"},
        {"no device byte becomes the escape", "\xC4\x80 \xE2\x98\x83 \xC2\x85",
         OmlEncoding::Utf8, "\\U0100 \\U2603 \\U0085"},
        {"non-breaking hyphen", "a\xE2\x80\x91" "b", OmlEncoding::Utf8, "a-b"},
        {"invalid after a valid prefix", "caf\xC3\xA9 and caf\xE9", OmlEncoding::DeviceSet,
         "caf\xC3\xA9 and caf\xE9"},
        {"a cut sequence at the end", "caf\xC3\xA9\xC3", OmlEncoding::DeviceSet,
         "caf\xC3\xA9\xC3"},
        {"only four-byte characters", "\xF0\x9F\x98\x80\n\xF0\x9F\x98\x81",
         OmlEncoding::Utf8, "\\UFFFD\n\\UFFFD", 2, 1},
        {"a four-byte character on line 3", "a\r\nb\rc\xF0\x9F\x98\x80", OmlEncoding::Utf8,
         "a\r\nb\rc\\UFFFD", 1, 3},
        {"UTF-16 little-endian", Utf16(u"Zo\u00EB \u201Chi\u201D\r\n\u2603", false),
         OmlEncoding::Utf16LittleEndian, "Zo\xEB \x93hi\x94\r\n\\U2603"},
        {"UTF-16 big-endian", Utf16(u"Zo\u00EB \u201Chi\u201D\r\n\u2603", true),
         OmlEncoding::Utf16BigEndian, "Zo\xEB \x93hi\x94\r\n\\U2603"},
        {"UTF-16 surrogate pair", Utf16(u"a\xD83D\xDE00" "b", false),
         OmlEncoding::Utf16LittleEndian, "a\\UFFFDb", 1, 1},
        {"UTF-16 lone surrogate", Utf16(u"a\xDC00" "b", true), OmlEncoding::Utf16BigEndian,
         "a\\UFFFDb"},
        {"UTF-16 NUL characters stay bytes", Utf16(std::u16string_view(u"a\0b", 3), false),
         OmlEncoding::Utf16LittleEndian, std::string("a\0b", 3)},
        {"lone UTF-16 mark", "\xFF\xFE", OmlEncoding::Utf16LittleEndian, ""},
        {"UTF-16 of odd length", Utf16(u"ab", true) + "c", OmlEncoding::Utf16BigEndian, "ab", 0,
         0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = Bytes(c.file);
        EXPECT_EQ(OmlDetectEncoding(bytes), c.encoding);
        OmlReadReport report;
        // The conversion edits `bytes` in place and must report the same encoding as detection.
        EXPECT_EQ(OmlToDeviceSet(bytes, &report), c.encoding);
        EXPECT_EQ(report.encoding, c.encoding);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.text);
        EXPECT_EQ(report.beyondBmp, c.beyondBmp);
        EXPECT_EQ(report.firstLineBeyondBmp, c.firstLineBeyondBmp);
        EXPECT_EQ(report.droppedOddByte, c.droppedOddByte);
    }
}

namespace {
// One character of a long test file in its three forms.
struct Piece {
    // utf8, utf16 and device are the same character in the source encodings and in the converted
    // text.
    const char* utf8;
    std::u16string_view utf16;
    const char* device;
    // Set for the piece outside the basic plane, which the reader counts and reports.
    bool beyondBmp = false;
};

const Piece kPieces[] = {
    {"a", u"a", "a"},
    {"the lamp ", u"the lamp ", "the lamp "},
    {"\n", u"\n", "\n"},
    {"\xC3\xA9", u"\u00E9", "\xE9"},                         // shorter in the device set
    {"\xE2\x80\x9C", u"\u201C", "\x93"},                     // shorter still
    {"\xC4\x80", u"\u0100", "\\U0100"},                      // longer: an escape
    {"\xE2\x98\x83", u"\u2603", "\\U2603"},                  // longer
    {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", "\\UFFFD", true},  // longer, and reported
};

// A file of `count` pieces; `escapesFirst` puts every escape before the rest, so that they meet
// no room gained by shorter characters.
struct LongFile {
    std::string utf8;
    std::u16string utf16;
    std::string device;
    uint32_t beyondBmp = 0;
    uint32_t firstLineBeyondBmp = 0;
};

// A linear congruential step picks each piece, so a given seed always builds the same file.
LongFile MakeLongFile(size_t count, uint32_t seed, bool escapesFirst) {
    std::vector<size_t> order;
    uint32_t state = seed;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        order.push_back((state >> 16) % std::size(kPieces));
    }
    if (escapesFirst) {
        // Moves every piece that becomes a \U escape to the front, keeping their order.
        std::stable_partition(order.begin(), order.end(), [](size_t k) {
            return std::string_view(kPieces[k].device).starts_with("\\U");
        });
    }
    LongFile file;
    uint32_t line = 1;
    for (const size_t k : order) {
        const Piece& piece = kPieces[k];
        // Counts each beyond-plane piece, recording its line only for the first. The line count
        // rises after the piece is placed, starting from 1.
        if (piece.beyondBmp && file.beyondBmp++ == 0) file.firstLineBeyondBmp = line;
        if (piece.utf8[0] == '\n') ++line;
        file.utf8 += piece.utf8;
        file.utf16 += piece.utf16;
        file.device += piece.device;
    }
    return file;
}
}  // namespace

// Long files whose characters grow, shrink and keep their size in the device set, in every
// order, read as a reading character by character would: the text is converted where it lies,
// and the escapes that catch up with the reading must not overwrite what is still to be read.
TEST(OmlText, LongFilesReadInPlace) {
    const struct {
        const char* name;
        size_t count;
        bool escapesFirst;
    } shapes[] = {{"mixed", 20000, false}, {"escapes first", 20000, true}, {"short", 40, false}};
    for (const auto& shape : shapes) {
        const LongFile file = MakeLongFile(shape.count, 7, shape.escapesFirst);
        const struct {
            const char* name;
            std::string bytes;
            OmlEncoding encoding;
        } forms[] = {
            {"UTF-8", file.utf8, OmlEncoding::Utf8},
            {"UTF-8 with its mark", "\xEF\xBB\xBF" + file.utf8, OmlEncoding::Utf8},
            {"UTF-16 little-endian", Utf16(file.utf16, false), OmlEncoding::Utf16LittleEndian},
            {"UTF-16 big-endian", Utf16(file.utf16, true), OmlEncoding::Utf16BigEndian},
        };
        for (const auto& form : forms) {
            SCOPED_TRACE(std::string(shape.name) + ", " + form.name);
            std::vector<uint8_t> bytes = Bytes(form.bytes);
            OmlReadReport report;
            ASSERT_EQ(OmlToDeviceSet(bytes, &report), form.encoding);
            // Compares with == so that a failure does not print 20000-byte strings; the message
            // shows the sizes instead.
            EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == file.device)
                << "read " << bytes.size() << " bytes, expected " << file.device.size();
            EXPECT_EQ(report.beyondBmp, file.beyondBmp);
            EXPECT_EQ(report.firstLineBeyondBmp, file.firstLineBeyondBmp);
        }
    }
}

// Every device byte that stands for a character reads back from its UTF-8 form as itself.
TEST(OmlText, EveryDeviceCharacterSurvivesUtf8) {
    // Covers every high byte, skipping those the device set maps to U+FFFD.
    for (unsigned b = 0x80; b < 0x100; ++b) {
        const std::string device(1, static_cast<char>(b));
        const std::string utf8 = LxDeviceToUtf8(device);
        if (utf8 == "\xEF\xBF\xBD") continue;  // a byte without a character
        SCOPED_TRACE(b);
        // The converted UTF-8 after an ASCII 'x' must detect as UTF-8 and turn back into the
        // single device byte.
        std::vector<uint8_t> bytes = Bytes("x" + utf8);
        EXPECT_EQ(OmlToDeviceSet(bytes), OmlEncoding::Utf8);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "x" + device);
    }
}

// Written tags read back as the same tags.
TEST(OmlText, WritesTags) {
    std::string out;
    // Plain tags, a level tag with a number, and argument tags with quoted arguments and an
    // optional number. The anchor's argument is escaped for its place before it is written.
    OmlAppendTag(out, OmlTag::Bold);
    OmlAppendTag(out, OmlTag::Superscript);
    OmlAppendTag(out, OmlTag::LevelChapter, 3);
    OmlAppendArgumentTag(out, OmlTag::ChapterEntry, "Title", 2);
    OmlAppendArgumentTag(out, OmlTag::Image, "a b.png");
    OmlAppendArgumentTag(out, OmlTag::CompilerImage, "c.png");
    OmlAppendArgumentTag(out, OmlTag::Anchor, OmlEscape("say \"x\"", OmlTextPlace::Argument));
    EXPECT_EQ(out,
              "\\B\\Sp\\X3\\C2=\"Title\"\\m=\"a b.png\"\\My=\"c.png\"\\Q=\"say \\a034x\\a034\"");
    // Reads the output back in the compiler dialect, one token at a time, moving to each token's
    // end. Every token must be a tag, and the tags must come back in the order they were written.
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
