/** @file CLxRichTextObjects.cpp
 ** Embedded objects of a rich-text document: insertion, lookup and disposal. **/
#include <algorithm>

#include "CLxRichText.h"
#include "RTObjectHandler.h"

// Registers a kind for this component only. The first handler registered for a code wins, and
// later registrations of the same code are ignored.
void CLxRichText::AddOwnObjectKind(uint32_t code, RTObjectHandler* handler) {
    for (const LxObjectKindEntry& entry : m_ownKinds)
        if (entry.code == code) return;
    m_ownKinds.push_back({code, handler, 0});
}

// Builds a record with its own buffer made from data, or an empty one. The handler comes from the
// component's kinds (handlerTable 0) or else the process-wide kinds (1). A record with no handler
// is still made, unmeasured. On failure made is left untouched and the new record is freed.
LxStatus CLxRichText::NewObjectRecord(uint32_t kind, const CMemBuffer* data, int32_t width,
                                      int32_t height, int32_t depth,
                                      std::unique_ptr<LxObjectRecord>& made) {
    auto record = std::make_unique<LxObjectRecord>();
    record->kind = kind;
    record->data = data ? std::make_unique<CMemBuffer>(*data) : std::make_unique<CMemBuffer>();
    record->owner = this;
    record->width = width;
    record->height = height;
    record->depth = depth;
    // The component's own kinds first, then the process-wide ones.
    for (const LxObjectKindEntry& entry : m_ownKinds) {
        if (entry.code == kind) {
            record->handler = entry.handler;
            record->handlerTable = 0;
            break;
        }
    }
    if (!record->handler) {
        if (const LxObjectKindEntry* entry = LxFindObjectKind(kind)) {
            record->handler = entry->handler;
            record->handlerTable = 1;
        }
    }
    if (RTObjectHandler* handler = record->handler) {
        record->value = handler->Value();
        if (handler->Can(RTObjectHandler::kMeasures)) {
            const LxStatus status =
                handler->MeasureObject(record->width, record->height, record->depth, *record);
            if (status != kLxOk) return status;
        }
    }
    made = std::move(record);
    return kLxOk;
}

// Takes ownership into the object list, then gives the one code unit at position a copy of its
// style that points at the record. Returns the restyle's status.
LxStatus CLxRichText::AttachObject(int32_t position, std::unique_ptr<LxObjectRecord> owned) {
    owned->position = position;
    LxObjectRecord* record = m_objects.Insert(std::move(owned));
    return RestyleRange(position, position + 1, [record](const LxCharFormat& format) {
        LxCharFormat own = format;
        own.object = record;
        return own;
    });
}

// A record that is not in the list does nothing. Otherwise the handler disposes of it if it can,
// and the record is freed when owned leaves scope.
void CLxRichText::DisposeObject(LxObjectRecord* record) {
    std::unique_ptr<LxObjectRecord> owned = m_objects.Unlink(record);
    if (!owned) return;
    if (owned->handler && owned->handler->Can(RTObjectHandler::kDisposes))
        owned->handler->DisposeObject(*owned);
    owned->data.reset();
}

LxStatus CLxRichText::InsertObject(uint32_t kind, const CMemBuffer* data, int32_t width,
                                   int32_t height, int32_t depth) {
    if (m_options & kLxRtOptReadOnly) return kLxRtReadOnly;
    // Measured before the text changes, so that a refusal leaves everything as it was.
    std::unique_ptr<LxObjectRecord> record;
    // Measuring comes first, so a handler's refusal returns before the undo step, the selection or
    // the text change.
    LxStatus status = NewObjectRecord(kind, data, width, height, depth, record);
    if (status != kLxOk) return status;

    const int32_t start = m_selStart;
    const int32_t end = m_selEnd;
    // The step is recorded before the removal, so it saves the replaced text, runs, objects and
    // paragraphs.
    RecordUndoStep(
        kLxUndoInsert,
        kLxUndoSavesText | kLxUndoSavesRuns | kLxUndoSavesObjects | kLxUndoSavesParagraphs, start,
        end);
    LxCharFormat style = TypingStyle();
    // The mark must not carry another object's pointer from the typing style. Its own object is
    // attached after insertion.
    style.object = nullptr;
    if (end > start) {
        RemoveRange(start, end);
        // A removal is reported as a negative length change: start - end.
        TextChanged(start, start - end);
    }
    const char16_t mark = kLxObjectMark;
    // The object is attached only if the mark went in, and the caret ends after the mark at start
    // + 1.
    status = InsertUnits(start, &mark, 1, style);
    if (status == kLxOk) status = AttachObject(start, std::move(record));
    m_selStart = m_selEnd = start + 1;
    InvalidateTypingStyle();
    LayoutChanged(start, start + 1);
    TextChanged(start, 1);
    return status;
}

// Finds the object through the style of the code unit at position. A position outside the text or
// a unit without an object gives kLxRtNoObject with *object set to null.
LxStatus CLxRichText::GetObjectAt(int32_t position, LxObjectRecord** object) const {
    if (object) *object = nullptr;
    if (position < 0 || position >= TextLength()) return kLxRtNoObject;
    LxObjectRecord* record = StyleAt(position).object;
    if (!record) return kLxRtNoObject;
    if (object) *object = record;
    return kLxOk;
}

// Returns the position of the last object before position, or -1 if there is none. A position of
// -1 means the text end.
int32_t CLxRichText::PreviousObject(int32_t position, LxObjectRecord** object) const {
    if (object) *object = nullptr;
    if (position == -1) position = TextLength();
    LxObjectRecord* record = m_objects.LastBefore(std::clamp(position, 0, TextLength()));
    if (m_objects.IsEnd(record)) return -1;
    if (object) *object = record;
    return record->position;
}
