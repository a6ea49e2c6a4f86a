// What every top-level page shares: its title and background. A page whose
// own content is not built yet passes its messages to
// gui_toplevel_page_default, which paints the page's background and its
// title (the caption of its top-bar button) and leaves the rest to
// DefaultPageProc.
#pragma once

#include "mg_types.h"

// The caption of slot's top-bar button ("topbar_btn_preview" for slot 0).
const char* gui_toplevel_page_title(int slot);
// The page procedure of a page without content: slot 0 (the live view) is
// transparent so the video layer shows through, the others are page panels.
LRESULT gui_toplevel_page_default(HWND page, UINT message, WPARAM wParam, LPARAM lParam, int slot);
