// Drawing Bitmaps on a DC: at their own size or scaled to a box, a piece of
// a scaled Bitmap, and three-slice skins stretched over a box of any length.
// Every draw follows the DC protocol (clip lock, mapping, output lock, one
// pass per clip rectangle) and ends in the bitmap blit of the surface.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bitmap.h"
#include "bitmap_runs.h"
#include "dc.h"
#include "gal.h"
#include "outputs.h"
#include "raster_ops.h"

namespace {

struct BitmapDrawState {
    DeviceContext* dc;
    const Bitmap* bmp;
    GalRect box;          // device box
    uint8_t* line;        // one scaled row, or null
    uint32_t savedBkMode;
    int output;
    int threshold;
    // The piece of the scaled Bitmap to draw (FillBoxWithBitmapPiece).
    int xo, yo;
};

GalRect& ClipOf(GalSurface* s, int output) { return output == g_MainOutput ? s->clip_rect : s->aux_clip_rect; }

// Draws bmp at box through every clip rectangle of the DC that meets r_limit.
void BlitBitmapClipped(BitmapDrawState& st, const Bitmap* bmp, const GalRect& at, const Rect& limit,
                     int threshold) {
    DeviceContext* dc = st.dc;
    GalSurface* s = dc->surface;
    GalRect& clip = ClipOf(s, st.output);
    const GalRect saved = clip;
    for (ClipRect* cr = dc->ecrgn.head; cr; cr = cr->next) {
        Rect r;
        if (!mg_IntersectRect(&r, &limit, &cr->rc)) continue;
        if (dc->rop == ROP_SET) {
            clip = GalRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
            BlitBitmapToGalSurface(reinterpret_cast<HDC>(dc), s, bmp, &at, st.output, threshold);
        } else if (dc->putHLine && dc->moveTo) {
            // (A format below a byte per pixel has no routines and combines nothing.)
            size_t pitch = 0;
            const uint8_t* pixels = BitmapPixels(bmp);
            if (!pixels || !DCDrawBuffer(dc, &pitch)) continue;
            BeginDCPixelWrite(dc);
            dc->step = 1;
            dc->moveTo(dc, r.left, r.top);
            const uint8_t* src = pixels + size_t(r.top - at.y) * bmp->bmPitch +
                                 size_t(r.left - at.x) * bmp->bmBytesPerPixel;
            for (int y = r.top; y < r.bottom; ++y, src += bmp->bmPitch) {
                dc->putHLine(dc, src, r.right - r.left);
                dc->curAddr += pitch;
            }
            EndDCPixelWrite(dc);
        }
    }
    clip = saved;
}

// The device box of (x, y, w, h) logical.
GalRect MapBox(DeviceContext* dc, int x, int y, int w, int h) {
    int x1 = x, y1 = y, x2 = x + w, y2 = y + h;
    DCLogicalToScreen(dc, &x1, &y1);
    DCLogicalToScreen(dc, &x2, &y2);
    dc->rcOutput = Rect{x1, y1, x2, y2};
    NormalizeRect(&dc->rcOutput);
    return GalRect{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, dc->rcOutput.right - dc->rcOutput.left,
                   dc->rcOutput.bottom - dc->rcOutput.top};
}

bool Drawable(const Bitmap* bmp) { return bmp && bmp->bmWidth && bmp->bmHeight && bmp->bmBits; }

// The common start: 0 when refused (nothing locked then).
bool BeginBitmapDraw(BitmapDrawState& st, HDC hdc, int x, int y, int w, int h, const Bitmap* bmp,
                     bool aux, bool own_size_default) {
    if (!Drawable(bmp) || (bmp->bmType & BMP_TYPE_RLE)) return false;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return false;
    if (own_size_default) {
        if (w <= 0) w = int(bmp->bmWidth);
        if (h <= 0) h = int(bmp->bmHeight);
    }
    st = BitmapDrawState{};
    st.dc = dc;
    st.bmp = bmp;
    st.box = MapBox(dc, x, y, w, h);
    st.output = aux ? g_AuxOutput.load() : GetDCOutput(dc);
    dc->curPixel = dc->attrs[DC_ATTR_BRUSH_COLOR];
    dc->step = 1;
    dc->cachedBand = nullptr;
    dc->colorKey = bmp->bmColorKey;
    st.savedBkMode = dc->attrs[DC_ATTR_BK_MODE];
    if (bmp->bmType & BMP_TYPE_COLORKEY) dc->attrs[DC_ATTR_BK_MODE] = BM_TRANSPARENT;
    if ((aux ? BeginDCOutputAux(dc) : BeginDCOutput(dc)) != 0) {
        dc->attrs[DC_ATTR_BK_MODE] = st.savedBkMode;
        ReleaseDCClip(dc);
        return false;
    }
    return true;
}

void EndBitmapDraw(BitmapDrawState& st, bool aux) {
    st.dc->attrs[DC_ATTR_BK_MODE] = st.savedBkMode;
    if (aux)
        EndDCOutputAux(st.dc);
    else
        EndDCOutput(st.dc);
    std::free(st.line);
    st.line = nullptr;
    ReleaseDCClip(st.dc);
}

void* LineBuffer(void* context, int) { return static_cast<BitmapDrawState*>(context)->line; }

// One scaled line at device row box.y + y - yo, columns xo .. xo + box.w - 1
// of the scaled row; scaled lines always blend.
void PutBitmapPieceLine(void* context, const void* line, int y) {
    auto& st = *static_cast<BitmapDrawState*>(context);
    if (y < st.yo || y >= st.yo + st.box.h) return;
    const int row = st.box.y + y - st.yo;
    Bitmap one = *st.bmp;
    one.bmWidth = uint32_t(st.box.w);
    one.bmHeight = 1;
    one.bmPitch = uint32_t(st.box.w) * st.bmp->bmBytesPerPixel;
    one.bmBits = const_cast<uint8_t*>(static_cast<const uint8_t*>(line)) + size_t(st.xo) * st.bmp->bmBytesPerPixel;
    const Rect span{st.box.x, row, st.box.x + st.box.w, row + 1};
    Rect limit;
    if (!mg_IntersectRect(&limit, &span, &st.dc->rcOutput)) return;
    BlitBitmapClipped(st, &one, GalRect{st.box.x, row, st.box.w, 1}, limit, 0);
}

// One scaled line (one, columns x0 .. of the box) at row y of the box,
// through the clip; scaled lines always blend.
void PutScaledBitmapLine(BitmapDrawState& st, const Bitmap& one, int x0, int y) {
    const int at = st.box.y + y;
    const Rect span{st.box.x + x0, at, st.box.x + x0 + int(one.bmWidth), at + 1};
    Rect limit;
    if (!mg_IntersectRect(&limit, &span, &st.dc->rcOutput)) return;
    BlitBitmapClipped(st, &one, GalRect{st.box.x + x0, at, int(one.bmWidth), 1}, limit, 0);
}

// The part of the box that can show, scaled: what the output rectangle and
// the clip's rectangles leave of it, pixel (x, y) of the box from source
// pixel (x * xstep >> 16, y * ystep >> 16) as the nearest-neighbour scaler
// makes it over the whole box. A small erase over a wide stretched banner
// scales its own few pixels, not the banner.
void DrawScaledPart(BitmapDrawState& st, const Bitmap* bmp) {
    const int bpp = bmp->bmBytesPerPixel;
    if (bpp < 1 || bpp > 4) return;  // none the scaler draws either
    Rect shown{};
    bool any = false;
    for (ClipRect* cr = st.dc->ecrgn.head; cr; cr = cr->next) {
        Rect r;
        if (!mg_IntersectRect(&r, &st.dc->rcOutput, &cr->rc)) continue;
        shown = any ? Rect{std::min(shown.left, r.left), std::min(shown.top, r.top), std::max(shown.right, r.right),
                           std::max(shown.bottom, r.bottom)}
                    : r;
        any = true;
    }
    if (!any) return;
    const int x0 = std::max(shown.left - st.box.x, 0), x1 = std::min(shown.right - st.box.x, st.box.w);
    const int y0 = std::max(shown.top - st.box.y, 0), y1 = std::min(shown.bottom - st.box.y, st.box.h);
    if (x0 >= x1 || y0 >= y1) return;
    st.line = static_cast<uint8_t*>(std::malloc(size_t(x1 - x0) * size_t(bpp)));
    if (!st.line) return;
    const uint64_t xstep = (uint64_t(bmp->bmWidth) << 16) / uint64_t(st.box.w);
    const uint64_t ystep = (uint64_t(bmp->bmHeight) << 16) / uint64_t(st.box.h);
    Bitmap one = *bmp;
    one.bmWidth = uint32_t(x1 - x0);
    one.bmHeight = 1;
    one.bmPitch = uint32_t(x1 - x0) * uint32_t(bpp);
    one.bmBits = st.line;
    uint64_t scaled = UINT64_MAX;  // the source row in the line
    // A picture kept as runs gives its rows through a buffer.
    static thread_local std::vector<uint8_t> expanded;
    const bool runs = IsPixelRuns(bmp->bmBits);
    if (runs) expanded.resize(size_t(bmp->bmWidth) * 4);
    for (int y = y0; y < y1; ++y) {
        const uint64_t source = std::min<uint64_t>((uint64_t(y) * ystep) >> 16, bmp->bmHeight - 1);
        if (source != scaled) {
            const uint8_t* row = bmp->bmBits + size_t(source) * bmp->bmPitch;
            if (runs) {
                ReadPixelRunsRow(bmp->bmBits, uint32_t(source), 0, bmp->bmWidth, expanded.data());
                row = expanded.data();
            }
            uint8_t* d = st.line;
            uint64_t acc_x = uint64_t(x0) * xstep;
            for (int x = x0; x < x1; ++x, d += bpp, acc_x += xstep)
                std::memcpy(d, row + size_t(acc_x >> 16) * size_t(bpp), size_t(bpp));
            scaled = source;
        }
        PutScaledBitmapLine(st, one, x0, y);
    }
}

int FillBoxWithBitmapOn(HDC hdc, int x, int y, int w, int h, const Bitmap* bmp, int alpha_mode, bool aux) {
    BitmapDrawState st;
    if (!BeginBitmapDraw(st, hdc, x, y, w, h, bmp, aux, true)) return 0;
    if (uint32_t(st.box.w) == bmp->bmWidth && uint32_t(st.box.h) == bmp->bmHeight) {
        BlitBitmapClipped(st, bmp, st.box, st.dc->rcOutput, alpha_mode);
    } else if (st.box.w > 0 && st.box.h > 0) {
        DrawScaledPart(st, bmp);
    }
    EndBitmapDraw(st, aux);
    return 1;
}

// The middle slice [t, 2t) of a three-slice skin repeated over n pixels
// from pos, drawn as one strip; false when the strip cannot stand for the
// separate slices (the DC scales, the pixels are smaller than a byte, or
// the strip would be too large), and the caller draws slice by slice. The
// strip holds the same pixels at the same places, each drawn the same way.
bool DrawRepeatedSlice(HDC hdc, const Bitmap* bmp, int t, int n, bool vertical, int pos, int cross_at, int m,
                       int piece_cross, int alpha_mode) {
    const int bpp = bmp->bmBytesPerPixel;
    if (bpp < 1 || bmp->bmBitsPerPixel != bpp * 8 || n > BITMAP_MAX_SIDE) return false;
    {
        DeviceContext* dc = PrepareDC(hdc);
        if (!dc) return false;
        const bool plain = dc->attrs[DC_ATTR_MAP_MODE] == 0;
        ReleaseDCClip(dc);
        if (!plain) return false;
    }
    Bitmap strip = *bmp;
    strip.bmReserved = nullptr;
    strip.bmOwned = 0;
    const size_t px = size_t(bpp);
    static thread_local std::vector<uint8_t> pixels;
    if (!vertical) {
        // Row by row: the slice's t pixels, then copies of what is made so far.
        strip.bmWidth = uint32_t(n);
        strip.bmPitch = uint32_t((size_t(n) * px + 3) & ~size_t(3));
        pixels.resize(size_t(strip.bmPitch) * bmp->bmHeight);
        for (uint32_t y = 0; y < bmp->bmHeight; ++y) {
            uint8_t* row = pixels.data() + size_t(y) * strip.bmPitch;
            ReadBitmapRow(bmp, y, uint32_t(t), uint32_t(t), row);
            for (size_t done = size_t(t); done < size_t(n);) {
                const size_t more = std::min(done, size_t(n) - done);
                std::memcpy(row + done * px, row, more * px);
                done += more;
            }
        }
    } else {
        strip.bmHeight = uint32_t(n);
        pixels.resize(size_t(strip.bmPitch) * size_t(n));
        for (int y = 0; y < n; ++y)
            ReadBitmapRow(bmp, uint32_t(t + y % t), 0, bmp->bmWidth, pixels.data() + size_t(y) * strip.bmPitch);
    }
    strip.bmBits = pixels.data();
    if (vertical)
        FillBoxWithBitmapPiece(hdc, cross_at, pos, piece_cross, n, 0, 0, m, 0, &strip, alpha_mode);
    else
        FillBoxWithBitmapPiece(hdc, pos, cross_at, n, piece_cross, 0, 0, 0, m, &strip, alpha_mode);
    return true;
}

}  // namespace

