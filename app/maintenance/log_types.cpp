// The log's type tables and the captions of an entry's codes.
#include "app/maintenance/log_types.h"

#include <cstdio>
#include <cstring>

#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/layout_keys.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "combobox.h"

using K = layout::systemmaintenance_sysinfo_log;

// Holds the tables that tie log type codes to caption keys, and turns the codes of a log entry
// into text. The page fills its list from the minor tables, while the caption functions look codes
// up in the same tables, so a type hidden from the list can still be named. Captions go into a
// buffer of the caller's that must hold LOG_CAPTION_SIZE bytes. The search result and the item
// used to fetch one entry are shared globals, so a fetch belongs after a search. This first name
// is only a reference to g_logtype_table, not a copy.
const OptionRow (&g_logtype_main_table)[LOGTYPE_ROWS] = g_logtype_table;
// A table of one row, so that an entry of all types can go through the same lookup as the others.
const OptionRow g_logtype_all_table[1] = {{"logtype_all", 65535}};

// The order here is the order on screen. The keys are looked up as they are spelled, so a
// respelling here alone would lose the caption. The row constant must match the number of rows: a
// larger one would leave empty rows with a null key at the end.
const OptionRow g_logtype_alarm_table[LOGTYPE_ALARM_ROWS] = {
    {"logtype_minor_alarmin", 1}, {"logtype_minor_alarmout", 2}, {"logtype_minor_mot_start", 3},
    {"logtype_minor_mot_stop", 4}, {"logtype_minor_hide_start", 5}, {"logtype_minor_hide_stop", 6},
    {"logtype_minor_vqd_start", 24}, {"logtype_minor_vqd_stop", 25}, {"logtype_minor_smd_traverse_start", 32},
    {"logtype_minor_smd_traverse_stop", 33}, {"logtype_minor_smd_intrusion_start", 34},
    {"logtype_minor_smd_intrusion_stop", 35}, {"logtype_minor_smd_audioinput_start", 36},
    {"logtype_minor_smd_audioinput_stop", 37}, {"logtype_minor_smd_soundintensity_start", 38},
    {"logtype_minor_smd_soundintensity_stop", 39}, {"logtype_minor_smd_face_start", 40},
    {"logtype_minor_smd_face_stop", 41}, {"logtype_minor_smd_virtualfocus_start", 42},
    {"logtype_minor_smd_virtualfocus_stop", 43}, {"logtype_minor_smd_scenechange_start", 44},
    {"logtype_minor_smd_scenechange_stop", 45}, {"logtype_minro_smd_pir_alarm_start", 46},
    {"logtype_minro_smd_pir_alarm_stop", 47}, {"logtype_minor_smd_enter_start", 48},
    {"logtype_minor_smd_enter_stop", 49}, {"logtype_minor_smd_exit_start", 50}, {"logtype_minor_smd_exit_stop", 51},
    {"logtype_minor_smd_loiter_start", 52}, {"logtype_minor_smd_loiter_stop", 53},
    {"logtype_minor_smd_park_start", 54}, {"logtype_minor_smd_park_stop", 55}, {"logtype_minor_smd_move_start", 56},
    {"logtype_minor_smd_move_stop", 57}, {"logtype_minor_smd_left_start", 58}, {"logtype_minor_smd_left_stop", 59},
    {"logtype_minor_smd_take_start", 60}, {"logtype_minor_smd_take_stop", 61},
    {"logtype_minro_smd_assemble_start", 62}, {"logtype_minro_smd_assemble_stop", 63},
    {"logtype_minro_smd_vlpr_start", 64}, {"logtype_minro_smd_vlpr_stop", 65},
};
// Codes are unique only within a table: 34 is an illegal access here but the start of an intrusion
// alarm in the table above. Rows 46, 32 and 72 are kept out of the page's list and serve only for
// captions.
const OptionRow g_logtype_exception_table[LOGTYPE_EXCEPTION_ROWS] = {
    {"logtype_minor_vi_lost", 33}, {"logtype_minor_vi_error", 42}, {"logtype_minor_illegal_access", 34},
    {"logtype_minor_hd_full", 35}, {"logtype_minor_hd_error", 36}, {"logtype_minor_ip_conflict", 38},
    {"logtype_minor_net_broken", 39}, {"logtype_minor_rec_error", 40}, {"logtype_minor_ipc_disconnect", 41},
    {"logtype_minor_ipc_conflict", 43}, {"logtype_minor_vi_mismatch", 46}, {"logtype_minor_ipcm_crash", 44},
    {"logtype_minor_raid_abnormal", 32}, {"logtype_minor_record_overflow", 65},
    {"logtype_minor_spare_work_device", 66}, {"logtype_minor_anr_record", 67}, {"logtype_minor_ipc_mas", 48},
    {"logtype_minor_pwd_sync", 83}, {"logtype_minor_vi_res_mismatch", 47},
    {"logtype_MINOR_UPLOAD_DATA_CS_EXCEPTION", 72}, {"logtype_minor_wifi_heat_error", 82},
    {"logtype_minor_CIVIL_offline_exception", 84}, {"logtype_minor_plate_parts_exception", 50},
};
// Local actions come before remote ones, and the codes are not sorted, so a lookup cannot stop
// early or search by halves. The page's filter names codes from this table one by one and by
// range; a new code inside 257 to 269, 273 to 285 or 336 to 340 would be hidden at once.
const OptionRow g_logtype_operation_table[LOGTYPE_OPERATION_ROWS] = {
    {"logtype_minor_start_dvr", 65}, {"logtype_minor_stop_dvr", 66}, {"logtype_minor_stop_abnormal", 67},
    {"logtype_minor_local_reboot_dvr", 68}, {"logtype_minor_local_set_device_active", 208},
    {"logtype_minor_local_login", 80}, {"logtype_minor_local_logout", 81}, {"logtype_minor_local_cfg_parm", 82},
    {"logtype_minor_local_update", 90}, {"logtype_minor_local_simple_def_param", 210},
    {"logtype_minor_local_factory_def_param", 212}, {"logtype_minor_local_start_rec", 85},
    {"logtype_minor_local_stop_rec", 86}, {"logtype_minor_local_ptzctrl", 87}, {"logtype_minor_local_lockfile", 96},
    {"logtype_minor_local_unlockfile", 97}, {"logtype_minor_local_dvr_alarm", 98},
    {"logtype_minor_local_format_hdd", 92}, {"logtype_minor_local_ipc_add", 99},
    {"logtype_minor_local_ipc_del", 100}, {"logtype_minor_local_ipc_set", 101},
    {"logtype_minor_local_ipc_upgrade", 197}, {"logtype_minor_local_ipcfile_input", 194},
    {"logtype_minor_local_ipcfile_output", 193}, {"logtype_minor_local_playbyfile", 83},
    {"logtype_minor_local_playbytime", 84}, {"logtype_minor_local_cfgfile_output", 93},
    {"logtype_minor_local_cfgfile_input", 94}, {"logtype_minor_local_recfile_output", 91},
    {"logtype_minor_local_picfile_output", 149}, {"logtype_minor_local_add_nas", 106},
    {"logtype_minor_local_del_nas", 107}, {"logtype_minor_local_set_nas", 108},
    {"logtype_minor_local_conf_reb_raid", 257}, {"logtype_minor_local_conf_spare", 258},
    {"logtype_minor_local_add_raid", 259}, {"logtype_minor_local_del_raid", 260},
    {"logtype_minor_local_mig_raid", 261}, {"logtype_minor_local_reb_raid", 262},
    {"logtype_minor_local_quick_conf_raid", 263}, {"logtype_minor_local_add_vd", 264},
    {"logtype_minor_local_del_vd", 265}, {"logtype_minor_local_rp_vd", 266},
    {"logtype_minor_local_format_expandvd", 267}, {"logtype_minor_local_raid_upgrade", 268},
    {"logtype_minor_local_stop_raid", 269}, {"logtype_minor_local_start_pic_rec", 289},
    {"logtype_minor_local_stop_pic_rec", 290}, {"logtype_minor_reset_passwd", 109},
    {"logtype_minor_local_tag_opt", 294}, {"logtype_minor_local_vout_switch", 320},
    {"logtype_minor_local_hd_test", 110}, {"logtype_minor_local_unload_hdisk", 153},
    {"logtype_minor_local_load_hdisk", 768}, {"logtype_minor_local_delete_hdisk", 769},
    {"logtype_minor_local_spare_opt", 321}, {"logtype_minor_local_ipcheatmap_output", 199},
    {"logtype_minor_local_ipcheatflow_output", 200}, {"logtype_minor_local_black_white_input", 206},
    {"logtype_minor_local_black_white_output", 205}, {"logtype_minor_local_new_task_output", 341},
    {"logtype_minor_local_pause_task_output", 342}, {"logtype_minor_local_start_task_output", 343},
    {"logtype_minor_local_del_task_output", 344}, {"logtype_minor_local_modify_task_output", 345},
    {"logtype_minor_remote_stop", 131}, {"logtype_minor_remote_reboot", 123},
    {"logtype_minor_remote_set_device_active", 209}, {"logtype_minor_remote_login", 112},
    {"logtype_minor_remote_logout", 113}, {"logtype_minor_remote_cfg_parm", 119},
    {"logtype_minor_remote_upgrade", 126}, {"logtype_minor_remote_simple_def_param", 211},
    {"logtype_minor_remote_factory_def_param", 213}, {"logtype_minor_remote_start_rec", 114},
    {"logtype_minor_remote_stop_rec", 115}, {"logtype_minor_remote_ptzctrl", 129},
    {"logtype_minor_remote_lockfile", 132}, {"logtype_minor_remote_unlockfile", 133},
    {"logtype_minor_remote_dvr_alarm", 137}, {"logtype_minor_remote_format_hdd", 130},
    {"logtype_minor_remote_ipc_add", 138}, {"logtype_minor_remote_ipc_del", 139},
    {"logtype_minor_remote_ipc_set", 140}, {"logtype_minor_remote_ipc_upgrade", 198},
    {"logtype_minor_remote_ipcfile_input", 196}, {"logtype_minor_remote_ipcfile_output", 195},
    {"logtype_minor_remote_playbyfile", 127}, {"logtype_minor_remote_playbytime", 128},
    {"logtype_minor_remote_cfgfile_output", 134}, {"logtype_minor_remote_cfgfile_input", 135},
    {"logtype_minor_remote_recfile_output", 136}, {"logtype_minor_remote_picfile_output", 150},
    {"logtype_minor_remote_get_parm", 118}, {"logtype_minor_remote_get_status", 120},
    {"logtype_minor_remote_start_trans_chan", 116}, {"logtype_minor_remote_stop_trans_chan", 117},
    {"logtype_minor_start_vt", 124}, {"logtype_minor_stop_vt", 125}, {"logtype_minor_remote_arm", 121},
    {"logtype_minor_remote_disarm", 122}, {"logtype_minor_remote_add_nas", 142},
    {"logtype_minor_remote_del_nas", 143}, {"logtype_minor_remote_set_nas", 144},
    {"logtype_minor_remote_conf_reb_raid", 273}, {"logtype_minor_remote_conf_spare", 274},
    {"logtype_minor_remote_add_raid", 275}, {"logtype_minor_remote_del_raid", 276},
    {"logtype_minor_remote_mig_raid", 277}, {"logtype_minor_remote_reb_raid", 278},
    {"logtype_minor_remote_quick_conf_raid", 279}, {"logtype_minor_remote_add_vd", 280},
    {"logtype_minor_remote_del_vd", 281}, {"logtype_minor_remote_rp_vd", 282},
    {"logtype_minor_remote_format_expandvd", 283}, {"logtype_minor_remote_raid_upgrade", 284},
    {"logtype_minor_remote_stop_raid", 285}, {"logtype_minor_remote_start_pic_rec", 305},
    {"logtype_minor_remote_stop_pic_rec", 306}, {"logtype_minor_remote_tag_opt", 310},
    {"logtype_minor_remote_delete_hdisk", 154}, {"logtype_minor_remote_load_hdisk", 155},
    {"logtype_minor_remote_unload_hdisk", 156}, {"logtype_minor_remote_spare_opt", 322},
    {"logtype_minor_remote_black_white_input", 204}, {"logtype_minor_remote_black_white_output", 203},
    {"logtype_MINOR_REMOTE_CLOUD_DISABLE", 329}, {"logtype_MINOR_REMOTE_CLOUD_ENABLE", 336},
    {"logtype_MINOR_REMOTE_CLOUD_CREATE", 337}, {"logtype_MINOR_REMOTE_CLOUD_DEL", 338},
    {"logtype_MINOR_REMOTE_CLOUD_MODIFY_PARAM", 339}, {"logtype_MINOR_REMOTE_CLOUD_MODIFY_VOLUME", 340},
    {"logtype_MINOR_REMOTE_DEL_PIC", 8480}, {"logtype_MINOR_REMOTE_DEL_RECORD", 8481},
};
// The page hides some of these by ability: 179 and 180 without picture recording, 168 without
// network disks, 170 without run status. The rest, apart from 182 and 169, are listed on any
// device.
const OptionRow g_logtype_inform_table[LOGTYPE_INFORM_ROWS] = {
    {"logtype_minor_hdd_info", 161}, {"logtype_minor_smart_info", 162}, {"logtype_minor_rec_start", 163},
    {"logtype_minor_rec_stop", 164}, {"logtype_minor_pic_rec_start", 179}, {"logtype_minor_pic_rec_stop", 180},
    {"logtype_minor_rec_overdue", 165}, {"logtype_minor_net_disk_info", 168}, {"logtype_minor_auto_format", 182},
    {"logtype_minor_raid_info", 169}, {"logtype_minor_run_status", 170}, {"logtype_minor_spare_start", 171},
    {"logtype_minor_spare_stop", 172}, {"logtype_minor_spare_cli_info", 173},
    {"logtype_minor_anr_record_start", 174}, {"logtype_minor_anr_record_end", 175},
    {"logtype_minor_anr_ipc_time_add", 176}, {"logtype_minor_anr_ipc_time_del", 177},
    {"logtype_minor_adjust_time", 160},
};
// Whole codes, not a mask, although the first ones are single bits: 0xB0 contains 0x80, 0x20 and
// 0x10, which are rows of their own, so testing bits would mix them up. Two codes, 0x20000 and
// 0x80020, share the key param_vca, so a caption does not lead back to one code.
const OptionRow g_logtype_param_table[LOGTYPE_PARAM_ROWS] = {
    {"param_videoout", 0x1}, {"param_image", 0x2}, {"param_encode", 0x4}, {"param_network", 0x8},
    {"param_alarm", 0x10}, {"param_exception", 0x20}, {"param_decoder", 0x40}, {"param_rs232", 0x80},
    {"param_preview", 0x100}, {"param_security", 0x200}, {"param_datetime", 0x400}, {"param_frametype", 0x800},
    {"param_harddisk", 0x1000}, {"param_autoboot", 0x2000}, {"param_holiday", 0x4000}, {"param_ipc", 0x8000},
    {"param_device", 0x10000}, {"param_holidaycfg", 0x80000}, {"param_snapshot", 0x80001},
    {"param_protocol", 0x80002}, {"param_spare", 0x80008}, {"param_vca", 0x20000}, {"param_merge", 0x80040},
    {"param_cloud", 0x80010}, {"param_vca", 0x80020}, {"param_wifi", 0x80100}, {"param_wan", 0x80200},
    {"param_pwd_sync", 0x20010}, {"param_start_dynamic_decode", 0xB0}, {"param_stop_dynamic_decode", 0xB1},
    {"param_get_cyc_cfg", 0xB2}, {"param_set_cyc_cfg", 0xB3}, {"param_start_cyc_decode", 0xB4},
    {"param_stop_cyc_decode", 0xB5}, {"param_get_decchan_status", 0xB6}, {"param_get_decchan_info", 0xB7},
    {"param_get_dec_chan_sw", 0xB8}, {"param_set_dec_chan_sw", 0xB9}, {"param_set_disp_cfg", 0xBA},
    {"param_get_disp_cfg", 0xBB}, {"param_set_plantable", 0xBC}, {"param_get_plantable", 0xBD},
    {"param_get_disp_reso", 0x214}, {"param_screen_set_disp", 0x252}, {"param_get_all_valid_wnd", 0x260},
    {"param_get_single_wnd", 0x261}, {"param_window_ctrl", 0x262},
};

