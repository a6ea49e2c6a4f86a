// Device contexts: what every drawing function draws through. A DC ties a
// window (or the whole screen, or a memory surface) to a surface, carries
// the drawing attributes and the coordinate mapping, and keeps the clip
// region that holds drawing inside the part of the window that is visible.
//
// A DC handle is the address of its record; the null handle stands for the
// screen DC g_ScreenDC in every function that takes a DC. Window DCs come
// from a pool of 16 (GetClientDC, mg_GetDC) or are private to a window
// (CreatePrivateDC). A pooled DC is never handed out for a dead window.
//
// Drawing calls follow one protocol (see PrepareDC below); the locks it
// takes, in this order: the window's clip-record mutex (PrepareDC to the end
// of the call), the screen buffer lock of the current output (BeginDCOutput
// to EndDCOutput), the cursor lock (GuardCursorForDC inside those two).
#pragma once

#include <pthread.h>

#include <cstdint>

#include "clip_region.h"
#include "gal.h"
#include "mg_types.h"
#include "rect.h"

struct LogFont;
struct DeviceContext;

// A region with its own lock: a window's invalid region, a main window's
// visible region. As a visible region the counter is the change age that DCs
// compare; as an invalid region it counts paints in progress.
struct WindowClipRecord {
    pthread_mutex_t lock;
    ClipRgn rgn;
    int32_t counter;
};

#define DC_MARKER 8
#define DC_KIND_SCREEN 129  // the screen DC and slave screens
#define DC_KIND_WINDOW 130  // pooled or private window DCs
#define DC_KIND_MEMORY 131  // a surface of its own

#define DC_POOL_SIZE 16

// Attribute indexes of GetDCAttr / SetDCAttr.
enum : int {
    DC_ATTR_BK_COLOR = 0,
    DC_ATTR_BK_MODE = 1,  // 0 opaque, 1 transparent
    DC_ATTR_PEN_COLOR = 2,
    DC_ATTR_BRUSH_COLOR = 3,
    DC_ATTR_TEXT_COLOR = 4,
    DC_ATTR_TAB_STOP = 5,  // in average character widths
    DC_ATTR_CHAR_EXTRA = 6,
    DC_ATTR_ABOVE_LINE_EXTRA = 7,
    DC_ATTR_BELOW_LINE_EXTRA = 8,
    DC_ATTR_MAP_MODE = 9,  // 0 device units; other values scale by the extents
    DC_ATTR_COUNT = 10,
};
#define BM_OPAQUE 0
#define BM_TRANSPARENT 1

// Raster operations.
#define ROP_SET 0
#define ROP_AND 1
#define ROP_OR 2
#define ROP_XOR 3

// The five pixel routines of a DC, chosen by raster operation and bytes per
// pixel (raster_op_tables.cpp); all work in device coordinates.
typedef void (*DCSetPixelFunc)(DeviceContext* dc);
typedef void (*DCHLineFunc)(DeviceContext* dc, int n);
typedef void (*DCPutHLineFunc)(DeviceContext* dc, const uint8_t* src, int n);
typedef void (*DCMoveToFunc)(DeviceContext* dc, int x, int y);
typedef void (*DCStepXFunc)(DeviceContext* dc, int n);

struct DeviceContext {
    uint16_t marker;  // DC_MARKER while live
    uint16_t kind;    // DC_KIND_*
    int32_t inUse;    // 1 while a pooled DC is lent out; private and memory DCs always 1
    HWND hwnd;        // 0 for screen DCs; the desktop for memory DCs
    GalSurface* surface;
    uint32_t attrs[DC_ATTR_COUNT];
    Point penPos;       // logical coordinates
    Point lastTextPos;  // logical coordinates; 0 when bound
    LogFont* font;
    // Coordinate mapping (used when the mapping mode is not 0).
    Point viewportOrg, viewportExt, windowOrg, windowExt;
    int32_t rop;
    int32_t step;             // pixel stride of the run routines
    uint8_t* curAddr;         // the pixel the routines work on
    uint32_t colorKey;        // skipped by the put-run routines when transparent
    uint32_t curPixel;        // written by the pixel and run routines
    ClipRect* cachedBand;     // first rectangle of the band found last; 0 searches from the head
    Rect rcOutput;            // device coordinates: what the current call may touch
    DCSetPixelFunc setPixel;
    DCHLineFunc drawHLine;
    DCPutHLineFunc putHLine;
    DCMoveToFunc moveTo;
    DCStepXFunc stepX;
    uint32_t textBlendColors[17];  // 16 steps from background to text, then the text colour
    uint32_t textAlphaColors[17];  // 16 alpha steps of the text colour, then the opaque one
    GalPixelFormat* alphaFormat;   // owned, or null
    // What textBlendColors were last made from (format null: not made yet):
    // a text run remakes them only when one of these changed.
    struct {
        const GalPixelFormat* format;
        const GalPixelFormat* alpha;
        uint32_t bk, text, mode;
    } blendMadeFrom;
    ClipRgn localClip;  // DC coordinates; empty: no restriction of the DC's own
    ClipRgn ecrgn;      // effective region, device coordinates
    int32_t clientOnly; // 1: the client area; 0: the whole window
    Rect devRect;       // the window (or client area) on the surface, device coordinates
    WindowClipRecord* clipRecord;  // the window's visible region
    uint32_t ageSeen;   // the clip record's age when ecrgn was last rebuilt
    int32_t regionDue;  // 1: ecrgn is rebuilt before its next use, whatever the age
};

