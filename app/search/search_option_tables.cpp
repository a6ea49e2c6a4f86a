// The search option tables and their fillers.
#include "app/search/search_option_tables.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "combobox.h"
#include "message.h"

// A combobox for each search filter is filled from a fixed table that pairs a caption key with the
// number a condition stores. Fill does the shared work: it empties the box, looks up each caption
// and adds it with the row's number, while the public fillers only pick the box, the table and the
// exceptions. Whoever reads a choice back must therefore go by table value. Where a table has both
// an _any and an _all row, the request builder sends the same number for both, but only _any
// leaves its condition item inactive.
const OptionRow g_file_status_table[5] = {
    {"file_status_any", 4}, {"file_status_all", 255}, {"file_status_unlock", 0}, {"file_status_lock", 1},
    {"file_status_invalid", 2},
};
// 127 is SEARCH_PERSON_ANY and is sent as 0, the number the all row already has. The rows still
// can't be merged: 0 differs from the any value, so it marks the gender item active and sets the
// person flag, while 127 does neither.
const OptionRow g_gender_table[4] = {{"gender_any", 127}, {"gender_all", 0}, {"gender_male", 1}, {"gender_female", 2}};
const OptionRow g_age_table[11] = {
    {"ages_any", 127},      {"ages_all", 0},   {"ages_infant", 1}, {"ages_child", 2},   {"ages_youngster", 3},
    {"ages_adolescent", 4}, {"ages_youth", 5}, {"ages_prime", 6},  {"ages_midlife", 7}, {"ages_midage", 8},
    {"ages_old", 9},
};
// Yes and no can't share one constant across the person filters, since the bicycle and backpack
// tables use these two numbers the other way round.
const OptionRow g_glasses_table[4] = {{"glasses_any", 127}, {"glasses_all", 0}, {"glasses_yes", 1}, {"glasses_no", 2}};
// Only 127 is translated on the way to a request: red goes out as 1 and orange as 12. A new colour
// needs a value of its own.
const OptionRow g_coat_color_table[14] = {
    {"coatcolor_any", 127},   {"coatcolor_all", 0},   {"coatcolor_red", 1},    {"coatcolor_yellow", 2},
    {"coatcolor_green", 3},   {"coatcolor_greenb", 4}, {"coatcolor_blue", 5},  {"coatcolor_purple", 6},
    {"coatcolor_pink", 7},    {"coatcolor_brown", 8}, {"coatcolor_white", 9},  {"coatcolor_gray", 10},
    {"coatcolor_black", 11},  {"coatcolor_orange", 12},
};
// Yes is 2 and no is 1 here, unlike the glasses.
const OptionRow g_bicycle_table[4] = {{"bicycle_any", 127}, {"bicycle_all", 0}, {"bicycle_yes", 2}, {"bicycle_no", 1}};
// As with the bicycle, 2 is yes. Renumbering this to match the glasses would make a search for
// people with a backpack ask for those without one.
const OptionRow g_backpack_table[4] = {
    {"backpack_any", 127}, {"backpack_all", 0}, {"backpack_yes", 2}, {"backpack_no", 1}};
