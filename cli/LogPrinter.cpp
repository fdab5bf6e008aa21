/** @file LogPrinter.cpp
 ** Compiler-style formatting of log entries. **/
#include "LogPrinter.h"

#include "LxUtf8.h"

std::string FormatLogLine(LxLogLevel level, const LxLogPlace* place, const char* text) {
    std::string body = text ? text : "";
    // Messages quote the book's text in the device character set; paths are already UTF-8.
    if (!LxIsUtf8(body)) body = LxDeviceToUtf8(body);
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    if (level == LxLogLevel::Message) return body;
    std::string line;
    if (place && place->file && place->file[0]) {
        line = place->file;
        if (place->line > 0) line += ":" + std::to_string(place->line);
        line += ": ";
    }
    line += level == LxLogLevel::Error ? "error: " : "warning: ";
    return line + body;
}

void PrintLogLine(void* context, LxLogLevel level, const LxLogPlace* place, const char* text) {
    FILE* stream = static_cast<FILE*>(context);
    std::string line = FormatLogLine(level, place, text);
    line += '\n';
    fputs(line.c_str(), stream);
}
