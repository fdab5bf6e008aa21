/** @file WriteFailureTest.cpp
 ** make and convert when writing fails, on the fault backend: every write, sync and rename of
 ** a run failed in turn, a full disk and unwritable folders. The old book and the old OML stay
 ** as they were, no temporary file is left, and the failure is reported with its cause. **/
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ConvertCommand.h"
#include "HdbRecords.h"
#include "LxFaultPlatform.h"
#include "MakeCommand.h"
#include "TempFolder.h"

namespace {
namespace fs = std::filesystem;

const std::string kPng = std::string(FOLIAN_TEST_DATA) + "/importers/rtf/red.png";

struct CommandRun {
    int status = -1;
    std::vector<std::string> lines;  // what the command printed on standard error

    bool Printed(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

std::ostream& operator<<(std::ostream& out, const CommandRun& run) {
    out << "exit " << run.status << "\n";
    for (const std::string& line : run.lines) out << "  " << line << "\n";
    return out;
}

// The kinds of fault, each failing the n-th call of its kind.
enum class Fault { Write, Sync, Rename };

class WriteFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        LxFileFaults().Reset();
        ASSERT_TRUE(m_folder.Made());
    }
    void TearDown() override { LxFileFaults().Reset(); }

    std::string Path(const std::string& name) const { return m_folder.File(name); }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(TempFolder::WriteAt(path, bytes)) << path;
    }

    static std::string ReadFile(const std::string& path) { return TempFolder::ReadAt(path); }

    // Sorted names in a folder: no temporary file may be left among them.
    static std::vector<std::string> EntriesOf(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs folian-book's command for `args`, collecting what it prints on standard error.
    static CommandRun Run(const std::vector<std::string_view>& args) {
        CliOptions options;
        std::string error;
        CommandRun run;
        EXPECT_TRUE(ParseCommandLine(args, options, error)) << error;
        FILE* capture = tmpfile();
        EXPECT_NE(capture, nullptr);
        if (capture == nullptr) return run;
        fflush(stderr);
        const int saved = dup(STDERR_FILENO);
        dup2(fileno(capture), STDERR_FILENO);
        run.status = options.command == CliCommand::Make ? RunMakeCommand(options.make)
                                                         : RunConvertCommand(options.convert);
        fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        rewind(capture);
        std::string text;
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, capture)) > 0;) text.append(buffer, n);
        fclose(capture);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
        return run;
    }

    static void Inject(Fault fault, uint32_t n) {
        switch (fault) {
            case Fault::Write:
                LxFileFaults().FailWrite(n);
                break;
            case Fault::Sync:
                LxFileFaults().FailSync(n);
                break;
            case Fault::Rename:
                LxFileFaults().FailRename(n);
                break;
        }
    }

    static uint32_t Calls(Fault fault) {
        switch (fault) {
            case Fault::Write:
                return LxFileFaults().Writes();
            case Fault::Sync:
                return LxFileFaults().Syncs();
            case Fault::Rename:
                return LxFileFaults().Renames();
        }
        return 0;
    }

    TempFolder m_folder;
    const std::string m_dir = m_folder.Path();
};

const struct {
    const char* name;
    Fault fault;
} kFaults[] = {{"write", Fault::Write}, {"sync", Fault::Sync}, {"rename", Fault::Rename}};

// --- make ---------------------------------------------------------------------------------

class MakeWriteFailureTest : public WriteFailureTest {
protected:
    void SetUp() override {
        WriteFailureTest::SetUp();
        WriteFile(Path("book.oml"), "\\vTITLE=\"Kept\"\\vThe text of the book.\n");
    }
    CommandRun Make() { return Run({"make", Path("book.oml")}); }
    // An existing book (make overwrites only books): a book's header, then other bytes.
    static std::string OldBook() {
        std::vector<uint8_t> header;
        HdbContainerHeader::ForBook("Old", 0).Write(header);
        return std::string(header.begin(), header.end()) + "old book";
    }
    std::string CannotWrite(const char* cause) const {
        return "error: The book file \"" + Path("book.hdb") + "\" could not be written (" + cause +
               ").";
    }
};

TEST_F(MakeWriteFailureTest, EveryWriteSyncAndRenameOfTheBookFailedInTurn) {
    const CommandRun clean = Make();
    ASSERT_EQ(clean.status, 0) << clean;
    const std::string newBook = ReadFile(Path("book.hdb"));
    for (const auto& f : kFaults) {
        // How many calls of this kind a run makes.
        LxFileFaults().Reset();
        ASSERT_EQ(Make().status, 0);
        const uint32_t calls = Calls(f.fault);
        ASSERT_GE(calls, 1u) << f.name;
        for (uint32_t n = 1; n <= calls; ++n) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(n));
            WriteFile(Path("book.hdb"), OldBook());
            LxFileFaults().Reset();
            Inject(f.fault, n);
            const CommandRun run = Make();
            EXPECT_EQ(run.status, 1) << run;
            EXPECT_TRUE(run.Printed(CannotWrite("Input/output error"))) << run;
            EXPECT_FALSE(run.Printed("Done.")) << run;
            EXPECT_EQ(ReadFile(Path("book.hdb")), OldBook());
            EXPECT_EQ(EntriesOf(m_dir), (std::vector<std::string>{"book.hdb", "book.oml"}));
        }
    }
    LxFileFaults().Reset();
    ASSERT_EQ(Make().status, 0);
    EXPECT_EQ(ReadFile(Path("book.hdb")).size(), newBook.size());
}

