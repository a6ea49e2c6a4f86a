// One pixel of a PNG file (a screenshot), for golden-pixel checks.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>

// The 0xRRGGBB value of pixel (x, y); false when the file cannot be read
// or the point lies outside the picture.
inline bool PngPixelAt(const std::string& path, int x, int y, uint32_t* rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::string buffer(PNG_IMAGE_SIZE(image), '\0');
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return false;
    if (x < 0 || y < 0 || x >= static_cast<int>(image.width) || y >= static_cast<int>(image.height)) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(buffer.data()) + (static_cast<size_t>(y) * image.width + x) * 3;
    *rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    return true;
}
