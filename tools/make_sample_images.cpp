// Draws the sample book's two images (a greyscale lighthouse, a palette compass rose) with libpng.
// Build and run from the repository root:
//   g++ -std=c++20 tools/make_sample_images.cpp -lpng -o /tmp/make_sample_images
//   /tmp/make_sample_images examples/sample_img
#include <png.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool WritePng(const std::string& path, int width, int height, int bitDepth, int colorType,
              const std::vector<png_color>& palette, std::vector<std::vector<png_byte>>& rows) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    bool ok = false;
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return ok;
}

// 48 x 64 greyscale: a striped tower with a lit lamp against a sky that darkens upwards.
bool Lighthouse(const std::string& path) {
    const int w = 48, h = 64;
    std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int v = 90 + y * 2;                                  // sky
            if (y > 56) v = 60;                                  // rock
            const int half = 6 + (y - 14) / 8;                   // the tower widens downwards
            if (y >= 14 && y <= 56 && std::abs(x - 24) <= half) v = ((y / 7) % 2) ? 40 : 235;
            if (y >= 6 && y < 14 && std::abs(x - 24) <= 4) v = 255;  // the lamp room
            if (y >= 3 && y < 6 && std::abs(x - 24) <= 5 - (6 - y)) v = 30;  // its roof
            rows[y][x] = png_byte(v);
        }
    }
    return WritePng(path, w, h, 8, PNG_COLOR_TYPE_GRAY, {}, rows);
}

// 40 x 40, 4-bit palette: a compass rose in four colours on a sea-blue disc.
bool CompassRose(const std::string& path) {
    const int w = 40, h = 40;
    const std::vector<png_color> palette = {
        {255, 255, 255}, {20, 60, 130}, {200, 40, 40}, {240, 200, 60}, {30, 30, 30}};
    std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>((w + 1) / 2));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = x - 19.5, dy = y - 19.5, r = std::sqrt(dx * dx + dy * dy);
            int index = 0;
            if (r < 19) index = 1;
            if (std::abs(dx) + std::abs(dy) * 4 < 16 || std::abs(dy) + std::abs(dx) * 4 < 16) {
                index = dy < 0 && std::abs(dx) < std::abs(dy) ? 2 : 3;  // north in red
            }
            if (r < 2) index = 4;
            rows[y][x / 2] |= png_byte(index << (x % 2 ? 0 : 4));
        }
    }
    return WritePng(path, w, h, 4, PNG_COLOR_TYPE_PALETTE, palette, rows);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    return Lighthouse(folder + "/lighthouse.png") && CompassRose(folder + "/compass.png") ? 0 : 1;
}
