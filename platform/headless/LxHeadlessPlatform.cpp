/** @file LxHeadlessPlatform.cpp
 ** The headless backend's factories. **/
#include "LxHeadlessPlatform.h"

#include "CLxHeadlessServices.h"
#include "CLxHeadlessSystemImp.h"
#include "LxHeadlessGraphics.h"
#include "LxPosixPlatform.h"

namespace {

std::unique_ptr<ILxSystemImp> CreateSystem() { return std::make_unique<CLxHeadlessSystemImp>(); }

std::unique_ptr<ILxApplicationImp> CreateApplication(ILxEventSink* sink) {
    return std::make_unique<CLxHeadlessApplicationImp>(sink);
}

// A parent from another backend becomes null through dynamic_cast, so the control is created
// without a parent. Adopt takes over the new object's reference.
CLxRef<ILxComponentImp> CreateComponent(int32_t kind, int32_t id, ILxEventSink* owner,
                                        ILxComponentImp* parent) {
    auto* headlessParent = dynamic_cast<CLxHeadlessComponentImp*>(parent);
    return CLxRef<ILxComponentImp>::Adopt(
        new CLxHeadlessComponentImp(kind, id, owner, headlessParent));
}

// An owner window from another backend likewise becomes null, leaving the window unowned.
CLxRef<ILxWindowImp> CreateWindow(const LxWindowDesc& desc, ILxEventSink* owner,
                                  ILxWindowImp* ownerWindow) {
    auto* headlessOwner = dynamic_cast<CLxHeadlessWindowImp*>(ownerWindow);
    return CLxRef<ILxWindowImp>::Adopt(new CLxHeadlessWindowImp(desc, owner, headlessOwner));
}

std::unique_ptr<ILxAlertImp> CreateAlert() { return std::make_unique<CLxHeadlessAlertImp>(); }

std::unique_ptr<ILxFileDialogImp> CreateFileDialog() {
    return std::make_unique<CLxHeadlessFileDialogImp>();
}

std::unique_ptr<ILxScrapImp> CreateScrap() { return std::make_unique<CLxHeadlessScrapImp>(); }

std::unique_ptr<ILxDragImp> CreateDrag() { return std::make_unique<CLxHeadlessDragImp>(); }

std::unique_ptr<ILxContextMenuImp> CreateContextMenu() {
    return std::make_unique<CLxHeadlessContextMenuImp>();
}

std::unique_ptr<ILxMenuBarImp> CreateMenuBar() { return std::make_unique<CLxHeadlessMenuBarImp>(); }

// A window from another backend gives the tool bar a null window.
std::unique_ptr<ILxToolbarImp> CreateToolbar(ILxWindowImp* window) {
    return std::make_unique<CLxHeadlessToolbarImp>(dynamic_cast<CLxHeadlessWindowImp*>(window));
}

}  // namespace

// Only the GUI slots are set; every other factory in the table is left as it was.
void LxAddHeadlessGui(LxPlatformFactories& factories) {
    factories.createApplication = CreateApplication;
    factories.createComponent = CreateComponent;
    factories.createWindow = CreateWindow;
    factories.createAlert = CreateAlert;
    factories.createFileDialog = CreateFileDialog;
    factories.createScrap = CreateScrap;
    factories.createDrag = CreateDrag;
    factories.createContextMenu = CreateContextMenu;
    factories.createMenuBar = CreateMenuBar;
    factories.createToolbar = CreateToolbar;
    factories.createSystem = CreateSystem;
}

// The order matters: the POSIX platform is installed first, its table is read back, and the GUI
// and graphics slots are overwritten before reinstalling. Reset comes last so the shared state
// starts fresh, and posts still queued from earlier use are discarded.
void LxUseHeadlessPlatform() {
    LxUsePosixPlatform();
    LxPlatformFactories factories = LxInstalledPlatform();
    LxAddHeadlessGui(factories);
    LxAddHeadlessGraphics(factories);
    LxInstallPlatform(factories);
    CLxHeadlessWorld::Get().Reset();
}
