/** @file CLxCheckbox.h
 ** Check boxes and radio buttons: a click sends the id as a command, and the status update
 ** shows the command's checked state. **/
#pragma once

#include <cstdint>

#include "CLxComponent.h"
#include "CLxString.h"

class CLxCheckbox : public CLxComponent {
public:
    CLxCheckbox(int32_t id, CLxContainer* parent, const CLxString& title = CLxString());

    CLxString Text() const;
    void SetText(const CLxString& text);
    bool IsChecked() const;
    void SetChecked(bool checked);

    // Enables the box as the status query answers and copies its checked byte into the box.
    void UpdateStatus() override;

protected:
    CLxCheckbox(int32_t kind, int32_t id, CLxContainer* parent, const CLxString& title);
};

// Shown as a radio button; the program checks one of a group through the status update.
class CLxRadiobutton : public CLxCheckbox {
public:
    CLxRadiobutton(int32_t id, CLxContainer* parent, const CLxString& title = CLxString());
};
