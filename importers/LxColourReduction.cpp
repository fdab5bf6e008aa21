/** @file LxColourReduction.cpp
 ** Octree palette building and serpentine Floyd-Steinberg mapping of true-colour pixels. **/
#include "LxColourReduction.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace {

constexpr int kLevels = 6;  // levels 0 (the root) to 5 (one node per 5-bit cell)
constexpr uint32_t kCells = 32768;
constexpr uint32_t kMaxColours = 256;
// Offset of each level's first node in the one array holding the whole tree.
constexpr uint32_t kLevelStart[kLevels + 1] = {0, 1, 9, 73, 585, 4681, 37449};
constexpr uint32_t kNodes = kLevelStart[kLevels];

constexpr int kErrorLimit = 20;  // a channel's error, in whole units, before it is spread
// Adjusted channel values stay within kErrorLimit of 0..255: a pixel receives at most sixteen
// sixteenths of a clamped error.
constexpr int kClampOffset = 32;
static_assert(kClampOffset > kErrorLimit);
constexpr uint32_t kFarthest = 200000;  // above 3 x 255^2, the largest possible distance
constexpr uint16_t kUnknown = 0xFFFF;

struct Tables {
    uint16_t redIndex[256];
    uint16_t greenIndex[256];
    uint16_t blueIndex[256];
    uint32_t squares[511];                  // d^2 at d + 255
    uint8_t clamp[256 + 2 * kClampOffset];  // v limited to 0..255 at v + kClampOffset
    int8_t errorClamp[511];                 // d limited to -20..20 at d + 255
};

// Each channel's five high bits spread over every third bit of the 15-bit colour index, red
// highest, so that each tree level takes one bit of each channel.
constexpr uint16_t Interleave(int value, int shift) {
    uint16_t index = 0;
    for (int bit = 0; bit < 5; ++bit) {
        if (value & (0x80 >> bit)) index |= static_cast<uint16_t>(1u << (shift + 3 * (4 - bit)));
    }
    return index;
}

