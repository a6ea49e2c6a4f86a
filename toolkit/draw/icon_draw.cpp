// Drawing icons by the mask-and-colour method: the screen under the icon
// is ANDed with the mask image and XORed with the colour image, at the
// icon's size or with both images scaled.
#include <cstdlib>

#include "bitmap.h"
#include "dc.h"
#include "gal.h"
#include "icon.h"
#include "outputs.h"
#include "toolkit/draw/bitmap_internal.h"

void mg_DrawIcon(HDC hdc, int x, int y, int w, int h, HICON handle) {
    const Icon* icon = reinterpret_cast<const Icon*>(handle);
    if (!icon) return;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return;
    if (w <= 0) w = int(icon->width);
    if (h <= 0) h = int(icon->height);
    int x1 = x, y1 = y, x2 = x + w, y2 = y + h;
    DCLogicalToScreen(dc, &x1, &y1);
    DCLogicalToScreen(dc, &x2, &y2);
    dc->rcOutput = Rect{x1, y1, x2, y2};
    NormalizeRect(&dc->rcOutput);
    const GalRect box{dc->rcOutput.left, dc->rcOutput.top, dc->rcOutput.right - dc->rcOutput.left,
                      dc->rcOutput.bottom - dc->rcOutput.top};
    const GalPixelFormat* f = dc->surface ? dc->surface->format : nullptr;
    uint32_t pitch = 0;
    const size_t size = f && box.w > 0 && box.h > 0
                            ? BitmapPitchAndSizeFor(f->BitsPerPixel, f->BytesPerPixel, &pitch,
                                                    uint32_t(box.w), uint32_t(box.h))
                            : 0;
    // The screen under the icon, then its scaled images when drawn at
    // another size; all three share one pitch.
    uint8_t* work = size ? static_cast<uint8_t*>(std::calloc(1, size)) : nullptr;
    uint8_t *mask = icon->AndBits, *colour = icon->XorBits, *scaled = nullptr;
    bool ok = work != nullptr;
    if (ok && (uint32_t(box.w) != icon->width || uint32_t(box.h) != icon->height)) {
        scaled = static_cast<uint8_t*>(std::calloc(2, size));
        ok = scaled != nullptr;
        if (ok) {
            Bitmap src{};
            src.bmBytesPerPixel = f->BytesPerPixel;
            src.bmWidth = icon->width;
            src.bmHeight = icon->height;
            src.bmPitch = icon->pitch;
            Bitmap dst = src;
            dst.bmWidth = uint32_t(box.w);
            dst.bmHeight = uint32_t(box.h);
            dst.bmPitch = pitch;
            src.bmBits = icon->AndBits;
            dst.bmBits = mask = scaled;
            ScaleBitmap(&dst, &src);
            src.bmBits = icon->XorBits;
            dst.bmBits = colour = scaled + size;
            ScaleBitmap(&dst, &src);
        }
    }
    if (ok && BeginDCOutput(dc) == 0) {
        Bitmap under{};
        under.bmPitch = pitch;
        under.bmBits = work;
        CopyGalSurfaceArea(&box, &under, dc->surface);
        // Icons made for another format than the DC's would not line up.
        if (icon->pitch == pitch || scaled) {
            for (size_t i = 0; i < size; ++i) work[i] = uint8_t((work[i] & mask[i]) ^ colour[i]);
            const int output = GetDCOutput(dc);
            GalRect& clip = output == g_MainOutput ? dc->surface->clip_rect : dc->surface->aux_clip_rect;
            const GalRect saved = clip;
            for (ClipRect* cr = dc->ecrgn.head; cr; cr = cr->next) {
                Rect r;
                if (!mg_IntersectRect(&r, &dc->rcOutput, &cr->rc)) continue;
                clip = GalRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
                BlitBitmapToGalSurface(reinterpret_cast<HDC>(dc), dc->surface, &under, &box, output, 0);
            }
            clip = saved;
        }
        EndDCOutput(dc);
    }
    ReleaseDCClip(dc);
    std::free(work);
    std::free(scaled);
}