BOOL FillBoxWithBitmapEx(HDC hdc, int x, int y, int w, int h, const Bitmap* bmp, int alpha_mode) {
    return FillBoxWithBitmapOn(hdc, x, y, w, h, bmp, alpha_mode, false);
}

BOOL FillBoxWithBitmapEx_aux(HDC hdc, int x, int y, int w, int h, const Bitmap* bmp, int alpha_mode) {
    return FillBoxWithBitmapOn(hdc, x, y, w, h, bmp, alpha_mode, true);
}

BOOL FillBoxWithBitmapPiece(HDC hdc, int x, int y, int w, int h, int sw, int sh, int xo, int yo,
                            const Bitmap* bmp, int alpha_mode) {
    if (!Drawable(bmp) || (bmp->bmType & BMP_TYPE_RLE)) return FALSE;
    if (sw <= 0) sw = int(bmp->bmWidth);
    if (sh <= 0) sh = int(bmp->bmHeight);
    // Checked before locking: the box's size does not depend on the clip.
    {
        BitmapDrawState probe;
        DeviceContext* dc = PrepareDC(hdc);
        if (!dc) return TRUE;
        probe.box = MapBox(dc, x, y, w, h);
        ReleaseDCClip(dc);
        if (xo < 0 || yo < 0 || int64_t(xo) + probe.box.w > sw || int64_t(yo) + probe.box.h > sh) return FALSE;
    }
    BitmapDrawState st;
    if (!BeginBitmapDraw(st, hdc, x, y, w, h, bmp, false, false)) return TRUE;
    if (uint32_t(sw) == bmp->bmWidth && uint32_t(sh) == bmp->bmHeight && IsPixelRuns(bmp->bmBits)) {
        // Runs have no address for the piece's first pixel: the whole
        // picture is drawn from where its own origin falls, limited to the box.
        Rect limit;
        const Rect box{st.box.x, st.box.y, st.box.x + st.box.w, st.box.y + st.box.h};
        if (mg_IntersectRect(&limit, &box, &st.dc->rcOutput))
            BlitBitmapClipped(st, bmp, GalRect{st.box.x - xo, st.box.y - yo, int(bmp->bmWidth), int(bmp->bmHeight)}, limit,
                            alpha_mode);
    } else if (uint32_t(sw) == bmp->bmWidth && uint32_t(sh) == bmp->bmHeight) {
        Bitmap part = *bmp;
        part.bmBits = bmp->bmBits + size_t(xo) * bmp->bmBytesPerPixel + size_t(yo) * bmp->bmPitch;
        part.bmWidth = uint32_t(st.box.w);
        part.bmHeight = uint32_t(st.box.h);
        BlitBitmapClipped(st, &part, st.box, st.dc->rcOutput, alpha_mode);
    } else {
        st.xo = xo;
        st.yo = yo;
        st.line = static_cast<uint8_t*>(std::malloc(size_t(sw) * bmp->bmBytesPerPixel));
        if (st.line) BitmapDDAScaler(&st, bmp, sw, sh, LineBuffer, PutBitmapPieceLine);
    }
    EndBitmapDraw(st, false);
    return TRUE;
}

