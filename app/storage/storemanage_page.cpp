// The storage management page: its tree of items, its property sheet of
// eight pages, the tree's walk and the storage pages' shared key handler.
#include "app/storage/storemanage_page.h"

#include <cstdio>

#include "app/frame/top_bar.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/hint_box.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_widgets.h"
#include "app/storage/capture_schedule_page.h"
#include "app/storage/diskmode_page.h"
#include "app/storage/layout_keys.h"
#include "app/storage/raid_adapter_page.h"
#include "app/storage/raid_array_page.h"
#include "app/storage/raid_disk_page.h"
#include "app/storage/record_schedule_page.h"
#include "app/storage/storedev_page.h"
#include "app/storage/storemode_page.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "dc.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

// Keeps a tree of items and a property sheet, both children of one page, in step in both
// directions. A tree selection reaches gui_sheet_storemanage_tree_notify, which turns the item's
// data into a sheet index and activates that page; a page change reported by the sheet reaches
// FollowShownPage, which moves the tree's selection. Both paths and the show share
// g_storemanage_cur_item and g_storemanage_fresh_page, the second keeping one path from setting
// off the other. The tree must be filled before the show, since AddItems sets the
// g_storemanage_raid_off that Offered reads.
uintptr_t g_storemanage_cur_item;
int g_storemanage_raid_off;
Bitmap g_storemanage_tree_bitmaps[STOREMANAGE_TREE_BITMAPS];

