// Keyboard layouts and key translation.
//
// Least form until keyboard layouts are built: only "default" exists.
#include <cstring>

#include "toolkit/window/startup_steps.h"

int SetKeyboardLayout(const char* name) { return name && strcmp(name, "default") == 0 ? 1 : 0; }
