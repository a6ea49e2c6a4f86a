// The graphics abstraction layer: video devices and drivers, surfaces, pixel
// formats and palettes, and the blit maps that copy one surface onto another.
//
// A surface carries two pictures of one pixel format: the main picture (the
// 1920x1080 main output) and the auxiliary picture (every other output; on
// the screen surface it is the host window's frame buffer). Drawing names the
// output it works for, which selects the buffer, pitch and clip rectangle.
#pragma once

#include <cstddef>
#include <cstdint>

#include <pthread.h>

#include "mg_types.h"
#include "rect.h"

// The engine's rectangle: position and size (not edges, unlike Rect).
struct GalRect {
    int32_t x, y, w, h;
};

// A palette entry: red, green, blue and a fourth byte.
struct GalColor {
    uint8_t r, g, b, a;
};

struct GalPalette {
    int32_t ncolors;
    GalColor* colors;  // owned
};

struct GalPixelFormat {
    GalPalette* palette;    // 1, 4 and 8 bits per pixel; null in true colour; owned
    uint32_t fixedPalette;  // non-zero: the palette is the fixed 3-3-2 palette
    uint8_t BitsPerPixel;
    uint8_t BytesPerPixel;
    uint8_t Rloss, Gloss, Bloss, Aloss;
    uint8_t Rshift, Gshift, Bshift, Ashift;
    uint32_t Rmask, Gmask, Bmask, Amask;
    uint32_t colorkey;  // pixel value of the surface's colour key
    uint8_t alpha;      // per-surface alpha, 255 = opaque
};

// Surface flags.
enum : uint32_t {
    GAL_HWSURFACE = 0x1,
    GAL_HWACCEL = 0x100,        // the blit map uses the device's hardware blit
    GAL_SRCCOLORKEY = 0x1000,   // source colour key in use
    GAL_RLEACCELOK = 0x2000,    // run-length encoding asked for
    GAL_RLEACCEL = 0x4000,      // pixels currently run-length encoded
    GAL_SRCALPHA = 0x10000,     // per-surface alpha in use, or the format has an alpha mask
    GAL_ANYFORMAT = 0x10000000, // mode flag: keep the screen's depth
    GAL_PREALLOC = 0x1000000,   // the main buffer belongs to the caller
    GAL_HWPALETTE = 0x20000000, // hardware palette (screens of 8 bits or less)
};

// Video device capability bits.
enum : uint32_t {
    GAL_CAP_BLIT_HW = 0x200,
    GAL_CAP_BLIT_HW_CC = 0x400,
    GAL_CAP_BLIT_HW_A = 0x800,
    GAL_CAP_BLIT_SW = 0x1000,
    GAL_CAP_BLIT_SW_CC = 0x2000,
    GAL_CAP_BLIT_SW_A = 0x4000,
    GAL_CAP_BLIT_FILL = 0x8000,
};

struct GalSurface;
struct GalVideoDevice;

// One software blit: built on the stack and handed to the chosen routine.
// After clipping both sizes are equal; routines count by the destination's.
struct GalBlitParams {
    uint8_t* s_pixels;
    int32_t s_width;
    int32_t s_height;
    int32_t s_skip;  // bytes from the end of one row to the start of the next
    uint8_t* d_pixels;
    int32_t d_width;
    int32_t d_height;
    int32_t d_skip;
    void* aux_data;  // routine data of the map (run data of an encoded surface)
    GalPixelFormat* src;
    uint8_t* table;  // translation table of the map, or null
    GalPixelFormat* dst;
};

typedef void (*GalSwBlitRoutine)(GalBlitParams* params);
typedef int (*GalBlitRoutine)(GalSurface* src, GalRect* srcrect, GalSurface* dst,
                              GalRect* dstrect);

struct GalSwBlitData {
    GalSwBlitRoutine blit;  // chosen routine, null when none fits
    void* aux_data;         // run data of an encoded surface, owned
};

// How a source surface is copied onto its last destination.
struct GalBlitInfo {
    GalSurface* dst;  // null: invalid
    int identity;     // source pixels copy without translation
    uint8_t* table;   // translation table, owned
    GalBlitRoutine hw_blit;
    GalBlitRoutine sw_blit;
    GalSwBlitData* sw_data;  // owned
    uint32_t format_version; // destination's format version when built; ~0u invalid
    uint64_t dst_serial;     // the destination's serial: a new surface at a freed
                             // one's address is another destination
};

