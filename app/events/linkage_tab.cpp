// The linkage tab: its controls, their filling from the working copy and
// the copy's load and save per event kind.
#include "app/events/linkage_tab.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/events/layout_keys.h"
#include "app/events/vca_detection_page.h"
#include "app/kit/channel_lists.h"
#include "app/kit/channel_set.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "draw.h"
#include "font.h"
#include "listview.h"
#include "outputs.h"
#include "paint.h"
#include "message.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

EventLinkage g_linkage_work;
ChannelSet g_linkage_trigger;
PtzLinkageTable g_linkage_ptz;
int32_t g_linkage_event_kind = LINK_KIND_NONE;
HWND g_linkage_page = HWND_INVALID;
int32_t g_linkage_ptz_cam;

namespace {

using K = layout::handleset_rule;

constexpr uint32_t kFtpAbility = 0x10, kNoAudioOut = 0x4000;  // network flag word
constexpr int kChannels = 16;
constexpr int kKeyToggle = 154, kKeyRedrawHead = 155;

LinkageSource g_sources[LINK_KINDS];
// The tab pages alive: the kind and the working copy belong to them, and
// go with the last (a page made later, with no host to set its kind, shows
// nothing rather than the choices another page left).
int g_tabs_alive;

const SheetCtrl kRows[] = {
    {K::link, LINKAGE_ALL, "button", ST_CHECK, EX_FRAMED},
    {K::popscreen, LINKAGE_POPSCREEN, "button", ST_CHECK, EX_FRAME},
    {K::audioout, LINKAGE_AUDIOOUT, "button", ST_CHECK, EX_FRAME},
    {K::uptocenter, LINKAGE_UPTOCENTER, "button", ST_CHECK, EX_FRAME},
    {K::sendemail, LINKAGE_SENDEMAIL, "button", ST_CHECK, EX_FRAME},
    {K::alarmout, LINKAGE_ALARMOUT, "button", ST_CHECK, EX_FRAME},
    {K::alarmoutlist, LINKAGE_ALARMOUT_LIST, "ListView", ST_CHECK_LIST, EX_FRAME},
    {K::triggerout, LINKAGE_TRIGGER, "button", ST_CHECK, EX_FRAME},
    {K::triggerlist, LINKAGE_TRIGGER_LIST, "ListView", ST_CHECK_LIST, EX_FRAME},
    {K::ptztitle, LINKAGE_PTZ_TITLE, "static", ST_FIELD_TITLE, EX_FRAMED},
    gui_labelled_row(K::ptzcamtitle, LINKAGE_PTZ_CAM_TITLE,
                     {K::ptzcam, LINKAGE_PTZ_CAM, "combobox", ST_COMBO_LIST, EX_FRAME | EX_COMBO_CHECKLIST, LOOK_PLAIN,
                      {}, {}, -1, true},
                     EX_FRAME),
    {K::callpreset, LINKAGE_CALL_PRESET, "button", ST_CHECK_RADIO, EX_FRAME},
    gui_field(K::preset, LINKAGE_PRESET, "combobox", ST_COMBO_LIST_DISABLED, EX_FRAME),
    {K::callpatrol, LINKAGE_CALL_PATROL, "button", ST_CHECK_RADIO, EX_FRAME},
    gui_field(K::patrol, LINKAGE_PATROL, "combobox", ST_COMBO_LIST_DISABLED, EX_FRAME),
    {K::callpattern, LINKAGE_CALL_PATTERN, "button", ST_CHECK_RADIO, EX_FRAME},
    gui_field(K::pattern, LINKAGE_PATTERN, "combobox", ST_COMBO_LIST_DISABLED, EX_FRAME),
    {K::alarmtip, LINKAGE_ALARM_TIP, "static", ST_ALARM_TIP_HIDDEN, EX_FRAMED},
};
// A check box of the actions' column like its siblings: the printed word's
// framed bit would stand it alone in a field's frame, indented by the frame.
const SheetCtrl kFtpRow = {K::snaptoftp, LINKAGE_SNAPTOFTP, "button", ST_CHECK, EX_FRAME};
const ListColumnDef kOutputColumns[] = {{"list_ipaddr", 0x10, nullptr}};
const ListColumnDef kChannelColumns[] = {{"list_channo", 0x10, nullptr}};
const int kPtzControls[] = {LINKAGE_PTZ_TITLE, LINKAGE_PTZ_CAM,    LINKAGE_PTZ_CAM_TITLE, LINKAGE_CALL_PRESET,
                            LINKAGE_PRESET,    LINKAGE_CALL_PATROL, LINKAGE_PATROL,       LINKAGE_CALL_PATTERN,
                            LINKAGE_PATTERN};

const int kSmallFontControls[] = {LINKAGE_ALL,          LINKAGE_POPSCREEN,   LINKAGE_AUDIOOUT,     LINKAGE_UPTOCENTER,
                                  LINKAGE_SENDEMAIL,    LINKAGE_SNAPTOFTP,   LINKAGE_ALARMOUT,     LINKAGE_TRIGGER,
                                  LINKAGE_ALARM_TIP,    LINKAGE_PTZ_TITLE,   LINKAGE_PTZ_CAM_TITLE, LINKAGE_CALL_PRESET,
                                  LINKAGE_CALL_PATROL,  LINKAGE_CALL_PATTERN};

uint32_t NetFlags() { return g_device_ability ? g_device_ability->net_flags : 0; }
bool HasFtp() { return (NetFlags() & kFtpAbility) != 0; }
bool KindHasFtp(int kind) { return kind == 1 || kind == 3 || kind == 6 || kind == 7 || kind == 8; }
bool KindHasTrigger(int kind) { return kind == 1 || kind == 3 || kind == 6; }
bool KindHasPtz(int kind) { return kind == 3 || kind == 6; }
const LinkageSource* Source() {
    return g_linkage_event_kind >= 0 && g_linkage_event_kind < LINK_KINDS ? &g_sources[g_linkage_event_kind] : nullptr;
}

// A box that does not exist counts as checked.
bool CheckedOrAbsent(HWND page, int id) {
    const int state = gui_ctrl_check_state(page, id);
    return state < 0 || state == BST_CHECKED;
}
void SetFlag(uint32_t bit, bool on) {
    if (on) g_linkage_work.flags |= bit;
    else g_linkage_work.flags &= ~bit;
}
void ClearOutputExtra() { std::memset(g_linkage_work.targets + 4, 0, sizeof g_linkage_work.targets - 4); }
void SetOutputMask(uint32_t mask) { std::memcpy(g_linkage_work.targets, &mask, sizeof mask); }

void RecomputeAll(HWND page) {
    bool all = CheckedOrAbsent(page, LINKAGE_POPSCREEN) && CheckedOrAbsent(page, LINKAGE_AUDIOOUT) &&
               CheckedOrAbsent(page, LINKAGE_UPTOCENTER) && CheckedOrAbsent(page, LINKAGE_SENDEMAIL);
    if (HasFtp()) all = all && CheckedOrAbsent(page, LINKAGE_SNAPTOFTP);
    gui_ctrl_set_check(page, LINKAGE_ALL, all);
}

void FillTriggerList(HWND page) {
    const HWND list = gui_sheet_ctrl(page, LINKAGE_TRIGGER_LIST);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    ChannelSet device{}, rights{};
    sc_get_dev_chan_set(&device);
    gui_user_rights_get(static_cast<uint32_t>(gui_login_user_get(g_CurOutput)), &rights, -1);
    int listed = 0, checked = 0;
    for (int ch = 1; ch <= kChannels; ch++) {
        if (!(big_bit_get(&device, ch - 1) != 0) || !(big_bit_get(&rights, ch - 1) != 0)) continue;
        char text[16];
        std::snprintf(text, sizeof text, "D%d", ch);
        ListViewItemInfo item{};
        item.nItem = listed;
        item.dwFlags = LVIF_CHECKBOX;
        const auto row = static_cast<uintptr_t>(mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item)));
        ListViewSubItemInfo sub{};
        sub.flags = LVFLAG_CHECKBOX;
        sub.nTextColor = gui_look_pixel(COLOR_TEXT_BLACK);
        sub.nItem = listed, sub.subItem = 0, sub.pszText = text;
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, row, reinterpret_cast<LPARAM>(&sub));
        if ((big_bit_get(&g_linkage_trigger, ch - 1) != 0)) {
            mg_SendMessage(list, LISTVIEW_CHECKBYINDEX, static_cast<WPARAM>(listed), 0);
            checked++;
        }
        listed++;
    }
    gui_ctrl_set_check(page, LINKAGE_TRIGGER, checked == listed);
}