// Rows are added in this order, which is not the order of their values: index 4 holds value 8.
// Each number from 0 to 20 appears once, but a lookup has to compare values and can't use them as
// an index. The any row's 0 is sent as 1, the value of the all row.
const OptionRow g_event_type_table[21] = {
    {"event_type_any", 0},        {"event_type_all", 1},         {"event_type_alarmin", 2},
    {"event_type_motion", 3},     {"rule_type_face", 8},         {"rule_type_vlpr", 20},
    {"rule_type_crossline", 4},   {"rule_type_invade", 5},       {"rule_type_enter", 12},
    {"rule_type_exit", 13},       {"rule_type_loiter", 14},      {"rule_type_assemble", 19},
    {"rule_type_move", 16},       {"rule_type_park", 15},        {"rule_type_left", 17},
    {"rule_type_take", 18},       {"rule_type_audioinexp", 6},   {"rule_type_soundintensity", 7},
    {"rule_type_virtualfocus", 9}, {"rule_type_scenechange", 10}, {"rule_type_pir_alarm", 11},
};
// These are time presets, and none of the fillers below reads them. Their values cover 1 to 12,
// the range the request builder accepts; yesterday is 12 although it is the second row. Custom,
// 11, is the one preset whose start and end are taken from the condition instead of being
// computed.
const OptionRow g_filetime_table[12] = {
    {"filetime_curday", 1},       {"filetime_yesterday", 12},   {"filetime_recent2day", 2},
    {"filetime_recent3day", 3},   {"filetime_recentweek", 4},   {"filetime_recent2week", 5},
    {"filetime_recent3week", 6},  {"filetime_recentmonth", 7},  {"filetime_recent2month", 8},
    {"filetime_recent3month", 9}, {"filetime_alltime", 10},     {"filetime_custom", 11},
};
// Each row's value is one more than the row before it except where the
// makers' numbering jumps.
const OptionRow g_vehicle_brand_table[VEHICLE_BRAND_ROWS] = {
    {"vbr_any", 1}, {"vbr_other", 0}, {"vbr_car_ac", 1025}, {"vbr_car_alfa", 1026},
    {"vbr_car_astonmartin", 1027}, {"vbr_car_audi", 1028}, {"vbr_car_bufori", 1029},
    {"vbr_car_porsche", 1030}, {"vbr_car_buick", 1031}, {"vbr_car_beijing", 1032},
    {"vbr_car_baw", 1033}, {"vbr_car_bqweiwang", 1034}, {"vbr_car_bqyinxiang", 1035},
    {"vbr_car_benz", 1036}, {"vbr_car_bmw", 1037}, {"vbr_car_baojun", 1038}, {"vbr_car_baolong", 1039},
    {"vbr_car_binli", 1040}, {"vbr_car_brabus", 1041}, {"vbr_car_bugatti", 1042},
    {"vbr_car_honda", 1043}, {"vbr_car_peugeot", 1044}, {"vbr_car_byd", 1045},
    {"vbr_car_changhe", 1046}, {"vbr_car_changfeng", 1047}, {"vbr_car_greatwall", 1048},
    {"vbr_car_changan", 1049}, {"vbr_car_ds", 1050}, {"vbr_car_soueast", 1051},
    {"vbr_car_volkswagen", 1053}, {"vbr_car_dadi", 1054}, {"vbr_car_ditelv", 1055},
    {"vbr_car_dodge", 1056}, {"vbr_car_dust", 1057}, {"vbr_car_dafa", 1059}, {"vbr_car_toyota", 1060},
    {"vbr_car_fuqi", 1061}, {"vbr_car_fornasari", 1062}, {"vbr_car_falali", 1063},
    {"vbr_car_ford", 1064}, {"vbr_car_foday", 1066}, {"vbr_car_fiat", 1067}, {"vbr_car_fisker", 1068},
    {"vbr_car_guanggang", 1069}, {"vbr_car_trumpche", 1071}, {"vbr_car_guangsheng", 1073},
    {"vbr_car_guanzhi", 1074}, {"vbr_car_huabe", 1075}, {"vbr_car_sma", 1076}, {"vbr_car_hawtai", 1077},
    {"vbr_car_hafei", 1078}, {"vbr_car_hummer", 1079}, {"vbr_car_haima", 1080},
    {"vbr_car_hongqi", 1081}, {"vbr_car_geely", 1083}, {"vbr_car_jeep", 1084}, {"vbr_car_gaguar", 1085},
    {"vbr_car_jiangnan", 1086}, {"vbr_car_chrysler", 1088}, {"vbr_car_cadillac", 1089},
    {"vbr_car_carisson", 1090}, {"vbr_car_kandi", 1091}, {"vbr_car_koenigsegg", 1092},
    {"vbr_car_kaiyi", 1165}, {"vbr_car_lamborghini", 1093}, {"vbr_car_lifan", 1094},
    {"vbr_car_rollsroyce", 1095}, {"vbr_car_lincoln", 1096}, {"vbr_car_everus", 1097},
    {"vbr_car_lotus", 1098}, {"vbr_car_lancia", 1099}, {"vbr_car_lotusnyo", 1100},
    {"vbr_car_landrover", 1101}, {"vbr_car_suzuki", 1102}, {"vbr_car_lufeng", 1103},
    {"vbr_car_lexus", 1104}, {"vbr_car_renault", 1105}, {"vbr_car_mg", 1106}, {"vbr_car_mini", 1107},
    {"vbr_car_maserati", 1108}, {"vbr_car_meiya", 1109}, {"vbr_car_mclaren", 1110},
    {"vbr_car_maybach", 1111}, {"vbr_car_mazda", 1112}, {"vbr_car_mogen", 1113},
    {"vbr_car_luxgen", 1114}, {"vbr_car_nanjingjinlong", 1115}, {"vbr_car_opel", 1116},
    {"vbr_car_oga", 1117}, {"vbr_car_pgo", 1118}, {"vbr_car_venucia", 1119}, {"vbr_car_chery", 1120},
    {"vbr_car_kia", 1121}, {"vbr_car_qiantu", 1122}, {"vbr_car_nissan", 1123}, {"vbr_car_ruilin", 1124},
    {"vbr_car_roewe", 1125}, {"vbr_car_ruhu", 1126}, {"vbr_car_smart", 1127},
    {"vbr_car_mitsubishi", 1128}, {"vbr_car_datong", 1129}, {"vbr_car_spyker", 1130},
    {"vbr_car_shuanghuan", 1131}, {"vbr_car_shuanglong", 1132}, {"vbr_car_subaru", 1133},
    {"vbr_car_skoda", 1134}, {"vbr_car_saab", 1135}, {"vbr_car_siming", 1136},
    {"vbr_car_sidataike", 1137}, {"vbr_car_tianma", 1138}, {"vbr_car_tesla", 1139},
    {"vbr_car_taikate", 1140}, {"vbr_car_tengshi", 1141}, {"vbr_car_weiziman", 1142},
    {"vbr_car_weilin", 1143}, {"vbr_car_volvo", 1144}, {"vbr_car_weichaiyingzhi", 1145},
    {"vbr_car_xinkai", 1146}, {"vbr_car_newdadi", 1147}, {"vbr_car_newyatu", 1148},
    {"vbr_car_hyundai", 1149}, {"vbr_car_xiyate", 1150}, {"vbr_car_chevrolet", 1151},
    {"vbr_car_citroen", 1152}, {"vbr_car_jonway", 1154}, {"vbr_car_yingtenuodi", 1155},
    {"vbr_car_infiniti", 1156}, {"vbr_car_yema", 1157}, {"vbr_car_youxia", 1158},
    {"vbr_car_yujie", 1159}, {"vbr_car_zte", 1160}, {"vbr_car_zhonghua", 1161},
    {"vbr_car_huabei", 1162}, {"vbr_car_zotye", 1163}, {"vbr_car_zhidou", 1164},
    {"vbr_truck_ankai", 1537}, {"vbr_truck_anyuan", 1538}, {"vbr_truck_beijingnongyong", 1539},
    {"vbr_truck_beibenzhongqi", 1540}, {"vbr_truck_beifangkeche", 1541}, {"vbr_truck_dragon", 1544},
    {"vbr_truck_chenggong", 1546}, {"vbr_truck_changlong", 1547}, {"vbr_truck_chana", 1549},
    {"vbr_truck_chufeng", 1653}, {"vbr_truck_dongfeng", 1553}, {"vbr_truck_daewoo", 1554},
    {"vbr_truck_dayun", 1555}, {"vbr_truck_dimayunchaoche", 1556}, {"vbr_truck_dongwo", 1557},
    {"vbr_truck_dongfanghong", 1764}, {"vbr_truck_foton", 1559}, {"vbr_truck_fulongma", 1560},
    {"vbr_truck_gmc", 1561}, {"vbr_truck_gonow", 1562}, {"vbr_riyecar_270yxilie", 1563},
    {"vbr_truck_riyetruck", 1564}, {"vbr_truck_hualing", 1566}, {"vbr_truck_hafei", 1568},
    {"vbr_truck_hengtongkeche", 1569}, {"vbr_truck_huizhong", 1570}, {"vbr_truck_higer", 1571},
    {"vbr_truck_haio", 1573}, {"vbr_truck_hangtianyuantong", 1574}, {"vbr_truck_hangtian", 1575},
    {"vbr_truck_huanghai", 1576}, {"vbr_truck_heibao", 1577}, {"vbr_truck_hengshan", 1660},
    {"vbr_truck_jiulong", 1578}, {"vbr_truck_jac", 1579}, {"vbr_truck_jianghuan", 1580},
    {"vbr_truck_jmc", 1581}, {"vbr_truck_jmccar", 1582}, {"vbr_truck_jinlu", 1583},
    {"vbr_truck_jinbei", 1584}, {"vbr_truck_jinlong", 1585}, {"vbr_truck_jijiang", 1654},
    {"vbr_truck_jxxiaofang", 1658}, {"vbr_truck_kama", 1586}, {"vbr_truck_kawei", 1587},
    {"vbr_truck_karry", 1588}, {"vbr_truck_union", 1590}, {"vbr_truck_manjituan", 1592},
    {"vbr_truck_mudan", 1652}, {"vbr_truck_farmcar", 1594}, {"vbr_truck_nanjingnaveco", 1595},
    {"vbr_truck_nanjun", 1596}, {"vbr_truck_neoplan", 1675}, {"vbr_truck_qingling", 1597},
    {"vbr_truck_young", 1598}, {"vbr_truck_qingqi", 1676}, {"vbr_truck_sany", 1599},
    {"vbr_truck_stom", 1600}, {"vbr_truck_hongyan", 1603}, {"vbr_truck_shangrao", 1604},
    {"vbr_truck_shili", 1605}, {"vbr_truck_shaolin", 1606}, {"vbr_truck_era", 1607},
    {"vbr_truck_fengling", 1608}, {"vbr_truck_sunwin", 1609}, {"vbr_truck_shenlong", 1610},
    {"vbr_truck_shenye", 1611}, {"vbr_truck_shuchi", 1612}, {"vbr_truck_shanqi", 1613},
    {"vbr_truck_scania", 1614}, {"vbr_truck_yizheng", 1655}, {"vbr_truck_shenma", 1657},
    {"vbr_truck_shunfeng", 1659}, {"vbr_truck_tking", 1615}, {"vbr_truck_taihu", 1616},
    {"vbr_truck_tongxinqiche", 1618}, {"vbr_truck_wanfeng", 1619}, {"vbr_truck_wuzheng", 1620},
    {"vbr_truck_sgmw", 1621}, {"vbr_truck_wuyi", 1622}, {"vbr_truck_wuhuan", 1624},
    {"vbr_truck_xugong", 1626}, {"vbr_truck_faw", 1629}, {"vbr_truck_yaxing", 1630},
    {"vbr_truck_naveco", 1631}, {"vbr_truck_youyi", 1632}, {"vbr_truck_yutong", 1633},
    {"vbr_truck_yangzi", 1634}, {"vbr_truck_yantai", 1635}, {"vbr_truck_yuejin", 1636},
    {"vbr_truck_yingtian", 1637}, {"vbr_truck_yuexi", 1656}, {"vbr_truck_cnhtc", 1639},
    {"vbr_truck_zhongtong", 1641}, {"vbr_truck_zhongshun", 1642}, {"vbr_truck_cdw", 1643},
    {"vbr_truck_zhongda", 1644}, {"vbr_truck_guangtongkeche", 1645},
    {"vbr_truck_jinggongzhongka", 1646}, {"vbr_truck_wuzhoulong", 1647},
    {"vbr_truck_gonglukeche", 1648}, {"vbr_truck_qingka", 1649}, {"vbr_truck_zhongka", 1650},
    {"vbr_truck_pika", 1651}, {"vbr_truck_chunlan", 1548}, {"vbr_car_gzyunbao", 1070},
    {"vbr_truck_threewheel", 1602}, {"vbr_back_truck_jinlv", 2642},
};

