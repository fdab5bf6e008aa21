/** @file CLxHeadlessSystemImp.h
 ** The headless system services: the POSIX ones, with the display's slots and the clock
 ** answered from the headless screen. **/
#pragma once

#include "CLxPosixSystemImp.h"

// The work area, cursor, beep, mouse position and colour chooser are the headless screen's
// (driver-set); milliseconds since start are the virtual clock's, so that work cut into time
// slices runs the same in every test; the double-click time is always 500.
class CLxHeadlessSystemImp : public CLxPosixSystemImp {
public:
    LxRect WorkArea() const override;
    void SetCursor(int32_t cursorId) override;
    void Beep() override;
    bool ChooseColour(CLxColor& colour) override;
    uint64_t MillisecondsSinceStart() const override;
    int32_t DoubleClickTime() const override { return 500; }
    LxPoint MousePosition() const override;
};
