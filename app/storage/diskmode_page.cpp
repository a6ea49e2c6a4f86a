// The disk mode page.
#include "app/storage/diskmode_page.h"

#include <cstdio>
#include <cstring>

#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/storage/layout_keys.h"
#include "app/storage/storemanage_page.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Shows and stores the disk mode settings: the recovery switch, the usage of the eSATA ports,
// dormancy and disk encryption. ReadForm fills the form and two side copies, the port usages and
// the encryption record; the sheet moves the form to and from the controls through kFields, and
// WriteForm builds the back-end record from the form and the side copies. Only one port's usage is
// on screen at a time, so the port and usage handlers carry values between g_esata_usage and the
// form. Showing the page disarms Apply, and changes arm it.
uint8_t g_esata_usage[DISKMODE_ESATA_MAX];
// The port on screen, 0-based; -1 when there is none, in which case OnUsage returns at once.
int32_t g_esata_port = -1;

namespace {

using K = layout::disk_advance;

constexpr uint32_t kRecordWithPicturesBit = 1u << 7;
constexpr uint32_t kDormancyBit = 1u << 8;
constexpr uint8_t kRecoveryLocked = 3;
constexpr int kUsageRecord = 1;
// Stopped saves the back end has already told the user about.
constexpr int kSaveStoppedA = 110, kSaveStoppedB = 2097702;

// The page's working copy of what it stores.
struct DiskModeForm {
    int32_t recovery;
    int32_t port;     // the eSATA port shown, 0-based
    int32_t usage;    // that port's usage
    int32_t dormancy;
    int32_t all;
    int32_t aes_enable;
};
DiskModeForm g_diskmode_form;
// Kept from the last read because the form has no password field: the page only displays the
// password, and WriteForm sends it back from here.
HdAesCfg g_diskmode_aes;
int g_diskmode_stopped;  // the last save was stopped silently: Apply stays armed

// Both lists use the same values and differ only in the caption of value 1, so a stored usage
// means the same whichever list is shown.
const OptionRow kUsagesWithPictures[] = {{"sataforbackup", 0}, {"sataforrecord", 1}};
const OptionRow kUsagesWithoutPictures[] = {{"sataforbackup", 0}, {"sataforrecord_nopic", 1}};

// Capped at the size of g_esata_usage, which is indexed by port. Without an ability record the
// count is 0 and the eSATA rows are left out.
int EsataCount() {
    const int count = g_device_ability ? g_device_ability->esata_count : 0;
    return count > DISKMODE_ESATA_MAX ? DISKMODE_ESATA_MAX : count;
}
uint32_t StorageFlags() { return g_device_ability ? g_device_ability->storage_flags : 0; }
// Asked again by the row creation, by ReadForm and by WriteForm. It takes both the device's
// ability and a login value of 0 on the main output.
bool WithEncryption() {
    return g_device_ability && g_device_ability->disk_encryption == 1 &&
           g_login_user[gui_output_slot(g_MainOutput)].load() == 0;
}

void FillPorts(HWND, HWND combo) {
    const char* name = gui_res_caption("storedev", "disk_type_esata");
    for (int i = 0; i < EsataCount(); i++) {
        char text[64];
        std::snprintf(text, sizeof text, "%s%d", name, i + 1);
        // The item value is 0-based while the caption counts from 1: the second port has value 1
        // and a caption ending in 2. The value indexes g_esata_usage directly.
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    }
}

void FillUsages(HWND page, HWND combo) {
    const bool pictures = (StorageFlags() & kRecordWithPicturesBit) != 0;
    gui_combo_add_options(page, combo, pictures ? SheetOptions(kUsagesWithPictures, K::SECTION)
                                                : SheetOptions(kUsagesWithoutPictures, K::SECTION));
}

const SheetBinding kFields[] = {
    {DISKMODE_RECOVER, SHEET_FIELD(DiskModeForm, recovery), SHOW_CHECK},
    {DISKMODE_SATA, SHEET_FIELD(DiskModeForm, port), SHOW_ITEM_VALUE, {}, {}, FillPorts},
    {DISKMODE_USAGE, SHEET_FIELD(DiskModeForm, usage), SHOW_ITEM_VALUE, {}, {}, FillUsages},
    {DISKMODE_SLEEP, SHEET_FIELD(DiskModeForm, dormancy), SHOW_CHECK},
    {DISKMODE_ENABLE, SHEET_FIELD(DiskModeForm, all), SHOW_CHECK},
    {DISKMODE_AES_ENABLE, SHEET_FIELD(DiskModeForm, aes_enable), SHOW_CHECK},
};

// The rows in order, each with the group that may leave it out.
enum Group { kAlways, kEsata, kAes, kDormancy };
struct Row {
    SheetCtrl ctrl;
    Group group;
};
// The order matters: the shift grows from top to bottom, so a row is moved only by the left-out
// rows that stand before it here.
const Row kRowTable[] = {
    {{K::diskmode_apply, DISKMODE_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY}, kAlways},
    {{K::diskmode_recover_title, DISKMODE_RECOVER_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME}, kAlways},
    {gui_field(K::diskmode_recover, DISKMODE_RECOVER, "button", ST_CHECK, EX_FRAME), kAlways},
    {gui_split_row({K::diskmode_sata, DISKMODE_SATA, "combobox", ST_COMBO_LIST, EX_FRAME}), kEsata},
    {gui_split_row({K::diskmode_usage, DISKMODE_USAGE, "combobox", ST_COMBO_LIST, EX_FRAME}), kEsata},
    {{K::diskmode_aes_enable_title, DISKMODE_AES_ENABLE + 256, "static", ST_TEXT_VCENTER, EX_FRAME}, kAes},
    {gui_field(K::diskmode_aes_enable, DISKMODE_AES_ENABLE, "button", ST_CHECK_FRAMED, EX_FRAMED), kAes},
    {gui_split_row({K::diskmode_aes_passwd, DISKMODE_AES_PASSWD, "static", ST_TEXT_LINE_FRAMED, EX_FRAMED}), kAes},
    {{K::diskmode_sleep, DISKMODE_SLEEP, "button", ST_CHECK, EX_FRAMED}, kDormancy},
    {{K::diskmode_enable, DISKMODE_ENABLE, "button", ST_CHECK, EX_FRAMED}, kAlways},
    {{K::diskmode_warn, DISKMODE_WARN, "static", ST_TEXT, EX_FRAMED}, kAlways},
};
// Copied by index from kRowTable, so a row added there needs its entry here too.
const SheetCtrl kRows[] = {
    kRowTable[0].ctrl, kRowTable[1].ctrl, kRowTable[2].ctrl, kRowTable[3].ctrl, kRowTable[4].ctrl,  kRowTable[5].ctrl,
    kRowTable[6].ctrl, kRowTable[7].ctrl, kRowTable[8].ctrl, kRowTable[9].ctrl, kRowTable[10].ctrl,
};

bool GroupShown(Group g) {
    switch (g) {
        case kEsata: return EsataCount() > 0;
        case kAes: return WithEncryption();
        case kDormancy: return (StorageFlags() & kDormancyBit) != 0;
        default: return true;
    }
}

int KeyHeight(const SheetKey& key) {
    int h = 0;
    gui_res_rect(key.section, key.name, nullptr, nullptr, nullptr, &h);
    return h;
}

// Rows of a missing group are left out; the rows below move up by their keys' heights.
void gui_storeadvance_create_ctrlwin(HWND page) {
    std::printf("\n~~~~gui_storeadvance_create_ctrlwin~~sup dormant[%d] abi_get_hd_dormant[%d]~~~~\n", 0,
                (StorageFlags() & kDormancyBit) ? 1 : 0);
    // The summed height of the rows left out so far. If the two eSATA rows were 40 high each and
    // both missing, the rows after them would move up by 80.
    int shift = 0;
    for (const Row& row : kRowTable) {
        if (!GroupShown(row.group)) {
            // The encryption title shares its switch's row: that row counts once.
            if (row.ctrl.id != DISKMODE_AES_ENABLE + 256) shift += KeyHeight(row.ctrl.key);
            continue;
        }
        const HWND control = gui_sheet_create_row(page, row.ctrl, nullptr);
        // Apply is named so that it keeps its place wherever it stands in the table; as the first
        // row it would meet a shift of 0 anyway.
        if (!shift || row.ctrl.id == DISKMODE_APPLY || !gui_window_valid(control)) continue;
        // Made with its caption when split: both move.
        for (const int id : {row.ctrl.id, row.ctrl.id + 256}) {
            const HWND c = gui_sheet_ctrl(page, id);
            // The id plus 256 is a row's caption only when the row is split. Otherwise it may be a
            // row of its own, as DISKMODE_AES_ENABLE + 256 is the encryption title, and must not
            // be moved from here.
            if (!gui_window_valid(c) || (id != row.ctrl.id && !row.ctrl.split)) continue;
            Rect r;
            mg_GetWindowRect(c, &r);
            mg_MoveWindow(c, r.left, r.top - shift, r.right - r.left, r.bottom - r.top, FALSE);
        }
    }
}

int ReadForm(DiskModeForm* form) {
    *form = DiskModeForm{};
    std::memset(g_esata_usage, 0, sizeof g_esata_usage);
    g_esata_port = -1;
    EsataInfo info{};
    const int rc = sc_get_esata_info(&info);
    form->recovery = info.recovery ? 1 : 0;
    if (EsataCount() > 0) {
        // Both usages are kept, but the form starts with the first port's. With usages 0 and 1 the
        // page opens on port 0 showing 0, and the 1 appears when the second port is chosen.
        g_esata_usage[0] = info.usage[0];
        g_esata_usage[1] = info.usage[1];
        g_esata_port = 0;
        form->usage = g_esata_usage[0];
    }
    // Cleared on each read, so that a password read earlier does not linger when encryption is no
    // longer offered.
    g_diskmode_aes = HdAesCfg{};
    if (WithEncryption()) {
        sc_get_hd_aes_cfg(&g_diskmode_aes);
        form->aes_enable = g_diskmode_aes.enable ? 1 : 0;
    }
    return rc;
}

int WriteForm(const DiskModeForm* form) {
    DiskModeCfg cfg{};
    cfg.recovery = form->recovery ? 1 : 0;
    cfg.dormancy = form->dormancy ? 1 : 0;
    // Taken from the side copy and not from the form, which holds only the shown port's usage;
    // OnUsage has already written the user's changes there.
    cfg.usage[0] = g_esata_usage[0];
    cfg.usage[1] = g_esata_usage[1];
    if (WithEncryption()) {
        // Enabled, then the password of at most 32 characters and its length.
        cfg.aes_set = 1;
        cfg.aes.enable = form->aes_enable ? 1 : 0;
        char password[33] = {};
        // Only 32 of the 33 bytes are copied, so the last stays zero and ends the string even for
        // a full password: 32 characters give a length byte of 32, followed by the text and its
        // terminator.
        std::memcpy(password, g_diskmode_aes.data + 1, sizeof password - 1);
        cfg.aes.data[0] = static_cast<uint8_t>(std::strlen(password));
        std::memcpy(cfg.aes.data + 1, password, sizeof password);
    }
    // Cleared before each save, so the flag speaks only of the latest one.
    g_diskmode_stopped = 0;
    const int rc = sc_set_disk_mode(&cfg);
    // These two results are turned into success so that no failure is reported a second time; the
    // flag tells AfterStore what really happened.
    if (rc == kSaveStoppedA || rc == kSaveStoppedB) {
        g_diskmode_stopped = 1;
        return 0;
    }
    return rc;
}

// A stopped save keeps Apply armed, the back end having said why.
void AfterStore(HWND page) {
    if (g_diskmode_stopped) gui_sheet_arm_apply(g_diskmode_sheet, page, 1);
}

// Reads the check box itself, since on a click the form has not yet been brought up to date; the
// show step uses the freshly read form instead.
void ShowWarning(HWND page) { gui_ctrl_show(page, DISKMODE_WARN, !gui_ctrl_checked(page, DISKMODE_RECOVER)); }

void gui_diskmode_on_show(HWND page) {
    uint8_t state = 0;
    gui_output_ctx_select(g_MainOutput);
    sc_get_hd_state(&state);
    // Recovery cannot be switched while the back end reports this one disk state; the other states
    // leave the box usable.
    gui_ctrl_enable(page, DISKMODE_RECOVER, state != kRecoveryLocked);
    char password[40] = {};
    // The precision stops the print after 32 characters, so a password that fills its field
    // without a terminator is not read past its end.
    std::snprintf(password, sizeof password, "%.32s", reinterpret_cast<const char*>(g_diskmode_aes.data + 1));
    gui_ctrl_set_text(page, DISKMODE_AES_PASSWD, password);
    gui_ctrl_show(page, DISKMODE_WARN, g_diskmode_form.recovery == 0);
    gui_sheet_arm_apply(g_diskmode_sheet, page, 0);
}

void OnRecover(HWND page, int) {
    ShowWarning(page);
    gui_sheet_arm_apply(g_diskmode_sheet, page, 1);
}

// Another port shows its own usage.
void OnPort(HWND page, int) {
    // Loading the form sets the combo boxes, and a selection notice raised by that must not start
    // another store and load.
    if (gui_sheet_loading(page)) return;
    if (gui_sheet_store(g_diskmode_sheet, page, &g_diskmode_form) != 0) return;
    g_esata_port = g_diskmode_form.port;
    // The store has just put the previous port's usage in the form, so it is replaced here. With
    // usages 0 and 1, going from the first port to the second stores port 1 with usage 0, and this
    // line makes the usage 1 before it is shown.
    if (g_esata_port >= 0 && g_esata_port < DISKMODE_ESATA_MAX) g_diskmode_form.usage = g_esata_usage[g_esata_port];
    gui_sheet_load(g_diskmode_sheet, page, &g_diskmode_form);
    gui_sheet_arm_apply(g_diskmode_sheet, page, 1);
}

// A port being cloned cannot record: its old usage comes back.
void OnUsage(HWND page, int) {
    if (gui_sheet_loading(page) || g_esata_port < 0 || g_esata_port >= DISKMODE_ESATA_MAX) return;
    // Saved before the side copy is overwritten, so that a refused choice can be undone.
    const uint8_t old = g_esata_usage[g_esata_port];
    if (gui_sheet_store(g_diskmode_sheet, page, &g_diskmode_form) != 0) return;
    g_esata_usage[g_esata_port] = static_cast<uint8_t>(g_diskmode_form.usage);
    int32_t count = 0, cloned = 0;
    gui_output_ctx_select(g_MainOutput);
    sc_get_clone_state(&count, &cloned);
    // The cloned port counts from 1, so a value of 1 matches port index 0. Only the change to
    // recording is refused; the backup usage is accepted during a clone.
    if (count > 0 && cloned == g_esata_port + 1 && g_diskmode_form.usage == kUsageRecord) {
        gui_msgbox_key(K::esatafun_cloning.name, page, K::SECTION, BOX_INFO);
        g_esata_usage[g_esata_port] = old;
        g_diskmode_form.usage = old;
        // The old usage is put back in both the side copy and the form before this reload, and the
        // return leaves Apply as it was.
        gui_sheet_load(g_diskmode_sheet, page, &g_diskmode_form);
        return;
    }
    gui_sheet_arm_apply(g_diskmode_sheet, page, 1);
}

const SheetCommand kCommands[] = {
    {DISKMODE_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {DISKMODE_RECOVER, NOTIFY_ANY, OnRecover},
    {DISKMODE_SATA, COMBOBOX_N_SELECTED, OnPort},
    {DISKMODE_USAGE, COMBOBOX_N_SELECTED, OnUsage},
    {DISKMODE_SLEEP, NOTIFY_ANY_CHANGE, SheetAction{}, DISKMODE_ENABLE},
    {DISKMODE_AES_ENABLE, NOTIFY_ANY_CHANGE, SheetAction{}},
};
// Keys go to the storage management page's own handler; this page treats none itself.
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_storemanage_page_key_proc}};

}  // namespace

// The creation step makes the rows itself, as rows_by_step marks, because the groups the device
// lacks must be left out and the rest moved up.
const SheetDef g_diskmode_sheet = SheetDef(layout::storemanagewin::store_advance, SHEET_PAGE, SHEET_AT_LAYOUT)
                                      .answers_showpage()
                                      .painted(BACK_PAGE)
                                      .apply_button(DISKMODE_APPLY)
                                      .rows(kRows)
                                      .rows_by_step()
                                      .commands(kCommands)
                                      .bindings(kFields)
                                      .form_record<ReadForm, WriteForm>(&g_diskmode_form)
                                      .after_store(AfterStore)
                                      .create_controls(gui_storeadvance_create_ctrlwin)
                                      .on_show(gui_diskmode_on_show)
                                      .keys(kKeys);

LRESULT gui_sheet_diskmode_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_diskmode_sheet, page, message, wParam, lParam);
}
