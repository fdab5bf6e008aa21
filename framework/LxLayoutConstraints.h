/** @file LxLayoutConstraints.h
 ** The constant constraints that callers hand to CLxContainer::AddChild by address: slot
 ** numbers for the border and dialog-button layouts, cell alignment pairs for cards and grids. **/
#pragma once

#include <cstdint>

// The constraint holding `slot`: 0 to 4 (LxBorderSlot), of which 0 to 2 are also the
// dialog-button slots. Null for any other value. The same slot always gives the same address.
const int32_t* LxSlotConstraint(int32_t slot);

// The constraint holding the pair (horizontal, vertical) of cell alignments (LxCellAlignment,
// each 0 to 3). Null for any other value.
const int32_t* LxCellConstraint(int32_t horizontal, int32_t vertical);
