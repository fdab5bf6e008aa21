/** @file fuzz_opf_package.cpp
 ** Fuzz target: reads the input as a package file, then resolves each file of its reading order
 ** the way the importer does, in a folder that has a file beside it and a link leading out. A
 ** reference that resolves outside the package's folder is a finding. **/
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CLxOpfPackage.h"
#include "FuzzSupport.h"
#include "LxPosixPlatform.h"
#include "LxSafePath.h"

namespace {

std::string g_scratch;
std::string g_package;  // the package's folder, inside the scratch folder
std::string g_root;     // the same, resolved, with a final "/"

void RemoveScratchFolder() {
    for (const char* name : {"/pkg/sub/b.html", "/pkg/a.html", "/pkg/out", "/secret.html"}) {
        unlink((g_scratch + name).c_str());
    }
    rmdir((g_scratch + "/pkg/sub").c_str());
    rmdir((g_scratch + "/pkg").c_str());
    rmdir(g_scratch.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LxUsePosixPlatform();
    FuzzSilenceLog();
    g_scratch = FuzzMakeScratchFolder();
    g_package = g_scratch + "/pkg";
    const char kHtml[] = "<p>x</p>";
    char* resolved = nullptr;
    if (g_scratch.empty() || mkdir(g_package.c_str(), 0700) != 0 ||
        mkdir((g_package + "/sub").c_str(), 0700) != 0 ||
        !FuzzWriteFile(g_package + "/a.html", kHtml, sizeof kHtml - 1) ||
        !FuzzWriteFile(g_package + "/sub/b.html", kHtml, sizeof kHtml - 1) ||
        !FuzzWriteFile(g_scratch + "/secret.html", kHtml, sizeof kHtml - 1) ||
        symlink("../secret.html", (g_package + "/out").c_str()) != 0 ||
        (resolved = realpath(g_package.c_str(), nullptr)) == nullptr) {
        fprintf(stderr, "cannot prepare the scratch folder\n");
        abort();
    }
    g_root = std::string(resolved) + "/";
    free(resolved);
    atexit(RemoveScratchFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLxOpfPackage package;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (package.ReadBuffer(bytes, g_package) != 0) return 0;
    for (const std::string& file : package.Files()) {
        std::string path;
        if (!LxResolveInside(g_package, g_package, LxUnescapeUri(file), path)) continue;
        if (path.compare(0, g_root.size(), g_root) != 0) {
            fprintf(stderr, "\"%s\" resolved outside the package: %s\n", file.c_str(),
                    path.c_str());
            abort();
        }
    }
    return 0;
}
