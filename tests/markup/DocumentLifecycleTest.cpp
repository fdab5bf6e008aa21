/** @file DocumentLifecycleTest.cpp
 ** The document's open, revert, save and close, its untitled names and its book information. **/
#include <algorithm>
#include <filesystem>
#include <functional>

#include "CFolianMarkupReader.h"
#include "CLxAlert.h"
#include "CLxCommand.h"
#include "CLxFile.h"
#include "CLxMessageHandlerChain.h"
#include "CSaver.h"
#include "DocumentLifecycleTestSupport.h"
#include "LxCommandStatus.h"
#include "LxImportStatus.h"
#include "MarkupTestSupport.h"

namespace {

// Command ids sent as CLxCommand messages and queried with LxQueryCommandStatus. Only save,
// save-as and revert are used here.
constexpr int32_t kCmdSave = 15;
constexpr int32_t kCmdSaveAs = 16;
constexpr int32_t kCmdRevert = 17;

// A small OML book: header, a bold word, an image and a footnote.
const char* const kBook =
    "\\v\r\nTITLE=\"Old Title\"\r\nAUTHOR=\"Ann\"\r\nPUBLISHER=\"\"\r\nEISBN=\"\"\r\n"
    "COPYRIGHT=\"\"\r\n\\v"
    "First \\Bbold\\B line.\r\nSee\\Fn=\"fa\"note\\Fn \\m=\"pic.png\" here.\r\n"
    "<footnote id=\"fa\">\r\nThe note.\r\n</footnote>\r\n";

}  // namespace

// --- Opening. ---

