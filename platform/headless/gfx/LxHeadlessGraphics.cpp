/** @file LxHeadlessGraphics.cpp
 ** The headless factories for fonts, drawing surfaces, images and regions. **/
#include "LxHeadlessGraphics.h"

namespace {

// Supplies the headless backend's factories. Four creators, each making a headless font, surface,
// image or region, are written into a platform factory table. That table is either one passed in,
// or the installed one, which is copied, changed and installed again. A snapshot renders a
// context's drawing into pixels and moves them into a new image.
std::unique_ptr<ILxFontImp> CreateFont(const CLxString& family, int32_t size, uint32_t style) {
    return std::make_unique<CLxHeadlessFontImp>(family, size, style);
}

std::unique_ptr<ILxGraphicsContextImp> CreateOffscreenContext(const LxSize& size) {
    return LxCreateHeadlessContext(size);
}

std::unique_ptr<ILxImageImp> CreateImage() { return std::make_unique<CLxHeadlessImageImp>(); }

std::unique_ptr<ILxRegionImp> CreateRegion() { return std::make_unique<CLxRectRegionImp>(); }

}  // namespace

void LxAddHeadlessGraphics(LxPlatformFactories& factories) {
    factories.createFont = CreateFont;
    factories.createOffscreenContext = CreateOffscreenContext;
    factories.createImage = CreateImage;
    factories.createRegion = CreateRegion;
}

void LxUseHeadlessGraphics() {
    // Starting from the installed table keeps every slot this backend does not fill.
    LxPlatformFactories factories = LxInstalledPlatform();
    LxAddHeadlessGraphics(factories);
    LxInstallPlatform(factories);
}

std::unique_ptr<CLxHeadlessGraphicsContextImp> LxCreateHeadlessContext(const LxSize& size) {
    return std::make_unique<CLxHeadlessGraphicsContextImp>(size);
}

std::unique_ptr<CLxHeadlessImageImp> LxSnapshotHeadlessContext(
    const CLxHeadlessGraphicsContextImp& context) {
    LxPixelBuffer rendered = context.Render();
    auto image = std::make_unique<CLxHeadlessImageImp>();
    // The rendered pixels are moved into the image rather than copied.
    image->Assign(rendered.size, std::move(rendered.pixels));
    return image;
}
