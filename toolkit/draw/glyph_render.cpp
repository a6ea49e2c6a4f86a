// Glyph rendering: one character of a device font becomes a Bitmap in the
// DC's pixel format (in a work buffer shared by every caller, who holds
// TextOutMutex), styled as the logical font asks, and is blitted through the
// DC's clip region; and the underline and strike-out lines of a run.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bitmap.h"
#include "gal.h"
#include "effect_window.h"
#include "grey_blend.h"
#include "toolkit/draw/font_internal.h"
#include "outputs.h"
#include "text_internal.h"

namespace {

struct GlyphWorkBuffer {
    Bitmap bmp{};
    std::vector<uint8_t> bits;      // the glyph in the DC's format
    std::vector<uint8_t> filtered;  // the filters' one-byte-per-pixel mask
    std::vector<uint8_t> row;       // a row for the mirror operations
    std::vector<uint8_t> padded;    // the filters' mask as 0/1 inside a clear border
};
GlyphWorkBuffer g_Work;
bool g_DirectGrey = true;  // EnableDirectGreyGlyphs

// Grows the buffers for w x h pixels at bpp bytes (never shrinks them).
void PrepareWork(int w, int h, int bpp) {
    uint32_t pitch = (uint32_t(w + 2) * uint32_t(bpp) + 3u) & ~3u;
    size_t need = size_t(h + 3) * pitch;
    if (need > g_Work.bits.size()) {
        need = (need + 31) & ~size_t(31);
        g_Work.bits.resize(need);
        g_Work.filtered.resize(need);
    }
    if (g_Work.row.size() < pitch) g_Work.row.resize(pitch);
    Bitmap& b = g_Work.bmp;
    b = Bitmap{};
    b.bmBytesPerPixel = uint8_t(bpp);
    b.bmBitsPerPixel = uint8_t(bpp * 8);
    b.bmWidth = uint32_t(w);
    b.bmHeight = uint32_t(h);
    b.bmPitch = pitch;
    b.bmBits = g_Work.bits.data();
}

template <int Bpp>
inline void PutPixel(uint8_t* row, int x, uint32_t pixel) {
    uint8_t* p = row + x * Bpp;
    if constexpr (Bpp == 1) {
        *p = uint8_t(pixel);
    } else if constexpr (Bpp == 2) {
        std::memcpy(p, &pixel, 2);
    } else if constexpr (Bpp == 3) {
        p[0] = uint8_t(pixel);
        p[1] = uint8_t(pixel >> 8);
        p[2] = uint8_t(pixel >> 16);
    } else {
        std::memcpy(p, &pixel, 4);
    }
}

// Pixel levels of one glyph, whatever its source: levels[y * w + x] in 0..255
// (monochrome glyphs give 0 or 255), with bold, italic and scale applied.
struct GlyphShape {
    int w, h;           // output pixels
    int bold, italic;   // extra columns
    int scale;
};

// Fills the level mask (w x h bytes at mask) from the source bits.
void ExpandLevels(uint8_t* mask, const GlyphShape& s, const uint8_t* src, int src_pitch, bool grey,
                  int src_w, int src_h, int ox, int oy) {
    if (s.scale == 1 && !s.italic && !s.bold) {
        // Each pixel of the glyph lands on one mask pixel (the mask is clear):
        // rows are copied, monochrome ones a byte of eight pixels at a time.
        const int from = std::max(0, -ox), to = std::min(src_w, s.w - ox);
        for (int r = std::max(0, -oy); r < src_h && oy + r < s.h; ++r) {
            const uint8_t* srow = src + size_t(r) * size_t(src_pitch);
            uint8_t* mrow = mask + size_t(oy + r) * size_t(s.w) + ox;
            if (grey) {
                if (to > from) std::memcpy(mrow + from, srow + from, size_t(to - from));
                continue;
            }
            for (int c = from; c < to;) {
                const uint8_t bits = srow[c >> 3];
                if (!bits) {
                    c = (c | 7) + 1;
                    continue;
                }
                if (bits & (0x80 >> (c & 7))) mrow[c] = 255;
                ++c;
            }
        }
        return;
    }
    for (int r = 0; r < src_h * s.scale; ++r) {
        const uint8_t* srow = src + size_t(r / s.scale) * size_t(src_pitch);
        int ty = oy + r;
        if (ty < 0 || ty >= s.h) continue;
        int shift = s.italic ? (s.h - 1 - ty) / 2 : 0;
        if (shift < 0) shift = 0;
        uint8_t* mrow = mask + size_t(ty) * size_t(s.w);
        for (int c = 0; c < src_w * s.scale; ++c) {
            int sx = c / s.scale;
            uint8_t v = grey ? srow[sx] : ((srow[sx >> 3] & (0x80 >> (sx & 7))) ? 255 : 0);
            if (!v) continue;
            int tx = ox + c + shift;
            for (int k = 0; k <= s.bold; ++k) {
                int x = tx + k;
                if (x >= 0 && x < s.w && mrow[x] < v) mrow[x] = v;
            }
        }
    }
}

template <int Bpp>
void WriteGrey(const uint8_t* mask, int w, int h, const uint32_t* ramp) {
    Bitmap& b = g_Work.bmp;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.bmBits + size_t(y) * b.bmPitch;
        const uint8_t* m = mask + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) PutPixel<Bpp>(row, x, m[x] == 255 ? ramp[16] : ramp[m[x] / 16]);
    }
}

