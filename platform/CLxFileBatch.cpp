/** @file CLxFileBatch.cpp
 ** Several files written together: temporary files, one wait for the disk, then the renames. **/
#include "CLxFileBatch.h"

LxStatus CLxFileBatch::Add(const std::string& path, const void* data, uint64_t size) {
    std::unique_ptr<CLxFile> temporary;
    LxStatus status = LxCreateTemporaryBeside(path, temporary);
    if (status != 0) return status;
    status = temporary->Write(data, size);
    if (status != 0) {
        temporary->Close();
        temporary->Delete();
        return status;
    }
    const std::string folder = CLxFile(path).Parent();
    size_t index = 0;
    while (index < m_folders.size() && m_folders[index].path != folder) ++index;
    const std::string temporaryPath = temporary->Path();
    if (index == m_folders.size()) {
        m_folders.push_back({folder, std::move(temporary)});
    } else {
        status = temporary->Close();
        if (status != 0) {
            temporary->Delete();
            return status;
        }
    }
    m_entries.push_back({path, temporaryPath, index});
    return 0;
}

// Each temporary file must be on the disk before it is renamed over its target: then the
// rename, whenever it reaches the disk, can only ever show the whole file. Syncing each file
// waits for the disk once per file, and that wait is nearly all the time of writing hundreds
// of small files. One sync of the file system (syncfs) puts all of them on the disk with one
// wait, and is as safe as a sync per file provided it reports a file that could not be
// written: the system reports to syncfs every failed write on the file system since the
// descriptor it is given was opened. So each folder's first temporary file is kept open from
// before any of the folder's files is written, and its file system is synced; every temporary
// file lies beside its target, so in that folder's file system. Where the system cannot report
// failed writes to syncfs, the files are synced one by one.
LxStatus CLxFileBatch::SyncAll() {
    for (size_t i = 0; i < m_folders.size(); ++i) {
        Folder& folder = m_folders[i];
        if (!folder.witness) continue;
        LxStatus status = folder.witness->SyncFileSystem();
        if (status == kLxFileNotImplemented) status = SyncEach(i);
        const LxStatus closed = folder.witness->Close();
        folder.witness.reset();
        if (status == 0) status = closed;
        if (status != 0) {
            if (m_failed.empty()) {
                for (const Entry& entry : m_entries) {
                    if (entry.folder == i) {
                        m_failed = entry.target;
                        break;
                    }
                }
            }
            return status;
        }
    }
    return 0;
}

// Reopened to be synced: a batch may hold more files than a process may keep open.
LxStatus CLxFileBatch::SyncEach(size_t folder) {
    for (const Entry& entry : m_entries) {
        if (entry.folder != folder) continue;
        CLxFile temporary(entry.temporary);
        LxStatus status = temporary.Open(LxFileMode::Read);
        if (status == 0) status = temporary.Sync();
        if (temporary.IsOpen()) {
            const LxStatus closed = temporary.Close();
            if (status == 0) status = closed;
        }
        if (status != 0) {
            m_failed = entry.target;
            return status;
        }
    }
    return 0;
}

LxStatus CLxFileBatch::Commit() {
    m_failed.clear();
    LxStatus status = SyncAll();
    if (status != 0) {
        Abandon();
        return status;
    }
    // A folder's sync waits until the renames into it are on the disk. It is done before the
    // first rename into another folder, so the files reach the disk in the order they were
    // added: one added last (a document naming its pictures) is never there without the
    // others. Files of one folder added together share one sync.
    std::string pending;  // the folder with renames not yet synced
    std::string lastMoved;
    size_t moved = 0;
    for (; moved < m_entries.size(); ++moved) {
        const Entry& entry = m_entries[moved];
        const std::string& folder = m_folders[entry.folder].path;
        if (!pending.empty() && folder != pending) {
            status = CLxFile(pending).SyncFolder();
            if (status != 0) {
                m_failed = lastMoved;
                break;
            }
            pending.clear();
        }
        CLxFile temporary(entry.temporary);
        status = temporary.MoveReplacingUnsynced(entry.target);
        if (status != 0) {
            m_failed = entry.target;
            // What was moved before is kept, and made to last as promised.
            if (!pending.empty()) CLxFile(pending).SyncFolder();
            pending.clear();
            break;
        }
        pending = folder;
        lastMoved = entry.target;
    }
    if (status == 0 && !pending.empty()) {
        status = CLxFile(pending).SyncFolder();
        if (status != 0) m_failed = lastMoved;
    }
    m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<ptrdiff_t>(moved));
    Abandon();
    return status;
}

void CLxFileBatch::Abandon() {
    for (Folder& folder : m_folders) {
        if (folder.witness) folder.witness->Close();
    }
    for (const Entry& entry : m_entries) CLxFile(entry.temporary).Delete();
    m_entries.clear();
    m_folders.clear();
}
