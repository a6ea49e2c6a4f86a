// The camera management page: top-level page 4.
#include "app/camera/camera_page.h"

#include "app/camera/capture_page.h"
#include "app/camera/encode_record_page.h"
#include "app/camera/encode_sub_page.h"
#include "app/camera/ipc_list_page.h"
#include "app/camera/ipc_pic_grid.h"
#include "app/camera/layout_keys.h"
#include "app/camera/picture_page.h"
#include "app/camera/privacy_page.h"
#include "app/camera/trovwin.h"
#include "app/frame/top_bar.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability.h"
#include "message.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Builds the camera settings page: a tree for navigation beside a property sheet holding six
// pages. Each tree item carries its page's index as additional data, and the notification callback
// reads it back to activate that page. That works only while the page enum, the order of AddPages
// and the items' data agree. g_camerawin_cur_item remembers the item last acted on, so the same
// item does not activate its page twice. Showing the page returns to the camera list, and
// releasing it clears the picture grid.
intptr_t g_camerawin_cur_item;
HWND g_camerawin_page = HWND_INVALID;

namespace {

using K = layout::camerawin;

// Bit 24 is 0x01000000; CaptureOffered tests it to decide whether the capture leaf is added.
constexpr uint32_t kCaptureAbility = 1u << 24;  // of the storage flag word

// Indexes both kPictureKeys and g_tree_bitmaps, so the three must keep the same order, a fold
// picture before its unfold picture.
enum { BMP_IPC_FOLD, BMP_IPC_UNFOLD, BMP_PIC_FOLD, BMP_PIC_UNFOLD, BMP_PRIV_FOLD, BMP_PRIV_UNFOLD,
       BMP_ENC_FOLD, BMP_ENC_UNFOLD, BMP_COUNT };
const SheetPicture kPictureKeys[] = {K::cameramset_fold_bmp, K::cameramset_unfold_bmp, K::displayset_fold_bmp,
                                     K::displayset_unfold_bmp, K::privacyset_fold_bmp, K::privacyset_unfold_bmp,
                                     K::encodeset_fold_bmp, K::encodeset_unfold_bmp};
Bitmap g_tree_bitmaps[BMP_COUNT];

const SheetCtrl kRows[] = {
    gui_field(K::treeview, CAMERAWIN_TREE, CTRL_TREEVIEW, ST_TREE_ICONS, EX_NONE),
    {K::camerawin_tab, CAMERAWIN_TAB, "propsheet", ST_TABS, EX_NONE},
};

// A top-level tree item; fold and unfold are indexes into g_tree_bitmaps.
struct TreeGroup {
    SheetKey caption;
    int page;
    int fold, unfold;
};
// The encoding group must stay last: gui_camerawin_create keeps the handle of the last item added
// as the parent of the encoding leaves.
const TreeGroup kGroups[] = {
    {K::camerasetwin_cameramset, CAMERAWIN_PAGE_IPC, BMP_IPC_FOLD, BMP_IPC_UNFOLD},
    {K::camerasetwin_displayset, CAMERAWIN_PAGE_PICTURE, BMP_PIC_FOLD, BMP_PIC_UNFOLD},
    {K::camerasetwin_privacyset, CAMERAWIN_PAGE_PRIVACY, BMP_PRIV_FOLD, BMP_PRIV_UNFOLD},
    {K::camerasetwin_encodeset, CAMERAWIN_PAGE_RECORD, BMP_ENC_FOLD, BMP_ENC_UNFOLD},
};
struct TreeLeaf {
    SheetKey caption;
    int page;
};
// The first leaf leads to the same page as its group, so picking either the group or this leaf
// shows the record page.
const TreeLeaf kEncodeLeaves[] = {
    {K::camerasetwin_tab_record, CAMERAWIN_PAGE_RECORD},
    {K::camerasetwin_tab_sub, CAMERAWIN_PAGE_SUB},
    {K::camerasetwin_tab_capture, CAMERAWIN_PAGE_CAPTURE},
};

// A parent of 0 adds a top-level item. The page index goes into dwAddData, where
// gui_camerawin_tree_notify finds it. Returns the new item's handle.
intptr_t AddItem(HWND tree, intptr_t parent, const char* text, DWORD flags, const Bitmap* fold,
                 const Bitmap* unfold, int page) {
    TreeViewItemInfo info{};
    info.text = text;
    info.dwFlags = flags;
    info.bmp1 = fold;
    info.bmp2 = unfold;
    info.dwAddData = static_cast<DWORD_PTR>(page);
    return static_cast<intptr_t>(
        mg_SendMessage(tree, TREEVIEW_ADDITEM, static_cast<WPARAM>(parent), reinterpret_cast<LPARAM>(&info)));
}

// The ability record may be absent, in which case capture is not offered.
bool CaptureOffered() { return g_device_ability && (g_device_ability->storage_flags & kCaptureAbility); }

// The order of these calls gives each page its index and has to follow the CAMERAWIN_PAGE_ enum.
// The capture page is added even when its leaf is left out, and as the last one it shifts no other
// index.
void AddPages(HWND page, HWND tab) {
    const auto owner = reinterpret_cast<DWORD_PTR>(page);
    gui_sheet_add_page(tab, gui_ipc_list_page_def(), gui_sheet_cameraset_ipc_proc, owner);
    gui_sheet_add_page(tab, gui_displayset_page_def(), gui_sheet_cameraset_displayset_proc, owner);
    gui_sheet_add_page(tab, gui_privacy_page_def(), gui_sheet_privacyset_proc, owner);
    gui_sheet_add_page(tab, gui_encode_record_page_def(), gui_sheet_encodeset_record_proc, owner);
    gui_sheet_add_page(tab, gui_encode_sub_page_def(), gui_sheet_encodeset_sub_proc, owner);
    gui_sheet_add_page(tab, gui_capture_page_def(), gui_sheet_encodeset_pic_proc, owner);
}

// Shown, the page opens on the camera list with the tree focused.
void OnShow(HWND page) {
    const HWND tree = gui_sheet_ctrl(page, CAMERAWIN_TREE);
    if (!gui_window_valid(tree)) return;
    const char* caption = gui_res_caption_found(K::SECTION, K::camerasetwin_cameramset.name);
    // The item is looked up by its caption text, so this must be the same resource caption
    // gui_camerawin_create gave the first group.
    const intptr_t item =
        caption ? static_cast<intptr_t>(mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(caption)))
                : 0;
    // Set before the selection is sent: when the tree reports the change,
    // gui_camerawin_select_page finds the item already current and does not switch pages. The line
    // that activates index 0 does the switch instead.
    g_camerawin_cur_item = item;
    if (item) mg_SendNotifyMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(item), 0);
    gui_ctrl_send(page, CAMERAWIN_TAB, PROPSHEET_SETACTIVEINDEX, 0, 0);
    mg_SetActiveWindow(page);
    SetFocusChild(tree);
}

