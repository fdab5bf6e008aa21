/** @file PosixUserFolders.cpp
 ** The user's folders after the XDG base-directory rules. **/
#include "PosixUserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "CLxFile.h"

namespace {

// An environment folder counts only when it is an absolute path, as the XDG rules say.
std::string FromEnvironment(const char* name, const char* fallbackInHome) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] == '/') return value;
    return LxPosixHomeFolder() + "/" + fallbackInHome;
}

}  // namespace

std::string LxPosixHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return "/";
}

std::string LxPosixConfigFolder() { return FromEnvironment("XDG_CONFIG_HOME", ".config"); }

std::string LxPosixDataFolder() { return FromEnvironment("XDG_DATA_HOME", ".local/share"); }

LxStatus LxPosixMakeFolders(const std::string& folder) {
    CLxFile file(folder);
    if (file.IsDirectory()) return 0;
    if (file.Attributes() != 0) return kLxFileNotDirectory;  // a file or device is in the way
    const std::string parent = file.Parent();
    if (!parent.empty() && parent != folder) {
        const LxStatus status = LxPosixMakeFolders(parent);
        if (status != 0) return status;
    }
    const LxStatus status = file.CreateDirectory();
    // Another process may have made it meanwhile.
    if (status == kLxFileExists) return file.IsDirectory() ? 0 : kLxFileNotDirectory;
    return status;
}
