/** @file CLxPosixFileImp.h
 ** Files and directories on POSIX: this platform's IFileImp. **/
#pragma once

#include <string>

#include "IFileImp.h"

class CLxPosixFileImp final : public IFileImp {
public:
    explicit CLxPosixFileImp(std::string path) : m_path(std::move(path)) {}
    ~CLxPosixFileImp() override;
    CLxPosixFileImp(const CLxPosixFileImp&) = delete;
    CLxPosixFileImp& operator=(const CLxPosixFileImp&) = delete;

    const std::string& Path() const override { return m_path; }
    std::string Name() const override;
    std::string Parent() const override;

    bool IsOpen() const override { return m_fd >= 0; }
    bool Exists() const override;
    bool IsDirectory() const override;
    uint32_t Attributes() const override;
    bool IsSameFileAs(const std::string& other) const override;

    LxStatus Delete() override;
    LxStatus Rename(const std::string& newPath) override;
    LxStatus CreateDirectory() override;
    LxStatus Create() override;
    LxStatus CreateNew() override;
    LxStatus CopyTo(const std::string& target) override;
    LxStatus MoveTo(const std::string& target) override;
    LxStatus MoveReplacing(const std::string& target) override;
    LxStatus MoveReplacingUnsynced(const std::string& target) override;
    LxStatus SyncFolder() override;
    LxStatus List(std::unique_ptr<IFileIterator>& out) const override;

    LxStatus Open(LxFileMode mode) override;
    LxStatus Close() override;
    int NativeHandle() const override { return m_fd; }
    LxStatus Read(void* buffer, uint64_t count, uint64_t* done) override;
    LxStatus Write(const void* buffer, uint64_t count) override;
    LxStatus Sync() override;
    LxStatus SyncFileSystem() override;
    LxStatus Size(uint64_t* size) const override;
    LxStatus Truncate() override;
    LxStatus Position(uint64_t* position) const override;
    LxStatus Seek(int64_t offset, LxSeekFrom from) override;
    LxStatus ModificationTime(int64_t* secondsSinceEpoch) const override;

private:
    LxStatus OpenWithFlags(int flags);
    // Renames without replacing an existing target.
    LxStatus RenameNoReplace(const std::string& target) const;
    // Copies this file to a path that must not exist yet, syncing the copy.
    LxStatus CopyToNew(const std::string& target) const;
    // The two ways of replacing `resolved` (the target with its links followed): renaming this
    // file over it when both are on one file system, else copying through a temporary file.
    // `synced`: the caller has synced this file and syncs the target's folder, `targetFolder`.
    LxStatus Replace(const std::string& target, bool synced);
    LxStatus ReplaceByRename(const std::string& resolved, unsigned mode, bool synced,
                             const std::string& targetFolder, bool* moved);
    LxStatus ReplaceByCopy(const std::string& resolved, unsigned mode, bool* moved);

    std::string m_path;
    int m_fd = -1;
};
