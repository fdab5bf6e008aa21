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

// Whether the text ends in a backslash (or one and a line feed), which the layout passes repair
// by changing the text's last bytes.
bool MayRepairEnd(const std::vector<uint8_t>& text) {
    const size_t n = text.size();
    return (n >= 1 && text[n - 1] == '\\') ||
           (n >= 2 && text[n - 2] == '\\' && text[n - 1] == '\n');
}

// One compile, from the checked files to the written book. `input` is the text, or null to
// read it from the input path at the point where the compile reads its file.
bool RunCompile(const std::vector<uint8_t>* input, const CompileOptions& options, LineMap& lines,
                CompileLog& log, CompileResult& result) {
    const std::string& inputPath = options.inputPath;
    // The file is read first, silently: the book information may come from its text. What
    // reading found is reported where the compile has always reported it.
    std::vector<uint8_t> text;
    bool readFailed = false;
    if (input) {
        text = *input;
    } else {
        readFailed = LxReadWholeFile(inputPath, text, kMaxBookTextSize) != 0;
    }
    OmlReadReport read;
    BookInfo info = options.info;
    uint32_t infoLine = options.infoLine;
    if (!readFailed) {
        OmlToDeviceSet(text, &read);
        if (options.infoFromText) {
            options.infoFromText(
                std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), info,
                infoLine);
        }
    }
    log.SetInfoLine(infoLine);
    const std::string databaseName = MakeDatabaseName(info.title, log);

    const std::string imageDirectory =
        options.imageFolder.empty() ? OmlImageFolderOf(inputPath) : options.imageFolder;
    if (CLxFile(imageDirectory).Exists()) {
        log.Warning("The image directory \"%s\" isn't a directory.", imageDirectory.c_str());
    }
    log.Message("Writing book <%s> from file <%.259s>...", databaseName.c_str(), inputPath.c_str());

    if (readFailed) {
        log.Error("An error occurred reading the file %s.\n", inputPath.c_str());
        return false;
    }
    NotesArea notes;
    if (!PrepareDeviceText(text, read, lines, notes, log)) return false;

    CompressedRecords textRecords;
    textRecords.ends.reserve(text.size() / 4096 + 2);
    textRecords.sizes.reserve(text.size() / 4096 + 2);
    textRecords.data.reserve(text.size() / 2 + kMaxRecordLength);
    textRecords.ends.push_back(0);
    textRecords.sizes.push_back(0);
    // The records are compressed while the layout passes run, their log entries held back
    // until the records are done, so that the log is the one of compressing first. Not when
    // the text ends in a backslash: the scanner may repair the last bytes.
    const unsigned threads = options.threads ? options.threads : DefaultCompressionThreads();
    const std::vector<uint32_t> chunkEnds = RecordCompressor::ChunkEnds(text.data(), text.size());
    RecordBatch batch;
    batch.Add(text.data(), text.size());
    const bool overlap = threads > 1 && !MayRepairEnd(text);
    if (overlap) {
        batch.Start(threads);
        log.Hold();
    } else {
        batch.Run(threads);
        if (!batch.AppendTo(0, textRecords, log)) return false;
    }

    PngFolderImageSource folderSizes(imageDirectory);
    IImageSizeSource& imageSizes = options.imageSizes ? *options.imageSizes : folderSizes;
    PageRecList smallPages(chunkEnds);
    PageRecList largePages(chunkEnds);
    PageScanner scanner(text, log, imageDirectory, imageSizes, chunkEnds);
    log.Message("Generating page tables for the small font...");
    scanner.Run(true, smallPages);
    log.Message("Generating page tables for the large font...");
    scanner.Run(false, largePages);
    if (overlap) {
        batch.Finish();
        if (!batch.Fitted(0)) {
            log.Discard();
            batch.AppendTo(0, textRecords, log);
            return false;
        }
        log.Release();
        batch.AppendTo(0, textRecords, log);
    }
    result.smallPageCount = smallPages.Count();
    result.largePageCount = largePages.Count();
    result.smallPages = smallPages.Entries();
    result.largePages = largePages.Entries();
    ImageRecList& images = scanner.Images();
    images.Sort();
    std::vector<uint8_t> imageData;
    const bool imagesConverted = images.Convert(imageData, log);
    scanner.FinishLists();
    result.chapterCount = scanner.Chapters().Count();
    result.linkCount = scanner.Links().Anchors().size();
    result.imageCount = images.Count();
    result.sidebarCount = scanner.Sidebars().Entries().size();
    result.footnoteCount = scanner.Footnotes().Entries().size();
    if (scanner.ErrorFlag() || !imagesConverted) {
        log.Error("Errors occurred while paginating the book. No output file generated.");
        log.Message("Done.");
        return false;
    }

    NoteBuilder noteBuilder(notes, log, imageDirectory, imageSizes, images, threads);
    if (!noteBuilder.Resolve(scanner.Sidebars(), scanner.Footnotes())) return false;
    BookContent content(textRecords, smallPages, largePages);
    if (!noteBuilder.Build(scanner.Sidebars(), content.sidebars) ||
        !noteBuilder.Build(scanner.Footnotes(), content.footnotes)) {
        return false;
    }
    result.imageCount = images.Count();
    if (noteBuilder.ImagesAdded()) {
        images.Sort();
        if (!images.Convert(imageData, log)) return false;
    }
    // A body naming a missing or unreadable image, or a body without its end tag: the book
    // would lack them. Every error, wherever logged, means no book.
    if (noteBuilder.ErrorFlag() || log.ErrorCount() > 0) return false;

    content.info = info;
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
        log.ErrorAtLine(0, "Too many records (%ld of them) for a .hdb file!",
                        static_cast<long>(records));
        return false;
    }
    // Page numbers and entry counts are 16-bit fields of the book.
    const size_t pages = std::max(smallPages.Count(), largePages.Count());
    if (pages > kHdbMaxPageEntries) {
        log.ErrorAtLine(0, "Too many pages (%zu of them) for a .hdb file!", pages);
        return false;
    }
    if (!writer.Write(options.outputPath, log)) return false;
    log.Message("Done.");
    return true;
}

}  // namespace

