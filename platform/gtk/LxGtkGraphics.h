/** @file LxGtkGraphics.h
 ** The GTK backend's fonts, drawing surfaces, images, regions, clipboard and drag data: the one
 ** header of its drawing side that the rest of the GTK backend and programs include. **/
#pragma once

#include <cairo.h>

#include <memory>

#include "ILxGraphicsContextImp.h"
#include "LxPlatform.h"

typedef struct _GtkWidget GtkWidget;

// Fills the font, offscreen-context, image, region, clipboard and drag slots of `factories`,
// leaving the others as they are; LxUseGtkPlatform() calls it. Fonts, offscreen contexts,
// images and regions work without a display; the clipboard and drags need GTK initialised.
void LxAddGtkGraphics(LxPlatformFactories& factories);

// A graphics context drawing into `cr`, as a widget's "draw" signal hands it: coordinate (0, 0)
// is the user-space origin `cr` has now, and `size` the area it may draw (the widget's
// allocation). `widget`, when given, supplies the style context for themed parts. The context
// borrows `cr`: it must not outlive the draw handler.
std::unique_ptr<ILxGraphicsContextImp> LxCreateGtkDrawContext(cairo_t* cr, const LxSize& size,
                                                              GtkWidget* widget = nullptr);