struct GalSurface {
    uint32_t flags;
    GalPixelFormat* format;  // owned
    GalVideoDevice* video;   // hardware surfaces and screens; not owned
    int32_t w, h;            // main picture
    size_t pitch;            // bytes per main row, a multiple of 4
    int32_t aux_w, aux_h;    // auxiliary picture
    size_t aux_pitch;
    uint8_t* pixels;         // main buffer
    uint8_t* effect_pixels;  // main-output drawing of the effect window
    uint8_t* aux_pixels;     // auxiliary buffer
    GalRect clip_rect;       // main clip
    GalRect aux_clip_rect;   // auxiliary clip
    GalBlitInfo* map;        // owned
    uint32_t format_version;
    int32_t refcount;
    uint64_t serial;  // unique per surface created
};

// A video device, made by a driver; the engine owns it.
struct GalVideoDevice {
    const char* name;
    int (*InitVideo)(GalVideoDevice* device, GalPixelFormat* format);
    // null: no mode in this format; GAL_ANY_MODE: any size; else a
    // null-terminated array of rectangles whose sizes are the modes.
    GalRect** (*ListModes)(GalVideoDevice* device, GalPixelFormat* format, uint32_t flags);
    GalSurface* (*SetMode)(GalVideoDevice* device, GalSurface* current, int width, int height,
                           int bpp, uint32_t flags);
    int (*SetColors)(GalVideoDevice* device, int first, int count, GalColor* colors);
    void (*UpdateRects)(GalVideoDevice* device, int count, GalRect* rects);
    void (*QuitVideo)(GalVideoDevice* device);
    uint32_t caps;
    GalPixelFormat* screenFormat;  // not owned
    int (*AllocHwSurface)(GalVideoDevice* device, GalSurface* surface);
    int (*CheckHwBlit)(GalVideoDevice* device, GalSurface* src, GalSurface* dst);
    int (*FillHwRect)(GalVideoDevice* device, GalSurface* surface, GalRect* rect, uint32_t pixel);
    int (*SetHwColorKey)(GalVideoDevice* device, GalSurface* surface, uint32_t key);
    int (*SetHwAlpha)(GalVideoDevice* device, GalSurface* surface, uint8_t alpha);
    void (*FreeHwSurface)(GalVideoDevice* device, GalSurface* surface);
    GalSurface* screen;      // owned
    GalPalette* physpal;     // owned with its colours
    int anySize;             // every size is a valid mode
    void* hidden;            // the driver's own data
    void (*FreeDevice)(GalVideoDevice* device);
};

#define GAL_ANY_MODE (reinterpret_cast<GalRect**>(static_cast<intptr_t>(-1)))

struct GalDriverEntry {
    const char* name;
    const char* desc;
    int (*available)();
    GalVideoDevice* (*create)(int devindex);
};

// ---- engine (gal_engine.cpp) ---------------------------------------------
extern GalDriverEntry* GalDriverList[];
extern GalVideoDevice* g_CurVideoDevice;
extern GalSurface* g_ScreenSurface;
struct GalSize {
    int32_t w, h;
};
extern GalSize g_ScreenRealSize;  // the main output's picture, 1920 x 1080
extern GalSize g_HostClientSize;  // host client size rounded down to multiples of 4
extern const GalColor SysPixelColor[17];
extern uint32_t SysPixelIndex[17];

