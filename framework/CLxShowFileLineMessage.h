/** @file CLxShowFileLineMessage.h
 ** The request to show a file at a line, which the log window posts to the application when
 ** the user opens one of its entries. **/
#pragma once

#include <cstdint>
#include <string>

#include "CLxMessage.h"

// Posted to the application (type kLxMsgShowFileLine) when the user double-clicks a log entry
// that carries a file, or presses Return on it. The shell answers it by opening the file (or
// raising the window that already shows it) and putting the caret at the start of the line;
// until something answers it, nothing happens.
inline constexpr int16_t kLxMsgShowFileLine = 90;

// The message's own type code (GetType()).
inline constexpr int16_t kLxMessageClassShowFileLine = 90;

class CLxShowFileLineMessage : public CLxMessage {
public:
    CLxShowFileLineMessage(std::string file, uint32_t line)
        : CLxMessage(kLxMessageClassShowFileLine), file(std::move(file)), line(line) {}

    std::string file;  // the path as the log entry gave it (UTF-8)
    uint32_t line;     // from 1; 0 when the entry concerns the file as a whole
};
