/** @file LxColourReductionTest.cpp
 ** Tests of the octree palette and the error-diffusion mapping of true-colour pictures. **/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "LxColourReduction.h"

namespace {

using Colour = std::tuple<int, int, int>;

struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;

    Picture(uint32_t w, uint32_t h) : width(w), height(h), rgb(size_t{w} * h * 3) {}
    Picture(uint32_t w, const std::vector<Colour>& pixels)
        : width(w), height(static_cast<uint32_t>(pixels.size() / w)) {
        for (const auto& [r, g, b] : pixels) {
            rgb.push_back(static_cast<uint8_t>(r));
            rgb.push_back(static_cast<uint8_t>(g));
            rgb.push_back(static_cast<uint8_t>(b));
        }
    }
    void Set(size_t i, int r, int g, int b) {
        rgb[i * 3] = static_cast<uint8_t>(r);
        rgb[i * 3 + 1] = static_cast<uint8_t>(g);
        rgb[i * 3 + 2] = static_cast<uint8_t>(b);
    }
    Colour At(size_t i) const { return {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]}; }
};

LxColourReduction Reduce(const Picture& picture) {
    LxColourReduction result;
    EXPECT_TRUE(LxReduceColours(picture.rgb.data(), picture.width, picture.height,
                                size_t{picture.width} * 3, result));
    EXPECT_EQ(result.indices.size(), size_t{picture.width} * picture.height);
    for (uint8_t index : result.indices) EXPECT_LT(index, result.palette.size());
    return result;
}

Colour Entry(const LxColourReduction& result, size_t i) {
    const LxPaletteColour& c = result.palette.at(i);
    return {c.red, c.green, c.blue};
}

std::vector<Colour> Palette(const LxColourReduction& result) {
    std::vector<Colour> colours;
    for (size_t i = 0; i < result.palette.size(); ++i) colours.push_back(Entry(result, i));
    return colours;
}

Colour Mapped(const LxColourReduction& result, size_t pixel) {
    return Entry(result, result.indices.at(pixel));
}

int Centre(int value) { return (value & 0xF8) + 4; }

// A fixed generator, so that every run sees the same pictures.
struct Random {
    uint32_t state = 12345;
    int Next(int bound) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(bound));
    }
};

TEST(LxColourReductionTest, EmptyPicturesGiveNothing) {
    for (auto [width, height] : {std::pair{0u, 0u}, std::pair{0u, 5u}, std::pair{5u, 0u}}) {
        LxColourReduction result;
        result.palette.push_back({1, 2, 3});
        result.indices.push_back(0);
        EXPECT_TRUE(LxReduceColours(nullptr, width, height, 0, result)) << width << "x" << height;
        EXPECT_TRUE(result.palette.empty());
        EXPECT_TRUE(result.indices.empty());
    }
}

TEST(LxColourReductionTest, OnePixelGivesItsCellCentre) {
    const LxColourReduction result = Reduce(Picture(1, {{200, 17, 99}}));
    EXPECT_EQ(Palette(result), (std::vector<Colour>{{204, 20, 100}}));
    EXPECT_EQ(result.indices, (std::vector<uint8_t>{0}));
}

TEST(LxColourReductionTest, OneColourGivesOneEntry) {
    Picture picture(7, 5);
    for (size_t i = 0; i < 35; ++i) picture.Set(i, 255, 0, 130);
    const LxColourReduction result = Reduce(picture);
    EXPECT_EQ(Palette(result), (std::vector<Colour>{{252, 4, 132}}));
    EXPECT_EQ(result.indices, std::vector<uint8_t>(35, 0));
}

TEST(LxColourReductionTest, ColoursDifferingBelowBitThreeShareAnEntry) {
    const LxColourReduction result =
        Reduce(Picture(2, {{64, 128, 192}, {71, 135, 199}, {71, 128, 199}, {64, 135, 192}}));
    EXPECT_EQ(Palette(result), (std::vector<Colour>{{68, 132, 196}}));
    EXPECT_EQ(result.indices, (std::vector<uint8_t>{0, 0, 0, 0}));
}

