/** @file BookMakerTest.cpp
 ** Make Book: saving first, the output dialog and its proposed name, cancelling at each step,
 ** the compile's book and log, and the command's status. **/
#include <algorithm>
#include <filesystem>

#include "CBookMaker.h"
#include "CLxCommand.h"
#include "DocumentTestSupport.h"
#include "FolianCommands.h"
#include "LxCommandStatus.h"

namespace {

namespace fs = std::filesystem;

// The files of a folder, by name.
std::vector<std::string> FilesIn(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class BookMakerTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        commands = new CBookCommands([this] { return view; });
        window->AddHandler(commands, true);
    }

    // Make Book as the menu gives it: through the window's chain, then the loop.
    bool MakeBook() {
        // The command only starts the work. RunPending then drains the queued steps (alerts,
        // saves, dialogs, the compile), so every check after MakeBook sees the whole run. The
        // return value says only whether the command was handled.
        const bool ran = window->SendCommand(kCmdMakeBook);
        driver.RunPending();
        return ran;
    }

    bool Enabled() { return LxQueryCommandStatus(*window, kCmdMakeBook).ShownEnabled(); }

    // at() throws on a missing alert, so a wrong count fails the test instead of reading past the
    // end.
    std::string AlertText(size_t index) const {
        return Utf8(driver.AlertsShown().at(index).request.text);
    }

    CBookCommands* commands = nullptr;
    CFolianRichText* view = nullptr;
};

