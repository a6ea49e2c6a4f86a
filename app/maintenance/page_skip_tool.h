// The paging bar under a paged list: the result line, first, previous, next
// and last page, a page field and the jump button. The host dialog takes
// the clicks; the counters shown are the log result's.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"

enum {
    PAGESKIP_RESULT = 4624,
    PAGESKIP_FIRST = 4628,
    PAGESKIP_PREV = 4629,
    PAGESKIP_NEXT = 4630,
    PAGESKIP_LAST = 4631,
    PAGESKIP_PAGE = 4632,
    PAGESKIP_GO = 4633,
};
enum { PAGESKIP_SLOTS = 17, PAGESKIP_LOG_SLOT = 7, PAGESKIP_BITMAPS = 12, PAGESKIP_PAGE_DIGITS = 4 };

extern Bitmap g_pageskip_bitmaps[PAGESKIP_BITMAPS];
// A chosen entry's index per list; slot 7 is the log result's.
extern int32_t g_pageskip_index[PAGESKIP_SLOTS];

// The tool under the list at x, y, width, height of dialog.
void gui_pageskip_create(int x, HWND dialog, int y, int width, int height);
// The width of the page field for a list width and the buttons' and Go's
// widths (wb the four buttons together).
int gui_pageskip_field_width(int listWidth, int wb, int wgo);
void gui_pageskip_update_caption(HWND dialog);
// Enables the controls for the current page and moves the focus.
void gui_pageskip_update_buttons(HWND dialog);
// Stores max(value, 0) in slot and returns it; another slot stores nothing
// and returns value.
int gui_pageskip_set_index(int value, int slot);
