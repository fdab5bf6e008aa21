/** @file ComponentTest.cpp
 ** Components and containers: children and layouts, timers, posted messages, cursors,
 ** capture, context menus, painting and spacing units. **/
#include <memory>
#include <string>
#include <vector>

#include "CLxButton.h"
#include "CLxContextMenu.h"
#include "CLxCustomControl.h"
#include "CLxImagePanel.h"
#include "CLxLabel.h"
#include "CLxPanel.h"
#include "ComponentFixture.h"
#include "ILxSystemImp.h"
#include "LxHeadlessGraphics.h"
#include "LxHeadlessMetrics.h"

namespace {

using TimerTest = ComponentTest;
using CursorTest = ComponentTest;
using MouseTest = ComponentTest;
using PaintTest = ComponentTest;

// A layout that records what its container tells it and places every child at one rectangle.
class RecordingLayout : public ILxLayout {
public:
    // Holds the caller's log by reference, so the log must outlive the layout; ContainerTest keeps
    // its logs as fixture members, which are destroyed only after TearDown has deleted the window
    // and with it the layouts.
    explicit RecordingLayout(std::vector<std::string>& log) : m_log(log) {}
    // Logs "deleted" so a test can see when a container drops or replaces this layout.
    ~RecordingLayout() override { m_log.push_back("deleted"); }

