// Stock bitmaps, system bitmaps and system icons.
//
// Least form until stock bitmaps are built: nothing is loaded.
#include "toolkit/window/startup_steps.h"

void LoadStockBitmaps(void) {}

int LoadSystemBitmapsAndIcons(void) { return 1; }

void FreeSystemBitmapsAndIcons(void) {}
