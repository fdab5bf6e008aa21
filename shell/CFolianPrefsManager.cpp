/** @file CFolianPrefsManager.cpp
 ** The editor's own preference values, read and written through the preference store. **/
#include "CFolianPrefsManager.h"

#include "CLxGlobalVars.h"
#include "CLxLocalStringManager.h"
#include "IPrefsImp.h"

namespace {

// The pointer is set by SetShared, read by Get, and cleared by the destructor of the manager it
// points to.
CFolianPrefsManager* g_shared = nullptr;

// The language names the string manager knows, "**" included.
bool IsKnownLanguage(const CLxString& name) {
    // A name is known when it is "**" or when LanguageOfName maps it to something other than
    // kFollowSystem. "**" needs its own test because of that exclusion.
    return name.Compare(CLxString::FromNarrow("**")) == 0 ||
           CLxLocalStringManager::LanguageOfName(name) != CLxLocalStringManager::kFollowSystem;
}

}  // namespace

// This is a linear, exact-match search, so "EN" or "en-GB" give -1.
int32_t FolianLanguageIndex(const CLxString& name) {
    for (int32_t i = 0; i < kFolianLanguageCount; ++i) {
        if (name.Compare(CLxString::FromNarrow(kFolianLanguageNames[i])) == 0) return i;
    }
    return -1;
}

CFolianPrefsManager::CFolianPrefsManager(IPrefsImp* prefs)
    : m_prefs(prefs), m_language(CLxString::FromNarrow("**")) {
    if (m_prefs) {
        int32_t value = 0;
        // Stored values go through the setters, which refuse out-of-range ones. A stored zoom of 7
        // leaves the default 2.
        if (LxGetIntPref(*m_prefs, kFolianPrefDefaultZoom, &value)) SetDefaultZoom(value);
        if (LxGetIntPref(*m_prefs, kFolianPrefDefaultNormalFont, &value)) {
            SetDefaultNormalFontSize(value);
        }
        CLxString language;
        if (LxGetStringPref(*m_prefs, kFolianPrefLanguage, &language) &&
            IsKnownLanguage(language)) {
            m_language = language;
        }
    }
    // This records the language the strings were loaded in, after the stored one has been read.
    // LanguageChangePending and the dialog's note compare against it.
    m_startLanguage = m_language;
}

CFolianPrefsManager::~CFolianPrefsManager() {
    // The values are written back on destruction, and the shared pointer is cleared only if it
    // still points here.
    Save();
    if (g_shared == this) g_shared = nullptr;
}

CFolianPrefsManager* CFolianPrefsManager::Get() { return g_shared; }

void CFolianPrefsManager::SetShared(CFolianPrefsManager* manager) { g_shared = manager; }

bool CFolianPrefsManager::SetDefaultZoom(int32_t zoom) {
    if (zoom < 1 || zoom > 4) return false;
    m_zoom = zoom;
    return true;
}

bool CFolianPrefsManager::SetDefaultNormalFontSize(int32_t size) {
    if (size != 0 && size != 1) return false;
    m_normalFont = size;
    return true;
}

bool CFolianPrefsManager::SetLanguage(const CLxString& name) {
    if (!IsKnownLanguage(name)) return false;
    m_language = name;
    // The name goes into the store immediately, not waiting for Save.
    if (m_prefs) LxSetStringPref(*m_prefs, kFolianPrefLanguage, m_language);
    // The string manager stores its language again at the end; it must store this one.
    if (CLxLocalStringManager* strings = CLxGlobalVars::Get().Strings()) {
        strings->SetPreferredLanguage(CLxLocalStringManager::LanguageOfName(m_language));
    }
    return true;
}

bool CFolianPrefsManager::LanguageChangePending() const {
    return m_language.Compare(m_startLanguage) != 0;
}

void CFolianPrefsManager::Save() {
    // Without a store nothing is written.
    if (!m_prefs) return;
    LxSetIntPref(*m_prefs, kFolianPrefDefaultZoom, m_zoom);
    LxSetIntPref(*m_prefs, kFolianPrefDefaultNormalFont, m_normalFont);
    m_prefs->Save();
}
