/** @file RTFParser.cpp
 ** The RTF reader: groups, control words, destinations and the character-set conversion. **/
#include "RTFParser.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "LxAscii.h"
#include "LxCharTable.h"
#include "RTFInputStream.h"

namespace {

// Stands in for any byte or character that has no Mac Roman equivalent, both in the ANSI table and
// in information strings.
constexpr uint8_t kMissingCharacter = '?';
// The longest control word has 29 letters.
constexpr uint32_t kMaxWordLetters = 29;

// What each byte is in a run of picture data: a hexadecimal digit's value, a line break (which
// RTF ignores) or the end of the run.
constexpr int8_t kHexRunLineBreak = -2;
// Any byte that is neither a hexadecimal digit nor a line break ends a run. That includes a space,
// a brace and a backslash, which the main loop then reads.
constexpr int8_t kHexRunEnd = -1;
// Built at compile time, so ReadHexRun classifies each byte with one table load instead of a call
// per byte.
constexpr std::array<int8_t, 256> kHexRunValues = [] {
    std::array<int8_t, 256> values{};
    for (int c = 0; c < 256; ++c) {
        const int digit = LxAsciiHexValue(static_cast<char>(c));
        // Worked example: 'a' gives 10, '\n' gives -2 and 'G' gives -1.
        values[c] = c == '\r' || c == '\n' ? kHexRunLineBreak
                    : digit >= 0           ? static_cast<int8_t>(digit)
                                           : kHexRunEnd;
    }
    return values;
}();

// Accepts only the ASCII digits, so the parameters of control words are parsed in base 10 without
// depending on the locale.
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Windows-1252 byte to Mac Roman byte. The device table is Windows-1252 except at 0x8D to 0x90
// and 0x9E; of those, 0x8E and 0x9E are Z and z with caron, which Mac Roman lacks anyway, and
// the rest are undefined in Windows-1252.
const std::array<uint8_t, 256>& AnsiToMacRoman() {
    // Built on the first call and reused afterwards. Only bytes met after \ansi reach this table.
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> out{};
        for (uint32_t byte = 0; byte < 256; ++byte) {
            // Bytes below 0x80 are the same in both character sets and map to themselves.
            out[byte] = static_cast<uint8_t>(byte);
            if (byte < 0x80) continue;
            // Starts every high byte as '?', so any failure in the two-step conversion leaves a
            // visible mark.
            out[byte] = kMissingCharacter;
            // These bytes skip the lookup and stay '?'.
            if ((byte >= 0x8D && byte <= 0x90) || byte == 0x9E) continue;
            char16_t unit = 0;
            uint8_t mac = 0;
            // Converts through Unicode: the byte goes to a UTF-16 unit, and the unit goes to Mac
            // Roman. A U+FFFD result counts as unmapped. For example, 0x93, a left double
            // quotation mark, becomes 0xD2.
            if (LxByteToUnicode(static_cast<uint8_t>(byte), 1, &unit) && unit != 0xFFFD &&
                LxUnicodeToByte(unit, 2, &mac)) {
                out[byte] = mac;
            }
        }
        return out;
    }();
    return table;
}

