// Pictures of the host window as PNG files: on request, from input scripts,
// and NVR_SCREENSHOT when the program ends or the window is destroyed.
#include "host_tools.h"
#include "platform_internal.h"

#include <png.h>
#include <strings.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Set by PictureNotWritten and read by EndCodeForPictures as the process ends; nothing here clears
// it, so one lost picture marks the whole run.
std::atomic<bool> g_pictureLost{false};

// The pictures are PNG files: a name that says otherwise ("shot.jpg") would
// hold bytes its reader does not expect.
bool NamedPng(const char* path) {
    const size_t n = std::strlen(path);
    // Something must stand before the extension: ".png" alone (4 characters) is refused, "a.png"
    // (5) passes, and so does "A.PNG".
    return n > 4 && strcasecmp(path + n - 4, ".png") == 0;
}

struct PngSink {
    ReplacingFile* file;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    // With items of one byte the result counts bytes, so a short write shows. The reason goes to
    // the file first, because png_error does not return: it jumps through PngFailed back into
    // EncodePng.
    if (std::fwrite(data, 1, length, sink->file->File()) != length) {
        sink->file->Failed(errno);
        png_error(png, "write failed");
    }
}

void FlushBytes(png_structp png) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    // A failed flush is only recorded; unlike a failed write it does not jump, and the encoding
    // goes on.
    if (std::fflush(sink->file->File()) != 0) sink->file->Failed(errno);
}

// The library's failures are told by the caller, with the file's name and
// the system's reason: its own words ("libpng error: write failed") would
// only repeat them.
void PngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarned(png_structp, png_const_charp) {}

// The frames the library's long jump crosses hold no object with a
// destructor: the file and the row are the caller's.
bool EncodePng(PngSink* sink, const std::vector<uint32_t>& pixels, int width, int height, png_byte* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // setjmp gives 0 at first; after a jump it gives 1, the body is skipped and ok is still false.
    // ok changes only after the last call that can jump.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_set_write_fn(png, sink, WriteBytes, FlushBytes);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const uint32_t* src = pixels.data() + size_t(y) * width;
            for (int x = 0; x < width; ++x) {
                // A pixel is 0xRRGGBB with the top byte dropped: 0x2464D2 becomes the bytes 24,
                // 64, D2.
                row[size_t(x) * 3] = png_byte(src[x] >> 16);
                row[size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
                row[size_t(x) * 3 + 2] = png_byte(src[x]);
            }
            png_write_row(png, row);
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    // Reached after success, a jump or a failed creation, hence the null checks.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return ok;
}

bool WritePng(const char* path, const std::vector<uint32_t>& pixels, int width, int height) {
    if (!NamedPng(path)) {
        PictureNotWritten(path, "a picture is written as PNG: its name must end in .png");
        return false;
    }
    ReplacingFile file;
    const char* why = nullptr;
    // A relative name is taken from the directory the program was started in, while messages keep
    // the name as given.
    if (!file.Open(HostUserPath(path).c_str(), &why)) {
        PictureNotWritten(path, why);
        return false;
    }
    PngSink sink{&file};
    std::vector<png_byte> row(size_t(width) * 3);
    // The library can fail without a system error; EIO then stands in, so that a reason is still
    // recorded.
    if (!EncodePng(&sink, pixels, width, height, row.data())) file.Failed(errno ? errno : EIO);
    if (!file.Close(&why)) {
        PictureNotWritten(path, why);
        return false;
    }
    return true;
}

}  // namespace

void PictureNotWritten(const char* path, const char* why) {
    std::fprintf(stderr, "%s: cannot write the picture (%s)\n", EscapedText(path ? path : "").c_str(), why);
    g_pictureLost = true;
}

// Only a code of 0 is replaced; a run that already failed keeps its own code.
int EndCodeForPictures(int code) { return code == 0 && g_pictureLost.load() ? kPictureLostExit : code; }

bool WritePicturePng(HostWindow& window, const char* path) {
    std::vector<uint32_t> copy;
    {
        // The locks cover only the copy, so that drawing and showing need not wait for the
        // compression and the disk.
        PictureLocks lock(&window);
        if (!window.alive) return false;
        copy.assign(window.picture, window.picture + size_t(window.width) * window.height);
    }
    return WritePng(path, copy, window.width, window.height);
}

void CheckScreenshotName() {
    static std::atomic<bool> checked{false};
    if (checked.exchange(true)) return;
    const char* path = std::getenv("NVR_SCREENSHOT");
    if (path && *path && !NamedPng(path))
        std::fprintf(stderr, "NVR_SCREENSHOT=%s: a picture is written as PNG, and this name does not end in .png: "
                     "no picture will be written\n", EscapedText(path).c_str());
}

// ExitProcess calls this before EndCodeForPictures, so a failure here can still change the exit
// code.
void WriteExitScreenshot() {
    const char* path = std::getenv("NVR_SCREENSHOT");
    if (!path || !*path) return;
    if (auto w = PrimaryHostWindow()) WritePicturePng(*w, path);
}

}  // namespace platform

bool HostWriteScreenshot(const char* path) {
    auto w = platform::PrimaryHostWindow();
    if (!w || !path) {
        platform::PictureNotWritten(path, "no host window to take a picture of");
        return false;
    }
    return platform::WritePicturePng(*w, path);
}

bool HostWaitShown(unsigned timeoutMs) {
    auto w = platform::PrimaryHostWindow();
    if (!w) return false;
    std::unique_lock<std::mutex> lock(w->mutex);
    // The wait releases the mutex while it sleeps. A window that dies ends the wait early, and the
    // last test turns that into false; a timeout with the picture still dirty gives false too.
    return w->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return !w->alive || !w->hasDirty;
    }) && w->alive;
}
