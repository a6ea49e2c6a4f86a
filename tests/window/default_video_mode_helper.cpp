// The default-mode query of the toolkit, taking its place in the window
// tests (linked before the toolkit's archive) so that a test can make it
// fail; otherwise it answers as the toolkit's own does.
#include <atomic>

#include "default_video_mode_switch.h"
#include "gal.h"
#include "system_bitmaps.h"

std::atomic<bool> g_FailDefaultVideoMode{false};

int GetDefaultVideoMode(int* bpp, int* width, int* height) {
    if (g_FailDefaultVideoMode || !bpp || !width || !height) return 0;
    *bpp = 32;
    *width = g_ScreenRealSize.w;
    *height = g_ScreenRealSize.h;
    return 1;
}
