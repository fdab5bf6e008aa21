/** @file CLxHeadlessWindowImp.cpp
 ** The headless window: showing, activation, focus order, placement on the virtual screen and
 ** the book-folder services. **/
#include "CLxHeadlessWindowImp.h"

#include <unistd.h>

#include <algorithm>

#include "CLxHeadlessMenus.h"
#include "HeadlessWorld.h"
#include "IFileImp.h"
#include "LxHeadlessMetrics.h"

namespace {

// ResizeByUser uses this as the limit on any side whose maximum size is negative.
constexpr int32_t kUnboundedTrack = 10000;

// Depth-first, parent before its children, in the order Children() returns them; the starting
// component itself is not added. Example: a window with children A (which holds A1) and B gives A,
// A1, B.
void CollectFocusOrder(CLxHeadlessComponentImp* component,
                       std::vector<CLxHeadlessComponentImp*>& order) {
    for (CLxHeadlessComponentImp* child : component->Children()) {
        order.push_back(child);
        CollectFocusOrder(child, order);
    }
}

// Case-insensitive suffix test: "x.HDB" matches, and names shorter than four characters never do.
bool EndsWithHdb(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".hdb";
}

}  // namespace

// The window starts hidden at the origin, with the described initial size as its outer bounds. It
// is appended to the back of the world's front-to-back list, so it lies behind every existing
// window until it is shown.
CLxHeadlessWindowImp::CLxHeadlessWindowImp(const LxWindowDesc& desc, ILxEventSink* owner,
                                           CLxHeadlessWindowImp* ownerWindow)
    : CLxHeadlessComponentImp(-1, 0, owner, nullptr), m_desc(desc), m_ownerWindow(ownerWindow) {
    m_visible = false;
    m_bounds = {0, 0, desc.initialSize.width, desc.initialSize.height};
    CLxHeadlessWorld::Get().windows.push_back(this);
}

CLxHeadlessWindowImp::~CLxHeadlessWindowImp() { Detach(); }

// The guard makes a second call, such as the destructor's after an explicit Detach, do nothing.
// RemoveWindow also clears owned windows' owner links and the active pointer. The menu bar and
// tool bars are told to forget this window so they no longer refer to it.
void CLxHeadlessWindowImp::Detach() {
    if (IsDetached()) return;
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    world.RemoveWindow(this);
    if (menuBar) menuBar->ForgetWindow();
    menuBar = nullptr;
    for (CLxHeadlessToolbarImp* bar : toolbars) bar->ForgetWindow();
    toolbars.clear();
    m_focus = nullptr;
    CLxHeadlessComponentImp::Detach();
}

// Showing moves the window to the front and activates it, so the previously active window gets
// kLxMsgDeactivated and this one gets kLxMsgActivated. Hiding the active window activates the
// frontmost other shown window, or none. Hiding an inactive window leaves activation alone.
void CLxHeadlessWindowImp::Show(bool shown) {
    if (IsDetached()) return;
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    m_visible = shown;
    if (shown) {
        BringToFront();
        world.Activate(this);
        return;
    }
    if (world.active == this) {
        CLxHeadlessWindowImp* next = nullptr;
        for (CLxHeadlessWindowImp* window : world.windows) {
            if (window != this && window->IsShown()) {
                next = window;
                break;
            }
        }
        world.Activate(next);
    }
}

LxSize CLxHeadlessWindowImp::MinimumSize() const { return m_minimum.value_or(LxSize{100, 100}); }

// Without an explicit preferred size this is the current client size. Example: outer 400 by 300
// with a title bar and a menu bar gives 400 by 260.
LxSize CLxHeadlessWindowImp::PreferredSize() const {
    return m_preferred.value_or(LxSize{m_bounds.width, m_bounds.height - ClientTop()});
}

// Height of the frame above the client area, zero in full screen. It is 20 for the title bar, plus
// 20 with a menu bar, plus 28 for each shown tool bar. Example: a menu bar and two shown tool bars
// give 20 + 20 + 56 = 96.
int32_t CLxHeadlessWindowImp::ClientTop() const {
    if (m_fullScreen) return 0;
    int32_t top = kLxHeadlessTitleBar;
    if (menuBar) top += kLxHeadlessMenuBar;
    for (const CLxHeadlessToolbarImp* bar : toolbars) {
        if (bar->IsShown()) top += kLxHeadlessToolbar;
    }
    return top;
}

