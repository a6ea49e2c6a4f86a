// The file management page.
#include "app/files/filemanage_page.h"

#include <cstdio>
#include <cstring>

#include "app/files/filemanage_facewin.h"
#include "app/files/filemanage_filewin.h"
#include "app/files/filemanage_platewin.h"
#include "app/files/layout_keys.h"
#include "app/files/result_pages.h"
#include "app/files/search_conditions_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/search/result_list_model.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

FilemanageSavedConds g_filemanage_saved_conds;
HWND g_filemanage_page = HWND_INVALID;
intptr_t g_filemanage_tree_item;
Bitmap g_filemanage_tree_bitmaps[7];

namespace {

using K = layout::filemanagewin;

constexpr int kNameMax = 36;  // the row's text: four blanks and the name
enum { BMP_FILE, BMP_FACE, BMP_PLATE, BMP_FILE_SEL, BMP_FACE_SEL, BMP_PLATE_SEL, BMP_DELETE_SEL };
enum { COL_NAME, COL_DELETE };
enum { LISTV_ICON_DELETE = 4 };

const SheetPicture kPictureKeys[] = {K::file_bmp,     K::face_bmp,     K::plate_bmp,
                                     K::file_sel_bmp, K::face_sel_bmp, K::plate_sel_bmp,
                                     K::listv_delete_sel_bmp};

const SheetCtrl kRows[] = {
    gui_field(K::treeview, FILEMANAGE_TREE, CTRL_TREEVIEW, ST_TREE_ICONS, EX_NONE),
    {K::conditin_title, 0, "static", ST_TEXT, EX_TRANSPARENT},
    gui_field(K::condition_list, FILEMANAGE_COND_LIST, "ListView", ST_LIST_VIEW, EX_NONE),
    {K::filemanagewin_tab, FILEMANAGE_TAB, "propsheet", ST_TABS, EX_NONE},
};

const ListColumnDef kColumns[] = {
    {"listv_name", 0, nullptr},
    {"listv_delete", 0, nullptr},
};

// The tree's items: caption key, page and pictures.
struct TreeItem {
    SheetKey caption;
    int data;
    DWORD flags;
    int selected, plain;
};
const TreeItem kTreeItems[] = {
    {K::filemanage_file, FILEMANAGE_TREE_FILES, 0, BMP_FILE_SEL, BMP_FILE},
    {K::filemanage_face, FILEMANAGE_TREE_FACES, TVIF_FOLD, BMP_FACE_SEL, BMP_FACE},
    {K::filemanage_plate, FILEMANAGE_TREE_PLATES, TVIF_FOLD, BMP_PLATE_SEL, BMP_PLATE},
};

// The tree item captioned by key, from the root.
intptr_t FindItem(HWND tree, const SheetKey& key) {
    const char* caption = gui_res_caption_found(key.section, key.name);
    if (!caption || !gui_window_valid(tree)) return 0;
    return static_cast<intptr_t>(mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(caption)));
}

