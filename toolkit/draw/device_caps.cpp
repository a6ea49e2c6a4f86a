// What a DC's surface is: size, depth, masks.
#include "memdc.h"
#include "outputs.h"

// Reads g_ScreenDC when hdc is null. A dead handle, a missing surface or format and an unknown
// item all give -1. The values are read under the current output's screen buffer lock.
int32_t GetGDCapability(HDC hdc, int item) {
    if (hdc && !IsLiveDC(hdc)) return -1;
    const DeviceContext* dc = hdc ? DCRecord(hdc) : &g_ScreenDC;
    const GalSurface* s = dc->surface;
    if (!s || !s->format) return -1;
    pthread_mutex_t* lock = ScreenBufferMutexOf(g_CurOutput);
    pthread_mutex_lock(lock);
    const GalPixelFormat* f = s->format;
    int32_t result = -1;
    switch (item) {
    // A 32-bit int cannot hold 1 << 32, so such depths give -1; 16 bits give 65536.
    case GDCAP_COLORNUM: result = f->BitsPerPixel >= 32 ? -1 : 1 << f->BitsPerPixel; break;
    case GDCAP_HPIXEL: result = s->w; break;
    case GDCAP_VPIXEL: result = s->h; break;
    case GDCAP_MAXX: result = dc->devRect.right - dc->devRect.left - 1; break;
    case GDCAP_MAXY: result = dc->devRect.bottom - dc->devRect.top - 1; break;
    case GDCAP_DEPTH:
        // These masks leave red and green five bits apiece, so the depth is 15 while GDCAP_BITSPP
        // still gives 16.
        result = f->BitsPerPixel == 16 && f->Rmask == 0x7c00 && f->Gmask == 0x03e0 ? 15 : f->BitsPerPixel;
        break;
    case GDCAP_BPP: result = f->BytesPerPixel; break;
    case GDCAP_BITSPP: result = f->BitsPerPixel; break;
    case GDCAP_RMASK: result = static_cast<int32_t>(f->Rmask); break;
    case GDCAP_GMASK: result = static_cast<int32_t>(f->Gmask); break;
    case GDCAP_BMASK: result = static_cast<int32_t>(f->Bmask); break;
    default: break;
    }
    pthread_mutex_unlock(lock);
    return result;
}