// Clamped at zero so a window shorter than its frame reports an empty client area rather than a
// negative height.
LxRect CLxHeadlessWindowImp::ClientBounds() const {
    return {0, 0, m_bounds.width, std::max(0, m_bounds.height - ClientTop())};
}

LxPoint CLxHeadlessWindowImp::ClientOriginOnScreen() const {
    return {m_bounds.x, m_bounds.y + ClientTop()};
}

// Index 0 of the world's list is the front window.
void CLxHeadlessWindowImp::BringToFront() {
    if (IsDetached()) return;
    auto& windows = CLxHeadlessWorld::Get().windows;
    std::erase(windows, this);
    windows.insert(windows.begin(), this);
}

void CLxHeadlessWindowImp::ShowAndActivate() { Show(true); }

void CLxHeadlessWindowImp::RestorePlacement(const LxWindowPlacement& placement) {
    maximized = placement.maximized;
    SetBounds(placement.bounds);
}

// While full screen this reports the bounds from before, so a saved placement restores the normal
// size rather than the screen's.
LxWindowPlacement CLxHeadlessWindowImp::Placement() const {
    return {m_fullScreen ? m_normalBounds : m_bounds, maximized};
}

// Asking for the current state returns early, so a second full-screen call cannot overwrite the
// saved normal bounds with the screen rectangle.
void CLxHeadlessWindowImp::SetFullScreen(bool fullScreen) {
    if (fullScreen == m_fullScreen) return;
    if (fullScreen) {
        m_normalBounds = m_bounds;
        m_fullScreen = true;
        SetBounds(CLxHeadlessWorld::Get().screen);
    } else {
        m_fullScreen = false;
        SetBounds(m_normalBounds);
    }
}

// Centres the window horizontally over its owner's outer bounds, or over the work area when it has
// no owner. The mode sets the vertical position: centred, or one third down; any other mode leaves
// the window where it is. A height under 5 is treated as 300 here. Example: a 400 by 300 window
// centred in a 1024 by 740 area lands at 312, 220.
void CLxHeadlessWindowImp::PlaceRelative(int32_t mode) {
    const LxRect area =
        m_ownerWindow ? m_ownerWindow->OuterBounds() : CLxHeadlessWorld::Get().workArea;
    const int32_t width = m_bounds.width;
    const int32_t height = m_bounds.height < 5 ? 300 : m_bounds.height;
    const int32_t x = area.x + (area.width - width) / 2;
    int32_t y;
    if (mode == kLxPlaceCentre) {
        y = area.y + (area.height - height) / 2;
    } else if (mode == kLxPlaceThirdDown) {
        y = area.y + (area.height - height) / 3;
    } else {
        return;
    }
    // Over an owner near the screen's edge the window would start out of reach: it stays.
    const LxRect screen = CLxHeadlessWorld::Get().workArea;
    if (x < 0 || y < 0 || x > screen.Right() - 20 || y > screen.Bottom() - 20) return;
    SetLocation({x, y});
}

// The right and bottom edges are pulled in first, then left and top. So a window larger than the
// work area ends up with its top-left corner inside it.
void CLxHeadlessWindowImp::MoveInsideWorkArea() {
    const LxRect area = CLxHeadlessWorld::Get().workArea;
    int32_t x = m_bounds.x;
    int32_t y = m_bounds.y;
    if (x + m_bounds.width > area.Right()) x = area.Right() - m_bounds.width;
    if (y + m_bounds.height > area.Bottom()) y = area.Bottom() - m_bounds.height;
    x = std::max(x, area.x);
    y = std::max(y, area.y);
    if (x != m_bounds.x || y != m_bounds.y) SetLocation({x, y});
}

void CLxHeadlessWindowImp::ShowPointer(bool shown) { CLxHeadlessWorld::Get().pointerShown = shown; }

