/** @file CLxHeadlessDriver.h
 ** What a test does to the headless backend: injects the user's events, answers alerts and
 ** dialogs by script, advances the virtual clock, and reads windows, menus and clipboard. **/
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CLxHeadlessApplicationImp.h"
#include "CLxHeadlessComponentImp.h"
#include "CLxHeadlessMenus.h"
#include "CLxHeadlessWindowImp.h"
#include "HeadlessWorld.h"

class ILxGraphicsContextImp;

// All calls work on the one headless screen of the process. Events go through the same paths
// a native event would: to the active window's focused control (keys, commands), to the
// component under the mouse or holding the capture (mouse), to a registered drop target.
// Nothing posted is delivered by an injection itself: RunPending and AdvanceClock do that.
class CLxHeadlessDriver {
public:
    // A fresh screen: see CLxHeadlessWorld::Reset.
    void Reset();
    // Called instead of stopping the program when a script is missing an answer or names a
    // choice that is not offered. Tests install one that records a failure.
    void OnScriptFault(std::function<void(const std::string&)> handler);

    // The virtual clock and the loop.
    uint64_t Now() const;
    // Delivers posted messages in order, those posted meanwhile too, until none is left;
    // false when `limit` deliveries did not empty the queue (a message that reposts itself).
    bool RunPending(size_t limit = 100000);
    // Moves the clock on: pending posts first, then each timer tick due until then in time
    // order (ticks due at one instant in the order their timers started), with the posts that
    // each tick causes delivered before the next tick.
    void AdvanceClock(uint64_t milliseconds);
    size_t PendingPosts() const;
    size_t TimerCount() const;
    // A step the application's Run() performs when it runs out of posted messages.
    void QueueLoopStep(std::function<void()> step);
    CLxHeadlessApplicationImp* Application() const;
    // The system asks the application to quit (shutdown): the same request as its Quit(0).
    void Shutdown();

    // Windows, front first, and the active one.
    std::vector<CLxHeadlessWindowImp*> Windows() const;
    CLxHeadlessWindowImp* ActiveWindow() const;
    void Activate(ILxWindowImp* window);
    void CloseBox(ILxWindowImp* window);
    void ResizeWindow(ILxWindowImp* window, LxSize outerSize);
    // A new work area, and a display change (type 12) to every window.
    void ChangeDisplay(const LxRect& workArea);
    void SetWorkArea(const LxRect& workArea);

    // Mouse events at a point of `component` (its own coordinates). False when nothing took
    // them (the component is hidden, disabled or detached). A button down activates the
    // window and focuses a control that takes the focus.
    bool MouseDown(ILxComponentImp* component, LxPoint point, int32_t button = kLxButtonPrimary,
                   uint8_t modifiers = 0);
    bool MouseUp(ILxComponentImp* component, LxPoint point, int32_t button = kLxButtonPrimary,
                 uint8_t modifiers = 0);
    bool MouseMove(ILxComponentImp* component, LxPoint point, uint8_t modifiers = 0);
    // A primary click in the middle, then what the control does natively: a button sends its
    // id as a command, a check box toggles and a radio button checks itself (and clears the
    // others of its container) before doing so.
    bool Click(ILxComponentImp* component);
    // The deepest shown control under a point of the window's client area.
    CLxHeadlessComponentImp* ComponentAt(ILxWindowImp* window, LxPoint clientPoint) const;

    // Keys to the active window. A key found in its menu bar's accelerator table becomes that
    // command; otherwise a key press (and for Tab and Return the character after it) reaches
    // the focused control, and a text field edits its text when no handler took the key.
    // False when no window is active.
    bool PressKey(int32_t key, uint8_t modifiers = 0);
    bool TypeCharacter(char16_t character, uint8_t modifiers = 0);
    bool TypeText(const std::u16string& text);

    // Commands as the user gives them. ChooseMenuItem updates the menus' status first (as
    // opening a menu does) and sends nothing for a disabled or missing item.
    bool ChooseMenuItem(ILxWindowImp* window, int32_t command);
    bool PressToolbarButton(ILxWindowImp* window, int32_t command);
    bool SelectRow(ILxComponentImp* list, int32_t row);
    bool DoubleClickRow(ILxComponentImp* list, int32_t row);
    bool ChooseItem(ILxComponentImp* popup, int32_t index);
    bool Scroll(ILxComponentImp* bar, int32_t action, int32_t position);

    // Drops from another program: enter, over, then drop or leave. Returns the effect.
    int32_t DropFiles(ILxComponentImp* target, const std::vector<std::string>& paths,
                      LxPoint point = {}, int32_t allowed = kLxDropCopy);
    int32_t DropData(ILxComponentImp* target, const HeadlessFlavours& flavours, LxPoint point = {},
                     int32_t allowed = kLxDropCopy | kLxDropMove);
    // Where the next drag this program starts ends (null: the user cancels it).
    void DropNextDragOn(ILxComponentImp* target);
    const std::vector<HeadlessDragStarted>& DragsStarted() const;

    // Scripted answers, used in order, and what was shown.
    void AnswerAlert(LxAlertAnswer answer);
    const std::vector<HeadlessAlertShown>& AlertsShown() const;
    void AnswerFileDialog(const std::string& path);
    void CancelFileDialog();
    const std::vector<LxFileDialogRequest>& FileDialogsShown() const;
    void AnswerFolderChooser(std::optional<std::string> folder);
    // The colour the user picks in the next colour chooser (none: cancelled).
    void AnswerColourChooser(std::optional<CLxColor> colour);
    // The command the user picks in the next context menu (0 dismisses it).
    void ChooseInContextMenu(int32_t command);
    const std::vector<std::vector<int32_t>>& ContextMenusShown() const;

    // The clipboard as other programs see it.
    std::vector<uint32_t> ClipboardFormats() const;
    std::optional<std::vector<uint8_t>> ClipboardData(uint32_t format) const;
    void SetClipboard(const HeadlessFlavours& flavours);

    CLxHeadlessMenuBarImp* MenuBarOf(ILxWindowImp* window) const;
    std::vector<CLxHeadlessToolbarImp*> ToolbarsOf(ILxWindowImp* window) const;
    // The cursor last set (framework cursor id), and the beeps so far.
    int32_t Cursor() const;
    int Beeps() const;
    bool PointerShown() const;

    // Asks the component to draw itself into a new offscreen context of its size (null when
    // no drawing backend is installed) and returns the context with what was drawn.
    std::unique_ptr<ILxGraphicsContextImp> Paint(ILxComponentImp* component);

    // The per-user book folder and how titles of book files are read (FirstBook).
    void SetBookFolder(const std::string& folder);
    void SetBookTitleReader(std::function<bool(const std::string&, CLxString*)> reader);

    static CLxHeadlessComponentImp* Headless(ILxComponentImp* component);
    static CLxHeadlessWindowImp* Headless(ILxWindowImp* window);

private:
    bool SendCommand(CLxHeadlessComponentImp* control, LxPlatformEvent& event);
    bool Mouse(ILxComponentImp* component, LxPoint point, int32_t action, int32_t button,
               uint8_t modifiers);
    bool KeyToFocus(CLxHeadlessWindowImp* window, const LxKeyEvent& key, bool edit);
};