template <int Bpp>
void WriteMono(const uint8_t* mask, int w, int h, uint32_t set, uint32_t clear) {
    Bitmap& b = g_Work.bmp;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.bmBits + size_t(y) * b.bmPitch;
        const uint8_t* m = mask + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) PutPixel<Bpp>(row, x, m[x] ? set : clear);
    }
}

// The smoothing (outline false) or outline filter of a 0/255 mask. The mask
// is copied as 0/1 inside a clear border first, so that each pixel reads its
// eight neighbours without bounds checks.
template <int Bpp>
void WriteFiltered(const uint8_t* mask, int w, int h, const uint32_t* colors, bool outline) {
    Bitmap& b = g_Work.bmp;
    const size_t pw = size_t(w) + 2;
    std::vector<uint8_t>& pad = g_Work.padded;
    pad.assign(pw * size_t(h + 2), 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* m = mask + size_t(y) * size_t(w);
        uint8_t* p = pad.data() + size_t(y + 1) * pw + 1;
        for (int x = 0; x < w; ++x) p[x] = m[x] != 0;
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.bmBits + size_t(y) * b.bmPitch;
        const uint8_t* up = pad.data() + size_t(y) * pw + 1;
        const uint8_t* mid = up + pw;
        const uint8_t* down = mid + pw;
        for (int x = 0; x < w; ++x) {
            const int sides = mid[x - 1] + mid[x + 1] + up[x] + down[x];
            uint32_t pixel;
            if (outline) {
                pixel = mid[x] ? colors[2] : sides ? colors[1] : colors[0];
            } else {
                const int diag = up[x - 1] + up[x + 1] + down[x - 1] + down[x + 1];
                const int level = mid[x] ? 16 : std::min(16, sides * 3 + diag);
                pixel = colors[level];
            }
            PutPixel<Bpp>(row, x, pixel);
        }
    }
}

template <template <int> class F, typename... Args>
void ByBpp(int bpp, Args... args) {
    switch (bpp) {
        case 1: F<1>::run(args...); break;
        case 2: F<2>::run(args...); break;
        case 3: F<3>::run(args...); break;
        default: F<4>::run(args...); break;
    }
}
template <int B> struct GreyW { template <typename... A> static void run(A... a) { WriteGrey<B>(a...); } };
template <int B> struct MonoW { template <typename... A> static void run(A... a) { WriteMono<B>(a...); } };
template <int B> struct FiltW { template <typename... A> static void run(A... a) { WriteFiltered<B>(a...); } };

GalRect& SurfaceClip(GalSurface* s, int output) { return output == g_MainOutput ? s->clip_rect : s->aux_clip_rect; }