TEST_F(DocumentLifecycleTest, OpensEachKindOfFileWithItsStatusText) {
    // Each case gives a file name, its bytes, the first status text expected while it is read, and
    // a piece of text the opened document must contain.
    struct Case {
        const char* name;
        std::string bytes;
        const char* status;
        const char* text;  // found in the document
    };
    // The OML and plain-text files report "Opening", while the RTF and HTML files report
    // "Importing".
    const Case cases[] = {
        {"book.oml", "Hello \\Bbold\\B OML\r\n", "Opening book.oml", "Hello bold OML"},
        {"notes.txt", "Plain text file\r\n", "Opening notes.txt", "Plain text file"},
        {"story.rtf", "{\\rtf1\\ansi Hello from RTF\\par}", "Importing story.rtf",
         "Hello from RTF"},
        {"page.html", "<html><body><p>Hello from HTML</p></body></html>", "Importing page.html",
         "Hello from HTML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(folder.Write(c.name, c.bytes));
        // Clearing the list makes front() the first status text of this case's open, not an
        // earlier one.
        statusTexts.clear();
        ClockedDocument& document = Make();
        EXPECT_EQ(document.OpenFile(folder.File(c.name)), 0);
        ASSERT_FALSE(statusTexts.empty());
        EXPECT_EQ(statusTexts.front(), c.status);
        // Searches the text rather than comparing it exactly, because the markup such as \B is
        // gone and line ends differ from the file's.
        EXPECT_NE(TextOf(document).find(c.text), std::string::npos) << TextOf(document);
        EXPECT_TRUE(Logged(LxLogLevel::Message, "Opening file \"" + folder.File(c.name) + "\""));
        EXPECT_EQ(Utf8(document.Name()), c.name);
        EXPECT_FALSE(document.IsModified());
        EXPECT_FALSE(document.IsLoading());
        // The status text is empty again once reading has finished.
        EXPECT_TRUE(document.StatusText().IsEmpty());
        EXPECT_EQ(document.UndoList(), nullptr) << "reading is not an edit to undo";
    }
}

// Puts the picture in book_img next to book.oml and expects the image table to hold a loaded image
// for the \m="pic.png" reference.
TEST_F(DocumentLifecycleTest, OpenFillsTheTablesAndTheBookInformation) {
    ASSERT_TRUE(folder.Write("book.oml", kBook));
    std::filesystem::create_directory(folder.File("book_img"));
    // GreyPng(8, 4) supplies real PNG bytes, so the image entry can be checked for a decoded
    // image.
    const std::vector<uint8_t> png = GreyPng(8, 4);
    ASSERT_TRUE(folder.Write("book_img/pic.png",
                             std::string(reinterpret_cast<const char*>(png.data()), png.size())));
    ClockedDocument& document = Make();
    ASSERT_EQ(document.OpenFile(folder.File("book.oml")), 0);
    EXPECT_EQ(Utf8(document.BookInfo().title), "Old Title");
    EXPECT_EQ(Utf8(document.BookInfo().author), "Ann");
    const CFolianImageEntry* image = document.Images().Find(CLxString(u"pic.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->Image() != nullptr);
    const CFolianSidebarEntry* note = document.Footnotes().Find(CLxString(u"fa"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Kind(), FolianBlockKind::Footnote);
    EXPECT_TRUE(note->HasBody());
    // The footnote goes to the Footnotes table, not to Sidebars.
    EXPECT_EQ(document.Sidebars().Size(), 0u);
    EXPECT_NE(TextOf(document).find("First bold line."), std::string::npos);
    // The <footnote> block is kept out of the body, so the word "footnote" must not appear in the
    // text.
    EXPECT_EQ(TextOf(document).find("footnote"), std::string::npos) << "notes stay out of the body";
}

TEST_F(DocumentLifecycleTest, ReadsTheFirstSliceAtOnceAndTheRestInIdleSteps) {
    std::string body;
    // Builds 3000 paragraphs, so reading cannot finish within the first slice when each edit costs
    // 1 ms.
    for (int i = 0; i < 3000; ++i) body += "Line " + std::to_string(i) + " \\Bbold\\B.\r\n";
    ASSERT_TRUE(folder.Write("long.oml", body));
    ClockedDocument& document = Make();
    // Each TextChanged now moves the virtual clock forward 1 ms, so read time is counted in edits.
    document.msPerEdit = 1;
    const uint64_t start = driver.Now();
    ASSERT_EQ(document.OpenFile(folder.File("long.oml")), 0);
    // About 1000 ms of edits in the first slice, then the rest after Open returned.
    EXPECT_GE(driver.Now() - start, CFolianMarkupReader::kFirstSliceMs);
    EXPECT_LT(driver.Now() - start, CFolianMarkupReader::kFirstSliceMs + 50);
    ASSERT_TRUE(document.IsLoading());
    EXPECT_NE(document.ReadJob(), nullptr);
    EXPECT_EQ(Utf8(document.StatusText()), "Opening long.oml");
    // Progress lies strictly between 0 and 1 while the rest is still to be read.
    EXPECT_GT(document.ReadProgress(), 0.0);
    EXPECT_LT(document.ReadProgress(), 1.0);
    // Save is disabled while the document is still loading.
    EXPECT_EQ(LxQueryCommandStatus(document, kCmdSave).enabled, false) << "no save while loading";

    // An edit by the user while the rest is read counts as a change.
    int steps = 0;
    // Advances the clock 20 ms at a time and counts a step only when a change report arrived. The
    // 100-iteration cap ends the loop instead of hanging if reading never finishes.
    while (document.IsLoading() && steps < 100) {
        const size_t before = changes.size();
        driver.AdvanceClock(20);
        if (changes.size() > before) ++steps;
    }
    EXPECT_FALSE(document.IsLoading());
    // Needs at least 3 reporting steps, so the rest did not arrive in a single step.
    EXPECT_GE(steps, 3) << "the rest came in several idle steps of 400 ms";
    // Exactly one Loaded change is reported, at the end of reading.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), kFolianChangeLoaded), 1);
    EXPECT_EQ(driver.TimerCount(), 0u) << "the read-step timer stops with the read";
    EXPECT_TRUE(document.StatusText().IsEmpty());
    // Each of the 3000 CRLF line ends became one paragraph end.
    EXPECT_EQ(document.ParagraphEndCount(), 3000);
    EXPECT_NE(TextOf(document).find("Line 2999 bold."), std::string::npos);
    EXPECT_FALSE(document.IsModified());
}

// Each failing open must leave the text, the modified state and the file of the document already
// open unchanged.
TEST_F(DocumentLifecycleTest, AFileThatCannotBeConvertedLeavesTheDocumentAsItWas) {
    ASSERT_TRUE(folder.Write("book.oml", "The original text\r\n"));
    std::filesystem::create_directory(folder.File("locked"));
    ASSERT_TRUE(folder.Write("locked/secret.oml", "Secret\r\n"));
    ASSERT_TRUE(folder.Write("book.hdb", std::string("BOOKMTIT") + std::string(100, '\0')));
    // Denying reads on the folder makes both the file inside it and the folder itself fail to
    // open.
    LxFileFaults().DenyReads(folder.File("locked"));

    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing file", folder.File("gone.oml")},
        {"unreadable file", folder.File("locked/secret.oml")},
        {"a folder", folder.File("locked")},
    };
    ClockedDocument& document = Make();
    ASSERT_EQ(document.OpenFile(folder.File("book.oml")), 0);
    // The X typed at position 0 marks the document as modified, so the test can check that a
    // failed open keeps this edit.
    document.SetSelection(0, 0);
    document.TypeCharacter(u'X');
    ASSERT_TRUE(document.IsModified());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Any non-zero result counts as failure; the exact code is not checked.
        EXPECT_NE(document.OpenFile(c.path), 0);
        EXPECT_TRUE(Logged(LxLogLevel::Error, "Error converting \"" + c.path + "\" to OML."));
        // The file's CRLF was read as a single \r paragraph end, giving "XThe original text\r".
        EXPECT_EQ(TextOf(document), "XThe original text\r");
        EXPECT_TRUE(document.IsModified());
        ASSERT_TRUE(document.HasFile());
        EXPECT_EQ(document.File()->Path(), folder.File("book.oml"));
        EXPECT_FALSE(document.IsLoading());
    }
}

// Opening random bytes under an .oml name must succeed and leave a consistent, unmodified
// document.
TEST_F(DocumentLifecycleTest, BinaryGarbageNamedOmlOpensWithoutHarm) {
    std::string garbage;
    uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        // A fixed-seed linear congruential step in uint32_t, which wraps modulo 2^32, so every run
        // sees the same bytes. The top byte is used because the low bits of such a generator
        // repeat with short periods.
        seed = seed * 1103515245u + 12345u;
        garbage.push_back(char(seed >> 24));
    }
    ASSERT_TRUE(folder.Write("garbage.oml", garbage));
    ClockedDocument& document = Make();
    EXPECT_EQ(document.OpenFile(folder.File("garbage.oml")), 0);
    // Finishes the remaining idle reads so the consistency check sees the whole file.
    document.FinishReading();
    EXPECT_FALSE(document.IsLoading());
    std::string why;
    EXPECT_TRUE(document.CheckConsistency(&why)) << why;
    EXPECT_FALSE(document.IsModified());
}

// --- Untitled documents. ---

TEST_F(DocumentLifecycleTest, UntitledDocumentsAreNumbered) {
    ClockedDocument& first = Make();
    ClockedDocument& second = Make();
    ClockedDocument& third = Make();
    // Documents made one after another get consecutive untitled numbers.
    EXPECT_EQ(second.UntitledNumber(), first.UntitledNumber() + 1);
    EXPECT_EQ(third.UntitledNumber(), second.UntitledNumber() + 1);
    EXPECT_EQ(Utf8(third.Name()), "untitled " + std::to_string(third.UntitledNumber()));
    EXPECT_FALSE(third.HasFile());
    // The first document of a process is plain "untitled" (each test of ctest is a process of
    // its own; run together, earlier tests made documents).
    if (first.UntitledNumber() == 1) {
        EXPECT_EQ(Utf8(first.Name()), "untitled");
    }
    // A named document keeps its number but shows its file's name.
    third.SetFile(folder.File("named.oml"));
    EXPECT_EQ(Utf8(third.Name()), "named.oml");
}

// --- Saving. ---

TEST_F(DocumentLifecycleTest, SaveWritesTheFileAndClearsTheModifiedState) {
    ClockedDocument& document = Make();
    document.TypeCharacter(u'H');
    document.TypeCharacter(u'i');
    ASSERT_TRUE(document.IsModified());
    // Save is enabled because there are edits. Revert stays disabled because there is no file yet.
    EXPECT_TRUE(LxQueryCommandStatus(document, kCmdSave).enabled);
    EXPECT_FALSE(LxQueryCommandStatus(document, kCmdRevert).enabled) << "no file to revert to";

    const std::string untitledName = Utf8(document.Name());
    // Queues the path that the next file dialog returns.
    driver.AnswerFileDialog(folder.File("saved.oml"));
    CLxCommand save(kCmdSave);
    EXPECT_TRUE(document.SendMessage(kLxMsgCommand, &save));
    ASSERT_EQ(driver.FileDialogsShown().size(), 1u);
    EXPECT_TRUE(driver.FileDialogsShown()[0].save);
    EXPECT_EQ(Utf8(driver.FileDialogsShown()[0].title), "Save As");
    // The dialog suggests the untitled name plus ".oml", e.g. "untitled 3.oml".
    EXPECT_EQ(driver.FileDialogsShown()[0].defaultName, untitledName + ".oml");
    EXPECT_FALSE(document.IsModified());
    ASSERT_TRUE(document.HasFile());
    EXPECT_EQ(document.File()->Path(), folder.File("saved.oml"));
    EXPECT_NE(folder.Read("saved.oml").find("Hi"), std::string::npos);
    // After saving, Save is disabled until the next edit, and Revert is enabled because a file now
    // exists.
    EXPECT_FALSE(LxQueryCommandStatus(document, kCmdSave).enabled) << "nothing to save";
    EXPECT_TRUE(LxQueryCommandStatus(document, kCmdRevert).enabled);

    // A second save goes to the file without asking.
    document.TypeCharacter(u'!');
    // The document has a file, so this save writes directly and the dialog count stays at 1.
    EXPECT_TRUE(document.SendMessage(kLxMsgCommand, &save));
    EXPECT_EQ(driver.FileDialogsShown().size(), 1u);
    EXPECT_NE(folder.Read("saved.oml").find("Hi!"), std::string::npos);
    EXPECT_EQ(NewAlerts(), 0u);
}

// Saving an imported RTF asks for a name, suggesting the stem plus ".oml" in the RTF's folder.
// Cancelling that dialog leaves the RTF untouched and the document modified.
TEST_F(DocumentLifecycleTest, AnImportedDocumentIsSavedUnderANewName) {
    const std::string rtf = "{\\rtf1\\ansi Imported\\par}";
    ASSERT_TRUE(folder.Write("story.rtf", rtf));
    ClockedDocument& document = Make();
    ASSERT_EQ(document.OpenFile(folder.File("story.rtf")), 0);
    document.TypeCharacter(u'X');
    // Queues a cancel for the next file dialog.
    driver.CancelFileDialog();
    CLxCommand save(kCmdSave);
    EXPECT_TRUE(document.SendMessage(kLxMsgCommand, &save));
    ASSERT_EQ(driver.FileDialogsShown().size(), 1u);
    EXPECT_EQ(driver.FileDialogsShown()[0].defaultName, "story.oml");
    EXPECT_EQ(driver.FileDialogsShown()[0].folder, folder.Path());
    EXPECT_EQ(folder.Read("story.rtf"), rtf) << "the RTF file is not overwritten with OML";
    EXPECT_TRUE(document.IsModified());
}

TEST_F(DocumentLifecycleTest, AFailedSaveShowsTheAlertAndKeepsOldFilesAndState) {
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    // Each case makes the save fail in a different way, and all cases must show the same alert and
    // leave the old file and the document's state as they were.
    const Case cases[] = {
        {"read-only folder", [&] { LxFileFaults().DenyWrites(folder.Path()); }},
        {"full disk", [&] { LxFileFaults().SetFreeSpace(16); }},
        {"failing replace", [&] { LxFileFaults().FailRename(1); }},
        {"failing write", [&] { LxFileFaults().FailWrite(1, kLxFileIoError); }},
    };
    const std::string original = "Old text of the book\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults are reset before writing the fixture, so the previous case's fault cannot block
        // the setup.
        LxFileFaults().Reset();
        ASSERT_TRUE(folder.Write("book.oml", original));
        ClockedDocument& document = Make();
        ASSERT_EQ(document.OpenFile(folder.File("book.oml")), 0);
        document.TypeCharacter(u'N');
        ASSERT_TRUE(document.IsModified());
        c.fault();
        // Queues the OK that dismisses the error alert.
        driver.AnswerAlert(LxAlertAnswer::Ok);
        CLxCommand save(kCmdSave);
        EXPECT_TRUE(document.SendMessage(kLxMsgCommand, &save));
        std::string title;
        EXPECT_EQ(TakeAlert(&title),
                  "Could not save file.\n\nAn unexpected error occurred while writing the file "
                  "\"book.oml\".");
        EXPECT_EQ(title, "Save");
        EXPECT_EQ(driver.AlertsShown().back().request.icon, LxAlertIcon::Error);
        EXPECT_EQ(driver.AlertsShown().back().request.buttons, LxAlertButtons::Ok);
        // Faults are cleared again before the old file is read back for comparison.
        LxFileFaults().Reset();
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(folder.Read("book.oml"), original);
        EXPECT_EQ(document.File()->Path(), folder.File("book.oml"));
        // Runs pending work before the next case, so nothing left from this case carries over.
        driver.RunPending();
    }
}

