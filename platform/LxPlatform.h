/** @file LxPlatform.h
 ** The platform's factories: a program installs its backend's once at start-up, and every
 ** platform object is made through them from then on. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "LxGeometry.h"

class CLxString;
class IFileImp;
class ILxFontImp;
class ILxGraphicsContextImp;
class ILxImageImp;
class ILxRegionImp;
class ILxSystemImp;
class IPrefsImp;

// The GUI interfaces.
class ILxApplicationImp;
class ILxAlertImp;
class ILxComponentImp;
class ILxContextMenuImp;
class ILxDragImp;
class ILxEventSink;
class ILxFileDialogImp;
class ILxMenuBarImp;
class ILxScrapImp;
class ILxToolbarImp;
class ILxWindowImp;
struct LxWindowDesc;
template <class T>
class CLxRef;

struct LxPlatformFactories {
    std::unique_ptr<IFileImp> (*createFile)(const std::string& path) = nullptr;
    // A preference store named after the application.
    std::unique_ptr<IPrefsImp> (*createPrefs)(const CLxString& storeName) = nullptr;
    std::unique_ptr<ILxSystemImp> (*createSystem)() = nullptr;

    // Fonts, drawing surfaces, images and regions (ILxFontImp.h, ILxGraphicsContextImp.h,
    // ILxImageImp.h, ILxRegionImp.h). Null in a backend without a display (POSIX): making one
    // then stops the program, as a missing backend does.
    std::unique_ptr<ILxFontImp> (*createFont)(const CLxString& family, int32_t size,
                                              uint32_t style) = nullptr;
    std::unique_ptr<ILxGraphicsContextImp> (*createOffscreenContext)(const LxSize& size) = nullptr;
    std::unique_ptr<ILxImageImp> (*createImage)() = nullptr;
    std::unique_ptr<ILxRegionImp> (*createRegion)() = nullptr;

    // The GUI interfaces; a backend without a display leaves them null.
    std::unique_ptr<ILxApplicationImp> (*createApplication)(ILxEventSink* sink) = nullptr;
    CLxRef<ILxComponentImp> (*createComponent)(int32_t kind, int32_t id, ILxEventSink* owner,
                                               ILxComponentImp* parent) = nullptr;
    CLxRef<ILxWindowImp> (*createWindow)(const LxWindowDesc& desc, ILxEventSink* owner,
                                         ILxWindowImp* ownerWindow) = nullptr;
    std::unique_ptr<ILxAlertImp> (*createAlert)() = nullptr;
    std::unique_ptr<ILxFileDialogImp> (*createFileDialog)() = nullptr;
    std::unique_ptr<ILxScrapImp> (*createScrap)() = nullptr;
    std::unique_ptr<ILxDragImp> (*createDrag)() = nullptr;
    std::unique_ptr<ILxContextMenuImp> (*createContextMenu)() = nullptr;
    std::unique_ptr<ILxMenuBarImp> (*createMenuBar)() = nullptr;
    std::unique_ptr<ILxToolbarImp> (*createToolbar)(ILxWindowImp* window) = nullptr;
    // End of the GUI interfaces.
};

// Installs a backend's factories, replacing any installed before. Libraries never call this;
// each program's main() (or a test's) does, through its backend's LxUse...Platform().
void LxInstallPlatform(const LxPlatformFactories& factories);

// The installed factories. A program that creates a platform object before installing any is
// stopped with a message: that is a fault of its main(), not something to recover from. So is
// asking for an object whose factory the installed backend lacks.
const LxPlatformFactories& LxInstalledPlatform();
