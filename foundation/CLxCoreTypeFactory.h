/** @file CLxCoreTypeFactory.h
 ** The factory of the seven core types, and the helper that registers it once. **/
#pragma once

#include <cstdint>

#include "CLxTypeFactory.h"

class CLxCoreTypeFactory : public CLxTypeFactory {
public:
    // An empty CLxData, CMemBuffer, CLxString, CLxArray, CLxRecord, CLxTypeHashTable or CLxColor
    // for the type numbers 1 to 7.
    CLxType* Create(uint32_t typeNumber) override;
};

// Registers a CLxCoreTypeFactory with CLxGlobalVars unless one is already in its list.
void LxRegisterCoreTypes();
