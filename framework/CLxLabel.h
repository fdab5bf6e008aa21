/** @file CLxLabel.h
 ** Static text. **/
#pragma once

#include <cstdint>

#include "CLxComponent.h"
#include "CLxString.h"

class CLxLabel : public CLxComponent {
public:
    CLxLabel(int32_t id, CLxContainer* parent, const CLxString& text = CLxString());

    // Static text sends no command: its status is never asked.
    bool ShowsCommandStatus() const override;

    CLxString Text() const;
    void SetText(const CLxString& text);
};
