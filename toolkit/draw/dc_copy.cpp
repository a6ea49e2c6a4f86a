// Copies between DCs: plain (mg_BitBlt), scaled (mg_StretchBlt), into a
// Bitmap (GetBitmapFromDC), and Bitmaps as planar YUV.
//
// Locks: the destination's clip lock (PrepareDC), the screen buffer lock
// (BeginDCOutput), then the cursor lock for a screen source, then the blit
// lock: the same order as every other drawing call.
#include "dc_copy.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bitmap.h"
#include "bitmap_runs.h"
#include "cursor.h"
#include "dc.h"
#include "gal.h"
#include "outputs.h"
#include "raster_ops.h"

namespace {

DeviceContext* DCOf(HDC hdc) { return hdc ? DCRecord(hdc) : &g_ScreenDC; }

// The blits do not map through the mapping mode: window DCs only move by
// their device rectangle's corner.
void DeviceOffset(const DeviceContext* dc, int* x, int* y) {
    if (dc->kind != DC_KIND_WINDOW) return;
    *x += dc->devRect.left;
    *y += dc->devRect.top;
}

int DevWidth(const DeviceContext* dc) { return dc->devRect.right - dc->devRect.left; }
int DevHeight(const DeviceContext* dc) { return dc->devRect.bottom - dc->devRect.top; }

// One picture of a surface: the main one on the main output, the
// auxiliary one elsewhere.
struct Picture {
    uint8_t* pixels;
    size_t pitch;
    int w, h;
};

Picture SourcePicture(const GalSurface* s) {
    if (g_CurOutput == g_MainOutput) return Picture{s->pixels, s->pitch, s->w, s->h};
    return Picture{s->aux_pixels, s->aux_pitch, s->aux_w, s->aux_h};
}

// A plain copy moves bytes: same pixel layout, and no colour key or alpha
// on the source, which the surface blit would apply.
bool PlainCopy(const GalSurface* src, const GalSurface* dst) {
    const GalPixelFormat* a = src->format;
    const GalPixelFormat* b = dst->format;
    if (src->flags & (GAL_SRCCOLORKEY | GAL_SRCALPHA)) return false;
    if (a->BitsPerPixel < 8 || a->BitsPerPixel != b->BitsPerPixel || a->BytesPerPixel != b->BytesPerPixel) return false;
    if (a->palette || b->palette) return src == dst;
    return a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask && a->Amask == b->Amask;
}

// Copies the part of (sx, sy) -> (dx, dy) of size w x h that falls in r
// (destination coordinates), row by row in the order that never overwrites
// a source row still to be read; memmove covers the overlap within a row.
void CopyRectPart(const Picture& from, uint8_t* to, size_t toPitch, int bpp, int sx, int sy, int dx, int dy,
                  const Rect& r) {
    const int left = r.left, top = r.top, width = r.right - r.left, rows = r.bottom - r.top;
    if (width <= 0 || rows <= 0) return;
    const size_t len = static_cast<size_t>(width) * bpp;
    auto srcRow = [&](int i) {
        return from.pixels + static_cast<size_t>(sy + (top - dy) + i) * from.pitch + static_cast<size_t>(sx + (left - dx)) * bpp;
    };
    auto dstRow = [&](int i) { return to + static_cast<size_t>(top + i) * toPitch + static_cast<size_t>(left) * bpp; };
    if (dy > sy) {
        for (int i = rows - 1; i >= 0; --i) memmove(dstRow(i), srcRow(i), len);
    } else {
        for (int i = 0; i < rows; ++i) memmove(dstRow(i), srcRow(i), len);
    }
}

// Cuts the source rectangle (device coordinates) to its surface and moves
// the destination point with it; false when nothing is left.
bool CutSourceToSurface(const Picture& s, int* sx, int* sy, int* w, int* h, int* dx, int* dy) {
    long long x0 = *sx, y0 = *sy, x1 = x0 + *w, y1 = y0 + *h;
    long long cx0 = std::max<long long>(x0, 0), cy0 = std::max<long long>(y0, 0);
    long long cx1 = std::min<long long>(x1, s.w), cy1 = std::min<long long>(y1, s.h);
    if (cx1 <= cx0 || cy1 <= cy0) return false;
    *dx = static_cast<int>(*dx + (cx0 - x0));
    *dy = static_cast<int>(*dy + (cy0 - y0));
    *sx = static_cast<int>(cx0);
    *sy = static_cast<int>(cy0);
    *w = static_cast<int>(cx1 - cx0);
    *h = static_cast<int>(cy1 - cy0);
    return true;
}

// For a screen source copied to another surface: the cursor lock around
// the copy, taken after the destination's output lock. A stand-in record
// carries the source rectangle so that the source DC, which is not locked,
// is never written.
struct SourceCursorGuard {
    SourceCursorGuard(const DeviceContext* src, const Rect& rc, bool active) : active_(active) {
        if (!active_) return;
        guard_.surface = src->surface;
        guard_.kind = src->kind;
        guard_.rcOutput = rc;
        GuardCursorForDC(&guard_, 0);
    }
    ~SourceCursorGuard() {
        if (active_) GuardCursorForDC(&guard_, 1);
    }
    bool active_;
    DeviceContext guard_{};
};

// The rectangles of the destination's region met by the output rectangle,
// ordered so that a copy within one surface never overwrites source pixels
// it has still to read: bands from the bottom when moving down, and from
// the right within a band when moving right.
std::vector<Rect> CopyOrder(const DeviceContext* dc, bool sameSurface, int ddx, int ddy) {
    std::vector<Rect> out;
    for (ClipRect* cr = dc->ecrgn.head; cr; cr = cr->next) {
        Rect r;
        if (mg_IntersectRect(&r, &dc->rcOutput, &cr->rc)) out.push_back(r);
    }
    if (sameSurface) {
        bool down = ddy > 0, right = ddx > 0;
        std::stable_sort(out.begin(), out.end(), [down, right](const Rect& a, const Rect& b) {
            if (a.top != b.top) return down ? a.top > b.top : a.top < b.top;
            return right ? a.left > b.left : a.left < b.left;
        });
    }
    return out;
}

void RestoreClip(GalSurface* s) { SetGalSurfaceClipRect(s, nullptr); }

}  // namespace

