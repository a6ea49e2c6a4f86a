// The RAID adapter page.
#include "app/storage/raid_adapter_page.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/storage/layout_keys.h"
#include "app/storage/raid_ability.h"
#include "app/storage/raid_tables.h"
#include "app/storage/storemanage_page.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "message_box.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::raidset;

constexpr int kRowGap = 13;  // between a row and the next
constexpr int kSpeedAsked = 1;

// What the page shows: the adapter's properties as texts, and its settings.
struct AdapterForm {
    // ReadAdapter cuts each text to the size given here, and kFields takes every member's place
    // from this struct. The counts have room for seven digits and the closing zero.
    char version[32];
    char pdCount[8];
    char arrayCount[8];
    char vdCount[8];
    char raidTypes[64];
    char spareType[64];
    char rebuild[64];
    char migration[64];
    // Only these two members go back to the controller, through WriteAdapter; the texts above are
    // for display.
    uint8_t autoRebuild;
    int32_t speed;
};
AdapterForm g_adapter_form;

// The number beside a caption is the value kept in the form's speed and sent to the controller.
// Fast must stay equal to kSpeedAsked, or AskSpeed would put its question for the wrong choice.
const OptionRow kSpeeds[] = {{"adapter_speed_normal", 0}, {"adapter_speed_fast", 1}};
// Indexed by the controller's spareType: 0 none, 1 global, 2 both. A further text also needs the
// bound of 3 in ReadAdapter raised.
const char* const kSpareKeys[] = {"adapter_spare_none", "adapter_spare_global", "adapter_spare_both"};

// The rows in order, each with what may leave it out.
enum Need { kAlways, kRebuild, kMigrate, kAutoRebuild, kSpeed };
struct Row {
    SheetCtrl ctrl;
    Need need;
};
constexpr int kSmallRatio = 5;  // the caption's tenths of a row on the small screen
// The controller's facts as framed text; the task states on one line.
constexpr SheetCtrl Info(SheetKey key, int id, DWORD style = ST_FRAMED_TEXT) {
    return gui_split_row({key, id, "static", style, EX_FRAMED}, kSmallRatio);
}
// The order must follow the layout from top to bottom: the create step adds up the rows left out
// and moves only those later in this table.
const Row kRowTable[] = {
    {Info(K::adapter_version, ADAPTER_VERSION), kAlways},
    {Info(K::adapter_pdcount, ADAPTER_PDCOUNT), kAlways},
    {Info(K::adapter_arraycount, ADAPTER_ARRAYCOUNT), kAlways},
    {Info(K::adapter_vdcount, ADAPTER_VDCOUNT), kAlways},
    {Info(K::adapter_raidtype, ADAPTER_RAIDTYPE), kAlways},
    {Info(K::adapter_sparetype, ADAPTER_SPARETYPE, ST_TEXT_LINE_FRAMED), kAlways},
    {Info(K::adapter_rebuild, ADAPTER_REBUILD, ST_TEXT_LINE_FRAMED), kRebuild},
    {Info(K::adapter_migration, ADAPTER_MIGRATION, ST_TEXT_LINE_FRAMED), kMigrate},
    {gui_split_row({K::adapter_autorebuild, ADAPTER_AUTOREBUILD, "button", ST_CHECK_FRAMED, EX_FRAME}, kSmallRatio), kAutoRebuild},
    {gui_split_row({K::adapter_speed, ADAPTER_SPEED, "combobox", ST_COMBO_LIST, EX_FRAME}, kSmallRatio), kSpeed},
};
// Apply is sized to its caption beside a setting, the primary push button
// where it stands alone; the update is sized to its caption, framed on two
// sides as Apply beside a setting.
const SheetCtrl kApplyRow = {K::adapter_apply, ADAPTER_APPLY, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_PRIMARY};
const SheetCtrl kApplyAloneRow = {K::adapter_apply, ADAPTER_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY};
const SheetCtrl kShadowRow = {K::adapter_apply, ADAPTER_APPLY_SHADOW, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY};
const SheetCtrl kUpdateRow = {K::update, ADAPTER_UPDATE, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY};

const SheetBinding kFields[] = {
    {ADAPTER_VERSION, SHEET_FIELD(AdapterForm, version), SHOW_TEXT},
    {ADAPTER_PDCOUNT, SHEET_FIELD(AdapterForm, pdCount), SHOW_TEXT},
    {ADAPTER_ARRAYCOUNT, SHEET_FIELD(AdapterForm, arrayCount), SHOW_TEXT},
    {ADAPTER_VDCOUNT, SHEET_FIELD(AdapterForm, vdCount), SHOW_TEXT},
    {ADAPTER_RAIDTYPE, SHEET_FIELD(AdapterForm, raidTypes), SHOW_TEXT},
    {ADAPTER_SPARETYPE, SHEET_FIELD(AdapterForm, spareType), SHOW_TEXT},
    {ADAPTER_REBUILD, SHEET_FIELD(AdapterForm, rebuild), SHOW_TEXT},
    {ADAPTER_MIGRATION, SHEET_FIELD(AdapterForm, migration), SHOW_TEXT},
    {ADAPTER_AUTOREBUILD, SHEET_FIELD(AdapterForm, autoRebuild), SHOW_CHECK},
    {ADAPTER_SPEED, SHEET_FIELD(AdapterForm, speed), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kSpeeds, K::SECTION)},
};

