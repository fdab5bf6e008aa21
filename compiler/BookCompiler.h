/** @file BookCompiler.h
 ** The compile entry: turns an OML file and its images into an HDB book file. **/
#pragma once

#include <string>

// The five book-information strings of a document.
struct BookInfo {
    std::string title;
    std::string author;
    std::string publisher;
    std::string eisbn;
    std::string copyright;
};

// Compiles `inputPath` into `outputPath`, reporting through the log sinks of CLxGlobalVars.
// Returns 1 when either path is empty, else 0 once the compile has run; whether the book file
// was written is stored in `*written` when it is not null.
int CompileBook(const std::string& inputPath, const std::string& outputPath, const BookInfo& info,
                bool* written = nullptr);
