// The icon loader is fuzzed without a graphics engine: no screen surface, so
// pixels are formed in the default 32-bit screen format.
#include "gal.h"

GalSurface* g_ScreenSurface = nullptr;
