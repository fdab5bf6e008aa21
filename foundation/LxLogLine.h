/** @file LxLogLine.h
 ** A log entry as one compiler-style line: the form of folian-book's standard error and of the
 ** log window's "copy as text". **/
#pragma once

#include <string>
#include <string_view>

#include "CLxGlobalVars.h"

// Log text as UTF-8. Messages quote the book's text in the device character set, while paths
// are already UTF-8: text that is not well-formed UTF-8 is read as device bytes.
std::string LxLogTextToUtf8(std::string_view text);

// What stands before an entry's text: "FILE:LINE: error: " (or "FILE: error: " for the file as
// a whole, "error: " without a place), warnings likewise with "warning: ", nothing for messages.
std::string LxLogLinePrefix(LxLogLevel level, const LxLogPlace* place);

// One log entry as a line without its newline: the prefix, then the text as UTF-8. Line ends at
// the end of the text are dropped; those inside it (a quoted piece of the book) are shown as \n
// and \r, so that the entry stays one line.
std::string LxFormatLogLine(LxLogLevel level, const LxLogPlace* place, const char* text);
