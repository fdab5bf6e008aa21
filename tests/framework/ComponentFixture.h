/** @file ComponentFixture.h
 ** Helpers of the component tests: a fresh headless screen, a shown window to put controls in,
 ** a handler that answers commands as told and records what reaches it, and a message that
 ** counts its deletions. **/
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CLxCommand.h"
#include "CLxMessage.h"
#include "CLxMessageHandlerChain.h"
#include "CLxWindow.h"
#include "ILxMessageHandler.h"
#include "LxHeadlessPlatform.h"

// Answers status queries (8) for the commands in `status`, records the commands it runs (7)
// and every other message type it sees, and hands nothing else on as handled.
class RecordingHandler : public ILxMessageHandler {
public:
    struct Answer {
        bool enabled = true;
        bool checked = false;
    };

    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        if (CLxCommand* command = LxCommandOf(type, message)) {
            auto it = status.find(command->id);
            if (it == status.end()) return false;
            if (type == kLxMsgCommandStatus) {
                command->enabled = it->second.enabled;
                command->checked = it->second.checked;
            } else {
                ran.push_back(command->id);
            }
            return true;
        }
        types.push_back(type);
        if (type == kLxMsgMouse && message) {
            auto* mouse = static_cast<CLxMouseMessage*>(message);
            mouseActions.push_back(mouse->action);
        }
        return handles.count(type) != 0;
    }

    std::map<int32_t, Answer> status;
    std::map<int16_t, bool> handles;
    std::vector<int32_t> ran;
    std::vector<int16_t> types;
    std::vector<int32_t> mouseActions;
};

// A message whose deletions are counted.
class CountedMessage : public CLxMessage {
public:
    ~CountedMessage() override { ++deleted; }
    static inline int deleted = 0;
};

// Every test starts on a fresh headless screen with one shown window of 400 x 300.
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        LxUseHeadlessPlatform();
        LxInstallMessageDeleter();
        CountedMessage::deleted = 0;
        driver.OnScriptFault([this](const std::string& what) { faults.push_back(what); });
        LxWindowDesc desc;
        desc.className = "Test Window";
        window = new CLxWindow(desc);
        window->SetBounds({100, 100, 400, 300});
        window->Show(true);
    }

    void TearDown() override {
        delete window;
        EXPECT_TRUE(faults.empty()) << "script faults: " << faults.size()
                                    << ", first: " << (faults.empty() ? "" : faults.front());
    }

    static CLxHeadlessComponentImp* Headless(const CLxComponent& component) {
        return CLxHeadlessDriver::Headless(component.Imp());
    }

    CLxHeadlessDriver driver;
    std::vector<std::string> faults;
    CLxWindow* window = nullptr;
};
