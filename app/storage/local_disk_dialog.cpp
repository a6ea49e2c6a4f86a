// The local disk settings dialog.
#include "app/storage/local_disk_dialog.h"

#include <cstddef>
#include <cstdio>

#include "app/disks/disk_pages.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/storage/layout_keys.h"
#include "app/storage/storedev_page.h"
#include "backend/sc_interface.h"
#include "dc.h"
#include "message.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Lets the user change one disk's access attribute and group, starting from a list index that the
// opener passes in. The index is kept in a file-level global, and the hooks look the disk up again
// through it in the storage page's shared list. ReadForm turns the disk entry into check flags,
// the bindings tie those flags to the buttons, and validation followed by WriteForm takes them to
// the back end. The index has to be set before the controls are created, because the choice of
// controls depends on the disk.
int32_t g_localhd_index = -1;
HWND g_localhd_owner = HWND_INVALID;

namespace {

using K = layout::disk_localhdset;

constexpr int kAnswerNo = 7;
// Both codes are non-zero, so either one stops the store; they differ because OnApply reacts to a
// declined group change but not to a redundancy refusal.
constexpr int kRedundantRefused = -1;
constexpr int kGroupDeclined = -2;
const OptionRow kRedundError[] = {{"redunderror", kRedundantRefused}};

// The dialog's working copy: one word per button, checked or not.
struct LocalDiskForm {
    int32_t rw, readonly, redundant;
    int32_t group[LOCALHD_GROUPS];
};
// One shared copy serves the whole dialog: ReadForm and WriteForm are bound to it, and the
// validation reads it directly.
LocalDiskForm g_localhd_form;
// Why the last store stopped before the back end (0: it did not).
int g_localhd_refusal;

// Gives the byte position of one element of the group array, which the bindings need as a
// constant. Three 4-byte words come first, so GroupField(3), the button of group 4, lies at 12 + 4
// * 3 = 24.
constexpr SheetField GroupField(int i) {
    return SheetField{static_cast<uint32_t>(offsetof(LocalDiskForm, group) + sizeof(int32_t) * i), sizeof(int32_t),
                      FIELD_I32};
}

const SheetBinding kFields[] = {
    {LOCALHD_RW, SHEET_FIELD(LocalDiskForm, rw), SHOW_CHECK},
    {LOCALHD_READONLY, SHEET_FIELD(LocalDiskForm, readonly), SHOW_CHECK},
    {LOCALHD_REDUNDANT, SHEET_FIELD(LocalDiskForm, redundant), SHOW_CHECK},
    {LOCALHD_GROUP_FIRST + 0, GroupField(0), SHOW_CHECK},   {LOCALHD_GROUP_FIRST + 1, GroupField(1), SHOW_CHECK},
    {LOCALHD_GROUP_FIRST + 2, GroupField(2), SHOW_CHECK},   {LOCALHD_GROUP_FIRST + 3, GroupField(3), SHOW_CHECK},
    {LOCALHD_GROUP_FIRST + 4, GroupField(4), SHOW_CHECK},   {LOCALHD_GROUP_FIRST + 5, GroupField(5), SHOW_CHECK},
    {LOCALHD_GROUP_FIRST + 6, GroupField(6), SHOW_CHECK},   {LOCALHD_GROUP_FIRST + 7, GroupField(7), SHOW_CHECK},
    {LOCALHD_GROUP_FIRST + 8, GroupField(8), SHOW_CHECK},   {LOCALHD_GROUP_FIRST + 9, GroupField(9), SHOW_CHECK},
    {LOCALHD_GROUP_FIRST + 10, GroupField(10), SHOW_CHECK}, {LOCALHD_GROUP_FIRST + 11, GroupField(11), SHOW_CHECK},
    {LOCALHD_GROUP_FIRST + 12, GroupField(12), SHOW_CHECK}, {LOCALHD_GROUP_FIRST + 13, GroupField(13), SHOW_CHECK},
    {LOCALHD_GROUP_FIRST + 14, GroupField(14), SHOW_CHECK}, {LOCALHD_GROUP_FIRST + 15, GroupField(15), SHOW_CHECK},
};

// The redundancy button and the group buttons are absent here because gui_localhdset_create makes
// them itself.
const SheetCtrl kRows[] = {
    {K::diskno_title, LOCALHD_DISKNO_TITLE, "static", ST_TEXT, EX_FRAME},
    gui_field(K::diskno, LOCALHD_DISKNO, "static", ST_TEXT, EX_FRAME),
    {K::diskattr, LOCALHD_ATTR_TITLE, "static", ST_TEXT, EX_FRAME},
    {K::attr_rw, LOCALHD_RW, "button", ST_CHECK_RADIO, EX_FRAME},
    {K::attr_readonly, LOCALHD_READONLY, "button", ST_CHECK_RADIO, EX_FRAMED},
    {K::group, LOCALHD_GROUP_TITLE, "static", ST_TEXT_LINE_NOTIFY, EX_FRAME},
    {K::capacity_title, LOCALHD_CAPACITY_TITLE, "static", ST_TEXT, EX_FRAME},
    gui_field(K::capacity, LOCALHD_CAPACITY, "static", ST_TEXT, EX_FRAME),
    {K::apply, LOCALHD_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::ok, LOCALHD_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, LOCALHD_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};
// Made by the create step: only where redundancy is offered.
const SheetCtrl kRedundantRow = {K::attr_redundant, LOCALHD_REDUNDANT, "button", ST_CHECK_RADIO, EX_FRAMED};
// The sixteen group buttons: the key's rectangle is the first cell of two rows of eight.
const SheetCtrl kGroupRow = {K::disk_group_radio, LOCALHD_GROUP_FIRST, "button", ST_CHECK_RADIO, EX_FRAME};

// Returns a pointer into the page's list, or null when the index is outside it. A negative count
// also gives null, since an index of 0 or more is then never below it.
const DiskEntry* Disk() {
    if (g_localhd_index < 0 || g_localhd_index >= g_storedev_disk_count) return nullptr;
    return &g_storedev_disklist.disk[g_localhd_index];
}

// Redundancy disks are offered by the device, for a listed disk that is not virtual.
bool RedundancyOffered() {
    const DiskEntry* disk = Disk();
    return sc_get_hd_redundancy_abi() == 1 && g_storedev_disk_count >= 0 && disk && disk->type != DISK_TYPE_VD;
}

// Clears the form first, so a missing disk leaves all flags at zero along with the -1 result.
int ReadForm(LocalDiskForm* form) {
    *form = LocalDiskForm{};
    const DiskEntry* disk = Disk();
    if (!disk) return -1;
    // Read-only wins over redundancy here, as the disk was set.
    if (disk->read_only) form->readonly = 1;
    else if (disk->redundant) form->redundant = 1;
    else form->rw = 1;
    // Groups count from 1 and the array from 0: group 5 sets group[4]. A group outside 1..16
    // checks no button, and ChosenGroup then hands the disk's own number back unchanged.
    if (disk->group >= 1 && disk->group <= LOCALHD_GROUPS) form->group[disk->group - 1] = 1;
    return 0;
}

// The chosen group: the first checked one, else the disk's own.
int ChosenGroup(const LocalDiskForm& form, const DiskEntry& disk) {
    for (int g = 0; g < LOCALHD_GROUPS; g++)
        if (form.group[g]) return g + 1;
    return disk.group;
}

// Sends the attribute as two flags, where both at 0 mean read/write; a set rw word therefore
// overrides the other two. Redundancy is tested again here, so the flag stays 0 for a disk that is
// not offered it. The back end is given the disk's number, not its list index, and its result is
// returned.
int WriteForm(const LocalDiskForm* form) {
    const DiskEntry* disk = Disk();
    if (!disk) return -1;
    const int redundant = RedundancyOffered() && form->redundant && !form->rw ? 1 : 0;
    const int readonly = form->readonly && !form->rw ? 1 : 0;
    return sc_set_local_hd(static_cast<uint32_t>(gui_disk_number(*disk)), readonly, redundant,
                           ChosenGroup(*form, *disk));
}

// The checks across fields: a redundancy disk needs another read/write
// disk; a new group is confirmed.
int gui_localhdset_validate(HWND dlg) {
    // Cleared on entry so that OnApply cannot mistake an earlier refusal for the result of this
    // attempt.
    g_localhd_refusal = 0;
    const DiskEntry* disk = Disk();
    if (!disk) return -1;
    const LocalDiskForm& form = g_localhd_form;
    if (RedundancyOffered() && form.redundant && !form.rw) {
        bool other = false;
        for (int i = 0; i < g_storedev_disk_count && !other; i++) {
            const DiskEntry& d = g_storedev_disklist.disk[i];
            // The edited disk is skipped and the others are judged by their listed state. With two
            // disks, index 0 being edited and disk 1 read-only, none qualifies and the change is
            // refused.
            other = i != g_localhd_index && !d.read_only && !d.redundant;
        }
        if (!other) {
            g_localhd_refusal = kRedundantRefused;
            gui_msgbox_option_caption(kRedundError, K::SECTION, 1, dlg, kRedundantRefused);
            return g_localhd_refusal;
        }
    }
    // With no group button checked, ChosenGroup equals the disk's group and no question is asked.
    if (ChosenGroup(form, *disk) != disk->group && gui_msgbox_ask_key("hdgroupset", dlg, K::SECTION) == kAnswerNo) {
        g_localhd_refusal = kGroupDeclined;
        return g_localhd_refusal;
    }
    return 0;
}

void ReloadOwner(HWND) { gui_storedev_reload(g_localhd_owner); }

// The index arrives as the open parameter and must be stored before the rows are made, because
// RedundancyOffered looks the disk up by it.
void gui_localhdset_before_rows(HWND, LPARAM param) { g_localhd_index = static_cast<int32_t>(param); }

// Makes the table rows, then the redundancy button if it is offered, then the group buttons from
// one template row whose id, place and caption are changed per button.
void gui_localhdset_create(HWND dlg) {
    gui_sheet_create_rows(dlg);
    if (RedundancyOffered()) gui_sheet_create_row(dlg, kRedundantRow, nullptr);
    int x = 0, y = 0, w = 0, h = 0;
    gui_res_rect(K::SECTION, K::disk_group_radio.name, &x, &y, &w, &h);
    for (int i = 0; i < LOCALHD_GROUPS; i++) {
        SheetCtrl row = kGroupRow;
        row.id = LOCALHD_GROUP_FIRST + i;
        const HWND button = gui_sheet_create_row(dlg, row, nullptr);
        if (!gui_window_valid(button)) continue;
        // Fills eight columns, then the second row: i = 9 gives column 1, row 1, so button "10"
        // sits at x + w, y + h.
        mg_MoveWindow(button, x + w * (i % 8), y + h * (i / 8), w, h, FALSE);
        char caption[8];
        std::snprintf(caption, sizeof caption, "%d", i + 1);
        gui_ctrl_set_text(dlg, row.id, caption);
    }
}

// Fills in the disk number and capacity texts, which have no bindings and so are written by hand.
// Without a disk both stay as created and the Apply call is skipped.
void gui_localhdset_on_init(HWND dlg) {
    gui_ctrl_focus(dlg, LOCALHD_CANCEL);
    const DiskEntry* disk = Disk();
    if (!disk) return;
    char text[64];
    std::snprintf(text, sizeof text, "%d", gui_disk_number(*disk));
    gui_ctrl_set_text(dlg, LOCALHD_DISKNO, text);
    gui_size_to_text(text, sizeof text, disk->capacity, "MB");
    gui_ctrl_set_text(dlg, LOCALHD_CAPACITY, text);
    gui_sheet_arm_apply(*gui_sheet_def_of(dlg), dlg, 0);
}

// A click that unchecks the button checks it again; read/write, read-only
// and redundancy exclude each other.
void gui_localhdset_attr_click(HWND dlg, int id) {
    // The clicked button must end up checked, otherwise a second click on it would leave the disk
    // with no attribute chosen.
    if (!gui_ctrl_checked(dlg, id)) gui_ctrl_set_check(dlg, id, true);
    // Relies on the three attribute ids being consecutive, 19762 to 19764; a new id placed between
    // them would be unchecked as well.
    for (int other = LOCALHD_RW; other <= LOCALHD_REDUNDANT; other++)
        if (other != id) gui_ctrl_set_check(dlg, other, false);
}

// One group at a time: the clicked one stays checked.
void gui_localhdset_group_click(HWND dlg, int id) {
    // Walks the ids 19776 to 19791, so the group ids must stay contiguous. Setting the clicked
    // button explicitly also restores it when the click had unchecked it.
    for (int other = LOCALHD_GROUP_FIRST; other <= LOCALHD_GROUP_LAST; other++)
        gui_ctrl_set_check(dlg, other, other == id);
}

void OnApply(HWND dlg, int) {
    // Declining the group question repeats the Apply call made on init; after a redundancy refusal
    // or another failure it is not repeated.
    if (gui_sheet_apply(dlg) != 0 && g_localhd_refusal == kGroupDeclined)
        gui_sheet_arm_apply(*gui_sheet_def_of(dlg), dlg, 0);
}

void OnOk(HWND dlg, int) {
    // A failed or refused store keeps the dialog open with the user's choices still in it.
    if (gui_sheet_apply(dlg) != 0) return;
    std::printf("\n gui_localhdsetwin_cmd_button_ok_proc Hosting:0x%lx hStoreDevWin:0x%lx \n",
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(GetHosting(dlg))),
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(g_localhd_owner)));
    mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
}

