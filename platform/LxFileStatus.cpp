/** @file LxFileStatus.cpp
 ** The texts of the file layer's status codes. **/
#include "LxFileStatus.h"

#include <iterator>

namespace {

// Pairs a file-layer status code with the message shown for it.
struct StatusText {
    LxStatus status;
    const char* text;
};

// One row for each code from 200 to 232, 33 in all. Find returns the first row whose status
// matches. The kLxFileFailed row also gives the fallback text.
constexpr StatusText kTexts[] = {
    {kLxFileFailed, "Unknown error"},
    {kLxFileNotFound, "No such file or directory"},
    {kLxFileExists, "File exists"},
    {kLxFileAccessDenied, "Permission denied"},
    {kLxFileNotPermitted, "Operation not permitted"},
    {kLxFileIsDirectory, "Is a directory"},
    {kLxFileNotDirectory, "Not a directory"},
    {kLxFileFolderNotEmpty, "Directory not empty"},
    {kLxFileNotOpen, "Bad file descriptor"},
    {kLxFileBusy, "Device or resource busy"},
    {kLxFileInvalid, "Invalid argument"},
    {kLxFileTooLarge, "File too large"},
    {kLxFileDiskFull, "No space left on device"},
    {kLxFileQuotaExceeded, "Disk quota exceeded"},
    {kLxFileReadOnlyVolume, "Read-only file system"},
    {kLxFileOtherVolume, "Invalid cross-device link"},
    {kLxFileIoError, "Input/output error"},
    {kLxFileNameTooLong, "File name too long"},
    {kLxFileLinkLoop, "Too many levels of symbolic links"},
    {kLxFileNoMemory, "Cannot allocate memory"},
    {kLxFileTooManyOpen, "Too many open files"},
    {kLxFileTooManyOpenInSystem, "Too many open files in system"},
    {kLxFileNotSupported, "Operation not supported"},
    {kLxFileNotImplemented, "Function not implemented"},
    {kLxFileTextBusy, "Text file busy"},
    {kLxFileNotSeekable, "Illegal seek"},
    {kLxFileValueTooLarge, "Value too large for defined data type"},
    {kLxFileTooManyLinks, "Too many links"},
    {kLxFileInterrupted, "Interrupted system call"},
    {kLxFileWouldBlock, "Resource temporarily unavailable"},
    {kLxFileNoDevice, "No such device or address"},
    {kLxFileStale, "Stale file handle"},
    {kLxFileBrokenPipe, "Broken pipe"},
};

// Linear scan of the table; null when no row carries the status.
const StatusText* Find(LxStatus status) {
    for (const StatusText& entry : kTexts) {
        if (entry.status == status) return &entry;
    }
    return nullptr;
}

}  // namespace

// True only for codes that have a row in the table.
bool LxIsFileStatus(LxStatus status) { return Find(status) != nullptr; }

const char* LxFileStatusText(LxStatus status) {
    const StatusText* entry = Find(status);
    // A code the table lacks, such as 0 or 199, gets kLxFileFailed's text "Unknown error". That
    // row is in the table, so this second Find never returns null. The texts are string literals,
    // so the pointer stays valid for the program's life.
    return entry != nullptr ? entry->text : Find(kLxFileFailed)->text;
}
