/** @file RTFControlWords.cpp
 ** The 176 control words and symbols the RTF reader knows, with their kinds and defaults. **/
#include "RTFControlWords.h"

#include <algorithm>
#include <array>

namespace {
using P = RTFProperty;

// One builder per kind of word, so that each row names what its index means.

// Emits the character `macRoman`.
constexpr RTFControlWord Chr(const char* name, uint8_t macRoman) {
    // The byte goes in `index`, so a table row such as "emdash" needs no parameter; the parser's
    // PutChar takes it as a Mac Roman byte without the ANSI conversion that raw text bytes get.
    return {name, RTFWordKind::Character, macRoman, 0, false};
}
// Routes the group that follows; `value` is an information string's number.
constexpr RTFControlWord Dst(const char* name, RTFDestinationIndex where, int32_t value = 0) {
    // Only InfoString rows give a nonzero `value`. The parser clamps it to 0..255 and keeps it as
    // the group's string number, so "author" reports its text under number 2 when its group
    // closes.
    return {name, RTFWordKind::Destination, static_cast<uint8_t>(where), value, false};
}
// Property words: the parameter is the value, or `value` when the word carries none.
constexpr RTFControlWord Prp(const char* name, RTFProperty property, int32_t value = 0) {
    // Worked example with "fs" (default 24): a bare \fs stands for 24 and \fs20 for 20. With "b"
    // (default 1), \b means 1 and \b0 means 0.
    return {name, RTFWordKind::Property, static_cast<uint8_t>(property), value, false};
}
// Document-level settings such as margins and the default tab.
constexpr RTFControlWord Doc(const char* name, RTFProperty property, int32_t value = 0) {
    // The parser applies these without flushing buffered text or marking properties changed,
    // because they do not alter the text runs it reports.
    return {name, RTFWordKind::DocumentProperty, static_cast<uint8_t>(property), value, false};
}
// Settings of the picture being read.
constexpr RTFControlWord Pic(const char* name, RTFProperty property, int32_t value = 0) {
    // Like document properties, these are applied without flushing text. The picture's settings
    // are reset each time a \pict or \shppict destination begins.
    return {name, RTFWordKind::PictureProperty, static_cast<uint8_t>(property), value, false};
}
// A named value as a word's value.
template <class Enum>
constexpr int32_t V(Enum value) {
    // Stores a scoped enum value in the int32 `defaultValue` column, where ValueFor hands it back
    // and the parser casts it back to the enum.
    return static_cast<int32_t>(value);
}
// The word always stands for its own value, whatever parameter it carries.
constexpr RTFControlWord Fixed(RTFControlWord word) {
    word.fixed = true;
    // The parameter is still read and consumed by the parser, so it never shows up as text.
    return word;
}
// The document's character set. Only Ansi turns on the Windows-1252 to Mac Roman conversion in the
// parser, so "mac" and "next" both leave raw bytes unchanged.
constexpr RTFControlWord Set(const char* name, RTFCharacterSet set) {
    // No default value is stored, because the parser looks only at `index` for these words.
    return {name, RTFWordKind::CharacterSet, static_cast<uint8_t>(set), 0, false};
}
// Font-family words carry no index. The parser's Dispatch returns without acting on them.
constexpr RTFControlWord Fam(const char* name) {
    // A family word's name is all the table keeps for it.
    return {name, RTFWordKind::FontFamily, 0, 0, false};
}
// A \fcharsetN word is recognised so its parameter is consumed, but its value goes unused.
constexpr RTFControlWord Fcs(const char* name) {
    // The parser ignores this kind in Dispatch.
    return {name, RTFWordKind::FontCharset, 0, 0, false};
}
// The value is the word's parameter, or 0 when it has none. The parser clamps it to 0..255 and
// uses it only inside the colour table.
constexpr RTFControlWord Col(const char* name, RTFColorComponent component) {
    // `index` says which channel of the pending colour the value fills.
    return {name, RTFWordKind::ColorComponent, static_cast<uint8_t>(component), 0, false};
}
constexpr RTFControlWord Spc(const char* name, RTFSpecialIndex special) {
    // Special words carry no default value. Each handler reads the parameter itself, when it needs
    // one.
    return {name, RTFWordKind::Special, static_cast<uint8_t>(special), 0, false};
}
}  // namespace

