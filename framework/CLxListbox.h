/** @file CLxListbox.h
 ** Lists of text rows: the list box (a change of selection or a double click arrives as a
 ** list command) and the pop-up (a change of choice arrives as a command). **/
#pragma once

#include <cstdint>

#include "CLxComponent.h"
#include "CLxString.h"

// Rows shared by list boxes and pop-ups. Rows are numbered from 0; -1 is no selection.
class CLxListControl : public CLxComponent {
public:
    void AddItem(const CLxString& text);
    // Before row `index`, or at the end when it is past it.
    void InsertItem(int32_t index, const CLxString& text);
    bool RemoveItem(int32_t index);
    void RemoveAllItems();
    int32_t ItemCount() const;
    // The row's text, empty past the end.
    CLxString Item(int32_t index) const;
    int32_t Selection() const;
    // False, changing nothing, for a row past the end; -1 clears the selection.
    bool SetSelection(int32_t index);

protected:
    CLxListControl(int32_t kind, int32_t id, CLxContainer* parent);
};

class CLxListbox : public CLxListControl {
public:
    CLxListbox(int32_t id, CLxContainer* parent);
};

class CLxPopup : public CLxListControl {
public:
    CLxPopup(int32_t id, CLxContainer* parent);
};
