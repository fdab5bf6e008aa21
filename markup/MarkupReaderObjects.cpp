/** @file MarkupReaderObjects.cpp
 ** Inserting the reader's objects into a document. **/
#include "MarkupReaderObjects.h"

#include <cstring>

#include "CLxRichText.h"
#include "CMemBuffer.h"

namespace {
void AppendI32(CMemBuffer& data, int32_t value) { data.Append(&value, sizeof(value)); }
}  // namespace

// Until the object kinds have data types of their own, an object's data is its level, its
// percentage, its footnote flag and its text, in that order.
LxStatus LxInsertMarkupObject(CLxRichText& document, const LxMarkupObject& object) {
    CMemBuffer data;
    AppendI32(data, object.level);
    AppendI32(data, object.percent);
    AppendI32(data, object.footnote ? 1 : 0);
    data.Append(object.text.data(), uint32_t(object.text.size()));
    return document.InsertObject(static_cast<uint32_t>(object.kind), &data);
}