// ---- globals ---------------------------------------------------------------
extern DeviceContext g_ScreenDC;
extern DeviceContext g_DCPool[DC_POOL_SIZE];
extern pthread_mutex_t g_DCPoolMutex;
// The screen buffer lock: [0] the main output, [1] the auxiliary output;
// held while a DC writes pixels.
extern pthread_mutex_t g_ScreenBufferMutex[2];
// The screen buffer lock of an output index.
pthread_mutex_t* ScreenBufferMutexOf(int output);

// What the drawing layer asks of a window DC's window. The window system,
// which sits above and makes every window DC, hands these in before any
// window DC exists (toolkit/window/window_dc.cpp); null until then.
struct DCWindowLink {
    // Binding: the effective region becomes the window's visible region cut
    // to the device rectangle, under the clip record's mutex.
    void (*sync)(DeviceContext* dc);
    // 1 while the DC's window and every ancestor are shown (the desktop always).
    int (*visible)(const DeviceContext* dc);
    // The window (or its client area) in device coordinates.
    Rect (*device_rect)(const DeviceContext* dc);
    // Device rectangle and the cut of the effective region to it and to the
    // ancestors; the clip record's mutex is held.
    void (*cut_to_device_rect)(DeviceContext* dc);
    // Binding that leaves the effective region to be built at its first use
    // (a paint selects its own clip region at once).
    void (*defer)(DeviceContext* dc);
};
extern const DCWindowLink* g_DCWindowLink;

inline DeviceContext* DCRecord(HDC hdc) { return reinterpret_cast<DeviceContext*>(hdc); }
#define HDC_SCREEN (static_cast<HDC>(0))

// ---- start-up (called by InitGUI / TerminateGUI) -----------------------------
int InitDCSystem(void);  // 1
void TermDCSystem(void);

// ---- window DCs (toolkit/window/window_dc.cpp) ---------------------------------
// A pooled DC bound to the window's client area (GetClientDC) or to the whole
// window (mg_GetDC); 0 when all 16 are lent out or the window is not live.
HDC GetClientDC(HWND hwnd);
// The same for a paint, which selects its clip region next: the visible
// region is not cut for the DC in between unless something draws.
HDC GetClientDCForPaint(HWND hwnd);
HDC mg_GetDC(HWND hwnd);
// Gives a pooled DC back, or re-synchronises a private one with its window.
// 0 (nothing done) for the null handle and for a handle that is not a live
// window DC; else 1.
int mg_ReleaseDC(HDC hdc);
// A new window DC of the whole window / its client area, not pooled; 0 when
// memory is short or the window is not live.
HDC CreatePrivateDC(HWND hwnd);
HDC CreatePrivateClientDC(HWND hwnd);
void DeletePrivateDC(HDC hdc);
HDC GetPrivateClientDC(HWND hwnd);
// True for the screen DC, a pooled or private window DC, a memory DC.
bool IsLiveDC(HDC hdc);
// For the code that makes DCs on the heap (private and memory DCs): a
// registered DC is known to IsLiveDC until it is unregistered.
bool RegisterPrivateDC(const DeviceContext* dc);
void UnregisterPrivateDC(const DeviceContext* dc);
// Attribute defaults from the DC's surface format, routines, pen position;
// window DCs also take the window's visible region (region_now false: at
// the region's first use).
void BindDC(DeviceContext* dc, HWND hwnd, bool client, bool region_now = true);
// For the window system's DCs: a DC of the pool of 16; freeing the DC's
// alpha pixel format.
bool IsPooledDC(const DeviceContext* dc);
void FreeDCAlphaFormat(DeviceContext* dc);

