/** @file CLxHeadlessDriver.cpp
 ** The test-facing driver of the headless backend: event injection, scripts, clock. **/
#include "CLxHeadlessDriver.h"

#include "CLxHeadlessServices.h"
#include "ILxGraphicsContextImp.h"
#include "LxControlKeys.h"
#include "LxControlProperties.h"
#include "LxPlatform.h"

namespace {

// Every driver call reads and changes the one shared headless world through this accessor, so
// state set by one call (the active window, the capture, queued answers) is seen by the next.
CLxHeadlessWorld& World() { return CLxHeadlessWorld::Get(); }

// Gives the character a press of the key carries; only these five keys carry one (27 and 8 are the
// ASCII escape and backspace codes), and any other key yields 0, so its press event has no
// character.
char16_t PlatformKeyCharacter(int32_t key) {
    switch (key) {
        case kLxKeyEscape:
            return 27;
        case kLxKeyBackspace:
            return 8;
        case kLxKeyTab:
            return u'\t';
        case kLxKeyReturn:
            return u'\r';
        case kLxKeySpace:
            return u' ';
        default:
            return 0;
    }
}

// Maps an ASCII lower-case letter to its upper-case key code so that typing 'q' finds the same
// accelerator as the key 'Q'; any other character, non-ASCII letters included, is used unchanged.
int32_t AcceleratorKeyOf(char16_t character) {
    if (character >= u'a' && character <= u'z') return character - u'a' + u'A';
    return character;
}

bool IsPushButton(int32_t kind) { return kind == kLxKindButton || kind == kLxKindImageButton; }

// A command event: a control about itself, or a menu, tool-bar or accelerator command.
LxPlatformEvent ControlCommand(LxEventKind kind, int32_t id) {
    // Only the message type, event kind and id are set here; callers fill in row, double-click or
    // scroll fields afterwards.
    LxPlatformEvent event;
    event.type = kLxMsgCommand;
    event.kind = kind;
    event.command.id = id;
    return event;
}

// Focuses the list or pop-up and selects `index` in it as the user would; null when the user
// could not (the control is gone, hidden, disabled, or has no such row).
CLxHeadlessComponentImp* UserSelects(CLxHeadlessComponentImp* control, int32_t index) {
    // Reachability is checked first so nothing is focused or selected in a hidden or disabled
    // control; focus is taken before the selection changes, so the control is focused by the time
    // its command is sent.
    if (control == nullptr || !control->IsReachable()) return nullptr;
    if (control->AcceptsFocus()) control->TakeFocus();
    return control->SetSelectionByUser(index) ? control : nullptr;
}

}  // namespace

// The cast yields null for a component of another backend, and every driver entry point treats
// that null as "nothing to do".
CLxHeadlessComponentImp* CLxHeadlessDriver::Headless(ILxComponentImp* component) {
    return dynamic_cast<CLxHeadlessComponentImp*>(component);
}

CLxHeadlessWindowImp* CLxHeadlessDriver::Headless(ILxWindowImp* window) {
    return dynamic_cast<CLxHeadlessWindowImp*>(window);
}

void CLxHeadlessDriver::Reset() { World().Reset(); }

void CLxHeadlessDriver::OnScriptFault(std::function<void(const std::string&)> handler) {
    World().onFailure = std::move(handler);
}

uint64_t CLxHeadlessDriver::Now() const { return World().Now(); }

// Delivers at most `limit` posts; true as soon as the queue runs dry, otherwise true only if
// nothing is left after the last one, so posts that keep re-posting make it return false.
bool CLxHeadlessDriver::RunPending(size_t limit) {
    for (size_t done = 0; done < limit; ++done) {
        if (!World().DeliverNextPost()) return true;
    }
    return World().PendingPosts() == 0;
}

