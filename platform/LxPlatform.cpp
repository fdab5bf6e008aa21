/** @file LxPlatform.cpp
 ** The installed factories, and the static factories of the interfaces that go through them. **/
#include "LxPlatform.h"

#include <cstdio>
#include <cstdlib>

#include "IFileImp.h"
#include "ILxFontImp.h"
#include "ILxGraphicsContextImp.h"
#include "ILxImageImp.h"
#include "ILxRegionImp.h"
#include "ILxSystemImp.h"
#include "IPrefsImp.h"

namespace {

LxPlatformFactories& Installed() {
    static LxPlatformFactories factories;
    return factories;
}

// The installed factory `slot`, stopping the program when the backend has none.
template <class Factory>
Factory Required(Factory slot, const char* what) {
    if (slot == nullptr) {
        std::fprintf(stderr, "folian: the installed platform backend makes no %s\n", what);
        std::abort();
    }
    return slot;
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
    return Required(LxInstalledPlatform().createPrefs, "preference store")(storeName);
}

std::unique_ptr<ILxSystemImp> ILxSystemImp::Create() {
    return Required(LxInstalledPlatform().createSystem, "system services")();
}

std::unique_ptr<ILxFontImp> ILxFontImp::Create(const CLxString& family, int32_t size,
                                               uint32_t style) {
    return Required(LxInstalledPlatform().createFont, "fonts")(family, size, style);
}

std::unique_ptr<ILxGraphicsContextImp> ILxGraphicsContextImp::CreateOffscreen(const LxSize& size) {
    return Required(LxInstalledPlatform().createOffscreenContext, "drawing surfaces")(size);
}

std::unique_ptr<ILxImageImp> ILxImageImp::Create() {
    return Required(LxInstalledPlatform().createImage, "images")();
}

std::unique_ptr<ILxRegionImp> ILxRegionImp::Create() {
    return Required(LxInstalledPlatform().createRegion, "regions")();
}
