/** @file LxCairoShapes.h
 ** The pixel-exact shapes both Cairo backends draw: rectangles, regions, one-pixel lines and
 ** frames, plain raised and sunken edges. **/
#pragma once

#include <cairo.h>

#include <cstdint>

#include "CLxRectRegion.h"
#include "LxGeometry.h"

void LxCairoAddRect(cairo_t* cr, const LxRect& rect);
void LxCairoFillRect(cairo_t* cr, const LxRect& rect);
void LxCairoFillRegion(cairo_t* cr, const CLxRectRegion& region);
void LxCairoSetGrey(cairo_t* cr, uint8_t level);

// The pixels of the region that have a neighbour (left, right, above or below) outside it.
CLxRectRegion LxInnerEdge(const CLxRectRegion& region);

// A one-pixel line covering the pixels from `from` up to, not including, `to`, in the source.
void LxCairoLine(cairo_t* cr, const LxPoint& from, const LxPoint& to);
// A one-pixel frame on the inside edge of the rectangle.
void LxCairoFrameRect(cairo_t* cr, const LxRect& rect);
// Plain edges: white on the top and left of a raised frame, grey on its bottom and right; the
// other way round for a sunken one.
void LxCairoEdges(cairo_t* cr, const LxRect& rect, bool raised);
