/** @file CLxFileBatch.h
 ** Several files written together, each replaced atomically, with the disk waited for once. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CLxFile.h"

// Writes a set of files so that each target holds, at every moment and after a crash, either
// its old content or the whole of its new one, as LxWriteFileAtomically does for one file, but
// without waiting for the disk several times per file: writing hundreds of small files one by
// one atomically spends nearly all its time in those waits.
//
// Add() writes each file to a temporary file beside its target. Commit() waits until every
// temporary file is on the disk (once per folder where the system allows, else file by file),
// renames each over its target in the order they were added, and syncs each target folder once.
// A batch not committed, or whose commit failed, removes the temporary files it has not renamed;
// their targets are untouched. Temporary files are named as LxCreateTemporaryBeside() names
// them, so one left by a killed process is never taken for a file of the folder.
class CLxFileBatch {
public:
    CLxFileBatch() = default;
    ~CLxFileBatch() { Abandon(); }
    CLxFileBatch(const CLxFileBatch&) = delete;
    CLxFileBatch& operator=(const CLxFileBatch&) = delete;

    // Writes `data`, the new content of `path`; the target is not touched yet. On failure
    // nothing of this file is kept, and the files added before stay in the batch.
    LxStatus Add(const std::string& path, const void* data, uint64_t size);

    // Puts every added file in place. When a temporary file cannot be synced, nothing is
    // renamed. When a rename or a folder's sync fails, the files renamed before it are in place
    // (and their folder synced), the others are not. Either way the failing file is
    // FailedPath() and the batch is empty afterwards.
    LxStatus Commit();

    // The target whose step failed in the last failed Commit(); for a folder's sync, the last
    // file renamed into that folder.
    const std::string& FailedPath() const { return m_failed; }

    // Removes the temporary files not renamed, and empties the batch.
    void Abandon();

    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        std::string target;
        std::string temporary;
        size_t folder;  // index in m_folders
    };
    struct Folder {
        std::string path;
        // The folder's first temporary file, kept open from before the folder's writes: its
        // file system's sync reports what failed since (see SyncAll).
        std::unique_ptr<CLxFile> witness;
    };

    LxStatus SyncAll();
    LxStatus SyncEach(size_t folder);

    std::vector<Entry> m_entries;
    std::vector<Folder> m_folders;
    std::string m_failed;
};
