// Menus and menu bars.
//
// Least form until menus are built: no heap to set up and no menu exists.
#include "toolkit/window/startup_steps.h"

int InitMenuHeaps(void) { return 1; }

void TerminateMenuHeaps(void) {}

int mg_DestroyMenu(HMENU menu) { return menu == 0 ? 0 : -3; }
