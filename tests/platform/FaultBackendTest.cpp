/** @file FaultBackendTest.cpp
 ** The fault backend: each fault fails the call it names and nothing else, and the atomic write
 ** keeps the old content and leaves no temporary file whichever of its steps fails. **/
#include <sys/stat.h>

#include <functional>

#include "CLxFile.h"
#include "LxFaultPlatform.h"
#include "TestFolder.h"

namespace {

// Each test starts and ends with the shared fault state reset, so a fault armed in one test cannot
// fire in the next, and the call counters that tests compare start from zero.
class FaultTest : public TestFolder {
protected:
    // The base SetUp runs first so the test folder exists before the fault state is cleared.
    void SetUp() override {
        TestFolder::SetUp();
        LxFileFaults().Reset();
    }
    // Faults are cleared before the base TearDown runs, so removing the folder happens with no
    // fault armed, such as a denied folder or a failing rename.
    void TearDown() override {
        LxFileFaults().Reset();
        TestFolder::TearDown();
    }

    // Writes `text` into a new file through the file object, in one Write call.
    static LxStatus WriteFile(const std::string& path, const std::string& text) {
        CLxFile file(path);
        LxStatus status = file.Open(LxFileMode::Write);
        // Close is called even when Open or Write failed, so the file object is never left open.
        if (status == 0) status = file.Write(text.data(), text.size());
        const LxStatus closed = file.Close();
        // The first failure wins. If Write fails with disk full and Close succeeds, disk full
        // comes back; if both steps succeed, Close's status is returned.
        return status != 0 ? status : closed;
    }