void AddResultPages(HWND page) {
    const HWND tab = gui_sheet_ctrl(page, FILEMANAGE_TAB);
    gui_sheet_add_page(tab, gui_filemanage_filewin_def(), gui_filemanage_filewin_proc, reinterpret_cast<DWORD_PTR>(page));
    gui_sheet_add_page(tab, gui_filemanage_facewin_def(), gui_filemanage_facewin_proc, reinterpret_cast<DWORD_PTR>(page));
    gui_sheet_add_page(tab, gui_filemanage_platewin_def(), gui_filemanage_platewin_proc, reinterpret_cast<DWORD_PTR>(page));
    // The sheet leaves the last page added in front; every visit opens on
    // the record files, so they are put in front now, while nothing shows:
    // left to the first visit, the plate page would be drawn there and
    // hidden again, and the page's white filled under it too.
    if (gui_window_valid(tab)) mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

// Everything the page holds is set up before its result pages are built:
// they read the item geometry when they are added.
void gui_filemanage_on_init(HWND page) {
    g_filemanage_page = page;
    gui_result_geometry_load();
    gui_result_clear(&g_result_list);
    // Slots past the count are always zero (a delete clears the one it
    // frees): clearing the used ones leaves the rest untouched, so their
    // pages take no memory until a condition is saved.
    FilemanageSavedConds& saved = g_filemanage_saved_conds;
    for (int i = 0; i < saved.count && i < FILEMANAGE_SAVED_MAX; i++) saved.conds[i] = SearchCondition{};
    saved.count = 0;
    gui_output_ctx_select(g_MainOutput);
    // No saved condition yet: the current one is of no kind.
    g_search_cond.kind = SEARCH_KIND_NONE;

    const HWND tree = gui_sheet_ctrl(page, FILEMANAGE_TREE);
    if (gui_window_valid(tree)) {
        SetNotificationCallback(tree, gui_filemanage_tree_notify);
        for (const TreeItem& t : kTreeItems) {
            const char* caption = gui_res_caption_found(t.caption.section, t.caption.name);
            TreeViewItemInfo info{};
            info.text = caption ? caption : "";
            info.dwFlags = t.flags;
            info.bmp1 = &g_filemanage_tree_bitmaps[t.selected];
            info.bmp2 = &g_filemanage_tree_bitmaps[t.plain];
            info.dwAddData = static_cast<DWORD_PTR>(t.data);
            mg_SendMessage(tree, TREEVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
    const HWND list = gui_sheet_ctrl(page, FILEMANAGE_COND_LIST);
    if (gui_window_valid(list)) {
        SetNotificationCallback(list, gui_filemanage_condlist_notify);
        gui_listview_add_columns(kColumns, page, FILEMANAGE_COND_LIST, K::SECTION, 2);
        mg_SendMessage(list, LISTVIEW_SETHEADHEIGHT, 0, 0);
    }
    AddResultPages(page);
}

void gui_filemanage_on_show(HWND page, LPARAM shown) {
    if (shown != PAGE_SHOWN) {
        g_result_list.in_use = 0;
        gui_result_release_arrays();
        // Every visit opens on the record files: put in front now, without
        // telling the pages, while nothing shows, the next show draws them
        // alone (and the page's white around them), not the result page
        // shown last as well, hidden again at once.
        const HWND tab = gui_sheet_ctrl(page, FILEMANAGE_TAB);
        if (gui_window_valid(tab) && !mg_IsWindowVisible(page))
            mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, 0, PROPSHEET_QUIETLY);
        return;
    }
    g_result_list.in_use = 1;
    gui_filemanage_fill_condition_list(page);
    const HWND tree = gui_sheet_ctrl(page, FILEMANAGE_TREE);
    g_filemanage_tree_item = FindItem(tree, K::filemanage_file);
    if (gui_window_valid(tree) && g_filemanage_tree_item)
        mg_SendNotifyMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(g_filemanage_tree_item), 0);
    gui_ctrl_send(page, FILEMANAGE_TAB, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

// The page's white with the condition title's band and the divider; not
// where the file page shows, which covers it all at once with its own.
void gui_filemanage_erase_bk(HWND page, HDC given, const Rect* area) {
    const EraseDC erase(page, given, area);
    const HDC hdc = erase.hdc();
    if (!hdc) return;
    Rect covered;
    if (!given && gui_shown_sheet_page_area(page, gui_sheet_ctrl(page, FILEMANAGE_TAB), 0, &covered)) mg_ExcludeClipRect(hdc, &covered);
    gui_look_fill(hdc, nullptr, page, COLOR_PAGE);  // the area is in the DC's clip already
    int x, y, w, h;
    if (gui_res_rect(K::SECTION, K::conditin_title.name, &x, &y, &w, &h)) {
        SetBrushColor(hdc, gui_look_pixel(COLOR_CONDITION_TITLE));
        FillBox(hdc, x, y - 1, w, h + 1);
    }
    if (gui_res_rect(K::SECTION, K::divline.name, &x, &y, &w, &h)) {
        SetBrushColor(hdc, gui_look_pixel(COLOR_DIVIDER));
        FillBox(hdc, x, y, w, h);
    }
}

void OnShow(HWND page) { gui_filemanage_on_show(page, PAGE_SHOWN); }
void OnHide(HWND page) { gui_filemanage_on_show(page, PAGE_HIDDEN); }

// A close goes no further than the end of a dialog, which a page is not.
LRESULT OnClose(HWND page, WPARAM, LPARAM) {
    mg_EndDialog(page, 0);
    return 0;
}
const SheetMessage kMessages[] = {{MSG_CLOSE, OnClose}};

void ForgetPage(HWND page) {
    if (g_filemanage_page == page) g_filemanage_page = HWND_INVALID;
}

const SheetDef kSheet = SheetDef(K::win_filemanage, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_filemanage_tree_bitmaps)
                            .rows(kRows)
                            .create_controls(gui_filemanage_on_init)
                            .on_show(OnShow)
                            .on_hide(OnHide)
                            .on_release(ForgetPage)
                            .on_erase(gui_filemanage_erase_bk)
                            .messages(kMessages)
                            .showpage_answer(0);

}  // namespace

LRESULT gui_sheet_filemanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

void gui_filemanage_fill_condition_list(HWND page) {
    const HWND list = gui_sheet_ctrl(page, FILEMANAGE_COND_LIST);
    if (!gui_window_valid(list)) return;
    int height = 0;
    gui_res_rect(K::SECTION, "listv_name", nullptr, nullptr, nullptr, &height);
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    const FilemanageSavedConds& saved = g_filemanage_saved_conds;
    for (int i = 0; i < saved.count && i < FILEMANAGE_SAVED_MAX; i++) {
        // Rows are numbered from 1 in slot order.
        ListViewItemInfo item{};
        item.nItem = i + 1;
        item.nItemHeight = height;
        const LRESULT row = mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
        if (row == 0 || row == -1) continue;
        char name[sizeof saved.conds[i].name + 1];
        std::memcpy(name, saved.conds[i].name, sizeof saved.conds[i].name);
        name[sizeof saved.conds[i].name] = 0;
        char text[kNameMax + 1];
        std::snprintf(text, sizeof text, "    %s", name);
        gui_listview_fill_cell(list, row, i + 1, COL_NAME, text, nullptr);
        gui_listview_fill_cell(list, row, i + 1, COL_DELETE, nullptr, &g_listv_bitmaps[LISTV_ICON_DELETE],
                               &g_filemanage_tree_bitmaps[BMP_DELETE_SEL]);
    }
}

void gui_filemanage_tree_select_page(HWND tree, intptr_t item) {
    if (!gui_window_valid(tree) || !item) return;
    TreeViewItemInfo info{};
    if (mg_SendMessage(tree, TREEVIEW_GETITEMINFO, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)) != 0)
        return;
    const int index = static_cast<int>(info.dwAddData) - FILEMANAGE_TREE_FILES;
    if (index < 0 || index > 2) return;
    gui_ctrl_send(mg_GetParent(tree), FILEMANAGE_TAB, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
    g_filemanage_tree_item = item;
}

namespace {

// A selection change onto the result page the tab shows already records the
// item and leaves the page as it is: the selection queued by a visit's start
// lands where the tab is, and showing the page again would search and redraw
// its results a second time.
void SelectUnlessShown(HWND tree, intptr_t item) {
    TreeViewItemInfo info{};
    const HWND tab = gui_sheet_ctrl(mg_GetParent(tree), FILEMANAGE_TAB);
    if (gui_window_valid(tab) &&
        mg_SendMessage(tree, TREEVIEW_GETITEMINFO, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)) == 0 &&
        mg_SendMessage(tab, PROPSHEET_GETACTIVEINDEX, 0, 0) == static_cast<LRESULT>(info.dwAddData) - FILEMANAGE_TREE_FILES) {
        g_filemanage_tree_item = item;
        return;
    }
    gui_filemanage_tree_select_page(tree, item);
}

}  // namespace

void gui_filemanage_tree_notify(HWND tree, int id, int code, DWORD_PTR data) {
    const HWND page = mg_GetParent(tree);
    if (code == TREEVIEW_N_SELECTED) {
        const auto item = static_cast<intptr_t>(mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0));
        if (item) SelectUnlessShown(tree, item);
        mg_SetActiveWindow(page);
        SetFocusChild(tree);
    } else if (code == TREEVIEW_N_LEAVE && data == 0) {
        gui_filemanage_tree_select_page(tree, static_cast<intptr_t>(mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0)));
    } else if (code == TREEVIEW_N_LEAVE && data == 1) {
        const HWND topbar = g_topbar_page;
        if (!gui_window_valid(topbar)) return;
        mg_SetActiveWindow(topbar);
        gui_ctrl_focus(topbar, TOPBAR_PAGE_BUTTON + 2);
    }
}

