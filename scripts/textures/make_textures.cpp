// Draws the five wood textures the 3D view puts on parts: annual rings seen
// from the side, running along the picture's height, with knots and fibre
// noise; written as 24-bit BMP files. Deterministic: the same files every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int size = 128;
constexpr double pi = 3.14159265358979323846;

// A repeatable pseudo-random value in 0..1 for a lattice point.
double hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

// Smooth noise that tiles with the given period.
double noise(double x, double y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const auto at = [&](int i, int j) {
        return hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

struct Wood {
    const char* file;
    double light[3]; // early wood, 0..255 RGB
    double dark[3];  // late wood
    double rings;    // rings across the picture
    double wobble;   // how far the rings wander
    int seed;
};

void writeBmp(const std::string& path, const std::vector<uint8_t>& bgr) {
    const int rowBytes = size * 3; // 384: already a multiple of 4
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * size);
    const uint32_t fileSize = 54 + dataSize;
    uint8_t header[54] = {'B', 'M'};
    const auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, size);
    put32(22, size);
    header[26] = 1;
    header[28] = 24;
    put32(34, dataSize);
    put32(38, 2835);
    put32(42, 2835);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    // Bottom-up rows.
    for (int y = size - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(&bgr[static_cast<size_t>(y * rowBytes)]), rowBytes);
}

void draw(const Wood& wood, const std::string& folder) {
    std::vector<uint8_t> bgr(static_cast<size_t>(size * size * 3));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
            // Rings run along v; they wander slowly along it and bulge round a knot.
            const double wander = wood.wobble * (noise(u * 4, v * 2, 4, wood.seed) - 0.5) +
                                  0.03 * std::sin(2 * pi * v * 2);
            const double kx = u - 0.62, ky = (v - 0.35) * 0.6;
            const double knot = 0.04 / (0.02 + std::sqrt(kx * kx + ky * ky));
            const double phase = (u + wander) * wood.rings + knot;
            double ring = 0.5 + 0.5 * std::sin(2 * pi * phase);
            ring = std::pow(ring, 3.0); // thin dark late-wood bands
            const double fibre = noise(u * 64, v * 4, 64, wood.seed + 1) - 0.5;
            const double t = std::clamp(ring * 0.8 + fibre * 0.25, 0.0, 1.0);
            for (int c = 0; c < 3; ++c) {
                const double value = wood.light[c] + (wood.dark[c] - wood.light[c]) * t;
                // BMP pixels are blue, green, red.
                bgr[static_cast<size_t>((y * size + x) * 3 + (2 - c))] =
                    static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
            }
        }
    writeBmp(folder + "/" + wood.file, bgr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_textures OUTPUT-FOLDER\n");
        return 2;
    }
    const Wood woods[] = {
        {"wood1.bmp", {236, 214, 176}, {196, 158, 110}, 5, 0.10, 11}, // pale pine
        {"wood2.bmp", {226, 188, 132}, {170, 118, 64}, 6, 0.12, 23},  // cedar
        {"wood3.bmp", {204, 150, 98}, {142, 88, 48}, 7, 0.09, 37},    // oak
        {"wood4.bmp", {240, 226, 200}, {208, 186, 150}, 9, 0.06, 41}, // birch
        {"wood5.bmp", {150, 102, 66}, {92, 58, 36}, 6, 0.11, 53},     // walnut
    };
    for (const Wood& wood : woods)
        draw(wood, argv[1]);
    return 0;
}
