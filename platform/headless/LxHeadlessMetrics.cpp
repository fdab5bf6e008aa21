/** @file LxHeadlessMetrics.cpp
 ** Preferred sizes of the headless controls: text extent plus a fixed frame per kind. **/
#include "LxHeadlessMetrics.h"

#include <algorithm>

#include "LxControlProperties.h"

namespace {

int32_t TextWidth(const CLxString& text) {
    return static_cast<int32_t>(text.Length()) * kLxHeadlessCharWidth;
}

int32_t WidestItem(const std::vector<CLxString>& items) {
    int32_t widest = 0;
    for (const CLxString& item : items) widest = std::max(widest, TextWidth(item));
    return widest;
}

}  // namespace

LxSize LxHeadlessPreferredSize(int32_t kind, const CLxString& text,
                               const std::vector<CLxString>& items, LxSize current) {
    const int32_t line = kLxHeadlessLineHeight;
    const int32_t rows = std::max<int32_t>(1, static_cast<int32_t>(items.size()));
    switch (kind) {
        case kLxKindButton:  // 8 pixels of frame on each side, 4 above and below
            return {TextWidth(text) + 16, line + 8};
        case kLxKindCheckbox:
        case kLxKindRadioButton:  // a 13-pixel box and a 7-pixel gap before the text
            return {TextWidth(text) + 20, line};
        case kLxKindLabel:
            return {TextWidth(text), line};
        case kLxKindTextField:  // a sunken border of 3 pixels, 4 of margin
            return {TextWidth(text) + 8, line + 6};
        case kLxKindMultilineTextField:  // and a 16-pixel scroll bar
            return {TextWidth(text) + 24, line + 6};
        case kLxKindListbox:
        case kLxKindMultiListbox:
            return {WidestItem(items) + 24, rows * line + 6};
        case kLxKindPopup:
        case kLxKindCombo:
        case kLxKindCombo2:  // the widest choice beside a 16-pixel arrow
            return {WidestItem(items) + 24, line + 6};
        case kLxKindGroupBox:  // the title inside the insets
            return {TextWidth(text) + 20, 30};
        case kLxKindProgressBar:
            return {100, line};
        case kLxKindScrollbar:
            return {16, 16};
        case kLxKindSlider:
            return {100, 24};
        case kLxKindImageButton:
            return {30, 30};
        default:  // panels and custom surfaces want the size they have
            return current;
    }
}
