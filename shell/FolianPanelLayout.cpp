/** @file FolianPanelLayout.cpp
 ** Columns of controls and laying out a tree of containers again. **/
#include "FolianPanelLayout.h"

#include <memory>

#include "CLxContainer.h"
#include "CLxGridLayout.h"
#include "LxLayoutConstraints.h"
#include "LxLayoutGeometry.h"

CLxGridLayout& FolianColumnLayout(CLxContainer& container) {
    auto layout = std::make_unique<CLxGridLayout>(1);
    layout->SetStretch(-1, 0);
    // The reference is taken before ownership moves into the container. It stays usable as long as
    // the container keeps this layout.
    CLxGridLayout& grid = *layout;
    container.SetLayout(std::move(layout));
    return grid;
}

void FolianAddToColumn(CLxContainer& column, CLxComponent* child) {
    column.AddChild(child, LxCellConstraint(kLxCellFill, kLxCellFill));
}

void FolianLayoutTree(CLxContainer& container) {
    container.DoLayout();
    for (CLxComponent* child = container.FirstChild(); child; child = container.NextChild(child)) {
        // Children are laid out after their parent's DoLayout, so they work with the bounds the
        // parent has just given them. The static_cast relies on IsContainer.
        if (child->IsContainer()) FolianLayoutTree(*static_cast<CLxContainer*>(child));
    }
}
