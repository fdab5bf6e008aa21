/** @file LogPrinter.h
 ** Prints the log entries of a compile as compiler-style lines on a stream. **/
#pragma once

#include <cstdio>

#include "CLxGlobalVars.h"
#include "LxLogLine.h"

// A log sink for CLxGlobalVars; `context` is the FILE* to print to. An entry marked as a repeat
// of an earlier one (the second layout pass saying a warning again) is not printed. It counts
// nothing and keeps no state, so it may stay installed.
void PrintLogLine(void* context, LxLogLevel level, const LxLogPlace* place, const char* text);
