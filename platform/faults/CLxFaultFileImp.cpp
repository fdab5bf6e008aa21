/** @file CLxFaultFileImp.cpp
 ** The fault backend's file: the plan asked first, then the wrapped file. **/
#include "CLxFaultFileImp.h"

LxStatus CLxFaultFileImp::Delete() {
    // Deleting counts as a change at its own path: it fails only inside a DenyWrites folder and is
    // counted toward neither FailRename nor KillAt.
    const LxStatus fault = m_faults.OnChange(Path());
    return fault != 0 ? fault : m_inner->Delete();
}

LxStatus CLxFaultFileImp::Rename(const std::string& newPath) {
    // A rename is a move: OnMove counts it toward FailRename and KillAt and checks both the old
    // and the new path against DenyWrites.
    const LxStatus fault = m_faults.OnMove(Path(), newPath);
    return fault != 0 ? fault : m_inner->Rename(newPath);
}

LxStatus CLxFaultFileImp::CreateDirectory() {
    // Besides DenyWrites, this fails with kLxFileDiskFull once SetFreeSpace's room has run down to
    // 0.
    const LxStatus fault = m_faults.OnCreateDirectory(Path());
    return fault != 0 ? fault : m_inner->CreateDirectory();
}

LxStatus CLxFaultFileImp::Create() {
    const LxStatus fault = m_faults.OnChange(Path());
    return fault != 0 ? fault : m_inner->Create();
}

LxStatus CLxFaultFileImp::CreateNew() {
    const LxStatus fault = m_faults.OnChange(Path());
    return fault != 0 ? fault : m_inner->CreateNew();
}

LxStatus CLxFaultFileImp::CopyTo(const std::string& target) {
    // A copy reads the source and creates the target, so a denied read of the source (checked
    // first) or a denied write at the target stops it; it is not counted as a move.
    LxStatus fault = m_faults.OnRead(Path(), false);
    if (fault == 0) fault = m_faults.OnChange(target);
    return fault != 0 ? fault : m_inner->CopyTo(target);
}

LxStatus CLxFaultFileImp::MoveTo(const std::string& target) {
    const LxStatus fault = m_faults.OnMove(Path(), target);
    return fault != 0 ? fault : m_inner->MoveTo(target);
}

LxStatus CLxFaultFileImp::MoveReplacing(const std::string& target) {
    const LxStatus fault = m_faults.OnMove(Path(), target);
    return fault != 0 ? fault : m_inner->MoveReplacing(target);
}

LxStatus CLxFaultFileImp::MoveReplacingUnsynced(const std::string& target) {
    const LxStatus fault = m_faults.OnMove(Path(), target);
    return fault != 0 ? fault : m_inner->MoveReplacingUnsynced(target);
}

// Counted as a sync, and failed by FailSync, unless the plan has it unsupported.
LxStatus CLxFaultFileImp::SyncFileSystem() {
    // A sync of a closed file is passed straight on and not counted, as in Write and Sync.
    if (!m_inner->IsOpen()) return m_inner->SyncFileSystem();
    // Checked before OnSync, so an unsupported sync is neither counted nor able to trigger KillAt.
    if (!m_faults.FileSystemSyncs()) return kLxFileNotImplemented;
    const LxStatus fault = m_faults.OnSync();
    return fault != 0 ? fault : m_inner->SyncFileSystem();
}

// A folder's sync is a sync like a file's: counted, and failed by FailSync.
LxStatus CLxFaultFileImp::SyncFolder() {
    // Unlike SyncFileSystem, this counts whether or not the file is open.
    const LxStatus fault = m_faults.OnSync();
    return fault != 0 ? fault : m_inner->SyncFolder();
}

LxStatus CLxFaultFileImp::List(std::unique_ptr<IFileIterator>& out) const {
    // listing is true, so a DenyReads folder refuses to be listed itself, not only the folders
    // inside it.
    const LxStatus fault = m_faults.OnRead(Path(), true);
    return fault != 0 ? fault : m_inner->List(out);
}

LxStatus CLxFaultFileImp::Open(LxFileMode mode) {
    // Read mode checks DenyReads; every other mode counts as a change and checks DenyWrites.
    const LxStatus fault =
        mode == LxFileMode::Read ? m_faults.OnRead(Path(), false) : m_faults.OnChange(Path());
    return fault != 0 ? fault : m_inner->Open(mode);
}

LxStatus CLxFaultFileImp::Write(const void* buffer, uint64_t count) {
    // A file that is not open fails as it always does, and is no write to count.
    if (!m_inner->IsOpen()) return m_inner->Write(buffer, count);
    // OnWrite decides how many bytes go through: all of them, none on FailWrite, what fits on a
    // full disk, or half when KillAt names this write.
    uint64_t allowed = 0;
    const LxStatus fault = m_faults.OnWrite(count, &allowed);
    // Example: 10 bytes with 4 bytes of room left writes 4, then returns kLxFileDiskFull.
    if (allowed > 0) {
        const LxStatus written = m_inner->Write(buffer, allowed);
        // A failure of the real write is returned in place of the planned status, and AfterWrite
        // is then not reached.
        if (written != 0) return written;
    }
    // Runs after the allowed part is on disk, so a kill here leaves exactly that partial write
    // behind.
    m_faults.AfterWrite();
    return fault;
}

LxStatus CLxFaultFileImp::Sync() {
    // A closed file's sync is passed on uncounted.
    if (!m_inner->IsOpen()) return m_inner->Sync();
    const LxStatus fault = m_faults.OnSync();
    return fault != 0 ? fault : m_inner->Sync();
}
