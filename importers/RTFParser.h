/** @file RTFParser.h
 ** The table-driven RTF reader; subclasses receive its text, formatting, pictures and strings. **/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RTFControlWords.h"
#include "RTFProperties.h"

class RTFInputStream;

// Reads an RTF document one byte at a time and reports what it finds through the output
// operations below. Text is delivered in the reader's character set, Mac OS Roman: documents
// declared \ansi, \pc or \pca are taken as Windows-1252 and converted, a character that Mac
// Roman lacks becoming "?". A character given as \uN is reported by its Unicode value, and the
// fallback characters after it (\ucN of them, 1 unless set) are skipped. Groups are kept on a
// heap stack, so nesting depth costs no stack.
//
// The text of a footnote is reported like the document's, between FootnoteStart() and
// FootnoteEnd(); a footnote inside a footnote nests a second pair inside the first. The
// properties are reported again before the first text after each of the two.
//
// An output operation that returns a status other than 0 ends the reading with that status.
class RTFParser {
public:
    // Groups nested deeper than this end the reading with kRTFNoMemory. Each level saves about
    // 200 bytes of properties, so the stack stays under about 20 MB; real documents nest a
    // few dozen levels at most.
    static constexpr uint32_t kMaxGroupDepth = 100000;

    RTFParser() = default;
    RTFParser(const RTFParser&) = delete;
    RTFParser& operator=(const RTFParser&) = delete;
    virtual ~RTFParser() = default;

    // Reads the whole stream. 0, or 990 (a `}` with no open group), 991 (a bad digit in
    // hexadecimal picture data), 992 (out of memory or nesting too deep), 993 (end of input
    // inside a control word), 994 (a control word of 30 or more letters), or an output's status.
    RTFStatus Parse(RTFInputStream& stream);

    const RTFDocumentProperties& DocumentProperties() const { return m_document; }
    // The properties of the picture being delivered through Picture().
    const RTFPictureProperties& PictureProperties() const { return m_pictureProperties; }
    const std::vector<RTFColor>& Colors() const { return m_colors; }
    // Where the reading stopped, in bytes from the start of the stream.
    uint32_t StopPosition() const { return m_stopPosition; }

protected:
    // The character or paragraph properties differ from those last reported; called before the
    // text they apply to, and always once before the first text.
    virtual RTFStatus PropertiesChanged(const RTFCharProperties& character,
                                        const RTFParaProperties& paragraph) = 0;
    // Text of the document body; byte 13 ends a paragraph, 9 is a tab.
    virtual RTFStatus Text(const uint8_t* bytes, uint32_t count) = 0;
    // A picture with data, at its place in the text.
    virtual RTFStatus Picture(RTFPictureType type, const uint8_t* data, uint32_t length) = 0;
    // An information string: 0 title, 1 subject, 2 author, 3 manager, 4 company, 5 category,
    // 6 keywords, 7 comment, 8 operator, 9 hyperlink base.
    virtual RTFStatus InfoString(uint32_t number, const uint8_t* text, uint32_t length) = 0;
    // A character of the document body given by its Unicode value (\uN); a surrogate pair
    // arrives as one character above U+FFFF, a surrogate without its other half as U+FFFD.
    virtual RTFStatus Unicode(char32_t character) = 0;
    // A footnote begins at this place of the text; its text follows, up to FootnoteEnd().
    virtual RTFStatus FootnoteStart() = 0;
    virtual RTFStatus FootnoteEnd() = 0;

private:
    enum class Destination : uint8_t {
        Document,
        Picture,
        Skip,
        FontTable,
        ColorTable,
        Info,
        InfoString,
    };

    // What a group saves at `{` and gets back at `}`.
    struct State {
        RTFCharProperties character;
        RTFParaProperties paragraph;
        Destination destination = Destination::Document;
        uint8_t infoNumber = 0;
        bool ownsPicture = false;   // this group started the picture being collected
        bool ownsString = false;    // this group started the information string being collected
        bool ownsFootnote = false;  // this group started a footnote
        uint8_t fallbackCount = 1;  // \ucN: the characters after each \uN to skip
    };

    void Reset();
    RTFStatus OpenGroup();
    RTFStatus CloseGroup();
    RTFStatus ReadControl(RTFInputStream& stream);
    RTFStatus Dispatch(const RTFControlWord& word, bool hasParameter, int32_t parameter,
                       RTFInputStream& stream);
    RTFStatus BeginDestination(RTFDestinationIndex index, int32_t value);
    // What property words change: the current group's and the document's properties.
    RTFPropertyTarget PropertyTarget();
    RTFStatus SkipBinary(RTFInputStream& stream, int32_t length);
    // A byte of the document as read (converted when the document is ANSI).
    RTFStatus PutRaw(uint8_t byte);
    // A character already in Mac Roman.
    RTFStatus PutChar(uint8_t byte);
    RTFStatus PutHexDigit(uint8_t byte);
    // Takes the hexadecimal digits and line breaks that follow in a picture in one go, up to
    // the first other byte, which is left to be read.
    void ReadHexRun(RTFInputStream& stream);
    // The value of a \uN, a surrogate held until its other half comes.
    RTFStatus PutUnicodeUnit(uint32_t unit);
    RTFStatus PutUnicode(char32_t character);
    // A high surrogate with no low one after it, delivered as U+FFFD.
    RTFStatus FlushSurrogate();
    // The properties, when they differ from those last reported.
    RTFStatus ReportProperties();
    // Reads the digits of a \' that is skipped as a fallback character.
    static void SkipHexDigits(RTFInputStream& stream);
    RTFStatus FlushText();
    void MarkPropertiesChanged();

    State m_state;
    std::vector<State> m_stack;
    bool m_ansi = false;
    bool m_ignorableNext = false;  // the last control word was \*
    bool m_propertiesDirty = true;
    bool m_reportedOnce = false;
    uint32_t m_fallbackLeft = 0;   // fallback characters of the last \uN still to skip
    char16_t m_highSurrogate = 0;  // the first half of a pair, or 0
    RTFCharProperties m_reportedCharacter;
    RTFParaProperties m_reportedParagraph;

    static constexpr uint32_t kTextChunk = 4096;
    uint8_t m_text[kTextChunk];
    uint32_t m_textLength = 0;

    RTFDocumentProperties m_document;
    RTFPictureProperties m_pictureProperties;
    std::vector<uint8_t> m_picture;
    int m_pendingNibble = -1;  // high half of a hex byte, or -1
    std::string m_infoString;
    std::vector<RTFColor> m_colors;
    RTFColor m_pendingColor;
    uint32_t m_stopPosition = 0;
};
