// Draws the editor's program icon with Cairo at the usual desktop sizes: an open book on a
// rounded blue tile, the left page ruled with lines of text and the right page with a pen.
// Build and run from the repository root:
//   g++ -std=c++20 tools/make_app_icon.cpp $(pkg-config --cflags --libs cairo) -o /tmp/icon
//   /tmp/icon resources/icons
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Everything is drawn on a 64-unit grid scaled to the icon's size.
void Draw(cairo_t* cr, int size) {
    cairo_scale(cr, size / 64.0, size / 64.0);
    RoundedRect(cr, 2, 2, 60, 60, 12);
    cairo_pattern_t* tile = cairo_pattern_create_linear(0, 2, 0, 62);
    cairo_pattern_add_color_stop_rgb(tile, 0, 0.22, 0.47, 0.80);
    cairo_pattern_add_color_stop_rgb(tile, 1, 0.11, 0.29, 0.58);
    cairo_set_source(cr, tile);
    cairo_fill(cr);
    cairo_pattern_destroy(tile);

    // The two pages, meeting at the spine.
    cairo_set_source_rgb(cr, 0.98, 0.97, 0.93);
    cairo_move_to(cr, 32, 18);
    cairo_curve_to(cr, 24, 13, 16, 13, 9, 15);
    cairo_line_to(cr, 9, 49);
    cairo_curve_to(cr, 16, 47, 24, 47, 32, 52);
    cairo_curve_to(cr, 40, 47, 48, 47, 55, 49);
    cairo_line_to(cr, 55, 15);
    cairo_curve_to(cr, 48, 13, 40, 13, 32, 18);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.52);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 32, 18);
    cairo_line_to(cr, 32, 52);
    cairo_stroke(cr);

    // Lines of text on the left page (fewer at the small sizes, so they stay apart).
    const int lines = size < 32 ? 3 : 5;
    const double step = 24.0 / lines;
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.28);
    cairo_set_line_width(cr, size < 32 ? 2.6 : 1.8);
    for (int i = 0; i < lines; ++i) {
        const double y = 22 + i * step;
        cairo_move_to(cr, 13, y);
        cairo_line_to(cr, i == lines - 1 ? 22 : 28, y);
    }
    cairo_stroke(cr);

    // A pen across the right page.
    cairo_save(cr);
    cairo_translate(cr, 44, 33);
    cairo_rotate(cr, -M_PI / 4);
    cairo_set_source_rgb(cr, 0.90, 0.45, 0.12);
    cairo_rectangle(cr, -3, -14, 6, 22);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.28);
    cairo_move_to(cr, -3, 8);
    cairo_line_to(cr, 3, 8);
    cairo_line_to(cr, 0, 14);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    for (int size : kSizes) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        Draw(cr, size);
        cairo_destroy(cr);
        const std::string path = folder + "/folian-" + std::to_string(size) + ".png";
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            cairo_surface_destroy(surface);
            return 1;
        }
        cairo_surface_destroy(surface);
    }
    return 0;
}
