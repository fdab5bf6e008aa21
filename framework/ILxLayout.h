/** @file ILxLayout.h
 ** What a container asks of its layout manager: keep track of the children, place them, and
 ** say how big the container wants to be. **/
#pragma once

#include <cstdint>

#include "LxGeometry.h"

class CLxComponent;
class CLxContainer;

// A container owns at most one layout. It tells the layout about each child it adds (with the
// child's constraint) and removes, and asks it to place the children and to compute the
// container's sizes. Gaps and insets of a layout are counted in spacing units, which the
// container converts to pixels (CLxComponent::SpacingUnits).
class ILxLayout {
public:
    // 0.
    virtual ~ILxLayout() = default;
    // 1: a child was added; `constraint` points to the layout's constraint values (one or two
    // integers, as the layout defines them) or is null. The pointer is only read during the
    // call.
    virtual void AddComponent(CLxComponent* component, const int32_t* constraint) = 0;
    // 2: a child is about to go; a component the layout does not hold is ignored.
    virtual void RemoveComponent(CLxComponent* component) = 0;
    // 3: sets the bounds of the children of `container`.
    virtual void LayoutContainer(CLxContainer& container) = 0;
    // 4 to 6: the container's sizes; -1 (kLxUnbounded) in a dimension of the maximum size
    // means unbounded.
    virtual LxSize MinimumSize(CLxContainer& container) = 0;
    virtual LxSize PreferredSize(CLxContainer& container) = 0;
    virtual LxSize MaximumSize(CLxContainer& container) = 0;
};