// 256 cell centres in a scrambled order: no merging, no error, every pixel keeps its colour.
TEST(LxColourReductionTest, AtMost256CentreColoursAreKeptExactly) {
    Picture picture(16, 16);
    for (size_t i = 0; i < 256; ++i) {
        const int cell = static_cast<int>((i * 97 + 31) % 256);
        picture.Set(i, (cell & 7) * 32 + 4, (cell >> 3 & 7) * 32 + 4, (cell >> 6) * 64 + 4);
    }
    const LxColourReduction result = Reduce(picture);
    ASSERT_EQ(result.palette.size(), 256u);
    for (size_t i = 0; i < 256; ++i) EXPECT_EQ(Mapped(result, i), picture.At(i)) << "pixel " << i;
}

// Pixels anywhere inside their cells: one entry per cell, each the cell's centre.
TEST(LxColourReductionTest, AtMost256CellsGiveTheirCentres) {
    Random random;
    Picture picture(40, 30);
    std::set<Colour> centres;
    for (size_t i = 0; i < 1200; ++i) {
        const int cell = random.Next(200) * 163;  // at most 200 distinct cells
        const int r = (cell & 31) * 8 + random.Next(8);
        const int g = (cell >> 5 & 31) * 8 + random.Next(8);
        const int b = (cell >> 10 & 31) * 8 + random.Next(8);
        picture.Set(i, r, g, b);
        centres.insert({Centre(r), Centre(g), Centre(b)});
    }
    const LxColourReduction result = Reduce(picture);
    const std::vector<Colour> palette = Palette(result);
    EXPECT_EQ(palette.size(), centres.size());
    EXPECT_EQ(std::set<Colour>(palette.begin(), palette.end()), centres);
}

// Depth first from the root, child 7 (all three high bits set) down to child 0.
TEST(LxColourReductionTest, PaletteOrderFollowsTheTreeFromChildSevenDown) {
    const LxColourReduction result = Reduce(Picture(
        3, {{0, 0, 0}, {255, 0, 0}, {128, 128, 128}, {0, 0, 255}, {255, 255, 255}, {0, 255, 0}}));
    EXPECT_EQ(
        Palette(result),
        (std::vector<Colour>{
            {252, 252, 252}, {132, 132, 132}, {252, 4, 4}, {4, 252, 4}, {4, 4, 252}, {4, 4, 4}}));
    EXPECT_EQ(result.indices, (std::vector<uint8_t>{5, 2, 1, 4, 0, 3}));
}

// The position of a cell in a walk of the tree that visits higher children first: its five
// levels of (red, green, blue) bits read as one number.
int TreeKey(const Colour& colour) {
    const auto& [r, g, b] = colour;
    int key = 0;
    for (int bit = 7; bit >= 3; --bit)
        key = key * 8 + (r >> bit & 1) * 4 + (g >> bit & 1) * 2 + (b >> bit & 1);
    return key;
}

// Cell centres with the high bit of each channel set, the `skip` brightest left out, listed in the
// order the palette gives leaves.
std::vector<Colour> HighCells(int blue, int skip) {
    std::vector<Colour> cells;
    for (int r = 16; r < 32; ++r) {
        for (int g = 16; g < 32; ++g) {
            if (r * 32 + g < 32 * 32 - skip) cells.push_back({r * 8 + 4, g * 8 + 4, blue});
        }
    }
    std::sort(cells.begin(), cells.end(),
              [](const Colour& a, const Colour& b) { return TreeKey(a) > TreeKey(b); });
    return cells;
}

