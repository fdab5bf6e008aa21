/** @file CLxComponent.cpp
 ** Components: the chain and the imp, the slots that forward to the imp, status, cursor,
 ** timers, capture, painting, and platform events turned into messages. **/
#include "CLxComponent.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "CLxApplication.h"
#include "CLxCommand.h"
#include "CLxContainer.h"
#include "CLxContextMenu.h"
#include "CLxDragHandler.h"
#include "CLxGlobalVars.h"
#include "CLxMessageHandlerChain.h"
#include "ILxGraphicsContextImp.h"
#include "ILxSystemImp.h"
#include "LxControlProperties.h"
#include "LxPlatformEvents.h"

namespace {

// Deliveries to components now on the stack, and the work waiting for the last to return.
int g_deliveryDepth = 0;
// Pending (component, action) pairs, run in the order they were queued.
std::vector<std::pair<CLxComponent*, void (*)(CLxComponent*)>> g_afterDelivery;

void RunAfterDelivery() {
    // The front entry is copied out and erased before its action runs. An action that deletes its
    // component, or that sends a message and so runs this loop again from a nested scope, then
    // finds no stale entry. Entries queued by an action are picked up by the same loop.
    while (g_deliveryDepth == 0 && !g_afterDelivery.empty()) {
        auto [component, action] = g_afterDelivery.front();
        g_afterDelivery.erase(g_afterDelivery.begin());
        action(component);
    }
}

// Where the chain of a component without a container bubbles to: the application, when one
// is registered.
ILxMessageTarget* ApplicationTarget() { return CLxGlobalVars::Get().Application(); }

}  // namespace

