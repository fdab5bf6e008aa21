/** @file CLxProgressbar.h
 ** Controls over a numeric range: the progress bar, and the scroll bar and slider whose
 ** changes arrive as scroll commands. **/
#pragma once

#include <cstdint>

#include "CLxComponent.h"

// A value kept inside a range; setting the range moves the value inside it.
class CLxRangeControl : public CLxComponent {
public:
    int32_t Value() const;
    void SetValue(int32_t value);
    void GetRange(int32_t* minimum, int32_t* maximum) const;
    void SetRange(int32_t minimum, int32_t maximum);

protected:
    CLxRangeControl(int32_t kind, int32_t id, CLxContainer* parent);
};

// Range 0 to 100 unless set.
class CLxProgressbar : public CLxRangeControl {
public:
    CLxProgressbar(int32_t id, CLxContainer* parent);
    // It only shows a value: its status is never asked.
    bool ShowsCommandStatus() const override;
};

class CLxScrollbar : public CLxRangeControl {
public:
    CLxScrollbar(int32_t id, CLxContainer* parent);
};

class CLxSlider : public CLxRangeControl {
public:
    CLxSlider(int32_t id, CLxContainer* parent);
};