// Rebuild and migration have fields of their own, while the two settings are bits of adapterFlags.
// With adapterFlags 2, the speed row is made and the automatic rebuild row is left out.
bool Needed(Need need, const RaidAbility& a) {
    switch (need) {
        case kRebuild: return a.rebuild != 0;
        case kMigrate: return a.migrate != 0;
        case kAutoRebuild: return (a.adapterFlags & RAID_ADAPTER_AUTOREBUILD) != 0;
        case kSpeed: return (a.adapterFlags & RAID_ADAPTER_SPEED) != 0;
        default: return true;
    }
}

// The create step chooses the buttons by this and Apply tests it again, so its flags must stay
// those of the setting rows in Needed.
bool Settable(const RaidAbility& a) { return (a.adapterFlags & (RAID_ADAPTER_AUTOREBUILD | RAID_ADAPTER_SPEED)) != 0; }

int KeyHeight(const SheetKey& key) {
    int h = 0;
    gui_res_rect(key.section, key.name, nullptr, nullptr, nullptr, &h);
    return h;
}

void MoveTo(HWND control, const SheetKey& key) {
    int x, y, w, h;
    if (!gui_window_valid(control) || !gui_res_rect(key.section, key.name, &x, &y, &w, &h)) return;
    mg_MoveWindow(control, x, y, w, h, FALSE);
}

// Rows the controller lacks are left out and those below move up; the
// button row holds Apply where a setting exists or nothing else does, and
// the firmware update beside it or in its place.
void gui_raidset_adapter_create(HWND page) {
    const RaidAbility ability = gui_raid_ability();
    // Height and gap of the rows left out so far. If the rebuild and migration rows are both
    // missing and each is 40 high, shift is 53 and then 106, and the rows that follow move up by
    // 106.
    int shift = 0;
    for (const Row& row : kRowTable) {
        if (!Needed(row.need, ability)) {
            shift += KeyHeight(row.ctrl.key) + kRowGap;
            continue;
        }
        gui_sheet_create_row(page, row.ctrl, nullptr);
        if (!shift) continue;
        // The row's second control is looked up 256 ids above the first. Both have to move or the
        // row would come apart; an id with no window is skipped.
        for (const int id : {row.ctrl.id, row.ctrl.id + 256}) {
            const HWND c = gui_sheet_ctrl(page, id);
            if (!gui_window_valid(c)) continue;
            Rect r;
            mg_GetWindowRect(c, &r);
            mg_MoveWindow(c, r.left, r.top - shift, r.right - r.left, r.bottom - r.top, FALSE);
        }
    }
    // A setting gives Apply, with the update beside it if there is one. Without a setting, the
    // update stands alone in Apply's place, and with neither there is the plain Apply. shift is
    // not used here, so the buttons keep their layout position however many rows are missing.
    if (Settable(ability)) gui_sheet_create_row(page, kApplyRow, nullptr);
    else if (!ability.update) gui_sheet_create_row(page, kApplyAloneRow, nullptr);
    if (ability.update) {
        const HWND update = gui_sheet_create_row(page, kUpdateRow, nullptr);
        if (!Settable(ability)) MoveTo(update, K::adapter_apply);
    }
    // Kept under Apply, hidden, so that it neither covers it nor takes its clicks.
    const HWND shadow = gui_sheet_create_row(page, kShadowRow, nullptr);
    if (gui_window_valid(shadow)) mg_ShowWindow(shadow, MG_SW_HIDE);
}

const char* Supported(uint8_t flag) { return gui_res_caption(K::SECTION, flag ? "adapter_supported" : "adapter_unsupported"); }

// The RAID levels offered under their row's caption as "0/1/5, JBOD".
std::string LevelsText(uint16_t mask) {
    std::string raid, others;
    for (int i = 0; i < RAID_LEVEL_ROWS; i++) {
        // Bit i of the mask stands for row i of g_raid_level_table, so the table's order fixes
        // both the meaning of a bit and the order of the text.
        if (!(mask & (1u << i))) continue;
        const char* key = g_raid_level_table[i].key;
        if (std::strncmp(key, "RAID ", 5) == 0) {
            // The five characters of the prefix are dropped, so the keys "RAID 0" and "RAID 5"
            // give "0/5".
            raid += (raid.empty() ? "" : "/") + std::string(key + 5);
        } else {
            others += (others.empty() ? "" : ", ") + std::string(key);
        }
    }
    // The comma goes in only when both lists hold something; otherwise the sum is just the one
    // that does, or an empty text.
    return raid.empty() || others.empty() ? raid + others : raid + ", " + others;
}

