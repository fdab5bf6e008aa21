/** @file GtkDragTest.cpp
 ** Dragging data out of this program: nothing starts without a held button; with one, the
 ** data reaches a GTK drop target and the target's choice among the allowed effects comes back. **/
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/wait.h>

#include <string>

#include "CLxGtkDragImp.h"
#include "ILxScrapImp.h"

namespace {

struct Dropped {
    CLxGtkDragImp data;
    bool received = false;
};

void OnReceived(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* selection, guint, guint,
                gpointer data) {
    auto* dropped = static_cast<Dropped*>(data);
    dropped->received = dropped->data.TakeSelection(selection);
}

// Runs a command and waits for it while GTK's main loop runs.
void RunWaiting(const std::string& command) {
    gint status = 0;
    GError* error = nullptr;
    const gchar* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    GPid pid = 0;
    ASSERT_TRUE(g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr,
                              G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, &error));
    bool done = false;
    struct Wait {
        bool* done;
        gint* status;
    } wait{&done, &status};
    g_child_watch_add(
        pid,
        [](GPid, gint result, gpointer data) {
            *static_cast<Wait*>(data)->done = true;
            *static_cast<Wait*>(data)->status = result;
        },
        &wait);
    while (!done) g_main_context_iteration(nullptr, TRUE);
    g_spawn_close_pid(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
}

// Moves the pointer and lets go, started from the first idle moment of the drag's own loop, so
// that the drag has begun before the button is released.
void DriveOnceDragging(const std::string& script) {
    auto* copy = new std::string(script);
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* command = static_cast<std::string*>(data);
            const gchar* argv[] = {"/bin/sh", "-c", command->c_str(), nullptr};
            if (!g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT,
                               nullptr, nullptr, nullptr, nullptr)) {
                ADD_FAILURE() << "cannot start " << *command;
            }
            delete command;
            return G_SOURCE_REMOVE;
        },
        copy);
}

TEST(GtkDragTest, WithoutAHeldButtonNothingStarts) {
    CLxGtkDragImp drag;
    ASSERT_TRUE(drag.Put(kLxScrapUnicodeText, u"x", 2));
    EXPECT_EQ(drag.Start(), kLxDropNone);
    EXPECT_EQ(drag.Effect(), kLxDropNone);
}

TEST(GtkDragTest, DraggedTextReachesADropTarget) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_move(GTK_WINDOW(window), 100, 100);
    GtkWidget* target = gtk_drawing_area_new();
    gtk_widget_set_size_request(target, 200, 100);
    gtk_container_add(GTK_CONTAINER(window), target);
    GtkTargetList* targets = CLxGtkDragImp::DropTargets();
    gtk_drag_dest_set(target, GTK_DEST_DEFAULT_ALL, nullptr, 0,
                      static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    gtk_drag_dest_set_target_list(target, targets);
    gtk_target_list_unref(targets);
    Dropped dropped;
    g_signal_connect(target, "drag-data-received", G_CALLBACK(OnReceived), &dropped);
    gtk_widget_show_all(window);
    while (!gtk_widget_get_mapped(target) || gtk_events_pending()) gtk_main_iteration();
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(gtk_widget_get_window(target), &x, &y);

    // The button goes down away from the target; a helper moves over the target and lets go
    // while the drag runs.
    RunWaiting("xdotool mousemove 20 20 mousedown 1");
    DriveOnceDragging("sleep 0.2; xdotool mousemove " + std::to_string(x + 50) + " " +
                      std::to_string(y + 50) + "; sleep 0.3; xdotool mousemove " +
                      std::to_string(x + 60) + " " + std::to_string(y + 55) +
                      "; sleep 0.3; xdotool mouseup 1");
    CLxGtkDragImp drag;
    const std::u16string text = u"dragged \u2660";
    ASSERT_TRUE(drag.Put(kLxScrapUnicodeText, text.data(), static_cast<uint32_t>(text.size() * 2)));
    drag.SetAllowedEffects(kLxDropCopy);
    EXPECT_EQ(drag.Start(), kLxDropCopy);
    EXPECT_EQ(drag.Effect(), kLxDropCopy);
    while (gtk_events_pending()) gtk_main_iteration();
    ASSERT_TRUE(dropped.received);
    CMemBuffer data;
    ASSERT_TRUE(dropped.data.Get(kLxScrapText, data));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.Data()), data.Size()), "dragged \x90");
    gtk_widget_destroy(window);
}

TEST(GtkDragTest, ADropOnNoTargetChoosesNoEffect) {
    RunWaiting("xdotool mousemove 20 20 mousedown 1");
    DriveOnceDragging("sleep 0.2; xdotool mousemove 40 30; sleep 0.3; xdotool mouseup 1");
    CLxGtkDragImp drag;
    ASSERT_TRUE(drag.Put(kLxScrapText, "x", 1));
    EXPECT_EQ(drag.Start(), kLxDropNone);
}

}  // namespace
