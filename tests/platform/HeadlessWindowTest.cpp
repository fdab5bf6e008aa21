/** @file HeadlessWindowTest.cpp
 ** Headless windows: placement over the work area or the owner, activation, close box,
 ** resizing within the size limits, full screen; menu bars with their status queries and
 ** accelerators; tool bars; the book files of a folder. **/
#include <fstream>

#include "HeadlessFixture.h"
#include "TempFolder.h"

namespace {

using HeadlessWindowTest = HeadlessTest;

// Each case builds a fresh window after setting its work area, so no placement carries over.
// Centred: x = (1000 - 400) / 2 = 300 and y = (700 - 300) / 2 = 200. A third down with height 100:
// y = (700 - 100) / 3 = 200. The offset area adds its origin: 50 + (1000 - 200) / 2 = 450 and 30 +
// (700 - 100) / 2 = 330.
TEST_F(HeadlessWindowTest, PlacementCentresOrPutsAThirdDownAndMovesOnlyWellInsideTheArea) {
    RecordingSink sink("window", log);
    struct Case {
        const char* name;
        LxRect workArea;
        LxRect before;
        int32_t mode;
        LxPoint after;
    };
    // Height 4 is taken as 300, so y = (900 - 300) / 2 = 300, while height 5 a third down gives
    // (900 - 5) / 3 = 298 after truncation. Width 1200 would give x = (1000 - 1200) / 2 = -100, so
    // the window stays at (5, 5). Width 1100 in an area starting at 100 gives 100 + (1000 - 1100)
    // / 2 = 50, which is accepted.
    const Case cases[] = {
        {"centred", {0, 0, 1000, 700}, {5, 5, 400, 300}, kLxPlaceCentre, {300, 200}},
        {"a third down", {0, 0, 1000, 700}, {5, 5, 400, 100}, kLxPlaceThirdDown, {300, 200}},
        {"offset work area", {50, 30, 1000, 700}, {0, 0, 200, 100}, kLxPlaceCentre, {450, 330}},
        {"a height below 5 counts as 300",
         {0, 0, 1000, 900},
         {5, 5, 400, 4},
         kLxPlaceCentre,
         {300, 300}},
        {"height 5 counts as it is",
         {0, 0, 1000, 900},
         {5, 5, 400, 5},
         kLxPlaceThirdDown,
         {300, 298}},
        {"a negative position leaves it",
         {0, 0, 1000, 700},
         {5, 5, 1200, 300},
         kLxPlaceCentre,
         {5, 5}},
        {"wider than the area but still inside",
         {100, 0, 1000, 700},
         {5, 5, 1100, 300},
         kLxPlaceCentre,
         {50, 200}},
        {"an unknown mode leaves it", {0, 0, 1000, 700}, {5, 5, 400, 300}, 3, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.SetWorkArea(c.workArea);
        auto window = MakeWindow(sink);
        window->SetBounds(c.before);
        window->PlaceRelative(c.mode);
        // A refused placement keeps the (5, 5) set by SetBounds, which is how the cases that leave
        // a window alone are seen.
        EXPECT_EQ(window->Location(), c.after);
        EXPECT_EQ(window->Size(), (LxSize{c.before.width, c.before.height})) << "never resized";
    }
}

// A dialog with an owner is placed over the owner's bounds instead of the work area. Centred: 100
// + (400 - 200) / 2 = 200 and 100 + (300 - 100) / 2 = 200. A third down: 100 + (300 - 100) / 3 =
// 166.
TEST_F(HeadlessWindowTest, ADialogIsPlacedOverItsOwnerWindow) {
    RecordingSink ownerSink("owner", log);
    RecordingSink dialogSink("dialog", log);
    auto owner = MakeWindow(ownerSink);  // (100, 100, 400, 300)
    auto dialog = MakeWindow(dialogSink, owner.Get());
    dialog->SetBounds({0, 0, 200, 100});
    dialog->PlaceRelative(kLxPlaceCentre);
    EXPECT_EQ(dialog->Location(), (LxPoint{200, 200}));
    dialog->PlaceRelative(kLxPlaceThirdDown);
    EXPECT_EQ(dialog->Location(), (LxPoint{200, 166}));
    struct Case {
        const char* name;
        LxRect owner;
        LxPoint after;
    };
    // The work area is 1024 x 740: a position must stay left of 1004 and above 720.
    const Case cases[] = {
        {"20 pixels inside on the right", {904, 100, 400, 300}, {1004, 200}},
        {"19 pixels inside on the right", {905, 100, 400, 300}, {1, 1}},
        {"20 pixels inside at the bottom", {100, 620, 400, 300}, {200, 720}},
        {"19 pixels inside at the bottom", {100, 621, 400, 300}, {1, 1}},
    };
    // An owner at x 904 gives 904 + 100 = 1004, which is still accepted; 905 would give 1005 and
    // is refused. The bottom edge works the same way: 620 + 100 = 720 is kept and 621 is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->SetBounds(c.owner);
        // The dialog is reset to (1, 1) before each placement, so a refused placement shows up as
        // (1, 1) rather than as the previous case's result.
        dialog->SetLocation({1, 1});
        dialog->PlaceRelative(kLxPlaceCentre);
        EXPECT_EQ(dialog->Location(), c.after);
    }
    owner.Reset();  // the owner goes first: the dialog falls back on the work area
    dialog->PlaceRelative(kLxPlaceCentre);
    // With no owner left, the dialog is centred in the 1024 x 740 work area: (412, 320).
    EXPECT_EQ(dialog->Location(), (LxPoint{(1024 - 200) / 2, (740 - 100) / 2}));
}

// MoveInsideWorkArea shifts a window back only as far as the 800 x 600 area needs. A right edge at
// 700 + 200 = 900 moves the window to x 600, and a bottom edge at 550 + 100 = 650 moves it to y
// 500. Negative coordinates are raised to 0, and a window already inside keeps its place.
TEST_F(HeadlessWindowTest, AWindowStickingOutIsMovedBackInsideTheWorkArea) {
    RecordingSink sink("window", log);
    auto window = MakeWindow(sink);
    driver.SetWorkArea({0, 0, 800, 600});
    struct Case {
        LxRect before;
        LxPoint after;
    };
    const Case cases[] = {
        {{700, 550, 200, 100}, {600, 500}},
        {{-30, -10, 200, 100}, {0, 0}},
        {{10, 20, 200, 100}, {10, 20}},
        {{10, 20, 900, 100}, {0, 20}},  // too wide: its left edge stays visible
    };
    for (const Case& c : cases) {
        window->SetBounds(c.before);
        window->MoveInsideWorkArea();
        EXPECT_EQ(window->Location(), c.after);
    }
}

// Windows start hidden. ShowAndActivate makes b the active window and puts its headless
// counterpart first in driver.Windows(). The expected log fixes the exact order of each sink's
// notifications: hiding b adds nothing to it, and the close box only notifies a, which stays
// alive.
TEST_F(HeadlessWindowTest, ShowingActivatesAndTheCloseBoxAsksTheWindow) {
    RecordingSink aSink("a", log);
    RecordingSink bSink("b", log);
    auto a = MakeWindow(aSink);
    auto b = MakeWindow(bSink);
    EXPECT_FALSE(a->IsShown()) << "windows are made hidden";
    a->Show(true);
    b->ShowAndActivate();
    EXPECT_EQ(driver.ActiveWindow(), driver.Headless(b.Get()));
    EXPECT_EQ(driver.Windows().front(), driver.Headless(b.Get()));
    driver.Activate(a.Get());
    b->Show(false);  // hiding an inactive window changes nothing else
    a->Show(false);  // hiding the active one leaves no window active
    driver.CloseBox(a.Get());
    EXPECT_EQ(log, (std::vector<std::string>{"a: 21", "a: 22", "b: 21", "b: 22", "a: 21", "a: 22",
                                             "a: 26"}));
    EXPECT_EQ(driver.ActiveWindow(), nullptr);
}

TEST_F(HeadlessWindowTest, ResizingKeepsTheClientAreaWithinTheLimits) {
    RecordingSink sink("window", log);
    auto window = MakeWindow(sink);
    // A maximum height of -1 leaves the height without an upper limit, and the width is pinned at
    // 300 by equal minimum and maximum.
    window->SetMinimumSize({300, 200});
    window->SetMaximumSize({300, -1});
    // The requested 100 x 50 is raised to the 300 x 200 minimum. The outer height adds the
    // 20-pixel title bar to give 220.
    driver.ResizeWindow(window.Get(), {100, 50});
    EXPECT_EQ(window->ClientBounds(), (LxRect{0, 0, 300, 200}));
    EXPECT_EQ(window->OuterBounds().height, 200 + 20) << "the title bar is outside the client";
    driver.ResizeWindow(window.Get(), {900, 20000});
    EXPECT_EQ(window->ClientBounds(), (LxRect{0, 0, 300, 10000}))
        << "an unbounded maximum counts as 10000";
    // Both resizes reach the sink, including the one that was clamped.
    EXPECT_EQ(log, (std::vector<std::string>{"window: 24", "window: 24"}));
}

// Full screen takes the whole 1024 x 768 screen with no frame. Placement() still reports the
// bounds from before, and turning full screen off puts the window back at (100, 100, 400, 300).
TEST_F(HeadlessWindowTest, FullScreenCoversTheScreenAndComesBack) {
    RecordingSink sink("window", log);
    auto window = MakeWindow(sink);
    window->SetFullScreen(true);
    EXPECT_EQ(window->OuterBounds(), (LxRect{0, 0, 1024, 768}));
    EXPECT_EQ(window->ClientBounds(), (LxRect{0, 0, 1024, 768})) << "no frame";
    EXPECT_EQ(window->Placement().bounds, (LxRect{100, 100, 400, 300}));
    window->SetFullScreen(false);
    EXPECT_EQ(window->OuterBounds(), (LxRect{100, 100, 400, 300}));
    // RestorePlacement replaces the stored placement outright, and Placement() reads it back
    // unchanged.
    window->RestorePlacement({{10, 20, 500, 400}, true});
    EXPECT_EQ(window->Placement(), (LxWindowPlacement{{10, 20, 500, 400}, true}));
}

// File (5): New 11 Ctrl+N, Open 12 Ctrl+O, -, Save As 16 Ctrl+Shift+S, Recent 18 (Clear 29);
// Search (331): Find Next 333 F3, Find Previous 334 Shift+F3.
std::vector<LxMenuDesc> TestMenus() {
    // An item left at key 0 carries no accelerator. That is why the three items built without a
    // key (Open Recent, Clear Menu and the separator) leave exactly five accelerators.
    auto item = [](const char16_t* text, int32_t command, int32_t key = 0, uint8_t mods = 0) {
        LxMenuItemDesc desc;
        desc.text = CLxString(text);
        desc.command = command;
        desc.accelKey = key;
        desc.accelModifiers = mods;
        return desc;
    };
    // A default item with only its kind changed is a separator: it has no text and no command.
    LxMenuItemDesc separator;
    separator.kind = LxMenuItemKind::Separator;
    // The submenu item has command 18 of its own, and its only child is Clear Menu with command
    // 29.
    LxMenuItemDesc recent = item(u"Open Recent", 18);
    recent.kind = LxMenuItemKind::Submenu;
    recent.items.push_back(item(u"Clear Menu", 29));
    LxMenuDesc file{CLxString(u"File"),
                    5,
                    {item(u"New", 11, 'N', kLxModControl), item(u"Open...", 12, 'O', kLxModControl),
                     separator, item(u"Save As...", 16, 'S', kLxModControl | kLxModShift), recent}};
    // kLxKeyF1 + 2 is shown as F3 in the item text the status test expects.
    LxMenuDesc search{CLxString(u"Search"),
                      331,
                      {item(u"Find Next", 333, kLxKeyF1 + 2),
                       item(u"Find Previous", 334, kLxKeyF1 + 2, kLxModShift)}};
    return {file, search};
}

// UpdateStatus asks the focused control about each command through the view sink's status map. A
// command missing from the map comes out disabled and unchecked.
TEST_F(HeadlessWindowTest, MenuStatusComesFromTheFocusedControlsAnswers) {
    RecordingSink windowSink("window", log);
    RecordingSink viewSink("view", log);
    auto window = MakeWindow(windowSink);
    window->Show(true);
    auto view = MakeControl(kLxKindCustom, 7, viewSink, window.Get());
    view->TakeFocus();
    auto bar = ILxMenuBarImp::Create();
    bar->Build(TestMenus());
    bar->Attach(window.Get());
    // The menu bar takes a 20-pixel line from the client area: 300 - 20 for the title bar - 20 for
    // the menu bar = 260.
    EXPECT_EQ(window->ClientBounds().height, 300 - 20 - 20) << "the bar takes its line";

    using Status = RecordingSink::Status;
    // A default Status enables an item and leaves it unchecked. A non-empty text replaces the
    // item's label, while an empty text keeps it, as with Open Recent staying Open Recent while
    // disabled. The accelerator is always appended after a tab.
    viewSink.status = {{5, Status{}},
                       {11, Status{}},
                       {16, Status{true, false, u"Save Copy As..."}},
                       {18, Status{false, false, u""}},
                       {331, Status{}},
                       {333, Status{true, true, u""}}};
    bar->UpdateStatus();
    const CLxHeadlessMenuBarImp* shown = driver.MenuBarOf(window.Get());
    ASSERT_NE(shown, nullptr);
    struct Case {
        int32_t command;
        const char16_t* text;
        bool enabled;
        bool checked;
    };
    const Case cases[] = {
        {11, u"New\tCtrl+N", true, false},
        {12, u"Open...\tCtrl+O", false, false},  // nobody answered
        {16, u"Save Copy As...\tCtrl+Shift+S", true, false},
        {18, u"Open Recent", false, false},
        {29, u"Clear Menu", false, false},
        {333, u"Find Next\tF3", true, true},
        {334, u"Find Previous\tShift+F3", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const HeadlessMenuItem* item = shown->Find(c.command);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(std::u16string(item->text.Text(), item->text.Length()), c.text);
        EXPECT_EQ(item->enabled, c.enabled);
        EXPECT_EQ(item->checked, c.checked);
    }
    // The File menu itself is enabled because command 5 has an entry in the status map.
    EXPECT_TRUE(shown->Menus()[0].enabled);

    // Localised modifier names, and a second update that takes the text back.
    bar->SetModifierNames(CLxString(u"Strg"), CLxString(u"Umschalt"), CLxString(u"Alt"));
    // Resetting 16 to a default Status brings back the original label, now followed by the
    // localised modifier names.
    viewSink.status[16] = RecordingSink::Status{};
    bar->UpdateStatus();
    EXPECT_EQ(std::u16string(shown->Find(16)->text.Text()), u"Save As...\tStrg+Umschalt+S");

    // Choosing an item asks first; a disabled one sends nothing.
    log.clear();
    // Only the enabled item 11 reaches the focused view. Item 12, which is disabled, and 999,
    // which does not exist, both return false and log nothing.
    EXPECT_TRUE(driver.ChooseMenuItem(window.Get(), 11));
    EXPECT_FALSE(driver.ChooseMenuItem(window.Get(), 12));
    EXPECT_FALSE(driver.ChooseMenuItem(window.Get(), 999));
    EXPECT_EQ(log, (std::vector<std::string>{"view: 7 cmd 11"}));
}

// A key that matches an accelerator is sent as that command to the focused control. Ctrl with a
// lowercase n matches the accelerator built with 'N'. Keys without a match arrive as key events
// instead.
TEST_F(HeadlessWindowTest, AcceleratorsAreLookedUpBeforeTheKeyReachesTheFocusedControl) {
    RecordingSink windowSink("window", log);
    RecordingSink fieldSink("field", log);
    auto window = MakeWindow(windowSink);
    window->Show(true);
    auto field = MakeControl(kLxKindTextField, 332, fieldSink, window.Get());
    field->TakeFocus();
    auto bar = ILxMenuBarImp::Create();
    bar->Build(TestMenus());
    bar->Attach(window.Get());
    // Five items carry a key: New, Open, Save As, Find Next and Find Previous.
    EXPECT_EQ(bar->Accelerators().size(), 5u);
    log.clear();

    struct Case {
        const char* name;
        std::function<void()> press;
        std::vector<std::string> expected;
    };
    // Return and Tab each log two identical entries and Escape logs one. Ctrl+Q has no
    // accelerator, so its key event is followed by an entry carrying the field's own id, 332.
    const Case cases[] = {
        {"Ctrl+N", [&] { driver.TypeCharacter(u'n', kLxModControl); }, {"field: 7 cmd 11"}},
        {"Ctrl+Shift+S",
         [&] { driver.TypeCharacter(u'S', kLxModControl | kLxModShift); },
         {"field: 7 cmd 16"}},
        {"F3", [&] { driver.PressKey(kLxKeyF1 + 2); }, {"field: 7 cmd 333"}},
        {"Shift+F3", [&] { driver.PressKey(kLxKeyF1 + 2, kLxModShift); }, {"field: 7 cmd 334"}},
        {"Alt+F3 has no accelerator",
         [&] { driver.PressKey(kLxKeyF1 + 2, kLxModAlt); },
         {"field: 5 key 20 char 0 m16"}},
        {"Return: the key, then its character",
         [&] { driver.PressKey(kLxKeyReturn); },
         {"field: 5 key 9 char 13 m0", "field: 5 key 9 char 13 m0"}},
        {"Tab likewise",
         [&] { driver.PressKey(kLxKeyTab); },
         {"field: 5 key 8 char 9 m0", "field: 5 key 8 char 9 m0"}},
        {"Escape: the key alone",
         [&] { driver.PressKey(kLxKeyEscape); },
         {"field: 5 key 1 char 27 m0"}},
        {"Ctrl+Q is typed",
         [&] { driver.TypeCharacter(u'q', kLxModControl); },
         {"field: 5 key 0 char 113 m2", "field: 7 cmd 332"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.press();
        EXPECT_EQ(log, c.expected);
    }

    // With the bar gone, Ctrl+N is an ordinary key again.
    bar.reset();
    log.clear();
    driver.TypeCharacter(u'n', kLxModControl);
    EXPECT_EQ(log.front(), "field: 5 key 0 char 110 m2");
    // With no window active, keys go nowhere.
    window->Show(false);
    // PressKey returns false when hiding the window has left no window active.
    EXPECT_FALSE(driver.PressKey(kLxKeyReturn));
}

TEST_F(HeadlessWindowTest, ToolbarButtonsShowTheirStateAndSendTheirCommands) {
    RecordingSink windowSink("window", log);
    auto window = MakeWindow(windowSink);
    window->Show(true);
    // Buttons and separators are only collected here. The driver cannot press anything until Build
    // has run.
    auto toolbar = ILxToolbarImp::Create(window.Get());
    toolbar->AddButton(0, 294, CLxString(u"Bold"));
    toolbar->AddSeparator();
    toolbar->AddButton(1, 305, CLxString(u"Align Left"));
    EXPECT_FALSE(driver.PressToolbarButton(window.Get(), 294)) << "not shown before Build";
    ASSERT_TRUE(toolbar->Build(nullptr, CLxColor(192, 192, 192)));
    // The toolbar takes 28 pixels below the title bar: 300 - 20 - 28 = 252.
    EXPECT_EQ(window->ClientBounds().height, 300 - 20 - 28);
    EXPECT_TRUE(toolbar->SetButtonState(294, true, true));
    EXPECT_TRUE(toolbar->SetButtonState(305, false, false));
    // SetButtonState returns false for a command that has no button.
    EXPECT_FALSE(toolbar->SetButtonState(999, true, true));
    // The separator counts as an entry, so two buttons and one separator make three.
    const auto& buttons = driver.ToolbarsOf(window.Get()).at(0)->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_TRUE(buttons[0].pressed);
    EXPECT_TRUE(buttons[1].separator);
    EXPECT_FALSE(buttons[2].enabled);
    log.clear();
    EXPECT_TRUE(driver.PressToolbarButton(window.Get(), 294));
    // Button 305 was disabled, so pressing it returns false and sends nothing. With no focused
    // control, command 294 goes to the window.
    EXPECT_FALSE(driver.PressToolbarButton(window.Get(), 305));
    EXPECT_EQ(log, (std::vector<std::string>{"window: 7 cmd 294"})) << "no focus: the window";
}

TEST_F(HeadlessWindowTest, BookFilesOfAFolderAreListedWithTheirTitles) {
    TempFolder folder;
    for (const char* name : {"b.hdb", "a.HDB", "notes.txt", "bad.hdb"}) {
        std::ofstream(folder.Path() + "/" + name) << "x";
    }
    RecordingSink sink("window", log);
    auto window = MakeWindow(sink);
    // The title reader uses the file name as the title and fails for bad.hdb. Each listed entry
    // therefore shows up as name=name.
    driver.SetBookTitleReader([](const std::string& path, CLxString* title) {
        if (path.ends_with("bad.hdb")) return false;
        *title = CLxString::FromNarrow(path.substr(path.rfind('/') + 1).c_str());
        return true;
    });
    // The answer is queued in advance, so the alert raised for bad.hdb gets Ok.
    driver.AnswerAlert(LxAlertAnswer::Ok);
    std::vector<std::string> names;
    LxBookFileEntry entry;
    for (bool more = window->FirstBook(folder.Path(), &entry); more;
         more = window->NextBook(&entry)) {
        names.push_back(entry.name + "=" + entry.title.Narrow());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a.HDB=a.HDB", "b.hdb=b.hdb"}));
    ASSERT_EQ(driver.AlertsShown().size(), 1u);
    EXPECT_EQ(std::u16string(driver.AlertsShown()[0].request.text.Text()),
              u"Unable to read file title.");
    EXPECT_EQ(std::u16string(driver.AlertsShown()[0].request.title.Text()), u"File Error");
    // A folder that does not exist gives no first entry.
    EXPECT_FALSE(window->FirstBook(folder.Path() + "/missing", &entry));

    EXPECT_TRUE(window->SetBookInstallationFolder(folder.Path()));
    EXPECT_EQ(window->BookInstallationFolder(), folder.Path());
}

}  // namespace
