// The disk information page.
#include "app/maintenance/info_disk_page.h"

#include <cstdio>
#include <iterator>

#include "app/disks/disk_pages.h"
#include "app/kit/list_columns.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "backend/sc_interface.h"

namespace {

using K = layout::systemmaintenance_sysinfo_hdd;

// Lists the device's disks with their sizes and shows the sums of capacity and free space above or
// beside them as two texts. Each show reads the disk list, rebuilds the rows, writes the totals
// and enters the page in g_disk_notify_page. While it is shown, a disk message either rebuilds
// everything or rewrites one row, in both cases from a newly read list. Hiding the page takes it
// out of g_disk_notify_page again, and releasing it does so if it is still entered there.
constexpr int kTextStride = 128;  // gui_listview_fill_rows' texts
// The values index the column definitions, the block of row texts and the cells of a single-row
// update, so a new column must take the same place here and in kColumns, before kColumnCount.
enum { kColNo, kColStatus, kColSize, kColFree, kColAttr, kColType, kColGroup, kColumnCount };

const SheetCtrl kRows[] = {
    // Two plain texts and their captions, each at its own key.
    gui_title_style(gui_labelled_row(K::hdd_total_static, SYSINFO_HDD_TOTAL_TITLE,
                                     gui_field(K::hdd_total, SYSINFO_HDD_TOTAL, "static", ST_TEXT, EX_FRAME)),
                    ST_TEXT, EX_FRAME),
    gui_title_style(gui_labelled_row(K::hdd_free_static, SYSINFO_HDD_FREE_TITLE,
                                     gui_field(K::hdd_free, SYSINFO_HDD_FREE, "static", ST_TEXT_NOFRAME, EX_FRAME)),
                    ST_TEXT, EX_FRAME),
    gui_field(K::hdd_status, SYSINFO_HDD_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
};
const ListColumnDef kColumns[kColumnCount] = {
    {"list_hddno", 0, nullptr},   {"list_hddstatus", 0, nullptr}, {"list_hddsize", 0, nullptr},
    {"list_hddfree", 0, nullptr}, {"list_hddattr", 0, nullptr},   {"list_hddtype", 0, nullptr},
    {"list_hddgroup", 0, nullptr},
};

void CreateColumns(HWND page) {
    gui_listview_add_columns(kColumns, page, SYSINFO_HDD_LIST, K::SECTION, kColumnCount);
}

// Both sums are in MB, the unit named to gui_size_to_text, as are the sizes in the rows.
void WriteTotals(HWND page, uint64_t total, uint64_t free) {
    char text[16];
    gui_size_to_text(text, sizeof text, total, "MB");
    gui_ctrl_set_text(page, SYSINFO_HDD_TOTAL, text);
    gui_size_to_text(text, sizeof text, free, "MB");
    gui_ctrl_set_text(page, SYSINFO_HDD_FREE, text);
}

int ReadList(DiskList* list) {
    *list = DiskList{};
    int count = sc_get_hd_list(list);
    // Keeps the callers' loops inside the disk array when more disks are reported than it can
    // hold. A negative answer is passed on as it is, and the callers turn it into 0 rows before
    // they walk the entries.
    if (count > DISK_LIST_MAX) count = DISK_LIST_MAX;
    return count;
}

void OnShow(HWND page) { gui_sysinfo_hdd_load(page); }
void OnHide(HWND) { g_disk_notify_page = HWND_INVALID; }
void OnRelease(HWND page) {
    // By the time this page is released another one may have entered itself, and that entry must
    // stay. Only the page's own is cleared.
    if (g_disk_notify_page == page) g_disk_notify_page = HWND_INVALID;
}

LRESULT OnDiskNotify(HWND page, WPARAM wParam, LPARAM lParam) {
    // wParam carries the disk's number and lParam the flag that asks for a whole rebuild.
    gui_sysinfo_hdd_on_disk_notify(page, static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}
const SheetMessage kMessages[] = {{MSG_DISK_NOTIFY, OnDiskNotify}};

}  // namespace

const SheetDef g_sysinfo_hdd_sheet = SheetDef(layout::systemmaintenancewin::tab_systeminfo_hdd, SHEET_PAGE, SHEET_AT_LAYOUT)
                                         .painted(BACK_PAGE)
                                         .page_keys()
                                         .rows(kRows)
                                         .messages(kMessages)
                                         .create_controls(CreateColumns)
                                         .on_show(OnShow)
                                         .on_hide(OnHide)
                                         .on_release(OnRelease)
                                         .showpage_answer(0);

LRESULT gui_sysinfo_hdd_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysinfo_hdd_sheet, page, message, wParam, lParam);
}

