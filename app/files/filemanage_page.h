// The file management page: top-level page 2. On the left a tree of the
// three result kinds (record files, faces, plates) and under it the saved
// search conditions; on the right a property sheet of the three result
// pages. The tree picks the page; a saved condition is applied with a click
// on its name and removed with a click on its delete icon.
#pragma once

#include <cstdint>

#include "app/search/search_records.h"
#include "bitmap.h"
#include "mg_types.h"

enum {
    FILEMANAGE_TREE = 16384,
    FILEMANAGE_COND_LIST = 16385,
    FILEMANAGE_TREE_FILES = 16386,  // the tree items' data: 16386 + result page
    FILEMANAGE_TREE_FACES = 16387,
    FILEMANAGE_TREE_PLATES = 16388,
    FILEMANAGE_TAB = 16389,
    FILEMANAGE_SAVED_MAX = 8,
};

// The conditions saved on this page, in the order of saving (gone with the
// page: a logout empties them).
struct FilemanageSavedConds {
    int32_t count;  // 0..8
    SearchCondition conds[FILEMANAGE_SAVED_MAX];
};
extern FilemanageSavedConds g_filemanage_saved_conds;
// The page (set when it is built), the tree item whose page shows, and the
// page's pictures: the six of the tree (plain, then selected: files, faces,
// plates), then the saved conditions' delete on a selected row.
extern HWND g_filemanage_page;
extern intptr_t g_filemanage_tree_item;
extern Bitmap g_filemanage_tree_bitmaps[7];

// Page procedure of the top-level page container.
LRESULT gui_sheet_filemanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the saved-condition list.
void gui_filemanage_fill_condition_list(HWND page);
// The two lists' notification callbacks.
void gui_filemanage_tree_notify(HWND tree, int id, int code, DWORD_PTR data);
void gui_filemanage_condlist_notify(HWND list, int id, int code, DWORD_PTR data);
// Shows the result page of a tree item.
void gui_filemanage_tree_select_page(HWND tree, intptr_t item);
// Applies the condition of the selected row of the list.
void gui_filemanage_apply_condition(HWND list);
// The open conditions window goes at once, without its effects.
void gui_filemanage_close_searchwin(void);
