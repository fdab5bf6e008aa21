/** @file LxScrapWrite.cpp
 ** Rendering a range of a rich-text document in the engine's clipboard flavours. **/
#include "LxScrapWrite.h"

#include <algorithm>
#include <vector>

#include "CLxCoreTypeFactory.h"
#include "CLxMemStream.h"
#include "CLxRichText.h"
#include "LxCharTable.h"
#include "LxFontNames.h"
#include "LxScrapFlavours.h"
#include "LxTypedObject.h"
#include "RTObjectHandler.h"

namespace {

// Flavours other programs may ask for that the engine answers with no data.
constexpr uint32_t kLxFlavourRtfName = LxFourCC("RTF ");
constexpr uint32_t kLxFlavourStyledText = LxFourCC("STXT");

// Big-endian words and bytes appended to a buffer, remembering the first failure.
class ScrapWriter {
public:
    // The stream opens here and closes in the destructor; a failed open turns every write into a
    // no-op.
    explicit ScrapWriter(CMemBuffer& out) : m_stream(out, LxStreamMode::Writing) {
        m_ok = m_stream.Open() == kLxOk;
    }
    ~ScrapWriter() { m_stream.Close(); }

    void U32(uint32_t value) {
        if (m_ok && m_stream.WriteU32(value) != kLxOk) m_ok = false;
    }
    void Byte(uint8_t value) {
        if (m_ok && m_stream.WriteByte(value) != kLxOk) m_ok = false;
    }
    void Bytes(const CMemBuffer& data) {
        if (m_ok && data.Size() != 0 && m_stream.WriteBytes(data.Data(), data.Size()) != kLxOk)
            m_ok = false;
    }
    void Typed(const CLxType& object) {
        if (m_ok && LxWriteTypedObject(&object, &m_stream) != kLxOk) m_ok = false;
    }
    // A failed open or any failed write is reported as kLxRtNoMemory.
    LxStatus Status() const { return m_ok ? kLxOk : kLxRtNoMemory; }

private:
    CLxMemStream m_stream;
    bool m_ok = false;
};

// The distinct format numbers of the runs overlapping [start, end), ascending: the order of the
// format table, which numbers them in the scrap.
std::vector<int32_t> UsedIndices(const CLxRunTable& runs, int32_t start, int32_t end) {
    std::vector<int32_t> used;
    // An empty or reversed range gives no numbers without consulting the table.
    if (start >= end) return used;
    for (int32_t i = runs.Find(start); i < runs.Count() && runs.Run(i).start < end; ++i)
        used.push_back(runs.Run(i).index);
    std::sort(used.begin(), used.end());
    // Sorting and dropping duplicates gives the ascending list NumberOf searches, e.g. formats 5,
    // 2, 5 give [2, 5].
    used.erase(std::unique(used.begin(), used.end()), used.end());
    return used;
}

int32_t NumberOf(const std::vector<int32_t>& used, int32_t index) {
    // The format's position in used is its number in the scrap; in RenderPairs the index is always
    // present because used comes from the same runs and range.
    return int32_t(std::lower_bound(used.begin(), used.end(), index) - used.begin());
}

// (relative start, number) pairs of the runs overlapping the range, host byte order.
LxStatus RenderPairs(const CLxRunTable& runs, int32_t start, int32_t end, CMemBuffer& out) {
    const std::vector<int32_t> used = UsedIndices(runs, start, end);
    std::vector<LxRunPair> pairs;
    for (int32_t i = runs.Find(start); start < end && i < runs.Count() && runs.Run(i).start < end;
         ++i)
        pairs.push_back(
            {std::max(runs.Run(i).start, start) - start, NumberOf(used, runs.Run(i).index)});
    // The pairs are copied as raw memory in host byte order, which is what ReadPairs expects.
    if (!out.SetSize(uint32_t(pairs.size() * sizeof(LxRunPair)))) return kLxRtNoMemory;
    if (!pairs.empty())
        std::copy_n(reinterpret_cast<const uint8_t*>(pairs.data()), out.Size(), out.Data());
    return kLxOk;
}

LxStatus RenderStyles(const CLxRichText& text, int32_t start, int32_t end, bool withObjects,
                      CMemBuffer& out) {
    // Needed before the font name and object data are written as typed objects.
    LxRegisterCoreTypes();
    const std::vector<int32_t> used = UsedIndices(text.CharRuns(), start, end);
    ScrapWriter writer(out);
    // The n-th style written is number n in the pairs RenderPairs gives for the same range.
    writer.U32(uint32_t(used.size()));
    for (int32_t index : used) {
        const LxCharFormat& format = text.Styles().At(index);
        writer.Typed(LxFontNameAt(format.font));
        // Written though ReadStyles skips it and rebuilds the index from the name.
        writer.U32(format.font);
        writer.U32(format.styleBits);
        writer.U32(0);
        writer.U32(uint32_t(format.pointSize));
        writer.U32((uint32_t(format.red) << 24) | (uint32_t(format.green) << 16) |
                   (uint32_t(format.blue) << 8));
        writer.U32(0);
        writer.U32(uint32_t(format.baselineShift));
        writer.U32(format.caseBits);
        writer.U32(0);
        writer.U32(format.markBits);
        writer.U32(0);
        for (uint32_t value : format.custom) writer.U32(value);
        // A zero byte marks a style without an object, or one whose object is left out when
        // withObjects is false.
        if (!withObjects || !format.object) {
            writer.Byte(0);
            continue;
        }
        uint32_t kind = 0;
        CMemBuffer data;
        const LxStatus status = LxExportObject(*format.object, kLxFlavourStyles, kind, data);
        // A failed export abandons the scrap with that status.
        if (status != kLxOk) return status;
        writer.Byte(1);
        writer.U32(kind);
        writer.U32(uint32_t(format.object->width));
        writer.U32(uint32_t(format.object->height));
        writer.U32(uint32_t(format.object->depth));
        writer.Typed(data);
    }
    return writer.Status();
}

LxStatus RenderRuler(const CLxRichText& text, int32_t start, int32_t end, CMemBuffer& out) {
    const std::vector<int32_t> used = UsedIndices(text.ParaRuns(), start, end);
    ScrapWriter writer(out);
    writer.U32(uint32_t(used.size()));
    for (int32_t index : used) {
        const LxParaFormat& format = text.ParaFormats().At(index);
        writer.U32(uint32_t(format.justification));
        writer.U32(uint32_t(format.firstIndent));
        writer.U32(uint32_t(format.leftIndent));
        writer.U32(uint32_t(format.rightIndent));
    }
    return writer.Status();
}

LxStatus RenderSoup(const CLxRichText& text, int32_t start, int32_t end, CMemBuffer& out) {
    ScrapWriter writer(out);
    const CLxObjectList& objects = text.Objects();
    for (const LxObjectRecord* record = objects.FirstAtOrAfter(start);
         !objects.IsEnd(record) && record->position < end; record = record->next) {
        uint32_t kind = 0;
        CMemBuffer data;
        const LxStatus status = LxExportObject(*record, kLxFlavourSoup, kind, data);
        if (status != kLxOk) return status;
        writer.U32(uint32_t(record->position - start));
        writer.U32(kind);
        writer.U32(0);
        // The byte length comes before the data so ReadSoup knows where the next record starts.
        writer.U32(data.Size());
        writer.U32(uint32_t(record->width));
        writer.U32(uint32_t(record->height));
        writer.U32(uint32_t(record->depth));
        writer.U32(0);
        writer.Bytes(data);
    }
    return writer.Status();
}

}  // namespace

