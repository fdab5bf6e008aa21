/** @file LxGtkPlatform.h
 ** The GTK 3 backend: how a program installs it, and the hooks its parts share. **/
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <string>

#include "CLxString.h"

class ILxGraphicsContextImp;
class CLxGtkComponentImp;
struct LxPlatformFactories;

// Opens the display and installs POSIX files and preferences with the GTK system services,
// GUI objects and drawing (LxGtkGraphics.h). Without a display it prints one line to standard error and returns false.
bool LxUseGtkPlatform(int* argc, char*** argv);
// Fills the GUI slots of `factories` (the display must be open).
void LxAddGtkGui(LxPlatformFactories& factories);

// The GDK cursor of a framework cursor id (a new reference, may be null).
GdkCursor* LxGtkCursor(GdkDisplay* display, int32_t cursorId);
// A container for child components, and placing a child in it at a position.
GtkWidget* LxGtkNewChildArea();
void LxGtkPlaceChild(GtkWidget* area, GtkWidget* child, int32_t x, int32_t y, bool fresh);
// The component a widget (or one of its ancestors) stands for, null when none.
CLxGtkComponentImp* LxGtkComponentOf(GtkWidget* widget);

// Reads a book's title from its file for the window's book listing; false when it cannot be
// read, and the file is then left out after the alert "Unable to read file title.". Set by the
// program; unset, every "*.hdb" file is listed with an empty title.
using LxGtkBookTitleReader = bool (*)(const std::string& path, CLxString* title);
void LxGtkSetBookTitleReader(LxGtkBookTitleReader reader);

// Lets the user choose a folder, opening in `*folder` when it names one; false when cancelled.
bool LxGtkChooseFolder(GtkWindow* parent, const CLxString& prompt, std::string* folder);