// gui_sysinfo_log_search passes its address to the back end in the condition. There is one for the
// whole program, so each search uses the same storage as the one before.
LogSearchResult g_log_result;
// Only its index is set in this file, by gui_log_fetch; its other members keep their values from
// one fetch to the next.
LogItem g_log_item;

namespace {

// Must stay equal to LOG_MAINTYPE in log_search_page.h, or the fill would send its items to
// another control. A dialog that uses gui_logtype_combo_fill has to give its type combo this same
// number.
constexpr int kLogTypeCombo = 20308;
// The row logtype_minor_rec_error of the exception table, the one code whose caption depends on
// the device.
constexpr uint32_t kRecErrorMinor = 40;
constexpr uint32_t kPictureBit = 0x80;  // storage flags: pictures are recorded

int Caption(const OptionRow* table, int count, uint32_t code, char* out) {
    // The size is fixed here and not passed in, so a smaller buffer given to any of the caption
    // functions below could be overrun.
    return gui_option_caption(table, count, K::SECTION, static_cast<int>(code), out, LOG_CAPTION_SIZE);
}

// The key's caption into out; false (out untouched) when it has none.
bool KeyCaption(const char* key, char* out) {
    const char* text = gui_res_caption(K::SECTION, key);
    // An empty caption counts as missing, so that it does not wipe what out already holds.
    if (!text || !*text) return false;
    std::snprintf(out, LOG_CAPTION_SIZE, "%s", text);
    return true;
}

}  // namespace

