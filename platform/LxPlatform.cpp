/** @file LxPlatform.cpp
 ** The installed factories, and the static factories of the interfaces that go through them. **/
#include "LxPlatform.h"

#include <cstdio>
#include <cstdlib>

#include "IFileImp.h"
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

LxPlatformFactories& Installed() {
    static LxPlatformFactories factories;
    return factories;
}

[[noreturn]] void StopMissing(const char* what) {
    std::fprintf(stderr, "folian: the installed platform backend makes no %s\n", what);
    std::abort();
}

}  // namespace

void LxInstallPlatform(const LxPlatformFactories& factories) { Installed() = factories; }

const LxPlatformFactories& LxInstalledPlatform() {
    const LxPlatformFactories& factories = Installed();
    if (factories.createFile == nullptr) {
        std::fputs("folian: no platform backend was installed before its first use\n", stderr);
        std::abort();
    }
    return factories;
}

std::unique_ptr<IFileImp> IFileImp::Create(const std::string& path) {
    return LxInstalledPlatform().createFile(path);
}

// Fonts, drawing surfaces, images and regions.
namespace {

// The installed factory `slot`, stopping the program when the backend has none.
template <class Factory>
Factory GraphicsFactory(Factory slot, const char* what) {
    if (slot == nullptr) {
        std::fprintf(stderr, "folian: the installed platform backend cannot make %s\n", what);
        std::abort();
    }
    return slot;
}

}  // namespace

std::unique_ptr<ILxFontImp> ILxFontImp::Create(const CLxString& family, int32_t size,
                                               uint32_t style) {
    return GraphicsFactory(LxInstalledPlatform().createFont, "fonts")(family, size, style);
}

std::unique_ptr<ILxGraphicsContextImp> ILxGraphicsContextImp::CreateOffscreen(const LxSize& size) {
    return GraphicsFactory(LxInstalledPlatform().createOffscreenContext, "drawing surfaces")(size);
}

std::unique_ptr<ILxImageImp> ILxImageImp::Create() {
    return GraphicsFactory(LxInstalledPlatform().createImage, "images")();
}

std::unique_ptr<ILxRegionImp> ILxRegionImp::Create() {
    return GraphicsFactory(LxInstalledPlatform().createRegion, "regions")();
}

// The GUI interfaces' factories. Asking for one the installed backend lacks (a program without
// a display asking for a window) is a fault of the program, stopped like a missing backend.
namespace {

template <class Factory>
Factory GuiFactory(Factory factory, const char* name) {
    if (factory == nullptr) {
        std::fprintf(stderr, "folian: the installed platform backend has no %s\n", name);
        std::abort();
    }
    return factory;
}

}  // namespace

std::unique_ptr<ILxApplicationImp> ILxApplicationImp::Create(ILxEventSink* sink) {
    return GuiFactory(LxInstalledPlatform().createApplication, "application")(sink);
}

CLxRef<ILxComponentImp> ILxComponentImp::Create(int32_t kind, int32_t id, ILxEventSink* owner,
                                                ILxComponentImp* parent) {
    return GuiFactory(LxInstalledPlatform().createComponent, "components")(kind, id, owner, parent);
}

CLxRef<ILxWindowImp> ILxWindowImp::Create(const LxWindowDesc& desc, ILxEventSink* owner,
                                          ILxWindowImp* ownerWindow) {
    return GuiFactory(LxInstalledPlatform().createWindow, "windows")(desc, owner, ownerWindow);
}

std::unique_ptr<ILxAlertImp> ILxAlertImp::Create() {
    return GuiFactory(LxInstalledPlatform().createAlert, "alerts")();
}

std::unique_ptr<ILxFileDialogImp> ILxFileDialogImp::Create() {
    return GuiFactory(LxInstalledPlatform().createFileDialog, "file dialogs")();
}

std::unique_ptr<ILxScrapImp> ILxScrapImp::Create() {
    return GuiFactory(LxInstalledPlatform().createScrap, "clipboard")();
}

std::unique_ptr<ILxDragImp> ILxDragImp::Create() {
    return GuiFactory(LxInstalledPlatform().createDrag, "drag and drop")();
}

std::unique_ptr<ILxContextMenuImp> ILxContextMenuImp::Create() {
    return GuiFactory(LxInstalledPlatform().createContextMenu, "context menus")();
}

std::unique_ptr<ILxMenuBarImp> ILxMenuBarImp::Create() {
    return GuiFactory(LxInstalledPlatform().createMenuBar, "menu bars")();
}

std::unique_ptr<ILxToolbarImp> ILxToolbarImp::Create(ILxWindowImp* window) {
    return GuiFactory(LxInstalledPlatform().createToolbar, "tool bars")(window);
}

int32_t LxAcceleratorCode(int32_t key, uint8_t modifiers) {
    int32_t code = key;
    if (modifiers & kLxModControl) code |= kLxAccelControl;
    if (modifiers & kLxModShift) code |= kLxAccelShift;
    if (modifiers & kLxModAlt) code |= kLxAccelAlt;
    return code;
}

std::unique_ptr<IPrefsImp> IPrefsImp::Create(const CLxString& storeName) {
    const LxPlatformFactories& factories = LxInstalledPlatform();
    if (factories.createPrefs == nullptr) StopMissing("preference store");
    return factories.createPrefs(storeName);
}

std::unique_ptr<ILxSystemImp> ILxSystemImp::Create() {
    const LxPlatformFactories& factories = LxInstalledPlatform();
    if (factories.createSystem == nullptr) StopMissing("system services");
    return factories.createSystem();
}
