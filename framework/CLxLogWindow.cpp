/** @file CLxLogWindow.cpp
 ** The log window: made on the first report, shown by errors and warnings, its place kept in
 ** the preferences, its lines copied to the clipboard. **/
#include "CLxLogWindow.h"

#include <algorithm>

#include "CLxApplication.h"
#include "CLxCommand.h"
#include "CLxContextMenu.h"
#include "CLxGlobalVars.h"
#include "CLxLogList.h"
#include "CLxMessageHandlerChain.h"
#include "CLxProgressbar.h"
#include "ILxScrapImp.h"
#include "ILxSystemImp.h"
#include "LxControlProperties.h"
#include "LxSystemServices.h"
#include "LxUtf8.h"
#include "LxWindowPosition.h"

namespace {
// Set by Shared and cleared by the destructor, so Existing returns null after DeleteShared.
CLxLogWindow* g_logWindow = nullptr;

// Ids of the scroll bars, commands that only the log window answers.
constexpr int32_t kHorizontalBar = 0x4C10;
constexpr int32_t kVerticalBar = 0x4C11;
// Thickness of the scroll bars.
constexpr int32_t kBarThickness = 16;

// The list's scroll listener: the context is the window given to SetScrollListener, and DoLayout
// ends by updating the scroll bars.
void ScrollbarsChanged(void* window) { static_cast<CLxLogWindow*>(window)->DoLayout(); }
}  // namespace

// The close box hides the window, but for good when the program closes all its windows.
class CLxLogWindow::Handler : public ILxMessageHandler {
public:
    explicit Handler(CLxLogWindow& window) : m_window(window) {}
    // Normally the close box only hides the window and the message is consumed, so it lives on
    // with its lines; while the application closes all windows or quits, it still saves its place
    // but returns false so the window's own handler closes it.
    bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
        if (type != kLxMsgCloseBox) return false;
        if (CLxApplication* application = CLxGlobalVars::Get().Application()) {
            const LxRunState state = application->RunState();
            if (state == LxRunState::ClosingAll || state == LxRunState::Quitting) {
                m_window.HideLog();  // saves the place; the window's own handler closes it
                return false;
            }
        }
        m_window.HideLog();
        return true;
    }

private:
    CLxLogWindow& m_window;
};

CLxLogWindow& CLxLogWindow::Shared() {
    // Made on the first call and kept until DeleteShared.
    if (!g_logWindow) g_logWindow = new CLxLogWindow();
    return *g_logWindow;
}

CLxLogWindow* CLxLogWindow::Existing() { return g_logWindow; }

// The destructor clears g_logWindow and deleting null does nothing, so a second call has no
// effect.
void CLxLogWindow::DeleteShared() { delete g_logWindow; }

namespace {
LxWindowDesc LogWindowDesc() {
    LxWindowDesc desc;
    desc.className = CLxLogWindow::kClassName;
    desc.initialSize = CLxLogWindow::kInitialSize;
    return desc;
}
}  // namespace

CLxLogWindow::CLxLogWindow() : CLxWindow(LogWindowDesc()) {
    CLxString title;
    if (CLxApplication* application = CLxGlobalVars::Get().Application()) {
        title = application->Name();
    }
    // The title is the application's name followed by " Errors", or just "Errors" without a name
    // or an application.
    title.Append(CLxString(title.IsEmpty() ? u"Errors" : u" Errors"));
    SetTitle(title);
    m_list = new CLxLogList(0, this);
    AddChild(m_list);
    m_horizontal = new CLxScrollbar(kHorizontalBar, this);
    AddChild(m_horizontal);
    m_vertical = new CLxScrollbar(kVerticalBar, this);
    AddChild(m_vertical);
    // Keys stay with the list.
    m_horizontal->SetAcceptsFocus(false);
    m_vertical->SetAcceptsFocus(false);
    auto menu = std::make_unique<CLxContextMenu>();
    menu->AddItem(CLxString(u"Copy All as Text"), kLxCmdLogCopyAll);
    menu->AddSeparator();
    menu->AddItem(CLxString(u"Clear"), kLxCmdLogClear);
    m_list->SetContextMenu(std::move(menu));
    m_list->SetScrollListener(ScrollbarsChanged, this);
    AddHandler(new Handler(*this), true);
    SetBounds({0, 0, kInitialSize.width, kInitialSize.height});
}

CLxLogWindow::~CLxLogWindow() {
    if (g_logWindow == this) g_logWindow = nullptr;
}

// Leaves a 16-pixel strip right and bottom for the bars: a 512 x 384 client gives a 496 x 368
// list, the vertical bar at x 496, the horizontal at y 368, and an empty 16 x 16 corner. Each
// control is moved only when its bounds differ.
void CLxLogWindow::DoLayout() {
    const LxRect client = ClientBounds();
    const int32_t width = std::max(client.width - kBarThickness, 0);
    const int32_t height = std::max(client.height - kBarThickness, 0);
    const LxRect listBounds{0, 0, width, height};
    if (m_list->Bounds() != listBounds) m_list->SetBounds(listBounds);
    const LxRect vertical{width, 0, kBarThickness, height};
    if (m_vertical->Bounds() != vertical) m_vertical->SetBounds(vertical);
    const LxRect horizontal{0, height, width, kBarThickness};
    if (m_horizontal->Bounds() != horizontal) m_horizontal->SetBounds(horizontal);
    UpdateScrollbars();
}

