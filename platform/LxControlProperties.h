/** @file LxControlProperties.h
 ** Component kinds, and the codes and value types of the component property channel
 ** (ILxComponentImp::Property) shared by the framework's controls and every backend. **/
#pragma once

#include <cstdint>

#include "CLxString.h"

// The kind each control asks the component factory for.
enum LxComponentKind : int32_t {
    kLxKindButton = 0,
    kLxKindEmptyPanel = 1,
    kLxKindEmptyPanel2 = 2,
    kLxKindCheckbox = 3,
    kLxKindRadioButton = 4,
    kLxKindLabel = 5,
    kLxKindTextField = 6,
    kLxKindUnused7 = 7,
    kLxKindListbox = 8,
    kLxKindMultiListbox = 9,
    kLxKindUnused10 = 10,
    kLxKindProgressBar = 11,
    kLxKindScrollbar = 12,
    kLxKindGroupBox = 14,
    kLxKindPopup = 15,
    kLxKindUnused16 = 16,
    kLxKindCustom = 17,
    kLxKindSlider = 18,
    kLxKindPanel = 19,
    kLxKindCombo = 20,
    kLxKindCombo2 = 21,
    kLxKindMultilineTextField = 22,
    kLxKindUnused23 = 23,
    kLxKindImageButton = 24,
};

// A numeric range (progress bars, scroll bars, sliders).
struct LxPropRange {
    int32_t minimum = 0;
    int32_t maximum = 0;
};

// One row of a list box or pop-up.
struct LxPropItem {
    int32_t index = 0;
    CLxString text;
};

// A selection inside a text field, in code units; end is past the last selected one.
struct LxPropTextRange {
    int32_t start = 0;
    int32_t end = 0;
};

// A key offered to the focused control before the dialog handles it; the control sets
// consumed when it uses the key itself (a multi-line field keeps Return).
struct LxPropKeyOffer {
    int32_t key = 0;
    uint8_t modifiers = 0;
    bool consumed = false;
};

// Property codes. Each names the value its pointer points to; Property() returns false for a
// code the control's kind does not have, leaving the value alone.
enum LxPropertyCode : int32_t {
    kLxPropGetText = 1,              // CLxString*: the text (title of buttons, boxes and windows)
    kLxPropSetText = 2,              // const CLxString*
    kLxPropGetChecked = 3,           // int32_t*: 0 or 1 (check boxes, radio buttons)
    kLxPropSetChecked = 4,           // const int32_t*
    kLxPropGetValue = 5,             // int32_t*: position of progress bars, scroll bars, sliders
    kLxPropSetValue = 6,             // const int32_t*: kept inside the range
    kLxPropGetRange = 7,             // LxPropRange*
    kLxPropSetRange = 8,             // const LxPropRange*: the value is moved inside it
    kLxPropAddItem = 9,              // const CLxString*: appends a row (list boxes, pop-ups)
    kLxPropRemoveAllItems = 10,      // null
    kLxPropItemCount = 11,           // int32_t*
    kLxPropGetItem = 12,             // LxPropItem*: index in, text out; false past the end
    kLxPropGetSelection = 13,        // int32_t*: the selected row, -1 for none
    kLxPropSetSelection = 14,        // const int32_t*: -1 clears it; false past the end
    kLxPropInsertItem = 15,          // const LxPropItem*: inserted before index (appended at end)
    kLxPropRemoveItem = 16,          // const int32_t*: the row's index
    kLxPropGetDefault = 17,          // int32_t*: 1 when a push button is the default button
    kLxPropSetDefault = 18,          // const int32_t*
    kLxPropSetReadOnly = 0x14,       // const int32_t*: text fields' two-state mode (1 read-only)
    kLxPropSetMode = 0x15,           // const int32_t*: that mode as a number, kept as given
    kLxPropSetLimit = 0x16,          // const int32_t*: longest text a field takes, 0 for none
    kLxPropGetTextSelection = 0x20,  // LxPropTextRange*
    kLxPropSetTextSelection = 0x21,  // const LxPropTextRange*: clamped to the text
    kLxPropOfferKey = 0x22,          // LxPropKeyOffer*
    kLxPropGetReadOnly = 0x23,       // int32_t*
};
