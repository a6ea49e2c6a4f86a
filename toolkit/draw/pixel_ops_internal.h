// One pixel combined into a buffer by raster operation and bytes per pixel:
// the pixel routines of a DC and the drawing loops that bypass them (lines)
// share these, so both write the same bytes.
//
// 1, 2 and 4 bytes per pixel are one unsigned value of that width; 3 bytes
// per pixel the low 16 bits followed by bits 16 to 23.
#pragma once

#include <cstdint>
#include <cstring>

#include "dc.h"
#include "toolkit/graphics/blit_internal.h"

namespace pixel_ops {

// One pixel of B bytes, as the graphics engine reads and writes it.
using gal::LoadPixel;
using gal::StorePixel;

template <int Op>
inline uint32_t Combine(uint32_t d, uint32_t s) {
    if constexpr (Op == ROP_SET) return s;
    if constexpr (Op == ROP_AND) return d & s;
    if constexpr (Op == ROP_OR) return d | s;
    return d ^ s;
}

template <int B, int Op>
inline void CombineAt(uint8_t* p, uint32_t s) {
    if constexpr (Op == ROP_SET)
        StorePixel<B>(p, s);
    else
        StorePixel<B>(p, Combine<Op>(LoadPixel<B>(p), s));
}

}  // namespace pixel_ops
