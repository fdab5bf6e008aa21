/** @file CLxRichText.cpp
 ** The rich-text component's construction, notifications, queries, selection and options. **/
#include "CLxRichText.h"

#include <algorithm>
#include <map>

#include "LxFontNames.h"
#include "LxMessageTypes.h"
#include "LxRichTextHandler.h"
#include "LxScrapFlavours.h"

namespace {

// The first component registers the engine's flavours with the clipboard; the others find them
// there (a clipboard made later, by a later application, gets them from its first component).
void RegisterFlavoursOnce() {
    // Each entry of kLxRichTextFlavours is registered under its code, with its narrow name
    // converted to a CLxString.
    for (const LxFlavourName& flavour : kLxRichTextFlavours)
        LxRegisterFlavour(flavour.code, CLxString::FromNarrow(flavour.name));
}

}  // namespace

// The order matters: the measurer must be installed before the first style is acquired, the runs
// need that style, and the line table needs its element size before Relayout fills it.
CLxRichText::CLxRichText(int32_t id, CLxContainer* parent) : CLxCustomControl(id, parent) {
    RegisterFlavoursOnce();
    // The default style is acquired through this measurer, so it gets its cached line height and
    // ascent.
    m_styles.SetMeasurer([this](LxCharFormat& format) { MeasureFormat(format); });
    m_defaultFormat.font = LxFontNameIndex(CLxString(u"Geneva"));
    m_defaultFormat.pointSize = 12;
    // The character runs start as one run in the default style.
    m_charRuns.Reset(m_styles.AcquireStyle(m_defaultFormat));
    // The default format is read back from table entry 0, so it carries the values the measurer
    // filled in.
    m_defaultFormat = m_styles.At(0);
    m_paraRuns.Reset(m_paraFormats.Acquire(m_defaultPara));
    // The typing style equals the default and is marked valid, so the first TypeCharacter needs no
    // refresh from the text.
    m_typingStyle = m_defaultFormat;
    m_state |= kLxRtStateTypingValid;
    m_lines.SetElementSize(sizeof(LxLineRecord));
    Relayout();
    InstallDropHandler();
    AddHandler(new LxRichTextHandler(*this), true);
}

// Each pass disposes of the current first record. The loop ends only because DisposeObject takes
// that record out of the list.
CLxRichText::~CLxRichText() {
    // Records go with their handlers' dispose operations, as when their text is deleted.
    while (!m_objects.IsEnd(m_objects.First())) DisposeObject(m_objects.First());
}

CLxContextMenu* CLxRichText::ContextMenuAt(const LxPoint&) { return nullptr; }
void CLxRichText::TextChanged(int32_t, int32_t) {}
void CLxRichText::AttributesChanged(int32_t, uint32_t) {}
void CLxRichText::Scrolled() {}
// Returning 0 never stops a layout or Replace All. Overrides return non-zero to stop one.
int32_t CLxRichText::Progress(int32_t, double) { return 0; }
void CLxRichText::UndoHistoryChanged(int32_t, LxUndoStep*) {}
// Menus show what the selection allows, so they are rebuilt.
void CLxRichText::SelectionChanged() { SendMessage(kLxMsgMenusChanged, nullptr); }

// Find gives the run that holds the position, and that run's index picks the style.
const LxCharFormat& CLxRichText::StyleAt(int32_t position) const {
    return m_styles.At(m_charRuns.Run(m_charRuns.Find(position)).index);
}

const LxParaFormat& CLxRichText::ParaFormatAt(int32_t position) const {
    return m_paraFormats.At(m_paraRuns.Run(m_paraRuns.Find(position)).index);
}

// -1 stands for the selection start, and any other value is clamped to the text. With length 10,
// 15 gives 10 and -3 gives 0.
int32_t CLxRichText::ResolveStart(int32_t position) const {
    if (position == -1) position = m_selStart;
    return std::clamp(position, 0, TextLength());
}

int32_t CLxRichText::ResolveEnd(int32_t position) const {
    if (position == -1) position = m_selEnd;
    return std::clamp(position, 0, TextLength());
}

// Scans back until the unit before the position ends a paragraph. In "ab\ncd", position 4 gives 3
// and position 2 gives 0.
int32_t CLxRichText::ParagraphStart(int32_t position) const {
    const char16_t* text = Text();
    position = std::clamp(position, 0, TextLength());
    while (position > 0 && !LxEndsParagraph(text[position - 1])) --position;
    return position;
}

// In "ab\ncd", position 1 finds the end at 2 and returns 3. Position 4 reaches the length and
// returns 5.
int32_t CLxRichText::ParagraphEnd(int32_t position) const {
    const char16_t* text = Text();
    const int32_t length = TextLength();
    position = std::clamp(position, 0, length);
    while (position < length && !LxEndsParagraph(text[position])) ++position;
    return position < length ? position + 1 : length;
}

