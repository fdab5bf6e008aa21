/** @file FuzzSupport.h
 ** Helpers shared by the fuzz targets: a silent log and a private scratch folder. **/
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "CLxGlobalVars.h"

// Drops every log entry, so that a run prints only what the fuzzer itself reports.
inline void FuzzSilentLog(void*, LxLogLevel, const LxLogPlace*, const char*) {}

inline void FuzzSilenceLog() { CLxGlobalVars::Get().SetLogSink(FuzzSilentLog, nullptr); }

// A fresh folder under TMPDIR (or /tmp) for the process's scratch files; empty on failure.
inline std::string FuzzMakeScratchFolder() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/folian-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) return std::string();
    return pattern;
}

// Writes `size` bytes to `path`, replacing it; false when the file cannot be written whole.
inline bool FuzzWriteFile(const std::string& path, const void* data, size_t size) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = size == 0 || fwrite(data, 1, size, file) == size;
    return fclose(file) == 0 && ok;
}