// Two light cells in the same level-4 node as a heavy one: the lightest merges first into the
// empty parent, which takes its place in the heap; the second merges into a parent that
// already holds pixels, and the heap shrinks to 256. The parent's colour is the rounded mean and
// comes after its remaining child in the palette.
TEST(LxColourReductionTest, LightestCellsMergeIntoTheirParent) {
    const std::vector<Colour> heavy = HighCells(132, 2);  // 254 cells
    std::vector<Colour> pixels;
    for (const Colour& c : heavy) pixels.insert(pixels.end(), 4, c);
    pixels.insert(pixels.end(), 4, Colour{12, 12, 12});  // heavy sibling of the light cells
    pixels.insert(pixels.end(), 2, Colour{4, 4, 4});     // weight 2
    pixels.push_back({4, 4, 12});                        // weight 1
    const LxColourReduction result = Reduce(Picture(static_cast<uint32_t>(pixels.size()), pixels));

    std::vector<Colour> expected = heavy;
    expected.push_back({12, 12, 12});
    expected.push_back({4, 4, 7});  // blue (2 x 4 + 12 + 1) / 3
    EXPECT_EQ(Palette(result), expected);
}

// A = (4, 4, 4) and B = (124, 124, 124), one pixel each, merge up to their common level-1
// node, whose colour (64, 64, 64) is 60 away from B in each channel; the 255 other entries all
// have blue 252, farther from both. B's error is clamped to 20 and spread in sixteenths, lifting
// the red and green of the pixel it reaches by (7 x 20 + 8) / 16 = 9 ahead in its row,
// (3 x 20 + 8) / 16 = 4 behind it below or (20 + 8) / 16 = 1 ahead of it below. Each case puts
// one probe where one of these lifts carries it across a cell border that a wrong weight, a
// missing rounding term or an unclamped error would not (or would overshoot); the pixels around
// B that pass errors to the probe land exactly on entries in red and green.
struct DiffusionCase {
    std::string name;
    uint32_t width;
    std::vector<Colour> head;  // the first pixels, B among them; heavy cells fill the rest
    size_t probe;
    Colour expected;
};

void PrintTo(const DiffusionCase& c, std::ostream* os) { *os << c.name; }

class LxColourReductionDiffusionTest : public testing::TestWithParam<DiffusionCase> {};

