// Reads uncompressed 24- and 32-bit BMP pictures (the program's thumbnails
// and texture images) into RGBA.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vexom/rgba_image.h"

namespace hozokko::vexom {

// nullopt when the bytes are not a BMP of a supported kind. 32-bit pictures
// are opaque unless their header declares an alpha mask.
std::optional<RgbaImage> decodeBmp(std::string_view bytes);
std::optional<RgbaImage> readBmp(const std::string& path);

} // namespace hozokko::vexom
