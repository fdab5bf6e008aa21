/** @file CLxContainer.cpp
 ** Containers: owning, finding and removing children, the layout, and status for the tree. **/
#include "CLxContainer.h"

#include <algorithm>

#include "CLxMessageHandlerChain.h"

CLxContainer::CLxContainer(int32_t kind, int32_t id, CLxContainer* parent)
    : CLxComponent(kind, id, parent) {
    // A second handler is added alongside the component's own StandardHandler. It lays the
    // children out when type 24 (bounds changed) arrives.
    AddHandler(new StandardHandler(*this), true);
}

CLxContainer::CLxContainer(DeferImp defer, int32_t id, CLxContainer* parent)
    : CLxComponent(defer, id, parent) {
    AddHandler(new StandardHandler(*this), true);
}

CLxContainer::~CLxContainer() {
    // The children are deleted while the container is still whole, before the base destructor
    // removes it from its own parent.
    DeleteChildren();
    m_layout.reset();
}

void CLxContainer::DeleteChildren() {
    // Each child is out of the list before it is deleted, so that it does not try to leave it.
    while (!m_children.empty()) {
        // Taking the front each time deletes children in the order they were added. A child that
        // is itself a container empties its own list the same way.
        CLxComponent* child = m_children.front();
        m_children.erase(m_children.begin());
        delete child;
    }
}

bool CLxContainer::IsContainer() const { return true; }

bool CLxContainer::ShowsCommandStatus() const { return false; }

LxSize CLxContainer::MinimumSize() {
    return m_layout ? m_layout->MinimumSize(*this) : CLxComponent::MinimumSize();
}

LxSize CLxContainer::PreferredSize() {
    return m_layout ? m_layout->PreferredSize(*this) : CLxComponent::PreferredSize();
}

LxSize CLxContainer::MaximumSize() {
    return m_layout ? m_layout->MaximumSize(*this) : CLxComponent::MaximumSize();
}

CLxComponent* CLxContainer::FocusedComponent() {
    // The search goes depth first: the container itself, then each child's subtree in order. The
    // first focused component found wins.
    if (HasFocus()) return this;
    for (CLxComponent* child : m_children) {
        if (CLxComponent* focused = child->FocusedComponent()) return focused;
    }
    return nullptr;
}

void CLxContainer::PaintNowWithChildren() {
    PaintNow();
    for (CLxComponent* child : m_children) child->PaintNowWithChildren();
}

void CLxContainer::UpdateStatus() {
    // A child's update may change the tree (a handler answering the query); walk a copy.
    const std::vector<CLxComponent*> children = m_children;
    for (CLxComponent* child : children) {
        if (ChildIndex(child) >= 0) child->UpdateStatus();
    }
    CLxComponent::UpdateStatus();
}

bool CLxContainer::AddChild(CLxComponent* child, const int32_t* constraint) {
    // Null, a component made for another parent, one that cannot be placed, and a duplicate are
    // all refused. On false the container takes no ownership.
    if (child == nullptr || child->Parent() != this || !child->CanBePlaced() ||
        ChildIndex(child) >= 0)
        return false;
    m_children.push_back(child);
    // The constraint pointer, which may be null, goes to the layout as given.
    if (m_layout) m_layout->AddComponent(child, constraint);
    return true;
}

CLxComponent* CLxContainer::FindChild(int32_t id) const {
    for (CLxComponent* child : m_children) {
        if (child->Id() == id) return child;
    }
    return nullptr;
}

bool CLxContainer::RemoveChild(CLxComponent* child) {
    const int32_t index = ChildIndex(child);
    if (index < 0) return false;
    // The layout forgets the child before it leaves the list. The child is not deleted; it is out
    // of the list and no longer deleted with the container.
    if (m_layout) m_layout->RemoveComponent(child);
    m_children.erase(m_children.begin() + index);
    return true;
}

void CLxContainer::SetLayout(std::unique_ptr<ILxLayout> layout) { m_layout = std::move(layout); }

void CLxContainer::DoLayout() {
    if (m_layout) m_layout->LayoutContainer(*this);
}

int32_t CLxContainer::ChildCount() const { return static_cast<int32_t>(m_children.size()); }

CLxComponent* CLxContainer::ChildAt(int32_t index) const {
    // An out-of-range index gives null instead of failing.
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[index];
}

CLxComponent* CLxContainer::FirstChild() const { return ChildAt(0); }

CLxComponent* CLxContainer::NextChild(const CLxComponent* child) const {
    const int32_t index = ChildIndex(child);
    // The last child gives ChildAt(count), which is null; so does a child that is not in the list.
    return index < 0 ? nullptr : ChildAt(index + 1);
}

int32_t CLxContainer::Hook() { return 0; }

int32_t CLxContainer::ChildIndex(const CLxComponent* child) const {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // A linear search; -1 when the component is not a child.
    return it == m_children.end() ? -1 : static_cast<int32_t>(it - m_children.begin());
}

bool CLxContainer::StandardHandler::HandleMessage(int16_t type, CLxMessage*,
                                                  CLxMessageHandlerChain&) {
    // Only type 24 is taken; every other type passes on to the rest of the chain.
    if (type != kLxMsgBoundsChanged) return false;
    m_container.DoLayout();
    return true;
}
