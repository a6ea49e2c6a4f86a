// The layout keys of app/storage/layout.txt, one struct per window section.
// Written by tools/gen_layout.py from that source: do not edit, run the tool.
#pragma once

#include "app/kit/sheet_key.h"

namespace layout {

struct storemanagewin {
    static constexpr const char* SECTION = "storemanagewin";
    static constexpr SheetKey treeview{SECTION, "treeview", PLACE_KEY};
    static constexpr SheetKey storemanagewin_tab{SECTION, "storemanagewin_tab", PLACE_KEY};
    static constexpr SheetKey store_recordplan{SECTION, "store_recordplan", PLACE_KEY};
    static constexpr SheetKey store_captureplan{SECTION, "store_captureplan", PLACE_KEY};
    static constexpr SheetKey store_device{SECTION, "store_device", PLACE_KEY};
    static constexpr SheetKey store_array{SECTION, "store_array", PLACE_KEY};
    static constexpr SheetKey store_tab_hdd{SECTION, "store_tab_hdd", PLACE_KEY};
    static constexpr SheetKey store_tab_array{SECTION, "store_tab_array", PLACE_KEY};
    static constexpr SheetKey store_tab_adapt{SECTION, "store_tab_adapt", PLACE_KEY};
    static constexpr SheetKey store_storemode{SECTION, "store_storemode", PLACE_KEY};
    static constexpr SheetKey store_advance{SECTION, "store_advance", PLACE_KEY};
    static constexpr SheetPicture recordplan_bmp{SECTION, "recordplan_bmp"};
    static constexpr SheetPicture recordplan_sel_bmp{SECTION, "recordplan_sel_bmp"};
    static constexpr SheetPicture captureplan_bmp{SECTION, "captureplan_bmp"};
    static constexpr SheetPicture captureplan_sel_bmp{SECTION, "captureplan_sel_bmp"};
    static constexpr SheetPicture device_bmp{SECTION, "device_bmp"};
    static constexpr SheetPicture device_sel_bmp{SECTION, "device_sel_bmp"};
    static constexpr SheetPicture array_bmp{SECTION, "array_bmp"};
    static constexpr SheetPicture array_sel_bmp{SECTION, "array_sel_bmp"};
    static constexpr SheetPicture storemode_bmp{SECTION, "storemode_bmp"};
    static constexpr SheetPicture storemode_sel_bmp{SECTION, "storemode_sel_bmp"};
    static constexpr SheetPicture advance_bmp{SECTION, "advance_bmp"};
    static constexpr SheetPicture advance_sel_bmp{SECTION, "advance_sel_bmp"};
};

struct scheduleset {
    static constexpr const char* SECTION = "scheduleset";
    static constexpr SheetKey rec_copy{SECTION, "rec_copy", PLACE_KEY};
    static constexpr SheetKey rec_apply{SECTION, "rec_apply", PLACE_KEY};
    static constexpr SheetKey rec_camsel{SECTION, "rec_camsel", PLACE_KEY};
    static constexpr SheetKey rec_enable{SECTION, "rec_enable", PLACE_KEY};
    static constexpr SheetKey rec_type_title{SECTION, "rec_type_title", PLACE_KEY};
    static constexpr SheetKey rec_type{SECTION, "rec_type", PLACE_KEY};
    static constexpr SheetKey rec_advance{SECTION, "rec_advance", PLACE_KEY};
    static constexpr SheetKey rec_delall{SECTION, "rec_delall", PLACE_KEY};
    static constexpr SheetKey rec_del{SECTION, "rec_del", PLACE_KEY};
    static constexpr SheetKey rectype_time{SECTION, "rectype_time", PLACE_KEY};
    static constexpr SheetKey rectype_event{SECTION, "rectype_event", PLACE_KEY};
    static constexpr SheetKey rectype_motion{SECTION, "rectype_motion", PLACE_KEY};
    static constexpr SheetKey rectype_alarm{SECTION, "rectype_alarm", PLACE_KEY};
    static constexpr SheetKey rectype_motion_or_alarm{SECTION, "rectype_motion_or_alarm", PLACE_KEY};
    static constexpr SheetKey rectype_motion_and_alarm{SECTION, "rectype_motion_and_alarm", PLACE_KEY};
    static constexpr SheetKey rectype_none{SECTION, "rectype_none", PLACE_KEY};
    static constexpr SheetKey pic_copy{SECTION, "pic_copy", PLACE_KEY};
    static constexpr SheetKey pic_apply{SECTION, "pic_apply", PLACE_KEY};
    static constexpr SheetKey pic_camsel{SECTION, "pic_camsel", PLACE_KEY};
    static constexpr SheetKey pic_enable{SECTION, "pic_enable", PLACE_KEY};
    static constexpr SheetKey pic_type_title{SECTION, "pic_type_title", PLACE_KEY};
    static constexpr SheetKey pic_type{SECTION, "pic_type", PLACE_KEY};
    static constexpr SheetKey pic_delall{SECTION, "pic_delall", PLACE_KEY};
    static constexpr SheetKey pic_del{SECTION, "pic_del", PLACE_KEY};
    static constexpr SheetKey snaptype_time{SECTION, "snaptype_time", PLACE_KEY};
    static constexpr SheetKey snaptype_event{SECTION, "snaptype_event", PLACE_KEY};
    static constexpr SheetKey snaptype_motion{SECTION, "snaptype_motion", PLACE_KEY};
    static constexpr SheetKey snaptype_alarm{SECTION, "snaptype_alarm", PLACE_KEY};
    static constexpr SheetKey snaptype_motion_or_alarm{SECTION, "snaptype_motion_or_alarm", PLACE_KEY};
    static constexpr SheetKey snaptype_motion_and_alarm{SECTION, "snaptype_motion_and_alarm", PLACE_KEY};
    static constexpr SheetKey snaptype_none{SECTION, "snaptype_none", PLACE_KEY};
    static constexpr SheetKey divline{SECTION, "divline", PLACE_KEY};
    static constexpr SheetKey rectpos{SECTION, "rectpos", PLACE_KEY};
    static constexpr SheetKey schedule_tab{SECTION, "schedule_tab", PLACE_KEY};
    static constexpr SheetPicture delete_bmp{SECTION, "delete_bmp"};
    static constexpr SheetPicture delete_hov_bmp{SECTION, "delete_hov_bmp"};
    static constexpr SheetPicture deleteall_bmp{SECTION, "deleteall_bmp"};
    static constexpr SheetPicture deleteall_hov_bmp{SECTION, "deleteall_hov_bmp"};
};

struct sechduleadvance {
    static constexpr const char* SECTION = "sechduleadvance";
    static constexpr SheetKey win_sechduleadvance{SECTION, "win_sechduleadvance", PLACE_KEY};
    static constexpr SheetKey audiorecord_title{SECTION, "audiorecord_title", PLACE_KEY};
    static constexpr SheetKey pretime{SECTION, "pretime", PLACE_KEY};
    static constexpr SheetKey posttime{SECTION, "posttime", PLACE_KEY};
    static constexpr SheetKey recstream{SECTION, "recstream", PLACE_KEY};
    static constexpr SheetKey days{SECTION, "days", PLACE_KEY};
    static constexpr SheetKey audiorecord{SECTION, "audiorecord", PLACE_KEY};
    static constexpr SheetKey pretimecombo{SECTION, "pretimecombo", PLACE_KEY};
    static constexpr SheetKey posttimecombo{SECTION, "posttimecombo", PLACE_KEY};
    static constexpr SheetKey recstreamcombo{SECTION, "recstreamcombo", PLACE_KEY};
    static constexpr SheetKey dayssledit{SECTION, "dayssledit", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
    static constexpr SheetKey expiredtime{SECTION, "expiredtime", PLACE_KEY};
    static constexpr SheetKey exceedexpired{SECTION, "exceedexpired", PLACE_KEY};
};

struct copychan {
    static constexpr const char* SECTION = "copychan";
    static constexpr SheetKey win_copychan{SECTION, "win_copychan", PLACE_KEY};
    static constexpr SheetKey cam_chkbox_rect{SECTION, "cam_chkbox_rect", PLACE_KEY};
    static constexpr SheetKey cam_all_ipc{SECTION, "cam_all_ipc", PLACE_KEY};
    static constexpr SheetKey cam_camera{SECTION, "cam_camera", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
};

struct holidayset {
    static constexpr const char* SECTION = "holidayset";
    static constexpr SheetKey holidayset_title{SECTION, "holidayset_title", PLACE_KEY};
    static constexpr SheetKey add{SECTION, "add", PLACE_BUTTON_ROW};
    static constexpr SheetKey holidaylist{SECTION, "holidaylist", PLACE_KEY};
    static constexpr SheetKey list_no{SECTION, "list_no", PLACE_KEY};
    static constexpr SheetKey list_name{SECTION, "list_name", PLACE_KEY};
    static constexpr SheetKey list_status{SECTION, "list_status", PLACE_KEY};
    static constexpr SheetKey list_start{SECTION, "list_start", PLACE_KEY};
    static constexpr SheetKey list_end{SECTION, "list_end", PLACE_KEY};
    static constexpr SheetKey list_edit{SECTION, "list_edit", PLACE_KEY};
    static constexpr SheetKey holidaystatus_on{SECTION, "holidaystatus_on", PLACE_KEY};
    static constexpr SheetKey holidaystatus_off{SECTION, "holidaystatus_off", PLACE_KEY};
    static constexpr SheetKey day{SECTION, "day", PLACE_KEY};
};

struct holidayedit {
    static constexpr const char* SECTION = "holidayedit";
    static constexpr SheetKey win_holidayedit{SECTION, "win_holidayedit", PLACE_KEY};
    static constexpr SheetKey name_title{SECTION, "name_title", PLACE_KEY};
    static constexpr SheetKey enable_title{SECTION, "enable_title", PLACE_KEY};
    static constexpr SheetKey mode_title{SECTION, "mode_title", PLACE_KEY};
    static constexpr SheetKey start_title{SECTION, "start_title", PLACE_KEY};
    static constexpr SheetKey end_title{SECTION, "end_title", PLACE_KEY};
    static constexpr SheetKey name{SECTION, "name", PLACE_KEY};
    static constexpr SheetKey enable{SECTION, "enable", PLACE_KEY};
    static constexpr SheetKey mode{SECTION, "mode", PLACE_KEY};
    static constexpr SheetKey start{SECTION, "start", PLACE_KEY};
    static constexpr SheetKey end{SECTION, "end", PLACE_KEY};
    static constexpr SheetKey start_mon1{SECTION, "start_mon1", PLACE_KEY};
    static constexpr SheetKey start_monweek{SECTION, "start_monweek", PLACE_KEY};
    static constexpr SheetKey start_weekday{SECTION, "start_weekday", PLACE_KEY};
    static constexpr SheetKey stop_mon1{SECTION, "stop_mon1", PLACE_KEY};
    static constexpr SheetKey stop_monweek{SECTION, "stop_monweek", PLACE_KEY};
    static constexpr SheetKey stop_weekday{SECTION, "stop_weekday", PLACE_KEY};
    static constexpr SheetKey start_mon2{SECTION, "start_mon2", PLACE_KEY};
    static constexpr SheetKey start_monday{SECTION, "start_monday", PLACE_KEY};
    static constexpr SheetKey stop_mon{SECTION, "stop_mon", PLACE_KEY};
    static constexpr SheetKey stop_monday{SECTION, "stop_monday", PLACE_KEY};
    static constexpr SheetKey apply{SECTION, "apply", PLACE_BUTTON_ROW};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
    static constexpr SheetKey by_date{SECTION, "by_date", PLACE_KEY};
    static constexpr SheetKey by_week{SECTION, "by_week", PLACE_KEY};
    static constexpr SheetKey by_mon{SECTION, "by_mon", PLACE_KEY};
    static constexpr SheetKey sun{SECTION, "sun", PLACE_KEY};
    static constexpr SheetKey mon{SECTION, "mon", PLACE_KEY};
    static constexpr SheetKey tue{SECTION, "tue", PLACE_KEY};
    static constexpr SheetKey wed{SECTION, "wed", PLACE_KEY};
    static constexpr SheetKey thu{SECTION, "thu", PLACE_KEY};
    static constexpr SheetKey fri{SECTION, "fri", PLACE_KEY};
    static constexpr SheetKey sat{SECTION, "sat", PLACE_KEY};
    static constexpr SheetKey nameisnull{SECTION, "nameisnull", PLACE_KEY};
    static constexpr SheetKey modeisnull{SECTION, "modeisnull", PLACE_KEY};
    static constexpr SheetKey dateiserror{SECTION, "dateiserror", PLACE_KEY};
    static constexpr SheetKey dateismis{SECTION, "dateismis", PLACE_KEY};
};

struct storedev {
    static constexpr const char* SECTION = "storedev";
    static constexpr SheetKey expand{SECTION, "expand", PLACE_KEY};
    static constexpr SheetKey init{SECTION, "init", PLACE_FACE_SIZE};
    static constexpr SheetKey add_netdisk{SECTION, "add_netdisk", PLACE_KEY};
    static constexpr SheetKey total_title{SECTION, "total_title", PLACE_KEY};
    static constexpr SheetKey total{SECTION, "total", PLACE_KEY};
    static constexpr SheetKey free_title{SECTION, "free_title", PLACE_KEY};
    static constexpr SheetKey free{SECTION, "free", PLACE_KEY};
    static constexpr SheetKey disklist{SECTION, "disklist", PLACE_KEY};
    static constexpr SheetKey listv_checkbox{SECTION, "listv_checkbox", PLACE_KEY};
    static constexpr SheetKey listv_no{SECTION, "listv_no", PLACE_KEY};
    static constexpr SheetKey listv_size{SECTION, "listv_size", PLACE_KEY};
    static constexpr SheetKey listv_status{SECTION, "listv_status", PLACE_KEY};
    static constexpr SheetKey listv_attr{SECTION, "listv_attr", PLACE_KEY};
    static constexpr SheetKey listv_type{SECTION, "listv_type", PLACE_KEY};
    static constexpr SheetKey listv_free{SECTION, "listv_free", PLACE_KEY};
    static constexpr SheetKey listv_group{SECTION, "listv_group", PLACE_KEY};
    static constexpr SheetKey listv_config{SECTION, "listv_config", PLACE_KEY};
    static constexpr SheetKey listv_del{SECTION, "listv_del", PLACE_KEY};
    static constexpr SheetKey disk_status_normal{SECTION, "disk_status_normal", PLACE_KEY};
    static constexpr SheetKey disk_status_unformatted{SECTION, "disk_status_unformatted", PLACE_KEY};
    static constexpr SheetKey disk_status_abnormal{SECTION, "disk_status_abnormal", PLACE_KEY};
    static constexpr SheetKey disk_status_smartfailed{SECTION, "disk_status_smartfailed", PLACE_KEY};
    static constexpr SheetKey disk_status_mismatch{SECTION, "disk_status_mismatch", PLACE_KEY};
    static constexpr SheetKey disk_status_idle{SECTION, "disk_status_idle", PLACE_KEY};
    static constexpr SheetKey disk_status_notOnline{SECTION, "disk_status_notOnline", PLACE_KEY};
    static constexpr SheetKey disk_status_expand{SECTION, "disk_status_expand", PLACE_KEY};
    static constexpr SheetKey disk_status_repairing{SECTION, "disk_status_repairing", PLACE_KEY};
    static constexpr SheetKey disk_status_formating{SECTION, "disk_status_formating", PLACE_KEY};
    static constexpr SheetKey disk_status_waitingformat{SECTION, "disk_status_waitingformat", PLACE_KEY};
    static constexpr SheetKey disk_status_unloaded{SECTION, "disk_status_unloaded", PLACE_KEY};
    static constexpr SheetKey disk_status_not_exist{SECTION, "disk_status_not_exist", PLACE_KEY};
    static constexpr SheetKey disk_status_deleting{SECTION, "disk_status_deleting", PLACE_KEY};
    static constexpr SheetKey disk_status_waitingclone{SECTION, "disk_status_waitingclone", PLACE_KEY};
    static constexpr SheetKey disk_status_cloning{SECTION, "disk_status_cloning", PLACE_KEY};
    static constexpr SheetKey disk_status_cloned{SECTION, "disk_status_cloned", PLACE_KEY};
    static constexpr SheetKey disk_attr_redundancy{SECTION, "disk_attr_redundancy", PLACE_KEY};
    static constexpr SheetKey disk_attr_readonly{SECTION, "disk_attr_readonly", PLACE_KEY};
    static constexpr SheetKey disk_attr_readwrite{SECTION, "disk_attr_readwrite", PLACE_KEY};
    static constexpr SheetKey disk_type_local{SECTION, "disk_type_local", PLACE_KEY};
    static constexpr SheetKey disk_type_nfs{SECTION, "disk_type_nfs", PLACE_KEY};
    static constexpr SheetKey disk_type_iscsi{SECTION, "disk_type_iscsi", PLACE_KEY};
    static constexpr SheetKey disk_type_esata{SECTION, "disk_type_esata", PLACE_KEY};
    static constexpr SheetKey disk_type_vd{SECTION, "disk_type_vd", PLACE_KEY};
    static constexpr SheetKey disk_type_minisas{SECTION, "disk_type_minisas", PLACE_KEY};
    static constexpr SheetKey NethdfullErr{SECTION, "NethdfullErr", PLACE_KEY};
    static constexpr SheetKey disk_disable_edit{SECTION, "disk_disable_edit", PLACE_KEY};
    static constexpr SheetKey remove_hint{SECTION, "remove_hint", PLACE_KEY};
    static constexpr SheetKey load_hint{SECTION, "load_hint", PLACE_KEY};
    static constexpr SheetKey unload_hint{SECTION, "unload_hint", PLACE_KEY};
    static constexpr SheetPicture add_bmp{SECTION, "add_bmp"};
    static constexpr SheetPicture add_hov_bmp{SECTION, "add_hov_bmp"};
    static constexpr SheetPicture add_dis_bmp{SECTION, "add_dis_bmp"};
    static constexpr SheetPicture refresh_bmp{SECTION, "refresh_bmp"};
    static constexpr SheetPicture refresh_hov_bmp{SECTION, "refresh_hov_bmp"};
    static constexpr SheetPicture refresh_dis_bmp{SECTION, "refresh_dis_bmp"};
};

struct disk_localhdset {
    static constexpr const char* SECTION = "disk_localhdset";
    static constexpr SheetKey win_localhdset{SECTION, "win_localhdset", PLACE_KEY};
    static constexpr SheetKey diskno_title{SECTION, "diskno_title", PLACE_KEY};
    static constexpr SheetKey diskno{SECTION, "diskno", PLACE_KEY};
    static constexpr SheetKey diskattr{SECTION, "diskattr", PLACE_KEY};
    static constexpr SheetKey attr_rw{SECTION, "attr_rw", PLACE_KEY};
    static constexpr SheetKey attr_readonly{SECTION, "attr_readonly", PLACE_KEY};
    static constexpr SheetKey attr_redundant{SECTION, "attr_redundant", PLACE_KEY};
    static constexpr SheetKey group{SECTION, "group", PLACE_KEY};
    static constexpr SheetKey disk_group_rect{SECTION, "disk_group_rect", PLACE_KEY};
    static constexpr SheetKey disk_group_radio{SECTION, "disk_group_radio", PLACE_KEY};
    static constexpr SheetKey capacity_title{SECTION, "capacity_title", PLACE_KEY};
    static constexpr SheetKey capacity{SECTION, "capacity", PLACE_KEY};
    static constexpr SheetKey apply{SECTION, "apply", PLACE_BUTTON_ROW};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
    static constexpr SheetKey hdgroupset{SECTION, "hdgroupset", PLACE_KEY};
    static constexpr SheetKey redunderror{SECTION, "redunderror", PLACE_KEY};
};

struct disk_advance {
    static constexpr const char* SECTION = "disk_advance";
    static constexpr SheetKey diskmode_apply{SECTION, "diskmode_apply", PLACE_KEY};
    static constexpr SheetKey diskmode_recover_title{SECTION, "diskmode_recover_title", PLACE_KEY};
    static constexpr SheetKey diskmode_recover{SECTION, "diskmode_recover", PLACE_KEY};
    static constexpr SheetKey diskmode_sata{SECTION, "diskmode_sata", PLACE_KEY};
    static constexpr SheetKey diskmode_usage{SECTION, "diskmode_usage", PLACE_KEY};
    static constexpr SheetKey diskmode_aes_enable_title{SECTION, "diskmode_aes_enable_title", PLACE_KEY};
    static constexpr SheetKey diskmode_aes_enable{SECTION, "diskmode_aes_enable", PLACE_KEY};
    static constexpr SheetKey diskmode_aes_passwd{SECTION, "diskmode_aes_passwd", PLACE_KEY};
    static constexpr SheetKey diskmode_sleep{SECTION, "diskmode_sleep", PLACE_KEY};
    static constexpr SheetKey diskmode_enable{SECTION, "diskmode_enable", PLACE_KEY};
    static constexpr SheetKey diskmode_warn{SECTION, "diskmode_warn", PLACE_KEY};
    static constexpr SheetKey sataforbackup{SECTION, "sataforbackup", PLACE_KEY};
    static constexpr SheetKey sataforrecord{SECTION, "sataforrecord", PLACE_KEY};
    static constexpr SheetKey sataforrecord_nopic{SECTION, "sataforrecord_nopic", PLACE_KEY};
    static constexpr SheetKey esatafun_cloning{SECTION, "esatafun_cloning", PLACE_KEY};
};

}  // namespace layout
