/** @file CLxHeadlessFontImp.h
 ** The headless backend's font: the request it was made for, measured by LxHeadlessFonts.h. **/
#pragma once

#include "ILxFontImp.h"
#include "LxHeadlessFonts.h"

class CLxHeadlessFontImp : public ILxFontImp {
public:
    CLxHeadlessFontImp(const CLxString& family, int32_t size, uint32_t style)
        : m_family(family),
          m_size(size),
          m_style(style),
          m_face(LxHeadlessFaceFor(family, size, style)) {}

    const CLxString& Family() const override { return m_family; }
    int32_t Size() const override { return m_size; }
    uint32_t Style() const override { return m_style; }

    const LxHeadlessFace& Face() const { return m_face; }

private:
    CLxString m_family;
    int32_t m_size;
    uint32_t m_style;
    LxHeadlessFace m_face;
};
