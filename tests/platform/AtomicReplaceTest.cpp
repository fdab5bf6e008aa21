/** @file AtomicReplaceTest.cpp
 ** Tests of replacing a file atomically: readers see the old or the new content, never a mix;
 ** a failed replace leaves the old content and no temporary file; links and permissions stay. **/
#include <errno.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "CLxFile.h"
#include "TestFolder.h"

namespace {

using AtomicReplaceTest = TestFolder;

LxStatus WriteAtomically(const std::string& path, const std::string& text) {
    return LxWriteFileAtomically(path, text.data(), text.size());
}

// Runs `body` in a child process whose files may grow to at most `limit` bytes, and returns the
// status it reported. Writing past the limit fails with kLxFileTooLarge, even for root.
LxStatus RunWithFileSizeLimit(rlim_t limit, const std::function<LxStatus()>& body) {
    const pid_t child = fork();
    if (child < 0) return errno;
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const struct rlimit rl = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(255);
        _exit(body() & 0xff);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(AtomicReplaceTest, WriteCreatesAndReplacesWithoutLeavingTemporaryFiles) {
    const std::string path = PathOf("book.oml");
    ASSERT_EQ(0, WriteAtomically(path, "first"));
    EXPECT_EQ("first", ReadText(path));
    ASSERT_EQ(0, WriteAtomically(path, "second, longer"));
    EXPECT_EQ("second, longer", ReadText(path));
    ASSERT_EQ(0, WriteAtomically(path, ""));
    EXPECT_EQ("", ReadText(path));
    EXPECT_EQ(std::vector<std::string>{"book.oml"}, EntriesOf(m_root));
}

TEST_F(AtomicReplaceTest, PermissionsOfTheTargetAreKept) {
    const std::string path = PathOf("book.oml");
    WriteText(path, "old");
    ASSERT_EQ(0, chmod(path.c_str(), 0640));
    ASSERT_EQ(0, WriteAtomically(path, "new"));
    EXPECT_EQ(0640u, PermissionsOf(path));

    const std::string source = PathOf("source");
    WriteText(source, "moved");
    ASSERT_EQ(0, chmod(source.c_str(), 0600));
    ASSERT_EQ(0, chmod(path.c_str(), 0604));
    CLxFile file(source);
    ASSERT_EQ(0, file.MoveReplacing(path));
    EXPECT_EQ("moved", ReadText(path));
    EXPECT_EQ(0604u, PermissionsOf(path));
}

TEST_F(AtomicReplaceTest, MoveReplacingMovesTheFileOverTheTarget) {
    const std::string target = PathOf("book.oml");
    WriteText(target, "old");
    WriteText(PathOf("draft"), "new");
    CLxFile file(PathOf("draft"));
    ASSERT_EQ(0, file.MoveReplacing(target));
    EXPECT_EQ(target, file.Path());
    EXPECT_EQ("new", ReadText(target));
    EXPECT_EQ(std::vector<std::string>{"book.oml"}, EntriesOf(m_root));

    WriteText(PathOf("draft"), "to a new name");
    CLxFile another(PathOf("draft"));
    ASSERT_EQ(0, another.MoveReplacing(PathOf("fresh.oml")));
    EXPECT_EQ("to a new name", ReadText(PathOf("fresh.oml")));
    EXPECT_FALSE(PathExists(PathOf("draft")));
}

// A link is followed: the file it leads to gets the new content and the link stays a link.
TEST_F(AtomicReplaceTest, LinkTargetsAreFollowedAndKept) {
    ASSERT_EQ(0, mkdir(PathOf("real").c_str(), 0755));
    struct Case {
        const char* link;
        std::string text;  // what the link points to
        const char* file;  // the file finally replaced
    };
    const Case cases[] = {
        {"relative", "real/one", "real/one"},
        {"absolute", PathOf("real/two"), "real/two"},
        {"chain", "relative", "real/one"},
        {"dangling", "real/three", "real/three"},
    };
    for (const Case& c : cases) {
        if (std::string(c.file) != "real/three") WriteText(PathOf(c.file), "old");
        ASSERT_EQ(0, symlink(c.text.c_str(), PathOf(c.link).c_str()));
    }
    for (const Case& c : cases) {
        const std::string content = std::string("new through ") + c.link;
        ASSERT_EQ(0, WriteAtomically(PathOf(c.link), content)) << c.link;
        struct stat st;
        ASSERT_EQ(0, lstat(PathOf(c.link).c_str(), &st));
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.link;
        char text[4096] = {};
        ASSERT_GT(readlink(PathOf(c.link).c_str(), text, sizeof text - 1), 0);
        EXPECT_EQ(c.text, text) << c.link;
        EXPECT_EQ(content, ReadText(PathOf(c.file))) << c.link;
    }
    EXPECT_EQ((std::vector<std::string>{"absolute", "chain", "dangling", "real", "relative"}),
              EntriesOf(m_root));
    EXPECT_EQ((std::vector<std::string>{"one", "three", "two"}), EntriesOf(PathOf("real")));
}

TEST_F(AtomicReplaceTest, MoveReplacingAcrossFileSystems) {
    const std::string other = ExtraFolder("/dev/shm");
    if (other.empty() || SameFileSystem(other, m_root)) {
        GTEST_SKIP() << "no second file system available";
    }
    const std::string target = PathOf("book.oml");
    WriteText(target, "old");
    ASSERT_EQ(0, chmod(target.c_str(), 0640));
    WriteText(other + "/draft", "new from elsewhere");
    CLxFile file(other + "/draft");
    ASSERT_EQ(0, file.MoveReplacing(target));
    EXPECT_EQ(target, file.Path());
    EXPECT_EQ("new from elsewhere", ReadText(target));
    EXPECT_EQ(0640u, PermissionsOf(target));
    EXPECT_EQ(std::vector<std::string>{"book.oml"}, EntriesOf(m_root));
    EXPECT_TRUE(EntriesOf(other).empty());
}

// A writer process replaces a large file over and over while this process reads it: every read
// must find the file, at its full size, holding one version only.
TEST_F(AtomicReplaceTest, ReadersSeeTheOldOrTheNewContentNeverAMix) {
    const std::string path = PathOf("large.oml");
    const size_t size = 1 << 20;
    WriteText(path, std::string(size, 'A'));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int round = 0; round < 150; ++round) {
            const std::string content(size, round % 2 == 0 ? 'B' : 'A');
            if (LxWriteFileAtomically(path, content.data(), content.size()) != 0) _exit(1);
        }
        _exit(0);
    }
    int reads = 0, mixed = 0, failed = 0;
    int childStatus = 0;
    for (;;) {
        const bool writerDone = waitpid(child, &childStatus, WNOHANG) == child;
        std::vector<uint8_t> data;
        if (LxReadWholeFile(path, data) != 0 || data.size() != size) {
            ++failed;
        } else if (std::count(data.begin(), data.end(), data[0]) != static_cast<long>(size)) {
            ++mixed;
        }
        ++reads;
        if (writerDone) break;
    }
    EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
    EXPECT_GT(reads, 1);
    EXPECT_EQ(0, mixed) << "of " << reads << " reads";
    EXPECT_EQ(0, failed) << "of " << reads << " reads";
    EXPECT_EQ(std::vector<std::string>{"large.oml"}, EntriesOf(m_root));
}

