// The normal-event frame and its tab checks.
#include "app/events/normal_event_frame.h"

#include "app/events/alarmin_page.h"
#include "app/events/alarmout_page.h"
#include "app/events/exceptionset_tab.h"
#include "app/events/layout_keys.h"
#include "app/events/motionset_tab.h"
#include "app/events/videoloss_tab.h"
#include "app/events/videotamper_tab.h"
#include "app/kit/hint_box.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "font.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

int32_t g_normalevent_tab;

namespace {

using K = layout::normalevent;

constexpr int kRefusedPermission = -129, kRefusedNoIpc = -130, kRefusedNoChannel = -131, kRefusedNoAlarm = -132;
constexpr int kApply = 4098;
constexpr int kKeyPrev = 105, kKeyNext = 106;
constexpr int kTree = 16389;  // the system management page's tree

int ChannelRefusal() { return sc_get_dev_chan_set(nullptr) <= 0 ? kRefusedNoIpc : kRefusedNoChannel; }

const SheetCtrl kRows[] = {
    {K::systemmanagewin_normalset_tab, NORMALEVENT_SHEET, "propsheet", ST_TABS_SCROLLING, EX_NONE},
};

void gui_normalevent_create_controls(HWND page) {
    gui_sheet_create_rows(page);
    const HWND sheet = gui_sheet_ctrl(page, NORMALEVENT_SHEET);
    // The small screen's strip in the small font, as the tab strips of the
    // pages under it: more of its six tabs show at once.
    if (IsCvbsOutput(g_CurOutput)) SetWindowFont(sheet, g_SysLogFont[13]);
    gui_sheet_add_page(sheet, SheetDef(K::normalset_tab_motionset, SHEET_PAGE, SHEET_AT_LAYOUT), gui_sheet_motionset_proc,
                       static_cast<DWORD_PTR>(page));
    gui_sheet_add_page(sheet, SheetDef(K::normalset_tab_videotamperset, SHEET_PAGE, SHEET_AT_LAYOUT),
                       gui_sheet_videotamperset_proc, static_cast<DWORD_PTR>(page));
    gui_sheet_add_page(sheet, SheetDef(K::normalset_tab_videolossset, SHEET_PAGE, SHEET_AT_LAYOUT),
                       gui_sheet_videolossset_proc, static_cast<DWORD_PTR>(page));
    gui_sheet_add_page(sheet, SheetDef(K::normalset_tab_alarmset_input, SHEET_PAGE, SHEET_AT_LAYOUT),
                       gui_sheet_alarmin_proc, static_cast<DWORD_PTR>(page));
    gui_sheet_add_page(sheet, SheetDef(K::normalset_tab_alarmset_output, SHEET_PAGE, SHEET_AT_LAYOUT),
                       gui_sheet_alarmout_proc, static_cast<DWORD_PTR>(page));
    gui_sheet_add_page(sheet, SheetDef(K::normalset_tab_exceptionset, SHEET_PAGE, SHEET_AT_LAYOUT),
                       gui_sheet_exceptionset_proc, static_cast<DWORD_PTR>(page));
}

// Shown, the frame opens on the first tab the device offers; a refusal's
// code answers the show, for the menu to tell.
LRESULT OnShow(HWND page) {
    const int first = gui_sheet_systemmanage_normalevent_first_tab();
    if (first < 0) return first;
    gui_ctrl_send(page, NORMALEVENT_SHEET, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(first), 0);
    g_normalevent_tab = first;
    return 1;
}

// The head of tab index in the frame page's coordinates; false when the
// sheet cannot give it.
bool TabRect(HWND page, HWND sheet, int index, Rect* head) {
    if (mg_SendMessage(sheet, PROPSHEET_GETTABRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(head)) != 0)
        return false;
    mg_ClientToScreen(sheet, &head->left, &head->top);
    mg_ClientToScreen(sheet, &head->right, &head->bottom);
    mg_ScreenToClient(page, &head->left, &head->top);
    mg_ScreenToClient(page, &head->right, &head->bottom);
    return true;
}

// Any command: a tab the device refuses gives way to the last one taken.
void OnAnyCommand(HWND page, int) {
    const HWND sheet = gui_sheet_ctrl(page, NORMALEVENT_SHEET);
    const auto active = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEPAGE, 0, 0));
    const int index = gui_window_valid(active)
                          ? static_cast<int>(mg_SendMessage(sheet, PROPSHEET_GETPAGEINDEX, static_cast<WPARAM>(active), 0))
                          : 0;
    const int code = gui_normalevent_tab_check(index);
    if (code) {
        // The tab the user left comes back as he left it: what he changed
        // there and has not applied is not read over.
        const auto left = static_cast<HWND>(
            mg_SendMessage(sheet, PROPSHEET_GETPAGE, static_cast<WPARAM>(g_normalevent_tab), 0));
        gui_sheet_keep_unsaved_next_show(left);
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(g_normalevent_tab), 0);
        // The hint stands on the tab row after its last head, where it
        // covers no field of the page; under the refused head when the row
        // has no room.
        const auto count = static_cast<int>(mg_SendMessage(sheet, PROPSHEET_GETPAGECOUNT, 0, 0));
        Rect last{}, head{};
        if (count > 0 && TabRect(page, sheet, count - 1, &last)) {
            gui_access_err_hint_after(page, code, last);
        } else if (TabRect(page, sheet, index, &head)) {
            gui_access_err_hint_by(page, code, head);
        } else {
            gui_access_err_hint(page, code, nullptr);
        }
    } else {
        g_normalevent_tab = index;
    }
}

