/*
 * Decodes a PNG file through libpng's simplified API into packed 0xRRGGBB pixels; out is written
 * only once decoding has succeeded.
 */
#include "support/png_picture.h"

#include <png.h>

#include <cstdio>

bool ReadPng(const std::string& path, PngPicture* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Must follow the header read, which stores the file's own format here, and precede
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->pixels.resize(static_cast<size_t>(out->width) * out->height);
    // Rows are tightly packed, so pixel i starts at byte 3 * i.
    for (size_t i = 0; i < out->pixels.size(); ++i)
        out->pixels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return true;
}
