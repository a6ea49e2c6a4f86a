// The smart analysis page: top-level page 3. A tree of up to three items on
// the left (analysis records, people counting, heat map) and the property
// sheet of their pages on the right; the top bar asks the page's entry
// check before it opens the page.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    SMARTANALYSIS_TAB = 19712,
    SMARTANALYSIS_TREE = 19713,  // the camera pages' tree id: their Left key finds it
};
// Page indexes: the tree items' additional data and the property sheet's pages.
enum {
    SMARTANALYSIS_PAGE_RECORD,
    SMARTANALYSIS_PAGE_TRAFFIC,
    SMARTANALYSIS_PAGE_HEATMAP,
    SMARTANALYSIS_PAGE_COUNT
};

// The tree item last selected (0 before the first show).
extern intptr_t g_smartanalysis_cur_item;

// Page procedure of the top-level page container.
LRESULT gui_sheet_smartanalysis_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Entry check of the page's top-bar button: the first item the user may
// open, or a negative refusal code.
int gui_sheet_smartanalysis_first_item(void);
// 0 when the current user may open page index (0 records, 1 traffic, 2 heat
// map), else -129 (refused), -130 (no camera connected) or -131 (no channel).
int gui_smartanalysis_page_check(int index);
// 1 when the device offers the analysis records page.
int gui_smartanalysis_record_offered(void);
// The tree's notification callback.
void gui_smartanalysis_tree_notify(HWND tree, int id, int code, DWORD_PTR data);
