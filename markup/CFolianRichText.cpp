/** @file CFolianRichText.cpp
 ** The document view's tables and magnification. **/
#include "CFolianRichText.h"

#include <algorithm>

CFolianRichText::CFolianRichText(int32_t id, CLxContainer* parent) : CLxRichText(id, parent) {}

CFolianRichText::~CFolianRichText() {
    // The objects are disposed of while the tables they are counted in still exist.
    while (!m_objects.IsEnd(m_objects.First())) DisposeObject(m_objects.First());
}

void CFolianRichText::SetMagnification(int32_t magnification) {
    m_magnification = std::max(1, magnification);
}

void CFolianRichText::Draw(ILxGraphicsContextImp& context, const LxRect& area) {
    CLxRichText::Draw(context, area);
    if (m_viewFollower) m_viewFollower();
}
