/** @file MarkupWriterSaveTest.cpp
 ** The markup writer's save to a file: the image folder, the atomic replace and failed saves. **/
#include <sys/stat.h>

#include "CFolianMarkupWriter.h"
#include "LxFaultPlatform.h"
#include "MarkupFileSupport.h"
#include "MarkupReaderTestSupport.h"
#include "TempFolder.h"

namespace {

const std::string kSample = FOLIAN_SOURCE_DIR "/examples/sample.oml";
const std::string kSampleImages = FOLIAN_SOURCE_DIR "/examples/sample_img";

class MarkupWriterSaveTest : public MarkupReaderTest {
protected:
    void SetUp() override {
        MarkupReaderTest::SetUp();
        // The headless backend with the fault backend's files in front of the POSIX ones.
        LxPlatformFactories headless = LxInstalledPlatform();
        LxUseFaultPlatform();
        headless.createFile = LxInstalledPlatform().createFile;
        LxInstallPlatform(headless);
        // Faults are global state, so they are cleared here and again in TearDown. This keeps a
        // denial or failure count from one test out of the next.
        LxFileFaults().Reset();
        ASSERT_TRUE(folder.Made());
        target = folder.File("book.oml");
        images = folder.File("book_img");
    }
    void TearDown() override {
        LxFileFaults().Reset();
        MarkupReaderTest::TearDown();
    }

    // The sample book read with its pictures.
    TimedText& Sample() {
        // Loads into the fixture's `info`, which InMemory and every Save below pass back to the
        // writer. The header written is therefore the one read.
        TimedText& document = NewDocument();
        EXPECT_TRUE(LoadOmlFile(kSample, document, info));
        EXPECT_EQ(document.Images().Size(), 2u);
        return document;
    }
    // The expected bytes of a save: a successful Save must leave exactly what WriteToMemory gives
    // for the same document and header.
    std::string InMemory(CFolianRichText& document) {
        std::string out;
        EXPECT_EQ(CFolianMarkupWriter(document, info).WriteToMemory(out), kLxOk);
        return out;
    }
    // An earlier save: an OML file and one picture of the same name as the sample's.
    void PutOldFiles() {
        ASSERT_TRUE(TempFolder::WriteAt(target, "old text"));
        // mkdir must return 0, so the images folder must not exist yet. This is why each failure
        // case gets a folder of its own.
        ASSERT_EQ(mkdir(images.c_str(), 0755), 0);
        ASSERT_TRUE(TempFolder::WriteAt(images + "/compass.png", "old picture"));
    }
    void ExpectOldFiles() {
        EXPECT_EQ(TempFolder::ReadAt(target), "old text");
        EXPECT_EQ(TempFolder::ReadAt(images + "/compass.png"), "old picture");
        EXPECT_FALSE(CLxFile(images + "/lighthouse.png").Exists());
    }

    TempFolder folder;
    std::string target;
    std::string images;
};

TEST_F(MarkupWriterSaveTest, SavesTheFileAndItsPictures) {
    TimedText& document = Sample();
    PutOldFiles();
    ASSERT_EQ(CFolianMarkupWriter(document, info).Save(target), kLxOk);
    EXPECT_EQ(folder.Read("book.oml"), InMemory(document));
    for (const char* name : {"compass.png", "lighthouse.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TempFolder::ReadAt(images + "/" + name),
                  TempFolder::ReadAt(kSampleImages + "/" + name));
    }
    // No temporary file is left behind.
    std::unique_ptr<IFileIterator> files;
    ASSERT_EQ(CLxFile(folder.Path()).List(files), kLxOk);
    std::string name;
    bool isDirectory = false;
    std::vector<std::string> names;
    while (files->Next(name, isDirectory)) names.push_back(name);
    // The test does not rely on the order in which List returns names, so they are sorted before
    // comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"book.oml", "book_img"}));
}

TEST_F(MarkupWriterSaveTest, FailedSaveLeavesTheOldFiles) {
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> fault;
        LxStatus status;
    };
    const Case cases[] = {
        {"read-only folder", [](const std::string& f) { LxFileFaults().DenyWrites(f); },
         kLxFileAccessDenied},
        {"read-only image folder",
         [](const std::string& f) { LxFileFaults().DenyWrites(f + "/book_img"); },
         kLxFileAccessDenied},
        {"full disk", [](const std::string&) { LxFileFaults().SetFreeSpace(1000); },
         kLxFileDiskFull},
        {"failed write", [](const std::string&) { LxFileFaults().FailWrite(3); }, kLxFileIoError},
        {"failed sync", [](const std::string&) { LxFileFaults().FailSync(1); }, kLxFileIoError},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case.
        const std::string place = folder.File(std::to_string(++number));
        ASSERT_EQ(mkdir(place.c_str(), 0755), 0);
        target = place + "/book.oml";
        images = place + "/book_img";
        PutOldFiles();
        // The sample is read from the examples folder, not from `place`, so the old files put
        // there are not what gets loaded.
        TimedText& document = Sample();
        // Emptied so that log.back() below is the last message of this case's save.
        log.clear();
        LxFileFaults().Reset();
        LxFileFaults().NoFileSystemSync();
        // The fault gets the case's own folder. A denied folder, a denied image folder, too little
        // free space, a failed write or a failed sync must each end with the given status and no
        // file changed.
        c.fault(place);
        EXPECT_EQ(CFolianMarkupWriter(document, info).Save(target), c.status);
        // Cleared before the checks, so reading the old files back is not hit by the fault still
        // in force.
        LxFileFaults().Reset();
        ExpectOldFiles();
        // A failed save must log something, and its last line must start with "E ".
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().substr(0, 2), "E ");
    }
}

