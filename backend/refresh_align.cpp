// Screen alignment steps of the simulated device.
#include "backend/refresh_align.h"

int sc_get_refresh_align(void) { return 8; }