bool AllRowsChecked(HWND list) {
    const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < rows; i++)
        if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(i), 0) != 1) return false;
    return true;
}

// A row of the alarm-output list checked or unchecked: the output mask is
// read back from the list's checked rows (a row's box, or the head's box:
// every row at once).
void OnOutputRow(HWND list, int, int code, DWORD_PTR) {
    if (!gui_ctrl_changed(list, code)) return;
    const HWND page = mg_GetParent(list);
    SetOutputMask(0);
    SetFlag(LINK_ALARMOUT, false);
    ClearOutputExtra();
    uint64_t chosen = 0;
    ChannelSet channels{};
    uint8_t record[16] = {};
    gui_alarmout_list_get_mask(list, &chosen, &channels, record);
    const int count = g_device_ability ? g_device_ability->alarm_out_count : 0;
    uint32_t mask = 0;
    for (int i = 0; i < count && i < 32; i++)
        if (chosen & (uint64_t{1} << i)) mask |= 1u << i;
    SetOutputMask(mask);
    SetFlag(LINK_ALARMOUT, mask != 0);
    gui_ctrl_set_check(page, LINKAGE_ALARMOUT, AllRowsChecked(list));
}

// A row of the trigger list: rows 0..15 are channels 1..16.
void OnTriggerRow(HWND list, int, int code, DWORD_PTR) {
    if (!gui_ctrl_changed(list, code)) return;
    int checked = 0;
    for (int i = 0; i < kChannels; i++) {
        if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(i), 0) == 1) {
            big_bit_set(&g_linkage_trigger, i);
            checked++;
        } else {
            big_bit_umask(&g_linkage_trigger, i);
        }
    }
    gui_ctrl_set_check(mg_GetParent(list), LINKAGE_TRIGGER, checked == kChannels);
}

