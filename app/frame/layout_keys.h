// The layout keys of app/frame/layout.txt, one struct per window section.
// Written by tools/gen_layout.py from that source: do not edit, run the tool.
#pragma once

#include "app/kit/sheet_key.h"

namespace layout {

struct dialog_ctl_info {
    static constexpr const char* SECTION = "dialog_ctl_info";
    static constexpr SheetKey msg_box_win{SECTION, "msg_box_win", PLACE_KEY};
    static constexpr SheetKey msg_box_icon{SECTION, "msg_box_icon", PLACE_KEY};
    static constexpr SheetKey msg_box_text{SECTION, "msg_box_text", PLACE_KEY};
    static constexpr SheetKey msg_box_bottongap{SECTION, "msg_box_bottongap", PLACE_KEY};
    static constexpr SheetKey msgbox_btn{SECTION, "msgbox_btn", PLACE_KEY};
};

struct all_static {
    static constexpr const char* SECTION = "all_static";
    static constexpr SheetKey manualrecord{SECTION, "manualrecord", PLACE_KEY};
};

struct allwin_topbar {
    static constexpr const char* SECTION = "allwin_topbar";
    static constexpr SheetKey allwin_tab_topbar{SECTION, "allwin_tab_topbar", PLACE_KEY};
    static constexpr SheetKey topbar_btn_preview{SECTION, "topbar_btn_preview", PLACE_KEY};
    static constexpr SheetKey topbar_btn_playback{SECTION, "topbar_btn_playback", PLACE_KEY};
    static constexpr SheetKey topbar_btn_filemanage{SECTION, "topbar_btn_filemanage", PLACE_KEY};
    static constexpr SheetKey topbar_btn_smartanalysis{SECTION, "topbar_btn_smartanalysis", PLACE_KEY};
    static constexpr SheetKey topbar_btn_cameramanage{SECTION, "topbar_btn_cameramanage", PLACE_KEY};
    static constexpr SheetKey topbar_btn_storemanage{SECTION, "topbar_btn_storemanage", PLACE_KEY};
    static constexpr SheetKey topbar_btn_sysmanage{SECTION, "topbar_btn_sysmanage", PLACE_KEY};
    static constexpr SheetKey topbar_btn_sysmaintenance{SECTION, "topbar_btn_sysmaintenance", PLACE_KEY};
    static constexpr SheetKey topbar_btn_warn{SECTION, "topbar_btn_warn", PLACE_KEY};
    static constexpr SheetKey topbar_btn_download{SECTION, "topbar_btn_download", PLACE_KEY};
    static constexpr SheetKey topbar_btn_power{SECTION, "topbar_btn_power", PLACE_KEY};
    static constexpr SheetKey continue_logout{SECTION, "continue_logout", PLACE_KEY};
    static constexpr SheetKey shutdownhint{SECTION, "shutdownhint", PLACE_KEY};
    static constexpr SheetKey reboothint{SECTION, "reboothint", PLACE_KEY};
    static constexpr SheetPicture topbar_logo_bmp{SECTION, "topbar_logo_bmp"};
    static constexpr SheetPicture topbar_bk_bmp{SECTION, "topbar_bk_bmp"};
    static constexpr SheetPicture topbar_preview_bmp{SECTION, "topbar_preview_bmp"};
    static constexpr SheetPicture topbar_preview_hi_bmp{SECTION, "topbar_preview_hi_bmp"};
    static constexpr SheetPicture topbar_preview_sel_bmp{SECTION, "topbar_preview_sel_bmp"};
    static constexpr SheetPicture topbar_playback_bmp{SECTION, "topbar_playback_bmp"};
    static constexpr SheetPicture topbar_playback_hi_bmp{SECTION, "topbar_playback_hi_bmp"};
    static constexpr SheetPicture topbar_playback_sel_bmp{SECTION, "topbar_playback_sel_bmp"};
    static constexpr SheetPicture topbar_filemanage_bmp{SECTION, "topbar_filemanage_bmp"};
    static constexpr SheetPicture topbar_filemanage_hi_bmp{SECTION, "topbar_filemanage_hi_bmp"};
    static constexpr SheetPicture topbar_filemanage_sel_bmp{SECTION, "topbar_filemanage_sel_bmp"};
    static constexpr SheetPicture topbar_smartanalysis_bmp{SECTION, "topbar_smartanalysis_bmp"};
    static constexpr SheetPicture topbar_smartanalysis_hi_bmp{SECTION, "topbar_smartanalysis_hi_bmp"};
    static constexpr SheetPicture topbar_smartanalysis_sel_bmp{SECTION, "topbar_smartanalysis_sel_bmp"};
    static constexpr SheetPicture topbar_cameramanage_bmp{SECTION, "topbar_cameramanage_bmp"};
    static constexpr SheetPicture topbar_cameramanage_hi_bmp{SECTION, "topbar_cameramanage_hi_bmp"};
    static constexpr SheetPicture topbar_cameramanage_sel_bmp{SECTION, "topbar_cameramanage_sel_bmp"};
    static constexpr SheetPicture topbar_storemanage_bmp{SECTION, "topbar_storemanage_bmp"};
    static constexpr SheetPicture topbar_storemanage_hi_bmp{SECTION, "topbar_storemanage_hi_bmp"};
    static constexpr SheetPicture topbar_storemanage_sel_bmp{SECTION, "topbar_storemanage_sel_bmp"};
    static constexpr SheetPicture topbar_sysmanage_bmp{SECTION, "topbar_sysmanage_bmp"};
    static constexpr SheetPicture topbar_sysmanage_hi_bmp{SECTION, "topbar_sysmanage_hi_bmp"};
    static constexpr SheetPicture topbar_sysmanage_sel_bmp{SECTION, "topbar_sysmanage_sel_bmp"};
    static constexpr SheetPicture topbar_sysmaintenance_bmp{SECTION, "topbar_sysmaintenance_bmp"};
    static constexpr SheetPicture topbar_sysmaintenance_hi_bmp{SECTION, "topbar_sysmaintenance_hi_bmp"};
    static constexpr SheetPicture topbar_sysmaintenance_sel_bmp{SECTION, "topbar_sysmaintenance_sel_bmp"};
    static constexpr SheetPicture topbar_warn_bmp{SECTION, "topbar_warn_bmp"};
    static constexpr SheetPicture topbar_warn_hi_bmp{SECTION, "topbar_warn_hi_bmp"};
    static constexpr SheetPicture topbar_download_bmp{SECTION, "topbar_download_bmp"};
    static constexpr SheetPicture topbar_download_hi_bmp{SECTION, "topbar_download_hi_bmp"};
    static constexpr SheetPicture topbar_power_bmp{SECTION, "topbar_power_bmp"};
    static constexpr SheetPicture topbar_power_hi_bmp{SECTION, "topbar_power_hi_bmp"};
};

struct allwin_btwin {
    static constexpr const char* SECTION = "allwin_btwin";
    static constexpr SheetKey allwin_tab_btwin{SECTION, "allwin_tab_btwin", PLACE_KEY};
    static constexpr SheetKey page_title{SECTION, "page_title", PLACE_KEY};
};

struct typecfg {
    static constexpr const char* SECTION = "typecfg";
    static constexpr SheetKey task_none{SECTION, "task_none", PLACE_KEY};
    static constexpr SheetKey task_rebuild{SECTION, "task_rebuild", PLACE_KEY};
    static constexpr SheetKey task_consistency_fix{SECTION, "task_consistency_fix", PLACE_KEY};
    static constexpr SheetKey task_consistency_check{SECTION, "task_consistency_check", PLACE_KEY};
    static constexpr SheetKey task_init_fast{SECTION, "task_init_fast", PLACE_KEY};
    static constexpr SheetKey task_init_back{SECTION, "task_init_back", PLACE_KEY};
    static constexpr SheetKey task_migrate{SECTION, "task_migrate", PLACE_KEY};
    static constexpr SheetKey task_init_fore{SECTION, "task_init_fore", PLACE_KEY};
    static constexpr SheetKey task_copyback{SECTION, "task_copyback", PLACE_KEY};
    static constexpr SheetKey task_unknown{SECTION, "task_unknown", PLACE_KEY};
    static constexpr SheetKey task_cross_init{SECTION, "task_cross_init", PLACE_KEY};
    static constexpr SheetKey task_resync{SECTION, "task_resync", PLACE_KEY};
    static constexpr SheetKey task_hot_replace{SECTION, "task_hot_replace", PLACE_KEY};
    static constexpr SheetKey task_status_none{SECTION, "task_status_none", PLACE_KEY};
    static constexpr SheetKey task_status_running{SECTION, "task_status_running", PLACE_KEY};
    static constexpr SheetKey task_status_aborted{SECTION, "task_status_aborted", PLACE_KEY};
    static constexpr SheetKey task_status_paused{SECTION, "task_status_paused", PLACE_KEY};
    static constexpr SheetKey task_status_autopaused{SECTION, "task_status_autopaused", PLACE_KEY};
    static constexpr SheetKey task_status_interrupted{SECTION, "task_status_interrupted", PLACE_KEY};
    static constexpr SheetKey task_status_pending{SECTION, "task_status_pending", PLACE_KEY};
    static constexpr SheetKey none{SECTION, "none", PLACE_KEY};
    static constexpr SheetKey search_file{SECTION, "search_file", PLACE_KEY};
    static constexpr SheetKey search_face{SECTION, "search_face", PLACE_KEY};
    static constexpr SheetKey search_vehicle{SECTION, "search_vehicle", PLACE_KEY};
    static constexpr SheetKey search_space{SECTION, "search_space", PLACE_KEY};
    static constexpr SheetKey search_event{SECTION, "search_event", PLACE_KEY};
    static constexpr SheetKey search_tag{SECTION, "search_tag", PLACE_KEY};
    static constexpr SheetKey file_status_any{SECTION, "file_status_any", PLACE_KEY};
    static constexpr SheetKey file_status_all{SECTION, "file_status_all", PLACE_KEY};
    static constexpr SheetKey file_status_unlock{SECTION, "file_status_unlock", PLACE_KEY};
    static constexpr SheetKey file_status_lock{SECTION, "file_status_lock", PLACE_KEY};
    static constexpr SheetKey file_status_invalid{SECTION, "file_status_invalid", PLACE_KEY};
    static constexpr SheetKey gender_any{SECTION, "gender_any", PLACE_KEY};
    static constexpr SheetKey gender_all{SECTION, "gender_all", PLACE_KEY};
    static constexpr SheetKey gender_male{SECTION, "gender_male", PLACE_KEY};
    static constexpr SheetKey gender_female{SECTION, "gender_female", PLACE_KEY};
    static constexpr SheetKey ages_any{SECTION, "ages_any", PLACE_KEY};
    static constexpr SheetKey ages_all{SECTION, "ages_all", PLACE_KEY};
    static constexpr SheetKey ages_infant{SECTION, "ages_infant", PLACE_KEY};
    static constexpr SheetKey ages_child{SECTION, "ages_child", PLACE_KEY};
    static constexpr SheetKey ages_youngster{SECTION, "ages_youngster", PLACE_KEY};
    static constexpr SheetKey ages_adolescent{SECTION, "ages_adolescent", PLACE_KEY};
    static constexpr SheetKey ages_youth{SECTION, "ages_youth", PLACE_KEY};
    static constexpr SheetKey ages_prime{SECTION, "ages_prime", PLACE_KEY};
    static constexpr SheetKey ages_midlife{SECTION, "ages_midlife", PLACE_KEY};
    static constexpr SheetKey ages_midage{SECTION, "ages_midage", PLACE_KEY};
    static constexpr SheetKey ages_old{SECTION, "ages_old", PLACE_KEY};
    static constexpr SheetKey event_type_any{SECTION, "event_type_any", PLACE_KEY};
    static constexpr SheetKey event_type_all{SECTION, "event_type_all", PLACE_KEY};
    static constexpr SheetKey event_type_alarmin{SECTION, "event_type_alarmin", PLACE_KEY};
    static constexpr SheetKey event_type_motion{SECTION, "event_type_motion", PLACE_KEY};
    static constexpr SheetKey rule_type_face{SECTION, "rule_type_face", PLACE_KEY};
    static constexpr SheetKey rule_type_vlpr{SECTION, "rule_type_vlpr", PLACE_KEY};
    static constexpr SheetKey rule_type_crossline{SECTION, "rule_type_crossline", PLACE_KEY};
    static constexpr SheetKey rule_type_invade{SECTION, "rule_type_invade", PLACE_KEY};
    static constexpr SheetKey rule_type_enter{SECTION, "rule_type_enter", PLACE_KEY};
    static constexpr SheetKey rule_type_exit{SECTION, "rule_type_exit", PLACE_KEY};
    static constexpr SheetKey rule_type_loiter{SECTION, "rule_type_loiter", PLACE_KEY};
    static constexpr SheetKey rule_type_assemble{SECTION, "rule_type_assemble", PLACE_KEY};
    static constexpr SheetKey rule_type_move{SECTION, "rule_type_move", PLACE_KEY};
    static constexpr SheetKey rule_type_park{SECTION, "rule_type_park", PLACE_KEY};
    static constexpr SheetKey rule_type_left{SECTION, "rule_type_left", PLACE_KEY};
    static constexpr SheetKey rule_type_take{SECTION, "rule_type_take", PLACE_KEY};
    static constexpr SheetKey rule_type_audioinexp{SECTION, "rule_type_audioinexp", PLACE_KEY};
    static constexpr SheetKey rule_type_soundintensity{SECTION, "rule_type_soundintensity", PLACE_KEY};
    static constexpr SheetKey rule_type_virtualfocus{SECTION, "rule_type_virtualfocus", PLACE_KEY};
    static constexpr SheetKey rule_type_scenechange{SECTION, "rule_type_scenechange", PLACE_KEY};
    static constexpr SheetKey rule_type_pir_alarm{SECTION, "rule_type_pir_alarm", PLACE_KEY};
    static constexpr SheetKey glasses_any{SECTION, "glasses_any", PLACE_KEY};
    static constexpr SheetKey glasses_all{SECTION, "glasses_all", PLACE_KEY};
    static constexpr SheetKey glasses_yes{SECTION, "glasses_yes", PLACE_KEY};
    static constexpr SheetKey glasses_no{SECTION, "glasses_no", PLACE_KEY};
    static constexpr SheetKey coatcolor_any{SECTION, "coatcolor_any", PLACE_KEY};
    static constexpr SheetKey coatcolor_all{SECTION, "coatcolor_all", PLACE_KEY};
    static constexpr SheetKey coatcolor_red{SECTION, "coatcolor_red", PLACE_KEY};
    static constexpr SheetKey coatcolor_yellow{SECTION, "coatcolor_yellow", PLACE_KEY};
    static constexpr SheetKey coatcolor_green{SECTION, "coatcolor_green", PLACE_KEY};
    static constexpr SheetKey coatcolor_greenb{SECTION, "coatcolor_greenb", PLACE_KEY};
    static constexpr SheetKey coatcolor_blue{SECTION, "coatcolor_blue", PLACE_KEY};
    static constexpr SheetKey coatcolor_purple{SECTION, "coatcolor_purple", PLACE_KEY};
    static constexpr SheetKey coatcolor_pink{SECTION, "coatcolor_pink", PLACE_KEY};
    static constexpr SheetKey coatcolor_brown{SECTION, "coatcolor_brown", PLACE_KEY};
    static constexpr SheetKey coatcolor_white{SECTION, "coatcolor_white", PLACE_KEY};
    static constexpr SheetKey coatcolor_gray{SECTION, "coatcolor_gray", PLACE_KEY};
    static constexpr SheetKey coatcolor_black{SECTION, "coatcolor_black", PLACE_KEY};
    static constexpr SheetKey coatcolor_orange{SECTION, "coatcolor_orange", PLACE_KEY};
    static constexpr SheetKey bicycle_any{SECTION, "bicycle_any", PLACE_KEY};
    static constexpr SheetKey bicycle_all{SECTION, "bicycle_all", PLACE_KEY};
    static constexpr SheetKey bicycle_yes{SECTION, "bicycle_yes", PLACE_KEY};
    static constexpr SheetKey bicycle_no{SECTION, "bicycle_no", PLACE_KEY};
    static constexpr SheetKey backpack_any{SECTION, "backpack_any", PLACE_KEY};
    static constexpr SheetKey backpack_all{SECTION, "backpack_all", PLACE_KEY};
    static constexpr SheetKey backpack_yes{SECTION, "backpack_yes", PLACE_KEY};
    static constexpr SheetKey backpack_no{SECTION, "backpack_no", PLACE_KEY};
};

struct raid_errhandle {
    static constexpr const char* SECTION = "raid_errhandle";
    static constexpr SheetKey raid_err_fail{SECTION, "raid_err_fail", PLACE_KEY};
    static constexpr SheetKey raid_ERR_NAME_NOT_ONLY{SECTION, "raid_ERR_NAME_NOT_ONLY", PLACE_KEY};
    static constexpr SheetKey raid_ERR_NAME_EMPTY{SECTION, "raid_ERR_NAME_EMPTY", PLACE_KEY};
    static constexpr SheetKey raid_ERR_INPUT_PARAM{SECTION, "raid_ERR_INPUT_PARAM", PLACE_KEY};
    static constexpr SheetKey raid_ERR_ARRAY_FUNCTIONAL{SECTION, "raid_ERR_ARRAY_FUNCTIONAL", PLACE_KEY};
    static constexpr SheetKey raid_ERR_PD_NOT_AVAILABLE{SECTION, "raid_ERR_PD_NOT_AVAILABLE", PLACE_KEY};
    static constexpr SheetKey raid_ERR_ARRAY_NOT_AVAILABLE{SECTION, "raid_ERR_ARRAY_NOT_AVAILABLE", PLACE_KEY};
    static constexpr SheetKey raid_ERR_PD_COUNT{SECTION, "raid_ERR_PD_COUNT", PLACE_KEY};
    static constexpr SheetKey raid_ERR_VD_SMALL{SECTION, "raid_ERR_VD_SMALL", PLACE_KEY};
    static constexpr SheetKey raid_ERR_NO_EXIST{SECTION, "raid_ERR_NO_EXIST", PLACE_KEY};
    static constexpr SheetKey raid_ERR_NOT_SUPPORT{SECTION, "raid_ERR_NOT_SUPPORT", PLACE_KEY};
    static constexpr SheetKey raid_ERR_NOT_FUNCTIONAL{SECTION, "raid_ERR_NOT_FUNCTIONAL", PLACE_KEY};
    static constexpr SheetKey raid_ERR_DEV_NODE_NOT_FOUND{SECTION, "raid_ERR_DEV_NODE_NOT_FOUND", PLACE_KEY};
    static constexpr SheetKey raid_ERR_ERR_SLOT_EXCEED{SECTION, "raid_ERR_ERR_SLOT_EXCEED", PLACE_KEY};
    static constexpr SheetKey raid_ERR_EXIST_VD{SECTION, "raid_ERR_EXIST_VD", PLACE_KEY};
    static constexpr SheetKey raid_ERR_NO_VD_IN_ARRAY{SECTION, "raid_ERR_NO_VD_IN_ARRAY", PLACE_KEY};
    static constexpr SheetKey raid_ERR_VD_SLOT_INVALID{SECTION, "raid_ERR_VD_SLOT_INVALID", PLACE_KEY};
    static constexpr SheetKey raid_ERR_PD_NOT_FREE{SECTION, "raid_ERR_PD_NOT_FREE", PLACE_KEY};
    static constexpr SheetKey raid_ERR_PD_NO_ENOUGH_SPACE{SECTION, "raid_ERR_PD_NO_ENOUGH_SPACE", PLACE_KEY};
    static constexpr SheetKey raid_ERR_EXIST_BGA{SECTION, "raid_ERR_EXIST_BGA", PLACE_KEY};
    static constexpr SheetKey raid_ERR_ARRAY_NONFUNCTION{SECTION, "raid_ERR_ARRAY_NONFUNCTION", PLACE_KEY};
    static constexpr SheetKey raid_ERR_ARRAY_NO_ENOUGH_SPACE{SECTION, "raid_ERR_ARRAY_NO_ENOUGH_SPACE", PLACE_KEY};
    static constexpr SheetKey raid_ERR_STOPPING_SCANNING_ARRAY{SECTION, "raid_ERR_STOPPING_SCANNING_ARRAY", PLACE_KEY};
    static constexpr SheetKey raid_ERR_NOT_SUPPORT_16T{SECTION, "raid_ERR_NOT_SUPPORT_16T", PLACE_KEY};
    static constexpr SheetKey raid_ERR_ARRAY_SLOT_EXCEED{SECTION, "raid_ERR_ARRAY_SLOT_EXCEED", PLACE_KEY};
    static constexpr SheetKey raid_ERR_VD_SLOT_EXCEED{SECTION, "raid_ERR_VD_SLOT_EXCEED", PLACE_KEY};
    static constexpr SheetKey raid_ERR_HAS_MIGRATION{SECTION, "raid_ERR_HAS_MIGRATION", PLACE_KEY};
    static constexpr SheetKey raid_ERR_ARRAY_FORMATING{SECTION, "raid_ERR_ARRAY_FORMATING", PLACE_KEY};
    static constexpr SheetKey raid_ERR_QUICK_SETUP_PD_COUNT{SECTION, "raid_ERR_QUICK_SETUP_PD_COUNT", PLACE_KEY};
};

struct login {
    static constexpr const char* SECTION = "login";
    static constexpr SheetKey loginmenu_rect{SECTION, "loginmenu_rect", PLACE_KEY};
    static constexpr SheetKey login_version{SECTION, "login_version", PLACE_FACE_SIZE};
    static constexpr SheetKey login_title{SECTION, "login_title", PLACE_KEY};
    static constexpr SheetKey username{SECTION, "username", PLACE_KEY};
    static constexpr SheetKey password{SECTION, "password", PLACE_KEY};
    static constexpr SheetKey lock_icon{SECTION, "lock_icon", PLACE_KEY};
    static constexpr SheetKey lock_tipinfo{SECTION, "lock_tipinfo", PLACE_KEY};
    static constexpr SheetKey guide{SECTION, "guide", PLACE_KEY};
    static constexpr SheetKey help{SECTION, "help", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_FACE_SIZE};
    static constexpr SheetKey userlocked{SECTION, "userlocked", PLACE_KEY};
    static constexpr SheetKey login_err_passwd_chance{SECTION, "login_err_passwd_chance", PLACE_KEY};
    static constexpr SheetKey login_err_passwd{SECTION, "login_err_passwd", PLACE_KEY};
    static constexpr SheetKey login_err_maxuser{SECTION, "login_err_maxuser", PLACE_KEY};
    static constexpr SheetKey login_err_netpasswd{SECTION, "login_err_netpasswd", PLACE_KEY};
    static constexpr SheetKey login_err_mac{SECTION, "login_err_mac", PLACE_KEY};
    static constexpr SheetKey login_passwd_risk{SECTION, "login_passwd_risk", PLACE_KEY};
    static constexpr SheetPicture login_btn_bmp{SECTION, "login_btn_bmp"};
    static constexpr SheetPicture login_btn_hi_bmp{SECTION, "login_btn_hi_bmp"};
    static constexpr SheetPicture login_lock_bmp{SECTION, "login_lock_bmp"};
    static constexpr SheetPicture login_wrong_bmp{SECTION, "login_wrong_bmp"};
    static constexpr SheetPicture login_bk_bmp{SECTION, "login_bk_bmp"};
    static constexpr SheetPicture login_version_bmp{SECTION, "login_version_bmp"};
    static constexpr SheetPicture login_help_bmp{SECTION, "login_help_bmp"};
};

struct unlock {
    static constexpr const char* SECTION = "unlock";
    static constexpr SheetKey unlockmenu_rect{SECTION, "unlockmenu_rect", PLACE_KEY};
    static constexpr SheetKey unlock_usr_bitmap{SECTION, "unlock_usr_bitmap", PLACE_KEY};
    static constexpr SheetKey unlock_usr{SECTION, "unlock_usr", PLACE_KEY};
    static constexpr SheetKey unlock_tip{SECTION, "unlock_tip", PLACE_KEY};
    static constexpr SheetKey unlock_node1{SECTION, "unlock_node1", PLACE_KEY};
    static constexpr SheetKey unlock_node2{SECTION, "unlock_node2", PLACE_KEY};
    static constexpr SheetKey unlock_node3{SECTION, "unlock_node3", PLACE_KEY};
    static constexpr SheetKey unlock_node4{SECTION, "unlock_node4", PLACE_KEY};
    static constexpr SheetKey unlock_node5{SECTION, "unlock_node5", PLACE_KEY};
    static constexpr SheetKey unlock_node6{SECTION, "unlock_node6", PLACE_KEY};
    static constexpr SheetKey unlock_node7{SECTION, "unlock_node7", PLACE_KEY};
    static constexpr SheetKey unlock_node8{SECTION, "unlock_node8", PLACE_KEY};
    static constexpr SheetKey unlock_node9{SECTION, "unlock_node9", PLACE_KEY};
    static constexpr SheetKey unlock_forget_passwd{SECTION, "unlock_forget_passwd", PLACE_KEY};
    static constexpr SheetKey unlock_change_usr{SECTION, "unlock_change_usr", PLACE_KEY};
    static constexpr SheetKey unlock_err_pattern{SECTION, "unlock_err_pattern", PLACE_KEY};
    static constexpr SheetPicture unlock_node_bmp{SECTION, "unlock_node_bmp"};
    static constexpr SheetPicture unlock_node_hover_bmp{SECTION, "unlock_node_hover_bmp"};
    static constexpr SheetPicture unlock_usr_bmp{SECTION, "unlock_usr_bmp"};
    static constexpr SheetPicture unlock_bk_bmp{SECTION, "unlock_bk_bmp"};
    static constexpr SheetPicture unlock_user_change_bmp{SECTION, "unlock_user_change_bmp"};
    static constexpr SheetPicture unlock_user_change_hi_bmp{SECTION, "unlock_user_change_hi_bmp"};
    static constexpr SheetPicture unlockset_node_bmp{SECTION, "unlockset_node_bmp"};
};

struct unlock_set {
    static constexpr const char* SECTION = "unlock_set";
    static constexpr SheetKey unlockset_rect{SECTION, "unlockset_rect", PLACE_KEY};
    static constexpr SheetKey unlockset_tip{SECTION, "unlockset_tip", PLACE_KEY};
    static constexpr SheetKey unlockset_node1{SECTION, "unlockset_node1", PLACE_KEY};
    static constexpr SheetKey unlockset_node2{SECTION, "unlockset_node2", PLACE_KEY};
    static constexpr SheetKey unlockset_node3{SECTION, "unlockset_node3", PLACE_KEY};
    static constexpr SheetKey unlockset_node4{SECTION, "unlockset_node4", PLACE_KEY};
    static constexpr SheetKey unlockset_node5{SECTION, "unlockset_node5", PLACE_KEY};
    static constexpr SheetKey unlockset_node6{SECTION, "unlockset_node6", PLACE_KEY};
    static constexpr SheetKey unlockset_node7{SECTION, "unlockset_node7", PLACE_KEY};
    static constexpr SheetKey unlockset_node8{SECTION, "unlockset_node8", PLACE_KEY};
    static constexpr SheetKey unlockset_node9{SECTION, "unlockset_node9", PLACE_KEY};
    static constexpr SheetKey unlockset_setting{SECTION, "unlockset_setting", PLACE_KEY};
    static constexpr SheetKey unlockset_node_no{SECTION, "unlockset_node_no", PLACE_KEY};
    static constexpr SheetKey unlockset_confirm{SECTION, "unlockset_confirm", PLACE_KEY};
    static constexpr SheetKey unlockset_success{SECTION, "unlockset_success", PLACE_KEY};
    static constexpr SheetKey unlockset_error{SECTION, "unlockset_error", PLACE_KEY};
    static constexpr SheetKey unlockset_save_fail{SECTION, "unlockset_save_fail", PLACE_KEY};
};

struct activate_dev {
    static constexpr const char* SECTION = "activate_dev";
    static constexpr SheetKey activemenu_rect{SECTION, "activemenu_rect", PLACE_KEY};
    static constexpr SheetKey activemenu_title{SECTION, "activemenu_title", PLACE_KEY};
    static constexpr SheetKey close{SECTION, "close", PLACE_KEY};
    static constexpr SheetKey shutdown{SECTION, "shutdown", PLACE_KEY};
    static constexpr SheetKey username{SECTION, "username", PLACE_KEY};
    static constexpr SheetKey newpasswd{SECTION, "newpasswd", PLACE_KEY};
    static constexpr SheetKey newconfirm{SECTION, "newconfirm", PLACE_KEY};
    static constexpr SheetKey passwdlevel{SECTION, "passwdlevel", PLACE_KEY};
    static constexpr SheetKey strength{SECTION, "strength", PLACE_KEY};
    static constexpr SheetKey passwdtipbmp{SECTION, "passwdtipbmp", PLACE_KEY};
    static constexpr SheetKey passwdtip{SECTION, "passwdtip", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_KEY};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_KEY};
    static constexpr SheetKey shutdownhint{SECTION, "shutdownhint", PLACE_KEY};
    static constexpr SheetKey activate_success{SECTION, "activate_success", PLACE_KEY};
    static constexpr SheetPicture close_bmp{SECTION, "close_bmp"};
    static constexpr SheetPicture close_hi_bmp{SECTION, "close_hi_bmp"};
    static constexpr SheetPicture shutdown_bmp{SECTION, "shutdown_bmp"};
    static constexpr SheetPicture shutdown_def_bmp{SECTION, "shutdown_def_bmp"};
    static constexpr SheetPicture shutdown_sel_bmp{SECTION, "shutdown_sel_bmp"};
    static constexpr SheetPicture activationwin_bk_bmp{SECTION, "activationwin_bk_bmp"};
    static constexpr SheetPicture guide_main_bmp{SECTION, "guide_main_bmp"};
    static constexpr SheetPicture guide_main_bmp_hi{SECTION, "guide_main_bmp_hi"};
    static constexpr SheetPicture guide_main_bmp_dis{SECTION, "guide_main_bmp_dis"};
};

