/** @file LxGtkGraphics.cpp
 ** The GTK backend's factories for fonts, drawing surfaces, images, regions, clipboard and
 ** drag data. **/
#include "LxGtkGraphics.h"

#include "CLxGtkDragImp.h"
#include "CLxGtkFontImp.h"
#include "CLxGtkGraphicsContextImp.h"
#include "CLxGtkImageImp.h"
#include "CLxRectRegionImp.h"
#include "CLxGtkScrapImp.h"

namespace {

// Each factory builds a fresh object and hands ownership to the caller through the unique_ptr.
std::unique_ptr<ILxFontImp> CreateFont(const CLxString& family, int32_t size, uint32_t style) {
    return std::make_unique<CLxGtkFontImp>(family, size, style);
}

std::unique_ptr<ILxGraphicsContextImp> CreateOffscreenContext(const LxSize& size) {
    return std::make_unique<CLxGtkGraphicsContextImp>(size);
}

std::unique_ptr<ILxImageImp> CreateImage() { return std::make_unique<CLxGtkImageImp>(); }

// The one factory here whose object is not a CLxGtk class.
std::unique_ptr<ILxRegionImp> CreateRegion() { return std::make_unique<CLxRectRegionImp>(); }

std::unique_ptr<ILxScrapImp> CreateScrap() { return std::make_unique<CLxGtkScrapImp>(); }

std::unique_ptr<ILxDragImp> CreateDrag() { return std::make_unique<CLxGtkDragImp>(); }

}  // namespace

// Only these six slots are written, so calling this on factories already filled by another layer
// keeps its other entries.
void LxAddGtkGraphics(LxPlatformFactories& factories) {
    factories.createFont = CreateFont;
    factories.createOffscreenContext = CreateOffscreenContext;
    factories.createImage = CreateImage;
    factories.createRegion = CreateRegion;
    factories.createScrap = CreateScrap;
    factories.createDrag = CreateDrag;
}

// Passes `cr` and the optional widget straight to the context; nothing is copied or retained
// beyond what the context itself keeps.
std::unique_ptr<ILxGraphicsContextImp> LxCreateGtkDrawContext(cairo_t* cr, const LxSize& size,
                                                              GtkWidget* widget) {
    return std::make_unique<CLxGtkGraphicsContextImp>(cr, size, widget);
}
