/** @file ApplicationTest.cpp
 ** Tests of the editor's application: the command line, opening files, replacing the untitled
 ** window, the unknown-type alert and the recent files. **/
#include "CFolianFindWindow.h"
#include "CFolianInspectorWindow.h"
#include "CLxFile.h"
#include "CLxHeadlessMenus.h"
#include "FolianCommands.h"
#include "ILxScrapImp.h"
#include "ShellFixture.h"

TEST_F(ShellTest, CommandLineOpensOneWindowPerFileInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"no file: one empty window", {}},
        {"three files: three windows", {"a.oml", "b.txt", "c.rtf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> paths;
        std::vector<const char*> argv = {"folian"};
        // All paths are built before argv takes their c_str pointers, because growing paths could
        // move the strings.
        for (const std::string& file : c.files) paths.push_back(MakeFile(file));
        for (const std::string& path : paths) argv.push_back(path.c_str());
        // The message is posted rather than sent, so windows appear only after RunPending delivers
        // it.
        app->PostMessage(kLxMsgCommandLine,
                         new CLxCommandLineMessage(
                             std::make_unique<CLxCommandLine>(int(argv.size()), argv.data())));
        driver.RunPending();
        const std::vector<CFolianWindow*> windows = Windows();
        if (paths.empty()) {
            ASSERT_EQ(windows.size(), 1u);
            EXPECT_TRUE(windows[0]->IsUntitled());
        } else {
            ASSERT_EQ(windows.size(), paths.size());
            for (size_t i = 0; i < paths.size(); ++i)
                EXPECT_TRUE(windows[i]->Shows(paths[i])) << "window " << i;
        }
        // Closing every window and draining the queue leaves no windows for the next case.
        for (CFolianWindow* window : windows) window->Close();
        driver.RunPending();
        ASSERT_TRUE(Windows().empty());
    }
}

TEST_F(ShellTest, OpenEmptyMessageOpensOnlyWhenNoWindowIsOpen) {
    // The second message finds the first message's window open and adds nothing.
    app->SendMessage(kLxMsgOpenEmpty, nullptr);
    app->SendMessage(kLxMsgOpenEmpty, nullptr);
    EXPECT_EQ(Windows().size(), 1u);
}

TEST_F(ShellTest, UntouchedUntitledWindowIsReplacedInPlace) {
    CFolianWindow* untitled = app->OpenEmpty();
    // Only x, y and height are set and checked, so the replacing window must keep the untitled
    // window's place.
    untitled->SetBounds({40, 50, untitled->OuterBounds().width, 420});
    const LxRect place = untitled->OuterBounds();
    const std::string path = MakeFile("story.oml");
    Open(path);
    const std::vector<CFolianWindow*> windows = Windows();
    ASSERT_EQ(windows.size(), 1u) << "the untitled window went";
    EXPECT_TRUE(windows[0]->Shows(path));
    EXPECT_EQ(windows[0]->OuterBounds().x, place.x);
    EXPECT_EQ(windows[0]->OuterBounds().y, place.y);
    EXPECT_EQ(windows[0]->OuterBounds().height, place.height);
}

