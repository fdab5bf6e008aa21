/** @file ILxImageImp.h
 ** The platform's image: a picture decoded from memory into a native bitmap. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "LxGeometry.h"

// A pixel of Pixels(): 0xAARRGGBB, alpha not premultiplied (0 transparent, 255 opaque).
using LxPixel = uint32_t;

class ILxImageImp {
public:
    // 0: releases the native bitmap.
    virtual ~ILxImageImp() = default;

    // 1: width and height in pixels; (0, 0) before a picture was loaded.
    virtual LxSize Size() const = 0;
    // 2: decodes PNG (or another picture format the backend reads) from memory, replacing the
    // picture. False for data it cannot decode; the image is then empty.
    virtual bool Load(const uint8_t* data, size_t length) = 0;
    // 3: the pixels, row after row from the top, width × height of them with no padding;
    // null for an empty image. Valid until the image changes.
    virtual const LxPixel* Pixels() const = 0;

    // An empty image, from the factory the program installed (LxPlatform.h).
    static std::unique_ptr<ILxImageImp> Create();
};
