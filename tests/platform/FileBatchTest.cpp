/** @file FileBatchTest.cpp
 ** Files written as one batch, on the fault backend: whichever write, sync or rename fails,
 ** each target is left old or new as promised, and no temporary file stays behind. **/
#include <sys/stat.h>

#include "CLxFileBatch.h"
#include "LxFaultPlatform.h"
#include "TestFolder.h"

namespace {

enum class Fault { Write, Sync, Rename };

// Three files in two folders: "a/one" and "a/two", then "b/three".
class FileBatchTest : public TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        LxFileFaults().Reset();
        for (const char* folder : {"a", "b"}) ASSERT_EQ(0, mkdir(PathOf(folder).c_str(), 0777));
        for (const std::string& name : kNames) WriteText(PathOf(name), "old " + name);
    }
    void TearDown() override {
        LxFileFaults().Reset();
        TestFolder::TearDown();
    }

    // Adds the three files; the status of the first Add that failed, or 0.
    LxStatus AddAll(CLxFileBatch& batch) {
        LxStatus first = 0;
        for (const std::string& name : kNames) {
            const std::string text = "new " + name;
            const LxStatus status = batch.Add(PathOf(name), text.data(), text.size());
            if (first == 0) first = status;
        }
        return first;
    }

    // "new" or "old" for each file, in order.
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (const std::string& name : kNames) {
            const std::string text = ReadText(PathOf(name));
            states.push_back(text == "new " + name   ? "new"
                             : text == "old " + name ? "old"
                                                     : "partial: " + text);
        }
        return states;
    }

    void ExpectNoTemporaries() const {
        EXPECT_EQ(EntriesOf(PathOf("a")), (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(EntriesOf(PathOf("b")), std::vector<std::string>{"three"});
    }

    const std::vector<std::string> kNames = {"a/one", "a/two", "b/three"};
};

TEST_F(FileBatchTest, ACommittedBatchReplacesEveryFileWithOneSyncPerFileSystemAndFolder) {
    ASSERT_EQ(0, chmod(PathOf("a/two").c_str(), 0640));
    CLxFileBatch batch;
    ASSERT_EQ(0, AddAll(batch));
    // Nothing is in place before the commit.
    EXPECT_EQ(States(), (std::vector<std::string>{"old", "old", "old"}));
    EXPECT_EQ(0, LxFileFaults().Renames());
    ASSERT_EQ(0, batch.Commit());
    EXPECT_EQ(States(), (std::vector<std::string>{"new", "new", "new"}));
    ExpectNoTemporaries();
    EXPECT_EQ(0640u, PermissionsOf(PathOf("a/two")));
    EXPECT_EQ(3u, LxFileFaults().Writes());
    EXPECT_EQ(4u, LxFileFaults().Syncs()) << "the file systems of a and b, then a and b";
    EXPECT_EQ(3u, LxFileFaults().Renames());
    EXPECT_EQ(0u, batch.Count());
}

TEST_F(FileBatchTest, WithoutTheFileSystemsSyncEachFileIsSynced) {
    LxFileFaults().NoFileSystemSync();
    CLxFileBatch batch;
    ASSERT_EQ(0, AddAll(batch));
    ASSERT_EQ(0, batch.Commit());
    EXPECT_EQ(States(), (std::vector<std::string>{"new", "new", "new"}));
    EXPECT_EQ(5u, LxFileFaults().Syncs()) << "three files, then the folders a and b";

    // A file whose sync fails stops the batch before any rename.
    for (const std::string& name : kNames) WriteText(PathOf(name), "old " + name);
    LxFileFaults().Reset();
    LxFileFaults().NoFileSystemSync();
    LxFileFaults().FailSync(2);
    CLxFileBatch failing;
    ASSERT_EQ(0, AddAll(failing));
    EXPECT_EQ(kLxFileIoError, failing.Commit());
    EXPECT_EQ(PathOf("a/two"), failing.FailedPath());
    EXPECT_EQ(States(), (std::vector<std::string>{"old", "old", "old"}));
    ExpectNoTemporaries();
}

TEST_F(FileBatchTest, AnUncommittedBatchLeavesEveryTargetAsItWas) {
    {
        CLxFileBatch batch;
        ASSERT_EQ(0, AddAll(batch));
        EXPECT_EQ(3u, batch.Count());
    }
    EXPECT_EQ(States(), (std::vector<std::string>{"old", "old", "old"}));
    ExpectNoTemporaries();
}

TEST_F(FileBatchTest, EveryWriteSyncAndRenameFailedInTurn) {
    const struct {
        const char* name;
        Fault fault;
        uint32_t n;
        const char* failed;  // FailedPath(), for a failed commit
        std::vector<std::string> states;
    } cases[] = {
        {"writing one", Fault::Write, 1, "", {"old", "old", "old"}},
        {"writing three", Fault::Write, 3, "", {"old", "old", "old"}},
        {"syncing a's file system", Fault::Sync, 1, "a/one", {"old", "old", "old"}},
        {"syncing b's file system", Fault::Sync, 2, "b/three", {"old", "old", "old"}},
        {"syncing folder a", Fault::Sync, 3, "a/two", {"new", "new", "old"}},
        {"syncing folder b", Fault::Sync, 4, "b/three", {"new", "new", "new"}},
        {"renaming one", Fault::Rename, 1, "a/one", {"old", "old", "old"}},
        {"renaming two", Fault::Rename, 2, "a/two", {"new", "old", "old"}},
        {"renaming three", Fault::Rename, 3, "b/three", {"new", "new", "old"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : kNames) WriteText(PathOf(name), "old " + name);
        LxFileFaults().Reset();
        switch (c.fault) {
            case Fault::Write:
                LxFileFaults().FailWrite(c.n);
                break;
            case Fault::Sync:
                LxFileFaults().FailSync(c.n);
                break;
            case Fault::Rename:
                LxFileFaults().FailRename(c.n);
                break;
        }
        CLxFileBatch batch;
        if (c.fault == Fault::Write) {
            // The failed file is not in the batch; the caller gives the batch up.
            EXPECT_EQ(kLxFileIoError, AddAll(batch));
            EXPECT_EQ(2u, batch.Count());
            batch.Abandon();
        } else {
            ASSERT_EQ(0, AddAll(batch));
            EXPECT_EQ(kLxFileIoError, batch.Commit());
            EXPECT_EQ(PathOf(c.failed), batch.FailedPath());
            EXPECT_EQ(0u, batch.Count());
        }
        EXPECT_EQ(States(), c.states);
        ExpectNoTemporaries();
    }
}

// The folders are synced in the order of the files: a folder's renames are on the disk before
// a file added after them is renamed into another folder.
TEST_F(FileBatchTest, FoldersAreSyncedBeforeALaterFileMovesElsewhere) {
    LxFileFaults().FailSync(3);  // after the file systems of a and b: folder a
    CLxFileBatch batch;
    const std::string text = "new";
    for (const char* name : {"a/one", "b/three", "a/two"}) {
        ASSERT_EQ(0, batch.Add(PathOf(name), text.data(), text.size()));
    }
    EXPECT_EQ(kLxFileIoError, batch.Commit());
    // "b/three" was not renamed: folder a's sync came first, and failed.
    EXPECT_EQ(PathOf("a/one"), batch.FailedPath());
    EXPECT_EQ("new", ReadText(PathOf("a/one")));
    EXPECT_EQ("old b/three", ReadText(PathOf("b/three")));
    EXPECT_EQ("old a/two", ReadText(PathOf("a/two")));
    ExpectNoTemporaries();
}

// As with one atomic write, a link stays a link and the file it leads to is replaced, here in
// another folder than the one the batch syncs.
TEST_F(FileBatchTest, ALinkIsKeptAndTheFileItLeadsToReplaced) {
    ASSERT_EQ(0, symlink("../b/three", PathOf("a/link").c_str()));
    CLxFileBatch batch;
    const std::string text = "through the link";
    ASSERT_EQ(0, batch.Add(PathOf("a/link"), text.data(), text.size()));
    ASSERT_EQ(0, batch.Commit());
    struct stat st;
    ASSERT_EQ(0, lstat(PathOf("a/link").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(text, ReadText(PathOf("b/three")));
    EXPECT_EQ(EntriesOf(PathOf("a")), (std::vector<std::string>{"link", "one", "two"}));
    EXPECT_EQ(EntriesOf(PathOf("b")), std::vector<std::string>{"three"});
}

}  // namespace