// Fills r (device) with pixel through the DC's clip; output lock held.
void FillThroughClip(DeviceContext* dc, const Rect& r, uint32_t pixel) {
    int output = GetDCOutput(dc);
    pthread_mutex_t* blit = &g_ScreenBlitMutex[output == g_MainOutput ? 0 : 1];
    GalRect& clip = SurfaceClip(dc->surface, output);
    const GalRect saved = clip;
    pthread_mutex_lock(blit);
    for (ClipRect* cr = dc->ecrgn.head; cr; cr = cr->next) {
        Rect a, b;
        if (!mg_IntersectRect(&a, &r, &cr->rc) || !mg_IntersectRect(&b, &a, &dc->rcOutput)) continue;
        GalRect box{b.left, b.top, b.right - b.left, b.bottom - b.top};
        clip = box;
        FillGalSurfaceRect(reinterpret_cast<HDC>(dc), dc->surface, &box, pixel, output);
    }
    clip = saved;
    pthread_mutex_unlock(blit);
}

void BlitThroughClip(DeviceContext* dc, const Bitmap* bmp, const GalRect& at) {
    int output = GetDCOutput(dc);
    GalRect& clip = SurfaceClip(dc->surface, output);
    const GalRect saved = clip;
    for (ClipRect* cr = dc->ecrgn.head; cr; cr = cr->next) {
        Rect r;
        if (!mg_IntersectRect(&r, &dc->rcOutput, &cr->rc)) continue;
        clip = GalRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
        BlitBitmapToGalSurface(reinterpret_cast<HDC>(dc), dc->surface, bmp, &at, output, 0);
    }
    clip = saved;
}

// Where a glyph drawn straight into a DC's surface goes: the main output's
// buffer (or its effect buffer for a window under an effect) or the
// auxiliary one, with its row pitch. buffer is null where there is none.
struct DirectTarget {
    int output;
    bool main;
    bool effect;
    uint8_t* buffer;
    size_t stride;
};

DirectTarget DirectTargetOf(DeviceContext* dc) {
    GalSurface* s = dc->surface;
    DirectTarget t{};
    t.output = GetDCOutput(dc);
    t.main = t.output == g_MainOutput;
    t.effect = t.main && IsDCInEffectWindow(reinterpret_cast<HDC>(dc));
    t.buffer = t.main ? (t.effect && s->effect_pixels ? s->effect_pixels : s->pixels) : s->aux_pixels;
    t.stride = t.main ? s->pitch : s->aux_pitch;
    return t;
}

