/** @file PageLayout.cpp
 ** Break points, line ends and page breaks of a scanning pass. **/
#include "PageLayout.h"

PageLayout::PageLayout(PageRecList& table, FontKind normalFont)
    : m_table(table), m_normalFont(normalFont) {
    style.font = normalFont;
    StyleChanged();
}

void PageLayout::Start() {
    m_y = 0;
    m_page = 0;
    m_atTop = true;
    m_table.Add(0, 0, style.Packed());
    if (m_lineStarts) m_lineStarts->push_back(0);
    StartLine(0);
}

void PageLayout::StyleChanged() {
    const DeviceFace face = FaceForStyle(static_cast<int>(style.font), style.bits);
    m_widths = DeviceWidthTable(face);
    m_charHeight = DeviceLineHeight(face);
}

LayoutSnapshot PageLayout::Snapshot(uint64_t at, bool hyphen) const {
    LayoutSnapshot s;
    s.pos = at;
    s.x = m_x;
    s.lineHeight = m_lineHeight;
    s.style = style;
    s.hyphen = hyphen;
    return s;
}

void PageLayout::Restore(const LayoutSnapshot& s) {
    if (m_chapters) m_chapters->DropFrom(s.pos);
    pos = s.pos;
    m_x = s.x;
    m_lineHeight = s.lineHeight;
    style = s.style;
    StyleChanged();
}

void PageLayout::StartLine(uint64_t at) {
    pos = at;
    m_x = LineStartX();
    m_lineHeight = kLineHeight;
    m_lineStart = Snapshot(at, false);
    m_lineStartedAtTop = m_atTop;
    m_hasBreak = false;
}

void PageLayout::RecordBreak(uint64_t at, bool hyphen) {
    // A break at the line's start would end an empty line over and over.
    if (at <= m_lineStart.pos) return;
    m_break = Snapshot(at, hyphen);
    m_hasBreak = true;
}

void PageLayout::Overflow(uint64_t itemStart) {
    if (!m_hasBreak) {
        EndLine(itemStart);
        return;
    }
    const LayoutSnapshot at = m_break;
    Restore(at);
    if (at.hyphen) m_x += m_widths[static_cast<uint8_t>('-')];
    EndLine(at.pos);
}

void PageLayout::EndLine(uint64_t next) {
    // A line that already starts a page stays there even when it is too high: moving it again
    // would never end.
    if (m_y + m_lineHeight < kDevicePageHeight || m_lineStartedAtTop) {
        m_y += m_lineHeight;
        m_atTop = false;
        if (m_lineStarts) m_lineStarts->push_back(next);
        StartLine(next);
        return;
    }
    // The line moves to the next page; Restore() takes back its chapter entries.
    const LayoutSnapshot start = m_lineStart;
    Restore(start);
    NewPage(start.pos);
}

void PageLayout::SkipBlankLine(uint64_t next) {
    if (m_lineStarts) m_lineStarts->push_back(next);
    StartLine(next);
}

void PageLayout::NewPage(uint64_t at) {
    ++m_page;
    m_table.Add(m_page, at, style.Packed());
    m_y = 0;
    m_atTop = true;
    StartLine(at);
}

bool PageLayout::BreakPage(uint64_t at) {
    const uint32_t page = m_page;
    EndLine(at);
    if (m_page != page) return false;
    NewPage(at);
    return true;
}

void PageLayout::AddPlate() {
    m_y += 33;
    m_atTop = false;
}

bool PageLayout::Finish(uint64_t end) {
    if (LineEmpty()) return true;
    const uint32_t page = m_page;
    EndLine(end);
    return m_page == page;
}
