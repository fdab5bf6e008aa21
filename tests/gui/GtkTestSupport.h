/** @file GtkTestSupport.h
 ** What the GTK GUI tests share: letting the display settle, finding widgets in the program's
 ** windows, and real clicks and keys through xdotool while a dialog runs its own loop. **/
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "ILxEventSink.h"
#include "LxGeometry.h"

namespace gtktest {

// Lets GTK and the X server finish what was asked (GTK applies sizes on its next frame).
void Settle(int milliseconds = 200);
// Runs the loop until `done` or about five seconds have passed; returns `done()`.
bool RunUntil(const std::function<bool()>& done);

// The first shown top-level window whose type is `typeName` (e.g. "GtkMessageDialog").
GtkWidget* ShownToplevel(const char* typeName);
// The first widget of a shown top-level window for which `match` holds.
GtkWidget* FindShown(const std::function<bool(GtkWidget*)>& match);
// The first widget under `root` for which `match` holds.
GtkWidget* FindWidget(GtkWidget* root, const std::function<bool(GtkWidget*)>& match);
// The button under `root` whose label is `label` ("_Yes").
GtkWidget* FindButton(GtkWidget* root, const char* label);
// The middle of a widget on the screen.
LxPoint ScreenCentre(GtkWidget* widget);

// Runs xdotool with `arguments` without waiting for it.
void Xdotool(const std::string& arguments);
void ClickAt(LxPoint screen);

// While the code under test runs a loop of its own (a dialog), waits for a shown top-level of
// `typeName`, then calls `act` with it once. Cancelled when the object goes.
class WhenShown {
public:
    WhenShown(const char* typeName, std::function<void(GtkWidget*)> act);
    // Waits instead for what `find` returns (non-null).
    WhenShown(std::function<GtkWidget*()> find, std::function<void(GtkWidget*)> act);
    ~WhenShown();
    bool Acted() const { return m_acted; }

private:
    static gboolean Poll(gpointer self);
    std::function<GtkWidget*()> m_find;
    std::function<void(GtkWidget*)> m_act;
    guint m_source = 0;
    int m_polls = 0;
    bool m_acted = false;
};

// Closes a shown top-level of `typeName` still up after `milliseconds`, so that a test whose
// input did not end its dialog fails instead of hanging. Cancelled when the object goes.
class CloseAfter {
public:
    CloseAfter(const char* typeName, int milliseconds);
    ~CloseAfter();

private:
    static gboolean Close(gpointer self);
    std::string m_type;
    guint m_source = 0;
};

}  // namespace gtktest
