/** @file LxPlatform.cpp
 ** The installed factories, and the static factories of the interfaces that go through them. **/
#include "LxPlatform.h"

#include <cstdio>
#include <cstdlib>

#include "IFileImp.h"
#include "ILxSystemImp.h"
#include "IPrefsImp.h"

namespace {

LxPlatformFactories& Installed() {
    static LxPlatformFactories factories;
    return factories;
}

[[noreturn]] void StopMissing(const char* what) {
    std::fprintf(stderr, "folian: the installed platform backend makes no %s\n", what);
    std::abort();
}

}  // namespace

void LxInstallPlatform(const LxPlatformFactories& factories) { Installed() = factories; }

const LxPlatformFactories& LxInstalledPlatform() {
    const LxPlatformFactories& factories = Installed();
    if (factories.createFile == nullptr) {
        std::fputs("folian: no platform backend was installed before its first use\n", stderr);
        std::abort();
    }
    return factories;
}

std::unique_ptr<IFileImp> IFileImp::Create(const std::string& path) {
    return LxInstalledPlatform().createFile(path);
}

std::unique_ptr<IPrefsImp> IPrefsImp::Create(const CLxString& storeName) {
    const LxPlatformFactories& factories = LxInstalledPlatform();
    if (factories.createPrefs == nullptr) StopMissing("preference store");
    return factories.createPrefs(storeName);
}

std::unique_ptr<ILxSystemImp> ILxSystemImp::Create() {
    const LxPlatformFactories& factories = LxInstalledPlatform();
    if (factories.createSystem == nullptr) StopMissing("system services");
    return factories.createSystem();
}
