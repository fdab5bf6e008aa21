/** @file CFolianWindow.cpp
 ** The document window: its parts, layout, zoom, normal font, title and window messages. **/
#include "CFolianWindow.h"

#include <algorithm>

#include "CBookInfoEditor.h"
#include "CBookMaker.h"
#include "CFolianApplication.h"
#include "CFolianDialogCommands.h"
#include "CFolianFindWindow.h"
#include "CFolianGutter.h"
#include "CFolianInsertCommands.h"
#include "CFolianPrefsManager.h"
#include "CFolianRichText.h"
#include "CLxApplication.h"
#include "CLxColor.h"
#include "CLxCommand.h"
#include "CLxCommandHandler.h"
#include "CLxCustomControl.h"
#include "CLxFile.h"
#include "CLxFileDropper.h"
#include "CLxGlobalVars.h"
#include "CLxLocalStringManager.h"
#include "CLxMessage.h"
#include "CLxMessageHandlerChain.h"
#include "CLxProgressbar.h"
#include "CLxWindowBars.h"
#include "FolianCommands.h"
#include "FolianDocumentCommands.h"
#include "FolianMenus.h"
#include "ILxDragImp.h"
#include "ILxGraphicsContextImp.h"
#include "ILxImageImp.h"
#include "ILxSystemImp.h"
#include "LxMessageTypes.h"
#include "LxResources.h"
#include "LxRichTextHandler.h"
#include "LxStringIds.h"
#include "LxUtf8.h"

namespace {

constexpr int16_t kMsgRefreshView = 54;
constexpr int16_t kMsgRepaintAll = 23;
constexpr int16_t kMsgSwallowed = 58;
constexpr int16_t kMsgCloseRequest = 72;
// Posted to the window itself: lay it out.
constexpr int16_t kMsgLayout = 1002;
// Posted to the window itself: show the document's state in the title, menus and tool bar.
constexpr int16_t kMsgRefresh = 1003;
constexpr int32_t kCaretBlinkMs = 500;
const CLxColor kFillColour(0x40, 0x40, 0x40);
const CLxColor kToolbarMask(255, 0, 255);
constexpr int32_t kDefaultHeight = 600;

LxWindowDesc DescFor() {
    LxWindowDesc desc;
    desc.className = CFolianWindow::kClassName;
    desc.initialSize = {400, 500};
    return desc;
}

int32_t PlatformId() {
    ILxSystemImp* system = CLxGlobalVars::Get().System();
    return system ? system->PlatformId() : 0;
}

// The part of the window right of its columns, when the window is wider than they are.
class FillArea : public CLxCustomControl {
public:
    explicit FillArea(CLxContainer* parent) : CLxCustomControl(0, parent) {}
    void Draw(ILxGraphicsContextImp& context, const LxRect& area) override {
        context.SetPenColour(kFillColour);
        context.SetBackgroundColour(kFillColour);
        context.FillRect(area);
    }
};

// Files of the editor's types dropped on the document open as by message 18. Every other drag
// (text, a picture file) is left to the document view, which inserts it.
class DocumentFileDropper : public CLxFileDropper {
public:
    using CLxFileDropper::CLxFileDropper;
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override {
        if (type != kLxMsgDragEnter && type != kLxMsgDragOver && type != kLxMsgDrop) return false;
        auto* drag = dynamic_cast<CLxDragMessage*>(message);
        if (drag == nullptr || drag->Drag() == nullptr) return false;
        bool ours = false;
        for (int32_t i = 0; i < drag->Drag()->FileCount() && !ours; ++i)
            ours = Accepts(drag->Drag()->FilePath(i));
        return ours && CLxFileDropper::HandleMessage(type, message, rest);
    }

protected:
    ~DocumentFileDropper() override = default;
};

}  // namespace

