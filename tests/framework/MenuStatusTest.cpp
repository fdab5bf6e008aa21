/** @file MenuStatusTest.cpp
 ** Menu items shown from the status their commands answer on the message road, with the
 ** accelerators named in the user's language. **/
#include "AppTestSupport.h"
#include "CLxLocalStringManager.h"
#include "ILxMenuBarImp.h"
#include "IPrefsImp.h"
#include "LxCommandStatus.h"

namespace {

// Turns a null item into "(missing)" so it compares as text.
std::u16string Shown(const HeadlessMenuItem* item) {
    return item ? std::u16string(item->text.Text(), item->text.Length()) : u"(missing)";
}

// Key and modifiers default to 0; the expectations show such an item, like Revert, with no
// accelerator text.
LxMenuItemDesc Item(const char16_t* text, int32_t command, int32_t key = 0, uint8_t mods = 0) {
    LxMenuItemDesc item;
    item.text = CLxString(text);
    item.command = command;
    item.accelKey = key;
    item.accelModifiers = mods;
    return item;
}

class MenuStatus : public AppTest {
protected:
    // An initialised application in `language`, one window with a menu bar whose items are
    // answered by a handler of the window and by the application.
    void Open(const char16_t* language) {
        // The language is stored and the preferences installed before the application is made and
        // initialised, and the German case depends on that value.
        m_prefs = IPrefsImp::Create(CLxString(u"FolianTest"));
        ASSERT_EQ(0, LxSetStringPref(*m_prefs, CLxLocalStringManager::kPreferenceName,
                                     CLxString(language)));
        CLxGlobalVars::Get().SetPreferences(m_prefs.get());
        app = MakeApplication();
        app->Initialise();
        window = std::make_unique<TestWindow>(*app, "W", log);
        // Passing true to AddHandler hands this handler to the window's chain, which deletes it.
        auto* document = new CLxCommandHandler();
        document->Add(
            400, [this](CLxCommand&) { log.push_back("save as"); },
            [](CLxCommand& c) {
                c.enabled = true;
                c.SetText(CLxString(u"Save a Copy"));
            });
        document->Add(
            401, [this](CLxCommand&) { log.push_back("wrap"); },
            [](CLxCommand& c) {
                c.enabled = true;
                c.checked = true;
            });
        document->Add(
            402, [this](CLxCommand&) { log.push_back("revert"); },
            [](CLxCommand& c) { c.enabled = false; });
        window->AddHandler(document, true);

        bar = ILxMenuBarImp::Create();
        // Modifier names come from the application's strings, which is why "en" gives Ctrl and
        // Shift and "de" gives Strg and Umschalt.
        LxApplyModifierNames(*bar, *app->Strings());
        LxMenuDesc file;
        file.title = CLxString(u"File");
        file.command = 900;  // nobody answers the title: the whole menu is disabled
        // kLxKeyF1 + 4 is shown as F5. Close All and Quit are answered by the application, not by
        // the window's handler.
        file.items = {Item(u"Save As", 400, 'S', kLxModControl | kLxModShift),
                      Item(u"Wrap", 401, kLxKeyF1 + 4, kLxModAlt),
                      Item(u"Revert", 402),
                      Item(u"Close All", kLxCmdCloseAll, 'W', kLxModControl),
                      Item(u"Unknown", 777, kLxKeyDelete, kLxModControl),
                      Item(u"Quit", kLxCmdQuit, 'Q', kLxModControl)};
        bar->Build({file});
        bar->Attach(window->Window());
        // Statuses are queried only after the bar is attached to the window, because they travel
        // the window's handler road.
        bar->UpdateStatus();
        // A non-owning view of `bar`, used to inspect the items it built.
        headless = static_cast<CLxHeadlessMenuBarImp*>(bar.get());
    }
    // Detaches the bar first, then destroys objects in reverse order of creation, since the window
    // was built from *app.
    void TearDown() override {
        if (bar) bar->Attach(nullptr);
        bar.reset();
        window.reset();
        app.reset();
        AppTest::TearDown();
    }

