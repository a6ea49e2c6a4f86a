// Accelerator tables.
//
// Least form until accelerators are built: no heap to set up.
#include "toolkit/window/startup_steps.h"

int InitAcceleratorHeaps(void) { return 1; }

void TerminateAcceleratorHeaps(void) {}
