// The readers are fuzzed alone, without a screen: they decode as for a
// 32-bit screen, as they do before the engine has started.
#include "toolkit/draw/image_file_internal.h"

int GetScreenDepthHint(GalColor*) { return 32; }
