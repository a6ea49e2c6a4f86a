// The program's entry point. Until the application frame exists it starts
// the graphics engine and shows colour bars drawn through it; closing the
// host window ends the program.
#include <cstdio>

#include "gal.h"
#include "outputs.h"
#include "platform/win32.h"

namespace {

// 75% colour bars, left to right.
constexpr GalColor kBars[] = {
    {191, 191, 191, 0}, {191, 191, 0, 0}, {0, 191, 191, 0}, {0, 191, 0, 0},
    {191, 0, 191, 0},   {191, 0, 0, 0},   {0, 0, 191, 0},   {0, 0, 0, 0},
};

void DrawColourBars(GalSurface* screen, int output) {
    const int n = static_cast<int>(sizeof kBars / sizeof kBars[0]);
    const bool main = output == g_MainOutput;
    const int w = main ? screen->w : screen->aux_w;
    const int h = main ? screen->h : screen->aux_h;
    for (int i = 0; i < n; ++i) {
        int x0 = w * i / n, x1 = w * (i + 1) / n;
        GalRect bar{x0, 0, x1 - x0, h};
        FillGalSurfaceRect(0, screen, &bar,
                           GalRGB2Pixel(screen->format, kBars[i].r, kBars[i].g, kBars[i].b),
                           output);
    }
}

}  // namespace

int main() {
    int rc = InitGalEngine();
    if (rc != 0) {
        fprintf(stderr, "The graphics engine did not start (%d)\n", rc);
        return 1;
    }
    DrawColourBars(g_ScreenSurface, g_AuxOutput);  // the picture the host window shows
    UpdateGalSurfaceRect(g_ScreenSurface, 0, 0, 0, 0);
    DrawColourBars(g_ScreenSurface, g_MainOutput);
    // The program runs until the host window is closed, which ends the process.
    for (;;) Sleep(1000);
}