// The end is clamped to at least the start. With runs [0,5) in style 2 and [5,9) in style 3,
// walking [3,7) reports [3,5) in style 2, then [5,7) in style 3.
void CLxRichText::WalkStyledRuns(int32_t start, int32_t end,
                                 const std::function<bool(const LxStyledRun&)>& visit) const {
    start = std::clamp(start, 0, TextLength());
    end = std::clamp(end, start, TextLength());
    for (int32_t i = m_charRuns.Find(start); i < m_charRuns.Count(); ++i) {
        const LxRunPair& run = m_charRuns.Run(i);
        if (run.start >= end) break;
        LxStyledRun styled;
        styled.start = std::max(run.start, start);
        styled.end = std::min(m_charRuns.RunEnd(i), end);
        styled.styleIndex = run.index;
        styled.format = &m_styles.At(run.index);
        if (!visit(styled)) break;
    }
}

// The walk begins at the start of the paragraph holding `start`, so the first paragraph is
// reported whole. The loop always moves on, because ParagraphEnd(p) is greater than p whenever p
// is less than the length.
void CLxRichText::WalkParagraphs(
    int32_t start, int32_t end,
    const std::function<bool(const LxFormattedParagraph&)>& visit) const {
    start = std::clamp(start, 0, TextLength());
    end = std::clamp(end, start, TextLength());
    for (int32_t p = ParagraphStart(start); p < end;) {
        LxFormattedParagraph paragraph;
        paragraph.start = p;
        paragraph.end = ParagraphEnd(p);
        // The format comes from the paragraph run holding the paragraph's start.
        paragraph.formatIndex = m_paraRuns.Run(m_paraRuns.Find(p)).index;
        paragraph.format = &m_paraFormats.At(paragraph.formatIndex);
        if (!visit(paragraph)) break;
        p = paragraph.end;
    }
}

// Reversed ends are swapped and the backwards bit is set: (8, 3) becomes [3, 8), marked backwards.
// The bit is updated even when the range stays the same, but the typing style, redraw and scroll
// react only to a real change.
void CLxRichText::SetSelection(int32_t start, int32_t end, int32_t flag) {
    if (flag == 1) m_state |= kLxRtStateFindSelection;
    start = ResolveStart(start);
    end = ResolveEnd(end);
    if (start > end) {
        std::swap(start, end);
        m_state |= kLxRtStateBackwards;
    } else {
        m_state &= ~kLxRtStateBackwards;
    }
    if (start != m_selStart || end != m_selEnd) {
        m_selStart = start;
        m_selEnd = end;
        InvalidateTypingStyle();
        // The highlight moved; a detached component shows nothing.
        if (m_view && !(m_options & kLxRtOptNoRedraw)) InvalidateAll();
        // While the mouse selects, the auto-scroll moves the view instead.
        if ((m_options & kLxRtOptScrollToSelection) && !(m_state & kLxRtStateTracking))
            ScrollSelectionIntoView();
    }
    // The find flag lasts only for this call, so it is cleared on every path.
    m_state &= ~kLxRtStateFindSelection;
}

void CLxRichText::GetSelection(int32_t* start, int32_t* end) const {
    if (start) *start = m_selStart;
    if (end) *end = m_selEnd;
}

void CLxRichText::GetSelectedText(CLxString& text) const {
    // Copies selEnd minus selStart code units from the selection start. This depends on the
    // selection rule CheckConsistency tests: 0 <= start <= end <= length.
    text.Assign(Text() + m_selStart, uint32_t(m_selEnd - m_selStart));
}

// Reports the bounds of the paragraph run that holds the position, which may cover several
// paragraphs, not those of a single paragraph.
LxParagraphInfo CLxRichText::GetParagraphInfo(int32_t position) const {
    const int32_t i = m_paraRuns.Find(std::clamp(position, 0, TextLength()));
    const LxParaFormat& format = m_paraFormats.At(m_paraRuns.Run(i).index);
    LxParagraphInfo info;
    info.runStart = m_paraRuns.Run(i).start;
    info.nextRunStart = m_paraRuns.RunEnd(i);
    info.justification = format.justification;
    info.firstIndent = format.firstIndent;
    info.leftIndent = format.leftIndent;
    info.rightIndent = format.rightIndent;
    return info;
}

// The result is taken before the change. Any operation other than 1, 0 or -2 (-1 included) leaves
// the options as they are.
bool CLxRichText::SetOption(uint32_t mask, int32_t operation) {
    const bool wasSet = (m_options & mask) != 0;
    switch (operation) {
        case 1:
            m_options |= mask;
            break;
        case 0:
            m_options &= ~mask;
            break;
        case -2:
            m_options ^= mask;
            break;
        default:
            break;
    }
    return wasSet;
}