void OnRelease(HWND page) {
    // Clears the handle only if it still names this window, so a late release cannot wipe the
    // handle of a newer page.
    if (g_camerawin_page == page) g_camerawin_page = HWND_INVALID;
    gui_ipc_grid_clear(&g_ipc_pic_grid);
}

void OnInit(HWND page) {
    g_camerawin_page = page;
    gui_camerawin_create(page);
}

// With rows_by_step the controls are made when gui_camerawin_create calls gui_sheet_create_rows,
// after its caption check.
const SheetDef kSheet = SheetDef(K::win_camerawin, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_tree_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .load_bitmaps(gui_camerawin_load_res)
                            .create_controls(OnInit)
                            .on_show(OnShow)
                            .painted(BACK_NONE)  // the tree and the page sheet cover the page
                            .on_release(OnRelease).showpage_answer(0);

}  // namespace

LRESULT gui_sheet_camera_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

void gui_camerawin_load_res(void) {
    int gap, text, width, height;
    // The rectangle's four numbers are reused: x is the gap and y the text height, so they are
    // reordered for IpcTileGeometry. Without the resource the fallback is gap 20, width 284,
    // height 212 and text 54.
    if (gui_res_rect(K::SECTION, K::cameramanage_ipc_pic.name, &gap, &text, &width, &height))
        g_ipc_tile_geometry = IpcTileGeometry{gap, width, height, text};
    else
        g_ipc_tile_geometry = IpcTileGeometry{20, 284, 212, 54};
    gui_sheet_load_pictures(kSheet);
    gui_ipc_grid_clear(&g_ipc_pic_grid);
}