// Grey coverage of a 32-bit glyph drawn straight into the buffer, in one
// pass, with exactly the pixels that the work bitmap and its blit would
// give: the ramp entry of each level (255 the last, else level / 16),
// copied when opaque, blended by its alpha when transparent with the DC's
// alpha format and the set operation, else copied unless it is the key
// (ramp[0]). False, with nothing drawn, for formats this does not handle.
bool DrawGreyDirect(DeviceContext* dc, const uint8_t* levels, int pitch, const GalRect& at, bool opaque) {
    GalSurface* s = dc->surface;
    const GalPixelFormat* df = s->format;
    if (df->BytesPerPixel != 4 || df->Rloss || df->Gloss || df->Bloss) return false;
    const bool alpha = !opaque && dc->alphaFormat && dc->rop == ROP_SET;
    const uint32_t* ramp = dc->textBlendColors;
    const GreyBlend* blend = nullptr;
    if (alpha) {
        if (dc->alphaFormat == df || !(blend = GreyBlendFor(ramp, dc->alphaFormat, df))) return false;
    }
    const auto [output, main, effect, buffer, stride] = DirectTargetOf(dc);
    if (!buffer) return true;
    pthread_mutex_t* blit = &g_ScreenBlitMutex[main ? 0 : 1];
    const Rect glyph{at.x, at.y, at.x + at.w, at.y + at.h};
    // The ramp in locals: a store to the buffer could otherwise alias it,
    // and it would be reread.
    uint32_t colours[17];
    std::memcpy(colours, ramp, sizeof colours);
    const uint32_t key = colours[0];
    auto entry = [](uint8_t level) { return level == 255 ? 16 : level / 16; };
    for (ClipRect* cr = dc->ecrgn.head; cr; cr = cr->next) {
        Rect r, area;
        if (!mg_IntersectRect(&r, &dc->rcOutput, &cr->rc) || !mg_IntersectRect(&area, &r, &glyph)) continue;
        pthread_mutex_lock(blit);
        const int n = area.right - area.left;
        const uint8_t* first = levels + size_t(area.top - at.y) * size_t(pitch) + (area.left - at.x);
        uint8_t* row0 = buffer + size_t(area.top) * stride + size_t(area.left) * 4;
        if (blend) {
            BlendGreyRows(row0, stride, first, size_t(pitch), n, area.bottom - area.top, blend);
        } else {
            for (int y = area.top; y < area.bottom; y++) {
                const uint8_t* lv = first + size_t(y - area.top) * size_t(pitch);
                auto* d = reinterpret_cast<uint32_t*>(row0 + size_t(y - area.top) * stride);
                if (opaque) {
                    for (int x = 0; x < n; x++) d[x] = colours[entry(lv[x])];
                    continue;
                }
                // Mostly empty or full coverage: four levels are looked at at once.
                int x = 0;
                for (; x + 4 <= n; x += 4) {
                    uint32_t four;
                    std::memcpy(&four, lv + x, 4);
                    if (four == 0) continue;  // entry 0 is the key
                    for (int k = x; k < x + 4; k++) {
                        const uint32_t c = colours[entry(lv[k])];
                        if (c != key) d[k] = c;
                    }
                }
                for (; x < n; x++) {
                    const uint32_t c = colours[entry(lv[x])];
                    if (c != key) d[x] = c;
                }
            }
        }
        if (!effect) AddScreenDirtyRect(area.left, area.top, area.right - area.left, area.bottom - area.top, output);
        pthread_mutex_unlock(blit);
    }
    return true;
}

// Eight 32-bit pixels from one byte of monochrome bits, the first pixel
// from the top bit: the colour where a bit is set, the rest left as it was.
inline void PutMonoByte(uint32_t* d, unsigned byte, uint32_t colour) {
#if defined(__SSE2__)
    const __m128i high = _mm_setr_epi32(0x80, 0x40, 0x20, 0x10), low = _mm_setr_epi32(8, 4, 2, 1);
    const __m128i bits = _mm_set1_epi32(int(byte)), c = _mm_set1_epi32(int(colour));
    const __m128i m0 = _mm_cmpeq_epi32(_mm_and_si128(bits, high), high);
    const __m128i m1 = _mm_cmpeq_epi32(_mm_and_si128(bits, low), low);
    auto* p = reinterpret_cast<__m128i*>(d);
    _mm_storeu_si128(p, _mm_or_si128(_mm_andnot_si128(m0, _mm_loadu_si128(p)), _mm_and_si128(m0, c)));
    _mm_storeu_si128(p + 1, _mm_or_si128(_mm_andnot_si128(m1, _mm_loadu_si128(p + 1)), _mm_and_si128(m1, c)));
#else
    for (int k = 0; k < 8; k++)
        if (byte & (0x80u >> k)) d[k] = colour;
#endif
}

