/** @file LxWindowPosition.cpp
 ** Saving, restoring and bringing back onto the screen a window's place. **/
#include "LxWindowPosition.h"

#include <algorithm>
#include <cstdint>

#include "IPrefsImp.h"

namespace {
std::string Name(const std::string& prefix, const char* suffix) {
    return prefix + ".WindowPos." + suffix;
}

// One dimension: a length no larger than the area's, then a start that keeps it inside.
// Worked in 64 bits, as saved values may be anything.
void Fit(int32_t areaStart, int32_t areaLength, int32_t& start, int32_t& length) {
    if (areaLength <= 0) return;
    if (length > areaLength) length = areaLength;
    const int64_t areaEnd = int64_t{areaStart} + areaLength;
    int64_t at = start;
    if (at + length > areaEnd) at = areaEnd - length;
    if (at < areaStart) at = areaStart;
    start = static_cast<int32_t>(at);
}
}  // namespace

void LxSaveWindowPosition(IPrefsImp& prefs, const std::string& prefix, const LxRect& bounds,
                          bool withSize) {
    LxSetIntPref(prefs, Name(prefix, "x").c_str(), bounds.x);
    LxSetIntPref(prefs, Name(prefix, "y").c_str(), bounds.y);
    if (!withSize) return;
    LxSetIntPref(prefs, Name(prefix, "width").c_str(), bounds.width);
    LxSetIntPref(prefs, Name(prefix, "height").c_str(), bounds.height);
}

bool LxLoadWindowPosition(const IPrefsImp& prefs, const std::string& prefix, LxRect* bounds) {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool found = false;
    if (LxGetIntPref(prefs, Name(prefix, "x").c_str(), &x) &&
        LxGetIntPref(prefs, Name(prefix, "y").c_str(), &y)) {
        bounds->x = x;
        bounds->y = y;
        found = true;
    }
    if (LxGetIntPref(prefs, Name(prefix, "width").c_str(), &width) &&
        LxGetIntPref(prefs, Name(prefix, "height").c_str(), &height) && width > 0 && height > 0) {
        bounds->width = width;
        bounds->height = height;
        found = true;
    }
    return found;
}

LxRect LxKeepInsideWorkArea(const LxRect& bounds, const LxRect& workArea) {
    LxRect result = bounds;
    Fit(workArea.x, workArea.width, result.x, result.width);
    Fit(workArea.y, workArea.height, result.y, result.height);
    return result;
}
