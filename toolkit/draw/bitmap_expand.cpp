// Expansion of decoded images (MyBitmap rows of 1, 4, 8, 24 and 32 bits)
// into Bitmaps in a DC's pixel format, with palette, colour key and alpha.
#include <cstdlib>
#include <cstring>
#include <ctime>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bitmap.h"
#include "gal.h"
#include "mybitmap.h"
#include "toolkit/draw/bitmap_internal.h"

namespace {

// Red, green, blue by index, for 4-bit pictures that come without a palette. Light grey (192) is
// entry 7 and dark grey (128) entry 8, so the order can't be changed without recolouring pictures.
const uint8_t kDefault16[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// Writes exactly bpp bytes, low byte first whatever the host's byte order. A three-byte pixel
// therefore never spills into its neighbour, and the last pixel of a row stays inside the row.
inline void Store(uint8_t* p, int bpp, uint32_t v) {
    p[0] = uint8_t(v);
    if (bpp > 1) p[1] = uint8_t(v >> 8);
    if (bpp > 2) p[2] = uint8_t(v >> 16);
    if (bpp > 3) p[3] = uint8_t(v >> 24);
}

// The source row that becomes destination row i.
inline const uint8_t* SourceRow(const uint8_t* src, uint32_t rows, uint32_t i, uint32_t pitch,
                                DWORD flags) {
    // With five rows flowing up, i = 0 takes source row 4 and i = 4 takes row 0. i must be below
    // rows, or the unsigned subtraction wraps.
    const uint32_t r = (flags & EXPAND_FLOW_UP) ? rows - 1 - i : i;
    return src + size_t(r) * pitch;
}

// The format of a true-colour pixel, read once for a picture.
struct TrueColorShifts {
    // For each channel, the low bits to drop (l) and then the position to shift to (s): an 8-bit
    // value c goes into the pixel as (c >> loss) << shift.
    unsigned rl, gl, bl, al, rs, gs, bs, as;
    // Limits the alpha bits when the source has alpha; without it, these bits are set whole so
    // that the pixel is opaque.
    uint32_t amask;
};

// One row of a true-colour picture of Step bytes a pixel into four-byte
// pixels: GalRGBA2Pixel's value with an alpha channel, else GalRGB2Pixel's.
template <bool Bgr, bool Alpha, int Step>
void TrueColorRow(const TrueColorShifts& k, const uint8_t* p, uint8_t* d, uint32_t width) {
    // Shared by both loops: the vector loop leaves x at the first pixel it did not do. For a width
    // of 10 it makes 8 pixels and the plain loop the last 2; where it doesn't apply, the plain
    // loop makes the whole row.
    uint32_t x = 0;
#if defined(__SSE2__)
    // The vector code takes red from the lowest byte of each pixel and alpha from the highest, so
    // it fits just this instance; its result must stay equal to that of the plain loop below.
    if constexpr (!Bgr && Alpha && Step == 4) {
        // Four pixels at a time: every channel moves by the same amounts.
        const __m128i byte = _mm_set1_epi32(0xFF), amask = _mm_set1_epi32(int(k.amask));
        // The shift instructions used here take one count for all four pixels from the low half of
        // a register, which lets the counts come from the format at run time.
        const __m128i rl = _mm_cvtsi32_si128(int(k.rl)), gl = _mm_cvtsi32_si128(int(k.gl));
        const __m128i bl = _mm_cvtsi32_si128(int(k.bl)), al = _mm_cvtsi32_si128(int(k.al));
        const __m128i rs = _mm_cvtsi32_si128(int(k.rs)), gs = _mm_cvtsi32_si128(int(k.gs));
        const __m128i bs = _mm_cvtsi32_si128(int(k.bs)), as = _mm_cvtsi32_si128(int(k.as));
        for (; x + 4 <= width; x += 4, p += 16, d += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i r = _mm_sll_epi32(_mm_srl_epi32(_mm_and_si128(v, byte), rl), rs);
            const __m128i g = _mm_sll_epi32(_mm_srl_epi32(_mm_and_si128(_mm_srli_epi32(v, 8), byte), gl), gs);
            const __m128i b = _mm_sll_epi32(_mm_srl_epi32(_mm_and_si128(_mm_srli_epi32(v, 16), byte), bl), bs);
            const __m128i a = _mm_and_si128(_mm_sll_epi32(_mm_srl_epi32(_mm_srli_epi32(v, 24), al), as), amask);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_or_si128(r, g), _mm_or_si128(b, a)));
        }
    }
#endif
    for (; x < width; ++x, p += Step, d += 4) {
        const uint8_t r = Bgr ? p[2] : p[0], g = p[1], b = Bgr ? p[0] : p[2];
        const uint32_t rgb = (uint32_t(r >> k.rl) << k.rs) | (uint32_t(g >> k.gl) << k.gs) | (uint32_t(b >> k.bl) << k.bs);
        uint32_t v;
        // The colour test is exact and made only without alpha: 255, 0, 255 becomes 0 with no
        // alpha bits, while 254, 0, 255 is an ordinary opaque pixel. Alpha is instantiated only
        // with Step 4, so p[Step - 1] is the fourth byte.
        if (Alpha)
            v = ((uint32_t(p[Step - 1] >> k.al) << k.as) & k.amask) | rgb;
        else
            v = r == 255 && g == 0 && b == 255 ? 0 : rgb | k.amask;  // the system's transparent colour
        Store(d, 4, v);
    }
}