TEST_F(MakeWriteFailureTest, AFullDiskKeepsTheOldBook) {
    WriteFile(Path("book.hdb"), OldBook());
    // Room for part of the book only: the part is written to the temporary file, then removed.
    LxFileFaults().SetFreeSpace(100);
    const CommandRun run = Make();
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_TRUE(run.Printed(CannotWrite("No space left on device"))) << run;
    EXPECT_EQ(ReadFile(Path("book.hdb")), OldBook());
    EXPECT_EQ(EntriesOf(m_dir), (std::vector<std::string>{"book.hdb", "book.oml"}));
}

TEST_F(MakeWriteFailureTest, UnwritableFolders) {
    // A new book in a folder that cannot be written: the compile runs, the writing fails.
    fs::create_directory(Path("out"));
    LxFileFaults().DenyWrites(Path("out"));
    CommandRun run = Run({"make", Path("book.oml"), "-o", Path("out/new.hdb")});
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_TRUE(run.Printed("error: The book file \"" + Path("out/new.hdb") +
                            "\" could not be written (Permission denied)."))
        << run;
    EXPECT_TRUE(EntriesOf(Path("out")).empty());

    // An existing book that cannot be opened for writing is refused before the compile.
    WriteFile(Path("out/old.hdb"), OldBook());
    run = Run({"make", Path("book.oml"), "-o", Path("out/old.hdb")});
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_EQ(run.lines, std::vector<std::string>{"error: The file \"" + Path("out/old.hdb") +
                                                  "\" could not be opened for writing."});
    EXPECT_EQ(ReadFile(Path("out/old.hdb")), OldBook());
    EXPECT_EQ(EntriesOf(Path("out")), std::vector<std::string>{"old.hdb"});
}

// --- convert ------------------------------------------------------------------------------

// An OML file with two images becomes out.oml and out_img/ with two PNG files: the images
// are written first, in order, the OML file last.
class ConvertWriteFailureTest : public WriteFailureTest {
protected:
    void SetUp() override {
        WriteFailureTest::SetUp();
        fs::create_directory(Path("in_img"));
        fs::copy_file(kPng, Path("in_img/a.png"));
        fs::copy_file(kPng, Path("in_img/b.png"));
        WriteFile(Path("in.oml"), "Text \\m=\"a.png\" and \\m=\"b.png\"");
    }
    CommandRun Convert() { return Run({"convert", Path("in.oml"), "-o", Path("out.oml")}); }
    std::string ImageNotWritten(const char* name, const char* cause) const {
        return "error: The image \"" + Path(std::string("out_img/") + name) +
               "\" could not be written: " + cause + ".";
    }
    std::string OmlNotWritten() const {
        return "error: \"" + Path("out.oml") + "\" was not written.";
    }
};

