/** @file IFileIterator.h
 ** Walks the entries of a directory. **/
#pragma once

#include <string>

class IFileIterator {
public:
    virtual ~IFileIterator() = default;
    // The next entry's name (not its path; "." and ".." are skipped). False at the end.
    virtual bool Next(std::string& name, bool& isDirectory) = 0;
};
