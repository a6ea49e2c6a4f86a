// The set-up wizard. Its pages are not built yet: the wizard closes at once.
#include "app/maintenance/setup_wizard.h"

void gui_wizard_open(HWND owner) { (void)owner; }