// The images and the OML file are written as one batch: all three to temporary files, then one
// sync of the file system for each folder (the image folder's, then the OML file's), then the
// renames in order (a.png, b.png, the OML file), with the image folder synced before the OML
// file is renamed and the OML file's folder synced last. A failure before the renames leaves
// every output as it was; one during them leaves each output either old or new.
TEST_F(ConvertWriteFailureTest, EveryWriteSyncAndRenameFailedInTurn) {
    const CommandRun clean = Convert();
    ASSERT_EQ(clean.status, 0) << clean;
    const std::string newOml = ReadFile(Path("out.oml"));
    const std::vector<std::string> images = {"a.png", "b.png"};
    ASSERT_EQ(EntriesOf(Path("out_img")), images);
    ASSERT_EQ(Calls(Fault::Write), 3u) << "two images and the OML file";
    ASSERT_EQ(Calls(Fault::Sync), 4u) << "two file systems, then two folders";
    ASSERT_EQ(Calls(Fault::Rename), 3u) << "two images and the OML file";

    const std::string omlFailed =
        "error: \"" + Path("out.oml") + "\" could not be written: Input/output error.";
    const std::vector<std::string> imageAFailed = {ImageNotWritten("a.png", "Input/output error"),
                                                   OmlNotWritten()};
    const std::vector<std::string> imageBFailed = {ImageNotWritten("b.png", "Input/output error"),
                                                   OmlNotWritten()};
    const struct {
        const char* name;
        Fault fault;
        uint32_t n;
        std::vector<std::string> printed;
        std::vector<std::string> images;  // in out_img afterwards
        bool newOml;                      // out.oml holds the new OML afterwards
    } cases[] = {
        {"writing a.png", Fault::Write, 1, imageAFailed, {}, false},
        {"writing b.png", Fault::Write, 2, imageBFailed, {}, false},
        {"writing the OML file", Fault::Write, 3, {omlFailed}, {}, false},
        {"syncing the image folder's file system", Fault::Sync, 1, imageAFailed, {}, false},
        {"syncing the OML folder's file system", Fault::Sync, 2, {omlFailed}, {}, false},
        // After the renames: the files are in place, but not known to be on the disk.
        {"syncing the image folder", Fault::Sync, 3, imageBFailed, images, false},
        {"syncing the OML file's folder", Fault::Sync, 4, {omlFailed}, images, true},
        {"renaming a.png", Fault::Rename, 1, imageAFailed, {}, false},
        {"renaming b.png", Fault::Rename, 2, imageBFailed, {"a.png"}, false},
        {"renaming the OML file", Fault::Rename, 3, {omlFailed}, images, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Path("out.oml"), "old OML");
        fs::remove_all(Path("out_img"));
        LxFileFaults().Reset();
        Inject(c.fault, c.n);
        const CommandRun run = Convert();
        EXPECT_EQ(run.status, 1) << run;
        EXPECT_FALSE(run.Printed("Done.")) << run;
        for (const std::string& line : c.printed) EXPECT_TRUE(run.Printed(line)) << line << run;
        EXPECT_EQ(ReadFile(Path("out.oml")), c.newOml ? newOml : "old OML");
        EXPECT_EQ(EntriesOf(m_dir),
                  (std::vector<std::string>{"in.oml", "in_img", "out.oml", "out_img"}));
        EXPECT_EQ(EntriesOf(Path("out_img")), c.images);
    }
}

TEST_F(ConvertWriteFailureTest, AFullDisk) {
    WriteFile(Path("out.oml"), "old OML");
    const struct {
        const char* name;
        uint64_t room;
        std::vector<std::string> printed;
        std::vector<std::string> images;
    } cases[] = {
        {"no room for the image folder",
         0,
         {"error: The image folder \"" + Path("out_img") +
              "\" could not be created: No space left on device.",
          OmlNotWritten()},
         {}},
        {"room for part of the first image",
         10,
         {ImageNotWritten("a.png", "No space left on device"),
          ImageNotWritten("b.png", "No space left on device"), OmlNotWritten()},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Path("out_img"));
        LxFileFaults().Reset();
        LxFileFaults().SetFreeSpace(c.room);
        const CommandRun run = Convert();
        EXPECT_EQ(run.status, 1) << run;
        for (const std::string& line : c.printed) EXPECT_TRUE(run.Printed(line)) << line << run;
        EXPECT_EQ(ReadFile(Path("out.oml")), "old OML");
        EXPECT_EQ(EntriesOf(Path("out_img")), c.images);
    }

    // Room for the images but not for the OML file.
    fs::remove_all(Path("out_img"));
    LxFileFaults().Reset();
    ASSERT_EQ(Convert().status, 0);
    const uint64_t images =
        fs::file_size(Path("out_img/a.png")) + fs::file_size(Path("out_img/b.png"));
    WriteFile(Path("out.oml"), "old OML");
    LxFileFaults().Reset();
    LxFileFaults().SetFreeSpace(images + 5);
    const CommandRun run = Convert();
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_TRUE(run.Printed("error: \"" + Path("out.oml") +
                            "\" could not be written: No space left on device."))
        << run;
    EXPECT_EQ(ReadFile(Path("out.oml")), "old OML");
}

// Once an end-to-end test that needed a non-root user; the fault backend's denied folder stands
// for the unwritable one.
TEST_F(ConvertWriteFailureTest, UnwritableImageFolderWritesNoOml) {
    fs::create_directory(Path("out_img"));
    LxFileFaults().DenyWrites(Path("out_img"));
    const CommandRun run = Convert();
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_TRUE(run.Printed(ImageNotWritten("a.png", "Permission denied"))) << run;
    EXPECT_TRUE(run.Printed(ImageNotWritten("b.png", "Permission denied"))) << run;
    EXPECT_TRUE(run.Printed(OmlNotWritten())) << run;
    EXPECT_FALSE(fs::exists(Path("out.oml")));
    EXPECT_TRUE(EntriesOf(Path("out_img")).empty());
}

TEST_F(ConvertWriteFailureTest, UnwritableOutputFolder) {
    fs::create_directory(Path("out"));
    LxFileFaults().DenyWrites(Path("out"));
    const CommandRun run = Run({"convert", Path("in.oml"), "-o", Path("out/new.oml")});
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_TRUE(run.Printed("error: The image folder \"" + Path("out/new_img") +
                            "\" could not be created: Permission denied."))
        << run;
    EXPECT_TRUE(run.Printed("error: \"" + Path("out/new.oml") + "\" was not written.")) << run;
    EXPECT_TRUE(EntriesOf(Path("out")).empty());
}

}  // namespace
