/** @file LxSafePath.cpp
 ** Reference resolution confined to a root folder, through std::filesystem. **/
#include "LxSafePath.h"

#include <filesystem>
#include <system_error>

#include "LxAscii.h"

namespace {

// "http:", "file:", "data:", "C:" ... : letters, digits, "+", "-", "." before the first ":",
// the first being a letter.
bool HasScheme(const std::string& reference) {
    const size_t colon = reference.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = reference[i];
        const bool letter = LxAsciiIsLetter(c);
        if (i == 0 && !letter) return false;
        if (!letter && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

bool LxResolveInside(const std::string& rootFolder, const std::string& baseFolder,
                     const std::string& reference, std::string& out) {
    return LxResolveReference(rootFolder, baseFolder, reference, out) == LxResolveResult::Found;
}

LxResolveResult LxResolveReference(const std::string& rootFolder, const std::string& baseFolder,
                                   const std::string& reference, std::string& out) {
    namespace fs = std::filesystem;
    if (reference.empty()) return LxResolveResult::Missing;
    if (reference[0] == '/' || reference[0] == '\\' || HasScheme(reference)) {
        return LxResolveResult::Outside;
    }
    if (reference.find('\0') != std::string::npos) return LxResolveResult::Missing;
    std::error_code error;
    const fs::path root = fs::canonical(rootFolder.empty() ? "." : rootFolder, error);
    if (error) return LxResolveResult::Missing;
    const fs::path base = baseFolder.empty() ? fs::path(".") : fs::path(baseFolder);
    // The existing part resolved (links followed), the rest normalised: where the reference
    // leads whether or not its file exists.
    const fs::path target = fs::weakly_canonical(base / reference, error);
    if (error) return LxResolveResult::Missing;
    // The target must be the root or lie below it, component by component.
    auto r = root.begin();
    auto t = target.begin();
    for (; r != root.end(); ++r, ++t) {
        if (t == target.end() || *r != *t) return LxResolveResult::Outside;
    }
    if (!fs::is_regular_file(target, error) || error) return LxResolveResult::Missing;
    out = target.string();
    return LxResolveResult::Found;
}

std::string LxUnescapeUri(const std::string& reference) {
    std::string out;
    out.reserve(reference.size());
    for (size_t i = 0; i < reference.size(); ++i) {
        if (reference[i] == '%' && i + 2 < reference.size() &&
            LxAsciiHexValue(reference[i + 1]) >= 0 && LxAsciiHexValue(reference[i + 2]) >= 0) {
            out += static_cast<char>(LxAsciiHexValue(reference[i + 1]) * 16 +
                                     LxAsciiHexValue(reference[i + 2]));
            i += 2;
        } else {
            out += reference[i];
        }
    }
    return out;
}

std::string LxBaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