void gui_linkage_create_controls(HWND page) {
    g_tabs_alive++;
    for (const SheetCtrl& row : kRows) {
        gui_sheet_create_row(page, row, nullptr);
        if (row.id == LINKAGE_SENDEMAIL && KindHasFtp(g_linkage_event_kind) && HasFtp())
            gui_sheet_create_row(page, kFtpRow, nullptr);
    }
    // The small screen's page is 569 pixels wide for what the big one
    // gives three columns: its check rows and captions take the small font.
    if (IsCvbsOutput(g_CurOutput))
        for (int id : kSmallFontControls)
            if (const HWND h = gui_sheet_ctrl(page, id); gui_window_valid(h)) IncludeWindowExStyle(h, EXSTYLE_USEFONT13);
    gui_listview_add_columns(kOutputColumns, page, LINKAGE_ALARMOUT_LIST, K::SECTION, 1);
    gui_listview_add_columns(kChannelColumns, page, LINKAGE_TRIGGER_LIST, K::SECTION, 1);
    const NOTIFPROC callbacks[] = {OnOutputRow, OnTriggerRow};
    const int lists[] = {LINKAGE_ALARMOUT_LIST, LINKAGE_TRIGGER_LIST};
    for (int i = 0; i < 2; i++) {
        const HWND list = gui_sheet_ctrl(page, lists[i]);
        if (!gui_window_valid(list)) continue;
        SetWindowBkColor(list, gui_look_pixel(COLOR_PAGE));
        // Their heads and rows as the check rows beside them: the body font
        // cuts the heads and leaves room for one row (a row is as high as
        // its list's window font).
        gui_use_small_screen_font(list);
        if (IsCvbsOutput(g_CurOutput)) {
            SetWindowFont(list, g_SysLogFont[13]);
            // The head no higher than a row (the list's font and its margin):
            // the head picture's height left room for one row and a sliver
            // under the strip that already names the list.
            if (const LogFont* font = GetWindowFont(list))
                mg_SendMessage(list, LISTVIEW_SETHEADHEIGHT, static_cast<WPARAM>(font->size + 6), 0);
        }
        SetNotificationCallback(list, callbacks[i]);
    }
}

