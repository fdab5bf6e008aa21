/** @file LxGtkPlatform.cpp
 ** The GTK backend's factories and its start-up check. **/
#include "LxGtkPlatform.h"

#include <cstdio>

#include "CLxGtkApplicationImp.h"
#include "CLxGtkDialogs.h"
#include "CLxGtkMenus.h"
#include "CLxGtkSystemImp.h"
#include "CLxGtkWindowImp.h"
#include "LxGtkGraphics.h"
#include "LxPlatform.h"
#include "LxPosixPlatform.h"

namespace {

std::unique_ptr<ILxSystemImp> CreateSystem() { return std::make_unique<CLxGtkSystemImp>(); }

std::unique_ptr<ILxApplicationImp> CreateApplication(ILxEventSink* sink) {
    return std::make_unique<CLxGtkApplicationImp>(sink);
}

// dynamic_cast yields null for a null parent or one from another backend, and the component is
// then built without a GTK parent. Adopt takes over the new object's first reference.
CLxRef<ILxComponentImp> CreateComponent(int32_t kind, int32_t id, ILxEventSink* owner,
                                        ILxComponentImp* parent) {
    auto* gtkParent = dynamic_cast<CLxGtkComponentImp*>(parent);
    return CLxRef<ILxComponentImp>::Adopt(new CLxGtkComponentImp(kind, id, owner, gtkParent));
}

CLxRef<ILxWindowImp> CreateWindow(const LxWindowDesc& desc, ILxEventSink* owner,
                                  ILxWindowImp* ownerWindow) {
    // As with components, an owner window that is not a GTK window is passed as null.
    auto* gtkOwner = dynamic_cast<CLxGtkWindowImp*>(ownerWindow);
    return CLxRef<ILxWindowImp>::Adopt(new CLxGtkWindowImp(desc, owner, gtkOwner));
}

std::unique_ptr<ILxAlertImp> CreateAlert() { return std::make_unique<CLxGtkAlertImp>(); }

std::unique_ptr<ILxFileDialogImp> CreateFileDialog() {
    return std::make_unique<CLxGtkFileDialogImp>();
}

std::unique_ptr<ILxContextMenuImp> CreateContextMenu() {
    return std::make_unique<CLxGtkContextMenuImp>();
}

std::unique_ptr<ILxMenuBarImp> CreateMenuBar() { return std::make_unique<CLxGtkMenuBarImp>(); }

std::unique_ptr<ILxToolbarImp> CreateToolbar(ILxWindowImp* window) {
    // A window that is not a GTK window reaches the toolbar as null.
    return std::make_unique<CLxGtkToolbarImp>(dynamic_cast<CLxGtkWindowImp*>(window));
}

}  // namespace

void LxAddGtkGui(LxPlatformFactories& factories) {
    factories.createSystem = CreateSystem;
    factories.createApplication = CreateApplication;
    factories.createComponent = CreateComponent;
    factories.createWindow = CreateWindow;
    factories.createAlert = CreateAlert;
    factories.createFileDialog = CreateFileDialog;
    factories.createContextMenu = CreateContextMenu;
    factories.createMenuBar = CreateMenuBar;
    factories.createToolbar = CreateToolbar;
}

// gtk_init_check may take GTK's own options out of argc and argv. On failure nothing is installed.
// Otherwise the POSIX platform is installed first and read back, and the GUI and graphics slots
// are laid over it before reinstalling. Slots neither fills keep their POSIX entries.
bool LxUseGtkPlatform(int* argc, char*** argv) {
    if (!gtk_init_check(argc, argv)) {
        std::fprintf(stderr, "Cannot open a display: this program needs a graphical desktop.\n");
        return false;
    }
    LxUsePosixPlatform();
    LxPlatformFactories factories = LxInstalledPlatform();
    LxAddGtkGui(factories);
    LxAddGtkGraphics(factories);
    LxInstallPlatform(factories);
    return true;
}