// The target is fixed before anything runs, so handlers that read the clock cannot move it;
// pending posts are drained, then each tick the world delivers up to the target is followed by
// draining the posts it caused, and the clock ends exactly at the target.
void CLxHeadlessDriver::AdvanceClock(uint64_t milliseconds) {
    const uint64_t target = World().Now() + milliseconds;
    RunPending();
    while (World().DeliverNextTick(target)) RunPending();
    World().SetNow(target);
}

size_t CLxHeadlessDriver::PendingPosts() const { return World().PendingPosts(); }
size_t CLxHeadlessDriver::TimerCount() const { return World().TimerCount(); }

void CLxHeadlessDriver::QueueLoopStep(std::function<void()> step) {
    World().loopSteps.push_back(std::move(step));
}

CLxHeadlessApplicationImp* CLxHeadlessDriver::Application() const { return World().application; }

// Asks the application to quit with code 0; with no application this does nothing.
void CLxHeadlessDriver::Shutdown() {
    if (World().application) World().application->Quit(0);
}

std::vector<CLxHeadlessWindowImp*> CLxHeadlessDriver::Windows() const { return World().windows; }

CLxHeadlessWindowImp* CLxHeadlessDriver::ActiveWindow() const { return World().active; }

// Hidden, detached or non-headless windows cannot be activated; a window is raised before it
// becomes the world's active window.
void CLxHeadlessDriver::Activate(ILxWindowImp* window) {
    CLxHeadlessWindowImp* headless = Headless(window);
    if (headless == nullptr || headless->IsDetached() || !headless->IsShown()) return;
    headless->BringToFront();
    World().Activate(headless);
}

// Only sends the close-box event to the window's owner; the window stays unless that owner's
// handling closes it.
void CLxHeadlessDriver::CloseBox(ILxWindowImp* window) {
    CLxHeadlessWindowImp* headless = Headless(window);
    if (headless == nullptr) return;
    LxPlatformEvent event;
    event.type = kLxMsgCloseBox;
    headless->Deliver(event);
}

void CLxHeadlessDriver::ResizeWindow(ILxWindowImp* window, LxSize outerSize) {
    if (CLxHeadlessWindowImp* headless = Headless(window)) headless->ResizeByUser(outerSize);
}

void CLxHeadlessDriver::SetWorkArea(const LxRect& workArea) { World().workArea = workArea; }

void CLxHeadlessDriver::ChangeDisplay(const LxRect& workArea) {
    World().workArea = workArea;
    // Iterates over a copy because a display-change handler may open or close windows and so
    // change the world's list.
    for (CLxHeadlessWindowImp* window : std::vector<CLxHeadlessWindowImp*>(World().windows)) {
        LxPlatformEvent event;
        event.type = kLxMsgDisplayChanged;
        window->Deliver(event);
    }
}

// Injects one mouse event as the platform would: capture redirection, drag promotion, then
// activation and focus on a press. Returns false for a non-headless or unreachable target.
bool CLxHeadlessDriver::Mouse(ILxComponentImp* component, LxPoint point, int32_t action,
                              int32_t button, uint8_t modifiers) {
    CLxHeadlessComponentImp* target = Headless(component);
    if (target == nullptr) return false;
    CLxHeadlessComponentImp* capture = World().capture;
    if (capture && capture != target) {
        // The capture holder gets every mouse event, at the same place on the screen.
        point = capture->ScreenToComponent(target->ComponentToScreen(point));
        target = capture;
    }
    // A move while the target holds the capture is reported as a drag.
    if (action == kLxMouseMove && World().capture == target) action = kLxMouseDrag;
    // Checked after redirection, so an unreachable capture holder gets nothing and the call
    // returns false.
    if (!target->IsReachable()) return false;
    // On a press the window is activated and the control focused before the event is delivered, so
    // the handler already sees the new focus.
    if (action == kLxMouseDown) {
        CLxHeadlessWindowImp* window = target->Window();
        if (window && window->IsShown() && World().active != window) {
            window->BringToFront();
            World().Activate(window);
        }
        if (target->AcceptsFocus()) target->TakeFocus();
    }
    // The world keeps the last pointer position in screen coordinates.
    World().mouse = target->ComponentToScreen(point);
    LxPlatformEvent event;
    event.type = kLxMsgMouse;
    event.kind = LxEventKind::Mouse;
    event.mouse = {action, button, point, modifiers};
    target->Deliver(event);
    return true;
}

