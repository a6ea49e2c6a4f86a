// The caret of a window: two pictures of the screen under it, prepared when
// it is shown, moved, resized or repainted, so that a blink is one blit. All
// of it runs on the owner window's thread; the desktop only posts the blink.
#include "caret.h"

#include <cstdlib>
#include <cstring>

#include "bitmap_runs.h"
#include "dc.h"
#include "dc_copy.h"
#include "gal.h"
#include "message_numbers.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr uint32_t kDefaultBlink = 500;  // ms
constexpr uint32_t kShortestBlink = 100;  // one desktop tick

// The caret of a live window, or null. Interface functions refuse a dead
// handle rather than read through it.
CaretInfo* CaretOf(HWND hwnd) {
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop) return nullptr;
    return WinRecord(hwnd)->caret;
}

// Draws the saved (false) or inverted (true) picture at the caret's place.
void DrawPicture(CaretInfo* c, HDC hdc, bool inverted) {
    c->image.bmBits = inverted ? c->inverted : c->saved;
    FillBoxWithBitmapEx(hdc, c->x, c->y, 0, 0, &c->image, 0);
}

void DrawOnOwner(CaretInfo* c, bool inverted) {
    HDC hdc = GetClientDC(c->owner);
    if (!hdc) return;
    DrawPicture(c, hdc, inverted);
    mg_ReleaseDC(hdc);
}

// Reads the screen under the caret and builds the inverted picture from it.
void SaveCaretBackground(CaretInfo* c) {
    int sx = c->x, sy = c->y;
    mg_ClientToScreen(c->owner, &sx, &sy);
    c->image.bmBits = c->saved;
    GetBitmapFromDC(HDC_SCREEN, sx, sy, static_cast<int>(c->image.bmWidth), static_cast<int>(c->image.bmHeight),
                    &c->image);
    const size_t n = static_cast<size_t>(c->imageSize);
    const uint8_t* shape = c->shape && c->shape->bmBits ? BitmapPixels(c->shape) : nullptr;
    if (shape) {
        // The shape is read as a picture of the screen's format with the
        // caret's pitch, as far as its own pixels reach.
        const size_t shapeBytes = static_cast<size_t>(c->shape->bmPitch) * c->shape->bmHeight;
        for (size_t i = 0; i < n; i++) c->inverted[i] = (i < shapeBytes ? shape[i] : 0) ^ c->saved[i];
    } else {
        const uint8_t mask = c->image.bmBitsPerPixel < 8 ? 15 : 255;
        for (size_t i = 0; i < n; i++) c->inverted[i] = c->saved[i] ^ mask;
    }
    // The alpha byte of each 32-bit pixel stays opaque.
    for (size_t i = 3; i < n; i += 4) c->inverted[i] = 255;
}

int PitchFor(int width, int bitsPerPixel, int bytesPerPixel) {
    int line = width * bytesPerPixel;
    if (bitsPerPixel == 1) line = (line + 7) / 8;
    if (bitsPerPixel == 4) line = (line + 1) / 2;
    return (line + 3) & ~3;
}

}  // namespace

int mg_CreateCaret(HWND hwnd, const Bitmap* shape, int width, int height) {
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop || !g_ScreenSurface) return 0;
    WindowRecord* w = WinRecord(hwnd);
    if (!w->caret) {
        int cw = shape ? static_cast<int>(shape->bmWidth) : width;
        int ch = shape ? static_cast<int>(shape->bmHeight) : (height & ~1);
        if (cw <= 0 || ch <= 0 || cw > BITMAP_MAX_SIDE || ch > BITMAP_MAX_SIDE) return 0;
        auto* c = static_cast<CaretInfo*>(calloc(1, sizeof(CaretInfo)));
        if (!c) return 0;
        const GalPixelFormat* format = g_ScreenSurface->format;
        c->shape = shape;
        c->maxWidth = cw;
        c->maxHeight = ch;
        c->image.bmType = 0;
        c->image.bmBitsPerPixel = format->BitsPerPixel;
        c->image.bmBytesPerPixel = format->BytesPerPixel;
        c->image.bmWidth = static_cast<uint32_t>(cw);
        c->image.bmHeight = static_cast<uint32_t>(ch);
        c->image.bmPitch = static_cast<uint32_t>(PitchFor(cw, format->BitsPerPixel, format->BytesPerPixel));
        c->image.bmAlphaPixelFormat = nullptr;
        c->imageSize = static_cast<int32_t>(c->image.bmPitch) * ch;
        c->saved = static_cast<uint8_t*>(calloc(1, static_cast<size_t>(c->imageSize)));
        c->inverted = static_cast<uint8_t*>(calloc(1, static_cast<size_t>(c->imageSize)));
        if (!c->saved || !c->inverted) {
            free(c->saved);
            free(c->inverted);
            free(c);
            return 0;
        }
        c->x = 2;
        c->y = (w->rcWindow.bottom - w->rcWindow.top - ch) / 2;
        c->owner = hwnd;
        c->blinkTime = kDefaultBlink;
        w->caret = c;
    }
    SetBlinkingCaretWindow(hwnd);
    return 1;
}

