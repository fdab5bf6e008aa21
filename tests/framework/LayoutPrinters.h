/** @file LayoutPrinters.h
 ** Readable failure messages for sizes and rectangles in the layout tests. **/
#pragma once

#include <ostream>

#include "LxGeometry.h"

inline void PrintTo(const LxRect& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

inline void PrintTo(const LxSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}