bool CLxHeadlessDriver::MouseDown(ILxComponentImp* component, LxPoint point, int32_t button,
                                  uint8_t modifiers) {
    return Mouse(component, point, kLxMouseDown, button, modifiers);
}

bool CLxHeadlessDriver::MouseUp(ILxComponentImp* component, LxPoint point, int32_t button,
                                uint8_t modifiers) {
    return Mouse(component, point, kLxMouseUp, button, modifiers);
}

bool CLxHeadlessDriver::MouseMove(ILxComponentImp* component, LxPoint point, uint8_t modifiers) {
    return Mouse(component, point, kLxMouseMove, kLxButtonNone, modifiers);
}

// Commands travel through the window's focus dispatch; a control outside any window gets the event
// directly.
bool CLxHeadlessDriver::SendCommand(CLxHeadlessComponentImp* control, LxPlatformEvent& event) {
    CLxHeadlessWindowImp* window = control->Window();
    if (window == nullptr) return control->Deliver(event);
    return window->DeliverToFocus(event);
}

// Presses and releases at the centre (80x20 gives (40,10)). If a mouse handler detached the
// control, no command follows; a check box or radio button changes its state before its command,
// so the handler reads the new state.
bool CLxHeadlessDriver::Click(ILxComponentImp* component) {
    CLxHeadlessComponentImp* control = Headless(component);
    if (control == nullptr || !control->IsReachable()) return false;
    const LxPoint middle{control->Size().width / 2, control->Size().height / 2};
    MouseDown(control, middle);
    MouseUp(control, middle);
    if (control->IsDetached()) return true;
    const int32_t kind = control->Kind();
    if (kind == kLxKindCheckbox || kind == kLxKindRadioButton) control->SetCheckedByUser();
    if (IsPushButton(kind) || kind == kLxKindCheckbox || kind == kLxKindRadioButton) {
        LxPlatformEvent event = ControlCommand(LxEventKind::Command, control->Id());
        SendCommand(control, event);
    }
    return true;
}

CLxHeadlessComponentImp* CLxHeadlessDriver::ComponentAt(ILxWindowImp* window,
                                                        LxPoint clientPoint) const {
    CLxHeadlessWindowImp* headless = Headless(window);
    return headless ? headless->HitTest(clientPoint) : nullptr;
}

bool CLxHeadlessDriver::KeyToFocus(CLxHeadlessWindowImp* window, const LxKeyEvent& key, bool edit) {
    CLxHeadlessComponentImp* focus = window->Focus();
    // A key the focused control acts on itself stays with it, as a native control keeps it:
    // no handler sees it.
    const bool kept =
        focus != nullptr && !focus->IsDetached() && LxControlKeepsKey(focus->Kind(), key.key);
    bool handled = false;
    if (!kept) {
        LxPlatformEvent event;
        event.type = kLxMsgKey;
        event.kind = LxEventKind::Key;
        event.key = key;
        handled = window->DeliverToFocus(event);
        // Focus is read again because the key handler may have moved or removed it.
        focus = window->Focus();
    }
    // A handled key never edits text; editing also needs the caller's permission and a live
    // focused control.
    if (handled || !edit || focus == nullptr || focus->IsDetached()) return handled || kept;
    // When the control made no edit, the result is whether it kept the key.
    if (!focus->EditText(key)) return kept;
    // An edit is announced as a command carrying the edited control's id, sent through the focus
    // dispatch like other commands.
    LxPlatformEvent changed;
    changed.type = kLxMsgCommand;
    changed.kind = LxEventKind::Command;
    changed.command.id = focus->Id();
    window->DeliverToFocus(changed);
    return true;
}

