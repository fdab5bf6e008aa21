/** @file LxCairoShapes.cpp
 ** Pixel-exact shapes on Cairo. **/
#include "LxCairoShapes.h"

#include <cstdlib>

// An empty rectangle adds nothing to the path, so a later fill leaves no mark for it.
void LxCairoAddRect(cairo_t* cr, const LxRect& rect) {
    if (!rect.IsEmpty()) cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
}

void LxCairoFillRect(cairo_t* cr, const LxRect& rect) {
    if (rect.IsEmpty()) return;
    LxCairoAddRect(cr, rect);
    cairo_fill(cr);
}

// Every rectangle joins one path and a single cairo_fill paints them all, so an empty region
// paints nothing.
void LxCairoFillRegion(cairo_t* cr, const CLxRectRegion& region) {
    for (const LxRect& rect : region.Rects()) LxCairoAddRect(cr, rect);
    cairo_fill(cr);
}

// The level 0 to 255 maps onto 0.0 to 1.0 on each channel; 128 gives about 0.502.
void LxCairoSetGrey(cairo_t* cr, uint8_t level) {
    cairo_set_source_rgb(cr, level / 255.0, level / 255.0, level / 255.0);
}

// Intersecting with copies shifted one pixel each way keeps only pixels whose four neighbours are
// all inside; subtracting that core leaves the edge. For a 4x3 rectangle the core is the 2x1 block
// at (1,1), so the edge is the other 10 pixels.
CLxRectRegion LxInnerEdge(const CLxRectRegion& region) {
    CLxRectRegion inside = region;
    const int32_t moves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& move : moves) {
        CLxRectRegion moved = region;
        moved.Offset(move[0], move[1]);
        inside.Intersect(moved);
    }
    CLxRectRegion edge = region;
    edge.Subtract(inside);
    return edge;
}

void LxCairoLine(cairo_t* cr, const LxPoint& from, const LxPoint& to) {
    // `to` itself is never covered, so equal points draw nothing.
    if (from == to) return;
    if (from.y == to.y) {
        // When the line runs left, it starts one past `to` so that `from` is included and `to` is
        // not. From (5,2) to (2,2) this gives left 3 and width 3, covering x 3 to 5.
        const int32_t left = from.x < to.x ? from.x : to.x + 1;
        LxCairoFillRect(cr, {left, from.y, std::abs(to.x - from.x), 1});
    } else if (from.x == to.x) {
        const int32_t top = from.y < to.y ? from.y : to.y + 1;
        LxCairoFillRect(cr, {from.x, top, 1, std::abs(to.y - from.y)});
    } else {
        // Slanted lines are stroked through pixel centres (the +0.5), so the one-pixel width lies
        // on whole pixels instead of straddling two.
        cairo_set_line_width(cr, 1.0);
        cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
        cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
        cairo_stroke(cr);
    }
}

void LxCairoFrameRect(cairo_t* cr, const LxRect& rect) {
    if (rect.IsEmpty()) return;
    LxCairoFillRegion(cr, LxInnerEdge(CLxRectRegion(rect)));
}

void LxCairoEdges(cairo_t* cr, const LxRect& r, bool raised) {
    if (r.IsEmpty()) return;
    const uint8_t light = 255;
    const uint8_t dark = 128;
    LxCairoSetGrey(cr, raised ? light : dark);
    LxCairoFillRect(cr, {r.x, r.y, r.width, 1});
    LxCairoFillRect(cr, {r.x, r.y, 1, r.height});
    // The second pair of strips overwrites the corner pixels it shares with the first pair.
    LxCairoSetGrey(cr, raised ? dark : light);
    LxCairoFillRect(cr, {r.x, r.Bottom() - 1, r.width, 1});
    LxCairoFillRect(cr, {r.Right() - 1, r.y, 1, r.height});
}