TEST_P(LxColourReductionDiffusionTest, ClampedErrorIsSpreadInSixteenths) {
    const DiffusionCase& c = GetParam();
    const std::vector<Colour> heavy = HighCells(252, 1);  // 255 cells of weight 4
    const Colour b{124, 124, 124};
    std::vector<Colour> pixels = c.head;
    for (const Colour& cell : heavy) {
        int left = 4;
        for (const Colour& h : c.head) {
            const auto& [r, g, bl] = h;
            if (Colour{Centre(r), Centre(g), Centre(bl)} == cell) --left;
        }
        pixels.insert(pixels.end(), static_cast<size_t>(left), cell);
    }
    pixels.push_back({4, 4, 4});  // A
    ASSERT_EQ(pixels.size() % c.width, 0u);
    const LxColourReduction result = Reduce(Picture(c.width, pixels));

    std::vector<Colour> expected = heavy;
    expected.push_back({64, 64, 64});
    EXPECT_EQ(Palette(result), expected);
    const size_t bAt =
        static_cast<size_t>(std::find(c.head.begin(), c.head.end(), b) - c.head.begin());
    EXPECT_EQ(Mapped(result, bAt), (Colour{64, 64, 64}));
    EXPECT_EQ(Mapped(result, pixels.size() - 1), (Colour{64, 64, 64}));
    EXPECT_EQ(Mapped(result, c.probe), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Neighbours, LxColourReductionDiffusionTest,
    testing::Values(
        // Red 129 + 9 = 138 is in the cell of 140; + 6 (5/16) stays in 132's, and an unclamped
        // error (+ 26) would reach 156's.
        DiffusionCase{
            "SevenSixteenthsAhead", 1022, {{124, 124, 124}, {129, 129, 252}}, 1, {140, 140, 252}},
        // Rows [H, B] and [X, Y]: Y = 158 + 6 lands on 164 and passes nothing on in red and
        // green; X = 132 + 4 = 136 enters 140's cell, + 3 without the rounding term or + 1
        // with the wrong weight would not.
        DiffusionCase{"ThreeSixteenthsBehindBelow",
                      2,
                      {{244, 244, 252}, {124, 124, 124}, {132, 132, 252}, {158, 158, 252}},
                      2,
                      {140, 140, 252}},
        // Rows [H, B] and [Z, X], the second row run right to left so that X comes first:
        // X = 135 + 6 stays in 140's cell, + 9 (7/16) would reach 148's.
        DiffusionCase{"FiveSixteenthsBelow",
                      2,
                      {{244, 244, 252}, {124, 124, 124}, {196, 196, 252}, {135, 135, 252}},
                      3,
                      {140, 140, 252}},
        // Rows [B, H] and [Z, X], the second row run right to left so that X comes first:
        // H = 139 + 9 lands on 148; X = 135 + 1 enters 140's cell.
        DiffusionCase{"OneSixteenthAheadBelow",
                      2,
                      {{124, 124, 124}, {139, 139, 252}, {196, 196, 252}, {135, 135, 252}},
                      3,
                      {140, 140, 252}}),
    [](const testing::TestParamInfo<DiffusionCase>& info) { return info.param.name; });

// Pixels at (7, 7, 7) sit 3 above the centre of their cell; the 7/16 passed along the row
// lifts the next such pixel into the cell of (12, 12, 12). Which pixel gets lifted shows the
// direction of each row: even rows run left to right, odd rows right to left.
struct SerpentineCase {
    std::string name;
    std::vector<Colour> pixels;  // 3 x 2
    std::vector<uint8_t> indices;
};

void PrintTo(const SerpentineCase& c, std::ostream* os) { *os << c.name; }

class LxColourReductionSerpentineTest : public testing::TestWithParam<SerpentineCase> {};

TEST_P(LxColourReductionSerpentineTest, RowsAlternateDirection) {
    const SerpentineCase& c = GetParam();
    const LxColourReduction result = Reduce(Picture(3, c.pixels));
    EXPECT_EQ(Palette(result), (std::vector<Colour>{{12, 12, 12}, {4, 4, 4}}));
    EXPECT_EQ(result.indices, c.indices);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LxColourReductionSerpentineTest,
    testing::Values(
        SerpentineCase{"EvenRowLeftToRight",
                       {{7, 7, 7}, {7, 7, 7}, {4, 4, 4}, {12, 12, 12}, {4, 4, 4}, {4, 4, 4}},
                       {1, 0, 1, 0, 1, 1}},
        SerpentineCase{"OddRowRightToLeft",
                       {{12, 12, 12}, {4, 4, 4}, {4, 4, 4}, {4, 4, 4}, {7, 7, 7}, {7, 7, 7}},
                       {0, 1, 1, 1, 0, 1}}),
    [](const testing::TestParamInfo<SerpentineCase>& info) { return info.param.name; });

// The second pixel is pushed into the empty cell of (12, 4, 4), as far from (20, 4, 4) as from
// (4, 4, 4): the entry listed first wins.
TEST(LxColourReductionTest, NearestColourTieGoesToTheFirstEntry) {
    const LxColourReduction result = Reduce(Picture(3, {{16, 4, 4}, {16, 4, 4}, {4, 4, 4}}));
    EXPECT_EQ(Palette(result), (std::vector<Colour>{{20, 4, 4}, {4, 4, 4}}));
    EXPECT_EQ(result.indices, (std::vector<uint8_t>{0, 0, 1}));
}

// A smooth gradient over far more than 256 cells: the palette is full, and error diffusion
// keeps the mean colour of each 16 x 16 block much closer to the original than mapping every
// pixel to its nearest entry does.
TEST(LxColourReductionTest, GradientIsDitheredTowardsItsMeanColour) {
    constexpr uint32_t kSide = 256;
    Picture picture(kSide, kSide);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x)
            picture.Set(y * kSide + x, x, (x + y) / 2, y * 3 % 256);
    }
    const LxColourReduction result = Reduce(picture);
    ASSERT_EQ(result.palette.size(), 256u);

    auto nearest = [&](const Colour& colour) {
        const auto& [r, g, b] = colour;
        int best = 1 << 30;
        Colour found;
        for (const Colour& entry : Palette(result)) {
            const auto& [pr, pg, pb] = entry;
            const int d = (r - pr) * (r - pr) + (g - pg) * (g - pg) + (b - pb) * (b - pb);
            if (d < best) best = d, found = entry;
        }
        return found;
    };
    double ditheredError = 0;
    double plainError = 0;
    for (uint32_t by = 0; by < kSide; by += 16) {
        for (uint32_t bx = 0; bx < kSide; bx += 16) {
            int original[3] = {}, dithered[3] = {}, plain[3] = {};
            for (uint32_t y = by; y < by + 16; ++y) {
                for (uint32_t x = bx; x < bx + 16; ++x) {
                    const size_t i = y * kSide + x;
                    const auto [r, g, b] = picture.At(i);
                    const auto [dr, dg, db] = Mapped(result, i);
                    const auto [pr, pg, pb] = nearest(picture.At(i));
                    original[0] += r, original[1] += g, original[2] += b;
                    dithered[0] += dr, dithered[1] += dg, dithered[2] += db;
                    plain[0] += pr, plain[1] += pg, plain[2] += pb;
                }
            }
            for (int c = 0; c < 3; ++c) {
                ditheredError += std::abs(dithered[c] - original[c]) / 256.0;
                plainError += std::abs(plain[c] - original[c]) / 256.0;
            }
        }
    }
    const double blocks = 3 * (kSide / 16) * (kSide / 16);
    EXPECT_LT(ditheredError / blocks, 1.5);
    EXPECT_LT(ditheredError, plainError / 2);
}

