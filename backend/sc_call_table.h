// A switch in front of the back-end calls. Left off, every call answers as
// the simulator does. Tests put a table of their own behind it so that the
// menus reach their success paths; the program itself never sets it.
//
// Every call of sc_interface.h is listed in SC_INTERFACE_CALLS, and its body
// starts with SC_ROUTE. A new call goes into both places (and gets an answer
// in the tests' table, which does not build without one).
#pragma once

#include "backend/sc_interface.h"

// X(name) for every call of the interface, in the header's order.
#define SC_INTERFACE_CALLS(X) \
    X(sc_get_device_info) \
    X(sc_if_get_vout_cfg) \
    X(sc_if_get_gui_cfg) \
    X(sc_if_get_time_cfg) \
    X(sc_if_get_preview_cfg) \
    X(sc_get_dev_chan_set) \
    X(sc_get_rec_chan_set) \
    X(sc_get_type_text) \
    X(sc_if_set_time_cfg) \
    X(sc_if_set_gui_cfg) \
    X(sc_if_set_vout_cfg) \
    X(sc_if_get_rs232_cfg) \
    X(sc_if_set_rs232_cfg) \
    X(sc_if_get_user_cfg) \
    X(sc_if_set_user_cfg) \
    X(sc_user_login) \
    X(sc_get_passwd_level) \
    X(sc_check_user_name) \
    X(sc_get_default_rights) \
    X(sc_check_reset_code) \
    X(sc_unlock_verify) \
    X(sc_if_get_chan_cfg) \
    X(sc_if_set_chan_cfg) \
    X(sc_if_get_ipc_cfg) \
    X(sc_get_ipc_proto_info) \
    X(sc_if_get_custom_proto_cfg) \
    X(sc_if_set_custom_proto_cfg) \
    X(sc_get_ipc_chans_by_ip) \
    X(sc_add_list_ipc) \
    X(sc_ipc_activate) \
    X(sc_get_ipc_activate_list) \
    X(sc_ipc_update_passwd) \
    X(sc_get_ipc_proto_list) \
    X(sc_if_set_ipc_cfg) \
    X(sc_add_ipc) \
    X(sc_lan_search) \
    X(sc_add_trov_ipc) \
    X(sc_trov_set_net) \
    X(sc_if_get_sip_cfg) \
    X(sc_if_set_sip_cfg) \
    X(sc_save_custom_proto_cfg) \
    X(sc_get_dev_type_name) \
    X(sc_if_get_encode_cfg) \
    X(sc_get_encode_abi) \
    X(sc_get_bitrate_limit) \
    X(sc_get_bitrate_range) \
    X(sc_get_framerate_list) \
    X(sc_get_resolution_list) \
    X(sc_get_picres_list) \
    X(sc_get_mirror_option_list) \
    X(sc_get_image_option_list) \
    X(sc_get_chan_resolution) \
    X(sc_get_stream_info) \
    X(sc_if_get_osd_cfg) \
    X(sc_get_motion_abi) \
    X(sc_get_privacy_abi) \
    X(sc_if_get_zerochan_cfg) \
    X(sc_if_get_alarmout_cfg) \
    X(sc_get_vca_chan_abi) \
    X(sc_get_smd_event_abi) \
    X(sc_if_get_vca_crossline_cfg) \
    X(sc_if_get_vca_region_cfg) \
    X(sc_if_get_vca_vlpr_cfg) \
    X(sc_if_get_vca_pir_cfg) \
    X(sc_if_get_vca_pir_ext_cfg) \
    X(sc_if_get_vca_face_cfg) \
    X(sc_if_get_vca_defocus_cfg) \
    X(sc_if_get_vca_scene_cfg) \
    X(sc_if_get_vca_audio_cfg) \
    X(sc_vlpr_query_list) \
    X(sc_get_ptz_state) \
    X(sc_get_ptz_abi) \
    X(sc_ptz_direction) \
    X(sc_ptz_preset_call) \
    X(sc_ptz_preset_store) \
    X(sc_if_get_net_cfg) \
    X(sc_if_get_net_status) \
    X(sc_if_get_email_cfg) \
    X(sc_if_get_snmp_cfg) \
    X(sc_if_get_ntp_ddns_cfg) \
    X(sc_if_set_net_cfg) \
    X(sc_if_set_ntp_ddns_cfg) \
    X(sc_get_nic_name) \
    X(sc_get_ipv6_addr) \
    X(sc_if_set_cfg) \
    X(sc_if_get_record_cfg) \
    X(sc_if_get_record_extra_cfg) \
    X(sc_if_set_record_cfg) \
    X(sc_if_set_record_extra_cfg) \
    X(sc_if_get_capture_cfg) \
    X(sc_if_set_capture_cfg) \
    X(sc_if_get_holiday_cfg) \
    X(sc_if_set_holiday_cfg) \
    X(sc_get_hd_list) \
    X(sc_get_esata_info) \
    X(sc_get_hd_aes_cfg) \
    X(sc_get_hd_smart_info) \
    X(sc_get_hd_badsector_data) \
    X(sc_get_hd_badsector_status) \
    X(sc_remove_net_hd) \
    X(sc_get_raid_cfg) \
    X(sc_raid_get_enable) \
    X(sc_raid_get_vd_info) \
    X(sc_raid_get_pd_info) \
    X(sc_log_search) \
    X(sc_log_get_detail) \
    X(sc_gui_storage_read_traffic_info) \
    X(sc_gui_storage_read_has_info) \
    X(sc_export_heat_pic) \
    X(sc_play_start) \
    X(sc_play_start_instant) \
    X(sc_play_stop) \
    X(sc_play_get_time_range) \
    X(sc_play_snapshot) \
    X(sc_usbdev_query) \
    X(sc_search_record_files) \
    X(sc_search_get_group) \
    X(sc_search_get_file) \
    X(sc_search_lock_file) \
    X(sc_export_add_file) \
    X(sc_search_face_files) \
    X(sc_search_plate_files) \
    X(sc_search_get_picture) \
    X(sc_backup_get_task_count) \
    X(sc_backup_get_tasks) \
    X(sc_backup_get_summary) \
    X(sc_backup_get_current) \
    X(sc_backup_delete_task) \
    X(sc_get_encode_stream_mode) \
    X(sc_get_encode_event_flags) \
    X(sc_get_video_encode_list) \
    X(sc_if_set_encode_cfg) \
    X(sc_if_get_capture_pic_cfg) \
    X(sc_if_set_capture_pic_cfg) \
    X(sc_hd_init) \
    X(sc_hd_expand) \
    X(sc_format_export_dev) \
    X(sc_get_format_progress) \
    X(sc_hd_load) \
    X(sc_get_hd_redundancy_abi) \
    X(sc_set_local_hd) \
    X(sc_get_hd_state) \
    X(sc_get_clone_state) \
    X(sc_set_disk_mode) \
    X(sc_if_get_alarmin_cfg) \
    X(sc_if_set_alarmin_cfg) \
    X(sc_if_set_alarmout_cfg) \
    X(sc_get_storage_mode_cfg) \
    X(sc_set_storage_mode_cfg) \
    X(sc_get_frame_estimate) \
    X(sc_get_record_plan_mode) \
    X(sc_get_chan_state) \
    X(sc_get_chan_record_state) \
    X(sc_get_alarmin_state) \
    X(sc_get_alarmout_state) \
    X(sc_get_device_state) \
    X(sc_get_plan_state) \
    X(sc_get_plan_day_states) \
    X(sc_hd_smart_select) \
    X(sc_hd_smart_test) \
    X(sc_get_hd_smart_data) \
    X(sc_set_hd_smart_guard) \
    X(sc_if_get_alarmout_cfg_by_number) \
    X(sc_if_get_alarm_holiday) \
    X(sc_if_get_exception_cfg) \
    X(sc_if_set_exception_cfg) \
    X(sc_if_get_eventset_cfg) \
    X(sc_if_set_eventset_cfg) \
    X(sc_get_image_abi) \
    X(sc_if_set_image_cfg) \
    X(sc_raid_remove_hotspare) \
    X(sc_raid_get_hotspare_permit) \
    X(sc_raid_onetouch_create) \
    X(sc_restore_config) \
    X(sc_if_set_email_cfg) \
    X(sc_email_send_test) \
    X(sc_if_set_snmp_cfg) \
    X(sc_hd_badsector_start) \
    X(sc_hd_badsector_pause) \
    X(sc_hd_badsector_resume) \
    X(sc_hd_badsector_cancel) \
    X(sc_hd_clone_start) \
    X(sc_get_clone_progress) \
    X(sc_raid_vd_capacity) \
    X(sc_raid_create_vd) \
    X(sc_raid_stop_vd) \
    X(sc_raid_delete_vd) \
    X(sc_raid_get_adapter_info) \
    X(sc_raid_set_adapter_cfg) \
    X(sc_get_nic_status) \
    X(sc_get_nic_traffic) \
    X(sc_get_traffic_clock) \
    X(sc_net_connect_test) \
    X(sc_if_get_upnp_cfg) \
    X(sc_if_set_upnp_cfg) \
    X(sc_get_upnp_map_status) \
    X(sc_set_upnp_port) \
    X(sc_if_get_platform_cfg) \
    X(sc_if_set_platform_cfg) \
    X(sc_addr_to_text) \
    X(sc_text_to_addr) \
    X(sc_get_poe_addr) \
    X(sc_set_poe_addr) \
    X(sc_get_ddns_status) \
    X(sc_if_set_vca_cfg)

// One function pointer per call, with the call's own name and type.
struct ScCallTable {
#define SC_CALL_TABLE_MEMBER(name) decltype(&::name) name;
    SC_INTERFACE_CALLS(SC_CALL_TABLE_MEMBER)
#undef SC_CALL_TABLE_MEMBER
};

// Puts table behind the calls, or the simulator back with null. The table
// must stay valid while it is in use; switching while calls run on other
// threads is safe, a call in flight finishes where it started.
void ScSetCallTable(const ScCallTable* table);
// The table in use, null while the simulator answers.
const ScCallTable* ScCallTableInUse(void);

// First statement of every call: hands the call to the table when one is set.
#define SC_ROUTE(name, ...)                                         \
    do {                                                            \
        if (const ScCallTable* sc_table_ = ScCallTableInUse())      \
            return sc_table_->name(__VA_ARGS__);                    \
    } while (0)