// A key that matches a menu-bar accelerator becomes that menu command and goes no further;
// otherwise a press goes to the focus, possibly followed by the character it produces.
bool CLxHeadlessDriver::PressKey(int32_t key, uint8_t modifiers) {
    CLxHeadlessWindowImp* window = World().active;
    if (window == nullptr) return false;
    if (window->menuBar) {
        const int32_t command =
            window->menuBar->CommandForAccelerator(LxAcceleratorCode(key, modifiers));
        if (command != 0) {
            LxPlatformEvent event = ControlCommand(LxEventKind::Command, command);
            window->DeliverToFocus(event);
            return true;
        }
    }
    const char16_t character = PlatformKeyCharacter(key);
    // Backspace and Delete edit on the press; the other keys' characters follow it.
    const bool editsOnPress = key == kLxKeyBackspace || key == kLxKeyDelete || key == kLxKeySpace;
    const LxKeyEvent press{character, key, modifiers};
    KeyToFocus(window, press, editsOnPress);
    LxKeyEvent typed;
    // Only the character that follows Return may edit text; the other follow-up characters reach
    // handlers but never the control's text.
    if (LxCharacterAfterKey(press, &typed)) KeyToFocus(window, typed, key == kLxKeyReturn);
    return true;
}

// Control characters are turned into key presses so they take the accelerator and keep-key path of
// real keys; both '\r' and '\n' become Return.
bool CLxHeadlessDriver::TypeCharacter(char16_t character, uint8_t modifiers) {
    switch (character) {
        case u' ':
            return PressKey(kLxKeySpace, modifiers);
        case u'\t':
            return PressKey(kLxKeyTab, modifiers);
        case u'\r':
        case u'\n':
            return PressKey(kLxKeyReturn, modifiers);
        case 8:
            return PressKey(kLxKeyBackspace, modifiers);
        case 27:
            return PressKey(kLxKeyEscape, modifiers);
        default:
            break;
    }
    CLxHeadlessWindowImp* window = World().active;
    if (window == nullptr) return false;
    if (window->menuBar) {
        const int32_t command = window->menuBar->CommandForAccelerator(
            LxAcceleratorCode(AcceleratorKeyOf(character), modifiers));
        if (command != 0) {
            LxPlatformEvent event = ControlCommand(LxEventKind::Command, command);
            window->DeliverToFocus(event);
            return true;
        }
    }
    // Other characters go to the focus as a character with no key, and may edit text.
    KeyToFocus(window, {character, kLxKeyNone, modifiers}, true);
    return true;
}

// Types one UTF-16 unit at a time, so a surrogate pair is sent as two characters; it stops at the
// first refused unit (no active window), leaving earlier units typed.
bool CLxHeadlessDriver::TypeText(const std::u16string& text) {
    for (char16_t unit : text) {
        if (!TypeCharacter(unit)) return false;
    }
    return true;
}

bool CLxHeadlessDriver::ChooseMenuItem(ILxWindowImp* window, int32_t command) {
    CLxHeadlessWindowImp* headless = Headless(window);
    if (headless == nullptr || headless->menuBar == nullptr) return false;
    // Menu status is refreshed first so the enabled flag tested below is current; disabled items
    // and submenu headers cannot be chosen.
    headless->menuBar->UpdateStatus();
    const HeadlessMenuItem* item = headless->menuBar->Find(command);
    if (item == nullptr || !item->enabled || item->submenu) return false;
    LxPlatformEvent event = ControlCommand(LxEventKind::Command, command);
    headless->DeliverToFocus(event);
    return true;
}

