/** @file CFolianPrefsManager.h
 ** The editor's own preference values: the default zoom and normal font size of new document
 ** windows, and the language of the user interface. **/
#pragma once

#include <cstdint>

#include "CLxString.h"

class IPrefsImp;

// Stored under these names (tag 1, integers; the language tag 5, a string).
inline constexpr const char* kFolianPrefDefaultZoom = "GeneralPreferences.DefaultZoomLevel";
inline constexpr const char* kFolianPrefDefaultNormalFont =
    "GeneralPreferences.DefaultNormalFontSize";
inline constexpr const char* kFolianPrefLanguage = "LocalStringManager.PreferredLanguage";

inline constexpr int32_t kFolianDefaultZoom = 2;        // 1 to 4
inline constexpr int32_t kFolianDefaultNormalFont = 0;  // 0 small, 1 large

// Read from the store at construction and written back at destruction (and by Save). A
// stored value out of its range (a file edited by hand) is ignored and the default kept, so
// a window never opens at zoom 0 or 99. The language is the name stored for the string
// manager; it is read at start-up only, so a change here shows at the next start.
class CFolianPrefsManager {
public:
    // `prefs` may be null (no store): the defaults, and nothing written.
    explicit CFolianPrefsManager(IPrefsImp* prefs);
    ~CFolianPrefsManager();
    CFolianPrefsManager(const CFolianPrefsManager&) = delete;
    CFolianPrefsManager& operator=(const CFolianPrefsManager&) = delete;

    // The manager of the running editor (the application sets it), or null.
    static CFolianPrefsManager* Get();
    static void SetShared(CFolianPrefsManager* manager);

    int32_t DefaultZoom() const { return m_zoom; }
    // Values outside 1 to 4 are refused (false, nothing changes).
    bool SetDefaultZoom(int32_t zoom);
    int32_t DefaultNormalFontSize() const { return m_normalFont; }
    // 0 small, 1 large; anything else is refused.
    bool SetDefaultNormalFontSize(int32_t size);

    // The language name of the string manager's list ("**" follows the system).
    CLxString Language() const { return m_language; }
    // The language the program started with (what the strings on screen are in).
    CLxString StartLanguage() const { return m_startLanguage; }
    // Stores the name at once, so that the next start uses it even if this run ends badly.
    // Names outside the list are refused.
    bool SetLanguage(const CLxString& name);
    // Whether the chosen language differs from the one in use until the next start.
    bool LanguageChangePending() const;

    // Writes the two values (and the language) into the store.
    void Save();

private:
    IPrefsImp* m_prefs;
    int32_t m_zoom = kFolianDefaultZoom;
    int32_t m_normalFont = kFolianDefaultNormalFont;
    CLxString m_language;
    CLxString m_startLanguage;
};

// The languages the preferences dialog offers, in its order: "**" (follow the system), then
// "en", "fr", "de", "it", "es". Their names in the pop-up come from the string table.
inline constexpr const char* kFolianLanguageNames[] = {"**", "en", "fr", "de", "it", "es"};
inline constexpr int32_t kFolianLanguageCount = 6;
// The index of `name` among kFolianLanguageNames, -1 when it is not one.
int32_t FolianLanguageIndex(const CLxString& name);