// Returns the world's bookFolder when set, otherwise the process's current directory, or "." when
// getcwd fails.
std::string CLxHeadlessWindowImp::BookInstallationFolder() const {
    const std::string& folder = CLxHeadlessWorld::Get().bookFolder;
    if (!folder.empty()) return folder;
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

bool CLxHeadlessWindowImp::SetBookInstallationFolder(const std::string& folder) {
    CLxHeadlessWorld::Get().bookFolder = folder;
    return true;
}

// The prompt is ignored and the front of folderAnswers decides the result. An empty optional is a
// cancel: false is returned and folder is left unchanged. An empty queue is a script fault.
bool CLxHeadlessWindowImp::ChooseFolder(const CLxString&, std::string* folder) {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    if (world.folderAnswers.empty()) {
        world.Fail("a folder chooser was shown with no scripted answer");
        return false;
    }
    std::optional<std::string> answer = world.folderAnswers.front();
    world.folderAnswers.pop_front();
    if (!answer) return false;
    *folder = *answer;
    return true;
}

bool CLxHeadlessWindowImp::FirstBook(const std::string& folder, LxBookFileEntry* entry) {
    m_books.clear();
    m_nextBook = 0;
    std::unique_ptr<IFileIterator> iterator;
    if (IFileImp::Create(folder)->List(iterator) != 0 || !iterator) return false;
    std::vector<std::string> names;
    std::string name;
    bool isDirectory = false;
    while (iterator->Next(name, isDirectory)) {
        if (!isDirectory && EndsWithHdb(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    for (const std::string& file : names) {
        LxBookFileEntry book;
        book.name = file;
        if (world.bookTitleReader && !world.bookTitleReader(folder + "/" + file, &book.title)) {
            auto alert = ILxAlertImp::Create();
            LxAlertRequest request;
            request.title = CLxString(u"File Error");
            request.text = CLxString(u"Unable to read file title.");
            request.buttons = LxAlertButtons::Ok;
            request.icon = LxAlertIcon::Error;
            request.owner = this;
            alert->Run(request);
            continue;
        }
        m_books.push_back(book);
    }
    return NextBook(entry);
}

// Hands out the sorted entries one per call, then returns false until FirstBook rebuilds the list.
bool CLxHeadlessWindowImp::NextBook(LxBookFileEntry* entry) {
    if (m_nextBook >= m_books.size()) return false;
    *entry = m_books[m_nextBook++];
    return true;
}

// Searches the tab order from the control after `from`, wrapping round and skipping `from` itself.
// If `from` is not in the tree, the search starts at the first control. Example: with order A, B,
// C and from B, C is tried first, then A.
void CLxHeadlessWindowImp::FocusNext(CLxHeadlessComponentImp* from) {
    std::vector<CLxHeadlessComponentImp*> order;
    CollectFocusOrder(this, order);
    auto start = std::find(order.begin(), order.end(), from);
    const size_t count = order.size();
    const size_t first = start == order.end() ? 0 : (start - order.begin()) + 1;
    for (size_t step = 0; step < count; ++step) {
        CLxHeadlessComponentImp* candidate = order[(first + step) % count];
        if (candidate != from && candidate->AcceptsFocus()) {
            m_focus = candidate;
            return;
        }
    }
    m_focus = nullptr;
}

// A focused control that has been detached is passed over, and the event goes to the window
// itself.
bool CLxHeadlessWindowImp::DeliverToFocus(LxPlatformEvent& event) {
    if (m_focus && !m_focus->IsDetached()) return m_focus->Deliver(event);
    return Deliver(event);
}

// Each pass descends into the topmost visible child containing the point, taking the last in child
// order. The point is converted into that child's coordinates, and the loop stops when no child
// contains it. Example: point 50, 40 inside a child at 30, 20 becomes 20, 20.
CLxHeadlessComponentImp* CLxHeadlessWindowImp::HitTest(LxPoint clientPoint) {
    CLxHeadlessComponentImp* hit = this;
    LxPoint point = clientPoint;
    for (bool descended = true; descended;) {
        descended = false;
        const auto& children = hit->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            CLxHeadlessComponentImp* child = *it;
            if (child->IsVisible() && child->Bounds().Contains(point)) {
                point = {point.x - child->Bounds().x, point.y - child->Bounds().y};
                hit = child;
                descended = true;
                break;
            }
        }
    }
    return hit;
}

// Width and client height (height minus the frame) are clamped separately, then the frame is added
// back. A negative maximum means unbounded, and a maximum below the minimum gives way to the
// minimum. Example: a requested height of 90 with a 20-pixel frame and a minimum of 100 gives an
// outer height of 120.
void CLxHeadlessWindowImp::ResizeByUser(LxSize size) {
    const LxSize minimum = MinimumSize();
    LxSize maximum = MaximumSize();
    if (maximum.width < 0) maximum.width = kUnboundedTrack;
    if (maximum.height < 0) maximum.height = kUnboundedTrack;
    const int32_t top = ClientTop();
    const int32_t width =
        std::clamp(size.width, minimum.width, std::max(minimum.width, maximum.width));
    const int32_t client =
        std::clamp(size.height - top, minimum.height, std::max(minimum.height, maximum.height));
    SetSize({width, client + top});
}