int ReadAdapter(AdapterForm* form) {
    *form = AdapterForm{};
    RaidAdapterInfo info{};
    // info is zeroed first and rc is kept to the end, so the whole form is filled even when the
    // call fails, and the caller learns of the failure from the returned code.
    const int rc = sc_raid_get_adapter_info(&info);
    // The precision ends the copy at the size of info.version, so that field need not hold a
    // closing zero.
    std::snprintf(form->version, sizeof form->version, "%.*s", static_cast<int>(sizeof info.version), info.version);
    std::snprintf(form->pdCount, sizeof form->pdCount, "%u", info.pdCount);
    std::snprintf(form->arrayCount, sizeof form->arrayCount, "%u", info.arrayCount);
    std::snprintf(form->vdCount, sizeof form->vdCount, "%u", info.vdCount);
    std::snprintf(form->raidTypes, sizeof form->raidTypes, "%s", LevelsText(info.levelMask).c_str());
    // A spareType of 3 or more is shown as none instead of reading past the end of kSpareKeys.
    std::snprintf(form->spareType, sizeof form->spareType, "%s",
                  gui_res_caption(K::SECTION, kSpareKeys[info.spareType < 3 ? info.spareType : 0]));
    std::snprintf(form->rebuild, sizeof form->rebuild, "%s", Supported(info.rebuild));
    std::snprintf(form->migration, sizeof form->migration, "%s", Supported(info.migration));
    form->autoRebuild = info.cfg.autoRebuild ? 1 : 0;
    form->speed = info.cfg.speed;
    return rc;
}

// Both settings go out in one request, whichever of them the controller has. The speed is cut to
// one byte, which holds both values of kSpeeds.
int WriteAdapter(const AdapterForm* form) {
    RaidAdapterCfg cfg{};
    cfg.autoRebuild = form->autoRebuild ? 1 : 0;
    cfg.speed = static_cast<uint8_t>(form->speed);
    return sc_raid_set_adapter_cfg(&cfg);
}

// A fast background speed slows recording: the user agrees first.
int AskSpeed(HWND page) {
    // Returns 0 to go on with the store and -1 to drop it. Only the form's value counts, not
    // whether it changed: with the speed at 1 the question comes even if just the rebuild tick was
    // altered.
    if (!(gui_raid_ability().adapterFlags & RAID_ADAPTER_SPEED) || g_adapter_form.speed != kSpeedAsked) return 0;
    return gui_msgbox_ask_key(K::change_bgaspeed_hint.name, page, K::SECTION) == IDYES ? 0 : -1;
}

void ShowRefusal(HWND page, int code) { gui_raid_err_msgbox(page, code); }

// With nothing to set, Apply only disables itself.
void gui_raidset_adapter_apply(HWND page, int) {
    if (!Settable(gui_raid_ability())) {
        gui_ctrl_enable(page, ADAPTER_APPLY, false);
        return;
    }
    gui_sheet_apply(page);
}

const SheetCommand kCommands[] = {
    {ADAPTER_APPLY, NOTIFY_ANY, gui_raidset_adapter_apply},
    {ADAPTER_AUTOREBUILD, NOTIFY_ANY_CHANGE},
    {ADAPTER_SPEED, NOTIFY_ANY_CHANGE},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_storemanage_page_key_proc}};

}  // namespace

// ReadAdapter fills g_adapter_form and kFields shows it. On Apply the user is asked by AskSpeed
// before WriteAdapter sends the settings, and ShowRefusal gets the code of a failed store. A
// binding in kFields may have no control, since the create step leaves out what the controller
// lacks.
const SheetDef g_raid_adapter_sheet = SheetDef(layout::storemanagewin::store_tab_adapt, SHEET_PAGE, SHEET_AT_LAYOUT)
                                          .answers_showpage()
                                          .painted(BACK_PAGE)
                                          .apply_button(ADAPTER_APPLY)
                                          .commands(kCommands)
                                          .bindings(kFields)
                                          .form_record<ReadAdapter, WriteAdapter>(&g_adapter_form)
                                          .before_store(AskSpeed)
                                          .store_failed(ShowRefusal)
                                          .create_controls(gui_raidset_adapter_create)
                                          .keys(kKeys);

LRESULT gui_sheet_raidset_adapter_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_raid_adapter_sheet, page, message, wParam, lParam);
}