int ActiveCaret(HWND hwnd) {
    if (!CaretOf(hwnd)) return 0;
    SetBlinkingCaretWindow(hwnd);
    return 1;
}

int IsBlinkingCaretShown(HWND hwnd) {
    const CaretInfo* c = WinRecord(hwnd)->caret;
    return c && __atomic_load_n(&c->visible, __ATOMIC_RELAXED);
}

int mg_DestroyCaret(HWND hwnd) {
    CaretInfo* c = CaretOf(hwnd);
    if (!c) return 0;
    // The desktop reads the caret it blinks: it forgets it before it goes.
    ClearBlinkingCaretWindow();
    WinRecord(hwnd)->caret = nullptr;
    free(c->saved);
    free(c->inverted);
    free(c);
    return 1;
}

int mg_GetCaretBlinkTime(HWND hwnd) {
    CaretInfo* c = CaretOf(hwnd);
    return c ? static_cast<int>(c->blinkTime) : 0;
}

int mg_SetCaretBlinkTime(HWND hwnd, unsigned int ms) {
    CaretInfo* c = CaretOf(hwnd);
    if (!c) return 0;
    c->blinkTime = ms < kShortestBlink ? kShortestBlink : ms;
    SetBlinkingCaretWindow(hwnd);
    return 1;
}

int mg_HideCaret(HWND hwnd) {
    CaretInfo* c = CaretOf(hwnd);
    if (!c || !c->visible) return 0;
    __atomic_store_n(&c->visible, 0, __ATOMIC_RELAXED);  // the desktop reads it
    if (c->drawn) {
        DrawOnOwner(c, false);
        c->drawn = 0;
    }
    return 1;
}

int mg_ShowCaret(HWND hwnd) {
    CaretInfo* c = CaretOf(hwnd);
    if (!c || c->visible) return 0;
    __atomic_store_n(&c->visible, 1, __ATOMIC_RELAXED);  // the desktop reads it
    ArmTimerTick(TimerTicksNow() + 1);  // the desktop blinks it from the next tick
    SaveCaretBackground(c);
    if (!c->drawn) {
        DrawOnOwner(c, true);
        c->drawn = 1;
    }
    return 1;
}

int mg_SetCaretPos(HWND hwnd, int x, int y) {
    CaretInfo* c = CaretOf(hwnd);
    if (!c) return 0;
    // Even screen coordinates, given back in client coordinates.
    int sx = x, sy = y;
    mg_ClientToScreen(hwnd, &sx, &sy);
    const int ex = (sx + 1) & ~1, ey = (sy + 1) & ~1;
    const int nx = x + (ex - sx), ny = y + (ey - sy);
    if (nx == c->x && ny == c->y) return 1;
    if (c->visible && c->drawn) DrawOnOwner(c, false);
    c->x = nx;
    c->y = ny + 2;
    if (c->visible) {
        SaveCaretBackground(c);
        DrawOnOwner(c, true);
        c->drawn = 1;
    }
    return 1;
}

int ChangeCaretSize(HWND hwnd, int width, int height) {
    CaretInfo* c = CaretOf(hwnd);
    if (!c) return 0;
    if (width == static_cast<int>(c->image.bmWidth) && height == static_cast<int>(c->image.bmHeight)) return 1;
    if (width <= 0 || height <= 0 || width > c->maxWidth || height > c->maxHeight) return 0;
    if (c->visible && c->drawn) DrawOnOwner(c, false);
    c->image.bmWidth = static_cast<uint32_t>(width);
    c->image.bmHeight = static_cast<uint32_t>(height);
    c->imageSize = static_cast<int32_t>(c->image.bmPitch) * height;
    if (c->visible) {
        SaveCaretBackground(c);
        DrawOnOwner(c, true);
        c->drawn = 1;
    }
    return 1;
}

int mg_GetCaretPos(HWND hwnd, Point* pt) {
    CaretInfo* c = CaretOf(hwnd);
    if (!c) return 0;
    if (pt) {
        pt->x = c->x;
        pt->y = c->y;
    }
    return 1;
}

void CaretBeginPaint(HWND hwnd, HDC hdc) {
    CaretInfo* c = CaretOf(hwnd);
    if (!c || !hdc || !c->visible || !c->drawn || (WinRecord(hwnd)->exStyle & EXSTYLE_TRANSPARENT)) return;
    DrawPicture(c, hdc, false);  // the phase stays: EndPaint draws it again
}

void CaretEndPaint(HWND hwnd, HDC hdc) {
    CaretInfo* c = CaretOf(hwnd);
    if (!c || !hdc) return;
    SaveCaretBackground(c);
    if (!c->visible) return;
    c->drawn = 1;
    // The caret's place is in device units whatever mapping the paint used.
    SetDCAttr(hdc, DC_ATTR_MAP_MODE, 0);
    SelectClipRect(hdc, nullptr);
    DrawPicture(c, hdc, true);
}

void BlinkCaret(HWND hwnd) {
    CaretInfo* c = CaretOf(hwnd);
    if (!c || !c->visible) return;
    DrawOnOwner(c, !c->drawn);
    c->drawn = !c->drawn;
}

void FreeWindowCaret(HWND hwnd) {
    if (CaretOf(hwnd)) mg_DestroyCaret(hwnd);
}
