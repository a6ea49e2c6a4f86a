// The GUI resource database: window layouts, captions and bitmaps.
//
// Least form until the resource database is built: it holds nothing, and
// captions stay as they are.
#include "toolkit/window/startup_steps.h"

int LoadWindowResources(void) { return 1; }

void FreeWindowResources(void) {}

int ResourceLanguageFlag(void) { return 0; }

int ReloadControlCaptions(int language) { return 1; }

int LoadLanguageNames(void) { return 1; }
