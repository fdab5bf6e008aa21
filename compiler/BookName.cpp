/** @file BookName.cpp
 ** Truncation and colon replacement of the database name. **/
#include "BookName.h"

std::string MakeDatabaseName(const std::string& title, CompileLog& log) {
    constexpr size_t kMaxTitle = 255;
    constexpr size_t kLongName = 30;
    constexpr size_t kKeep = 13;
    std::string name = title.substr(0, kMaxTitle);
    // A name of 30 to 255 characters becomes its first 13, "..." and its last 13, which is 29
    // characters; a 40-character title keeps characters 0 to 12 and 27 to 39.
    if (name.size() >= kLongName) {
        name = name.substr(0, kKeep) + "..." + name.substr(name.size() - kKeep);
        log.InfoWarning("Book name is greater than 29 characters.  Truncating to \"%s\".",
                        name.c_str());
    }
    // Every colon becomes a hyphen, including any in the kept ends of a shortened name, but the
    // warning is logged only once per name.
    bool warned = false;
    for (char& c : name) {
        if (c != ':') continue;
        c = '-';
        if (!warned) {
            warned = true;
            log.InfoWarning(
                "Colons are not currently permitted in the book title. Translating colons to "
                "hyphens.");
        }
    }
    return name;
}
