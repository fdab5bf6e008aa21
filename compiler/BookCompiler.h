/** @file BookCompiler.h
 ** The compile entry: turns OML text and its images into an HDB book file. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ImageSizeSource.h"
#include "PageRecList.h"

// The five book-information strings of a document.
struct BookInfo {
    std::string title;
    std::string author;
    std::string publisher;
    std::string eisbn;
    std::string copyright;
};

struct CompileOptions {
    // The OML file the text comes from: it names the file in messages, and the image folder
    // defaults to the one beside it. A path-based compile reads the text from it.
    std::string inputPath;
    std::string outputPath;
    BookInfo info;
    // The line of the input's header comment that `info` comes from, so that warnings about the
    // book information name it; 0 when the information comes from elsewhere.
    uint32_t infoLine = 0;
    std::string imageFolder;                 // empty: the image folder of `inputPath`
    IImageSizeSource* imageSizes = nullptr;  // null: PNG headers read from the image folder
    // Threads that compress the text and note records: 0 chooses one per processor (at most
    // 8), 1 compresses on the calling thread. The book is the same for every number.
    unsigned threads = 0;
    // Called with the text, read and in the device set, before `info` is used: `folian-book
    // make` takes the book information from the header comment here, so that the file is read
    // once; it sets `infoLine` to the header comment's line (0 when the information comes from
    // elsewhere). Not called when the file cannot be read.
    std::function<void(std::string_view text, BookInfo& info, uint32_t& infoLine)> infoFromText;
};

struct CompileResult {
    bool pathMissing = false;  // the input or output path was empty; nothing was tried
    bool written = false;      // the book file was written
    // What the book holds (or would have held, as far as the compile got).
    size_t smallPageCount = 0;
    size_t largePageCount = 0;
    size_t chapterCount = 0;
    size_t linkCount = 0;
    size_t imageCount = 0;
    size_t sidebarCount = 0;
    size_t footnoteCount = 0;
    std::vector<PageEntry> smallPages;  // the page tables, filled once both passes have run
    std::vector<PageEntry> largePages;
};

// Compiles `text`, the raw bytes of an OML file, into `options.outputPath`, reporting through
// the log sinks of CLxGlobalVars. The input path may be empty here (no file check is made on
// it then); the output path may not.
CompileResult CompileBook(const std::vector<uint8_t>& text, const CompileOptions& options);

// Compiles the file at `options.inputPath`, checking and reading it first.
CompileResult CompileBookFile(const CompileOptions& options);
