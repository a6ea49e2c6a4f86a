// The layout keys of app/camera/layout.txt, one struct per window section.
// Written by tools/gen_layout.py from that source: do not edit, run the tool.
#pragma once

#include "app/kit/sheet_key.h"

namespace layout {

struct camerawin {
    static constexpr const char* SECTION = "camerawin";
    static constexpr SheetKey win_camerawin{SECTION, "win_camerawin", PLACE_KEY};
    static constexpr SheetKey treeview{SECTION, "treeview", PLACE_KEY};
    static constexpr SheetKey camerawin_tab{SECTION, "camerawin_tab", PLACE_KEY};
    static constexpr SheetKey cameramanage_ipc_pic{SECTION, "cameramanage_ipc_pic", PLACE_KEY};
    static constexpr SheetKey camerasetwin_cameramset{SECTION, "camerasetwin_cameramset", PLACE_KEY};
    static constexpr SheetKey camerasetwin_displayset{SECTION, "camerasetwin_displayset", PLACE_KEY};
    static constexpr SheetKey camerasetwin_privacyset{SECTION, "camerasetwin_privacyset", PLACE_KEY};
    static constexpr SheetKey camerasetwin_encodeset{SECTION, "camerasetwin_encodeset", PLACE_KEY};
    static constexpr SheetKey camerasetwin_tab_record{SECTION, "camerasetwin_tab_record", PLACE_KEY};
    static constexpr SheetKey camerasetwin_tab_sub{SECTION, "camerasetwin_tab_sub", PLACE_KEY};
    static constexpr SheetKey camerasetwin_tab_capture{SECTION, "camerasetwin_tab_capture", PLACE_KEY};
    static constexpr SheetPicture cameramset_fold_bmp{SECTION, "cameramset_fold_bmp"};
    static constexpr SheetPicture cameramset_unfold_bmp{SECTION, "cameramset_unfold_bmp"};
    static constexpr SheetPicture displayset_fold_bmp{SECTION, "displayset_fold_bmp"};
    static constexpr SheetPicture displayset_unfold_bmp{SECTION, "displayset_unfold_bmp"};
    static constexpr SheetPicture privacyset_fold_bmp{SECTION, "privacyset_fold_bmp"};
    static constexpr SheetPicture privacyset_unfold_bmp{SECTION, "privacyset_unfold_bmp"};
    static constexpr SheetPicture encodeset_fold_bmp{SECTION, "encodeset_fold_bmp"};
    static constexpr SheetPicture encodeset_unfold_bmp{SECTION, "encodeset_unfold_bmp"};
};

struct cameraset_ipc {
    static constexpr const char* SECTION = "cameraset_ipc";
    static constexpr SheetKey win_cameraset_ipc{SECTION, "win_cameraset_ipc", PLACE_KEY};
    static constexpr SheetKey all_pic{SECTION, "all_pic", PLACE_KEY};
    static constexpr SheetKey ipc_add_custom{SECTION, "ipc_add_custom", PLACE_KEY};
    static constexpr SheetKey ipc_del_all{SECTION, "ipc_del_all", PLACE_KEY};
    static constexpr SheetKey upgrade{SECTION, "upgrade", PLACE_KEY};
    static constexpr SheetKey import_export{SECTION, "import_export", PLACE_KEY};
    static constexpr SheetKey managefac{SECTION, "managefac", PLACE_KEY};
    static constexpr SheetKey ipc_gb28181{SECTION, "ipc_gb28181", PLACE_KEY};
    static constexpr SheetKey filter{SECTION, "filter", PLACE_KEY};
    static constexpr SheetKey divline{SECTION, "divline", PLACE_KEY};
    static constexpr SheetKey ipcinfo{SECTION, "ipcinfo", PLACE_KEY};
    static constexpr SheetKey ipc_online{SECTION, "ipc_online", PLACE_FACE_SIZE};
    static constexpr SheetKey ipc_no_lock{SECTION, "ipc_no_lock", PLACE_FACE_SIZE};
    static constexpr SheetKey ipc_detail{SECTION, "ipc_detail", PLACE_KEY};
    static constexpr SheetKey deleteipc_single{SECTION, "deleteipc_single", PLACE_KEY};
    static constexpr SheetKey noipcdel{SECTION, "noipcdel", PLACE_KEY};
    static constexpr SheetKey noipcselected{SECTION, "noipcselected", PLACE_KEY};
    static constexpr SheetKey addipc_hint{SECTION, "addipc_hint", PLACE_KEY};
    static constexpr SheetKey upgradeipc_reboot{SECTION, "upgradeipc_reboot", PLACE_KEY};
    static constexpr SheetKey upgradeipc_err_notsupport{SECTION, "upgradeipc_err_notsupport", PLACE_KEY};
    static constexpr SheetKey err_connected{SECTION, "err_connected", PLACE_KEY};
    static constexpr SheetKey err_data{SECTION, "err_data", PLACE_KEY};
    static constexpr SheetKey err_bandwidth{SECTION, "err_bandwidth", PLACE_KEY};
    static constexpr SheetKey err_domain{SECTION, "err_domain", PLACE_KEY};
    static constexpr SheetKey err_stream{SECTION, "err_stream", PLACE_KEY};
    static constexpr SheetKey err_connecting{SECTION, "err_connecting", PLACE_KEY};
    static constexpr SheetKey err_detecting{SECTION, "err_detecting", PLACE_KEY};
    static constexpr SheetKey err_channel{SECTION, "err_channel", PLACE_KEY};
    static constexpr SheetKey err_conflict_dvr{SECTION, "err_conflict_dvr", PLACE_KEY};
    static constexpr SheetKey err_conflict_ipc{SECTION, "err_conflict_ipc", PLACE_KEY};
    static constexpr SheetKey err_noexist{SECTION, "err_noexist", PLACE_KEY};
    static constexpr SheetKey err_mjpg{SECTION, "err_mjpg", PLACE_KEY};
    static constexpr SheetKey err_resolution{SECTION, "err_resolution", PLACE_KEY};
    static constexpr SheetKey err_passwd{SECTION, "err_passwd", PLACE_KEY};
    static constexpr SheetKey err_net_unreach{SECTION, "err_net_unreach", PLACE_KEY};
    static constexpr SheetKey err_language{SECTION, "err_language", PLACE_KEY};
    static constexpr SheetKey err_user_locked{SECTION, "err_user_locked", PLACE_KEY};
    static constexpr SheetKey err_user_not_existed{SECTION, "err_user_not_existed", PLACE_KEY};
    static constexpr SheetKey err_dev_not_activated{SECTION, "err_dev_not_activated", PLACE_KEY};
    static constexpr SheetKey err_dev_not_registrated{SECTION, "err_dev_not_registrated", PLACE_KEY};
    static constexpr SheetKey ipc_status_activating{SECTION, "ipc_status_activating", PLACE_KEY};
    static constexpr SheetKey ipc_status_decting_freeip{SECTION, "ipc_status_decting_freeip", PLACE_KEY};
    static constexpr SheetKey ipc_status_setting_ip{SECTION, "ipc_status_setting_ip", PLACE_KEY};
    static constexpr SheetKey ipc_status_getting_cfg{SECTION, "ipc_status_getting_cfg", PLACE_KEY};
    static constexpr SheetPicture ipc_add_bmp{SECTION, "ipc_add_bmp"};
    static constexpr SheetPicture ipc_add_hi_bmp{SECTION, "ipc_add_hi_bmp"};
    static constexpr SheetPicture ipc_del_bmp{SECTION, "ipc_del_bmp"};
    static constexpr SheetPicture ipc_del_hi_bmp{SECTION, "ipc_del_hi_bmp"};
    static constexpr SheetPicture ipc_upgrade_bmp{SECTION, "ipc_upgrade_bmp"};
    static constexpr SheetPicture ipc_upgrade_hi_bmp{SECTION, "ipc_upgrade_hi_bmp"};
    static constexpr SheetPicture ipc_import_export_bmp{SECTION, "ipc_import_export_bmp"};
    static constexpr SheetPicture ipc_import_export_hi_bmp{SECTION, "ipc_import_export_hi_bmp"};
    static constexpr SheetPicture ipc_managefac_bmp{SECTION, "ipc_managefac_bmp"};
    static constexpr SheetPicture ipc_managefac_hi_bmp{SECTION, "ipc_managefac_hi_bmp"};
    static constexpr SheetPicture ipc_online_bmp{SECTION, "ipc_online_bmp"};
    static constexpr SheetPicture ipc_no_lock_bmp{SECTION, "ipc_no_lock_bmp"};
    static constexpr SheetPicture ipc_bk_bmp{SECTION, "ipc_bk_bmp"};
    static constexpr SheetPicture ipc_bk_hi_bmp{SECTION, "ipc_bk_hi_bmp"};
    static constexpr SheetPicture ipc_bk_sel_bmp{SECTION, "ipc_bk_sel_bmp"};
    static constexpr SheetPicture ipc_1_bmp{SECTION, "ipc_1_bmp"};
    static constexpr SheetPicture ipc_exception_bmp{SECTION, "ipc_exception_bmp"};
};

struct ipcameraset {
    static constexpr const char* SECTION = "ipcameraset";
    static constexpr SheetKey win_ipcameraset{SECTION, "win_ipcameraset", PLACE_KEY};
    static constexpr SheetKey ipcamno_title{SECTION, "ipcamno_title", PLACE_KEY};
    static constexpr SheetKey ipcamno{SECTION, "ipcamno", PLACE_KEY};
    static constexpr SheetKey addtype_title{SECTION, "addtype_title", PLACE_KEY};
    static constexpr SheetKey addtype{SECTION, "addtype", PLACE_KEY};
    static constexpr SheetKey ipaddr_title{SECTION, "ipaddr_title", PLACE_KEY};
    static constexpr SheetKey ipaddr{SECTION, "ipaddr", PLACE_KEY};
    static constexpr SheetKey deviceid_title{SECTION, "deviceid_title", PLACE_KEY};
    static constexpr SheetKey deviceid{SECTION, "deviceid", PLACE_KEY};
    static constexpr SheetKey factory_title{SECTION, "factory_title", PLACE_KEY};
    static constexpr SheetKey factory{SECTION, "factory", PLACE_KEY};
    static constexpr SheetKey mgport_title{SECTION, "mgport_title", PLACE_KEY};
    static constexpr SheetKey mgport{SECTION, "mgport", PLACE_KEY};
    static constexpr SheetKey chanport_title{SECTION, "chanport_title", PLACE_KEY};
    static constexpr SheetKey chanport{SECTION, "chanport", PLACE_KEY};
    static constexpr SheetKey transprotocol_title{SECTION, "transprotocol_title", PLACE_KEY};
    static constexpr SheetKey transprotocol{SECTION, "transprotocol", PLACE_KEY};
    static constexpr SheetKey username_title{SECTION, "username_title", PLACE_KEY};
    static constexpr SheetKey username{SECTION, "username", PLACE_KEY};
    static constexpr SheetKey password_title{SECTION, "password_title", PLACE_KEY};
    static constexpr SheetKey password{SECTION, "password", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey addtype_manual{SECTION, "addtype_manual", PLACE_KEY};
    static constexpr SheetKey addtype_pnp{SECTION, "addtype_pnp", PLACE_KEY};
};

struct addipccustomwin {
    static constexpr const char* SECTION = "addipccustomwin";
    static constexpr SheetKey win_addipccustomwin{SECTION, "win_addipccustomwin", PLACE_KEY};
    static constexpr SheetKey ipaddr_title{SECTION, "ipaddr_title", PLACE_KEY};
    static constexpr SheetKey ipaddr{SECTION, "ipaddr", PLACE_KEY};
    static constexpr SheetKey deviceid_title{SECTION, "deviceid_title", PLACE_KEY};
    static constexpr SheetKey deviceid{SECTION, "deviceid", PLACE_KEY};
    static constexpr SheetKey factory_title{SECTION, "factory_title", PLACE_KEY};
    static constexpr SheetKey factory{SECTION, "factory", PLACE_KEY};
    static constexpr SheetKey mgport_title{SECTION, "mgport_title", PLACE_KEY};
    static constexpr SheetKey mgport{SECTION, "mgport", PLACE_KEY};
    static constexpr SheetKey transprotocol_title{SECTION, "transprotocol_title", PLACE_KEY};
    static constexpr SheetKey transprotocol{SECTION, "transprotocol", PLACE_KEY};
    static constexpr SheetKey username_title{SECTION, "username_title", PLACE_KEY};
    static constexpr SheetKey username{SECTION, "username", PLACE_KEY};
    static constexpr SheetKey password_title{SECTION, "password_title", PLACE_KEY};
    static constexpr SheetKey password{SECTION, "password", PLACE_KEY};
    static constexpr SheetKey add{SECTION, "add", PLACE_BUTTON_ROW};
    static constexpr SheetKey add_continue{SECTION, "add_continue", PLACE_BUTTON_ROW};
};

struct trovwin {
    static constexpr const char* SECTION = "trovwin";
    static constexpr SheetKey win_trovwin{SECTION, "win_trovwin", PLACE_KEY};
    static constexpr SheetKey divline{SECTION, "divline", PLACE_KEY};
    static constexpr SheetKey ipc_online{SECTION, "ipc_online", PLACE_FACE_SIZE};
    static constexpr SheetKey ipc_lock{SECTION, "ipc_lock", PLACE_FACE_SIZE};
    static constexpr SheetKey ipc_unlock{SECTION, "ipc_unlock", PLACE_FACE_SIZE};
    static constexpr SheetKey ipc_add{SECTION, "ipc_add", PLACE_KEY};
    static constexpr SheetKey ipc_refresh{SECTION, "ipc_refresh", PLACE_KEY};
    static constexpr SheetKey ipc_active{SECTION, "ipc_active", PLACE_KEY};
    static constexpr SheetKey ipc_search{SECTION, "ipc_search", PLACE_KEY};
    static constexpr SheetKey ipclist{SECTION, "ipclist", PLACE_KEY};
    static constexpr SheetKey list_ipccheck{SECTION, "list_ipccheck", PLACE_KEY};
    static constexpr SheetKey list_ipcno{SECTION, "list_ipcno", PLACE_KEY};
    static constexpr SheetKey list_ipcstatus{SECTION, "list_ipcstatus", PLACE_KEY};
    static constexpr SheetKey list_safety{SECTION, "list_safety", PLACE_KEY};
    static constexpr SheetKey list_ipcaddr{SECTION, "list_ipcaddr", PLACE_KEY};
    static constexpr SheetKey list_ipcmdf{SECTION, "list_ipcmdf", PLACE_KEY};
    static constexpr SheetKey list_ipctype{SECTION, "list_ipctype", PLACE_KEY};
    static constexpr SheetKey list_ipcfactory{SECTION, "list_ipcfactory", PLACE_KEY};
    static constexpr SheetKey list_ipcmgport{SECTION, "list_ipcmgport", PLACE_KEY};
    static constexpr SheetKey list_ipcserial{SECTION, "list_ipcserial", PLACE_KEY};
    static constexpr SheetKey list_ipcfirmware{SECTION, "list_ipcfirmware", PLACE_KEY};
    static constexpr SheetKey list_ipcmac{SECTION, "list_ipcmac", PLACE_KEY};
    static constexpr SheetKey noipcselected{SECTION, "noipcselected", PLACE_KEY};
    static constexpr SheetKey noipcactive{SECTION, "noipcactive", PLACE_KEY};
    static constexpr SheetPicture ipc_add_bmp{SECTION, "ipc_add_bmp"};
    static constexpr SheetPicture ipc_add_hi_bmp{SECTION, "ipc_add_hi_bmp"};
    static constexpr SheetPicture ipc_refresh_bmp{SECTION, "ipc_refresh_bmp"};
    static constexpr SheetPicture ipc_refresh_hi_bmp{SECTION, "ipc_refresh_hi_bmp"};
    static constexpr SheetPicture ipc_active_bmp{SECTION, "ipc_active_bmp"};
    static constexpr SheetPicture ipc_active_hi_bmp{SECTION, "ipc_active_hi_bmp"};
    static constexpr SheetPicture ipc_lock_bmp{SECTION, "ipc_lock_bmp"};
    static constexpr SheetPicture ipc_lock_hi_bmp{SECTION, "ipc_lock_hi_bmp"};
    static constexpr SheetPicture ipc_unlock_bmp{SECTION, "ipc_unlock_bmp"};
    static constexpr SheetPicture ipc_unlock_hi_bmp{SECTION, "ipc_unlock_hi_bmp"};
    static constexpr SheetPicture ipc_online_bmp{SECTION, "ipc_online_bmp"};
    static constexpr SheetPicture listv_nonsupport_sel_bmp{SECTION, "listv_nonsupport_sel_bmp"};
    static constexpr SheetPicture listv_set_sel_bmp{SECTION, "listv_set_sel_bmp"};
};

struct ipctrovset {
    static constexpr const char* SECTION = "ipctrovset";
    static constexpr SheetKey win_ipctrovset{SECTION, "win_ipctrovset", PLACE_KEY};
    static constexpr SheetKey ipcno_title{SECTION, "ipcno_title", PLACE_KEY};
    static constexpr SheetKey ipcno{SECTION, "ipcno", PLACE_KEY};
    static constexpr SheetKey ipcmac_title{SECTION, "ipcmac_title", PLACE_KEY};
    static constexpr SheetKey ipcmac{SECTION, "ipcmac", PLACE_KEY};
    static constexpr SheetKey ipaddr_title{SECTION, "ipaddr_title", PLACE_KEY};
    static constexpr SheetKey ipaddr{SECTION, "ipaddr", PLACE_KEY};
    static constexpr SheetKey deviceid_title{SECTION, "deviceid_title", PLACE_KEY};
    static constexpr SheetKey deviceid{SECTION, "deviceid", PLACE_KEY};
    static constexpr SheetKey ipcsubmask_title{SECTION, "ipcsubmask_title", PLACE_KEY};
    static constexpr SheetKey ipcsubmask{SECTION, "ipcsubmask", PLACE_KEY};
    static constexpr SheetKey ipcmgport_title{SECTION, "ipcmgport_title", PLACE_KEY};
    static constexpr SheetKey ipcmgport{SECTION, "ipcmgport", PLACE_KEY};
    static constexpr SheetKey password_title{SECTION, "password_title", PLACE_KEY};
    static constexpr SheetKey password{SECTION, "password", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
    static constexpr SheetKey passwdfail{SECTION, "passwdfail", PLACE_KEY};
    static constexpr SheetKey notsupport{SECTION, "notsupport", PLACE_KEY};
    static constexpr SheetKey netfail{SECTION, "netfail", PLACE_KEY};
};

struct sip_server {
    static constexpr const char* SECTION = "sip_server";
    static constexpr SheetKey win_sip_server{SECTION, "win_sip_server", PLACE_KEY};
    static constexpr SheetKey sip_serverip_title{SECTION, "sip_serverip_title", PLACE_KEY};
    static constexpr SheetKey sip_serverip{SECTION, "sip_serverip", PLACE_KEY};
    static constexpr SheetKey sip_port_title{SECTION, "sip_port_title", PLACE_KEY};
    static constexpr SheetKey sip_port{SECTION, "sip_port", PLACE_KEY};
    static constexpr SheetKey sip_passwd_auth_title{SECTION, "sip_passwd_auth_title", PLACE_KEY};
    static constexpr SheetKey sip_passwd_auth{SECTION, "sip_passwd_auth", PLACE_KEY};
    static constexpr SheetKey sip_heartbeat_cycle_title{SECTION, "sip_heartbeat_cycle_title", PLACE_KEY};
    static constexpr SheetKey sip_heartbeat_cycle{SECTION, "sip_heartbeat_cycle", PLACE_KEY};
    static constexpr SheetKey sip_heartbeat_times_title{SECTION, "sip_heartbeat_times_title", PLACE_KEY};
    static constexpr SheetKey sip_heartbeat_times{SECTION, "sip_heartbeat_times", PLACE_KEY};
    static constexpr SheetKey sip_autoaddipc_title{SECTION, "sip_autoaddipc_title", PLACE_KEY};
    static constexpr SheetKey sip_autoaddipc{SECTION, "sip_autoaddipc", PLACE_KEY};
    static constexpr SheetKey sip_apply{SECTION, "sip_apply", PLACE_BUTTON_ROW};
    static constexpr SheetKey sip_close{SECTION, "sip_close", PLACE_BUTTON_ROW};
};

struct managefac {
    static constexpr const char* SECTION = "managefac";
    static constexpr SheetKey win_managefacwin{SECTION, "win_managefacwin", PLACE_KEY};
    static constexpr SheetKey no_title{SECTION, "no_title", PLACE_KEY};
    static constexpr SheetKey no{SECTION, "no", PLACE_KEY};
    static constexpr SheetKey name_title{SECTION, "name_title", PLACE_KEY};
    static constexpr SheetKey name{SECTION, "name", PLACE_KEY};
    static constexpr SheetKey stream_title{SECTION, "stream_title", PLACE_KEY};
    static constexpr SheetKey type_title{SECTION, "type_title", PLACE_KEY};
    static constexpr SheetKey protocol_title{SECTION, "protocol_title", PLACE_KEY};
    static constexpr SheetKey port_title{SECTION, "port_title", PLACE_KEY};
    static constexpr SheetKey path_title{SECTION, "path_title", PLACE_KEY};
    static constexpr SheetKey enable_main{SECTION, "enable_main", PLACE_KEY};
    static constexpr SheetKey type_main{SECTION, "type_main", PLACE_KEY};
    static constexpr SheetKey protocol_main{SECTION, "protocol_main", PLACE_KEY};
    static constexpr SheetKey port_main{SECTION, "port_main", PLACE_KEY};
    static constexpr SheetKey path_main{SECTION, "path_main", PLACE_KEY};
    static constexpr SheetKey enable_sub{SECTION, "enable_sub", PLACE_KEY};
    static constexpr SheetKey type_sub{SECTION, "type_sub", PLACE_KEY};
    static constexpr SheetKey protocol_sub{SECTION, "protocol_sub", PLACE_KEY};
    static constexpr SheetKey port_sub{SECTION, "port_sub", PLACE_KEY};
    static constexpr SheetKey path_sub{SECTION, "path_sub", PLACE_KEY};
    static constexpr SheetKey example{SECTION, "example", PLACE_KEY};
    static constexpr SheetKey apply{SECTION, "apply", PLACE_BUTTON_ROW};
    static constexpr SheetKey custom_fac_title{SECTION, "custom_fac_title", PLACE_KEY};
    static constexpr SheetKey err_name_confict{SECTION, "err_name_confict", PLACE_KEY};
    static constexpr SheetKey err_path{SECTION, "err_path", PLACE_KEY};
    static constexpr SheetKey err_type{SECTION, "err_type", PLACE_KEY};
};

struct channoset {
    static constexpr const char* SECTION = "channoset";
    static constexpr SheetKey win_channo{SECTION, "win_channo", PLACE_KEY};
    static constexpr SheetKey channo_chkbox_rect{SECTION, "channo_chkbox_rect", PLACE_KEY};
    static constexpr SheetKey channo_all{SECTION, "channo_all", PLACE_KEY};
    static constexpr SheetKey channo_chan{SECTION, "channo_chan", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
};

}  // namespace layout
