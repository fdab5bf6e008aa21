/** @file CLxLocalStringManager.h
 ** The user-visible texts in the chosen language, looked up by number, with ^1 to ^4
 ** placeholders. **/
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "CLxString.h"

class ILxSystemImp;
class IPrefsImp;

// Language numbers index kLanguageNames; 0 follows the system's language.
class CLxLocalStringManager {
public:
    static constexpr int32_t kLanguageCount = 10;
    static constexpr const char* kLanguageNames[kLanguageCount] = {
        "**", "en", "fr", "de", "it", "es", "pt", "ja", "zh_CN", "zh_TW"};
    static constexpr int32_t kFollowSystem = 0;
    static constexpr int32_t kEnglish = 1;
    static constexpr int32_t kFrench = 2;
    static constexpr int32_t kGerman = 3;
    static constexpr int32_t kItalian = 4;
    static constexpr int32_t kSpanish = 5;
    static constexpr int32_t kSimplifiedChinese = 8;
    static constexpr const char* kPreferenceName = "LocalStringManager.PreferredLanguage";

    // Where tables come from: the program's resources unless a test gives its own.
    using ResourceSource = std::span<const uint8_t> (*)(uint32_t number);

    CLxLocalStringManager();
    CLxLocalStringManager(const CLxLocalStringManager&) = delete;
    CLxLocalStringManager& operator=(const CLxLocalStringManager&) = delete;

    // Start-up: stores the preferred language ("**" when it was never stored), reads it back,
    // takes the system's language when it says to follow the system, and loads that language's
    // table (English when the language has none; an empty table when neither loads). The
    // language number keeps what the preference says (0 for "**"), so the write-back at the
    // end keeps following the system.
    void Load(IPrefsImp& prefs, const ILxSystemImp& system, ResourceSource source = nullptr);
    // The end: frees the table and stores the current language's name.
    void Unload(IPrefsImp& prefs);

    // The language number of the preference (0 to 9), and the one whose table is in use.
    int32_t Language() const { return m_language; }
    int32_t TableLanguage() const { return m_tableLanguage; }
    // Changes the language that Unload stores (the preferences dialog's choice), leaving the
    // table in use as it is: a new language shows at the next start. Numbers outside 0 to 9
    // are ignored.
    void SetPreferredLanguage(int32_t language) {
        if (language >= 0 && language < kLanguageCount) m_language = language;
    }
    // U+000D on a platform of type 1, U+000A otherwise.
    char16_t Newline() const { return m_newline; }
    uint32_t Count() const { return static_cast<uint32_t>(m_strings.size()); }

    // Replaces the table with the strings of `bytes` (LxSplitStringTable).
    void LoadTable(std::span<const uint8_t> bytes);

    // The string of that number; null when no table is loaded or the number is past the end.
    const CLxString* GetString(uint32_t number) const;
    // The string followed by ":", in the scratch string; null as GetString.
    const CLxString* GetLabel(uint32_t number);
    // The string with "^d" replaced by argument d for each d from 1 to the number of arguments
    // given before the first null (at most four); "^" followed by anything else is dropped
    // with what follows it. The result is in the scratch string; null as GetString.
    const CLxString* FormatString(uint32_t number, const CLxString* first = nullptr,
                                  const CLxString* second = nullptr,
                                  const CLxString* third = nullptr,
                                  const CLxString* fourth = nullptr);

    // The number of a language name (case-sensitive), 0 when it is not listed.
    static int32_t LanguageOfName(const CLxString& name);
    // The resource holding a language's table: 11001 fr, 11002 it, 11003 de, 11004 es,
    // 11005 zh_CN (which the program does not have), 11000 English for all others.
    static uint32_t ResourceOfLanguage(int32_t language);

private:
    std::vector<CLxString> m_strings;
    CLxString m_scratch;
    int32_t m_language = 0;
    int32_t m_tableLanguage = 0;
    char16_t m_newline = u'\n';
};
