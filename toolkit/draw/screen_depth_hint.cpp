// The depth hint handed to the image readers before they read a header: the
// screen surface's bits per pixel (15 for a 5-5-5 format), read under the
// current output's screen-buffer lock, and for screens of 8 bits or fewer
// the screen palette. Before the engine has a screen, a 32-bit screen: the
// readers then decode to true colour or palette output, which every
// expansion accepts.
#include <pthread.h>

#include <algorithm>
#include <cstring>

#include "dc.h"
#include "gal.h"
#include "image_file_internal.h"
#include "outputs.h"

int GetScreenDepthHint(GalColor* pal) {
    GalSurface* screen = g_ScreenSurface;
    if (!screen || !screen->format) return 32;
    pthread_mutex_t* lock = ScreenBufferMutexOf(g_CurOutput);
    pthread_mutex_lock(lock);
    const GalPixelFormat* f = screen->format;
    int depth = f->BitsPerPixel;
    if (depth == 16 && f->Rmask == 0x7C00 && f->Gmask == 0x03E0) depth = 15;
    if (depth <= 8 && pal && f->palette && f->palette->colors)
        std::memcpy(pal, f->palette->colors, sizeof(GalColor) * size_t(std::min(f->palette->ncolors, 256)));
    pthread_mutex_unlock(lock);
    return depth;
}
