/** @file LogPrinter.cpp
 ** Prints log entries as compiler-style lines. **/
#include "LogPrinter.h"

void PrintLogLine(void* context, LxLogLevel level, const LxLogPlace* place, const char* text) {
    if (place && place->repeat) return;
    FILE* stream = static_cast<FILE*>(context);
    std::string line = LxFormatLogLine(level, place, text);
    line += '\n';
    fputs(line.c_str(), stream);
}
