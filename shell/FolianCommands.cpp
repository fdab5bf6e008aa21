/** @file FolianCommands.cpp
 ** The file types the editor opens. **/
#include "FolianCommands.h"

#include <strings.h>

#include <cstring>

bool FolianHasOpenExtension(const char* path) {
    const size_t length = std::strlen(path);
    for (const char* extension : kFolianOpenExtensions) {
        const size_t n = std::strlen(extension);
        // Requiring length > n means a bare ending such as ".oml", with no name before it, never
        // matches.
        if (length > n && strcasecmp(path + length - n, extension) == 0) {
            return true;
        }
    }
    return false;
}
