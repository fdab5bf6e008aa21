/** @file CLxLogWindow.h
 ** The log window: the one window into which the compiler, the readers and the rest of the
 ** program report errors, warnings and messages. **/
#pragma once

#include <cstdint>

#include "CLxGlobalVars.h"
#include "CLxWindow.h"

class CLxLogList;
class CLxScrollbar;

// Commands of the log window (its list's context menu).
inline constexpr int32_t kLxCmdLogCopyAll = 0x4C01;  // every line as text to the clipboard
inline constexpr int32_t kLxCmdLogClear = 0x4C02;
// The edit menu's Copy (the shell's id) copies the log too when the log window has the focus.
inline constexpr int32_t kLxCmdCopy = 261;

// Made on the first report and kept for the rest of the program: closing it hides it, and the
// next error or warning shows it again with every line it holds. It goes for good when the
// program closes all windows (or quits), or by DeleteShared.
class CLxLogWindow : public CLxWindow {
public:
    static constexpr const char* kClassName = "CLxLogWindow";
    // Where its place is kept in the preferences (".WindowPos.x" ...).
    static constexpr const char* kPrefsPrefix = "LogManager";
    static constexpr LxSize kInitialSize{512, 384};

    // The log window, made when there is none yet; null when no platform window can be made.
    static CLxLogWindow& Shared();
    // The log window when there is one, without making it.
    static CLxLogWindow* Existing();
    static void DeleteShared();

    ~CLxLogWindow() override;

    // One entry of a log sink: kept in the list; an error or warning shows the window when it
    // is hidden, and a shown window comes to the front.
    void Report(LxLogLevel level, const LxLogPlace* place, const char* text);

    // Shows the window at 512 x 384, then where the preferences say it was last (kept inside
    // the work area), and brings it to the front. A shown window just comes to the front.
    void ShowLog();
    // Saves the window's place and hides it.
    void HideLog();

    // Every line, each as folian-book prints it, to the clipboard as text.
    bool CopyAll();
    void Clear();

    CLxLogList& List() { return *m_list; }
    CLxScrollbar& HorizontalBar() { return *m_horizontal; }
    CLxScrollbar& VerticalBar() { return *m_vertical; }

    // The list fills the client area but for the two scroll bars at its right and bottom.
    void DoLayout() override;
    bool UpdateCommand(CLxCommand& command) override;
    bool DoCommand(CLxCommand& command) override;

private:
    class Handler;
    CLxLogWindow();
    void UpdateScrollbars();

    CLxLogList* m_list;
    CLxScrollbar* m_horizontal;
    CLxScrollbar* m_vertical;
};
