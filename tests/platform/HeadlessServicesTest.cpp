/** @file HeadlessServicesTest.cpp
 ** Headless alerts, file dialogs and context menus answered by script; the clipboard's
 ** flavours; drops reaching their component and drags this program starts. **/
#include <cstring>

#include "HeadlessFixture.h"
#include "ILxSystemImp.h"

namespace {

using HeadlessServicesTest = HeadlessTest;

// Every alert has the same text and a warning icon. Only the buttons and the title vary.
LxAlertRequest Alert(LxAlertButtons buttons, const char16_t* title = u"Close") {
    LxAlertRequest request;
    request.title = CLxString(title);
    request.text = CLxString(u"Save changes to Untitled?");
    request.buttons = buttons;
    request.icon = LxAlertIcon::Warning;
    return request;
}

TEST_F(HeadlessServicesTest, AlertsTakeTheScriptedAnswersInOrder) {
    auto alert = ILxAlertImp::Create();
    struct Case {
        const char* name;
        LxAlertButtons buttons;
        LxAlertAnswer scripted;
        LxAlertAnswer answered;
    };
    const Case cases[] = {
        {"yes", LxAlertButtons::YesNoCancel, LxAlertAnswer::Yes, LxAlertAnswer::Yes},
        {"no", LxAlertButtons::YesNoCancel, LxAlertAnswer::No, LxAlertAnswer::No},
        {"cancel", LxAlertButtons::YesNoCancel, LxAlertAnswer::Cancel, LxAlertAnswer::Cancel},
        {"ok of two", LxAlertButtons::OkCancel, LxAlertAnswer::Ok, LxAlertAnswer::Ok},
        {"closing a box with OK alone answers OK", LxAlertButtons::Ok, LxAlertAnswer::Cancel,
         LxAlertAnswer::Ok},
    };
    // All answers are queued before any alert runs, and each Run consumes the oldest one.
    for (const Case& c : cases) driver.AnswerAlert(c.scripted);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case shows that a box offering only OK answers OK even when the script says
        // Cancel.
        EXPECT_EQ(alert->Run(Alert(c.buttons)), c.answered);
    }
    // The driver records every alert shown, with its full request, so the first one's title, text
    // and icon can be checked.
    ASSERT_EQ(driver.AlertsShown().size(), std::size(cases));
    const HeadlessAlertShown& first = driver.AlertsShown().front();
    EXPECT_EQ(std::u16string(first.request.title.Text()), u"Close");
    EXPECT_EQ(std::u16string(first.request.text.Text()), u"Save changes to Untitled?");
    EXPECT_EQ(first.request.icon, LxAlertIcon::Warning);
}

TEST_F(HeadlessServicesTest, AnAlertWithoutAnAnswerOrWithAnAnswerItDoesNotOfferIsAScriptFault) {
    auto alert = ILxAlertImp::Create();
    // With no scripted answer, Run returns Cancel and records one fault that names the alert's
    // title.
    EXPECT_EQ(alert->Run(Alert(LxAlertButtons::Ok, u"File Error")), LxAlertAnswer::Cancel);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("no scripted answer"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("File Error"), std::string::npos) << "the fault names the alert";

    driver.AnswerAlert(LxAlertAnswer::Yes);
    // Yes is not among OK and Cancel, so this run records a second, different fault.
    alert->Run(Alert(LxAlertButtons::OkCancel));
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[1].find("not a button"), std::string::npos) << faults[1];
    faults.clear();
}

TEST_F(HeadlessServicesTest, FileDialogsTakeScriptedPathsOrCancel) {
    auto dialog = ILxFileDialogImp::Create();
    LxFileDialogRequest request;
    request.title = CLxString(u"Open");
    request.types = {{CLxString(u"OML Files"), ".oml"}, {CLxString(u"Text Files"), ".txt"}};
    // Two answers are queued in order: a path for the first dialog, then a cancel for the second.
    driver.AnswerFileDialog("/books/Alice.oml");
    driver.CancelFileDialog();

    std::string path = "unchanged";
    EXPECT_TRUE(dialog->Run(request, &path));
    EXPECT_EQ(path, "/books/Alice.oml");
    path = "unchanged";
    request.save = true;
    // The cancelled dialog returns false and leaves path untouched. The driver still records it,
    // along with its save flag.
    EXPECT_FALSE(dialog->Run(request, &path));
    EXPECT_EQ(path, "unchanged");
    ASSERT_EQ(driver.FileDialogsShown().size(), 2u);
    EXPECT_EQ(driver.FileDialogsShown()[0].types[0].extension, ".oml");
    EXPECT_TRUE(driver.FileDialogsShown()[1].save);

    // No answer is left, so the third dialog returns false and records a fault.
    EXPECT_FALSE(dialog->Run(request, &path));
    ASSERT_EQ(faults.size(), 1u) << "a third dialog had no answer";
    faults.clear();
}