void gui_linkage_on_show(HWND page) {
    g_linkage_page = page;
    gui_linkage_load();
    gui_linkage_fill(page, g_CurOutput);
}

void OnAll(HWND page, int) {
    const bool on = gui_ctrl_checked(page, LINKAGE_ALL);
    for (int id : {LINKAGE_POPSCREEN, LINKAGE_AUDIOOUT, LINKAGE_UPTOCENTER, LINKAGE_SENDEMAIL}) gui_ctrl_set_check(page, id, on);
    SetFlag(LINK_POPSCREEN | LINK_AUDIO | LINK_CENTER | LINK_EMAIL, on);
    gui_ctrl_show(page, LINKAGE_ALARM_TIP, on);
    // Without the FTP ability its bit is not the box's to change.
    if (on || HasFtp()) {
        gui_ctrl_set_check(page, LINKAGE_SNAPTOFTP, on);
        SetFlag(LINK_FTP, on);
    }
}

void OnBox(HWND page, int id) {
    const bool on = gui_ctrl_checked(page, id);
    switch (id) {
    case LINKAGE_POPSCREEN: SetFlag(LINK_POPSCREEN, on), gui_ctrl_show(page, LINKAGE_ALARM_TIP, on); break;
    case LINKAGE_AUDIOOUT: SetFlag(LINK_AUDIO, on); break;
    case LINKAGE_UPTOCENTER: SetFlag(LINK_CENTER, on); break;
    case LINKAGE_SENDEMAIL: SetFlag(LINK_EMAIL, on); break;
    case LINKAGE_SNAPTOFTP: SetFlag(LINK_FTP, on); break;
    default: break;
    }
    RecomputeAll(page);
}

void OnAlarmOut(HWND page, int) {
    const bool on = gui_ctrl_checked(page, LINKAGE_ALARMOUT);
    // The local outputs: with analog alarms, the count less the analog ones plus one.
    int count = g_device_ability ? g_device_ability->alarm_out_count : 0;
    if (g_device_ability && (g_device_ability->coax_alarm_flags & 1)) count -= g_device_ability->coax_alarm_count - 1;
    const HWND list = gui_sheet_ctrl(page, LINKAGE_ALARMOUT_LIST);
    uint32_t mask = 0;
    for (int i = 0; i < count && i < 32; i++) {
        if (gui_window_valid(list))
            mg_SendMessage(list, on ? LISTVIEW_CHECKBYINDEX : LISTVIEW_UNCHECKBYINDEX, static_cast<WPARAM>(i), 0);
        if (on) mask |= 1u << i;
    }
    SetOutputMask(mask);
    SetFlag(LINK_ALARMOUT, on && mask);
    ClearOutputExtra();
}

void OnTrigger(HWND page, int) {
    const bool on = gui_ctrl_checked(page, LINKAGE_TRIGGER);
    const HWND list = gui_sheet_ctrl(page, LINKAGE_TRIGGER_LIST);
    for (int i = 0; i < kChannels; i++) {
        if (gui_window_valid(list))
            mg_SendMessage(list, on ? LISTVIEW_CHECKBYINDEX : LISTVIEW_UNCHECKBYINDEX, static_cast<WPARAM>(i), 0);
        if (on) big_bit_set(&g_linkage_trigger, i);
        else big_bit_umask(&g_linkage_trigger, i);
    }
}

void OnPtzCam(HWND page, int) {
    const int chosen = gui_ctrl_selected(page, LINKAGE_PTZ_CAM);
    if (chosen >= 1 && chosen <= kChannels && g_linkage_ptz_cam >= 1 && g_linkage_ptz_cam <= kChannels) {
        gui_msgbox_key("chan_not_sup", page, "commons", BOX_INFO);
        gui_ctrl_select(page, LINKAGE_PTZ_CAM, g_linkage_ptz_cam);
    }
}