// Counts one delivery; the last to end runs what waited for it.
struct CLxComponent::DeliveryScope {
    // Every SendMessage and platform event opens one scope, so the depth counts nested deliveries
    // across all components.
    DeliveryScope() { ++g_deliveryDepth; }
    ~DeliveryScope() {
        if (--g_deliveryDepth == 0) RunAfterDelivery();
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
};

void CLxComponent::AfterDelivery(CLxComponent* component, void (*action)(CLxComponent*)) {
    // With nothing on the stack there is no chain to protect, so the action runs at once.
    if (g_deliveryDepth == 0) {
        action(component);
        return;
    }
    g_afterDelivery.emplace_back(component, action);
}

// The chain exists before the imp is created. The parent's imp is passed as the native parent, and
// null when there is no container.
CLxComponent::CLxComponent(int32_t kind, int32_t id, CLxContainer* parent)
    : m_id(id), m_parent(parent) {
    MakeChain();
    m_imp = ILxComponentImp::Create(kind, id, this, parent ? parent->Imp() : nullptr);
}

// No imp exists until AttachImp. Until then every forwarding method below finds m_imp empty and
// returns its default or does nothing.
CLxComponent::CLxComponent(DeferImp, int32_t id, CLxContainer* parent)
    : m_id(id), m_parent(parent) {
    MakeChain();
}

void CLxComponent::AttachImp(CLxRef<ILxComponentImp> imp) { m_imp = std::move(imp); }

void CLxComponent::MakeChain() {
    // A component without a container bubbles to the application; when none is registered the
    // chain's parent target is null.
    ILxMessageTarget* parentTarget =
        m_parent ? static_cast<ILxMessageTarget*>(&m_parent->Chain()) : ApplicationTarget();
    m_chain = std::make_unique<CLxMessageHandlerChain>(parentTarget);
    // The chain owns this handler (true) and deletes it. Subclass and owner handlers are added
    // after it.
    m_chain->AddHandler(new StandardHandler(*this), true);
}

// The component leaves its container first, so the container keeps no pointer to a half-destroyed
// child.
CLxComponent::~CLxComponent() {
    LeaveParent();
    // Queued after-delivery work for this component is dropped here, so AfterDelivery never calls
    // into a deleted object.
    g_afterDelivery.erase(std::remove_if(g_afterDelivery.begin(), g_afterDelivery.end(),
                                         [this](const auto& entry) { return entry.first == this; }),
                          g_afterDelivery.end());
    StopDefaultTimer();
    m_chain.reset();
    // ReleaseMouse goes through m_imp, so it has to come before the imp reference is dropped
    // below.
    if (m_mouseCaptured) ReleaseMouse();
    m_contextMenu.reset();
    // The member is cleared before Release, so nothing reached from Release sees a handler that
    // may already be freed.
    if (m_dragHandler) std::exchange(m_dragHandler, nullptr)->Release();
    if (m_imp) {
        // Detach is called while the imp is still reachable through m_imp, before the reference is
        // released.
        m_imp->Detach();
        m_imp.Reset();
    }
}

void CLxComponent::LeaveParent() {
    // When a container deletes a child it has already taken the child out of its list
    // (CLxContainer::DeleteChildren), so this finds index -1 and does nothing.
    if (m_parent && m_parent->ChildIndex(this) >= 0) m_parent->RemoveChild(this);
}

void CLxComponent::AddHandler(ILxMessageHandler* handler, bool owns) {
    m_chain->AddHandler(handler, owns);
}

void CLxComponent::RemoveHandler(ILxMessageHandler* handler) { m_chain->RemoveHandler(handler); }

bool CLxComponent::SendMessage(int16_t type, CLxMessage* message) {
    // The scope keeps AfterDelivery work waiting until this send and everything it triggers have
    // returned.
    DeliveryScope scope;
    return m_chain->SendMessage(type, message);
}

void CLxComponent::PostMessage(int16_t type, CLxMessage* message, int32_t) {
    // The message is always consumed: either the imp takes it, or it is deleted here when there is
    // no imp.
    if (m_imp) {
        m_imp->Post(type, message);
    } else {
        delete message;
    }
}

int32_t CLxComponent::Id() const { return m_id; }
bool CLxComponent::IsContainer() const { return false; }
bool CLxComponent::CanBePlaced() const { return true; }
CLxContainer* CLxComponent::Parent() const { return m_parent; }
CLxWindow* CLxComponent::Window() { return m_parent ? m_parent->Window() : nullptr; }

void CLxComponent::SizeWishesChanged() {
    if (m_imp) m_imp->SizeWishesChanged();
}

void CLxComponent::Show(bool shown) {
    if (m_imp) m_imp->Show(shown);
}

bool CLxComponent::IsEnabled() const { return m_imp && m_imp->IsEnabled(); }

void CLxComponent::Enable(bool enabled) {
    if (m_imp) m_imp->Enable(enabled);
}

bool CLxComponent::AcceptsFocus() const { return m_acceptsFocus; }
void CLxComponent::SetAcceptsFocus(bool accepts) { m_acceptsFocus = accepts; }
uint8_t CLxComponent::Flag() const { return m_flag; }
void CLxComponent::SetFlag(uint8_t flag) { m_flag = flag; }

void CLxComponent::TakeFocus() {
    // A component that does not accept focus ignores the request; it does not fail.
    if (m_acceptsFocus && m_imp) m_imp->TakeFocus();
}

bool CLxComponent::HasFocus() const { return m_imp && m_imp->HasFocus(); }

CLxComponent* CLxComponent::FocusedComponent() { return HasFocus() ? this : nullptr; }

int32_t CLxComponent::EffectiveCursor() const {
    // The recursion climbs to the root. An inheriting root answers 0. A parent showing the wait
    // cursor overrides a child's own cursor: with the parent on Wait, a child that set its own id
    // still gets Wait.
    if (m_parent == nullptr) return m_cursor == kLxCursorInherit ? 0 : m_cursor;
    const int32_t inherited = m_parent->EffectiveCursor();
    if (m_cursor == kLxCursorInherit || inherited == static_cast<int32_t>(LxCursor::Wait))
        return inherited;
    return m_cursor;
}

void CLxComponent::SetCursor(int32_t cursorId) {
    // An unchanged id skips the refresh. Otherwise the imp gets the effective cursor, not the raw
    // id, which may be kLxCursorInherit.
    if (cursorId == m_cursor) return;
    m_cursor = cursorId;
    if (m_imp) m_imp->RefreshCursor(EffectiveCursor());
}

// Each out-pointer may be null, and only the non-null ones are written.
void CLxComponent::GetInsets(int32_t* top, int32_t* left, int32_t* bottom, int32_t* right) const {
    const LxInsets insets = Insets();
    if (top) *top = insets.top;
    if (left) *left = insets.left;
    if (bottom) *bottom = insets.bottom;
    if (right) *right = insets.right;
}

LxInsets CLxComponent::Insets() const { return m_imp ? m_imp->Insets() : LxInsets{}; }
LxPoint CLxComponent::Location() const { return m_imp ? m_imp->Location() : LxPoint{}; }

void CLxComponent::SetLocation(LxPoint location) {
    if (m_imp) m_imp->SetLocation(location);
}

LxSize CLxComponent::Size() const { return m_imp ? m_imp->Size() : LxSize{}; }
LxSize CLxComponent::Extent() const { return Size(); }

void CLxComponent::SetSize(LxSize size) {
    if (m_imp) m_imp->SetSize(size);
}

LxRect CLxComponent::Bounds() const { return m_imp ? m_imp->Bounds() : LxRect{}; }

void CLxComponent::SetBounds(const LxRect& bounds) {
    if (m_imp) m_imp->SetBounds(bounds);
}

LxSize CLxComponent::MinimumSize() { return m_imp ? m_imp->MinimumSize() : LxSize{}; }
LxSize CLxComponent::PreferredSize() { return m_imp ? m_imp->PreferredSize() : LxSize{}; }

LxSize CLxComponent::MaximumSize() {
    // Without an imp the maximum is unbounded in both dimensions, while the minimum and preferred
    // sizes are zero.
    return m_imp ? m_imp->MaximumSize() : LxSize{kLxUnbounded, kLxUnbounded};
}

void CLxComponent::SetMaximumSize(LxSize size) {
    if (m_imp) m_imp->SetMaximumSize(size);
}

void CLxComponent::SetPreferredSize(LxSize size) {
    if (m_imp) m_imp->SetPreferredSize(size);
}

void CLxComponent::SetMinimumSize(LxSize size) {
    if (m_imp) m_imp->SetMinimumSize(size);
}

LxPoint CLxComponent::ScreenToComponent(LxPoint point) const {
    // Without an imp the point comes back unchanged.
    return m_imp ? m_imp->ScreenToComponent(point) : point;
}

LxPoint CLxComponent::ComponentToScreen(LxPoint point) const {
    return m_imp ? m_imp->ComponentToScreen(point) : point;
}

bool CLxComponent::HasContextMenuOrDragHandler() const {
    return m_contextMenu != nullptr || m_dragHandler != nullptr;
}

CLxContextMenu* CLxComponent::ContextMenu() const { return m_contextMenu.get(); }

CLxDragHandler* CLxComponent::DragHandler() const {
    // The caller receives its own reference and must Release it; null comes back without one.
    if (m_dragHandler) m_dragHandler->AddRef();
    return m_dragHandler;
}

void* CLxComponent::UserData() const { return m_userData; }

void CLxComponent::SetDragHandler(CLxDragHandler* handler) {
    // Handing in the current handler again does nothing. Otherwise releasing the old reference
    // before taking the new one could free a handler held only here.
    if (handler == m_dragHandler) return;
    // The old handler leaves the chain, and drop acceptance is switched off for it, before its
    // reference goes.
    if (CLxDragHandler* old = std::exchange(m_dragHandler, nullptr)) {
        m_chain->RemoveHandler(old);
        if (old->AcceptsDrops()) SetDropTarget(false);
        old->Release();
    }
    if (handler == nullptr) return;
    handler->AddRef();
    m_dragHandler = handler;
    // The chain does not own the handler (false); the reference taken just above keeps it alive.
    m_chain->AddHandler(handler, false);
    if (handler->AcceptsDrops()) SetDropTarget(true);
}

void CLxComponent::SetContextMenu(std::unique_ptr<CLxContextMenu> menu) {
    m_contextMenu = std::move(menu);
}

void CLxComponent::Draw(ILxGraphicsContextImp& context, const LxRect&) {
    // The area argument is ignored, and the whole bounds are filled from the origin in component
    // coordinates. The pen is swapped for the background colour for FillRect and then put back.
    const LxSize size = Size();
    const CLxColor pen = context.PenColour();
    context.SetPenColour(context.BackgroundColour());
    context.FillRect({0, 0, size.width, size.height});
    context.SetPenColour(pen);
}

// In component coordinates the whole component is (0, 0) to its size.
void CLxComponent::InvalidateAll() {
    const LxSize size = Size();
    Invalidate({0, 0, size.width, size.height});
}

void CLxComponent::Invalidate(const LxRect& rect) { InvalidateThroughImp(rect); }

void CLxComponent::InvalidateThroughImp(const LxRect& rect) {
    if (m_imp) m_imp->Invalidate(rect);
}

void CLxComponent::PaintNow() {
    if (m_imp) m_imp->PaintNow();
}

void CLxComponent::PaintNowWithChildren() { PaintNow(); }

void CLxComponent::FlushPaints() {
    if (m_imp) m_imp->Update();
}

int32_t CLxComponent::ShowContextMenu(LxPoint point) {
    if (!m_contextMenu) return 0;
    const int32_t command = m_contextMenu->Show(*this, point);
    // A chosen command goes through this component's own chain as type 7, so the component's
    // handlers see it before its container's.
    if (command != 0) SendCommand(command);
    return command;
}

void CLxComponent::SetDropTarget(bool accept) {
    if (m_imp) m_imp->SetDropTarget(accept);
}

std::unique_ptr<ILxGraphicsContextImp> CLxComponent::OffscreenImage() {
    // Null when there is no imp or the platform cannot make an offscreen context. Otherwise the
    // whole component is drawn into it.
    if (!m_imp) return nullptr;
    std::unique_ptr<ILxGraphicsContextImp> context = m_imp->CreateOffscreenContext();
    if (!context) return nullptr;
    const LxSize size = Size();
    Draw(*context, {0, 0, size.width, size.height});
    return context;
}

bool CLxComponent::CopyImageInto(ILxImageImp& image) {
    return m_imp && m_imp->CopyImageInto(image);
}

// Id 0 means the component sends no command, so it has no status to show.
bool CLxComponent::ShowsCommandStatus() const { return m_id != 0; }

void CLxComponent::UpdateStatus() {
    if (!ShowsCommandStatus()) return;
    // A fresh command starts with enabled false, so the component stays enabled only when some
    // handler answered and set it.
    CLxCommand command(m_id);
    SendMessage(kLxMsgCommandStatus, &command);
    Enable(command.enabled);
}

void CLxComponent::StartTimer(int32_t flag, int32_t milliseconds, int32_t id) {
    if (m_imp) m_imp->StartTimer(flag, milliseconds, id);
}

void CLxComponent::StartDefaultTimer(int32_t flag, int32_t milliseconds) {
    StartTimer(flag, milliseconds, kLxMsgDefaultTimer);
}

void CLxComponent::StopTimer(int32_t id) {
    if (m_imp) m_imp->StopTimer(id);
}

void CLxComponent::StopDefaultTimer() { StopTimer(kLxMsgDefaultTimer); }

void CLxComponent::CaptureMouse() {
    // The flag is set even without an imp, so the destructor still calls ReleaseMouse.
    m_mouseCaptured = true;
    if (m_imp) m_imp->CaptureMouse();
}

void CLxComponent::ReleaseMouse() {
    m_mouseCaptured = false;
    if (m_imp) m_imp->ReleaseMouse();
}

bool CLxComponent::IsMouseCaptured() const { return m_mouseCaptured; }

// The result is clamped to 1 so that spacing never collapses. If the average width were 1,
// SpacingUnits(1) gives 1 / 2 = 0, and this answers 1.
int32_t CLxComponent::SpacingUnit() const { return std::max(1, SpacingUnits(1)); }

int32_t CLxComponent::SpacingUnits(int32_t count) const {
    // Integer division after the width of count characters, so the rounding happens once. A width
    // of 21 for count 3 gives 10, not 3 * (7 / 2) = 9. Without an imp the result is 0.
    return m_imp ? m_imp->AverageCharsWidth(count) / 2 : 0;
}

ILxComponentImp* CLxComponent::Imp() const { return m_imp.Get(); }
ILxEventSink* CLxComponent::ImpOwner() const { return m_imp ? m_imp->Owner() : nullptr; }

bool CLxComponent::Property(int32_t code, void* value) const {
    return m_imp && m_imp->Property(code, value);
}

CLxString CLxComponent::PropertyText() const {
    CLxString text;
    // Stays empty when the kind has no text property.
    Property(kLxPropGetText, &text);
    return text;
}

void CLxComponent::SetPropertyText(const CLxString& text) {
    // A copy is needed because Property writes through a non-const pointer.
    CLxString value(text);
    Property(kLxPropSetText, &value);
}

int32_t CLxComponent::PropertyNumber(int32_t code, int32_t fallback) const {
    // The value is preset to the fallback and the fallback is returned on failure, so a partial
    // write by the imp is never returned.
    int32_t value = fallback;
    return Property(code, &value) ? value : fallback;
}

void CLxComponent::SetPropertyNumber(int32_t code, int32_t value) { Property(code, &value); }

bool CLxComponent::UpdateCommand(CLxCommand&) { return false; }
bool CLxComponent::DoCommand(CLxCommand&) { return false; }

bool CLxComponent::HandlePlatformEvent(LxPlatformEvent& event) {
    // Platform events count as deliveries too, so work queued by their handlers waits until they
    // return.
    DeliveryScope scope;
    switch (event.kind) {
        case LxEventKind::Drag: {
            CLxDragMessage message(event.drag);
            // The platform's proposed drop effect goes in, handlers may change it, and the result
            // is written back for the platform.
            message.SetEffect(event.dropEffect);
            const bool handled = m_chain->SendMessage(event.type, &message);
            event.dropEffect = message.Effect();
            return handled;
        }
        case LxEventKind::Paint:
            // A paint event without a context is not handled, and nothing is drawn.
            if (event.context == nullptr) return false;
            Draw(*event.context, event.paintRect);
            return true;
        default:
            // Every other kind is turned into a framework message by the shared converter.
            return LxDeliverPlatformEvent(*this, event);
    }
}

// Messages the imp could not deliver are deleted, matching PostMessage's ownership.
void CLxComponent::DiscardMessage(CLxMessage* message) { delete message; }

bool CLxComponent::StandardHandler::HandleMessage(int16_t type, CLxMessage* message,
                                                  CLxMessageHandlerChain&) {
    switch (type) {
        case kLxMsgCommand:
        case kLxMsgCommandStatus: {
            CLxCommand* command = LxCommandOf(type, message);
            // A type 7 or 8 without a command is left to the rest of the chain.
            if (command == nullptr) return false;
            return type == kLxMsgCommand ? m_component.DoCommand(*command)
                                         : m_component.UpdateCommand(*command);
        }
        // Swallowed so that they do not bubble to the parent's chain.
        case kLxMsgDefaultTimer:
        case kLxMsgBoundsChanged:
        case kLxMsgDragEnter:
        case kLxMsgDragLeave:
        case kLxMsgDragOver:
        case kLxMsgDrop:
            return true;
        case kLxMsgMouse: {
            auto* mouse = static_cast<CLxMouseMessage*>(message);
            // A null message gives a null pointer, which fails this check. Only a secondary press
            // on a component with a context menu is handled; every other mouse message continues
            // down the chain.
            if (mouse == nullptr || mouse->action != kLxMouseDown ||
                mouse->button != kLxButtonSecondary || m_component.ContextMenu() == nullptr)
                return false;
            m_component.ShowContextMenu(mouse->point);
            return true;
        }
        default:
            return false;
    }
}