    // The helper passes the text's bytes and length straight through, so each test's atomic write
    // gets the same single buffer that WriteFile gets.
    static LxStatus WriteAtomically(const std::string& path, const std::string& text) {
        return LxWriteFileAtomically(path, text.data(), text.size());
    }
};

TEST_F(FaultTest, WithoutFaultsFilesBehaveAsOnPosix) {
    ASSERT_EQ(0, WriteFile(PathOf("a"), "first"));
    ASSERT_EQ(0, WriteAtomically(PathOf("a"), "second"));
    EXPECT_EQ("second", ReadText(PathOf("a")));
    CLxFile file(PathOf("a"));
    ASSERT_EQ(0, file.Rename(PathOf("b")));
    EXPECT_EQ(std::vector<std::string>{"b"}, EntriesOf(m_root));
    // A failed open of a missing file adds nothing to the write, sync or rename counts checked
    // below.
    EXPECT_EQ(kLxFileNotFound, CLxFile(PathOf("missing")).Open(LxFileMode::Read));
    // The calls were counted: two writes, the atomic write's sync, its replace and the rename.
    EXPECT_EQ(2u, LxFileFaults().Writes());
    EXPECT_EQ(1u, LxFileFaults().Syncs());
    EXPECT_EQ(2u, LxFileFaults().Renames());
}

TEST_F(FaultTest, TheNthWriteFailsAndTheOthersGoThrough) {
    // The second write from now on fails with the status given here; the first and third go
    // through.
    LxFileFaults().FailWrite(2, kLxFileDiskFull);
    CLxFile file(PathOf("f"));
    ASSERT_EQ(0, file.Open(LxFileMode::Write));
    EXPECT_EQ(0, file.Write("one ", 4));
    EXPECT_EQ(kLxFileDiskFull, file.Write("two ", 4));
    EXPECT_EQ(0, file.Write("three", 5));
    ASSERT_EQ(0, file.Close());
    // The failed write adds no bytes, so "two " is missing between the two writes that went
    // through.
    EXPECT_EQ("one three", ReadText(PathOf("f")));
    // The failed write still counts as a call.
    EXPECT_EQ(3u, LxFileFaults().Writes());

    // Counted from when the fault is set, over every file; a closed file's write is no call.
    LxFileFaults().FailWrite(1);
    // This fails before reaching the backend, so it does not use up the armed fault; the next
    // write, inside WriteFile, is the first one counted.
    EXPECT_EQ(kLxFileNotOpen, file.Write("x", 1));
    // With no status given, FailWrite makes the write fail with an I/O error.
    EXPECT_EQ(kLxFileIoError, WriteFile(PathOf("g"), "lost"));
    // Open has already created the file, so it exists but stays empty.
    EXPECT_EQ("", ReadText(PathOf("g")));
}

TEST_F(FaultTest, TheNthSyncFails) {
    CLxFile file(PathOf("f"));
    ASSERT_EQ(0, file.Open(LxFileMode::Write));
    // The fault is armed after Open, so only the three Sync calls below are counted against it.
    LxFileFaults().FailSync(2);
    EXPECT_EQ(0, file.Sync());
    EXPECT_EQ(kLxFileIoError, file.Sync());
    EXPECT_EQ(0, file.Sync());
    // The failed sync is counted along with the two that succeeded.
    EXPECT_EQ(3u, LxFileFaults().Syncs());
}

TEST_F(FaultTest, TheNthMoveFailsAndMovesNothing) {
    WriteText(PathOf("a"), "a");
    const std::pair<const char*, std::function<LxStatus(CLxFile&)>> moves[] = {
        {"Rename", [&](CLxFile& f) { return f.Rename(PathOf("b")); }},
        {"MoveTo", [&](CLxFile& f) { return f.MoveTo(PathOf("b")); }},
        {"MoveReplacing", [&](CLxFile& f) { return f.MoveReplacing(PathOf("b")); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        // The fault is armed again for each method, because the previous round used it up on its
        // first call.
        LxFileFaults().FailRename(1, kLxFileReadOnlyVolume);
        CLxFile file(PathOf("a"));
        EXPECT_EQ(kLxFileReadOnlyVolume, move(file));
        // A failed move leaves the object pointing at its old path.
        EXPECT_EQ(PathOf("a"), file.Path());
        EXPECT_EQ(std::vector<std::string>{"a"}, EntriesOf(m_root));
        // Only the first rename was armed to fail, so the same call now succeeds.
        ASSERT_EQ(0, move(file));
        EXPECT_EQ(std::vector<std::string>{"b"}, EntriesOf(m_root));
        // This moves the file back to "a" so the next method starts from the same state; the fault
        // is already used up, so this rename succeeds.
        ASSERT_EQ(0, file.Rename(PathOf("a")));
    }
}

TEST_F(FaultTest, AFullDiskTakesWhatFitsThenFails) {
    // Ten bytes of free space are shared by every write that follows.
    LxFileFaults().SetFreeSpace(10);
    CLxFile file(PathOf("f"));
    ASSERT_EQ(0, file.Open(LxFileMode::Write));
    EXPECT_EQ(0, file.Write("12345", 5));
    // With 5 bytes left, the first 5 ("6789a") are written and the call still reports disk full.
    EXPECT_EQ(kLxFileDiskFull, file.Write("6789abcdef", 10));
    // No room is left at all, so even one byte fails.
    EXPECT_EQ(kLxFileDiskFull, file.Write("g", 1));
    // A zero-length write needs no room and succeeds.
    EXPECT_EQ(0, file.Write("", 0));
    ASSERT_EQ(0, file.Close());
    EXPECT_EQ("123456789a", ReadText(PathOf("f")));
    // Creating a directory needs room too; it fails and leaves nothing behind.
    EXPECT_EQ(kLxFileDiskFull, CLxFile(PathOf("dir")).CreateDirectory());
    EXPECT_FALSE(PathExists(PathOf("dir")));
    // Empty files still fit, as on a disk with blocks but no room in them.
    EXPECT_EQ(0, CLxFile(PathOf("empty")).Create());
}

TEST_F(FaultTest, AFolderDeniedWritesRefusesEveryChangeInsideIt) {
    // The folders and files are made directly through POSIX and before the denial is set, so the
    // setup itself is not refused.
    ASSERT_EQ(0, mkdir(PathOf("locked").c_str(), 0755));
    ASSERT_EQ(0, mkdir(PathOf("locked/sub").c_str(), 0755));
    ASSERT_EQ(0, mkdir(PathOf("locked2").c_str(), 0755));
    WriteText(PathOf("locked/in"), "in");
    WriteText(PathOf("locked/sub/deep"), "deep");
    WriteText(PathOf("out"), "out");
    LxFileFaults().DenyWrites(PathOf("locked") + "/");

    // Each entry is a different way of changing the locked folder: creating, deleting (including
    // two levels down), opening to write or update, moving in or out, replacing, copying in, and
    // an atomic write.
    const std::pair<const char*, std::function<LxStatus()>> refused[] = {
        {"Create", [&] { return CLxFile(PathOf("locked/new")).Create(); }},
        {"CreateNew", [&] { return CLxFile(PathOf("locked/new")).CreateNew(); }},
        {"CreateDirectory", [&] { return CLxFile(PathOf("locked/new")).CreateDirectory(); }},
        {"Delete", [&] { return CLxFile(PathOf("locked/in")).Delete(); }},
        {"Delete deep", [&] { return CLxFile(PathOf("locked/sub/deep")).Delete(); }},
        {"Open to write", [&] { return CLxFile(PathOf("locked/in")).Open(LxFileMode::Write); }},
        {"Open to update",
         [&] { return CLxFile(PathOf("locked/in")).Open(LxFileMode::ReadWrite); }},
        {"Move in", [&] { return CLxFile(PathOf("out")).MoveTo(PathOf("locked/out")); }},
        {"Move out", [&] { return CLxFile(PathOf("locked/in")).Rename(PathOf("in")); }},
        {"Replace in", [&] { return CLxFile(PathOf("out")).MoveReplacing(PathOf("locked/in")); }},
        {"Copy in", [&] { return CLxFile(PathOf("out")).CopyTo(PathOf("locked/copy")); }},
        {"Atomic write", [&] { return WriteAtomically(PathOf("locked/in"), "new"); }},
    };
    for (const auto& [name, operation] : refused) {
        EXPECT_EQ(kLxFileAccessDenied, operation()) << name;
    }
    // No refused operation left anything behind: no new entry, copy or temporary file.
    EXPECT_EQ((std::vector<std::string>{"in", "sub"}), EntriesOf(PathOf("locked")));
    EXPECT_EQ("in", ReadText(PathOf("locked/in")));
    // The file outside is unchanged too, although "Move in", "Replace in" and "Copy in" all used
    // it as their source.
    EXPECT_EQ("out", ReadText(PathOf("out")));

    // Reading inside, and anything outside (a sibling whose name starts alike too), still works.
    CLxFile in(PathOf("locked/in"));
    EXPECT_EQ(0, in.Open(LxFileMode::Read));
    // "locked2" begins with the same letters as the denied folder but lies outside it.
    EXPECT_EQ(0, WriteAtomically(PathOf("locked2/new"), "fine"));
    EXPECT_EQ(0, CLxFile(PathOf("out")).CopyTo(PathOf("copy")));
}

TEST_F(FaultTest, AFolderDeniedReadsCannotBeListedOrReadInside) {
    ASSERT_EQ(0, mkdir(PathOf("closed").c_str(), 0755));
    ASSERT_EQ(0, mkdir(PathOf("closed/sub").c_str(), 0755));
    WriteText(PathOf("closed/in"), "in");
    LxFileFaults().DenyReads(PathOf("closed"));

    std::unique_ptr<IFileIterator> entries;
    std::vector<uint8_t> bytes;
    // The denial reaches the subfolder as well as the folder itself.
    EXPECT_EQ(kLxFileAccessDenied, CLxFile(PathOf("closed")).List(entries));
    EXPECT_EQ(kLxFileAccessDenied, CLxFile(PathOf("closed/sub")).List(entries));
    EXPECT_EQ(kLxFileAccessDenied, CLxFile(PathOf("closed/in")).Open(LxFileMode::Read));
    EXPECT_EQ(kLxFileAccessDenied, LxReadWholeFile(PathOf("closed/in"), bytes));
    EXPECT_EQ(kLxFileAccessDenied, CLxFile(PathOf("closed/in")).CopyTo(PathOf("copy")));
    // A copy whose read is refused creates no target.
    EXPECT_FALSE(PathExists(PathOf("copy")));
    // Whether things are there can still be asked, and the folder's own folder is readable.
    EXPECT_TRUE(CLxFile(PathOf("closed")).IsDirectory());
    // Existence and kind checks are not counted as reads inside the folder.
    EXPECT_TRUE(CLxFile(PathOf("closed/in")).Exists());
    EXPECT_EQ(0, CLxFile(m_root).List(entries));
}

// Whichever step of the atomic write fails, the target keeps its old content, no temporary
// file is left, and the step's status comes back.
TEST_F(FaultTest, AtomicWriteFailingAtAnyStepKeepsTheOldContent) {
    const std::string path = PathOf("book.oml");
    // 5000 bytes is more than the 4096 bytes of free space in the "full disk" case, so that write
    // runs out partway through.
    const std::string text(5000, 'n');
    const struct {
        const char* name;
        std::function<void()> fault;
        LxStatus status;
    } cases[] = {
        {"create", [&] { LxFileFaults().DenyWrites(m_root); }, kLxFileAccessDenied},
        {"write", [] { LxFileFaults().FailWrite(1); }, kLxFileIoError},
        {"full disk", [] { LxFileFaults().SetFreeSpace(4096); }, kLxFileDiskFull},
        {"quota", [] { LxFileFaults().FailWrite(1, kLxFileQuotaExceeded); }, kLxFileQuotaExceeded},
        {"sync", [] { LxFileFaults().FailSync(1); }, kLxFileIoError},
        {"rename", [] { LxFileFaults().FailRename(1); }, kLxFileIoError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old content is written again each round, because the retry at the end of the
        // previous round replaced it.
        WriteText(path, "old content");
        // This clears the previous round's state so the new fault's count starts from zero.
        LxFileFaults().Reset();
        c.fault();
        // The atomic write returns the status of the step that failed.
        EXPECT_EQ(c.status, WriteAtomically(path, text));
        EXPECT_EQ("old content", ReadText(path));
        // The only entry is the target, so whatever temporary file the failed step made was
        // removed.
        EXPECT_EQ(std::vector<std::string>{"book.oml"}, EntriesOf(m_root));
        // With the fault cleared, a retry must succeed, which shows the failure left nothing in
        // the way.
        LxFileFaults().Reset();
        ASSERT_EQ(0, WriteAtomically(path, text));
        EXPECT_EQ(text, ReadText(path));
    }
}

// Once run only when not root (permissions do not bind root); the fault backend's denied
// folder stands for the unwritable one.
TEST_F(FaultTest, UnwritableFolderFailsAndLeavesTheOldContent) {
    ASSERT_EQ(0, mkdir(PathOf("locked").c_str(), 0755));
    const std::string path = PathOf("locked/book.oml");
    WriteText(path, "old content");
    // The denied prefix is given without a trailing slash here, unlike the earlier test.
    LxFileFaults().DenyWrites(PathOf("locked"));
    EXPECT_EQ(kLxFileAccessDenied, WriteAtomically(path, "new content"));
    EXPECT_EQ("old content", ReadText(path));
    // Nothing but the old file remains in the folder.
    EXPECT_EQ(std::vector<std::string>{"book.oml"}, EntriesOf(PathOf("locked")));
}

}  // namespace
