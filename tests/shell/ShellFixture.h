/** @file ShellFixture.h
 ** The shell tests' fixture: an initialised editor application on a fresh headless screen with
 ** its settings in a temporary home, and small helpers to reach its windows. **/
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CFolianApplication.h"
#include "CFolianRichText.h"
#include "CFolianWindow.h"
#include "CLxCommandLine.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "CLxHeadlessDriver.h"
#include "CLxLogWindow.h"
#include "CLxMessage.h"
#include "LxHeadlessPlatform.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.Made());
        m_environment.Set("HOME", home.Path());
        m_environment.Set("XDG_CONFIG_HOME", home.File("config"));
        m_environment.Set("XDG_DATA_HOME", home.File("data"));
        m_environment.Set("XDG_STATE_HOME", home.File("state"));
        LxUseHeadlessPlatform();
        driver.OnScriptFault([this](const std::string& what) { faults.push_back(what); });
        driver.SetWorkArea({0, 0, 1280, 1000});
        app = std::make_unique<CFolianApplication>(nullptr);
        app->Initialise();
        app->SetRunState(LxRunState::Running);
    }

    void TearDown() override {
        app.reset();
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    }

    // A file in the temporary home holding `text`; its full path.
    std::string MakeFile(const std::string& name, const std::string& text = "Some text.\n") {
        const std::string path = home.File(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Sends message 18 for `path`, as a drop or the recent-files menu does, and delivers what
    // it posted.
    void Open(const std::string& path) {
        CLxFileMessage message(std::make_unique<CLxFile>(path));
        app->SendMessage(kLxMsgOpenFile, &message);
        driver.RunPending();
    }

    std::vector<CFolianWindow*> Windows() const { return app->DocumentWindows(); }

    TempFolder home;
    ScopedEnvironment m_environment;
    CLxHeadlessDriver driver;
    std::unique_ptr<CFolianApplication> app;
    std::vector<std::string> faults;
};