namespace {

// N is deduced from the array argument, so the loop covers exactly the declared rows and a bare
// pointer would not compile. Both -1 defaults switch their exception off because no row here has a
// negative value; a row with -1 would be skipped without notice.
template <size_t N>
void Fill(HWND window, int id, const OptionRow (&table)[N], const char* section, int skipValue = -1,
          int renamedValue = -1, const char* renamedKey = nullptr) {
    const HWND box = gui_sheet_ctrl(window, id);
    // When the control is not a valid window, the filler returns before any message is sent to it.
    if (!gui_window_valid(box)) return;
    // Old items go first; otherwise a second fill would append the table again and list each
    // choice twice.
    mg_SendMessage(box, COMBOBOX_REMOVEALL, 0, 0);
    for (const OptionRow& row : table) {
        // The test is on the value, so a row may move within its table. With skipValue 2 the
        // status table yields any, all, unlock and lock, and the invalid row is passed over before
        // its caption is looked up.
        if (row.value == skipValue) continue;
        // A rename needs both a matching value and a key, and it changes the caption only: the
        // item still carries row.value. In the brand table, value 0 looks up vbr_all in place of
        // vbr_other, while value 1 keeps vbr_any.
        const char* key = row.value == renamedValue && renamedKey ? renamedKey : row.key;
        const char* caption = gui_res_caption_found(section, key);
        // A row dropped here shifts the later items up, so a position in the box need not match a
        // position in the table.
        if (!caption) continue;
        mg_SendMessage(box, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value), reinterpret_cast<LPARAM>(caption));
    }
}

