/** @file LxPosixPlatform.h
 ** Choosing the POSIX backend: the one header of platform/posix that programs include. **/
#pragma once

#include <memory>
#include <string>

#include "IFileImp.h"

// Installs the POSIX factories (files and folders, no display). Called first thing in main().
void LxUsePosixPlatform();

// A POSIX file implementation for `path`, for backends that wrap this one.
std::unique_ptr<IFileImp> LxCreatePosixFileImp(const std::string& path);

// The file status for an errno value (0 for 0; kLxFileFailed for one without a code).
LxStatus LxFileStatusFromErrno(int error);
