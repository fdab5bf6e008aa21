/** @file LxWindowPosition.h
 ** Where a window was: its position and size kept in the preferences under the window's name,
 ** and a saved place brought back onto the screen. **/
#pragma once

#include <string>

#include "LxGeometry.h"

class IPrefsImp;

// The preference names are the prefix followed by ".WindowPos.x", ".WindowPos.y",
// ".WindowPos.width" and ".WindowPos.height" ("LogManager.WindowPos.x"), integers.

// Stores the window's outer bounds; without `withSize` only its position.
void LxSaveWindowPosition(IPrefsImp& prefs, const std::string& prefix, const LxRect& bounds,
                          bool withSize = true);

// Overwrites the parts of `bounds` that were saved: the position when both coordinates were,
// the size when both dimensions were and are positive. False when nothing was saved.
bool LxLoadWindowPosition(const IPrefsImp& prefs, const std::string& prefix, LxRect* bounds);

// `bounds` moved (and, when larger than the work area, made smaller) so that the whole window
// lies inside the work area: a place saved on a screen that is gone, or with a larger desktop,
// comes back where the user can reach it. A window already inside stays where it is.
LxRect LxKeepInsideWorkArea(const LxRect& bounds, const LxRect& workArea);
