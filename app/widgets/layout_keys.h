// The layout keys of app/widgets/layout.txt, one struct per window section.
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

}  // namespace layout