TEST_F(HeadlessServicesTest, AContextMenuReturnsTheScriptedEnabledChoice) {
    RecordingSink windowSink("window", log);
    RecordingSink viewSink("view", log);
    auto window = MakeWindow(windowSink);
    auto view = MakeControl(kLxKindCustom, 7, viewSink, window.Get());
    auto menu = ILxContextMenuImp::Create();
    // Cut starts with the flag that later makes a choice "disabled" set to false. UpdateItem at
    // 668 turns it on.
    menu->AddItem(CLxString(u"Cut"), 260, false, false, false);
    menu->AddItem(CLxString(u"Copy"), 261, true, false, false);
    // The item with id 0 and the last flag set is absent from the recorded ids at 675.
    menu->AddItem(CLxString(), 0, false, false, true);
    menu->AddItem(CLxString(u"Paste"), 262, true, false, false);
    EXPECT_TRUE(menu->UpdateItem(260, CLxString(u"Cut"), true, false));
    // UpdateItem reports false for an id the menu does not have.
    EXPECT_FALSE(menu->UpdateItem(999, CLxString(u"None"), true, false));

    driver.ChooseInContextMenu(262);
    // A scripted choice of 0 means the menu was dismissed, and ShowContextMenu returns 0.
    driver.ChooseInContextMenu(0);
    EXPECT_EQ(view->ShowContextMenu(*menu, {3, 4}), 262);
    EXPECT_EQ(view->ShowContextMenu(*menu, {3, 4}), 0) << "dismissed";
    EXPECT_EQ(driver.ContextMenusShown().back(), (std::vector<int32_t>{260, 261, 262}));

    menu->UpdateItem(261, CLxString(u"Copy"), false, false);
    driver.ChooseInContextMenu(261);
    // Choosing an item after it has been disabled returns 0 and records the first of three faults.
    EXPECT_EQ(view->ShowContextMenu(*menu, {3, 4}), 0);
    driver.ChooseInContextMenu(500);
    EXPECT_EQ(view->ShowContextMenu(*menu, {3, 4}), 0);
    // With the script used up, this third showing returns 0 and records the third fault.
    EXPECT_EQ(view->ShowContextMenu(*menu, {3, 4}), 0);
    ASSERT_EQ(faults.size(), 3u) << "a disabled choice, a missing one, and no script at all";
    EXPECT_NE(faults[0].find("disabled"), std::string::npos);
    EXPECT_NE(faults[1].find("not in the menu"), std::string::npos);
    faults.clear();
}

// Returns the characters without the terminating NUL, matching the byte counts given to Put.
std::vector<uint8_t> Bytes(const char* text) {
    return std::vector<uint8_t>(text, text + std::strlen(text));
}