int gui_log_major_caption(const LogDetail* entry, char* out) {
    // The answer is that of the lookup; gui_log_param_caption reads 0 from the same helper as
    // found.
    return Caption(g_logtype_main_table, LOGTYPE_ROWS, entry->major_type, out);
}

int gui_log_minor_caption(const LogDetail* entry, char* out) {
    // The major type has to pick the table, because the same minor code means different things: 65
    // is a type in the alarm, exception and operation tables.
    switch (entry->major_type) {
        // Looks up the constant and not the entry's minor type, which plays no part here.
        case LOG_ALL_TYPES: return Caption(g_logtype_all_table, 1, LOG_ALL_TYPES, out);
        case LOG_MAJOR_ALARM: return Caption(g_logtype_alarm_table, LOGTYPE_ALARM_ROWS, entry->minor_type, out);
        // Goes through its own function because the recording error's caption depends on the
        // device's picture recording.
        case LOG_MAJOR_EXCEPTION: return gui_log_exception_caption(entry->minor_type, out);
        case LOG_MAJOR_OPERATION:
            return Caption(g_logtype_operation_table, LOGTYPE_OPERATION_ROWS, entry->minor_type, out);
        case LOG_MAJOR_INFORM: return Caption(g_logtype_inform_table, LOGTYPE_INFORM_ROWS, entry->minor_type, out);
        // Returns 0 without writing to out, so a caller that may meet an unknown major type has to
        // set the buffer beforehand.
        default: return 0;
    }
}

