/** @file Pagination.cpp
 ** Runs the pre-passes and the layout passes over a buffer and returns the page tables. **/
#include "Pagination.h"

#include "CompileLog.h"
#include "LineMap.h"
#include "OmlImageFolder.h"
#include "PageScanner.h"
#include "RecordCompressor.h"
#include "TextPrepass.h"

namespace {

// Log places of prepared text are its own lines.
void MapPreparedLines(const std::vector<uint8_t>& text, LineMap& lines) {
    lines.Add(0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && i + 1 < text.size()) lines.Add(static_cast<uint32_t>(i + 1));
    }
}

}  // namespace

PaginationResult PaginateBook(const std::vector<uint8_t>& text, const PaginationOptions& options) {
    PaginationResult result;
    result.text = text;
    LineMap lines;
    CompileLog log(options.inputPath, lines, options.logSink, options.logContext);
    if (options.rawInput) {
        NotesArea notes;
        if (!PrepareBookText(result.text, lines, notes, log)) return result;
    } else {
        MapPreparedLines(result.text, lines);
    }
    result.prepared = true;

    const std::string folder = !options.imageFolder.empty() ? options.imageFolder
                               : options.inputPath.empty()  ? std::string()
                                                            : OmlImageFolderOf(options.inputPath);
    PngFolderImageSource folderSizes(folder);
    IImageSizeSource& sizes = options.imageSizes ? *options.imageSizes : folderSizes;

    // Page entries name the text record of each page start: the records a compile would cut.
    const std::vector<uint32_t> recordEnds =
        RecordCompressor::ChunkEnds(result.text.data(), result.text.size());
    PageScanner scanner(result.text, log, folder, sizes, recordEnds);
    bool first = true;
    if (options.fonts != PaginationFonts::Large) {
        PageRecList table(recordEnds);
        scanner.Run(FontKind::Standard, first, table,
                    options.lineStarts ? &result.smallLineStarts : nullptr);
        result.smallPages = table.Entries();
        first = false;
    }
    if (options.fonts != PaginationFonts::Small) {
        PageRecList table(recordEnds);
        scanner.Run(FontKind::Large, first, table,
                    options.lineStarts ? &result.largeLineStarts : nullptr);
        result.largePages = table.Entries();
    }
    result.errors = scanner.ErrorFlag();
    return result;
}
