/** @file CLxHeadlessComponentImp.h
 ** A component of the headless backend: an in-memory record of a control with its geometry,
 ** state, text and the properties of its kind. **/
#pragma once

#include <optional>
#include <vector>

#include "ILxComponentImp.h"
#include "LxControlProperties.h"

class CLxHeadlessWindowImp;

class CLxHeadlessComponentImp : public virtual ILxComponentImp {
public:
    CLxHeadlessComponentImp(int32_t kind, int32_t id, ILxEventSink* owner,
                            CLxHeadlessComponentImp* parent);

    void AddRef() override { ++m_refCount; }
    void Release() override;
    void Detach() override;

    void SizeWishesChanged() override;
    void Show(bool shown) override;
    bool IsEnabled() const override { return m_enabled; }
    void Enable(bool enabled) override;
    void TakeFocus() override;
    bool HasFocus() const override;
    LxInsets Insets() const override;
    LxPoint Location() const override { return {m_bounds.x, m_bounds.y}; }
    void SetLocation(LxPoint location) override;
    LxSize Size() const override { return {m_bounds.width, m_bounds.height}; }
    void SetSize(LxSize size) override;
    LxRect Bounds() const override { return m_bounds; }
    void SetBounds(const LxRect& bounds) override;
    LxSize MinimumSize() const override;
    LxSize PreferredSize() const override;
    LxSize MaximumSize() const override;
    LxPoint ScreenToComponent(LxPoint point) const override;
    LxPoint ComponentToScreen(LxPoint point) const override;
    void Invalidate(const LxRect& rect) override;
    void PaintNow() override;
    void Update() override;
    int32_t ShowContextMenu(ILxContextMenuImp& menu, LxPoint point) override;
    void SetDropTarget(bool accept) override { m_dropTarget = accept; }
    std::unique_ptr<ILxGraphicsContextImp> CreateOffscreenContext() override;
    bool CopyImageInto(ILxImageImp& image) override;
    void Post(int16_t type, CLxMessage* message) override;
    bool Property(int32_t code, void* value) override;
    void RefreshCursor(int32_t cursorId) override;
    void StartTimer(int32_t flag, int32_t milliseconds, int32_t id) override;
    void StopTimer(int32_t id) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    int32_t LineHeight() const override;
    int32_t AverageCharsWidth(int32_t count) const override;
    ILxEventSink* Owner() const override { return m_owner; }
    void SetMaximumSize(LxSize size) override { m_maximum = size; }
    void SetPreferredSize(LxSize size) override { m_preferred = size; }
    void SetMinimumSize(LxSize size) override { m_minimum = size; }

    // For the driver and the other headless objects.
    int32_t Kind() const { return m_kind; }
    int32_t Id() const { return m_id; }
    bool IsDetached() const { return m_owner == nullptr; }
    bool IsVisible() const { return m_visible; }
    bool IsDropTarget() const { return m_dropTarget; }
    CLxHeadlessComponentImp* Parent() const { return m_parent; }
    const std::vector<CLxHeadlessComponentImp*>& Children() const { return m_children; }
    // The window this component is in (itself for a window), null when it is in none.
    virtual CLxHeadlessWindowImp* Window();
    virtual bool IsWindow() const { return false; }
    // Shown and enabled, and so are all its containers.
    bool IsReachable() const;
    // Takes the keyboard focus: a kind that does, enabled and reachable.
    bool AcceptsFocus() const;
    // The origin of the client area on the screen.
    virtual LxPoint ClientOriginOnScreen() const;
    // Sends an event to the owner; false when detached or not handled.
    bool Deliver(LxPlatformEvent& event);

    const CLxString& Text() const { return m_text; }
    const std::vector<CLxString>& Items() const { return m_items; }
    int32_t Selection() const { return m_selection; }
    int32_t Checked() const { return m_checked; }
    int32_t Value() const { return m_value; }
    bool IsReadOnly() const { return m_readOnly; }
    int PaintRequests() const { return m_paints; }
    int SizeWishNotices() const { return m_sizeWishes; }
    // Native behaviour the driver triggers.
    void SetCheckedByUser();
    bool SetSelectionByUser(int32_t row);
    bool EditText(const LxKeyEvent& key);
    void SetValueByUser(int32_t value) { m_value = Clamp(value); }

protected:
    ~CLxHeadlessComponentImp() override;
    void RemoveChild(CLxHeadlessComponentImp* child);
    int32_t Clamp(int32_t value) const;
    bool IsTextField() const;
    bool IsList() const;

    int32_t m_refCount = 1;
    int32_t m_kind;
    int32_t m_id;
    ILxEventSink* m_owner;
    CLxHeadlessComponentImp* m_parent;
    std::vector<CLxHeadlessComponentImp*> m_children;
    LxRect m_bounds{0, 0, 50, 50};
    bool m_visible = true;
    bool m_enabled = true;
    bool m_dropTarget = false;
    std::optional<LxSize> m_minimum;
    std::optional<LxSize> m_preferred;
    std::optional<LxSize> m_maximum;
    CLxString m_text;
    std::vector<CLxString> m_items;
    int32_t m_selection = -1;
    int32_t m_checked = 0;
    int32_t m_value = 0;
    LxPropRange m_range{0, 100};
    int32_t m_default = 0;
    bool m_readOnly = false;
    int32_t m_mode = 0;
    int32_t m_limit = 0;
    LxPropTextRange m_textSelection;
    int m_paints = 0;
    int m_sizeWishes = 0;
};
