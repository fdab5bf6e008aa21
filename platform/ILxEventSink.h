/** @file ILxEventSink.h
 ** How a platform object hands native events to its owner: one event record per message,
 ** and the sink interface the owner (the application, a window, a component) implements. **/
#pragma once

#include <cstdint>

#include "CLxString.h"
#include "LxGeometry.h"

class CLxMessage;  // the framework's message; the platform only carries pointers to it
class ILxDragImp;
class ILxGraphicsContextImp;

// Message types the platform delivers. A timer tick's type is the timer's id.
inline constexpr int16_t kLxMsgMouse = 1;
inline constexpr int16_t kLxMsgKey = 5;
inline constexpr int16_t kLxMsgCommand = 7;
inline constexpr int16_t kLxMsgCommandStatus = 8;
inline constexpr int16_t kLxMsgDefaultTimer = 10;
inline constexpr int16_t kLxMsgDisplayChanged = 12;
inline constexpr int16_t kLxMsgQuit = 13;
inline constexpr int16_t kLxMsgActivated = 21;
inline constexpr int16_t kLxMsgDeactivated = 22;
inline constexpr int16_t kLxMsgBoundsChanged = 24;
inline constexpr int16_t kLxMsgCloseBox = 26;
inline constexpr int16_t kLxMsgDragEnter = 31;
inline constexpr int16_t kLxMsgDragLeave = 32;
inline constexpr int16_t kLxMsgDragOver = 33;
inline constexpr int16_t kLxMsgDrop = 34;

// Modifier bits of mouse and key events (the framework's own bits).
inline constexpr uint8_t kLxModShift = 0x01;
inline constexpr uint8_t kLxModControl = 0x02;
inline constexpr uint8_t kLxModAlt = 0x10;

// Framework key codes of key presses. Keys without a code arrive only as characters.
enum LxKey : int32_t {
    kLxKeyNone = 0,
    kLxKeyEscape = 1,
    kLxKeyPageUp = 2,
    kLxKeyPageDown = 3,
    kLxKeyHome = 4,
    kLxKeyEnd = 5,
    kLxKeyDelete = 6,
    kLxKeyBackspace = 7,
    kLxKeyTab = 8,
    kLxKeyReturn = 9,
    kLxKeyClear = 11,
    kLxKeyUp = 12,
    kLxKeyDown = 13,
    kLxKeyLeft = 14,
    kLxKeyRight = 15,
    kLxKeySpace = 16,
    kLxKeyF1 = 18,  // F1 to F12 are 18 to 29
    kLxKeyF12 = 29,
};

// Mouse actions and buttons.
inline constexpr int32_t kLxMouseDown = 0;
inline constexpr int32_t kLxMouseUp = 1;
inline constexpr int32_t kLxMouseDrag = 2;  // a move while this component holds the capture
inline constexpr int32_t kLxMouseMove = 3;
inline constexpr int32_t kLxButtonNone = 0;
inline constexpr int32_t kLxButtonPrimary = 1;
inline constexpr int32_t kLxButtonSecondary = 2;

// What the event record carries besides its type; the sink builds the framework message of
// that kind from it.
enum class LxEventKind {
    Plain,           // no object: timer ticks, activation, close box, bounds, display change
    Mouse,           // a CLxMouseMessage from `mouse`
    Key,             // a CLxKeyboardMessage from `key`
    Command,         // a CLxCommand from `command` (type 7 execute or 8 status query)
    ListboxCommand,  // a CLxListboxCommand: `command` plus doubleClick and row
    ScrollCommand,   // a CLxScrollbarCommand: `command` plus scrollAction and scrollPosition
    Drag,            // the drag record `drag` (types 31 to 34)
    Posted,          // `message`, posted earlier; the sink sends it and then deletes it
    Quit,            // a CLxQuitMessage to send; the sink answers in `mayQuit`
    Paint,           // not a message: the component draws `paintRect` into `context`
};

struct LxMouseEvent {
    int32_t action = kLxMouseMove;
    int32_t button = kLxButtonNone;
    LxPoint point;  // in the receiving component's coordinates
    uint8_t modifiers = 0;
};

struct LxKeyEvent {
    char16_t character = 0;  // the typed character, or the platform's key code for a press
    int32_t key = kLxKeyNone;
    uint8_t modifiers = 0;
};

// A command. For a status query (type 8) the platform clears enabled, checked and marked and
// the sink writes back what the handlers answered, with a replacement text when one was given.
struct LxCommandEvent {
    int32_t id = 0;
    bool enabled = false;
    bool checked = false;
    bool marked = false;
    bool hasText = false;
    CLxString text;
    int32_t doubleClick = 0;  // list boxes: 1 for a double click, 0 for a change of selection
    int32_t row = -1;         // list boxes: the selected row
    int32_t scrollAction = 0;
    int32_t scrollPosition = 0;
};

// Drop effects a drop target answers on drag enter and over, and a drag source's outcome.
inline constexpr int32_t kLxDropNone = 0;
inline constexpr int32_t kLxDropCopy = 1;
inline constexpr int32_t kLxDropMove = 2;

struct LxPlatformEvent {
    int16_t type = 0;
    LxEventKind kind = LxEventKind::Plain;
    LxMouseEvent mouse;
    LxKeyEvent key;
    LxCommandEvent command;
    ILxDragImp* drag = nullptr;                // Drag: borrowed for the call
    CLxMessage* message = nullptr;             // Posted: handed over to the sink
    bool mayQuit = false;                      // Quit: set by the sink when the application agrees
    int32_t dropEffect = kLxDropNone;          // Drag: set by the target on enter and over
    ILxGraphicsContextImp* context = nullptr;  // Paint: borrowed for the call
    LxRect paintRect;                          // Paint: in the component's coordinates
};

// Implemented by every owner of a platform object: CLxApplication, CLxComponent and so
// CLxWindow. The platform calls it on the one GUI thread, for each native event, and never
// after the owner has detached itself from its imp.
class ILxEventSink {
public:
    // Builds the framework message for `event` (by its kind), sends it with SendMessage under
    // event.type and returns whether it was handled. Writes back the answers the record asks
    // for: a status query's fields, mayQuit, dropEffect. A Posted event's message belongs to
    // the sink from this call on, which deletes it after sending.
    virtual bool HandlePlatformEvent(LxPlatformEvent& event) = 0;

    // Deletes a posted message that will not be delivered (its target went away, or the
    // queue was torn down before the loop reached it).
    virtual void DiscardMessage(CLxMessage* message) = 0;

protected:
    ~ILxEventSink() = default;
};

// Deletes a message posted to an imp whose owner has already detached, so that no sink is left
// to take it. The framework installs its deleter once at start-up; without one such a message
// stays undeleted.
using LxOrphanMessageDeleter = void (*)(CLxMessage* message);
void LxSetOrphanMessageDeleter(LxOrphanMessageDeleter deleter);
void LxDeleteOrphanMessage(CLxMessage* message);