constexpr Tables MakeTables() {
    Tables t{};
    for (int v = 0; v < 256; ++v) {
        t.redIndex[v] = Interleave(v, 2);
        t.greenIndex[v] = Interleave(v, 1);
        t.blueIndex[v] = Interleave(v, 0);
    }
    for (int d = -255; d <= 255; ++d) {
        t.squares[d + 255] = static_cast<uint32_t>(d * d);
        t.errorClamp[d + 255] = static_cast<int8_t>(d < -kErrorLimit  ? -kErrorLimit
                                                    : d > kErrorLimit ? kErrorLimit
                                                                      : d);
    }
    for (int v = -kClampOffset; v < 256 + kClampOffset; ++v) {
        t.clamp[v + kClampOffset] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    return t;
}

constexpr Tables kTables = MakeTables();

// All zero bytes is an empty node (the tree's memory comes from calloc).
struct Node {
    uint64_t red;  // channel sums of the colours merged into the node
    uint64_t green;
    uint64_t blue;
    uint32_t count;    // pixels merged into the node itself
    uint32_t weight;   // pixels in the whole subtree
    uint8_t children;  // bit c set while child c's subtree still holds pixels
};

static_assert(std::is_trivially_copyable_v<Node> &&
              std::is_trivially_default_constructible_v<Node>);

struct HeapEntry {
    uint8_t level;
    uint16_t index;  // the node's number within its level
};

uint16_t ColourIndex(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint16_t>(kTables.redIndex[red] + kTables.greenIndex[green] +
                                 kTables.blueIndex[blue]);
}

// The channel value at the centre of a 5-bit cell.
uint8_t CellCentre(uint8_t value) { return static_cast<uint8_t>((value & 0xF8) + 4); }

// Memory one thread's reductions share: the whole tree, the heap and the colour cache are
// allocated once and, after each picture, only what that picture touched is cleared again.
struct Scratch {
    struct Free {
        void operator()(Node* nodes) const { std::free(nodes); }
    };
    // From calloc, so that the pages of the tree a thread never uses are never touched.
    std::unique_ptr<Node[], Free> nodes;  // all zero between pictures
    std::unique_ptr<HeapEntry[]> heap;    // kCells + 1 entries, 1-based
    std::unique_ptr<uint16_t[]> cache;    // all kUnknown between pictures
    std::vector<uint16_t> cells;          // the leaves the picture uses
    std::vector<uint16_t> cached;         // the cache entries the picture filled

    bool Ready() {
        if (!nodes) {
            nodes.reset(static_cast<Node*>(std::calloc(kNodes, sizeof(Node))));
            heap.reset(new (std::nothrow) HeapEntry[kCells + 1]);
            cache.reset(new (std::nothrow) uint16_t[kCells]);
            if (!nodes || !heap || !cache) {
                nodes.reset();
                return false;
            }
            std::fill(cache.get(), cache.get() + kCells, kUnknown);
        }
        return true;
    }

    // Puts back the zero nodes and the empty cache after a picture.
    void Clear() {
        for (const uint16_t cell : cells) {
            uint32_t index = cell;
            for (int level = kLevels - 1; level >= 0; --level, index >>= 3) {
                nodes[kLevelStart[level] + index] = Node{};
            }
        }
        cells.clear();
        for (const uint16_t cell : cached) cache[cell] = kUnknown;
        cached.clear();
    }
};

// The scratch memory of the calling thread.
Scratch& ThreadScratch() {
    static thread_local Scratch scratch;
    return scratch;
}

// The octree and its reduction heap, over a thread's scratch memory.
class Octree {
public:
    explicit Octree(Scratch& scratch) : m_nodes(scratch.nodes.get()), m_heap(scratch.heap.get()) {}

    Node& At(int level, uint32_t index) { return m_nodes[kLevelStart[level] + index]; }
    Node* Leaves() { return &m_nodes[kLevelStart[kLevels - 1]]; }

    // Gives every non-empty cell (`cells`, in order of cell index) its centre colour, adds its
    // count to the weights of its ancestors and puts it on the heap.
    void Seed(const std::vector<uint16_t>& cells) {
        Node* leaves = Leaves();
        for (const uint32_t cell : cells) {
            Node& leaf = leaves[cell];
            const uint32_t red = (cell >> 10 & 0x10) | (cell >> 8 & 0x08) | (cell >> 6 & 0x04) |
                                 (cell >> 4 & 0x02) | (cell >> 2 & 0x01);
            const uint32_t green = (cell >> 9 & 0x10) | (cell >> 7 & 0x08) | (cell >> 5 & 0x04) |
                                   (cell >> 3 & 0x02) | (cell >> 1 & 0x01);
            const uint32_t blue = (cell >> 8 & 0x10) | (cell >> 6 & 0x08) | (cell >> 4 & 0x04) |
                                  (cell >> 2 & 0x02) | (cell & 0x01);
            leaf.red = uint64_t{red * 8 + 4} * leaf.count;
            leaf.green = uint64_t{green * 8 + 4} * leaf.count;
            leaf.blue = uint64_t{blue * 8 + 4} * leaf.count;
            leaf.weight = leaf.count;
            uint32_t index = cell;
            for (int level = kLevels - 2; level >= 0; --level) {
                Node& parent = At(level, index >> 3);
                parent.weight += leaf.count;
                parent.children |= static_cast<uint8_t>(1u << (index & 7));
                index >>= 3;
            }
            Push({kLevels - 1, static_cast<uint16_t>(cell)});
        }
    }

    // Merges the lightest subtree into its parent until at most `limit` nodes hold pixels.
    void Reduce(uint32_t limit) {
        while (m_size > limit) {
            const HeapEntry top = m_heap[1];
            if (top.level == 0) break;  // only the root is left; cannot happen above one colour
            Node& node = At(top.level, top.index);
            const HeapEntry up{static_cast<uint8_t>(top.level - 1),
                               static_cast<uint16_t>(top.index >> 3)};
            Node& parent = At(up.level, up.index);
            const bool parentWasEmpty = parent.count == 0;
            parent.red += node.red;
            parent.green += node.green;
            parent.blue += node.blue;
            parent.count += node.count;
            parent.children &= static_cast<uint8_t>(~(1u << (top.index & 7)));
            node = Node{0, 0, 0, 0, node.weight, 0};
            if (parentWasEmpty) {
                m_heap[1] = up;
            } else {
                m_heap[1] = m_heap[m_size];
                --m_size;
            }
            SiftDown(1);
        }
    }

    // Numbers the nodes that hold pixels depth-first, children 7 down to 0 before their parent.
    void BuildPalette(std::vector<LxPaletteColour>& palette) { Walk(0, 0, palette); }

private:
    uint32_t Weight(uint32_t slot) { return At(m_heap[slot].level, m_heap[slot].index).weight; }

    void Push(HeapEntry entry) {
        uint32_t slot = ++m_size;
        m_heap[slot] = entry;
        while (slot > 1 && Weight(slot) < Weight(slot / 2)) {
            std::swap(m_heap[slot], m_heap[slot / 2]);
            slot /= 2;
        }
    }

    void SiftDown(uint32_t slot) {
        for (;;) {
            uint32_t child = slot * 2;
            if (child > m_size) return;
            if (child + 1 <= m_size && Weight(child + 1) < Weight(child)) ++child;
            if (!(Weight(child) < Weight(slot))) return;
            std::swap(m_heap[slot], m_heap[child]);
            slot = child;
        }
    }

    void Walk(int level, uint32_t index, std::vector<LxPaletteColour>& palette) {
        const Node& node = At(level, index);
        for (int child = 7; child >= 0; --child) {
            if (node.children & (1u << child)) Walk(level + 1, index * 8 + child, palette);
        }
        if (node.count == 0) return;
        const uint64_t half = node.count / 2;
        palette.push_back({static_cast<uint8_t>((node.red + half) / node.count),
                           static_cast<uint8_t>((node.green + half) / node.count),
                           static_cast<uint8_t>((node.blue + half) / node.count)});
    }

    Node* m_nodes;
    HeapEntry* m_heap;  // 1-based
    uint32_t m_size = 0;
};

// The palette ordered by red, for the search of the nearest entry.
struct RedOrder {
    uint8_t red[kMaxColours];
    uint8_t index[kMaxColours];
    uint32_t size = 0;

    explicit RedOrder(const std::vector<LxPaletteColour>& palette) {
        size = static_cast<uint32_t>(palette.size());
        for (uint32_t i = 0; i < size; ++i) index[i] = static_cast<uint8_t>(i);
        std::stable_sort(index, index + size, [&palette](uint8_t a, uint8_t b) {
            return palette[a].red < palette[b].red;
        });
        for (uint32_t i = 0; i < size; ++i) red[i] = palette[index[i]].red;
    }
};

// The palette entry nearest to a cell's centre; the first of equally near ones. The search
// goes outwards from the cell's red value in red order and stops on each side where the red
// distance alone is beyond the best found, so every entry as near as the best is still seen.
uint8_t Nearest(const std::vector<LxPaletteColour>& palette, const RedOrder& order, uint8_t red,
                uint8_t green, uint8_t blue) {
    const int r = CellCentre(red);
    const int g = CellCentre(green);
    const int b = CellCentre(blue);
    uint32_t best = kFarthest;
    uint32_t found = 0;
    const auto consider = [&](uint32_t position) {
        const uint32_t index = order.index[position];
        const LxPaletteColour& colour = palette[index];
        const uint32_t distance = kTables.squares[r - colour.red + 255] +
                                  kTables.squares[g - colour.green + 255] +
                                  kTables.squares[b - colour.blue + 255];
        if (distance < best || (distance == best && index < found)) {
            best = distance;
            found = index;
        }
    };
    const uint32_t start =
        static_cast<uint32_t>(std::lower_bound(order.red, order.red + order.size, r) - order.red);
    uint32_t up = start;
    uint32_t down = start;
    bool goUp = up < order.size;
    bool goDown = down > 0;
    while (goUp || goDown) {
        if (goUp) {
            if (kTables.squares[order.red[up] - r + 255] > best) {
                goUp = false;
            } else {
                consider(up);
                goUp = ++up < order.size;
            }
        }
        if (goDown) {
            if (kTables.squares[r - order.red[down - 1] + 255] > best) {
                goDown = false;
            } else {
                consider(down - 1);
                goDown = --down > 0;
            }
        }
    }
    return static_cast<uint8_t>(found);
}

// Maps the pixels to the palette row by row, even rows left to right and odd rows right to
// left, spreading each pixel's clamped error 7/16 ahead, 3/16 behind below, 5/16 below and 1/16
// ahead below. Errors are kept in sixteenths in two rows padded by one pixel at each end.
bool Map(const uint8_t* pixels, uint32_t width, uint32_t height, size_t rowBytes,
         const std::vector<LxPaletteColour>& palette, Scratch& scratch, uint8_t* indices) {
    const size_t rowErrors = (size_t{width} + 2) * 3;
    std::unique_ptr<int[]> errors(new (std::nothrow) int[rowErrors * 2]);
    if (!errors) return false;
    uint16_t* cache = scratch.cache.get();
    const RedOrder order(palette);
    int* current = errors.get();
    int* next = errors.get() + rowErrors;
    std::fill(next, next + rowErrors, 0);
    const uint8_t* clamp = kTables.clamp + kClampOffset;
    const int8_t* errorClamp = kTables.errorClamp + 255;

    for (uint32_t y = 0; y < height; ++y) {
        std::swap(current, next);
        std::fill(next, next + rowErrors, 0);
        const uint8_t* row = pixels + y * rowBytes;
        uint8_t* out = indices + size_t{y} * width;
        const bool forward = (y & 1) == 0;
        const ptrdiff_t ahead = forward ? 3 : -3;
        for (uint32_t i = 0; i < width; ++i) {
            const uint32_t x = forward ? i : width - 1 - i;
            const uint8_t* pixel = row + size_t{x} * 3;
            int* error = current + (size_t{x} + 1) * 3;
            const uint8_t red = clamp[pixel[0] + (error[0] + 8) / 16];
            const uint8_t green = clamp[pixel[1] + (error[1] + 8) / 16];
            const uint8_t blue = clamp[pixel[2] + (error[2] + 8) / 16];
            const uint16_t cell = ColourIndex(red, green, blue);
            uint16_t chosen = cache[cell];
            if (chosen == kUnknown) {
                chosen = Nearest(palette, order, red, green, blue);
                cache[cell] = chosen;
                scratch.cached.push_back(cell);
            }
            out[x] = static_cast<uint8_t>(chosen);

            const LxPaletteColour& colour = palette[chosen];
            const int spread[3] = {errorClamp[red - colour.red], errorClamp[green - colour.green],
                                   errorClamp[blue - colour.blue]};
            int* below = next + (size_t{x} + 1) * 3;
            for (int c = 0; c < 3; ++c) {
                error[ahead + c] += 7 * spread[c];
                below[-ahead + c] += 3 * spread[c];
                below[c] += 5 * spread[c];
                below[ahead + c] += spread[c];
            }
        }
    }
    return true;
}

}  // namespace