int OnKey(HWND page, int key) {
    if (key == kKeyPrev)
        return gui_propsheet_prev_page(static_cast<HWND>(GetWindowAdditionalData(page)), NORMALEVENT_SHEET, page, kTree);
    if (key == kKeyNext) return gui_propsheet_next_page(page, NORMALEVENT_SHEET);
    return -1;
}

// The frame's own message: the channel cannot do this, and Apply goes off.
LRESULT OnChanNotSup(HWND page, WPARAM wParam, LPARAM lParam) {
    gui_msgbox_key("chan_not_sup", page, "commons", 0x40);
    gui_ctrl_enable(page, kApply, false);
    return DefaultPageProc(page, NORMALEVENT_CHAN_NOT_SUP, wParam, lParam);
}

const SheetCommand kCommands[] = {{0, NOTIFY_ANY, OnAnyCommand, 0xFFFF}};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, OnKey}};
const SheetMessage kMessages[] = {
    {NORMALEVENT_CHAN_NOT_SUP, OnChanNotSup},
};

}  // namespace

const SheetDef g_normalevent_sheet = SheetDef(layout::normalevent::normalevent_, SHEET_PAGE, SHEET_AT_LAYOUT)
                                         .painted(BACK_PAGE)
                                         .rows(kRows)
                                         .rows_by_step()
                                         .commands(kCommands)
                                         .create_controls(gui_normalevent_create_controls)
                                         .answers_show_by(OnShow)
                                         .answers_hide()
                                         .keys(kKeys)
                                         .messages(kMessages);

LRESULT gui_sheet_systemmanage_normalevent_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_normalevent_sheet, page, message, wParam, lParam);
}

int gui_normalevent_tab_check(int tab) {
    const int alarmOuts = g_device_ability ? g_device_ability->alarm_out_count : 0;
    switch (tab) {
    case 0: return gui_chan_any_available(4) ? 0 : ChannelRefusal();
    case 1: return gui_chan_any_available(6) ? 0 : ChannelRefusal();
    case 2: return gui_chan_any_available(-1) ? 0 : ChannelRefusal();
    case 3:
    case 4: return alarmOuts ? 0 : kRefusedNoAlarm;
    case 5: return 0;
    default: return kRefusedPermission;
    }
}

int gui_sheet_systemmanage_normalevent_first_tab(void) {
    for (int tab = 0; tab < NORMALEVENT_TABS; tab++)
        if (gui_normalevent_tab_check(tab) == 0) return tab;
    return gui_normalevent_tab_check(0);
}
