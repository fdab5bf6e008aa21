/** @file CLxCoreTypeFactory.cpp
 ** Creation of the core type objects from their type numbers. **/
#include "CLxCoreTypeFactory.h"

#include "CLxArray.h"
#include "CLxColor.h"
#include "CLxData.h"
#include "CLxGlobalVars.h"
#include "CLxRecord.h"
#include "CLxString.h"
#include "CLxTypeHashTable.h"
#include "CMemBuffer.h"

// Creates a new, empty core type object for each of the seven core type numbers and returns null
// for any other number. LxRegisterCoreTypes installs one such factory in the process-wide factory
// list.
CLxType* CLxCoreTypeFactory::Create(uint32_t typeNumber) {
    switch (typeNumber) {
        case kLxTypeData:
            return new CLxData();
        case kLxTypeMemBuffer:
            return new CMemBuffer();
        case kLxTypeString:
            return new CLxString();
        case kLxTypeArray:
            return new CLxArray();
        case kLxTypeRecord:
            return new CLxRecord();
        case kLxTypeHashTable:
            return new CLxTypeHashTable();
        case kLxTypeColor:
            return new CLxColor();
        default:
            return nullptr;
    }
}

// The dynamic_cast finds a core factory anywhere in the list, so repeated calls register only one.
// A new factory goes to the front of the list, which then owns it.
void LxRegisterCoreTypes() {
    CLxGlobalVars& globals = CLxGlobalVars::Get();
    for (CLxTypeFactory* factory = globals.FirstFactory(); factory; factory = factory->Next()) {
        if (dynamic_cast<CLxCoreTypeFactory*>(factory)) return;
    }
    globals.RegisterFactory(new CLxCoreTypeFactory());
}