// On the document view, asked first: after a key, a mouse press or a command has done its work
// in the view, the window's title, menus and tool bar are brought up to date once the loop is
// free again (a burst of typed keys costs one refresh).
class CFolianWindow::ViewWatcher : public ILxMessageHandler {
public:
    explicit ViewWatcher(CFolianWindow& window) : m_window(window) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override {
        const bool watched = type == kLxMsgKey || type == kLxMsgCommand ||
                             (type == kLxMsgMouse && message &&
                              static_cast<CLxMouseMessage*>(message)->action == kLxMouseUp);
        if (!watched) return false;
        CFolianWindow& window = m_window;
        const bool handled = rest.SendMessage(type, message);
        // A style or paragraph command changes how the text looks without moving the caret.
        if (type == kLxMsgCommand && handled && window.m_view) window.m_view->InvalidateAll();
        window.RequestRefresh();
        return handled;
    }

private:
    CFolianWindow& m_window;
};

// The Search commands (332 to 341), answered by the find window's handler for this window's
// document. The find window goes when all windows close, so it is looked up for each message.
class CFolianWindow::SearchForwarder : public ILxMessageHandler {
public:
    explicit SearchForwarder(CFolianApplication& application) : m_application(application) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override {
        CFolianFindWindow* find = m_application.FindWindow();
        return find && find->CommandHandler().HandleMessage(type, message, rest);
    }

private:
    CFolianApplication& m_application;
};

// The window's own messages: 9, 21, 22, 23, 26, 58, and the scroll bar.
class CFolianWindow::WindowHandler : public ILxMessageHandler {
public:
    explicit WindowHandler(CFolianWindow& window) : m_window(window) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

private:
    CFolianWindow& m_window;
};

// Menu titles, zoom, normal font size, the scroll bar.
class CFolianWindow::ViewCommands : public CLxCommandHandler {
public:
    explicit ViewCommands(CFolianWindow& window) {
        CFolianWindow* w = &window;
        for (int32_t title : {kCmdSearchMenu, kCmdViewMenu, kCmdBookMenu, kCmdFontMenu,
                              kCmdStyleMenu, kCmdParagraphMenu, kCmdCreateHeadingMenu})
            Add(title, nullptr);
        AddRange(
            kCmdZoom1, kCmdZoom4,
            [w](CLxCommand& command) { w->SetZoom(command.id - kCmdViewMenu); },
            [w](CLxCommand& command) {
                command.enabled = true;
                command.checked = w->Zoom() == command.id - kCmdViewMenu;
            });
        Add(
            kCmdNormalFontSmall, [w](CLxCommand&) { w->SetLargeNormalFont(false); },
            [w](CLxCommand& command) {
                command.enabled = true;
                command.checked = !w->LargeNormalFont();
            });
        Add(
            kCmdNormalFontLarge, [w](CLxCommand&) { w->SetLargeNormalFont(true); },
            [w](CLxCommand& command) {
                command.enabled = true;
                command.checked = w->LargeNormalFont();
            });
        Add(kScrollbarId, [w](CLxCommand&) { w->ScrollTo(w->m_scrollbar->Value()); });
    }
};

