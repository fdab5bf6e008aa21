/** @file WindowFrameTest.cpp
 ** Windows in the window stack on the headless screen (floating ones kept above), and their
 ** menus and tool bar following the status of their commands. **/
#include "CLxWindowBars.h"
#include "WindowsFixture.h"

namespace {

// Command ids local to this file; kUnknown is answered by no handler, so its menu item and button
// are expected to stay disabled.
constexpr int32_t kSave = 301;
constexpr int32_t kBold = 302;
constexpr int32_t kUnknown = 303;

// Returns a heap window that the caller owns and must delete; the tests below rely on deletion to
// take it out of the window stack as well.
CLxWindow* NewWindow(const char* name, bool floating = false) {
    LxWindowDesc desc;
    desc.className = name;
    desc.floating = floating;
    return new CLxWindow(desc);
}

// Joins the class names of the shown headless windows in the order the driver lists them, which
// the tests expect front first, so "Palette B A" means the palette is on top. Hidden windows are
// skipped, so a window that exists but is not shown never appears.
std::string Names(const std::vector<CLxHeadlessWindowImp*>& windows) {
    std::string names;
    for (CLxHeadlessWindowImp* window : windows) {
        if (!window->IsShown()) continue;
        if (!names.empty()) names += " ";
        names += window->Desc().className;
    }
    return names;
}

TEST_F(WindowsTest, ShownWindowsStackWithFloatingOnesAboveAndHidingActivatesTheNext) {
    CLxWindow* a = NewWindow("A");
    CLxWindow* b = NewWindow("B");
    CLxWindow* palette = NewWindow("Palette", true);
    CWindowController& stack = CWindowController::Shared();
    a->Show(true);
    EXPECT_EQ(Names(driver.Windows()), "A");
    palette->Show(true);
    b->Show(true);
    // B was shown after the palette, yet the palette stays first: a floating window is kept above
    // regular ones, so B goes in directly below it.
    EXPECT_EQ(Names(driver.Windows()), "Palette B A");
    EXPECT_EQ(driver.ActiveWindow(), CLxHeadlessDriver::Headless(b->WindowImp()))
        << "the new window is the active one, below the palette";
    EXPECT_EQ(stack.FrontWindow(), palette);
    EXPECT_TRUE(stack.IsTopFloating());
    EXPECT_EQ(stack.FrontRegularWindow(), b);
    // A is already shown; ShowAndActivate only reorders it, putting it below the palette and above
    // B.
    a->ShowAndActivate();
    EXPECT_EQ(Names(driver.Windows()), "Palette A B");
    EXPECT_EQ(stack.FrontRegularWindow(), a);
    palette->Show(false);
    EXPECT_FALSE(stack.Contains(palette));
    EXPECT_EQ(stack.FrontWindow(), a) << "the next window comes to the front";
    EXPECT_EQ(driver.ActiveWindow(), CLxHeadlessDriver::Headless(a->WindowImp()));
    a->Show(false);
    EXPECT_EQ(stack.FrontWindow(), b) << "a hidden window leaves the stack";
    EXPECT_EQ(driver.ActiveWindow(), CLxHeadlessDriver::Headless(b->WindowImp()));
    delete a;
    // A fresh window under the same name, shown so that it is at the front when it is deleted.
    a = NewWindow("A");
    a->Show(true);
    EXPECT_EQ(stack.FrontWindow(), a);
    delete a;
    EXPECT_EQ(stack.FrontWindow(), b) << "so does a deleted one";
    delete b;
    delete palette;
    EXPECT_EQ(stack.FrontWindow(), nullptr);
}

TEST_F(WindowsTest, MenusAndToolbarShowTheStatusOfTheirCommandsAfterAMenuChange) {
    CLxWindow* window = NewWindow("Document");
    window->SetBounds({50, 50, 400, 300});
    bool saveEnabled = false;
    bool bold = true;
    // Answers only status queries for kSave and kBold and returns false for everything else, so
    // kUnknown gets no answer. The lambda captures saveEnabled and bold by reference, so changing
    // them before each menus-changed message changes what the menus and tool bar show.
    window->AddHandler(new FunctionHandler([&](int16_t type, CLxMessage* message) {
                           CLxCommand* command = LxCommandOf(type, message);
                           if (!command || type != kLxMsgCommandStatus) return false;
                           if (command->id == kSave) {
                               command->enabled = saveEnabled;
                               return true;
                           }
                           if (command->id == kBold) {
                               command->enabled = true;
                               command->checked = bold;
                               return true;
                           }
                           return false;
                       }),
                       true);
    auto menus = std::make_unique<CLxMenuHolder>();
    LxMenuDesc file;
    file.title = CLxString(u"File");
    // One item per command, all with the same text, so the items are told apart only by their
    // command id through Find.
    for (int32_t id : {kSave, kBold, kUnknown}) {
        LxMenuItemDesc item;
        item.text = CLxString(u"Item");
        item.command = id;
        file.items.push_back(item);
    }
    menus->Build({file});
    window->SetMenus(std::move(menus));
    // The separator takes a slot of its own, so Buttons() holds four entries: Save at 0, the
    // separator at 1, Bold at 2 and the unknown command at 3.
    auto toolbar = std::make_unique<CLxToolbarHolder>(*window);
    toolbar->AddButton(0, kSave, CLxString(u"Save"));
    toolbar->AddSeparator();
    toolbar->AddButton(1, kBold, CLxString(u"Bold"));
    toolbar->AddButton(2, kUnknown, CLxString(u"?"));
    // Build must succeed before the tool bar is handed to the window; a failed build would make
    // every button check below meaningless.
    ASSERT_TRUE(toolbar->Build(nullptr, CLxColor(0xC0, 0xC0, 0xC0)));
    window->SetToolbar(std::move(toolbar));
    window->Show(true);
    CLxHeadlessMenuBarImp* bar = driver.MenuBarOf(window->WindowImp());
    ASSERT_NE(bar, nullptr) << "the menus are attached to the window";
    const std::vector<CLxHeadlessToolbarImp*> toolbars = driver.ToolbarsOf(window->WindowImp());
    ASSERT_EQ(toolbars.size(), 1u);
    struct Case {
        const char* name;
        bool save;
        bool bold;
    };
    const Case cases[] = {{"save disabled, bold on", false, true},
                          {"save enabled, bold off", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveEnabled = c.save;
        bold = c.bold;
        // The two cases flip both answers, so each expectation is seen to follow the current
        // handler state rather than a value left over from the last update.
        window->SendMessage(kLxMsgMenusChanged, nullptr);
        EXPECT_EQ(bar->Find(kSave)->enabled, c.save);
        EXPECT_TRUE(bar->Find(kBold)->enabled);
        EXPECT_EQ(bar->Find(kBold)->checked, c.bold);
        EXPECT_FALSE(bar->Find(kUnknown)->enabled) << "nobody answers it";
        const auto& buttons = toolbars[0]->Buttons();
        ASSERT_EQ(buttons.size(), 4u);
        EXPECT_EQ(buttons[0].enabled, c.save);
        // The handler never sets checked for kSave, so its button is expected to stay unpressed in
        // every case.
        EXPECT_FALSE(buttons[0].pressed);
        EXPECT_TRUE(buttons[1].separator);
        EXPECT_TRUE(buttons[2].enabled);
        EXPECT_EQ(buttons[2].pressed, c.bold);
        EXPECT_FALSE(buttons[3].enabled);
    }
    delete window;
    // Deleting the only window removes it from the driver too, leaving the headless screen empty.
    EXPECT_TRUE(driver.Windows().empty());
}

}  // namespace
