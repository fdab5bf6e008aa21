/** @file CLxPosixPrefsImp.h
 ** The preference store as a GLib key file in the user's configuration folder. **/
#pragma once

#include <glib.h>

#include <string>

#include "IPrefsImp.h"

// $XDG_CONFIG_HOME/Ovrel/<store name>.conf (default ~/.config), read once when the store is
// made: group [Preferences], one entry per dotted name whose value keeps the type tag:
//   Find.LastFind=5:text         a string (tag 5), UTF-8 with the key file's escapes
//   GeneralPreferences.DefaultZoomLevel=1:2   a 32-bit integer (tag 1, size 4), in decimal
//   Name=7#0a0b                  any other value, its tag and its bytes in hex
// A string with an unpaired surrogate is kept as "5#" and its UTF-16 units, low byte first.
// Characters of a name other than letters, digits, ".", "_" and "-" are written %XX (UTF-8).
//
// Changes stay in memory until Save(), which the destructor also calls when something is
// unsaved. A settings file that cannot be read, is not a key file or is larger than
// kLxPrefsFileLimit is left alone: the store starts empty (callers keep their defaults) and
// the next Save() replaces it. Save() writes through the atomic replace, so a failure (an
// unwritable folder, a file where the folder should be) leaves the old file as it was and
// the values in memory, to be saved again.
//
// The book installation folder lives in Corvane/Setup.conf beside the Ovrel folder, group
// [Setup], key BookInstallationDirectory; it is written at once when set.
class CLxPosixPrefsImp : public IPrefsImp {
public:
    static constexpr uint64_t kLxPrefsFileLimit = 4u << 20;

    explicit CLxPosixPrefsImp(const CLxString& storeName);
    ~CLxPosixPrefsImp() override;
    CLxPosixPrefsImp(const CLxPosixPrefsImp&) = delete;
    CLxPosixPrefsImp& operator=(const CLxPosixPrefsImp&) = delete;

    LxStatus Save() override;
    bool ReadRaw32(const CLxString& name, uint32_t* value) const override;
    bool ReadRaw16(const CLxString& name, uint16_t* value) const override;
    bool PrefExists(uint32_t reserved, const CLxString& name) const override;
    void DeletePref(const CLxString& name) override;
    bool GetPref(uint32_t reserved, const CLxString& name, uint16_t tag, void* value,
                 uint32_t size) const override;
    LxStatus SetPref(uint32_t reserved, const CLxString& name, uint16_t tag, const void* value,
                     uint32_t size) override;
    CLxString BookInstallationFolder() override;
    LxStatus SetBookInstallationFolder(const CLxString& folder) override;

    // The settings file, and how reading it went when the store was made (0, or why the
    // store started empty: kLxFileNotFound, kLxFileTooLarge, kLxMalformed, ...).
    const std::string& FilePath() const { return m_path; }
    LxStatus LoadStatus() const { return m_loadStatus; }

private:
    // The stored tag and data of an entry (a string's data are its UTF-16 units, low byte
    // first, and a terminating 0); false when there is none or it cannot be understood.
    bool Entry(const CLxString& name, uint16_t* tag, std::string* bytes) const;

    std::string m_path;
    GKeyFile* m_file = nullptr;
    LxStatus m_loadStatus = 0;
    bool m_unsaved = false;
};