CFolianWindow::CFolianWindow(CFolianApplication& application, const std::string& path,
                             const LxRect* bounds)
    : CLxWindow(DescFor()), m_application(application) {
    BuildMenus();
    BuildToolbar();

    m_scrollbar = new CLxScrollbar(kScrollbarId, this);
    AddChild(m_scrollbar);
    m_view = new CFolianRichText(kViewId, this);
    AddChild(m_view);
    auto* gutter = new CFolianGutter(this);
    AddChild(gutter);
    gutter->SetView(m_view);
    m_gutter = gutter;
    m_fill = new FillArea(this);
    AddChild(m_fill);
    // Measured once: asking a native control its natural size during a layout would make the
    // toolkit lay the whole window out again.
    m_gutterWidth = m_gutter->PreferredSize().width;
    m_barWidth = m_scrollbar->PreferredSize().width;

    m_view->AddHandler(new CFolianEditCommands(*m_view), true);
    m_view->AddHandler(new CFolianStyleCommands(*m_view), true);
    m_view->AddHandler(new CFolianParagraphCommands(*m_view), true);
    CBookInfoEditor::Install(*m_view);
    m_view->SetView(&m_viewState);
    // The scroll bar follows the view (typing past the bottom, dragging a selection).
    m_view->SetScrollListener([this] { UpdateScrollRange(); });

    CFolianPrefsManager* prefs = application.PrefsManager();
    m_zoom = prefs ? prefs->DefaultZoom() : kFolianDefaultZoom;
    m_view->SetMagnification(m_zoom);
    m_view->SetLargeBaseFont(prefs && prefs->DefaultNormalFontSize() == 1);
    m_viewState.textWidth = kScreenWidth * m_zoom;
    FolianSetFont(*m_view, 0, 0, FolianFontKind::Normal);

    m_listenerKey = m_view->AddListener([this](CFolianRichText&, int32_t) { RequestRefresh(); });
    if (!path.empty()) m_view->OpenFile(path);

    m_dropper = new DocumentFileDropper(&application);
    for (const char* extension : kFolianOpenExtensions) m_dropper->AddExtension(extension);
    m_view->SetDragHandler(m_dropper);
    m_dropper->Release();

    m_view->AddHandler(new ViewWatcher(*this), true);
    AddHandler(new SearchForwarder(application), true);
    AddHandler(new CBookCommands([this] { return m_view; }, WindowImp()), true);
    AddHandler(new CFolianDialogCommands(*this, *m_view), true);
    AddHandler(new CFolianInsertCommands(*m_view, this), true);
    AddHandler(new ViewCommands(*this), true);
    AddHandler(new WindowHandler(*this), true);

    ApplySizeLimits();
    const LxSize minimum = MinimumSize();
    if (bounds) {
        SetBounds(*bounds);
    } else {
        const LxRect outer = OuterBounds();
        const LxRect client = ClientBounds();
        SetSize(
            {minimum.width + (outer.width - client.width), std::max(outer.height, kDefaultHeight)});
    }
    UpdateTitle();
    SendMessage(kLxMsgMenusChanged, nullptr);
}

CFolianWindow::~CFolianWindow() {
    // However the window goes, the inspector and the find window let go of its document.
    m_application.DocumentClosing(this);
    if (m_view) m_view->RemoveListener(m_listenerKey);
    // The children go in the order they were added, the view before the gutter that follows it.
    if (auto* gutter = dynamic_cast<CFolianGutter*>(m_gutter)) gutter->SetView(nullptr);
}

std::string CFolianWindow::FilePath() const {
    return m_view && m_view->HasFile() ? m_view->File()->Path() : std::string();
}

bool CFolianWindow::IsUntouchedUntitled() const {
    return IsUntitled() && m_view && m_view->TextLength() == 0 && !IsModified();
}

bool CFolianWindow::IsModified() const { return m_view && m_view->IsModified(); }

bool CFolianWindow::Shows(const std::string& path) const {
    const std::string mine = FilePath();
    if (mine.empty() || path.empty()) return false;
    if (mine == path) return true;
    return CLxFile(mine).IsSameFileAs(path);
}

void CFolianWindow::SetZoom(int32_t zoom) {
    zoom = std::clamp(zoom, 1, kMaxZoom);
    if (zoom == m_zoom) return;
    const int32_t old = m_zoom;
    m_zoom = zoom;
    m_view->SetMagnification(zoom);
    m_viewState.textWidth = kScreenWidth * zoom;
    FolianRefont(*m_view, old);
    ApplySizeLimits();
    const LxSize minimum = MinimumSize();
    const LxRect outer = OuterBounds();
    const LxRect client = ClientBounds();
    const int32_t frameWidth = outer.width - client.width;
    const int32_t frameHeight = outer.height - client.height;
    SetSize({minimum.width + frameWidth, std::max(client.height, minimum.height) + frameHeight});
    if (WindowImp()) WindowImp()->MoveInsideWorkArea();
    LayoutWindow();
    SendMessage(kLxMsgMenusChanged, nullptr);
}

bool CFolianWindow::LargeNormalFont() const { return m_view && m_view->LargeBaseFont(); }