// The three PTZ calls exclude each other; each enables its own number list.
void OnPtzCall(HWND page, int id) {
    const bool on = gui_ctrl_checked(page, id);
    for (int call : {LINKAGE_CALL_PRESET, LINKAGE_CALL_PATROL, LINKAGE_CALL_PATTERN}) {
        if (call == id) {
            gui_ctrl_enable(page, call + 1, on);
        } else if (on) {
            gui_ctrl_set_check(page, call, false);
            gui_ctrl_enable(page, call + 1, false);
        }
    }
}

const SheetCommand kCommands[] = {
    {LINKAGE_ALL, BUTTON_N_CLICKED, OnAll},
    {LINKAGE_POPSCREEN, BUTTON_N_CLICKED, OnBox, LINKAGE_SNAPTOFTP},
    {LINKAGE_ALARMOUT, BUTTON_N_CLICKED, OnAlarmOut},
    {LINKAGE_TRIGGER, BUTTON_N_CLICKED, OnTrigger},
    {LINKAGE_PTZ_CAM, COMBOBOX_N_SELECTED, OnPtzCam},
    {LINKAGE_CALL_PRESET, BUTTON_N_CLICKED, OnPtzCall},
    {LINKAGE_CALL_PATROL, BUTTON_N_CLICKED, OnPtzCall},
    {LINKAGE_CALL_PATTERN, BUTTON_N_CLICKED, OnPtzCall},
};

// Keys on the focused alarm-output list: 154 toggles the selected row's
// box, 155 toggles the head's box and with it every row's.
bool OnListKey(HWND page, int key) {
    const HWND list = gui_sheet_ctrl(page, LINKAGE_ALARMOUT_LIST);
    if (!gui_window_valid(list) || GetFocusChild(page) != list) return false;
    if (key == kKeyToggle) {
        const LRESULT row = mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, 0);
        if (!row) {
            gui_msgbox_key("itemselect", page, "commons", BOX_INFO);
            return true;
        }
        const bool checked = mg_SendMessage(list, LISTVIEW_ISITEMCHECKED, 0, row) == 1;
        mg_SendMessage(list, checked ? LISTVIEW_UNCHECKITEM : LISTVIEW_CHECKITEM, 0, row);
        if (checked) mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
        return true;
    }
    if (key == kKeyRedrawHead) {
        mg_SendMessage(list, LISTVIEW_REDRAWHEAD, 0, 0);
        return true;
    }
    return false;
}

// How far the three boxes' bodies run below their layout: down to the
// page's margin (bodies_margin), unless the PTZ part stands under them (an
// alarm input's), so that the lists show the rows their page has room for.
int BodyExtra(HWND page) {
    int margin = 0, x, y, w, h;
    if (!gui_res_rect(K::SECTION, K::bodies_margin.name, nullptr, &margin, nullptr, nullptr) ||
        !gui_res_rect(K::SECTION, K::alarmoutlist.name, &x, &y, &w, &h))
        return 0;
    const int bottom = y + h;
    int py = 0;
    if (g_linkage_event_kind == LINK_KIND_ALARMIN &&
        gui_res_rect(K::SECTION, K::rect_ptz_headbg.name, nullptr, &py, nullptr, nullptr) && py >= bottom)
        return 0;
    Rect client{};
    mg_GetClientRect(page, &client);
    return std::max(0, client.bottom - margin - bottom);
}

void FitBodies(HWND page) {
    const int extra = BodyExtra(page);
    for (const auto& [key, id] : {std::pair<SheetKey, int>{K::alarmoutlist, LINKAGE_ALARMOUT_LIST},
                                  std::pair<SheetKey, int>{K::triggerlist, LINKAGE_TRIGGER_LIST}}) {
        int x, y, w, h;
        const HWND list = gui_sheet_ctrl(page, id);
        if (!gui_window_valid(list) || !gui_res_rect(key.section, key.name, &x, &y, &w, &h)) continue;
        // Moved only when its size changes: a repaint of the list would
        // draw over a hint the page shows above it.
        Rect at{};
        mg_GetWindowRect(list, &at);
        if (at.left != x || at.top != y || at.right - at.left != w || at.bottom - at.top != h + extra)
            mg_MoveWindow(list, x, y, w, h + extra, TRUE);
    }
}