// The unknown-value text here reads left to right in every language.
int gui_log_exception_caption(uint32_t minor, char* out) {
    char work[256] = "";
    // Stays -1 unless a row matches, and so decides both the unknown-value text and the answer.
    int result = -1;
    for (const OptionRow& row : g_logtype_exception_table) {
        if (static_cast<uint32_t>(row.value) != minor) continue;
        const char* key = row.key;
        // A missing ability record is treated like a device that records no pictures. With storage
        // flags 0x80 the table's own key is kept; with 0 the "nopic" one is used.
        if (minor == kRecErrorMinor && !(g_device_ability && (g_device_ability->storage_flags & kPictureBit)))
            key = "logtype_minor_rec_error_nopic";
        const char* text = gui_res_caption(K::SECTION, key);
        // A matched code without a caption leaves the text empty and still counts as found, so the
        // unknown-value text is not used for it.
        if (text) std::snprintf(work, sizeof work, "%s", text);
        result = 0;
        break;
    }
    // For a code such as 999 the caller gets "Unknown Type Value: 999" together with -1, so there
    // is text to show even on failure.
    if (result) std::snprintf(work, sizeof work, "%s: %d", "Unknown Type Value", static_cast<int>(minor));
    // Reached on every path, so out is written whether or not the code was found; text longer than
    // the caption size is cut.
    std::snprintf(out, LOG_CAPTION_SIZE, "%s", work);
    return result;
}

