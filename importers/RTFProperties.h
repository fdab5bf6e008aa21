/** @file RTFProperties.h
 ** What the RTF reader keeps about characters, paragraphs, the document and pictures. **/
#pragma once

#include <cstdint>

#include "LxImportStatus.h"  // the reader's statuses

enum class RTFUnderline : uint8_t {
    Single = 0,
    Double = 1,
    Word = 2,
    Thick = 3,
    Dotted = 4,
    Dash = 5,
    DashDot = 6,
    DashDotDot = 7,
    Wave = 8,
};

enum class RTFSuperSub : uint8_t { None = 0, Superscript = 1, Subscript = 2 };

enum class RTFJustification : uint8_t { Left = 0, Centred = 1, Right = 2, Justified = 3 };

enum class RTFPictureType : uint8_t {
    WindowsBitmap = 0,
    Png = 1,
    Jpeg = 2,
    WindowsMetafile = 3,
    Os2Metafile = 4,
    EnhancedMetafile = 5,
    MacPicture = 6,
    DeviceIndependentBitmap = 7,
};

// Saved at every `{` and restored at its `}`.
struct RTFCharProperties {
    int32_t font = 0;
    int32_t fontSize = 12;  // points: half the \fs value
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool outline = false;
    bool shadow = false;
    bool doubleStrike = false;
    bool smallCaps = false;
    bool allCaps = false;
    bool hidden = false;
    bool emboss = false;
    bool engrave = false;
    bool underline = false;
    RTFUnderline underlineKind = RTFUnderline::Single;
    RTFSuperSub superSub = RTFSuperSub::None;
    int32_t foreground = 0;  // colour-table indices
    int32_t highlight = 0;
    int32_t verticalShift = 0;  // \up positive, \dn negative, in half points
    int32_t expand = 0;
    int32_t language = 0;

    bool operator==(const RTFCharProperties&) const = default;
};

struct RTFTabStop {
    int32_t position = 0;  // twips
    uint8_t kind = 0;      // 0 left or decimal, 1 centred, 2 right
    uint8_t leader = 0;

    bool operator==(const RTFTabStop&) const = default;
};

struct RTFParaProperties {
    // Tab stops past this many in one paragraph are not kept.
    static constexpr uint32_t kMaxTabs = 12;

    RTFJustification justification = RTFJustification::Left;
    bool rightToLeft = false;
    int32_t leftIndent = 0;  // twips
    int32_t rightIndent = 0;
    int32_t firstIndent = 0;
    int32_t spaceBefore = 0;
    int32_t spaceAfter = 0;
    int32_t lineSpacing = 0;
    int32_t lineMultiple = 0;
    bool bottomBorder = false;
    uint8_t borderKind = 0;
    bool keep = false;
    bool keepNext = false;
    bool pageBreakBefore = false;
    bool widowControl = false;
    bool noLineNumbers = false;
    bool hyphenate = false;
    uint8_t tabCount = 0;
    uint8_t pendingTabKind = 0;  // applies to the next \tx
    uint8_t pendingTabLeader = 0;
    RTFTabStop tabs[kMaxTabs] = {};

    bool operator==(const RTFParaProperties&) const = default;
};

struct RTFDocumentProperties {
    int32_t defaultFont = 0;
    int32_t defaultLanguage = 0;
    int32_t defaultTab = 720;
    bool noTabIndent = false;
    int32_t paperHeight = 15840;
    int32_t paperWidth = 12240;
    int32_t marginTop = 1440;
    int32_t marginLeft = 1800;
    int32_t marginBottom = 1440;
    int32_t marginRight = 1800;
    int32_t gutter = 0;
    int32_t pageNumberStart = 1;

    bool operator==(const RTFDocumentProperties&) const = default;
};

struct RTFPictureProperties {
    RTFPictureType type = RTFPictureType::WindowsBitmap;
    int32_t height = 0;
    int32_t width = 0;
    int32_t goalHeight = 0;
    int32_t goalWidth = 0;
    int32_t scaleX = 0;
    int32_t scaleY = 0;

    bool operator==(const RTFPictureProperties&) const = default;
};

struct RTFColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// What the property control words set; the numbers are the control-word table's index column.
// Each has one row in RTFProperties.cpp saying which field it sets and how.
enum class RTFProperty : uint8_t {
    // Character properties.
    Plain = 0,  // back to the defaults, in the document's default font
    Font = 1,
    FontSize = 2,  // given in half points
    Bold = 3,
    Italic = 4,
    Underline = 5,
    UnderlineDouble = 6,
    UnderlineWord = 7,
    UnderlineThick = 8,
    UnderlineDotted = 9,
    UnderlineDash = 10,
    UnderlineDashDot = 11,
    UnderlineDashDotDot = 12,
    UnderlineWave = 13,
    Strike = 14,
    DoubleStrike = 15,
    SmallCaps = 16,
    AllCaps = 17,
    Hidden = 18,
    Outline = 19,
    Shadow = 20,
    Emboss = 21,
    Engrave = 22,
    Foreground = 23,
    Highlight = 24,
    ShiftUp = 25,
    ShiftDown = 26,
    SuperSub = 27,  // 1 superscript, 2 subscript, anything else neither
    Expand = 28,
    Language = 29,
    // Paragraph properties.
    PlainParagraph = 30,  // back to the defaults
    Justification = 31,
    RightToLeft = 32,
    SpaceBefore = 33,
    SpaceAfter = 34,
    LineSpacing = 35,
    LineMultiple = 36,
    LeftIndent = 37,
    RightIndent = 38,
    FirstIndent = 39,
    TabStop = 40,  // adds a stop of the pending kind and leader
    TabKind = 41,
    TabLeader = 42,
    BottomBorder = 43,
    BorderKind = 44,
    Keep = 45,
    KeepNext = 46,
    PageBreakBefore = 47,
    WidowControl = 48,
    NoLineNumbers = 49,
    Hyphenate = 50,
    // Document properties.
    DefaultFont = 51,
    DefaultLanguage = 52,
    DefaultTab = 53,
    NoTabIndent = 54,
    PaperHeight = 55,
    PaperWidth = 56,
    MarginTop = 57,
    MarginLeft = 58,
    MarginBottom = 59,
    MarginRight = 60,
    Gutter = 61,
    PageNumberStart = 62,
    // Picture properties.
    PictureHeight = 63,
    PictureWidth = 64,
    PictureGoalHeight = 65,
    PictureGoalWidth = 66,
    PictureScaleX = 67,
    PictureScaleY = 68,
    PictureType = 69,
};
inline constexpr uint32_t kRTFPropertyCount = 70;

// Everything a property can change.
struct RTFPropertyTarget {
    RTFCharProperties& character;
    RTFParaProperties& paragraph;
    RTFDocumentProperties& document;
    RTFPictureProperties& picture;
};

// Sets the property to the value a control word stands for.
void RTFApplyProperty(RTFProperty property, int32_t value, const RTFPropertyTarget& target);