BOOL FillBoxWithBitampCombineEx(HDC hdc, int x, int y, int w, int h, const Bitmap* bmp, BOOL head,
                                BOOL tail, BOOL vertical, int alpha_mode) {
    if (!Drawable(bmp)) return FALSE;
    // Lengths along (len, bl) and across (cross, bc) the stretch direction.
    const int bl = int(vertical ? bmp->bmHeight : bmp->bmWidth);
    const int bc = int(vertical ? bmp->bmWidth : bmp->bmHeight);
    int len = vertical ? h : w, cross = vertical ? w : h, at = vertical ? y : x, across = vertical ? x : y;
    if (len <= 0) return FALSE;
    if (cross <= 0) cross = bc;
    const int t = bl / 3;
    int m = 0, cross_at = across;
    if (bc >= cross)
        m = (bc - cross) / 2;
    else
        cross_at = across + (cross - bc) / 2;
    const int piece_cross = bc - 2 * m;
    // A piece of source columns [src, src + n) at position pos along.
    auto piece = [&](int pos, int src, int n) {
        if (n <= 0) return;
        if (vertical)
            FillBoxWithBitmapPiece(hdc, cross_at, pos, piece_cross, n, 0, 0, m, src, bmp, alpha_mode);
        else
            FillBoxWithBitmapPiece(hdc, pos, cross_at, n, piece_cross, 0, 0, src, m, bmp, alpha_mode);
    };
    if (t == 0 || bl % 3) {  // not a skin of three slices: tiled whole
        int pos = at;
        for (int k = 0; k < len / bl; ++k, pos += bl) {
            if (m == 0)
                FillBoxWithBitmapEx(hdc, vertical ? across : pos, vertical ? pos : across, 0, 0, bmp, alpha_mode);
            else
                piece(pos, 0, bl);
        }
        piece(pos, 0, len % bl);
        return TRUE;
    }
    auto middles = [&](int pos, int n) {
        // The repeated slices as one strip drawn once: a narrow skin over a
        // wide box would otherwise cost a whole draw for every few pixels.
        if (n / t > 1 && DrawRepeatedSlice(hdc, bmp, t, n, vertical, pos, cross_at, m, piece_cross, alpha_mode))
            return;
        for (int k = 0; k < n / t; ++k, pos += t) piece(pos, t, t);
        piece(pos, t, n % t);
    };
    if (len < 2 * t || (!head && !tail)) {
        middles(at, len);
    } else if (head && tail) {
        piece(at, 0, t);
        middles(at + t, len - 2 * t);
        piece(at + len - t, 2 * t, t);
    } else if (head) {
        piece(at, 0, t);
        middles(at + t, len - t);
    } else {
        middles(at, len - t);
        piece(at + len - t, 2 * t, t);
    }
    return TRUE;
}
