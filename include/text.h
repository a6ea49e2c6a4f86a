// Text: drawing and measuring runs of text in a DC's logical font, formatted
// text in a rectangle, shortened text, and the system fonts.
//
// Text is a byte string in the charset of the DC's logical font; a negative
// length runs to the terminating zero. A null DC is the screen DC.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

struct LogFont;

struct Size {
    int32_t cx;
    int32_t cy;
};

// ---- measuring ---------------------------------------------------------------
int GetFontHeight(HDC hdc);
int GetFontMaxHeight(HDC hdc);
int GetMaxFontWidth(HDC hdc);
void GetTextExtent(HDC hdc, const char* text, int len, Size* size);
// Tabs, newlines and carriage returns: one line height per newline.
void mg_GetTabbedTextExtent(HDC hdc, const char* text, int len, Size* size);
void GetLastTextOutPos(HDC hdc, Point* pt);
// How much of the text fits max_extent (0 or less: all): the bytes that fit;
// fit_chars, pos_chars (byte offsets), dx_chars (x before each) when given.
int mg_GetTextExtentPoint(HDC hdc, const char* text, int len, int max_extent, int* fit_chars,
                          int* pos_chars, int* dx_chars, Size* size);
int GetTabbedTextExtentPoint(HDC hdc, const char* text, int len, int max_extent, int* fit_chars,
                             int* pos_chars, int* dx_chars, Size* size);

// ---- drawing -------------------------------------------------------------------
// The line's top-left at (x, y); the width drawn.
int TextOutLen(HDC hdc, int x, int y, const char* text, int len);
#define TextOut(hdc, x, y, text) TextOutLen(hdc, x, y, text, -1)
int TabbedTextOutLen(HDC hdc, int x, int y, const char* text, int len);
int TabbedTextOutEx(HDC hdc, int x, int y, const char* text, int len, int tab_count,
                    const int* tab_widths, int tab_origin);

// ---- formatted text --------------------------------------------------------------
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_EXPANDTABS 0x00000040u
#define DT_TABSTOP 0x00000080u    // the tab stop is the format's high 16 bits
#define DT_NOCLIP 0x00000100u
#define DT_CALCRECT 0x00000400u   // measure only
#define DT_CHARBREAK 0x00002000u

struct TextFirstLineInfo {
    int32_t bytes;
    int32_t x, y, width, height;
};

// Line height x lines; -1 for bad arguments; 0 when first_line is given
// (then nothing is drawn and first_line describes the first line).
int DrawTextEx2(HDC hdc, const char* text, int len, Rect* rect, int indent, uint32_t format,
                TextFirstLineInfo* first_line);
#define DrawText(hdc, text, len, rect, format) DrawTextEx2(hdc, text, len, rect, 0, format, nullptr)
// Text too wide for max_width is drawn as its fitting start and "..." (in a
// text of several lines, each line on its own).
int TextOutOmitted(HDC hdc, int x, int y, const char* text, int len, int max_width);
int DrawTextOmitted(HDC hdc, const char* text, int len, Rect* rect, uint32_t format, int max_width);
// Told of every text the two above shorten: the window of the DC (0 for the
// screen's and memory DCs), the whole text, the width it was given and the
// width it needed; for
// checks that every caption fits the room its control draws it in. Null
// (the start) tells nobody. Returns the hook it replaces.
typedef void (*TextOmittedHook)(HWND hwnd, const char* text, int len, int max_width, int needed);
TextOmittedHook SetTextOmittedHook(TextOmittedHook hook);
// Told of every run of text drawn, twice: before it is drawn (drawn 0) with
// the band of lines the run may take, and after it (drawn 1) with the box
// it took from its start to its pen's end (short of a closing newline); both on the DC's surface in
// device coordinates, not cut to the DC's clip. For checks that measure a
// text's contrast on the very pixels it turned. Null (the start) tells
// nobody. Returns the hook it replaces.
struct DeviceContext;
typedef void (*TextDrawnHook)(const DeviceContext* dc, const Rect* box, int drawn);
TextDrawnHook SetTextDrawnHook(TextDrawnHook hook);

// ---- system fonts ----------------------------------------------------------------
#define NR_LANGUAGE_IDS 38
extern LogFont* langbox_font[NR_LANGUAGE_IDS];
int LoadSystemFonts(void);  // 1 or 0
void FreeSystemFonts(void);
int LanguageIdToCode(int id);
int LanguageCodeToId(int code);
const char* GetSysCharset(BOOL mbc);
int GetSysCharWidth(void);
int GetSysCCharWidth(void);
int GetSysCharHeight(void);
int GetSysFontMaxWidth(int index);
int GetSysFontAveWidth(int index);
int GetSysFontHeight(int index);
LogFont* GetSystemFontByDc(HDC hdc, int index);
LogFont* GetSystemFontByWnd(HWND hwnd, int index);
int GetSysFontHeightByDc(HDC hdc, int index);
int GetSysFontHeightByWnd(HWND hwnd, int index);
int GetSysFontHeightByVo(int output, int index);
int GetSysCharWidthByDc(HDC hdc, int index);
int GetSysCharWidthByWnd(HWND hwnd, int index);