void mg_BitBlt(HDC hsdc, int sx, int sy, int w, int h, HDC hddc, int dx, int dy, uint32_t) {
    if ((hsdc && !IsLiveDC(hsdc)) || (hddc && !IsLiveDC(hddc))) return;
    DeviceContext* src = DCOf(hsdc);
    DeviceContext* dst = PrepareDC(hddc);
    if (!dst) return;
    if (w <= 0) w = DevWidth(src);
    if (h <= 0) h = DevHeight(src);
    DeviceOffset(src, &sx, &sy);
    DeviceOffset(dst, &dx, &dy);
    GalSurface* ss = src->surface;
    GalSurface* ds = dst->surface;
    const Picture from = ss ? SourcePicture(ss) : Picture{};
    if (!ss || !ds || !from.pixels || w <= 0 || h <= 0 || !CutSourceToSurface(from, &sx, &sy, &w, &h, &dx, &dy)) {
        ReleaseDCClip(dst);
        return;
    }
    Rect srcRect{sx, sy, sx + w, sy + h};
    Rect dstRect{dx, dy, dx + w, dy + h};
    const bool same = ss == ds;
    if (same) {
        dst->rcOutput = Rect{std::min(sx, dx), std::min(sy, dy), std::max(srcRect.right, dstRect.right),
                             std::max(srcRect.bottom, dstRect.bottom)};
    } else {
        dst->rcOutput = dstRect;
    }
    dst->cachedBand = nullptr;
    if (BeginDCOutput(dst) == 0) {
        {
            SourceCursorGuard cursor(src, srcRect, !same && ss == g_ScreenSurface);
            BeginDCPixelWrite(dst);
            std::vector<Rect> order = CopyOrder(dst, same, dx - sx, dy - sy);
            size_t toPitch = 0;
            uint8_t* to = DCDrawBuffer(dst, &toPitch);
            // The destination's picture bounds what is written.
            const bool mainOut = g_CurOutput == g_MainOutput;
            const Rect picture{0, 0, mainOut ? ds->w : ds->aux_w, mainOut ? ds->h : ds->aux_h};
            if (PlainCopy(ss, ds) && to) {
                const Rect moved{dx, dy, dx + w, dy + h};
                for (Rect r : order) {
                    if (mg_IntersectRect(&r, &r, &moved) && mg_IntersectRect(&r, &r, &picture))
                        CopyRectPart(from, to, toPitch, ss->format->BytesPerPixel, sx, sy, dx, dy, r);
                }
            } else {
                // Conversions, colour keys and alpha go through the surface
                // blit, which works on the main pictures.
                for (const Rect& r : order) {
                    GalRect clip{r.left, r.top, r.right - r.left, r.bottom - r.top};
                    SetGalSurfaceClipRect(ds, &clip);
                    GalRect s{sx, sy, w, h};
                    GalRect d{dx, dy, w, h};
                    BlitGalSurface(ss, &s, ds, &d);
                }
            }
            RestoreClip(ds);
            EndDCPixelWrite(dst);
        }
        EndDCOutput(dst);
    }
    ReleaseDCClip(dst);
}

