/** @file RTFProperties.cpp
 ** The RTF reader's property table: for each property, the field it sets and how. **/
#include "RTFProperties.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <type_traits>

namespace {

using Chr = RTFCharProperties;
using Para = RTFParaProperties;
using Doc = RTFDocumentProperties;
using Pict = RTFPictureProperties;

// The part of the target a field belongs to, found from the field's class.
template <class Part>
Part& PartOf(const RTFPropertyTarget& target);
// The target is passed as const, yet its members are references, so the objects they refer to stay
// writable through it. The primary template above has no definition, so a row naming a field of
// any class other than these four cannot build.
template <>
Chr& PartOf<Chr>(const RTFPropertyTarget& target) {
    return target.character;
}
template <>
Para& PartOf<Para>(const RTFPropertyTarget& target) {
    return target.paragraph;
}
template <>
Doc& PartOf<Doc>(const RTFPropertyTarget& target) {
    return target.document;
}
template <>
Pict& PartOf<Pict>(const RTFPropertyTarget& target) {
    return target.picture;
}

// Splits a pointer-to-member type such as bool Chr::* into its class, so FieldOf can pick the
// right part of the target from the member alone.
template <class>
struct MemberOf;
template <class Part, class Field>
struct MemberOf<Field Part::*> {
    using PartType = Part;
};

// For Member = &Chr::bold, decltype gives bool Chr::*, PartType is Chr, PartOf<Chr> yields
// target.character, and the result is a reference to target.character.bold.
template <auto Member>
auto& FieldOf(const RTFPropertyTarget& target) {
    return PartOf<typename MemberOf<decltype(Member)>::PartType>(target).*Member;
}

// How a row sets its field.

// The value as it is.
template <auto Member>
void Value(const RTFPropertyTarget& target, int32_t value) {
    FieldOf<Member>(target) = value;
}

// On for any value but 0.
template <auto Member>
void Flag(const RTFPropertyTarget& target, int32_t value) {
    // \b0 clears the field; \b5 or \b-1 sets it.
    FieldOf<Member>(target) = value != 0;
}

// On whatever the value.
template <auto Member>
void AlwaysOn(const RTFPropertyTarget& target, int32_t) {
    // The value is ignored, so no row turns this field off again; only PlainParagraph's reset
    // does.
    FieldOf<Member>(target) = true;
}

// Kept within 0 to `Max`, as the field's own small type or enum.
template <auto Member, int32_t Max>
void Clamped(const RTFPropertyTarget& target, int32_t value) {
    // field is a reference, so its type is stripped of the reference before the cast.
    auto& field = FieldOf<Member>(target);
    // The clamp happens before the narrowing cast, so the value never wraps: a justification of 5
    // becomes 3 (Justified), -1 becomes 0 (Left), a tab leader of 300 becomes 255, and a picture
    // type of 9 becomes 7.
    field = static_cast<std::remove_reference_t<decltype(field)>>(std::clamp(value, 0, Max));
}

// Half the value (font sizes come in half points).
template <auto Member>
void Halved(const RTFPropertyTarget& target, int32_t value) {
    // Integer division truncates toward zero: \fs25 gives 12 and \fs-3 gives -1.
    FieldOf<Member>(target) = value / 2;
}

// The value with its sign turned; the most negative value becomes the most positive.
template <auto Member>
void Negated(const RTFPropertyTarget& target, int32_t value) {
    // Negating INT32_MIN would overflow, so it is special-cased; \dn6 stores -6.
    FieldOf<Member>(target) = value == INT32_MIN ? INT32_MAX : -value;
}

// Underlining of one kind, on or off.
template <RTFUnderline Kind>
void Underline(const RTFPropertyTarget& target, int32_t value) {
    // Both fields are written together, so turning one kind off (value 0) still records that kind
    // as underlineKind.
    target.character.underline = value != 0;
    target.character.underlineKind = Kind;
}

void PlainCharacter(const RTFPropertyTarget& target, int32_t) {
    // The reset comes first so that the default font survives it: after \deff3, \plain leaves font
    // 3 and every other character field at its default.
    target.character = RTFCharProperties();
    target.character.font = target.document.defaultFont;
}

void PlainParagraph(const RTFPropertyTarget& target, int32_t) {
    // This also empties the tab stops and clears the pending tab kind and leader.
    target.paragraph = RTFParaProperties();
}

void SuperSubState(const RTFPropertyTarget& target, int32_t value) {
    // Values 1 and 2 are chosen explicitly; 0, 3 or any negative value gives None.
    target.character.superSub = value == 1   ? RTFSuperSub::Superscript
                                : value == 2 ? RTFSuperSub::Subscript
                                             : RTFSuperSub::None;
}

// A stop at the value, of the kind and leader given before it; those then start afresh.
void AddTabStop(const RTFPropertyTarget& target, int32_t value) {
    // Stops are kept in arrival order, unsorted, and duplicates are kept.
    RTFParaProperties& para = target.paragraph;
    // A thirteenth stop in one paragraph is dropped, but the pending kind and leader below are
    // still cleared, so they do not carry over to a later stop.
    if (para.tabCount < RTFParaProperties::kMaxTabs) {
        para.tabs[para.tabCount++] = {value, para.pendingTabKind, para.pendingTabLeader};
    }
    para.pendingTabKind = 0;
    para.pendingTabLeader = 0;
}

// One table entry: the property it serves and the function that writes its field; every apply
// function has the same signature so all rows fit one array.
struct PropertyRow {
    RTFProperty property;
    void (*apply)(const RTFPropertyTarget& target, int32_t value);
};

using P = RTFProperty;

// clang-format off
constexpr PropertyRow kRows[] = {
    {P::Plain,               PlainCharacter},
    {P::Font,                Value<&Chr::font>},
    {P::FontSize,            Halved<&Chr::fontSize>},
    {P::Bold,                Flag<&Chr::bold>},
    {P::Italic,              Flag<&Chr::italic>},
    {P::Underline,           Underline<RTFUnderline::Single>},
    {P::UnderlineDouble,     Underline<RTFUnderline::Double>},
    {P::UnderlineWord,       Underline<RTFUnderline::Word>},
    {P::UnderlineThick,      Underline<RTFUnderline::Thick>},
    {P::UnderlineDotted,     Underline<RTFUnderline::Dotted>},
    {P::UnderlineDash,       Underline<RTFUnderline::Dash>},
    {P::UnderlineDashDot,    Underline<RTFUnderline::DashDot>},
    {P::UnderlineDashDotDot, Underline<RTFUnderline::DashDotDot>},
    {P::UnderlineWave,       Underline<RTFUnderline::Wave>},
    {P::Strike,              Flag<&Chr::strike>},
    {P::DoubleStrike,        Flag<&Chr::doubleStrike>},
    {P::SmallCaps,           Flag<&Chr::smallCaps>},
    {P::AllCaps,             Flag<&Chr::allCaps>},
    {P::Hidden,              Flag<&Chr::hidden>},
    {P::Outline,             Flag<&Chr::outline>},
    {P::Shadow,              Flag<&Chr::shadow>},
    {P::Emboss,              Flag<&Chr::emboss>},
    {P::Engrave,             Flag<&Chr::engrave>},
    {P::Foreground,          Value<&Chr::foreground>},
    {P::Highlight,           Value<&Chr::highlight>},
    {P::ShiftUp,             Value<&Chr::verticalShift>},
    {P::ShiftDown,           Negated<&Chr::verticalShift>},
    {P::SuperSub,            SuperSubState},
    {P::Expand,              Value<&Chr::expand>},
    {P::Language,            Value<&Chr::language>},

    {P::PlainParagraph,      PlainParagraph},
    {P::Justification,       Clamped<&Para::justification, 3>},
    {P::RightToLeft,         Flag<&Para::rightToLeft>},
    {P::SpaceBefore,         Value<&Para::spaceBefore>},
    {P::SpaceAfter,          Value<&Para::spaceAfter>},
    {P::LineSpacing,         Value<&Para::lineSpacing>},
    {P::LineMultiple,        Value<&Para::lineMultiple>},
    {P::LeftIndent,          Value<&Para::leftIndent>},
    {P::RightIndent,         Value<&Para::rightIndent>},
    {P::FirstIndent,         Value<&Para::firstIndent>},
    {P::TabStop,             AddTabStop},
    {P::TabKind,             Clamped<&Para::pendingTabKind, 2>},
    {P::TabLeader,           Clamped<&Para::pendingTabLeader, 255>},
    {P::BottomBorder,        AlwaysOn<&Para::bottomBorder>},
    {P::BorderKind,          Clamped<&Para::borderKind, 255>},
    {P::Keep,                Flag<&Para::keep>},
    {P::KeepNext,            Flag<&Para::keepNext>},
    {P::PageBreakBefore,     Flag<&Para::pageBreakBefore>},
    {P::WidowControl,        Flag<&Para::widowControl>},
    {P::NoLineNumbers,       Flag<&Para::noLineNumbers>},
    {P::Hyphenate,           Flag<&Para::hyphenate>},

    {P::DefaultFont,         Value<&Doc::defaultFont>},
    {P::DefaultLanguage,     Value<&Doc::defaultLanguage>},
    {P::DefaultTab,          Value<&Doc::defaultTab>},
    {P::NoTabIndent,         Flag<&Doc::noTabIndent>},
    {P::PaperHeight,         Value<&Doc::paperHeight>},
    {P::PaperWidth,          Value<&Doc::paperWidth>},
    {P::MarginTop,           Value<&Doc::marginTop>},
    {P::MarginLeft,          Value<&Doc::marginLeft>},
    {P::MarginBottom,        Value<&Doc::marginBottom>},
    {P::MarginRight,         Value<&Doc::marginRight>},
    {P::Gutter,              Value<&Doc::gutter>},
    {P::PageNumberStart,     Value<&Doc::pageNumberStart>},

    {P::PictureHeight,       Value<&Pict::height>},
    {P::PictureWidth,        Value<&Pict::width>},
    {P::PictureGoalHeight,   Value<&Pict::goalHeight>},
    {P::PictureGoalWidth,    Value<&Pict::goalWidth>},
    {P::PictureScaleX,       Value<&Pict::scaleX>},
    {P::PictureScaleY,       Value<&Pict::scaleY>},
    {P::PictureType,         Clamped<&Pict::type, 7>},
};
// clang-format on

// Rows are looked up by the property's number, so each must sit at its own.
constexpr bool RowsInOrder() {
    // A missing or extra row would shift every later lookup, so the count is checked first.
    if (std::size(kRows) != kRTFPropertyCount) return false;
    for (uint32_t i = 0; i < kRTFPropertyCount; ++i) {
        // Row i must be for property i, which lets RTFApplyProperty index the table directly
        // instead of searching it.
        if (static_cast<uint32_t>(kRows[i].property) != i) return false;
    }
    return true;
}
// Checked at compile time, so a misordered table does not build.
static_assert(RowsInOrder(), "one property row per property, in the order of their numbers");

}  // namespace

void RTFApplyProperty(RTFProperty property, int32_t value, const RTFPropertyTarget& target) {
    const auto index = static_cast<uint32_t>(property);
    // An out-of-range number, such as an enum value of 200 cast from a byte, is ignored without
    // changing anything.
    if (index < kRTFPropertyCount) kRows[index].apply(target, value);
}