std::string Read(const CMemBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

TEST_F(HeadlessServicesTest, ClipboardFlavoursRoundTrip) {
    auto scrap = ILxScrapImp::Create();
    // Registering the same name again returns the same id, and custom ids never collide with the
    // built-in text formats.
    const uint32_t rtf = scrap->RegisterFormat(CLxString(u"Rich Text Format"));
    const uint32_t styles = scrap->RegisterFormat(CLxString(u"Lxst"));
    EXPECT_NE(rtf, styles);
    EXPECT_EQ(scrap->RegisterFormat(CLxString(u"Rich Text Format")), rtf) << "one name, one id";
    EXPECT_NE(rtf, kLxScrapText);
    EXPECT_NE(rtf, kLxScrapUnicodeText);

    ASSERT_TRUE(scrap->Open());
    // The clipboard is held from Open until Close.
    EXPECT_FALSE(scrap->Open()) << "the clipboard is held until closed";
    scrap->Empty();
    const char16_t unicode[] = u"caf\u00e9";
    // The 8-bit text is four bytes. The Unicode string is 5 char16_t, 10 bytes with its
    // terminator, and minus 2 gives 8 bytes without it.
    ASSERT_TRUE(scrap->Put(kLxScrapText, "caf\xe9", 4));
    ASSERT_TRUE(scrap->Put(kLxScrapUnicodeText, unicode, sizeof unicode - 2));
    // 15 is the length of the RTF text, without its terminator.
    ASSERT_TRUE(scrap->Put(rtf, "{\\rtf1 caf\\'e9}", 15));
    scrap->Close();

    // What another program sees, and what this one reads back.
    EXPECT_EQ(driver.ClipboardFormats(),
              (std::vector<uint32_t>{kLxScrapText, kLxScrapUnicodeText, rtf}));
    EXPECT_EQ(driver.ClipboardData(rtf), Bytes("{\\rtf1 caf\\'e9}"));
    ASSERT_TRUE(scrap->Open());
    CMemBuffer data;
    EXPECT_TRUE(scrap->IsAvailable(kLxScrapUnicodeText));
    ASSERT_TRUE(scrap->Get(kLxScrapUnicodeText, data));
    EXPECT_EQ(data.Size(), 8u);
    EXPECT_EQ(std::memcmp(data.Data(), unicode, 8), 0);
    EXPECT_FALSE(scrap->IsAvailable(styles));
    // The failed Get leaves the 8 bytes from the previous read in the buffer.
    EXPECT_FALSE(scrap->Get(styles, data));
    EXPECT_EQ(data.Size(), 8u) << "a missing format leaves the buffer alone";
    EXPECT_EQ(scrap->GetImage(), nullptr) << "no picture on the clipboard";
    scrap->Close();

    // Another program replaces everything.
    driver.SetClipboard({{kLxScrapText, Bytes("plain")}});
    ASSERT_TRUE(scrap->Open());
    EXPECT_FALSE(scrap->IsAvailable(rtf));
    ASSERT_TRUE(scrap->Get(kLxScrapText, data));
    EXPECT_EQ(Read(data), "plain");
    // Emptying while the clipboard is open clears every format; the driver sees this once it is
    // closed.
    scrap->Empty();
    scrap->Close();
    EXPECT_TRUE(driver.ClipboardFormats().empty());
}

TEST_F(HeadlessServicesTest, DroppedFilesReachADropTargetThatAcceptsThem) {
    RecordingSink windowSink("window", log);
    RecordingSink viewSink("view", log);
    auto window = MakeWindow(windowSink);
    auto view = MakeControl(kLxKindCustom, 7, viewSink, window.Get());
    std::vector<std::string> seen;
    viewSink.onDrag = [&](LxPlatformEvent& event) {
        if (event.type != kLxMsgDrop) return;
        for (int32_t i = 0; i < event.drag->FileCount(); ++i)
            seen.push_back(event.drag->FilePath(i));
        // Asking for a path one past the last index gives an empty string.
        EXPECT_EQ(event.drag->FilePath(event.drag->FileCount()), "") << "past the last file";
    };

    // The view is not yet a drop target, so the drop is refused and nothing reaches the sink.
    EXPECT_EQ(driver.DropFiles(view.Get(), {"/a/one.oml"}), kLxDropNone)
        << "not registered as a drop target";
    EXPECT_TRUE(log.empty());

    view->SetDropTarget(true);
    // A target whose sink offers no effect refuses the drop. This attempt logs the first three
    // entries, ending in 32 where the accepted drop ends in 34.
    EXPECT_EQ(driver.DropFiles(view.Get(), {"/a/one.oml", "/a/two.rtf"}), kLxDropNone)
        << "the target refused";
    viewSink.dropEffect = kLxDropCopy;
    // Only the accepted drop reaches the handler's kLxMsgDrop branch, so the file paths are
    // collected just once.
    EXPECT_EQ(driver.DropFiles(view.Get(), {"/a/one.oml", "/a/two.rtf"}, {5, 5}), kLxDropCopy);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "view: 31 drag files 2",
                       "view: 33 drag files 2",
                       "view: 32 drag files 2",
                       "view: 31 drag files 2",
                       "view: 33 drag files 2",
                       "view: 34 drag files 2",
                   }));
    EXPECT_EQ(seen, (std::vector<std::string>{"/a/one.oml", "/a/two.rtf"}));

    log.clear();
    viewSink.dropEffect = kLxDropMove;
    // The source allows only copy while the target wants move, so the drop is refused. Its three
    // events are the whole log, since no longer being a target at 778 adds nothing.
    EXPECT_EQ(driver.DropFiles(view.Get(), {"/a/one.oml"}, {}, kLxDropCopy), kLxDropNone)
        << "a move the source does not allow is refused";
    view->SetDropTarget(false);
    EXPECT_EQ(driver.DropFiles(view.Get(), {"/a/one.oml"}), kLxDropNone);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(HeadlessServicesTest, DroppedDataIsReadableInEveryFlavour) {
    RecordingSink windowSink("window", log);
    RecordingSink viewSink("view", log);
    auto window = MakeWindow(windowSink);
    auto view = MakeControl(kLxKindCustom, 7, viewSink, window.Get());
    view->SetDropTarget(true);
    viewSink.dropEffect = kLxDropMove;
    std::string text;
    bool rtfOffered = true;
    viewSink.onDrag = [&](LxPlatformEvent& event) {
        if (event.type != kLxMsgDrop) return;
        CMemBuffer data;
        EXPECT_TRUE(event.drag->Get(kLxScrapText, data));
        text = Read(data);
        // The id asked for is not among the dropped flavours, so IsAvailable must be false.
        rtfOffered = event.drag->IsAvailable(0xC123);
        EXPECT_EQ(event.drag->Effect(), kLxDropMove);
    };
    EXPECT_EQ(driver.DropData(view.Get(), {{kLxScrapText, Bytes("dragged words")}}), kLxDropMove);
    EXPECT_EQ(text, "dragged words");
    EXPECT_FALSE(rtfOffered);
}

