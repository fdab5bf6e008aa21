/** @file CLxLocalStringManager.cpp
 ** The user-visible texts in the chosen language, looked up by number. **/
#include "CLxLocalStringManager.h"

#include "ILxSystemImp.h"
#include "IPrefsImp.h"
#include "LxResources.h"
#include "LxStringTable.h"

CLxLocalStringManager::CLxLocalStringManager() = default;

void CLxLocalStringManager::Load(IPrefsImp& prefs, const ILxSystemImp& system,
                                 ResourceSource source) {
    // A null source means the program's own resources; tests pass a function of their own.
    if (source == nullptr) source = LxResource;
    const CLxString preference = CLxString::FromNarrow(kPreferenceName);
    // The preference is written with the current language's name, which is "**" on a fresh object
    // because m_language starts at 0.
    if (!prefs.PrefExists(0, preference)) {
        LxSetStringPref(prefs, kPreferenceName, CLxString::FromNarrow(kLanguageNames[m_language]));
    }
    CLxString name;
    // An unreadable or unlisted name gives 0, so the manager then follows the system.
    m_language = LxGetStringPref(prefs, kPreferenceName, &name) ? LanguageOfName(name) : 0;
    m_tableLanguage = m_language;
    // Only the table language takes the system's choice; m_language stays 0 so Unload writes the
    // follow-system name back. A system language that is not listed also yields 0, which
    // ResourceOfLanguage maps to English.
    if (m_tableLanguage == 0) m_tableLanguage = LanguageOfName(system.UserLanguage(nullptr));

    // This must be set before LoadTable, which puts this unit in place of each backslash-n escape.
    m_newline = system.PlatformId() == kLxPlatformClassic ? u'\r' : u'\n';
    std::span<const uint8_t> table = source(ResourceOfLanguage(m_tableLanguage));
    // A language whose resource comes back empty, such as the Simplified Chinese number, falls
    // back to English; if English is empty too, the table stays empty.
    if (table.empty()) table = source(kLxResourceStringsEnglish);
    LoadTable(table);
}

void CLxLocalStringManager::Unload(IPrefsImp& prefs) {
    m_strings.clear();
    m_scratch.Clear();
    // Writes m_language, which SetPreferredLanguage may have changed since Load.
    LxSetStringPref(prefs, kPreferenceName, CLxString::FromNarrow(kLanguageNames[m_language]));
}

void CLxLocalStringManager::LoadTable(std::span<const uint8_t> bytes) {
    m_strings.clear();
    const std::vector<std::u16string> lines = LxSplitStringTable(bytes, m_newline);
    m_strings.reserve(lines.size());
    for (const std::u16string& line : lines) {
        m_strings.emplace_back(line.data(), static_cast<uint32_t>(line.size()));
    }
}

const CLxString* CLxLocalStringManager::GetString(uint32_t number) const {
    return number < m_strings.size() ? &m_strings[number] : nullptr;
}

// The result lives in m_scratch, so the next GetLabel or FormatString call overwrites it; callers
// copy whatever they keep.
const CLxString* CLxLocalStringManager::GetLabel(uint32_t number) {
    const CLxString* text = GetString(number);
    if (text == nullptr) return nullptr;
    m_scratch = *text;
    m_scratch.Append(u":", 1);
    return &m_scratch;
}

const CLxString* CLxLocalStringManager::FormatString(uint32_t number, const CLxString* first,
                                                     const CLxString* second,
                                                     const CLxString* third,
                                                     const CLxString* fourth) {
    const CLxString* text = GetString(number);
    if (text == nullptr) return nullptr;
    const CLxString* given[] = {first, second, third, fourth};
    // Arguments count only up to the first null: with first and third given, count is 1 and only
    // ^1 is replaced.
    uint32_t count = 0;
    while (count < 4 && given[count] != nullptr) ++count;

    m_scratch.Clear();
    const uint32_t length = text->Length();
    for (uint32_t i = 0; i < length; ++i) {
        const char16_t unit = text->At(i);
        if (unit != u'^') {
            m_scratch.Append(&unit, 1);
            continue;
        }
        // A placeholder, or a caret dropped together with the unit after it.
        const char16_t next = text->At(i + 1);
        // For "Open ^1 in ^2" with one argument X, ^1 becomes X and "^2" is dropped entirely,
        // giving "Open X in ".
        if (next >= u'1' && next <= u'0' + count) m_scratch.Append(*given[next - u'1']);
        ++i;
    }
    return &m_scratch;
}

int32_t CLxLocalStringManager::LanguageOfName(const CLxString& name) {
    for (int32_t language = 0; language < kLanguageCount; ++language) {
        if (name.Compare(CLxString::FromNarrow(kLanguageNames[language])) == 0) return language;
    }
    return 0;
}

// Languages 0, 1, 6, 7 and 9 have no table of their own and take English.
uint32_t CLxLocalStringManager::ResourceOfLanguage(int32_t language) {
    switch (language) {
        case 2:
            return kLxResourceStringsFrench;
        case 3:
            return kLxResourceStringsGerman;
        case 4:
            return kLxResourceStringsItalian;
        case 5:
            return kLxResourceStringsSpanish;
        case 8:
            return 11005;
        default:
            return kLxResourceStringsEnglish;
    }
}