bool CLxHeadlessDriver::PressToolbarButton(ILxWindowImp* window, int32_t command) {
    CLxHeadlessWindowImp* headless = Headless(window);
    if (headless == nullptr) return false;
    // Hidden tool bars are skipped; the first matching non-separator button decides, so a disabled
    // match returns false without looking at later bars.
    for (CLxHeadlessToolbarImp* bar : headless->toolbars) {
        if (!bar->IsShown()) continue;
        for (const HeadlessToolButton& button : bar->Buttons()) {
            if (button.separator || button.command != command) continue;
            if (!button.enabled) return false;
            LxPlatformEvent event = ControlCommand(LxEventKind::Command, command);
            headless->DeliverToFocus(event);
            return true;
        }
    }
    return false;
}

bool CLxHeadlessDriver::SelectRow(ILxComponentImp* list, int32_t row) {
    CLxHeadlessComponentImp* control = UserSelects(Headless(list), row);
    if (control == nullptr) return false;
    LxPlatformEvent event = ControlCommand(LxEventKind::ListboxCommand, control->Id());
    // The event carries the row the user selected.
    event.command.row = row;
    SendCommand(control, event);
    return true;
}

bool CLxHeadlessDriver::DoubleClickRow(ILxComponentImp* list, int32_t row) {
    CLxHeadlessComponentImp* control = UserSelects(Headless(list), row);
    if (control == nullptr) return false;
    // A double click reports itself, then the selection it leaves.
    for (int32_t flag : {1, 0}) {
        LxPlatformEvent event = ControlCommand(LxEventKind::ListboxCommand, control->Id());
        event.command.doubleClick = flag;
        event.command.row = row;
        SendCommand(control, event);
        if (control->IsDetached()) break;
    }
    return true;
}

bool CLxHeadlessDriver::ChooseItem(ILxComponentImp* popup, int32_t index) {
    CLxHeadlessComponentImp* control = UserSelects(Headless(popup), index);
    if (control == nullptr) return false;
    LxPlatformEvent event = ControlCommand(LxEventKind::Command, control->Id());
    SendCommand(control, event);
    return true;
}

bool CLxHeadlessDriver::Scroll(ILxComponentImp* bar, int32_t action, int32_t position) {
    CLxHeadlessComponentImp* control = Headless(bar);
    if (control == nullptr || !control->IsReachable()) return false;
    if (control->Kind() != kLxKindScrollbar && control->Kind() != kLxKindSlider) return false;
    // The control stores Clamp(position), and the event reports that stored value rather than the
    // requested position.
    control->SetValueByUser(position);
    LxPlatformEvent event = ControlCommand(LxEventKind::ScrollCommand, control->Id());
    event.command.scrollAction = action;
    event.command.scrollPosition = control->Value();
    SendCommand(control, event);
    return true;
}

int32_t CLxHeadlessDriver::DropFiles(ILxComponentImp* target, const std::vector<std::string>& paths,
                                     LxPoint point, int32_t allowed) {
    CLxHeadlessComponentImp* component = Headless(target);
    if (component == nullptr) return kLxDropNone;
    // A file drop carries only paths and no data flavours; DropData below builds the opposite.
    CLxHeadlessDragImp drag(paths, {}, allowed);
    return LxHeadlessDropOn(*component, drag, point);
}

int32_t CLxHeadlessDriver::DropData(ILxComponentImp* target, const HeadlessFlavours& flavours,
                                    LxPoint point, int32_t allowed) {
    CLxHeadlessComponentImp* component = Headless(target);
    if (component == nullptr) return kLxDropNone;
    CLxHeadlessDragImp drag({}, flavours, allowed);
    return LxHeadlessDropOn(*component, drag, point);
}

void CLxHeadlessDriver::DropNextDragOn(ILxComponentImp* target) {
    // The target is retained so it stays alive until the next drag uses it; each call queues one
    // more target.
    World().dragTargets.push_back(CLxRef<CLxHeadlessComponentImp>::Retain(Headless(target)));
}

const std::vector<HeadlessDragStarted>& CLxHeadlessDriver::DragsStarted() const {
    return World().dragsStarted;
}

