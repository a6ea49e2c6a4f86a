// The program's first step: the device ability record, built before the
// window system starts.
#pragma once

// Builds the device ability record and prints the start-up line: ":%d\n"
// with the main output count, or "abilit error\n" when the build fails
// (start-up goes on either way). Returns the builder's result.
int gui_start_device_ability(void);