namespace {

using K = layout::storemanagewin;

constexpr int kRefusedPermission = -129;
constexpr uint32_t kCaptureScheduleBit = 1u << 24;  // storage flags: captures on a schedule
constexpr uint32_t kRaidWordNoCapture = 3;          // first byte of the RAID word that rules capture out
constexpr int kStorageButton = TOPBAR_PAGE_BUTTON + 5;

// The tree's top-level items in order, and the RAID group's children.
const SheetKey kItems[6] = {K::store_recordplan, K::store_captureplan, K::store_device,
                            K::store_array,      K::store_storemode,   K::store_advance};
// Positions in kItems, not page indexes: AddItems compares them with its row number, so they have
// to move when the table's rows do.
constexpr int kCaptureItem = 1, kRaidItem = 3;
const SheetKey kRaidChildren[3] = {K::store_tab_hdd, K::store_tab_array, K::store_tab_adapt};
// The key of each page's item.
const SheetKey kPageItems[STOREMANAGE_PAGES] = {K::store_recordplan, K::store_captureplan, K::store_device,
                                                K::store_tab_hdd,    K::store_tab_array,   K::store_tab_adapt,
                                                K::store_storemode,  K::store_advance};

// Pairs of normal and selected picture, in the row order of kItems: AddItem finds row n's pair at
// 2n and 2n + 1.
const SheetPicture kPictureKeys[STOREMANAGE_TREE_BITMAPS] = {
    K::recordplan_bmp, K::recordplan_sel_bmp, K::captureplan_bmp, K::captureplan_sel_bmp,
    K::device_bmp,     K::device_sel_bmp,     K::array_bmp,       K::array_sel_bmp,
    K::storemode_bmp,  K::storemode_sel_bmp,  K::advance_bmp,     K::advance_sel_bmp,
};

const SheetCtrl kRows[] = {
    gui_field(K::treeview, STOREMANAGE_TREE, "TreeView", ST_TREE_ICONS, EX_NONE),
    {K::storemanagewin_tab, STOREMANAGE_SHEET, "propsheet", ST_TABS, EX_NONE},
};

struct PageRow {
    const SheetDef* def;
    WNDPROC proc;
};
// The cases must agree with StoremanagePage, since the page added at an index is the one the
// tree's data opens. The default serves STOREMANAGE_ADVANCE and would also take an index out of
// range.
PageRow PageOf(int index) {
    switch (index) {
        case STOREMANAGE_RECORD: return {&gui_schedulewin_record_sheet(), gui_sheet_scheduleset_record_proc};
        case STOREMANAGE_CAPTURE: return {&gui_schedulewin_capture_sheet(), gui_sheet_scheduleset_capture_proc};
        case STOREMANAGE_DEVICE: return {&g_storedev_sheet, gui_sheet_storedev_proc};
        case STOREMANAGE_RAID_DISKS: return {&g_raid_disk_sheet, gui_sheet_raidset_hdd_proc};
        case STOREMANAGE_RAID_ARRAYS: return {&g_raid_array_sheet, gui_sheet_raidset_array_proc};
        case STOREMANAGE_RAID_ADAPTER: return {&g_raid_adapter_sheet, gui_sheet_raidset_adapter_proc};
        case STOREMANAGE_STOREMODE: return {&g_storemode_sheet, gui_sheet_disk_advance_proc};
        default: return {&g_diskmode_sheet, gui_sheet_diskmode_proc};
    }
}

HWND Child(HWND parent, int id) { return gui_sheet_ctrl(parent, id); }

// Answers 0 for a tree that is gone, which the callers read as "no item" after a find or a
// selection query.
LRESULT ToTree(HWND tree, UINT message, WPARAM wParam, LPARAM lParam = 0) {
    return gui_window_valid(tree) ? mg_SendMessage(tree, message, wParam, lParam) : 0;
}

// Queued: the tree may be inside its own notification when asked. True
// when it was queued.
bool QueueSelect(HWND tree, uintptr_t item) {
    if (!gui_window_valid(tree) || !item) return false;
    mg_SendNotifyMessage(tree, TREEVIEW_SETSELECTED, item, 0);
    return true;
}

// The page a show has just opened while it queued the selection of its
// item (-1: none): that selection, when it comes, finds the page already
// open and fresh, and does not open it a second time.
int g_storemanage_fresh_page = -1;

uint32_t RaidWord() {
    // Starts at 0, so a query that writes nothing does not read as the mode that rules capture
    // out.
    uint32_t word = 0;
    sc_get_raid_cfg(&word);
    return word;
}

// Asks whether disk arrays are on; a failed query counts as off.
bool RaidEnabled() {
    int32_t enabled = 0;
    if (sc_raid_get_enable(&enabled) != 0) {
        std::printf("****************get raid cfg fail****************\n");
        enabled = 0;
    }
    if (!enabled) {
        std::printf("****************get raid cfg ok, raid is disable****************\n");
        return false;
    }
    std::printf("****************get raid cfg ok, raid is enable****************\n");
    return true;
}

uintptr_t AddItem(HWND tree, uintptr_t parent, const char* caption, DWORD flags, DWORD_PTR data, int picture) {
    TreeViewItemInfo info{};
    info.text = caption;
    info.dwFlags = flags;
    info.dwAddData = data;
    // A RAID child passes -1 and keeps both picture pointers null. Row 2, the device, takes
    // picture 5 as selected and 4 as normal.
    if (picture >= 0) {
        info.bmp1 = &g_storemanage_tree_bitmaps[2 * picture + 1];  // selected first
        info.bmp2 = &g_storemanage_tree_bitmaps[2 * picture];
    }
    return static_cast<uintptr_t>(ToTree(tree, TREEVIEW_ADDITEM, parent, reinterpret_cast<LPARAM>(&info)));
}

void AddItems(HWND tree) {
    // Counts pages, not rows: the record plan gets 0, capture 1, the device 2, the RAID children 3
    // to 5, the storage mode 6 and the last item 7. An item's data is STOREMANAGE_NODE_DATA plus
    // this number.
    int counter = 0;
    for (int n = 0; n < 6; n++) {
        const SheetKey& key = kItems[n];
        const DWORD flags = n == 0 ? 0 : TVIF_FOLD;
        if (n == kCaptureItem) {
            if (gui_sheet_storemanage_capture_offered())
                AddItem(tree, 0, gui_res_caption(key.section, key.name), flags, STOREMANAGE_NODE_DATA + counter, n);
            // Advances even when the item is left out. Otherwise the device item would carry 20487
            // instead of 20488 and open the capture page.
            counter++;
            continue;
        }
        if (n == kRaidItem) {
            if (!RaidEnabled()) {
                g_storemanage_raid_off = 1;
                // Steps over the three RAID pages, so the storage mode item still gets 20486 + 6 =
                // 20492.
                counter += 3;
                continue;
            }
            // The group's data, 20489, equals 20486 + 3, so choosing the group itself opens the
            // RAID disks page, as its first child does.
            const uintptr_t group =
                AddItem(tree, 0, gui_res_caption(key.section, key.name), flags, STOREMANAGE_RAID_DATA, n);
            for (const SheetKey& child : kRaidChildren) {
                const char* caption = gui_res_caption_found(child.section, child.name);
                // A child without a caption, or without a group to hang from, is left out, but its
                // page number is still used up below.
                if (caption && group) AddItem(tree, group, caption, TVIF_FOLD, STOREMANAGE_NODE_DATA + counter, -1);
                counter++;
            }
            continue;
        }
        AddItem(tree, 0, gui_res_caption(key.section, key.name), flags, STOREMANAGE_NODE_DATA + counter, n);
        counter++;
    }
}

void gui_sheet_storemanage_create(HWND page) {
    const HWND tree = Child(page, STOREMANAGE_TREE);
    const HWND sheet = Child(page, STOREMANAGE_SHEET);
    // The six top-level entries are checked before anything is attached. One missing entry
    // destroys both controls, so the page is left without tree and sheet rather than with half of
    // them. The RAID children are not checked here.
    for (const SheetKey& key : kItems) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(key.section, key.name, &info)) {
            std::printf(" LoadControlElements %s err!!! \n", key.name);
            if (gui_window_valid(tree)) mg_DestroyWindow(tree);
            if (gui_window_valid(sheet)) mg_DestroyWindow(sheet);
            return;
        }
    }
    if (gui_window_valid(tree)) {
        SetNotificationCallback(tree, gui_sheet_storemanage_tree_notify);
        AddItems(tree);
    }
    // The two controls are independent: a missing tree does not keep the pages from being added,
    // and a missing sheet leaves the tree filled.
    if (!gui_window_valid(sheet)) return;
    const auto self = reinterpret_cast<DWORD_PTR>(page);
    // The order of adding fixes each page's index in the sheet, so no index may be skipped for a
    // page that is not offered.
    for (int index = 0; index < STOREMANAGE_PAGES; index++) {
        const PageRow row = PageOf(index);
        gui_sheet_add_page(sheet, *row.def, row.proc, self);
    }
}