LxStatus CLxRichText::RegisterObjectKind(uint32_t code, const CLxString& name,
                                         RTObjectHandler* handler) {
    // The registries are process-wide, so these static calls pass straight through to them.
    return LxRegisterObjectKind(code, name, handler);
}

LxStatus CLxRichText::UnregisterObjectKind(uint32_t code, RTObjectHandler* handler) {
    return LxUnregisterObjectKind(code, handler);
}

LxStatus CLxRichText::RegisterTranslator(uint32_t code, const CLxString& name,
                                         RTFlavorTranslator* translator) {
    return LxRegisterTranslator(code, name, translator);
}

LxStatus CLxRichText::UnregisterTranslator(uint32_t code, RTFlavorTranslator* translator) {
    return LxUnregisterTranslator(code, translator);
}

void CLxRichText::ReleaseStyle(int32_t index) { m_styles.Release(index); }

void CLxRichText::ReleaseParaFormat(int32_t index) { m_paraFormats.Release(index); }

// Checks run in order, and only the first failure is reported.
bool CLxRichText::CheckConsistency(std::string* why) const {
    auto fail = [why](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    const int32_t length = TextLength();
    const char16_t* text = Text();
    if (!m_charRuns.IsConsistent(length)) return fail("character runs");
    if (!m_paraRuns.IsConsistent(length, true)) return fail("paragraph runs");
    if (CLxTextStore::CountParagraphEnds(text, length) != ParagraphEndCount())
        return fail("paragraph-end count");

    // Every reference held equals the runs that hold it.
    std::map<int32_t, uint32_t> styleRuns;
    // Counts how many runs use each style index. Every style's reference count must equal that
    // number, and 0 when no run uses it.
    for (int32_t i = 0; i < m_charRuns.Count(); ++i) ++styleRuns[m_charRuns.Run(i).index];
    for (int32_t i = 0; i < m_styles.Count(); ++i) {
        auto it = styleRuns.find(i);
        if (m_styles.Refs(i) != (it == styleRuns.end() ? 0u : it->second))
            return fail("style " + std::to_string(i) + " reference count");
    }
    std::map<int32_t, uint32_t> paraRuns;
    for (int32_t i = 0; i < m_paraRuns.Count(); ++i) ++paraRuns[m_paraRuns.Run(i).index];
    for (int32_t i = 0; i < m_paraFormats.Count(); ++i) {
        auto it = paraRuns.find(i);
        if (m_paraFormats.Refs(i) != (it == paraRuns.end() ? 0u : it->second))
            return fail("paragraph format " + std::to_string(i) + " reference count");
    }
    // Run 0 is skipped. Every later paragraph run must begin just after a paragraph-end unit.
    for (int32_t i = 1; i < m_paraRuns.Count(); ++i)
        if (!LxEndsParagraph(text[m_paraRuns.Run(i).start - 1]))
            return fail("paragraph run inside a paragraph");

    // Objects: in text order, each on a U+FFFC whose style points back to it, alone in its run.
    int32_t objects = 0;
    int32_t previous = -1;
    // Walks the linked records. Positions must rise strictly and stay inside the text.
    for (const LxObjectRecord* record = m_objects.First(); !m_objects.IsEnd(record);
         record = record->next) {
        ++objects;
        if (record->position <= previous || record->position >= length) return fail("object order");
        previous = record->position;
        if (text[record->position] != kLxObjectMark) return fail("object not on U+FFFC");
        const int32_t run = m_charRuns.Find(record->position);
        if (m_styles.At(m_charRuns.Run(run).index).object != record) return fail("object style");
        // The last run ends at the sentinel, one past the text.
        const int32_t runEnd = record->position + 1 == length ? length + 1 : record->position + 1;
        if (m_charRuns.Run(run).start != record->position || m_charRuns.RunEnd(run) != runEnd)
            return fail("object run");
        // The next record must link back to this one, so the list holds together in both
        // directions.
        if (record->next->previous != record) return fail("object links");
    }
    if (objects != m_objects.Count()) return fail("object count");
    // Catches a style that still points to an object whose run does not start at that object's
    // position.
    for (int32_t i = 0; i < m_charRuns.Count(); ++i) {
        const LxObjectRecord* object = m_styles.At(m_charRuns.Run(i).index).object;
        if (object && (object->position != m_charRuns.Run(i).start))
            return fail("style of a missing object");
    }
    if (m_selStart < 0 || m_selStart > m_selEnd || m_selEnd > length) return fail("selection");
    return true;
}
