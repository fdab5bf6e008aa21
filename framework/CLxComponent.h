/** @file CLxComponent.h
 ** The base of every visible element: a message target with its own handler chain over a
 ** platform component imp, with geometry, focus, cursor, timers, capture and painting. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxRef.h"
#include "CLxString.h"
#include "ILxComponentImp.h"
#include "ILxEventSink.h"
#include "ILxMessageHandler.h"
#include "ILxMessageTarget.h"
#include "LxGeometry.h"

class CLxCommand;
class CLxContainer;
class CLxContextMenu;
class CLxDragHandler;
class CLxMessageHandlerChain;
class CLxWindow;
class ILxGraphicsContextImp;
class ILxImageImp;

// Framework cursor id meaning "the parent's cursor"; the others are those of ILxSystemImp.
inline constexpr int32_t kLxCursorInherit = 3;

// A component is created by its owner with its container as parent and then handed to the
// container (CLxContainer::AddChild), which owns it from then on. Its handler chain bubbles to
// the container's chain, or to the application's for a component without a container (a
// window). It is also the sink of its imp: native events arrive as framework messages sent
// through the chain, paint requests as calls of Draw.
class CLxComponent : public ILxMessageTarget, public ILxEventSink {
public:
    // A component of platform kind `kind` (LxComponentKind) inside `parent` (null only for
    // the surfaces of windows).
    CLxComponent(int32_t kind, int32_t id, CLxContainer* parent);
    // Stops the default timer, deletes the chain, releases the capture, deletes the context
    // menu, releases the drag handler, then detaches and releases the imp. A component still
    // held by its container leaves it first.
    ~CLxComponent() override;
    CLxComponent(const CLxComponent&) = delete;
    CLxComponent& operator=(const CLxComponent&) = delete;

    // 1 to 4: the message target, over the component's chain; posts go through the imp.
    void AddHandler(ILxMessageHandler* handler, bool owns) override;
    void RemoveHandler(ILxMessageHandler* handler) override;
    bool SendMessage(int16_t type, CLxMessage* message) override;
    void PostMessage(int16_t type, CLxMessage* message, int32_t hint = kLxPostHint) override;

    // 7: also the command id the component sends and whose status it shows.
    virtual int32_t Id() const;
    // 8, 9.
    virtual bool IsContainer() const;
    virtual bool CanBePlaced() const;
    // 10, 11: the window is the parent's (a window answers itself); null outside any window.
    virtual CLxContainer* Parent() const;
    virtual CLxWindow* Window();
    // 12: tells the parent that the sizes below changed.
    virtual void SizeWishesChanged();
    // 13.
    virtual void Show(bool shown);
    // 14, 15.
    virtual bool IsEnabled() const;
    virtual void Enable(bool enabled);
    // 16, 17.
    virtual bool AcceptsFocus() const;
    virtual void SetAcceptsFocus(bool accepts);
    // 18, 19: a byte for the owner's use.
    virtual uint8_t Flag() const;
    virtual void SetFlag(uint8_t flag);
    // 20 to 22: takes the focus when the component accepts it; whether it has it; the
    // component with the focus in this subtree, or null.
    virtual void TakeFocus();
    virtual bool HasFocus() const;
    virtual CLxComponent* FocusedComponent();
    // 23: the cursor shown over the component: its own id, the parent's when it inherits
    // (kLxCursorInherit), and the parent's wait cursor over any of its own. The arrow (0) for
    // a component without parent that inherits.
    virtual int32_t EffectiveCursor() const;
    // 24: shows the cursor again when the id changed.
    virtual void SetCursor(int32_t cursorId);
    // 25, 26.
    virtual void GetInsets(int32_t* top, int32_t* left, int32_t* bottom, int32_t* right) const;
    virtual LxInsets Insets() const;
    // 27 to 33, relative to the parent. SetBounds sends type 24 to the component afterwards.
    virtual LxPoint Location() const;
    virtual void SetLocation(LxPoint location);
    virtual LxSize Size() const;
    virtual LxSize Extent() const;  // 30: the same as Size
    virtual void SetSize(LxSize size);
    virtual LxRect Bounds() const;
    virtual void SetBounds(const LxRect& bounds);
    // 34 to 36: containers ask their layout. -1 in a dimension of the maximum is unbounded.
    virtual LxSize MinimumSize();
    virtual LxSize PreferredSize();
    virtual LxSize MaximumSize();
    // 37 to 39: override what the platform computes.
    virtual void SetMaximumSize(LxSize size);
    virtual void SetPreferredSize(LxSize size);
    virtual void SetMinimumSize(LxSize size);
    // 40, 41.
    virtual LxPoint ScreenToComponent(LxPoint point) const;
    virtual LxPoint ComponentToScreen(LxPoint point) const;
    // 42 to 47. DragHandler adds a reference that the caller releases; SetDragHandler takes
    // one of its own and puts the handler into the chain; SetContextMenu takes ownership.
    virtual bool HasContextMenuOrDragHandler() const;
    virtual CLxContextMenu* ContextMenu() const;
    virtual CLxDragHandler* DragHandler() const;
    virtual void* UserData() const;
    virtual void SetDragHandler(CLxDragHandler* handler);
    virtual void SetContextMenu(std::unique_ptr<CLxContextMenu> menu);
    // 48: draws the part `area` (component coordinates) of the component; the base fills its
    // bounds with the context's background colour.
    virtual void Draw(ILxGraphicsContextImp& context, const LxRect& area);
    // 49 to 51: marks all, or a rectangle, for repainting.
    virtual void InvalidateAll();
    virtual void Invalidate(const LxRect& rect);
    virtual void InvalidateThroughImp(const LxRect& rect);
    // 52 to 54.
    virtual void PaintNow();
    virtual void PaintNowWithChildren();
    virtual void FlushPaints();
    // 55: shows the context menu at a point and sends the chosen command (type 7) through the
    // chain; the command, 0 when none was chosen or there is no menu.
    virtual int32_t ShowContextMenu(LxPoint point);
    // 56.
    virtual void SetDropTarget(bool accept);
    // 57: an offscreen context holding what the component draws; 58: copies what it shows
    // into `image`.
    virtual std::unique_ptr<ILxGraphicsContextImp> OffscreenImage();
    virtual bool CopyImageInto(ILxImageImp& image);
    // 59: sends the id as a status query (type 8) through the chain and enables or disables
    // the component to match: enabled only when some handler answered and set enabled.
    virtual void UpdateStatus();
    // 60 to 63: timers whose ticks arrive as messages typed with the timer's id; the default
    // timer's id is kLxMsgDefaultTimer (10).
    virtual void StartTimer(int32_t flag, int32_t milliseconds, int32_t id);
    virtual void StartDefaultTimer(int32_t flag, int32_t milliseconds);
    virtual void StopTimer(int32_t id);
    virtual void StopDefaultTimer();
    // 64 to 66: while captured, mouse moves arrive as action 2 (kLxMouseDrag).
    virtual void CaptureMouse();
    virtual void ReleaseMouse();
    virtual bool IsMouseCaptured() const;
    // 67: one spacing unit in pixels (half the average character width, at least 1); 68: n
    // units, (n * average character width) / 2.
    virtual int32_t SpacingUnit() const;
    virtual int32_t SpacingUnits(int32_t count) const;
    // 69, 70.
    virtual ILxComponentImp* Imp() const;
    virtual ILxEventSink* ImpOwner() const;

    // Not numbered: the component's own commands, asked by its StandardHandler. UpdateCommand
    // answers a status query (type 8) and DoCommand runs a command (type 7); each returns
    // whether it knew the command. Nothing here.
    virtual bool UpdateCommand(CLxCommand& command);
    virtual bool DoCommand(CLxCommand& command);
    // Whether UpdateStatus enables the component by its command's status: true for controls
    // with a command id (not 0); static displays and containers answer false.
    virtual bool ShowsCommandStatus() const;

    void SetUserData(void* data) { m_userData = data; }
    int32_t CursorId() const { return m_cursor; }
    // The chain of this component; its children's chains bubble into it.
    CLxMessageHandlerChain& Chain() const { return *m_chain; }

    // ILxEventSink.
    bool HandlePlatformEvent(LxPlatformEvent& event) override;
    void DiscardMessage(CLxMessage* message) override;

    // The default handling of every component: the component's own commands (7, 8); swallows
    // its default timer's ticks (10), the bounds changes (24) and the drag messages (31 to 34)
    // so that they do not reach the parent; shows the context menu on a secondary press.
    class StandardHandler : public ILxMessageHandler {
    public:
        explicit StandardHandler(CLxComponent& component) : m_component(component) {}
        bool HandleMessage(int16_t type, CLxMessage* message,
                           CLxMessageHandlerChain& rest) override;

    protected:
        CLxComponent& m_component;
    };

protected:
    // For a component whose imp its subclass makes (windows): call AttachImp in the
    // constructor, before anything else reaches the imp.
    struct DeferImp {};
    CLxComponent(DeferImp, int32_t id, CLxContainer* parent);
    void AttachImp(CLxRef<ILxComponentImp> imp);

    // Reads or writes one property of the native control; false when the kind has none.
    bool Property(int32_t code, void* value) const;
    // The native control's text (codes 1 and 2): a control's title or contents.
    CLxString PropertyText() const;
    void SetPropertyText(const CLxString& text);
    // A number read or written through the channel; `fallback` when the kind has none.
    int32_t PropertyNumber(int32_t code, int32_t fallback = 0) const;
    void SetPropertyNumber(int32_t code, int32_t value);

    // Runs `action` on `component` once no message is being delivered to any component any
    // more: at once when none is, else when the outermost delivery returns. For work that
    // deletes components whose chains may be on the stack (closing a window). A component
    // that is deleted before then is left out.
    static void AfterDelivery(CLxComponent* component, void (*action)(CLxComponent*));

private:
    void MakeChain();
    void LeaveParent();
    struct DeliveryScope;

    int32_t m_id;
    CLxContainer* m_parent;
    bool m_mouseCaptured = false;
    uint8_t m_flag = 0;
    std::unique_ptr<CLxContextMenu> m_contextMenu;
    CLxDragHandler* m_dragHandler = nullptr;
    void* m_userData = nullptr;
    int32_t m_cursor = kLxCursorInherit;
    std::unique_ptr<CLxMessageHandlerChain> m_chain;
    CLxRef<ILxComponentImp> m_imp;
    bool m_acceptsFocus = true;
};
