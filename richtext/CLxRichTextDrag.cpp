/** @file CLxRichTextDrag.cpp
 ** Drag and drop of a rich-text component: the click square, dragging the selection, the drop
 ** caret and the drop. **/
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CLxDragHandler.h"
#include "CLxRichText.h"
#include "ILxDragImp.h"
#include "ILxEventSink.h"
#include "LxFlavourSource.h"
#include "LxMessageTypes.h"
#include "LxScrapFlavours.h"

namespace {

// How far the pointer may move from the press point and still make a click.
constexpr int32_t kClickSquare = 3;

// What a drag of the selection carries.
constexpr uint32_t kDragFlavours[] = {
    kLxFlavourText,        kLxFlavourUnicodeText, kLxFlavourCharFormats, kLxFlavourStyles,
    kLxFlavourParaFormats, kLxFlavourRuler,       kLxFlavourSoup,
};

// The style flavours a move within the component takes along with the text.
constexpr uint32_t kMovedFlavours[] = {
    kLxFlavourCharFormats, kLxFlavourStyles, kLxFlavourParaFormats, kLxFlavourRuler, kLxFlavourSoup,
};

// Hands the drag messages of the component's chain to the component.
class DropHandler : public ILxMessageHandler {
public:
    explicit DropHandler(CLxRichText& owner) : m_owner(owner) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        // Only message types from kLxMsgDragEnter through kLxMsgDrop are taken. Any other type
        // returns false and is left to the rest of the chain.
        if (type < kLxMsgDragEnter || type > kLxMsgDrop) return false;
        return m_owner.HandleDragMessage(type, static_cast<CLxDragMessage*>(message));
    }

private:
    CLxRichText& m_owner;
};

}  // namespace

void CLxRichText::InstallDropHandler() {
    // Routes the drag messages to HandleDragMessage and marks the component as a drop target.
    AddHandler(new DropHandler(*this), true);
    SetDropTarget(true);
}

bool CLxRichText::WithinClickSquare(const LxPoint& press, const LxPoint& point) {
    // Both axes are tested inclusively. A press at (10, 10) with the pointer at (13, 7) is still a
    // click; (14, 10) is not.
    return std::abs(point.x - press.x) <= kClickSquare &&
           std::abs(point.y - press.y) <= kClickSquare;
}

int32_t CLxRichText::DragSelection() {
    if (m_selStart == m_selEnd) return kLxDropNone;
    std::unique_ptr<ILxDragImp> drag = ILxDragImp::Create();
    if (!drag) return kLxDropNone;
    for (uint32_t flavour : kDragFlavours) {
        const uint32_t format = LxFormatOfFlavour(flavour);
        CMemBuffer data;
        // A flavour with no platform format, or one that fails to render, is left out of the drag
        // without ending it.
        if (format == 0 || GetFlavourData(&data, flavour, m_selStart, m_selEnd) != kLxOk) continue;
        drag->Put(format, data.Data(), data.Size());
    }
    const bool readOnly = (m_options & kLxRtOptReadOnly) != 0;
    // A read-only component offers only copy, so the text cannot be moved out of it.
    drag->SetAllowedEffects(readOnly ? kLxDropCopy : kLxDropCopy | kLxDropMove);
    // These fields let HandleDragMessage recognise a drop of this same drag and record that it was
    // handled there.
    m_dragging = true;
    m_droppedOnSelf = false;
    m_dragStart = m_selStart;
    m_dragEnd = m_selEnd;
    const int32_t effect = drag->Start();
    m_dragging = false;
    // Moved to another component: the text leaves this one.
    if (effect == kLxDropMove && !m_droppedOnSelf) Delete(m_dragStart, m_dragEnd);
    return effect;
}

