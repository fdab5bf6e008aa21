/** @file LxHeadlessMetrics.h
 ** The headless backend's fixed text rule and control frames, from which preferred sizes
 ** follow: every character is 7 pixels wide and every line 16 pixels high. **/
#pragma once

#include <cstdint>
#include <vector>

#include "CLxString.h"
#include "LxGeometry.h"

inline constexpr int32_t kLxHeadlessCharWidth = 7;
inline constexpr int32_t kLxHeadlessLineHeight = 16;
// The window frame: a title bar above the client area, and the bars a window may carry.
inline constexpr int32_t kLxHeadlessTitleBar = 20;
inline constexpr int32_t kLxHeadlessMenuBar = 20;
inline constexpr int32_t kLxHeadlessToolbar = 28;

// The preferred size of a control of `kind` showing `text` (and `items` for lists and pop-ups):
// the text's extent plus the frame of the kind (LxHeadlessMetrics.cpp lists the frames).
LxSize LxHeadlessPreferredSize(int32_t kind, const CLxString& text,
                               const std::vector<CLxString>& items, LxSize current);
