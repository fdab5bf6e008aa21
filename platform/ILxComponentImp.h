/** @file ILxComponentImp.h
 ** The platform side of one component: its native control, geometry, focus, timers, posted
 ** messages and property channel. Reference-counted. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxRef.h"
#include "CLxString.h"
#include "ILxEventSink.h"
#include "LxGeometry.h"

class CLxMessage;
class ILxContextMenuImp;
class ILxGraphicsContextImp;
class ILxImageImp;


// Space kept free inside a component's edges for its children (group boxes only).
struct LxInsets {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    bool operator==(const LxInsets&) const = default;
};

// Made by ILxComponentImp::Create with the count at 1, which the component holds. The native
// control is destroyed by Detach(), the imp itself when the last reference goes, so a native
// notification arriving during the component's destruction finds a live imp with no owner.
class ILxComponentImp {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;

    // Not a numbered slot: the owner's destructor calls it first. Discards the messages posted
    // to this component (through the owner, which is still alive), stops its timers, releases
    // the capture and the focus, and destroys the native control. No event reaches the owner
    // afterwards; every later operation does nothing.
    virtual void Detach() = 0;

    // 1: tells the parent that this component's size wishes changed.
    virtual void SizeWishesChanged() = 0;
    // 2.
    virtual void Show(bool shown) = 0;
    // 3, 4: disabling the focused control moves the focus to the next control that takes it.
    virtual bool IsEnabled() const = 0;
    virtual void Enable(bool enabled) = 0;
    // 5, 6.
    virtual void TakeFocus() = 0;
    virtual bool HasFocus() const = 0;
    // 7: zero except for group boxes (20 top, 10 left, bottom and right).
    virtual LxInsets Insets() const = 0;
    // 8 to 13, relative to the parent's client area. SetBounds sends type 24 afterwards.
    virtual LxPoint Location() const = 0;
    virtual void SetLocation(LxPoint location) = 0;
    virtual LxSize Size() const = 0;
    virtual void SetSize(LxSize size) = 0;
    virtual LxRect Bounds() const = 0;
    virtual void SetBounds(const LxRect& bounds) = 0;
    // 14 to 16: (0, 0), the text's extent plus the control's frame, unbounded (-1), unless
    // set by slots 36 to 38.
    virtual LxSize MinimumSize() const = 0;
    virtual LxSize PreferredSize() const = 0;
    virtual LxSize MaximumSize() const = 0;
    // 17, 18.
    virtual LxPoint ScreenToComponent(LxPoint point) const = 0;
    virtual LxPoint ComponentToScreen(LxPoint point) const = 0;
    // 19 to 21.
    virtual void Invalidate(const LxRect& rect) = 0;
    virtual void PaintNow() = 0;
    virtual void Update() = 0;
    // 22: shows the menu at a point of this component; the chosen command, 0 when none.
    virtual int32_t ShowContextMenu(ILxContextMenuImp& menu, LxPoint point) = 0;
    // 23: registers or revokes this component as a drop target (types 31 to 34).
    virtual void SetDropTarget(bool accept) = 0;
    // 24: an offscreen context like the component's, null when the backend has none; 25:
    // copies what the component shows into `image`.
    virtual std::unique_ptr<ILxGraphicsContextImp> CreateOffscreenContext() = 0;
    virtual bool CopyImageInto(ILxImageImp& image) = 0;
    // 26: queues the message; the loop later hands it to the owner as a Posted event.
    virtual void Post(int16_t type, CLxMessage* message) = 0;
    // 27: reads or writes one property (LxControlProperties.h); false when the kind has none.
    virtual bool Property(int32_t code, void* value) = 0;
    // 28: shows the owner's cursor again (its framework cursor id).
    virtual void RefreshCursor(int32_t cursorId) = 0;
    // 29, 30: a repeating timer whose ticks reach the owner as type `id` with no object. The
    // flag is accepted and ignored: no extra tick is delivered when it is 0.
    virtual void StartTimer(int32_t flag, int32_t milliseconds, int32_t id) = 0;
    virtual void StopTimer(int32_t id) = 0;
    // 31, 32.
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // 33, 34.
    virtual int32_t LineHeight() const = 0;
    virtual int32_t AverageCharsWidth(int32_t count) const = 0;
    // 35.
    virtual ILxEventSink* Owner() const = 0;
    // 36 to 38: override the native computation.
    virtual void SetMaximumSize(LxSize size) = 0;
    virtual void SetPreferredSize(LxSize size) = 0;
    virtual void SetMinimumSize(LxSize size) = 0;
    // 39, 40: nothing, for the window and modal subclasses.
    virtual void Reserved39() {}
    virtual void Reserved40() {}

    // A new imp of `kind` (LxComponentKind) for the component `owner` with command id `id`,
    // inside `parent` (null only for windows' own surfaces). From the installed factory.
    static CLxRef<ILxComponentImp> Create(int32_t kind, int32_t id, ILxEventSink* owner,
                                          ILxComponentImp* parent);

protected:
    virtual ~ILxComponentImp() = default;
};
