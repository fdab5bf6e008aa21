/** @file CLxRichTextClipboard.cpp
 ** Cut, copy, paste and clear of a rich-text component, RTF paste through RTFPutter, and the
 ** flavour order of a paste. **/
#include <algorithm>
#include <vector>

#include "CLxClipboard.h"
#include "CLxRichText.h"
#include "ILxScrapImp.h"
#include "LxCharTable.h"
#include "LxFlavourSource.h"
#include "LxScrapFlavours.h"
#include "LxScrapWrite.h"
#include "LxUtf8.h"
#include "RTFPutter.h"
#include "RTObjectHandler.h"

namespace {

// Runs `use` on the scrap under the application's clipboard, held open around it; false when
// there is no clipboard or another program holds it.
template <class Use>
bool WithClipboard(Use use) {
    CLxClipboard& clipboard = CLxClipboard::Get();
    // With no scrap, or an Open that fails, use is never called, so the caller's preset result is
    // what it returns.
    if (!clipboard.Scrap() || !clipboard.Open()) return false;
    use(*clipboard.Scrap());
    clipboard.Close();
    return true;
}

// Another program's UTF-16 may hold surrogates without their other half; each becomes U+FFFD,
// so the text only ever holds whole pairs.
void ReplaceInvalidUnits(std::vector<char16_t>& units) {
    // The surrogate ranges are D800..DBFF for the first half and DC00..DFFF for the second.
    // Examples: {D83D, DE00} is kept, {D83D, 0041} becomes {FFFD, 0041}, and a lone DE00 becomes
    // FFFD. The length never changes.
    const size_t count = units.size();
    for (size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00) {
            // The valid second half is stepped over, so it is not judged again as a lone unit.
            if (i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
                ++i;
            else
                units[i] = 0xFFFD;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            units[i] = 0xFFFD;
        }
    }
}

// What Copy puts on the clipboard.
constexpr uint32_t kCopyFlavours[] = {
    kLxFlavourText,        kLxFlavourUnicodeText, kLxFlavourCharFormats, kLxFlavourStyles,
    kLxFlavourParaFormats, kLxFlavourRuler,       kLxFlavourSoup,
};

// The style flavours a paste collects: start at row 0; a flavour that is there is taken and the
// "present" row follows, otherwise the "missing" one; a row past the table ends the walk. A
// character-run flavour without its style scrap is still tried against the Mac 'styl'.
struct StyleFlavourRow {
    // The flavour this row tries to take from the source.
    uint32_t flavour;
    // The next row when the flavour was taken.
    int32_t present;
    // The next row when the flavour is absent or could not be read.
    int32_t missing;
};
// Example trace with char formats and styles present and nothing else: row 0 is taken and goes to
// 1, which is taken and goes to 4. Para formats are missing, giving 6, and soup is missing, giving
// 7, which ends the walk. The Mac rows are reached only when one of the first two flavours is
// missing. The ruler is tried only after para formats were found.
constexpr StyleFlavourRow kStyleFlavourTable[] = {
    {kLxFlavourCharFormats, 1, 2},   {kLxFlavourStyles, 4, 2},      {kLxFlavourMacStyles, 3, 4},
    {kLxFlavourMacParagraphs, 4, 4}, {kLxFlavourParaFormats, 5, 6}, {kLxFlavourRuler, 6, 6},
    {kLxFlavourSoup, 7, 7},
};

void CollectStyleFlavours(const LxFlavourSource& source, std::vector<uint32_t>& codes,
                          std::vector<CMemBuffer>& data) {
    const int32_t rows = int32_t(std::size(kStyleFlavourTable));
    // Every row leads to a higher index, and 7 lies past the table, so the walk ends after at most
    // seven rows.
    for (int32_t row = 0; row >= 0 && row < rows;) {
        const StyleFlavourRow& entry = kStyleFlavourTable[row];
        CMemBuffer bytes;
        // A flavour that is announced but whose Get fails counts as missing and follows the
        // "missing" row.
        if (source.Has(entry.flavour) && source.Get(entry.flavour, bytes)) {
            codes.push_back(entry.flavour);
            data.push_back(bytes);
            row = entry.present;
        } else {
            row = entry.missing;
        }
    }
}

// Whether the source holds nothing the engine knows at all.
bool SourceIsEmpty(const LxFlavourSource& source, const std::vector<LxObjectKindEntry>& ownKinds) {
    // Checks a fixed list of built-in flavours, then the component's own object kinds, then the
    // registered object kinds and translators. One hit is enough to call the source non-empty.
    // PasteObject uses the result to tell an empty scrap apart from one with nothing pasteable.
    const uint32_t known[] = {kLxFlavourRtf,    kLxFlavourUnicodeText, kLxFlavourText,
                              kLxFlavourFiles,  kLxFlavourImage,       kLxFlavourCharFormats,
                              kLxFlavourStyles, kLxFlavourParaFormats, kLxFlavourRuler,
                              kLxFlavourSoup,   kLxFlavourMacStyles,   kLxFlavourMacParagraphs};
    for (uint32_t flavour : known)
        if (source.Has(flavour)) return false;
    for (const LxObjectKindEntry& entry : ownKinds)
        if (source.Has(entry.code)) return false;
    // The registry is walked until LxObjectKindAt returns null; the translator loop below ends the
    // same way.
    for (int32_t i = 0; const LxObjectKindEntry* entry = LxObjectKindAt(i); ++i)
        if (source.Has(entry->code)) return false;
    for (int32_t i = 0; const LxTranslatorEntry* entry = LxTranslatorAt(i); ++i)
        if (source.Has(entry->code)) return false;
    return true;
}

// Whether a translator registered for `code` has something to work on in the source.
bool TranslatorHasInput(const LxFlavourSource& source, uint32_t code) {
    // A file flavour counts only when the list of files is non-empty.
    if (code == kLxFlavourFiles) return !source.Files().empty();
    if (code == kLxFlavourImage) return source.Has(kLxFlavourImage);
    return source.Has(code);
}

}  // namespace

