// The row over the motion and video loss tabs: the camera's caption and
// combo box, and Enable's caption beside them; the tabs' copy button.
#pragma once

#include "mg_types.h"

// On the 720x576 output, the row in the small font as the tabs under it:
// the caption as wide as its text and a gap, the combo box from there to
// where the row's rectangle ends (its edit draws the names in the edit
// font: they need the room), and a little taller than its picture, so that
// the names' descenders stay inside. Nothing on the other outputs.
void gui_event_camera_row_small_screen(HWND page, int combo, int enableTitle);
// Hides control 4100, the "base_copy" button of the motion and video loss
// tabs.
void gui_copy_button_hide(HWND dialog);
