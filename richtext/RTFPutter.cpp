/** @file RTFPutter.cpp
 ** Collecting the RTF reader's text and properties as UTF-16 with character and paragraph runs. **/
#include "RTFPutter.h"

#include "LxCharTable.h"
#include "RTFMemBufferInputStream.h"

namespace {

// RTF gives indents in twips, twenty to the point; the integer division truncates, so 730 twips
// become 36 points.
constexpr int32_t kTwipsPerPoint = 20;

}  // namespace

// The font stays 0. Colour index 0, or any index past the end of the colour table, leaves the
// format's default colour untouched.
LxCharFormat LxRtfCharFormat(const RTFCharProperties& character,
                             const std::vector<RTFColor>& colours) {
    LxCharFormat format;
    format.font = 0;
    if (character.bold) format.styleBits |= kLxStyleBold;
    if (character.italic) format.styleBits |= kLxStyleItalic;
    if (character.underline) format.styleBits |= kLxStyleUnderline;
    if (character.strike || character.doubleStrike) format.styleBits |= kLxStyleStrike;
    format.pointSize = character.fontSize;
    if (character.foreground > 0 && size_t(character.foreground) < colours.size()) {
        const RTFColor& colour = colours[size_t(character.foreground)];
        format.red = colour.red;
        format.green = colour.green;
        format.blue = colour.blue;
    }
    // The reader's shift is in half points and the division truncates toward zero: 5 gives 2 and
    // -5 gives -2.
    format.baselineShift = character.verticalShift / 2;  // half points
    if (character.smallCaps) format.caseBits |= kLxCaseSmall;
    if (character.allCaps) format.caseBits |= kLxCaseAll;
    return format;
}

LxParaFormat LxRtfParaFormat(const RTFParaProperties& paragraph) {
    LxParaFormat format;
    switch (paragraph.justification) {
        case RTFJustification::Centred:
            format.justification = 1;
            break;
        case RTFJustification::Right:
            format.justification = 2;
            break;
        default:
            format.justification = 0;
            break;
    }
    format.firstIndent = paragraph.firstIndent / kTwipsPerPoint;
    format.leftIndent = paragraph.leftIndent / kTwipsPerPoint;
    format.rightIndent = paragraph.rightIndent / kTwipsPerPoint;
    return format;
}

// Element size 2 makes CollectedLength count UTF-16 units. One opening character run at 10 points
// and one opening paragraph run guarantee a back() run, which Append extends and PropertiesChanged
// closes.
RTFPutter::RTFPutter() {
    m_text.SetElementSize(2);
    CharRun first;
    first.format.pointSize = 10;
    m_charRuns.push_back(first);
    m_paraRuns.push_back(ParaRun());
}

RTFStatus RTFPutter::Collect(const CMemBuffer& rtf) {
    RTFMemBufferInputStream stream(rtf);
    return Parse(stream);
}

// The open runs are closed at the current length and new empty runs are opened there. Two changes
// with no text between them leave an empty run such as [12, 12).
RTFStatus RTFPutter::PropertiesChanged(const RTFCharProperties& character,
                                       const RTFParaProperties& paragraph) {
    const int32_t length = CollectedLength();
    CharRun run;
    run.start = run.end = length;
    run.format = LxRtfCharFormat(character, Colors());
    m_charRuns.back().end = length;
    m_charRuns.push_back(run);
    ParaRun para;
    para.start = para.end = length;
    para.format = LxRtfParaFormat(paragraph);
    m_paraRuns.back().end = length;
    m_paraRuns.push_back(para);
    return kRTFOk;
}

// The buffer takes bytes, hence count * 2. Run ends grow only when the append succeeds, so a
// kRTFNoMemory failure leaves the runs matching the text.
RTFStatus RTFPutter::Append(const char16_t* units, uint32_t count) {
    if (!m_text.Append(units, count * 2)) return kRTFNoMemory;
    m_charRuns.back().end += int32_t(count);
    m_paraRuns.back().end += int32_t(count);
    return kRTFOk;
}

RTFStatus RTFPutter::Text(const uint8_t* bytes, uint32_t count) {
    std::vector<char16_t> units(count);
    // Each byte becomes exactly one unit through the table, so count bytes extend the runs by
    // count.
    for (uint32_t i = 0; i < count; ++i) units[i] = kLxEncoding2ToUnicode[bytes[i]];
    return Append(units.data(), count);
}

RTFStatus RTFPutter::Unicode(char32_t character) {
    if (character <= 0xFFFF) {
        const char16_t unit = char16_t(character);
        return Append(&unit, 1);
    }
    // Code points above U+FFFF become a surrogate pair. For U+1F600 the value is 0xF600, giving a
    // high unit of 0xD800 + 0x3D = 0xD83D and a low unit of 0xDC00 + 0x200 = 0xDE00.
    const char32_t value = character - 0x10000;
    const char16_t pair[2] = {char16_t(0xD800 + (value >> 10)), char16_t(0xDC00 + (value & 0x3FF))};
    return Append(pair, 2);
}

// Pictures, info strings and footnote bounds are accepted and dropped; returning kRTFOk lets the
// parse go on.
RTFStatus RTFPutter::Picture(RTFPictureType, const uint8_t*, uint32_t) { return kRTFOk; }
RTFStatus RTFPutter::InfoString(uint32_t, const uint8_t*, uint32_t) { return kRTFOk; }
RTFStatus RTFPutter::FootnoteStart() { return kRTFOk; }
RTFStatus RTFPutter::FootnoteEnd() { return kRTFOk; }
