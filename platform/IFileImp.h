/** @file IFileImp.h
 ** The platform's file interface: one implementation object per file object. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "IFileIterator.h"

// Status of a file operation: 0 on success, otherwise the errno value that describes the failure
// (ENOENT, EACCES, EBADF when the file is not open, EINVAL for a bad argument, ...).
using LxFileStatus = int;

enum class LxFileMode { Read, Write, ReadWrite };
enum class LxSeekFrom { Start, Current, End };

class IFileImp {
public:
    virtual ~IFileImp() = default;

    // The path as given (UTF-8), the last component, and the folder that holds it.
    virtual const std::string& Path() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Parent() const = 0;

    virtual bool IsOpen() const = 0;
    virtual bool Exists() const = 0;          // exists as a file (not a directory)
    virtual bool IsDirectory() const = 0;     // exists as a directory
    virtual uint32_t Attributes() const = 0;  // st_mode bits, 0 when missing

    // Rename, MoveTo and MoveReplacing make this object name the new path once the file has moved.
    virtual LxFileStatus Delete() = 0;  // a directory with everything in it
    virtual LxFileStatus Rename(const std::string& newPath) = 0;  // fails if newPath exists
    virtual LxFileStatus CreateDirectory() = 0;
    virtual LxFileStatus Create() = 0;  // an empty file; an existing file is truncated
    // Creates the file and opens it for reading and writing; EEXIST when anything is there.
    virtual LxFileStatus CreateNew() = 0;
    virtual LxFileStatus CopyTo(const std::string& target) = 0;
    virtual LxFileStatus MoveTo(const std::string& target) = 0;  // fails if the target exists
    // Atomically replaces `target` with this file: the target is either untouched or fully
    // replaced. A symbolic link target is followed; the target's permissions are kept.
    virtual LxFileStatus MoveReplacing(const std::string& target) = 0;
    virtual LxFileStatus List(std::unique_ptr<IFileIterator>& out) const = 0;

    virtual LxFileStatus Open(LxFileMode mode) = 0;
    virtual LxFileStatus Close() = 0;
    virtual int NativeHandle() const = 0;  // the file descriptor, -1 when closed
    virtual LxFileStatus Read(void* buffer, uint64_t count, uint64_t* done) = 0;
    virtual LxFileStatus Write(const void* buffer, uint64_t count) = 0;
    virtual LxFileStatus Size(uint64_t* size) const = 0;
    virtual LxFileStatus Truncate() = 0;  // at the current position
    virtual LxFileStatus Position(uint64_t* position) const = 0;
    virtual LxFileStatus Seek(int64_t offset, LxSeekFrom from) = 0;
    virtual LxFileStatus ModificationTime(int64_t* secondsSinceEpoch) const = 0;

    // The platform's implementation for a path.
    static std::unique_ptr<IFileImp> Create(const std::string& path);
};