void CLxHeadlessDriver::AnswerAlert(LxAlertAnswer answer) {
    // Each call queues one answer for an alert the code shows later.
    World().alertAnswers.push_back(answer);
}

const std::vector<HeadlessAlertShown>& CLxHeadlessDriver::AlertsShown() const {
    return World().alertsShown;
}

void CLxHeadlessDriver::AnswerFileDialog(const std::string& path) {
    World().fileAnswers.push_back(path);
}

// An empty answer stands for the user cancelling the file dialog.
void CLxHeadlessDriver::CancelFileDialog() { World().fileAnswers.push_back(std::nullopt); }

const std::vector<LxFileDialogRequest>& CLxHeadlessDriver::FileDialogsShown() const {
    return World().fileDialogsShown;
}

void CLxHeadlessDriver::AnswerFolderChooser(std::optional<std::string> folder) {
    World().folderAnswers.push_back(std::move(folder));
}

void CLxHeadlessDriver::ChooseInContextMenu(int32_t command) {
    World().contextMenuAnswers.push_back(command);
}

const std::vector<std::vector<int32_t>>& CLxHeadlessDriver::ContextMenusShown() const {
    return World().contextMenusShown;
}

std::vector<uint32_t> CLxHeadlessDriver::ClipboardFormats() const {
    std::vector<uint32_t> formats;
    // Lists every format currently on the clipboard.
    for (const auto& [format, data] : World().scrap) formats.push_back(format);
    return formats;
}

std::optional<std::vector<uint8_t>> CLxHeadlessDriver::ClipboardData(uint32_t format) const {
    auto it = World().scrap.find(format);
    // A format that is absent gives no value, unlike one that is present with empty data.
    if (it == World().scrap.end()) return std::nullopt;
    return it->second;
}

// Replaces the whole clipboard, dropping formats not in `flavours`.
void CLxHeadlessDriver::SetClipboard(const HeadlessFlavours& flavours) { World().scrap = flavours; }

CLxHeadlessMenuBarImp* CLxHeadlessDriver::MenuBarOf(ILxWindowImp* window) const {
    CLxHeadlessWindowImp* headless = Headless(window);
    return headless ? headless->menuBar : nullptr;
}

std::vector<CLxHeadlessToolbarImp*> CLxHeadlessDriver::ToolbarsOf(ILxWindowImp* window) const {
    CLxHeadlessWindowImp* headless = Headless(window);
    return headless ? headless->toolbars : std::vector<CLxHeadlessToolbarImp*>{};
}

void CLxHeadlessDriver::AnswerColourChooser(std::optional<CLxColor> colour) {
    World().colourAnswers.push_back(std::move(colour));
}

int CLxHeadlessDriver::Beeps() const { return World().beeps; }

int32_t CLxHeadlessDriver::Cursor() const { return World().cursor; }
bool CLxHeadlessDriver::PointerShown() const { return World().pointerShown; }

// Renders the component into a fresh offscreen context and returns it so the caller can inspect
// what was drawn; null when the target is detached or yields no context.
std::unique_ptr<ILxGraphicsContextImp> CLxHeadlessDriver::Paint(ILxComponentImp* component) {
    CLxHeadlessComponentImp* target = Headless(component);
    if (target == nullptr || target->IsDetached()) return nullptr;
    std::unique_ptr<ILxGraphicsContextImp> context = target->CreateOffscreenContext();
    if (!context) return nullptr;
    LxPlatformEvent event;
    event.kind = LxEventKind::Paint;
    event.context = context.get();
    // The paint rectangle is the whole component in its own coordinates.
    event.paintRect = {0, 0, target->Size().width, target->Size().height};
    target->Deliver(event);
    return context;
}

void CLxHeadlessDriver::SetBookFolder(const std::string& folder) { World().bookFolder = folder; }

void CLxHeadlessDriver::SetBookTitleReader(
    std::function<bool(const std::string&, CLxString*)> reader) {
    World().bookTitleReader = std::move(reader);
}
