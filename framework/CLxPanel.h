/** @file CLxPanel.h
 ** Plain containers: the panel, and the group box with its frame and title. **/
#pragma once

#include <cstdint>

#include "CLxContainer.h"
#include "CLxString.h"

class CLxPanel : public CLxContainer {
public:
    CLxPanel(int32_t id, CLxContainer* parent);
};

// Its insets (20 at the top, 10 at the other sides) keep the children inside the frame.
class CLxGroupbox : public CLxContainer {
public:
    CLxGroupbox(int32_t id, CLxContainer* parent, const CLxString& title = CLxString());

    CLxString Title() const;
    void SetTitle(const CLxString& title);
};
