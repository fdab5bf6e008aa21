/** @file CFolianMarkupReader.h
 ** The markup reader: the body of an OML file read into a rich-text document, in time slices. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MarkupReaderObjects.h"
#include "OmlTokenizer.h"

class CLxRichText;
class ILxSystemImp;
struct OmlBookInfo;

// What the reader needs to know of the document it fills.
struct LxMarkupReadSettings {
    // The document's magnification u: sizes and indents are multiples of it; 0 sets no font.
    int32_t magnification = 1;
    bool largeBaseFont = false;
    // Receives the header fields of comments; null when the document keeps none.
    OmlBookInfo* bookInfo = nullptr;
    // The file named in log entries.
    std::string fileName;
};

// Reads one body into one document. The body is in the device character set; it ends at its
// first NUL byte. Nothing in it is refused: what cannot be understood is kept as red text and
// reported through the log sinks with its file and line.
class CFolianMarkupReader {
public:
    // Slices: the first one when a file is opened, then one per idle step.
    static constexpr uint64_t kFirstSliceMs = 1000;
    static constexpr uint64_t kIdleSliceMs = 400;

    CFolianMarkupReader(CLxRichText& document, std::string body,
                        const LxMarkupReadSettings& settings);
    ~CFolianMarkupReader();
    CFolianMarkupReader(const CFolianMarkupReader&) = delete;
    CFolianMarkupReader& operator=(const CFolianMarkupReader&) = delete;

    // Reads until the input is exhausted or `budgetMs` have passed on the application's clock;
    // true while input remains. When it is exhausted, the indent ranges are applied.
    bool Run(uint64_t budgetMs);
    bool Finished() const { return m_finished; }
    // The share of the input consumed, 0 to 1.
    double Progress() const;

private:
    enum class FontState : uint8_t { Normal = 0, Small = 1, Large = 2, BoldFont = 7 };
    enum class LineEndKind : uint8_t { None = 0, CrLf = 1, Single = 3 };
    struct IndentRange {
        int32_t start;
        int32_t end;  // -1 while open
    };

    void Step();
    void ReadLineEnd();
    void ReadTag(const OmlToken& token);
    bool ReadStyleToggle(OmlTag tag);
    void ReadCharacterCode(const OmlToken& token);
    void ReadUnicode(const OmlToken& token);
    void ReadChapter(const OmlToken& token);
    void ReadChapterEntry(const OmlToken& token);
    void ReadArgumentObject(const OmlToken& token);
    void ReadLink(const OmlToken& token);
    void ToggleIndent();
    void ToggleComment();
    // The value of a well-formed argument cut to 80 bytes, or false after reporting a
    // malformed one and keeping its bytes as red text.
    bool TakeArgument(const OmlToken& token, std::string& value);

    void InsertBytes(size_t start, size_t end);
    void InsertUnits(const char16_t* units, int32_t count);
    void InsertRed(size_t start, size_t end);
    void InsertObject(LxMarkupObject object);
    void ApplyStyle();
    void ApplyIndents();
    bool AtParagraphStart(int32_t position) const;
    bool AtParagraphEnd(int32_t position) const;
    int32_t DocumentEnd() const;

    // Log entries at the line of `offset`.
    void Warn(size_t offset, const std::string& text);
    void Fail(size_t offset, const std::string& text);
    uint32_t LineAt(size_t offset);
    std::string Bytes(size_t start, size_t end) const;

    CLxRichText& m_document;
    std::string m_body;
    OmlTokenizer m_tokens;
    LxMarkupReadSettings m_settings;
    std::unique_ptr<ILxSystemImp> m_system;
    size_t m_position = 0;
    bool m_finished = false;

    LineEndKind m_lineEnds = LineEndKind::None;
    bool m_lineEndWarningGiven = false;
    FontState m_font = FontState::Normal;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_overstrike = false;
    bool m_superscript = false;
    bool m_subscript = false;
    bool m_smallCaps = false;
    bool m_inLink = false;
    bool m_inSidebarLink = false;
    bool m_inFootnoteLink = false;
    int32_t m_chapterLevel = -1;
    bool m_chapterByX = false;
    int32_t m_justification = 0;
    bool m_inIndent = false;
    std::vector<IndentRange> m_indents;
    bool m_unknownText = false;
    bool m_inComment = false;
    std::string m_comment;

    // Paragraph formats are set once per paragraph and justification, not per insertion: a
    // long paragraph would otherwise be searched for its start again and again.
    int32_t m_formattedParagraph = -1;
    int32_t m_formattedJustification = -1;
    int32_t m_paragraphsInserted = 0;

    // Line counting for log entries, moving forward only.
    size_t m_lineCountedTo = 0;
    uint32_t m_line = 1;
};