TEST(LxColourReductionTest, SameInputSameResultWhateverTheRowPadding) {
    Random random;
    Picture picture(97, 61);
    for (size_t i = 0; i < size_t{97} * 61; ++i) {
        const int x = static_cast<int>(i % 97), y = static_cast<int>(i / 97);
        picture.Set(i, (x * 2 + random.Next(24)) % 256, (y * 4 + random.Next(24)) % 256,
                    (x + y + random.Next(64)) % 256);
    }
    const LxColourReduction first = Reduce(picture);
    const LxColourReduction second = Reduce(picture);
    EXPECT_EQ(Palette(first), Palette(second));
    EXPECT_EQ(first.indices, second.indices);

    constexpr size_t kRowBytes = 97 * 3 + 5;
    std::vector<uint8_t> padded(kRowBytes * 61, 0xEE);
    for (size_t y = 0; y < 61; ++y) {
        std::copy_n(picture.rgb.begin() + static_cast<ptrdiff_t>(y * 97 * 3), 97 * 3,
                    padded.begin() + static_cast<ptrdiff_t>(y * kRowBytes));
    }
    LxColourReduction third;
    ASSERT_TRUE(LxReduceColours(padded.data(), 97, 61, kRowBytes, third));
    EXPECT_EQ(Palette(third), Palette(first));
    EXPECT_EQ(third.indices, first.indices);
}

TEST(LxColourReductionTest, BadArgumentsFailAndEmptyTheResult) {
    const std::vector<uint8_t> pixels(64 * 3, 100);
    struct Case {
        const char* name;
        const uint8_t* pixels;
        uint32_t width;
        uint32_t height;
        size_t rowBytes;
    };
    for (const Case& c : {Case{"rows shorter than the width", pixels.data(), 4, 2, 11},
                          Case{"no pixels", nullptr, 1, 1, 3},
                          Case{"more than 2^32 - 1 pixels", pixels.data(), 65536, 65536, 0}}) {
        LxColourReduction result;
        result.palette.push_back({1, 2, 3});
        result.indices.push_back(0);
        EXPECT_FALSE(LxReduceColours(c.pixels, c.width, c.height, c.rowBytes, result)) << c.name;
        EXPECT_TRUE(result.palette.empty()) << c.name;
        EXPECT_TRUE(result.indices.empty()) << c.name;
    }
}