struct defaultpasswd {
    static constexpr const char* SECTION = "defaultpasswd";
    static constexpr SheetKey defaultmenu_rect{SECTION, "defaultmenu_rect", PLACE_KEY};
    static constexpr SheetKey defaultpasswd_title{SECTION, "defaultpasswd_title", PLACE_KEY};
    static constexpr SheetKey sequence_title{SECTION, "sequence_title", PLACE_KEY};
    static constexpr SheetKey sequence{SECTION, "sequence", PLACE_KEY};
    static constexpr SheetKey qrcode_device{SECTION, "qrcode_device", PLACE_KEY};
    static constexpr SheetKey securecode{SECTION, "securecode", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_KEY};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_KEY};
    static constexpr SheetKey err_hint{SECTION, "err_hint", PLACE_KEY};
    static constexpr SheetPicture reset_password_bg_bmp{SECTION, "reset_password_bg_bmp"};
    static constexpr SheetPicture guide_main_bmp{SECTION, "guide_main_bmp"};
    static constexpr SheetPicture guide_main_bmp_hi{SECTION, "guide_main_bmp_hi"};
    static constexpr SheetPicture guide_main_bmp_dis{SECTION, "guide_main_bmp_dis"};
};

struct activation {
    static constexpr const char* SECTION = "activation";
    static constexpr SheetKey activemenu_rect{SECTION, "activemenu_rect", PLACE_KEY};
    static constexpr SheetKey passwd_restore{SECTION, "passwd_restore", PLACE_KEY};
    static constexpr SheetKey username_title{SECTION, "username_title", PLACE_KEY};
    static constexpr SheetKey username{SECTION, "username", PLACE_KEY};
    static constexpr SheetKey newpasswd_title{SECTION, "newpasswd_title", PLACE_KEY};
    static constexpr SheetKey newpasswd{SECTION, "newpasswd", PLACE_KEY};
    static constexpr SheetKey newconfirm_title{SECTION, "newconfirm_title", PLACE_KEY};
    static constexpr SheetKey newconfirm{SECTION, "newconfirm", PLACE_KEY};
    static constexpr SheetKey passwdlevel{SECTION, "passwdlevel", PLACE_KEY};
    static constexpr SheetKey strength{SECTION, "strength", PLACE_KEY};
    static constexpr SheetKey passwdtip{SECTION, "passwdtip", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
    static constexpr SheetKey passwdmismatch{SECTION, "passwdmismatch", PLACE_KEY};
    static constexpr SheetKey passwdnull{SECTION, "passwdnull", PLACE_KEY};
    static constexpr SheetKey passwdinvalid{SECTION, "passwdinvalid", PLACE_KEY};
    static constexpr SheetKey activate_failed_ok{SECTION, "activate_failed_ok", PLACE_KEY};
    static constexpr SheetKey passwd_restore_err{SECTION, "passwd_restore_err", PLACE_KEY};
    static constexpr SheetKey activate_failed{SECTION, "activate_failed", PLACE_KEY};
    static constexpr SheetKey passwd_restore_ok{SECTION, "passwd_restore_ok", PLACE_KEY};
    static constexpr SheetKey shutdownhint{SECTION, "shutdownhint", PLACE_KEY};
};

struct resolution {
    static constexpr const char* SECTION = "resolution";
    static constexpr SheetKey resolutionmenu_rect{SECTION, "resolutionmenu_rect", PLACE_KEY};
    static constexpr SheetKey resolution_hint{SECTION, "resolution_hint", PLACE_KEY};
    static constexpr SheetKey resolution_restore{SECTION, "resolution_restore", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
};

struct shutdownwin {
    static constexpr const char* SECTION = "shutdownwin";
    static constexpr SheetKey win_shutdownwin{SECTION, "win_shutdownwin", PLACE_KEY};
    static constexpr SheetKey logout{SECTION, "logout", PLACE_KEY};
    static constexpr SheetKey shutdown{SECTION, "shutdown", PLACE_KEY};
    static constexpr SheetKey reboot{SECTION, "reboot", PLACE_KEY};
    static constexpr SheetPicture shutdown_logout_bmp{SECTION, "shutdown_logout_bmp"};
    static constexpr SheetPicture shutdown_shutdown_bmp{SECTION, "shutdown_shutdown_bmp"};
    static constexpr SheetPicture shutdown_reboot_bmp{SECTION, "shutdown_reboot_bmp"};
    static constexpr SheetPicture shutdown_bk_bmp{SECTION, "shutdown_bk_bmp"};
};

struct shutdownhint {
    static constexpr const char* SECTION = "shutdownhint";
    static constexpr SheetKey win_shutdownhint{SECTION, "win_shutdownhint", PLACE_KEY};
    static constexpr SheetKey hint{SECTION, "hint", PLACE_KEY};
    static constexpr SheetKey shutdowning{SECTION, "shutdowning", PLACE_KEY};
    static constexpr SheetKey rebooting{SECTION, "rebooting", PLACE_KEY};
    static constexpr SheetKey uprebooting{SECTION, "uprebooting", PLACE_KEY};
    static constexpr SheetKey poweroff{SECTION, "poweroff", PLACE_KEY};
};

struct download {
    static constexpr const char* SECTION = "download";
    static constexpr SheetKey win_downloadwin{SECTION, "win_downloadwin", PLACE_KEY};
    static constexpr SheetKey clearup{SECTION, "clearup", PLACE_FACE_SIZE};
    static constexpr SheetKey setting{SECTION, "setting", PLACE_FACE_SIZE};
    static constexpr SheetKey waitback_title{SECTION, "waitback_title", PLACE_KEY};
    static constexpr SheetKey waitback{SECTION, "waitback", PLACE_KEY};
    static constexpr SheetKey letftime_title{SECTION, "letftime_title", PLACE_KEY};
    static constexpr SheetKey letftime{SECTION, "letftime", PLACE_KEY};
    static constexpr SheetKey downlad{SECTION, "downlad", PLACE_KEY};
    static constexpr SheetKey downlad_win_data{SECTION, "downlad_win_data", PLACE_KEY};
    static constexpr SheetKey downlad_win_data_ex{SECTION, "downlad_win_data_ex", PLACE_KEY};
    static constexpr SheetPicture download_bg_bmp{SECTION, "download_bg_bmp"};
    static constexpr SheetPicture download_del_bmp{SECTION, "download_del_bmp"};
    static constexpr SheetPicture download_del_hov_bmp{SECTION, "download_del_hov_bmp"};
    static constexpr SheetPicture download_del_sel_bmp{SECTION, "download_del_sel_bmp"};
    static constexpr SheetPicture download_clear_bmp{SECTION, "download_clear_bmp"};
    static constexpr SheetPicture download_clear_hov_bmp{SECTION, "download_clear_hov_bmp"};
    static constexpr SheetPicture download_clear_sel_bmp{SECTION, "download_clear_sel_bmp"};
    static constexpr SheetPicture download_setting_bmp{SECTION, "download_setting_bmp"};
    static constexpr SheetPicture download_setting_hov_bmp{SECTION, "download_setting_hov_bmp"};
    static constexpr SheetPicture download_setting_sel_bmp{SECTION, "download_setting_sel_bmp"};
};

}  // namespace layout
