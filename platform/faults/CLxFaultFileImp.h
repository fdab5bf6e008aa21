/** @file CLxFaultFileImp.h
 ** The fault backend's IFileImp: another backend's file, with the plan's faults in front. **/
#pragma once

#include <memory>
#include <string>

#include "CLxFileFaults.h"
#include "IFileImp.h"

// Passes every call on to the wrapped file unless the plan fails it first; a failed call leaves
// the file system as it was (but for the part of a write that fitted on a full disk).
class CLxFaultFileImp final : public IFileImp {
public:
    CLxFaultFileImp(std::unique_ptr<IFileImp> inner, CLxFileFaults& faults)
        : m_inner(std::move(inner)), m_faults(faults) {}

    const std::string& Path() const override { return m_inner->Path(); }
    std::string Name() const override { return m_inner->Name(); }
    std::string Parent() const override { return m_inner->Parent(); }

    bool IsOpen() const override { return m_inner->IsOpen(); }
    bool Exists() const override { return m_inner->Exists(); }
    bool IsDirectory() const override { return m_inner->IsDirectory(); }
    uint32_t Attributes() const override { return m_inner->Attributes(); }
    bool IsSameFileAs(const std::string& other) const override {
        return m_inner->IsSameFileAs(other);
    }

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
    LxStatus Close() override { return m_inner->Close(); }
    int NativeHandle() const override { return m_inner->NativeHandle(); }
    LxStatus Read(void* buffer, uint64_t count, uint64_t* done) override {
        return m_inner->Read(buffer, count, done);
    }
    LxStatus Write(const void* buffer, uint64_t count) override;
    LxStatus Sync() override;
    LxStatus SyncFileSystem() override;
    LxStatus Size(uint64_t* size) const override { return m_inner->Size(size); }
    LxStatus Truncate() override { return m_inner->Truncate(); }
    LxStatus Position(uint64_t* position) const override { return m_inner->Position(position); }
    LxStatus Seek(int64_t offset, LxSeekFrom from) override { return m_inner->Seek(offset, from); }
    LxStatus ModificationTime(int64_t* secondsSinceEpoch) const override {
        return m_inner->ModificationTime(secondsSinceEpoch);
    }

private:
    std::unique_ptr<IFileImp> m_inner;
    CLxFileFaults& m_faults;
};
