// The set-up wizard that start-up runs when the GUI settings ask for it.
#pragma once

#include "mg_types.h"

// Runs the wizard modally over owner; returns when it closes.
void gui_wizard_open(HWND owner);
