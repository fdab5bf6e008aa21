/** @file CLxContainer.h
 ** A component that owns child components and the layout manager that places them. **/
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CLxComponent.h"
#include "ILxLayout.h"

// Children are kept in the order they were added and deleted with the container. The sizes
// of a container with a layout are the layout's; without one, the platform's. A bounds change
// (type 24) lays the children out again.
class CLxContainer : public CLxComponent {
public:
    CLxContainer(int32_t kind, int32_t id, CLxContainer* parent);
    // Deletes the children, in the order they were added, then the layout.
    ~CLxContainer() override;

    bool IsContainer() const override;
    // A container's own id is not a command it shows the status of.
    bool ShowsCommandStatus() const override;
    LxSize MinimumSize() override;
    LxSize PreferredSize() override;
    LxSize MaximumSize() override;
    CLxComponent* FocusedComponent() override;
    void PaintNowWithChildren() override;
    // Children first, then the container itself.
    void UpdateStatus() override;

    // 71: appends `child` and tells the layout, with `constraint` (see ILxLayout) or null.
    // The container owns the child from then on. False, changing nothing, for a child made
    // for another container, one already held, or one that cannot be placed (a window).
    virtual bool AddChild(CLxComponent* child, const int32_t* constraint = nullptr);
    // 72: the first child with this id, searching this container's children only; null when
    // none has it.
    virtual CLxComponent* FindChild(int32_t id) const;
    // 73: tells the layout, then takes the child out; the caller owns it again. The child
    // keeps this container as its parent (it may be added again) and must be deleted before
    // the container. False, changing nothing, for a component that is not a child of this
    // container.
    virtual bool RemoveChild(CLxComponent* child);
    // 74: the new layout (may be null) replaces the old one, which is deleted. Children
    // already held are not handed to the new layout.
    virtual void SetLayout(std::unique_ptr<ILxLayout> layout);
    // 75: places the children through the layout (nothing without one).
    virtual void DoLayout();
    // 76, 77.
    virtual int32_t ChildCount() const;
    virtual CLxComponent* ChildAt(int32_t index) const;
    // 78, 79: walking the children in order; null after the last.
    virtual CLxComponent* FirstChild() const;
    virtual CLxComponent* NextChild(const CLxComponent* child) const;
    // 80: a hook for subclasses; 0 here.
    virtual int32_t Hook();

    ILxLayout* Layout() const { return m_layout.get(); }
    // The child's place among the children, -1 when it is not one.
    int32_t ChildIndex(const CLxComponent* child) const;

    // Lays the children out on a bounds change (type 24) and answers it.
    class StandardHandler : public ILxMessageHandler {
    public:
        explicit StandardHandler(CLxContainer& container) : m_container(container) {}
        bool HandleMessage(int16_t type, CLxMessage* message,
                           CLxMessageHandlerChain& rest) override;

    protected:
        CLxContainer& m_container;
    };

protected:
    CLxContainer(DeferImp, int32_t id, CLxContainer* parent);

private:
    void DeleteChildren();

    std::vector<CLxComponent*> m_children;
    std::unique_ptr<ILxLayout> m_layout;
};
