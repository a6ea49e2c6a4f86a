// Reading and writing one pixel value of a surface, for the blit tests.
#pragma once

#include <cstdint>
#include <cstring>

#include "gal.h"

inline uint32_t SurfacePixel(const GalSurface* s, int x, int y) {
    int b = s->format->BytesPerPixel;
    uint32_t v = 0;
    memcpy(&v, s->pixels + y * s->pitch + x * b, b);
    return v;
}

inline void SetSurfacePixel(GalSurface* s, int x, int y, uint32_t v) {
    int b = s->format->BytesPerPixel;
    memcpy(s->pixels + y * s->pitch + x * b, &v, b);
}
