// The layout keys of app/events/layout.txt, one struct per window section.
// Written by tools/gen_layout.py from that source: do not edit, run the tool.
#pragma once

#include "app/kit/sheet_key.h"

namespace layout {

struct scheduletab {
    static constexpr const char* SECTION = "scheduletab";
    static constexpr SheetKey scheduletab_{SECTION, "scheduletab", PLACE_KEY};
    static constexpr SheetKey scheduletip{SECTION, "scheduletip", PLACE_KEY};
    static constexpr SheetKey rect_schedule{SECTION, "rect_schedule", PLACE_KEY};
    static constexpr SheetKey rect_day1{SECTION, "rect_day1", PLACE_KEY};
    static constexpr SheetKey rect_day2{SECTION, "rect_day2", PLACE_KEY};
    static constexpr SheetKey rect_day3{SECTION, "rect_day3", PLACE_KEY};
    static constexpr SheetKey rect_day4{SECTION, "rect_day4", PLACE_KEY};
    static constexpr SheetKey rect_day5{SECTION, "rect_day5", PLACE_KEY};
    static constexpr SheetKey rect_day6{SECTION, "rect_day6", PLACE_KEY};
    static constexpr SheetKey rect_day7{SECTION, "rect_day7", PLACE_KEY};
    static constexpr SheetKey rect_day8{SECTION, "rect_day8", PLACE_KEY};
    static constexpr SheetKey rect_mon{SECTION, "rect_mon", PLACE_KEY};
    static constexpr SheetKey rect_tue{SECTION, "rect_tue", PLACE_KEY};
    static constexpr SheetKey rect_wed{SECTION, "rect_wed", PLACE_KEY};
    static constexpr SheetKey rect_thu{SECTION, "rect_thu", PLACE_KEY};
    static constexpr SheetKey rect_fri{SECTION, "rect_fri", PLACE_KEY};
    static constexpr SheetKey rect_sat{SECTION, "rect_sat", PLACE_KEY};
    static constexpr SheetKey rect_sun{SECTION, "rect_sun", PLACE_KEY};
    static constexpr SheetKey rect_hol{SECTION, "rect_hol", PLACE_KEY};
    static constexpr SheetKey copyday1{SECTION, "copyday1", PLACE_KEY};
    static constexpr SheetKey copyday2{SECTION, "copyday2", PLACE_KEY};
    static constexpr SheetKey copyday3{SECTION, "copyday3", PLACE_KEY};
    static constexpr SheetKey copyday4{SECTION, "copyday4", PLACE_KEY};
    static constexpr SheetKey copyday5{SECTION, "copyday5", PLACE_KEY};
    static constexpr SheetKey copyday6{SECTION, "copyday6", PLACE_KEY};
    static constexpr SheetKey copyday7{SECTION, "copyday7", PLACE_KEY};
    static constexpr SheetKey copyday8{SECTION, "copyday8", PLACE_KEY};
    static constexpr SheetKey delete_{SECTION, "delete", PLACE_KEY};
    static constexpr SheetKey delete_all{SECTION, "delete_all", PLACE_KEY};
    static constexpr SheetPicture copyday_bmp{SECTION, "copyday_bmp"};
    static constexpr SheetPicture copyday_hov_bmp{SECTION, "copyday_hov_bmp"};
    static constexpr SheetPicture border_bmp{SECTION, "border_bmp"};
    static constexpr SheetPicture schedule_bmp{SECTION, "schedule_bmp"};
    static constexpr SheetPicture schedule_hol_bmp{SECTION, "schedule_hol_bmp"};
    static constexpr SheetPicture del_bmp{SECTION, "del_bmp"};
    static constexpr SheetPicture del_hov_bmp{SECTION, "del_hov_bmp"};
    static constexpr SheetPicture delall_bmp{SECTION, "delall_bmp"};
    static constexpr SheetPicture delall_hov_bmp{SECTION, "delall_hov_bmp"};
};

struct scheduleedit {
    static constexpr const char* SECTION = "scheduleedit";
    static constexpr SheetKey win_scheduleedit{SECTION, "win_scheduleedit", PLACE_KEY};
    static constexpr SheetKey rec_type{SECTION, "rec_type", PLACE_KEY};
    static constexpr SheetKey start_hour{SECTION, "start_hour", PLACE_KEY};
    static constexpr SheetKey start_min{SECTION, "start_min", PLACE_KEY};
    static constexpr SheetKey end_hour{SECTION, "end_hour", PLACE_KEY};
    static constexpr SheetKey end_min{SECTION, "end_min", PLACE_KEY};
    static constexpr SheetKey sep_start{SECTION, "sep_start", PLACE_KEY};
    static constexpr SheetKey sep_span{SECTION, "sep_span", PLACE_KEY};
    static constexpr SheetKey sep_end{SECTION, "sep_end", PLACE_KEY};
    static constexpr SheetKey delete_{SECTION, "delete", PLACE_BUTTON_ROW};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
    static constexpr SheetKey settimefailed{SECTION, "settimefailed", PLACE_KEY};
    static constexpr SheetKey settimeerr{SECTION, "settimeerr", PLACE_KEY};
    static constexpr SheetPicture schedeleeditwin_bk_bmp{SECTION, "schedeleeditwin_bk_bmp"};
};

struct copyweek {
    static constexpr const char* SECTION = "copyweek";
    static constexpr SheetKey win_copyweek{SECTION, "win_copyweek", PLACE_KEY};
    static constexpr SheetKey copyweek_title{SECTION, "copyweek_title", PLACE_KEY};
    static constexpr SheetKey week_all{SECTION, "week_all", PLACE_KEY};
    static constexpr SheetKey week_divline{SECTION, "week_divline", PLACE_KEY};
    static constexpr SheetKey week_day{SECTION, "week_day", PLACE_KEY};
    static constexpr SheetKey rect_hol{SECTION, "rect_hol", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
    static constexpr SheetPicture copyweek_winbk_bmp{SECTION, "copyweek_winbk_bmp"};
};

struct handleset_rule {
    static constexpr const char* SECTION = "handleset_rule";
    static constexpr SheetKey handleset_rule_{SECTION, "handleset_rule", PLACE_KEY};
    static constexpr SheetKey rect_link_headbg{SECTION, "rect_link_headbg", PLACE_KEY};
    static constexpr SheetKey rect_linkbg{SECTION, "rect_linkbg", PLACE_KEY};
    static constexpr SheetKey link{SECTION, "link", PLACE_KEY};
    static constexpr SheetKey popscreen{SECTION, "popscreen", PLACE_KEY};
    static constexpr SheetKey audioout{SECTION, "audioout", PLACE_KEY};
    static constexpr SheetKey uptocenter{SECTION, "uptocenter", PLACE_KEY};
    static constexpr SheetKey sendemail{SECTION, "sendemail", PLACE_KEY};
    static constexpr SheetKey snaptoftp{SECTION, "snaptoftp", PLACE_KEY};
    static constexpr SheetKey alarmtip{SECTION, "alarmtip", PLACE_KEY};
    static constexpr SheetKey alarmoutlist_headbg{SECTION, "alarmoutlist_headbg", PLACE_KEY};
    static constexpr SheetKey alarmout{SECTION, "alarmout", PLACE_KEY};
    static constexpr SheetKey alarmoutlist{SECTION, "alarmoutlist", PLACE_KEY};
    static constexpr SheetKey list_ipaddr{SECTION, "list_ipaddr", PLACE_KEY};
    static constexpr SheetKey triggerout_headbg{SECTION, "triggerout_headbg", PLACE_KEY};
    static constexpr SheetKey triggerout{SECTION, "triggerout", PLACE_KEY};
    static constexpr SheetKey triggerlist{SECTION, "triggerlist", PLACE_KEY};
    static constexpr SheetKey list_channo{SECTION, "list_channo", PLACE_KEY};
    static constexpr SheetKey rect_ptz_headbg{SECTION, "rect_ptz_headbg", PLACE_KEY};
    static constexpr SheetKey rect_ptzbg{SECTION, "rect_ptzbg", PLACE_KEY};
    static constexpr SheetKey ptztitle{SECTION, "ptztitle", PLACE_KEY};
    static constexpr SheetKey ptzcamtitle{SECTION, "ptzcamtitle", PLACE_KEY};
    static constexpr SheetKey ptzcam{SECTION, "ptzcam", PLACE_KEY};
    static constexpr SheetKey callpreset{SECTION, "callpreset", PLACE_KEY};
    static constexpr SheetKey preset{SECTION, "preset", PLACE_KEY};
    static constexpr SheetKey callpatrol{SECTION, "callpatrol", PLACE_KEY};
    static constexpr SheetKey patrol{SECTION, "patrol", PLACE_KEY};
    static constexpr SheetKey callpattern{SECTION, "callpattern", PLACE_KEY};
    static constexpr SheetKey pattern{SECTION, "pattern", PLACE_KEY};
};

struct normalevent {
    static constexpr const char* SECTION = "normalevent";
    static constexpr SheetKey normalevent_{SECTION, "normalevent", PLACE_KEY};
    static constexpr SheetKey systemmanagewin_normalset_tab{SECTION, "systemmanagewin_normalset_tab", PLACE_KEY};
    static constexpr SheetKey normalset_tab_motionset{SECTION, "normalset_tab_motionset", PLACE_KEY};
    static constexpr SheetKey normalset_tab_videotamperset{SECTION, "normalset_tab_videotamperset", PLACE_KEY};
    static constexpr SheetKey normalset_tab_videolossset{SECTION, "normalset_tab_videolossset", PLACE_KEY};
    static constexpr SheetKey normalset_tab_alarmset_input{SECTION, "normalset_tab_alarmset_input", PLACE_KEY};
    static constexpr SheetKey normalset_tab_alarmset_output{SECTION, "normalset_tab_alarmset_output", PLACE_KEY};
    static constexpr SheetKey normalset_tab_exceptionset{SECTION, "normalset_tab_exceptionset", PLACE_KEY};
};

struct videolossset {
    static constexpr const char* SECTION = "videolossset";
    static constexpr SheetKey videolossset_{SECTION, "videolossset", PLACE_KEY};
    static constexpr SheetKey camsel{SECTION, "camsel", PLACE_KEY};
    static constexpr SheetKey lossen_title{SECTION, "lossen_title", PLACE_KEY};
    static constexpr SheetKey lossen{SECTION, "lossen", PLACE_KEY};
    static constexpr SheetKey videolossset_prop{SECTION, "videolossset_prop", PLACE_KEY};
    static constexpr SheetKey videolossset_tab_time{SECTION, "videolossset_tab_time", PLACE_KEY};
    static constexpr SheetKey videolossset_tab_rule{SECTION, "videolossset_tab_rule", PLACE_KEY};
    static constexpr SheetKey base_copy{SECTION, "base_copy", PLACE_FROM_BOTTOM};
    static constexpr SheetKey base_apply{SECTION, "base_apply", PLACE_KEY};
};

struct motionset {
    static constexpr const char* SECTION = "motionset";
    static constexpr SheetKey motionset_{SECTION, "motionset", PLACE_KEY};
    static constexpr SheetKey camsel{SECTION, "camsel", PLACE_KEY};
    static constexpr SheetKey motionen_title{SECTION, "motionen_title", PLACE_KEY};
    static constexpr SheetKey motionen{SECTION, "motionen", PLACE_KEY};
    static constexpr SheetKey motionset_prop{SECTION, "motionset_prop", PLACE_KEY};
    static constexpr SheetKey motionset_tab_zone{SECTION, "motionset_tab_zone", PLACE_KEY};
    static constexpr SheetKey motionset_tab_time{SECTION, "motionset_tab_time", PLACE_KEY};
    static constexpr SheetKey motionset_tab_rule{SECTION, "motionset_tab_rule", PLACE_KEY};
    static constexpr SheetKey base_copy{SECTION, "base_copy", PLACE_FROM_BOTTOM};
    static constexpr SheetKey base_apply{SECTION, "base_apply", PLACE_KEY};
    static constexpr SheetKey viewpos{SECTION, "viewpos", PLACE_KEY};
    static constexpr SheetKey sens{SECTION, "sens", PLACE_KEY};
    static constexpr SheetKey sens_trk{SECTION, "sens_trk", PLACE_KEY};
    static constexpr SheetKey sens_min{SECTION, "sens_min", PLACE_KEY};
    static constexpr SheetKey sens_max{SECTION, "sens_max", PLACE_KEY};
    static constexpr SheetKey sens_static{SECTION, "sens_static", PLACE_KEY};
    static constexpr SheetKey fullscr{SECTION, "fullscr", PLACE_KEY};
    static constexpr SheetKey clearall{SECTION, "clearall", PLACE_KEY};
    static constexpr SheetKey clearallarea{SECTION, "clearallarea", PLACE_KEY};
    static constexpr SheetKey clearzone1{SECTION, "clearzone1", PLACE_KEY};
    static constexpr SheetKey clearzone2{SECTION, "clearzone2", PLACE_KEY};
    static constexpr SheetKey clearzone3{SECTION, "clearzone3", PLACE_KEY};
    static constexpr SheetKey clearzone4{SECTION, "clearzone4", PLACE_KEY};
    static constexpr SheetKey addzone1{SECTION, "addzone1", PLACE_KEY};
    static constexpr SheetKey addzone2{SECTION, "addzone2", PLACE_KEY};
    static constexpr SheetKey addzone3{SECTION, "addzone3", PLACE_KEY};
    static constexpr SheetKey addzone4{SECTION, "addzone4", PLACE_KEY};
    static constexpr SheetPicture yellow_bmp{SECTION, "yellow_bmp"};
    static constexpr SheetPicture green_bmp{SECTION, "green_bmp"};
    static constexpr SheetPicture blue_bmp{SECTION, "blue_bmp"};
    static constexpr SheetPicture magenta_bmp{SECTION, "magenta_bmp"};
    static constexpr SheetPicture trackbar_bmp{SECTION, "trackbar_bmp"};
    static constexpr SheetPicture trackbar_slider_bmp{SECTION, "trackbar_slider_bmp"};
    static constexpr SheetPicture trackbar_scale_bmp{SECTION, "trackbar_scale_bmp"};
};

struct videotamperset {
    static constexpr const char* SECTION = "videotamperset";
    static constexpr SheetKey videotamperset_{SECTION, "videotamperset", PLACE_KEY};
    static constexpr SheetKey camsel{SECTION, "camsel", PLACE_KEY};
    static constexpr SheetKey tamperen_title{SECTION, "tamperen_title", PLACE_KEY};
    static constexpr SheetKey tamperen{SECTION, "tamperen", PLACE_KEY};
    static constexpr SheetKey videotamperset_prop{SECTION, "videotamperset_prop", PLACE_KEY};
    static constexpr SheetKey videotamperset_tab_zone{SECTION, "videotamperset_tab_zone", PLACE_KEY};
    static constexpr SheetKey videotamperset_tab_time{SECTION, "videotamperset_tab_time", PLACE_KEY};
    static constexpr SheetKey videotamperset_tab_rule{SECTION, "videotamperset_tab_rule", PLACE_KEY};
    static constexpr SheetKey base_copy{SECTION, "base_copy", PLACE_FROM_BOTTOM};
    static constexpr SheetKey base_apply{SECTION, "base_apply", PLACE_KEY};
    static constexpr SheetKey viewpos{SECTION, "viewpos", PLACE_KEY};
    static constexpr SheetKey viewbg{SECTION, "viewbg", PLACE_KEY};
    static constexpr SheetKey sens{SECTION, "sens", PLACE_KEY};
    static constexpr SheetKey sens_trk{SECTION, "sens_trk", PLACE_KEY};
    static constexpr SheetKey sens_min{SECTION, "sens_min", PLACE_KEY};
    static constexpr SheetKey sens_max{SECTION, "sens_max", PLACE_KEY};
    static constexpr SheetKey sens_spin{SECTION, "sens_spin", PLACE_KEY};
    static constexpr SheetKey fullscr{SECTION, "fullscr", PLACE_KEY};
    static constexpr SheetKey clearall{SECTION, "clearall", PLACE_KEY};
    static constexpr SheetKey clearallarea{SECTION, "clearallarea", PLACE_KEY};
    static constexpr SheetKey addallarea{SECTION, "addallarea", PLACE_KEY};
    static constexpr SheetPicture trackbar_bmp{SECTION, "trackbar_bmp"};
    static constexpr SheetPicture trackbar_slider_bmp{SECTION, "trackbar_slider_bmp"};
    static constexpr SheetPicture trackbar_scale_bmp{SECTION, "trackbar_scale_bmp"};
};

struct alarmin {
    static constexpr const char* SECTION = "alarmin";
    static constexpr SheetKey alarmin_{SECTION, "alarmin", PLACE_KEY};
    static constexpr SheetKey inputlist{SECTION, "inputlist", PLACE_KEY};
    static constexpr SheetKey list_alarmin{SECTION, "list_alarmin", PLACE_KEY};
    static constexpr SheetKey list_alarmname{SECTION, "list_alarmname", PLACE_KEY};
    static constexpr SheetKey list_alarmtype{SECTION, "list_alarmtype", PLACE_KEY};
    static constexpr SheetKey list_alarmhandle{SECTION, "list_alarmhandle", PLACE_KEY};
    static constexpr SheetKey list_alarmedit{SECTION, "list_alarmedit", PLACE_KEY};
    static constexpr SheetKey normallyopen{SECTION, "normallyopen", PLACE_KEY};
    static constexpr SheetKey normallyclose{SECTION, "normallyclose", PLACE_KEY};
    static constexpr SheetKey armed_yes{SECTION, "armed_yes", PLACE_KEY};
    static constexpr SheetKey armed_no{SECTION, "armed_no", PLACE_KEY};
};

struct alarminedit {
    static constexpr const char* SECTION = "alarminedit";
    static constexpr SheetKey win_alarminedit{SECTION, "win_alarminedit", PLACE_KEY};
    static constexpr SheetKey inputnum{SECTION, "inputnum", PLACE_KEY};
    static constexpr SheetKey inputname{SECTION, "inputname", PLACE_KEY};
    static constexpr SheetKey inputtype{SECTION, "inputtype", PLACE_KEY};
    static constexpr SheetKey inputhandle{SECTION, "inputhandle", PLACE_KEY};
    static constexpr SheetKey rule_sheet{SECTION, "rule_sheet", PLACE_KEY};
    static constexpr SheetKey alarminedit_tab_time{SECTION, "alarminedit_tab_time", PLACE_KEY};
    static constexpr SheetKey alarminedit_tab_rule{SECTION, "alarminedit_tab_rule", PLACE_KEY};
    static constexpr SheetKey input_copy{SECTION, "input_copy", PLACE_BUTTON_ROW};
    static constexpr SheetKey input_apply{SECTION, "input_apply", PLACE_BUTTON_ROW};
    static constexpr SheetKey normallyopen{SECTION, "normallyopen", PLACE_KEY};
    static constexpr SheetKey normallyclose{SECTION, "normallyclose", PLACE_KEY};
    static constexpr SheetKey alarmin_not_sup{SECTION, "alarmin_not_sup", PLACE_KEY};
    static constexpr SheetKey getalarmhint{SECTION, "getalarmhint", PLACE_KEY};
    static constexpr SheetKey reboothint{SECTION, "reboothint", PLACE_KEY};
};

struct alarmout {
    static constexpr const char* SECTION = "alarmout";
    static constexpr SheetKey alarmout_{SECTION, "alarmout", PLACE_KEY};
    static constexpr SheetKey outputlist{SECTION, "outputlist", PLACE_KEY};
    static constexpr SheetKey list_alarmout{SECTION, "list_alarmout", PLACE_KEY};
    static constexpr SheetKey list_alarmname{SECTION, "list_alarmname", PLACE_KEY};
    static constexpr SheetKey list_alarmdelay{SECTION, "list_alarmdelay", PLACE_KEY};
    static constexpr SheetKey list_alarmedit{SECTION, "list_alarmedit", PLACE_KEY};
};

struct alarmoutedit {
    static constexpr const char* SECTION = "alarmoutedit";
    static constexpr SheetKey win_alarmoutedit{SECTION, "win_alarmoutedit", PLACE_KEY};
    static constexpr SheetKey outputnum{SECTION, "outputnum", PLACE_KEY};
    static constexpr SheetKey outputname{SECTION, "outputname", PLACE_KEY};
    static constexpr SheetKey delay{SECTION, "delay", PLACE_KEY};
    static constexpr SheetKey alarmout_status{SECTION, "alarmout_status", PLACE_KEY};
    static constexpr SheetKey alarmout_prop{SECTION, "alarmout_prop", PLACE_KEY};
    static constexpr SheetKey alarmoutedit_tab_time{SECTION, "alarmoutedit_tab_time", PLACE_KEY};
    static constexpr SheetKey output_copy{SECTION, "output_copy", PLACE_BUTTON_ROW};
    static constexpr SheetKey output_manual{SECTION, "output_manual", PLACE_BUTTON_ROW};
    static constexpr SheetKey output_apply{SECTION, "output_apply", PLACE_BUTTON_ROW};
    static constexpr SheetKey output_manual_clean{SECTION, "output_manual_clean", PLACE_KEY};
    static constexpr SheetKey output_close{SECTION, "output_close", PLACE_KEY};
    static constexpr SheetKey output_on{SECTION, "output_on", PLACE_KEY};
    static constexpr SheetKey delay_value_5{SECTION, "delay_value_5", PLACE_KEY};
    static constexpr SheetKey delay_value_10{SECTION, "delay_value_10", PLACE_KEY};
    static constexpr SheetKey delay_value_30{SECTION, "delay_value_30", PLACE_KEY};
    static constexpr SheetKey delay_value_60{SECTION, "delay_value_60", PLACE_KEY};
    static constexpr SheetKey delay_value_120{SECTION, "delay_value_120", PLACE_KEY};
    static constexpr SheetKey delay_value_300{SECTION, "delay_value_300", PLACE_KEY};
    static constexpr SheetKey delay_value_600{SECTION, "delay_value_600", PLACE_KEY};
    static constexpr SheetKey delay_value_manual{SECTION, "delay_value_manual", PLACE_KEY};
    static constexpr SheetKey alarmout_not_sup{SECTION, "alarmout_not_sup", PLACE_KEY};
    static constexpr SheetKey getalarmhint{SECTION, "getalarmhint", PLACE_KEY};
    static constexpr SheetKey reboothint{SECTION, "reboothint", PLACE_KEY};
};

struct exceptionset {
    static constexpr const char* SECTION = "exceptionset";
    static constexpr SheetKey exceptionset_{SECTION, "exceptionset", PLACE_KEY};
    static constexpr SheetKey eventhint_title{SECTION, "eventhint_title", PLACE_KEY};
    static constexpr SheetKey eventhint{SECTION, "eventhint", PLACE_KEY};
    static constexpr SheetKey eventset_title{SECTION, "eventset_title", PLACE_KEY};
    static constexpr SheetKey eventset{SECTION, "eventset", PLACE_FACE_SIZE};
    static constexpr SheetKey type_title{SECTION, "type_title", PLACE_KEY};
    static constexpr SheetKey type{SECTION, "type", PLACE_KEY};
    static constexpr SheetKey rect_link_headbg{SECTION, "rect_link_headbg", PLACE_KEY};
    static constexpr SheetKey link{SECTION, "link", PLACE_KEY};
    static constexpr SheetKey rect_linkbg{SECTION, "rect_linkbg", PLACE_KEY};
    static constexpr SheetKey audio{SECTION, "audio", PLACE_KEY};
    static constexpr SheetKey exupload{SECTION, "exupload", PLACE_KEY};
    static constexpr SheetKey email{SECTION, "email", PLACE_KEY};
    static constexpr SheetKey alarmoutlist_headbg{SECTION, "alarmoutlist_headbg", PLACE_KEY};
    static constexpr SheetKey alarmout{SECTION, "alarmout", PLACE_KEY};
    static constexpr SheetKey outputlist{SECTION, "outputlist", PLACE_KEY};
    static constexpr SheetKey list_ipaddr{SECTION, "list_ipaddr", PLACE_KEY};
    static constexpr SheetKey base_apply{SECTION, "base_apply", PLACE_KEY};
    static constexpr SheetKey typeall{SECTION, "typeall", PLACE_KEY};
    static constexpr SheetKey hdfull{SECTION, "hdfull", PLACE_KEY};
    static constexpr SheetKey hderror{SECTION, "hderror", PLACE_KEY};
    static constexpr SheetKey netbroken{SECTION, "netbroken", PLACE_KEY};
    static constexpr SheetKey ipconflict{SECTION, "ipconflict", PLACE_KEY};
    static constexpr SheetKey illegalaccess{SECTION, "illegalaccess", PLACE_KEY};
    static constexpr SheetKey viexception{SECTION, "viexception", PLACE_KEY};
    static constexpr SheetKey vidismatch{SECTION, "vidismatch", PLACE_KEY};
    static constexpr SheetKey viresdismatch{SECTION, "viresdismatch", PLACE_KEY};
    static constexpr SheetKey recerror{SECTION, "recerror", PLACE_KEY};
    static constexpr SheetKey recerror_nopic{SECTION, "recerror_nopic", PLACE_KEY};
    static constexpr SheetKey exception_raid{SECTION, "exception_raid", PLACE_KEY};
    static constexpr SheetKey exception_spareclient{SECTION, "exception_spareclient", PLACE_KEY};
    static constexpr SheetKey extend_board_except{SECTION, "extend_board_except", PLACE_KEY};
    static constexpr SheetPicture handle_bmp{SECTION, "handle_bmp"};
    static constexpr SheetPicture handle_hov_bmp{SECTION, "handle_hov_bmp"};
    static constexpr SheetPicture handle_dis_bmp{SECTION, "handle_dis_bmp"};
};

struct eventset {
    static constexpr const char* SECTION = "eventset";
    static constexpr SheetKey win_eventset{SECTION, "win_eventset", PLACE_KEY};
    static constexpr SheetKey listview{SECTION, "listview", PLACE_KEY};
    static constexpr SheetKey eventset_event{SECTION, "eventset_event", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
};

struct smartanalysis_win {
    static constexpr const char* SECTION = "smartanalysis_win";
    static constexpr SheetKey win_smartanalysis{SECTION, "win_smartanalysis", PLACE_KEY};
    static constexpr SheetKey treeview{SECTION, "treeview", PLACE_KEY};
    static constexpr SheetKey smartanalysis_tab{SECTION, "smartanalysis_tab", PLACE_KEY};
    static constexpr SheetKey treeview_record{SECTION, "treeview_record", PLACE_KEY};
    static constexpr SheetKey treeview_traffic{SECTION, "treeview_traffic", PLACE_KEY};
    static constexpr SheetKey treeview_heatmap{SECTION, "treeview_heatmap", PLACE_KEY};
    static constexpr SheetPicture smartanalysis_record_bmp{SECTION, "smartanalysis_record_bmp"};
    static constexpr SheetPicture smartanalysis_record_sel_bmp{SECTION, "smartanalysis_record_sel_bmp"};
    static constexpr SheetPicture smartanalysis_counting_bmp{SECTION, "smartanalysis_counting_bmp"};
    static constexpr SheetPicture smartanalysis_counting_sel_bmp{SECTION, "smartanalysis_counting_sel_bmp"};
    static constexpr SheetPicture smartanalysis_heatmap_bmp{SECTION, "smartanalysis_heatmap_bmp"};
    static constexpr SheetPicture smartanalysis_heatmap_sel_bmp{SECTION, "smartanalysis_heatmap_sel_bmp"};
};

struct smartanalysis_record {
    static constexpr const char* SECTION = "smartanalysis_record";
    static constexpr SheetKey win_smartanalysis_record{SECTION, "win_smartanalysis_record", PLACE_KEY};
    static constexpr SheetKey task_add{SECTION, "task_add", PLACE_KEY};
    static constexpr SheetKey task_delete{SECTION, "task_delete", PLACE_KEY};
    static constexpr SheetKey task_run{SECTION, "task_run", PLACE_KEY};
    static constexpr SheetKey task_pause{SECTION, "task_pause", PLACE_KEY};
    static constexpr SheetKey task_setting{SECTION, "task_setting", PLACE_KEY};
    static constexpr SheetKey task_listv{SECTION, "task_listv", PLACE_KEY};
    static constexpr SheetKey list_chkbox{SECTION, "list_chkbox", PLACE_KEY};
    static constexpr SheetKey list_chan_no{SECTION, "list_chan_no", PLACE_KEY};
    static constexpr SheetKey list_chan_name{SECTION, "list_chan_name", PLACE_KEY};
    static constexpr SheetKey list_level{SECTION, "list_level", PLACE_KEY};
    static constexpr SheetKey list_starttime{SECTION, "list_starttime", PLACE_KEY};
    static constexpr SheetKey list_endtime{SECTION, "list_endtime", PLACE_KEY};
    static constexpr SheetKey list_edit{SECTION, "list_edit", PLACE_KEY};
    static constexpr SheetKey list_trig_type{SECTION, "list_trig_type", PLACE_KEY};
    static constexpr SheetKey list_status{SECTION, "list_status", PLACE_KEY};
    static constexpr SheetKey list_progress{SECTION, "list_progress", PLACE_KEY};
    static constexpr SheetKey list_time{SECTION, "list_time", PLACE_KEY};
    static constexpr SheetKey task_high{SECTION, "task_high", PLACE_KEY};
    static constexpr SheetKey task_middle{SECTION, "task_middle", PLACE_KEY};
    static constexpr SheetKey task_low{SECTION, "task_low", PLACE_KEY};
    static constexpr SheetKey task_auto{SECTION, "task_auto", PLACE_KEY};
    static constexpr SheetKey task_manual{SECTION, "task_manual", PLACE_KEY};
    static constexpr SheetPicture record_task_add_bmp{SECTION, "record_task_add_bmp"};
    static constexpr SheetPicture record_task_add_hi_bmp{SECTION, "record_task_add_hi_bmp"};
    static constexpr SheetPicture record_task_delete_bmp{SECTION, "record_task_delete_bmp"};
    static constexpr SheetPicture record_task_delete_hi_bmp{SECTION, "record_task_delete_hi_bmp"};
    static constexpr SheetPicture record_task_run_bmp{SECTION, "record_task_run_bmp"};
    static constexpr SheetPicture record_task_run_hi_bmp{SECTION, "record_task_run_hi_bmp"};
    static constexpr SheetPicture record_task_pause_bmp{SECTION, "record_task_pause_bmp"};
    static constexpr SheetPicture record_task_pause_hi_bmp{SECTION, "record_task_pause_hi_bmp"};
    static constexpr SheetPicture record_task_setting_bmp{SECTION, "record_task_setting_bmp"};
    static constexpr SheetPicture record_task_setting_hi_bmp{SECTION, "record_task_setting_hi_bmp"};
};

struct smartanalysis_traffic {
    static constexpr const char* SECTION = "smartanalysis_traffic";
    static constexpr SheetKey win_smartanalysis_traffic{SECTION, "win_smartanalysis_traffic", PLACE_KEY};
    static constexpr SheetKey chan_sel_title{SECTION, "chan_sel_title", PLACE_KEY};
    static constexpr SheetKey chan_sel{SECTION, "chan_sel", PLACE_KEY};
    static constexpr SheetKey export_{SECTION, "export", PLACE_KEY};
    static constexpr SheetKey chart_title{SECTION, "chart_title", PLACE_KEY};
    static constexpr SheetKey type_day{SECTION, "type_day", PLACE_KEY};
    static constexpr SheetKey type_weak{SECTION, "type_weak", PLACE_KEY};
    static constexpr SheetKey type_month{SECTION, "type_month", PLACE_KEY};
    static constexpr SheetKey type_year{SECTION, "type_year", PLACE_KEY};
    static constexpr SheetKey date_title{SECTION, "date_title", PLACE_KEY};
    static constexpr SheetKey date{SECTION, "date", PLACE_KEY};
    static constexpr SheetKey enter_color{SECTION, "enter_color", PLACE_KEY};
    static constexpr SheetKey enter_title{SECTION, "enter_title", PLACE_KEY};
    static constexpr SheetKey exit_color{SECTION, "exit_color", PLACE_KEY};
    static constexpr SheetKey exit_title{SECTION, "exit_title", PLACE_KEY};
    static constexpr SheetKey chart_box{SECTION, "chart_box", PLACE_KEY};
    static constexpr SheetKey chart_rect{SECTION, "chart_rect", PLACE_KEY};
    static constexpr SheetKey chart_axisy{SECTION, "chart_axisy", PLACE_KEY};
    static constexpr SheetKey chart_axisx{SECTION, "chart_axisx", PLACE_KEY};
    static constexpr SheetPicture report_type_bmp{SECTION, "report_type_bmp"};
    static constexpr SheetPicture report_export_bmp{SECTION, "report_export_bmp"};
    static constexpr SheetPicture report_export_hi_bmp{SECTION, "report_export_hi_bmp"};
};

struct smartanalysis_heatmap {
    static constexpr const char* SECTION = "smartanalysis_heatmap";
    static constexpr SheetKey win_smartanalysis_heatmap{SECTION, "win_smartanalysis_heatmap", PLACE_KEY};
    static constexpr SheetKey Heatmap_chan_title{SECTION, "Heatmap_chan_title", PLACE_KEY};
    static constexpr SheetKey Heatmap_chan{SECTION, "Heatmap_chan", PLACE_KEY};
    static constexpr SheetKey Heatmap_calculate{SECTION, "Heatmap_calculate", PLACE_KEY};
    static constexpr SheetKey Heatmap_export{SECTION, "Heatmap_export", PLACE_KEY};
    static constexpr SheetKey Heatmap_chart_title{SECTION, "Heatmap_chart_title", PLACE_KEY};
    static constexpr SheetKey Heatmap_type_day{SECTION, "Heatmap_type_day", PLACE_KEY};
    static constexpr SheetKey Heatmap_type_week{SECTION, "Heatmap_type_week", PLACE_KEY};
    static constexpr SheetKey Heatmap_type_month{SECTION, "Heatmap_type_month", PLACE_KEY};
    static constexpr SheetKey Heatmap_type_year{SECTION, "Heatmap_type_year", PLACE_KEY};
    static constexpr SheetKey Heatmap_time_title{SECTION, "Heatmap_time_title", PLACE_KEY};
    static constexpr SheetKey Heatmap_time{SECTION, "Heatmap_time", PLACE_KEY};
    static constexpr SheetKey Heatmap_viewpos{SECTION, "Heatmap_viewpos", PLACE_KEY};
    static constexpr SheetPicture report_type_bmp{SECTION, "report_type_bmp"};
};

struct smartanalysis_record_add {
    static constexpr const char* SECTION = "smartanalysis_record_add";
    static constexpr SheetKey record_add_win{SECTION, "record_add_win", PLACE_KEY};
    static constexpr SheetKey chan_title{SECTION, "chan_title", PLACE_KEY};
    static constexpr SheetKey chan{SECTION, "chan", PLACE_KEY};
    static constexpr SheetKey level_title{SECTION, "level_title", PLACE_KEY};
    static constexpr SheetKey level{SECTION, "level", PLACE_KEY};
    static constexpr SheetKey trigger_type_title{SECTION, "trigger_type_title", PLACE_KEY};
    static constexpr SheetKey trigger_type{SECTION, "trigger_type", PLACE_KEY};
    static constexpr SheetKey time_title{SECTION, "time_title", PLACE_KEY};
    static constexpr SheetKey start_time{SECTION, "start_time", PLACE_KEY};
    static constexpr SheetKey time_line{SECTION, "time_line", PLACE_KEY};
    static constexpr SheetKey end_time{SECTION, "end_time", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
};

struct smartanalysis_record_modify {
    static constexpr const char* SECTION = "smartanalysis_record_modify";
    static constexpr SheetKey record_modify_win{SECTION, "record_modify_win", PLACE_KEY};
    static constexpr SheetKey chan_title{SECTION, "chan_title", PLACE_KEY};
    static constexpr SheetKey chan{SECTION, "chan", PLACE_KEY};
    static constexpr SheetKey level_title{SECTION, "level_title", PLACE_KEY};
    static constexpr SheetKey level{SECTION, "level", PLACE_KEY};
    static constexpr SheetKey time_title{SECTION, "time_title", PLACE_KEY};
    static constexpr SheetKey start_time{SECTION, "start_time", PLACE_KEY};
    static constexpr SheetKey time_line{SECTION, "time_line", PLACE_KEY};
    static constexpr SheetKey end_time{SECTION, "end_time", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
};

}  // namespace layout