// White, with the grey header strips over the actions, the alarm outputs,
// the trigger channels and (alarm inputs) the PTZ part, each area framed.
void gui_linkage_on_erase(HWND page, HDC hdc, const Rect* rect) {
    gui_look_fill(hdc, rect, page, COLOR_PAGE);
    // The strips and frames only within the area erased: drawn over the
    // whole page, they would wipe the headers' boxes and captions that are
    // not repainted with it (ticking one box would blank the others).
    const EraseDC erase(page, hdc, rect);
    const HDC dc = erase.hdc();
    if (!dc) return;
    const HWND triggers = gui_sheet_ctrl(page, LINKAGE_TRIGGER_LIST);
    const bool trigger = gui_window_valid(triggers) && mg_IsWindowVisible(triggers);
    const bool ptz = g_linkage_event_kind == LINK_KIND_ALARMIN;
    // Each frame lies just outside its area, where the list or strip in it
    // does not paint over it; a body's top line is its head's bottom line.
    // The bodies that end with the lists run down with them.
    const int extra = BodyExtra(page);
    int lx = 0, ly = 0, lw = 0, lh = 0;
    gui_res_rect(K::SECTION, K::alarmoutlist.name, &lx, &ly, &lw, &lh);
    auto box = [dc, extra, listBottom = ly + lh](const SheetKey& key, bool head) {
        int x, y, w, h;
        if (!gui_res_rect(key.section, key.name, &x, &y, &w, &h)) return;
        if (!head && y + h == listBottom) h += extra;
        if (head) {
            SetBrushColor(dc, gui_look_dc_pixel(dc, COLOR_HEAD_STRIP));
            FillBox(dc, x, y, w, h);
        }
        SetPenColor(dc, gui_look_dc_pixel(dc, COLOR_GRID_LINE));
        mg_Rectangle(dc, x - 1, y - 1, x + w, head ? y + h - 1 : y + h);
    };
    box(K::rect_link_headbg, true);
    box(K::alarmoutlist_headbg, true);
    if (trigger) box(K::triggerout_headbg, true);
    box(K::rect_linkbg, false);
    box(K::alarmoutlist, false);
    if (trigger) box(K::triggerlist, false);
    if (ptz) {
        box(K::rect_ptz_headbg, true);
        box(K::rect_ptzbg, false);
    }
}

int AskListKey(HWND page, int key) { return OnListKey(page, key) ? 0 : -1; }

// Hidden, the page's choices are no longer the ones to read.
void gui_linkage_on_hide(HWND) { g_linkage_page = HWND_INVALID; }

void gui_linkage_on_release(HWND page) {
    if (g_linkage_page == page) g_linkage_page = HWND_INVALID;
    if (g_tabs_alive > 0 && --g_tabs_alive > 0) return;
    g_linkage_event_kind = LINK_KIND_NONE;
    std::memset(&g_linkage_work, 0, sizeof g_linkage_work);
    std::memset(&g_linkage_trigger, 0, sizeof g_linkage_trigger);
    std::memset(&g_linkage_ptz, 0, sizeof g_linkage_ptz);
}

const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, AskListKey}};

const SheetDef kSheet = SheetDef(K::handleset_rule_, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .answers_showpage()
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_linkage_create_controls)
                            .on_erase(gui_linkage_on_erase)
                            .on_show(gui_linkage_on_show)
                            .on_hide(gui_linkage_on_hide)
                            .on_release(gui_linkage_on_release)
                            .keys(kKeys);

}  // namespace

// A host binds its record as it makes its tab: the tab it makes is of its
// kind (whether it has the FTP row), whatever page set the kind before.
void gui_linkage_bind(int kind, const LinkageSource& source) {
    if (kind < 0 || kind >= LINK_KINDS) return;
    g_sources[kind] = source;
    if (source.linkage) g_linkage_event_kind = kind;
}

const SheetDef& gui_linkage_sheet(void) { return kSheet; }

LRESULT gui_linkage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