namespace {

struct StretchLine {
    DeviceContext* dc;
    uint8_t* buffer;
    int dx, dy, dw;
    int bpp;
};

void* StretchLineBuffer(void* context, int) { return static_cast<StretchLine*>(context)->buffer; }

// One scaled row onto the destination: cut to the band of its row and to
// the output rectangle, written with the DC's put-run routine.
void PutStretchBltLine(void* context, const void* line, int row) {
    auto* c = static_cast<StretchLine*>(context);
    DeviceContext* dc = c->dc;
    int y = c->dy + row;
    if (y < dc->rcOutput.top || y >= dc->rcOutput.bottom) return;
    ClipRect* band = FindClipBand(dc, y);
    if (!band) return;
    int top = band->rc.top;
    for (ClipRect* cr = band; cr && cr->rc.top == top; cr = cr->next) {
        int left = std::max({cr->rc.left, dc->rcOutput.left, c->dx});
        int right = std::min({cr->rc.right, dc->rcOutput.right, c->dx + c->dw});
        if (right <= left) continue;
        dc->moveTo(dc, left, y);
        dc->putHLine(dc, static_cast<const uint8_t*>(line) + static_cast<size_t>(left - c->dx) * c->bpp,
                     right - left);
    }
}

}  // namespace

void mg_StretchBlt(HDC hsdc, int sx, int sy, int sw, int sh, HDC hddc, int dx, int dy, int dw, int dh) {
    if ((hsdc && !IsLiveDC(hsdc)) || (hddc && !IsLiveDC(hddc))) return;
    DeviceContext* src = DCOf(hsdc);
    DeviceContext* dst = PrepareDC(hddc);
    if (!dst) return;
    GalSurface* ss = src->surface;
    GalSurface* ds = dst->surface;
    auto done = [&] { ReleaseDCClip(dst); };
    if (!ss || !ds || !ss->format || !ds->format || ss->format->BitsPerPixel != ds->format->BitsPerPixel ||
        !dst->putHLine || !dst->moveTo) {
        done();
        return;
    }
    sx = std::max(sx, 0), sy = std::max(sy, 0), dx = std::max(dx, 0), dy = std::max(dy, 0);
    if (sx >= DevWidth(src) || sy >= DevHeight(src) || dx >= DevWidth(dst) || dy >= DevHeight(dst)) {
        done();
        return;
    }
    if (sw <= 0 || sw > DevWidth(src) - sx) sw = DevWidth(src) - sx;
    if (sh <= 0 || sh > DevHeight(src) - sy) sh = DevHeight(src) - sy;
    if (dw <= 0 || dw > DevWidth(dst) - dx) dw = DevWidth(dst) - dx;
    if (dh <= 0 || dh > DevHeight(dst) - dy) dh = DevHeight(dst) - dy;
    DeviceOffset(src, &sx, &sy);
    DeviceOffset(dst, &dx, &dy);
    // The source is cut to its surface (a window may reach past the screen);
    // the destination shrinks in proportion.
    {
        long long x0 = std::max(sx, 0), y0 = std::max(sy, 0);
        long long x1 = std::min<long long>(static_cast<long long>(sx) + sw, ss->w);
        long long y1 = std::min<long long>(static_cast<long long>(sy) + sh, ss->h);
        if (x1 <= x0 || y1 <= y0) {
            done();
            return;
        }
        long long ndx0 = dx + (x0 - sx) * dw / sw, ndx1 = dx + (x1 - sx) * dw / sw;
        long long ndy0 = dy + (y0 - sy) * dh / sh, ndy1 = dy + (y1 - sy) * dh / sh;
        sx = static_cast<int>(x0), sy = static_cast<int>(y0);
        sw = static_cast<int>(x1 - x0), sh = static_cast<int>(y1 - y0);
        dx = static_cast<int>(ndx0), dy = static_cast<int>(ndy0);
        dw = static_cast<int>(ndx1 - ndx0), dh = static_cast<int>(ndy1 - ndy0);
        if (dw <= 0 || dh <= 0) {
            done();
            return;
        }
    }
    const int bpp = ss->format->BytesPerPixel;
    std::vector<uint8_t> row;
    std::vector<uint8_t> copy;
    try {
        row.resize(static_cast<size_t>(dw) * bpp);
    } catch (...) {
        done();
        return;
    }
    Bitmap in{};
    in.bmType = 0;
    in.bmBitsPerPixel = ss->format->BitsPerPixel;
    in.bmBytesPerPixel = static_cast<uint8_t>(bpp);
    in.bmWidth = static_cast<uint32_t>(sw);
    in.bmHeight = static_cast<uint32_t>(sh);
    in.bmPitch = static_cast<uint32_t>(ss->pitch);
    in.bmBits = ss->pixels + static_cast<size_t>(sx) * bpp + static_cast<size_t>(sy) * ss->pitch;
    Rect srcRect{sx, sy, sx + sw, sy + sh};
    Rect dstRect{dx, dy, dx + dw, dy + dh};
    const bool same = ss == ds;
    Rect meet;
    const bool overlap = same && mg_IntersectRect(&meet, &srcRect, &dstRect);
    dst->rcOutput = same ? Rect{std::min(sx, dx), std::min(sy, dy), std::max(srcRect.right, dstRect.right),
                                std::max(srcRect.bottom, dstRect.bottom)}
                         : dstRect;
    if (BeginDCOutput(dst) == 0) {
        {
            SourceCursorGuard cursor(src, srcRect, !same && ss == g_ScreenSurface);
            BeginDCPixelWrite(dst);
            dst->step = 1;
            dst->cachedBand = nullptr;
            bool ok = true;
            if (overlap) {
                // Scaling within one area would read rows it has already
                // written, whichever way it runs: scale from a copy.
                try {
                    copy.resize(static_cast<size_t>(sw) * bpp * sh);
                    for (int y = 0; y < sh; ++y)
                        memcpy(copy.data() + static_cast<size_t>(y) * sw * bpp, in.bmBits + static_cast<size_t>(y) * in.bmPitch,
                               static_cast<size_t>(sw) * bpp);
                    in.bmBits = copy.data();
                    in.bmPitch = static_cast<uint32_t>(sw * bpp);
                } catch (...) {
                    ok = false;
                }
            }
            if (ok) {
                StretchLine line{dst, row.data(), dx, dy, dw, bpp};
                BitmapDDAScaler(&line, &in, dw, dh, StretchLineBuffer, PutStretchBltLine);
            }
            EndDCPixelWrite(dst);
        }
        EndDCOutput(dst);
    }
    done();
}

