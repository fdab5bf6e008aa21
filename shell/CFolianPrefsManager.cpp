/** @file CFolianPrefsManager.cpp
 ** The editor's default zoom and normal font size, read and written back. **/
#include "CFolianPrefsManager.h"

#include <algorithm>

#include "IPrefsImp.h"

CFolianPrefsManager::CFolianPrefsManager(IPrefsImp* prefs) : m_prefs(prefs) {
    if (!m_prefs) return;
    LxGetIntPref(*m_prefs, kDefaultZoomName, &m_defaultZoom);
    LxGetIntPref(*m_prefs, kDefaultNormalFontName, &m_defaultNormalFontSize);
}

CFolianPrefsManager::~CFolianPrefsManager() { Save(); }

int32_t CFolianPrefsManager::DefaultZoom() const { return std::clamp(m_defaultZoom, 1, 4); }

void CFolianPrefsManager::SetDefaultZoom(int32_t zoom) { m_defaultZoom = std::clamp(zoom, 1, 4); }

int32_t CFolianPrefsManager::DefaultNormalFontSize() const {
    return m_defaultNormalFontSize == kNormalFontLarge ? kNormalFontLarge : kNormalFontSmall;
}

void CFolianPrefsManager::SetDefaultNormalFontSize(int32_t size) {
    m_defaultNormalFontSize = size == kNormalFontLarge ? kNormalFontLarge : kNormalFontSmall;
}

void CFolianPrefsManager::Save() {
    if (!m_prefs) return;
    LxSetIntPref(*m_prefs, kDefaultZoomName, m_defaultZoom);
    LxSetIntPref(*m_prefs, kDefaultNormalFontName, m_defaultNormalFontSize);
}
