/** @file MakeCommand.cpp
 ** folian-book make: book information from the header comment and the flags, then the compile. **/
#include "MakeCommand.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "BookCompiler.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "HdbRecords.h"
#include "LogPrinter.h"
#include "LxAscii.h"
#include "OmlEncoding.h"
#include "OmlHeader.h"

namespace {
// The header comment's fields, from the file's text in the device set, and the line the
// comment opens on.
BookInfo HeaderBookInfo(std::string_view text, uint32_t* line) {
    BookInfo info;
    OmlBookInfo found = OmlBookInfo::FromOmlText(text);
    info.title = std::move(found.title);
    info.author = std::move(found.author);
    info.publisher = std::move(found.publisher);
    info.eisbn = std::move(found.eisbn);
    info.copyright = std::move(found.copyright);
    *line = found.line;
    return info;
}

void Override(std::string& field, const std::optional<std::string>& flag) {
    if (flag) field = *flag;
}

// What the first bytes of a file show it to be.
enum class FileKind { Other, Book, Picture };

FileKind KindOf(const std::string& path) {
    CLxFile file(path);
    if (!file.Exists() || file.Open(LxFileMode::Read) != 0) return FileKind::Other;
    std::string start(HdbContainerLayout::kSize, '\0');
    uint64_t done = 0;
    const LxStatus read = file.Read(start.data(), start.size(), &done);
    file.Close();
    if (read != 0) return FileKind::Other;
    start.resize(done);
    if (start.size() == HdbContainerLayout::kSize) {
        const HdbContainerHeader header = HdbContainerHeader::Read(start);
        if (header.type == kHdbBookType && header.creator == kHdbBookCreator) {
            return FileKind::Book;
        }
    }
    // PNG, JPEG and GIF signatures.
    for (std::string_view signature :
         {std::string_view("\x89PNG\r\n\x1A\n"), std::string_view("\xFF\xD8\xFF"),
          std::string_view("GIF8")}) {
        if (start.starts_with(signature)) return FileKind::Picture;
    }
    return FileKind::Other;
}

// Whether `input` is something make can compile; logs why not.
bool CheckInput(const std::string& input) {
    CLxGlobalVars& log = CLxGlobalVars::Get();
    for (const char* extension : {".rtf", ".htm", ".html", ".opf"}) {
        if (LxAsciiEndsWithNoCase(input, extension)) {
            log.Error(
                "%s is not an OML file; run `folian-book convert %s` first, then make the "
                "OML file it writes.",
                input.c_str(), input.c_str());
            return false;
        }
    }
    const FileKind kind = KindOf(input);
    if (kind == FileKind::Book || LxAsciiEndsWithNoCase(input, ".hdb")) {
        log.Error("%s is already a book; make takes an OML file.", input.c_str());
        return false;
    }
    if (kind == FileKind::Picture) {
        log.Error("%s is a picture; make takes an OML file.", input.c_str());
        return false;
    }
    return true;
}

// Whether the book may be written to `output`: nothing is there, or a book is. The same file as
// the input is left to the compile, which reports it.
bool CheckOutput(const std::string& output, const std::string& input) {
    CLxFile file(output);
    if (!file.Exists() || file.IsSameFileAs(input) || KindOf(output) == FileKind::Book) {
        return true;
    }
    CLxGlobalVars::Get().Error(
        "%s exists and is not a book; it is left alone. Name another "
        "output file with -o.",
        output.c_str());
    return false;
}
}  // namespace

int RunMakeCommand(const MakeOptions& options) {
    const std::string output = options.output ? *options.output : DefaultBookPath(options.input);
    CompileOptions compile;
    compile.inputPath = options.input;
    compile.outputPath = output;
    if (options.threads) compile.threads = *options.threads;
    CLxGlobalVars::Get().SetLogSink(PrintLogLine, stderr);
    if (!CheckInput(options.input) || !CheckOutput(output, options.input)) {
        fflush(stderr);
        return 1;
    }
    // The header comment's fields (none when the file cannot be read), each flag given
    // replacing one of them.
    auto overrides = [&options](BookInfo& info) {
        Override(info.title, options.title);
        Override(info.author, options.author);
        Override(info.publisher, options.publisher);
        Override(info.eisbn, options.eisbn);
        Override(info.copyright, options.copyright);
    };
    overrides(compile.info);
    // Information given on the command line has no line in the file.
    const bool anyFlag = options.title || options.author || options.publisher || options.eisbn ||
                         options.copyright;
    compile.infoFromText = [&overrides, anyFlag](std::string_view text, BookInfo& info,
                                                 uint32_t& infoLine) {
        info = HeaderBookInfo(text, &infoLine);
        if (anyFlag) infoLine = 0;
        overrides(info);
    };

    const CompileResult result = CompileBookFile(compile);
    fflush(stderr);
    return result.written ? 0 : 1;
}
