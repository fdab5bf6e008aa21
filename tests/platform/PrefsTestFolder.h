/** @file PrefsTestFolder.h
 ** Test fixture: a temporary home with its own configuration and data folders, and the
 ** preference store made in it. **/
#pragma once

#include <memory>
#include <string>

#include "IPrefsImp.h"
#include "LxFileStatus.h"
#include "ScopedEnvironment.h"
#include "TestFolder.h"

class PrefsTestFolder : public TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        m_environment.Set("HOME", PathOf("home"));
        m_environment.Set("XDG_CONFIG_HOME", PathOf("config"));
        m_environment.Set("XDG_DATA_HOME", PathOf("data"));
    }

    static std::unique_ptr<IPrefsImp> Store() {
        return IPrefsImp::Create(CLxString::FromNarrow("Folian"));
    }
    std::string SettingsFolder() const { return PathOf("config/Ovrel"); }
    std::string SettingsFile() const { return PathOf("config/Ovrel/Folian.conf"); }
    static CLxString Text(const char16_t* text) { return CLxString(text); }

    ScopedEnvironment m_environment;
};
