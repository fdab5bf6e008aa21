/** @file LxLogLine.cpp
 ** Compiler-style formatting of log entries. **/
#include "LxLogLine.h"

#include "LxUtf8.h"

namespace {
// Line ends inside the text, written as escapes.
std::string OneLine(const std::string& text) {
    // The reserve is a lower bound only: each line end becomes two characters, so the result can
    // be longer than the text.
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

std::string LxLogTextToUtf8(std::string_view text) {
    // Well-formed UTF-8, plain ASCII included, is returned as it is, and only other text goes
    // through the device-set conversion.
    if (LxIsUtf8(text)) return std::string(text);
    return LxDeviceToUtf8(text);
}

std::string LxLogLinePrefix(LxLogLevel level, const LxLogPlace* place) {
    if (level == LxLogLevel::Message) return std::string();
    std::string line;
    // A null or empty file name counts as no place. A line of 0 or less gives "FILE: ", which
    // marks the file as a whole.
    if (place && place->file && place->file[0]) {
        line = place->file;
        if (place->line > 0) line += ":" + std::to_string(place->line);
        line += ": ";
    }
    // Every level that is neither Message nor Error is written as a warning.
    line += level == LxLogLevel::Error ? "error: " : "warning: ";
    return line;
}

std::string LxFormatLogLine(LxLogLevel level, const LxLogPlace* place, const char* text) {
    // Null text is treated as empty. Trailing line ends are stripped before escaping, so
    // "a\nb\r\n" becomes a\nb with only the inner one shown.
    std::string body = LxLogTextToUtf8(text ? text : "");
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    return LxLogLinePrefix(level, place) + OneLine(body);
}