TEST_F(HeadlessServicesTest, ADragThisProgramStartsEndsWhereTheScriptSays) {
    RecordingSink windowSink("window", log);
    RecordingSink targetSink("target", log);
    auto window = MakeWindow(windowSink);
    auto target = MakeControl(kLxKindCustom, 8, targetSink, window.Get());
    target->SetDropTarget(true);
    targetSink.dropEffect = kLxDropCopy;

    auto drag = ILxDragImp::Create();
    ASSERT_TRUE(drag->Put(kLxScrapText, "moved", 5));
    drag->SetAllowedEffects(kLxDropCopy | kLxDropMove);
    // The scripted target applies to the next Start only.
    driver.DropNextDragOn(target.Get());
    EXPECT_EQ(drag->Start(), kLxDropCopy);
    EXPECT_EQ(drag->Effect(), kLxDropCopy);
    // The second Start has no target scripted and ends with kLxDropNone. The driver still records
    // both drags with their flavours and effect.
    EXPECT_EQ(drag->Start(), kLxDropNone) << "with no target scripted the user cancels";
    ASSERT_EQ(driver.DragsStarted().size(), 2u);
    EXPECT_EQ(driver.DragsStarted()[0].flavours.at(kLxScrapText), Bytes("moved"));
    EXPECT_EQ(driver.DragsStarted()[0].effect, kLxDropCopy);
    // The drag carries data only, so the target's drop event reports zero files.
    EXPECT_EQ(log.back(), "target: 34 drag files 0");
}

TEST_F(HeadlessServicesTest, SystemServicesAnswerFromTheHeadlessScreenAndClock) {
    auto system = ILxSystemImp::Create();
    driver.SetWorkArea({0, 20, 800, 560});
    EXPECT_EQ(system->WorkArea(), (LxRect{0, 20, 800, 560}));
    // System time comes from the virtual clock, which starts at 0 and moves only when AdvanceClock
    // is called.
    EXPECT_EQ(system->MillisecondsSinceStart(), 0u);
    driver.AdvanceClock(1500);
    EXPECT_EQ(system->MillisecondsSinceStart(), 1500u) << "the virtual clock, not the real one";
    EXPECT_EQ(system->DoubleClickTime(), 500);
    system->SetCursor(2);
    EXPECT_EQ(driver.Cursor(), 2);
    system->Beep();
    system->Beep();
    EXPECT_EQ(driver.Beeps(), 2);

    // The two chooser answers are consumed in order: a colour first, then a cancel.
    driver.AnswerColourChooser(CLxColor(0x40, 0x40, 0x40));
    driver.AnswerColourChooser(std::nullopt);
    CLxColor colour(1, 2, 3);
    EXPECT_TRUE(system->ChooseColour(colour));
    EXPECT_EQ(colour.Red(), 0x40);
    EXPECT_EQ(colour.Green(), 0x40);
    CLxColor kept(1, 2, 3);
    // A cancelled chooser returns false and leaves the colour as it was.
    EXPECT_FALSE(system->ChooseColour(kept)) << "cancelled";
    EXPECT_EQ(kept.Red(), 1);

    RecordingSink windowSink("window", log);
    RecordingSink panelSink("panel", log);
    auto window = MakeWindow(windowSink);
    auto panel = MakeControl(kLxKindPanel, 1, panelSink, window.Get());
    panel->SetLocation({10, 10});
    // Mouse moves over a component in a hidden window are not delivered.
    EXPECT_FALSE(driver.MouseMove(panel.Get(), {3, 4})) << "the window is hidden";
    window->Show(true);
    EXPECT_TRUE(driver.MouseMove(panel.Get(), {3, 4}));
    // The point {3, 4} is added to the panel's location {10, 10} and to the window's offsets of
    // 100 across and 100 + 20 down. This gives (113, 134) on the screen.
    EXPECT_EQ(system->MousePosition(), (LxPoint{100 + 10 + 3, 100 + 20 + 10 + 4}));
}

}  // namespace
