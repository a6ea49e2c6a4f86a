// The GUI's shared services below its start-up: the drag-scroll state and
// the pending refresh rectangles, the output and mode tests, the call of a
// window's procedure, the input-method language, screen pixel moves, the
// desktop's text reset and the languages offered.
#include "gui.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "app_services.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "gal.h"
#include "outputs.h"
#include "text.h"
#include "video_layer.h"
#include "dc.h"
#include "toolkit/window/window_internal.h"

ScrollState g_ScrollState;
std::atomic<int> g_PaintHandedOut{1};

void ResetDirtyRectAfterFastScroll(int align) {
    // What a fast scroll moved on the main output is shown whole by the
    // scroll itself: its dirty rectangle, once it reaches the screen at the
    // refresh alignment, is spent.
    pthread_mutex_t* buffer = ScreenBufferMutexOf(g_MainOutput);
    pthread_mutex_lock(buffer);
    Rect& dirty = g_ScreenDirtyRect[0];
    int x = dirty.left, y = dirty.top, w = dirty.right - dirty.left, h = dirty.bottom - dirty.top;
    if (AlignRectToScreen(g_MainOutput, &x, &y, &w, &h, align, 1)) dirty = Rect{0, 0, 0, 0};
    pthread_mutex_unlock(buffer);
}

namespace {

// Shared with SendRefreshMessage; statically initialised, so ticks may start
// before anything else is set up.
pthread_mutex_t g_RefreshLock = PTHREAD_MUTEX_INITIALIZER;
Rect g_RefreshMain;
Rect g_RefreshAux;

void Widen(Rect* r, uint32_t first, uint32_t second) {
    int x0 = static_cast<int>(first & 0xFFFF), y0 = static_cast<int>(first >> 16);
    int x1 = static_cast<int>(second & 0xFFFF), y1 = static_cast<int>(second >> 16);
    if (x0 < r->left) r->left = x0;
    if (y0 < r->top) r->top = y0;
    if (x1 > r->right) r->right = x1;
    if (y1 > r->bottom) r->bottom = y1;
}

}  // namespace

int HandleRefreshMsgs(void) {
    pthread_mutex_lock(&g_RefreshLock);
    // Empty: left and top at the far corner, right and bottom at the origin.
    const GalSize main = g_ScreenRealSize;
    const GalSize aux = g_MainOutput == g_AuxOutput ? main : g_HostClientSize;
    g_RefreshMain = Rect{main.w, main.h, 0, 0};
    g_RefreshAux = Rect{aux.w, aux.h, 0, 0};
    pthread_mutex_unlock(&g_RefreshLock);
    return 0;
}

int SendRefreshMessage(HWND hwnd, int unused, uint32_t firstCorner, uint32_t secondCorner) {
    pthread_mutex_lock(&g_RefreshLock);
    Widen(g_CurOutput == g_MainOutput ? &g_RefreshMain : &g_RefreshAux, firstCorner, secondCorner);
    pthread_mutex_unlock(&g_RefreshLock);
    return 0;
}

// ---- outputs and modes ------------------------------------------------------

int IsDualOutputMode(void) {
    return IsCvbsOutput(g_MainOutput) && !IsCvbsOutput(g_AuxOutput) && g_device_ability &&
           g_device_ability->aux_vout_count == 1;
}

int IsNoLocalGui(void) { return g_device_ability && g_device_ability->local_gui == 0; }

int BitsPerPixelOfMode(int mode) { return mode == 1 || mode == 2 ? 16 : mode == 3 ? 24 : 32; }

int BytesPerPixelOfMode(int mode) { return mode == 1 || mode == 2 ? 2 : mode == 3 ? 3 : 4; }

int dave_get_galengin(void) { return 2; }

LRESULT InvokeWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsValidHandle(hwnd) || !WinRecord(hwnd)->proc) return -1;
    return WinRecord(hwnd)->proc(hwnd, message, wParam, lParam);
}

int IsImeAvailable(void) { return 1; }

int IsImeLanguage(void) {
    gui_app_services().gui_output_ctx_select(g_MainOutput);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    return cfg.language == 2;
}

int MoveScreenPixels(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int width, int rows) {
    if (!src || !dst || width <= 0 || rows <= 0 || srcPitch < width * 4 || dstPitch < width * 4) return -1;
    size_t bytes = static_cast<size_t>(srcPitch) * static_cast<size_t>(rows);
    auto* tmp = static_cast<uint8_t*>(malloc(bytes));
    if (!tmp) return -1;
    memcpy(tmp, src, bytes);
    for (int y = 0; y < rows; y++) {
        memcpy(dst + static_cast<size_t>(y) * dstPitch, tmp + static_cast<size_t>(y) * srcPitch,
               static_cast<size_t>(width) * 4);
    }
    free(tmp);
    return 0;
}

int ReinitDesktopEx(BOOL flag) {
    return mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_RESET_SYSTEXT, static_cast<WPARAM>(flag), 0) == 0 ? 1 : 0;
}

// ---- languages ----------------------------------------------------------------

uint64_t LanguageMaskFor(int) {
    // English (id 0) and Simplified Chinese (id 1) whichever is configured.
    // A device that switches its language without a restart (the display
    // page's Apply when the device answers another language, the
    // "menuinfo" language setting) only makes its system fonts again: the
    // faces they are made of are read at start-up alone, so the faces of
    // both languages are read then.
    return (1ull << 0) | (1ull << 1);
}

int OfferedLanguageCode(int code) {
    int id = LanguageCodeToId(code);
    return (LanguageMaskFor(code) >> id) & 1 ? code : 1;
}

