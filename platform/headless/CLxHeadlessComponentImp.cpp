/** @file CLxHeadlessComponentImp.cpp
 ** The headless component record: geometry, focus, timers, posts and the property channel. **/
#include "CLxHeadlessComponentImp.h"

#include <algorithm>

#include "CLxHeadlessMenus.h"
#include "CLxHeadlessWindowImp.h"
#include "HeadlessWorld.h"
#include "ILxGraphicsContextImp.h"
#include "LxControlKeys.h"
#include "LxHeadlessGraphics.h"
#include "LxHeadlessMetrics.h"

// Joins the parent's child list on creation. The link is cut when either side detaches.
CLxHeadlessComponentImp::CLxHeadlessComponentImp(int32_t kind, int32_t id, ILxEventSink* owner,
                                                 CLxHeadlessComponentImp* parent)
    : m_kind(kind), m_id(id), m_owner(owner), m_parent(parent) {
    if (m_parent) m_parent->m_children.push_back(this);
}

// Detaching first means the world's posts, timers and capture, and the parent's child list, all
// drop this record before it is freed.
CLxHeadlessComponentImp::~CLxHeadlessComponentImp() { Detach(); }

// Deletes itself when the last reference goes. Posts and timers hold references taken through
// Retain.
void CLxHeadlessComponentImp::Release() {
    if (--m_refCount == 0) delete this;
}

void CLxHeadlessComponentImp::Detach() {
    // A null owner marks a detached record, so a second call returns here.
    if (m_owner == nullptr) return;
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    world.DiscardPostsFor(nullptr, this);
    world.StopTimersFor(nullptr, this);
    // Everything the world holds for this record is dropped: pending posts, timers and mouse
    // capture.
    if (world.capture == this) world.capture = nullptr;
    CLxHeadlessWindowImp* window = Window();
    // Window() is found through the parent chain, so focus must be cleared before the parent link
    // is cut below.
    if (window && window->Focus() == this) window->SetFocus(nullptr);
    m_owner = nullptr;
    // Children are orphaned, not detached. They keep their owners, so Deliver still reaches them,
    // but they have no parent and so no window.
    for (CLxHeadlessComponentImp* child : m_children) child->m_parent = nullptr;
    m_children.clear();
    if (m_parent) m_parent->RemoveChild(this);
    m_parent = nullptr;
}