LxStatus CLxRichText::MoveRange(int32_t from, int32_t to, int32_t position,
                                const LxFlavourSource& source) {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    // A position anywhere from from to to, both ends included, leaves the text where it is. Moving
    // 10..15 to 12 or to 15 does nothing.
    if (from >= to || (position >= from && position <= to)) return kLxOk;
    // The units are copied before RemoveRange takes them out of the text.
    std::vector<char16_t> units(Text() + from, Text() + to);
    std::vector<uint32_t> codes;
    std::vector<CMemBuffer> data;
    if (!(m_options & kLxRtOptPlainPaste)) {
        for (uint32_t flavour : kMovedFlavours) {
            CMemBuffer bytes;
            if (source.Has(flavour) && source.Get(flavour, bytes)) {
                codes.push_back(flavour);
                data.push_back(bytes);
            }
        }
    }
    std::vector<const CMemBuffer*> pointers;
    for (const CMemBuffer& buffer : data) pointers.push_back(&buffer);

    // One step covers both places, so that one undo puts the text back.
    const int32_t low = std::min(from, position);
    const int32_t high = std::max(to, position);
    RecordUndoStep(
        kLxUndoDragMove,
        kLxUndoSavesText | kLxUndoSavesRuns | kLxUndoSavesObjects | kLxUndoSavesParagraphs, low,
        high);
    const int32_t length = to - from;
    // The moved text takes the style of its first unit, without its object. The style flavours
    // below then restore its runs.
    LxCharFormat style = StyleAt(from);
    style.object = nullptr;
    RemoveRange(from, to);
    TextChanged(from, -length);
    // Removing the range shifts later positions back by its length. Moving 10..15 to 30 inserts at
    // 25, while moving it to 5 inserts at 5.
    const int32_t target = position > to ? position - length : position;
    LxStatus status = InsertUnits(target, units.data(), length, style);
    if (status == kLxOk)
        ApplyInsertFlavours(target, length, int32_t(codes.size()), codes.data(), pointers.data());
    m_selStart = target;
    m_selEnd = target + length;
    InvalidateTypingStyle();
    LayoutChanged(low, high);
    TextChanged(target, length);
    return status;
}

bool CLxRichText::HandleDragMessage(int16_t type, CLxDragMessage* message) {
    ILxDragImp* drag = message ? message->Drag() : nullptr;
    auto redraw = [this]() { InvalidateAll(); };
    switch (type) {
        case kLxMsgDragEnter: {
            // A drop is allowed only with a drag, a writable component and a flavour that
            // PasteFlavour accepts.
            const bool droppable =
                drag && !(m_options & kLxRtOptReadOnly) && PasteFlavour(LxDragSource(*drag)) != 0;
            m_state |= kLxRtStateDragOver;
            if (droppable)
                m_state |= kLxRtStateDropAllowed;
            else
                m_state &= ~kLxRtStateDropAllowed;
            if (message)
                message->SetEffect(droppable ? (m_dragging ? kLxDropMove : kLxDropCopy)
                                             : kLxDropNone);
            return true;
        }
        case kLxMsgDragOver: {
            if (!(m_state & kLxRtStateDropAllowed) || !drag) {
                if (message) message->SetEffect(kLxDropNone);
                return true;
            }
            const LxPoint point = TextPointFromComponent(ScreenToComponent(drag->Position()));
            int32_t position = PositionFromPoint(point, nullptr);
            // A point strictly inside the dragged range shows no drop caret. -1 also makes a later
            // drop do nothing.
            if (m_dragging && position > m_dragStart && position < m_dragEnd) position = -1;
            // The component is redrawn only when the drop position changes, not on every pointer
            // move.
            if (position != m_dropPosition) {
                m_dropPosition = position;
                redraw();
            }
            if (message) message->SetEffect(m_dragging ? kLxDropMove : kLxDropCopy);
            return true;
        }
        case kLxMsgDragLeave:
            m_state &= ~(kLxRtStateDragOver | kLxRtStateDropAllowed);
            if (m_dropPosition != -1) {
                m_dropPosition = -1;
                redraw();
            }
            return true;
        case kLxMsgDrop: {
            const int32_t position = m_dropPosition;
            m_dropPosition = -1;
            m_state &= ~(kLxRtStateDragOver | kLxRtStateDropAllowed);
            // A drop with no position, i.e. -1, only clears the drag state and redraws.
            if (drag && position >= 0) {
                LxDragSource source(*drag);
                if (m_dragging) {
                    // The drag's own code sees this flag after Start and then does not delete the
                    // source range a second time.
                    m_droppedOnSelf = true;
                    MoveRange(m_dragStart, m_dragEnd, position, source);
                } else {
                    SetSelection(position, position);
                    // A drop from outside lands at the drop caret and is recorded as a plain
                    // insert, not as a paste.
                    PasteFrom(source, false);
                }
            }
            redraw();
            // The message goes out after every drop, even one that changed nothing.
            SendMessage(kLxMsgMenusChanged, nullptr);
            return true;
        }
        default:
            return false;
    }
}
