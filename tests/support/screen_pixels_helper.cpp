// The pixel loops of the pictures: see screen_pixels.h.
#include "support/screen_pixels.h"

#include <cstring>

#include "gal.h"
#include "outputs.h"

void ScreenRgb(const Rect& area, uint8_t* out) {
    const GalSurface* s = g_ScreenSurface;
    const bool main = g_CurOutput == g_MainOutput;
    const uint8_t* buffer = main ? s->pixels : s->aux_pixels;
    const size_t pitch = main ? s->pitch : s->aux_pitch;
    const size_t bytes = s->format->BytesPerPixel;
    const uint32_t key = SysPixelIndex[0];
    // Runs of one colour are the rule: a pixel like the one before takes
    // its colour without converting it again.
    uint32_t last = key;
    uint8_t rgb[3] = {0, 0, 0};
    for (int y = area.top; y < area.bottom; y++) {
        const uint8_t* in = buffer + static_cast<size_t>(y) * pitch + static_cast<size_t>(area.left) * bytes;
        for (int x = area.left; x < area.right; x++, in += bytes, out += 3) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, in, bytes);
            if (pixel != last) {
                last = pixel;
                if (pixel == key)
                    rgb[0] = rgb[1] = rgb[2] = 0;
                else
                    GalPixel2RGB(s->format, pixel, &rgb[0], &rgb[1], &rgb[2]);
            }
            out[0] = rgb[0];
            out[1] = rgb[1];
            out[2] = rgb[2];
        }
    }
}

uint64_t Fnv1a(uint64_t h, const uint8_t* bytes, size_t count) {
    for (const uint8_t* end = bytes + count; bytes != end; bytes++) {
        h ^= *bytes;
        h *= 0x100000001b3ull;
    }
    return h;
}
