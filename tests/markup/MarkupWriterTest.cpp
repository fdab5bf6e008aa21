/** @file MarkupWriterTest.cpp
 ** The markup writer: tags from runs and objects, the header, blocks and the edge cases. **/
#include "CFolianMarkupWriter.h"
#include "MarkupFileSupport.h"
#include "MarkupReaderTestSupport.h"
#include "OmlHeader.h"

namespace {

class MarkupWriterTest : public MarkupReaderTest {
protected:
    // The whole file the writer makes of the document.
    std::string Written(CFolianRichText& document, const OmlBookInfo& header = OmlBookInfo()) {
        std::string out;
        EXPECT_EQ(CFolianMarkupWriter(document, header).WriteToMemory(out), kLxOk);
        return out;
    }
    // What follows the header comment of an empty book.
    static std::string BodyOf(const std::string& file) {
        const std::string header = OmlWriteHeader(OmlBookInfo(), OmlHeaderLayout::CrLfLines);
        EXPECT_EQ(file.compare(0, header.size(), header), 0) << file;
        // If the file is shorter than the header, std::string::substr would throw for a start past
        // the end. std::min caps the start, giving an empty body instead.
        return file.substr(std::min(header.size(), file.size()));
    }
    // Reads OML text (blocks included) into a new document.
    TimedText& ReadFile(const std::string& text) {
        TimedText& document = NewDocument();
        OmlBookInfo ignored;
        // The status and the header read are both ignored. Only the document matters to these
        // tests.
        LoadOmlText(text, document, ignored);
        return document;
    }
    std::string Rewritten(const std::string& text) {
        TimedText& document = ReadFile(text);
        // Read, then written back with the default header and compared on the body alone. All the
        // table cases go through this.
        return BodyOf(Written(document));
    }
};

TEST_F(MarkupWriterTest, BodiesWrittenBack) {
    struct Case {
        const char* name;
        std::string body;
        std::string written;  // empty: the same as `body`
    };
    // Where `written` differs, the writer normalises. For example, \x is written as \p with a
    // level-0 \X0 heading, the link tag is moved outside the bold, \b becomes \s, .jpg names
    // become .png, 150% is capped at 100%, and the byte 0xE9 becomes \a233.
    const Case cases[] = {
        {"empty document", "", ""},
        {"plain lines", "one\r\ntwo\r\n", ""},
        {"backslash", "a\\\\b", ""},
        {"unknown tag kept as red text", "a\\Zb", ""},
        {"device character", "caf\\a233", ""},
        {"euro sign", "\\a128", ""},
        {"character without a device byte", "\\U2192", ""},
        {"UTF-8 text read as device bytes", "\xE9", "\\a233"},
        {"chapter by \\x", "\\x Title\\x", "\\p\\X0 Title\\X0"},
        {"chapter by \\X", "\\X2Title\\X2 after", ""},
        {"bold link", "\\B\\q=\"#a\"x\\q\\B", "\\q=\"#a\"\\Bx\\B\\q"},
        {"link then bold", "\\q=\"#a\"\\Bx\\B\\q", ""},
        {"two links side by side", "\\q=\"#a\"x\\q\\q=\"#b\"y\\q", ""},
        {"bold font becomes small", "\\bx\\b", "\\sx\\s"},
        {"normal font", "\\lx\\n y", "\\lx\\l y"},
        {"styles in opening order", "\\B\\i\\u\\o\\kx\\k\\o\\u\\i\\B", ""},
        {"superscript and subscript", "H\\Sb2\\SbO m\\Sp2\\Sp", ""},
        {"centred and right", "\\cc\r\n\\c\\rr\r\n\\r", ""},
        {"whole paragraph indent", "\\tpara\\t\r\nnext", "\\tpara\r\n\\tnext"},
        {"hanging indent", "a\\tbc\r\n", "a\\tbc\r\n\\t"},
        {"first-line indent", "\\ta\\tbc\r\nd", "\\ta\\tbc\r\nd"},
        {"objects", "\\Q=\"x\"\\m=\"p.png\"\\w=\"50%\"\\T=\"25%\"\\d\\-\\C1=\"T\"", ""},
        {"image name ending", "\\m=\"p.jpg\"", "\\m=\"p.png\""},
        {"percent above 100", "\\w=\"150%\"", "\\w=\"100%\""},
        {"comment", "a\\vnote\r\nmore\\vb", ""},
        {"sidebar and footnote links", "\\Sd=\"s\"x\\Sd \\Fn=\"f\"y\\Fn", ""},
        {"page break", "a\\pb", ""},
        {"centred last paragraph gets a break", "\\cend\\c", "\\cend\r\n\\c"},
        {"note marker in text stays text", "a \\a060footnote id=\"x\"> b",
         "a <\\v\\vfootnote id=\"x\"> b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty `written` means "same as the body". This works for the empty document too,
        // whose body is also empty.
        EXPECT_EQ(Rewritten(c.body), c.written.empty() ? c.body : c.written);
    }
}

TEST_F(MarkupWriterTest, WritingIsAFixedPoint) {
    // Bodies drawn from what tags are made of: what is written once is written again the same.
    const std::string alphabet = "\\\\\\\"=%.aUbBSpbdFnXxCtcr0159qQmwTvlsiuok\r\n xy";
    // A fixed seed makes the 2000 bodies the same on each run, so a failure reported through
    // SCOPED_TRACE can be repeated.
    uint32_t seed = 4321;
    auto next = [&seed] {
        // Linear congruential step. The result keeps bits 16 to 30, so it lies from 0 to 32767,
        // and `% 50` below gives lengths of 0 to 49.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string body;
        const uint32_t length = next() % 50;
        for (uint32_t i = 0; i < length; ++i) body += alphabet[next() % alphabet.size()];
        SCOPED_TRACE(body);
        const std::string once = Rewritten(body);
        // The body is compared after its first rewrite, not the original body. The first pass may
        // normalise, as the table shows, but a second pass must change nothing.
        EXPECT_EQ(Rewritten(once), once);
    }
}

TEST_F(MarkupWriterTest, HeaderCommentHoldsTheEscapedFields) {
    OmlBookInfo header;
    header.title = "Say \"hi\"";
    header.author = "A\\B";
    header.publisher = "Caf\xE9";
    header.eisbn = "1";
    header.copyright = "";
    TimedText& document = NewDocument();
    EXPECT_EQ(Written(document, header),
              "\\v\r\nTITLE=\"Say \\a034hi\\a034\"\r\nAUTHOR=\"A\\a092B\"\r\n"
              "PUBLISHER=\"Caf\\a233\"\r\nEISBN=\"1\"\r\nCOPYRIGHT=\"\"\r\n\\v");
    // And they come back as they were.
    TimedText& again = NewDocument();
    OmlBookInfo read;
    LoadOmlText(Written(document, header), again, read);
    EXPECT_EQ(read.title, header.title);
    EXPECT_EQ(read.author, header.author);
    EXPECT_EQ(read.publisher, header.publisher);
    // The header comment is read back into the header only and adds no text to the document.
    EXPECT_EQ(again.TextLength(), 0);
}

TEST_F(MarkupWriterTest, FootnoteBlocksThenSidebarBlocks) {
    const std::string file =
        "x\\Sd=\"sa\"s\\Sd\\Fn=\"fa\"f\\Fn\r\n"
        "<sidebar id=\"sa\">\r\nside\r\n</sidebar>\r\n"
        "<footnote id=\"fa\">\r\nfoot \\Bnote\\B\r\n</footnote>\r\n"
        "<footnote id=\"fb\">\r\nsecond\r\n</footnote>\r\n";
    // Footnote blocks come first, then sidebar blocks, whatever order they were read in. A
    // footnote nothing links to (fb) is kept. The line break that ended the text before the blocks
    // does not appear in the written body.
    EXPECT_EQ(Rewritten(file),
              "x\\Sd=\"sa\"s\\Sd\\Fn=\"fa\"f\\Fn"
              "<footnote id=\"fa\">\r\nfoot \\Bnote\\B\r\n</footnote>\r\n"
              "<footnote id=\"fb\">\r\nsecond\r\n</footnote>\r\n"
              "<sidebar id=\"sa\">\r\nside\r\n</sidebar>\r\n");
}

TEST_F(MarkupWriterTest, WhatAbortsTheWrite) {
    struct Case {
        const char* name;
        std::function<void(CFolianRichText&)> make;
        LxStatus status;
    };
    const Case cases[] = {
        {"object character without an object",
         [](CFolianRichText& d) {
             // A lone object character with no object record behind it makes the writer stop with
             // kMissingObject.
             const char16_t mark = kLxObjectMark;
             d.Insert(0, 0, &mark, 1);
         },
         CFolianMarkupWriter::kMissingObject},
        {"image without a name",
         [](CFolianRichText& d) {
             // A default image entry, with neither name nor picture, is stored as the object's
             // data, so the object exists but is incomplete.
             CFolianImageEntry entry;
             CMemBuffer data;
             CLxMemStream stream(data, LxStreamMode::Writing);
             ASSERT_EQ(stream.Open(), kLxOk);
             ASSERT_EQ(LxWriteTypedObject(&entry, &stream), kLxOk);
             ASSERT_EQ(d.InsertObject(kFolianImage, &data), kLxOk);
         },
         CFolianMarkupWriter::kIncompleteObject},
        {"footnote without a body",
         [](CFolianRichText& d) {
             // A footnote with an id but no body set is also incomplete.
             d.Footnotes().Set(
                 LxMakeRef<CFolianSidebarEntry>(FolianBlockKind::Footnote, CLxString(u"f")));
         },
         CFolianMarkupWriter::kIncompleteObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh document, so one case's objects cannot affect the next.
        TimedText& document = NewDocument();
        c.make(document);
        std::string out;
        EXPECT_EQ(CFolianMarkupWriter(document, OmlBookInfo()).WriteToMemory(out), c.status);
    }
}

TEST_F(MarkupWriterTest, MemoryWriteLeavesTheDocumentAlone) {
    TimedText& document = Read("\\cend\\c");
    const int32_t length = document.TextLength();
    std::string out;
    EXPECT_EQ(CFolianMarkupWriter(document, OmlBookInfo()).WriteToMemory(out), kLxOk);
    EXPECT_EQ(document.TextLength(), length);
    // The break for the centred last paragraph appears in the output, but the document's length
    // stays the same. Only Save changes the document.
    EXPECT_EQ(BodyOf(out), "\\cend\r\n\\c");
}

TEST_F(MarkupWriterTest, CharactersWithoutDeviceBytesInNames) {
    // Names have no escape: such a character is written as '?'.
    TimedText& document = NewDocument();
    // U+2192 has no device byte and names take no escape, so it is written as '?'.
    ASSERT_EQ(FolianInsertAnchor(document, CLxString(u"a\u2192b")), kLxOk);
    EXPECT_EQ(BodyOf(Written(document)), "\\Q=\"a?b\"");
}

}  // namespace
