// Saves what the X display shows (the whole screen, or one window by its id) as a PNG, for the
// drive scripts to check and for a person to look at.
// Usage: folian-screenshot OUTPUT.png [WINDOW-ID]
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [WINDOW-ID]\n", argv[0]);
        return 2;
    }
    if (!gdk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    GdkWindow* root = gdk_get_default_root_window();
    int x = 0, y = 0;
    int width = gdk_window_get_width(root), height = gdk_window_get_height(root);
    if (argc > 2) {
        const Window id = std::strtoul(argv[2], nullptr, 0);
        GdkWindow* window = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(), id);
        if (!window) {
            std::fprintf(stderr, "no window %s\n", argv[2]);
            return 1;
        }
        gdk_window_get_origin(window, &x, &y);
        width = gdk_window_get_width(window);
        height = gdk_window_get_height(window);
    }
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, x, y, width, height);
    if (!shot || !gdk_pixbuf_save(shot, argv[1], "png", nullptr, nullptr)) {
        std::fprintf(stderr, "cannot save %s\n", argv[1]);
        return 1;
    }
    g_object_unref(shot);
    return 0;
}