LxStatus LxExportObject(const LxObjectRecord& object, uint32_t flavour, uint32_t& kind,
                        CMemBuffer& data) {
    // A handler that can export gets the first say; the kind it receives starts as the object's
    // own, so it may leave it unchanged.
    if (object.handler && object.handler->Can(RTObjectHandler::kExports)) {
        CMemBuffer exported;
        uint32_t exportedKind = object.kind;
        const LxStatus status =
            object.handler->ExportObject(flavour, exportedKind, exported, object);
        if (status == kLxOk) {
            kind = exportedKind;
            data = std::move(exported);
            return kLxOk;
        }
        // A decline falls back to the stored kind and a copy of the stored data; any other error
        // is returned with kind and data untouched.
        if (status != kLxRtHandlerDeclines) return status;
    }
    kind = object.kind;
    data = object.data ? CMemBuffer(*object.data) : CMemBuffer();
    return kLxOk;
}

LxStatus LxRenderFlavour(const CLxRichText& text, uint32_t flavour, int32_t start, int32_t end,
                         CMemBuffer& out) {
    // Cleared first so the flavours answered with no data return an empty buffer.
    out = CMemBuffer();
    const int32_t count = end - start;
    switch (flavour) {
        case kLxFlavourText: {
            if (!out.SetSize(uint32_t(count))) return kLxRtNoMemory;
            // One byte per code unit, so the buffer length equals the code unit count.
            LxUnicodeToBytes(text.Text() + start, uint32_t(count), 1,
                             reinterpret_cast<char*>(out.Data()));
            return kLxOk;
        }
        case kLxFlavourUnicodeText:
            // Element size 2 marks 16-bit units; the text is copied in host order.
            out.SetElementSize(2);
            if (!out.SetSize(uint32_t(count) * 2)) return kLxRtNoMemory;
            std::copy_n(text.Text() + start, count, reinterpret_cast<char16_t*>(out.Data()));
            return kLxOk;
        case kLxFlavourCharFormats:
            // Pairs and the Styles or Ruler flavour number formats alike because all of them go
            // through UsedIndices over the same range.
            return RenderPairs(text.CharRuns(), start, end, out);
        case kLxFlavourStyles:
            return RenderStyles(text, start, end, true, out);
        case kLxFlavourParaFormats:
            return RenderPairs(text.ParaRuns(), start, end, out);
        case kLxFlavourRuler:
            return RenderRuler(text, start, end, out);
        case kLxFlavourSoup:
            return RenderSoup(text, start, end, out);
        case kLxFlavourMacParagraphs:
        case kLxFlavourRtfName:
        case kLxFlavourStyledText:
        case kLxFlavourMacStyles:
            // These flavours succeed with an empty buffer instead of an unknown-flavour error.
            return kLxOk;
        default:
            return kLxRtUnknownFlavour;
    }
}
