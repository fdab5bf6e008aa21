/** @file IFileImp.h
 ** The platform's file interface: one implementation object per file object. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "IFileIterator.h"
#include "LxFileStatus.h"

enum class LxFileMode { Read, Write, ReadWrite };
enum class LxSeekFrom { Start, Current, End };

// Bits of IFileImp::Attributes(); 0 when nothing is at the path.
inline constexpr uint32_t kLxFileAttrFile = 0x01;       // a regular file
inline constexpr uint32_t kLxFileAttrDirectory = 0x02;  // a folder
inline constexpr uint32_t kLxFileAttrOther = 0x04;      // a device, pipe or socket
inline constexpr uint32_t kLxFileAttrReadOnly = 0x08;   // nobody may write it

// Every operation that can fail returns 0 or one of the file layer's codes (LxFileStatus.h).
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
    virtual uint32_t Attributes() const = 0;  // kLxFileAttr... bits, links followed
    // Whether `other` names the same file or folder as this path (links followed); false when
    // either is missing.
    virtual bool IsSameFileAs(const std::string& other) const = 0;

    // Removes the file, or a directory with everything in it.
    virtual LxStatus Delete() = 0;
    // Rename, MoveTo and MoveReplacing make this object name the new path once the file has moved.
    virtual LxStatus Rename(const std::string& newPath) = 0;  // fails if newPath exists
    virtual LxStatus CreateDirectory() = 0;
    virtual LxStatus Create() = 0;  // an empty file; an existing file is truncated
    // Creates the file and opens it for reading and writing; kLxFileExists when anything is
    // there.
    virtual LxStatus CreateNew() = 0;
    virtual LxStatus CopyTo(const std::string& target) = 0;
    virtual LxStatus MoveTo(const std::string& target) = 0;  // fails if the target exists
    // Atomically replaces `target` with this file: the target is either untouched or fully
    // replaced. A symbolic link target is followed; the target's permissions are kept.
    virtual LxStatus MoveReplacing(const std::string& target) = 0;
    // MoveReplacing for a caller that does the waiting for the disk itself, to wait once for
    // many files: it has synced this file, and syncs the target's folder (SyncFolder) after its
    // last move there. Syncs the caller cannot know are needed are still done here: after a
    // change of permissions, and for a target reached through a link into another folder or
    // on another file system.
    virtual LxStatus MoveReplacingUnsynced(const std::string& target) = 0;
    // Makes the names created, removed or renamed in this folder last through a crash.
    virtual LxStatus SyncFolder() = 0;
    virtual LxStatus List(std::unique_ptr<IFileIterator>& out) const = 0;

    virtual LxStatus Open(LxFileMode mode) = 0;
    virtual LxStatus Close() = 0;
    virtual int NativeHandle() const = 0;  // the system's handle (a descriptor), -1 when closed
    virtual LxStatus Read(void* buffer, uint64_t count, uint64_t* done) = 0;
    virtual LxStatus Write(const void* buffer, uint64_t count) = 0;
    // Makes what was written to the open file last through a crash (fsync).
    virtual LxStatus Sync() = 0;
    // On an open file: makes everything written on the file's file system last through a crash
    // (syncfs), and fails when anything written there since this file was opened could not be
    // written. kLxFileNotImplemented where the system cannot report such failures: the caller
    // then syncs each of its files.
    virtual LxStatus SyncFileSystem() = 0;
    virtual LxStatus Size(uint64_t* size) const = 0;
    virtual LxStatus Truncate() = 0;  // at the current position
    virtual LxStatus Position(uint64_t* position) const = 0;
    virtual LxStatus Seek(int64_t offset, LxSeekFrom from) = 0;
    virtual LxStatus ModificationTime(int64_t* secondsSinceEpoch) const = 0;

    // The implementation for a path, from the factory the program installed (LxPlatform.h).
    static std::unique_ptr<IFileImp> Create(const std::string& path);
};
