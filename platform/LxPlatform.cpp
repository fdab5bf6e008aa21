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

// Fonts, drawing surfaces, images and regions.
namespace {

// The installed factory `slot`, stopping the program when the backend has none.
template <class Factory>
Factory GraphicsFactory(Factory slot, const char* what) {
    if (slot == nullptr) {
        std::fprintf(stderr, "folian: the installed platform backend cannot make %s\n", what);
        std::abort();
    }
    return slot;
}

}  // namespace

std::unique_ptr<ILxFontImp> ILxFontImp::Create(const CLxString& family, int32_t size,
                                               uint32_t style) {
    return GraphicsFactory(LxInstalledPlatform().createFont, "fonts")(family, size, style);
}

std::unique_ptr<ILxGraphicsContextImp> ILxGraphicsContextImp::CreateOffscreen(const LxSize& size) {
    return GraphicsFactory(LxInstalledPlatform().createOffscreenContext, "drawing surfaces")(size);
}

std::unique_ptr<ILxImageImp> ILxImageImp::Create() {
    return GraphicsFactory(LxInstalledPlatform().createImage, "images")();
}

std::unique_ptr<ILxRegionImp> ILxRegionImp::Create() {
    return GraphicsFactory(LxInstalledPlatform().createRegion, "regions")();
}