// Writing fails half-way (the file size limit): the target keeps its old content and the
// temporary file is gone.
TEST_F(AtomicReplaceTest, FailedWriteLeavesTheOldContentAndNoTemporaryFile) {
    const std::string path = PathOf("book.oml");
    WriteText(path, "old content");
    const std::string large(256 * 1024, 'n');
    EXPECT_EQ(kLxFileTooLarge, RunWithFileSizeLimit(64 * 1024, [&] {
                  return LxWriteFileAtomically(path, large.data(), large.size());
              }));
    EXPECT_EQ("old content", ReadText(path));
    EXPECT_EQ(std::vector<std::string>{"book.oml"}, EntriesOf(m_root));
}

// The same for a move from another file system, which copies through a temporary file.
TEST_F(AtomicReplaceTest, FailedCopyingReplaceLeavesEverythingAsItWas) {
    const std::string other = ExtraFolder("/dev/shm");
    if (other.empty() || SameFileSystem(other, m_root)) {
        GTEST_SKIP() << "no second file system available";
    }
    const std::string target = PathOf("book.oml");
    WriteText(target, "old content");
    const std::string large(256 * 1024, 'n');
    WriteText(other + "/draft", large);
    EXPECT_EQ(kLxFileTooLarge, RunWithFileSizeLimit(64 * 1024, [&] {
                  CLxFile file(other + "/draft");
                  return file.MoveReplacing(target);
              }));
    EXPECT_EQ("old content", ReadText(target));
    EXPECT_EQ(std::vector<std::string>{"book.oml"}, EntriesOf(m_root));
    EXPECT_TRUE(ReadText(other + "/draft") == large);
}

TEST_F(AtomicReplaceTest, ReplacingADirectoryFailsAndLeavesNoTemporaryFile) {
    ASSERT_EQ(0, mkdir(PathOf("book.oml").c_str(), 0755));
    WriteText(PathOf("book.oml/inside"), "kept");
    EXPECT_EQ(kLxFileIsDirectory, WriteAtomically(PathOf("book.oml"), "new"));
    EXPECT_EQ("kept", ReadText(PathOf("book.oml/inside")));
    EXPECT_EQ(std::vector<std::string>{"book.oml"}, EntriesOf(m_root));
}

}  // namespace
