/** @file LxHeadlessGraphics.h
 ** Choosing the headless fonts, drawing surfaces, images and regions: the one header of
 ** platform/headless/gfx that programs and the rest of the headless backend include. **/
#pragma once

#include <memory>

#include "CLxHeadlessFontImp.h"
#include "CLxHeadlessGraphicsContextImp.h"
#include "CLxHeadlessImageImp.h"
#include "CLxRectRegionImp.h"
#include "LxPlatform.h"

// Fills the font, offscreen-context, image and region slots of `factories` with the headless
// ones, leaving the others as they are; the headless backend's LxUse...Platform() calls it.
void LxAddHeadlessGraphics(LxPlatformFactories& factories);

// Adds the headless graphics to the factories already installed (a test that runs on POSIX
// files and headless drawing).
void LxUseHeadlessGraphics();

// A headless surface of `size` pixels, white until drawn on: a component's offscreen context
// (component slot 24), or any surface a test wants to draw into and look at.
std::unique_ptr<CLxHeadlessGraphicsContextImp> LxCreateHeadlessContext(const LxSize& size);

// An image holding a rendering of the context's drawing (component slot 25).
std::unique_ptr<CLxHeadlessImageImp> LxSnapshotHeadlessContext(
    const CLxHeadlessGraphicsContextImp& context);