// Rows of width pixels, each pixel's value from pixel_of(row, x).
template <typename PixelOf>
void ExpandRows(const GalPixelFormat* f, const uint8_t* src, uint32_t rows, uint8_t* dst,
                uint32_t dst_pitch, uint32_t src_pitch, uint32_t width, DWORD flags,
                PixelOf pixel_of) {
    // Callers may pass a format they haven't checked: a null format, source or destination leaves
    // the destination untouched.
    if (!f || !src || !dst) return;
    const int bpp = f->BytesPerPixel;
    for (uint32_t i = 0; i < rows; ++i) {
        const uint8_t* s = SourceRow(src, rows, i, src_pitch, flags);
        uint8_t* d = dst + size_t(i) * dst_pitch;
        for (uint32_t x = 0; x < width; ++x, d += bpp) Store(d, bpp, pixel_of(s, x));
    }
}

// Reads the entry as four bytes, red, green and blue first, and ignores the fourth. i is not
// checked, so the palette must hold at least i + 1 entries.
uint32_t PaletteEntryPixel(const GalPixelFormat* f, const GalColor* pal, int i) {
    const uint8_t* e = reinterpret_cast<const uint8_t*>(pal) + 4 * i;
    return GalRGB2Pixel(f, e[0], e[1], e[2]);
}

// Looks for a colour no palette entry shares when the transparent entry's
// pixel is not unique, and writes it into the palette at that entry.
void PickUniqueKeyColor(const GalPixelFormat* f, GalColor* pal, int depth, int index) {
    // depth must be at most 8, since pixels holds 256 values. An index outside the palette changes
    // nothing.
    const int n = 1 << depth;
    if (index < 0 || index >= n) return;
    uint32_t pixels[256];
    // Compared as pixels, not as palette colours, because different colours can meet in one pixel
    // value: where a format drops the low three bits of blue, blue 1 and blue 6 are the same.
    for (int i = 0; i < n; ++i) pixels[i] = PaletteEntryPixel(f, pal, i);
    bool unique = true;
    for (int i = 0; i < n; ++i)
        if (i != index && pixels[i] == pixels[index]) unique = false;
    if (unique) return;
    std::srand(unsigned(std::time(nullptr)));
    // The tries are bounded because there may be no free value, as when 256 entries fill every
    // value of a one-byte pixel. The palette then stays as it was.
    for (int tries = 0; tries < 256; ++tries) {
        uint8_t r = uint8_t(std::rand() % 256), g = uint8_t(std::rand() % 256), b = uint8_t(std::rand() % 256);
        uint32_t p = GalRGB2Pixel(f, r, g, b);
        bool used = false;
        for (int i = 0; i < n && !used; ++i) used = pixels[i] == p;
        if (!used) {
            uint8_t* e = reinterpret_cast<uint8_t*>(pal) + 4 * index;
            e[0] = r, e[1] = g, e[2] = b;
            return;
        }
    }
}