// Capture is asked afresh at each call, while the RAID answer is the one found when the tree was
// filled; before that the flag is 0 and the RAID pages count as offered.
bool Offered(int index) {
    if (index == STOREMANAGE_CAPTURE) return gui_sheet_storemanage_capture_offered() != 0;
    if (index >= STOREMANAGE_RAID_DISKS && index <= STOREMANAGE_RAID_ADAPTER) return g_storemanage_raid_off != 1;
    return true;
}

// Each show reopens the first offered page, its item selected.
void gui_sheet_storemanage_show(HWND page) {
    RaidWord();
    int index = 0;
    while (index < STOREMANAGE_PAGES && !Offered(index)) index++;
    if (index == STOREMANAGE_PAGES) return;
    const HWND tree = Child(page, STOREMANAGE_TREE);
    const SheetKey& key = kPageItems[index];
    // The item is looked up by its caption, so this must be the same resource text that AddItems
    // gave it.
    const auto item = static_cast<uintptr_t>(
        ToTree(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(gui_res_caption(key.section, key.name))));
    // When the lookup fails, the item chosen earlier stays current and is the one queued next.
    if (item) g_storemanage_cur_item = item;
    const bool queued = QueueSelect(tree, g_storemanage_cur_item);
    const HWND sheet = Child(page, STOREMANAGE_SHEET);
    if (gui_window_valid(sheet)) mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
    // Set after the page is activated, because the sheet's notice of that change can run
    // FollowShownPage, which resets the mark to -1. Without a found item the queued selection
    // belongs to an older item, perhaps of another page, so nothing is marked.
    g_storemanage_fresh_page = queued && item ? index : -1;
}