// A plain monochrome glyph of a 32-bit DC drawn straight into the buffer:
// the text colour where its bits are set, as the work bitmap and its blit
// would draw it (the clear pixels are either the colour key or the
// background the cell was just filled with). False, with nothing drawn, for
// formats this does not handle.
bool DrawMonoDirect(DeviceContext* dc, const uint8_t* bits, int pitch, const GalRect& at) {
    GalSurface* s = dc->surface;
    if (s->format->BytesPerPixel != 4) return false;
    const auto [output, main, effect, buffer, stride] = DirectTargetOf(dc);
    if (!buffer) return true;
    const uint32_t text = dc->attrs[DC_ATTR_TEXT_COLOR];
    const Rect extent{0, 0, main ? s->w : s->aux_w, main ? s->h : s->aux_h};
    Rect glyph{at.x, at.y, at.x + at.w, at.y + at.h};
    if (!mg_IntersectRect(&glyph, &glyph, &extent)) return true;
    pthread_mutex_t* blit = &g_ScreenBlitMutex[main ? 0 : 1];
    for (ClipRect* cr = dc->ecrgn.head; cr; cr = cr->next) {
        Rect r, area;
        if (!mg_IntersectRect(&r, &dc->rcOutput, &cr->rc) || !mg_IntersectRect(&area, &r, &glyph)) continue;
        pthread_mutex_lock(blit);
        // Columns c0..c1 of the glyph, a byte of eight at a time: the bytes
        // wholly inside them as eight pixels at once, the two at the ends
        // with their bits outside dropped, each set one left a pixel.
        const int c0 = area.left - at.x, c1 = area.right - at.x;
        const int whole0 = (c0 + 7) >> 3, whole1 = c1 >> 3;  // bytes [whole0, whole1) lie inside
        for (int y = area.top; y < area.bottom; y++) {
            const uint8_t* row = bits + size_t(y - at.y) * size_t(pitch);
            uint32_t* d = reinterpret_cast<uint32_t*>(buffer + size_t(y) * stride) + at.x;
            for (int c = c0; c < c1;) {
                const int b = c >> 3, end = std::min(c1, (b + 1) * 8);
                if (b >= whole0 && b < whole1) {
                    if (row[b]) PutMonoByte(d + b * 8, row[b], text);
                    c = end;
                    continue;
                }
                unsigned byte = row[b] & (0xFFu >> (c & 7)) & ((0xFF00u >> (end - b * 8)) & 0xFFu);
                while (byte) {
                    const int k = __builtin_clz(byte) - 24;
                    d[b * 8 + k] = text;
                    byte &= ~(0x80u >> k);
                }
                c = end;
            }
        }
        if (!effect) AddScreenDirtyRect(area.left, area.top, area.right - area.left, area.bottom - area.top, output);
        pthread_mutex_unlock(blit);
    }
    return true;
}

// Asks the device font for the glyph: box relative to the pen, bits (a
// copy, kept by the cache) and the pen's advance.
CachedGlyph RenderGlyph(DevFont* devfont, LogFont* logfont, int pen_x, int pen_y, int font_height, int ascent,
                        const unsigned char* mchar, int len, bool want_grey) {
    const FontOps* ops = devfont->font_ops;
    CachedGlyph g{};
    RenderedGlyph one;
    if (IsTrueTypeDevFont(devfont) && RenderTrueTypeGlyph(logfont, devfont, mchar, len, want_grey, &one)) {
        // The same answers from one load, under one lock.
        g.dx = one.dx;
        g.dy = one.dy;
        g.w = one.w;
        g.h = one.h;
        g.adv_x = one.adv_x;
        g.scale = 1;
        g.grey = want_grey;
        if (one.w > 0 && one.h > 0) {
            g.pitch = one.pitch;
            g.bits = std::make_shared<const std::vector<uint8_t>>(std::move(one.bits));
        }
        return g;
    }
    int bx = pen_x, by = pen_y, bw = 0, bh = 0;
    if (ops->get_char_bbox) {
        ops->get_char_bbox(logfont, devfont, mchar, len, &bx, &by, &bw, &bh);
    } else {
        bw = ops->get_char_width(logfont, devfont, mchar, len);
        by = pen_y - ascent;
        bh = font_height;
    }
    g.dx = bx - pen_x;
    g.dy = by - pen_y;
    g.w = bw;
    g.h = bh;
    unsigned short scale = 1;
    const uint8_t* bits = nullptr;
    int pitch = 0;
    if (want_grey) {
        bits = static_cast<const uint8_t*>(ops->get_char_pixmap(logfont, devfont, mchar, len, &pitch, &scale));
        g.grey = bits != nullptr;
    }
    if (!bits) {
        scale = 1;
        bits = static_cast<const uint8_t*>(ops->get_char_bitmap(logfont, devfont, mchar, len, &scale));
    }
    if (scale < 1) scale = 1;
    g.scale = scale;
    if (bits && bw > 0 && bh > 0) {
        const int src_w = bw / scale, src_h = bh / scale;
        if (!g.grey) pitch = (src_w + 7) / 8;
        g.pitch = pitch;
        g.bits = std::make_shared<const std::vector<uint8_t>>(bits, bits + size_t(pitch) * size_t(src_h));
    }
    if (ops->get_char_advance) {
        int x = pen_x, y = pen_y;
        ops->get_char_advance(logfont, devfont, mchar, len, &x, &y);
        g.adv_x = x - pen_x;
        g.adv_y = y - pen_y;
    } else {
        g.adv_x = bw;
    }
    return g;
}

}  // namespace

