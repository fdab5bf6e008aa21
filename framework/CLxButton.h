/** @file CLxButton.h
 ** A push button: a click sends its id as a command. **/
#pragma once

#include <cstdint>

#include "CLxComponent.h"
#include "CLxString.h"

class CLxButton : public CLxComponent {
public:
    CLxButton(int32_t id, CLxContainer* parent, const CLxString& title = CLxString());

    CLxString Text() const;
    void SetText(const CLxString& text);
    // The default button of a dialog, pressed by Return.
    bool IsDefault() const;
    void SetDefault(bool isDefault);
};
