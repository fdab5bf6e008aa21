/** @file LogPrinter.cpp
 ** Compiler-style formatting of log entries. **/
#include "LogPrinter.h"

#include "LxUtf8.h"

namespace {
// Line ends inside the text, written as escapes.
std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    return line;
}
}  // namespace

std::string FormatLogLine(LxLogLevel level, const LxLogPlace* place, const char* text) {
    std::string body = text ? text : "";
    // Messages quote the book's text in the device character set; paths are already UTF-8.
    if (!LxIsUtf8(body)) body = LxDeviceToUtf8(body);
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    body = OneLine(body);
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
    if (place && place->repeat) return;
    FILE* stream = static_cast<FILE*>(context);
    std::string line = FormatLogLine(level, place, text);
    line += '\n';
    fputs(line.c_str(), stream);
}