LxStatus CLxRichText::GetFlavourData(CMemBuffer* buffer, uint32_t flavour, int32_t start,
                                     int32_t end) const {
    // Start and end pass through ResolveStart and ResolveEnd before the range is checked and
    // rendered.
    if (!buffer) return kLxRtNoBuffer;
    start = ResolveStart(start);
    end = ResolveEnd(end);
    if (start > end) return kLxRtBadParameter;
    return LxRenderFlavour(*this, flavour, start, end, *buffer);
}

LxStatus CLxRichText::Copy() {
    // With a caret nothing is copied, and the clipboard keeps what it held.
    if (m_selStart == m_selEnd) return kLxOk;
    // The buffers are sized up front, so the item pointers taken from them stay valid until Put.
    std::vector<CMemBuffer> data(std::size(kCopyFlavours));
    std::vector<LxClipboardItem> items;
    CLxClipboard& clipboard = CLxClipboard::Get();
    for (size_t i = 0; i < data.size(); ++i) {
        const uint32_t flavour = kCopyFlavours[i];
        // Flavours the clipboard has not registered are left out rather than failing the copy.
        if (!clipboard.IsRegistered(flavour)) continue;  // a backend without private formats
        const LxStatus status = GetFlavourData(&data[i], flavour, m_selStart, m_selEnd);
        // The first rendering failure ends the copy before Put, leaving the clipboard unchanged.
        if (status != kLxOk) return status;
        items.push_back({flavour, data[i].Data(), data[i].Size()});
    }
    // Any failure of Put is reported as kLxRtNoMemory.
    return clipboard.Put(items) ? kLxOk : kLxRtNoMemory;
}

LxStatus CLxRichText::Cut() {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    // The text is removed only after a successful copy; a failed copy leaves both text and
    // selection as they were.
    const LxStatus status = Copy();
    if (status != kLxOk) return status;
    return Clear();
}

LxStatus CLxRichText::Clear() {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    return Delete(m_selStart, m_selEnd);
}

// With no scrap given, the application clipboard is used and held open by WithClipboard. A given
// scrap is opened and closed here. Both routes report kLxRtScrapEmpty when the scrap cannot be
// opened.
LxStatus CLxRichText::Paste(ILxScrapImp* scrap) {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    // A clipboard that another program holds reads as empty.
    LxStatus status = kLxRtScrapEmpty;
    if (!scrap) {
        WithClipboard([&](ILxScrapImp& held) { status = PasteFrom(LxScrapSource(held), true); });
        return status;
    }
    if (!scrap->Open()) return status;
    status = PasteFrom(LxScrapSource(*scrap), true);
    scrap->Close();
    return status;
}

