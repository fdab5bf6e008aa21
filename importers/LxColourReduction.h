/** @file LxColourReduction.h
 ** Reduction of a true-colour picture to a palette of at most 256 colours. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct LxPaletteColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// A palette picture: one palette index per pixel, row by row.
struct LxColourReduction {
    std::vector<LxPaletteColour> palette;  // at most 256 entries
    std::vector<uint8_t> indices;          // width x height
};

// Builds the palette with a six-level octree over the five high bits of each channel, merging
// the lightest subtrees until at most 256 colours are left, then maps every pixel to it with
// serpentine Floyd-Steinberg error diffusion (each channel's error clamped to -20..20).
// `pixels` holds `height` rows of `width` red, green, blue byte triples, each row starting
// `rowBytes` after the one before. False, with `result` emptied, when the rows are shorter than
// the width, the picture has more than 2^32 - 1 pixels or memory runs out. An empty picture gives
// an empty palette and no indices.
bool LxReduceColours(const uint8_t* pixels, uint32_t width, uint32_t height, size_t rowBytes,
                     LxColourReduction& result);