    // Logs "add <id>", or "add <id> at <value>" when a constraint is given; for id 20 with
    // constraint 2 the entry is "add 20 at 2".
    void AddComponent(CLxComponent* component, const int32_t* constraint) override {
        m_log.push_back("add " + std::to_string(component->Id()) +
                        (constraint ? " at " + std::to_string(*constraint) : ""));
    }
    void RemoveComponent(CLxComponent* component) override {
        m_log.push_back("remove " + std::to_string(component->Id()));
    }
    // Places child i at x = 5 + 20 * i, y 6, size 15 by 10, so the first child lands at {5, 6, 15,
    // 10} and a second at {25, 6, 15, 10}.
    void LayoutContainer(CLxContainer& container) override {
        m_log.push_back("layout");
        for (int32_t i = 0; i < container.ChildCount(); ++i)
            container.ChildAt(i)->SetBounds({5 + i * 20, 6, 15, 10});
    }
    // Fixed sizes that differ from each other let a test tell the layout's answer from the
    // platform's.
    LxSize MinimumSize(CLxContainer&) override { return {11, 12}; }
    LxSize PreferredSize(CLxContainer&) override { return {21, 22}; }
    // Unbounded in width but capped at 32 in height.
    LxSize MaximumSize(CLxContainer&) override { return {kLxUnbounded, 32}; }

private:
    std::vector<std::string>& m_log;
};

// A label that counts its deletions.
class CountedLabel : public CLxLabel {
public:
    // Pushes its id into the shared vector when destroyed, so a test can read the order in which a
    // container deletes its children.
    CountedLabel(int32_t id, CLxContainer* parent, std::vector<int32_t>& deleted)
        : CLxLabel(id, parent), m_deleted(deleted) {}
    ~CountedLabel() override { m_deleted.push_back(Id()); }

private:
    std::vector<int32_t>& m_deleted;
};

// The layouts' logs outlive the window, which deletes the layouts at the end of each test.
class ContainerTest : public ComponentTest {
protected:
    // Log of the first layout; the next field collects the log of a replacement layout.
    std::vector<std::string> log;
    std::vector<std::string> second;
};

// Children are made with the panel as parent but join it only through AddChild; the constraint
// pointer reaches the layout's log as given.
TEST_F(ContainerTest, ChildrenAreKeptInOrderAndToldToTheLayout) {
    auto* panel = new CLxPanel(1, window);
    window->AddChild(panel);
    panel->SetLayout(std::make_unique<RecordingLayout>(log));
    auto* a = new CLxLabel(10, panel);
    auto* b = new CLxLabel(20, panel);
    const int32_t east = 2;
    EXPECT_TRUE(panel->AddChild(a));
    EXPECT_TRUE(panel->AddChild(b, &east));
    EXPECT_EQ(panel->ChildCount(), 2);
    EXPECT_EQ(panel->FirstChild(), a);
    EXPECT_EQ(panel->NextChild(a), b);
    EXPECT_EQ(panel->NextChild(b), nullptr);
    EXPECT_EQ(panel->ChildAt(1), b);
    // An index past the last child gives null rather than failing.
    EXPECT_EQ(panel->ChildAt(2), nullptr);
    EXPECT_EQ(panel->FindChild(20), b);
    EXPECT_EQ(panel->FindChild(30), nullptr);
    EXPECT_EQ(log, std::vector<std::string>({"add 10", "add 20 at 2"}));
    EXPECT_EQ(a->Parent(), panel);
    EXPECT_EQ(a->Window(), window);
}

// Every rejected case must leave the child count at 1 and the layout's log empty.
TEST_F(ContainerTest, AddingAChildThatDoesNotBelongChangesNothing) {
    auto* panel = new CLxPanel(1, window);
    auto* other = new CLxPanel(2, window);
    window->AddChild(panel);
    window->AddChild(other);
    panel->SetLayout(std::make_unique<RecordingLayout>(log));
    auto* child = new CLxLabel(10, panel);
    auto* foreign = new CLxLabel(11, other);
    LxWindowDesc desc;
    desc.className = "Second";
    // This window is never added anywhere, so the test deletes it itself at the end.
    auto* second = new CLxWindow(desc);
    struct Case {
        const char* name;
        CLxComponent* child;
    };
    EXPECT_TRUE(panel->AddChild(child));
    // Clears the entry of the one accepted add, so only calls from the rejected cases could show.
    log.clear();
    const Case cases[] = {
        {"null", nullptr},
        {"already held", child},
        {"made for another container", foreign},
        {"a window", second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(panel->AddChild(c.child));
        EXPECT_EQ(panel->ChildCount(), 1);
    }
    EXPECT_TRUE(log.empty());
    // The failed add left the foreign label untouched, so it can still join the container it was
    // made for.
    EXPECT_TRUE(other->AddChild(foreign));
    delete second;
}

TEST_F(ContainerTest, RemovingAChildThatIsNotInTheContainerChangesNothing) {
    auto* panel = new CLxPanel(1, window);
    auto* other = new CLxPanel(2, window);
    window->AddChild(panel);
    window->AddChild(other);
    panel->SetLayout(std::make_unique<RecordingLayout>(log));
    auto* a = new CLxLabel(10, panel);
    auto* b = new CLxLabel(20, panel);
    auto* elsewhere = new CLxLabel(30, other);
    panel->AddChild(a);
    panel->AddChild(b);
    other->AddChild(elsewhere);
    // Made with the panel as parent yet never added, so RemoveChild must refuse it and the test
    // must delete it.
    auto* notAdded = new CLxLabel(40, panel);
    log.clear();
    struct Case {
        const char* name;
        CLxComponent* component;
    };
    const Case cases[] = {
        {"null", nullptr},
        {"child of another container", elsewhere},
        {"made for it but never added", notAdded},
        {"the container itself", panel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(panel->RemoveChild(c.component));
        EXPECT_EQ(panel->ChildCount(), 2);
        EXPECT_EQ(panel->ChildAt(0), a);
        EXPECT_EQ(panel->ChildAt(1), b);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(other->ChildCount(), 1);

    // A child that is there: the layout hears of it first, and the caller owns it again.
    EXPECT_TRUE(panel->RemoveChild(a));
    EXPECT_EQ(log, std::vector<std::string>({"remove 10"}));
    EXPECT_EQ(panel->ChildCount(), 1);
    // A second removal of the same child fails because the panel no longer holds it.
    EXPECT_FALSE(panel->RemoveChild(a));
    // Deleting the removed child and the never-added one leaves the panel's count at 1.
    delete a;
    delete notAdded;
    EXPECT_EQ(panel->ChildCount(), 1);
}

TEST_F(ContainerTest, DeletingAChildTakesItOutOfItsContainer) {
    auto* panel = new CLxPanel(1, window);
    window->AddChild(panel);
    panel->SetLayout(std::make_unique<RecordingLayout>(log));
    auto* a = new CLxLabel(10, panel);
    auto* b = new CLxLabel(20, panel);
    panel->AddChild(a);
    panel->AddChild(b);
    // Deleting a held child takes it out of the panel, and the layout logs "remove 10" just as
    // with RemoveChild.
    delete a;
    EXPECT_EQ(panel->ChildCount(), 1);
    EXPECT_EQ(panel->FirstChild(), b);
    EXPECT_EQ(log.back(), "remove 10");
}

TEST_F(ContainerTest, AContainerDeletesItsChildrenInOrderAndThenItsLayout) {
    std::vector<int32_t> deleted;
    auto* panel = new CLxPanel(1, window);
    window->AddChild(panel);
    panel->SetLayout(std::make_unique<RecordingLayout>(log));
    auto* inner = new CLxPanel(2, panel);
    panel->AddChild(inner);
    // The panel now owns these labels; the test never deletes them itself.
    panel->AddChild(new CountedLabel(10, panel, deleted));
    inner->AddChild(new CountedLabel(20, inner, deleted));
    panel->AddChild(new CountedLabel(30, panel, deleted));
    log.clear();
    delete panel;
    // Children go in order and each nested container is emptied first: inner was added first, so
    // its label 20 goes before 10, then 30.
    EXPECT_EQ(deleted, std::vector<int32_t>({20, 10, 30}));
    // After the log was cleared only "deleted" appears, so children destroyed with their container
    // are not logged as removals.
    EXPECT_EQ(log, std::vector<std::string>({"deleted"}));
    // The deleted panel has also left the window.
    EXPECT_EQ(window->ChildCount(), 0);
}

TEST_F(ContainerTest, SizesComeFromTheLayoutAndABoundsChangeLaysOut) {
    auto* panel = new CLxPanel(1, window);
    window->AddChild(panel);
    auto* child = new CLxLabel(10, panel, CLxString(u"Name"));
    panel->AddChild(child);
    // Without a layout the platform's sizes count.
    panel->SetPreferredSize({70, 80});
    EXPECT_EQ(panel->PreferredSize(), (LxSize{70, 80}));
    // Without a layout the maximum is unbounded both ways.
    EXPECT_EQ(panel->MaximumSize(), (LxSize{kLxUnbounded, kLxUnbounded}));

    panel->SetLayout(std::make_unique<RecordingLayout>(log));
    // With a layout set, all three sizes come from it, overriding the preferred size set above.
    EXPECT_EQ(panel->MinimumSize(), (LxSize{11, 12}));
    EXPECT_EQ(panel->PreferredSize(), (LxSize{21, 22}));
    EXPECT_EQ(panel->MaximumSize(), (LxSize{kLxUnbounded, 32}));

    // The bounds change triggers one layout pass, which places the only child, index 0, at {5, 6,
    // 15, 10}.
    panel->SetBounds({0, 0, 200, 100});
    EXPECT_EQ(log, std::vector<std::string>({"layout"}));
    EXPECT_EQ(child->Bounds(), (LxRect{5, 6, 15, 10}));

    // A new layout replaces the old, which is deleted.
    panel->SetLayout(std::make_unique<RecordingLayout>(second));
    EXPECT_EQ(log.back(), "deleted");
    // DoLayout asks for a pass directly, with no bounds change.
    panel->DoLayout();
    EXPECT_EQ(second, std::vector<std::string>({"layout"}));
    // Setting null deletes the current layout and leaves the panel without one.
    panel->SetLayout(nullptr);
    EXPECT_EQ(second.back(), "deleted");
}

TEST_F(ContainerTest, TheFocusedComponentIsFoundInTheSubtree) {
    auto* panel = new CLxPanel(1, window);
    window->AddChild(panel);
    auto* a = new CLxButton(10, panel);
    auto* b = new CLxButton(20, panel);
    panel->AddChild(a);
    panel->AddChild(b);
    EXPECT_EQ(window->FocusedComponent(), nullptr);
    // The focused component is searched for in the subtree, so both the window and the panel
    // report b.
    b->TakeFocus();
    EXPECT_TRUE(b->HasFocus());
    EXPECT_EQ(window->FocusedComponent(), b);
    EXPECT_EQ(panel->FocusedComponent(), b);
    // A component that refuses focus ignores TakeFocus, so b keeps it.
    a->SetAcceptsFocus(false);
    a->TakeFocus();
    EXPECT_EQ(window->FocusedComponent(), b);
}

// Counts ticks of one timer id, outside the component so that they can be counted after it.
class TickCounter : public ILxMessageHandler {
public:
    // The count lives in the test rather than in the handler, so it can be read after the
    // component and its handlers are gone.
    TickCounter(int16_t id, int& ticks) : m_id(id), m_ticks(ticks) {}
    bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
        // Counts only its one message type and returns false, so every message goes on along the
        // chain.
        if (type == m_id) ++m_ticks;
        return false;
    }

private:
    int16_t m_id;
    int& m_ticks;
};

TEST_F(TimerTest, TheDefaultTimerTicksAsTypeTenAndIsSwallowedByTheComponent) {
    auto* control = new CLxCustomControl(5, window);
    window->AddChild(control);
    int ticks = 0;
    int bubbled = 0;
    // One counter on the control and one on the window; the second shows whether ticks travel past
    // the control.
    control->AddHandler(new TickCounter(kLxMsgDefaultTimer, ticks), true);
    window->AddHandler(new TickCounter(kLxMsgDefaultTimer, bubbled), true);
    // Period 100 ms: advancing the clock by 350 ms fires at 100, 200 and 300, giving three ticks.
    control->StartDefaultTimer(1, 100);
    driver.AdvanceClock(350);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(bubbled, 0);
    control->StopDefaultTimer();
    // After the stop, a further 350 ms adds no tick.
    driver.AdvanceClock(350);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, AComponentDestroyedWhileItsTimersRunStopsThem) {
    struct Case {
        const char* name;
        int16_t id;
    };
    // The same checks run for the default timer id and for id 37, both started through the general
    // StartTimer.
    for (const Case& c : {Case{"default timer", kLxMsgDefaultTimer}, Case{"caret timer", 37}}) {
        SCOPED_TRACE(c.name);
        auto* control = new CLxCustomControl(5, window);
        window->AddChild(control);
        int ticks = 0;
        int bubbled = 0;
        control->AddHandler(new TickCounter(c.id, ticks), true);
        window->AddHandler(new TickCounter(c.id, bubbled), true);
        // Period 50 ms: 120 ms of clock fire at 50 and 100, so two ticks.
        control->StartTimer(1, 50, c.id);
        driver.AdvanceClock(120);
        EXPECT_EQ(ticks, 2);
        ASSERT_EQ(driver.TimerCount(), 1u);
        const int bubbledBefore = bubbled;  // only the default timer's ticks are swallowed
        // For id 37 both ticks also reached the window's counter, so it reads 2 there.
        EXPECT_EQ(bubbledBefore, c.id == kLxMsgDefaultTimer ? 0 : 2);
        delete control;
        // Destroying the component removes its timer from the driver, and a further 500 ms changes
        // neither count.
        EXPECT_EQ(driver.TimerCount(), 0u);
        driver.AdvanceClock(500);
        EXPECT_EQ(ticks, 2);
        EXPECT_EQ(bubbled, bubbledBefore);
    }
}

TEST_F(TimerTest, PostedMessagesAreDeliveredThroughTheChainAndDeleted) {
    auto* control = new CLxCustomControl(5, window);
    window->AddChild(control);
    auto* handler = new RecordingHandler;
    control->AddHandler(handler, true);
    // Posting only queues; nothing reaches the handler until the driver runs its pending posts.
    control->PostMessage(60, new CountedMessage);
    control->PostMessage(61, nullptr);
    control->PostCommand(0);  // a command nobody enables does not run
    EXPECT_TRUE(handler->types.empty());
    // RunPending returns true here, as there were posts to deliver.
    EXPECT_TRUE(driver.RunPending());
    // The command goes down the handler's command path, which never writes to types, so only 60
    // and 61 are listed, in posting order.
    EXPECT_EQ(handler->types, std::vector<int16_t>({60, 61}));
    // The counted message is deleted once after delivery; the null post has nothing to delete.
    EXPECT_EQ(CountedMessage::deleted, 1);
}

TEST_F(TimerTest, AMessagePostedToAComponentDestroyedBeforeDeliveryIsDeletedUndelivered) {
    struct Case {
        const char* name;
        bool deleteWindow;
    };
    // The component case runs first, while the fixture's window still exists; the window case
    // deletes it and nulls the pointer, so TearDown's delete of null does nothing.
    for (const Case& c : {Case{"the component", false}, Case{"its window", true}}) {
        SCOPED_TRACE(c.name);
        auto* control = new CLxCustomControl(5, window);
        window->AddChild(control);
        int delivered = 0;
        window->AddHandler(new TickCounter(60, delivered), true);
        control->PostMessage(60, new CountedMessage);
        control->PostMessage(60, new CountedMessage);
        // Reset after posting so the count covers only deletions caused by the destruction below.
        CountedMessage::deleted = 0;
        if (c.deleteWindow) {
            delete window;
            window = nullptr;
        } else {
            delete control;
        }
        // Both queued messages are deleted at destruction, before any delivery is tried.
        EXPECT_EQ(CountedMessage::deleted, 2);
        EXPECT_TRUE(driver.RunPending());
        // The queue is then empty, and running it neither delivers nor deletes anything more.
        EXPECT_EQ(driver.PendingPosts(), 0u);
        EXPECT_EQ(CountedMessage::deleted, 2);
        // The delivered count is read only when the window still exists.
        if (!c.deleteWindow) {
            EXPECT_EQ(delivered, 0);
        }
    }
}

TEST_F(CursorTest, ComponentsInheritTheirParentsCursorAndTheWaitCursorOverridesAll) {
    auto* panel = new CLxPanel(1, window);
    window->AddChild(panel);
    auto* button = new CLxButton(2, panel);
    panel->AddChild(button);
    // Cursor ids are held as int32_t so each case row can mix the inherit marker with real
    // cursors.
    const int32_t inherit = kLxCursorInherit;
    const int32_t arrow = static_cast<int32_t>(LxCursor::Arrow);
    const int32_t text = static_cast<int32_t>(LxCursor::Text);
    const int32_t wait = static_cast<int32_t>(LxCursor::Wait);
    const int32_t hand = static_cast<int32_t>(LxCursor::Hand);
    struct Case {
        const char* name;
        int32_t windowCursor, panelCursor, buttonCursor;
        int32_t windowShows, panelShows, buttonShows;
    };
    // Inherit takes the parent's effective cursor and ends at the arrow at the top, an own cursor
    // wins below it, and wait shows on its component and all below; row six gives text at the
    // window but wait at the panel and at the button despite its hand.
    const Case cases[] = {
        {"all inherit: the arrow", inherit, inherit, inherit, arrow, arrow, arrow},
        {"the window's own reaches down", text, inherit, inherit, text, text, text},
        {"a child's own wins", text, inherit, hand, text, text, hand},
        {"a middle one's own", inherit, hand, inherit, arrow, hand, hand},
        {"wait on the window overrides", wait, hand, text, wait, wait, wait},
        {"wait in the middle overrides below", text, wait, hand, text, wait, wait},
        {"wait on the child alone", arrow, inherit, wait, arrow, arrow, wait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetCursor(c.windowCursor);
        panel->SetCursor(c.panelCursor);
        button->SetCursor(c.buttonCursor);
        EXPECT_EQ(window->EffectiveCursor(), c.windowShows);
        EXPECT_EQ(panel->EffectiveCursor(), c.panelShows);
        EXPECT_EQ(button->EffectiveCursor(), c.buttonShows);
    }
}

// driver.Cursor() is the cursor the platform was last told to show.
TEST_F(CursorTest, SettingACursorShowsTheEffectiveOneOnlyWhenTheIdChanges) {
    auto* button = new CLxButton(2, window);
    window->AddChild(button);
    window->SetCursor(static_cast<int32_t>(LxCursor::Wait));
    EXPECT_EQ(driver.Cursor(), static_cast<int32_t>(LxCursor::Wait));
    // While the window shows wait, the button's new text cursor still leaves wait on screen.
    button->SetCursor(static_cast<int32_t>(LxCursor::Text));
    EXPECT_EQ(driver.Cursor(), static_cast<int32_t>(LxCursor::Wait));
    window->SetCursor(kLxCursorInherit);
    // With the window back to inherit, the button's new id makes hand the shown cursor.
    button->SetCursor(static_cast<int32_t>(LxCursor::Hand));
    EXPECT_EQ(driver.Cursor(), static_cast<int32_t>(LxCursor::Hand));
    EXPECT_EQ(button->CursorId(), static_cast<int32_t>(LxCursor::Hand));
}

TEST_F(MouseTest, WhileAComponentHoldsTheCaptureMovesArriveAsActionTwo) {
    auto* control = new CLxCustomControl(5, window);
    auto* other = new CLxCustomControl(6, window);
    window->AddChild(control);
    window->AddChild(other);
    control->SetBounds({0, 0, 100, 100});
    other->SetBounds({150, 0, 100, 100});
    auto* handler = new RecordingHandler;
    // The handler claims mouse messages, so they stop at the control.
    handler->handles[kLxMsgMouse] = true;
    control->AddHandler(handler, true);

    // Before capture a move is reported as a plain move.
    driver.MouseMove(control->Imp(), {10, 10});
    control->CaptureMouse();
    EXPECT_TRUE(control->IsMouseCaptured());
    driver.MouseMove(control->Imp(), {20, 20});
    // While captured, moves over the other control still go to the capture holder, as drags.
    driver.MouseMove(other->Imp(), {5, 5});  // outside: still the capture holder's
    control->ReleaseMouse();
    EXPECT_FALSE(control->IsMouseCaptured());
    // After release, moves are plain again; four actions are recorded in all.
    driver.MouseMove(control->Imp(), {30, 30});
    EXPECT_EQ(handler->mouseActions,
              std::vector<int32_t>({kLxMouseMove, kLxMouseDrag, kLxMouseDrag, kLxMouseMove}));
}

// Logs the message types it sees under a name, and answers none.
class NamedLog : public ILxMessageHandler {
public:
    // Returns false for every type, so each message goes on up the chain and the log shows every
    // level that saw it.
    NamedLog(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}
    bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
        m_log.push_back(m_name + " " + std::to_string(type));
        return false;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST_F(MouseTest, EventsReachTheComponentFirstAndWhatItLeavesBubblesUp) {
    std::vector<std::string> seen;
    auto* panel = new CLxPanel(1, window);
    window->AddChild(panel);
    auto* control = new CLxCustomControl(5, panel);
    panel->AddChild(control);
    control->SetBounds({0, 0, 50, 50});
    window->AddHandler(new NamedLog("window", seen), true);
    panel->AddHandler(new NamedLog("panel", seen), true);
    control->AddHandler(new NamedLog("control", seen), true);

    // The press gives the control focus, so the typed character goes to it.
    driver.MouseDown(control->Imp(), {5, 5});
    EXPECT_TRUE(control->HasFocus());
    driver.TypeCharacter(u'a');
    // A bounds change stays with the component: its standard handler answers it.
    control->SetBounds({0, 0, 60, 60});
    // Neither of the first two message types is claimed, so each is logged at control, panel and
    // window in that order; the last, the bounds change, is logged at the control only.
    EXPECT_EQ(seen, std::vector<std::string>({"control 1", "panel 1", "window 1", "control 5",
                                              "panel 5", "window 5", "control 24"}));
}

TEST_F(MouseTest, ASecondaryPressShowsTheContextMenuAndRunsTheChosenCommand) {
    auto* control = new CLxCustomControl(5, window);
    window->AddChild(control);
    control->SetBounds({0, 0, 100, 100});
    auto* handler = new RecordingHandler;
    // 71 is answered enabled, 72 answered disabled, and 73 not answered at all.
    handler->status[71] = {true, false};
    handler->status[72] = {false, false};
    window->AddHandler(handler, true);
    auto menu = std::make_unique<CLxContextMenu>();
    menu->AddItem(CLxString(u"Cut"), 71);
    menu->AddSeparator();
    menu->AddItem(CLxString(u"Paste"), 72);
    menu->AddItem(CLxString(u"Unknown"), 73);
    control->SetContextMenu(std::move(menu));
    // Having a menu is enough for this to report true.
    EXPECT_TRUE(control->HasContextMenuOrDragHandler());

    // Sets in advance the item the driver picks when the next menu appears.
    driver.ChooseInContextMenu(71);
    driver.MouseDown(control->Imp(), {10, 10}, kLxButtonSecondary);
    ASSERT_EQ(driver.ContextMenusShown().size(), 1u);
    // The shown menu lists its item ids without the separator, including the disabled 72 and the
    // unanswered 73.
    EXPECT_EQ(driver.ContextMenusShown()[0], std::vector<int32_t>({71, 72, 73}));
    // Choosing 71 ran it through the window's handler.
    EXPECT_EQ(handler->ran, std::vector<int32_t>({71}));

    // Dismissed: nothing runs. A primary press shows no menu.
    driver.ChooseInContextMenu(0);
    // ShowContextMenu returns the chosen id, 0 when dismissed, and counts as the second menu
    // shown.
    EXPECT_EQ(control->ShowContextMenu({1, 1}), 0);
    driver.MouseDown(control->Imp(), {10, 10}, kLxButtonPrimary);
    // The primary press adds no menu, so the count stays at 2.
    EXPECT_EQ(driver.ContextMenusShown().size(), 2u);
    EXPECT_EQ(handler->ran, std::vector<int32_t>({71}));
}

TEST_F(PaintTest, ACustomControlDrawsItselfWhenThePlatformPaintsIt) {
    class Drawn : public CLxCustomControl {
    public:
        using CLxCustomControl::CLxCustomControl;
        // Records each area it is asked to draw and fills a red 4 by 4 square at its top left.
        void Draw(ILxGraphicsContextImp& context, const LxRect& area) override {
            areas.push_back(area);
            context.SetPenColour(CLxColor(255, 0, 0));
            context.FillRect({0, 0, 4, 4});
        }
        std::vector<LxRect> areas;
    };
    auto* control = new Drawn(5, window);
    window->AddChild(control);
    control->SetBounds({0, 0, 30, 20});
    // Painting through the driver calls Draw once with the whole 30 by 20 area.
    std::unique_ptr<ILxGraphicsContextImp> context = driver.Paint(control->Imp());
    ASSERT_TRUE(context);
    EXPECT_EQ(control->areas, std::vector<LxRect>({{0, 0, 30, 20}}));
    // Building the offscreen image draws the control again, so a second area is recorded.
    std::unique_ptr<ILxGraphicsContextImp> offscreen = control->OffscreenImage();
    ASSERT_TRUE(offscreen);
    EXPECT_EQ(offscreen->SurfaceSize(), (LxSize{30, 20}));
    EXPECT_EQ(control->areas.size(), 2u);
    // What it shows, copied into an image: its own red corner on the white surface.
    std::unique_ptr<ILxImageImp> image = ILxImageImp::Create();
    ASSERT_TRUE(control->CopyImageInto(*image));
    ASSERT_EQ(image->Size(), (LxSize{30, 20}));
    // Pixel 0 lies in the 4 by 4 square; pixel 29, the last of the first row of a 30-wide image,
    // lies outside it. The mask drops each pixel's top byte.
    EXPECT_EQ(image->Pixels()[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image->Pixels()[29] & 0xFFFFFF, 0xFFFFFFu);
}

// Renders the context and reads one pixel row by row: index y * width + x, so (16, 10) on a
// 32-wide buffer is 336. The context must be a headless one, as the cast assumes.
uint32_t PixelAt(ILxGraphicsContextImp& context, int32_t x, int32_t y) {
    auto& headless = static_cast<CLxHeadlessGraphicsContextImp&>(context);
    const LxPixelBuffer buffer = headless.Render();
    return buffer.pixels[static_cast<size_t>(y) * buffer.size.width + x] & 0xFFFFFF;
}

TEST_F(PaintTest, AnImagePanelDrawsItsImageThePlaceholderOrBlack) {
    auto* panel = new CLxImagePanel(5, window);
    window->AddChild(panel);
    panel->SetBounds({0, 0, 32, 32});

    // With neither image nor placeholder the panel paints black.
    std::unique_ptr<ILxGraphicsContextImp> black = driver.Paint(panel->Imp());
    ASSERT_TRUE(black);
    EXPECT_EQ(PixelAt(*black, 16, 10), 0x000000u);

    panel->SetPlaceholder(true);
    ASSERT_NE(CLxImagePanel::PlaceholderImage(), nullptr);
    // The shared placeholder image is 16 by 16.
    EXPECT_EQ(CLxImagePanel::PlaceholderImage()->Size(), (LxSize{16, 16}));
    std::unique_ptr<ILxGraphicsContextImp> placeholder = driver.Paint(panel->Imp());
    EXPECT_EQ(PixelAt(*placeholder, 0, 0), 0x808080u);   // the frame
    EXPECT_EQ(PixelAt(*placeholder, 16, 6), 0xE0E0E0u);  // the face

    // A picture of its own wins over the placeholder.
    std::shared_ptr<ILxImageImp> image = ILxImageImp::Create();
    const LxSize size{2, 2};
    auto* headlessImage = static_cast<CLxHeadlessImageImp*>(image.get());
    // Fills the 2 by 2 image with one colour, which reads 0x00FF00 once the top byte is masked
    // off.
    ASSERT_TRUE(headlessImage->Assign(size, std::vector<LxPixel>(4, 0xFF00FF00u)));
    panel->SetImage(image);
    std::unique_ptr<ILxGraphicsContextImp> picture = driver.Paint(panel->Imp());
    // A central pixel and the far corner both show that colour, so the 2 by 2 picture covers the
    // whole 32 by 32 panel.
    EXPECT_EQ(PixelAt(*picture, 16, 6), 0x00FF00u);
    EXPECT_EQ(PixelAt(*picture, 31, 31), 0x00FF00u);
}

TEST_F(PaintTest, InvalidationPaintingAndSizeWishesReachThePlatform) {
    auto* panel = new CLxPanel(1, window);
    window->AddChild(panel);
    auto* button = new CLxButton(2, panel);
    panel->AddChild(button);
    CLxHeadlessComponentImp* imp = Headless(*button);
    // Counts are compared with this starting value, so requests made before the checks do not
    // matter.
    const int before = imp->PaintRequests();
    button->InvalidateAll();
    button->Invalidate({1, 1, 2, 2});
    button->PaintNow();
    // One request each for the full invalidation, the partial one and the immediate paint.
    EXPECT_EQ(imp->PaintRequests(), before + 3);
    // With its children: the panel and the button each paint once more.
    const int panelBefore = Headless(*panel)->PaintRequests();
    panel->PaintNowWithChildren();
    EXPECT_EQ(Headless(*panel)->PaintRequests(), panelBefore + 1);
    EXPECT_EQ(imp->PaintRequests(), before + 4);
    button->SizeWishesChanged();
    // Each call to SizeWishesChanged reaches the platform as one notice.
    EXPECT_EQ(imp->SizeWishNotices(), 1);
}

TEST_F(PaintTest, GeometryAndInsetsAreThePlatforms) {
    auto* group = new CLxGroupbox(1, window);
    window->AddChild(group);
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    // The headless group box reports 20 at the top and 10 on each other side.
    group->GetInsets(&top, &left, &bottom, &right);
    EXPECT_EQ((std::vector<int32_t>{top, left, bottom, right}),
              (std::vector<int32_t>{20, 10, 10, 10}));
    auto* button = new CLxButton(2, group, CLxString(u"OK"));
    group->AddChild(button);
    // A plain button has all-zero insets.
    EXPECT_EQ(button->Insets(), LxInsets{});
    button->SetBounds({3, 4, 50, 20});
    EXPECT_EQ(button->Location(), (LxPoint{3, 4}));
    EXPECT_EQ(button->Size(), (LxSize{50, 20}));
    button->SetLocation({7, 8});
    button->SetSize({60, 25});
    EXPECT_EQ(button->Bounds(), (LxRect{7, 8, 60, 25}));
    const LxPoint screen = button->ComponentToScreen({1, 1});
    // Converting to screen and back gives the original point.
    EXPECT_EQ(button->ScreenToComponent(screen), (LxPoint{1, 1}));
    button->SetMinimumSize({10, 11});
    button->SetPreferredSize({20, 21});
    button->SetMaximumSize({30, kLxUnbounded});
    EXPECT_EQ(button->MinimumSize(), (LxSize{10, 11}));
    EXPECT_EQ(button->PreferredSize(), (LxSize{20, 21}));
    EXPECT_EQ(button->MaximumSize(), (LxSize{30, kLxUnbounded}));
    // Hiding reaches the platform part.
    button->Show(false);
    EXPECT_FALSE(Headless(*button)->IsVisible());
    button->SetFlag(5);
    EXPECT_EQ(button->Flag(), 5);
    int marker = 0;
    button->SetUserData(&marker);
    EXPECT_EQ(button->UserData(), &marker);
    // The button itself is the event sink of its platform part.
    EXPECT_EQ(button->ImpOwner(), static_cast<ILxEventSink*>(button));
}

TEST_F(PaintTest, SpacingUnitsAreHalfAnAverageCharacterEach) {
    auto* button = new CLxButton(2, window);
    window->AddChild(button);
    struct Case {
        int32_t units;
        int32_t pixels;
    };
    // Pixels are units * char width / 2 with integer division, so 3 units give 3 * w / 2 and -2
    // give -w.
    for (const Case& c : {Case{0, 0}, Case{1, kLxHeadlessCharWidth / 2},
                          Case{3, 3 * kLxHeadlessCharWidth / 2}, Case{-2, -kLxHeadlessCharWidth}}) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(button->SpacingUnits(c.units), c.pixels);
    }
    // One unit is half the char width, but never less than 1 pixel.
    EXPECT_EQ(button->SpacingUnit(), std::max(1, kLxHeadlessCharWidth / 2));
}

}  // namespace
