/** @file LxPosixPlatform.h
 ** Choosing the POSIX backend: the one header of platform/posix that programs include. **/
#pragma once

#include <memory>
#include <string>

#include "IFileImp.h"
#include "ILxSystemImp.h"
#include "IPrefsImp.h"

// Installs the POSIX factories (files and folders, preferences, system services; no display).
// Called first thing in main().
void LxUsePosixPlatform();

// A POSIX file implementation for `path`, for backends that wrap this one.
std::unique_ptr<IFileImp> LxCreatePosixFileImp(const std::string& path);

// The POSIX preference store and system services, for backends that reuse them. A GUI backend
// that needs the display's system slots derives from CLxPosixSystemImp (CLxPosixSystemImp.h).
std::unique_ptr<IPrefsImp> LxCreatePosixPrefsImp(const CLxString& storeName);
std::unique_ptr<ILxSystemImp> LxCreatePosixSystemImp();

// The file status for an errno value (0 for 0; kLxFileFailed for one without a code).
LxStatus LxFileStatusFromErrno(int error);
