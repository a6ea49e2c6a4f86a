// The pixel loop and the bytes-per-pixel dispatch shared by the software
// blitters. Include it after the blitter's optimisation pragma so that the
// loops are compiled with it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gal.h"

namespace gal {

// Calls op(source pixel address, destination pixel address) for every pixel
// of the blit; the loops stay simple so the compiler can vectorise them.
template <int SB, int DB, class Op>
inline void ForEachPixel(GalBlitParams* p, Op op) {
    const uint8_t* s = p->s_pixels;
    uint8_t* d = p->d_pixels;
    const int w = p->d_width, h = p->d_height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) op(s + SB * x, d + DB * x);
        s += static_cast<ptrdiff_t>(w) * SB + p->s_skip;
        d += static_cast<ptrdiff_t>(w) * DB + p->d_skip;
    }
}

// Dispatches a template over the destination's bytes per pixel (2 to 4).
template <template <int, int> class R, int SB>
void ByDest(GalBlitParams* p) {
    switch (p->dst->BytesPerPixel) {
        case 2: R<SB, 2>::Run(p); break;
        case 3: R<SB, 3>::Run(p); break;
        case 4: R<SB, 4>::Run(p); break;
        default: break;
    }
}

// Dispatches over source and destination bytes per pixel (2 to 4 each).
template <template <int, int> class R>
void BySourceAndDest(GalBlitParams* p) {
    switch (p->src->BytesPerPixel) {
        case 2: ByDest<R, 2>(p); break;
        case 3: ByDest<R, 3>(p); break;
        case 4: ByDest<R, 4>(p); break;
        default: break;
    }
}

}  // namespace gal