// The page colour; not where the sheet's open page shows: each of the
// storage pages fills its area at once as it is erased next. (A DC given by
// the caller is painted whole: no erase of the page follows then.)
void EraseBackground(HWND page, HDC hdc, const Rect* rect) {
    const bool own = !hdc;
    if (own) hdc = GetClientDC(page);
    if (!hdc) return;
    if (rect) IncludeClipRect(hdc, rect);
    const HWND sheet = Child(page, STOREMANAGE_SHEET);
    Rect covered;
    if (own && gui_window_valid(sheet) &&
        gui_shown_sheet_page_area(page, sheet, static_cast<int>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0)),
                                  &covered))
        mg_ExcludeClipRect(hdc, &covered);
    // No rectangle is passed: the clipping set above already limits the painting.
    gui_sheet_page_paint_bk(hdc, nullptr, page);
    if (own) mg_ReleaseDC(hdc);
}

// The tree's selection follows the page shown, however it came to show:
// an item other than the shown page's is moved to that page's, which is
// open already and is not opened again.
void FollowShownPage(HWND page, int) {
    const HWND tree = Child(page, STOREMANAGE_TREE);
    const HWND sheet = Child(page, STOREMANAGE_SHEET);
    if (!gui_window_valid(tree) || !gui_window_valid(sheet)) return;
    const auto shown = static_cast<int>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0));
    const auto selected = static_cast<uintptr_t>(ToTree(tree, TREEVIEW_GETSELECTED, 0));
    // The range check protects the kPageItems lookup below; with nothing selected, the tree is
    // left alone.
    if (shown < 0 || shown >= STOREMANAGE_PAGES || !selected) return;
    TreeViewItemInfo info{};
    ToTree(tree, TREEVIEW_GETITEMINFO, selected, reinterpret_cast<LPARAM>(&info));
    // Ends the round trip of a tree choice, whose item already matches the page it opened. The
    // RAID group matches page 3 too, so it keeps its selection.
    if (info.dwAddData == STOREMANAGE_NODE_DATA + static_cast<DWORD_PTR>(shown)) return;
    const SheetKey& key = kPageItems[shown];
    const auto item = static_cast<uintptr_t>(
        ToTree(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(gui_res_caption(key.section, key.name))));
    // A page whose item was left out of the tree leaves the selection where it is.
    if (!item) return;
    // The selection is sent, not queued, so a notification raised inside that call finds this mark
    // and SelectPage does not activate the page again. The reset afterwards covers a call that
    // raised none.
    g_storemanage_fresh_page = shown;
    ToTree(tree, TREEVIEW_SETSELECTED, item);
    g_storemanage_fresh_page = -1;
}

const SheetCommand kCommands[] = {
    {STOREMANAGE_SHEET, PROPSHEET_N_ACTIVECHANGED, FollowShownPage},
};

// Declared ahead because the loader needs the sheet and the sheet's definition names the loader.
extern const SheetDef kSheet;
void gui_sheet_storemanage_load_bitmaps(void) { gui_sheet_load_pictures(kSheet); }

const SheetDef kSheet = SheetDef(K::storemanagewin_tab, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_storemanage_tree_bitmaps)
                            .load_bitmaps(gui_sheet_storemanage_load_bitmaps)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(gui_sheet_storemanage_create)
                            .on_show(gui_sheet_storemanage_show)
                            .on_erase(EraseBackground)
                            .answers_showpage();

// Puts the selection back on the last accepted item, then shows the hint over the page. Before any
// item was accepted the current item is 0, and QueueSelect does nothing.
void Refuse(HWND tree, int code) {
    QueueSelect(tree, g_storemanage_cur_item);
    gui_access_err_hint(mg_GetParent(tree), code, nullptr);
}

bool ItemData(DWORD_PTR data) {
    // Accepts 20486 to 20493, which includes the RAID group's 20489. It has to hold before the
    // data is turned into an index by subtraction.
    return data >= STOREMANAGE_NODE_DATA && data < STOREMANAGE_NODE_DATA + STOREMANAGE_PAGES;
}

}  // namespace

LRESULT gui_sheet_storemanage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

int gui_sheet_storemanage_item_check(int) { return 0; }

// As the check above answers 0 for every index, this returns 0 on its first pass. Were all pages
// refused, the first code met would be returned.
int gui_sheet_storemanage_first_item(void) {
    int first = 0;
    for (int index = 0; index < STOREMANAGE_PAGES; index++) {
        const int code = gui_sheet_storemanage_item_check(index);
        if (code == 0) return index;
        if (!first) first = code;
    }
    return first ? first : kRefusedPermission;
}

