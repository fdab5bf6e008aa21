/** @file LogPrinter.cpp
 ** Compiler-style formatting of log entries. **/
#include "LogPrinter.h"

#include "DeviceText.h"

namespace {
// True when the bytes are well-formed UTF-8 (plain ASCII included).
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80   ? 1
                        : lead < 0xC2 ? 0
                        : lead < 0xE0 ? 2
                        : lead < 0xF0 ? 3
                        : lead < 0xF5 ? 4
                                      : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}
}  // namespace

std::string FormatLogLine(LxLogLevel level, const LxLogPlace* place, const char* text) {
    std::string body = text ? text : "";
    // Messages quote the book's text in the device character set; paths are already UTF-8.
    if (!IsUtf8(body)) body = DeviceToUtf8(body);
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