// Only the last ending is looked at, and only .oml or .txt in any case is replaced. So
// "story.oml.bak" keeps all of its name and gains ".hdb", and "my.book.oml" loses only ".oml". The
// folder part is dropped in every case.
TEST_F(BookMakerTest, ProposedNameDropsOmlOrTxtEndingElseAppends) {
    struct Case {
        const char* path;
        const char* proposed;
    };
    const Case cases[] = {
        {"/books/story.oml", "story.hdb"},     {"/books/story.OML", "story.hdb"},
        {"/books/story.Txt", "story.hdb"},     {"/books/story.rtf", "story.rtf.hdb"},
        {"/books/story", "story.hdb"},         {"/books/story.oml.bak", "story.oml.bak.hdb"},
        {"/books/my.book.oml", "my.book.hdb"}, {"story.txt", "story.hdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CBookMaker::ProposedBookName(c.path), c.proposed);
    }
}

TEST_F(BookMakerTest, NeverSavedDocumentAsksToSaveAndCancellingLeavesNoBook) {
    struct Case {
        const char* name;
        LxAlertAnswer answer;
        bool saveDialogCancelled;  // after OK: the save's own file dialog
    };
    const Case cases[] = {
        {"cancel at the alert", LxAlertAnswer::Cancel, false},
        {"OK, then cancel the save dialog", LxAlertAnswer::Ok, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFolianRichText& document = Make();
        view = &document;
        ASSERT_EQ(document.Insert(0, 0, u"Some text", 9), 0);
        ASSERT_TRUE(document.IsModified());
        // The driver's lists of alerts and dialogs grow across loop passes, so the checks count
        // from these marks.
        const size_t alerts = driver.AlertsShown().size();
        const size_t dialogs = driver.FileDialogsShown().size();
        // Answers are queued before the command runs, and each is used by the next alert or dialog
        // that is shown.
        driver.AnswerAlert(c.answer);
        if (c.saveDialogCancelled) driver.CancelFileDialog();
        EXPECT_TRUE(MakeBook());

        ASSERT_EQ(driver.AlertsShown().size(), alerts + 1);
        EXPECT_EQ(Utf8(driver.AlertsShown().back().request.title), "Make Book");
        EXPECT_EQ(AlertText(alerts),
                  "The OML file must be saved to disk before you can make the book.");
        // Only the save's dialog, never the book's.
        EXPECT_EQ(driver.FileDialogsShown().size(), dialogs + (c.saveDialogCancelled ? 1 : 0));
        // A count of zero shows the maker deleted itself when cancelled, whichever step the cancel
        // came at.
        EXPECT_EQ(CBookMaker::LiveCount(), 0);
        EXPECT_TRUE(FilesIn(folder.Path()).empty());
        // The document stays modified, so no save took place either.
        EXPECT_TRUE(document.IsModified());
    }
}

TEST_F(BookMakerTest, ModifiedDocumentIsSavedFirstThenTheBookIsMade) {
    const std::string path = CopySample("story.oml");
    CFolianRichText& document = Open(path);
    view = &document;
    ASSERT_EQ(document.Insert(0, 0, u"New first words. ", 17), 0);
    ASSERT_TRUE(document.IsModified());

    // The queued answers follow the order of asking: first the save question, then the book's file
    // dialog.
    driver.AnswerAlert(LxAlertAnswer::Ok);
    driver.AnswerFileDialog(folder.File("story.hdb"));
    EXPECT_TRUE(MakeBook());

    ASSERT_EQ(driver.AlertsShown().size(), 1u);
    EXPECT_EQ(AlertText(0), "Save changes to \"story.oml\" and make the book?");
    // Not modified any more, so the save ran and finished before the book's dialog was shown.
    EXPECT_FALSE(document.IsModified());
    // The saved file holds the edit, and the book was made from it.
    EXPECT_NE(folder.Read("story.oml").find("New first words."), std::string::npos);
    ASSERT_EQ(driver.FileDialogsShown().size(), 1u);
    // The proposed name comes from story.oml, as in the first test.
    EXPECT_EQ(driver.FileDialogsShown()[0].defaultName, "story.hdb");
    ASSERT_TRUE(fs::exists(folder.File("story.hdb")));
    EXPECT_EQ(LogTexts().back(), "Done.");
    EXPECT_EQ(CBookMaker::LiveCount(), 0);
}

TEST_F(BookMakerTest, SavedUnchangedDocumentGoesStraightToTheDialog) {
    struct Case {
        const char* file;
        const char* proposed;
    };
    const Case cases[] = {
        {"tale.oml", "tale.hdb"},
        {"yarn.TXT", "yarn.hdb"},
        {"saga.book", "saga.book.hdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name = c.file;
        // Only endings the editor opens are copied under their own name. "saga.book" is made by
        // renaming an opened OML file, the way a Save As would name it.
        const bool openable = name.ends_with(".oml") || name.ends_with(".TXT");
        // A file of another ending is one a Save As named: opened as OML, then renamed.
        CFolianRichText& document = Open(CopySample(openable ? name : "renamed.oml"));
        if (!openable) {
            fs::rename(folder.File("renamed.oml"), folder.File(name));
            // Points the document at the renamed file, so the proposed name and folder come from
            // "saga.book" and not from "renamed.oml".
            document.SetFile(folder.File(name));
        }
        view = &document;
        ASSERT_FALSE(document.IsModified());
        // The book's dialog is cancelled when it appears. No alert comes first, because the
        // document is unchanged.
        driver.CancelFileDialog();
        EXPECT_TRUE(MakeBook());
        EXPECT_TRUE(driver.AlertsShown().empty());
        ASSERT_FALSE(driver.FileDialogsShown().empty());
        const LxFileDialogRequest& request = driver.FileDialogsShown().back();
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.defaultName, c.proposed);
        // The dialog opens in the document's own folder.
        EXPECT_EQ(request.folder, folder.Path());
        // Cancelled there: no book, no output file, no compile.
        EXPECT_EQ(CBookMaker::LiveCount(), 0);
        for (const std::string& name : FilesIn(folder.Path())) {
            EXPECT_EQ(name.find(".hdb"), std::string::npos) << name;
        }
        EXPECT_TRUE(log.empty() || LogTexts().back() != "Done.");
    }
}

TEST_F(BookMakerTest, BookEqualsFolianBookMakeOfTheSameFile) {
    const std::string path = CopySample();
    CFolianRichText& document = Open(path);
    view = &document;
    // Clears the log so that only this compile's entries are checked.
    log.clear();
    driver.AnswerFileDialog(folder.File("editor.hdb"));
    EXPECT_TRUE(MakeBook());
    ASSERT_TRUE(fs::exists(folder.File("editor.hdb")));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(LogTexts().back(), "Done.");
    for (const LogEntry& entry : log) EXPECT_NE(entry.level, LxLogLevel::Error) << entry.text;

    std::string output;
    // The same file is made by the command-line tool. Paths are single-quoted for the shell. Make
    // times are stripped before comparing, since the two runs differ in time.
    ASSERT_TRUE(RunTool("make '" + path + "' -o '" + folder.File("tool.hdb") + "'", &output))
        << output;
    EXPECT_EQ(WithoutMakeTimes(folder.Read("editor.hdb")),
              WithoutMakeTimes(folder.Read("tool.hdb")));
}

TEST_F(BookMakerTest, CommandIsEnabledWithAViewThatIsNotLoading) {
    EXPECT_FALSE(Enabled());  // no view
    CFolianRichText& document = Make();
    view = &document;
    EXPECT_TRUE(Enabled());
    // While a file is being read into it, no book.
    const std::string path = CopySample();
    // Reading may finish at once or stay in progress. The branch checks the disabled state only
    // while loading lasts.
    ASSERT_EQ(document.OpenFile(path), 0);
    if (document.IsLoading()) {
        EXPECT_FALSE(Enabled());
        document.FinishReading();
    }
    EXPECT_FALSE(document.IsLoading());
    EXPECT_TRUE(Enabled());
}

// A document whose save is scripted.
class ScriptedDocument : public IBookMakerDocument {
public:
    std::string FilePath() const override { return path; }
    CLxString DisplayName() const override { return CLxString(u"doc.oml"); }
    bool Modified() const override { return modified; }
    bool Loading() const override { return false; }
    BookInfo Info() const override { return {}; }
    // Each call is counted. When no save can start it returns false and sends nothing. Otherwise
    // it clears `modified` on success and sends done or failed to the target before returning.
    bool StartSave(ILxMessageTarget& target) override {
        ++saves;
        if (!starts) return false;
        if (succeeds) modified = false;
        target.SendMessage(succeeds ? kMsgSaveDone : kMsgSaveFailed, nullptr);
        return true;
    }
    std::string path;
    // Starts modified, so a maker asks to save before anything else.
    bool modified = true;
    bool starts = true;
    bool succeeds = true;
    int saves = 0;
};

// Whether the save fails or never starts, the command ends after the save question: no file
// dialog, no files, and the maker is gone.
TEST_F(BookMakerTest, FailedOrRefusedSaveEndsTheCommand) {
    struct Case {
        const char* name;
        bool starts;
        bool succeeds;
    };
    const Case cases[] = {
        {"the save fails", true, false},
        {"no save can start", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = std::make_unique<ScriptedDocument>();
        // Keeps a raw pointer before ownership moves into the maker.
        ScriptedDocument* doc = document.get();
        doc->path = folder.File("doc.oml");
        doc->starts = c.starts;
        doc->succeeds = c.succeeds;
        const size_t dialogs = driver.FileDialogsShown().size();
        driver.AnswerAlert(LxAlertAnswer::Ok);
        (new CBookMaker(std::move(document), *window))->Start();
        driver.RunPending();
        EXPECT_EQ(AlertText(driver.AlertsShown().size() - 1),
                  "Save changes to \"doc.oml\" and make the book?");
        EXPECT_EQ(driver.FileDialogsShown().size(), dialogs);
        EXPECT_EQ(CBookMaker::LiveCount(), 0);
        EXPECT_TRUE(FilesIn(folder.Path()).empty());
    }
}

// An unmodified document makes the maker skip the save and queue a message to go on. Deleting its
// window drops that message, and the maker with it, before any dialog shows.
TEST_F(BookMakerTest, MakerInAClosedWindowIsDeletedWithIt) {
    auto document = std::make_unique<ScriptedDocument>();
    document->path = folder.File("doc.oml");
    document->modified = false;
    auto* target = new CLxWindow(LxWindowDesc{});
    (new CBookMaker(std::move(document), *target))->Start();
    EXPECT_EQ(CBookMaker::LiveCount(), 1);
    delete target;  // its queued continue message goes with it
    driver.RunPending();
    EXPECT_EQ(CBookMaker::LiveCount(), 0);
    EXPECT_TRUE(driver.FileDialogsShown().empty());
}
