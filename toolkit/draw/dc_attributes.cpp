// DC attributes, fonts, raster operations, the text colour ramps and the DC
// clip functions.
#include <cstdlib>

#include "dc.h"
#include "font.h"

namespace {

// Reads and changes a DC's attributes, font, raster operation and clip, with a null handle
// standing for the screen DC. Changing the text colour or font refreshes ramps of pixel values
// derived from them, so that text drawing can look colours up. Clip changes act directly on the
// effective region ecrgn of a non-window DC. A window DC also keeps localClip in its own
// coordinates, where an empty region means no clip; ecrgn is then trimmed in device coordinates or
// rebuilt under the clip record's mutex.
DeviceContext* DCOf(HDC hdc) { return hdc ? DCRecord(hdc) : &g_ScreenDC; }

// The clip functions take the rectangle normalised; an empty one does nothing.
bool NormalisedRect(const Rect* in, Rect* out) {
    if (!in) return false;
    *out = *in;
    NormalizeRect(out);
    return !mg_IsRectEmpty(out);
}

// Shifts by the left and top of by only, turning DC coordinates into device ones: with devRect
// starting at (100, 50), left 10 and top 5 become 110 and 55.
Rect Moved(Rect r, const Rect& by) {
    r.left += by.left;
    r.right += by.left;
    r.top += by.top;
    r.bottom += by.top;
    return r;
}

// Forced rebuild under the window's clip-record mutex (the first lock).
void RebuildLocked(DeviceContext* dc) {
    // Without a clip record there is no mutex to take, and ecrgn stays as it is.
    if (!dc->clipRecord) return;
    pthread_mutex_lock(&dc->clipRecord->lock);
    RecomputeDCClipRgn(dc, true);
    pthread_mutex_unlock(&dc->clipRecord->lock);
}

void RGBOf(const DeviceContext* dc, uint32_t pixel, int* rgb) {
    // Without a surface there is no format to decode the pixel with, and the result is black.
    uint8_t r = 0, g = 0, b = 0;
    if (dc->surface) GalPixel2RGB(dc->surface->format, pixel, &r, &g, &b);
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

// Same text colour throughout, with alpha 0, 16, up to 240. dc->alphaFormat must exist, so callers
// run MakeDCAlphaFormat first.
void FillAlphaSteps(DeviceContext* dc, uint32_t* ramp) {
    int t[3];
    RGBOf(dc, dc->attrs[DC_ATTR_TEXT_COLOR], t);
    for (int i = 0; i < 16; i++)
        ramp[i] = GalRGBA2Pixel(dc->alphaFormat, t[0], t[1], t[2], static_cast<uint8_t>(16 * i));
    // Set apart because 16 * 16 = 256 would wrap to 0 in a byte and make the full step
    // transparent.
    ramp[16] = GalRGBA2Pixel(dc->alphaFormat, t[0], t[1], t[2], 255);
}

}  // namespace

uint32_t GetDCAttr(HDC hdc, int index) {
    if (index < 0 || index >= DC_ATTR_COUNT) return 0;
    return DCOf(hdc)->attrs[index];
}

uint32_t SetDCAttr(HDC hdc, int index, uint32_t value) {
    if (index < 0 || index >= DC_ATTR_COUNT) return 0;
    DeviceContext* dc = DCOf(hdc);
    uint32_t old = dc->attrs[index];
    dc->attrs[index] = value;
    // A new background colour or mode does not rebuild the ramps here; UpdateDCTextColorRamp
    // notices the difference the next time it is called.
    if (index == DC_ATTR_TEXT_COLOR) {
        UpdateDCTextColorRamp(dc);
        UpdateDCTextAlphaRamp(dc);
    }
    return old;
}

LogFont* GetCurFont(HDC hdc) { return DCOf(hdc)->font; }

LogFont* SelectFont(HDC hdc, LogFont* font) {
    DeviceContext* dc = DCOf(hdc);
    LogFont* old = dc->font;
    if (!font) font = g_SysLogFont[1] ? g_SysLogFont[1] : g_SysLogFont[0];
    dc->font = font;
    // The colour ramp does not follow the font, and a text run remakes it
    // before it draws: a paint's font selection leaves it.
    UpdateDCTextAlphaRamp(dc);
    return old;
}

int GetRasterOperation(HDC hdc) { return DCOf(hdc)->rop; }

int SetRasterOperation(HDC hdc, int rop) {
    DeviceContext* dc = DCOf(hdc);
    int old = dc->rop;
    // An unknown operation changes nothing, and the one in force is returned as usual.
    if (rop < ROP_SET || rop > ROP_XOR) return old;
    dc->rop = rop;
    // The drawing routines are selected for the operation, so they have to be chosen again after
    // it changes.
    ChooseDCRoutines(dc);
    return old;
}

// Creates the format on first need and keeps it in the DC. Returns 0 when one is available, and -1
// without a surface or at depths other than 16, 24 and 32.
int MakeDCAlphaFormat(DeviceContext* dc) {
    if (dc->alphaFormat) return 0;
    if (!dc->surface || !dc->surface->format) return -1;
    // The four masks share the pixel evenly: 4 bits each at 16, 6 at 24 and 8 at 32.
    switch (dc->surface->format->BitsPerPixel) {
        case 16: dc->alphaFormat = AllocGalPixelFormat(16, 0xf000, 0x0f00, 0x00f0, 0x000f); break;
        case 24: dc->alphaFormat = AllocGalPixelFormat(24, 0xfc0000, 0x03f000, 0x000fc0, 0x00003f); break;
        case 32:
            dc->alphaFormat = AllocGalPixelFormat(32, 0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff);
            break;
        default: return -1;
    }
    return dc->alphaFormat ? 0 : -1;
}

// Fills 17 entries from background (0) to text colour (16). In transparent mode there is no
// background to mix with, so the entries carry alpha instead.
void UpdateDCTextColorRamp(DeviceContext* dc) {
    uint32_t* ramp = dc->textBlendColors;
    const uint32_t mode = dc->attrs[DC_ATTR_BK_MODE];
    uint32_t bk = dc->attrs[DC_ATTR_BK_COLOR], text = dc->attrs[DC_ATTR_TEXT_COLOR];
    const GalPixelFormat* format = dc->surface ? dc->surface->format : nullptr;
    // Every text run and font selection asks; the colours seldom change.
    auto& made = dc->blendMadeFrom;
    // In transparent mode the background colour is left out of the comparison because the ramp
    // does not depend on it; the alpha format must match instead.
    if (format && made.format == format && made.mode == mode && made.text == text &&
        (mode == BM_TRANSPARENT ? dc->alphaFormat && made.alpha == dc->alphaFormat : made.bk == bk))
        return;
    // Cleared first, so a path that records nothing cannot match on the next call.
    made = {};
    if (mode == BM_TRANSPARENT && MakeDCAlphaFormat(dc) == 0) {
        FillAlphaSteps(dc, ramp);
        made = {format, dc->alphaFormat, bk, text, mode};
        return;
    }
    if (format && mode != BM_TRANSPARENT) made = {format, nullptr, bk, text, mode};
    // At 8 bits or less pixel values are not mixed: steps 0 to 15 are plain background and only 16
    // is text.
    if (!dc->surface || dc->surface->format->BitsPerPixel <= 8) {
        for (int i = 0; i < 16; i++) ramp[i] = bk;
        ramp[16] = text;
        return;
    }
    int b[3], t[3], step[3];
    RGBOf(dc, bk, b);
    RGBOf(dc, text, t);
    // Whole-number steps fall short: from 0 to 255 the step is 15 and entry 15 reaches 225. Entry
    // 16 is therefore set to the exact text colour.
    for (int c = 0; c < 3; c++) step[c] = (t[c] - b[c]) / 16;
    ramp[0] = bk;
    for (int k = 1; k < 16; k++) {
        ramp[k] = GalRGB2Pixel(dc->surface->format, static_cast<uint8_t>(b[0] + k * step[0]),
                               static_cast<uint8_t>(b[1] + k * step[1]),
                               static_cast<uint8_t>(b[2] + k * step[2]));
    }
    ramp[16] = text;
}

void UpdateDCTextAlphaRamp(DeviceContext* dc) {
    uint32_t style = dc->font ? dc->font->style : 0;
    uint32_t* ramp = dc->textAlphaColors;
    // Bit 0x4 takes precedence over 0x10. With neither set the ramp keeps its old contents.
    if (style & 0x4) {
        if (MakeDCAlphaFormat(dc) == 0) FillAlphaSteps(dc, ramp);
    } else if (style & 0x10) {
        uint32_t bk = dc->attrs[DC_ATTR_BK_COLOR], text = dc->attrs[DC_ATTR_TEXT_COLOR];
        // Picks a value different from both colours. For bk = 6 it is 7, but if the text is 7 it
        // is 6 ^ 3 = 5.
        ramp[0] = (bk ^ 1) == text ? bk ^ 3 : bk ^ 1;
        ramp[1] = bk;
        ramp[2] = text;
    }
}

// ---- clip -------------------------------------------------------------------------

void mg_ExcludeClipRect(HDC hdc, const Rect* rc) {
    Rect r;
    if (!NormalisedRect(rc, &r)) return;
    DeviceContext* dc = DCOf(hdc);
    if (dc->kind != DC_KIND_WINDOW) {
        SubtractClipRect(&dc->ecrgn, &r);
        return;
    }
    // An empty local clip means unclipped, and subtracting from it would leave it empty. It is
    // first widened to a rectangle large enough to cut from.
    if (IsEmptyClipRgn(&dc->localClip)) {
        Rect all{0, 0, 0xffff, 0xffff};
        SetClipRgn(&dc->localClip, &all);
    }
    SubtractClipRect(&dc->localClip, &r);
    Rect dev = Moved(r, dc->devRect);
    // Removing area can be applied to ecrgn directly, so no rebuild is needed here.
    SubtractClipRect(&dc->ecrgn, &dev);
}

// Narrows the clip the way mg_ExcludeClipRect does, keeping localClip and ecrgn in step without a
// rebuild.
void ClipRectIntersect(HDC hdc, const Rect* rc) {
    Rect r;
    if (!NormalisedRect(rc, &r)) return;
    DeviceContext* dc = DCOf(hdc);
    if (dc->kind != DC_KIND_WINDOW) {
        mg_IntersectClipRect(&dc->ecrgn, &r);
        return;
    }
    if (IsEmptyClipRgn(&dc->localClip)) {
        Rect all{0, 0, 0xffff, 0xffff};
        SetClipRgn(&dc->localClip, &all);
    }
    mg_IntersectClipRect(&dc->localClip, &r);
    Rect dev = Moved(r, dc->devRect);
    mg_IntersectClipRect(&dc->ecrgn, &dev);
}

void IncludeClipRect(HDC hdc, const Rect* rc) {
    Rect r;
    if (!NormalisedRect(rc, &r)) return;
    DeviceContext* dc = DCOf(hdc);
    if (dc->kind != DC_KIND_WINDOW) {
        AddClipRect(&dc->ecrgn, &r);
        return;
    }
    // An unclipped window becomes limited to r alone; otherwise r is added to what was selected.
    if (IsEmptyClipRgn(&dc->localClip))
        SetClipRgn(&dc->localClip, &r);
    else
        AddClipRect(&dc->localClip, &r);
    // ecrgn no longer knows the area that earlier clips removed, so a growing clip needs the full
    // recomputation.
    RebuildLocked(dc);
}

// Replaces the clip. Null resets it, to devRect or to unclipped for a window, while an empty
// rectangle is ignored.
void SelectClipRect(HDC hdc, const Rect* rc) {
    Rect r{};
    if (rc && !NormalisedRect(rc, &r)) return;
    DeviceContext* dc = DCOf(hdc);
    if (dc->kind != DC_KIND_WINDOW) {
        if (!rc) {
            SetClipRgn(&dc->ecrgn, &dc->devRect);
        } else if (mg_IntersectRect(&r, &r, &dc->devRect)) {
            SetClipRgn(&dc->ecrgn, &r);
        } else {
            // A rectangle wholly outside devRect leaves nothing to draw on.
            EmptyClipRgn(&dc->ecrgn);
        }
        return;
    }
    if (rc)
        SetClipRgn(&dc->localClip, &r);
    else
        EmptyClipRgn(&dc->localClip);
    RebuildLocked(dc);
}

void SelectClipRegion(HDC hdc, const ClipRgn* rgn) {
    if (!rgn) return;
    DeviceContext* dc = DCOf(hdc);
    if (dc->kind != DC_KIND_WINDOW) {
        ClipRgnCopy(&dc->ecrgn, rgn);
        // The copied region may reach beyond the DC, so it is cut back to devRect.
        mg_IntersectClipRect(&dc->ecrgn, &dc->devRect);
        return;
    }
    ClipRgnCopy(&dc->localClip, rgn);
    RebuildLocked(dc);
}

// For a window this is the bound of the selected clip in its own coordinates, not of the area left
// visible on screen.
void mg_GetBoundsRect(HDC hdc, Rect* rc) {
    if (!rc) return;
    DeviceContext* dc = DCOf(hdc);
    GetClipRgnBoundRect(dc->kind == DC_KIND_WINDOW ? &dc->localClip : &dc->ecrgn, rc);
}

// A window is judged by its local clip alone, so a point covered by another window can still count
// as visible. An unclipped window accepts every point.
BOOL mg_PtVisible(HDC hdc, int x, int y) {
    DeviceContext* dc = DCOf(hdc);
    if (dc->kind == DC_KIND_WINDOW)
        return IsEmptyClipRgn(&dc->localClip) || mg_PtInRegion(&dc->localClip, x, y);
    return mg_PtInRegion(&dc->ecrgn, x, y);
}

BOOL mg_RectVisible(HDC hdc, const Rect* rc) {
    if (!rc) return FALSE;
    DeviceContext* dc = DCOf(hdc);
    if (dc->kind == DC_KIND_WINDOW)
        return IsEmptyClipRgn(&dc->localClip) || mg_RectInRegion(&dc->localClip, rc);
    return mg_RectInRegion(&dc->ecrgn, rc);
}