// 0; -13 no driver, -20 no mode; -23 the default-mode query failed, the
// engine ready all the same.
int InitGalEngine();
// Starts the host window's thread without waiting, so that the window comes
// up while start-up reads what needs no screen; InitGalEngine then waits
// for that window. CancelHostWindow stops and joins a thread so begun that
// the engine never took.
void BeginHostWindow();
void CancelHostWindow();
int GalVideoInit(const char* name);
GalVideoDevice* ChooseGalDriver(const char* name);
int GalVideoModeOK(int bpp, int width, int height, uint32_t flags);
int GalGetVideoMode(int* bpp, int width, int height, uint32_t flags);
GalSurface* GalSetVideoMode(int width, int height, int bpp);
void ClearGalScreen(GalSurface* surface);
void UpdateGalSurfaceRect(GalSurface* surface, int x, int y, int width, int height);
// The lock every writer of the screen's auxiliary buffer holds while it
// writes (the drawing layer's cursor lock), given before the video mode is
// set; null (the default): none. A driver may then show the buffer as it
// stands, under that lock, instead of a copy of it.
void SetGalAuxWriteLock(pthread_mutex_t* lock);
pthread_mutex_t* GalAuxWriteLock();
// 1 while the screen's main buffer is the auxiliary buffer itself: the host
// picture is lent under the write lock above, is the main picture's size and
// format, and nothing has drawn on any other output yet. The main output
// then draws straight into the picture the host window shows.
int GalMainPictureIsHostPicture();
// Ends that sharing: the main output gets a buffer of its own holding the
// picture as it stands, so that the other output's drawing stays its own.
// The caller holds every lock a writer of either buffer holds. 0 on
// success or when nothing was shared; -1 when memory ran out (still shared).
int GalSeparateMainPicture();
void QuitGalVideo();
GalSurface* InitGalSlaveScreen(const char* driver, const char* mode);
void FreeGalVideoDevice(GalVideoDevice* device);

// ---- surfaces (surface.cpp) ----------------------------------------------
// Union of the areas written by fills and bitmap blits: [0] main output,
// [1] auxiliary output.
extern Rect g_ScreenDirtyRect[2];
// Held by bitmap blits into the screen: [0] main output, [1] auxiliary
// output. InitGUI creates them and TerminateGUI destroys them.
extern pthread_mutex_t g_ScreenBlitMutex[2];

GalSurface* CreateGalSurface(uint32_t flags, int width, int height, int depth, uint32_t Rmask,
                             uint32_t Gmask, uint32_t Bmask, uint32_t Amask);
GalSurface* CreateGalSurfaceFrom(void* pixels, int width, int height, int depth, int pitch,
                                 uint32_t Rmask, uint32_t Gmask, uint32_t Bmask, uint32_t Amask);
void FreeGalSurface(GalSurface* surface);
int SetGalSurfaceColorKey(GalSurface* surface, uint32_t flag, uint32_t key);
int SetGalSurfaceAlpha(GalSurface* surface, uint32_t flag, uint8_t alpha);
int SetGalSurfaceClipRect(GalSurface* surface, const GalRect* rect);
int IntersectGalRect(const GalRect* a, const GalRect* b, GalRect* out);
int BlitGalSurface(GalSurface* src, GalRect* srcrect, GalSurface* dst, GalRect* dstrect);
int LowerBlitGalSurface(GalSurface* src, GalRect* srcrect, GalSurface* dst, GalRect* dstrect);
GalSurface* ConvertGalSurface(GalSurface* surface, GalPixelFormat* format, uint32_t flags);
int FillGalSurfaceRect(HDC hdc, GalSurface* surface, GalRect* rect, uint32_t pixel, int output);
int AlphaFillGalRect(GalPixelFormat* format, uint8_t* first, uint32_t pixel, int width,
                     int height, size_t pitch);
void AddScreenDirtyRect(int x, int y, int width, int height, int output);
// Empties the current output's dirty rectangle.
void ResetScreenDirtyRect(void);
// What the refresh of the host picture has to redo: every write into the
// screen's buffers notes its area here (unlike the dirty rectangles, which
// others empty): one rectangle for the main output, one for the others.
void NoteScreenDrawn(int output, int x, int y, int width, int height);
// The areas drawn since the last call (empty when none); both are emptied.
void TakeScreenDrawn(Rect* mainArea, Rect* otherArea);
// Waits until something is drawn that was not taken yet (true), timeoutMs
// passes or WakeScreenDrawnWaiter is called (false): the refresh sleeps
// here while nothing changes on screen.
bool WaitScreenDrawn(int timeoutMs);
void WakeScreenDrawnWaiter(void);
// The steady clock's time (ns) of the last drawing noted.
int64_t LastScreenDrawnNs(void);
// Sleeps until the steady clock reaches untilNs (true) or
// WakeScreenDrawnWaiter is called (false); drawings do not wake it, so the
// refresh waits for a pause in the drawing without a wake-up per drawing.
// With untilIdle it also ends (true) once no GUI thread is busy.
bool SleepScreenUntil(int64_t untilNs, int untilIdle);
// A GUI thread's message loop tells whether it handles messages (busy 1)
// or waits for one (busy 0). When the last busy one waits, whatever its
// messages drew is done: the refresh need not wait for a pause.
void NoteGuiThreadBusy(int busy);
// 1 when no GUI thread is busy.
int GuiThreadsIdle(void);

