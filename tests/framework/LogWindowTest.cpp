/** @file LogWindowTest.cpp
 ** The log window: which reports open it, its place kept in the preferences, lines coloured by
 ** level, opening an entry at its file and line, copying, clearing, scrolling, the sinks. **/
#include <cstring>

#include "CLxHeadlessGraphicsContextImp.h"
#include "CLxLogList.h"
#include "CLxProgressbar.h"
#include "CLxShowFileLineMessage.h"
#include "ILxScrapImp.h"
#include "LxLogWindowSinks.h"
#include "WindowsFixture.h"

namespace {

// Returns only the upper end of the scroll bar's range.
int32_t Maximum(const CLxScrollbar& bar) {
    int32_t minimum = 0;
    int32_t maximum = 0;
    bar.GetRange(&minimum, &maximum);
    return maximum;
}

class LogWindowTest : public WindowsTest {
protected:
    // Sinks are installed after the base setup and removed before its teardown, so every report
    // made during a test goes to the log window.
    void SetUp() override {
        WindowsTest::SetUp();
        LxInstallLogWindowSinks();
    }
    void TearDown() override {
        LxRemoveLogWindowSinks();
        WindowsTest::TearDown();
    }

    // Existing does not make the window; it returns null until a report has created one, as after
    // DeleteShared.
    static CLxLogWindow* Window() { return CLxLogWindow::Existing(); }
    static bool Shown() { return Window() && Window()->IsShown(); }

    // Posts of "show file at line" requests reaching the application, as "FILE LINE".
    void WatchRequests() {
        // Handles only show-file-line messages, recording each as file and line and answering
        // true; any other type is left for other handlers.
        app->AddHandler(new FunctionHandler([this](int16_t type, CLxMessage* message) {
                            if (type != kLxMsgShowFileLine) return false;
                            auto* request = dynamic_cast<CLxShowFileLineMessage*>(message);
                            EXPECT_NE(request, nullptr);
                            if (!request) return false;
                            EXPECT_EQ(request->GetType(), kLxMessageClassShowFileLine);
                            requests.push_back(request->file + " " + std::to_string(request->line));
                            return true;
                        }),
                        true);
    }

    // A primary click in the middle of a row of the list.
    void ClickRow(int32_t row) {
        CLxLogList& list = Window()->List();
        // y is measured from the first visible row: with TopRow 0 and a row height of 16, row 2 is
        // clicked at 2 × 16 + 8 = 40.
        const LxPoint point{20, (row - list.TopRow()) * list.RowHeight() + list.RowHeight() / 2};
        driver.MouseDown(list.Imp(), point);
        driver.MouseUp(list.Imp(), point);
    }

    std::vector<std::string> requests;
};

TEST_F(LogWindowTest, AnErrorOrWarningShowsTheWindowEvenAfterTheUserClosedItAMessageDoesNot) {
    enum Step { Message, Warning, Error, CloseBox };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<bool> shownAfter;
    };
    const Case cases[] = {
        {"a message alone", {Message, Message}, {false, false}},
        {"a warning", {Message, Warning, Message}, {false, true, true}},
        {"an error", {Error}, {true}},
        {"the first error after closing",
         {Error, CloseBox, Message, Error},
         {true, false, false, true}},
        {"a warning after closing", {Warning, CloseBox, Warning}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no window, so its first report must make one.
        CLxLogWindow::DeleteShared();
        EXPECT_EQ(Window(), nullptr);
        size_t lines = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            switch (c.steps[i]) {
                case Message:
                    CLxGlobalVars::Get().Message("Compiling %d", int(i));
                    ++lines;
                    break;
                case Warning:
                    CLxGlobalVars::Get().Warning("Careful %d", int(i));
                    ++lines;
                    break;
                case Error:
                    CLxGlobalVars::Get().Error("Broken %d", int(i));
                    ++lines;
                    break;
                case CloseBox:
                    driver.CloseBox(Window()->WindowImp());
                    break;
            }
            // Even a message makes the window, though hidden, and the close box only hides it.
            ASSERT_NE(Window(), nullptr) << "made by the first report, kept after closing";
            EXPECT_EQ(Shown(), c.shownAfter[i]) << "after step " << i;
        }
        EXPECT_EQ(Window()->List().Store().RowCount(), lines) << "closing keeps the lines";
        // Runs posted work before the next case deletes the window.
        driver.RunPending();
    }
}

