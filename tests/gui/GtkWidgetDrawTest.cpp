/** @file GtkWidgetDrawTest.cpp
 ** A widget's draw handler painting through the graphics context: fills, device-font text,
 ** scrolling within the widget's surface and themed parts land where asked. **/
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "LxGtkGraphics.h"

namespace {

struct Painted {
    bool themed = false;
    bool called = false;
    int32_t textWidth = 0;
};

gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* painted = static_cast<Painted*>(data);
    painted->called = true;
    const LxSize size{gtk_widget_get_allocated_width(widget),
                      gtk_widget_get_allocated_height(widget)};
    std::unique_ptr<ILxGraphicsContextImp> context = LxCreateGtkDrawContext(cr, size, widget);
    context->SetPenColour(CLxColor(255, 255, 255));
    context->FillRect({0, 0, size.width, size.height});
    context->SetPenColour(CLxColor(200, 0, 0));
    context->FillRect({10, 5, 20, 10});
    // The square moved right by 40 within the widget's own surface.
    auto exposed = ILxRegionImp::Create();
    context->ScrollRect({0, 0, 100, 40}, 40, 0, *exposed);
    auto font = ILxFontImp::Create(CLxString(u"OvrelText9"), 18, 0);
    context->SetFont(font.get());
    context->SetPenColour(CLxColor(0, 0, 160));
    const std::u16string text = u"WWW";
    painted->textWidth = context->MeasureText(text.data(), 3).width;
    context->DrawText({10, 70}, text.data(), 3);
    painted->themed = context->DrawThemedPart(LxThemePart::PushButton, 0, {120, 10, 60, 30});
    return TRUE;
}

// The widget's pixels as 0x00RRGGBB, read from an image surface the window is painted into.
class Snapshot {
public:
    explicit Snapshot(cairo_surface_t* window) {
        const int width = 300;
        const int height = 100;
        m_image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(m_image);
        cairo_set_source_surface(cr, window, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(m_image);
    }
    ~Snapshot() { cairo_surface_destroy(m_image); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    uint32_t At(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(m_image);
        const int stride = cairo_image_surface_get_stride(m_image);
        return reinterpret_cast<const uint32_t*>(data + stride * y)[x] & 0xFFFFFF;
    }

private:
    cairo_surface_t* m_image;
};

TEST(GtkWidgetDrawTest, ADrawingAreaPaintsThroughTheContext) {
    GtkWidget* window = gtk_offscreen_window_new();
    // The border puts the drawing area away from the window's corner, so the context must
    // keep to the user space the draw handler gets.
    constexpr int kBorder = 7;
    gtk_container_set_border_width(GTK_CONTAINER(window), kBorder);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 300 - 2 * kBorder, 100 - 2 * kBorder);
    gtk_container_add(GTK_CONTAINER(window), area);
    Painted painted;
    g_signal_connect(area, "draw", G_CALLBACK(OnDraw), &painted);
    gtk_widget_show_all(window);
    while (!painted.called || gtk_events_pending()) gtk_main_iteration();

    Snapshot pixels(gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(window)));
    const int o = kBorder;
    EXPECT_EQ(pixels.At(o + 50, o + 5), 0xC80000u) << "the square moved by the scroll";
    EXPECT_EQ(pixels.At(o + 69, o + 14), 0xC80000u);
    EXPECT_EQ(pixels.At(o + 70, o + 14), 0xFFFFFFu);
    EXPECT_EQ(pixels.At(o + 49, o + 5), 0xFFFFFFu) << "white moved over the square's old place";

    // Device-font text inks inside its advances only.
    int inkLeft = 1000;
    int inkRight = -1;
    for (int y = o + 40; y < o + 80; ++y) {
        for (int x = o; x < o + 110; ++x) {
            if (pixels.At(x, y) != 0xFFFFFFu) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    ASSERT_GE(inkRight, 0) << "the text drew something";
    EXPECT_GE(inkLeft, o + 10);
    EXPECT_LT(inkRight, o + 10 + painted.textWidth);

    EXPECT_TRUE(painted.themed) << "with a display, parts are drawn by the theme";
    bool varied = false;
    const uint32_t corner = pixels.At(o + 150, o + 25);
    for (int y = o + 10; y < o + 40 && !varied; ++y) {
        for (int x = o + 120; x < o + 180; ++x) varied = varied || pixels.At(x, y) != corner;
    }
    EXPECT_TRUE(varied) << "the themed button has edges";
    gtk_widget_destroy(window);
}

}  // namespace