bool GlyphAdvanceOf(DevFont* devfont, LogFont* logfont, const unsigned char* mchar, int len, bool render, int* adv) {
    const FontOps* ops = devfont->font_ops;
    if (!CanCacheGlyph(logfont, len)) return false;
    const bool want_grey = (logfont->style & FS_WEIGHT_ANTIALIAS) && ops->get_char_pixmap;
    if (FindCachedAdvance(logfont, devfont, mchar, len, want_grey, adv)) return true;
    if (!render) return false;
    // The box and advance are relative to the pen: any pen will do.
    CachedGlyph g = RenderGlyph(devfont, logfont, 0, 0, ops->get_font_height(logfont, devfont),
                                ops->get_font_ascent(logfont, devfont), mchar, len, want_grey);
    *adv = g.adv_x;
    StoreCachedGlyph(logfont, devfont, mchar, len, want_grey, std::move(g));
    return true;
}

bool GlyphRunOutput::Reach(const Rect& area, Rect* reach) {
    if (!held_) {
        const Rect saved = dc_->rcOutput;
        if (BeginDCOutput(dc_) != 0) {
            dc_->rcOutput = saved;
            return false;
        }
        bound_ = dc_->rcOutput;
        dc_->rcOutput = saved;
        drawn_ = Rect{0, 0, 0, 0};
        held_ = true;
    }
    return mg_IntersectRect(reach, &area, &bound_) != 0;
}

void GlyphRunOutput::Drew(const Rect& area) {
    if (mg_IsRectEmpty(&area)) return;
    if (mg_IsRectEmpty(&drawn_))
        drawn_ = area;
    else
        GetBoundRect(&drawn_, &drawn_, &area);
}

void GlyphRunOutput::End() {
    if (!held_) return;
    const Rect saved = dc_->rcOutput;
    dc_->rcOutput = drawn_;
    EndDCOutput(dc_);
    dc_->rcOutput = saved;
    held_ = false;
}