TEST_F(LogWindowTest, ItIsTitledAfterTheApplicationAndOpensAt512By384) {
    CLxGlobalVars::Get().Error("x");
    ASSERT_TRUE(Shown());
    const CLxString title = Window()->Title();
    EXPECT_EQ(std::u16string(title.Text(), title.Length()), u"Folian Errors");
    // The first showing uses the default outer size and makes the window the active one.
    EXPECT_EQ(Window()->OuterBounds().Size(), (LxSize{512, 384}));
    EXPECT_EQ(driver.ActiveWindow(), CLxHeadlessDriver::Headless(Window()->WindowImp()));
    // The list and the two scroll bars share the client area.
    const LxRect client = Window()->ClientBounds();
    const LxRect list = Window()->List().Bounds();
    const LxRect vertical = Window()->VerticalBar().Bounds();
    const LxRect horizontal = Window()->HorizontalBar().Bounds();
    EXPECT_EQ(list.x, 0);
    // The list's right edge meets the vertical bar and its bottom the horizontal bar; the bars
    // reach the client's right and bottom edges.
    EXPECT_EQ(list.Right(), vertical.x);
    EXPECT_EQ(vertical.Right(), client.width);
    EXPECT_EQ(list.Bottom(), horizontal.y);
    EXPECT_EQ(horizontal.Bottom(), client.height);
    EXPECT_GT(vertical.height, vertical.width);
    EXPECT_GT(horizontal.width, horizontal.height);
}

