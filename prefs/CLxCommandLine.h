/** @file CLxCommandLine.h
 ** The files named on the command line, as an ordered list of paths. **/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CLxString.h"

class CLxCommandLine {
public:
    // The program's arguments after its own name, each one path. A path that names a file or
    // folder becomes its full path with the name the file system lists it under; one that
    // names nothing is kept as given.
    CLxCommandLine(int argc, const char* const* argv);
    // One command-line text (UTF-8). When it holds a double quote the arguments are exactly the
    // pieces between the first and second, third and fourth (and so on) quotes, taken as they
    // are; otherwise it is split at spaces, empty pieces are dropped, and each piece is
    // resolved as above.
    explicit CLxCommandLine(const std::string& text);

    uint32_t Count() const { return static_cast<uint32_t>(m_arguments.size()); }
    const CLxString& At(uint32_t index) const { return m_arguments[index]; }
    // The arguments as UTF-8 paths.
    std::vector<std::string> Paths() const;

    // A full path for `path` when something is there, with its last component as the folder
    // lists it (a name given in another case on a case-insensitive file system becomes the
    // stored one); `path` unchanged when nothing is there.
    static std::string ResolvePath(const std::string& path);

private:
    void Add(const std::string& path);

    std::vector<CLxString> m_arguments;
};
