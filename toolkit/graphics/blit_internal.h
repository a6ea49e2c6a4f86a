// Shared inside the graphics engine: pixel access, channel widening, the
// blit choosers and the run-length encoder and decoder.
#pragma once

#include <cstdint>
#include <cstring>

#include "gal.h"

// Hot blit loops get a clone for wider vector units, chosen at load time;
// both clones compute the same pixels. Not under the sanitizers, whose
// instrumented resolvers would run before their runtime is set up.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
#define NVR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
// Plain stores gain from the widest unit there is.
#define NVR_STORE_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define NVR_VECTOR_CLONES
#define NVR_STORE_CLONES
#endif

namespace gal {

template <int B>
inline uint32_t LoadPixel(const uint8_t* p) {
    if constexpr (B == 1) {
        return *p;
    } else if constexpr (B == 2) {
        uint16_t v;
        memcpy(&v, p, 2);
        return v;
    } else if constexpr (B == 3) {
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16);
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
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
    } else {
        memcpy(p, &v, 4);
    }
}

// The pixel readers by bytes per pixel, for loops that choose theirs once.
inline uint32_t ReadPixelBytes1(const uint8_t* p) { return LoadPixel<1>(p); }
inline uint32_t ReadPixelBytes2(const uint8_t* p) { return LoadPixel<2>(p); }
inline uint32_t ReadPixelBytes3(const uint8_t* p) { return LoadPixel<3>(p); }
inline uint32_t ReadPixelBytes4(const uint8_t* p) { return LoadPixel<4>(p); }
using PixelBytesReader = uint32_t (*)(const uint8_t* p);
// Indexed by bytes per pixel, 1 to 4.
inline constexpr PixelBytesReader kPixelBytesReaders[5] = {nullptr, ReadPixelBytes1, ReadPixelBytes2,
                                                            ReadPixelBytes3, ReadPixelBytes4};

inline uint32_t LoadPixelN(const uint8_t* p, int bpp) {
    switch (bpp) {
        case 1: return LoadPixel<1>(p);
        case 2: return LoadPixel<2>(p);
        case 3: return LoadPixel<3>(p);
        default: return LoadPixel<4>(p);
    }
}

inline void StorePixelN(uint8_t* p, int bpp, uint32_t v) {
    switch (bpp) {
        case 1: StorePixel<1>(p, v); break;
        case 2: StorePixel<2>(p, v); break;
        case 3: StorePixel<3>(p, v); break;
        default: StorePixel<4>(p, v); break;
    }
}

// One channel of a format: mask, shift and loss, read once per blit.
struct Channel {
    uint32_t mask;
    uint32_t shift;
    uint32_t loss;
    uint32_t Widen(uint32_t pixel) const { return ((pixel & mask) >> shift) << loss; }
    uint32_t Narrow(uint32_t c) const { return (c >> loss) << shift; }
};

struct Channels {
    Channel r, g, b, a;
    explicit Channels(const GalPixelFormat* f)
        : r{f->Rmask, f->Rshift, f->Rloss}, g{f->Gmask, f->Gshift, f->Gloss},
          b{f->Bmask, f->Bshift, f->Bloss}, a{f->Amask, f->Ashift, f->Aloss} {}
};

// Widens an alpha field of (8 - loss) bits to 8 bits.
inline uint32_t WidenAlphaField(uint32_t a, uint32_t loss) {
    switch (loss) {
        case 1: a *= 2; return a == 254 ? 255 : a;
        case 2: a *= 4; return a == 252 ? 255 : a;
        case 3: a *= 8; return a == 248 ? 255 : a;
        case 4: return a * 17;
        case 5: a *= 36; return a == 252 ? 255 : a;
        case 6: return a * 85;
        case 7: return a * 255;
        default: return a;
    }
}

inline uint32_t WidenAlpha(const Channel& a, uint32_t pixel) {
    return WidenAlphaField((pixel & a.mask) >> a.shift, a.loss);
}

// d + trunc(alpha * (s - d) / 255), the division truncating toward zero.
inline uint32_t Blend255(uint32_t s, uint32_t d, uint32_t alpha) {
    int32_t diff = static_cast<int32_t>(s) - static_cast<int32_t>(d);
    return static_cast<uint32_t>(static_cast<int32_t>(d) +
                                 static_cast<int32_t>(alpha) * diff / 255);
}

inline uint32_t Index332(uint32_t r, uint32_t g, uint32_t b) {
    return (r & 0xE0u) | ((g >> 3) & 0x1Cu) | (b >> 6);
}

// Choosers of the routine for a source of each depth group; the destination
// is the source map's destination.
GalSwBlitRoutine ChooseMonoBlit(GalSurface* src, int blit_index);
GalSwBlitRoutine ChooseIndex8Blit(GalSurface* src, int blit_index);
GalSwBlitRoutine ChooseTrueBlit(GalSurface* src, int blit_index);
GalSwBlitRoutine ChooseAlphaBlit(GalSurface* src);

