/** @file CLxMessageHandlerChain.h
 ** A target's ordered list of handlers and the parent that unhandled messages bubble to. **/
#pragma once

#include <cstdint>

#include "ILxMessageTarget.h"

class ILxMessageHandler;

// The handler added last is asked first. Handlers may add or remove handlers (themselves
// included) while a message is on its way: a removed entry is skipped at once, but its node,
// and an owned handler, are only freed when the outermost dispatch of the chain has returned,
// so no dispatch in progress is left holding a freed node or handler.
//
// A chain may also be destroyed by one of its handlers (a window that deletes itself on its
// close request): the dispatches in progress then return at once without touching it, so the
// handler that did it must not touch its own members afterwards either.
//
// A chain made by Dispatch for a handler's `rest` is temporary: it has no nodes of its own and
// stands for its owner's nodes from its start on.
class CLxMessageHandlerChain : public ILxMessageTarget {
public:
    struct Node {
        ILxMessageHandler* handler;
        bool ownsHandler;
        bool removed;
        Node* next;
        Node* previous;
    };

    explicit CLxMessageHandlerChain(ILxMessageTarget* parent = nullptr);
    ~CLxMessageHandlerChain() override;
    CLxMessageHandlerChain(const CLxMessageHandlerChain&) = delete;
    CLxMessageHandlerChain& operator=(const CLxMessageHandlerChain&) = delete;

    // Where unhandled messages go next (the container's chain, or the application's).
    ILxMessageTarget* Parent() const { return m_parent; }
    void SetParent(ILxMessageTarget* parent) { m_parent = parent; }

    void AddHandler(ILxMessageHandler* handler, bool owns) override;
    void RemoveHandler(ILxMessageHandler* handler) override;
    bool SendMessage(int16_t type, CLxMessage* message) override;
    // A chain has no queue of its own: it posts through its parent (a temporary chain through
    // its owner's parent). With no parent the message cannot be delivered and is deleted.
    void PostMessage(int16_t type, CLxMessage* message, int32_t hint = kLxPostHint) override;

    // 7: offers the message to the handlers from `start` on, then to the parent. A command
    // (type 7) is first queried (type 8) from the same start and runs only if that left it
    // enabled.
    bool Dispatch(int16_t type, CLxMessage* message, Node* start);

    // Handlers still in the chain, and whether one is.
    int32_t HandlerCount() const;
    bool Contains(const ILxMessageHandler* handler) const;
    bool IsTemporary() const { return m_owner != nullptr; }

private:
    // One dispatch in progress; the destructor marks them all.
    struct Frame {
        bool destroyed;
        Frame* outer;
    };

    CLxMessageHandlerChain(CLxMessageHandlerChain* owner, Node* start);

    bool DispatchHandlers(int16_t type, CLxMessage* message, Node* start, const Frame& frame);
    void Unlink(Node* node);
    void FreeRemoved();

    Node* m_head = nullptr;
    ILxMessageTarget* m_parent = nullptr;
    Node* m_start = nullptr;                    // temporary chains only
    CLxMessageHandlerChain* m_owner = nullptr;  // temporary chains only
    Frame* m_frames = nullptr;                  // the innermost dispatch in progress
    int32_t m_dispatchDepth = 0;
    bool m_hasRemoved = false;
};