// The resource section for the captions of every table filled here except the vehicle brands,
// which have their own.
constexpr const char* kTypes = "typecfg";

}  // namespace

// The invalid file state is never offered.
void gui_searchwin_fill_file_status(HWND window) { Fill(window, SEARCHWIN_STATUS_BOX, g_file_status_table, kTypes, 2); }
void gui_searchwin_fill_gender(HWND window) { Fill(window, SEARCHWIN_GENDER_BOX, g_gender_table, kTypes); }
void gui_searchwin_fill_age(HWND window) { Fill(window, SEARCHWIN_AGE_BOX, g_age_table, kTypes); }
void gui_searchwin_fill_glasses(HWND window) { Fill(window, SEARCHWIN_GLASSES_BOX, g_glasses_table, kTypes); }
void gui_searchwin_fill_coat_color(HWND window) { Fill(window, SEARCHWIN_COAT_BOX, g_coat_color_table, kTypes); }
void gui_searchwin_fill_bicycle(HWND window) { Fill(window, SEARCHWIN_BICYCLE_BOX, g_bicycle_table, kTypes); }
void gui_searchwin_fill_backpack(HWND window) { Fill(window, SEARCHWIN_BACKPACK_BOX, g_backpack_table, kTypes); }
// Alarm, motion and rule events share one box and one range of values, so a chosen item needs no
// second field to tell which group it belongs to.
void gui_searchwin_fill_event(HWND window) { Fill(window, SEARCHWIN_EVENT_BOX, g_event_type_table, kTypes); }
// The box is a parameter because two brand boxes share this table. The -1 keeps all rows, and the
// row with value 0 is only captioned differently. That 0 is also the brand a request carries when
// the any row (1) is chosen.
void gui_searchwin_fill_brand(int id, HWND window) {
    Fill(window, id, g_vehicle_brand_table, "typecfg_vehicle", -1, 0, "vbr_all");
}
