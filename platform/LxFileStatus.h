/** @file LxFileStatus.h
 ** Status codes of the file layer, whatever the backend, and the text that names each. **/
#pragma once

#include "LxStatus.h"

// Each backend maps its system's errors onto these codes; one it has no code for becomes
// kLxFileFailed. The texts are the system messages users of the POSIX build have always seen.
inline constexpr LxStatus kLxFileFailed = 200;        // a failure with no code of its own
inline constexpr LxStatus kLxFileNotFound = 201;      // no such file or folder
inline constexpr LxStatus kLxFileExists = 202;        // the name is taken
inline constexpr LxStatus kLxFileAccessDenied = 203;  // permissions forbid it
inline constexpr LxStatus kLxFileNotPermitted = 204;  // the system forbids it
inline constexpr LxStatus kLxFileIsDirectory = 205;   // a folder where a file is needed
inline constexpr LxStatus kLxFileNotDirectory = 206;  // a file where a folder is needed
inline constexpr LxStatus kLxFileFolderNotEmpty = 207;
inline constexpr LxStatus kLxFileNotOpen = 208;   // the file object is not open
inline constexpr LxStatus kLxFileBusy = 209;      // already open, or in use
inline constexpr LxStatus kLxFileInvalid = 210;   // a bad argument (a seek before 0, ...)
inline constexpr LxStatus kLxFileTooLarge = 211;  // larger than allowed
inline constexpr LxStatus kLxFileDiskFull = 212;
inline constexpr LxStatus kLxFileQuotaExceeded = 213;
inline constexpr LxStatus kLxFileReadOnlyVolume = 214;
inline constexpr LxStatus kLxFileOtherVolume = 215;  // a move across file systems
inline constexpr LxStatus kLxFileIoError = 216;      // the device failed
inline constexpr LxStatus kLxFileNameTooLong = 217;
inline constexpr LxStatus kLxFileLinkLoop = 218;  // too many symbolic links
inline constexpr LxStatus kLxFileNoMemory = 219;
inline constexpr LxStatus kLxFileTooManyOpen = 220;  // for this process
inline constexpr LxStatus kLxFileTooManyOpenInSystem = 221;
inline constexpr LxStatus kLxFileNotSupported = 222;    // by this file system
inline constexpr LxStatus kLxFileNotImplemented = 223;  // by this system
inline constexpr LxStatus kLxFileTextBusy = 224;        // a running program's file
inline constexpr LxStatus kLxFileNotSeekable = 225;     // a pipe or a socket
inline constexpr LxStatus kLxFileValueTooLarge = 226;   // a size or offset the call cannot hold
inline constexpr LxStatus kLxFileTooManyLinks = 227;    // hard links to one file
inline constexpr LxStatus kLxFileInterrupted = 228;
inline constexpr LxStatus kLxFileWouldBlock = 229;
inline constexpr LxStatus kLxFileNoDevice = 230;  // the device behind the name is gone
inline constexpr LxStatus kLxFileStale = 231;     // a network file that went away
inline constexpr LxStatus kLxFileBrokenPipe = 232;

// Whether the file layer owns the code.
bool LxIsFileStatus(LxStatus status);

// The message for a file status ("No such file or directory", ...); that of kLxFileFailed for a
// code the file layer does not own.
const char* LxFileStatusText(LxStatus status);

// The former name of the file layer's results, now the one status type.
using LxFileStatus = LxStatus;