namespace {
// Sets a scroll bar's range from 0 and its position, touching the native control only for a
// change.
void SetBar(CLxScrollbar& bar, int32_t maximum, int32_t value) {
    // GetRange's second output is the current maximum; the range is set again only when the
    // minimum is not 0 or the maximum differs.
    int32_t minimum = 0;
    int32_t current = 0;
    bar.GetRange(&minimum, &current);
    if (minimum != 0 || current != maximum) bar.SetRange(0, maximum);
    if (bar.Value() != value) bar.SetValue(value);
}
}  // namespace

void CLxLogWindow::UpdateScrollbars() {
    // The vertical bar ranges over top rows, 0 to LastTopRow; the horizontal over the pixels the
    // content overhangs the list, e.g. 900 - 500 = 400.
    SetBar(*m_vertical, m_list->LastTopRow(), m_list->TopRow());
    SetBar(*m_horizontal, std::max(m_list->ContentWidth() - m_list->Size().width, 0),
           m_list->LeftOffset());
}

void CLxLogWindow::Report(LxLogLevel level, const LxLogPlace* place, const char* text) {
    // Repeats are dropped before any showing. A Message to a hidden window is stored without
    // showing it; errors and warnings show it; a shown window comes to the front for any level.
    if (place && place->repeat) return;
    if (level != LxLogLevel::Message && !IsShown()) {
        ShowLog();
    } else if (IsShown()) {
        CWindowController::Shared().BringToFront(this);
    }
    m_list->Add(level, place, text);
}

void CLxLogWindow::ShowLog() {
    if (IsShown()) {
        CWindowController::Shared().BringToFront(this);
        return;
    }
    // The current origin with the initial size is the fallback; saved preferences may replace it,
    // and the result is kept inside the work area.
    LxRect bounds = OuterBounds();
    bounds.width = kInitialSize.width;
    bounds.height = kInitialSize.height;
    if (IPrefsImp* prefs = CLxGlobalVars::Get().Preferences()) {
        LxLoadWindowPosition(*prefs, kPrefsPrefix, &bounds);
    }
    SetBounds(LxKeepInsideWorkArea(bounds, LxSystemServices().WorkArea()));
    Show(true);
}

void CLxLogWindow::HideLog() {
    // Saving only when shown keeps a second hide from overwriting the saved place with a hidden
    // window's bounds.
    if (!IsShown()) return;
    if (IPrefsImp* prefs = CLxGlobalVars::Get().Preferences()) {
        LxSaveWindowPosition(*prefs, kPrefsPrefix, OuterBounds());
    }
    Show(false);
}

bool CLxLogWindow::CopyAll() {
    const std::u16string text = LxUtf8ToUtf16(m_list->Store().CopyAsText());
    std::unique_ptr<ILxScrapImp> scrap = ILxScrapImp::Create();
    // False when no clipboard object can be made or opened; otherwise the clipboard is emptied
    // first and Put's result returned. 10 UTF-16 units go in as 22 bytes with the terminator.
    if (!scrap || !scrap->Open()) return false;
    scrap->Empty();
    // With its terminating 0, as the text flavour is read elsewhere.
    const bool put = scrap->Put(kLxScrapUnicodeText, text.c_str(),
                                static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t)));
    scrap->Close();
    return put;
}

void CLxLogWindow::Clear() { m_list->Clear(); }

bool CLxLogWindow::UpdateCommand(CLxCommand& command) {
    switch (command.id) {
        case kHorizontalBar:
        case kVerticalBar:
            command.enabled = true;
            return true;
        case kLxCmdLogCopyAll:
        case kLxCmdCopy:
        case kLxCmdLogClear:
            // Copy and Clear are enabled only with at least one row; the dropped notice counts as
            // a row.
            command.enabled = m_list->RowCount() > 0;
            return true;
        default:
            return CLxWindow::UpdateCommand(command);
    }
}

bool CLxLogWindow::DoCommand(CLxCommand& command) {
    switch (command.id) {
        case kHorizontalBar:
            // Scroll bar commands carry the new position for one axis; the other keeps its current
            // offset, and ScrollTo clamps both.
            m_list->ScrollTo(m_list->TopRow(), static_cast<CLxScrollbarCommand&>(command).position);
            return true;
        case kVerticalBar:
            m_list->ScrollTo(static_cast<CLxScrollbarCommand&>(command).position,
                             m_list->LeftOffset());
            return true;
        case kLxCmdLogCopyAll:
        // The edit menu's Copy does the same as Copy All here.
        case kLxCmdCopy:
            CopyAll();
            return true;
        case kLxCmdLogClear:
            Clear();
            return true;
        default:
            return CLxWindow::DoCommand(command);
    }
}