// The mapping done the plain way: serpentine rows, each pixel plus its rounded error (in
// sixteenths) clamped to 0..255, the palette entry nearest to that colour's 5-bit cell centre
// found by trying every entry (the first of equally near ones), and the error, clamped to
// -20..20, spread 7/16 ahead, 3/16 behind below, 5/16 below and 1/16 ahead below.
std::vector<uint8_t> PlainMapping(const Picture& picture, const LxColourReduction& result) {
    const int width = static_cast<int>(picture.width);
    std::vector<uint8_t> indices(picture.rgb.size() / 3);
    std::vector<int> current((width + 2) * 3), next((width + 2) * 3);
    for (uint32_t y = 0; y < picture.height; ++y) {
        std::swap(current, next);
        std::fill(next.begin(), next.end(), 0);
        const bool forward = y % 2 == 0;
        const int ahead = forward ? 1 : -1;
        for (int i = 0; i < width; ++i) {
            const int x = forward ? i : width - 1 - i;
            const size_t pixel = size_t{y} * picture.width + x;
            int adjusted[3];
            for (int c = 0; c < 3; ++c) {
                const int value = picture.rgb[pixel * 3 + c] + (current[(x + 1) * 3 + c] + 8) / 16;
                adjusted[c] = std::clamp(value, 0, 255);
            }
            int best = 1 << 30;
            size_t chosen = 0;
            for (size_t e = 0; e < result.palette.size(); ++e) {
                const int entry[3] = {result.palette[e].red, result.palette[e].green,
                                      result.palette[e].blue};
                int distance = 0;
                for (int c = 0; c < 3; ++c) {
                    const int d = Centre(adjusted[c]) - entry[c];
                    distance += d * d;
                }
                if (distance < best) best = distance, chosen = e;
            }
            indices[pixel] = static_cast<uint8_t>(chosen);
            const int entry[3] = {result.palette[chosen].red, result.palette[chosen].green,
                                  result.palette[chosen].blue};
            for (int c = 0; c < 3; ++c) {
                const int spread = std::clamp(adjusted[c] - entry[c], -20, 20);
                current[(x + 1 + ahead) * 3 + c] += 7 * spread;
                next[(x + 1 - ahead) * 3 + c] += 3 * spread;
                next[(x + 1) * 3 + c] += 5 * spread;
                next[(x + 1 + ahead) * 3 + c] += spread;
            }
        }
    }
    return indices;
}

// Pictures with far more than 256 cells, reduced one after another on one thread (which keeps
// its working memory between pictures) and each on a fresh thread: the same results, and every
// pixel mapped as the plain mapping does.
TEST(LxColourReductionTest, MappingMatchesThePlainWayWhateverCameBefore) {
    Random random;
    std::vector<Picture> pictures;
    for (int n = 0; n < 6; ++n) {
        Picture picture(17 + 13 * n, 11 + 7 * n);
        for (size_t i = 0; i < picture.rgb.size() / 3; ++i) {
            if (n % 3 == 0) {
                picture.Set(i, random.Next(256), random.Next(256), random.Next(256));
            } else if (n % 3 == 1) {
                picture.Set(i, 100 + random.Next(40), 30 + random.Next(90), random.Next(60));
            } else {
                picture.Set(i, static_cast<int>(i * 5 % 256), static_cast<int>(i / 3 % 256), 77);
            }
        }
        pictures.push_back(picture);
    }
    std::vector<LxColourReduction> inTurn;
    for (const Picture& picture : pictures) inTurn.push_back(Reduce(picture));
    for (size_t n = 0; n < pictures.size(); ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        LxColourReduction fresh;
        bool ok = false;
        std::thread([&] {
            ok = LxReduceColours(pictures[n].rgb.data(), pictures[n].width, pictures[n].height,
                                 size_t{pictures[n].width} * 3, fresh);
        }).join();
        ASSERT_TRUE(ok);
        EXPECT_EQ(Palette(fresh), Palette(inTurn[n]));
        EXPECT_EQ(fresh.indices, inTurn[n].indices);
        EXPECT_EQ(inTurn[n].indices, PlainMapping(pictures[n], inTurn[n]));
        if (n % 3 == 0) {
            EXPECT_GT(inTurn[n].palette.size(), 100u);  // a picture of noise fills much of it
        }
    }
    // The first picture again, after all the others: still the same.
    EXPECT_EQ(Reduce(pictures[0]).indices, inTurn[0].indices);
}

}  // namespace