// clang-format off
const RTFControlWord kRTFControlWords[kRTFControlWordCount] = {
    // Characters, by their Mac Roman code.
    Chr("par", 13),
    Chr("cell", 13),
    Chr("\n", 13),
    Chr("\r", 13),
    Chr("~", 202),
    Chr("emspace", 202),
    Chr("enspace", 202),
    Chr("sect", 13),
    Chr("page", 13),
    Chr("column", 13),
    Chr("line", 13),
    Chr("tab", 9),
    Chr("bullet", 165),
    Chr("emdash", 209),
    Chr("endash", 208),
    Chr("ldblquote", 210),
    Chr("rdblquote", 211),
    Chr("lquote", 212),
    Chr("rquote", 213),
    Chr("{", 123),
    Chr("}", 125),
    Chr("\\", 92),

    // Destinations.
    Dst("info", RTFDestinationIndex::InfoGroup),
    Dst("title", RTFDestinationIndex::InfoString),
    Dst("subject", RTFDestinationIndex::InfoString, 1),
    Dst("author", RTFDestinationIndex::InfoString, 2),
    Dst("manager", RTFDestinationIndex::InfoString, 3),
    Dst("company", RTFDestinationIndex::InfoString, 4),
    Dst("category", RTFDestinationIndex::InfoString, 5),
    Dst("keywords", RTFDestinationIndex::InfoString, 6),
    Dst("doccomm", RTFDestinationIndex::InfoString, 7),
    Dst("operator", RTFDestinationIndex::InfoString, 8),
    Dst("hlinkbase", RTFDestinationIndex::InfoString, 9),
    Dst("macprintrecord", RTFDestinationIndex::SkippedBinary),
    Dst("buptim", RTFDestinationIndex::Skipped),
    Dst("colortbl", RTFDestinationIndex::ColorTable),
    Dst("comment", RTFDestinationIndex::Skipped),
    Dst("creatim", RTFDestinationIndex::Skipped),
    Dst("fonttbl", RTFDestinationIndex::FontTable),
    Dst("footer", RTFDestinationIndex::Skipped),
    Dst("footerf", RTFDestinationIndex::Skipped),
    Dst("footerl", RTFDestinationIndex::Skipped),
    Dst("footerr", RTFDestinationIndex::Skipped),
    Dst("footnote", RTFDestinationIndex::Footnote),
    Dst("ftncn", RTFDestinationIndex::Skipped),
    Dst("ftnsep", RTFDestinationIndex::Skipped),
    Dst("ftnsepc", RTFDestinationIndex::Skipped),
    Dst("header", RTFDestinationIndex::Skipped),
    Dst("headerf", RTFDestinationIndex::Skipped),
    Dst("headerl", RTFDestinationIndex::Skipped),
    Dst("headerr", RTFDestinationIndex::Skipped),
    Dst("pict", RTFDestinationIndex::Picture),
    Dst("printim", RTFDestinationIndex::Skipped),
    Dst("nonshppict", RTFDestinationIndex::Skipped),
    Dst("revtim", RTFDestinationIndex::Skipped),
    Dst("rxe", RTFDestinationIndex::Skipped),
    Dst("shppict", RTFDestinationIndex::Picture),
    Dst("stylesheet", RTFDestinationIndex::Skipped),
    Dst("tc", RTFDestinationIndex::Skipped),
    Dst("txe", RTFDestinationIndex::Skipped),
    Dst("windowcaption", RTFDestinationIndex::Skipped),
    Dst("xe", RTFDestinationIndex::Skipped),
    Dst("NeXTHelpMarker", RTFDestinationIndex::Skipped),
    Dst("NeXTGraphic", RTFDestinationIndex::SkippedBinaryNeXT),

    // Character and paragraph properties.
    Prp("plain", P::Plain),
    Prp("f", P::Font),
    Prp("fs", P::FontSize, 24),
    Prp("b", P::Bold, 1),
    Prp("i", P::Italic, 1),
    Prp("ul", P::Underline, 1),
    Prp("uldb", P::UnderlineDouble, 1),
    Prp("ulw", P::UnderlineWord, 1),
    Prp("ulth", P::UnderlineThick, 1),
    Prp("uld", P::UnderlineDotted, 1),
    Prp("uldash", P::UnderlineDash, 1),
    Prp("uldashd", P::UnderlineDashDot, 1),
    Prp("uldashdd", P::UnderlineDashDotDot, 1),
    Prp("ulwave", P::UnderlineWave, 1),
    Fixed(Prp("ulnone", P::Underline, 0)),
    Prp("strike", P::Strike, 1),
    Prp("striked", P::DoubleStrike),
    Prp("scaps", P::SmallCaps, 1),
    Prp("caps", P::AllCaps, 1),
    Prp("v", P::Hidden, 1),
    Prp("outl", P::Outline, 1),
    Prp("shad", P::Shadow, 1),
    Prp("embo", P::Emboss, 1),
    Prp("impr", P::Engrave, 1),
    Prp("cf", P::Foreground),
    Prp("highlight", P::Highlight),
    Prp("up", P::ShiftUp),
    Prp("dn", P::ShiftDown),
    Fixed(Prp("super", P::SuperSub, V(RTFSuperSub::Superscript))),
    Fixed(Prp("sub", P::SuperSub, V(RTFSuperSub::Subscript))),
    Fixed(Prp("nosupersub", P::SuperSub, V(RTFSuperSub::None))),
    Prp("expnd", P::Expand),
    Prp("expndtw", P::Expand),
    Prp("lang", P::Language),
    Prp("pard", P::PlainParagraph),
    Fixed(Prp("qnatural", P::Justification, V(RTFJustification::Left))),
    Fixed(Prp("qc", P::Justification, V(RTFJustification::Centred))),
    Fixed(Prp("ql", P::Justification, V(RTFJustification::Left))),
    Fixed(Prp("qr", P::Justification, V(RTFJustification::Right))),
    Fixed(Prp("qj", P::Justification, V(RTFJustification::Justified))),
    Fixed(Prp("rtlpar", P::RightToLeft, 0)),
    Fixed(Prp("ltrpar", P::RightToLeft, 0)),
    Prp("sb", P::SpaceBefore),
    Prp("sa", P::SpaceAfter),
    Prp("sl", P::LineSpacing),
    Prp("slmult", P::LineMultiple),
    Prp("li", P::LeftIndent),
    Prp("ri", P::RightIndent),
    Prp("fi", P::FirstIndent),
    Prp("brdrb", P::BottomBorder),
    Fixed(Prp("brdrth", P::BorderKind, 0)),
    Fixed(Prp("brdrdot", P::BorderKind, 0)),
    Fixed(Prp("keep", P::Keep, 1)),
    Fixed(Prp("keepn", P::KeepNext, 1)),
    Fixed(Prp("pagebb", P::PageBreakBefore, 1)),
    Fixed(Prp("widctlpar", P::WidowControl, 1)),
    Fixed(Prp("nowidctlpar", P::WidowControl, 0)),
    Fixed(Prp("noline", P::NoLineNumbers, 1)),
    Prp("hyphpar", P::Hyphenate, 1),
    Prp("tx", P::TabStop),
    Fixed(Prp("tqr", P::TabKind, 2)),
    Fixed(Prp("tqc", P::TabKind, 1)),
    Fixed(Prp("tqdec", P::TabKind, 0)),
    Fixed(Prp("tldot", P::TabLeader, 0)),
    Fixed(Prp("tlhyph", P::TabLeader, 0)),
    Fixed(Prp("tlul", P::TabLeader, 0)),
    Fixed(Prp("tlth", P::TabLeader, 0)),
    Fixed(Prp("tleq", P::TabLeader, 0)),

    // Document properties.
    Doc("deff", P::DefaultFont),
    Doc("deflang", P::DefaultLanguage),
    Doc("deftab", P::DefaultTab, 720),
    Doc("notabind", P::NoTabIndent, 1),
    Doc("paperh", P::PaperHeight, 15840),
    Doc("paperw", P::PaperWidth, 12240),
    Doc("margt", P::MarginTop, 1440),
    Doc("margl", P::MarginLeft, 1800),
    Doc("margb", P::MarginBottom, 1440),
    Doc("margr", P::MarginRight, 1800),
    Doc("gutter", P::Gutter),
    Doc("pgnstart", P::PageNumberStart, 1),

    // Picture properties.
    Pic("pich", P::PictureHeight),
    Pic("picw", P::PictureWidth),
    Pic("pichgoal", P::PictureGoalHeight),
    Pic("picwgoal", P::PictureGoalWidth),
    Pic("picscalex", P::PictureScaleX),
    Pic("picscaley", P::PictureScaleY),
    Fixed(Pic("macpict", P::PictureType, V(RTFPictureType::MacPicture))),
    Fixed(Pic("pngblip", P::PictureType, V(RTFPictureType::Png))),
    Fixed(Pic("jpegblip", P::PictureType, V(RTFPictureType::Jpeg))),
    Fixed(Pic("wmetafile", P::PictureType, V(RTFPictureType::WindowsMetafile))),
    Fixed(Pic("dibitmap", P::PictureType, V(RTFPictureType::DeviceIndependentBitmap))),
    Fixed(Pic("wbitmap", P::PictureType, V(RTFPictureType::WindowsBitmap))),
    Fixed(Pic("pmmetafile", P::PictureType, V(RTFPictureType::Os2Metafile))),
    Fixed(Pic("emfblip", P::PictureType, V(RTFPictureType::EnhancedMetafile))),

    // Character set of the document.
    Set("mac", RTFCharacterSet::Macintosh),
    Set("next", RTFCharacterSet::Macintosh),
    Set("ansi", RTFCharacterSet::Ansi),
    Set("pc", RTFCharacterSet::Ansi),
    Set("pca", RTFCharacterSet::Ansi),

    // Font table.
    Fam("fnil"),
    Fam("froman"),
    Fam("fswiss"),
    Fam("fmodern"),
    Fcs("fcharset"),

    // Colour table.
    Col("red", RTFColorComponent::Red),
    Col("green", RTFColorComponent::Green),
    Col("blue", RTFColorComponent::Blue),

    // Special.
    Spc("bin", RTFSpecialIndex::Binary),
    Spc("*", RTFSpecialIndex::IgnorableMarker),
    Spc("'", RTFSpecialIndex::HexCharacter),
    Spc("u", RTFSpecialIndex::UnicodeCharacter),
    Spc("uc", RTFSpecialIndex::UnicodeSkipCount),
};
// clang-format on