bool LxReduceColours(const uint8_t* pixels, uint32_t width, uint32_t height, size_t rowBytes,
                     LxColourReduction& result) {
    result.palette.clear();
    result.indices.clear();
    const uint64_t count = uint64_t{width} * height;
    if (count == 0) return true;
    if (count > UINT32_MAX || pixels == nullptr || rowBytes / 3 < width) return false;

    Scratch& scratch = ThreadScratch();
    if (!scratch.Ready()) return false;
    Octree tree(scratch);
    Node* leaves = tree.Leaves();
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* pixel = pixels + y * rowBytes;
        for (uint32_t x = 0; x < width; ++x, pixel += 3) {
            const uint16_t cell = ColourIndex(pixel[0], pixel[1], pixel[2]);
            if (leaves[cell].count++ == 0) scratch.cells.push_back(cell);
        }
    }
    std::sort(scratch.cells.begin(), scratch.cells.end());
    tree.Seed(scratch.cells);
    tree.Reduce(kMaxColours);
    result.palette.reserve(kMaxColours);
    tree.BuildPalette(result.palette);

    result.indices.resize(count);
    const bool mapped =
        Map(pixels, width, height, rowBytes, result.palette, scratch, result.indices.data());
    scratch.Clear();
    if (!mapped) {
        result.palette.clear();
        result.indices.clear();
        return false;
    }
    return true;
}