void gui_filemanage_close_searchwin(void) {
    if (!gui_window_valid(g_searchwin)) return;
    SetWindowEffectFlags(g_searchwin, 0);
    mg_SendMessage(g_searchwin, MSG_CLOSE, 0, 0);
}

void gui_filemanage_condlist_notify(HWND list, int id, int code, DWORD_PTR data) {
    gui_filemanage_close_searchwin();
    if (code == LISTVIEW_N_CELLCLICK + COL_NAME) {
        gui_filemanage_apply_condition(list);
    } else if (code == LISTVIEW_N_CELLCLICK + COL_DELETE) {
        int number = -1;
        if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number)) || number < 1) return;
        FilemanageSavedConds& saved = g_filemanage_saved_conds;
        const int index = number - 1;
        if (index >= saved.count) return;
        for (int i = index; i + 1 < saved.count; i++) saved.conds[i] = saved.conds[i + 1];
        saved.conds[saved.count - 1] = SearchCondition{};
        saved.count--;
        gui_filemanage_fill_condition_list(mg_GetParent(list));
        gui_output_ctx_select(g_CurOutput);
    }
}

void gui_filemanage_apply_condition(HWND list) {
    int number = -1;
    if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number)) || number < 1) return;
    const FilemanageSavedConds& saved = g_filemanage_saved_conds;
    if (number - 1 >= saved.count) return;
    g_search_cond = saved.conds[number - 1];
    const int kind = g_search_cond.kind;
    if (kind < SEARCH_KIND_FILES || kind > SEARCH_KIND_PLATES) return;
    const HWND page = mg_GetParent(list);
    const HWND tree = gui_sheet_ctrl(page, FILEMANAGE_TREE);
    const intptr_t item = FindItem(tree, kTreeItems[kind].caption);
    g_filemanage_tree_item = item;
    if (gui_window_valid(tree) && item) mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(item), 0);
    const HWND tab = gui_sheet_ctrl(page, FILEMANAGE_TAB);
    // Showing the kind's page stashes its default request first.
    if (gui_window_valid(tab) && mg_SendMessage(tab, PROPSHEET_GETACTIVEINDEX, 0, 0) != kind)
        mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(kind), 0);
    gui_search_request_build(&g_search_cond);
    gui_filemanage_result_refill(kind, g_result_list.page);
}