void gui_sysinfo_hdd_fill_rows(uint64_t* total, uint64_t* free, HWND page, int count, const DiskEntry* entries) {
    *total = 0;
    *free = 0;
    const HWND list = gui_sheet_ctrl(page, SYSINFO_HDD_LIST);
    // The list is tested here and again for every row, rather than left early, so the sums are
    // still worked out for the caller when there is no list.
    if (gui_window_valid(list)) mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    char texts[kColumnCount][kTextStride];
    for (int i = 0; i < count; i++) {
        const DiskEntry& disk = entries[i];
        std::snprintf(texts[kColNo], kTextStride, "%d", gui_disk_number(disk));
        // The status column is given an empty text on purpose of the row block: all seven texts
        // are handed over together, so each one has to be set.
        texts[kColStatus][0] = '\0';
        gui_size_to_text(texts[kColSize], kTextStride, disk.capacity, "MB");
        gui_size_to_text(texts[kColFree], kTextStride, disk.free, "MB");
        gui_option_caption(g_disk_attr_table, DISK_ATTR_ROWS, OPTION_CAPTION_SECTION, gui_disk_attr(disk), texts[kColAttr],
                           kTextStride);
        gui_option_caption(g_disk_type_table, DISK_TYPE_ROWS, OPTION_CAPTION_SECTION, static_cast<int>(disk.type),
                           texts[kColType], kTextStride);
        // The group is shown as its plain number, while attribute and type go through option
        // tables to become captions.
        std::snprintf(texts[kColGroup], kTextStride, "%d", disk.group);
        *total += disk.capacity;
        *free += disk.free;
        if (gui_window_valid(list)) gui_listview_fill_rows(list, i, kColumnCount, &texts[0][0]);
    }
}

void gui_sysinfo_hdd_load(HWND page) {
    DiskList disks;
    const int count = ReadList(&disks);
    uint64_t total = 0, free = 0;
    // A failed read counts as no disks: the list is emptied and both totals become 0.
    gui_sysinfo_hdd_fill_rows(&total, &free, page, count < 0 ? 0 : count, disks.disk);
    WriteTotals(page, total, free);
    // Entered after the rows exist, so a single-row update has rows to work on. OnHide undoes it.
    g_disk_notify_page = page;
}

void gui_sysinfo_hdd_on_disk_notify(HWND page, int diskNo, int whole) {
    DiskList disks;
    const int count = ReadList(&disks);
    // Just the value 1 means the whole list; with other values diskNo picks the one disk to
    // update.
    if (whole == 1) {
        uint64_t total = 0, free = 0;
        gui_sysinfo_hdd_fill_rows(&total, &free, page, count < 0 ? 0 : count, disks.disk);
        WriteTotals(page, total, free);
        return;
    }
    // The position in the newly read list also serves as the row's position, which holds because
    // the rows were added in the order of the entries. A number that is not in the list changes
    // nothing.
    const int index = gui_disk_index_by_no(disks.disk, count < 0 ? 0 : count, diskNo);
    if (index < 0) return;
    const HWND list = gui_sheet_ctrl(page, SYSINFO_HDD_LIST);
    if (!gui_window_valid(list)) return;
    const LRESULT row = mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(index), 0);
    if (row) gui_sysinfo_hdd_update_row(page, index, row, count, disks.disk);
}

void gui_sysinfo_hdd_update_row(HWND page, int index, LRESULT row, int count, const DiskEntry* entries) {
    uint64_t total = 0, free = 0;
    // The totals cover all the disks, not just the changed one: if disks of 1000 and 2000 MB are
    // listed and the second now reports 1500, the total becomes 2500.
    for (int i = 0; i < count; i++) {
        total += entries[i].capacity;
        free += entries[i].free;
    }
    const HWND list = gui_sheet_ctrl(page, SYSINFO_HDD_LIST);
    // index must be below count and belong to these same entries, as it picks both the disk and
    // the row number for the cells.
    const DiskEntry& disk = entries[index];
    char text[64];
    // Left empty as in a full rebuild, so an updated row looks like its neighbours. The number,
    // attribute, type and group cells are not touched.
    gui_listview_fill_cell(list, row, index, kColStatus, "", nullptr);
    gui_size_to_text(text, sizeof text, disk.capacity, "MB");
    gui_listview_fill_cell(list, row, index, kColSize, text, nullptr);
    gui_size_to_text(text, sizeof text, disk.free, "MB");
    gui_listview_fill_cell(list, row, index, kColFree, text, nullptr);
    // A disk being formatted reports sizes that are not yet its own.
    if (disk.state != DISK_STATE_FORMATTING) WriteTotals(page, total, free);
}
