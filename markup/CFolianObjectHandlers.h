/** @file CFolianObjectHandlers.h
 ** The application's type factory: empty image and sidebar entries for types 1000 and 1001. **/
#pragma once

#include "CLxTypeFactory.h"

class CFolianObjectHandlers : public CLxTypeFactory {
public:
    // A CFolianImageEntry for 1000, a CFolianSidebarEntry for 1001, null for anything else.
    CLxType* Create(uint32_t typeNumber) override;
};
