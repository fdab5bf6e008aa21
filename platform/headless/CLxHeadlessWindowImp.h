/** @file CLxHeadlessWindowImp.h
 ** A window of the headless backend: outer bounds on a virtual screen, a title bar, the
 ** focused control, the attached menu bar and tool bars, and its placement. **/
#pragma once

#include <vector>

#include "CLxHeadlessComponentImp.h"
#include "ILxWindowImp.h"

class CLxHeadlessMenuBarImp;
class CLxHeadlessToolbarImp;

class CLxHeadlessWindowImp : public ILxWindowImp, public CLxHeadlessComponentImp {
public:
    CLxHeadlessWindowImp(const LxWindowDesc& desc, ILxEventSink* owner,
                         CLxHeadlessWindowImp* ownerWindow);

    void Detach() override;
    void Show(bool shown) override;
    LxInsets Insets() const override { return {}; }
    LxSize MinimumSize() const override;
    LxSize PreferredSize() const override;

    bool IsShown() const override { return m_visible; }
    CLxString Title() const override { return m_text; }
    void SetTitle(const CLxString& title) override { m_text = title; }
    void BringToFront() override;
    void RestorePlacement(const LxWindowPlacement& placement) override;
    LxWindowPlacement Placement() const override;
    void SetFullScreen(bool fullScreen) override;
    bool IsFullScreen() const override { return m_fullScreen; }
    void PlaceRelative(int32_t mode) override;
    void MoveInsideWorkArea() override;
    void ShowPointer(bool shown) override;
    void ShowAndActivate() override;
    std::string BookInstallationFolder() const override;
    bool SetBookInstallationFolder(const std::string& folder) override;
    bool ChooseFolder(const CLxString& prompt, std::string* folder) override;
    bool FirstBook(const std::string& folder, LxBookFileEntry* entry) override;
    bool NextBook(LxBookFileEntry* entry) override;
    LxRect OuterBounds() const override { return m_bounds; }
    LxRect ClientBounds() const override;

    CLxHeadlessWindowImp* Window() override { return this; }
    bool IsWindow() const override { return true; }
    LxPoint ClientOriginOnScreen() const override;

    const LxWindowDesc& Desc() const { return m_desc; }
    CLxHeadlessWindowImp* OwnerWindow() const { return m_ownerWindow; }
    void ForgetOwnerWindow() { m_ownerWindow = nullptr; }
    // The control with the keyboard focus, null when none has it.
    CLxHeadlessComponentImp* Focus() const { return m_focus; }
    void SetFocus(CLxHeadlessComponentImp* component) { m_focus = component; }
    // Moves the focus to the control after `from` in the tab order (its tree in creation
    // order) that takes it, wrapping round; to none when no other does.
    void FocusNext(CLxHeadlessComponentImp* from);
    // The focused control's owner, or the window's when nothing has the focus: where menu
    // commands, accelerators and control notifications go.
    bool DeliverToFocus(LxPlatformEvent& event);
    // The deepest reachable control under a point of the client area.
    CLxHeadlessComponentImp* HitTest(LxPoint clientPoint);
    // Resizing by the user: kept between the minimum and maximum sizes, then type 24.
    void ResizeByUser(LxSize size);

    CLxHeadlessMenuBarImp* menuBar = nullptr;
    std::vector<CLxHeadlessToolbarImp*> toolbars;
    bool maximized = false;

protected:
    ~CLxHeadlessWindowImp() override;

private:
    int32_t ClientTop() const;

    LxWindowDesc m_desc;
    CLxHeadlessWindowImp* m_ownerWindow;
    CLxHeadlessComponentImp* m_focus = nullptr;
    bool m_fullScreen = false;
    LxRect m_normalBounds;
    std::vector<LxBookFileEntry> m_books;
    size_t m_nextBook = 0;
};
