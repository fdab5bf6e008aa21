/** @file CLxCommandLine.cpp
 ** The files named on the command line. **/
#include "CLxCommandLine.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "CLxFile.h"
#include "LxAscii.h"
#include "LxUtf8.h"

namespace {

// The name under which `folder` lists `name`: itself when listed so, else the first entry
// that differs only in case; `name` when the folder cannot be listed.
std::string ListedName(const std::string& folder, const std::string& name) {
    // Listing failure leaves the name as given; otherwise an exact entry wins at once, and the
    // first entry equal ignoring case is used only when no exact one exists.
    std::unique_ptr<IFileIterator> entries;
    if (CLxFile(folder).List(entries) != 0) return name;
    std::string entry;
    std::string match;
    bool isDirectory = false;
    while (entries->Next(entry, isDirectory)) {
        if (entry == name) return name;
        if (match.empty() && LxAsciiEqualNoCase(entry, name)) match = entry;
    }
    return match.empty() ? name : match;
}

}  // namespace

// Index 0 is the program's own name; null and empty arguments are skipped, and every other one is
// resolved before it is stored.
CLxCommandLine::CLxCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr && argv[i][0] != '\0') Add(ResolvePath(argv[i]));
    }
}

CLxCommandLine::CLxCommandLine(const std::string& text) {
    // Quoted pieces are stored without ResolvePath, and text outside quote pairs is ignored,
    // including any text after an unpaired last quote.
    if (text.find('"') != std::string::npos) {
        size_t open = text.find('"');
        while (open != std::string::npos) {
            const size_t close = text.find('"', open + 1);
            if (close == std::string::npos) break;  // an unpaired quote opens nothing
            Add(text.substr(open + 1, close - open - 1));
            open = text.find('"', close + 1);
        }
        return;
    }
    size_t start = 0;
    // Using <= lets a last piece that runs to the end of the text be seen; start then becomes size
    // + 1 and the loop stops. For "a  b" the pieces are "a", "" and "b", and the empty one is
    // dropped.
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) Add(ResolvePath(text.substr(start, end - start)));
        start = end + 1;
    }
}

std::vector<std::string> CLxCommandLine::Paths() const {
    std::vector<std::string> paths;
    for (const CLxString& argument : m_arguments) {
        paths.push_back(LxUtf16ToUtf8(std::u16string_view(argument.Text(), argument.Length())));
    }
    return paths;
}

std::string CLxCommandLine::ResolvePath(const std::string& path) {
    // Attributes() of 0 means nothing is there, so such a path is kept exactly as given, relative
    // or not.
    if (path.empty() || CLxFile(path).Attributes() == 0) return path;
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) return path;
    // Normalising removes "." and ".." lexically, so "/a/./b/../c" becomes "/a/c" before its last
    // component is looked up in "/a".
    full = full.lexically_normal();
    // A folder path with a trailing separator, such as "/a/b/", has no filename and goes to the
    // other branch, which trims it to "/a/b" without a listing; the root stays "/".
    if (full.has_filename() && full != full.root_path()) {
        const std::string folder = full.parent_path().string();
        full.replace_filename(ListedName(folder, full.filename().string()));
    } else if (full.string().size() > 1 && full.string().back() == '/') {
        // "folder/" names the folder itself.
        full = full.parent_path();
    }
    return full.string();
}

// Arguments are kept as UTF-16; Paths converts them back to UTF-8.
void CLxCommandLine::Add(const std::string& path) {
    const std::u16string units = LxUtf8ToUtf16(path);
    m_arguments.emplace_back(units.data(), static_cast<uint32_t>(units.size()));
}
