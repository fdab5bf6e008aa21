/** @file LxScrapFlavours.cpp
 ** Reading the flavours that accompany inserted text. **/
#include "LxScrapFlavours.h"

#include <cstring>

#include "CLxCoreTypeFactory.h"
#include "CLxMemStream.h"
#include "CLxRef.h"
#include "LxFontNames.h"
#include "LxTypedObject.h"

namespace {

// Pairs of (relative start, number) in host byte order.
bool ReadPairs(const CMemBuffer& data, std::vector<LxRunPair>& pairs) {
    // A size that is not a whole number of pairs is malformed; an empty buffer reads as no pairs
    // and succeeds.
    if (data.Size() % sizeof(LxRunPair) != 0) return false;
    pairs.resize(data.Size() / sizeof(LxRunPair));
    if (!pairs.empty()) std::memcpy(pairs.data(), data.Data(), data.Size());
    return true;
}

// Failure is sticky: once a read fails no further read reaches the stream and U32 returns 0, so a
// caller can read a whole record and test Ok once.
class BigEndianReader {
public:
    explicit BigEndianReader(CMemBuffer& data) : m_stream(data, LxStreamMode::Reading) {
        m_ok = m_stream.Open() == kLxOk;
    }
    ~BigEndianReader() { m_stream.Close(); }

    bool Ok() const { return m_ok; }
    int32_t I32() { return int32_t(U32()); }
    uint32_t U32() {
        uint32_t value = 0;
        if (m_ok && m_stream.ReadU32(&value) != kLxOk) m_ok = false;
        return m_ok ? value : 0;
    }
    uint8_t Byte() {
        uint8_t value = 0;
        if (m_ok && m_stream.ReadBytes(&value, 1) != kLxOk) m_ok = false;
        return value;
    }
    bool Bytes(CMemBuffer& out, uint32_t count) {
        // Checking what remains before SetSize makes a huge length from damaged data fail without
        // allocating that much.
        if (!m_ok || m_stream.CheckAvailable(count) != kLxOk || !out.SetSize(count)) {
            m_ok = false;
            return false;
        }
        if (count != 0 && m_stream.ReadBytes(out.Data(), count) != kLxOk) m_ok = false;
        return m_ok;
    }
    // A typed object of the type number `type`.
    template <class T>
    bool Typed(uint32_t type, T& out) {
        if (!m_ok) return false;
        CLxRef<CLxType> object;
        // The object must also carry the expected type number; otherwise the reader fails before
        // the cast below.
        if (LxReadTypedObject(&m_stream, object) != kLxOk || !object ||
            object->TypeNumber() != type) {
            m_ok = false;
            return false;
        }
        out = static_cast<T&>(*object);
        return true;
    }
    bool AtEnd() { return m_stream.AtEnd(); }

private:
    CLxMemStream m_stream;
    bool m_ok = false;
};

bool ReadStyles(const CMemBuffer& data, std::vector<LxScrapStyle>& styles) {
    // Reads a copy because the reader's stream takes a non-const buffer.
    CMemBuffer copy(data);
    BigEndianReader in(copy);
    const uint32_t count = in.U32();
    if (!in.Ok()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        LxScrapStyle style;
        if (!in.Typed(kLxTypeString, style.fontName)) return false;
        LxCharFormat& format = style.format;
        in.U32();  // the font field of the writer's process: names travel, indices do not
        format.styleBits = in.U32();
        // This word and each later skipped word are written as 0 by RenderStyles.
        in.U32();
        format.pointSize = in.I32();
        // The colour sits in the word's top three bytes, e.g. 0x11223300 gives red 0x11, green
        // 0x22, blue 0x33.
        const uint32_t colour = in.U32();
        format.red = uint8_t(colour >> 24);
        format.green = uint8_t(colour >> 16);
        format.blue = uint8_t(colour >> 8);
        in.U32();
        format.baselineShift = in.I32();
        format.caseBits = in.U32();
        in.U32();
        format.markBits = in.U32();
        in.U32();
        for (uint32_t& value : format.custom) value = in.U32();
        // Any byte other than 1 means no object description follows.
        style.hasObject = in.Byte() == 1;
        if (style.hasObject) {
            style.objectKind = in.U32();
            style.width = in.I32();
            style.height = in.I32();
            style.depth = in.I32();
            if (!in.Typed(kLxTypeMemBuffer, style.objectData)) return false;
        }
        // One test per style is enough because failures stick; a style whose reads failed is never
        // pushed.
        if (!in.Ok()) return false;
        // The object pointer stays null; only the font index is rebuilt, from the name.
        format.font = LxFontNameIndex(style.fontName);
        styles.push_back(std::move(style));
    }
    return true;
}

bool ReadRuler(const CMemBuffer& data, std::vector<LxParaFormat>& formats) {
    CMemBuffer copy(data);
    BigEndianReader in(copy);
    const uint32_t count = in.U32();
    // Each format takes 16 bytes after the 4-byte count, so a count that cannot fit is rejected
    // before looping, e.g. a 36-byte buffer allows at most 2.
    if (!in.Ok() || uint64_t(count) * 16 + 4 > data.Size()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        LxParaFormat format;
        format.justification = in.I32();
        format.firstIndent = in.I32();
        format.leftIndent = in.I32();
        format.rightIndent = in.I32();
        formats.push_back(format);
    }
    return in.Ok();
}

bool ReadSoup(const CMemBuffer& data, std::vector<LxScrapObject>& objects) {
    CMemBuffer copy(data);
    BigEndianReader in(copy);
    // Records run to the end of the buffer with no count; a record cut short fails a read and
    // rejects the whole soup.
    while (in.Ok() && !in.AtEnd()) {
        LxScrapObject object;
        object.position = in.I32();
        object.kind = in.U32();
        // This word and the one after depth are written as 0 by RenderSoup and ignored here.
        in.U32();
        const uint32_t length = in.U32();
        object.width = in.I32();
        object.height = in.I32();
        object.depth = in.I32();
        in.U32();
        if (!in.Bytes(object.data, length)) return false;
        objects.push_back(std::move(object));
    }
    return in.Ok();
}

// Every pair refers to an entry that exists, and starts never go down.
bool PairsFit(const std::vector<LxRunPair>& pairs, size_t entries) {
    for (size_t i = 0; i < pairs.size(); ++i) {
        // An empty list passes, and two pairs may share a start.
        if (pairs[i].index < 0 || size_t(pairs[i].index) >= entries) return false;
        if (pairs[i].start < 0 || (i > 0 && pairs[i].start < pairs[i - 1].start)) return false;
    }
    return true;
}

}  // namespace