TEST_F(ShellTest, UntitledWindowIsKeptWhenTouchedOrNotAlone) {
    struct Case {
        const char* name;
        bool type;
        bool second;
    };
    const Case cases[] = {{"typed into", true, false}, {"two untitled windows", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolianWindow* untitled = app->OpenEmpty();
        // Either typing into the window or having a second untitled window is enough to stop the
        // replacement, so each case expects one more window.
        if (c.second) app->OpenEmpty();
        if (c.type) {
            untitled->DocumentView()->TakeFocus();
            driver.TypeText(u"Hello");
        }
        const size_t before = Windows().size();
        Open(MakeFile("story.oml"));
        EXPECT_EQ(Windows().size(), before + 1);
        for (CFolianWindow* window : Windows()) window->Close();
        driver.RunPending();
    }
}

TEST_F(ShellTest, OpeningAnOpenFileBringsItsWindowToTheFront) {
    const std::string a = MakeFile("a.oml");
    const std::string b = MakeFile("b.oml");
    Open(a);
    Open(b);
    ASSERT_EQ(Windows().size(), 2u);
    EXPECT_TRUE(app->FrontDocumentWindow()->Shows(b));
    // The same file named another way.
    Open(home.Path() + "/./a.oml");
    EXPECT_EQ(Windows().size(), 2u) << "no second window for the same file";
    ASSERT_NE(app->FrontDocumentWindow(), nullptr);
    EXPECT_TRUE(app->FrontDocumentWindow()->Shows(a));
}

TEST_F(ShellTest, UnknownFileTypeShowsTheOpenAlertAndOpensNothing) {
    const std::string path = MakeFile("book.hdb");
    // The alert answer is set before Open because the alert is answered by the driver while Open
    // runs.
    driver.AnswerAlert(LxAlertAnswer::Ok);
    Open(path);
    EXPECT_TRUE(Windows().empty());
    ASSERT_EQ(driver.AlertsShown().size(), 1u);
    const LxAlertRequest& alert = driver.AlertsShown()[0].request;
    EXPECT_EQ(alert.title.Compare(CLxString(u"Open")), 0);
    EXPECT_EQ(alert.text.Compare(CLxString(u"Unknown file type.")), 0);
}

TEST_F(ShellTest, OpenDialogOffersTheEditorsTypesAndOpensTheChoice) {
    const std::string path = MakeFile("chosen.rtf", "{\\rtf1 x}");
    // The dialog's answer is set up before the Open command is chosen, so the chosen path opens
    // without user input.
    driver.AnswerFileDialog(path);
    app->OpenEmpty();
    ASSERT_TRUE(driver.ChooseMenuItem(Windows()[0]->WindowImp(), kCmdOpen));
    driver.RunPending();
    ASSERT_EQ(driver.FileDialogsShown().size(), 1u);
    const LxFileDialogRequest& request = driver.FileDialogsShown()[0];
    // The offered types must come in exactly this order.
    const std::vector<std::string> expected = {".oml", ".txt", ".rtf", ".html", ".htm", ".opf"};
    ASSERT_EQ(request.types.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(request.types[i].extension, expected[i]);
    ASSERT_EQ(Windows().size(), 1u) << "the untouched untitled window was replaced";
    EXPECT_TRUE(Windows()[0]->Shows(path));
}

TEST_F(ShellTest, OpenedFilesGoToTheTopOfTheRecentMenu) {
    const std::string a = MakeFile("a.oml");
    const std::string b = MakeFile("b.oml");
    Open(a);
    Open(b);
    // Opening a again only brings its window to the front, so b stays first in the recent list.
    Open(a);
    ILxRecentFiles* recent = app->RecentFiles();
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->Count(), 2);
    EXPECT_EQ(recent->PathAt(0), b) << "a was already open: only brought to the front";
    // The menus-changed message rebuilds the menu bar, which is read from the first window's bar.
    app->SendMessage(kLxMsgMenusChanged, nullptr);
    CLxHeadlessMenuBarImp* bar = driver.MenuBarOf(Windows()[0]->WindowImp());
    ASSERT_NE(bar, nullptr);
    const HeadlessMenuItem* first = bar->Find(kLxCmdRecentFirst);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label.Compare(CLxString(u"b.oml")), 0);
    EXPECT_NE(bar->Find(kLxCmdRecentFirst + 1), nullptr);
    const HeadlessMenuItem* clear = bar->Find(kLxCmdClearRecent);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->label.Compare(CLxString(u"Clear Menu")), 0);
    // A recent file that went is forgotten when chosen.
    ASSERT_EQ(std::remove(b.c_str()), 0);
    ASSERT_TRUE(driver.ChooseMenuItem(Windows()[0]->WindowImp(), kLxCmdRecentFirst));
    driver.RunPending();
    EXPECT_EQ(recent->Count(), 1);
    EXPECT_EQ(recent->PathAt(0), a);
}

