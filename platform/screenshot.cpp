// Pictures of the host window as PNG files: on request, from input scripts,
// and NVR_SCREENSHOT when the program ends or the window is destroyed.
#include "host_tools.h"
#include "platform_internal.h"

#include <png.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

bool WritePng(const char* path, const std::vector<uint32_t>& pixels, int width, int height) {
    const char* why = nullptr;
    FILE* file = OpenRegularFile(path, true, &why);
    if (!file) {
        std::fprintf(stderr, "%s: cannot write the picture (%s)\n", EscapedText(path).c_str(), why);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(size_t(width) * 3);
    bool ok = false;
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const uint32_t* src = pixels.data() + size_t(y) * width;
            for (int x = 0; x < width; ++x) {
                row[size_t(x) * 3] = png_byte(src[x] >> 16);
                row[size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
                row[size_t(x) * 3 + 2] = png_byte(src[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "%s: cannot write the PNG picture\n", EscapedText(path).c_str());
    return ok;
}

}  // namespace

bool WritePicturePng(HostWindow& window, const char* path) {
    std::vector<uint32_t> copy;
    {
        PictureLocks lock(&window);
        if (!window.alive) return false;
        copy.assign(window.picture, window.picture + size_t(window.width) * window.height);
    }
    return WritePng(path, copy, window.width, window.height);
}

void WriteExitScreenshot() {
    const char* path = std::getenv("NVR_SCREENSHOT");
    if (!path || !*path) return;
    if (auto w = PrimaryHostWindow()) WritePicturePng(*w, path);
}

}  // namespace platform

bool HostWriteScreenshot(const char* path) {
    auto w = platform::PrimaryHostWindow();
    if (!w || !path) {
        std::fprintf(stderr, "%s: no host window to take a picture of\n", path ? EscapedText(path).c_str() : "");
        return false;
    }
    return platform::WritePicturePng(*w, path);
}

bool HostWaitShown(unsigned timeoutMs) {
    auto w = platform::PrimaryHostWindow();
    if (!w) return false;
    std::unique_lock<std::mutex> lock(w->mutex);
    return w->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return !w->alive || !w->hasDirty;
    }) && w->alive;
}
