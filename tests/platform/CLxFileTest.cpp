/** @file CLxFileTest.cpp
 ** Tests of the file object: paths, opening, reading, writing, seeking and the error codes. **/
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "CLxFile.h"
#include "TestFolder.h"

namespace {

using FileTest = TestFolder;

// Reads up to count bytes in one Read call and shrinks the string to the count reported; a
// non-zero status fails the test, but the bytes reported are still returned.
std::string ReadAll(CLxFile& file, uint64_t count) {
    std::string text(count, '\0');
    uint64_t done = 0;
    EXPECT_EQ(0, file.Read(text.data(), count, &done));
    text.resize(done);
    return text;
}

// A trailing slash is ignored ("/a/b/" gives name "b", parent "/a"), doubled slashes count as one,
// the root is its own name and parent, and a bare name has parent "."; Path returns the text as it
// was given.
TEST(FilePathTest, NameAndParentOfPaths) {
    struct Case {
        const char* path;
        const char* name;
        const char* parent;
    };
    const Case cases[] = {
        {"/a/b/book.oml", "book.oml", "/a/b"},
        {"/a/b/", "b", "/a"},
        {"/a", "a", "/"},
        {"/", "/", "/"},
        {"book.oml", "book.oml", "."},
        {"dir/book_img", "book_img", "dir"},
        {"/a//b", "b", "/a"},
    };
    for (const Case& c : cases) {
        CLxFile file(c.path);
        EXPECT_EQ(c.path, file.Path());
        EXPECT_EQ(c.name, file.Name()) << c.path;
        EXPECT_EQ(c.parent, file.Parent()) << c.path;
    }
}

// A slash is added only between a non-empty first part and the name, and only when the first part
// does not already end in one.
TEST(FilePathTest, JoinPath) {
    EXPECT_EQ("a/b.png", LxJoinPath("a", "b.png"));
    EXPECT_EQ("a/b.png", LxJoinPath("a/", "b.png"));
    EXPECT_EQ("/b.png", LxJoinPath("/", "b.png"));
    EXPECT_EQ("b.png", LxJoinPath("", "b.png"));
}

// Trace: 11 bytes are written, leaving the position at 11. After reopening, Seek(6) and a 5-byte
// read return "world"; Seek(-5, End) gives 6 and Seek(-1, Current) gives 5. Truncate cuts at the
// current position, leaving "hello", and a seek before the start fails with kLxFileInvalid.
TEST_F(FileTest, WriteThenReadSeekAndTruncate) {
    CLxFile file(PathOf("text.txt"));
    ASSERT_EQ(0, file.Open(LxFileMode::Write));
    EXPECT_TRUE(file.IsOpen());
    ASSERT_EQ(0, file.Write("hello world", 11));
    uint64_t position = 0;
    ASSERT_EQ(0, file.Position(&position));
    EXPECT_EQ(11u, position);
    ASSERT_EQ(0, file.Close());
    EXPECT_FALSE(file.IsOpen());
    // A closed file has no descriptor and reports -1.
    EXPECT_EQ(-1, file.NativeHandle());

    uint64_t size = 0;
    ASSERT_EQ(0, file.Size(&size));  // closed: from the path
    EXPECT_EQ(11u, size);

    ASSERT_EQ(0, file.Open(LxFileMode::ReadWrite));
    ASSERT_EQ(0, file.Seek(6, LxSeekFrom::Start));
    EXPECT_EQ("world", ReadAll(file, 5));
    ASSERT_EQ(0, file.Seek(-5, LxSeekFrom::End));
    ASSERT_EQ(0, file.Seek(-1, LxSeekFrom::Current));
    ASSERT_EQ(0, file.Position(&position));
    EXPECT_EQ(5u, position);
    ASSERT_EQ(0, file.Truncate());
    ASSERT_EQ(0, file.Size(&size));  // open: from the descriptor
    EXPECT_EQ(5u, size);
    EXPECT_EQ(kLxFileInvalid, file.Seek(-1, LxSeekFrom::Start));
    ASSERT_EQ(0, file.Close());
    EXPECT_EQ("hello", ReadText(file.Path()));
}

// done starts at 99 to show that Read overwrites it; a read at the end of the file succeeds and
// reports 0 bytes instead of failing.
TEST_F(FileTest, ReadStopsAtTheEndOfTheFile) {
    WriteText(PathOf("short"), "12345");
    CLxFile file(PathOf("short"));
    ASSERT_EQ(0, file.Open(LxFileMode::Read));
    char buffer[100];
    uint64_t done = 99;
    EXPECT_EQ(0, file.Read(buffer, sizeof buffer, &done));
    EXPECT_EQ(5u, done);
    EXPECT_EQ(0, file.Read(buffer, sizeof buffer, &done));
    EXPECT_EQ(0u, done);
}

// ReadWrite keeps the content and writes from offset 0, while Write truncates first. Each block
// closes its file through the destructor before ReadText looks at the content.
TEST_F(FileTest, OpenModesTruncateOrKeepContent) {
    const std::string path = PathOf("modes");
    WriteText(path, "old content");
    {
        CLxFile file(path);
        ASSERT_EQ(0, file.Open(LxFileMode::ReadWrite));
        ASSERT_EQ(0, file.Write("OLD", 3));
    }
    EXPECT_EQ("OLD content", ReadText(path));
    {
        CLxFile file(path);
        ASSERT_EQ(0, file.Open(LxFileMode::Write));
        ASSERT_EQ(0, file.Write("new", 3));
    }
    EXPECT_EQ("new", ReadText(path));
    {
        CLxFile file(PathOf("fresh"));
        ASSERT_EQ(0, file.Open(LxFileMode::ReadWrite));  // creates a missing file
        EXPECT_TRUE(file.Exists());
    }
    CLxFile writeOnly(path);
    ASSERT_EQ(0, writeOnly.Open(LxFileMode::Write));
    char c;
    uint64_t done = 0;
    // A Write-mode file cannot be read, and an object that is already open refuses a second Open
    // with kLxFileBusy.
    EXPECT_EQ(kLxFileNotOpen, writeOnly.Read(&c, 1, &done));
    EXPECT_EQ(kLxFileBusy, writeOnly.Open(LxFileMode::Read));
}

// Create truncates an existing file and leaves the object closed; CreateNew fails on an existing
// file without opening it, and leaves a new file open for writing.
TEST_F(FileTest, CreateAndCreateNew) {
    const std::string path = PathOf("created");
    CLxFile file(path);
    ASSERT_EQ(0, file.Create());
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(file.IsOpen());
    WriteText(path, "something");
    ASSERT_EQ(0, file.Create());
    EXPECT_EQ("", ReadText(path));

    EXPECT_EQ(kLxFileExists, file.CreateNew());
    EXPECT_FALSE(file.IsOpen());
    CLxFile fresh(PathOf("new"));
    ASSERT_EQ(0, fresh.CreateNew());
    EXPECT_TRUE(fresh.IsOpen());
    ASSERT_EQ(0, fresh.Write("x", 1));
    ASSERT_EQ(0, fresh.Close());
    EXPECT_EQ("x", ReadText(fresh.Path()));
}

// Exists is false for a directory, so it means an existing non-directory; a link reports what it
// leads to.
TEST_F(FileTest, KindsAndAttributes) {
    WriteText(PathOf("file"), "x");
    WriteText(PathOf("locked"), "x");
    ASSERT_EQ(0, chmod(PathOf("locked").c_str(), 0444));
    ASSERT_EQ(0, mkdir(PathOf("dir").c_str(), 0755));
    ASSERT_EQ(0, symlink("file", PathOf("link").c_str()));
    ASSERT_EQ(0, mkfifo(PathOf("pipe").c_str(), 0600));

    CLxFile file(PathOf("file")), dir(PathOf("dir")), missing(PathOf("missing"));
    CLxFile link(PathOf("link"));
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(file.IsDirectory());
    EXPECT_FALSE(dir.Exists());
    EXPECT_TRUE(dir.IsDirectory());
    EXPECT_FALSE(missing.Exists());
    EXPECT_FALSE(missing.IsDirectory());
    EXPECT_TRUE(link.Exists());  // a link stands for what it leads to

    // A FIFO reports kLxFileAttrOther, mode 0444 adds kLxFileAttrReadOnly to kLxFileAttrFile, and
    // a missing path reports 0.
    const struct {
        const char* name;
        uint32_t attributes;
    } cases[] = {
        {"file", kLxFileAttrFile},     {"locked", kLxFileAttrFile | kLxFileAttrReadOnly},
        {"dir", kLxFileAttrDirectory}, {"link", kLxFileAttrFile},
        {"pipe", kLxFileAttrOther},    {"missing", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.attributes, CLxFile(PathOf(c.name)).Attributes()) << c.name;
    }
}

// Identity is decided by the file itself, not by the path text or the content: hard links,
// symbolic links and paths written differently with "." and ".." match, and a missing path on
// either side never matches, even against itself.
TEST_F(FileTest, SameFileFollowsLinksAndNeedsBothToExist) {
    WriteText(PathOf("file"), "x");
    WriteText(PathOf("twin"), "x");
    ASSERT_EQ(0, link(PathOf("file").c_str(), PathOf("hard").c_str()));
    ASSERT_EQ(0, symlink("file", PathOf("soft").c_str()));
    ASSERT_EQ(0, mkdir(PathOf("dir").c_str(), 0755));

    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {PathOf("file"), PathOf("file"), true},
        {PathOf("file"), PathOf("hard"), true},
        {PathOf("soft"), PathOf("file"), true},
        {PathOf("file"), m_root + "/./dir/../file", true},
        {PathOf("dir"), PathOf("dir/"), true},
        {PathOf("file"), PathOf("twin"), false},  // equal content is not the same file
        {PathOf("file"), PathOf("dir"), false},
        {PathOf("missing"), PathOf("missing"), false},
        {PathOf("file"), PathOf("missing"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.same, CLxFile(c.a).IsSameFileAs(c.b)) << c.a << " and " << c.b;
    }
}

TEST_F(FileTest, ModificationTime) {
    const std::string path = PathOf("dated");
    WriteText(path, "x");
    // The first time is the access time and the second the modification time; only the second may
    // come back.
    const struct timeval times[2] = {{1000000000, 0}, {1234567890, 0}};
    ASSERT_EQ(0, utimes(path.c_str(), times));
    CLxFile file(path);
    int64_t seconds = 0;
    ASSERT_EQ(0, file.ModificationTime(&seconds));
    EXPECT_EQ(1234567890, seconds);
    // The same time is expected when the file is closed (taken from the path) and when it is open
    // (taken from the descriptor).
    ASSERT_EQ(0, file.Open(LxFileMode::Read));
    seconds = 0;
    ASSERT_EQ(0, file.ModificationTime(&seconds));
    EXPECT_EQ(1234567890, seconds);
}

TEST_F(FileTest, DescriptorIsClosedOnExecAndReleased) {
    WriteText(PathOf("f"), "x");
    int fd = -1;
    {
        CLxFile file(PathOf("f"));
        ASSERT_EQ(0, file.Open(LxFileMode::Read));
        fd = file.NativeHandle();
        ASSERT_GE(fd, 0);
        // The descriptor must carry FD_CLOEXEC so that it is not inherited across exec.
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }
    EXPECT_EQ(-1, fcntl(fd, F_GETFD));  // the destructor closed it
    EXPECT_EQ(EBADF, errno);
}

// Close also fails on a never-opened file. The second loop shows that Open followed by Close
// returns the object to the same not-open state, and the content stays untouched.
TEST_F(FileTest, OperationsOnAClosedFileFailWithBadDescriptor) {
    WriteText(PathOf("closed"), "content");
    CLxFile file(PathOf("closed"));
    char buffer[4];
    uint64_t value = 0;
    const std::pair<const char*, std::function<LxStatus()>> operations[] = {
        {"Read", [&] { return file.Read(buffer, sizeof buffer, &value); }},
        {"Write", [&] { return file.Write("x", 1); }},
        {"Position", [&] { return file.Position(&value); }},
        {"Seek", [&] { return file.Seek(0, LxSeekFrom::Start); }},
        {"Truncate", [&] { return file.Truncate(); }},
        {"Sync", [&] { return file.Sync(); }},
        {"Close", [&] { return file.Close(); }},
    };
    for (const auto& [name, operation] : operations) EXPECT_EQ(kLxFileNotOpen, operation()) << name;
    ASSERT_EQ(0, file.Open(LxFileMode::Read));
    ASSERT_EQ(0, file.Close());
    for (const auto& [name, operation] : operations) EXPECT_EQ(kLxFileNotOpen, operation()) << name;
    EXPECT_EQ("content", ReadText(file.Path()));
}

// Each operation gets a fresh object on a missing path: it must fail with kLxFileNotFound, keep
// its Path unchanged (a failed Rename or Move must not update it) and create nothing, which the
// empty listing checks.
TEST_F(FileTest, MissingFileFailsWithNoEntry) {
    const std::string path = PathOf("missing");
    uint64_t value = 0;
    int64_t seconds = 0;
    std::unique_ptr<IFileIterator> iterator;
    const std::pair<const char*, std::function<LxStatus(CLxFile&)>> operations[] = {
        {"Open", [](CLxFile& f) { return f.Open(LxFileMode::Read); }},
        {"Delete", [](CLxFile& f) { return f.Delete(); }},
        {"Size", [&](CLxFile& f) { return f.Size(&value); }},
        {"ModificationTime", [&](CLxFile& f) { return f.ModificationTime(&seconds); }},
        {"List", [&](CLxFile& f) { return f.List(iterator); }},
        {"Rename", [&](CLxFile& f) { return f.Rename(PathOf("other")); }},
        {"CopyTo", [&](CLxFile& f) { return f.CopyTo(PathOf("other")); }},
        {"MoveTo", [&](CLxFile& f) { return f.MoveTo(PathOf("other")); }},
        {"MoveReplacing", [&](CLxFile& f) { return f.MoveReplacing(PathOf("other")); }},
    };
    for (const auto& [name, operation] : operations) {
        CLxFile file(path);
        EXPECT_EQ(kLxFileNotFound, operation(file)) << name;
        EXPECT_EQ(path, file.Path()) << name;
    }
    EXPECT_EQ(std::vector<std::string>{}, EntriesOf(m_root));
    CLxFile inMissingFolder(PathOf("no/such/file"));
    EXPECT_EQ(kLxFileNotFound, inMissingFolder.Create());
    EXPECT_EQ(kLxFileNotFound, inMissingFolder.CreateDirectory());
}

// A file can neither be created as a directory nor used as a parent, and a directory can be
// neither opened, created as a file, copied, nor used as a copy or replace target. The old content
// and the two entries must survive all of these failures.
TEST_F(FileTest, FilesAndDirectoriesAreNotInterchangeable) {
    WriteText(PathOf("file"), "content");
    ASSERT_EQ(0, mkdir(PathOf("dir").c_str(), 0755));
    CLxFile file(PathOf("file")), dir(PathOf("dir"));
    CLxFile underFile(PathOf("file/child"));
    std::unique_ptr<IFileIterator> iterator;

    EXPECT_EQ(kLxFileExists, file.CreateDirectory());
    EXPECT_EQ(kLxFileExists, dir.CreateDirectory());
    EXPECT_EQ(kLxFileNotDirectory, underFile.Create());
    EXPECT_EQ(kLxFileNotDirectory, underFile.CreateDirectory());
    EXPECT_EQ(kLxFileNotDirectory, file.List(iterator));
    EXPECT_EQ(kLxFileIsDirectory, dir.Open(LxFileMode::Read));
    EXPECT_FALSE(dir.IsOpen());
    EXPECT_EQ(kLxFileIsDirectory, dir.Open(LxFileMode::Write));
    EXPECT_EQ(kLxFileIsDirectory, dir.Create());
    EXPECT_EQ(kLxFileIsDirectory, dir.CopyTo(PathOf("copy")));
    EXPECT_EQ(kLxFileIsDirectory, file.CopyTo(dir.Path()));
    EXPECT_EQ(kLxFileIsDirectory, file.MoveReplacing(dir.Path()));
    EXPECT_EQ("content", ReadText(file.Path()));
    EXPECT_EQ((std::vector<std::string>{"dir", "file"}), EntriesOf(m_root));
}

TEST_F(FileTest, ReadCollectsShortReadsAndRetriesInterruptions) {
    // A pipe hands data over in the pieces the writer wrote, and a signal without SA_RESTART
    // interrupts a waiting read: the whole count must still arrive.
    const std::string path = PathOf("pipe");
    ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
    // The handler does nothing and sa_flags stays zero (no SA_RESTART), so the signal makes a
    // blocked read return EINTR instead of resuming.
    struct sigaction onSignal = {}, previous = {};
    onSignal.sa_handler = [](int) {};
    ASSERT_EQ(0, sigaction(SIGUSR1, &onSignal, &previous));
    const std::string pieces[] = {"first ", "second ", "third"};
    const pid_t parent = getpid();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opening a FIFO for writing blocks until the parent opens it for reading.
        int fd = open(path.c_str(), O_WRONLY);
        for (const std::string& piece : pieces) {
            // The pauses before and after the signal make it likely that the parent is blocked in
            // read when the signal arrives, and that each piece arrives as a separate short read.
            usleep(20000);
            kill(parent, SIGUSR1);
            usleep(20000);
            if (write(fd, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) {
                _exit(1);
            }
        }
        _exit(0);
    }
    CLxFile file(path);
    LxStatus opened = file.Open(LxFileMode::Read);
    std::string text;
    // 18 is the total length of the pieces: 6 + 7 + 5.
    if (opened == 0) text = ReadAll(file, 18);
    int childStatus = 0;
    // The child is reaped and the old handler restored before any ASSERT, so a failure cannot
    // return early and skip them.
    waitpid(child, &childStatus, 0);
    sigaction(SIGUSR1, &previous, nullptr);
    ASSERT_EQ(0, opened);
    EXPECT_EQ("first second third", text);
    EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
}

TEST_F(FileTest, ReadWholeFile) {
    // i * 7 gives a byte pattern with zeros and no short repeat, so a lost or shifted block would
    // be noticed.
    std::string content(300000, '\0');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    WriteText(PathOf("big"), content);
    std::vector<uint8_t> data;
    ASSERT_EQ(0, LxReadWholeFile(PathOf("big"), data));
    EXPECT_TRUE(std::string(data.begin(), data.end()) == content);
    // A limit equal to the size is accepted; one byte less fails with kLxFileTooLarge and leaves
    // data empty.
    ASSERT_EQ(0, LxReadWholeFile(PathOf("big"), data, content.size()));
    EXPECT_EQ(content.size(), data.size());
    EXPECT_EQ(kLxFileTooLarge, LxReadWholeFile(PathOf("big"), data, content.size() - 1));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(kLxFileNotFound, LxReadWholeFile(PathOf("missing"), data));
    WriteText(PathOf("empty"), "");
    ASSERT_EQ(0, LxReadWholeFile(PathOf("empty"), data));
    EXPECT_TRUE(data.empty());
}

// A file whose size is not known in advance (a pipe) is read to its end, within the limit.
TEST_F(FileTest, ReadWholeFileOfUnknownSize) {
    // A FIFO has no size to read in advance, so the limit must be enforced while reading; each
    // case forks a new writer for the same 200000 bytes.
    const std::string path = PathOf("pipe");
    ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
    const std::string content(200000, 'p');
    struct Case {
        uint64_t maxSize;
        LxStatus status;
    };
    const Case cases[] = {
        {UINT64_MAX, 0}, {content.size(), 0}, {content.size() - 1, kLxFileTooLarge}};
    for (const Case& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGPIPE, SIG_IGN);  // the reader may stop early
            int fd = open(path.c_str(), O_WRONLY);
            ssize_t written = write(fd, content.data(), content.size());
            _exit(written < 0 ? 1 : 0);
        }
        std::vector<uint8_t> data;
        LxStatus status = LxReadWholeFile(path, data, c.maxSize);
        // The writer is reaped after the read, since its open blocks until the reader opens the
        // FIFO.
        waitpid(child, nullptr, 0);
        EXPECT_EQ(c.status, status) << c.maxSize;
        if (c.status == 0) {
            EXPECT_TRUE(std::string(data.begin(), data.end()) == content) << data.size();
        }
    }
}

}  // namespace
