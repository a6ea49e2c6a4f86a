// Filling boxes through a DC's clip region: the plain raster operation
// fills each visible piece on the surface, the others combine the brush
// colour with the pixels row by row through the DC's line routine.
#include <algorithm>

#include "dc.h"
#include "cursor.h"
#include "outputs.h"
#include "raster_ops.h"

namespace {

// The box of dc->rcOutput through every rectangle of the effective region
// with the current pixel and the DC's raster operation.
void FillBoxClipped(DeviceContext* dc) {
    const int output = GetDCOutput(dc);
    const Rect& out = dc->rcOutput;
    if (dc->rop == ROP_SET) {
        // The refresh thread reads the main picture under the blit lock,
        // which sits inside the screen buffer lock.
        pthread_mutex_t* blit = &g_ScreenBlitMutex[output == g_MainOutput ? 0 : 1];
        pthread_mutex_lock(blit);
        for (const ClipRect* cr = dc->ecrgn.head; cr; cr = cr->next) {
            const Rect& c = cr->rc;
            // The rectangles run top to bottom: none after this one
            // reaches the box.
            if (c.top >= out.bottom) break;
            const int left = std::max(out.left, c.left), right = std::min(out.right, c.right);
            const int top = std::max(out.top, c.top), bottom = std::min(out.bottom, c.bottom);
            if (left >= right || top >= bottom) continue;
            GalRect box{left, top, right - left, bottom - top};
            FillGalSurfaceRect(reinterpret_cast<HDC>(dc), dc->surface, &box, dc->curPixel, output);
        }
        pthread_mutex_unlock(blit);
        return;
    }
    // A format without pixel routines (below a byte per pixel) combines nothing.
    if (!dc->drawHLine || !dc->moveTo) return;
    size_t pitch = 0;
    if (!DCDrawBuffer(dc, &pitch)) return;
    BeginDCPixelWrite(dc);
    for (const ClipRect* cr = dc->ecrgn.head; cr; cr = cr->next) {
        const Rect& c = cr->rc;
        if (c.top >= out.bottom) break;
        Rect r;
        if (!mg_IntersectRect(&r, &out, &c)) continue;
        dc->step = 1;
        dc->moveTo(dc, r.left, r.top);
        for (int row = r.top; row < r.bottom; ++row) {
            dc->drawHLine(dc, r.right - r.left);
            dc->curAddr += pitch;
        }
    }
    EndDCPixelWrite(dc);
}

}  // namespace

void FillBox(HDC hdc, int x, int y, int w, int h) {
    if (w < 1 || h < 1) return;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return;
    int x1 = x, y1 = y, x2 = x + w, y2 = y + h;
    DCLogicalToScreen(dc, &x1, &y1);
    DCLogicalToScreen(dc, &x2, &y2);
    dc->rcOutput = Rect{x1, y1, x2, y2};
    NormalizeRect(&dc->rcOutput);
    dc->curPixel = dc->attrs[DC_ATTR_BRUSH_COLOR];
    dc->cachedBand = nullptr;
    dc->step = 1;
    if (BeginDCOutput(dc) == 0) {
        FillBoxClipped(dc);
        EndDCOutput(dc);
    }
    ReleaseDCClip(dc);
}

void FillBoxByVoIdx(HDC hdc, int x, int y, int w, int h, int output) {
    if (w < 1 || h < 1) return;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return;
    int x1 = x, y1 = y, x2 = x + w, y2 = y + h;
    DCLogicalToScreen(dc, &x1, &y1);
    DCLogicalToScreen(dc, &x2, &y2);
    dc->rcOutput = Rect{x1, y1, x2, y2};
    NormalizeRect(&dc->rcOutput);
    dc->curPixel = dc->attrs[DC_ATTR_BRUSH_COLOR];
    // The whole box on the given output: no clip region, no raster operation.
    const Rect& r = dc->rcOutput;
    GalRect box{r.left, r.top, r.right - r.left, r.bottom - r.top};
    pthread_mutex_t* buffer = ScreenBufferMutexOf(output);
    pthread_mutex_lock(buffer);
    if (dc->kind != DC_KIND_MEMORY) GuardCursorForDC(dc, 0);
    pthread_mutex_t* blit = &g_ScreenBlitMutex[output == g_MainOutput ? 0 : 1];
    pthread_mutex_lock(blit);
    FillGalSurfaceRect(reinterpret_cast<HDC>(dc), dc->surface, &box, dc->curPixel, output);
    pthread_mutex_unlock(blit);
    if (dc->kind != DC_KIND_MEMORY) GuardCursorForDC(dc, 1);
    pthread_mutex_unlock(buffer);
    ReleaseDCClip(dc);
}
