// Scrolling a window's client area: the children move with the pixels; the
// pixels whose source is visible are copied on the screen and only the
// uncovered rest is repainted.
#include <cstring>
#include <vector>

#include "caret.h"
#include "clip_region.h"
#include "dc.h"
#include "gal.h"
#include "paint.h"
#include "toolkit/window/window_internal.h"
#include "toolkit/window/window_scroll.h"

namespace {

// Shared edges count as inside: a child that exactly fills the clip rectangle still moves with it.
bool Inside(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// rcClient is held in the parent's coordinates; taking off its corner gives the same area from (0,
// 0), the terms in which the scroll rectangle, the clip and the children's rectangles are
// compared.
Rect ClientArea(HWND hwnd) {
    const Rect& c = WinRecord(hwnd)->rcClient;
    return Rect{0, 0, c.right - c.left, c.bottom - c.top};
}

// Copies the rectangles of moved (device coordinates) from their source,
// (dx, dy) away, through a copy of the bounding area so that overlapping
// source and destination rows cannot corrupt each other.
void CopyPixels(DeviceContext* dc, const ClipRgn& moved, int dx, int dy) {
    GalSurface* s = dc->surface;
    // Pixels, pitch and size must all come from the same one of the surface's two buffers, the one
    // the current output names.
    bool main = g_CurOutput == g_MainOutput;
    uint8_t* buffer = main ? s->pixels : s->aux_pixels;
    size_t pitch = main ? s->pitch : s->aux_pitch;
    int sw = main ? s->w : s->aux_w, sh = main ? s->h : s->aux_h;
    if (!buffer) return;
    const int bpp = s->format->BytesPerPixel;
    // Going back by the shift finds the source: with dy = -10, destination rows 0 to 90 are read
    // from rows 10 to 100. The surface then trims it, so no read leaves the buffer.
    Rect src = moved.rcBound;
    src.left -= dx;
    src.right -= dx;
    src.top -= dy;
    src.bottom -= dy;
    Rect surface{0, 0, sw, sh};
    if (!mg_IntersectRect(&src, &src, &surface)) return;
    const int w = src.right - src.left, h = src.bottom - src.top;
    // Packed without padding: a row here is w * bpp bytes, whatever the pitch of the surface.
    std::vector<uint8_t> copy(static_cast<size_t>(w) * h * bpp);
    for (int y = 0; y < h; y++)
        memcpy(&copy[static_cast<size_t>(y) * w * bpp],
               buffer + static_cast<size_t>(src.top + y) * pitch + static_cast<size_t>(src.left) * bpp,
               static_cast<size_t>(w) * bpp);
    for (const ClipRect* r = moved.head; r; r = r->next) {
        Rect d = r->rc;
        if (!mg_IntersectRect(&d, &d, &surface)) continue;
        for (int y = d.top; y < d.bottom; y++) {
            // Where the destination's source lies within the copy. With dy = -10 and src.top = 10,
            // row y = 0 gives sy = 0 + 10 - 10 = 0. A row whose source was trimmed away, even in
            // part, is left as it is.
            int sx = d.left - dx - src.left, sy = y - dy - src.top;
            if (sx < 0 || sy < 0 || sy >= h || sx + (d.right - d.left) > w) continue;
            memcpy(buffer + static_cast<size_t>(y) * pitch + static_cast<size_t>(d.left) * bpp,
                   &copy[(static_cast<size_t>(sy) * w + sx) * bpp], static_cast<size_t>(d.right - d.left) * bpp);
        }
        AddScreenDirtyRect(d.left, d.top, d.right - d.left, d.bottom - d.top, g_CurOutput);
    }
}

}  // namespace

void mg_ScrollWindow(HWND hwnd, int dx, int dy, const Rect* scroll, const Rect* clip) {
    if ((dx == 0 && dy == 0) || hwnd == __mg_hwnd_desktop || !IsValidHandle(hwnd)) return;
    Rect client = ClientArea(hwnd);
    Rect area = client;
    if (scroll) {
        Rect r = *scroll;
        NormalizeRect(&r);
        // A scroll rectangle that misses the client area leaves area as the whole client.
        if (mg_IntersectRect(&r, &r, &client)) area = r;
    }
    Rect clipArea{};
    if (clip) {
        clipArea = *clip;
        NormalizeRect(&clipArea);
    }
    // Grandchildren keep their place: their coordinates are their parent's.
    for (HWND c = WinRecord(hwnd)->firstChild; c; c = WinRecord(c)->nextSibling) {
        WindowRecord* cw = WinRecord(c);
        // Tested where the child stands before the move. With a clip, a child only partly inside
        // stays put; without one, each child moves, whatever the scroll rectangle.
        if (clip && !Inside(clipArea, cw->rcWindow)) continue;
        for (Rect* r : {&cw->rcWindow, &cw->rcClient}) {
            r->left += dx;
            r->right += dx;
            r->top += dy;
            r->bottom += dy;
        }
    }
    // The message carries pointers to this function's locals, so it has to be sent and not posted:
    // they must last until the handler returns.
    ScrollWindowInfo info{dx, dy, &area, clip ? &clipArea : nullptr};
    // The caret's pixels must not travel with the scrolled ones.
    const int caretShown = mg_HideCaret(hwnd);
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SCROLL_WINDOW, hwnd, reinterpret_cast<LPARAM>(&info));
    if (caretShown) mg_ShowCaret(hwnd);
}

