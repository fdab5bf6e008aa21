/** @file WindowsFixture.h
 ** Helpers of the window, dialog, alert and log window tests: an initialised application on a
 ** fresh headless screen with its preferences in memory, and a handler that records messages. **/
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CLxApplication.h"
#include "CLxCommand.h"
#include "CLxGlobalVars.h"
#include "CLxLogWindow.h"
#include "CLxMessage.h"
#include "CLxMessageHandlerChain.h"
#include "ILxMessageHandler.h"
#include "LxCommandStatus.h"
#include "LxHeadlessPlatform.h"
#include "MemoryPrefs.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

// Answers the message types it is given a function for; records nothing else.
class FunctionHandler : public ILxMessageHandler {
public:
    using Function = std::function<bool(int16_t type, CLxMessage* message)>;
    explicit FunctionHandler(Function function) : m_function(std::move(function)) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        return m_function(type, message);
    }

private:
    Function m_function;
};

// Writes "<type> <id>" for every command-like message of the types it watches (the id of a
// CLxCommand, or of a dismissed dialog), and "<type>" for the others, and answers them.
class TypeRecorder : public ILxMessageHandler {
public:
    TypeRecorder(std::vector<int16_t> types, std::vector<std::string>& log)
        : m_types(std::move(types)), m_log(log) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        bool watched = false;
        for (int16_t t : m_types) watched = watched || t == type;
        if (!watched) return false;
        std::string line = std::to_string(type);
        if (auto* command = dynamic_cast<CLxCommand*>(message)) {
            line += " " + std::to_string(command->id);
        }
        m_log.push_back(line);
        if (onMessage) onMessage(type, message);
        return true;
    }
    std::function<void(int16_t, CLxMessage*)> onMessage;

private:
    std::vector<int16_t> m_types;
    std::vector<std::string>& m_log;
};

// Every test starts on a fresh headless screen with an initialised application named "Folian"
// whose preferences are `prefs`; settings files go to a temporary home.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.Made());
        m_environment.Set("HOME", m_home.Path());
        m_environment.Set("XDG_CONFIG_HOME", m_home.File("config"));
        m_environment.Set("XDG_DATA_HOME", m_home.File("data"));
        m_environment.Set("XDG_STATE_HOME", m_home.File("state"));
        LxUseHeadlessPlatform();
        driver.OnScriptFault([this](const std::string& what) { faults.push_back(what); });
        driver.SetWorkArea({0, 0, 1024, 740});
        CLxGlobalVars::Get().SetPreferences(&prefs);
        app = std::make_unique<CLxApplication>(nullptr, CLxString(u"Folian"), CLxString(u"Ovrel"));
        app->Initialise();
        app->SetRunState(LxRunState::Running);
    }

    void TearDown() override {
        CLxLogWindow::DeleteShared();
        app.reset();
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    }

    // Whether Quit is enabled, as the menus would show it.
    bool QuitEnabled() { return LxQueryCommandStatus(*app, kLxCmdQuit).ShownEnabled(); }

    MemoryPrefs prefs;
    TempFolder m_home;
    ScopedEnvironment m_environment;
    CLxHeadlessDriver driver;
    std::unique_ptr<CLxApplication> app;
    std::vector<std::string> log;
    std::vector<std::string> faults;
};
