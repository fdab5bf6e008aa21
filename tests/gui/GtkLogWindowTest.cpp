/** @file GtkLogWindowTest.cpp
 ** The log window on the display: ten thousand lines of a compile, scrolled to the end, each
 ** coloured by its level, and a screenshot of it (log_window.png beside the test). **/
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "CLxApplication.h"
#include "CLxGlobalVars.h"
#include "CLxLogList.h"
#include "CLxLogWindow.h"
#include "LxLogWindowSinks.h"

namespace {

// Runs GTK's loop until nothing is pending, a few times over, so that the window is mapped
// and painted.
void Settle() {
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 1000 && g_main_context_pending(nullptr); ++i) gtk_main_iteration();
        g_usleep(30000);
    }
}

struct PixelCounts {
    int red = 0;    // the error colour, or near it where the text is smoothed
    int amber = 0;  // the warning colour
    int dark = 0;   // message text
};

PixelCounts CountPixels(GdkPixbuf* shot) {
    PixelCounts counts;
    const int width = gdk_pixbuf_get_width(shot);
    const int height = gdk_pixbuf_get_height(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            const int r = p[0], g = p[1], b = p[2];
            if (r > 140 && g < 70 && b < 70) ++counts.red;
            if (r > 110 && g > 50 && g < 120 && b < 50 && r - g > 30) ++counts.amber;
            if (r < 60 && g < 60 && b < 60) ++counts.dark;
        }
    }
    return counts;
}

TEST(GtkLogWindowTest, TenThousandLinesOfACompileShowAtTheEndColouredByLevel) {
    CLxApplication application(nullptr, CLxString(u"Folian"), CLxString(u"Ovrel"));
    LxInstallLogWindowSinks();
    CLxGlobalVars& globals = CLxGlobalVars::Get();
    globals.Message("Compiling \"book.oml\"");
    for (int i = 0; i < 10000; ++i) {
        if (i % 4 == 3) {
            const LxLogPlace place{"book.oml", static_cast<uint32_t>(i + 1)};
            globals.WarningAt(place, "Should close alignment tag before switching to another");
        } else {
            globals.Message("Laying out page %d of the small font", i);
        }
    }
    const LxLogPlace place{"book.oml", 10001};
    globals.ErrorAt(place, "Illegal control code starting at \"\\Zbc\"");
    globals.ErrorAt(place, "Errors occurred while paginating the book. No output file generated.");
    CLxLogWindow* window = CLxLogWindow::Existing();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsShown());
    CLxLogList& list = window->List();
    EXPECT_EQ(list.RowCount(), 10003);
    Settle();
    EXPECT_EQ(list.TopRow(), list.LastTopRow()) << "the end of the log is in view";
    EXPECT_GT(list.VisibleRows(), 10);
    // Up to the top and back down to the end, as a user drags the scroll bar.
    list.ScrollTo(0, 0);
    Settle();
    EXPECT_EQ(list.TopRow(), 0);
    list.ScrollToEnd();
    Settle();
    EXPECT_EQ(list.TopRow(), list.LastTopRow());

    const LxRect bounds = window->OuterBounds();
    GdkWindow* root = gdk_get_default_root_window();
    const int x = std::max(bounds.x, 0);
    const int y = std::max(bounds.y, 0);
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, x, y, bounds.width, bounds.height);
    ASSERT_NE(shot, nullptr);
    GError* error = nullptr;
    EXPECT_TRUE(gdk_pixbuf_save(shot, "log_window.png", "png", &error, nullptr))
        << (error ? error->message : "");
    if (error) g_error_free(error);
    const PixelCounts counts = CountPixels(shot);
    g_object_unref(shot);
    EXPECT_GT(counts.red, 30) << "the two error lines at the end are red";
    EXPECT_GT(counts.amber, 30) << "the warnings are amber";
    EXPECT_GT(counts.dark, 300) << "the messages are black";

    LxRemoveLogWindowSinks();
    CLxLogWindow::DeleteShared();
    Settle();
}

}  // namespace