    std::unique_ptr<IPrefsImp> m_prefs;
    std::unique_ptr<CLxApplication> app;
    std::unique_ptr<TestWindow> window;
    std::unique_ptr<ILxMenuBarImp> bar;
    CLxHeadlessMenuBarImp* headless = nullptr;
};

struct ItemCase {
    const char* name;
    int32_t command;
    bool enabled;
    bool checked;
    std::u16string text;
};

// ASSERT_NE returns from this helper only, so a missing item skips the remaining cases of that
// call.
void ExpectItems(const CLxHeadlessMenuBarImp& bar, const std::vector<ItemCase>& cases) {
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessMenuItem* item = bar.Find(c.command);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.enabled, item->enabled);
        EXPECT_EQ(c.checked, item->checked);
        // The expected text is the item title, a tab, then the accelerator name.
        EXPECT_EQ(c.text, Shown(item));
    }
}

TEST_F(MenuStatus, ItemsShowWhatTheirCommandsAnswerWithEnglishAccelerators) {
    Open(u"en");
    ExpectItems(*headless,
                {
                    {"replacement text", 400, true, false, u"Save a Copy\tCtrl+Shift+S"},
                    {"checked", 401, true, true, u"Wrap\tAlt+F5"},
                    {"answered disabled", 402, false, false, u"Revert"},
                    {"application command", kLxCmdCloseAll, true, false, u"Close All\tCtrl+W"},
                    {"unhandled command is disabled", 777, false, false, u"Unknown\tCtrl+Del"},
                    {"quit", kLxCmdQuit, true, false, u"Quit\tCtrl+Q"},
                });
    ASSERT_EQ(1u, headless->Menus().size());
    // The whole File menu is disabled because nobody answers its title command 900.
    EXPECT_FALSE(headless->Menus()[0].enabled);
}

TEST_F(MenuStatus, AcceleratorsAreNamedInTheUsersLanguage) {
    Open(u"de");
    ExpectItems(*headless,
                {
                    {"control and shift", 400, true, false, u"Save a Copy\tStrg+Umschalt+S"},
                    {"alt", 401, true, true, u"Wrap\tAlt+F5"},
                    {"control", kLxCmdQuit, true, false, u"Quit\tStrg+Q"},
                });
}

TEST_F(MenuStatus, ChoosingItemsRunsOnlyEnabledCommands) {
    Open(u"en");
    struct Case {
        const char* name;
        int32_t command;
        Log ran;
    };
    const Case cases[] = {
        {"enabled item", 400, {"save as"}},
        {"item answered disabled", 402, {}},
        {"item nobody answers", 777, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // A chosen item runs its command only when it is enabled; both disabled and unanswered
        // items leave the log empty.
        driver.ChooseMenuItem(window->Window(), c.command);
        EXPECT_EQ(c.ran, log);
    }
    // An accelerator reaches the command the same way.
    log.clear();
    window->Window()->ShowAndActivate();
    EXPECT_TRUE(driver.PressKey('S', kLxModControl | kLxModShift));
    // PressKey still returns true for the disabled Ctrl+Del accelerator, so only the log proves
    // that nothing ran.
    EXPECT_TRUE(driver.PressKey(kLxKeyDelete, kLxModControl));  // disabled: nothing runs
    EXPECT_EQ((Log{"save as"}), log);
}

TEST_F(MenuStatus, QueryStatusFromAnyTargetOnTheRoad) {
    Open(u"en");
    const LxCommandStatus fromWindow = LxQueryCommandStatus(*window, kLxCmdCloseAll);
    EXPECT_TRUE(fromWindow.ShownEnabled());
    const LxCommandStatus fromApplication = LxQueryCommandStatus(*app, 400);
    // A query sent from the application starts above the window, so the window's handler for 400
    // is never asked.
    EXPECT_FALSE(fromApplication.handled);  // the window's command is not seen above it
    EXPECT_FALSE(fromApplication.ShownEnabled());
}

}  // namespace
