/** @file ILxWindowImp.h
 ** The platform side of a top-level window: a component imp with a frame, a title, a
 ** placement on the screen, and the few per-user services the shell reaches through it. **/
#pragma once

#include <cstdint>
#include <string>

#include "ILxComponentImp.h"

// What a window is made from. The class name comes first, as the framework gives it; the rest
// is the platform's.
struct LxWindowDesc {
    std::string className;
    LxSize initialSize{400, 300};
    bool floating = false;  // kept above ordinary windows
    bool modal = false;     // a modal dialog: blocks its owner
    bool resizable = true;
};

// Where a window is and how big it is, as saved in the preferences and restored.
struct LxWindowPlacement {
    LxRect bounds;  // outer bounds on the screen
    bool maximized = false;
    bool operator==(const LxWindowPlacement&) const = default;
};

// Modes of PlaceRelative (slot 52).
inline constexpr int32_t kLxPlaceCentre = 1;
inline constexpr int32_t kLxPlaceThirdDown = 2;

// One handheld book found by FirstBook/NextBook.
struct LxBookFileEntry {
    std::string name;  // the file's name in the folder
    CLxString title;   // the title read from its header
};

// Created hidden. Component slots 8 to 13 work on the outer bounds in screen coordinates;
// the children are placed in the client area (slot 67).
// The component base is virtual so that a backend's window class can share its component class.
class ILxWindowImp : public virtual ILxComponentImp {
public:
    // 1: whether the window is shown; Show(true) also brings it to the front and activates it.
    virtual bool IsShown() const = 0;
    // 41, 42.
    virtual CLxString Title() const = 0;
    virtual void SetTitle(const CLxString& title) = 0;
    // 45.
    virtual void BringToFront() = 0;
    // 46, 47.
    virtual void RestorePlacement(const LxWindowPlacement& placement) = 0;
    virtual LxWindowPlacement Placement() const = 0;
    // 51: no frame and covering the screen, or back to the placement it had.
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool IsFullScreen() const = 0;
    // 52: places the window over its owner window, or over the screen's work area when it has
    // none: kLxPlaceCentre centres it, kLxPlaceThirdDown centres it horizontally with a third
    // of the free height above it. A height below 5 counts as 300. The window moves only when
    // the new position is not negative and at least 20 pixels inside the work area's right and
    // bottom edges, so that it can still be reached.
    virtual void PlaceRelative(int32_t mode) = 0;
    // 53: moves the window back inside the work area when it sticks out.
    virtual void MoveInsideWorkArea() = 0;
    // 54.
    virtual void ShowPointer(bool shown) = 0;
    // 56: shows, brings to the front and activates.
    virtual void ShowAndActivate() = 0;
    // 59, 60: the book installation folder (a per-user setting; the current folder when
    // unset). 61: lets the user choose a folder; false when cancelled.
    virtual std::string BookInstallationFolder() const = 0;
    virtual bool SetBookInstallationFolder(const std::string& folder) = 0;
    virtual bool ChooseFolder(const CLxString& prompt, std::string* folder) = 0;
    // 62, 63: the handheld books ("*.hdb") of a folder, first and next; false when no more.
    virtual bool FirstBook(const std::string& folder, LxBookFileEntry* entry) = 0;
    virtual bool NextBook(LxBookFileEntry* entry) = 0;
    // 64: outer bounds on the screen; 67: the client area, in the window's own coordinates.
    virtual LxRect OuterBounds() const = 0;
    virtual LxRect ClientBounds() const = 0;

    // A new window for `owner`, placed over `ownerWindow` when given (dialogs).
    static CLxRef<ILxWindowImp> Create(const LxWindowDesc& desc, ILxEventSink* owner,
                                       ILxWindowImp* ownerWindow);
};
