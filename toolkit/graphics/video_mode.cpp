/*
 * Reports the real screen's size at 32 bits per pixel, refusing null pointers.
 */
#include "system_bitmaps.h"

#include "gal.h"

int GetDefaultVideoMode(int* bpp, int* width, int* height) {
    if (!bpp || !width || !height) return 0;
    *bpp = 32;
    *width = g_ScreenRealSize.w;
    *height = g_ScreenRealSize.h;
    return 1;
}
