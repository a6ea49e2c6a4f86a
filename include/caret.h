// The caret: the blinking text cursor of a window. Each window owns at most
// one; the desktop blinks the one it was last told about by posting
// MSG_CARETBLINK to its window, whose own thread toggles the picture. The
// caret is drawn by swapping the screen pixels under it (kept) with an
// inverted copy, both prepared when it is shown, moved, resized or repainted.
//
// Drawing outside a paint cycle: keep mg_HideCaret's result, draw, and call
// mg_ShowCaret when it was 1.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

struct CaretInfo {
    int32_t x, y;         // client coordinates of the owner
    uint8_t* saved;       // the screen pixels under the caret, last read
    uint8_t* inverted;    // the picture of the visible phase
    const Bitmap* shape;  // given at creation, not owned; null: plain inversion
    int32_t maxWidth, maxHeight;  // fixed at creation
    int32_t imageSize;    // bytes: pitch x current height
    Bitmap image;         // current size; its bits point at saved or inverted
    int32_t visible;      // shown by mg_ShowCaret
    int32_t drawn;        // the inverted picture is on the screen
    HWND owner;
    uint32_t blinkTime;   // milliseconds, 500 at creation, never below 100
};
// The caret as the window record and the desktop name it.
using CaretRecord = CaretInfo;

// 1; 0 when memory runs out or the window is not live. A window that has a
// caret keeps it unchanged (and it becomes the blinking one).
int mg_CreateCaret(HWND hwnd, const Bitmap* shape, int width, int height);
// Makes the window's caret the blinking one: 1; 0 without a caret.
int ActiveCaret(HWND hwnd);
// Frees the caret (the screen is not restored: hide it first): 1; 0 without.
int mg_DestroyCaret(HWND hwnd);
// Milliseconds; 0 without a caret.
int mg_GetCaretBlinkTime(HWND hwnd);
// Stores the period (at least 100) and makes the caret the blinking one.
int mg_SetCaretBlinkTime(HWND hwnd, unsigned int ms);
// 1 when the caret changed state; 0 without a caret or when it already was.
int mg_HideCaret(HWND hwnd);
int mg_ShowCaret(HWND hwnd);
// Moves to the point (client coordinates, rounded up to even on the screen;
// the caret sits 2 pixels below it): 1; 0 without a caret.
int mg_SetCaretPos(HWND hwnd, int x, int y);
// 1; 0 without a caret or for a size beyond the creation size or not above 0.
int ChangeCaretSize(HWND hwnd, int width, int height);
// The stored position: 1; 0 without a caret.
int mg_GetCaretPos(HWND hwnd, Point* pt);

// ---- the window system's side ---------------------------------------------------
// mg_BeginPaint: takes a drawn caret off the picture about to be painted.
void CaretBeginPaint(HWND hwnd, HDC hdc);
// EndPaint: reads the freshly painted pixels and puts a visible caret back.
void CaretEndPaint(HWND hwnd, HDC hdc);
// MSG_CARETBLINK: the other phase, from the pictures last prepared.
void BlinkCaret(HWND hwnd);
// A window being destroyed gives its caret up.
void FreeWindowCaret(HWND hwnd);
