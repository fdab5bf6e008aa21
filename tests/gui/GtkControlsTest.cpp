/** @file GtkControlsTest.cpp
 ** The GTK components' property channel, the commands a program's own changes must not send,
 ** the posted-message queue and timers of detached components. **/
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "ILxApplicationImp.h"
#include "ILxComponentImp.h"
#include "ILxWindowImp.h"
#include "LxControlProperties.h"

namespace {

// Records what reaches it: command ids, posted types, discarded messages.
class RecordingSink : public ILxEventSink {
public:
    // Sorts each event into one log line, checked in this order: any Posted event logs its type, a
    // Plain event with a type of 1000 or more counts as a timer tick, then the close-box type of
    // any kind, and any other event that is neither Plain nor Mouse logs its command id. Plain and
    // Mouse events that match none of these are left out, so the tests see only commands, posts,
    // ticks and close requests.
    bool HandlePlatformEvent(LxPlatformEvent& event) override {
        if (event.kind == LxEventKind::Posted) log->push_back(name + " posted " + std::to_string(event.type));
        else if (event.kind == LxEventKind::Plain && event.type >= 1000) log->push_back(name + " tick");
        else if (event.type == kLxMsgCloseBox) log->push_back(name + " close box");
        else if (event.kind != LxEventKind::Plain && event.kind != LxEventKind::Mouse)
            log->push_back(name + " command " + std::to_string(event.command.id));
        return true;
    }
    // Pending messages that are dropped instead of delivered end up here, so a test can see a
    // discard as a log line.
    void DiscardMessage(CLxMessage*) override { log->push_back(name + " discarded"); }

    std::string name;
    // Several sinks can share one log, so the order of lines across owners can be checked.
    std::vector<std::string>* log = nullptr;
};

CLxString Text(const char* text) { return CLxString::FromNarrow(text); }

std::string Narrow(const CLxString& text) { return text.Narrow(); }

// Runs GTK's loop until nothing is pending (posted messages drain from an idle source).
void Drain() {
    // Stops after 100 iterations, so a source that keeps re-arming itself cannot hang the test.
    for (int i = 0; i < 100 && g_main_context_pending(nullptr); ++i) gtk_main_iteration();
}

// Each test gets a fresh top-level window whose sink writes to `log`, so anything sent to the
// window or its components shows up there.
class GtkControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        windowSink.name = "window";
        windowSink.log = &log;
        window = ILxWindowImp::Create(LxWindowDesc{}, &windowSink, nullptr);
    }
    // Components are detached before the window that contains them, and the loop is drained
    // afterwards so idle work queued by the detaching runs before the next test.
    void TearDown() override {
        for (auto& imp : made) imp->Detach();
        made.clear();
        window->Detach();
        Drain();
    }
    // The owner is the window's sink unless a test passes its own sink. The returned reference
    // points at the component itself, not at the vector slot, so it stays valid when `made` grows.
    ILxComponentImp& Make(int32_t kind, int32_t id, RecordingSink* sink = nullptr) {
        RecordingSink* owner = sink != nullptr ? sink : &windowSink;
        // Keeping the reference in `made` holds the component alive until TearDown detaches it.
        made.push_back(ILxComponentImp::Create(kind, id, owner, window.Get()));
        made.back()->SetBounds({10, 10, 150, 60});
        return *made.back();
    }

    std::vector<std::string> log;
    RecordingSink windowSink;
    CLxRef<ILxWindowImp> window;
    std::vector<CLxRef<ILxComponentImp>> made;
};

