/** @file LxPlatform.cpp
 ** The installed factories, and the static factories of the interfaces that go through them. **/
#include "LxPlatform.h"

#include <cstdio>
#include <cstdlib>

#include "IFileImp.h"

namespace {

LxPlatformFactories& Installed() {
    static LxPlatformFactories factories;
    return factories;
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
