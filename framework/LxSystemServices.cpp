/** @file LxSystemServices.cpp
 ** The program's system services, with a stand-in before the application makes its own. **/
#include "LxSystemServices.h"

#include <memory>

#include "CLxGlobalVars.h"
#include "ILxSystemImp.h"

ILxSystemImp& LxSystemServices() {
    if (ILxSystemImp* system = CLxGlobalVars::Get().System()) return *system;
    static std::unique_ptr<ILxSystemImp> own = ILxSystemImp::Create();
    return *own;
}