// The alpha format is freed only under BMP_TYPE_ALPHA_MASK; without that flag the pointer may be
// the DC's own format, which is merely borrowed. Pointers and ownership bits are cleared, so a
// second call frees nothing.
void FreeExpansion(Bitmap* bmp) {
    if (bmp->bmType & BMP_TYPE_ALPHA_MASK) FreeGalPixelFormat(bmp->bmAlphaPixelFormat);
    bmp->bmAlphaPixelFormat = nullptr;
    bmp->bmType &= uint8_t(~BMP_TYPE_ALPHA_MASK);
    if (bmp->bmOwned & BMP_OWNS_BITS) std::free(bmp->bmBits);
    if (bmp->bmOwned & BMP_OWNS_RESERVED) std::free(bmp->bmReserved);
    bmp->bmBits = nullptr;
    bmp->bmReserved = nullptr;
    bmp->bmOwned = 0;
}

}  // namespace

// Alpha pixel format for per-pixel alpha in the DC's format: the DC's own
// masks when it has alpha, else 4-4-4-4, 6-6-6-6 or 8-8-8-8 by depth.
GalPixelFormat* MakeBitmapAlphaFormat(const GalPixelFormat* f) {
    // The result is a new format owned by the caller; a Bitmap that holds one carries
    // BMP_TYPE_ALPHA_MASK so that it gets freed.
    if (f->Amask) return AllocGalPixelFormat(f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    switch (f->BytesPerPixel) {
    case 2: return AllocGalPixelFormat(16, 0xF000, 0x0F00, 0x00F0, 0x000F);
    case 3: return AllocGalPixelFormat(24, 0xFC0000, 0x03F000, 0x000FC0, 0x00003F);
    case 4: return AllocGalPixelFormat(32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF);
    default: return nullptr;
    }
}

void Expand1BitBitmap(HDC hdc, const uint8_t* src, uint32_t rows, uint8_t* dst, uint32_t dst_pitch,
                      uint32_t src_pitch, uint32_t width, DWORD flags, uint32_t pixel0,
                      uint32_t pixel1) {
    // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 with mask 0x20. pixel0
    // and pixel1 are already in the DC's format.
    ExpandRows(BitmapDCFormat(hdc), src, rows, dst, dst_pitch, src_pitch, width, flags,
               [&](const uint8_t* s, uint32_t x) { return (s[x >> 3] & (0x80 >> (x & 7))) ? pixel1 : pixel0; });
}

void Expand4BitBitmap(HDC hdc, const uint8_t* src, uint32_t rows, uint8_t* dst, uint32_t dst_pitch,
                      uint32_t src_pitch, uint32_t width, DWORD flags, const GalColor* pal) {
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    // Checked here as well as in ExpandRows, since building the map already needs the format.
    if (!f) return;
    // Each colour is converted once, so a pixel costs just a lookup however large the picture is.
    uint32_t map[16];
    for (int i = 0; i < 16; ++i)
        map[i] = pal ? PaletteEntryPixel(f, pal, i) : GalRGB2Pixel(f, kDefault16[i][0], kDefault16[i][1], kDefault16[i][2]);
    ExpandRows(f, src, rows, dst, dst_pitch, src_pitch, width, flags, [&](const uint8_t* s, uint32_t x) {
        // Two pixels a byte, the left one in the high half: x = 4 takes the high four bits of byte
        // 2, x = 5 the low four.
        const uint8_t b = s[x >> 1];
        return map[(x & 1) ? (b & 0x0F) : (b >> 4)];
    });
}

void Expand8BitBitmap(HDC hdc, const uint8_t* src, uint32_t rows, uint8_t* dst, uint32_t dst_pitch,
                      uint32_t src_pitch, uint32_t width, DWORD flags, const GalColor* pal) {
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    if (!f) return;
    uint32_t map[256];
    // All 256 entries are converted whether the picture uses them or not, so a palette passed here
    // must be full length.
    for (int i = 0; i < 256; ++i) {
        // Without a palette, a one-byte DC gets the index itself as the pixel. For wider pixels
        // 0xB1 splits into 5, 4 and 1, giving red 182, green 145 and blue 85.
        if (pal)
            map[i] = PaletteEntryPixel(f, pal, i);
        else if (f->BytesPerPixel == 1)
            map[i] = uint32_t(i);
        else  // the byte as 3-3-2, each field widened to the full 0-255 range
            map[i] = GalRGB2Pixel(f, uint8_t((i >> 5) * 255 / 7), uint8_t(((i >> 2) & 7) * 255 / 7),
                                  uint8_t((i & 3) * 255 / 3));
    }
    ExpandRows(f, src, rows, dst, dst_pitch, src_pitch, width, flags,
               [&](const uint8_t* s, uint32_t x) { return map[s[x]]; });
}

void ExpandTrueColorBitmap(HDC hdc, const uint8_t* src, uint32_t rows, uint8_t* dst,
                           uint32_t dst_pitch, uint32_t src_pitch, uint32_t width, DWORD flags,
                           const GalPixelFormat* alpha_format) {
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    if (!f) return;
    const int step = (flags & MYBMP_RGBSIZE_4) ? 4 : 3;
    const bool bgr = (flags & MYBMP_TYPE_MASK) == MYBMP_TYPE_BGR;
    // Source alpha counts only if the pixels have a fourth byte, the picture says that it is
    // alpha, and there is a format to put it in; otherwise the fourth byte is skipped.
    const bool alpha = step == 4 && (flags & MYBMP_ALPHACHANNEL) && alpha_format;
    const GalPixelFormat* pf = alpha ? alpha_format : f;
    if (!pf->palette && f->BytesPerPixel == 4) {
        // True colour into four-byte pixels, the usual picture: the pixel
        // values of GalRGBA2Pixel and GalRGB2Pixel worked out here, a row
        // at a time with the format read once, since pages decode their
        // pictures each time they are shown.
        const TrueColorShifts k{pf->Rloss, pf->Gloss, pf->Bloss, pf->Aloss, pf->Rshift, pf->Gshift, pf->Bshift, pf->Ashift, pf->Amask};
        // Chosen once per picture, so no row tests byte order or pixel size again. Three-byte
        // pixels have no alpha variant because alpha implies a step of 4.
        auto row = alpha ? (bgr ? TrueColorRow<true, true, 4> : TrueColorRow<false, true, 4>)
                         : step == 4 ? (bgr ? TrueColorRow<true, false, 4> : TrueColorRow<false, false, 4>)
                                     : (bgr ? TrueColorRow<true, false, 3> : TrueColorRow<false, false, 3>);
        for (uint32_t i = 0; i < rows; ++i)
            row(k, SourceRow(src, rows, i, src_pitch, flags & EXPAND_FLOW_UP), dst + size_t(i) * dst_pitch, width);
        return;
    }
    // The general way, for palette formats and for DC pixels of other sizes, with one conversion
    // call per pixel.
    ExpandRows(f, src, rows, dst, dst_pitch, src_pitch, width, flags & EXPAND_FLOW_UP,
               [&](const uint8_t* s, uint32_t x) {
                   const uint8_t* p = s + size_t(x) * step;
                   const uint8_t r = bgr ? p[2] : p[0], g = p[1], b = bgr ? p[0] : p[2];
                   // p[3] is read only with alpha, hence only when step is 4; for three-byte
                   // pixels it would lie in the next pixel or past the row.
                   return alpha ? GalRGBA2Pixel(alpha_format, r, g, b, p[3]) : GalRGB2Pixel(f, r, g, b);
               });
}

// Overwrites bmp without freeing what it held, so the caller must have released that before. On
// failure nothing is left to free. With whole false the buffer holds one row, though bmHeight
// still gives the full height. pal may be changed and must be the palette used for the expansion
// afterwards.
int PrepareBitmapForMyBitmap(HDC hdc, const MyBitmap* my_bmp, Bitmap* bmp, GalColor* pal, bool whole, bool rows) {
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    if (!f) return ERR_BMP_ERROR_SOURCE;
    *bmp = Bitmap{};
    bmp->bmBitsPerPixel = f->BitsPerPixel;
    bmp->bmBytesPerPixel = f->BytesPerPixel;
    uint32_t pitch = 0;
    const size_t size = BitmapPitchAndSizeFor(f->BitsPerPixel, f->BytesPerPixel, &pitch, my_bmp->w, my_bmp->h);
    if (!size) return ERR_BMP_MEM;
    bmp->bmPitch = pitch;
    const size_t bytes = whole ? size : pitch;
    // Zeroing is skipped only if the caller will write all the rows and they have no padding. A
    // row of 5 three-byte pixels takes 15 bytes; with a pitch of 16 the spare byte would stay
    // uninitialised, so calloc is used.
    const bool padded = size_t(pitch) != size_t(my_bmp->w) * f->BytesPerPixel;
    bmp->bmBits = static_cast<uint8_t*>(rows && !padded ? std::malloc(bytes) : std::calloc(1, bytes));
    if (!bmp->bmBits) return ERR_BMP_MEM;
    bmp->bmOwned = BMP_OWNS_BITS;
    bmp->bmWidth = my_bmp->w;
    bmp->bmHeight = my_bmp->h;
    if (my_bmp->flags & MYBMP_TRANSPARENT) {
        bmp->bmType = BMP_TYPE_COLORKEY;
        uint8_t r, g, b;
        if (pal && my_bmp->depth <= 8) {
            // Must come before the entry is read for the key, since it may replace that entry's
            // colour. The pixels are expanded later from the same palette, so key and picture
            // agree.
            if (my_bmp->depth >= 2) PickUniqueKeyColor(f, pal, my_bmp->depth, int(my_bmp->transparent & 0xFF));
            const uint8_t* e = reinterpret_cast<const uint8_t*>(pal) + 4 * (my_bmp->transparent & 0xFF);
            r = e[0], g = e[1], b = e[2];
        } else {
            // The colour is packed in the picture's own byte order: 0x102030 is red 0x30, blue
            // 0x10 in an RGB picture, and red 0x10, blue 0x30 in a BGR one.
            const DWORD t = my_bmp->transparent;
            const bool bgr = (my_bmp->flags & MYBMP_TYPE_MASK) == MYBMP_TYPE_BGR;
            r = uint8_t(bgr ? t >> 16 : t), g = uint8_t(t >> 8), b = uint8_t(bgr ? t : t >> 16);
        }
        bmp->bmColorKey = GalRGB2Pixel(f, r, g, b);
    }
    if (my_bmp->flags & MYBMP_ALPHA) {
        bmp->bmType |= BMP_TYPE_ALPHACHANNEL;
        bmp->bmAlpha = my_bmp->alpha;
    }
    if ((my_bmp->flags & MYBMP_ALPHACHANNEL) && my_bmp->depth == 32) {
        // At 8 bits or fewer the DC's format is borrowed, and BMP_TYPE_ALPHA_MASK stays off so
        // that FreeExpansion does not free it.
        if (f->BitsPerPixel <= 8) {
            bmp->bmAlphaPixelFormat = const_cast<GalPixelFormat*>(f);
        } else {
            bmp->bmAlphaPixelFormat = MakeBitmapAlphaFormat(f);
            if (!bmp->bmAlphaPixelFormat) {
                // The pixel buffer is already allocated at this point and would leak on a plain
                // return.
                FreeExpansion(bmp);
                return ERR_BMP_MEM;
            }
            bmp->bmType |= BMP_TYPE_ALPHA | BMP_TYPE_ALPHA_MASK;
        }
    }
    return ERR_BMP_OK;
}

// One decoded row of a MyBitmap into row y of the Bitmap (whole images: all
// rows from the MyBitmap's pixels).
int ExpandMyBitmapRows(HDC hdc, Bitmap* bmp, const MyBitmap* my_bmp, const uint8_t* src,
                       uint32_t rows, uint8_t* dst, DWORD flow, const GalColor* pal) {
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    // Only flow decides the row order: a bit in the picture's own flags that coincides with
    // EXPAND_FLOW_UP is removed first.
    const DWORD flags = (my_bmp->flags & ~DWORD(EXPAND_FLOW_UP)) | flow;
    switch (my_bmp->depth) {
    case 1:
        if (!pal) return ERR_BMP_NOT_SUPPORTED;  // nothing says which colours the bits are
        Expand1BitBitmap(hdc, src, rows, dst, bmp->bmPitch, my_bmp->pitch, my_bmp->w, flags,
                         PaletteEntryPixel(f, pal, 0), PaletteEntryPixel(f, pal, 1));
        return ERR_BMP_OK;
    case 4:
        Expand4BitBitmap(hdc, src, rows, dst, bmp->bmPitch, my_bmp->pitch, my_bmp->w, flags, pal);
        return ERR_BMP_OK;
    case 8:
        Expand8BitBitmap(hdc, src, rows, dst, bmp->bmPitch, my_bmp->pitch, my_bmp->w, flags, pal);
        return ERR_BMP_OK;
    case 24:
        // The depth overrides the pixel size in the flags: a 24-bit picture is stepped by 3 bytes
        // even if its flags claim 4, which also rules out alpha.
        ExpandTrueColorBitmap(hdc, src, rows, dst, bmp->bmPitch, my_bmp->pitch, my_bmp->w,
                              (flags & ~DWORD(MYBMP_RGBSIZE_4)) | MYBMP_RGBSIZE_3, bmp->bmAlphaPixelFormat);
        return ERR_BMP_OK;
    case 32:
        ExpandTrueColorBitmap(hdc, src, rows, dst, bmp->bmPitch, my_bmp->pitch, my_bmp->w,
                              flags | MYBMP_RGBSIZE_4, bmp->bmAlphaPixelFormat);
        return ERR_BMP_OK;
    default:
        return ERR_BMP_NOT_SUPPORTED;
    }
}

int ExpandMyBitmap(HDC hdc, Bitmap* bmp, const MyBitmap* my_bmp, const GalColor* pal, int frame) {
    if (!bmp || !my_bmp || !my_bmp->bits) return ERR_BMP_ERROR_SOURCE;
    const int depth = my_bmp->depth;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return ERR_BMP_NOT_SUPPORTED;
    // Rows must hold the width they claim, or the expanders would read past them.
    if (uint64_t(my_bmp->pitch) * 8 < uint64_t(my_bmp->w) * depth) return ERR_BMP_ERROR_SOURCE;
    // A working copy, because choosing a unique key colour may rewrite an entry and the caller's
    // palette is const. Only the entries the depth can index are copied, 16 for a 4-bit picture.
    GalColor local[256];
    GalColor* own_pal = nullptr;
    if (pal && depth <= 8) {
        std::memcpy(local, pal, sizeof(GalColor) * (size_t(1) << depth));
        own_pal = local;
    }
    int result = PrepareBitmapForMyBitmap(hdc, my_bmp, bmp, own_pal, true, true);
    if (result != ERR_BMP_OK) return result;
    const uint8_t* src = my_bmp->bits;
    // Frames lie size bytes apart. A frame number that is negative or too large draws the first
    // frame instead of failing.
    if (frame > 0 && frame < my_bmp->frames) src += size_t(frame) * my_bmp->size;
    result = ExpandMyBitmapRows(hdc, bmp, my_bmp, src, my_bmp->h, bmp->bmBits,
                                my_bmp->flags & MYBMP_FLOW_UP ? EXPAND_FLOW_UP : 0, own_pal);
    // A 1-bit picture without a palette is refused only now, after the buffer was allocated, so
    // the Bitmap has to be emptied here.
    if (result != ERR_BMP_OK)
        FreeExpansion(bmp);
    else
        NoteOpaqueAlpha(bmp);
    return result;
}
