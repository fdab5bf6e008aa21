/** @file CLxMessageHandlerChain.cpp
 ** Handler chains: adding and removing handlers, and the dispatch that bubbles to the parent. **/
#include "CLxMessageHandlerChain.h"

#include "CLxCommand.h"
#include "ILxMessageHandler.h"

// A chain made this way is a real one: it owns its nodes and sends what no handler takes to
// `parent`, which may be null.
CLxMessageHandlerChain::CLxMessageHandlerChain(ILxMessageTarget* parent) : m_parent(parent) {}

// A temporary chain keeps no nodes (m_head stays null), so destroying it frees nothing; its calls
// go to `owner`, starting at `start`.
CLxMessageHandlerChain::CLxMessageHandlerChain(CLxMessageHandlerChain* owner, Node* start)
    : m_start(start), m_owner(owner) {}

CLxMessageHandlerChain::~CLxMessageHandlerChain() {
    // The frames live on the stacks of the dispatches in progress, not in the chain, so marking
    // them lets each dispatch see afterwards that the chain is gone.
    for (Frame* frame = m_frames; frame; frame = frame->outer) frame->destroyed = true;
    Node* node = m_head;
    while (node) {
        Node* next = node->next;
        // Nodes only marked as removed are still linked here, so they and their owned handlers are
        // freed by this loop too.
        if (node->ownsHandler) delete node->handler;
        delete node;
        node = next;
    }
}

// The new node becomes the head, so it is asked first; a dispatch already walking from an older
// node never reaches it.
void CLxMessageHandlerChain::AddHandler(ILxMessageHandler* handler, bool owns) {
    if (m_owner) {
        m_owner->AddHandler(handler, owns);
        return;
    }
    if (!handler) return;
    Node* node = new Node{handler, owns, false, m_head, nullptr};
    if (m_head) m_head->previous = node;
    m_head = node;
}

void CLxMessageHandlerChain::RemoveHandler(ILxMessageHandler* handler) {
    if (m_owner) {
        m_owner->RemoveHandler(handler);
        return;
    }
    // Only the first live entry for the handler is removed; a handler added twice needs two calls,
    // and an unknown one is ignored.
    for (Node* node = m_head; node; node = node->next) {
        if (node->removed || node->handler != handler) continue;
        // The node stays linked so that a loop standing on it can still read its `next`.
        if (m_dispatchDepth > 0) {
            // A dispatch may be standing on this node or the handler: free both later.
            node->removed = true;
            m_hasRemoved = true;
        } else {
            Unlink(node);
            if (node->ownsHandler) delete node->handler;
            delete node;
        }
        return;
    }
}

void CLxMessageHandlerChain::Unlink(Node* node) {
    if (node->previous) {
        node->previous->next = node->next;
    } else {
        m_head = node->next;
    }
    // With no previous node the head moved past this node above; the neighbours' links are joined
    // either way.
    if (node->next) node->next->previous = node->previous;
}

void CLxMessageHandlerChain::FreeRemoved() {
    // The flag is cleared first, and `next` is read before each node is freed.
    m_hasRemoved = false;
    Node* node = m_head;
    while (node) {
        Node* next = node->next;
        if (node->removed) {
            Unlink(node);
            if (node->ownsHandler) delete node->handler;
            delete node;
        }
        node = next;
    }
}

bool CLxMessageHandlerChain::SendMessage(int16_t type, CLxMessage* message) {
    // From a handler's `rest`, this asks the handlers after that handler, then the parent.
    if (m_owner) return m_owner->Dispatch(type, message, m_start);
    return Dispatch(type, message, m_head);
}

void CLxMessageHandlerChain::PostMessage(int16_t type, CLxMessage* message, int32_t hint) {
    // A temporary chain has no parent of its own, so it uses its owner's.
    ILxMessageTarget* parent = m_owner ? m_owner->m_parent : m_parent;
    if (parent) {
        parent->PostMessage(type, message, hint);
    } else {
        delete message;
    }
}

bool CLxMessageHandlerChain::Dispatch(int16_t type, CLxMessage* message, Node* start) {
    // The frame lives on this call's stack and heads the list that the destructor marks.
    Frame frame{false, m_frames};
    m_frames = &frame;
    ++m_dispatchDepth;
    // A command is offered only when its status query, from the same start, enabled it.
    bool offered = true;
    if (type == kLxMsgCommand) {
        CLxCommand* command = LxCommandOf(type, message);
        offered = command != nullptr;
        if (offered) {
            // The status query runs as a full dispatch, so it may also reach the parent. If a
            // handler destroyed the chain during the query, the command is not offered.
            Dispatch(kLxMsgCommandStatus, message, start);
            offered = !frame.destroyed && command->enabled;
        }
    }
    const bool handled = offered && DispatchHandlers(type, message, start, frame);
    // The chain may have been freed, so neither its frame list nor its depth is touched.
    if (frame.destroyed) return handled;
    m_frames = frame.outer;
    // Only the outermost dispatch frees the removed nodes, since inner ones may still stand on
    // them.
    if (--m_dispatchDepth == 0 && m_hasRemoved) FreeRemoved();
    // A command that was not offered (disabled, or without a command object) is not sent to the
    // parent.
    if (handled || !offered) return handled;
    return m_parent ? m_parent->SendMessage(type, message) : false;
}

bool CLxMessageHandlerChain::DispatchHandlers(int16_t type, CLxMessage* message, Node* start,
                                              const Frame& frame) {
    for (Node* node = start; node; node = node->next) {
        if (node->removed) continue;
        // `rest` starts at the next node, so a handler can pass the message on to the handlers
        // after it.
        CLxMessageHandlerChain rest(this, node->next);
        const bool handled = node->handler->HandleMessage(type, message, rest);
        // Without this check the loop would read `node->next` from a node the destructor has
        // freed.
        if (handled || frame.destroyed) return handled;
    }
    return false;
}

int32_t CLxMessageHandlerChain::HandlerCount() const {
    if (m_owner) return m_owner->HandlerCount();
    int32_t count = 0;
    for (const Node* node = m_head; node; node = node->next) {
        // Nodes that are marked but not yet freed are not counted.
        if (!node->removed) ++count;
    }
    return count;
}

bool CLxMessageHandlerChain::Contains(const ILxMessageHandler* handler) const {
    if (m_owner) return m_owner->Contains(handler);
    for (const Node* node = m_head; node; node = node->next) {
        if (!node->removed && node->handler == handler) return true;
    }
    return false;
}