void CLxHeadlessComponentImp::RemoveChild(CLxHeadlessComponentImp* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

// Asks the parent chain. A record with no parent gives null.
CLxHeadlessWindowImp* CLxHeadlessComponentImp::Window() {
    return m_parent ? m_parent->Window() : nullptr;
}

// Reachable only when this record and every ancestor are visible, enabled and attached.
bool CLxHeadlessComponentImp::IsReachable() const {
    for (const CLxHeadlessComponentImp* c = this; c; c = c->m_parent) {
        if (!c->m_visible || !c->m_enabled || c->IsDetached()) return false;
    }
    return true;
}

// Only the listed interactive kinds take focus, and only while reachable. Labels, group boxes,
// panels, progress bars and all other kinds never do.
bool CLxHeadlessComponentImp::AcceptsFocus() const {
    switch (m_kind) {
        case kLxKindButton:
        case kLxKindCheckbox:
        case kLxKindRadioButton:
        case kLxKindTextField:
        case kLxKindListbox:
        case kLxKindMultiListbox:
        case kLxKindScrollbar:
        case kLxKindPopup:
        case kLxKindCustom:
        case kLxKindSlider:
        case kLxKindCombo:
        case kLxKindCombo2:
        case kLxKindMultilineTextField:
        case kLxKindImageButton:
            return IsReachable();
        default:
            return false;
    }
}

bool CLxHeadlessComponentImp::Deliver(LxPlatformEvent& event) {
    if (m_owner == nullptr) return false;
    return m_owner->HandlePlatformEvent(event);
}

// Counted only for records that have a parent.
void CLxHeadlessComponentImp::SizeWishesChanged() {
    if (m_parent) ++m_sizeWishes;
}

void CLxHeadlessComponentImp::Show(bool shown) { m_visible = shown; }

// An unchanged state or a detached record does nothing. Re-enabling never moves focus.
void CLxHeadlessComponentImp::Enable(bool enabled) {
    if (m_enabled == enabled || IsDetached()) return;
    m_enabled = enabled;
    if (enabled) return;
    // Disabling the focused control (or a container around it) passes the focus on.
    CLxHeadlessWindowImp* window = Window();
    if (window == nullptr || window->Focus() == nullptr) return;
    // Walks up from the focused record. When this record is the focused one or one of its
    // ancestors, focus moves on from the focused record.
    for (CLxHeadlessComponentImp* c = window->Focus(); c; c = c->m_parent) {
        if (c == this) {
            window->FocusNext(window->Focus());
            return;
        }
    }
}

void CLxHeadlessComponentImp::TakeFocus() {
    CLxHeadlessWindowImp* window = Window();
    if (window && AcceptsFocus()) window->SetFocus(this);
}

bool CLxHeadlessComponentImp::HasFocus() const {
    CLxHeadlessWindowImp* window = const_cast<CLxHeadlessComponentImp*>(this)->Window();
    return window && window->Focus() == this;
}

LxInsets CLxHeadlessComponentImp::Insets() const {
    // Only group boxes have insets: 20 in the first LxInsets field and 10 in the other three.
    if (m_kind == kLxKindGroupBox) return {20, 10, 10, 10};
    return {};
}

void CLxHeadlessComponentImp::SetLocation(LxPoint location) {
    SetBounds({location.x, location.y, m_bounds.width, m_bounds.height});
}

void CLxHeadlessComponentImp::SetSize(LxSize size) {
    SetBounds({m_bounds.x, m_bounds.y, size.width, size.height});
}

// Every call is reported to the owner as kLxMsgBoundsChanged, even when the bounds are unchanged.
// A detached record ignores the call.
void CLxHeadlessComponentImp::SetBounds(const LxRect& bounds) {
    if (IsDetached()) return;
    m_bounds = bounds;
    LxPlatformEvent event;
    event.type = kLxMsgBoundsChanged;
    Deliver(event);
}

LxSize CLxHeadlessComponentImp::MinimumSize() const { return m_minimum.value_or(LxSize{0, 0}); }

// An explicitly set preferred size wins. Otherwise the size is computed from the kind, text, items
// and current size.
LxSize CLxHeadlessComponentImp::PreferredSize() const {
    if (m_preferred) return *m_preferred;
    return LxHeadlessPreferredSize(m_kind, m_text, m_items, Size());
}

LxSize CLxHeadlessComponentImp::MaximumSize() const {
    return m_maximum.value_or(LxSize{kLxUnbounded, kLxUnbounded});
}

// Adds up the bounds origins along the parent chain. For example, a child at 5,5 inside a
// parentless record at 10,20 gives 15,25.
LxPoint CLxHeadlessComponentImp::ClientOriginOnScreen() const {
    LxPoint origin = m_parent ? m_parent->ClientOriginOnScreen() : LxPoint{};
    return {origin.x + m_bounds.x, origin.y + m_bounds.y};
}

LxPoint CLxHeadlessComponentImp::ScreenToComponent(LxPoint point) const {
    LxPoint origin = ClientOriginOnScreen();
    return {point.x - origin.x, point.y - origin.y};
}

LxPoint CLxHeadlessComponentImp::ComponentToScreen(LxPoint point) const {
    LxPoint origin = ClientOriginOnScreen();
    return {point.x + origin.x, point.y + origin.y};
}

// Paint requests are only counted; nothing is drawn.
void CLxHeadlessComponentImp::Invalidate(const LxRect&) { ++m_paints; }
void CLxHeadlessComponentImp::PaintNow() { ++m_paints; }
void CLxHeadlessComponentImp::Update() {}

// Records the menu's non-separator commands, then answers with the next scripted choice instead of
// showing anything.
int32_t CLxHeadlessComponentImp::ShowContextMenu(ILxContextMenuImp& menu, LxPoint) {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    auto& items = static_cast<CLxHeadlessContextMenuImp&>(menu).Items();
    std::vector<int32_t> commands;
    for (const HeadlessMenuItem& item : items) {
        if (!item.separator) commands.push_back(item.command);
    }
    world.contextMenusShown.push_back(commands);
    // A menu with no scripted answer is reported to the world as a failure and counts as
    // dismissed.
    if (world.contextMenuAnswers.empty()) {
        world.Fail("a context menu was shown with no scripted choice");
        return 0;
    }
    int32_t choice = world.contextMenuAnswers.front();
    world.contextMenuAnswers.pop_front();
    // A scripted 0 stands for the user dismissing the menu.
    if (choice == 0) return 0;  // dismissed
    for (const HeadlessMenuItem& item : items) {
        if (!item.separator && item.command == choice) {
            // The scripted choice must name an enabled item of this menu. Otherwise the world
            // records a failure and 0 is returned.
            if (item.enabled) return choice;
            world.Fail("the scripted context menu choice " + std::to_string(choice) +
                       " is disabled");
            return 0;
        }
    }
    world.Fail("the scripted context menu choice " + std::to_string(choice) +
               " is not in the menu");
    return 0;
}

std::unique_ptr<ILxGraphicsContextImp> CLxHeadlessComponentImp::CreateOffscreenContext() {
    if (IsDetached()) return nullptr;
    return LxCreateHeadlessContext(Size());
}

bool CLxHeadlessComponentImp::CopyImageInto(ILxImageImp& image) {
    auto* target = dynamic_cast<CLxHeadlessImageImp*>(&image);
    if (target == nullptr || IsDetached()) return false;
    // What the component shows is what it draws when asked to paint all of itself.
    std::unique_ptr<CLxHeadlessGraphicsContextImp> context = LxCreateHeadlessContext(Size());
    LxPlatformEvent event;
    event.kind = LxEventKind::Paint;
    event.context = context.get();
    event.paintRect = {0, 0, m_bounds.width, m_bounds.height};
    Deliver(event);
    // Whatever the owner drew into the fresh context of the component's size is turned into
    // pixels.
    std::unique_ptr<CLxHeadlessImageImp> snapshot = LxSnapshotHeadlessContext(*context);
    // The copy fails when there is no snapshot or the snapshot has no pixels.
    if (!snapshot || snapshot->Pixels() == nullptr) return false;
    const LxSize size = snapshot->Size();
    // Copies width times height pixels; for example, 200 by 95 gives 19000.
    std::vector<LxPixel> pixels(snapshot->Pixels(),
                                snapshot->Pixels() + static_cast<size_t>(size.width) * size.height);
    return target->Assign(size, std::move(pixels));
}

void CLxHeadlessComponentImp::Post(int16_t type, CLxMessage* message) {
    if (IsDetached()) {
        // Nobody is left to take it: the message is dropped, as for a destroyed control.
        LxDeleteOrphanMessage(message);
        return;
    }
    // The post holds a retained reference, so the record outlives its pending messages even if
    // released meanwhile. Detach discards them.
    CLxHeadlessWorld::Get().Post({nullptr, CLxRef<CLxHeadlessComponentImp>::Retain(this)}, type,
                                 message);
}

void CLxHeadlessComponentImp::RefreshCursor(int32_t cursorId) {
    // The cursor is one world-wide value: the last component to ask sets it.
    CLxHeadlessWorld::Get().cursor = cursorId;
}

void CLxHeadlessComponentImp::StartTimer(int32_t, int32_t milliseconds, int32_t id) {
    if (IsDetached()) return;
    // The timer entry holds a retained reference to this record, as a post does.
    CLxHeadlessWorld::Get().StartTimer({nullptr, CLxRef<CLxHeadlessComponentImp>::Retain(this)}, id,
                                       milliseconds);
}

void CLxHeadlessComponentImp::StopTimer(int32_t id) {
    // Works on a detached record too, though Detach has already stopped its timers.
    CLxHeadlessWorld::Get().StopTimer(nullptr, this, id);
}

void CLxHeadlessComponentImp::CaptureMouse() {
    // Capture is a single world-wide slot, so capturing here takes it from any other component.
    if (!IsDetached()) CLxHeadlessWorld::Get().capture = this;
}

void CLxHeadlessComponentImp::ReleaseMouse() {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    // Releases only when this record holds the capture, so a late release cannot take it from
    // another record.
    if (world.capture == this) world.capture = nullptr;
}

int32_t CLxHeadlessComponentImp::LineHeight() const { return kLxHeadlessLineHeight; }

// Fixed metrics: 10 characters are 10 times kLxHeadlessCharWidth wide.
int32_t CLxHeadlessComponentImp::AverageCharsWidth(int32_t count) const {
    return count * kLxHeadlessCharWidth;
}

bool CLxHeadlessComponentImp::IsTextField() const {
    return m_kind == kLxKindTextField || m_kind == kLxKindMultilineTextField;
}

bool CLxHeadlessComponentImp::IsList() const {
    switch (m_kind) {
        case kLxKindListbox:
        case kLxKindMultiListbox:
        case kLxKindPopup:
        case kLxKindCombo:
        case kLxKindCombo2:
            return true;
        default:
            return false;
    }
}

// A maximum below the minimum is treated as equal to it. For example, range {10, 5} clamps every
// value to 10.
int32_t CLxHeadlessComponentImp::Clamp(int32_t value) const {
    return std::clamp(value, m_range.minimum, std::max(m_range.minimum, m_range.maximum));
}

// Each property applies only to some kinds and returns false for the rest. It also returns false
// on a detached record, and false leaves the value untouched.
bool CLxHeadlessComponentImp::Property(int32_t code, void* value) {
    if (IsDetached()) return false;
    const bool checkable = m_kind == kLxKindCheckbox || m_kind == kLxKindRadioButton;
    const bool ranged =
        m_kind == kLxKindProgressBar || m_kind == kLxKindScrollbar || m_kind == kLxKindSlider;
    const bool list = IsList();
    const int32_t count = static_cast<int32_t>(m_items.size());
    switch (code) {
        case kLxPropGetText:
            *static_cast<CLxString*>(value) = m_text;
            return true;
        case kLxPropSetText: {
            const CLxString& text = *static_cast<const CLxString*>(value);
            m_text = text;
            // A text field with a limit keeps only the first m_limit units; limit 3 turns "abcdef"
            // into "abc".
            if (IsTextField() && m_limit > 0 && m_text.Length() > static_cast<uint32_t>(m_limit))
                m_text.Remove(m_limit, m_text.Length() - m_limit);
            // Setting text puts the caret at the end with nothing selected.
            m_textSelection = {static_cast<int32_t>(m_text.Length()),
                               static_cast<int32_t>(m_text.Length())};
            return true;
        }
        case kLxPropGetChecked:
            if (!checkable) return false;
            *static_cast<int32_t*>(value) = m_checked;
            return true;
        case kLxPropSetChecked:
            if (!checkable) return false;
            // Any non-zero value checks, and the stored state is 0 or 1. Unlike a user click, this
            // leaves sibling radio buttons as they are.
            m_checked = *static_cast<const int32_t*>(value) != 0 ? 1 : 0;
            return true;
        case kLxPropGetValue:
            if (!ranged) return false;
            *static_cast<int32_t*>(value) = m_value;
            return true;
        case kLxPropSetValue:
            if (!ranged) return false;
            // Clamped into the range; 150 in a range of 0 to 100 stores 100.
            m_value = Clamp(*static_cast<const int32_t*>(value));
            return true;
        case kLxPropGetRange:
            if (!ranged) return false;
            *static_cast<LxPropRange*>(value) = m_range;
            return true;
        case kLxPropSetRange:
            if (!ranged) return false;
            m_range = *static_cast<const LxPropRange*>(value);
            // A new range re-clamps the current value.
            m_value = Clamp(m_value);
            return true;
        case kLxPropAddItem:
            if (!list) return false;
            m_items.push_back(*static_cast<const CLxString*>(value));
            return true;
        case kLxPropRemoveAllItems:
            if (!list) return false;
            m_items.clear();
            // Clearing the items also resets the selection to -1, meaning no row.
            m_selection = -1;
            return true;
        case kLxPropItemCount:
            if (!list) return false;
            *static_cast<int32_t*>(value) = count;
            return true;
        case kLxPropGetItem: {
            auto* item = static_cast<LxPropItem*>(value);
            if (!list || item->index < 0 || item->index >= count) return false;
            item->text = m_items[item->index];
            return true;
        }
        case kLxPropGetSelection:
            if (!list) return false;
            *static_cast<int32_t*>(value) = m_selection;
            return true;
        case kLxPropSetSelection: {
            int32_t row = *static_cast<const int32_t*>(value);
            // -1 deselects; any other row must exist.
            if (!list || row < -1 || row >= count) return false;
            m_selection = row;
            return true;
        }
        case kLxPropInsertItem: {
            auto* item = static_cast<const LxPropItem*>(value);
            if (!list || item->index < 0) return false;
            // An index past the end appends. A selection at or after the insertion point moves
            // down one row so it stays on the same item.
            int32_t at = std::min(item->index, count);
            m_items.insert(m_items.begin() + at, item->text);
            if (m_selection >= at) ++m_selection;
            return true;
        }
        case kLxPropRemoveItem: {
            int32_t row = *static_cast<const int32_t*>(value);
            if (!list || row < 0 || row >= count) return false;
            m_items.erase(m_items.begin() + row);
            // Removing the selected row deselects. Removing a row above the selection shifts it
            // up, so selection 3 becomes 2 after row 1 is removed.
            if (m_selection == row)
                m_selection = -1;
            else if (m_selection > row)
                --m_selection;
            return true;
        }
        case kLxPropGetDefault:
            if (m_kind != kLxKindButton) return false;
            *static_cast<int32_t*>(value) = m_default;
            return true;
        case kLxPropSetDefault:
            if (m_kind != kLxKindButton) return false;
            m_default = *static_cast<const int32_t*>(value) != 0 ? 1 : 0;
            return true;
        case kLxPropSetReadOnly:
            if (!IsTextField()) return false;
            m_readOnly = *static_cast<const int32_t*>(value) != 0;
            return true;
        case kLxPropGetReadOnly:
            if (!IsTextField()) return false;
            *static_cast<int32_t*>(value) = m_readOnly ? 1 : 0;
            return true;
        case kLxPropSetMode:
            if (!IsTextField()) return false;
            m_mode = *static_cast<const int32_t*>(value);
            return true;
        case kLxPropSetLimit:
            if (!IsTextField()) return false;
            // A negative limit becomes 0, which means no limit. A longer text already in the field
            // is only cut the next time text is set.
            m_limit = std::max(0, *static_cast<const int32_t*>(value));
            return true;
        case kLxPropGetTextSelection:
            if (!IsTextField()) return false;
            *static_cast<LxPropTextRange*>(value) = m_textSelection;
            return true;
        case kLxPropSetTextSelection: {
            if (!IsTextField()) return false;
            const auto& range = *static_cast<const LxPropTextRange*>(value);
            const int32_t length = static_cast<int32_t>(m_text.Length());
            // Start is clamped into the text and end into start through length, so a reversed
            // range collapses to a caret. In "abcdef", {5, 2} gives {5, 5}.
            int32_t start = std::clamp(range.start, 0, length);
            int32_t end = std::clamp(range.end, start, length);
            m_textSelection = {start, end};
            return true;
        }
        case kLxPropOfferKey: {
            auto* offer = static_cast<LxPropKeyOffer*>(value);
            // Always answers; consumed says whether this kind of control keeps the key.
            offer->consumed = LxControlKeepsKey(m_kind, offer->key);
            return true;
        }
        default:
            return false;
    }
}

// A user click toggles a check box. On a radio button it checks the button and unchecks every
// radio sibling under the same parent.
void CLxHeadlessComponentImp::SetCheckedByUser() {
    if (m_kind == kLxKindCheckbox) {
        m_checked = m_checked ? 0 : 1;
    } else if (m_kind == kLxKindRadioButton) {
        m_checked = 1;
        if (m_parent) {
            for (CLxHeadlessComponentImp* sibling : m_parent->m_children) {
                if (sibling != this && sibling->m_kind == kLxKindRadioButton)
                    sibling->m_checked = 0;
            }
        }
    }
}

// Unlike the selection property, the user cannot choose -1, meaning no row.
bool CLxHeadlessComponentImp::SetSelectionByUser(int32_t row) {
    if (!IsList() || row < 0 || row >= static_cast<int32_t>(m_items.size())) return false;
    m_selection = row;
    return true;
}

// Applies one key press at the current selection. Returns false when the key changes nothing, such
// as on a read-only field or a kind without text.
bool CLxHeadlessComponentImp::EditText(const LxKeyEvent& key) {
    if (!IsTextField() || m_readOnly) return false;
    const int32_t length = static_cast<int32_t>(m_text.Length());
    int32_t start = std::clamp(m_textSelection.start, 0, length);
    int32_t end = std::clamp(m_textSelection.end, start, length);
    if (key.key == kLxKeyBackspace) {
        if (start == end && start == 0) return false;
        // With no selection, Backspace removes the unit before the caret and Delete the unit after
        // it. With a selection, both remove the selection.
        if (start == end) --start;
        m_text.Remove(start, end - start);
    } else if (key.key == kLxKeyDelete) {
        if (start == end && end == length) return false;
        if (start == end) ++end;
        m_text.Remove(start, end - start);
    } else {
        char16_t unit = key.character;
        // Return inserts a carriage return only in a multi-line field. Named keys other than Space
        // are not text.
        if (key.key == kLxKeyReturn) {
            if (m_kind != kLxKindMultilineTextField) return false;
            unit = u'\r';
        } else if (key.key != kLxKeyNone && key.key != kLxKeySpace) {
            return false;
        }
        // Control characters other than the carriage return are refused.
        if (unit < 0x20 && unit != u'\r') return false;
        // Refused when the text left after removing the selection already fills the limit, as with
        // limit 5, "abcde" and no selection.
        if (m_limit > 0 && length - (end - start) >= m_limit) return false;
        // Rebuilds the text from the part before the selection, the new unit, and the part after
        // the selection.
        CLxString edited(m_text.Text(), start);
        edited.Append(&unit, 1);
        edited.Append(m_text.Text() + end, length - end);
        m_text = edited;
    }
    // Afterwards nothing is selected. The caret sits at start after a deletion and just past the
    // new unit after an insertion, so typing with the caret at 2 leaves it at 3.
    m_textSelection = {start + (key.key == kLxKeyBackspace || key.key == kLxKeyDelete ? 0 : 1), 0};
    m_textSelection.end = m_textSelection.start;
    return true;
}
