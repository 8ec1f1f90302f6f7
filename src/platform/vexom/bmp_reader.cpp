// BMP reading: the file header, the information header (classic, V4 or V5),
// then bottom-up or top-down rows padded to four bytes.
#include "platform/vexom/bmp_reader.h"

#include <bit>
#include <fstream>
#include <iterator>

namespace hozokko::vexom {

namespace {

uint32_t read32(std::string_view b, size_t at) {
    // Reads a little-endian 32-bit value. Each char is cast through uint8_t so that high bytes are
    // not sign-extended. There is no bounds check, so the caller must make sure bytes at through
    // at+3 exist.
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t read16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}

// Rescales the field under mask to 0..255, and a zero mask gives 0. For example, mask 0x7C00 has
// shift 10 and maximum 31, so a field value of 16 gives (4080+15)/31 = 132. An 8-bit field is
// returned unscaled.
uint8_t channel(uint32_t word, uint32_t mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t maximum = mask >> shift;
    const uint32_t value = (word & mask) >> shift;
    return static_cast<uint8_t>(maximum == 255 ? value : (value * 255 + maximum / 2) / maximum);
}

constexpr uint32_t compressionNone = 0;
constexpr uint32_t compressionBitFields = 3;

} // namespace

std::optional<RgbaImage> decodeBmp(std::string_view b) {
    // 26 bytes cover the 14-byte file header and the fields read up to the height at offset 22.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    const uint32_t pixelOffset = read32(b, 10);
    const uint32_t headerSize = read32(b, 14);
    // Requiring at least a 40-byte info header that is fully present guarantees that the bit count
    // at 28 and the compression at 30 can be read.
    if (headerSize < 40 || b.size() < 14 + static_cast<size_t>(headerSize))
        return std::nullopt;
    const int32_t width = static_cast<int32_t>(read32(b, 18));
    const int32_t rawHeight = static_cast<int32_t>(read32(b, 22));
    const uint16_t bits = read16(b, 28);
    const uint32_t compression = read32(b, 30);
    // A negative height marks top-down rows. Both dimensions are capped at 16384 pixels.
    if (width <= 0 || width > 16384 || rawHeight == 0 || rawHeight < -16384 || rawHeight > 16384)
        return std::nullopt;
    if (bits != 24 && bits != 32)
        return std::nullopt;
    uint32_t redMask = 0xFF0000, greenMask = 0xFF00, blueMask = 0xFF, alphaMask = 0;
    // Bitfield masks are honoured only for 32-bit pixels. A 24-bit file that declares bitfields
    // falls through to the next branch and is rejected.
    if (compression == compressionBitFields && bits == 32) {
        // Masks follow a classic header, or sit inside a V4/V5 header.
        if (b.size() < 14 + 40 + 12)
            return std::nullopt;
        // The red, green and blue masks are read from offsets 54, 58 and 62. These offsets hold
        // the masks whether they follow a 40-byte header or sit inside a longer one.
        redMask = read32(b, 54);
        greenMask = read32(b, 58);
        blueMask = read32(b, 62);
        if (headerSize >= 56)
            alphaMask = read32(b, 66);
    } else if (compression != compressionNone) {
        return std::nullopt;
    } else if (bits == 32 && headerSize >= 108) {
        // The size check on headerSize above ensures that offset 66 lies inside the buffer here.
        alphaMask = read32(b, 66); // V4/V5 headers may declare alpha
    }
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    const size_t bytesPerPixel = bits / 8;
    // Each row is padded to a multiple of four bytes. For example, 3 pixels at 24 bits take 9
    // bytes, which rounds up to 12.
    const size_t rowBytes = (static_cast<size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    // The row count is compared by division, so height times rowBytes is never formed and cannot
    // overflow. Every row must fit whole after the pixel offset.
    if (pixelOffset > b.size() || (b.size() - pixelOffset) / rowBytes < static_cast<size_t>(height))
        return std::nullopt;
    RgbaImage image(width, height);
    for (int32_t y = 0; y < height; ++y) {
        // A bottom-up file stores the bottom row first, so output row y is read from file row
        // height-1-y.
        const int32_t fileRow = topDown ? y : height - 1 - y;
        const size_t rowStart = pixelOffset + static_cast<size_t>(fileRow) * rowBytes;
        for (int32_t x = 0; x < width; ++x) {
            const size_t at = rowStart + static_cast<size_t>(x) * bytesPerPixel;
            RgbaPixel p;
            if (bits == 24) {
                // 24-bit pixels are stored as blue, green, red, and the result is always opaque.
                p = {static_cast<uint8_t>(b[at + 2]), static_cast<uint8_t>(b[at + 1]),
                     static_cast<uint8_t>(b[at]), 255};
            } else {
                const uint32_t word = read32(b, at);
                // The default masks decode the usual blue, green, red, unused byte order. Alpha
                // stays 255 unless a nonzero alpha mask was found.
                p = {channel(word, redMask), channel(word, greenMask), channel(word, blueMask),
                     alphaMask ? channel(word, alphaMask) : uint8_t{255}};
            }
            image.setPixel(x, y, p);
        }
    }
    return image;
}

std::optional<RgbaImage> readBmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The whole file is read into memory; a file that cannot be opened gives nullopt before any
    // decoding.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeBmp(bytes);
}

} // namespace hozokko::vexom
