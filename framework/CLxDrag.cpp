/** @file CLxDrag.cpp
 ** Drag sources over the platform's drag. **/
#include "CLxDrag.h"

// If the platform gives no drag object, every method below does nothing: Put and Has answer false,
// and Start answers kLxDropNone.
CLxDrag::CLxDrag() : m_imp(ILxDragImp::Create()) {
    if (m_imp) m_imp->SetAllowedEffects(kLxDropCopy);
}

CLxDrag::~CLxDrag() = default;

bool CLxDrag::Put(uint32_t format, const void* data, uint32_t size) {
    return m_imp && m_imp->Put(format, data, size);
}

bool CLxDrag::Has(uint32_t format) const { return m_imp && m_imp->IsAvailable(format); }

void CLxDrag::SetAllowedEffects(int32_t effects) {
    if (m_imp) m_imp->SetAllowedEffects(effects);
}

int32_t CLxDrag::Start() { return m_imp ? m_imp->Start() : kLxDropNone; }