BOOL GetBitmapFromDC(HDC hdc, int x, int y, int w, int h, Bitmap* bmp) {
    if (!bmp || (hdc && !IsLiveDC(hdc))) return 0;
    DeviceContext* dc = DCOf(hdc);
    bool locked = dc->kind == DC_KIND_WINDOW && dc->clipRecord;
    if (locked) {
        pthread_mutex_lock(&dc->clipRecord->lock);
        RecomputeDCClipRgn(dc, false);
    }
    int x1 = x, y1 = y;
    long long x2l = static_cast<long long>(x) + w, y2l = static_cast<long long>(y) + h;
    int x2 = static_cast<int>(std::clamp<long long>(x2l, INT32_MIN, INT32_MAX));
    int y2 = static_cast<int>(std::clamp<long long>(y2l, INT32_MIN, INT32_MAX));
    if (dc != &g_ScreenDC) {
        DCLogicalToScreen(dc, &x1, &y1);
        DCLogicalToScreen(dc, &x2, &y2);
    }
    Rect out{x1, y1, x2, y2};
    NormalizeRect(&out);
    GalRect area{x1, y1, out.right - out.left, out.bottom - out.top};
    int result = -1;
    if (dc->surface) {
        BeginDCRead(dc);
        result = CopyGalSurfaceArea(&area, bmp, dc->surface);
        EndDCRead(dc);
    }
    if (locked) pthread_mutex_unlock(&dc->clipRecord->lock);
    return result == 0 ? 1 : 0;
}