// When a Save As of an untitled document fails, the alert text names no file, and the document
// stays without a file.
TEST_F(DocumentLifecycleTest, AFailedSaveOfAnUntitledDocumentNamesNoFile) {
    ClockedDocument& document = Make();
    document.TypeCharacter(u'A');
    std::filesystem::create_directory(folder.File("ro"));
    LxFileFaults().DenyWrites(folder.File("ro"));
    driver.AnswerFileDialog(folder.File("ro/new.oml"));
    driver.AnswerAlert(LxAlertAnswer::Ok);
    CLxCommand saveAs(kCmdSaveAs);
    EXPECT_TRUE(document.SendMessage(kLxMsgCommand, &saveAs));
    EXPECT_EQ(TakeAlert(),
              "Could not save file.\n\nAn unexpected error occurred while writing the file.");
    EXPECT_FALSE(document.HasFile());
    EXPECT_TRUE(document.IsModified());
}

// --- The command objects. ---

TEST_F(DocumentLifecycleTest, TheSaverReportsToItsOwner) {
    // Records only the state-done and state-cancelled messages and claims them by returning true.
    // Every other message passes on down the chain.
    struct Recorder : ILxMessageHandler {
        std::vector<int16_t> seen;
        bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
            if (type == kFolianMsgStateDone || type == kFolianMsgStateCancelled) {
                seen.push_back(type);
                return true;
            }
            return false;
        }
    } recorder;
    ClockedDocument& document = Make();
    ClockedDocument& owner = Make();
    owner.AddHandler(&recorder, false);
    // The handler count is noted before the savers run, to show that they remove themselves
    // afterwards.
    const int32_t handlers = owner.Chain().HandlerCount();
    document.TypeCharacter(u'A');

    // The first saver meets a cancelled dialog and reports cancelled. The second gets a path and
    // reports done, giving the order checked below.
    driver.CancelFileDialog();
    (new CSaver(document, owner))->Start();
    driver.AnswerFileDialog(folder.File("a.oml"));
    (new CSaver(document, owner))->Start();
    EXPECT_EQ(recorder.seen, (std::vector<int16_t>{kFolianMsgStateCancelled, kFolianMsgStateDone}));
    EXPECT_EQ(owner.Chain().HandlerCount(), handlers) << "each saver left the chain it was put in";
    owner.RemoveHandler(&recorder);
}

