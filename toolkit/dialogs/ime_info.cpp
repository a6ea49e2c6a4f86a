// The input-method list of the main configuration.
//
// Least form until input methods are built: no input method is listed.
#include "toolkit/window/startup_steps.h"

int ReadIMEInfo(void) { return 1; }