void GetYUVFromBitmap(const Bitmap* bmp, uint8_t* yuv) {
    if (!bmp || !yuv || !bmp->bmBits || !g_ScreenSurface || !g_ScreenSurface->format) return;
    const GalPixelFormat* f = g_ScreenSurface->format;
    const int w = static_cast<int>(bmp->bmWidth), h = static_cast<int>(bmp->bmHeight);
    const int bpp = bmp->bmBytesPerPixel;
    if (bpp < 1 || bpp > 4) return;
    uint8_t* yp = yuv;
    uint8_t* up = yuv + static_cast<size_t>(w) * h;
    uint8_t* vp = up + static_cast<size_t>(h / 2) * (w / 2);
    const bool keyed = (bmp->bmType & BMP_TYPE_COLORKEY) != 0;
    const uint8_t* pixels = BitmapPixels(bmp);
    if (!pixels) return;
    auto video = [](int c) { return c * 219 / 255 + 16; };
    for (int row = 0; row < h; ++row) {
        const uint8_t* p = pixels + static_cast<size_t>(row) * bmp->bmPitch;
        for (int col = 0; col < w; ++col, p += bpp) {
            uint32_t pixel = ReadPixelValue(p, bpp);
            bool chroma = (row % 2 == 0) && (col % 2 == 0) && !(w % 2 && col == w - 1) && !(h % 2 && row == h - 1);
            if (keyed && pixel == bmp->bmColorKey) {
                *yp++ = 0;
                if (chroma) *up++ = 0, *vp++ = 0;
                continue;
            }
            uint8_t r8, g8, b8;
            GalPixel2RGB(f, pixel, &r8, &g8, &b8);
            int r = video(r8), g = video(g8), b = video(b8);
            *yp++ = static_cast<uint8_t>((2991 * r + 5849 * g + 1159 * b + 5000) / 10000);
            if (chroma) {
                *up++ = static_cast<uint8_t>((5097 * b - 3373 * g - 1725 * r + 1285000) / 10000);
                *vp++ = static_cast<uint8_t>((5097 * r - 4254 * g - 843 * b + 1285000) / 10000);
            }
        }
    }
}

void LoadGetYUVFromBitmap(void) {}