void gui_linkage_load(void) {
    std::memset(&g_linkage_trigger, 0, sizeof g_linkage_trigger);
    std::memset(&g_linkage_ptz, 0, sizeof g_linkage_ptz);
    const LinkageSource* src = Source();
    if (!src || !src->linkage) {
        std::memset(&g_linkage_work, 0, sizeof g_linkage_work);
        return;
    }
    g_linkage_work = *src->linkage;
    if (KindHasTrigger(g_linkage_event_kind) && src->trigger) g_linkage_trigger = *src->trigger;
    if (!KindHasPtz(g_linkage_event_kind)) return;
    for (int a = 0; a < PTZ_LINK_ARRAYS; a++)
        if (src->ptz[a]) std::memcpy(g_linkage_ptz.arrays[a], *src->ptz[a], PTZ_LINK_USED);
}

void gui_linkage_save(void) {
    const LinkageSource* src = Source();
    if (!src || !src->linkage) return;
    // An alarm input's choices are read from the shown tab only.
    if (g_linkage_event_kind == LINK_KIND_ALARMIN && g_linkage_page == HWND_INVALID) return;
    *src->linkage = g_linkage_work;
    if (KindHasTrigger(g_linkage_event_kind) && src->trigger) *src->trigger = g_linkage_trigger;
    if (!KindHasPtz(g_linkage_event_kind)) return;
    for (int a = 0; a < PTZ_LINK_ARRAYS; a++)
        if (src->ptz[a]) std::memcpy(*src->ptz[a], g_linkage_ptz.arrays[a], PTZ_LINK_USED);
}

void gui_linkage_fill(HWND page, int output) {
    const int kind = g_linkage_event_kind;
    const uint32_t f = g_linkage_work.flags;
    gui_ctrl_set_check(page, LINKAGE_POPSCREEN, f & LINK_POPSCREEN);
    gui_ctrl_set_check(page, LINKAGE_AUDIOOUT, f & LINK_AUDIO);
    gui_ctrl_set_check(page, LINKAGE_UPTOCENTER, f & LINK_CENTER);
    gui_ctrl_set_check(page, LINKAGE_SENDEMAIL, f & LINK_EMAIL);
    if (KindHasFtp(kind)) gui_ctrl_set_check(page, LINKAGE_SNAPTOFTP, f & LINK_FTP);
    if (NetFlags() & kNoAudioOut) gui_ctrl_enable(page, LINKAGE_AUDIOOUT, false);
    RecomputeAll(page);
    gui_ctrl_show(page, LINKAGE_ALARM_TIP, f & LINK_POPSCREEN);
    gui_ctrl_show(page, LINKAGE_ALARMOUT, true);
    gui_ctrl_show(page, LINKAGE_ALARMOUT_LIST, true);
    gui_ctrl_send(page, LINKAGE_ALARMOUT_LIST, LISTVIEW_DELALLITEM, 0, 0);
    gui_ctrl_set_check(page, LINKAGE_ALARMOUT, true);
    // A smart event type that links no outputs leaves its trigger channels out.
    const bool trigger = (kind == 1 || kind == 3 || kind == 6 || kind == 8) &&
                         !(kind == LINK_KIND_VCA && gui_vcadetectionset_type_enabled() == 0);
    gui_ctrl_show(page, LINKAGE_TRIGGER, trigger);
    gui_ctrl_show(page, LINKAGE_TRIGGER_LIST, trigger);
    if (trigger) FillTriggerList(page);
    const bool ptz = kind == LINK_KIND_ALARMIN;
    for (int id : kPtzControls) gui_ctrl_show(page, id, ptz);
    FitBodies(page);
    if (ptz) {
        g_linkage_ptz_cam = gui_chan_combo_fill(page, LINKAGE_PTZ_CAM, 3);
        gui_ctrl_select(page, LINKAGE_PTZ_CAM, g_linkage_ptz_cam);
        if (g_linkage_ptz_cam >= 1 && g_linkage_ptz_cam <= kChannels)
            for (int id : {LINKAGE_CALL_PRESET, LINKAGE_PRESET, LINKAGE_CALL_PATROL, LINKAGE_PATROL,
                           LINKAGE_CALL_PATTERN, LINKAGE_PATTERN})
                gui_ctrl_enable(page, id, false);
    }
    (void)output;
}