const RTFControlWord* RTFFindControlWord(std::string_view name) {
    // Table positions sorted by name, built once.
    static const std::array<uint8_t, kRTFControlWordCount> sorted = [] {
        // Holds positions rather than rows. A uint8_t can hold every position because the count of
        // 176 is below 256.
        std::array<uint8_t, kRTFControlWordCount> order{};
        // Starts from the identity order, which is then sorted by name.
        for (uint32_t i = 0; i < kRTFControlWordCount; ++i) order[i] = static_cast<uint8_t>(i);
        // This lambda runs once, on the first lookup. Initialising a function-local static like
        // this is thread-safe in C++11 and later.
        std::sort(order.begin(), order.end(), [](uint8_t a, uint8_t b) {
            // Compares names byte by byte, so upper case sorts before lower case. "NeXTGraphic"
            // therefore comes before "author", and a lookup must match case exactly.
            return std::string_view(kRTFControlWords[a].name) <
                   std::string_view(kRTFControlWords[b].name);
        });
        // The table itself stays in its grouped order, which keeps its rows readable while lookups
        // use this sorted copy.
        return order;
    }();
    // Binary search over the sorted positions. The comparator compares a stored position with the
    // looked-up key, so no row has to be built for the search.
    auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                               [](uint8_t entry, std::string_view key) {
                                   // Uses the same ordering as the sort. If the two orderings
                                   // differed, the search could miss names that the table holds.
                                   return std::string_view(kRTFControlWords[entry].name) < key;
                               });
    // lower_bound stops at the first name not less than the key. For "bo" that is "brdrb", so an
    // exact match check is needed before a row is returned.
    if (it == sorted.end() || std::string_view(kRTFControlWords[*it].name) != name) return nullptr;
    // Returns a pointer into the static table. It stays valid for the whole run of the program.
    return &kRTFControlWords[*it];
}