// Colour channels are one byte: \red300 gives 255 and \red-5 gives 0.
uint8_t ClampColor(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

// Clears every piece of per-document state, so one parser can run Parse many times. An
// m_pendingNibble of -1 means no half byte is waiting. Setting m_propertiesDirty with
// m_reportedOnce false makes the first text report its properties.
void RTFParser::Reset() {
    m_state = State();
    m_stack.clear();
    m_ansi = false;
    m_ignorableNext = false;
    m_propertiesDirty = true;
    m_reportedOnce = false;
    m_fallbackLeft = 0;
    m_highSurrogate = 0;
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

// Reads one byte at a time and stops at the first error or at the end of the input. Unclosed
// groups at the end are not reported as an error.
RTFStatus RTFParser::Parse(RTFInputStream& stream) {
    Reset();
    RTFStatus status = kRTFOk;
    uint8_t byte = 0;
    while (status == kRTFOk && stream.ReadByte(&byte)) {
        switch (byte) {
            case '{':
                // A group ends the fallback of a \uN early.
                m_fallbackLeft = 0;
                status = OpenGroup();
                break;
            case '}':
                m_fallbackLeft = 0;
                status = CloseGroup();
                break;
            case '\\':
                status = ReadControl(stream);
                break;
            // Bare line breaks carry no meaning in RTF. Only \par and similar words end
            // paragraphs.
            case '\r':
            case '\n':
                break;
            default:
                if (m_fallbackLeft > 0) {
                    --m_fallbackLeft;
                    break;
                }
                // The common case: body text, kept in the chunk without a call per byte.
                if (m_state.destination == Destination::Document && (byte < 0x80 || !m_ansi) &&
                    !m_propertiesDirty && m_highSurrogate == 0 && m_textLength < kTextChunk) {
                    // Each condition keeps the fast path equal to PutChar: high ANSI bytes need
                    // conversion, changed properties must be reported first, a waiting high
                    // surrogate must become U+FFFD first, and a full chunk must be flushed.
                    m_text[m_textLength++] = byte;
                } else if (m_state.destination == Destination::Picture) {
                    // The first digit goes through PutHexDigit. ReadHexRun then takes the rest of
                    // the run straight from memory when the stream allows it. Any other byte in a
                    // picture, such as a space, ends the parse with kRTFBadHexDigit.
                    status = PutRaw(byte);
                    if (status == kRTFOk) ReadHexRun(stream);
                } else {
                    status = PutRaw(byte);
                }
                break;
        }
    }
    // Text read before an error is still delivered, so the caller can show how far it got.
    if (status == kRTFOk) status = FlushSurrogate();
    // The text flush happens whatever the status, but the first error is the one returned.
    const RTFStatus flushed = FlushText();
    if (status == kRTFOk) status = flushed;
    // Records how far reading got, including on error.
    m_stopPosition = stream.Position();
    return status;
}

RTFStatus RTFParser::OpenGroup() {
    // Deep nesting stops the parse. Because each level saves a full State, the stack's size is
    // bounded.
    if (m_stack.size() >= kMaxGroupDepth) return kRTFNoMemory;
    const RTFStatus status = FlushSurrogate();
    if (status != kRTFOk) return status;
    // The child group inherits the destination and the properties. Its "owns" flags start clear,
    // so closing the child does not emit its parent's picture, string or footnote.
    m_stack.push_back(m_state);
    m_state.ownsPicture = false;
    m_state.ownsString = false;
    m_state.ownsFootnote = false;
    // A pending \* can only mark the word that follows it directly, so a brace cancels it.
    m_ignorableNext = false;
    return kRTFOk;
}

// Text is flushed before the state is restored, so buffered text goes out with the properties of
// the group it was read in.
RTFStatus RTFParser::CloseGroup() {
    // A '}' with no matching '{' ends the parse.
    if (m_stack.empty()) return kRTFUnbalancedGroup;
    m_ignorableNext = false;
    RTFStatus status = FlushSurrogate();
    if (status == kRTFOk) status = FlushText();
    if (status != kRTFOk) return status;
    if (m_state.ownsPicture) {
        // A dangling half byte of odd-length hexadecimal data is dropped.
        m_pendingNibble = -1;
        // A picture group with no data produces no Picture call.
        if (!m_picture.empty()) {
            status = Picture(m_pictureProperties.type, m_picture.data(),
                             static_cast<uint32_t>(m_picture.size()));
        }
        m_picture.clear();
    }
    // Only the group that began the information string reports it. Text added by nested groups is
    // collected into the same buffer.
    if (status == kRTFOk && m_state.ownsString) {
        status =
            InfoString(m_state.infoNumber, reinterpret_cast<const uint8_t*>(m_infoString.data()),
                       static_cast<uint32_t>(m_infoString.size()));
        m_infoString.clear();
    }
    if (status == kRTFOk && m_state.ownsFootnote) {
        status = FootnoteEnd();
        // The text after the note is told its properties afresh.
        m_reportedOnce = false;
    }
    m_state = m_stack.back();
    m_stack.pop_back();
    // Only the flag is set. ReportProperties later skips the report if the restored properties
    // equal the ones reported last.
    MarkPropertiesChanged();
    return status;
}

// The backslash has already been read. A non-letter makes a one-byte control symbol with no
// parameter; letters make a word with an optional signed parameter.
RTFStatus RTFParser::ReadControl(RTFInputStream& stream) {
    uint8_t c = 0;
    if (!stream.ReadByte(&c)) return kRTFEndInControlWord;
    if (!LxAsciiIsLetter(static_cast<char>(c))) {
        const char symbol = static_cast<char>(c);
        const RTFControlWord* word = RTFFindControlWord(std::string_view(&symbol, 1));
        // An unknown symbol such as "\-" is dropped. It still counts as one fallback character.
        if (!word) {
            m_ignorableNext = false;
            if (m_fallbackLeft > 0) --m_fallbackLeft;
            return kRTFOk;
        }
        return Dispatch(*word, false, 0, stream);
    }

    // This buffer is not NUL-terminated. Its length goes into the string_view used for lookup.
    char name[kMaxWordLetters];
    uint32_t length = 0;
    do {
        // The 30th letter fails the parse even for a word the table does not know.
        if (length == kMaxWordLetters) return kRTFControlWordTooLong;
        name[length++] = static_cast<char>(c);
        if (!stream.ReadByte(&c)) return kRTFEndInControlWord;
    } while (LxAsciiIsLetter(static_cast<char>(c)));

    bool hasParameter = false;
    int64_t parameter = 0;
    bool negative = false;
    // A '-' counts only as the sign of a parameter. In "\b-x" it is consumed, no parameter
    // follows, and \b takes its default.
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
    // A single space ends the word and is consumed. Any other byte is returned to the stream,
    // which is the one put-back the stream allows.
    if (c != ' ') stream.PutBack(c);
    if (negative) parameter = -parameter;

    const RTFControlWord* word = RTFFindControlWord(std::string_view(name, length));
    if (!word) {
        // An unknown word is ignored; an unknown destination marked \* is skipped whole.
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
        } else if (m_ignorableNext) {
            // Only the current group is marked. The group's closing brace restores the saved
            // destination.
            m_state.destination = Destination::Skip;
        }
        m_ignorableNext = false;
        return kRTFOk;
    }
    return Dispatch(*word, hasParameter, static_cast<int32_t>(parameter), stream);
}

RTFStatus RTFParser::Dispatch(const RTFControlWord& word, bool hasParameter, int32_t parameter,
                              RTFInputStream& stream) {
    // Worked before the fallback check because ValueFor only reads the row's fields.
    const int32_t value = word.ValueFor(hasParameter, parameter);
    m_ignorableNext = false;

    // Fallback is handled first, so no word inside the fallback takes effect.
    if (m_fallbackLeft > 0) {
        // A fallback character of a \uN, whatever it is, counts as one and is not read.
        --m_fallbackLeft;
        if (word.kind == RTFWordKind::Special) {
            // Consumes the digits of \'XX, so they are not read later as text.
            if (word.Special() == RTFSpecialIndex::HexCharacter) SkipHexDigits(stream);
            if (word.Special() == RTFSpecialIndex::Binary) {
                // \bin data is skipped even as fallback, so its bytes are never parsed as RTF.
                return SkipBinary(stream, hasParameter ? parameter : 0);
            }
        }
        return kRTFOk;
    }

    if (word.kind == RTFWordKind::Special) {
        switch (word.Special()) {
            case RTFSpecialIndex::Binary:
                // Without a parameter, \bin reads no bytes.
                return SkipBinary(stream, hasParameter ? parameter : 0);
            case RTFSpecialIndex::IgnorableMarker:
                m_ignorableNext = true;
                return kRTFOk;
            case RTFSpecialIndex::HexCharacter: {
                int digits = 0;
                int value16 = 0;
                uint8_t c = 0;
                // Takes up to two digits. "\'4x" yields 0x04 and returns the "x" to the stream.
                while (digits < 2) {
                    if (!stream.ReadByte(&c)) return kRTFEndInControlWord;
                    const int digit = LxAsciiHexValue(static_cast<char>(c));
                    if (digit < 0) {
                        stream.PutBack(c);
                        break;
                    }
                    value16 = value16 * 16 + digit;
                    ++digits;
                }
                // A \' with no digits emits nothing. Inside a picture, hexadecimal characters are
                // ignored.
                if (digits == 0 || m_state.destination == Destination::Picture) return kRTFOk;
                // Goes through PutRaw, so under \ansi "\'93" is converted to 0xD2 like a literal
                // byte.
                return PutRaw(static_cast<uint8_t>(value16));
            }
            case RTFSpecialIndex::UnicodeCharacter: {
                if (!hasParameter) return kRTFOk;
                // The fallback count is set before the character goes out, so the bytes that
                // follow are skipped.
                m_fallbackLeft = m_state.fallbackCount;
                // A 16-bit value, written signed by most writers.
                const int64_t unit = parameter < 0 ? int64_t{parameter} + 65536 : parameter;
                return PutUnicodeUnit(unit >= 0 && unit <= 0xFFFF ? static_cast<uint32_t>(unit)
                                                                  : 0xFFFD);
            }
            case RTFSpecialIndex::UnicodeSkipCount:
                m_state.fallbackCount =
                    static_cast<uint8_t>(std::clamp(hasParameter ? parameter : 1, 0, 255));
                return kRTFOk;
        }
        return kRTFOk;
    }

    // Inside a skipped group, destination words are dropped too. Nested groups inherit Skip and
    // stay dropped.
    if (m_state.destination == Destination::Skip) return kRTFOk;

    switch (word.kind) {
        case RTFWordKind::Character:
            return PutChar(word.index);
        case RTFWordKind::Destination:
            return BeginDestination(word.Destination(), value);
        case RTFWordKind::Property: {
            // Text so far goes out with the properties it was read under.
            RTFStatus status = FlushText();
            if (status != kRTFOk) return status;
            // RTFApplyProperty picks the set to change from the property itself.
            RTFApplyProperty(word.Property(), value, PropertyTarget());
            MarkPropertiesChanged();
            return kRTFOk;
        }
        case RTFWordKind::DocumentProperty:
        case RTFWordKind::PictureProperty:
            RTFApplyProperty(word.Property(), value, PropertyTarget());
            return kRTFOk;
        case RTFWordKind::CharacterSet:
            // \pc and \pca turn on the same Windows-1252 conversion as \ansi. \mac and \next turn
            // it off.
            m_ansi = word.CharacterSet() == RTFCharacterSet::Ansi;
            return kRTFOk;
        case RTFWordKind::ColorComponent:
            // Colour words outside the colour table have no effect.
            if (m_state.destination == Destination::ColorTable) {
                const uint8_t component = ClampColor(value);
                switch (word.ColorComponent()) {
                    case RTFColorComponent::Red:
                        m_pendingColor.red = component;
                        break;
                    case RTFColorComponent::Green:
                        m_pendingColor.green = component;
                        break;
                    case RTFColorComponent::Blue:
                        m_pendingColor.blue = component;
                        break;
                }
            }
            return kRTFOk;
        case RTFWordKind::FontFamily:
        case RTFWordKind::FontCharset:
        case RTFWordKind::Special:
            return kRTFOk;
    }
    return kRTFOk;
}

// Buffered document text is flushed first, so it is reported before whatever the destination
// produces.
RTFStatus RTFParser::BeginDestination(RTFDestinationIndex index, int32_t value) {
    RTFStatus status = FlushText();
    if (status != kRTFOk) return status;
    switch (index) {
        case RTFDestinationIndex::Picture:
            // These changes apply to the current group's state, so they last until its closing
            // brace.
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
            // Text directly in \info is dropped. Only nested string words such as \title collect
            // text.
            m_state.destination = Destination::Info;
            break;
        case RTFDestinationIndex::InfoString:
            m_state.destination = Destination::InfoString;
            // Clamped to one byte: Dst rows give string numbers from 0 to 9.
            m_state.infoNumber = static_cast<uint8_t>(std::clamp(value, 0, 255));
            m_state.ownsString = true;
            m_infoString.clear();
            break;
        case RTFDestinationIndex::Skipped:
        case RTFDestinationIndex::SkippedBinary:
        case RTFDestinationIndex::SkippedBinaryNeXT:
            m_state.destination = Destination::Skip;
            break;
        case RTFDestinationIndex::Footnote:
            // A footnote where no text is kept (a header, say) goes with its place.
            if (m_state.destination != Destination::Document) {
                m_state.destination = Destination::Skip;
                break;
            }
            // The text around the note learns the properties at its place.
            status = FlushSurrogate();
            // Reports the properties at the note's place before FootnoteStart. ReportProperties
            // flushes buffered text first.
            if (status == kRTFOk) status = ReportProperties();
            if (status != kRTFOk) return status;
            m_state.ownsFootnote = true;
            // Together with MarkPropertiesChanged, this makes the first text inside the note
            // report its properties even if they are unchanged.
            m_reportedOnce = false;
            MarkPropertiesChanged();
            return FootnoteStart();
    }
    return kRTFOk;
}

// Consumes up to two hexadecimal digits and puts back the first byte that is not one. It stops
// quietly at the end of the input.
void RTFParser::SkipHexDigits(RTFInputStream& stream) {
    uint8_t c = 0;
    for (int digits = 0; digits < 2 && stream.ReadByte(&c); ++digits) {
        if (LxAsciiHexValue(static_cast<char>(c)) < 0) {
            stream.PutBack(c);
            return;
        }
    }
}

RTFStatus RTFParser::PutUnicodeUnit(uint32_t unit) {
    // Characters in other destinations are dropped.
    if (m_state.destination != Destination::Document &&
        m_state.destination != Destination::InfoString) {
        return kRTFOk;
    }
    // A high surrogate waits in m_highSurrogate. Zero means no surrogate is waiting, since no
    // surrogate is zero.
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (low && m_highSurrogate != 0) {
        // Example: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        const char32_t character =
            0x10000 + ((char32_t{m_highSurrogate} - 0xD800) << 10) + (unit - 0xDC00);
        m_highSurrogate = 0;
        return PutUnicode(character);
    }
    // A waiting high surrogate that is not followed by a low one becomes U+FFFD before the new
    // unit.
    RTFStatus status = FlushSurrogate();
    if (status != kRTFOk) return status;
    if (high) {
        m_highSurrogate = static_cast<char16_t>(unit);
        return kRTFOk;
    }
    // A lone low surrogate becomes U+FFFD.
    return PutUnicode(low ? 0xFFFD : unit);
}

RTFStatus RTFParser::FlushSurrogate() {
    // Callers run this before any other output, so an unpaired high surrogate is emitted as U+FFFD
    // in its place in the text.
    if (m_highSurrogate == 0) return kRTFOk;
    m_highSurrogate = 0;
    return PutUnicode(0xFFFD);
}

RTFStatus RTFParser::PutUnicode(char32_t character) {
    switch (m_state.destination) {
        case Destination::Document: {
            // Reports properties and flushes buffered bytes before the Unicode call, so the
            // character keeps its place among the Text runs.
            RTFStatus status = ReportProperties();
            if (status == kRTFOk) status = FlushText();
            if (status != kRTFOk) return status;
            return Unicode(character);
        }
        case Destination::InfoString: {
            // Information strings are kept in Mac Roman, like the rest of the reader's text.
            uint8_t mac = kMissingCharacter;
            // ASCII is the same in Mac Roman. Characters beyond U+FFFF, or with no Mac Roman form,
            // become '?'.
            if (character < 0x80) {
                mac = static_cast<uint8_t>(character);
            } else if (character > 0xFFFF ||
                       !LxUnicodeToByte(static_cast<char16_t>(character), 2, &mac)) {
                mac = kMissingCharacter;
            }
            m_infoString.push_back(static_cast<char>(mac));
            return kRTFOk;
        }
        default:
            return kRTFOk;
    }
}

RTFStatus RTFParser::SkipBinary(RTFInputStream& stream, int32_t length) {
    // The length is not trusted: bytes are taken only as far as the input goes.
    const bool keep = m_state.destination == Destination::Picture;
    uint8_t byte = 0;
    // A zero or negative length reads nothing. If the input ends early the loop stops, and Parse
    // then stops at the end of input.
    for (int32_t i = 0; i < length; ++i) {
        if (!stream.ReadByte(&byte)) break;
        if (keep) m_picture.push_back(byte);
    }
    // Binary data ends any half byte of hexadecimal data.
    if (keep) m_pendingNibble = -1;
    return kRTFOk;
}

RTFStatus RTFParser::PutRaw(uint8_t byte) {
    // Converts only after \ansi has been seen, and before the destination is considered, so
    // literal bytes and \' bytes both go through it.
    if (m_ansi && byte >= 0x80) byte = AnsiToMacRoman()[byte];
    if (m_state.destination == Destination::Picture) return PutHexDigit(byte);
    return PutChar(byte);
}

RTFStatus RTFParser::PutChar(uint8_t byte) {
    switch (m_state.destination) {
        case Destination::Document: {
            // The order matters here: the waiting surrogate, then the properties, then the byte.
            RTFStatus status = FlushSurrogate();
            if (status == kRTFOk) status = ReportProperties();
            if (status != kRTFOk) return status;
            // A full chunk is flushed before the byte is stored, so m_text never overflows.
            if (m_textLength == kTextChunk) {
                RTFStatus status = FlushText();
                if (status != kRTFOk) return status;
            }
            m_text[m_textLength++] = byte;
            return kRTFOk;
        }
        case Destination::InfoString:
            // The bytes are stored unconverted beyond the ANSI mapping.
            m_infoString.push_back(static_cast<char>(byte));
            return kRTFOk;
        case Destination::ColorTable:
            // ';' closes a colour entry. "\colortbl;" therefore records one entry with the default
            // RTFColor before any \red words.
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

RTFStatus RTFParser::ReportProperties() {
    // The flag avoids comparing the properties on every character. Only a change of properties or
    // group sets it.
    if (!m_propertiesDirty) return kRTFOk;
    m_propertiesDirty = false;
    // Example: in "\b0 {\b0}x", the brace sets the flag, but the properties match those reported
    // last, so no PropertiesChanged call is made.
    if (m_reportedOnce && m_state.character == m_reportedCharacter &&
        m_state.paragraph == m_reportedParagraph) {
        return kRTFOk;
    }
    // Buffered text is flushed under the old properties before the new ones are announced.
    RTFStatus status = FlushText();
    if (status == kRTFOk) status = PropertiesChanged(m_state.character, m_state.paragraph);
    if (status != kRTFOk) return status;
    m_reportedOnce = true;
    m_reportedCharacter = m_state.character;
    m_reportedParagraph = m_state.paragraph;
    return kRTFOk;
}

RTFStatus RTFParser::PutHexDigit(uint8_t byte) {
    const int digit = LxAsciiHexValue(static_cast<char>(byte));
    if (digit < 0) return kRTFBadHexDigit;
    // The first digit becomes the high nibble: "4" then "f" gives 0x4F.
    if (m_pendingNibble < 0) {
        m_pendingNibble = digit;
    } else {
        m_picture.push_back(static_cast<uint8_t>(m_pendingNibble * 16 + digit));
        m_pendingNibble = -1;
    }
    return kRTFOk;
}

// Reads the run ahead in memory and stops at the first byte that is neither a digit nor a line
// break, leaving that byte for Parse.
void RTFParser::ReadHexRun(RTFInputStream& stream) {
    uint32_t count = 0;
    const uint8_t* bytes = stream.Ahead(&count);
    // With no view of the memory ahead, Parse handles the data one byte at a time.
    if (bytes == nullptr) return;
    int pending = m_pendingNibble;
    uint32_t i = 0;
    for (; i < count; ++i) {
        const int8_t digit = kHexRunValues[bytes[i]];
        if (digit == kHexRunLineBreak) continue;
        if (digit < 0) break;
        if (pending < 0) {
            pending = digit;
        } else {
            m_picture.push_back(static_cast<uint8_t>(pending * 16 + digit));
            pending = -1;
        }
    }
    m_pendingNibble = pending;
    // Counts exactly the bytes consumed, so the stopping byte is read next.
    stream.Skip(i);
}

RTFStatus RTFParser::FlushText() {
    if (m_textLength == 0) return kRTFOk;
    const uint32_t count = m_textLength;
    // The length is zeroed before the callback, so the chunk counts as empty whatever Text
    // returns.
    m_textLength = 0;
    return Text(m_text, count);
}

// Only raises the flag. Whether anything is reported is decided later, in ReportProperties.
void RTFParser::MarkPropertiesChanged() { m_propertiesDirty = true; }

// Bundles the four property sets RTFApplyProperty may change: character, paragraph, document and
// picture.
RTFPropertyTarget RTFParser::PropertyTarget() {
    return {m_state.character, m_state.paragraph, m_document, m_pictureProperties};
}
