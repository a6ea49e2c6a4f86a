// The camera management page: top-level page 4. A tree of the camera
// settings on the left, the property sheet of the six camera pages on the
// right; picking a tree item shows its page.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    CAMERAWIN_TREE = 19713,
    CAMERAWIN_TAB = 0x4d00,
};
// Page indexes of the tree items' additional data.
enum {
    CAMERAWIN_PAGE_IPC,
    CAMERAWIN_PAGE_PICTURE,
    CAMERAWIN_PAGE_PRIVACY,
    CAMERAWIN_PAGE_RECORD,
    CAMERAWIN_PAGE_SUB,
    CAMERAWIN_PAGE_CAPTURE,
    CAMERAWIN_PAGE_COUNT
};

// The tree item whose page was last activated (0 at start).
extern intptr_t g_camerawin_cur_item;
// The page window while it exists, HWND_INVALID otherwise.
extern HWND g_camerawin_page;

// Page procedure of the top-level page container.
LRESULT gui_sheet_camera_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the tree and the page sheet; nothing without the four group captions.
void gui_camerawin_create(HWND page);
// The tree's notification callback.
void gui_camerawin_tree_notify(HWND tree, int id, int code, DWORD_PTR data);
// Shows page index for item (only when item differs from the current one)
// and closes the LAN discovery window.
void gui_camerawin_select_page(HWND tree, intptr_t item, int index);
// MSG_KEYDOWN of the camera pages: Left gives the focus back to the owning
// page's tree, Right is swallowed (0); any other key -1.
int gui_camerawin_page_key_proc(HWND page, int key);
// Reads the tile geometry, loads the tree's bitmaps and clears the picture grid.
void gui_camerawin_load_res(void);