int gui_sheet_storemanage_capture_offered(void) {
    const bool ability = g_device_ability && (g_device_ability->storage_flags & kCaptureScheduleBit);
    // Only the low byte decides: a word of 0x0103 rules capture out, 0x0301 does not. The word is
    // not read at all when the device lacks the ability.
    return ability && (RaidWord() & 0xFFu) != kRaidWordNoCapture ? 1 : 0;
}

namespace {

// Opens the page of data's item, unless it is `fresh`: open already, just
// opened by the page's show.
void SelectPage(HWND tree, DWORD_PTR data, uintptr_t item, int fresh) {
    if (!gui_window_valid(tree)) return;
    const HWND sheet = Child(mg_GetParent(tree), STOREMANAGE_SHEET);
    const auto index = static_cast<int>(data - STOREMANAGE_NODE_DATA);
    // A fresh page is skipped only while the sheet still shows it; if another page has come up
    // since, it is activated after all. A fresh of -1 matches no valid index, so the activation is
    // then sent.
    if (gui_window_valid(sheet) && (index != fresh || mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) != index))
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index), 0);
    g_storemanage_cur_item = item;
}

}  // namespace

// Does no range check: data must be one that ItemData accepts. The page is activated even when it
// is already open.
void gui_sheet_storemanage_select_page(HWND tree, DWORD_PTR data, uintptr_t item) { SelectPage(tree, data, item, -1); }

// Handles a selection and two ways of leaving the tree: data 1 moves the focus to the top bar,
// data 0 enters the selected item. Other notifications end without effect and leave the fresh mark
// alone.
void gui_sheet_storemanage_tree_notify(HWND tree, int, int code, DWORD_PTR data) {
    const HWND page = mg_GetParent(tree);
    // The first selection the tree reports after a show (its queued one)
    // finds that show's page fresh; any later one opens its page.
    const bool selected = code == TREEVIEW_N_SELECTED || code == TREEVIEW_N_LEAVE;
    const int fresh = selected ? g_storemanage_fresh_page : -1;
    if (selected) g_storemanage_fresh_page = -1;
    if (code == TREEVIEW_N_LEAVE && data == 1) {
        mg_SetActiveWindow(g_topbar_page_hwnd);
        const HWND button = Child(g_topbar_page_hwnd, kStorageButton);
        if (gui_window_valid(button)) SetFocusChild(button);
        return;
    }
    if (code != TREEVIEW_N_SELECTED && !(code == TREEVIEW_N_LEAVE && data == 0)) return;
    // The item is asked from the tree, because data tells only how the tree was left.
    const auto item = static_cast<uintptr_t>(ToTree(tree, TREEVIEW_GETSELECTED, 0));
    if (!item) return;
    TreeViewItemInfo info{};
    ToTree(tree, TREEVIEW_GETITEMINFO, item, reinterpret_cast<LPARAM>(&info));
    if (!ItemData(info.dwAddData)) {
        Refuse(tree, kRefusedPermission);
        return;
    }
    if (code == TREEVIEW_N_SELECTED) {
        SelectPage(tree, info.dwAddData, item, fresh);
        // The focus goes back to the tree after the page opens, so the keyboard stays there.
        // Entering an item by leaving the tree does not do this.
        mg_SetActiveWindow(page);
        SetFocusChild(tree);
        return;
    }
    // Only this path asks the item check; a plain selection opens its page without it.
    const int refused = gui_sheet_storemanage_item_check(static_cast<int>(info.dwAddData - STOREMANAGE_NODE_DATA));
    if (refused) {
        Refuse(tree, refused);
        return;
    }
    gui_sheet_storemanage_select_page(tree, info.dwAddData, item);
}

int gui_storemanage_page_key_proc(HWND page, int key) { return gui_sheet_page_key_proc(page, key, STOREMANAGE_TREE); }

void gui_storeadvance_paint_bk(HWND window, HDC hdc, const Rect* rect) { gui_sheet_page_paint_bk(hdc, rect, window); }
