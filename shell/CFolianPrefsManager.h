/** @file CFolianPrefsManager.h
 ** The editor's own preference values: the zoom and normal font size new windows start with. **/
#pragma once

#include <cstdint>

class IPrefsImp;

// Read from the store when made, written back when deleted. A value that cannot be read keeps
// its default; a stored value out of range is brought into it when used.
class CFolianPrefsManager {
public:
    static constexpr const char* kDefaultZoomName = "GeneralPreferences.DefaultZoomLevel";
    static constexpr const char* kDefaultNormalFontName =
        "GeneralPreferences.DefaultNormalFontSize";
    static constexpr int32_t kDefaultZoom = 2;
    static constexpr int32_t kNormalFontSmall = 0;
    static constexpr int32_t kNormalFontLarge = 1;

    explicit CFolianPrefsManager(IPrefsImp* prefs);
    ~CFolianPrefsManager();
    CFolianPrefsManager(const CFolianPrefsManager&) = delete;
    CFolianPrefsManager& operator=(const CFolianPrefsManager&) = delete;

    // 1 to 4.
    int32_t DefaultZoom() const;
    void SetDefaultZoom(int32_t zoom);
    // kNormalFontSmall or kNormalFontLarge.
    int32_t DefaultNormalFontSize() const;
    void SetDefaultNormalFontSize(int32_t size);

    // Writes the values now (the destructor does it too).
    void Save();

private:
    IPrefsImp* m_prefs;
    int32_t m_defaultZoom = kDefaultZoom;
    int32_t m_defaultNormalFontSize = kNormalFontSmall;
};
