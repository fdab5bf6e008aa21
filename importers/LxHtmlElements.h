/** @file LxHtmlElements.h
 ** The HTML element tables: what each known element writes at its start and end, and its flags. **/
#pragma once

#include <cstdint>

// Style flags kept on the conversion stack, one word per open element.
inline constexpr uint32_t kLxHtmlBold = 0x1;
inline constexpr uint32_t kLxHtmlItalic = 0x2;
inline constexpr uint32_t kLxHtmlUnderline = 0x4;
inline constexpr uint32_t kLxHtmlOverstrike = 0x8;
inline constexpr uint32_t kLxHtmlSmallCaps = 0x10;  // from the CSS font-variant only
inline constexpr uint32_t kLxHtmlCentred = 0x20;
inline constexpr uint32_t kLxHtmlRight = 0x40;
inline constexpr uint32_t kLxHtmlSmallFont = 0x80;
inline constexpr uint32_t kLxHtmlLargeFont = 0x100;
inline constexpr uint32_t kLxHtmlOrderedList = 0x200;
inline constexpr uint32_t kLxHtmlInBody = 0x800;
inline constexpr uint32_t kLxHtmlLeavesBody = 0x1000;  // head, title, meta, style, script

inline constexpr uint32_t kLxHtmlAlignment = kLxHtmlCentred | kLxHtmlRight;
inline constexpr uint32_t kLxHtmlSize = kLxHtmlSmallFont | kLxHtmlLargeFont;

// One entry of a table: the element's upper-case name, the OML it writes and (in the start
// table) its flags.
struct LxHtmlElement {
    const char* name;
    const char* text;
    uint32_t flags;
};

// The number of entries of each table; both list the elements in the same order.
inline constexpr uint32_t kLxHtmlElementCount = 70;

extern const LxHtmlElement kLxHtmlStartTable[kLxHtmlElementCount];
extern const LxHtmlElement kLxHtmlEndTable[kLxHtmlElementCount];

// Indices of the elements the walk treats specially.
enum class LxHtmlTag : int32_t {
    Unknown = -1,
    Html = 0,
    Head,
    Body,
    Title,
    P,
    Hr,
    Dl,
    Dt,
    Dd,
    Ul,
    Ol,
    Li,
    Font = 27,
    Img = 39,
    A = 40,
    Meta = 61,
    Style = 62,
    Script = 63,
    Pre = 64,
    Xmp = 65,
    Listing = 66,
    Plaintext = 67,
};

// The table index of an element name, compared without regard to case; Unknown when the name
// is not in the tables.
LxHtmlTag LxFindHtmlElement(const char* name);
