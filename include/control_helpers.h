// What every control shares: telling the parent, the localised system
// texts, the point test of mouse handlers, the 3D and flat frames, and the
// background, frame, font and colour painters that give controls their
// common look. All run on the calling thread and keep no state; a null DC
// stands for the screen DC. Colours are pixel values unless said otherwise.
#pragma once

#include "fixed_math.h"
#include "mg_types.h"
#include "frame_3d.h"
#include "rect.h"
#include "system_texts.h"

struct Bitmap;
struct LogFont;

// ---- notification and text -------------------------------------------------
// Tells the control's parent that something happened: nothing while the
// parent's main window is disabled; else the control's notification callback
// with (control, id, code, addData) when it has one; else MSG_COMMAND queued
// to the parent with (code & 0xFFFF) << 16 | (id & 0xFFFF) and the control.
void NotifyParentEx(HWND hwnd, int id, int code, DWORD_PTR addData);
// Told of every notification NotifyParentEx hands on (the control, its id
// and the code), on the control's thread, before it goes: for checks that a
// gesture reached the control and was turned into its notification. Null
// (the start) tells nobody. Returns the hook it replaces.
typedef void (*NotifyHook)(HWND hwnd, int id, int code);
NotifyHook SetNotifyHook(NotifyHook hook);

// SysText, local_SysText and GetSysText: system_texts.h.

// MSG_ENABLE for controls that draw their own disabled look: sets or clears
// STYLE_DISABLED as wParam says and repaints the control at once (erasing
// its background when erase is set).
void ShowEnabledState(HWND hwnd, WPARAM enable, BOOL erase);

// 1 when left <= x < right and top <= y < bottom.
BOOL PtInRectXY(const Rect* rc, int x, int y);

// ---- exported 3D primitives ---------------------------------------------------
// The thick and thin frames and the border: frame_3d.h. The corners of the
// control frame may come in any order.
void Draw3DControlFrameEx(HDC hdc, HWND hwnd, int x0, int y0, int x1, int y1, DWORD flags, DWORD fillColor);
// An outline in "wec_frame_border"; with corner > 0 its corners are cut.
void DrawFlatControlFrameEx(HDC hdc, HWND hwnd, int x0, int y0, int x1, int y1, int corner, DWORD flags,
                            DWORD fillColor);
// Embossed text: light one pixel down-right, then dark at (x, y).
void DisabledTextOutEx(HDC hdc, HWND hwnd, int x, int y, const char* text);
// A box from a three-slice bitmap, unscaled, the middle slice repeated.
void DrawBoxFromBitmap(HDC hdc, const Rect* box, const Bitmap* bmp, BOOL horizontal, BOOL clip);

// ---- control painters --------------------------------------------------------
// Extended-style corner bits of the framed painters, and the transparent bit
// that makes the erase painters draw nothing.
#define CTRL_CORNER_TOPLEFT 0x00000001u
#define CTRL_CORNER_BOTTOMLEFT 0x00000010u
#define CTRL_CORNER_TOPRIGHT 0x00010000u
#define CTRL_CORNER_BOTTOMRIGHT 0x00080000u
#define CTRL_CORNER_MASK 0x00090011u

// Each takes a client DC when hdc is 0, paints the client rectangle clipped
// to clip (client coordinates, may be null) and returns 0.
int EraseContainerBackground(HWND hwnd, HDC hdc, const Rect* clip);
int EraseTrackBarBackground(HWND hwnd, HDC hdc, const Rect* clip);
int EraseCtrlBackgroundEx(HWND hwnd, HDC hdc, const Rect* box, const Bitmap* bmp);
int FillCtrlBackground(HWND hwnd, HDC hdc, const Rect* clip);
int FillCtrlBackgroundFramed(HWND hwnd, HDC hdc, const Rect* clip);
int FillStaticBackgroundFramed(HWND hwnd, HDC hdc, const Rect* clip);
// The window's background colour over rc (client coordinates; a main
// window's in screen coordinates), else over the client area: the erase of
// progress bars and plain statics. 0.
int EraseCtrlPlainBackground(HWND hwnd, HDC hdc, const Rect* rc);
// The grey frame with rounded corners chosen by the extended style's corner
// bits: 0, or -1 for a null rectangle or a missing corner bitmap.
int DrawCtrlRoundFrame(DWORD fillColor, const Rect* rc, HDC hdc, DWORD style, DWORD exStyle, BOOL rightEdge);
// The edit's bitmap background; inner (may be null) is the box filled plainly
// when the bitmap is missing.
int DrawEditBackground(HWND hwnd, HDC hdc, const Rect* clip, const Rect* inner);
// Gives the control the system font its extended style asks for and selects
// it into the DC: the DC's previous font, or null when hwnd is no control.
LogFont* SelectCtrlFontByStyle(HWND hwnd, HDC hdc);

// ---- colour fills -------------------------------------------------------------
// Per channel (red, green, blue of 0x00BBGGRR words) the 16.16 step
// (a - b) / |n|; for n = 0 b's channels shifted left by 16.
void CalcGradientSteps(int n, DWORD a, DWORD b, fixed steps[3]);
// Rows from the first colour at the bottom to the second at the top.
void DrawVertGradientBox(HDC hdc, DWORD first, DWORD second, int l, int t, int r, int b);
// The top two fifths in the first colour, the rest in the second.
void FillTwoToneBox(HDC hdc, DWORD first, DWORD second, int l, int t, int r, int b);
// The three-slice fill across the rectangle at its top: 0, or -1 for a null
// rectangle or bitmap.
int FillRectWithBitmapSlices(HDC hdc, const Rect* rc, const Bitmap* bmp);
