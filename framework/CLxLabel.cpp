/** @file CLxLabel.cpp
 ** Labels. **/
#include "CLxLabel.h"

#include "LxControlProperties.h"

CLxLabel::CLxLabel(int32_t id, CLxContainer* parent, const CLxString& text)
    : CLxComponent(kLxKindLabel, id, parent) {
    // A label never takes the keyboard focus.
    SetAcceptsFocus(false);
    // Empty text is not sent, so the label starts with whatever text the platform gives it.
    if (text.Length() > 0) SetText(text);
}

bool CLxLabel::ShowsCommandStatus() const { return false; }

// The text is not kept in the object; it is read back through the property channel on every call.
CLxString CLxLabel::Text() const { return PropertyText(); }
void CLxLabel::SetText(const CLxString& text) { SetPropertyText(text); }