// Returns the flavour a paste would use, or 0 when there is none or the scrap cannot be opened.
uint32_t CLxRichText::CanPaste(ILxScrapImp* scrap) {
    uint32_t flavour = 0;
    if (!scrap) {
        WithClipboard([&](ILxScrapImp& held) { flavour = PasteFlavour(LxScrapSource(held)); });
        return flavour;
    }
    if (!scrap->Open()) return 0;
    flavour = PasteFlavour(LxScrapSource(*scrap));
    scrap->Close();
    return flavour;
}

// The order is RTF, Unicode text, the component's own object kinds, registered kinds, then
// translators. Plain text comes only after all of these.
uint32_t CLxRichText::PasteFlavour(const LxFlavourSource& source) const {
    if (source.Has(kLxFlavourRtf)) return kLxFlavourRtf;
    if (source.Has(kLxFlavourUnicodeText)) return kLxFlavourUnicodeText;
    for (const LxObjectKindEntry& entry : m_ownKinds)
        if (source.Has(entry.code)) return entry.code;
    for (int32_t i = 0; const LxObjectKindEntry* entry = LxObjectKindAt(i); ++i)
        if (source.Has(entry->code)) return entry->code;
    for (int32_t i = 0; const LxTranslatorEntry* entry = LxTranslatorAt(i); ++i)
        if (TranslatorHasInput(source, entry->code)) return entry->code;
    if (source.Has(kLxFlavourText)) return kLxFlavourText;
    return 0;
}

LxStatus CLxRichText::PasteFrom(const LxFlavourSource& source, bool fromClipboard) {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    CMemBuffer data;
    // RTF wins whenever it can be read; the remaining flavours are then ignored.
    if (source.Has(kLxFlavourRtf) && source.Get(kLxFlavourRtf, data))
        return PasteRtf(data, kLxUndoPaste);

    std::vector<char16_t> units;
    if (source.Has(kLxFlavourUnicodeText) && source.Get(kLxFlavourUnicodeText, data)) {
        // An odd last byte is not a code unit.
        units.resize(data.Size() / 2);
        if (!units.empty())
            std::copy_n(data.Data(), units.size() * 2, reinterpret_cast<uint8_t*>(units.data()));
        ReplaceInvalidUnits(units);
    } else if (source.Has(kLxFlavourText) && source.Get(kLxFlavourText, data)) {
        const auto* bytes = data.Data();
        units.resize(data.Size());
        // Each byte becomes one code unit through kLxEncoding1ToUnicode, so the text length equals
        // the byte count.
        for (uint32_t i = 0; i < data.Size(); ++i) units[i] = kLxEncoding1ToUnicode[bytes[i]];
    } else {
        return PasteObject(source);
    }

    std::vector<uint32_t> codes;
    std::vector<CMemBuffer> flavourData;
    // With kLxRtOptPlainPaste no style flavours are gathered, and the text keeps the typing style
    // that Insert applies.
    if (!(m_options & kLxRtOptPlainPaste)) CollectStyleFlavours(source, codes, flavourData);
    std::vector<const CMemBuffer*> pointers;
    // flavourData is not resized after this, so these pointers stay valid through Insert.
    for (const CMemBuffer& buffer : flavourData) pointers.push_back(&buffer);
    // The flag selects the paste undo kind; without it, a drop is recorded as a plain insert.
    uint32_t flags = fromClipboard ? kLxInsertPaste : 0;
    if (m_options & kLxRtOptSmartSpacing) flags |= kLxInsertSmartSpace;
    return Insert(m_selStart, m_selEnd, units.data(), int32_t(units.size()), flags,
                  int32_t(codes.size()), codes.data(), pointers.data());
}