// Checks every group caption before making anything, so a missing one leaves the page without
// controls rather than with half a tree.
void gui_camerawin_create(HWND page) {
    for (const TreeGroup& g : kGroups)
        if (!gui_res_caption_found(g.caption.section, g.caption.name)) return;
    gui_sheet_create_rows(page);
    const HWND tree = gui_sheet_ctrl(page, CAMERAWIN_TREE);
    if (gui_window_valid(tree)) {
        SetNotificationCallback(tree, gui_camerawin_tree_notify);
        intptr_t encode = 0;
        for (const TreeGroup& g : kGroups) {
            // The camera list group has no fold flag; the other three groups get one.
            const DWORD flags = g.page == CAMERAWIN_PAGE_IPC ? 0 : TVIF_FOLD;
            // Overwritten on each pass; after the loop it holds the encoding group's handle, the
            // last in kGroups.
            encode = AddItem(tree, 0, gui_res_caption(g.caption.section, g.caption.name), flags,
                             &g_tree_bitmaps[g.fold], &g_tree_bitmaps[g.unfold], g.page);
        }
        for (const TreeLeaf& leaf : kEncodeLeaves) {
            // Without the capture ability there is no way to reach that page from the tree.
            if (leaf.page == CAMERAWIN_PAGE_CAPTURE && !CaptureOffered()) continue;
            const char* caption = gui_res_caption_found(leaf.caption.section, leaf.caption.name);
            // A leaf is skipped if its caption is missing or its group could not be added, as a
            // parent of 0 would put it at top level.
            if (caption && encode) AddItem(tree, encode, caption, 0, nullptr, nullptr, leaf.page);
        }
    }
    const HWND tab = gui_sheet_ctrl(page, CAMERAWIN_TAB);
    if (gui_window_valid(tab)) AddPages(page, tab);
}

// Comparing items and not indexes means that moving from the encoding group to its first leaf
// activates index 3 again. The discovery window is closed in either case, even when the item is
// unchanged.
void gui_camerawin_select_page(HWND tree, intptr_t item, int index) {
    if (item != g_camerawin_cur_item) {
        gui_ctrl_send(mg_GetParent(tree), CAMERAWIN_TAB, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
        g_camerawin_cur_item = item;
    }
    gui_trovwin_close();
}

void gui_camerawin_tree_notify(HWND tree, int, int code, DWORD_PTR data) {
    // Returns false when nothing is selected or the item's data cannot be read; a non-zero answer
    // from TREEVIEW_GETITEMINFO counts as failure.
    const auto selectCurrent = [tree]() -> bool {
        const auto item = static_cast<intptr_t>(mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0));
        if (!item) return false;
        TreeViewItemInfo info{};
        if (mg_SendMessage(tree, TREEVIEW_GETITEMINFO, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)) != 0)
            return false;
        gui_camerawin_select_page(tree, item, static_cast<int>(info.dwAddData));
        return true;
    };
    if (code == TREEVIEW_N_SELCHANGED) {
        if (!selectCurrent()) return;
        // Activating a page can move the focus, so it is given back to the tree to let the keys go
        // on walking the items.
        mg_SetActiveWindow(mg_GetParent(tree));
        SetFocusChild(tree);
    } else if (code == TREEVIEW_N_EDGE && data == 0) {
        // At this edge the selected item's page is shown again if needed, without touching the
        // focus.
        selectCurrent();
    } else if (code == TREEVIEW_N_EDGE && data == 1) {
        if (!gui_window_valid(g_topbar_page)) return;
        mg_SetActiveWindow(g_topbar_page);
        // Leaves the tree for the top bar, landing on the button of page 4, this page's own.
        gui_ctrl_focus(g_topbar_page, TOPBAR_PAGE_BUTTON + 4);
    }
}

int gui_camerawin_page_key_proc(HWND page, int key) { return gui_sheet_page_key_proc(page, key, CAMERAWIN_TREE); }
