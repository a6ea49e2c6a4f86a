// The icon loader is fuzzed without a graphics engine: no screen surface, so
// pixels are formed in the default 32-bit screen format.
#include "gal.h"
#include "bitmap_blit.h"

GalSurface* g_ScreenSurface = nullptr;

// Whether a picture's alpha is opaque only chooses how it is drawn later;
// the loader's reading is what is fuzzed.
void NoteOpaqueAlpha(Bitmap*) {}
