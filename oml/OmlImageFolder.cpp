/** @file OmlImageFolder.cpp
 ** The "_img" rule and the plain-file-name rule. **/
#include "OmlImageFolder.h"

#include "LxAscii.h"

// Only one ending is dropped, whatever its case: "Book.OML" gives "Book_img", "a.txt.oml" gives
// "a.txt_img", and "notes" gives "notes_img".
std::string OmlImageFolderOf(std::string_view omlPath) {
    std::string base(omlPath);
    if (LxAsciiEndsWithNoCase(base, ".oml") || LxAsciiEndsWithNoCase(base, ".txt"))
        base.resize(base.size() - 4);
    return base + "_img";
}

bool OmlIsPlainFileName(std::string_view name) {
    // The set is built with an explicit length of 3 so that it holds the NUL byte; a plain literal
    // would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