void LxReadInsertFlavours(int32_t count, const uint32_t codes[], const CMemBuffer* const data[],
                          LxInsertFlavours& out) {
    // Resetting first leaves every flag false and every vector empty when the input is null or
    // empty.
    out = LxInsertFlavours();
    if (count <= 0 || !codes || !data) return;
    // ReadStyles reads typed objects, which need the core types registered.
    LxRegisterCoreTypes();
    const CMemBuffer* charRuns = nullptr;
    const CMemBuffer* styles = nullptr;
    const CMemBuffer* paraRuns = nullptr;
    const CMemBuffer* ruler = nullptr;
    const CMemBuffer* soup = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        // A null buffer is skipped; when a code appears twice the later buffer wins.
        if (!data[i]) continue;
        switch (codes[i]) {
            case kLxFlavourCharFormats:
                charRuns = data[i];
                break;
            case kLxFlavourStyles:
                styles = data[i];
                break;
            case kLxFlavourParaFormats:
                paraRuns = data[i];
                break;
            case kLxFlavourRuler:
                ruler = data[i];
                break;
            case kLxFlavourSoup:
                soup = data[i];
                break;
            default:
                break;  // 'styl', 'pFSH' and unknown codes carry nothing we read
        }
    }
    // Indices are checked against the style count only after both buffers are read; on any failure
    // both vectors are cleared because a partial read may have filled them.
    if (charRuns && styles && ReadPairs(*charRuns, out.charRuns) &&
        ReadStyles(*styles, out.styles) && PairsFit(out.charRuns, out.styles.size())) {
        out.hasCharacter = true;
    } else {
        out.charRuns.clear();
        out.styles.clear();
    }
    if (paraRuns && ruler && ReadPairs(*paraRuns, out.paraRuns) &&
        ReadRuler(*ruler, out.paragraphs) && PairsFit(out.paraRuns, out.paragraphs.size())) {
        out.hasParagraph = true;
    } else {
        out.paraRuns.clear();
        out.paragraphs.clear();
    }
    // Objects are kept or dropped independently of both pairs.
    if (soup && ReadSoup(*soup, out.objects))
        out.hasObjects = true;
    else
        out.objects.clear();
}