// Returns -1 when the request is refused, and 0 otherwise, also when the clip leaves nothing to
// scroll.
LRESULT DesktopScrollWindow(HWND hwnd, const ScrollWindowInfo* info) {
    if (!info || !info->scroll || hwnd == __mg_hwnd_desktop || !IsValidHandle(hwnd)) return -1;
    Rect area = *info->scroll;
    if (info->clip && !mg_IntersectRect(&area, &area, info->clip)) return 0;
    ClipRgn* uncovered = CreateClipRgn();
    ClipRgn* moved = CreateClipRgn();
    // Without both regions no pixels can be worked out to copy, so the whole area is repainted
    // instead.
    if (!uncovered || !moved) {
        if (uncovered) DestroyClipRgn(uncovered);
        if (moved) DestroyClipRgn(moved);
        mg_InvalidateRect(hwnd, &area, TRUE);
        return 0;
    }
    Point origin{0, 0};
    HDC hdc = GetClientDC(hwnd);
    // Without a usable DC, moved gains nothing and the subtraction below leaves the whole area to
    // repaint.
    DeviceContext* dc = hdc ? PrepareDC(hdc) : nullptr;
    if (dc) {
        origin = Point{dc->devRect.left, dc->devRect.top};
        Rect dev{area.left + origin.x, area.top + origin.y, area.right + origin.x, area.bottom + origin.y};
        // What shows of the area now; the part of it that shows again after
        // the shift, with a visible source, is copied.
        ClipRgnCopy(moved, &dc->ecrgn);
        mg_IntersectClipRect(moved, &dev);
        ClipRgn* shifted = CreateClipRgn();
        if (shifted) {
            ClipRgnCopy(shifted, moved);
            OffsetRegion(shifted, info->dx, info->dy);
            // For 100 visible rows and dy = -10, moved is 0 to 100 and shifted -10 to 90, so rows
            // 0 to 90 are copied and 90 to 100 repainted. A shift as large as the area leaves
            // nothing to copy.
            ClipRgnIntersect(moved, moved, shifted);
            DestroyClipRgn(shifted);
        } else {
            EmptyClipRgn(moved);
        }
        if (!IsEmptyClipRgn(moved)) {
            dc->rcOutput = dev;
            if (BeginDCOutput(dc) == 0) {
                CopyPixels(dc, *moved, info->dx, info->dy);
                EndDCOutput(dc);
            }
        }
        // Back to client coordinates, those of area, before the two are subtracted.
        OffsetRegion(moved, -origin.x, -origin.y);
        ReleaseDCClip(dc);
    }
    if (hdc) mg_ReleaseDC(hdc);
    SetClipRgn(uncovered, &area);
    SubtractRegion(uncovered, uncovered, moved);
    for (const ClipRect* r = uncovered->head; r; r = r->next) mg_InvalidateRect(hwnd, &r->rc, TRUE);
    DestroyClipRgn(moved);
    DestroyClipRgn(uncovered);
    return 0;
}
