// Screen alignment steps the device asks of the GUI.
#pragma once

// The horizontal step to which refreshed screen rectangles are aligned: 8.
int sc_get_refresh_align(void);
