/** @file CLxProgressbar.cpp
 ** Progress bars, scroll bars and sliders over the property channel. **/
#include "CLxProgressbar.h"

#include "LxControlProperties.h"

CLxRangeControl::CLxRangeControl(int32_t kind, int32_t id, CLxContainer* parent)
    : CLxComponent(kind, id, parent) {}

// The value is read from the platform on each call and never cached.
int32_t CLxRangeControl::Value() const { return PropertyNumber(kLxPropGetValue); }
void CLxRangeControl::SetValue(int32_t value) { SetPropertyNumber(kLxPropSetValue, value); }

// Either pointer may be null when only one bound is wanted.
void CLxRangeControl::GetRange(int32_t* minimum, int32_t* maximum) const {
    LxPropRange range;
    // The result of the call is not checked before the range is read.
    Property(kLxPropGetRange, &range);
    if (minimum) *minimum = range.minimum;
    if (maximum) *maximum = range.maximum;
}

void CLxRangeControl::SetRange(int32_t minimum, int32_t maximum) {
    LxPropRange range{minimum, maximum};
    Property(kLxPropSetRange, &range);
}

CLxProgressbar::CLxProgressbar(int32_t id, CLxContainer* parent)
    : CLxRangeControl(kLxKindProgressBar, id, parent) {
    // A progress bar only displays a value, so it never takes the focus.
    SetAcceptsFocus(false);
    // The default range is sent to the platform at construction.
    SetRange(0, 100);
}

// The bar's command status is never asked.
bool CLxProgressbar::ShowsCommandStatus() const { return false; }

CLxScrollbar::CLxScrollbar(int32_t id, CLxContainer* parent)
    : CLxRangeControl(kLxKindScrollbar, id, parent) {}

CLxSlider::CLxSlider(int32_t id, CLxContainer* parent)
    : CLxRangeControl(kLxKindSlider, id, parent) {}
