/** @file HeadlessLoopTest.cpp
 ** The headless loop on its virtual clock: posted messages in order, timer ticks in time order,
 ** stopping timers, messages of a detached component, and the quit protocol. **/
#include "HeadlessFixture.h"

namespace {

using HeadlessLoopTest = HeadlessTest;

// Posts from different components share one queue, so delivery follows posting order across the
// application and the button.
TEST_F(HeadlessLoopTest, PostedMessagesArriveInPostingOrderAndAreDeletedAfterDelivery) {
    RecordingSink appSink("app", log);
    RecordingSink windowSink("window", log);
    RecordingSink buttonSink("button", log);
    auto app = ILxApplicationImp::Create(&appSink);
    auto window = MakeWindow(windowSink);
    auto button = MakeControl(kLxKindButton, 5, buttonSink, window.Get());

    app->Post(17, AsMessage(new TestMessage("a")), 2);
    button->Post(40, AsMessage(new TestMessage("b")));
    app->Post(18, AsMessage(new TestMessage("c")), 2);
    // A message posted while another is delivered goes behind those already queued.
    appSink.onPosted = [&](TestMessage& message) {
        // "d" is posted while "a" is being delivered. It lands behind "c", which was queued
        // earlier.
        if (message.name == "a") app->Post(19, AsMessage(new TestMessage("d")), 2);
    };
    EXPECT_TRUE(log.empty()) << "posting delivers nothing by itself";
    // Three are pending because "d" does not exist until "a" is delivered.
    EXPECT_EQ(driver.PendingPosts(), 3u);

    // RunPending returns true once the queue has drained. Every message is deleted after delivery,
    // four in all.
    EXPECT_TRUE(driver.RunPending());
    EXPECT_EQ(log, (std::vector<std::string>{"app: 17 posted a", "button: 40 posted b",
                                             "app: 18 posted c", "app: 19 posted d"}));
    EXPECT_EQ(TestMessage::deleted, 4);
    EXPECT_EQ(driver.PendingPosts(), 0u);
}

TEST_F(HeadlessLoopTest, AMessageThatRepostsItselfForeverStopsAtTheLimit) {
    RecordingSink appSink("app", log);
    auto app = ILxApplicationImp::Create(&appSink);
    appSink.onPosted = [&](TestMessage&) { app->Post(30, AsMessage(new TestMessage("x")), 2); };
    app->Post(30, AsMessage(new TestMessage("x")), 2);
    // The limit of 50 deliveries is reached with a message still queued, so RunPending returns
    // false and the log holds exactly 50 entries.
    EXPECT_FALSE(driver.RunPending(50));
    EXPECT_EQ(log.size(), 50u);
    appSink.onPosted = nullptr;
    // Without the repost, the one message left is delivered and the queue drains.
    EXPECT_TRUE(driver.RunPending());
}

TEST_F(HeadlessLoopTest, TimerTicksArriveInTimeOrderWithTheTimerIdAsType) {
    RecordingSink appSink("app", log);
    RecordingSink windowSink("window", log);
    RecordingSink viewSink("view", log);
    auto app = ILxApplicationImp::Create(&appSink);
    auto window = MakeWindow(windowSink);
    auto view = MakeControl(kLxKindCustom, 7, viewSink, window.Get());

    // The second argument is the interval in milliseconds. The third is the timer id, which
    // arrives as the event type.
    app->StartTimer(1, 100, 40);
    view->StartTimer(1, 30, 37);
    // What a tick posts is delivered before the next tick.
    viewSink.onEvent = [&](LxPlatformEvent& event) {
        if (event.type == 37) view->Post(50, AsMessage(new TestMessage("after tick")));
    };
    // The clock is advanced in two steps. The view's ticks at 30, 60 and 90 come during the first
    // step, and the application's tick at 100 only after the second.
    driver.AdvanceClock(99);
    EXPECT_EQ(driver.Now(), 99u);
    driver.AdvanceClock(1);
    EXPECT_EQ(driver.Now(), 100u);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "view: 37", "view: 50 posted after tick",  // 30
                       "view: 37", "view: 50 posted after tick",  // 60
                       "view: 37", "view: 50 posted after tick",  // 90
                       "app: 40",                                 // 100
                   }));
}

// With intervals of 50, 25 and 50: at 25 only 62 fires, and at 50 all three are due and fire 61,
// 62, 63 in start order. At 75 only 62 fires, and at 100 the three fire again in start order.
TEST_F(HeadlessLoopTest, TicksDueAtOneInstantGoInTheOrderTheTimersStarted) {
    RecordingSink appSink("app", log);
    auto app = ILxApplicationImp::Create(&appSink);
    app->StartTimer(1, 50, 61);
    app->StartTimer(1, 25, 62);
    app->StartTimer(1, 50, 63);
    driver.AdvanceClock(100);
    EXPECT_EQ(log, (std::vector<std::string>{"app: 62", "app: 61", "app: 62", "app: 63", "app: 62",
                                             "app: 61", "app: 62", "app: 63"}));
}

