// The array creation dialog.
#include "app/storage/raid_create_dialog.h"

#include <cstdio>
#include <cstring>

#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/search/format_dialog.h"
#include "app/storage/layout_keys.h"
#include "app/storage/raid_ability.h"
#include "app/storage/raid_tables.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "message.h"
#include "outputs.h"

namespace {

using K = layout::array_create;

constexpr int kDefaultLevel = 5;
constexpr int kDefaultInitItem = 2;

// What the dialog's fields hold: the name, the level's value, the
// initialisation type's value and a tick per member disk.
struct ArrayCreateForm {
    char name[ARRAYCREATE_NAME_MAX + 2];
    int32_t level;
    int32_t initType;
    uint8_t member[RAID_CREATE_DISKS];
};
ArrayCreateForm g_array_form;

// The ids run on from ARRAYCREATE_DISK in step with the form's member array: index 3 is bound to
// member[3]. The range row in kCommands also counts on ids without gaps.
constexpr SheetCtrl Box(SheetKey key, int index) {
    return {key, ARRAYCREATE_DISK + index, "button", ST_CHECK, EX_NONE};
}
// A box per disk the controller holds, at most one per key.
const SheetCtrl kBoxes[RAID_CREATE_DISKS] = {
    Box(K::hdd_1, 0),   Box(K::hdd_2, 1),   Box(K::hdd_3, 2),   Box(K::hdd_4, 3),
    Box(K::hdd_5, 4),   Box(K::hdd_6, 5),   Box(K::hdd_7, 6),   Box(K::hdd_8, 7),
    Box(K::hdd_9, 8),   Box(K::hdd_10, 9),  Box(K::hdd_11, 10), Box(K::hdd_12, 11),
    Box(K::hdd_13, 12), Box(K::hdd_14, 13), Box(K::hdd_15, 14), Box(K::hdd_16, 15),
};

const SheetCtrl kRows[] = {
    gui_labelled_row(K::arrayname_title, ARRAYCREATE_NAME + 256, {K::arrayname, ARRAYCREATE_NAME, "sledit", ST_EDIT, EX_FRAMED}),
    gui_labelled_row(K::arraytype_title, ARRAYCREATE_LEVEL + 256,
                     gui_field(K::arraytype, ARRAYCREATE_LEVEL, "combobox", ST_COMBO_LIST)),
    gui_field(K::capacity, ARRAYCREATE_CAPACITY, "static", ST_TEXT, EX_FRAMED),
    {K::array_create_title_hdd, 0, "static", ST_SECTION_TITLE, EX_FRAME},
    {K::ok, ARRAYCREATE_OK, "button", ST_PUSH_FIT, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, ARRAYCREATE_CANCEL, "button", ST_PUSH_FIT, EX_PUSH, LOOK_PUSH_SECONDARY},
};
// Made by the create step: only when the controller offers initialisation types.
const SheetCtrl kInitRow = gui_field_row(K::array_inittype_title, K::array_inittype, ARRAYCREATE_INIT, "combobox", ST_COMBO_LIST);

// Every level of the table, shown by its own text.
void FillLevels(HWND sheet, HWND combo) { gui_combo_add_options(sheet, combo, SheetOptions(g_raid_level_table, nullptr)); }

// The initialisation types of the controller's mask.
void FillInitTypes(HWND dlg, HWND) { gui_init_mode_combo_fill(dlg, gui_raid_ability().initMask); }

// Written out by hand because the field is one byte inside member, found by adding index to the
// offset of the array.
constexpr SheetBinding Member(int index) {
    return {ARRAYCREATE_DISK + index, SheetField{static_cast<uint32_t>(offsetof(ArrayCreateForm, member) + index), 1, FIELD_U8},
            SHOW_CHECK};
}
const SheetBinding kFields[] = {
    {ARRAYCREATE_NAME, SHEET_FIELD(ArrayCreateForm, name), SHOW_TEXT, {0, ARRAYCREATE_NAME_MAX}, K::arrayname_title},
    {ARRAYCREATE_LEVEL, SHEET_FIELD(ArrayCreateForm, level), SHOW_ITEM_VALUE, {}, {}, FillLevels},
    {ARRAYCREATE_INIT, SHEET_FIELD(ArrayCreateForm, initType), SHOW_ITEM_VALUE, {}, {}, FillInitTypes},
    Member(0),  Member(1),  Member(2),  Member(3),  Member(4),  Member(5),  Member(6),  Member(7),
    Member(8),  Member(9),  Member(10), Member(11), Member(12), Member(13), Member(14), Member(15),
};

// The boxes made, the disks sent and the ticks set beforehand all stop at this number, so a disk
// without a box cannot get into a request. Four disks give four boxes; above RAID_CREATE_DISKS the
// size of the arrays wins.
int BoxCount() {
    const int disks = gui_raid_ability().maxDisks;
    return disks < RAID_CREATE_DISKS ? disks : RAID_CREATE_DISKS;
}

// The request of the form: its members in ascending order.
RaidCreateRequest RequestOf(const ArrayCreateForm& form) {
    RaidCreateRequest req{};
    std::snprintf(req.name, sizeof req.name, "%s", form.name);
    req.level = static_cast<uint8_t>(form.level);
    // Without a mask the create step makes no combobox for the type, and the request keeps the 0
    // it was cleared to.
    if (gui_raid_ability().initMask) req.initType = static_cast<uint8_t>(form.initType);
    // Ticked boxes 0, 2 and 3 give the disks 0, 2, 3 and a diskCount of 3.
    for (int i = 0; i < BoxCount(); i++)
        if (form.member[i]) req.disk[req.diskCount++] = static_cast<uint16_t>(i);
    return req;
}

// The capacity the chosen level and disks give (0 when the controller
// refuses them).
void gui_array_create_update_capacity(HWND dlg, int = 0) {
    // The int is there for the command table and has a default for the call from the init step.
    // The text is emptied first, so that no old size stays up while the controller is asked.
    gui_ctrl_set_text(dlg, ARRAYCREATE_CAPACITY, "");
    uint32_t mb = 0;
    // A form that cannot be stored leaves mb at 0, just as a refused request does, and the line
    // then reads 0GB.
    if (gui_sheet_store(dlg, &g_array_form) == 0) {
        const RaidCreateRequest req = RequestOf(g_array_form);
        gui_output_ctx_select(g_MainOutput);
        if (sc_raid_vd_capacity(&req, &mb) != 0) mb = 0;
    }
    char text[128];
    // Megabytes become whole gigabytes, rounded down: 2560 is shown as 2GB.
    std::snprintf(text, sizeof text, "%s: %uGB", gui_res_caption(K::SECTION, K::capacity.name), mb >> 10);
    gui_ctrl_set_text(dlg, ARRAYCREATE_CAPACITY, text);
}

void gui_array_create_controls(HWND dlg) {
    if (gui_raid_ability().initMask) gui_sheet_create_row(dlg, kInitRow, nullptr);
    for (int i = 0; i < BoxCount(); i++) gui_sheet_create_row(dlg, kBoxes[i], nullptr);
}

void gui_array_create_on_init(HWND dlg) {
    // The selection comes before the capacity, because the update stores the controls into the
    // form and asks with what it finds there.
    gui_ctrl_select(dlg, ARRAYCREATE_INIT, kDefaultInitItem);
    gui_array_create_update_capacity(dlg);
    gui_ctrl_focus(dlg, ARRAYCREATE_CANCEL);
}

// Refused: the controller's reason, and the dialog stays for another try.
void gui_array_create_on_ok(HWND dlg, int) {
    // Stores the controls again, since a change of the name or the initialisation type does not
    // run the capacity update. If the store fails, nothing is sent and the dialog stays open.
    if (gui_sheet_store(dlg, &g_array_form) != 0) return;
    const RaidCreateRequest req = RequestOf(g_array_form);
    gui_output_ctx_select(g_MainOutput);
    const int result = sc_raid_create_vd(&req);
    if (result != 0) {
        gui_raid_err_msgbox(dlg, result);
        return;
    }
    mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
}

const SheetCommand kCommands[] = {
    {ARRAYCREATE_LEVEL, COMBOBOX_N_SELECTED, gui_array_create_update_capacity},
    {ARRAYCREATE_DISK, NOTIFY_ANY, gui_array_create_update_capacity, ARRAYCREATE_DISK + RAID_CREATE_DISKS - 1},
    {ARRAYCREATE_OK, NOTIFY_ANY, gui_array_create_on_ok},
    {ARRAYCREATE_CANCEL, NOTIFY_ANY, gui_sheet_close},
};

// The record has no read or write function: gui_array_create_open fills g_array_form before the
// dialog opens, level and disk changes store it to show the capacity, and OK sends the request
// itself.
const SheetDef kSheet = SheetDef(K::win_array_create, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .bindings(kFields)
                            .form_record(&g_array_form, nullptr, nullptr)
                            .commands(kCommands)
                            .create_controls(gui_array_create_controls)
                            .on_init(gui_array_create_on_init);

LRESULT gui_array_create_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

}  // namespace

int gui_array_create_open(HWND owner) {
    // Level 5 first, and the disks the caller chose already ticked.
    g_array_form = ArrayCreateForm{};
    g_array_form.level = kDefaultLevel;
    const int disks = gui_raid_ability().maxDisks;
    for (int i = 0; i < disks && i < FORMAT_DISKS_MAX; i++) {
        const uint32_t number = g_format_disklist.disk[i];
        // disk[i] is a disk's number and can differ from i: an entry 0 that holds 5 ticks
        // member[5]. A number without a box is dropped, which also keeps the index inside member.
        if (g_format_disklist.flag[i] && number < static_cast<uint32_t>(BoxCount())) g_array_form.member[number] = 1;
    }
    return gui_sheet_open(kSheet, gui_array_create_proc, owner);
}

// Fills the control ARRAYCREATE_INIT of the dialog it is given, replacing what was listed. Each
// item carries its type's value, because positions close up where a type is missing: modeBits 5
// gives two items with the values 0 and 2, so position 1 means type 2.
void gui_init_mode_combo_fill(HWND dialog, int modeBits) {
    gui_ctrl_send(dialog, ARRAYCREATE_INIT, COMBOBOX_REMOVEALL, 0, 0);
    // Indexed by value, so INIT_MODE_ROWS must not go above the three bits listed here.
    const int bits[] = {1, 2, 4};
    for (int value = 0; value < INIT_MODE_ROWS; value++) {
        if (!(modeBits & bits[value])) continue;
        char text[256];
        gui_option_caption(g_init_mode_table, INIT_MODE_ROWS, "typecfg", value, text, sizeof text);
        gui_ctrl_send(dialog, ARRAYCREATE_INIT, COMBOBOX_ADDITEM, static_cast<WPARAM>(value),
                      reinterpret_cast<LPARAM>(text));
    }
}
