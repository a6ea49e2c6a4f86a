// The layout keys of app/maintenance/layout.txt, one struct per window section.
// Written by tools/gen_layout.py from that source: do not edit, run the tool.
#pragma once

#include "app/kit/sheet_key.h"

namespace layout {

struct wizard {
    static constexpr const char* SECTION = "wizard";
    static constexpr SheetKey win_wizard{SECTION, "win_wizard", PLACE_KEY};
    static constexpr SheetKey wizard_close{SECTION, "wizard_close", PLACE_KEY};
    static constexpr SheetKey wizard_title{SECTION, "wizard_title", PLACE_KEY};
    static constexpr SheetKey page1_bk{SECTION, "page1_bk", PLACE_KEY};
    static constexpr SheetKey page2_bk{SECTION, "page2_bk", PLACE_KEY};
    static constexpr SheetKey page3_bk{SECTION, "page3_bk", PLACE_KEY};
    static constexpr SheetKey page4_bk{SECTION, "page4_bk", PLACE_KEY};
    static constexpr SheetKey page5_bk{SECTION, "page5_bk", PLACE_KEY};
    static constexpr SheetKey page6_bk{SECTION, "page6_bk", PLACE_KEY};
    static constexpr SheetKey page1_text{SECTION, "page1_text", PLACE_KEY};
    static constexpr SheetKey page2_text{SECTION, "page2_text", PLACE_KEY};
    static constexpr SheetKey page3_text{SECTION, "page3_text", PLACE_KEY};
    static constexpr SheetKey page4_text{SECTION, "page4_text", PLACE_KEY};
    static constexpr SheetKey page5_text{SECTION, "page5_text", PLACE_KEY};
    static constexpr SheetKey page6_text{SECTION, "page6_text", PLACE_KEY};
    static constexpr SheetKey title1_text{SECTION, "title1_text", PLACE_KEY};
    static constexpr SheetKey title2_text{SECTION, "title2_text", PLACE_KEY};
    static constexpr SheetKey title3_text{SECTION, "title3_text", PLACE_KEY};
    static constexpr SheetKey title4_text{SECTION, "title4_text", PLACE_KEY};
    static constexpr SheetKey title5_text{SECTION, "title5_text", PLACE_KEY};
    static constexpr SheetKey title6_text{SECTION, "title6_text", PLACE_KEY};
    static constexpr SheetKey cross_band1{SECTION, "cross_band1", PLACE_KEY};
    static constexpr SheetKey cross_band2{SECTION, "cross_band2", PLACE_KEY};
    static constexpr SheetKey cross_band3{SECTION, "cross_band3", PLACE_KEY};
    static constexpr SheetKey cross_band4{SECTION, "cross_band4", PLACE_KEY};
    static constexpr SheetKey cross_band5{SECTION, "cross_band5", PLACE_KEY};
    static constexpr SheetKey wizard_propheet{SECTION, "wizard_propheet", PLACE_KEY};
    static constexpr SheetKey guideexit{SECTION, "guideexit", PLACE_KEY};
    static constexpr SheetPicture wizardwin_exit_bmp{SECTION, "wizardwin_exit_bmp"};
    static constexpr SheetPicture wizardwin_exit_hi_bmp{SECTION, "wizardwin_exit_hi_bmp"};
    static constexpr SheetPicture wizard_bk_bmp{SECTION, "wizard_bk_bmp"};
    static constexpr SheetPicture wizard_cursel_bmp{SECTION, "wizard_cursel_bmp"};
    static constexpr SheetPicture wizard_select_bmp{SECTION, "wizard_select_bmp"};
    static constexpr SheetPicture wizard_unselect_bmp{SECTION, "wizard_unselect_bmp"};
    static constexpr SheetPicture wizard_crossband_bmp{SECTION, "wizard_crossband_bmp"};
};

struct wizard_time {
    static constexpr const char* SECTION = "wizard_time";
    static constexpr SheetKey starttime_title{SECTION, "starttime_title", PLACE_KEY};
    static constexpr SheetKey divline{SECTION, "divline", PLACE_KEY};
    static constexpr SheetKey starttime_zone_title{SECTION, "starttime_zone_title", PLACE_KEY};
    static constexpr SheetKey starttime_zone{SECTION, "starttime_zone", PLACE_KEY};
    static constexpr SheetKey starttime_dateformat_title{SECTION, "starttime_dateformat_title", PLACE_KEY};
    static constexpr SheetKey starttime_dateformat{SECTION, "starttime_dateformat", PLACE_KEY};
    static constexpr SheetKey starttime_date_title{SECTION, "starttime_date_title", PLACE_KEY};
    static constexpr SheetKey starttime_date{SECTION, "starttime_date", PLACE_KEY};
    static constexpr SheetKey starttime_time_title{SECTION, "starttime_time_title", PLACE_KEY};
    static constexpr SheetKey starttime_time{SECTION, "starttime_time", PLACE_KEY};
    static constexpr SheetKey guide_prevstep{SECTION, "guide_prevstep", PLACE_KEY};
    static constexpr SheetKey guide_nextstep{SECTION, "guide_nextstep", PLACE_KEY};
    static constexpr SheetKey guide_cancel{SECTION, "guide_cancel", PLACE_KEY};
    static constexpr SheetPicture guide_main_bmp{SECTION, "guide_main_bmp"};
    static constexpr SheetPicture guide_main_bmp_hi{SECTION, "guide_main_bmp_hi"};
    static constexpr SheetPicture guide_main_bmp_dis{SECTION, "guide_main_bmp_dis"};
};

struct wizard_platform {
    static constexpr const char* SECTION = "wizard_platform";
    static constexpr SheetKey pf_title{SECTION, "pf_title", PLACE_KEY};
    static constexpr SheetKey divline{SECTION, "divline", PLACE_KEY};
    static constexpr SheetKey pf_type_title{SECTION, "pf_type_title", PLACE_KEY};
    static constexpr SheetKey pf_type{SECTION, "pf_type", PLACE_KEY};
    static constexpr SheetKey pf_enable_title{SECTION, "pf_enable_title", PLACE_KEY};
    static constexpr SheetKey pf_enable{SECTION, "pf_enable", PLACE_KEY};
    static constexpr SheetKey previous{SECTION, "previous", PLACE_KEY};
    static constexpr SheetKey next{SECTION, "next", PLACE_KEY};
    static constexpr SheetKey close{SECTION, "close", PLACE_KEY};
    static constexpr SheetKey platform_tavrelo{SECTION, "platform_tavrelo", PLACE_KEY};
    static constexpr SheetKey platform_ostiv{SECTION, "platform_ostiv", PLACE_KEY};
    static constexpr SheetKey platform_28181{SECTION, "platform_28181", PLACE_KEY};
    static constexpr SheetPicture guide_main_bmp{SECTION, "guide_main_bmp"};
    static constexpr SheetPicture guide_main_bmp_hi{SECTION, "guide_main_bmp_hi"};
    static constexpr SheetPicture guide_main_bmp_dis{SECTION, "guide_main_bmp_dis"};
};

struct wizard_disk {
    static constexpr const char* SECTION = "wizard_disk";
    static constexpr SheetKey disk_title{SECTION, "disk_title", PLACE_KEY};
    static constexpr SheetKey divline{SECTION, "divline", PLACE_KEY};
    static constexpr SheetKey disklist{SECTION, "disklist", PLACE_KEY};
    static constexpr SheetKey add{SECTION, "add", PLACE_KEY};
    static constexpr SheetKey delete_{SECTION, "delete", PLACE_KEY};
    static constexpr SheetKey init{SECTION, "init", PLACE_KEY};
    static constexpr SheetKey listv_check{SECTION, "listv_check", PLACE_KEY};
    static constexpr SheetKey listv_no{SECTION, "listv_no", PLACE_KEY};
    static constexpr SheetKey listv_size{SECTION, "listv_size", PLACE_KEY};
    static constexpr SheetKey listv_status{SECTION, "listv_status", PLACE_KEY};
    static constexpr SheetKey listv_attr{SECTION, "listv_attr", PLACE_KEY};
    static constexpr SheetKey listv_type{SECTION, "listv_type", PLACE_KEY};
    static constexpr SheetKey listv_free{SECTION, "listv_free", PLACE_KEY};
    static constexpr SheetKey remove_hint{SECTION, "remove_hint", PLACE_KEY};
    static constexpr SheetKey load_hint{SECTION, "load_hint", PLACE_KEY};
    static constexpr SheetKey unload_hint{SECTION, "unload_hint", PLACE_KEY};
    static constexpr SheetKey previous{SECTION, "previous", PLACE_KEY};
    static constexpr SheetKey next{SECTION, "next", PLACE_KEY};
    static constexpr SheetKey close{SECTION, "close", PLACE_KEY};
    static constexpr SheetPicture disk_add_bmp{SECTION, "disk_add_bmp"};
    static constexpr SheetPicture disk_add_hi_bmp{SECTION, "disk_add_hi_bmp"};
    static constexpr SheetPicture disk_del_bmp{SECTION, "disk_del_bmp"};
    static constexpr SheetPicture disk_del_hi_bmp{SECTION, "disk_del_hi_bmp"};
    static constexpr SheetPicture guide_main_bmp{SECTION, "guide_main_bmp"};
    static constexpr SheetPicture guide_main_bmp_hi{SECTION, "guide_main_bmp_hi"};
    static constexpr SheetPicture guide_main_bmp_dis{SECTION, "guide_main_bmp_dis"};
};

struct wizard_cameraset {
    static constexpr const char* SECTION = "wizard_cameraset";
    static constexpr SheetKey cameraset_title{SECTION, "cameraset_title", PLACE_KEY};
    static constexpr SheetKey divline{SECTION, "divline", PLACE_KEY};
    static constexpr SheetKey active_all{SECTION, "active_all", PLACE_KEY};
    static constexpr SheetKey search{SECTION, "search", PLACE_KEY};
    static constexpr SheetKey add{SECTION, "add", PLACE_KEY};
    static constexpr SheetKey ipc_autoswitch{SECTION, "ipc_autoswitch", PLACE_KEY};
    static constexpr SheetKey ipclist{SECTION, "ipclist", PLACE_KEY};
    static constexpr SheetKey list_ipcno{SECTION, "list_ipcno", PLACE_KEY};
    static constexpr SheetKey list_ipcaddr{SECTION, "list_ipcaddr", PLACE_KEY};
    static constexpr SheetKey list_safety{SECTION, "list_safety", PLACE_KEY};
    static constexpr SheetKey list_ipcchan{SECTION, "list_ipcchan", PLACE_KEY};
    static constexpr SheetKey list_ipctype{SECTION, "list_ipctype", PLACE_KEY};
    static constexpr SheetKey list_ipcfactory{SECTION, "list_ipcfactory", PLACE_KEY};
    static constexpr SheetKey list_ipcmgport{SECTION, "list_ipcmgport", PLACE_KEY};
    static constexpr SheetKey list_ipcsub{SECTION, "list_ipcsub", PLACE_KEY};
    static constexpr SheetKey list_ipcserial{SECTION, "list_ipcserial", PLACE_KEY};
    static constexpr SheetKey list_ipcmac{SECTION, "list_ipcmac", PLACE_KEY};
    static constexpr SheetKey list_ipcfirmware{SECTION, "list_ipcfirmware", PLACE_KEY};
    static constexpr SheetKey noipcactive{SECTION, "noipcactive", PLACE_KEY};
    static constexpr SheetKey previous{SECTION, "previous", PLACE_KEY};
    static constexpr SheetKey next{SECTION, "next", PLACE_KEY};
    static constexpr SheetKey close{SECTION, "close", PLACE_KEY};
    static constexpr SheetPicture cameraset_active_bmp{SECTION, "cameraset_active_bmp"};
    static constexpr SheetPicture cameraset_active_hi_bmp{SECTION, "cameraset_active_hi_bmp"};
    static constexpr SheetPicture cameraset_add_bmp{SECTION, "cameraset_add_bmp"};
    static constexpr SheetPicture cameraset_add_hi_bmp{SECTION, "cameraset_add_hi_bmp"};
    static constexpr SheetPicture cameraset_search_bmp{SECTION, "cameraset_search_bmp"};
    static constexpr SheetPicture cameraset_search_hi_bmp{SECTION, "cameraset_search_hi_bmp"};
    static constexpr SheetPicture guide_main_bmp{SECTION, "guide_main_bmp"};
    static constexpr SheetPicture guide_main_bmp_hi{SECTION, "guide_main_bmp_hi"};
    static constexpr SheetPicture guide_main_bmp_dis{SECTION, "guide_main_bmp_dis"};
};

struct wizard_passwd {
    static constexpr const char* SECTION = "wizard_passwd";
    static constexpr SheetKey setpasswd_title{SECTION, "setpasswd_title", PLACE_KEY};
    static constexpr SheetKey divline{SECTION, "divline", PLACE_KEY};
    static constexpr SheetKey setpasswd_static_title{SECTION, "setpasswd_static_title", PLACE_KEY};
    static constexpr SheetKey setpasswd_static{SECTION, "setpasswd_static", PLACE_KEY};
    static constexpr SheetKey setpasswd_old_title{SECTION, "setpasswd_old_title", PLACE_KEY};
    static constexpr SheetKey setpasswd_old{SECTION, "setpasswd_old", PLACE_KEY};
    static constexpr SheetKey setpasswd_input_title{SECTION, "setpasswd_input_title", PLACE_KEY};
    static constexpr SheetKey setpasswd_input{SECTION, "setpasswd_input", PLACE_KEY};
    static constexpr SheetKey setpasswd_check_title{SECTION, "setpasswd_check_title", PLACE_KEY};
    static constexpr SheetKey setpasswd_check{SECTION, "setpasswd_check", PLACE_KEY};
    static constexpr SheetKey passwdlevel{SECTION, "passwdlevel", PLACE_KEY};
    static constexpr SheetKey strength{SECTION, "strength", PLACE_KEY};
    static constexpr SheetKey patterntip{SECTION, "patterntip", PLACE_KEY};
    static constexpr SheetKey enable_pattern{SECTION, "enable_pattern", PLACE_KEY};
    static constexpr SheetKey set_pattern{SECTION, "set_pattern", PLACE_KEY};
    static constexpr SheetKey passwdtipbmp{SECTION, "passwdtipbmp", PLACE_KEY};
    static constexpr SheetKey passwdtip{SECTION, "passwdtip", PLACE_KEY};
    static constexpr SheetKey setpasswd_prevstep{SECTION, "setpasswd_prevstep", PLACE_KEY};
    static constexpr SheetKey setpasswd_nextstep{SECTION, "setpasswd_nextstep", PLACE_KEY};
    static constexpr SheetKey setpasswd_cancel{SECTION, "setpasswd_cancel", PLACE_KEY};
    static constexpr SheetKey oldpasswderror{SECTION, "oldpasswderror", PLACE_KEY};
    static constexpr SheetKey passwdnull{SECTION, "passwdnull", PLACE_KEY};
    static constexpr SheetKey passwdinvalid{SECTION, "passwdinvalid", PLACE_KEY};
    static constexpr SheetKey setpasswd_clue{SECTION, "setpasswd_clue", PLACE_KEY};
    static constexpr SheetKey defpasswd_tip{SECTION, "defpasswd_tip", PLACE_KEY};
    static constexpr SheetPicture handle_bmp{SECTION, "handle_bmp"};
    static constexpr SheetPicture handle_hov_bmp{SECTION, "handle_hov_bmp"};
    static constexpr SheetPicture handle_dis_bmp{SECTION, "handle_dis_bmp"};
    static constexpr SheetPicture guide_main_bmp{SECTION, "guide_main_bmp"};
    static constexpr SheetPicture guide_main_bmp_hi{SECTION, "guide_main_bmp_hi"};
    static constexpr SheetPicture guide_main_bmp_dis{SECTION, "guide_main_bmp_dis"};
};

}  // namespace layout