// ---- attributes -------------------------------------------------------------------
uint32_t GetDCAttr(HDC hdc, int index);  // 0 above index 9
uint32_t SetDCAttr(HDC hdc, int index, uint32_t value);  // the old value; index 4 rebuilds the text ramps
LogFont* GetCurFont(HDC hdc);
LogFont* SelectFont(HDC hdc, LogFont* font);  // the previous font; null: system font 1
int GetRasterOperation(HDC hdc);
int SetRasterOperation(HDC hdc, int rop);  // the previous operation; above 3 changes nothing
#define SetBkColor(hdc, c) SetDCAttr(hdc, DC_ATTR_BK_COLOR, c)
#define SetBkMode(hdc, m) SetDCAttr(hdc, DC_ATTR_BK_MODE, m)
#define SetPenColor(hdc, c) SetDCAttr(hdc, DC_ATTR_PEN_COLOR, c)
#define SetBrushColor(hdc, c) SetDCAttr(hdc, DC_ATTR_BRUSH_COLOR, c)
#define SetTextColor(hdc, c) SetDCAttr(hdc, DC_ATTR_TEXT_COLOR, c)
#define GetBrushColor(hdc) GetDCAttr(hdc, DC_ATTR_BRUSH_COLOR)
// Rebuilds the text ramps (the text code reads them).
void UpdateDCTextColorRamp(DeviceContext* dc);
void UpdateDCTextAlphaRamp(DeviceContext* dc);
// 0 when the DC has (or now has) an alpha pixel format, -1 otherwise.
int MakeDCAlphaFormat(DeviceContext* dc);

// ---- DC clip (rectangles in DC units, offset only by the device rectangle) ----
void mg_ExcludeClipRect(HDC hdc, const Rect* rc);
void IncludeClipRect(HDC hdc, const Rect* rc);
void ClipRectIntersect(HDC hdc, const Rect* rc);
void SelectClipRect(HDC hdc, const Rect* rc);  // null lifts the DC's own restriction
void SelectClipRegion(HDC hdc, const ClipRgn* rgn);
void mg_GetBoundsRect(HDC hdc, Rect* rc);
BOOL mg_PtVisible(HDC hdc, int x, int y);
BOOL mg_RectVisible(HDC hdc, const Rect* rc);

// ---- direct buffer access ------------------------------------------------------
// The address of the visible part of rc (DC units; null: the whole DC) with
// the screen buffer lock held, or 0 with no lock held. UnlockDC only after a
// non-zero result.
uint8_t* LockDC(HDC hdc, const Rect* rc, int* width, int* height, int* pitch);
void UnlockDC(HDC hdc);

// ---- the drawing-call protocol, for the drawing functions ---------------------
// 1. dc = PrepareDC(hdc); null: nothing to draw (window gone or hidden).
//    For a window DC this takes the clip record's mutex and brings the
//    effective region up to date.
// 2. Map points with DCLogicalToScreen.
// 3. Set dc->rcOutput (device coordinates), dc->curPixel, dc->step,
//    dc->cachedBand = 0.
// 4. BeginDCOutput(dc); -1: go to 7.
// 5. Draw into the rectangles of dc->ecrgn that meet dc->rcOutput.
// 6. EndDCOutput(dc).
// 7. ReleaseDCClip(dc) (window DCs: releases the clip record's mutex).
DeviceContext* PrepareDC(HDC hdc);
void ReleaseDCClip(DeviceContext* dc);
// Rebuilds the effective region; the clip record's mutex must be held.
// 0 when the window is not drawable (unless forced).
int RecomputeDCClipRgn(DeviceContext* dc, bool force);
int BeginDCOutput(DeviceContext* dc);     // 0, or -1 when nothing is visible
int BeginDCOutputAux(DeviceContext* dc);  // the same on the auxiliary output's lock
void EndDCOutput(DeviceContext* dc);
void EndDCOutputAux(DeviceContext* dc);
// Screen buffer lock of the current output (and the cursor lock for screen
// surfaces); the caller ends with EndDCRead.
void BeginDCRead(DeviceContext* dc);
void EndDCRead(DeviceContext* dc);
int GetDCOutput(const DeviceContext* dc);  // g_CurOutput
int IsDCWindowVisible(const DeviceContext* dc);
void DCLogicalToScreen(const DeviceContext* dc, int* x, int* y);
// The buffer and pitch a DC draws into on the current output.
uint8_t* DCBuffer(const DeviceContext* dc, size_t* pitch);
// The five pixel routines for the DC's raster operation and bytes per pixel.
void ChooseDCRoutines(DeviceContext* dc);

// ---- boxes -------------------------------------------------------------------
// Fills (x, y, w, h) in logical coordinates with the brush colour, through
// the DC's clip region.
void FillBox(HDC hdc, int x, int y, int w, int h);
// FillBox on the given output's buffer, over the whole box: neither the
// clip region nor the raster operation applies.
void FillBoxByVoIdx(HDC hdc, int x, int y, int w, int h, int output);