TEST_F(LogWindowTest, ItsPlaceIsSavedWhenHiddenAndRestoredInsideTheWorkArea) {
    struct Case {
        const char* name;
        LxRect saved;  // as the user left it (or as found in the preferences)
        LxRect shown;  // where the next error shows it
        bool byUser;
    };
    const Case cases[] = {
        {"moved and resized by the user", {200, 150, 600, 420}, {200, 150, 600, 420}, true},
        {"saved on a screen that is gone", {3000, 2000, 600, 420}, {424, 320, 600, 420}, false},
        {"saved above and left", {-900, -500, 512, 384}, {0, 0, 512, 384}, false},
        {"saved larger than the screen", {10, 10, 4000, 3000}, {0, 0, 1024, 740}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxLogWindow::DeleteShared();
        // Clearing the preferences keeps an earlier case's saved place out of this one.
        prefs.values.clear();
        CLxGlobalVars::Get().Error("first");
        ASSERT_TRUE(Shown());
        if (c.byUser) {
            Window()->SetBounds(c.saved);
            driver.CloseBox(Window()->WindowImp());
            // Closing the window saves its bounds in four integer preferences.
            EXPECT_EQ(prefs.Int("LogManager.WindowPos.x"), c.saved.x);
            EXPECT_EQ(prefs.Int("LogManager.WindowPos.y"), c.saved.y);
            EXPECT_EQ(prefs.Int("LogManager.WindowPos.width"), c.saved.width);
            EXPECT_EQ(prefs.Int("LogManager.WindowPos.height"), c.saved.height);
            // The window is made anew at the next start of the program.
            CLxLogWindow::DeleteShared();
        } else {
            // Here the window stays made; the place written after closing is what its next showing
            // reads.
            driver.CloseBox(Window()->WindowImp());
            LxSetIntPref(prefs, "LogManager.WindowPos.x", c.saved.x);
            LxSetIntPref(prefs, "LogManager.WindowPos.y", c.saved.y);
            LxSetIntPref(prefs, "LogManager.WindowPos.width", c.saved.width);
            LxSetIntPref(prefs, "LogManager.WindowPos.height", c.saved.height);
        }
        CLxGlobalVars::Get().Error("second");
        ASSERT_TRUE(Shown());
        // The cases imply a work area of 1024 by 740 at the origin: off-screen places are pulled
        // back until the right and bottom edges fit, 1024 - 600 = 424 and 740 - 420 = 320,
        // negative ones clamp to 0, and oversize ones shrink to the whole area.
        EXPECT_EQ(Window()->OuterBounds(), c.shown);
    }
}

TEST_F(LogWindowTest, EachLineIsDrawnInTheColourOfItsLevel) {
    const LxLogPlace place{"book.oml", 3};
    CLxGlobalVars::Get().Message("Compiling");
    CLxGlobalVars::Get().WarningAt(place, "Tabs");
    CLxGlobalVars::Get().ErrorAt(place, "Illegal control code");
    CLxGlobalVars::Get().Message("bell \a here");
    // Painting the list records each draw call; only text calls are kept, each with the pen colour
    // in effect.
    std::unique_ptr<ILxGraphicsContextImp> context = driver.Paint(Window()->List().Imp());
    ASSERT_NE(context, nullptr);
    auto* recorded = dynamic_cast<CLxHeadlessGraphicsContextImp*>(context.get());
    ASSERT_NE(recorded, nullptr);
    std::vector<std::pair<std::u16string, LxRgb>> lines;
    for (const LxDrawRecord& record : recorded->Records()) {
        if (record.op == LxDrawOp::Text || record.op == LxDrawOp::TextClipped) {
            lines.emplace_back(record.text, record.state.pen);
        }
    }
    const LxRgb black = LxRgb::From(CLxLogList::LevelColour(LxLogLevel::Message));
    const LxRgb warning = LxRgb::From(CLxLogList::LevelColour(LxLogLevel::Warning));
    const LxRgb error = LxRgb::From(CLxLogList::LevelColour(LxLogLevel::Error));
    EXPECT_NE(black, warning);
    EXPECT_NE(warning, error);
    EXPECT_NE(black, error);
    // Messages are drawn in the message colour with no prefix, and the bell is escaped as in the
    // store's shown line.
    const std::vector<std::pair<std::u16string, LxRgb>> expected = {
        {u"Compiling", black},
        {u"book.oml:3: warning: Tabs", warning},
        {u"book.oml:3: error: Illegal control code", error},
        {u"bell \\x07 here", black},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(LogWindowTest, DoubleClickOrReturnOnAnEntryWithAFileAsksToShowItsLine) {
    WatchRequests();
    const LxLogPlace line12{"book.oml", 12};
    const LxLogPlace wholeFile{"other.oml", 0};
    CLxGlobalVars::Get().Message("Compiling");
    CLxGlobalVars::Get().ErrorAt(line12, "Illegal control code");
    CLxGlobalVars::Get().WarningAt(wholeFile, "Missing end");
    struct Case {
        const char* name;
        int32_t row;
        bool doubleClick;  // else a click and Return
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"double click on a line", 1, true, {"book.oml 12"}},
        {"Return on a line", 1, false, {"book.oml 12"}},
        {"the file as a whole", 2, true, {"other.oml 0"}},
        {"no file", 0, true, {}},
        {"no file, Return", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        // Advancing the clock a second keeps this case's first click from pairing with the
        // previous case's last.
        driver.AdvanceClock(1000);  // no double click with the case before
        ClickRow(c.row);
        EXPECT_EQ(Window()->List().SelectedRow(), c.row);
        if (c.doubleClick) {
            ClickRow(c.row);
        } else {
            ASSERT_TRUE(driver.PressKey(kLxKeyReturn));
        }
        // Nothing reaches the handler until pending work runs.
        EXPECT_TRUE(requests.empty()) << "posted, not sent";
        driver.RunPending();
        EXPECT_EQ(requests, c.requests);
    }
    // Two clicks further apart than a double click, or on two rows, are two single clicks.
    requests.clear();
    // Clicks 5 seconds apart, then clicks on two different rows, each count as single clicks and
    // post nothing.
    driver.AdvanceClock(1000);
    ClickRow(1);
    driver.AdvanceClock(5000);
    ClickRow(1);
    ClickRow(2);
    driver.RunPending();
    EXPECT_TRUE(requests.empty());
}

TEST_F(LogWindowTest, CopyAsTextPutsEveryLineOnTheClipboardAndClearEmptiesTheList) {
    const LxLogPlace place{"book.oml", 4};
    CLxGlobalVars::Get().Message("Compiling \"Caf\xE9\"");
    CLxGlobalVars::Get().WarningAt(place, "Tabs\r\n");
    CLxGlobalVars::Get().Error("Done with errors");
    EXPECT_TRUE(Window()->SendCommand(kLxCmdLogCopyAll));
    const auto bytes = driver.ClipboardData(kLxScrapUnicodeText);
    ASSERT_TRUE(bytes.has_value());
    std::u16string copied(bytes->size() / 2, u'\0');
    // The clipboard holds UTF-16 text as bytes: half the byte count gives the code units, and
    // trailing terminators are stripped.
    memcpy(copied.data(), bytes->data(), copied.size() * 2);
    while (!copied.empty() && copied.back() == u'\0') copied.pop_back();
    // The device byte arrives converted, the warning's trailing line end is gone, and every line
    // ends with a newline.
    EXPECT_EQ(copied,
              u"Compiling \"Caf\u00E9\"\nbook.oml:4: warning: Tabs\nerror: Done with errors\n");
    // Clear from the list's context menu.
    driver.ChooseInContextMenu(kLxCmdLogClear);
    driver.MouseDown(Window()->List().Imp(), {10, 10}, kLxButtonSecondary);
    EXPECT_EQ(Window()->List().RowCount(), 0);
    EXPECT_FALSE(Window()->SendCommand(kLxCmdLogCopyAll)) << "nothing to copy";
    EXPECT_TRUE(Shown()) << "clearing keeps the window";
}

TEST_F(LogWindowTest, TheListFollowsTheEndUntilScrolledBackAndTheScrollBarsFollowIt) {
    CLxGlobalVars::Get().Error("start");
    CLxLogList& list = Window()->List();
    for (int i = 0; i < 10000; ++i) CLxGlobalVars::Get().Message("line %d of a compile", i);
    EXPECT_EQ(list.RowCount(), 10001);
    // With 10001 rows the list has followed the end, its top row being the last that still fills
    // the view.
    EXPECT_GT(list.LastTopRow(), 9900);
    EXPECT_EQ(list.TopRow(), list.LastTopRow());
    // The scroll bars catch up when the loop runs.
    driver.RunPending();
    EXPECT_EQ(Maximum(Window()->VerticalBar()), list.LastTopRow());
    EXPECT_EQ(Window()->VerticalBar().Value(), list.TopRow());
    // Once a repaint interval has gone by, a line repaints and moves the bars at once.
    driver.AdvanceClock(CLxLogList::kRepaintInterval);
    // After a full interval the next line updates the bars at once.
    CLxGlobalVars::Get().Message("after a pause");
    EXPECT_EQ(Maximum(Window()->VerticalBar()), list.LastTopRow());
    EXPECT_EQ(Window()->VerticalBar().Value(), list.TopRow());
    // The user scrolls to the top: new lines no longer move the list.
    ASSERT_TRUE(driver.Scroll(Window()->VerticalBar().Imp(), 0, 0));
    EXPECT_EQ(list.TopRow(), 0);
    CLxGlobalVars::Get().Message("one more");
    EXPECT_EQ(list.TopRow(), 0);
    // The first and the last rows drawn are those at the top.
    std::unique_ptr<ILxGraphicsContextImp> context = driver.Paint(list.Imp());
    auto* recorded = dynamic_cast<CLxHeadlessGraphicsContextImp*>(context.get());
    ASSERT_NE(recorded, nullptr);
    std::vector<std::u16string> drawn;
    for (const LxDrawRecord& record : recorded->Records()) {
        if (record.op == LxDrawOp::TextClipped) drawn.push_back(record.text);
    }
    // A partly visible bottom row is drawn too, so the count is the height divided by the row
    // height, rounded up.
    ASSERT_EQ(
        static_cast<int32_t>(drawn.size()),
        list.Size().height / list.RowHeight() + (list.Size().height % list.RowHeight() ? 1 : 0));
    EXPECT_EQ(drawn.front(), u"error: start");
    EXPECT_EQ(drawn[1], u"line 0 of a compile");
    // Back at the end, it follows again.
    list.ScrollToEnd();
    CLxGlobalVars::Get().Message("last");
    EXPECT_EQ(list.TopRow(), list.LastTopRow());
    // Sideways by the horizontal bar, within the widest line.
    CLxGlobalVars::Get().Message("%s", std::string(300, 'w').c_str());
    driver.RunPending();
    EXPECT_GT(Maximum(Window()->HorizontalBar()), 0);
    ASSERT_TRUE(driver.Scroll(Window()->HorizontalBar().Imp(), 0, 50));
    EXPECT_EQ(list.LeftOffset(), 50);
}

TEST_F(LogWindowTest, TheSelectionFollowsItsEntryWhenOldLinesAreDropped) {
    CLxGlobalVars::Get().Error("start");
    // Exactly kDefaultMaxLines lines, "start" included, fill the store without dropping any.
    for (size_t i = 1; i < CLxLogStore::kDefaultMaxLines; ++i) {
        CLxGlobalVars::Get().Message("%zu", i);
    }
    CLxLogList& list = Window()->List();
    ASSERT_EQ(list.Store().DroppedCount(), 0u);
    // Row 5 holds "5" because row 0 is "start".
    list.SelectRow(5);
    CLxGlobalVars::Get().Message("over the cap");  // drops "start", adds the dropped row
    EXPECT_EQ(list.Store().DroppedCount(), 1u);
    // After "over the cap" the selection still points at the line "5", at the same index.
    EXPECT_EQ(list.SelectedRow(), 5) << "one row gone, one added at the top";
    EXPECT_EQ(list.Store().Row(5).Text(), "5");
    CLxGlobalVars::Get().Message("and again");
    // With the summary row already there, the next drop shifts the selection up by one to follow
    // "5".
    EXPECT_EQ(list.SelectedRow(), 4);
    EXPECT_EQ(list.Store().Row(4).Text(), "5");
    list.SelectRow(1);  // the oldest kept line, dropped next
    CLxGlobalVars::Get().Message("once more");
    // A selected line that is dropped leaves no selection, -1.
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(list.Store().Row(0).AsLine(), "(3 earlier lines dropped)");
}

TEST_F(LogWindowTest, RepeatedEntriesAreShownOnce) {
    LxLogPlace place{"book.oml", 8};
    CLxGlobalVars::Get().WarningAt(place, "Tabs");
    place.repeat = true;
    CLxGlobalVars::Get().WarningAt(place, "Tabs");
    EXPECT_EQ(Window()->List().RowCount(), 1);
}

TEST_F(LogWindowTest, WithoutItsSinksOrAfterTheApplicationEndedReportsGoToStandardOutput) {
    // Without sinks, reports are printed to standard output and make no window.
    LxRemoveLogWindowSinks();
    testing::internal::CaptureStdout();
    CLxGlobalVars::Get().Error("to the terminal");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to the terminal\n");
    EXPECT_EQ(Window(), nullptr);
    LxInstallLogWindowSinks();
    // An ended application also prints, even with the sinks installed.
    app->SetRunState(LxRunState::Ended);
    testing::internal::CaptureStdout();
    CLxGlobalVars::Get().Warning("after the end");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "after the end\n");
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(LogWindowTest, ClosingAllWindowsClosesTheLogWindowForGood) {
    CLxGlobalVars::Get().Error("x");
    prefs.values.clear();
    // While quitting, the close box ends the window instead of hiding it; the check follows a run
    // of pending work.
    app->SetRunState(LxRunState::Quitting);
    driver.CloseBox(Window()->WindowImp());
    driver.RunPending();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(prefs.values.size(), 4u) << "its place is saved on the way out";
    EXPECT_TRUE(driver.Windows().empty());
}

}  // namespace
