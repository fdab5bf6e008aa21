/** @file CLxRTFImporter.h
 ** The RTF importer: writes OML from what the RTF reader reports. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "CLxImporter.h"
#include "RTFParser.h"

class CLxArray;
class CLxFile;

// Keeps bold, italic, underline, overstrike, super- and subscript, centred and right-aligned
// paragraphs, indents, pictures (as `\m` tags plus image records), footnotes (as `\Fn`
// references plus footnote records) and the title and author; everything else of the RTF is
// dropped. The OML starts with the header comment.
//
// A footnote's reference is its number, in superscript, at the note's place; its text becomes
// the record "noteN" with the same number. A footnote inside a footnote (which no word
// processor writes) has no place of its own: its text joins the outer note in parentheses.
class CLxRTFImporter : public CLxImporter, private RTFParser {
public:
    // Title and author are cut to this many bytes.
    static constexpr uint32_t kMaxInfoLength = 80;

    CLxRTFImporter();
    ~CLxRTFImporter() override;

    // Reads the file and imports it. A file that cannot be read gives the file layer's status.
    RTFStatus ImportFile(const CLxFile& file, CMemBuffer& output, CLxArray& images,
                         CLxArray* footnotes = nullptr);
    // Replaces `output` with the OML and appends one image record ("name", "data") per picture
    // to `images`, and one footnote record ("name", "data": the note's OML) per footnote to
    // `footnotes` (without it, the notes and their references are left out). On a reader error
    // its status is returned and `output` holds the body as far as it was read, without the
    // header comment.
    RTFStatus ImportBuffer(const CMemBuffer& input, CMemBuffer& output, CLxArray& images,
                           CLxArray* footnotes = nullptr);

    // The importer interface: null on failure, with the status in LastStatus(); the pictures of
    // the last conversion are in Images().
    std::unique_ptr<CMemBuffer> convert(const CMemBuffer& input) override;
    RTFStatus LastStatus() const { return m_lastStatus; }
    const CLxArray& Images() const { return *m_lastImages; }
    const CLxArray& Footnotes() const { return *m_lastFootnotes; }
    // Footnotes of the last import that stood inside another footnote.
    uint32_t NestedFootnotes() const { return m_nestedNotes; }

    using RTFParser::StopPosition;

private:
    // The part of the reader's properties that OML can express.
    struct Style {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool overstrike = false;
        bool subscript = false;
        bool superscript = false;
        bool smallFont = false;
        bool largeFont = false;
        uint8_t justification = 0;  // 0 left, 1 centred, 2 right
        uint8_t indentKind = 0;     // 0 none, 1 whole paragraph, 2 hanging, 3 first line only

        static Style From(const RTFCharProperties& character, const RTFParaProperties& paragraph);
    };

    RTFStatus ImportBytes(const uint8_t* bytes, uint32_t size, CMemBuffer& output, CLxArray& images,
                          CLxArray* footnotes);

    RTFStatus PropertiesChanged(const RTFCharProperties& character,
                                const RTFParaProperties& paragraph) override;
    RTFStatus Text(const uint8_t* bytes, uint32_t count) override;
    RTFStatus Picture(RTFPictureType type, const uint8_t* data, uint32_t length) override;
    RTFStatus InfoString(uint32_t number, const uint8_t* text, uint32_t length) override;
    RTFStatus Unicode(char32_t character) override;
    RTFStatus FootnoteStart() override;
    RTFStatus FootnoteEnd() override;

    // Where text is being written, the body or a note, and the state of its writing.
    struct Output {
        std::string text;
        Style style;
        uint8_t nextIndentKind = 0;
        uint8_t paragraphIndentKind = 0;  // the kind of the paragraph being written
        bool atParagraphStart = true;
        bool indentOpen = false;
        bool leading = false;  // spaces and breaks are still dropped (a note's start)
    };

    // One character: `c` (13 a paragraph break, 9 a tab, 0 nothing, others below 0x80 as they
    // are), written as `escape` when that is not empty.
    void PutCharacter(uint8_t c, std::string_view escape);
    // Text that stands in the line like one character (a note reference).
    void PutInline(std::string_view text);
    // Closes what the output has open: styles and the indent.
    void CloseOutput(Output& output);
    void WriteTransition(const Style& from, const Style& to);
    std::string HeaderValue(const std::string& value) const;

    Output m_main;
    Output m_note;
    Output* m_out = &m_main;
    uint32_t m_noteDepth = 0;
    uint32_t m_noteCount = 0;
    uint32_t m_nestedNotes = 0;
    CLxArray* m_images = nullptr;
    CLxArray* m_footnotes = nullptr;
    uint32_t m_pictureCount = 0;
    std::string m_title;
    std::string m_author;

    RTFStatus m_lastStatus = kRTFOk;
    std::unique_ptr<CLxArray> m_lastImages;
    std::unique_ptr<CLxArray> m_lastFootnotes;
};
