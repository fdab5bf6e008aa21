/** @file LxMessageTypes.h
 ** The message types passed beside a message object to SendMessage and PostMessage. **/
#pragma once

#include <cstdint>

#include "ILxEventSink.h"  // the types the platform delivers (kLxMsgMouse, kLxMsgCommand, ...)

// Types the framework and the shell send among themselves.
inline constexpr int16_t kLxMsgMenusChanged = 9;     // rebuild menus and their status
inline constexpr int16_t kLxMsgAppStart = 14;        // sent once at start-up
inline constexpr int16_t kLxMsgAppEnd = 15;          // sent once after the main loop
inline constexpr int16_t kLxMsgOpenEmpty = 16;       // open an empty document if no window exists
inline constexpr int16_t kLxMsgCommandLine = 17;     // a CLxCommandLineMessage, posted at start-up
inline constexpr int16_t kLxMsgOpenFile = 18;        // a CLxFileMessage, or none to ask for a file
inline constexpr int16_t kLxMsgQuitIfNoWindow = 20;  // quit when the window list is empty
inline constexpr int16_t kLxMsgCloseAll = 27;        // close every window, one after the other
inline constexpr int16_t kLxMsgWindowClosed = 28;    // a window reports to its owner
inline constexpr int16_t kLxMsgCloseCancelled = 29;  // a window refused to close

// The hint every framework caller passes to PostMessage; the platform ignores it.
inline constexpr int32_t kLxPostHint = 2;