CompileResult CompileBook(const std::vector<uint8_t>& text, const CompileOptions& options) {
    CompileResult result;
    LineMap lines;
    CompileLog log(options.inputPath, lines);
    if (options.outputPath.empty()) {
        log.Error("The output file is NULL.");
        result.pathMissing = true;
        return result;
    }
    if (!options.inputPath.empty() && SameFile(options.inputPath, options.outputPath)) {
        log.Error("The input and output files are the same! (%.255s)", options.inputPath.c_str());
        return result;
    }
    if (!OutputWritable(options.outputPath)) {
        log.Error("The file \"%s\" could not be opened for writing.", options.outputPath.c_str());
        return result;
    }
    result.written = RunCompile(&text, options, lines, log, result);
    return result;
}

CompileResult CompileBookFile(const CompileOptions& options) {
    CompileResult result;
    const std::string& inputPath = options.inputPath;
    const std::string& outputPath = options.outputPath;
    LineMap lines;
    CompileLog log(inputPath, lines);
    if (inputPath.empty()) log.Error("The input file is NULL.");
    if (outputPath.empty()) log.Error("The output file is NULL.");
    if (inputPath.empty() || outputPath.empty()) {
        result.pathMissing = true;
        return result;
    }

    if (SameFile(inputPath, outputPath)) {
        log.Error("The input and output files are the same! (%.255s)", inputPath.c_str());
        return result;
    }
    {
        CLxFile input(inputPath);
        if (input.IsDirectory() || input.Open(LxFileMode::Read) != 0) {
            log.Error("The input file \"%s\" could not be opened.", inputPath.c_str());
            return result;
        }
        input.Close();
    }
    if (!OutputWritable(outputPath)) {
        log.Error("The file \"%s\" could not be opened for writing.", outputPath.c_str());
        return result;
    }
    result.written = RunCompile(nullptr, options, lines, log, result);
    return result;
}
