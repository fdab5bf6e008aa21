/** @file WindowStackTest.cpp
 ** The window stack: front order, floating windows kept above, removal activating the next
 ** window, and windows that react to activation by moving others. **/
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CWindowController.h"

namespace {

// A window that writes what the stack asks of it into a shared log ("A activate").
class FakeWindow : public ILxStackWindow {
public:
    // The log is held by reference, so it must outlive the window; each test declares its log
    // before its windows.
    FakeWindow(std::string name, std::vector<std::string>& log, bool floating = false)
        : name(std::move(name)), m_log(log), m_floating(floating) {}

    bool IsFloatingWindow() const override { return m_floating; }
    bool IsWindowShown() const override { return shown; }
    // shown is set before onActivate runs, so a callback that reorders the stack already sees this
    // window as shown.
    void ActivateWindow() override {
        shown = true;
        m_log.push_back(name + " activate");
        if (onActivate) onActivate();
    }
    void RaiseWindow() override { m_log.push_back(name + " raise"); }
    void HideWindow() override {
        shown = false;
        m_log.push_back(name + " hide");
    }
    void RebuildMenus() override { m_log.push_back(name + " menus"); }

    std::string name;
    bool shown = false;
    std::function<void()> onActivate;

private:
    std::vector<std::string>& m_log;
    bool m_floating;
};

// Lists the stack entries top to bottom by name; the static_cast assumes every entry is a
// FakeWindow, which holds in these tests.
std::string Order(const CWindowController& stack) {
    std::string order;
    for (const auto& entry : stack.Stack()) {
        if (!order.empty()) order += " ";
        order += static_cast<FakeWindow*>(entry.window)->name;
    }
    return order;
}

using Log = std::vector<std::string>;

TEST(WindowStackTest, BringingToFrontActivatesAndRebuildsTheMenusOfTheFrontWindow) {
    Log log;
    CWindowController stack;
    FakeWindow a("A", log), b("B", log), c("C", log);
    EXPECT_EQ(stack.FrontWindow(), nullptr);
    EXPECT_FALSE(stack.IsTopFloating());
    // Each new regular window ends at the very front, so each is activated and then has its menus
    // rebuilt, in that order.
    stack.BringToFront(&a);
    stack.BringToFront(&b);
    stack.BringToFront(&c);
    EXPECT_EQ(Order(stack), "C B A");
    EXPECT_EQ(log,
              (Log{"A activate", "A menus", "B activate", "B menus", "C activate", "C menus"}));
    log.clear();
    // C is already the front window and still shown, so nothing is asked of any window.
    stack.BringToFront(&c);
    EXPECT_TRUE(log.empty()) << "the front window is left alone";
    stack.BringToFront(&a);
    EXPECT_EQ(Order(stack), "A C B");
    EXPECT_EQ(log, (Log{"A activate", "A menus"}));
    EXPECT_EQ(stack.FrontWindow(), &a);
    EXPECT_EQ(stack.FrontRegularWindow(), &a);
}

TEST(WindowStackTest, FloatingWindowsStayAboveTheOthers) {
    struct Case {
        const char* name;
        std::vector<const char*> broughtToFront;  // in order; F and G float
        const char* order;
        std::vector<std::string> lastLog;  // of the last bring to front
        const char* frontRegular;
    };
    // In these cases menus are rebuilt only when the window brought forward ends at the very top.
    // For "below two floating windows", B is activated and then the floating windows are raised
    // bottom first, F and then G, so G ends on top: "G F B A".
    const Case cases[] = {
        {"a window below one floating window",
         {"A", "F", "B"},
         "F B A",
         {"B activate", "F raise"},
         "B"},
        {"below two floating windows, raised bottom first",
         {"A", "F", "G", "B"},
         "G F B A",
         {"B activate", "F raise", "G raise"},
         "B"},
        {"a floating window goes on top of floating ones",
         {"A", "F", "G", "F"},
         "F G A",
         {"F activate", "F menus"},
         "A"},
        {"a window already in the stack moves below the floating ones",
         {"A", "B", "F", "A"},
         "F A B",
         {"A activate", "F raise"},
         "A"},
        {"only floating windows", {"F", "G"}, "G F", {"G activate", "G menus"}, ""},
        {"the first window under the floating ones is left alone",
         {"A", "F", "B", "B"},
         "F B A",
         {},
         "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        CWindowController stack;
        FakeWindow a("A", log), b("B", log), f("F", log, true), g("G", log, true);
        FakeWindow* windows[] = {&a, &b, &f, &g};
        // The log is cleared before each bring to front, so it ends up holding only the calls of
        // the last one.
        for (const char* name : c.broughtToFront) {
            log.clear();
            for (FakeWindow* window : windows) {
                if (window->name == name) stack.BringToFront(window);
            }
        }
        EXPECT_EQ(Order(stack), c.order);
        EXPECT_EQ(log, c.lastLog);
        // Every case brings F forward, so a floating window is always on top.
        EXPECT_TRUE(stack.IsTopFloating());
        ILxStackWindow* regular = stack.FrontRegularWindow();
        // With only floating windows there is no regular front window, which the empty name stands
        // for.
        EXPECT_EQ(regular ? static_cast<FakeWindow*>(regular)->name : "", c.frontRegular);
    }
}

TEST(WindowStackTest, RemovingTheFrontWindowActivatesTheNextAndHidesTheRemovedOne) {
    Log log;
    CWindowController stack;
    FakeWindow a("A", log), b("B", log), c("C", log);
    stack.BringToFront(&a);
    stack.BringToFront(&b);
    stack.BringToFront(&c);
    log.clear();
    // The next window is activated and has its menus rebuilt before the removed one is hidden.
    stack.Remove(&c);
    EXPECT_EQ(Order(stack), "B A");
    EXPECT_EQ(log, (Log{"B activate", "B menus", "C hide"}));
    log.clear();
    // A was not at the front, so nothing is activated; A is only hidden.
    stack.Remove(&a);  // not at the front
    EXPECT_EQ(Order(stack), "B");
    EXPECT_EQ(log, (Log{"A hide"}));
    log.clear();
    a.shown = false;
    stack.Remove(&a);  // no longer in the stack
    EXPECT_TRUE(log.empty());
    b.shown = false;  // hidden by someone else: nothing to hide
    // B is still in the stack but not shown, so no hide is asked, and as it is the last window
    // nothing is activated.
    stack.Remove(&b);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(stack.FrontWindow(), nullptr);
    EXPECT_FALSE(stack.Contains(&b));
    // Forgetting a window (it is being destroyed) asks nothing of anyone.
    stack.BringToFront(&a);
    stack.BringToFront(&b);
    log.clear();
    // Forget drops a window without calling any of its methods, and ignores a window that is not
    // in the stack.
    stack.Forget(&b);
    stack.Forget(&c);  // not in the stack
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Order(stack), "A");
}

TEST(WindowStackTest, AHiddenFrontWindowIsShownAgain) {
    Log log;
    CWindowController stack;
    FakeWindow a("A", log);
    stack.BringToFront(&a);
    a.shown = false;
    log.clear();
    // Unlike the case of a shown front window, a hidden one at the front is activated again and
    // its menus rebuilt.
    stack.BringToFront(&a);
    EXPECT_EQ(log, (Log{"A activate", "A menus"}));
    EXPECT_TRUE(a.shown);
    EXPECT_EQ(Order(stack), "A");
}

TEST(WindowStackTest, AWindowThatMovesOthersWhenActivatedFindsTheStackInOrder) {
    Log log;
    CWindowController stack;
    FakeWindow a("A", log), b("B", log), f("F", log, true);
    // Activating B brings the floating palette up, as the shell's inspector does; activating A
    // takes B away.
    b.onActivate = [&] { stack.BringToFront(&f); };
    stack.BringToFront(&a);
    stack.BringToFront(&b);
    EXPECT_EQ(Order(stack), "F B A");
    // A's activation removes B while A is being brought forward; the log shows the floating raise
    // coming after that removal, so the raise finds the stack without B.
    a.onActivate = [&] { stack.Remove(&b); };
    log.clear();
    stack.BringToFront(&a);
    EXPECT_EQ(Order(stack), "F A");
    EXPECT_EQ(log, (Log{"A activate", "B hide", "F raise"}));
}

}  // namespace
