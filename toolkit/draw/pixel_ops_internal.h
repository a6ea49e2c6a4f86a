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

namespace pixel_ops {

template <int B>
inline uint32_t LoadPixel(const uint8_t* p) {
    if constexpr (B == 1) {
        return *p;
    } else if constexpr (B == 2) {
        uint16_t v;
        memcpy(&v, p, 2);
        return v;
    } else if constexpr (B == 3) {
        uint16_t lo;
        memcpy(&lo, p, 2);
        return lo | static_cast<uint32_t>(p[2]) << 16;
    } else {
        uint32_t v;
        memcpy(&v, p, 4);
        return v;
    }
}

template <int B>
inline void StorePixel(uint8_t* p, uint32_t v) {
    if constexpr (B == 1) {
        *p = static_cast<uint8_t>(v);
    } else if constexpr (B == 2) {
        uint16_t w = static_cast<uint16_t>(v);
        memcpy(p, &w, 2);
    } else if constexpr (B == 3) {
        uint16_t lo = static_cast<uint16_t>(v);
        memcpy(p, &lo, 2);
        p[2] = static_cast<uint8_t>(v >> 16);
    } else {
        memcpy(p, &v, 4);
    }
}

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
