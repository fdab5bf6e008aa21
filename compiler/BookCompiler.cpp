/** @file BookCompiler.cpp
 ** The compile entry: file checks, pre-passes, text records, both scanning passes and writing. **/
#include "BookCompiler.h"

#include <vector>

#include "BookName.h"
#include "BookWriter.h"
#include "CLxFile.h"
#include "CompileLog.h"
#include "HdbFormat.h"
#include "ImageRecList.h"
#include "LineMap.h"
#include "LxAscii.h"
#include "NoteBuilder.h"
#include "OmlEncoding.h"
#include "OmlImageFolder.h"
#include "PageRecList.h"
#include "PageScanner.h"
#include "RecordCompressor.h"
#include "TextPrepass.h"

namespace {

// Book positions are 32-bit; anything near that size cannot become a book anyway.
constexpr uint64_t kMaxTextSize = 0xFFFFFF00u;

bool SameFile(const std::string& a, const std::string& b) {
    return a == b || CLxFile(a).IsSameFileAs(b);
}

// Whether the book can be written at `path` later, without touching an existing file now.
bool OutputWritable(const std::string& path) {
    CLxFile file(path);
    if (file.IsDirectory()) return false;
    if (file.Exists()) {
        const bool ok = file.Open(LxFileMode::ReadWrite) == 0;
        file.Close();
        return ok;
    }
    const std::string parent = file.Parent();
    return CLxFile(parent.empty() ? std::string(".") : parent).IsDirectory();
}

// One compile, from the checked files to the written book.
bool RunCompile(const std::string& inputPath, const std::string& outputPath, const BookInfo& info,
                LineMap& lines, CompileLog& log) {
    BookInfo bookInfo = info;
    const std::string databaseName = MakeDatabaseName(info.title, log);

    const std::string imageDirectory = OmlImageFolderOf(inputPath);
    if (CLxFile(imageDirectory).Exists()) {
        log.Warning("The image directory \"%s\" isn't a directory.", imageDirectory.c_str());
    }
    log.Message("Writing book <%s> from file <%.259s>...", databaseName.c_str(), inputPath.c_str());

    std::vector<uint8_t> text;
    if (LxReadWholeFile(inputPath, text, kMaxTextSize) != 0) {
        log.Error("An error occurred reading the file %s.\n", inputPath.c_str());
        return false;
    }
    OmlToDeviceSet(text);
    MapCharacters(text, lines, log);
    ExpandTabs(text, lines, log);
    if (text.size() > kMaxTextSize) {
        log.Error("The file %s is too large for a .hdb file.", inputPath.c_str());
        return false;
    }
    DecodeCharacterCodes(text, lines);
    NotesArea notes;
    SplitNotesArea(text, notes);

    CompressedRecords textRecords;
    textRecords.ends.reserve(text.size() / 4096 + 2);
    textRecords.sizes.reserve(text.size() / 4096 + 2);
    textRecords.data.reserve(text.size() / 2 + kMaxRecordLength);
    textRecords.ends.push_back(0);
    textRecords.sizes.push_back(0);
    {
        RecordCompressor compressor;
        if (!compressor.Compress(text.data(), text.size(), textRecords, log)) return false;
    }

    PageRecList smallPages(textRecords.ends);
    PageRecList largePages(textRecords.ends);
    PageScanner scanner(text, log, imageDirectory, textRecords.ends);
    log.Message("Generating page tables for the small font...");
    scanner.Run(true, smallPages);
    log.Message("Generating page tables for the large font...");
    scanner.Run(false, largePages);
    ImageRecList& images = scanner.Images();
    images.Sort();
    std::vector<uint8_t> imageData;
    const bool imagesConverted = images.Convert(imageData, log);
    scanner.FinishLists();
    if (scanner.ErrorFlag() || !imagesConverted) {
        log.Error("Errors occurred while paginating the book. No output file generated.");
        log.Message("Done.");
        return false;
    }

    NoteBuilder noteBuilder(notes, log, imageDirectory, images);
    if (!noteBuilder.Resolve(scanner.Sidebars(), scanner.Footnotes())) return false;
    BookContent content(textRecords, smallPages, largePages);
    if (!noteBuilder.Build(scanner.Sidebars(), content.sidebars) ||
        !noteBuilder.Build(scanner.Footnotes(), content.footnotes)) {
        return false;
    }
    if (noteBuilder.ImagesAdded()) {
        images.Sort();
        if (!images.Convert(imageData, log)) return false;
    }
    // A body naming a missing or unreadable image: the book would lack that image.
    if (noteBuilder.ErrorFlag()) return false;

    content.info = bookInfo;
    content.databaseName = databaseName;
    content.chapters.reserve(scanner.Chapters().Count());
    for (const ChapterEntry& chapter : scanner.Chapters().Entries()) {
        content.chapters.push_back({chapter.position, chapter.title});
    }
    for (const LinkEntry* anchor : scanner.Links().Anchors()) {
        content.links.push_back({anchor->position, anchor->name});
    }
    content.images.reserve(images.Count());
    for (const ImageEntry& image : images.Entries()) {
        content.images.push_back({ImageRecList::NameOf(image.path),
                                  static_cast<uint16_t>(image.width),
                                  static_cast<uint16_t>(image.height), image.offset, image.size});
    }
    content.imageData = std::move(imageData);
    BookWriter writer(content);
    const size_t records = writer.RecordCount();
    if (records > kHdbMaxRecords) {
        log.Error("Too many records (%ld of them) for a .hdb file!", static_cast<long>(records));
        return false;
    }
    // Page numbers and entry counts are 16-bit fields of the book.
    const size_t pages = std::max(smallPages.Count(), largePages.Count());
    if (pages > kHdbMaxPageEntries) {
        log.Error("Too many pages (%zu of them) for a .hdb file!", pages);
        return false;
    }
    if (!writer.Write(outputPath, log)) return false;
    log.Message("Done.");
    return true;
}

}  // namespace

int CompileBook(const std::string& inputPath, const std::string& outputPath, const BookInfo& info,
                bool* written) {
    if (written) *written = false;
    LineMap lines;
    CompileLog log(inputPath, lines);
    if (inputPath.empty()) log.Error("The input file is NULL.");
    if (outputPath.empty()) log.Error("The output file is NULL.");
    if (inputPath.empty() || outputPath.empty()) return 1;

    if (SameFile(inputPath, outputPath)) {
        log.Error("The input and output files are the same! (%.255s)", inputPath.c_str());
        return 0;
    }
    {
        CLxFile input(inputPath);
        if (input.IsDirectory() || input.Open(LxFileMode::Read) != 0) {
            log.Error("The input file \"%s\" could not be opened.", inputPath.c_str());
            return 0;
        }
        input.Close();
    }
    if (!OutputWritable(outputPath)) {
        log.Error("The file \"%s\" could not be opened for writing.", outputPath.c_str());
        return 0;
    }
    const bool ok = RunCompile(inputPath, outputPath, info, lines, log);
    if (written) *written = ok;
    return 0;
}
