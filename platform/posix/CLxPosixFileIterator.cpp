/** @file CLxPosixFileIterator.cpp
 ** Walks the entries of a directory on POSIX. **/
#include "CLxPosixFileIterator.h"

#include <fcntl.h>
#include <sys/stat.h>

// Owns a directory stream and yields its entries one per Next call, skipping "." and "..". The
// stream is closed when the iterator is destroyed.
CLxPosixFileIterator::~CLxPosixFileIterator() {
    if (m_dir != nullptr) closedir(m_dir);
}

bool CLxPosixFileIterator::Next(std::string& name, bool& isDirectory) {
    if (m_dir == nullptr) return false;
    while (dirent* entry = readdir(m_dir)) {
        std::string entryName = entry->d_name;
        if (entryName == "." || entryName == "..") continue;
        bool directory = entry->d_type == DT_DIR;
        // Links, and entries whose type the directory leaves unknown, are settled by following
        // them with fstatat; a failed stat counts as not a directory.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            directory = fstatat(dirfd(m_dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        name = std::move(entryName);
        isDirectory = directory;
        return true;
    }
    return false;
}