TEST_F(MarkupWriterSaveTest, PictureRemovedAfterReadingIsWrittenAgain) {
    // Open a copy of the sample, lose one of its pictures, save: the picture comes back.
    ASSERT_TRUE(folder.Write("book.oml", TempFolder::ReadAt(kSample)));
    ASSERT_EQ(mkdir(images.c_str(), 0755), 0);
    for (const char* name : {"compass.png", "lighthouse.png"})
        ASSERT_TRUE(TempFolder::WriteAt(images + "/" + name,
                                        TempFolder::ReadAt(kSampleImages + "/" + name)));
    TimedText& document = NewDocument();
    ASSERT_TRUE(LoadOmlFile(target, document, info));
    // After loading, the document holds its pictures itself. Deleting one on disk and changing the
    // other shows that Save writes both from memory rather than trusting the folder.
    ASSERT_EQ(unlink((images + "/compass.png").c_str()), 0);
    ASSERT_TRUE(TempFolder::WriteAt(images + "/lighthouse.png", "changed on disk"));
    ASSERT_EQ(CFolianMarkupWriter(document, info).Save(target), kLxOk);
    for (const char* name : {"compass.png", "lighthouse.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TempFolder::ReadAt(images + "/" + name),
                  TempFolder::ReadAt(kSampleImages + "/" + name));
    }
}

TEST_F(MarkupWriterSaveTest, FileThatIsOnlyANotesArea) {
    const std::string notes = "<footnote id=\"a\">\r\nnote\r\n</footnote>\r\n";
    ASSERT_TRUE(folder.Write("notes.oml", notes));
    TimedText& document = NewDocument();
    ASSERT_TRUE(LoadOmlFile(folder.File("notes.oml"), document, info));
    // A notes block alone adds no text to the document.
    EXPECT_EQ(document.TextLength(), 0);
    ASSERT_EQ(CFolianMarkupWriter(document, info).Save(target), kLxOk);
    const std::string header = OmlWriteHeader(OmlBookInfo(), OmlHeaderLayout::CrLfLines);
    // Expected output: the default header, as nothing was read in front of the block, followed by
    // the block exactly as read. The image folder is made even though there are no pictures.
    EXPECT_EQ(folder.Read("book.oml"), header + notes);
    EXPECT_TRUE(CLxFile(images).IsDirectory());
}

TEST_F(MarkupWriterSaveTest, PictureNameOutsideTheFolderIsNotWritten) {
    TimedText& document = Sample();
    CLxRef<CFolianImageEntry> entry = LxMakeRef<CFolianImageEntry>();
    const std::string png = TempFolder::ReadAt(kSampleImages + "/compass.png");
    ASSERT_TRUE(entry->SetPng(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
    entry->SetName(CLxString(u"../escaped.png"));
    document.Images().Set(entry);
    // Cleared so the single warning counted below comes from this save only.
    log.clear();
    // A picture name leading out of the folder does not fail the save. That picture is skipped,
    // the other pictures are still written, and exactly one "W " line is logged.
    ASSERT_EQ(CFolianMarkupWriter(document, info).Save(target), kLxOk);
    EXPECT_FALSE(CLxFile(folder.File("escaped.png")).Exists());
    EXPECT_TRUE(CLxFile(images + "/compass.png").Exists());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 2), "W ");
}

TEST_F(MarkupWriterSaveTest, CentredLastParagraphGetsItsBreakInTheDocument) {
    TimedText& document = Read("\\cend\\c");
    // A selection is set so the test can see it is not moved by the break the save adds.
    document.SetSelection(1, 2);
    ASSERT_EQ(CFolianMarkupWriter(document, info).Save(target), kLxOk);
    // Unlike WriteToMemory, Save adds the missing paragraph break to the document itself.
    EXPECT_EQ(Utf8(document), "end\r");
    int32_t start = 0, end = 0;
    document.GetSelection(&start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    // The document now ends with the break, so writing it to memory gives the same bytes as the
    // saved file.
    EXPECT_EQ(folder.Read("book.oml"), InMemory(document));
}

}  // namespace
