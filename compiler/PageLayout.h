/** @file PageLayout.h
 ** Line and page layout of one scanning pass, as the handheld reader lays the text out. **/
#pragma once

#include <cstdint>
#include <vector>

#include "ChapterRecList.h"
#include "DeviceFontMetrics.h"
#include "PageRecList.h"

// Style bits of the scan state.
namespace StyleBit {
constexpr uint16_t kSmallCaps = 0x0040;
constexpr uint16_t kBoldStyle = 0x0080;
constexpr uint16_t kSubscript = 0x0100;
constexpr uint16_t kSuperscript = 0x0200;
constexpr uint16_t kReference = 0x0400;
constexpr uint16_t kInvisible = 0x0800;
constexpr uint16_t kOverstrike = 0x1000;
constexpr uint16_t kIndented = 0x2000;
constexpr uint16_t kUnderline = 0x4000;
constexpr uint16_t kItalic = 0x8000;
}  // namespace StyleBit

enum class FontKind : uint8_t { Standard = 0, Bold = 1, Large = 2 };
enum class Alignment : uint8_t { Left = 0, Centred = 1, Right = 2 };

// The part of the scan state that tags change.
struct StyleState {
    FontKind font = FontKind::Standard;
    Alignment align = Alignment::Left;
    uint16_t bits = 0;
    bool inChapter = false;
    bool inIndex = false;

    uint16_t Packed() const {
        return HdbPageStyle::Pack(static_cast<unsigned>(font), static_cast<unsigned>(align), bits);
    }
};

// Everything needed to go back to a place on the current line and lay out from there again.
struct LayoutSnapshot {
    uint64_t pos = 0;
    int64_t x = 0;
    int32_t lineHeight = 11;
    StyleState style;
    bool hyphen = false;
};

class PageLayout {
public:
    static constexpr int32_t kLineHeight = 11;
    static constexpr int32_t kIndent = 8;

    PageLayout(PageRecList& table, FontKind normalFont);

    // Records page 0 at position 0 and starts the first line.
    void Start();

    // Chapter entries made on a line are dropped whenever the layout goes back before them
    // (a line that moves to the next page, or an overflow that returns to a break point): they
    // are made again when their tags are laid out once more.
    void SetChapters(ChapterRecList* chapters) { m_chapters = chapters; }

    // With a list, the start of every line is appended to it as the line is ended for good (a
    // line that moves to the next page is recorded once); the first line starts at 0.
    void SetLineStarts(std::vector<uint64_t>* starts) { m_lineStarts = starts; }

    // The text position the scanner is at; layout decisions may move it back.
    uint64_t pos = 0;
    StyleState style;

    // Call after every change of the font or the style bits.
    void StyleChanged();
    FontKind NormalFont() const { return m_normalFont; }

    int64_t X() const { return m_x; }
    void SetX(int64_t x) { m_x = x; }
    int32_t Width(uint8_t c) const { return m_widths[c]; }
    int32_t CharHeight() const { return m_charHeight; }
    void RaiseLineHeight(int32_t height) {
        if (height > m_lineHeight) m_lineHeight = height;
    }
    int64_t LineStartX() const { return (style.bits & StyleBit::kIndented) ? kIndent : 0; }
    bool LineEmpty() const { return m_x <= LineStartX(); }
    bool AtTop() const { return m_atTop; }
    uint64_t LineStart() const { return m_lineStart.pos; }

    // Places something `width` pixels wide and `height` high that starts at `itemStart`. When it
    // does not fit on the line, ends the line (at the last break point, or before the item) and
    // returns false: the scanner then goes on from `pos`.
    bool Place(int64_t width, int32_t height, uint64_t itemStart) {
        if (m_x + width <= kDeviceLineWidth || itemStart <= m_lineStart.pos) {
            m_x += width;
            if (height > m_lineHeight) m_lineHeight = height;
            return true;
        }
        Overflow(itemStart);
        return false;
    }

    // A place where the line may be broken: the current state, continuing at `at`.
    void RecordBreak(uint64_t at, bool hyphen);

    // Ends the current line; the next one starts at `next`, or the line moves to a new page and
    // is laid out again from its start (then `pos` goes back to it).
    void EndLine(uint64_t next);
    // A blank line at the top of a page: the line starts again at `next` without ending.
    void SkipBlankLine(uint64_t next);
    // A page break request at `at` (after \p, or before \x). Returns false when the line moved to
    // a new page instead and must be scanned again from `pos`.
    bool BreakPage(uint64_t at);
    // \d: the book plate takes room on the page.
    void AddPlate();
    // Ends the last line at the end of the text. Returns false when the line moved to a new page
    // and scanning must go on from `pos`.
    bool Finish(uint64_t end);

private:
    void Overflow(uint64_t itemStart);
    void StartLine(uint64_t at);
    void NewPage(uint64_t at);
    LayoutSnapshot Snapshot(uint64_t at, bool hyphen) const;
    void Restore(const LayoutSnapshot& snapshot);

    PageRecList& m_table;
    ChapterRecList* m_chapters = nullptr;
    std::vector<uint64_t>* m_lineStarts = nullptr;
    FontKind m_normalFont;
    const int32_t* m_widths = nullptr;
    int32_t m_charHeight = kLineHeight;

    int64_t m_x = 0;
    int32_t m_lineHeight = kLineHeight;
    int32_t m_y = 0;
    uint32_t m_page = 0;
    bool m_atTop = true;

    LayoutSnapshot m_lineStart;
    bool m_lineStartedAtTop = true;
    LayoutSnapshot m_break;
    bool m_hasBreak = false;
};
