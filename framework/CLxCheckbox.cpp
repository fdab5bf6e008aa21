/** @file CLxCheckbox.cpp
 ** Check boxes and radio buttons. **/
#include "CLxCheckbox.h"

#include "CLxCommand.h"
#include "LxControlProperties.h"

CLxCheckbox::CLxCheckbox(int32_t id, CLxContainer* parent, const CLxString& title)
    : CLxCheckbox(kLxKindCheckbox, id, parent, title) {}

// CLxRadiobutton uses this protected constructor, passing its own kind while sharing the text and
// status behaviour.
CLxCheckbox::CLxCheckbox(int32_t kind, int32_t id, CLxContainer* parent, const CLxString& title)
    : CLxComponent(kind, id, parent) {
    if (title.Length() > 0) SetText(title);
}

CLxString CLxCheckbox::Text() const { return PropertyText(); }
void CLxCheckbox::SetText(const CLxString& text) { SetPropertyText(text); }

bool CLxCheckbox::IsChecked() const { return PropertyNumber(kLxPropGetChecked) != 0; }
void CLxCheckbox::SetChecked(bool checked) { SetPropertyNumber(kLxPropSetChecked, checked); }

void CLxCheckbox::UpdateStatus() {
    // A box that does not show command status keeps whatever enabled and checked state the program
    // set on it.
    if (!ShowsCommandStatus()) return;
    // A new command carrying this box's id is sent as a status query. Whatever the handlers write
    // into enabled and checked is then copied onto the box.
    CLxCommand command(Id());
    SendMessage(kLxMsgCommandStatus, &command);
    Enable(command.enabled);
    SetChecked(command.checked);
}

// Only the kind differs from a check box; text, checked state and status updates are inherited.
CLxRadiobutton::CLxRadiobutton(int32_t id, CLxContainer* parent, const CLxString& title)
    : CLxCheckbox(kLxKindRadioButton, id, parent, title) {}
