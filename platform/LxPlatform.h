/** @file LxPlatform.h
 ** The platform's factories: a program installs its backend's once at start-up, and every
 ** platform object is made through them from then on. **/
#pragma once

#include <memory>
#include <string>

class CLxString;
class IFileImp;
class ILxSystemImp;
class IPrefsImp;

struct LxPlatformFactories {
    std::unique_ptr<IFileImp> (*createFile)(const std::string& path) = nullptr;
    // A preference store named after the application.
    std::unique_ptr<IPrefsImp> (*createPrefs)(const CLxString& storeName) = nullptr;
    std::unique_ptr<ILxSystemImp> (*createSystem)() = nullptr;
};

// Installs a backend's factories, replacing any installed before. Libraries never call this;
// each program's main() (or a test's) does, through its backend's LxUse...Platform().
void LxInstallPlatform(const LxPlatformFactories& factories);

// The installed factories. A program that creates a platform object before installing any is
// stopped with a message: that is a fault of its main(), not something to recover from. So is
// asking for an object whose factory the installed backend lacks.
const LxPlatformFactories& LxInstalledPlatform();
