// Draws the editor's tool-bar images as two PNG strips (16 and 32 pixels a side) with Cairo.
// Each image is drawn on a 16-unit grid at the strip's scale (hinted and unblended at 16 pixels);
// what it covers is solid and the rest is the mask colour, magenta, which the tool bar shows
// transparent.
// Build and run from the repository root:
//   g++ -std=c++20 tools/make_toolbar_images.cpp $(pkg-config --cflags --libs cairo) -o /tmp/m
//   /tmp/m resources/toolbar
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr uint32_t kMask = 0xFF00FF;  // the background the tool bar makes transparent
constexpr int kGrid = 16;             // the images' side in units
constexpr int kImages = 15;           // cell n shows image resource 6001 + n (6011 is unused)

struct Ink {
    double red, green, blue;
};
constexpr Ink kText{0.13, 0.13, 0.13};
constexpr Ink kMarker{0.13, 0.38, 0.75};  // the indent markers

void Use(cairo_t* cr, const Ink& ink) { cairo_set_source_rgb(cr, ink.red, ink.green, ink.blue); }

// A letter centred in the cell, `size` units high, its baseline at `baseline`.
void Letter(cairo_t* cr, const char* text, const char* family, cairo_font_slant_t slant,
            cairo_font_weight_t weight, double size, double baseline) {
    cairo_select_font_face(cr, family, slant, weight);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    Use(cr, kText);
    cairo_move_to(cr, (kGrid - extents.width) / 2 - extents.x_bearing, baseline);
    cairo_show_text(cr, text);
}

// A line of text as a bar one unit high, from x to x + width, at row y.
void Bar(cairo_t* cr, double x, double y, double width) {
    Use(cr, kText);
    cairo_rectangle(cr, x, y, width, 1);
    cairo_fill(cr);
}

// A small triangle pointing right, its tip at (x, y + 1.5): where an indent starts.
void Marker(cairo_t* cr, double x, double y) {
    Use(cr, kMarker);
    cairo_move_to(cr, x - 3, y);
    cairo_line_to(cr, x, y + 1.5);
    cairo_line_to(cr, x - 3, y + 3);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Five lines of text for the alignment and indent images: left edge and width of each.
void Lines(cairo_t* cr, const double (&lines)[5][2]) {
    for (int row = 0; row < 5; ++row) Bar(cr, lines[row][0], 2 + row * 3, lines[row][1]);
}

void Draw(cairo_t* cr, int image) {
    const char* sans = "DejaVu Sans";
    switch (image) {
        case 0:  // 6001 Normal: the letter at the normal size
            Letter(cr, "A", sans, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL, 12, 13);
            break;
        case 1:  // 6002 Small
            Letter(cr, "A", sans, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL, 8, 12);
            break;
        case 2:  // 6003 Bold
            Letter(cr, "B", sans, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD, 13, 13);
            break;
        case 3:  // 6004 Large
            Letter(cr, "A", sans, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL, 17, 15);
            break;
        case 4:  // 6005 Italic
            Letter(cr, "I", "DejaVu Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD, 13,
                   13);
            break;
        case 5:  // 6006 Underline: the letter over a line
            Letter(cr, "U", sans, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL, 12, 11);
            Bar(cr, 3, 13, 10);
            break;
        case 6:  // 6007 Overstrike: the letter with a line through it
            Letter(cr, "S", sans, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL, 12, 13);
            Bar(cr, 2, 8, 12);
            break;
        case 7: {  // 6008 Align Left
            const double lines[5][2] = {{2, 12}, {2, 8}, {2, 11}, {2, 7}, {2, 10}};
            Lines(cr, lines);
            break;
        }
        case 8: {  // 6009 Center
            const double lines[5][2] = {{2, 12}, {4, 8}, {3, 10}, {5, 6}, {3, 10}};
            Lines(cr, lines);
            break;
        }
        case 9: {  // 6010 Align Right
            const double lines[5][2] = {{2, 12}, {6, 8}, {3, 11}, {7, 7}, {4, 10}};
            Lines(cr, lines);
            break;
        }
        case 10:  // 6011 has no button
            break;
        case 11: {  // 6012 No Indent: every line from the left edge
            const double lines[5][2] = {{1, 14}, {1, 14}, {1, 14}, {1, 14}, {1, 10}};
            Lines(cr, lines);
            break;
        }
        case 12: {  // 6013 Block Indent: every line indented
            const double lines[5][2] = {{6, 9}, {6, 9}, {6, 9}, {6, 9}, {6, 6}};
            Lines(cr, lines);
            Marker(cr, 4, 7);
            break;
        }
        case 13: {  // 6014 Body Indent: the first line out, the body indented
            const double lines[5][2] = {{1, 14}, {6, 9}, {6, 9}, {6, 9}, {6, 6}};
            Lines(cr, lines);
            Marker(cr, 4, 7);
            break;
        }
        case 14: {  // 6015 First Line Indent: the first line in, the body out
            const double lines[5][2] = {{6, 9}, {1, 14}, {1, 14}, {1, 14}, {1, 10}};
            Lines(cr, lines);
            Marker(cr, 4, 1);
            break;
        }
        default:
            break;
    }
}

// Draws the strip at `scale` device pixels a unit and writes it with the mask colour behind.
bool WriteStrip(const std::string& path, int scale) {
    const int side = kGrid * scale;
    cairo_surface_t* ink = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side * kImages, side);
    cairo_t* cr = cairo_create(ink);
    if (scale == 1) {
        // At 16 pixels hinted, unblended shapes read better than blended ones cut in half.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
    }
    for (int image = 0; image < kImages; ++image) {
        cairo_save(cr);
        cairo_translate(cr, image * side, 0);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, kGrid, kGrid);
        cairo_clip(cr);
        Draw(cr, image);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(ink);

    // Coverage of one half or more is solid ink; the rest is the mask. The tool bar cuts the
    // mask colour out exactly, so no blend of ink and magenta may be left at the edges.
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side * kImages, side);
    const unsigned char* from = cairo_image_surface_get_data(ink);
    unsigned char* to = cairo_image_surface_get_data(strip);
    const int fromStride = cairo_image_surface_get_stride(ink);
    const int toStride = cairo_image_surface_get_stride(strip);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side * kImages; ++x) {
            uint32_t pixel = *reinterpret_cast<const uint32_t*>(from + y * fromStride + x * 4);
            uint32_t alpha = pixel >> 24;
            uint32_t out = kMask;
            if (alpha >= 128) {
                // Cairo's pixels are premultiplied; the solid ink is the colour undone.
                uint32_t red = ((pixel >> 16) & 0xFF) * 255 / alpha;
                uint32_t green = ((pixel >> 8) & 0xFF) * 255 / alpha;
                uint32_t blue = (pixel & 0xFF) * 255 / alpha;
                out = (red << 16) | (green << 8) | blue;
                if (out == kMask) out = 0xFE00FE;  // never the mask itself
            }
            *reinterpret_cast<uint32_t*>(to + y * toStride + x * 4) = 0xFF000000u | out;
        }
    }
    cairo_surface_mark_dirty(strip);
    bool written = cairo_surface_write_to_png(strip, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(strip);
    cairo_surface_destroy(ink);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_toolbar_images FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int scale : {1, 2}) {
        std::string path = folder + "/toolbar-" + std::to_string(kGrid * scale) + ".png";
        if (!WriteStrip(path, scale)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
