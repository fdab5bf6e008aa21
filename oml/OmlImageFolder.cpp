/** @file OmlImageFolder.cpp
 ** The "_img" rule and the plain-file-name rule. **/
#include "OmlImageFolder.h"

namespace {
bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    const std::string_view tail = text.substr(text.size() - ending.size());
    for (size_t i = 0; i < ending.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        if (c != ending[i]) return false;
    }
    return true;
}
}  // namespace

std::string OmlImageFolderOf(std::string_view omlPath) {
    std::string base(omlPath);
    if (EndsWithNoCase(base, ".oml") || EndsWithNoCase(base, ".txt")) base.resize(base.size() - 4);
    return base + "_img";
}

bool OmlIsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
