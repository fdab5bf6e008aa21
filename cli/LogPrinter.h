/** @file LogPrinter.h
 ** Prints the log entries of a compile as compiler-style lines on a stream. **/
#pragma once

#include <cstdio>
#include <string>

#include "CLxGlobalVars.h"

// One log entry as a line without its newline: "FILE:LINE: error: TEXT" (or "FILE: error:
// TEXT" for the file as a whole, "error: TEXT" without a place), warnings likewise with
// "warning:", messages as the plain TEXT. Line ends at the end of TEXT are dropped; those inside
// it (a quoted piece of the book) are shown as \n and \r, so that the entry stays one line.
std::string FormatLogLine(LxLogLevel level, const LxLogPlace* place, const char* text);

// A log sink for CLxGlobalVars; `context` is the FILE* to print to. An entry marked as a repeat
// of an earlier one (the second layout pass saying a warning again) is not printed. It counts
// nothing and keeps no state, so it may stay installed.
void PrintLogLine(void* context, LxLogLevel level, const LxLogPlace* place, const char* text);
