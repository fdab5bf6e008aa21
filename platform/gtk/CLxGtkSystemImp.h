/** @file CLxGtkSystemImp.h
 ** System services with a display: the POSIX services plus GDK's work area, cursors, beep,
 ** pointer, the colour chooser and the theme's colours. **/
#pragma once

#include "CLxPosixSystemImp.h"

class CLxGtkSystemImp : public CLxPosixSystemImp {
public:
    LxRect WorkArea() const override;
    void SetCursor(int32_t cursorId) override;
    void Beep() override;
    bool ChooseColour(CLxColor& colour) override;
    LxPoint MousePosition() const override;
    CLxColor SystemColour(int32_t colourId) const override;
};
