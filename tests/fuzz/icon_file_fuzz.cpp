// libFuzzer target: arbitrary bytes through the icon loader, every image
// index of the directory, expanded into a 32-bit screen format.
#include <cstddef>
#include <cstdint>

#include "gal.h"
#include "icon.h"
#include "toolkit/draw/bitmap_internal.h"

// The loader alone is built here: a fixed screen format stands for the DC's.
const GalPixelFormat* BitmapDCFormat(HDC) {
    static GalPixelFormat* format = AllocGalPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0);
    return format;
}

// The pixel-format source also holds palette code over surfaces and the
// video device, which icons never reach; these stand in for the engine.
GalVideoDevice* g_CurVideoDevice = nullptr;
int ChooseGalSurfaceBlit(GalSurface*) { return -1; }
int DecodeGalSurfaceRuns(GalSurface*, int) { return -1; }

// Where each image's sum goes, so that the reads making it are kept.
volatile unsigned g_IconSum;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int index = -1; index < 4; ++index) {
        HICON icon = LoadIconFromMem(0, size ? data : nullptr, size, index);
        if (!icon) continue;
        // Reading both images makes the sanitizers check every byte written.
        const Icon* rec = reinterpret_cast<const Icon*>(icon);
        unsigned sum = 0;
        for (size_t i = 0; i < size_t(rec->pitch) * rec->height; ++i) sum += rec->AndBits[i] ^ rec->XorBits[i];
        g_IconSum = sum;
        mg_DestroyIcon(icon);
    }
    return 0;
}
