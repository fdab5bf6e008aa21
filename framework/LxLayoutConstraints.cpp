/** @file LxLayoutConstraints.cpp
 ** The table of constant layout constraints. **/
#include "LxLayoutConstraints.h"

#include "LxLayoutGeometry.h"

namespace {

// Entry i holds the value a border layout reads for slot i. Being a static array, each slot keeps
// one fixed address.
constexpr int32_t kSlots[kLxBorderSlotCount] = {kLxBorderNorth, kLxBorderSouth, kLxBorderEast,
                                                kLxBorderWest, kLxBorderCentre};

constexpr int32_t kAlignments = 4;  // fill, start, centre, end

// Every pair of cell alignments, horizontal major.
struct CellTable {
    // Sixteen pairs, one per combination of the four alignments.
    int32_t pairs[kAlignments * kAlignments][2];
    constexpr CellTable() : pairs{} {
        for (int32_t h = 0; h < kAlignments; ++h) {
            for (int32_t v = 0; v < kAlignments; ++v) {
                // For example h = 2, v = 1 lands at index 9 and holds {2, 1}.
                pairs[h * kAlignments + v][0] = h;
                pairs[h * kAlignments + v][1] = v;
            }
        }
    }
};
// Built at compile time, so the table is ready before any static initializer asks for it.
constexpr CellTable kCells;

}  // namespace

const int32_t* LxSlotConstraint(int32_t slot) {
    if (slot < 0 || slot >= kLxBorderSlotCount) return nullptr;
    return &kSlots[slot];
}

const int32_t* LxCellConstraint(int32_t horizontal, int32_t vertical) {
    if (horizontal < 0 || horizontal >= kAlignments || vertical < 0 || vertical >= kAlignments)
        return nullptr;
    // The row is the two integers the layout reads, at an address that never changes.
    return kCells.pairs[horizontal * kAlignments + vertical];
}
