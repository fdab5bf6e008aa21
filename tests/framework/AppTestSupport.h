/** @file AppTestSupport.h
 ** Helpers of the application tests: a fixture on a fresh headless screen with its own
 ** settings folder, and small windows and components that route messages as the real ones will. **/
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CLxApplication.h"
#include "CLxGlobalVars.h"
#include "CLxRef.h"
#include "CLxWindowList.h"
#include "ChainTestSupport.h"
#include "ILxWindowImp.h"
#include "LxHeadlessPlatform.h"
#include "LxPlatformEvents.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

using Log = std::vector<std::string>;

// A target with its own chain over a platform imp: posts go through the imp's queue and come
// back through HandlePlatformEvent; the imp is detached when the target goes.
class ImpTarget : public ILxMessageTarget, public ILxEventSink {
public:
    ImpTarget(std::string name, Log& log) : name(std::move(name)), m_log(log) {}
    ~ImpTarget() override {
        if (m_imp) m_imp->Detach();
    }

    void AddHandler(ILxMessageHandler* handler, bool owns) override {
        chain.AddHandler(handler, owns);
    }
    void RemoveHandler(ILxMessageHandler* handler) override { chain.RemoveHandler(handler); }
    bool SendMessage(int16_t type, CLxMessage* message) override {
        return chain.SendMessage(type, message);
    }
    void PostMessage(int16_t type, CLxMessage* message, int32_t = kLxPostHint) override {
        m_imp->Post(type, message);
    }
    bool HandlePlatformEvent(LxPlatformEvent& event) override {
        return LxDeliverPlatformEvent(*this, event);
    }
    void DiscardMessage(CLxMessage* message) override {
        m_log.push_back(name + " discards");
        delete message;
    }

    ILxComponentImp* Imp() const { return m_imp.Get(); }

    std::string name;
    CLxMessageHandlerChain chain;

protected:
    CLxRef<ILxComponentImp> m_imp;
    Log& m_log;
};

// A component (an empty panel) inside a parent imp.
class TestComponent : public ImpTarget {
public:
    TestComponent(std::string name, Log& log, ILxComponentImp* parent) : ImpTarget(name, log) {
        m_imp = ILxComponentImp::Create(1, 100, this, parent);
    }
};

// A top-level window in the application's list. On a close request (26) it refuses while
// `refuseClose` says so (reporting 29), or leaves the list and reports 28 to the application.
class TestWindow : public ImpTarget, public CLxListedWindow {
public:
    TestWindow(CLxApplication& application, std::string name, Log& log)
        : ImpTarget(name, log), m_application(application), m_closer(*this) {
        LxWindowDesc desc;
        desc.className = "Test Window";
        m_window = ILxWindowImp::Create(desc, this, nullptr);
        m_imp = CLxRef<ILxComponentImp>::Retain(m_window.Get());
        chain.SetParent(&application);
        chain.AddHandler(&m_closer, false);
        application.Windows().Add(this);
    }

    ILxMessageTarget& WindowTarget() override { return *this; }
    ILxWindowImp* Window() const { return m_window.Get(); }

    bool refuseClose = false;
    bool closed = false;

private:
    struct Closer : ILxMessageHandler {
        explicit Closer(TestWindow& window) : window(window) {}
        bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
            if (type != kLxMsgCloseBox) return false;
            if (window.refuseClose) {
                window.m_log.push_back(window.name + " refuses");
                window.m_application.SendMessage(kLxMsgCloseCancelled, nullptr);
                return true;
            }
            window.m_log.push_back(window.name + " closes");
            window.closed = true;
            if (window.List()) window.List()->Remove(&window);
            window.m_application.SendMessage(kLxMsgWindowClosed, nullptr);
            return true;
        }
        TestWindow& window;
    };

    CLxApplication& m_application;
    CLxRef<ILxWindowImp> m_window;
    Closer m_closer;
};

// Every test runs on a fresh headless screen, with the settings in a temporary home.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.Made());
        m_environment.Set("HOME", m_home.Path());
        m_environment.Set("XDG_CONFIG_HOME", m_home.File("config"));
        m_environment.Set("XDG_DATA_HOME", m_home.File("data"));
        m_environment.Set("XDG_STATE_HOME", m_home.File("state"));
        LxUseHeadlessPlatform();
        CountedMessage::deleted = 0;
        LogHandler::deleted = 0;
        driver.OnScriptFault([this](const std::string& what) { faults.push_back(what); });
    }
    void TearDown() override {
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    }

    std::unique_ptr<CLxApplication> MakeApplication(const char16_t* name = u"FolianTest") {
        return std::make_unique<CLxApplication>(nullptr, CLxString(name), CLxString(u"Ovrel"));
    }

    TempFolder m_home;
    ScopedEnvironment m_environment;
    CLxHeadlessDriver driver;
    Log log;
    std::vector<std::string> faults;
};
