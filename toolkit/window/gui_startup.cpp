// GUI start-up state shared by the service threads: the output indexes, the
// drag-scroll state and the pending refresh rectangles.
//
// To be grown: InitGUI, TerminateGUI and the service threads join this file.
#include <climits>

#include "toolkit/window/window_internal.h"

int g_CurOutput = 2;
int g_MainOutput = 2;
int g_AuxOutput = 1;

ScrollState g_ScrollState;
std::atomic<int> g_FastScrollPending;

void ResetDirtyRectAfterFastScroll(int align) {
    // The screen surface's dirty rectangle and its alignment to the screen
    // come with the surfaces and the video layers.
}

namespace {

// Shared with SendRefreshMessage; statically initialised, so ticks may start
// before anything else is set up.
pthread_mutex_t g_RefreshLock = PTHREAD_MUTEX_INITIALIZER;
Rect g_RefreshMain;
Rect g_RefreshAux;

// To be read from the screen surface's buffers once it exists.
constexpr int kMainWidth = 1920;
constexpr int kMainHeight = 1080;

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
    g_RefreshMain = Rect{kMainWidth, kMainHeight, 0, 0};
    g_RefreshAux = Rect{kMainWidth, kMainHeight, 0, 0};
    pthread_mutex_unlock(&g_RefreshLock);
    return 0;
}

int SendRefreshMessage(HWND hwnd, int unused, uint32_t firstCorner, uint32_t secondCorner) {
    pthread_mutex_lock(&g_RefreshLock);
    Widen(g_CurOutput == g_MainOutput ? &g_RefreshMain : &g_RefreshAux, firstCorner, secondCorner);
    pthread_mutex_unlock(&g_RefreshLock);
    return 0;
}
