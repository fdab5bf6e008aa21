/** @file CLxRecentFiles.h
 ** The recent-files list kept in the preferences: at most ten files, the most recent first. **/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CLxApplication.h"
#include "CLxString.h"

class IPrefsImp;

inline constexpr int32_t kLxRecentFilesMax = 10;

// Entry n (from 1, the most recent) is stored as "MRU.string<n>" (its display name) and
// "MRU.fullpath<n>" (its path, UTF-8 as UTF-16). Two entries name the same file when their paths
// are equal or resolve to the same file.
class CLxRecentFiles : public ILxRecentFiles {
public:
    // Reads and writes `preferences`, which must outlive the list's last Load or Save.
    explicit CLxRecentFiles(IPrefsImp& preferences);

    int32_t Count() const override { return static_cast<int32_t>(m_entries.size()); }
    std::string PathAt(int32_t index) const override;
    CLxString NameAt(int32_t index) const override;
    void RemoveAt(int32_t index) override;
    void Clear() override;
    // Replaces the list by the stored entries, from 10 down to 1, each put at the top; an entry
    // missing either key, or whose file no longer exists, is skipped.
    void Load() override;
    // Writes the list under keys 1 to Count() and removes the keys of the places left empty.
    void Save() override;
    // Puts the file at the top under the name of its last path component.
    void Add(const std::string& path) override;
    // Puts the file at the top under `name`, removing an older entry for the same file; a full
    // list drops its last entry.
    void Add(const CLxString& name, const std::string& path);

private:
    struct Entry {
        CLxString name;
        std::string path;
    };
    std::vector<Entry> m_entries;  // the most recent first
    IPrefsImp& m_preferences;
};
