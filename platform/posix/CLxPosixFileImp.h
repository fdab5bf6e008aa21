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

    LxFileStatus Delete() override;
    LxFileStatus Rename(const std::string& newPath) override;
    LxFileStatus CreateDirectory() override;
    LxFileStatus Create() override;
    LxFileStatus CreateNew() override;
    LxFileStatus CopyTo(const std::string& target) override;
    LxFileStatus MoveTo(const std::string& target) override;
    LxFileStatus MoveReplacing(const std::string& target) override;
    LxFileStatus List(std::unique_ptr<IFileIterator>& out) const override;

    LxFileStatus Open(LxFileMode mode) override;
    LxFileStatus Close() override;
    int NativeHandle() const override { return m_fd; }
    LxFileStatus Read(void* buffer, uint64_t count, uint64_t* done) override;
    LxFileStatus Write(const void* buffer, uint64_t count) override;
    LxFileStatus Size(uint64_t* size) const override;
    LxFileStatus Truncate() override;
    LxFileStatus Position(uint64_t* position) const override;
    LxFileStatus Seek(int64_t offset, LxSeekFrom from) override;
    LxFileStatus ModificationTime(int64_t* secondsSinceEpoch) const override;

private:
    LxFileStatus OpenWithFlags(int flags);
    // Renames without replacing an existing target.
    LxFileStatus RenameNoReplace(const std::string& target) const;
    // Copies this file to a path that must not exist yet, syncing the copy.
    LxFileStatus CopyToNew(const std::string& target) const;
    // The two ways of replacing `resolved` (the target with its links followed): renaming this
    // file over it when both are on one file system, else copying through a temporary file.
    LxFileStatus ReplaceByRename(const std::string& resolved, unsigned mode, bool* moved);
    LxFileStatus ReplaceByCopy(const std::string& resolved, unsigned mode, bool* moved);

    std::string m_path;
    int m_fd = -1;
};
