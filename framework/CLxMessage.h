/** @file CLxMessage.h
 ** The framework's messages: the base class and the mouse, keyboard, quit, file and
 ** command-line messages (commands are in CLxCommand.h). **/
#pragma once

#include <cstdint>
#include <memory>

#include "LxGeometry.h"
#include "LxMessageTypes.h"

class CLxCommandLine;
class CLxFile;

// Each message class's own type code; not the type a message travels under (a CLxCommand
// travels as 7 or 8).
enum LxMessageClass : int16_t {
    kLxMessageClassPlain = 0,  // also the command-line and file messages
    kLxMessageClassMouse = 1,
    kLxMessageClassKeyboard = 5,
    kLxMessageClassCommand = 6,
    kLxMessageClassQuit = 13,
};

// Sent messages belong to their sender; posted ones are heap objects that the queue deletes
// after delivery.
class CLxMessage {
public:
    explicit CLxMessage(int16_t type = kLxMessageClassPlain) : m_type(type) {}
    virtual ~CLxMessage() = default;
    CLxMessage(const CLxMessage&) = default;
    CLxMessage& operator=(const CLxMessage&) = default;

    virtual int16_t GetType() const { return m_type; }

private:
    int16_t m_type;
};

class CLxMouseMessage : public CLxMessage {
public:
    CLxMouseMessage(int32_t action, int32_t button, LxPoint point, uint8_t modifiers)
        : CLxMessage(kLxMessageClassMouse),
          action(action),
          button(button),
          point(point),
          modifiers(modifiers) {}

    int32_t action;  // kLxMouseDown, kLxMouseUp, kLxMouseDrag, kLxMouseMove
    int32_t button;  // kLxButtonNone, kLxButtonPrimary, kLxButtonSecondary
    LxPoint point;   // in the receiving component's coordinates
    uint8_t modifiers;
};

class CLxKeyboardMessage : public CLxMessage {
public:
    CLxKeyboardMessage(char16_t character, int32_t key, uint8_t modifiers)
        : CLxMessage(kLxMessageClassKeyboard),
          character(character),
          key(key),
          modifiers(modifiers) {}

    char16_t character;  // the typed character, or the platform's key code for a key press
    int32_t key;         // an LxKey, kLxKeyNone for an ordinary character
    uint8_t modifiers;
};

// The quit request (type 13): whoever agrees that the program may end sets mayQuit.
class CLxQuitMessage : public CLxMessage {
public:
    CLxQuitMessage() : CLxMessage(kLxMessageClassQuit) {}
    bool mayQuit = false;
};

// A file to open (type 18).
class CLxFileMessage : public CLxMessage {
public:
    explicit CLxFileMessage(std::unique_ptr<CLxFile> file);
    ~CLxFileMessage() override;
    CLxFile* File() const { return m_file.get(); }

private:
    std::unique_ptr<CLxFile> m_file;
};

// The parsed command line (type 17), owned by the message.
class CLxCommandLineMessage : public CLxMessage {
public:
    explicit CLxCommandLineMessage(std::unique_ptr<CLxCommandLine> commandLine);
    ~CLxCommandLineMessage() override;
    CLxCommandLine* CommandLine() const { return m_commandLine.get(); }

private:
    std::unique_ptr<CLxCommandLine> m_commandLine;
};

// Makes the platform delete posted messages whose target went away before delivery (they are
// all CLxMessage objects). The application installs it; tests without one may call it.
void LxInstallMessageDeleter();
