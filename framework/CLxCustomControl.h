/** @file CLxCustomControl.h
 ** A container that draws itself: the base of the owner-drawn elements (the rich-text view,
 ** gutters, pickers, lists drawn by the program). **/
#pragma once

#include <cstdint>

#include "CLxContainer.h"

// Made as a plain drawing surface (kLxKindCustom) that clips its children. Subclasses override
// Draw (slot 48), which the platform calls for every paint request, and add their own handler
// to the chain for mouse, key and timer messages.
class CLxCustomControl : public CLxContainer {
public:
    CLxCustomControl(int32_t id, CLxContainer* parent);
    ~CLxCustomControl() override;
};
