/** @file CLxRecentFiles.cpp
 ** The recent-files list: keeping it ordered and unique, and its place in the preferences. **/
#include "CLxRecentFiles.h"

#include <cstdio>

#include "CLxFile.h"
#include "IPrefsImp.h"
#include "LxUtf8.h"

namespace {

// For example, stem "fullpath" and number 3 give "MRU.fullpath3".
std::string KeyName(const char* stem, int32_t number) {
    char key[32];
    std::snprintf(key, sizeof key, "MRU.%s%d", stem, static_cast<int>(number));
    return key;
}

CLxString PathAsString(const std::string& path) {
    const std::u16string wide = LxUtf8ToUtf16(path);
    // The stored path is UTF-8; the preferences keep it as UTF-16 text.
    return CLxString(wide.data(), static_cast<uint32_t>(wide.size()));
}

std::string PathOfString(const CLxString& text) {
    return LxUtf16ToUtf8(std::u16string_view(text.Text(), text.Length()));
}

bool SameFile(const std::string& a, const std::string& b) {
    // Comparing the strings first skips the file-system check for exact matches.
    return a == b || CLxFile(a).IsSameFileAs(b);
}

}  // namespace

CLxRecentFiles::CLxRecentFiles(IPrefsImp& preferences) : m_preferences(preferences) {}

std::string CLxRecentFiles::PathAt(int32_t index) const {
    // An index out of range gives an empty path, not an error.
    if (index < 0 || index >= Count()) return std::string();
    return m_entries[size_t(index)].path;
}

CLxString CLxRecentFiles::NameAt(int32_t index) const {
    if (index < 0 || index >= Count()) return CLxString();
    return m_entries[size_t(index)].name;
}

void CLxRecentFiles::RemoveAt(int32_t index) {
    if (index < 0 || index >= Count()) return;
    m_entries.erase(m_entries.begin() + index);
}

void CLxRecentFiles::Clear() { m_entries.clear(); }

void CLxRecentFiles::Load() {
    m_entries.clear();
    // Each Add puts its entry at the top, so reading from 10 down to 1 leaves entry 1 first. For
    // example, stored entries 1 and 2 load as 2, then 1, giving [1, 2].
    for (int32_t number = kLxRecentFilesMax; number >= 1; --number) {
        CLxString name;
        CLxString path;
        if (!LxGetStringPref(m_preferences, KeyName("string", number).c_str(), &name) ||
            !LxGetStringPref(m_preferences, KeyName("fullpath", number).c_str(), &path)) {
            continue;
        }
        const std::string file = PathOfString(path);
        // Add also removes duplicates, so two stored entries for the same file keep only the
        // lower-numbered one.
        if (CLxFile(file).Exists()) Add(name, file);
    }
}

void CLxRecentFiles::Save() {
    for (int32_t number = 1; number <= kLxRecentFilesMax; ++number) {
        const std::string nameKey = KeyName("string", number);
        const std::string pathKey = KeyName("fullpath", number);
        // For example, with three entries, keys 1 to 3 are written and keys 4 to 10 are deleted,
        // so no stale entry from a longer list loads next time.
        if (number <= Count()) {
            const Entry& entry = m_entries[size_t(number - 1)];
            LxSetStringPref(m_preferences, nameKey.c_str(), entry.name);
            LxSetStringPref(m_preferences, pathKey.c_str(), PathAsString(entry.path));
        } else {
            m_preferences.DeletePref(CLxString::FromNarrow(nameKey.c_str()));
            m_preferences.DeletePref(CLxString::FromNarrow(pathKey.c_str()));
        }
    }
}

// The display name is the file's last path component, converted from UTF-8.
void CLxRecentFiles::Add(const std::string& path) { Add(PathAsString(CLxFile(path).Name()), path); }

void CLxRecentFiles::Add(const CLxString& name, const std::string& path) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // The list holds no duplicates, so one match is the most there can be.
        if (SameFile(it->path, path)) {
            m_entries.erase(it);
            break;
        }
    }
    // Removal comes first, so re-adding a file to a full list of 10 drops nothing: it shrinks to
    // 9, then grows back to 10.
    if (Count() >= kLxRecentFilesMax) m_entries.pop_back();
    m_entries.insert(m_entries.begin(), Entry{name, path});
}
