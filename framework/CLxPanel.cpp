/** @file CLxPanel.cpp
 ** Panels and group boxes. **/
#include "CLxPanel.h"

#include "LxControlProperties.h"

CLxPanel::CLxPanel(int32_t id, CLxContainer* parent) : CLxContainer(kLxKindPanel, id, parent) {
    // A panel is not a focus stop, so keyboard focus passes over it.
    SetAcceptsFocus(false);
}

CLxGroupbox::CLxGroupbox(int32_t id, CLxContainer* parent, const CLxString& title)
    : CLxContainer(kLxKindGroupBox, id, parent) {
    SetAcceptsFocus(false);
    // An empty title is not sent, which leaves the platform's initial title in place.
    if (title.Length() > 0) SetTitle(title);
}

CLxString CLxGroupbox::Title() const { return PropertyText(); }
void CLxGroupbox::SetTitle(const CLxString& title) { SetPropertyText(title); }