void DrawGlyph(int* pen_x, DevFont* devfont, DeviceContext* dc, LogFont* logfont, int* pen_y,
               int font_height, int ascent, const unsigned char* mchar, int len, GlyphRunOutput* run) {
    const FontOps* ops = devfont->font_ops;
    const uint32_t lstyle = logfont->style, dstyle = devfont->style;
    const bool want_grey = (lstyle & FS_WEIGHT_ANTIALIAS) && ops->get_char_pixmap;
    const int old_x = *pen_x, old_y = *pen_y;
    // 1, 3 and 4: box, bits and advance, from the cache or the device font
    CachedGlyph g{};
    if (!FindCachedGlyph(logfont, devfont, mchar, len, want_grey, &g)) {
        // The font is not asked with the screen locks held.
        if (run) run->End();
        g = RenderGlyph(devfont, logfont, old_x, old_y, font_height, ascent, mchar, len, want_grey);
        StoreCachedGlyph(logfont, devfont, mchar, len, want_grey, CachedGlyph(g));
    }
    int bx = old_x + g.dx, by = old_y + g.dy, bw = g.w, bh = g.h;
    const uint8_t* bits = g.bits ? g.bits->data() : nullptr;
    const bool grey = g.grey && bits;
    const unsigned short scale = g.scale < 1 ? 1 : g.scale;
    int src_pitch = g.pitch;
    // 2. synthesised bold and italic
    const int bold = (lstyle & FS_WEIGHT_BOLD) && !(dstyle & FS_WEIGHT_BOLD) && len > 1 ? 1 : 0;
    const int italic = (lstyle & FS_SLANT_ITALIC) && !(dstyle & FS_SLANT_ITALIC) && bh > 0 ? (bh - 1) / 2 : 0;
    *pen_x = old_x + g.adv_x + bold;
    *pen_y = old_y + g.adv_y;
    // A blank glyph (a space) still moves the pen and, when opaque, paints its cell.
    const bool blank = !bits || bw <= 0 || bh <= 0;
    if (blank) {
        bw = bh = 0;
        bx = old_x;
        by = old_y - ascent;
    }

    const uint32_t bk = dc->attrs[DC_ATTR_BK_COLOR], text = dc->attrs[DC_ATTR_TEXT_COLOR];
    const bool opaque = dc->attrs[DC_ATTR_BK_MODE] != BM_TRANSPARENT;
    const bool smooth = !grey && (lstyle & FS_WEIGHT_ANTIALIAS) && MakeDCAlphaFormat(dc) == 0;
    const bool outline = !grey && !smooth && (lstyle & FS_WEIGHT_OUTLINE) && bk != text;
    const int grow = outline ? 1 : 0;
    GlyphShape shape{bw + italic + bold + 2 * grow, bh + 2 * grow, bold, italic, scale};
    Rect glyph{bx - grow, by - grow, bx - grow + shape.w, by - grow + shape.h};
    // 5. painted rectangle
    Rect painted = glyph;
    if ((ops->get_char_advance || blank) && opaque && *pen_y == old_y) {
        Rect cell{std::min(old_x, *pen_x), old_y - ascent, std::max(old_x, *pen_x), old_y - ascent + font_height};
        if (blank)
            painted = cell;
        else
            GetBoundRect(&painted, &glyph, &cell);
    }
    // 6. clip and begin output
    Rect limit;
    if (blank && !opaque) return;
    if (!mg_IntersectRect(&limit, &painted, &dc->rcOutput)) return;
    const Rect saved = dc->rcOutput;
    if (run) {
        if (!run->Reach(limit, &limit)) return;
        dc->rcOutput = limit;
    } else {
        dc->rcOutput = limit;
        if (BeginDCOutput(dc) != 0) {
            dc->rcOutput = saved;
            return;
        }
    }
    auto finish = [&] {
        if (run)
            run->Drew(dc->rcOutput);
        else
            EndDCOutput(dc);
        dc->rcOutput = saved;
    };
    if (opaque) FillThroughClip(dc, painted, bk);
    if (blank) {
        finish();
        return;
    }

    // 7-12. a plain grey glyph of a 32-bit DC goes straight to the buffer
    const int bpp = dc->surface->format->BytesPerPixel;
    if (g_DirectGrey && grey && bpp == 4 && scale == 1 && !bold && !italic && grow == 0 &&
        !(lstyle & (FS_FLIP_HORZ | FS_FLIP_VERT)) &&
        DrawGreyDirect(dc, bits, src_pitch, GalRect{glyph.left, glyph.top, shape.w, shape.h}, opaque)) {
        finish();
        return;
    }
    // ... and so does a plain monochrome one drawn in the text colour alone
    // (no smoothing or outline, any raster operation but the plain copy is
    // the blit's).
    if (g_DirectGrey && !grey && !smooth && !outline && bpp == 4 && scale == 1 && !bold && !italic &&
        dc->rop == ROP_SET && !(lstyle & (FS_FLIP_HORZ | FS_FLIP_VERT)) &&
        DrawMonoDirect(dc, bits, src_pitch, GalRect{glyph.left, glyph.top, shape.w, shape.h})) {
        finish();
        return;
    }
    // 7-10. the glyph in the work buffer
    PrepareWork(shape.w, shape.h, bpp);
    Bitmap& b = g_Work.bmp;
    uint8_t* mask = g_Work.filtered.data();
    std::memset(mask, 0, size_t(shape.w) * size_t(shape.h));
    const int src_w = bw / scale, src_h = bh / scale;
    ExpandLevels(mask, shape, bits, src_pitch, grey, src_w, src_h, grow, grow);
    if (grey) {
        ByBpp<GreyW>(bpp, static_cast<const uint8_t*>(mask), shape.w, shape.h,
                     static_cast<const uint32_t*>(dc->textBlendColors));
        if (!opaque) {
            if (dc->alphaFormat && dc->rop == ROP_SET) {
                b.bmType = BMP_TYPE_ALPHA;
                b.bmAlphaPixelFormat = dc->alphaFormat;
            } else {
                b.bmType = BMP_TYPE_COLORKEY;
                b.bmColorKey = dc->textBlendColors[0];
            }
        }
    } else if (smooth || outline) {
        ByBpp<FiltW>(bpp, static_cast<const uint8_t*>(mask), shape.w, shape.h,
                     static_cast<const uint32_t*>(dc->textAlphaColors), outline);
        if (smooth) {
            b.bmType = BMP_TYPE_ALPHA;
            b.bmAlphaPixelFormat = dc->alphaFormat;
        } else {
            b.bmType = BMP_TYPE_COLORKEY;
            b.bmColorKey = dc->textAlphaColors[0];
        }
    } else {
        const bool keyed = !opaque || italic || bk == SysPixelIndex[0];
        // Clear bits take the key itself, so a text colour equal to the
        // background never turns the glyph's own pixels transparent.
        const uint32_t key = bk == text ? bk ^ 1 : bk;
        ByBpp<MonoW>(bpp, static_cast<const uint8_t*>(mask), shape.w, shape.h, text, keyed ? key : bk);
        if (keyed) {
            b.bmType = BMP_TYPE_COLORKEY;
            b.bmColorKey = key;
        }
    }
    // 11. mirroring
    GalRect at{glyph.left, glyph.top, shape.w, shape.h};
    if (lstyle & FS_FLIP_HORZ) MirrorBitmapRows(&b, g_Work.row.data());
    if (lstyle & FS_FLIP_VERT) {
        FlipBitmapRows(&b, g_Work.row.data());
        at.y += 2 * (old_y - by) - font_height / 2 - bh;
    }
    // 12. blit
    BlitThroughClip(dc, &b, at);
    finish();
}

