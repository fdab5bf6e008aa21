/** @file CLxDragHandler.h
 ** The reference-counted base of what a component holds as its drag handler: a drag source or
 ** a file dropper, which sees the component's messages through its chain. **/
#pragma once

#include <cstdint>

#include "CLxMessage.h"
#include "ILxDragImp.h"
#include "ILxMessageHandler.h"

// What arrives with the drag messages 31 to 34: the platform's drag data, borrowed for the
// call, and the drop effect the receiver answers on enter (31) and over (33).
class CLxDragMessage : public CLxMessage {
public:
    explicit CLxDragMessage(ILxDragImp* drag) : m_drag(drag) {}

    ILxDragImp* Drag() const { return m_drag; }
    int32_t Effect() const { return m_effect; }
    void SetEffect(int32_t effect) { m_effect = effect; }

private:
    ILxDragImp* m_drag;
    int32_t m_effect = kLxDropNone;
};

// Counted from 1 at creation: the creator holds that reference and releases it after handing
// the handler to a component (which takes a reference of its own).
class CLxDragHandler : public ILxMessageHandler {
public:
    void AddRef() { ++m_refCount; }
    void Release() {
        if (--m_refCount == 0) delete this;
    }
    // Whether the component must register as a drop target while it holds this handler.
    virtual bool AcceptsDrops() const { return false; }

    // Passes every message on; subclasses answer theirs.
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

protected:
    CLxDragHandler() = default;
    ~CLxDragHandler() override = default;

private:
    int32_t m_refCount = 1;
};