// ---- pixel formats and palettes (pixel_format.cpp) -----------------------
GalPixelFormat* AllocGalPixelFormat(int bpp, uint32_t Rmask, uint32_t Gmask, uint32_t Bmask,
                                    uint32_t Amask);
void FreeGalPixelFormat(GalPixelFormat* format);
GalPalette* AllocGalPalette(int ncolors);  // zeroed entries
void FreeGalPalette(GalPalette* palette);
// The main pitch for the surface's main width; 0 when it does not fit.
size_t CalcGalSurfacePitch(const GalSurface* surface);
size_t CalcGalPitch(int bpp, int width);
void FillFixed332Palette(GalColor* entries);
uint8_t FindClosestPaletteIndex(const GalPalette* palette, uint8_t r, uint8_t g, uint8_t b);
uint32_t GalRGB2Pixel(const GalPixelFormat* format, uint8_t r, uint8_t g, uint8_t b);
uint32_t GalRGBA2Pixel(const GalPixelFormat* format, uint8_t r, uint8_t g, uint8_t b,
                       uint8_t a);
void GalPixel2RGB(const GalPixelFormat* format, uint32_t pixel, uint8_t* r, uint8_t* g,
                  uint8_t* b);
void GalPixel2RGBA(const GalPixelFormat* format, uint32_t pixel, uint8_t* r, uint8_t* g,
                   uint8_t* b, uint8_t* a);
void RGB2YUV(int r, int g, int b, uint8_t* y, uint8_t* u, uint8_t* v);
uint8_t* MapPaletteToPalette(int* identity, const GalPalette* src, const GalPalette* dst);
uint8_t* MapPaletteToPixels(const GalPixelFormat* dst, const GalPalette* src);
uint8_t* MapFixed332ToPalette(const GalPalette* dst, int* identity);
GalBlitInfo* AllocGalBlitInfo();
void InvalidateGalBlitInfo(GalBlitInfo* map);
void FreeGalBlitInfo(GalBlitInfo* map);
int MapGalSurface(GalSurface* src, GalSurface* dst);
// which: 1 the surface's own palette, 2 the device's physical palette.
int SetGalSurfacePalette(GalSurface* surface, int which, const GalColor* colors, int first,
                         int count);

// ---- blit selection and run-length encoding (blit_map.cpp) ---------------
int ChooseGalSurfaceBlit(GalSurface* surface);
int GalSoftwareBlit(GalSurface* src, GalRect* srcrect, GalSurface* dst, GalRect* dstrect);
void GalCopyRows(GalBlitParams* params);
void GalCopyRowsOverlap(GalBlitParams* params);
int EncodeGalSurfaceRuns(GalSurface* surface);
// 0, or -1 when the pixel buffer cannot be allocated: the surface then
// stays encoded with its run data.
int DecodeGalSurfaceRuns(GalSurface* surface, int rebuild);

// ---- run-length encoded blits (blit_rle.cpp) -----------------------------
int BlitKeyedRuns(GalSurface* src, GalRect* srcrect, GalSurface* dst, GalRect* dstrect);
int BlitAlphaRuns(GalSurface* src, GalRect* srcrect, GalSurface* dst, GalRect* dstrect);

// ---- the screen's format (pixel_format.cpp) -------------------------------
// The screen's pixel format; before the engine has a screen, the 32-bit
// 8-8-8 format the engine will choose by default.
const GalPixelFormat* ScreenPixelFormat(void);
uint32_t ScreenPixelOfRGB(uint8_t r, uint8_t g, uint8_t b);
