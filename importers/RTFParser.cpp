/** @file RTFParser.cpp
 ** The RTF reader: groups, control words, destinations and the character-set conversion. **/
#include "RTFParser.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "LxCharTable.h"
#include "RTFInputStream.h"

namespace {

constexpr uint8_t kMissingCharacter = '?';
// The longest control word has 29 letters.
constexpr uint32_t kMaxWordLetters = 29;

bool IsLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

int HexValue(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Windows-1252 byte to Mac Roman byte. The device table is Windows-1252 except at 0x8D to 0x90
// and 0x9E; of those, 0x8E and 0x9E are Z and z with caron, which Mac Roman lacks anyway, and
// the rest are undefined in Windows-1252.
const std::array<uint8_t, 256>& AnsiToMacRoman() {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> out{};
        for (uint32_t byte = 0; byte < 256; ++byte) {
            out[byte] = static_cast<uint8_t>(byte);
            if (byte < 0x80) continue;
            out[byte] = kMissingCharacter;
            if ((byte >= 0x8D && byte <= 0x90) || byte == 0x9E) continue;
            char16_t unit = 0;
            uint8_t mac = 0;
            if (LxByteToUnicode(static_cast<uint8_t>(byte), 1, &unit) && unit != 0xFFFD &&
                LxUnicodeToByte(unit, 2, &mac)) {
                out[byte] = mac;
            }
        }
        return out;
    }();
    return table;
}

uint8_t ClampColor(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

void RTFParser::Reset() {
    m_state = State();
    m_stack.clear();
    m_ansi = false;
    m_ignorableNext = false;
    m_propertiesDirty = true;
    m_reportedOnce = false;
    m_textLength = 0;
    m_document = RTFDocumentProperties();
    m_pictureProperties = RTFPictureProperties();
    m_picture.clear();
    m_pendingNibble = -1;
    m_infoString.clear();
    m_colors.clear();
    m_pendingColor = RTFColor();
    m_stopPosition = 0;
}

RTFStatus RTFParser::Parse(RTFInputStream& stream) {
    Reset();
    RTFStatus status = kRTFOk;
    uint8_t byte = 0;
    while (status == kRTFOk && stream.ReadByte(&byte)) {
        switch (byte) {
            case '{':
                status = OpenGroup();
                break;
            case '}':
                status = CloseGroup();
                break;
            case '\\':
                status = ReadControl(stream);
                break;
            case '\r':
            case '\n':
                break;
            default:
                // The common case: body text, kept in the chunk without a call per byte.
                if (m_state.destination == Destination::Document && (byte < 0x80 || !m_ansi) &&
                    !m_propertiesDirty && m_textLength < kTextChunk) {
                    m_text[m_textLength++] = byte;
                } else {
                    status = PutRaw(byte);
                }
                break;
        }
    }
    // Text read before an error is still delivered, so the caller can show how far it got.
    const RTFStatus flushed = FlushText();
    if (status == kRTFOk) status = flushed;
    m_stopPosition = stream.Position();
    return status;
}

RTFStatus RTFParser::OpenGroup() {
    if (m_stack.size() >= kMaxGroupDepth) return kRTFNoMemory;
    m_stack.push_back(m_state);
    m_state.ownsPicture = false;
    m_state.ownsString = false;
    m_ignorableNext = false;
    return kRTFOk;
}

RTFStatus RTFParser::CloseGroup() {
    if (m_stack.empty()) return kRTFUnbalancedGroup;
    m_ignorableNext = false;
    RTFStatus status = FlushText();
    if (status != kRTFOk) return status;
    if (m_state.ownsPicture) {
        // A dangling half byte of odd-length hexadecimal data is dropped.
        m_pendingNibble = -1;
        if (!m_picture.empty()) {
            status = Picture(m_pictureProperties.type, m_picture.data(),
                             static_cast<uint32_t>(m_picture.size()));
        }
        m_picture.clear();
    }
    if (status == kRTFOk && m_state.ownsString) {
        status =
            InfoString(m_state.infoNumber, reinterpret_cast<const uint8_t*>(m_infoString.data()),
                       static_cast<uint32_t>(m_infoString.size()));
        m_infoString.clear();
    }
    m_state = m_stack.back();
    m_stack.pop_back();
    MarkPropertiesChanged();
    return status;
}

RTFStatus RTFParser::ReadControl(RTFInputStream& stream) {
    uint8_t c = 0;
    if (!stream.ReadByte(&c)) return kRTFEndInControlWord;
    if (!IsLetter(c)) {
        const char symbol = static_cast<char>(c);
        const RTFControlWord* word = RTFFindControlWord(std::string_view(&symbol, 1));
        if (!word) {
            m_ignorableNext = false;
            return kRTFOk;
        }
        return Dispatch(*word, false, 0, stream);
    }

    char name[kMaxWordLetters];
    uint32_t length = 0;
    do {
        if (length == kMaxWordLetters) return kRTFControlWordTooLong;
        name[length++] = static_cast<char>(c);
        if (!stream.ReadByte(&c)) return kRTFEndInControlWord;
    } while (IsLetter(c));

    bool hasParameter = false;
    int64_t parameter = 0;
    bool negative = false;
    if (c == '-') {
        negative = true;
        if (!stream.ReadByte(&c)) return kRTFEndInControlWord;
    }
    while (IsDigit(c)) {
        hasParameter = true;
        // Saturates: a parameter of any length stays in range.
        parameter = std::min<int64_t>(parameter * 10 + (c - '0'), INT32_MAX);
        if (!stream.ReadByte(&c)) return kRTFEndInControlWord;
    }
    if (c != ' ') stream.PutBack(c);
    if (negative) parameter = -parameter;

    const RTFControlWord* word = RTFFindControlWord(std::string_view(name, length));
    if (!word) {
        // An unknown word is ignored; an unknown destination marked \* is skipped whole.
        if (m_ignorableNext) m_state.destination = Destination::Skip;
        m_ignorableNext = false;
        return kRTFOk;
    }
    return Dispatch(*word, hasParameter, static_cast<int32_t>(parameter), stream);
}

RTFStatus RTFParser::Dispatch(const RTFControlWord& word, bool hasParameter, int32_t parameter,
                              RTFInputStream& stream) {
    const int32_t value = word.ValueFor(hasParameter, parameter);
    m_ignorableNext = false;

    if (word.kind == RTFWordKind::Special) {
        switch (static_cast<RTFSpecialIndex>(word.index)) {
            case RTFSpecialIndex::Binary:
                return SkipBinary(stream, hasParameter ? parameter : 0);
            case RTFSpecialIndex::IgnorableMarker:
                m_ignorableNext = true;
                return kRTFOk;
            case RTFSpecialIndex::HexCharacter: {
                int digits = 0;
                int value16 = 0;
                uint8_t c = 0;
                while (digits < 2) {
                    if (!stream.ReadByte(&c)) return kRTFEndInControlWord;
                    const int digit = HexValue(c);
                    if (digit < 0) {
                        stream.PutBack(c);
                        break;
                    }
                    value16 = value16 * 16 + digit;
                    ++digits;
                }
                if (digits == 0 || m_state.destination == Destination::Picture) return kRTFOk;
                return PutRaw(static_cast<uint8_t>(value16));
            }
        }
        return kRTFOk;
    }

    if (m_state.destination == Destination::Skip) return kRTFOk;

    switch (word.kind) {
        case RTFWordKind::Character:
            return PutChar(word.index);
        case RTFWordKind::Destination:
            return BeginDestination(static_cast<RTFDestinationIndex>(word.index), value);
        case RTFWordKind::Property: {
            RTFStatus status = FlushText();
            if (status != kRTFOk) return status;
            ApplyProperty(word.index, value);
            MarkPropertiesChanged();
            return kRTFOk;
        }
        case RTFWordKind::DocumentProperty:
            ApplyDocumentProperty(word.index, value);
            return kRTFOk;
        case RTFWordKind::PictureProperty:
            ApplyPictureProperty(word.index, value);
            return kRTFOk;
        case RTFWordKind::CharacterSet:
            m_ansi = word.index == 1;
            return kRTFOk;
        case RTFWordKind::ColorComponent:
            if (m_state.destination == Destination::ColorTable) {
                const uint8_t component = ClampColor(value);
                if (word.index == 0) m_pendingColor.red = component;
                if (word.index == 1) m_pendingColor.green = component;
                if (word.index == 2) m_pendingColor.blue = component;
            }
            return kRTFOk;
        case RTFWordKind::FontFamily:
        case RTFWordKind::FontCharset:
        case RTFWordKind::Special:
            return kRTFOk;
    }
    return kRTFOk;
}

RTFStatus RTFParser::BeginDestination(RTFDestinationIndex index, int32_t value) {
    RTFStatus status = FlushText();
    if (status != kRTFOk) return status;
    switch (index) {
        case RTFDestinationIndex::Picture:
            m_state.destination = Destination::Picture;
            m_state.ownsPicture = true;
            m_pictureProperties = RTFPictureProperties();
            m_picture.clear();
            m_pendingNibble = -1;
            break;
        case RTFDestinationIndex::FontTable:
            m_state.destination = Destination::FontTable;
            break;
        case RTFDestinationIndex::ColorTable:
            m_state.destination = Destination::ColorTable;
            m_pendingColor = RTFColor();
            break;
        case RTFDestinationIndex::InfoGroup:
            m_state.destination = Destination::Info;
            break;
        case RTFDestinationIndex::InfoString:
            m_state.destination = Destination::InfoString;
            m_state.infoNumber = static_cast<uint8_t>(std::clamp(value, 0, 255));
            m_state.ownsString = true;
            m_infoString.clear();
            break;
        case RTFDestinationIndex::Skipped:
        case RTFDestinationIndex::SkippedBinary:
        case RTFDestinationIndex::SkippedBinaryNeXT:
            m_state.destination = Destination::Skip;
            break;
    }
    return kRTFOk;
}

void RTFParser::ApplyProperty(uint8_t index, int32_t value) {
    RTFCharProperties& chr = m_state.character;
    RTFParaProperties& para = m_state.paragraph;
    const bool on = value != 0;
    switch (index) {
        case 0:
            chr = RTFCharProperties();
            chr.font = m_document.defaultFont;
            break;
        case 1:
            chr.font = value;
            break;
        case 2:
            chr.fontSize = value / 2;
            break;
        case 3:
            chr.bold = on;
            break;
        case 4:
            chr.italic = on;
            break;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
            chr.underline = on;
            chr.underlineKind = static_cast<RTFUnderline>(index - 5);
            break;
        case 14:
            chr.strike = on;
            break;
        case 15:
            chr.doubleStrike = on;
            break;
        case 16:
            chr.smallCaps = on;
            break;
        case 17:
            chr.allCaps = on;
            break;
        case 18:
            chr.hidden = on;
            break;
        case 19:
            chr.outline = on;
            break;
        case 20:
            chr.shadow = on;
            break;
        case 21:
            chr.emboss = on;
            break;
        case 22:
            chr.engrave = on;
            break;
        case 23:
            chr.foreground = value;
            break;
        case 24:
            chr.highlight = value;
            break;
        case 25:
            chr.verticalShift = value;
            break;
        case 26:
            chr.verticalShift = value == INT32_MIN ? INT32_MAX : -value;
            break;
        case 27:
            chr.superSub = value == 1   ? RTFSuperSub::Superscript
                           : value == 2 ? RTFSuperSub::Subscript
                                        : RTFSuperSub::None;
            break;
        case 28:
            chr.expand = value;
            break;
        case 29:
            chr.language = value;
            break;
        case 30:
            para = RTFParaProperties();
            break;
        case 31:
            para.justification = static_cast<RTFJustification>(std::clamp(value, 0, 3));
            break;
        case 32:
            para.rightToLeft = on;
            break;
        case 33:
            para.spaceBefore = value;
            break;
        case 34:
            para.spaceAfter = value;
            break;
        case 35:
            para.lineSpacing = value;
            break;
        case 36:
            para.lineMultiple = value;
            break;
        case 37:
            para.leftIndent = value;
            break;
        case 38:
            para.rightIndent = value;
            break;
        case 39:
            para.firstIndent = value;
            break;
        case 40:
            if (para.tabCount < RTFParaProperties::kMaxTabs) {
                para.tabs[para.tabCount++] = {value, para.pendingTabKind, para.pendingTabLeader};
            }
            para.pendingTabKind = 0;
            para.pendingTabLeader = 0;
            break;
        case 41:
            para.pendingTabKind = static_cast<uint8_t>(std::clamp(value, 0, 2));
            break;
        case 42:
            para.pendingTabLeader = static_cast<uint8_t>(std::clamp(value, 0, 255));
            break;
        case 43:
            para.bottomBorder = true;
            break;
        case 44:
            para.borderKind = static_cast<uint8_t>(std::clamp(value, 0, 255));
            break;
        case 45:
            para.keep = on;
            break;
        case 46:
            para.keepNext = on;
            break;
        case 47:
            para.pageBreakBefore = on;
            break;
        case 48:
            para.widowControl = on;
            break;
        case 49:
            para.noLineNumbers = on;
            break;
        case 50:
            para.hyphenate = on;
            break;
        default:
            break;
    }
}

void RTFParser::ApplyDocumentProperty(uint8_t index, int32_t value) {
    RTFDocumentProperties& doc = m_document;
    switch (index) {
        case 51:
            doc.defaultFont = value;
            break;
        case 52:
            doc.defaultLanguage = value;
            break;
        case 53:
            doc.defaultTab = value;
            break;
        case 54:
            doc.noTabIndent = value != 0;
            break;
        case 55:
            doc.paperHeight = value;
            break;
        case 56:
            doc.paperWidth = value;
            break;
        case 57:
            doc.marginTop = value;
            break;
        case 58:
            doc.marginLeft = value;
            break;
        case 59:
            doc.marginBottom = value;
            break;
        case 60:
            doc.marginRight = value;
            break;
        case 61:
            doc.gutter = value;
            break;
        case 62:
            doc.pageNumberStart = value;
            break;
        default:
            break;
    }
}

void RTFParser::ApplyPictureProperty(uint8_t index, int32_t value) {
    RTFPictureProperties& pict = m_pictureProperties;
    switch (index) {
        case 63:
            pict.height = value;
            break;
        case 64:
            pict.width = value;
            break;
        case 65:
            pict.goalHeight = value;
            break;
        case 66:
            pict.goalWidth = value;
            break;
        case 67:
            pict.scaleX = value;
            break;
        case 68:
            pict.scaleY = value;
            break;
        case 69:
            pict.type = static_cast<RTFPictureType>(std::clamp(value, 0, 7));
            break;
        default:
            break;
    }
}

RTFStatus RTFParser::SkipBinary(RTFInputStream& stream, int32_t length) {
    // The length is not trusted: bytes are taken only as far as the input goes.
    const bool keep = m_state.destination == Destination::Picture;
    uint8_t byte = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (!stream.ReadByte(&byte)) break;
        if (keep) m_picture.push_back(byte);
    }
    if (keep) m_pendingNibble = -1;
    return kRTFOk;
}

RTFStatus RTFParser::PutRaw(uint8_t byte) {
    if (m_ansi && byte >= 0x80) byte = AnsiToMacRoman()[byte];
    if (m_state.destination == Destination::Picture) return PutHexDigit(byte);
    return PutChar(byte);
}

RTFStatus RTFParser::PutChar(uint8_t byte) {
    switch (m_state.destination) {
        case Destination::Document:
            if (m_propertiesDirty) {
                m_propertiesDirty = false;
                if (!m_reportedOnce || !(m_state.character == m_reportedCharacter) ||
                    !(m_state.paragraph == m_reportedParagraph)) {
                    RTFStatus status = FlushText();
                    if (status == kRTFOk) {
                        status = PropertiesChanged(m_state.character, m_state.paragraph);
                    }
                    if (status != kRTFOk) return status;
                    m_reportedOnce = true;
                    m_reportedCharacter = m_state.character;
                    m_reportedParagraph = m_state.paragraph;
                }
            }
            if (m_textLength == kTextChunk) {
                RTFStatus status = FlushText();
                if (status != kRTFOk) return status;
            }
            m_text[m_textLength++] = byte;
            return kRTFOk;
        case Destination::InfoString:
            m_infoString.push_back(static_cast<char>(byte));
            return kRTFOk;
        case Destination::ColorTable:
            if (byte == ';') {
                m_colors.push_back(m_pendingColor);
                m_pendingColor = RTFColor();
            }
            return kRTFOk;
        case Destination::Picture:
        case Destination::Skip:
        case Destination::FontTable:
        case Destination::Info:
            return kRTFOk;
    }
    return kRTFOk;
}

RTFStatus RTFParser::PutHexDigit(uint8_t byte) {
    const int digit = HexValue(byte);
    if (digit < 0) return kRTFBadHexDigit;
    if (m_pendingNibble < 0) {
        m_pendingNibble = digit;
    } else {
        m_picture.push_back(static_cast<uint8_t>(m_pendingNibble * 16 + digit));
        m_pendingNibble = -1;
    }
    return kRTFOk;
}

RTFStatus RTFParser::FlushText() {
    if (m_textLength == 0) return kRTFOk;
    const uint32_t count = m_textLength;
    m_textLength = 0;
    return Text(m_text, count);
}

void RTFParser::MarkPropertiesChanged() { m_propertiesDirty = true; }
