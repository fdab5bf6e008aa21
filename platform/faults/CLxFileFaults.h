/** @file CLxFileFaults.h
 ** The faults the fault-injecting backend applies: which write, sync or rename fails, how much
 ** room the disk has left, and which folders may not be written or read. **/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LxFileStatus.h"

// One plan for the whole process, shared by every file object the backend makes; calls are
// counted over all files. "The n-th call" counts from when the fault is set: 1 is the next
// one. Paths are compared as written, so a test names its folders the way the code under test
// will.
class CLxFileFaults {
public:
    // No faults, no folders denied, unlimited room, all counts back at 0.
    void Reset();

    // The n-th Write call fails with `status` without writing anything.
    void FailWrite(uint32_t n, LxStatus status = kLxFileIoError);
    // The n-th Sync call fails with `status`.
    void FailSync(uint32_t n, LxStatus status = kLxFileIoError);
    // The n-th call that moves a file (Rename, MoveTo, MoveReplacing) fails with `status`,
    // moving nothing.
    void FailRename(uint32_t n, LxStatus status = kLxFileIoError);
    // The n-th write, sync or rename from now, counted together, kills the process (SIGKILL), as
    // a user or the system might at any moment: a write once it has written the first half of
    // its bytes, a sync or rename before it does anything. For tests that run the code in a
    // child process and look at what it left.
    void KillAt(uint32_t n);
    // A full disk: `bytes` more can be written. A Write going past them writes what fits and
    // fails with kLxFileDiskFull; once none are left, creating a folder fails the same way.
    void SetFreeSpace(uint64_t bytes);
    // Nothing inside `folder` (at any depth) may be created, removed, moved or opened for
    // writing: such calls fail with kLxFileAccessDenied, as in a folder that is not writable.
    void DenyWrites(const std::string& folder);
    // `folder` and the folders inside it cannot be listed, and nothing inside can be opened for
    // reading or copied: kLxFileAccessDenied. Whether things exist can still be asked.
    void DenyReads(const std::string& folder);

    // The file system's sync (IFileImp::SyncFileSystem) is one the system cannot do, as on a
    // kernel whose syncfs does not report failed writes.
    void NoFileSystemSync() { m_fileSystemSyncs = false; }
    bool FileSystemSyncs() const { return m_fileSystemSyncs; }

    // The calls seen since Reset(), the failed ones included.
    uint32_t Writes() const { return m_writes; }
    uint32_t Syncs() const { return m_syncs; }
    uint32_t Renames() const { return m_renames; }
    uint32_t Operations() const { return m_writes + m_syncs + m_renames; }

    // Called by the backend's file objects before they pass a call on. Each counts the call and
    // returns the status it is to fail with, or 0 to go ahead.
    // A write of `count` bytes; `*allowed` gets how many of them may be written first.
    LxStatus OnWrite(uint64_t count, uint64_t* allowed);
    // After the part of a write that was allowed: the process dies here when KillAt says so.
    void AfterWrite();
    LxStatus OnSync();
    LxStatus OnMove(const std::string& from, const std::string& to);
    // Creating, removing, or opening for writing the thing at `path`.
    LxStatus OnChange(const std::string& path) const;
    LxStatus OnCreateDirectory(const std::string& path) const;
    // Opening `path` for reading, or listing it when `listing`.
    LxStatus OnRead(const std::string& path, bool listing) const;

private:
    // Whether the operation just counted is the one KillAt named.
    bool KillDue() const { return m_killAt != 0 && Operations() == m_killAt; }
    [[noreturn]] static void Kill();
    static bool Inside(const std::string& path, const std::string& folder);
    static bool Denied(const std::string& path, const std::vector<std::string>& folders,
                       bool folderItself);

    uint32_t m_writes = 0;
    uint32_t m_syncs = 0;
    uint32_t m_renames = 0;
    uint32_t m_killAt = 0;  // 0: none
    bool m_killAfterWrite = false;
    uint32_t m_failWrite = 0;  // 0: none
    uint32_t m_failSync = 0;
    uint32_t m_failRename = 0;
    LxStatus m_writeStatus = kLxFileIoError;
    LxStatus m_syncStatus = kLxFileIoError;
    LxStatus m_renameStatus = kLxFileIoError;
    bool m_fileSystemSyncs = true;
    bool m_limitedSpace = false;
    uint64_t m_freeSpace = 0;
    std::vector<std::string> m_noWrites;
    std::vector<std::string> m_noReads;
};
