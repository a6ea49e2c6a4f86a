// What the settings pages share: the key pre-handler that hands the focus
// back to the owning menu's tree, and the white page background. A page
// using them is a property-sheet page whose additional data is its owning
// menu page window (-1 for none).
#pragma once

#include "mg_types.h"
#include "rect.h"

enum {
    PAGE_KEY_LEFT = 105,    // the left-arrow key's scan code
    PAGE_KEY_RIGHT = 106,   // the right-arrow key's
    PAGE_MENU_TREE = 16389, // the tree view of a menu page
};

// MSG_KEYDOWN of a page, first: left arrow activates the owning menu page
// and gives its tree (control `tree` of the menu: a menu of its own id
// names it) the focus (nothing when the additional data is -1) and answers
// 0; right arrow answers 0 and does nothing; any other key -1 (the page
// passes it on to DefaultPageProc). Every key is -1 while the control the
// keys go to (the end of the page's focus chain, in its tab sheets too) has
// taken them: a slider being adjusted, a list in use or open, a value being
// typed keeps its arrows.
int gui_sheet_page_key_proc(HWND page, int key, int tree = PAGE_MENU_TREE);
// MSG_ERASEBKGND of a page: fills the whole client area white. With no DC
// the window's client DC is taken and released; a given DC stays the
// caller's. An update rectangle (client coordinates) widens the DC's clip.
void gui_sheet_page_paint_bk(HDC hdc, const Rect* rect, HWND window);