void OnCancel(HWND dlg, int) {
    std::printf("\n gui_localhdsetwin_cmd_button_cancel_proc Hosting:0x%lx hStoreDevWin:0x%lx \n",
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(GetHosting(dlg))),
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(g_localhd_owner)));
    // No store runs on this path, so the after-store reload does not happen and the owner page is
    // reloaded here instead.
    gui_storedev_reload(g_localhd_owner);
    mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
}

// The frame around the group buttons.
void gui_localhdset_paint(HWND, HDC hdc) {
    int x = 0, y = 0, w = 0, h = 0;
    // Without a rectangle in the layout no frame is drawn. The layout gives width and height,
    // while Rect takes right and bottom edges, hence the sums below.
    if (!gui_res_rect(K::SECTION, K::disk_group_rect.name, &x, &y, &w, &h)) return;
    const Rect frame{x, y, x + w, y + h};
    gui_draw_frame_box(&frame, EX_GROUP_FRAME_BOX, hdc);
}

// A fourth value makes a row cover an id range, so one handler serves all buttons of a set. The
// last row runs from 19762 to 19791 and so spans the attribute and group buttons together.
const SheetCommand kCommands[] = {
    {LOCALHD_CANCEL, NOTIFY_ANY, OnCancel},
    {LOCALHD_OK, NOTIFY_ANY, OnOk},
    {LOCALHD_APPLY, NOTIFY_ANY, OnApply},
    {LOCALHD_RW, BUTTON_N_CLICKED, gui_localhdset_attr_click, LOCALHD_REDUNDANT},
    {LOCALHD_GROUP_FIRST, BUTTON_N_CLICKED, gui_localhdset_group_click, LOCALHD_GROUP_LAST},
    {LOCALHD_RW, NOTIFY_ANY_CHANGE, SheetAction{}, LOCALHD_GROUP_LAST},  // arms Apply
};

// The steps meet through the file's globals: before_rows supplies the index that create_controls,
// on_init and ReadForm depend on, and before_store can stop the write before WriteForm.
const SheetDef kSheet = SheetDef(K::win_localhdset, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .painted(BACK_DIALOG)
                            .apply_button(LOCALHD_APPLY)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<ReadForm, WriteForm>(&g_localhd_form)
                            .before_store(gui_localhdset_validate)
                            .after_store(ReloadOwner)
                            .before_rows(gui_localhdset_before_rows)
                            .create_controls(gui_localhdset_create)
                            .on_init(gui_localhdset_on_init)
                            .on_paint(gui_localhdset_paint);

LRESULT gui_localhdset_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

}  // namespace

int gui_localhdset_open(HWND owner, int index) {
    // Set before the sheet opens, since both the after-store reload and Cancel use this handle
    // while the dialog is up.
    g_localhd_owner = owner;
    return gui_sheet_open(kSheet, gui_localhdset_proc, owner, static_cast<LPARAM>(index));
}
