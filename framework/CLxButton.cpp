/** @file CLxButton.cpp
 ** Push buttons. **/
#include "CLxButton.h"

#include "LxControlProperties.h"

CLxButton::CLxButton(int32_t id, CLxContainer* parent, const CLxString& title)
    : CLxComponent(kLxKindButton, id, parent) {
    // An empty title sets no text, so the component keeps whatever text it starts with.
    if (title.Length() > 0) SetText(title);
}

CLxString CLxButton::Text() const { return PropertyText(); }
void CLxButton::SetText(const CLxString& text) { SetPropertyText(text); }

bool CLxButton::IsDefault() const { return PropertyNumber(kLxPropGetDefault) != 0; }
// The bool goes to the property as 1 or 0. IsDefault reads it back through a separate property id
// and treats any nonzero value as true.
void CLxButton::SetDefault(bool isDefault) { SetPropertyNumber(kLxPropSetDefault, isDefault); }