// --- Revert. ---

TEST_F(DocumentLifecycleTest, RevertAsksEvenWithoutChanges) {
    // Revert is enabled and still asks for confirmation even when the document has no changes.
    ASSERT_TRUE(folder.Write("book.oml", "Saved text\r\n"));
    ClockedDocument& document = Make();
    ASSERT_EQ(document.OpenFile(folder.File("book.oml")), 0);
    ASSERT_FALSE(document.IsModified());
    ASSERT_TRUE(LxQueryCommandStatus(document, kCmdRevert).enabled);

    // Cancelling the prompt on an unchanged document leaves its text as it was read.
    driver.AnswerAlert(LxAlertAnswer::Cancel);
    CLxCommand revert(kCmdRevert);
    EXPECT_TRUE(document.SendMessage(kLxMsgCommand, &revert));
    std::string title;
    EXPECT_EQ(TakeAlert(&title),
              "Revert to saved version of \"book.oml\"?\n\nReverting will lose your current "
              "changes, and cannot be undone.");
    EXPECT_EQ(title, "Revert");
    EXPECT_EQ(driver.AlertsShown().back().request.icon, LxAlertIcon::Warning);
    EXPECT_EQ(driver.AlertsShown().back().request.buttons, LxAlertButtons::OkCancel);
    // Runs pending work before checking that Cancel left the text alone.
    driver.RunPending();
    EXPECT_EQ(TextOf(document), "Saved text\r");

    // With changes, Cancel keeps them and OK reads the file again.
    document.SetSelection(0, 0);
    document.TypeCharacter(u'Z');
    driver.AnswerAlert(LxAlertAnswer::Cancel);
    // Here the command's return value is not checked; only its effect on the text matters.
    document.SendMessage(kLxMsgCommand, &revert);
    TakeAlert();
    driver.RunPending();
    EXPECT_EQ(TextOf(document), "ZSaved text\r");
    EXPECT_TRUE(document.IsModified());

    // Clears both lists so that only the OK revert's status text and log entry are checked.
    statusTexts.clear();
    log.clear();
    driver.AnswerAlert(LxAlertAnswer::Ok);
    document.SendMessage(kLxMsgCommand, &revert);
    TakeAlert();
    driver.RunPending();
    // OK reads the file again, dropping the typed Z and clearing the modified state.
    EXPECT_EQ(TextOf(document), "Saved text\r");
    EXPECT_FALSE(document.IsModified());
    ASSERT_FALSE(statusTexts.empty());
    EXPECT_EQ(statusTexts.front(), "Reverting book.oml");
    EXPECT_TRUE(Logged(LxLogLevel::Message, "Reverting file \"" + folder.File("book.oml") + "\""));
    // The revert reports exactly one Reverted change.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), kFolianChangeReverted), 1);
}

