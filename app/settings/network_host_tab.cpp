// The host and ports tab: a form over NetCfg whose addresses go through the
// back end's address conversion; the rows the device does not offer are
// left out and the rows under them move up.
#include "app/settings/network_host_tab.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_frames.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

HostForm g_netset_host_form;

namespace {

using K = layout::systemmanagewin_netset_host;

constexpr uint32_t kRtspAbility = 0x20;       // GUI flags
constexpr uint32_t kFastLoadAbility = 0x200;  // network flags
constexpr int kBandModes = 5;

bool RtspRow() { return g_device_ability && (g_device_ability->gui_flags & kRtspAbility); }
bool FastLoadRow() { return g_device_ability && (g_device_ability->net_flags & kFastLoadAbility); }
bool BandwidthRow() { return g_device_ability && g_device_ability->bandwidth != 0; }

constexpr DWORD kDigits = ST_EDIT | ES_DIGITSONLY;
const SheetCtrl kRows[] = {
    {K::host_apply, HOST_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_field_row(K::alarmhostip_title, K::alarmhostip, HOST_ALARM_ADDRESS, "sledit", ST_EDIT),
    gui_field_row(K::alarmhostport_title, K::alarmhostport, HOST_ALARM_PORT, "sledit", kDigits),
    gui_field_row(K::serviceport_title, K::serviceport, HOST_SERVICE_PORT, "sledit", kDigits),
    gui_field_row(K::httpport_title, K::httpport, HOST_HTTP_PORT, "sledit", kDigits),
    gui_field_row(K::multicastip_title, K::multicastip, HOST_MULTICAST, "sledit", ST_EDIT),
};
// Each only where the device offers it.
const SheetCtrl kRtspRow = gui_field_row(K::rtspport_title, K::rtspport, HOST_RTSP_PORT, "sledit", kDigits);
const SheetCtrl kFastLoadRow =
    gui_field_row(K::enable_fastload_title, K::enable_fastload, HOST_FASTLOAD, "button", ST_CHECK, EX_NONE);
const SheetCtrl kBandwidthRow = gui_field_row(K::bandwidth_title, K::bandwidth, HOST_BANDWIDTH, "combobox", ST_COMBO_LIST);

// The five modes of the device, each a pair of numbers in the caption.
void FillBandModes(HWND, HWND combo) {
    const char* format = gui_res_caption(K::SECTION, K::band_mode_hint.name);
    for (int i = 0; i < kBandModes; i++) {
        const uint32_t pair = DeviceAbilityBandMode(g_device_ability, i);
        const std::string item = gui_caption_format(
            format, {std::to_string(pair & 0xFFFF), std::to_string(pair >> 16)}, 0);
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.c_str()));
    }
}

const SheetBinding kFields[] = {
    {HOST_ALARM_ADDRESS, SHEET_FIELD(HostForm, alarm_address), SHOW_TEXT},
    {HOST_MULTICAST, SHEET_FIELD(HostForm, multicast), SHOW_TEXT},
    {HOST_FASTLOAD, SHEET_FIELD(HostForm, fast_load), SHOW_CHECK},
    {HOST_BANDWIDTH, SHEET_FIELD(HostForm, bandwidth), SHOW_ITEM_VALUE, {}, {}, SheetOptions(FillBandModes)},
};
// The ports, each within the range the device takes; checked after the
// alarm host address.
const SheetBinding kPorts[] = {
    {HOST_ALARM_PORT, SHEET_FIELD(HostForm, alarm_port), SHOW_NUMBER, {0, 65535}},
    {HOST_SERVICE_PORT, SHEET_FIELD(HostForm, service_port), SHOW_NUMBER, {2000, 65535}},
    {HOST_HTTP_PORT, SHEET_FIELD(HostForm, http_port), SHOW_NUMBER, {1, 65535}, {}, {}, K::http_port_hint},
    {HOST_RTSP_PORT, SHEET_FIELD(HostForm, rtsp_port), SHOW_NUMBER, {1, 65535}, {}, {}, K::rtsp_port_hint},
};
const SheetDef kPortSheet = SheetDef(K::host_apply, SHEET_PAGE, SHEET_AT_LAYOUT).rows(kRows).bindings(kPorts);

// An address as its box shows it: the unset addresses as an empty box.
void AddressText(const NetAddr& addr, char* text, size_t size) {
    if (sc_addr_to_text(&addr, text, static_cast<int32_t>(size)) != 0) text[0] = '\0';
    text[size - 1] = '\0';
    if (std::strcmp(text, "0.0.0.0") == 0 || std::strcmp(text, "::") == 0) text[0] = '\0';
}
// A box's text as an address: an empty box is the unset address.
int TextAddress(const char* text, NetAddr* addr) { return sc_text_to_addr(text[0] ? text : "0.0.0.0", addr); }

int ReadForm(HostForm* form) {
    NetCfg cfg{};
    const int rc = gui_netset_main_read<sc_if_get_net_cfg>(&cfg);
    *form = HostForm{};
    AddressText(cfg.alarm_host, form->alarm_address, sizeof form->alarm_address);
    AddressText(cfg.multicast, form->multicast, sizeof form->multicast);
    form->alarm_port = cfg.alarm_host_port;
    form->service_port = cfg.nic[0].service_port;
    form->http_port = cfg.http_port;
    form->rtsp_port = cfg.rtsp_port;
    form->fast_load = cfg.fast_load;
    form->bandwidth = cfg.bandwidth_mode;
    return rc;
}

