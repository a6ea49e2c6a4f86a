// The layout keys of app/maintenance/layout.txt, one struct per window section.
// Written by tools/gen_layout.py from that source: do not edit, run the tool.
#pragma once

#include "app/kit/sheet_key.h"

namespace layout {

struct systemmaintenancewin {
    static constexpr const char* SECTION = "systemmaintenancewin";
    static constexpr SheetKey treeview{SECTION, "treeview", PLACE_KEY};
    static constexpr SheetKey systemmaintenancewin_tab{SECTION, "systemmaintenancewin_tab", PLACE_KEY};
    static constexpr SheetKey treeview_systeminfo{SECTION, "treeview_systeminfo", PLACE_KEY};
    static constexpr SheetKey tab_systeminfo_dev{SECTION, "tab_systeminfo_dev", PLACE_KEY};
    static constexpr SheetKey tab_systeminfo_chan{SECTION, "tab_systeminfo_chan", PLACE_KEY};
    static constexpr SheetKey tab_systeminfo_record{SECTION, "tab_systeminfo_record", PLACE_KEY};
    static constexpr SheetKey tab_systeminfo_alarm{SECTION, "tab_systeminfo_alarm", PLACE_KEY};
    static constexpr SheetKey tab_systeminfo_net{SECTION, "tab_systeminfo_net", PLACE_KEY};
    static constexpr SheetKey tab_systeminfo_hdd{SECTION, "tab_systeminfo_hdd", PLACE_KEY};
    static constexpr SheetKey tab_systeminfo_dev_state{SECTION, "tab_systeminfo_dev_state", PLACE_KEY};
    static constexpr SheetKey tab_systeminfo_plan_state{SECTION, "tab_systeminfo_plan_state", PLACE_KEY};
    static constexpr SheetKey treeview_loginfo{SECTION, "treeview_loginfo", PLACE_KEY};
    static constexpr SheetKey treeview_config{SECTION, "treeview_config", PLACE_KEY};
    static constexpr SheetKey treeview_upgrade{SECTION, "treeview_upgrade", PLACE_KEY};
    static constexpr SheetKey tab_upgrade_local{SECTION, "tab_upgrade_local", PLACE_KEY};
    static constexpr SheetKey tab_upgrade_ftp{SECTION, "tab_upgrade_ftp", PLACE_KEY};
    static constexpr SheetKey treeview_default{SECTION, "treeview_default", PLACE_KEY};
    static constexpr SheetKey treeview_netdetect{SECTION, "treeview_netdetect", PLACE_KEY};
    static constexpr SheetKey tab_netdetect_traffic{SECTION, "tab_netdetect_traffic", PLACE_KEY};
    static constexpr SheetKey tab_netdetect_detect{SECTION, "tab_netdetect_detect", PLACE_KEY};
    static constexpr SheetKey tab_netdetect_state{SECTION, "tab_netdetect_state", PLACE_KEY};
    static constexpr SheetKey treeview_hdddetect{SECTION, "treeview_hdddetect", PLACE_KEY};
    static constexpr SheetKey tab_hdddetect_smart{SECTION, "tab_hdddetect_smart", PLACE_KEY};
    static constexpr SheetKey tab_hdddetect_bad{SECTION, "tab_hdddetect_bad", PLACE_KEY};
    static constexpr SheetKey tab_hddclone{SECTION, "tab_hddclone", PLACE_KEY};
    static constexpr SheetPicture systeminfo_bmp{SECTION, "systeminfo_bmp"};
    static constexpr SheetPicture systeminfo_sel_bmp{SECTION, "systeminfo_sel_bmp"};
    static constexpr SheetPicture loginfo_bmp{SECTION, "loginfo_bmp"};
    static constexpr SheetPicture loginfo_sel_bmp{SECTION, "loginfo_sel_bmp"};
    static constexpr SheetPicture config_bmp{SECTION, "config_bmp"};
    static constexpr SheetPicture config_sel_bmp{SECTION, "config_sel_bmp"};
    static constexpr SheetPicture upgrade_bmp{SECTION, "upgrade_bmp"};
    static constexpr SheetPicture upgrade_sel_bmp{SECTION, "upgrade_sel_bmp"};
    static constexpr SheetPicture default_bmp{SECTION, "default_bmp"};
    static constexpr SheetPicture default_sel_bmp{SECTION, "default_sel_bmp"};
    static constexpr SheetPicture netdetect_bmp{SECTION, "netdetect_bmp"};
    static constexpr SheetPicture netdetect_sel_bmp{SECTION, "netdetect_sel_bmp"};
    static constexpr SheetPicture hdddetect_bmp{SECTION, "hdddetect_bmp"};
    static constexpr SheetPicture hdddetect_sel_bmp{SECTION, "hdddetect_sel_bmp"};
};

struct systemmaintenance_sysinfo_dev {
    static constexpr const char* SECTION = "systemmaintenance_sysinfo_dev";
    static constexpr SheetKey dev_name_title{SECTION, "dev_name_title", PLACE_KEY};
    static constexpr SheetKey dev_model_title{SECTION, "dev_model_title", PLACE_KEY};
    static constexpr SheetKey dev_sn_title{SECTION, "dev_sn_title", PLACE_KEY};
    static constexpr SheetKey dev_ver_title{SECTION, "dev_ver_title", PLACE_KEY};
    static constexpr SheetKey dev_name{SECTION, "dev_name", PLACE_KEY};
    static constexpr SheetKey dev_model{SECTION, "dev_model", PLACE_KEY};
    static constexpr SheetKey dev_sn{SECTION, "dev_sn", PLACE_KEY};
    static constexpr SheetKey dev_ver{SECTION, "dev_ver", PLACE_KEY};
};

struct systemmaintenance_sysinfo_chan {
    static constexpr const char* SECTION = "systemmaintenance_sysinfo_chan";
    static constexpr SheetKey chan_status{SECTION, "chan_status", PLACE_KEY};
    static constexpr SheetKey list_chan_no{SECTION, "list_chan_no", PLACE_KEY};
    static constexpr SheetKey list_chan_name{SECTION, "list_chan_name", PLACE_KEY};
    static constexpr SheetKey list_status{SECTION, "list_status", PLACE_KEY};
    static constexpr SheetKey list_motion{SECTION, "list_motion", PLACE_KEY};
    static constexpr SheetKey list_tampering{SECTION, "list_tampering", PLACE_KEY};
    static constexpr SheetKey list_videoloss{SECTION, "list_videoloss", PLACE_KEY};
    static constexpr SheetKey chanstatus_connect{SECTION, "chanstatus_connect", PLACE_KEY};
    static constexpr SheetKey chanstatus_disconnect{SECTION, "chanstatus_disconnect", PLACE_KEY};
    static constexpr SheetKey chanstatus_nonsupport{SECTION, "chanstatus_nonsupport", PLACE_KEY};
    static constexpr SheetKey chanstatus_off{SECTION, "chanstatus_off", PLACE_KEY};
    static constexpr SheetKey chanstatus_on{SECTION, "chanstatus_on", PLACE_KEY};
    static constexpr SheetKey chanstatus_happen{SECTION, "chanstatus_happen", PLACE_KEY};
};

struct systemmaintenance_sysinfo_record {
    static constexpr const char* SECTION = "systemmaintenance_sysinfo_record";
    static constexpr SheetKey record_status{SECTION, "record_status", PLACE_KEY};
    static constexpr SheetKey list_chan_no{SECTION, "list_chan_no", PLACE_KEY};
    static constexpr SheetKey list_status{SECTION, "list_status", PLACE_KEY};
    static constexpr SheetKey list_streamtype{SECTION, "list_streamtype", PLACE_KEY};
    static constexpr SheetKey list_framerate{SECTION, "list_framerate", PLACE_KEY};
    static constexpr SheetKey list_bitrate{SECTION, "list_bitrate", PLACE_KEY};
    static constexpr SheetKey list_resolution{SECTION, "list_resolution", PLACE_KEY};
    static constexpr SheetKey list_rectype{SECTION, "list_rectype", PLACE_KEY};
    static constexpr SheetKey list_compressparam{SECTION, "list_compressparam", PLACE_KEY};
    static constexpr SheetKey list_redundancerec{SECTION, "list_redundancerec", PLACE_KEY};
    static constexpr SheetKey recordon{SECTION, "recordon", PLACE_KEY};
    static constexpr SheetKey recordoff{SECTION, "recordoff", PLACE_KEY};
    static constexpr SheetKey no{SECTION, "no", PLACE_KEY};
    static constexpr SheetKey yes{SECTION, "yes", PLACE_KEY};
    static constexpr SheetKey videostream{SECTION, "videostream", PLACE_KEY};
    static constexpr SheetKey comstream{SECTION, "comstream", PLACE_KEY};
    static constexpr SheetKey rec_compress_time{SECTION, "rec_compress_time", PLACE_KEY};
    static constexpr SheetKey rec_compress_event{SECTION, "rec_compress_event", PLACE_KEY};
    static constexpr SheetKey rec_compress_sub{SECTION, "rec_compress_sub", PLACE_KEY};
    static constexpr SheetKey frame_full{SECTION, "frame_full", PLACE_KEY};
};

struct systemmaintenance_sysinfo_alarm {
    static constexpr const char* SECTION = "systemmaintenance_sysinfo_alarm";
    static constexpr SheetKey alarm_status{SECTION, "alarm_status", PLACE_KEY};
    static constexpr SheetKey list_alarmno{SECTION, "list_alarmno", PLACE_KEY};
    static constexpr SheetKey list_alarmname{SECTION, "list_alarmname", PLACE_KEY};
    static constexpr SheetKey list_alarmtype{SECTION, "list_alarmtype", PLACE_KEY};
    static constexpr SheetKey list_alarmstatus{SECTION, "list_alarmstatus", PLACE_KEY};
    static constexpr SheetKey list_trigchan{SECTION, "list_trigchan", PLACE_KEY};
    static constexpr SheetKey chanstatus_nonsupport{SECTION, "chanstatus_nonsupport", PLACE_KEY};
    static constexpr SheetKey chanstatus_off{SECTION, "chanstatus_off", PLACE_KEY};
    static constexpr SheetKey chanstatus_on{SECTION, "chanstatus_on", PLACE_KEY};
    static constexpr SheetKey chanstatus_happen{SECTION, "chanstatus_happen", PLACE_KEY};
    static constexpr SheetKey normallyopen{SECTION, "normallyopen", PLACE_KEY};
    static constexpr SheetKey normallyclose{SECTION, "normallyclose", PLACE_KEY};
};

struct systemmaintenance_sysinfo_net {
    static constexpr const char* SECTION = "systemmaintenance_sysinfo_net";
    static constexpr SheetKey net_status{SECTION, "net_status", PLACE_KEY};
    static constexpr SheetKey nic_title{SECTION, "nic_title", PLACE_KEY};
    static constexpr SheetKey bond0{SECTION, "bond0", PLACE_KEY};
    static constexpr SheetKey nic_lan1{SECTION, "nic_lan1", PLACE_KEY};
    static constexpr SheetKey nic_lan2{SECTION, "nic_lan2", PLACE_KEY};
    static constexpr SheetKey nic_lan3{SECTION, "nic_lan3", PLACE_KEY};
    static constexpr SheetKey nic_lan4{SECTION, "nic_lan4", PLACE_KEY};
    static constexpr SheetKey ipv4{SECTION, "ipv4", PLACE_KEY};
    static constexpr SheetKey maskv4{SECTION, "maskv4", PLACE_KEY};
    static constexpr SheetKey gatewayv4{SECTION, "gatewayv4", PLACE_KEY};
    static constexpr SheetKey ipv6{SECTION, "ipv6", PLACE_KEY};
    static constexpr SheetKey maskv6{SECTION, "maskv6", PLACE_KEY};
    static constexpr SheetKey gatewayv6{SECTION, "gatewayv6", PLACE_KEY};
    static constexpr SheetKey macaddr{SECTION, "macaddr", PLACE_KEY};
    static constexpr SheetKey predns{SECTION, "predns", PLACE_KEY};
    static constexpr SheetKey altdns{SECTION, "altdns", PLACE_KEY};
    static constexpr SheetKey nicdhcp{SECTION, "nicdhcp", PLACE_KEY};
    static constexpr SheetKey pppoeenable{SECTION, "pppoeenable", PLACE_KEY};
    static constexpr SheetKey pppoeip{SECTION, "pppoeip", PLACE_KEY};
    static constexpr SheetKey pppoenetmask{SECTION, "pppoenetmask", PLACE_KEY};
    static constexpr SheetKey pppoegateway{SECTION, "pppoegateway", PLACE_KEY};
    static constexpr SheetKey route{SECTION, "route", PLACE_KEY};
    static constexpr SheetKey nic_main{SECTION, "nic_main", PLACE_KEY};
    static constexpr SheetKey enabled{SECTION, "enabled", PLACE_KEY};
    static constexpr SheetKey unenabled{SECTION, "unenabled", PLACE_KEY};
};

struct systemmaintenance_sysinfo_hdd {
    static constexpr const char* SECTION = "systemmaintenance_sysinfo_hdd";
    static constexpr SheetKey hdd_total_static{SECTION, "hdd_total_static", PLACE_KEY};
    static constexpr SheetKey hdd_total{SECTION, "hdd_total", PLACE_KEY};
    static constexpr SheetKey hdd_free_static{SECTION, "hdd_free_static", PLACE_KEY};
    static constexpr SheetKey hdd_free{SECTION, "hdd_free", PLACE_KEY};
    static constexpr SheetKey hdd_status{SECTION, "hdd_status", PLACE_KEY};
    static constexpr SheetKey list_hddno{SECTION, "list_hddno", PLACE_KEY};
    static constexpr SheetKey list_hddstatus{SECTION, "list_hddstatus", PLACE_KEY};
    static constexpr SheetKey list_hddsize{SECTION, "list_hddsize", PLACE_KEY};
    static constexpr SheetKey list_hddfree{SECTION, "list_hddfree", PLACE_KEY};
    static constexpr SheetKey list_hddattr{SECTION, "list_hddattr", PLACE_KEY};
    static constexpr SheetKey list_hddtype{SECTION, "list_hddtype", PLACE_KEY};
    static constexpr SheetKey list_hddgroup{SECTION, "list_hddgroup", PLACE_KEY};
};

struct systemmaintenance_sysinfo_dev_state {
    static constexpr const char* SECTION = "systemmaintenance_sysinfo_dev_state";
    static constexpr SheetKey dev_list{SECTION, "dev_list", PLACE_KEY};
    static constexpr SheetKey cpu_usage{SECTION, "cpu_usage", PLACE_KEY};
    static constexpr SheetKey memory_usage{SECTION, "memory_usage", PLACE_KEY};
    static constexpr SheetKey fan_speed{SECTION, "fan_speed", PLACE_KEY};
    static constexpr SheetKey cpu_temp{SECTION, "cpu_temp", PLACE_KEY};
    static constexpr SheetKey dev_temp{SECTION, "dev_temp", PLACE_KEY};
    static constexpr SheetKey fanspeed_low{SECTION, "fanspeed_low", PLACE_KEY};
    static constexpr SheetKey fanspeed_medium{SECTION, "fanspeed_medium", PLACE_KEY};
    static constexpr SheetKey fanspeed_high{SECTION, "fanspeed_high", PLACE_KEY};
    static constexpr SheetKey fanspeed_unknow{SECTION, "fanspeed_unknow", PLACE_KEY};
};

struct systemmaintenance_sysinfo_plan_state {
    static constexpr const char* SECTION = "systemmaintenance_sysinfo_plan_state";
    static constexpr SheetKey state_list{SECTION, "state_list", PLACE_KEY};
    static constexpr SheetKey chan{SECTION, "chan", PLACE_KEY};
    static constexpr SheetKey current_state{SECTION, "current_state", PLACE_KEY};
    static constexpr SheetKey latest_plan_time{SECTION, "latest_plan_time", PLACE_KEY};
    static constexpr SheetKey operation{SECTION, "operation", PLACE_KEY};
    static constexpr SheetKey plan_released{SECTION, "plan_released", PLACE_KEY};
    static constexpr SheetKey plan_unreleased{SECTION, "plan_unreleased", PLACE_KEY};
    static constexpr SheetKey plan_none{SECTION, "plan_none", PLACE_KEY};
};

struct systemmaintenance_sysinfo_plan_calendar {
    static constexpr const char* SECTION = "systemmaintenance_sysinfo_plan_calendar";
    static constexpr SheetKey win_plan_state{SECTION, "win_plan_state", PLACE_KEY};
    static constexpr SheetKey calendar{SECTION, "calendar", PLACE_KEY};
    static constexpr SheetKey calendar_line{SECTION, "calendar_line", PLACE_KEY};
    static constexpr SheetKey state_released_pic{SECTION, "state_released_pic", PLACE_KEY};
    static constexpr SheetKey state_released_tip{SECTION, "state_released_tip", PLACE_KEY};
    static constexpr SheetKey state_unreleased_pic{SECTION, "state_unreleased_pic", PLACE_KEY};
    static constexpr SheetKey state_unreleased_tip{SECTION, "state_unreleased_tip", PLACE_KEY};
    static constexpr SheetPicture planstate_released_bmp{SECTION, "planstate_released_bmp"};
    static constexpr SheetPicture planstate_unreleased_bmp{SECTION, "planstate_unreleased_bmp"};
};

struct systemmaintenance_upgrade_local {
    static constexpr const char* SECTION = "systemmaintenance_upgrade_local";
    static constexpr SheetKey upgrade_local_devicename{SECTION, "upgrade_local_devicename", PLACE_KEY};
    static constexpr SheetKey upgrade_local_fileformat{SECTION, "upgrade_local_fileformat", PLACE_KEY};
    static constexpr SheetKey upgrade_local_update{SECTION, "upgrade_local_update", PLACE_KEY};
    static constexpr SheetKey upgrade_local_refresh{SECTION, "upgrade_local_refresh", PLACE_KEY};
    static constexpr SheetKey upgrade_local_list_upline{SECTION, "upgrade_local_list_upline", PLACE_KEY};
    static constexpr SheetKey upgrade_local_list{SECTION, "upgrade_local_list", PLACE_KEY};
    static constexpr SheetKey upgrade_local_list_downline{SECTION, "upgrade_local_list_downline", PLACE_KEY};
    static constexpr SheetKey list_upgrade_local_filename{SECTION, "list_upgrade_local_filename", PLACE_KEY};
    static constexpr SheetKey list_upgrade_local_filesize{SECTION, "list_upgrade_local_filesize", PLACE_KEY};
    static constexpr SheetKey list_upgrade_local_filetype{SECTION, "list_upgrade_local_filetype", PLACE_KEY};
    static constexpr SheetKey list_upgrade_local_modify{SECTION, "list_upgrade_local_modify", PLACE_KEY};
    static constexpr SheetKey list_upgrade_local_delete{SECTION, "list_upgrade_local_delete", PLACE_KEY};
    static constexpr SheetKey list_upgrade_local_play{SECTION, "list_upgrade_local_play", PLACE_KEY};
    static constexpr SheetPicture upgrade_local_task_update_bmp{SECTION, "upgrade_local_task_update_bmp"};
    static constexpr SheetPicture upgrade_local_task_update_sel_bmp{SECTION, "upgrade_local_task_update_sel_bmp"};
    static constexpr SheetPicture upgrade_local_task_refresh_bmp{SECTION, "upgrade_local_task_refresh_bmp"};
    static constexpr SheetPicture upgrade_local_task_refresh_sel_bmp{SECTION, "upgrade_local_task_refresh_sel_bmp"};
};

struct systemmaintenance_upgrade_ftp {
    static constexpr const char* SECTION = "systemmaintenance_upgrade_ftp";
    static constexpr SheetKey ftptips{SECTION, "ftptips", PLACE_KEY};
    static constexpr SheetKey ftpaddress{SECTION, "ftpaddress", PLACE_KEY};
    static constexpr SheetKey ftpupdate{SECTION, "ftpupdate", PLACE_KEY};
};

struct systemmaintenance_config {
    static constexpr const char* SECTION = "systemmaintenance_config";
    static constexpr SheetKey config_devicename{SECTION, "config_devicename", PLACE_KEY};
    static constexpr SheetKey config_fileformat{SECTION, "config_fileformat", PLACE_KEY};
    static constexpr SheetKey config_hdd_totalfree{SECTION, "config_hdd_totalfree", PLACE_KEY};
    static constexpr SheetKey config_hddfreenum{SECTION, "config_hddfreenum", PLACE_KEY};
    static constexpr SheetKey config_newfolder{SECTION, "config_newfolder", PLACE_KEY};
    static constexpr SheetKey config_layin{SECTION, "config_layin", PLACE_KEY};
    static constexpr SheetKey config_export{SECTION, "config_export", PLACE_KEY};
    static constexpr SheetKey config_refresh{SECTION, "config_refresh", PLACE_KEY};
    static constexpr SheetKey config_list_upline{SECTION, "config_list_upline", PLACE_KEY};
    static constexpr SheetKey config_list{SECTION, "config_list", PLACE_KEY};
    static constexpr SheetKey config_list_downline{SECTION, "config_list_downline", PLACE_KEY};
    static constexpr SheetKey list_config_name{SECTION, "list_config_name", PLACE_KEY};
    static constexpr SheetKey list_config_size{SECTION, "list_config_size", PLACE_KEY};
    static constexpr SheetKey list_config_type{SECTION, "list_config_type", PLACE_KEY};
    static constexpr SheetKey list_config_changedate{SECTION, "list_config_changedate", PLACE_KEY};
    static constexpr SheetKey list_config_delete{SECTION, "list_config_delete", PLACE_KEY};
    static constexpr SheetKey list_config_play{SECTION, "list_config_play", PLACE_KEY};
    static constexpr SheetPicture config_task_newfolder_bmp{SECTION, "config_task_newfolder_bmp"};
    static constexpr SheetPicture config_task_newfolder_sel_bmp{SECTION, "config_task_newfolder_sel_bmp"};
    static constexpr SheetPicture config_task_layin_bmp{SECTION, "config_task_layin_bmp"};
    static constexpr SheetPicture config_task_layin_sel_bmp{SECTION, "config_task_layin_sel_bmp"};
    static constexpr SheetPicture config_task_export_bmp{SECTION, "config_task_export_bmp"};
    static constexpr SheetPicture config_task_export_sel_bmp{SECTION, "config_task_export_sel_bmp"};
    static constexpr SheetPicture config_task_refresh_bmp{SECTION, "config_task_refresh_bmp"};
    static constexpr SheetPicture config_task_refresh_sel_bmp{SECTION, "config_task_refresh_sel_bmp"};
};

struct systemmaintenance_hdddetect_smart {
    static constexpr const char* SECTION = "systemmaintenance_hdddetect_smart";
    static constexpr SheetKey radio_yes{SECTION, "radio_yes", PLACE_KEY};
    static constexpr SheetKey explaintips{SECTION, "explaintips", PLACE_KEY};
    static constexpr SheetKey disk_num{SECTION, "disk_num", PLACE_KEY};
    static constexpr SheetKey selfcheck_type{SECTION, "selfcheck_type", PLACE_KEY};
    static constexpr SheetKey selfcheck_button{SECTION, "selfcheck_button", PLACE_KEY};
    static constexpr SheetKey selfcheck_state{SECTION, "selfcheck_state", PLACE_KEY};
    static constexpr SheetKey temperature{SECTION, "temperature", PLACE_KEY};
    static constexpr SheetKey selfassessment{SECTION, "selfassessment", PLACE_KEY};
    static constexpr SheetKey servicetime{SECTION, "servicetime", PLACE_KEY};
    static constexpr SheetKey integral_evaluation{SECTION, "integral_evaluation", PLACE_KEY};
    static constexpr SheetKey list_tips{SECTION, "list_tips", PLACE_KEY};
    static constexpr SheetKey smart_list_box{SECTION, "smart_list_box", PLACE_KEY};
    static constexpr SheetKey smart_list{SECTION, "smart_list", PLACE_KEY};
    static constexpr SheetKey savebutton{SECTION, "savebutton", PLACE_KEY};
    static constexpr SheetKey smart_listv_id{SECTION, "smart_listv_id", PLACE_KEY};
    static constexpr SheetKey smart_listv_attr{SECTION, "smart_listv_attr", PLACE_KEY};
    static constexpr SheetKey smart_listv_status{SECTION, "smart_listv_status", PLACE_KEY};
    static constexpr SheetKey smart_listv_flags{SECTION, "smart_listv_flags", PLACE_KEY};
    static constexpr SheetKey smart_listv_threshold{SECTION, "smart_listv_threshold", PLACE_KEY};
    static constexpr SheetKey smart_listv_value{SECTION, "smart_listv_value", PLACE_KEY};
    static constexpr SheetKey smart_listv_worst{SECTION, "smart_listv_worst", PLACE_KEY};
    static constexpr SheetKey smart_listv_rawvalue{SECTION, "smart_listv_rawvalue", PLACE_KEY};
    static constexpr SheetKey selftest_status_ok{SECTION, "selftest_status_ok", PLACE_KEY};
    static constexpr SheetKey selftest_status_aborted{SECTION, "selftest_status_aborted", PLACE_KEY};
    static constexpr SheetKey selftest_status_interrupted{SECTION, "selftest_status_interrupted", PLACE_KEY};
    static constexpr SheetKey selftest_status_err{SECTION, "selftest_status_err", PLACE_KEY};
    static constexpr SheetKey selftest_status_unkown{SECTION, "selftest_status_unkown", PLACE_KEY};
    static constexpr SheetKey selftest_status_electrical{SECTION, "selftest_status_electrical", PLACE_KEY};
    static constexpr SheetKey selftest_status_servo{SECTION, "selftest_status_servo", PLACE_KEY};
    static constexpr SheetKey selftest_status_read{SECTION, "selftest_status_read", PLACE_KEY};
    static constexpr SheetKey selftest_status_progress{SECTION, "selftest_status_progress", PLACE_KEY};
    static constexpr SheetKey selftest_status_no{SECTION, "selftest_status_no", PLACE_KEY};
    static constexpr SheetKey selftest_status_notrecognized{SECTION, "selftest_status_notrecognized", PLACE_KEY};
    static constexpr SheetKey selftest_type_shot{SECTION, "selftest_type_shot", PLACE_KEY};
    static constexpr SheetKey selftest_type_expanded{SECTION, "selftest_type_expanded", PLACE_KEY};
    static constexpr SheetKey selftest_type_conveyance{SECTION, "selftest_type_conveyance", PLACE_KEY};
    static constexpr SheetKey assess_pass{SECTION, "assess_pass", PLACE_KEY};
    static constexpr SheetKey assess_fail{SECTION, "assess_fail", PLACE_KEY};
    static constexpr SheetKey overall_good{SECTION, "overall_good", PLACE_KEY};
    static constexpr SheetKey overall_watch{SECTION, "overall_watch", PLACE_KEY};
    static constexpr SheetKey overall_bad{SECTION, "overall_bad", PLACE_KEY};
    static constexpr SheetKey hours{SECTION, "hours", PLACE_KEY};
};

}  // namespace layout
