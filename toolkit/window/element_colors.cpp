// Window element colours and metrics from the configuration.
//
// Least form until element colours are built: nothing is read.
#include "toolkit/window/startup_steps.h"

int ReadWindowElementColors(void) { return 1; }

int ReadExtraColors(void) { return 1; }
