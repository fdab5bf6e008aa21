/** @file CFolianObjectHandlers.cpp
 ** The application's type factory. **/
#include "CFolianObjectHandlers.h"

#include "CFolianImageEntry.h"
#include "CFolianSidebarEntry.h"

// Maps the type number to a newly allocated, empty entry of the matching class; any number other
// than the two known types gives null.
CLxType* CFolianObjectHandlers::Create(uint32_t typeNumber) {
    switch (typeNumber) {
        case kFolianTypeImageEntry:
            return new CFolianImageEntry();
        case kFolianTypeSidebarEntry:
            return new CFolianSidebarEntry();
        default:
            return nullptr;
    }
}
