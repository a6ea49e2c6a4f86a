// The pixel loops of the pictures: see screen_pixels.h.
#include "support/screen_pixels.h"

#include <cstring>

#include "gal.h"
#include "outputs.h"

std::vector<uint8_t> ScreenRgb(const Rect& area) {
    const GalSurface* s = g_ScreenSurface;
    const bool main = g_CurOutput == g_MainOutput;
    const uint8_t* buffer = main ? s->pixels : s->aux_pixels;
    const size_t pitch = main ? s->pitch : s->aux_pitch;
    const size_t bytes = s->format->BytesPerPixel;
    const uint32_t key = SysPixelIndex[0];
    const size_t width = static_cast<size_t>(area.right - area.left);
    // Written in place: a copy through a line buffer goes through the
    // sanitizers' own byte-by-byte memmove in their build.
    std::vector<uint8_t> rgb(width * static_cast<size_t>(area.bottom - area.top) * 3);
    uint8_t* out = rgb.data();
    // Runs of one colour are the rule: a pixel like the one before takes
    // its colour without converting it again.
    uint32_t last = key;
    uint8_t colour[3] = {0, 0, 0};
    for (int y = area.top; y < area.bottom; y++) {
        const uint8_t* in = buffer + static_cast<size_t>(y) * pitch + static_cast<size_t>(area.left) * bytes;
        for (size_t x = 0; x < width; x++, in += bytes, out += 3) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, in, bytes);
            if (pixel != last) {
                last = pixel;
                if (pixel == key)
                    colour[0] = colour[1] = colour[2] = 0;
                else
                    GalPixel2RGB(s->format, pixel, &colour[0], &colour[1], &colour[2]);
            }
            out[0] = colour[0];
            out[1] = colour[1];
            out[2] = colour[2];
        }
    }
    return rgb;
}

uint64_t Fnv1a(uint64_t h, const uint8_t* bytes, size_t count) {
    for (const uint8_t* end = bytes + count; bytes != end; bytes++) {
        h ^= *bytes;
        h *= 0x100000001b3ull;
    }
    return h;
}