void DrawTextDecorations(DeviceContext* dc, LogFont* logfont, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    if (!(logfont->style & (FS_UNDERLINE_LINE | FS_STRUCKOUT_LINE))) return;
    const int d = FontsDescent(logfont), s = logfont->size;
    const bool flip = logfont->style & FS_FLIP_VERT;
    Rect out{std::min(x1, x2) - 1, std::min(y1, y2) - s, std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    const Rect saved = dc->rcOutput;
    Rect limit;
    if (!mg_IntersectRect(&limit, &out, &saved)) return;
    dc->rcOutput = limit;
    if (BeginDCOutput(dc) != 0) {
        dc->rcOutput = saved;
        return;
    }
    const uint32_t pixel = dc->attrs[DC_ATTR_TEXT_COLOR];
    // Text runs are horizontal: each line is one row of pixels.
    auto line = [&](int dy) {
        Rect r{std::min(x1, x2), std::min(y1, y2) + dy, std::max(x1, x2) + 1, std::min(y1, y2) + dy + 1};
        FillThroughClip(dc, r, pixel);
    };
    if (logfont->style & FS_UNDERLINE_LINE) line(flip ? 2 * d - s + 1 : 0);
    if (logfont->style & FS_STRUCKOUT_LINE) line(d - s / 2 + (flip ? 1 : 0));
    EndDCOutput(dc);
    dc->rcOutput = saved;
}

void EnableDirectGreyGlyphs(bool on) {
    pthread_mutex_lock(&TextOutMutex);
    g_DirectGrey = on;
    pthread_mutex_unlock(&TextOutMutex);
}

void FreeGlyphWorkBuffer(void) {
    ClearGlyphCache();
    g_Work.bits = {};
    g_Work.filtered = {};
    g_Work.row = {};
    g_Work.padded = {};
    g_Work.bmp = Bitmap{};
}