TEST_F(GtkControlsTest, TextRoundTripsForEveryKindWithText) {
    const struct {
        const char* name;
        int32_t kind;
    } cases[] = {
        {"button", kLxKindButton},       {"checkbox", kLxKindCheckbox},
        {"radio", kLxKindRadioButton},   {"label", kLxKindLabel},
        {"field", kLxKindTextField},     {"multiline", kLxKindMultilineTextField},
        {"group", kLxKindGroupBox},      {"combo", kLxKindCombo},
        {"panel", kLxKindPanel},         {"custom", kLxKindCustom},
    };
    // Every kind gets the same id 50, because the tests here care only about the text, not about
    // which control sends a command.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ILxComponentImp& imp = Make(c.kind, 50);
        CLxString in = Text("Caf\xE9 & co");  // encoding 1: a non-ASCII character
        ASSERT_TRUE(imp.Property(kLxPropSetText, &in));
        CLxString out;
        ASSERT_TRUE(imp.Property(kLxPropGetText, &out));
        // Compare returns 0 when the two strings are equal, so this checks that the text
        // round-trips unchanged.
        EXPECT_EQ(0, out.Compare(in));
    }
    // Setting text, checks, values and selections is the program's doing: no command.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(GtkControlsTest, ChecksValuesAndRanges) {
    ILxComponentImp& check = Make(kLxKindCheckbox, 51);
    int32_t on = 1, state = 0;
    ASSERT_TRUE(check.Property(kLxPropSetChecked, &on));
    ASSERT_TRUE(check.Property(kLxPropGetChecked, &state));
    EXPECT_EQ(1, state);
    int32_t value = 0;
    // A checkbox has no value, so the channel turns down the request instead of filling `value`.
    EXPECT_FALSE(check.Property(kLxPropGetValue, &value));  // not a ranged kind

    for (int32_t kind : {kLxKindProgressBar, kLxKindScrollbar, kLxKindSlider}) {
        SCOPED_TRACE(kind);
        ILxComponentImp& ranged = Make(kind, 52);
        LxPropRange range{10, 20};
        ASSERT_TRUE(ranged.Property(kLxPropSetRange, &range));
        int32_t far = 500;
        ASSERT_TRUE(ranged.Property(kLxPropSetValue, &far));
        ASSERT_TRUE(ranged.Property(kLxPropGetValue, &value));
        // With the range 10 to 20, asking for 500 is clamped to the top, 20.
        EXPECT_EQ(20, value);  // kept inside the range
        LxPropRange narrower{0, 15};
        // Narrowing the range to 0 to 15 pulls the stored 20 down to 15 without any new SetValue
        // call.
        ranged.Property(kLxPropSetRange, &narrower);
        ranged.Property(kLxPropGetValue, &value);
        EXPECT_EQ(15, value);  // moved inside the new range
        // Ranged kinds have no checked state, so this request is turned down.
        EXPECT_FALSE(ranged.Property(kLxPropGetChecked, &state));
    }
    // Googletest evaluates the streamed front() only when the expectation fails, and the log then
    // has at least one entry.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(GtkControlsTest, ListRowsAndSelection) {
    for (int32_t kind : {kLxKindListbox, kLxKindPopup, kLxKindCombo2}) {
        SCOPED_TRACE(kind);
        ILxComponentImp& list = Make(kind, 53);
        for (const char* row : {"a", "c"}) {
            CLxString text = Text(row);
            ASSERT_TRUE(list.Property(kLxPropAddItem, &text));
        }
        LxPropItem inserted{1, Text("b")};
        // Inserting at index 1 between "a" and "c" gives the rows a, b, c.
        ASSERT_TRUE(list.Property(kLxPropInsertItem, &inserted));
        int32_t count = 0;
        list.Property(kLxPropItemCount, &count);
        EXPECT_EQ(3, count);
        LxPropItem item{1, {}};
        ASSERT_TRUE(list.Property(kLxPropGetItem, &item));
        EXPECT_EQ("b", Narrow(item.text));
        item.index = 3;
        // Index 3 equals the count, so it is one past the last row.
        EXPECT_FALSE(list.Property(kLxPropGetItem, &item));  // past the end
        int32_t selection = 2, got = -5;
        ASSERT_TRUE(list.Property(kLxPropSetSelection, &selection));
        list.Property(kLxPropGetSelection, &got);
        EXPECT_EQ(2, got);
        int32_t past = 3;
        // A selection must be a row index below the count, so 3 is turned down.
        EXPECT_FALSE(list.Property(kLxPropSetSelection, &past));
        int32_t none = -1;
        // -1 is accepted and means that no row is selected.
        ASSERT_TRUE(list.Property(kLxPropSetSelection, &none));
        list.Property(kLxPropGetSelection, &got);
        EXPECT_EQ(-1, got);
        int32_t first = 0;
        // Removing row 0 ("a") shifts the others up, so "b" becomes row 0.
        ASSERT_TRUE(list.Property(kLxPropRemoveItem, &first));
        item.index = 0;
        list.Property(kLxPropGetItem, &item);
        EXPECT_EQ("b", Narrow(item.text));
        ASSERT_TRUE(list.Property(kLxPropRemoveAllItems, nullptr));
        list.Property(kLxPropItemCount, &count);
        EXPECT_EQ(0, count);
    }
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(GtkControlsTest, TextFieldLimitSelectionAndKeys) {
    for (int32_t kind : {kLxKindTextField, kLxKindMultilineTextField}) {
        SCOPED_TRACE(kind);
        ILxComponentImp& field = Make(kind, 54);
        int32_t limit = 4;
        // The limit is set before the text, so the eight characters are cut to the first four,
        // "abcd".
        ASSERT_TRUE(field.Property(kLxPropSetLimit, &limit));
        CLxString text = Text("abcdefgh");
        field.Property(kLxPropSetText, &text);
        CLxString out;
        field.Property(kLxPropGetText, &out);
        EXPECT_EQ("abcd", Narrow(out));
        LxPropTextRange range{3, 99};
        // The end of 99 is clamped to the text's length, so the selection becomes 3 to 4.
        ASSERT_TRUE(field.Property(kLxPropSetTextSelection, &range));
        LxPropTextRange got;
        ASSERT_TRUE(field.Property(kLxPropGetTextSelection, &got));
        EXPECT_EQ(3, got.start);
        EXPECT_EQ(4, got.end);
        int32_t readOnly = 1, state = 0;
        field.Property(kLxPropSetReadOnly, &readOnly);
        field.Property(kLxPropGetReadOnly, &state);
        EXPECT_EQ(1, state);
        LxPropKeyOffer offer{kLxKeyReturn, 0, false};
        ASSERT_TRUE(field.Property(kLxPropOfferKey, &offer));
        // Return is taken only by the multiline field, where it adds a line. The single-line field
        // leaves it to the window, for example for a default button.
        EXPECT_EQ(kind == kLxKindMultilineTextField, offer.consumed);
    }
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(GtkControlsTest, PostsArriveInOrderAndADetachedComponentsAreDiscarded) {
    RecordingSink appSink, aSink, bSink;
    appSink.name = "app";
    aSink.name = "a";
    bSink.name = "b";
    appSink.log = aSink.log = bSink.log = &log;
    std::unique_ptr<ILxApplicationImp> application = ILxApplicationImp::Create(&appSink);
    ILxComponentImp& a = Make(kLxKindPanel, 60, &aSink);
    ILxComponentImp& b = Make(kLxKindPanel, 61, &bSink);
    // Posts from two components and the application share one queue, interleaved as a 1, b 2, app
    // 3, a 4.
    a.Post(1, nullptr);
    b.Post(2, nullptr);
    application->Post(3, nullptr, 0);
    a.Post(4, nullptr);
    b.Detach();
    // Detaching b discards its pending post at once, before the loop runs, so the drain that
    // follows delivers only the other three.
    EXPECT_EQ((std::vector<std::string>{"b discarded"}), log);
    log.clear();
    Drain();
    // Delivery keeps the order of posting across components and the application.
    EXPECT_EQ((std::vector<std::string>{"a posted 1", "app posted 3", "a posted 4"}), log);
    // Posts left when the application goes are discarded through it.
    log.clear();
    application->Post(5, nullptr, 0);
    application.reset();
    // Destroying the application discards the post it still held, through the application's own
    // sink.
    EXPECT_EQ((std::vector<std::string>{"app discarded"}), log);
}

TEST_F(GtkControlsTest, DetachingStopsTimersAndNothingReachesTheOwnerAfterwards) {
    RecordingSink sink;
    sink.name = "timed";
    sink.log = &log;
    ILxComponentImp& timed = Make(kLxKindCustom, 62, &sink);
    // The 1000 matches the type threshold at which RecordingSink counts a Plain event as a tick.
    timed.StartTimer(1, 1, 1000);
    // Let ticks come, then detach and let the loop run on past several more periods.
    while (log.empty()) gtk_main_iteration();
    // Detaching right after the first tick checks that a running timer stops, not one that was
    // never started.
    timed.Detach();
    size_t ticks = log.size();
    // The monotonic clock counts microseconds, so the loop runs for 50 ms, with 2 ms sleeps so the
    // timer has time to come due.
    gint64 until = g_get_monotonic_time() + 50000;
    while (g_get_monotonic_time() < until) {
        while (g_main_context_pending(nullptr)) gtk_main_iteration();
        g_usleep(2000);
    }
    EXPECT_EQ(ticks, log.size());
    // Every later operation does nothing.
    timed.StartTimer(1, 1, 1001);
    timed.Post(7, nullptr);
    CLxString text = Text("x");
    EXPECT_FALSE(timed.Property(kLxPropSetText, &text));
    Drain();
    EXPECT_EQ(ticks, log.size());
}

// Lets GTK and the X server finish moving and resizing (GTK applies sizes on its next frame).
void Settle() {
    // 200000 microseconds: 200 ms of syncing and dispatching, enough for GTK's next frame to apply
    // sizes.
    gint64 until = g_get_monotonic_time() + 200000;
    while (g_get_monotonic_time() < until) {
        // gdk_display_sync waits until the X server has handled all requests, so pending configure
        // events reach the loop below.
        gdk_display_sync(gdk_display_get_default());
        while (g_main_context_pending(nullptr)) gtk_main_iteration();
        g_usleep(5000);
    }
}

// The screen is Xvfb's 1024 x 768 without a window manager: no frames, the work area is all.
TEST_F(GtkControlsTest, WindowPlacementAndSizeLimits) {
    window->SetTitle(Text("Placed"));
    EXPECT_EQ("Placed", Narrow(window->Title()));
    // The starting position is overwritten by each placement case, so only its size of 400 by 300
    // matters.
    window->SetBounds({0, 0, 400, 300});
    window->Show(true);
    Settle();
    const struct {
        const char* name;
        int32_t mode;
        LxRect expected;
    } placements[] = {
        {"centre", kLxPlaceCentre, {312, 234, 400, 300}},
        {"third down", kLxPlaceThirdDown, {312, 156, 400, 300}},
    };
    // On the 1024 by 768 screen, centring gives x = (1024-400)/2 = 312 and y = (768-300)/2 = 234.
    // A third down gives y = (768-300)/3 = 156.
    for (const auto& c : placements) {
        SCOPED_TRACE(c.name);
        window->SetBounds({0, 0, 400, 300});
        Settle();
        window->PlaceRelative(c.mode);
        Settle();
        EXPECT_EQ(c.expected, window->OuterBounds());
    }
    window->SetBounds({900, 700, 400, 300});
    Settle();
    window->MoveInsideWorkArea();
    Settle();
    // At 900,700 the window would overrun the screen, so it is pushed back to 1024-400 = 624 and
    // 768-300 = 468, keeping its size.
    EXPECT_EQ((LxRect{624, 468, 400, 300}), window->OuterBounds());

    // The limits are set before the loop, so every SetBounds below is clamped into 200x150 to
    // 500x400, for both negative and near-INT_MAX sizes.
    window->SetMinimumSize({200, 150});
    window->SetMaximumSize({500, 400});
    const struct {
        const char* name;
        LxSize asked;
        LxSize expected;
    } sizes[] = {
        {"below the minimum", {50, 50}, {200, 150}},
        {"negative", {-100, -5}, {200, 150}},
        {"above the maximum", {900, 900}, {500, 400}},
        {"huge", {2000000000, 2000000000}, {500, 400}},
        {"inside", {300, 250}, {300, 250}},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        window->SetBounds({10, 10, c.asked.width, c.asked.height});
        Settle();
        LxRect outer = window->OuterBounds();
        EXPECT_EQ(c.expected, (LxSize{outer.width, outer.height}));
    }
}

TEST_F(GtkControlsTest, TheCloseBoxAsksTheOwnerAndTheWindowStays) {
    window->Show(true);
    Settle();
    // What the window manager's close button does: a delete request to the window.
    GList* toplevels = gtk_window_list_toplevels();
    // Every visible toplevel gets the request, which at this point is only the test's window.
    for (GList* it = toplevels; it != nullptr; it = it->next)
        if (gtk_widget_get_visible(GTK_WIDGET(it->data))) gtk_window_close(GTK_WINDOW(it->data));
    g_list_free(toplevels);
    Settle();
    // The close request reaches the owner as one close-box event, not as a command.
    EXPECT_EQ((std::vector<std::string>{"window close box"}), log);
    // The request is only passed to the owner, and the window stays shown until the owner decides.
    EXPECT_TRUE(window->IsShown());
}

}  // namespace
