/** @file CLxCustomControl.cpp
 ** Custom controls: a drawing surface of the platform. **/
#include "CLxCustomControl.h"

#include "LxControlProperties.h"

CLxCustomControl::CLxCustomControl(int32_t id, CLxContainer* parent)
    : CLxContainer(kLxKindCustom, id, parent) {}

CLxCustomControl::~CLxCustomControl() = default;
