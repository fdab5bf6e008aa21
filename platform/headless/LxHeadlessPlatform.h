/** @file LxHeadlessPlatform.h
 ** Choosing the headless backend: the header of platform/headless that programs and tests
 ** include. The driver (CLxHeadlessDriver.h) is how tests act on it. **/
#pragma once

#include "CLxHeadlessDriver.h"
#include "LxPlatform.h"

// Installs the headless backend: POSIX files and preferences, the system services with the
// headless screen and clock, the headless fonts and drawing (headless/gfx), and every GUI
// interface in memory, on a fresh screen (the
// driver's Reset). Called first thing in a test's main() or fixture.
void LxUseHeadlessPlatform();

// Fills the GUI slots of `factories` (application, components, windows, alerts, file dialogs,
// clipboard, drags, menus, tool bars) and the system services with the headless ones.
void LxAddHeadlessGui(LxPlatformFactories& factories);