// --- Close. ---

TEST_F(DocumentLifecycleTest, TheClosePromptAnswers) {
    // Each answer to the close prompt gives a different result: whether the window closes and
    // whether the file is saved.
    struct Case {
        const char* name;
        LxAlertAnswer answer;
        bool closed;
        bool saved;
    };
    const Case cases[] = {
        {"Yes saves and closes", LxAlertAnswer::Yes, true, true},
        {"No closes without saving", LxAlertAnswer::No, true, false},
        {"Cancel keeps the document", LxAlertAnswer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that closed the window deleted it, so a new window is made before Make adds a
        // document to it.
        if (windowGone) {
            windowGone = false;
            LxWindowDesc desc;
            desc.className = "Lifecycle Test";
            window = new WatchedWindow(desc, &windowGone);
        }
        ASSERT_TRUE(folder.Write("book.oml", "Saved\r\n"));
        ClockedDocument& document = Make();
        ASSERT_EQ(document.OpenFile(folder.File("book.oml")), 0);
        document.TypeCharacter(u'Q');

        driver.AnswerAlert(c.answer);
        // Returning true means the close is held until the prompt is answered.
        EXPECT_TRUE(document.SendMessage(kFolianMsgCloseRequest, nullptr)) << "the close waits";
        std::string title;
        EXPECT_EQ(TakeAlert(&title), "Save changes to book.oml?");
        EXPECT_EQ(title, "Close");
        EXPECT_EQ(driver.AlertsShown().back().request.buttons, LxAlertButtons::YesNoCancel);
        EXPECT_EQ(driver.AlertsShown().back().request.icon, LxAlertIcon::Warning);
        driver.RunPending();
        EXPECT_EQ(windowGone, c.closed);
        // Yes writes the typed Q in front of the saved text. The other answers leave the file
        // exactly as it was.
        if (c.saved) {
            EXPECT_NE(folder.Read("book.oml").find("QSaved"), std::string::npos);
        } else {
            EXPECT_EQ(folder.Read("book.oml"), "Saved\r\n");
        }
        // After Cancel, the edit remains and the close is not approved.
        if (!c.closed) {
            EXPECT_TRUE(document.IsModified());
            EXPECT_FALSE(document.CloseApproved());
        }
    }
}

TEST_F(DocumentLifecycleTest, AnUnchangedDocumentClosesWithoutAsking) {
    ClockedDocument& document = Make();
    // An unchanged document does not handle the close request, so SendMessage returns false and no
    // prompt is shown.
    EXPECT_FALSE(document.SendMessage(kFolianMsgCloseRequest, nullptr));
    EXPECT_EQ(NewAlerts(), 0u);
}

TEST_F(DocumentLifecycleTest, AFailedSaveFromTheClosePromptKeepsTheWindow) {
    ASSERT_TRUE(folder.Write("book.oml", "Saved\r\n"));
    ClockedDocument& document = Make();
    ASSERT_EQ(document.OpenFile(folder.File("book.oml")), 0);
    document.TypeCharacter(u'Q');
    LxFileFaults().DenyWrites(folder.Path());
    // Two answers are queued: Yes for the close prompt, then OK for the save-error alert that
    // follows it.
    driver.AnswerAlert(LxAlertAnswer::Yes);
    driver.AnswerAlert(LxAlertAnswer::Ok);
    EXPECT_TRUE(document.SendMessage(kFolianMsgCloseRequest, nullptr));
    driver.RunPending();
    // The second alert is the save error, and the window stays open because the save failed.
    ASSERT_EQ(driver.AlertsShown().size(), 2u);
    EXPECT_EQ(Utf8(driver.AlertsShown()[1].request.title), "Save");
    EXPECT_FALSE(windowGone);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(folder.Read("book.oml"), "Saved\r\n");
}

// --- Book information. ---

TEST_F(DocumentLifecycleTest, EditingTheBookInformationSetsModifiedAndTellsTheListeners) {
    // Setting the book information counts as an edit and is reported to listeners as
    // kFolianChangeBookInfo.
    ClockedDocument& document = Make();
    FolianBookInfo info;
    info.title = CLxString(u"A Title");
    info.author = CLxString(u"An Author");
    info.rights = CLxString(u"\u00A9 2026");
    // Clears the list so that only reports from SetBookInfo are searched.
    changes.clear();
    document.SetBookInfo(info);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.BookInfo() == info);
    EXPECT_NE(std::find(changes.begin(), changes.end(), kFolianChangeBookInfo), changes.end());
}