void CFolianWindow::SetLargeNormalFont(bool large) {
    if (large == LargeNormalFont()) return;
    m_view->SetLargeBaseFont(large);
    FolianRefont(*m_view, m_zoom);
    SendMessage(kLxMsgMenusChanged, nullptr);
}

CLxString CFolianWindow::DocumentName() const { return m_view ? m_view->Name() : CLxString(); }

void CFolianWindow::UpdateTitle() {
    CLxString title = DocumentName();
    // The mark of unsaved changes, as desktop editors show it.
    if (IsModified())
        title = CLxString((u"*" + std::u16string(title.Text(), title.Length())).c_str());
    if (Title().Compare(title) != 0) SetTitle(title);
}

void CFolianWindow::AddDocumentHandler(ILxMessageHandler* handler) {
    if (handler) AddHandler(handler, false);
}

void CFolianWindow::RemoveDocumentHandler(ILxMessageHandler* handler) {
    if (handler) RemoveHandler(handler);
}

void CFolianWindow::LayoutWindow() {
    const LxSize client = Size();
    const int32_t gutterWidth = m_gutterWidth;
    const int32_t column = kScreenWidth * m_zoom;
    const int32_t barWidth = m_barWidth;
    if (m_gutter) m_gutter->SetBounds({0, 0, gutterWidth, client.height});
    if (m_view) m_view->SetBounds({gutterWidth, 0, column, client.height});
    if (m_scrollbar) m_scrollbar->SetBounds({gutterWidth + column, 0, barWidth, client.height});
    const int32_t right = gutterWidth + column + barWidth;
    if (m_fill) {
        m_fill->SetBounds({right, 0, std::max(0, client.width - right), client.height});
        m_fill->Show(client.width > right);
    }
    if (m_viewState.visible.width != column || m_viewState.visible.height != client.height) {
        m_viewState.visible.width = column;
        m_viewState.visible.height = client.height;
        if (m_view) {
            m_view->Relayout();
            m_view->InvalidateAll();
        }
    }
}

// A bounds change lays the window out with its own layout, once the toolkit has finished
// placing the window's own parts: placing children while it does so leaves the menu bar
// unpainted.
void CFolianWindow::DoLayout() {
    if (m_layoutPosted) return;
    m_layoutPosted = true;
    PostMessage(kMsgLayout, nullptr);
}

int32_t CFolianWindow::MinimumWidthFor(int32_t zoom, int32_t gutterWidth, int32_t scrollbarWidth,
                                       int32_t platformId) {
    const int32_t column = zoom == 1 ? kZoom1MinimumColumn : kScreenWidth * zoom;
    return gutterWidth + column + scrollbarWidth - (platformId == 1 ? 1 : 0);
}

LxSize CFolianWindow::MinimumSize() {
    const int32_t gutterWidth = m_gutterWidth;
    const int32_t barWidth = m_barWidth;
    return {MinimumWidthFor(m_zoom, gutterWidth, barWidth, PlatformId()), kScreenHeight * m_zoom};
}

LxSize CFolianWindow::MaximumSize() { return {MinimumSize().width, -1}; }

void CFolianWindow::ApplySizeLimits() {
    SetMinimumSize(MinimumSize());
    SetMaximumSize(MaximumSize());
}

void CFolianWindow::RequestRefresh() {
    if (m_refreshPosted || IsClosing()) return;
    m_refreshPosted = true;
    PostMessage(kMsgRefresh, nullptr);
}

void CFolianWindow::ScrollTo(int32_t y) {
    if (m_view) m_view->ScrollTo(y);
}

void CFolianWindow::UpdateScrollRange() {
    if (!m_scrollbar) return;
    const int32_t limit = std::max(0, m_viewState.documentHeight - m_viewState.visible.height);
    int32_t minimum = 0, maximum = 0;
    m_scrollbar->GetRange(&minimum, &maximum);
    if (minimum != 0 || maximum != limit) m_scrollbar->SetRange(0, limit);
    if (m_scrollbar->Value() != m_viewState.visible.y) m_scrollbar->SetValue(m_viewState.visible.y);
}