TEST_F(ShellTest, DroppedFilesOfTheOpenTypesOpenOtherDropsReachTheDocument) {
    CFolianWindow* window = app->OpenEmpty();
    window->LayoutWindow();
    const std::string oml = MakeFile("dropped.oml");
    const std::string other = MakeFile("picture.hdb");
    // The drop reports nonzero. The .oml file replaces the untouched untitled window, and the .hdb
    // file is skipped without an alert.
    EXPECT_NE(driver.DropFiles(window->DocumentView()->Imp(), {other, oml}), 0);
    driver.RunPending();
    const std::vector<CFolianWindow*> windows = Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->Shows(oml));
    EXPECT_TRUE(driver.AlertsShown().empty()) << "the other file was not offered";

    // Dragged text is the document's to insert, not a file to open.
    CFolianRichText* view = windows[0]->DocumentView();
    windows[0]->LayoutWindow();
    const std::string words = "dragged words";
    EXPECT_NE(driver.DropData(view->Imp(), {{kLxScrapText, {words.begin(), words.end()}}}), 0);
    driver.RunPending();
    CLxString text;
    // Selecting everything and reading the selection finds the dropped words wherever they were
    // inserted.
    view->SetSelection(0, view->TextLength());
    view->GetSelectedText(text);
    EXPECT_NE(std::u16string(text.Text(), text.Length()).find(u"dragged words"),
              std::u16string::npos);
    EXPECT_EQ(Windows().size(), 1u);
}

TEST_F(ShellTest, ActiveDocumentIsTheFindWindowsAndInspectorsUntilItCloses) {
    const std::string a = MakeFile("a.oml");
    const std::string b = MakeFile("b.oml");
    Open(a);
    Open(b);
    CFolianWindow* first = app->FindWindowFor(a);
    CFolianWindow* second = app->FindWindowFor(b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct Case {
        const char* name;
        CFolianWindow* activated;
    };
    const Case cases[] = {{"first", first}, {"second", second}, {"first again", first}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each activation must retarget both the find window and the inspector to the activated
        // window's view.
        driver.Activate(c.activated->WindowImp());
        driver.RunPending();
        ASSERT_NE(app->FindWindow(), nullptr);
        EXPECT_EQ(app->FindWindow()->Target(), c.activated->DocumentView());
        ASSERT_NE(app->Inspector(), nullptr);
        EXPECT_EQ(app->Inspector()->Document(), c.activated->DocumentView());
    }
    // Closing the active document hands both panels to the remaining one; closing the last leaves
    // the inspector with no document.
    first->Close();
    driver.RunPending();
    EXPECT_EQ(app->FindWindow()->Target(), second->DocumentView()) << "the next document";
    EXPECT_EQ(app->Inspector()->Document(), second->DocumentView());
    second->Close();
    driver.RunPending();
    EXPECT_EQ(app->Inspector()->Document(), nullptr) << "no document left";
}

TEST_F(ShellTest, MakeBookAsksForTheBookFileBesideTheDocument) {
    const std::string path = MakeFile("story.oml", "A story.\r\n");
    Open(path);
    CFolianWindow* window = app->FindWindowFor(path);
    ASSERT_NE(window, nullptr);
    // Pending messages are run and any open file dialog is cancelled first, so the Make Book
    // dialog is the only one counted.
    driver.RunPending();
    driver.CancelFileDialog();
    ASSERT_TRUE(driver.ChooseMenuItem(window->WindowImp(), kCmdMakeBook));
    driver.RunPending();
    ASSERT_EQ(driver.FileDialogsShown().size(), 1u);
    EXPECT_TRUE(driver.FileDialogsShown()[0].save);
    // The dialog is a save dialog whose default name is the document's name with .hdb in place of
    // .oml.
    EXPECT_EQ(driver.FileDialogsShown()[0].defaultName, "story.hdb");
}

TEST_F(ShellTest, NewWindowsCascadeFromTheFrontOneInsideTheWorkArea) {
    CFolianWindow* first = app->OpenEmpty();
    // With the front window at (100,80), the next window opens 22 pixels right and down, at
    // (122,102).
    first->SetLocation({100, 80});
    CFolianWindow* second = app->OpenEmpty();
    EXPECT_EQ(second->OuterBounds().x, 122);
    EXPECT_EQ(second->OuterBounds().y, 102);
    // Near the work area's edge the new window is kept on the screen.
    second->SetLocation({1270, 990});
    CFolianWindow* third = app->OpenEmpty();
    const LxRect bounds = third->OuterBounds();
    EXPECT_LE(bounds.x + bounds.width, 1280);
    EXPECT_LE(bounds.y + bounds.height, 1000);
}
