/** @file CLxListbox.cpp
 ** List boxes and pop-ups over the property channel. **/
#include "CLxListbox.h"

#include "LxControlProperties.h"

CLxListControl::CLxListControl(int32_t kind, int32_t id, CLxContainer* parent)
    : CLxComponent(kind, id, parent) {}

void CLxListControl::AddItem(const CLxString& text) {
    // The text travels through the property channel as a CLxString copy.
    CLxString value(text);
    Property(kLxPropAddItem, &value);
}

void CLxListControl::InsertItem(int32_t index, const CLxString& text) {
    // A negative index is clamped to 0, so InsertItem(-3, t) puts the row first.
    LxPropItem item{index < 0 ? 0 : index, text};
    Property(kLxPropInsertItem, &item);
}

// The answer is whatever the property call answers.
bool CLxListControl::RemoveItem(int32_t index) { return Property(kLxPropRemoveItem, &index); }

void CLxListControl::RemoveAllItems() { Property(kLxPropRemoveAllItems, nullptr); }

int32_t CLxListControl::ItemCount() const { return PropertyNumber(kLxPropItemCount); }

// The index goes in and the text comes back in the same LxPropItem; a failed call yields an empty
// string, the same result as an empty row.
CLxString CLxListControl::Item(int32_t index) const {
    LxPropItem item{index, CLxString()};
    return Property(kLxPropGetItem, &item) ? item.text : CLxString();
}

// -1 is the fallback when the property gives no number, which reads as no selection.
int32_t CLxListControl::Selection() const { return PropertyNumber(kLxPropGetSelection, -1); }

bool CLxListControl::SetSelection(int32_t index) { return Property(kLxPropSetSelection, &index); }

// A list box and a pop-up differ only in the kind they pass to the platform.
CLxListbox::CLxListbox(int32_t id, CLxContainer* parent)
    : CLxListControl(kLxKindListbox, id, parent) {}

CLxPopup::CLxPopup(int32_t id, CLxContainer* parent) : CLxListControl(kLxKindPopup, id, parent) {}