TEST_F(HeadlessLoopTest, AStoppedTimerTicksNoMore) {
    RecordingSink appSink("app", log);
    RecordingSink windowSink("window", log);
    auto app = ILxApplicationImp::Create(&appSink);
    auto window = MakeWindow(windowSink);

    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"stopped between ticks",
         [&] {
             app->StartTimer(1, 10, 44);
             // With an interval of 10, advancing 25 gives ticks at 10 and 20. Nothing fires after
             // the stop.
             driver.AdvanceClock(25);
             app->StopTimer(44);
             driver.AdvanceClock(100);
         },
         {"app: 44", "app: 44"}},
        {"stopped by its own tick",
         [&] {
             app->StartTimer(1, 10, 45);
             // The tick stops its own timer, so the remaining 90 ms bring no further ticks.
             appSink.onEvent = [&](LxPlatformEvent& e) {
                 if (e.type == 45) app->StopTimer(45);
             };
             driver.AdvanceClock(100);
             appSink.onEvent = nullptr;
         },
         {"app: 45"}},
        {"restarted with a longer interval",
         [&] {
             window->StartTimer(1, 10, 10);
             driver.AdvanceClock(10);
             // Starting id 10 again replaces the running timer rather than adding a second one.
             // The 79 ms after the restart reach +40 once and stop short of +80, so there are two
             // ticks in all.
             window->StartTimer(1, 40, 10);
             driver.AdvanceClock(79);
         },
         {"window: 10", "window: 10"}},
        {"stopping another id leaves it running",
         [&] {
             window->StartTimer(1, 30, 11);
             // A timer is identified by its component and its id together. Stopping a window id
             // that was never started, or the application's id 11, leaves the window's timer 11
             // running for its ticks at 30 and 60.
             window->StopTimer(12);
             app->StopTimer(11);  // the application's timer 11 is another timer
             driver.AdvanceClock(60);
             window->StopTimer(11);
         },
         {"window: 11", "window: 11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected);
        // The virtual clock carries on across cases, so leftover timers are stopped here. A count
        // of zero shows that no case leaves one running.
        app->StopTimer(44);
        window->StopTimer(10);
        EXPECT_EQ(driver.TimerCount(), 0u);
    }
}

TEST_F(HeadlessLoopTest, ADetachedComponentLosesItsPostsAndTimers) {
    RecordingSink windowSink("window", log);
    RecordingSink fieldSink("field", log);
    auto window = MakeWindow(windowSink);
    auto field = MakeControl(kLxKindTextField, 3, fieldSink, window.Get());
    field->StartTimer(1, 10, 37);
    field->Post(50, AsMessage(new TestMessage("late")));
    window->Post(51, AsMessage(new TestMessage("kept")));

    // Detaching hands the field's queued post back to its sink at once, marked as discarded. Its
    // timer goes with it.
    field->Detach();
    EXPECT_EQ(log, (std::vector<std::string>{"field: discarded late"}));
    const int deleted = TestMessage::deleted;
    field->Post(52, AsMessage(new TestMessage("after")));  // nobody left: deleted unsent
    EXPECT_EQ(TestMessage::deleted, deleted + 1);
    // Only the window's message is delivered. The field's 10 ms timer produces nothing during the
    // 100 ms.
    driver.AdvanceClock(100);
    EXPECT_EQ(log, (std::vector<std::string>{"field: discarded late", "window: 51 posted kept"}));
    EXPECT_EQ(driver.TimerCount(), 0u);
}

TEST_F(HeadlessLoopTest, QuitEndsTheLoopOnlyWhenTheApplicationAgrees) {
    RecordingSink appSink("app", log);
    auto app = ILxApplicationImp::Create(&appSink);

    // The loop runs the scripted steps one by one, each after the posted messages before it.
    driver.QueueLoopStep([&] {
        app->Quit(3);  // refused: a window is still closing
        app->Post(26, AsMessage(new TestMessage("close")), 2);
    });
    driver.QueueLoopStep([&] {
        appSink.mayQuit = true;
        // Now the quit is accepted: Run returns 5. "never", posted in the same step, is not
        // delivered, and the third step never runs.
        app->Quit(5);
        app->Post(27, AsMessage(new TestMessage("never")), 2);
    });
    driver.QueueLoopStep([&] { ADD_FAILURE() << "the loop went on after it ended"; });

    EXPECT_EQ(app->Run(), 5);
    EXPECT_EQ(log,
              (std::vector<std::string>{"app: 13 quit", "app: 26 posted close", "app: 13 quit"}));
    EXPECT_TRUE(driver.Application()->HasEnded());
    // Undelivered messages go back to their owner when the application's imp goes.
    log.clear();
    // Destroying the application imp hands the undelivered "never" back to its sink.
    app.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"app: discarded never"}));
}

TEST_F(HeadlessLoopTest, RunReturnsIdleWhenNothingIsLeftAndCanBeRunAgain) {
    RecordingSink appSink("app", log);
    auto app = ILxApplicationImp::Create(&appSink);
    app->Post(17, AsMessage(new TestMessage("command line")), 2);
    // With no scripted steps left, Run delivers what is posted and returns kLxHeadlessLoopIdle.
    EXPECT_EQ(app->Run(), kLxHeadlessLoopIdle);
    EXPECT_EQ(log, (std::vector<std::string>{"app: 17 posted command line"}));
    driver.Shutdown();  // the system asks; the application refuses
    EXPECT_EQ(app->Run(), kLxHeadlessLoopIdle);
    appSink.mayQuit = true;
    driver.Shutdown();
    // Once the application allows quitting, the system's shutdown ends Run with 0.
    EXPECT_EQ(app->Run(), 0);
}

}  // namespace
