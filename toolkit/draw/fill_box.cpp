// Filling boxes through a DC's clip region.
//
// Least form until bitmap drawing is built: the plain raster operation only,
// each visible piece filled with FillGalSurfaceRect.
#include <algorithm>

#include "dc.h"
#include "cursor.h"
#include "outputs.h"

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
        if (dc->rop == ROP_SET) {
            int output = GetDCOutput(dc);
            // The refresh thread reads the main picture under the blit lock,
            // which sits inside the screen buffer lock.
            pthread_mutex_t* blit = &g_ScreenBlitMutex[output == g_MainOutput ? 0 : 1];
            pthread_mutex_lock(blit);
            const Rect& out = dc->rcOutput;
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
        }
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