int gui_log_param_caption(const LogDetail* entry, char* out) {
    // Cleared first, so nothing from an earlier entry shows through if the lookups below write
    // nothing.
    std::memset(out, 0, LOG_CAPTION_SIZE);
    if (Caption(g_logtype_param_table, LOGTYPE_PARAM_ROWS, entry->param_type, out) == 0) return 0;
    // Only for a parameter type the table does not know: the detail code is tried instead. A
    // detail code of 4, for example, gives the recording plan's caption, while 7 gives "N/A".
    switch (entry->detail_code) {
        case 5: KeyCaption("param_hddcycle", out); break;
        case 4:
        case 9:
        case 0x11000009: KeyCaption("param_recplan", out); break;
        default: std::snprintf(out, LOG_CAPTION_SIZE, "N/A"); break;
    }
    // Also returned when the detail code supplied a caption. It says that the parameter type was
    // not in the table, not that out is empty.
    return -1;
}

int gui_logtype_combo_fill(HWND dialog) {
    // Adds to whatever the combo holds; the caller empties it first, as the page's reset does.
    for (const OptionRow& row : g_logtype_table) {
        char text[256];
        gui_option_caption(g_logtype_table, LOGTYPE_ROWS, "systemmaintenance_sysinfo_log", row.value, text,
                           sizeof text);
        // The type code goes along as the item's value, and the page's binding selects and reads
        // items by it.
        gui_ctrl_send(dialog, kLogTypeCombo, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value),
                      reinterpret_cast<LPARAM>(text));
    }
    // The same number as the code for all types, 65535, whatever was added; the page's reset makes
    // no use of it.
    return 0xffff;
}

int gui_log_fetch(int index, LogDetail* entry) {
    // Clears the caller's entry, so a fetch that fails does not leave the previous entry's data to
    // be shown as this one's. The whole structure is wiped by bytes, so LogDetail has to stay a
    // plain record without members that manage memory.
    std::memset(entry, 0, sizeof *entry);
    // The shared item is changed before the call, so two fetches must not run at the same time.
    g_log_item.index = index;
    return sc_log_get_detail(&g_log_item, entry);
}
