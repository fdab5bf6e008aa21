/** @file LxPlatform.cpp
 ** The installed factories, and the static factories of the interfaces that go through them. **/
#include "LxPlatform.h"

#include <cstdio>
#include <cstdlib>

#include "IFileImp.h"
#include "ILxEventSink.h"
#include "ILxAlertImp.h"
#include "ILxApplicationImp.h"
#include "ILxComponentImp.h"
#include "ILxContextMenuImp.h"
#include "ILxDragImp.h"
#include "ILxFileDialogImp.h"
#include "ILxFontImp.h"
#include "ILxGraphicsContextImp.h"
#include "ILxImageImp.h"
#include "ILxMenuBarImp.h"
#include "ILxRegionImp.h"
#include "ILxScrapImp.h"
#include "ILxSystemImp.h"
#include "ILxToolbarImp.h"
#include "ILxWindowImp.h"
#include "IPrefsImp.h"

namespace {

// A function-local static, so the factories exist from first use whatever order other files'
// statics start in; every slot stays null until LxInstallPlatform runs.
LxPlatformFactories& Installed() {
    static LxPlatformFactories factories;
    return factories;
}

// The installed factory `slot`, stopping the program when the backend has none.
template <class Factory>
Factory Required(Factory slot, const char* what) {
    // A null slot means the installed backend makes no such object (a backend without a display
    // leaves fonts, windows and the rest null), so the program stops with the service's name
    // rather than handing back nothing.
    if (slot == nullptr) {
        std::fprintf(stderr, "folian: the installed platform backend makes no %s\n", what);
        std::abort();
    }
    return slot;
}

}  // namespace

// The whole struct is copied, so any slot the new backend leaves null becomes null even if an
// earlier backend had filled it.
void LxInstallPlatform(const LxPlatformFactories& factories) { Installed() = factories; }

const LxPlatformFactories& LxInstalledPlatform() {
    const LxPlatformFactories& factories = Installed();
    // createFile is the only slot checked and stands for "a backend was installed": one installed
    // with a null createFile stops the program here just like none at all.
    if (factories.createFile == nullptr) {
        std::fputs("folian: no platform backend was installed before its first use\n", stderr);
        std::abort();
    }
    return factories;
}

std::unique_ptr<IFileImp> IFileImp::Create(const std::string& path) {
    // No Required wrapper is needed, since LxInstalledPlatform has already stopped the program if
    // createFile is null.
    return LxInstalledPlatform().createFile(path);
}

std::unique_ptr<IPrefsImp> IPrefsImp::Create(const CLxString& storeName) {
    // Each Create from here on goes through Required, which names the missing service in its
    // message, then calls the backend's factory with the caller's arguments as given.
    return Required(LxInstalledPlatform().createPrefs, "preference store")(storeName);
}

std::unique_ptr<ILxSystemImp> ILxSystemImp::Create() {
    return Required(LxInstalledPlatform().createSystem, "system services")();
}

std::unique_ptr<ILxFontImp> ILxFontImp::Create(const CLxString& family, int32_t size,
                                               uint32_t style) {
    return Required(LxInstalledPlatform().createFont, "fonts")(family, size, style);
}

std::unique_ptr<ILxGraphicsContextImp> ILxGraphicsContextImp::CreateOffscreen(const LxSize& size) {
    return Required(LxInstalledPlatform().createOffscreenContext, "drawing surfaces")(size);
}

std::unique_ptr<ILxImageImp> ILxImageImp::Create() {
    return Required(LxInstalledPlatform().createImage, "images")();
}

std::unique_ptr<ILxRegionImp> ILxRegionImp::Create() {
    return Required(LxInstalledPlatform().createRegion, "regions")();
}

// The GUI interfaces; a program without a display asking for a window stops like one without a
// backend.
std::unique_ptr<ILxApplicationImp> ILxApplicationImp::Create(ILxEventSink* sink) {
    return Required(LxInstalledPlatform().createApplication, "application")(sink);
}

CLxRef<ILxComponentImp> ILxComponentImp::Create(int32_t kind, int32_t id, ILxEventSink* owner,
                                                ILxComponentImp* parent) {
    return Required(LxInstalledPlatform().createComponent, "components")(kind, id, owner, parent);
}

CLxRef<ILxWindowImp> ILxWindowImp::Create(const LxWindowDesc& desc, ILxEventSink* owner,
                                          ILxWindowImp* ownerWindow) {
    return Required(LxInstalledPlatform().createWindow, "windows")(desc, owner, ownerWindow);
}

std::unique_ptr<ILxAlertImp> ILxAlertImp::Create() {
    return Required(LxInstalledPlatform().createAlert, "alerts")();
}

std::unique_ptr<ILxFileDialogImp> ILxFileDialogImp::Create() {
    return Required(LxInstalledPlatform().createFileDialog, "file dialogs")();
}

std::unique_ptr<ILxScrapImp> ILxScrapImp::Create() {
    return Required(LxInstalledPlatform().createScrap, "clipboard")();
}

std::unique_ptr<ILxDragImp> ILxDragImp::Create() {
    return Required(LxInstalledPlatform().createDrag, "drag and drop")();
}

std::unique_ptr<ILxContextMenuImp> ILxContextMenuImp::Create() {
    return Required(LxInstalledPlatform().createContextMenu, "context menus")();
}

std::unique_ptr<ILxMenuBarImp> ILxMenuBarImp::Create() {
    return Required(LxInstalledPlatform().createMenuBar, "menu bars")();
}

std::unique_ptr<ILxToolbarImp> ILxToolbarImp::Create(ILxWindowImp* window) {
    return Required(LxInstalledPlatform().createToolbar, "tool bars")(window);
}

namespace {
// Null until LxSetOrphanMessageDeleter is called; while it is null, LxDeleteOrphanMessage does
// nothing with the message it is given.
LxOrphanMessageDeleter g_orphanDeleter = nullptr;
}  // namespace

void LxSetOrphanMessageDeleter(LxOrphanMessageDeleter deleter) { g_orphanDeleter = deleter; }

void LxDeleteOrphanMessage(CLxMessage* message) {
    if (message != nullptr && g_orphanDeleter != nullptr) g_orphanDeleter(message);
}

// Folds the three tested modifier bits into the key code: Control and Shift give key |
// kLxAccelControl | kLxAccelShift, and any other bit in `modifiers` is dropped.
int32_t LxAcceleratorCode(int32_t key, uint8_t modifiers) {
    int32_t code = key;
    if (modifiers & kLxModControl) code |= kLxAccelControl;
    if (modifiers & kLxModShift) code |= kLxAccelShift;
    if (modifiers & kLxModAlt) code |= kLxAccelAlt;
    return code;
}