int EncodeKeyedRuns(GalSurface* surface);
int EncodeAlphaRuns(GalSurface* surface);
int DecodeAlphaRuns(GalSurface* surface);

}  // namespace gal

// Alpha-run converters: (output, input, count, first format, second format),
// returning the bytes written (packers) or read (unpackers). The unpackers'
// first argument after the count is the run data's 24-byte header.
int PackOpaque16(void* out, const void* in, int count, const GalPixelFormat* sf,
                 const GalPixelFormat* df);
int PackTranslucent565(void* out, const void* in, int count, const GalPixelFormat* sf,
                       const GalPixelFormat* df);
int PackTranslucent555(void* out, const void* in, int count, const GalPixelFormat* sf,
                       const GalPixelFormat* df);
int PackRunPixel32(void* out, const void* in, int count, const GalPixelFormat* sf,
                   const GalPixelFormat* df);
int UnpackOpaque16(void* out, const void* in, int count, const void* header,
                   const GalPixelFormat* sf);
int UnpackTranslucent16(void* out, const void* in, int count, const void* header,
                        const GalPixelFormat* sf);
int UnpackRunPixel32(void* out, const void* in, int count, const void* header,
                     const GalPixelFormat* sf);

// The software blit routines, each taking one GalBlitParams.
void GalBlitMonoToIndex8(GalBlitParams* p);
void GalBlitMonoTo16(GalBlitParams* p);
void GalBlitMonoTo24(GalBlitParams* p);
void GalBlitMonoTo32(GalBlitParams* p);
void GalBlitMonoToIndex8Key(GalBlitParams* p);
void GalBlitMonoTo16Key(GalBlitParams* p);
void GalBlitMonoTo24Key(GalBlitParams* p);
void GalBlitMonoTo32Key(GalBlitParams* p);
void GalBlitMonoToTrueSurfAlpha(GalBlitParams* p);
void GalBlitMonoToTrueSurfAlphaKey(GalBlitParams* p);
void GalBlitIndex8ToIndex8(GalBlitParams* p);
void GalBlitIndex8To16(GalBlitParams* p);
void GalBlitIndex8To24(GalBlitParams* p);
void GalBlitIndex8To32(GalBlitParams* p);
void GalBlitIndex8ToIndex8Key(GalBlitParams* p);
void GalBlitIndex8To16Key(GalBlitParams* p);
void GalBlitIndex8To24Key(GalBlitParams* p);
void GalBlitIndex8To32Key(GalBlitParams* p);
void GalBlitIndex8ToTrueSurfAlpha(GalBlitParams* p);
void GalBlitIndex8ToTrueSurfAlphaKey(GalBlitParams* p);
void GalBlitRgb888ToIndex8(GalBlitParams* p);
void GalBlitRgb888ToIndex8Mapped(GalBlitParams* p);
void GalBlitRgb888ToRgb565(GalBlitParams* p);
void GalBlitRgb888ToRgb555(GalBlitParams* p);
void GalBlitRgb565ToArgb8888(GalBlitParams* p);
void GalBlitRgb565ToAbgr8888(GalBlitParams* p);
void GalBlitRgb565ToRgba8888(GalBlitParams* p);
void GalBlitRgb565ToBgra8888(GalBlitParams* p);
void GalBlitTrueToIndex8(GalBlitParams* p);
void GalBlitTrueToIndex8Key(GalBlitParams* p);
void GalBlitTrueToTrue(GalBlitParams* p);
void GalBlitTrueToTrueKeepAlpha(GalBlitParams* p);
void GalBlitTrueToTrueKey(GalBlitParams* p);
void GalBlitTrueToTrueKeyKeepAlpha(GalBlitParams* p);
void GalBlit16To16Key(GalBlitParams* p);
void GalBlitTrueToTrueSurfAlpha(GalBlitParams* p);
void GalBlitTrueToTrueSurfAlphaKey(GalBlitParams* p);
void GalBlitTrueToTruePixAlpha(GalBlitParams* p);
void GalBlitTrueToIndex8SurfAlpha(GalBlitParams* p);
void GalBlitTrueToIndex8SurfAlphaKey(GalBlitParams* p);
void GalBlitTrueToIndex8PixAlpha(GalBlitParams* p);
void GalBlitRgb888SurfAlpha(GalBlitParams* p);
void GalBlitRgb888HalfAlpha(GalBlitParams* p);
void GalBlitArgb8888PixAlpha(GalBlitParams* p);
void GalBlitRgb565SurfAlpha(GalBlitParams* p);
void GalBlitRgb555SurfAlpha(GalBlitParams* p);
void GalBlit16HalfAlpha(GalBlitParams* p);
void GalBlitArgb8888ToRgb565PixAlpha(GalBlitParams* p);
void GalBlitArgb8888ToRgb555PixAlpha(GalBlitParams* p);
