/** @file MakeCommand.cpp
 ** folian-book make: book information from the header comment and the flags, then the compile. **/
#include "MakeCommand.h"

#include <cstdio>
#include <vector>

#include "BookCompiler.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "LogPrinter.h"
#include "OmlEncoding.h"
#include "OmlHeader.h"

namespace {
// The header comment's fields; empty when the file cannot be read (the compile then reports
// that itself).
BookInfo HeaderBookInfo(const std::string& path) {
    BookInfo info;
    std::vector<uint8_t> data;
    if (LxReadWholeFile(path, data) != 0) return info;
    OmlToDeviceSet(data);
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    OmlBookInfo found = OmlBookInfo::FromOmlText(text);
    info.title = std::move(found.title);
    info.author = std::move(found.author);
    info.publisher = std::move(found.publisher);
    info.eisbn = std::move(found.eisbn);
    info.copyright = std::move(found.copyright);
    return info;
}

void Override(std::string& field, const std::optional<std::string>& flag) {
    if (flag) field = *flag;
}
}  // namespace

int RunMakeCommand(const MakeOptions& options) {
    const std::string output = options.output ? *options.output : DefaultBookPath(options.input);
    CompileOptions compile;
    compile.inputPath = options.input;
    compile.outputPath = output;
    BookInfo& info = compile.info;
    info = HeaderBookInfo(options.input);
    Override(info.title, options.title);
    Override(info.author, options.author);
    Override(info.publisher, options.publisher);
    Override(info.eisbn, options.eisbn);
    Override(info.copyright, options.copyright);

    CLxGlobalVars::Get().SetLogSink(PrintLogLine, stderr);
    const CompileResult result = CompileBookFile(compile);
    fflush(stderr);
    return result.written ? 0 : 1;
}
