/** @file RTFPutter.h
 ** The rich-text engine's receiver for the RTF reader: collects text with its character and
 ** paragraph runs, for CLxRichText to put in as one edit. **/
#pragma once

#include <cstdint>
#include <vector>

#include "CMemBuffer.h"
#include "LxRichTextTypes.h"
#include "RTFParser.h"

class CLxRichText;

// Text arrives in Mac OS Roman (the reader has already turned Windows-1252 documents into it)
// and through \uN; both are collected as UTF-16. Each change of properties starts a new
// character run and a new paragraph run at the current text length.
class RTFPutter : public RTFParser {
public:
    struct CharRun {
        int32_t start = 0;
        int32_t end = 0;
        LxCharFormat format;  // font left 0: the receiving component's default font is used
    };
    struct ParaRun {
        int32_t start = 0;
        int32_t end = 0;
        LxParaFormat format;
    };

    RTFPutter();

    // Parses the whole of `rtf`; the reader's status.
    RTFStatus Collect(const CMemBuffer& rtf);

    // UTF-16, element size 2.
    const CMemBuffer& CollectedText() const { return m_text; }
    int32_t CollectedLength() const { return int32_t(m_text.ElementCount()); }
    const std::vector<CharRun>& CharRuns() const { return m_charRuns; }
    const std::vector<ParaRun>& ParaRuns() const { return m_paraRuns; }

protected:
    RTFStatus PropertiesChanged(const RTFCharProperties& character,
                                const RTFParaProperties& paragraph) override;
    RTFStatus Text(const uint8_t* bytes, uint32_t count) override;
    RTFStatus Unicode(char32_t character) override;
    RTFStatus Picture(RTFPictureType type, const uint8_t* data, uint32_t length) override;
    RTFStatus InfoString(uint32_t number, const uint8_t* text, uint32_t length) override;
    RTFStatus FootnoteStart() override;
    RTFStatus FootnoteEnd() override;

private:
    RTFStatus Append(const char16_t* units, uint32_t count);

    CMemBuffer m_text;
    std::vector<CharRun> m_charRuns;
    std::vector<ParaRun> m_paraRuns;
};

// The character format the reader's properties stand for; `colours` is the document's colour
// table.
LxCharFormat LxRtfCharFormat(const RTFCharProperties& character,
                             const std::vector<RTFColor>& colours);
// The paragraph format: justification 1 and 2 kept, anything else left; indents from twips to
// points.
LxParaFormat LxRtfParaFormat(const RTFParaProperties& paragraph);
