/** @file LogPrinter.h
 ** Prints the log entries of a compile as compiler-style lines on a stream. **/
#pragma once

#include <cstdio>
#include <string>

#include "CLxGlobalVars.h"

// One log entry as a line without its newline: "FILE:LINE: error: TEXT" (or "FILE: error:
// TEXT" without a line, "error: TEXT" without a place), warnings likewise with "warning:",
// messages as the plain TEXT. Line ends at the end of TEXT are dropped.
std::string FormatLogLine(LxLogLevel level, const LxLogPlace* place, const char* text);

// A log sink for CLxGlobalVars; `context` is the FILE* to print to. It counts nothing and
// keeps no state, so it may stay installed.
void PrintLogLine(void* context, LxLogLevel level, const LxLogPlace* place, const char* text);
