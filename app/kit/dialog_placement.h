// Where the playback's small dialogs stand: beside the control that opens
// them, but never past the screen's edges.
#pragma once

#include "dialog.h"

// Moves tmpl's rectangle inside the current output's screen (the top-left
// corner wins when the window is larger than the screen).
void gui_playback_keep_on_screen(DialogTemplate* tmpl);
