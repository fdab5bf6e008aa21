/** @file CLxPosixFileIterator.h
 ** Walks the entries of a directory on POSIX. **/
#pragma once

#include <dirent.h>

#include <string>

#include "IFileIterator.h"

class CLxPosixFileIterator final : public IFileIterator {
public:
    // Takes ownership of an open directory stream.
    explicit CLxPosixFileIterator(DIR* dir) : m_dir(dir) {}
    ~CLxPosixFileIterator() override;
    CLxPosixFileIterator(const CLxPosixFileIterator&) = delete;
    CLxPosixFileIterator& operator=(const CLxPosixFileIterator&) = delete;

    // A symbolic link counts as a directory when it leads to one.
    bool Next(std::string& name, bool& isDirectory) override;

private:
    DIR* m_dir;
};