// The stored record with the form over it; the addresses are converted
// first, the alarm host before the multicast address.
int WriteForm(const HostForm* form) {
    NetCfg cfg{};
    gui_netset_main_read<sc_if_get_net_cfg>(&cfg);
    if (TextAddress(form->alarm_address, &cfg.alarm_host) != 0) return HOST_BAD_ALARM_ADDRESS;
    if (TextAddress(form->multicast, &cfg.multicast) != 0) return HOST_BAD_MULTICAST;
    cfg.alarm_host_port = form->alarm_port;
    cfg.nic[0].service_port = form->service_port;
    cfg.http_port = form->http_port;
    cfg.rtsp_port = form->rtsp_port;
    cfg.fast_load = form->fast_load;
    cfg.bandwidth_mode = form->bandwidth;
    std::printf("\n ==== sc_if_set_net_cfg start  === \n");
    const int rc = gui_netset_main_write<sc_if_set_net_cfg>(&cfg);
    std::printf("\n ==== sc_if_set_net_cfg end  === \n");
    return rc;
}

const ResultRow kResults[] = {
    gui_result_wanted(HOST_BAD_ALARM_ADDRESS, K::alarmhostip, HOST_ALARM_ADDRESS),
    gui_result_range(HOST_BAD_ALARM_PORT, K::alarmhostport, 0, 65535, HOST_ALARM_PORT),
    gui_result_wanted(HOST_BAD_MULTICAST, K::multicastip, HOST_MULTICAST),
    gui_result_range(HOST_BAD_SERVICE_PORT, K::serviceport, 2000, 65535, HOST_SERVICE_PORT),
    {HOST_BAD_HTTP_PORT, K::http_port_hint, BOX_INFO, 0, HOST_HTTP_PORT},
    {HOST_PORT_CONFLICT, K::port_conflict},
    {HOST_BAD_RTSP_PORT, K::rtsp_port_hint, BOX_INFO, 0, HOST_RTSP_PORT},
    gui_result_range(HOST_BAD_HTTPS_PORT, K::https_port, 1, 65535, 0),
    gui_result_quiet(0x200001),
    gui_result_quiet(HOST_QUIET),
};
void StoreFailed(HWND page, int code) { gui_result_tell(page, kResults, code); }

// The alarm host first, as the device checks it: a text it cannot take
// stops the save before the ports are looked at.
int CheckAlarmHostThenPorts(HWND page) {
    NetAddr addr{};
    if (TextAddress(g_netset_host_form.alarm_address, &addr) != 0) {
        StoreFailed(page, HOST_BAD_ALARM_ADDRESS);
        return -1;
    }
    return gui_sheet_store(kPortSheet, page, &g_netset_host_form) == 0 ? 0 : -1;
}

void ShowPorts(HWND page) { gui_sheet_load(kPortSheet, page, &g_netset_host_form); }

int KeyTop(SheetKey key) {
    int y = 0;
    gui_res_rect(key.section, key.name, nullptr, &y, nullptr, nullptr);
    return y;
}

// The offered rows of the device; each row left out lifts the rows under
// it by its own pitch, so that they close up.
void MakeControls(HWND page) {
    struct Optional {
        const SheetCtrl* row;
        bool offered;
        SheetKey next;  // the row under it
    };
    const Optional rows[] = {
        {&kRtspRow, RtspRow(), K::enable_fastload},
        {&kFastLoadRow, FastLoadRow(), K::bandwidth},
        {&kBandwidthRow, BandwidthRow(), {}},
    };
    int lift = 0;
    for (const Optional& o : rows) {
        if (o.offered) {
            gui_sheet_create_row(page, *o.row, nullptr);
            if (lift)
                for (int id : {o.row->id, o.row->labelId}) gui_ctrl_move_by(page, id, 0, -lift, false);
        } else if (o.next.name) {
            lift += KeyTop(o.next) - KeyTop(o.row->key);
        }
    }
}

// Checking fast load warns of what it does; unchecking says nothing.
void OnFastLoad(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    if (gui_ctrl_checked(page, HOST_FASTLOAD))
        gui_msgbox_key(K::enable_fastload_hint.name, page, K::SECTION, BOX_INFO);
    gui_sheet_arm_apply(g_netset_host_sheet, page, 1);
}

// Typing arms Apply; a text the sheet sets does not.
void ArmApply(HWND page, int) {
    if (!gui_sheet_loading(page)) gui_sheet_arm_apply(g_netset_host_sheet, page, 1);
}

const SheetCommand kCommands[] = {
    {HOST_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {HOST_ALARM_ADDRESS, SLEDIT_N_UPDATE, ArmApply, HOST_RTSP_PORT},
    {HOST_FASTLOAD, NOTIFY_ANY_CHANGE, OnFastLoad},
    {HOST_BANDWIDTH, COMBOBOX_N_SELECTED, ArmApply},
};

}  // namespace

const SheetDef g_netset_host_sheet = SheetDef(layout::systemmanagewin_netset_advance::systemmanage_tab_netset_host,
                                              SHEET_PAGE, SHEET_AT_LAYOUT)
                                         .painted(BACK_PAGE)
                                         .apply_button(HOST_APPLY)
                                         .rows(kRows)
                                         .commands(kCommands)
                                         .bindings(kFields)
                                         .form_record<ReadForm, WriteForm>(&g_netset_host_form)
                                         .before_store(CheckAlarmHostThenPorts)
                                         .store_failed(StoreFailed)
                                         .create_controls(MakeControls)
                                         .on_show(ShowPorts)
        .answers_showpage();

LRESULT gui_systemmanagewin_netset_host_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_host_sheet, page, message, wParam, lParam);
}