// Tries the component's own kinds, then registered kinds, then translators, and inserts the first
// object obtained. A translator that produces nothing lets the next one try.
LxStatus CLxRichText::PasteObject(const LxFlavourSource& source) {
    CMemBuffer data;
    for (const LxObjectKindEntry& entry : m_ownKinds)
        if (source.Has(entry.code) && source.Get(entry.code, data))
            return InsertObject(entry.code, &data);
    for (int32_t i = 0; const LxObjectKindEntry* entry = LxObjectKindAt(i); ++i)
        if (source.Has(entry->code) && source.Get(entry->code, data))
            return InsertObject(entry->code, &data);
    for (int32_t i = 0; const LxTranslatorEntry* entry = LxTranslatorAt(i); ++i) {
        if (!TranslatorHasInput(source, entry->code)) continue;
        uint32_t kind = 0;
        CMemBuffer made;
        bool got = false;
        if (entry->code == kLxFlavourFiles) {
            // The paths as one string, a line feed after each.
            std::string paths;
            // Example: the files a.txt and b.txt give "a.txt\nb.txt\n".
            for (const std::string& path : source.Files()) paths += path + "\n";
            const std::u16string wide = LxUtf8ToUtf16(paths);
            got = entry->translator->FromFiles(CLxString(wide.data(), uint32_t(wide.size())), kind,
                                               made);
        } else if (entry->code == kLxFlavourImage) {
            if (std::unique_ptr<ILxImageImp> image = source.Image())
                got = entry->translator->FromImage(*image, kind, made);
        } else if (source.Get(entry->code, data)) {
            got = entry->translator->FromData(entry->code, data, kind, made);
        }
        // The translator chooses the kind of object it made, and that kind is what gets inserted.
        if (got) return InsertObject(kind, &made);
    }
    return SourceIsEmpty(source, m_ownKinds) ? kLxRtScrapEmpty : kLxRtNothingPasteable;
}

LxStatus CLxRichText::PasteRtf(const CMemBuffer& rtf, int32_t kind) {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    RTFPutter putter;
    // The whole RTF is parsed before anything changes. A parse error returns its own status with
    // no undo step recorded and the text untouched.
    const RTFStatus parsed = putter.Collect(rtf);
    if (parsed != kRTFOk) return parsed;

    const int32_t start = m_selStart;
    const int32_t end = m_selEnd;
    // One undo step covers both the removal of the selection and the pasted text.
    RecordUndoStep(
        kind, kLxUndoSavesText | kLxUndoSavesRuns | kLxUndoSavesObjects | kLxUndoSavesParagraphs,
        start, end);
    if (end > start) {
        RemoveRange(start, end);
        TextChanged(start, start - end);
    }
    const int32_t inserted = putter.CollectedLength();
    // The pasted text starts from the default format, not the typing style, and its runs are
    // restyled below.
    LxCharFormat base = m_defaultFormat;
    base.object = nullptr;
    LxStatus status = InsertUnits(
        start, reinterpret_cast<const char16_t*>(putter.CollectedText().Data()), inserted, base);
    for (const RTFPutter::CharRun& run : putter.CharRuns()) {
        if (status != kLxOk) break;
        // Empty or reversed runs are skipped.
        if (run.end <= run.start) continue;
        LxCharFormat format = run.format;
        // Each run's font is replaced by the default font, so only the run's other attributes are
        // kept.
        format.font = m_defaultFormat.font;
        status = RestyleRange(start + run.start, start + std::min(run.end, inserted),
                              [&format](const LxCharFormat&) { return format; });
    }
    for (const RTFPutter::ParaRun& run : putter.ParaRuns()) {
        if (status != kLxOk) break;
        if (run.end <= run.start) continue;
        const LxParaFormat format = run.format;
        const int32_t from = start + run.start;
        const int32_t to = start + std::min(run.end, inserted);
        // The run is widened to the whole paragraphs holding from through to - 1.
        status = ReformatParagraphs(ParagraphStart(from), ParagraphEnd(to - 1),
                                    [&format](const LxParaFormat&) { return format; });
    }
    // The caret ends up just after the pasted text.
    m_selStart = m_selEnd = start + inserted;
    InvalidateTypingStyle();
    LayoutChanged(start, start + inserted);
    // The removal was already reported with a negative delta, so only a non-empty insertion is
    // reported here.
    if (inserted > 0) TextChanged(start, inserted);
    return status;
}
