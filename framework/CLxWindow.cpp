/** @file CLxWindow.cpp
 ** Windows: the native frame, the client-area layout, and the close protocol. **/
#include "CLxWindow.h"

#include "CLxApplication.h"
#include "CLxCommand.h"
#include "CLxGlobalVars.h"
#include "CLxMessageHandlerChain.h"
#include "CLxWindowBars.h"

namespace {

// The window command that closes the window it reaches.
constexpr int32_t kCloseCommand = 13;

}  // namespace

// Sits in the application's chain: every type 9 the application sees updates the status of
// the window's controls, and passes on.
class CLxWindow::MenuChangeHandler : public ILxMessageHandler {
public:
    explicit MenuChangeHandler(CLxWindow& window) : m_window(window) {}
    bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
        if (type == kLxMsgMenusChanged) m_window.UpdateStatus();
        return false;
    }

private:
    // Stays valid because the window's destructor takes this handler out of the application's
    // chain before the window goes.
    CLxWindow& m_window;
};

// The container starts without its imp; AttachImp below supplies the native frame once it exists.
CLxWindow::CLxWindow(const LxWindowDesc& desc, CLxWindow* ownerWindow)
    : CLxContainer(DeferImp{}, 0, nullptr),
      m_ownerWindow(ownerWindow),
      m_application(CLxGlobalVars::Get().Application()),
      m_floating(desc.floating) {
    m_windowImp =
        ILxWindowImp::Create(desc, this, ownerWindow ? ownerWindow->WindowImp() : nullptr);
    AttachImp(m_windowImp);
    // With owns set the window's chain deletes the handler. Handlers added later are asked before
    // it, so they can intercept 26 or 9 first.
    AddHandler(new StandardHandler(*this), true);
    // Without a registered application the window joins no list and gets no MenuChangeHandler, so
    // StandardHandler updates the status on type 9 itself.
    if (m_application) {
        m_application->Windows().Add(this);
        m_menuChangeHandler = new MenuChangeHandler(*this);
        // Owned by the application's chain; RemoveHandler in the destructor deletes it.
        m_application->AddHandler(m_menuChangeHandler, true);
    }
}

CLxWindow::~CLxWindow() {
    // Forget, not Remove, so no other window is activated and this one is asked nothing while it
    // is being destroyed.
    CWindowController::Shared().Forget(this);
    // Leaves the list while the window is still whole; the base destructor then finds no list and
    // does nothing.
    if (List()) List()->Remove(this);
    if (m_application && m_menuChangeHandler) m_application->RemoveHandler(m_menuChangeHandler);
}

ILxMessageTarget& CLxWindow::WindowTarget() { return *this; }

bool CLxWindow::CanBePlaced() const { return false; }
CLxWindow* CLxWindow::Window() { return this; }
void CLxWindow::SizeWishesChanged() {}

// Showing goes through the stack, which activates the window; hiding a stacked window lets the
// stack activate the next one; an unstacked window is just hidden.
void CLxWindow::Show(bool shown) {
    CWindowController& stack = CWindowController::Shared();
    if (shown) {
        stack.BringToFront(this);
    } else if (stack.Contains(this)) {
        stack.Remove(this);
    } else if (m_windowImp) {
        m_windowImp->Show(false);
    }
}

LxSize CLxWindow::Size() const { return ClientBounds().Size(); }
LxSize CLxWindow::Extent() const { return Size(); }

void CLxWindow::LayoutWindow() { DoLayout(); }

bool CLxWindow::IsShown() const { return m_windowImp && m_windowImp->IsShown(); }
CLxString CLxWindow::Title() const { return m_windowImp ? m_windowImp->Title() : CLxString(); }

void CLxWindow::SetTitle(const CLxString& title) {
    if (m_windowImp) m_windowImp->SetTitle(title);
}

void CLxWindow::ShowAndActivate() { CWindowController::Shared().BringToFront(this); }

void CLxWindow::BringToFront() {
    if (m_windowImp) m_windowImp->BringToFront();
}

LxRect CLxWindow::OuterBounds() const {
    return m_windowImp ? m_windowImp->OuterBounds() : LxRect{};
}
LxRect CLxWindow::ClientBounds() const {
    return m_windowImp ? m_windowImp->ClientBounds() : LxRect{};
}

void CLxWindow::Close() {
    // A second Close before the deferred deletion runs returns here, so the window is never
    // deleted twice.
    if (m_closing) return;
    m_closing = true;
    // Hidden first, so the next window in the stack is active before this one is deleted.
    Show(false);
    AfterDelivery(this, [](CLxComponent* component) {
        auto* window = static_cast<CLxWindow*>(component);
        // The owner is read before the delete, since nothing of the window may be touched
        // afterwards.
        ILxMessageTarget* owner = window->Chain().Parent();
        delete window;
        if (owner) owner->SendMessage(kLxMsgWindowClosed, nullptr);
    });
}

bool CLxWindow::UpdateCommand(CLxCommand& command) {
    // Other ids return false so the rest of the chain decides on them.
    if (command.id != kCloseCommand) return false;
    command.enabled = true;
    return true;
}

bool CLxWindow::DoCommand(CLxCommand& command) {
    if (command.id != kCloseCommand) return false;
    // Sent through the window's own chain rather than calling Close, so a handler added after
    // StandardHandler can answer 26 first and keep the window open.
    SendMessage(kLxMsgCloseBox, nullptr);
    return true;
}

bool CLxWindow::StandardHandler::HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) {
    switch (type) {
        case kLxMsgMenusChanged:
            // Passed on to the application, whose type 9 updates every window, this one too.
            if (m_window.Application() == nullptr) m_window.UpdateStatus();
            // Returns false so the message still bubbles on to the parents.
            return false;
        case kLxMsgDisplayChanged:
            if (m_window.WindowImp()) m_window.WindowImp()->MoveInsideWorkArea();
            return true;
        case kLxMsgCloseBox:
            m_window.Close();
            return true;
        case kLxMsgCloseCancelled: {
            ILxMessageTarget* owner = m_window.Chain().Parent();
            // The result is the owner's answer; with no owner the refusal counts as unhandled.
            return owner && owner->SendMessage(kLxMsgCloseCancelled, nullptr);
        }
        default:
            return false;
    }
}
