/** @file LxFaultPlatform.cpp
 ** The fault backend's factories. **/
#include "LxFaultPlatform.h"

#include <cstdio>
#include <cstdlib>

#include "CLxFaultFileImp.h"
#include "LxPlatform.h"
#include "LxPosixPlatform.h"

namespace {

CLxFileFaults& Plan() {
    static CLxFileFaults faults;
    return faults;
}

std::unique_ptr<IFileImp> CreateFile(const std::string& path) {
    return std::make_unique<CLxFaultFileImp>(LxCreatePosixFileImp(path), Plan());
}

}  // namespace

void LxUseFaultPlatform() {
    LxPlatformFactories factories;
    factories.createFile = CreateFile;
    // The store and the system services are POSIX ones; their files go through CreateFile, so
    // the faults reach them.
    factories.createPrefs = LxCreatePosixPrefsImp;
    factories.createSystem = LxCreatePosixSystemImp;
    LxInstallPlatform(factories);
}

CLxFileFaults& LxFileFaults() {
    if (LxInstalledPlatform().createFile != CreateFile) {
        std::fputs("folian: file faults were asked for, but the fault backend is not installed\n",
                   stderr);
        std::abort();
    }
    return Plan();
}
