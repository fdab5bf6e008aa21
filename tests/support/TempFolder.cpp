/** @file TempFolder.cpp
 ** Making, filling and removing a test's temporary folder. **/
#include "TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string MakeFolder(const fs::path& base) {
    std::string pattern = (base / "folian-test-XXXXXX").string();
    // mkdtemp swaps the trailing XXXXXX for a unique name and creates the folder. On failure the
    // path stays empty, which Made() reports.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}
}  // namespace

TempFolder::TempFolder() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    // When the temporary directory cannot be found, /tmp is used.
    m_path = MakeFolder(error ? fs::path("/tmp") : base);
}

TempFolder::TempFolder(const std::string& base) : m_path(MakeFolder(base)) {}

TempFolder::~TempFolder() {
    if (m_path.empty()) return;
    std::error_code error;
    // The top folder needs its rights back first, or the iterator cannot enter it. Errors go into
    // error_code, so the destructor never throws.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, error);
    // Each folder is given its rights back before the iterator goes into it.
    for (auto it = fs::recursive_directory_iterator(m_path, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code entryError;
        // is_directory follows symlinks, so linked folders are skipped to keep rights outside the
        // folder unchanged.
        if (it->is_directory(entryError) && !it->is_symlink(entryError)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, entryError);
        }
    }
    fs::remove_all(m_path, error);
}

bool TempFolder::WriteAt(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // close() flushes, so good() afterwards also catches a failed open or a short write.
    return out.good();
}

std::string TempFolder::ReadAt(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, so the range is empty.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
