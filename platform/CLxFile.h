/** @file CLxFile.h
 ** The framework's file object: a path with the platform's file implementation behind it. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "IFileImp.h"

class CLxFile {
public:
    explicit CLxFile(std::string path);
    CLxFile(const CLxFile& other);  // same path, not opened
    CLxFile& operator=(const CLxFile& other);
    ~CLxFile();

    const std::string& Path() const { return m_imp->Path(); }
    std::string Name() const { return m_imp->Name(); }
    std::string Parent() const { return m_imp->Parent(); }
    bool IsOpen() const { return m_imp->IsOpen(); }
    bool Exists() const { return m_imp->Exists(); }
    bool IsDirectory() const { return m_imp->IsDirectory(); }
    uint32_t Attributes() const { return m_imp->Attributes(); }
    bool IsSameFileAs(const std::string& other) const { return m_imp->IsSameFileAs(other); }

    LxStatus Delete() { return m_imp->Delete(); }
    LxStatus Rename(const std::string& newPath);  // the object then names the new path
    LxStatus CreateDirectory() { return m_imp->CreateDirectory(); }
    LxStatus Create() { return m_imp->Create(); }
    LxStatus CreateNew() { return m_imp->CreateNew(); }
    LxStatus CopyTo(const std::string& target) { return m_imp->CopyTo(target); }
    LxStatus MoveTo(const std::string& target);
    LxStatus MoveReplacing(const std::string& target);
    LxStatus MoveReplacingUnsynced(const std::string& target);
    LxStatus SyncFolder() { return m_imp->SyncFolder(); }
    LxStatus List(std::unique_ptr<IFileIterator>& out) const { return m_imp->List(out); }

    LxStatus Open(LxFileMode mode) { return m_imp->Open(mode); }
    LxStatus Close() { return m_imp->Close(); }
    int NativeHandle() const { return m_imp->NativeHandle(); }
    LxStatus Read(void* buffer, uint64_t count, uint64_t* done) {
        return m_imp->Read(buffer, count, done);
    }
    LxStatus Write(const void* buffer, uint64_t count) { return m_imp->Write(buffer, count); }
    LxStatus Sync() { return m_imp->Sync(); }
    LxStatus SyncFileSystem() { return m_imp->SyncFileSystem(); }
    LxStatus Size(uint64_t* size) const { return m_imp->Size(size); }
    LxStatus Truncate() { return m_imp->Truncate(); }
    LxStatus Position(uint64_t* position) const { return m_imp->Position(position); }
    LxStatus Seek(int64_t offset, LxSeekFrom from) { return m_imp->Seek(offset, from); }
    LxStatus ModificationTime(int64_t* seconds) const { return m_imp->ModificationTime(seconds); }

private:
    std::unique_ptr<IFileImp> m_imp;
};

// Reads a whole file into `out`. Fails with kLxFileTooLarge when the file is larger than
// `maxSize`.
LxStatus LxReadWholeFile(const std::string& path, std::vector<uint8_t>& out,
                         uint64_t maxSize = UINT64_MAX);

// Creates a new temporary file beside `path` and opens it for writing into `out`. Its name is
// "." + the file's name + ".tmp-" + 16 hex digits: hidden, and never ending in an extension a
// reader of the folder would take for one of its files.
LxStatus LxCreateTemporaryBeside(const std::string& path, std::unique_ptr<CLxFile>& out);

// Writes `data` to a temporary file in the target's folder, syncs it and replaces the target
// with it atomically; on failure the temporary file is removed and the target is untouched.
LxStatus LxWriteFileAtomically(const std::string& path, const void* data, uint64_t size);

// Joins a folder and a name with "/".
std::string LxJoinPath(const std::string& folder, const std::string& name);