// A book saved with a changed header and body must open again with the same text, book
// information, footnote count and object count.
TEST_F(DocumentLifecycleTest, ASavedDocumentReadsBackAsItWasSaved) {
    ASSERT_TRUE(folder.Write("book.oml", kBook));
    ClockedDocument& original = Make();
    ASSERT_EQ(original.OpenFile(folder.File("book.oml")), 0);
    FolianBookInfo info = original.BookInfo();
    // The new title contains quotation marks and an accented letter, so the round trip must keep
    // both inside the quoted TITLE field.
    info.title = CLxString(u"New \"Title\" \u00E9");
    original.SetBookInfo(info);
    original.SetSelection(0, 0);
    original.TypeCharacter(u'>');
    // Saving to a new path returns 0 and clears the modified state.
    ASSERT_EQ(original.Save(folder.File("copy.oml")), 0);
    EXPECT_FALSE(original.IsModified());

    ClockedDocument& copy = Make();
    ASSERT_EQ(copy.OpenFile(folder.File("copy.oml")), 0);
    EXPECT_EQ(TextOf(copy), TextOf(original));
    EXPECT_TRUE(copy.BookInfo() == original.BookInfo());
    EXPECT_EQ(copy.Footnotes().Size(), original.Footnotes().Size());
    EXPECT_EQ(copy.Objects().Count(), original.Objects().Count());
}