void CFolianWindow::UpdateStatus() {
    // Every menu change (9) comes here, through the application: the recent-files submenu,
    // the title, the scroll range and the view's own state first, then the bars' status.
    RefreshRecentMenu();
    UpdateTitle();
    UpdateScrollRange();
    if (m_view) m_view->SendMessage(kMsgRefreshView, nullptr);
    CLxWindow::UpdateStatus();
}

void CFolianWindow::BuildMenus() {
    auto menus = std::make_unique<CLxMenuHolder>();
    ILxRecentFiles* recent = m_application.RecentFiles();
    menus->Build(FolianBuildMenus(CLxGlobalVars::Get().Strings(), recent));
    m_menuRecentCount = recent ? recent->Count() : 0;
    m_menuRecentFirst = recent && recent->Count() > 0 ? recent->PathAt(0) : std::string();
    SetMenus(std::move(menus));
}

void CFolianWindow::RefreshRecentMenu() {
    ILxRecentFiles* recent = m_application.RecentFiles();
    const int32_t count = recent ? recent->Count() : 0;
    const std::string first = count > 0 ? recent->PathAt(0) : std::string();
    if (count == m_menuRecentCount && first == m_menuRecentFirst) return;
    Menus()->Build(FolianBuildMenus(CLxGlobalVars::Get().Strings(), recent));
    m_menuRecentCount = count;
    m_menuRecentFirst = first;
}

void CFolianWindow::BuildToolbar() {
    auto toolbar = std::make_unique<CLxToolbarHolder>(*this);
    CLxLocalStringManager* strings = CLxGlobalVars::Get().Strings();
    for (const FolianToolButton& button : FolianToolbarTable()) {
        if (button.image == 0) {
            toolbar->AddSeparator();
            continue;
        }
        const CLxString* tip = strings ? strings->GetString(uint32_t(button.stringId)) : nullptr;
        toolbar->AddButton(button.image - 6001, button.command, tip ? *tip : CLxString());
    }
    std::unique_ptr<ILxImageImp> strip = ILxImageImp::Create();
    const std::span<const uint8_t> png = LxResource(kLxResourceToolbarStrip);
    const bool loaded = strip && !png.empty() && strip->Load(png.data(), png.size());
    toolbar->Build(loaded ? strip.get() : nullptr, kToolbarMask);
    SetToolbar(std::move(toolbar));
}

bool CFolianWindow::WindowHandler::HandleMessage(int16_t type, CLxMessage* message,
                                                 CLxMessageHandlerChain& rest) {
    CFolianWindow& w = m_window;
    switch (type) {
        case kLxMsgActivated:
            // The active document shows its caret, blinking.
            if (w.m_view) {
                w.m_view->TakeFocus();
                w.m_view->StartTimer(0, kCaretBlinkMs, kLxMsgCaretBlink);
            }
            w.m_application.DocumentActivated(&w);
            w.SendMessage(kLxMsgMenusChanged, nullptr);
            return false;
        case kLxMsgDeactivated:
            if (w.m_view) w.m_view->StopTimer(kLxMsgCaretBlink);
            return false;
        case kMsgRepaintAll:
            w.InvalidateAll();
            w.PaintNowWithChildren();
            return true;
        case kLxMsgCloseBox:
            // A document with unsaved changes answers with its save prompt, which finishes
            // (or cancels) the close itself.
            if (w.m_view && w.m_view->SendMessage(kMsgCloseRequest, nullptr)) return true;
            w.m_application.DocumentClosing(&w);
            return false;
        case kMsgSwallowed:
            return true;
        case kMsgRefresh:
            w.m_refreshPosted = false;
            w.SendMessage(kLxMsgMenusChanged, nullptr);
            return true;
        case kMsgLayout:
            w.m_layoutPosted = false;
            w.LayoutWindow();
            return true;
        default:
            (void)message;
            (void)rest;
            return false;
    }
}
