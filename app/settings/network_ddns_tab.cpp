// The DDNS tab: the enable and type boxes bound to the record; the shown
// type's fields bound to a terminated copy of its block (the password fills
// its 16 bytes without a terminator), which the tab moves between the
// record, the per-type cache and the boxes by the type's rules.
#include "app/settings/network_ddns_tab.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_frames.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "edit.h"
#include "message_box.h"
#include "outputs.h"
#include "window_attributes.h"
#include "window_show_move.h"

// The sheet reads this record from the main output, and the enable and type boxes are bound to it.
// The other fields go through g_ddns_shown instead. The save replaces it whole with a freshly read
// record before sending it.
NtpDdnsCfg g_ddns_cfg;
// The type whose values are in the boxes. When the type list changes it still names the previous
// type until that type's boxes have been taken, so it must not be updated earlier.
int g_iDdnsTypeSelected;
// Holds the edited block of each type left during this visit, so that switching back shows the
// edits again. Load empties it, and Apply sends the shown type's block alone, not the cached ones.
DdnsTypeCache g_ddns_cache;

namespace {

using K = layout::systemmanagewin_netset_ddns;
// The text section for the region names as well as the country names.
constexpr const char* kCountries = "typecfg_country";

// The provider types the device may offer, each by its bit of the mask.
const OptionRow kTypes[] = {{"ddns_type_IPServer", 0}, {"ddns_type_DynDns", 1}, {"ddns_type_peanuthull", 2},
                            {"ddns_type_noip", 3}, {"ddns_type_easyddns", 4}};
// Indexed by the type number, not by bit order: mask 0x5 offers type 1 (0x4) and type 4 (0x1). A
// new entry in kTypes needs its bit here at the same index.
constexpr uint32_t kTypeBits[] = {0x2, 0x4, 0x8, 0x10, 0x1};  // by type
// The one type with a region and a country. Its server box is open only while the default region
// is chosen.
constexpr int kRegionType = 4;
constexpr int kDefaultRegion = DDNS_REGION_DEFAULT;

// Apart from the default, each region is a multiple of 100 and its countries are numbered upwards
// from region + 1. OnRegion relies on this to preselect a country.
const OptionRow kRegions[] = {{"default", kDefaultRegion}, {"Europe", 100}, {"Asia", 200},
                              {"America", 300}, {"Africa", 400}, {"Oceania", 500}};
// These numbers are what the record stores as the country, so they must not be renumbered. The row
// order only sets the order in the list.
const OptionRow kEurope[] = {
    {"Andorra", 101}, {"Austria", 102}, {"Albania", 103}, {"Ireland", 104}, {"Estonia", 105}, {"Iceland", 106},
    {"Belarus", 107}, {"Bulgaria", 108}, {"Poland", 109}, {"Bosnia", 110}, {"Belgium", 111}, {"Germany", 112},
    {"Denmark", 113}, {"Russia", 114}, {"France", 115}, {"Finland", 116}, {"Holland", 117}, {"Czech", 118},
    {"Croatia", 119}, {"Latvia", 120}, {"Lithuania", 121}, {"Liechtenstein", 122}, {"Romania", 123},
    {"Macedonia", 124}, {"Malta", 125}, {"Luxembourg", 126}, {"Monaco", 127}, {"Moldova", 128}, {"Norway", 129},
    {"Serbia", 130}, {"Portugal", 131}, {"Sweden", 132}, {"Switzerland", 133}, {"Slovak", 134}, {"Slovenia", 135},
    {"Sanmarino", 136}, {"Ukraine", 137}, {"Spain", 138}, {"Greece", 139}, {"Hungary", 140}, {"Italy", 141},
    {"UnitedKingdom", 142}, {"EuropeOther", 143},
};
// The value does not follow from the position: ChinaHMT (250) stands before AsiaOther (249), which
// keeps the catch-all entry last.
const OptionRow kAsia[] = {
    {"Afghanistan", 201}, {"UnitedArabEmirates", 202}, {"Oman", 203}, {"Azerbaijan", 204}, {"Pakistan", 205},
    {"Palestine", 206}, {"Bahrain", 207}, {"Bhutan", 208}, {"NorthKorea", 209}, {"Timor", 210},
    {"Philippines", 211}, {"Georgia", 212}, {"Kazakhstan", 213}, {"Korea", 214}, {"Kirgizstan", 215},
    {"Cambodia", 216}, {"Qatar", 217}, {"Kuwait", 218}, {"Laos", 219}, {"Lebanon", 220}, {"Maldives", 221},
    {"Malaysia", 222}, {"Mongolia", 223}, {"Bangladesh", 224}, {"Burma", 225}, {"Nepal", 226}, {"Japan", 227},
    {"Cyprus", 228}, {"SaudiArabia", 229}, {"Srilanka", 230}, {"Tajikistan", 231}, {"Thailand", 232},
    {"Turkey", 233}, {"Turkmenistan", 234}, {"Brunei", 235}, {"Uzbekistan", 236}, {"Singapore", 237},
    {"Syria", 238}, {"Armenia", 239}, {"Yemen", 240}, {"Iran", 241}, {"Iraq", 242}, {"Israel", 243}, {"India", 244},
    {"Indonesia", 245}, {"Jordan", 246}, {"Vietnam", 247}, {"China", 248}, {"ChinaHMT", 250}, {"AsiaOther", 249},
};
// Here too the catch-all comes last although its number, 324, lies between Bahamas (323) and
// Paraguay (325).
const OptionRow kAmerica[] = {
    {"Argentina", 301}, {"AntiguaandBarbuda", 302}, {"Barbados", 303}, {"Bolivia", 304}, {"Brazil", 305},
    {"Dominica", 306}, {"Ecuador", 307}, {"Cuba", 308}, {"Colombia", 309}, {"Grenada", 310}, {"Guyana", 311},
    {"Canada", 312}, {"Peru", 313}, {"UnitedStates", 314}, {"Mexico", 315}, {"Surinam", 316}, {"SaintLucia", 317},
    {"TrinidadandTobago", 318}, {"Uruguay", 319}, {"Venezuela", 320}, {"Jamaica", 321}, {"Chile", 322},
    {"Bahamas", 323}, {"Paraguay", 325}, {"Haiti", 326}, {"NetherlandsAntilles", 327}, {"ElSalvador", 328},
    {"Panama", 329}, {"Guatemala", 330}, {"Nicaragua", 331}, {"Honduras", 332}, {"CostaRica", 333}, {"Aruba", 334},
    {"Belize", 335}, {"CaymanIslands", 336}, {"Curacao", 337}, {"DominicanRepublic", 338}, {"Martinique", 339},
    {"PuertoRico", 340}, {"AmericaOther", 324},
};
const OptionRow kAfrica[] = {
    {"Algeria", 401}, {"Egypt", 402}, {"Ethiopia", 403}, {"Angola", 404}, {"Benin", 405}, {"Botswana", 406},
    {"BurkinaFaso", 407}, {"Burundi", 408}, {"EquatorialGuinea", 409}, {"Togo", 410}, {"Eritrea", 411},
    {"Verde", 412}, {"Gambia", 413}, {"Congo", 414}, {"CongoKinshasa", 415}, {"Djibouti", 416}, {"Guinea", 417},
    {"GuineaBissau", 418}, {"Gabon", 419}, {"Ghana", 420}, {"Zimbabwe", 421}, {"Cameroon", 422}, {"Comoros", 423},
    {"CotedIvoire", 424}, {"Kenya", 425}, {"Lesotho", 426}, {"Liberia", 427}, {"Libya", 428}, {"Rwanda", 429},
    {"Madagascar", 430}, {"Mali", 431}, {"Mauritius", 432}, {"Mauritania", 433}, {"Morocco", 434},
    {"Mozambique", 435}, {"Namibia", 436}, {"SouthAfrica", 437}, {"Niger", 438}, {"Nigeria", 439},
    {"SierraLeone", 440}, {"Senegal", 441}, {"Seychelles", 442}, {"SaoTomeandPrincipe", 443}, {"Sudan", 444},
    {"Somali", 445}, {"Tanzania", 446}, {"Tunisia", 447}, {"Uganda", 448}, {"Zambia", 449}, {"Chad", 450},
    {"CentralAfricanRepublic", 451}, {"AfricaOther", 452},
};
const OptionRow kOceania[] = {
    {"Australia", 501}, {"PapuaNewGuinea", 502}, {"Fiji", 503}, {"CookIslands", 504}, {"Samoa", 505},
    {"Micronesia", 506}, {"Nauru", 507}, {"Tonga", 508}, {"Vanuatu", 509}, {"NewZealand", 510},
    {"OceaniaOther", 511},
};
// Ties a region number to the list that fills the country box.
struct RegionCountries {
    int region;
    SheetOptions countries;
};
// The default region has no entry, which is how FillCountries ends up with an empty list for it. A
// region added to kRegions needs a row here, and its list must contain region + 1.
const RegionCountries kRegionCountries[] = {
    {100, SheetOptions(kEurope, kCountries)}, {200, SheetOptions(kAsia, kCountries)},
    {300, SheetOptions(kAmerica, kCountries)}, {400, SheetOptions(kAfrica, kCountries)},
    {500, SheetOptions(kOceania, kCountries)}};

// Status 0 has no row on purpose, since ShowStatus uses it for a query that failed.
const OptionRow kStatuses[] = {
    {"ddns_connect_server_fail", 1},      {"ddns_parse_server_fail", 2},
    {"ddns_connect_update_fail", 3},      {"ddns_parse_update_fail", 4},
    {"ddns_connect_domain_fail", 5},      {"ddns_parse_domain_fail", 6},
    {"ddns_send_updatemsg_success", 7},   {"ddns_status_disable", 8},
    {"ddns_status_register_success", 9},  {"ddns_status_register_dns_err", 10},
    {"ddns_status_register_name_used", 11}, {"ddns_status_register_illegal", 12},
    {"ddns_status_register_auth_fail", 13}, {"ddns_status_register_server_err", 14},
    {"ddns_status_register_fail", 15},
};

// The fields a type uses.
bool UsesServer(int type, int region) { return type == 0 || type == 1 || type == 3 || (type == kRegionType && region == kDefaultRegion); }
// ShowBlock leaves the domain box empty for the types not named here, and EnableFields greys it.
bool UsesDomain(int type) { return type == 1 || type == 3 || type == kRegionType || type == 5; }
// Type 4 uses a domain but no account, type 2 an account but no domain.
bool UsesAccount(int type) { return type == 1 || type == 2 || type == 3 || type == 5; }

// The shown type's values as the boxes edit them.
struct DdnsShown {
    // Each text has one byte more than its field in the block. The struct is zeroed before a block
    // is copied in, so even a password filling all 16 bytes ends in a zero.
    char user[sizeof(DdnsBlock::user) + 1];
    char password[sizeof(DdnsBlock::password) + 1];
    char domain[sizeof(DdnsBlock::domain) + 1];
    char server[sizeof(DdnsBlock::server) + 1];
    // The block keeps region and country in 16 bits; they are wider here for the list bindings and
    // are narrowed again in TakeBlock.
    int32_t region;
    int32_t country;
};
// A scratch copy shared by ShowBlock and TakeBlock. It is current only during those calls; between
// them the boxes hold the truth.
DdnsShown g_ddns_shown;

// Without an ability record the mask is 0 and no type is offered. With mask 0x6 the list has types
// 0 (0x2) and 1 (0x4).
void FillTypes(HWND, HWND combo) {
    const uint32_t mask = g_device_ability ? g_device_ability->ddns_type_mask : 0;
    gui_combo_add_options_if(combo, SheetOptions(kTypes, K::SECTION), [mask](int type) { return (mask & kTypeBits[type]) != 0; });
}

const SheetCtrl kRows[] = {
    {K::ddns_apply, DDNS_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_field_row(K::ddnsenable_title, K::ddnsenable, DDNS_ENABLE, "button", ST_CHECK, EX_NONE),
    gui_field_row(K::ddnstype_title, K::ddnstype, DDNS_TYPE, "combobox", ST_COMBO_LIST),
    // The region and the country share the row: each takes half of it.
    gui_field_row(K::ddnscontinet_title, K::ddnscontinet, DDNS_REGION, "combobox", ST_COMBO_LIST),
    gui_field(K::ddnscontinet, DDNS_COUNTRY, "combobox", ST_COMBO_LIST),
    gui_field_row(K::ddnsip_title, K::ddnsip, DDNS_SERVER, "sledit", ST_EDIT),
    gui_field_row(K::domainname_title, K::domainname, DDNS_DOMAIN, "sledit", ST_EDIT),
    gui_field_row(K::online_title, K::online, DDNS_STATUS, "static", ST_TEXT, EX_FRAMED),
    gui_field_row(K::ddnsuser_title, K::ddnsuser, DDNS_USER, "sledit", ST_EDIT),
    gui_field_row(K::ddnspwd_title, K::ddnspwd, DDNS_PASSWORD, "sledit", ST_PASSWORD),
};

// Only the switch and the type live at fixed places in the record. The remaining boxes depend on
// the type and are bound in kShownFields.
const SheetBinding kFields[] = {
    {DDNS_ENABLE, SHEET_FIELD(NtpDdnsCfg, ddns_enable), SHOW_CHECK},
    {DDNS_TYPE, SHEET_FIELD(NtpDdnsCfg, ddns_type), SHOW_ITEM_VALUE, {}, {}, FillTypes},
};
const SheetBinding kShownFields[] = {
    {DDNS_SERVER, SHEET_FIELD(DdnsShown, server), SHOW_TEXT, {}, K::ddnsip},
    {DDNS_DOMAIN, SHEET_FIELD(DdnsShown, domain), SHOW_TEXT, {}, K::domainname},
    {DDNS_USER, SHEET_FIELD(DdnsShown, user), SHOW_TEXT, {}, K::ddnsuser},
    {DDNS_PASSWORD, SHEET_FIELD(DdnsShown, password), SHOW_TEXT, {}, K::ddnspwd},
    {DDNS_REGION, SHEET_FIELD(DdnsShown, region), SHOW_ITEM_VALUE, {}, K::ddnscontinet},
    {DDNS_COUNTRY, SHEET_FIELD(DdnsShown, country), SHOW_ITEM_VALUE, {}, K::ddnscontinet},
};
// A sheet without a window of its own: it exists so that the kit's load and store can move
// g_ddns_shown to and from this page's boxes.
const SheetDef kShownSheet = SheetDef(K::ddns_apply, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kShownFields, &g_ddns_shown);

// Must hold before a type is used as an index into the record's blocks or the cache; the type
// comes from the stored record or from the list's selection.
bool ValidType(int type) { return type >= 0 && type < DDNS_TYPES; }

// The region's countries (none for the default region).
void FillCountries(HWND page, int region) {
    // Stays empty when no row matches, so the fill leaves no country to choose.
    SheetOptions countries;
    for (const RegionCountries& r : kRegionCountries)
        if (r.region == region) countries = r.countries;
    gui_ctrl_fill(page, DDNS_COUNTRY, countries);
}

// The stored block of type, read afresh.
DdnsBlock StoredBlock(int type) {
    // DDNS belongs to the main output, so that output is selected here and remains selected for
    // the caller.
    gui_output_ctx_select(g_MainOutput);
    NtpDdnsCfg stored{};
    sc_if_get_ntp_ddns_cfg(&stored);
    return stored.ddns[type];
}

// An edit kept in the cache wins over the stored region. An uncached type costs a read from the
// back end, and an invalid type counts as having the default region.
int RegionOf(int type) {
    if (!ValidType(type)) return kDefaultRegion;
    return g_ddns_cache.cached[type] ? g_ddns_cache.block[type].region : StoredBlock(type).region;
}

// The fields of the type enabled, the others disabled; all off without DDNS.
void EnableFields(HWND page, int type, bool on) {
    // Without DDNS even the type list is greyed, which leaves the enable box and Apply alone.
    if (!on) {
        for (int id : {DDNS_REGION, DDNS_TYPE, DDNS_SERVER, DDNS_DOMAIN, DDNS_STATUS, DDNS_USER, DDNS_PASSWORD})
            gui_enable_labeled_ctrl(page, false, id);
        // The country box has no caption of its own, so it is switched with the plain call and not
        // the labeled one.
        gui_ctrl_enable(page, DDNS_COUNTRY, false);
        return;
    }
    gui_enable_labeled_ctrl(page, true, DDNS_TYPE);
    gui_enable_labeled_ctrl(page, true, DDNS_STATUS);
    // Only type 4 looks up its region, which spares the other types a read. With type 4 and region
    // 200 the region, country and domain are open and the server and account are greyed; with type
    // 2 the account alone is open beside type and status.
    const int region = type == kRegionType ? RegionOf(type) : kDefaultRegion;
    gui_enable_labeled_ctrl(page, UsesServer(type, region), DDNS_SERVER);
    gui_enable_labeled_ctrl(page, type == kRegionType, DDNS_REGION);
    gui_ctrl_enable(page, DDNS_COUNTRY, type == kRegionType && region != kDefaultRegion);
    gui_enable_labeled_ctrl(page, UsesDomain(type), DDNS_DOMAIN);
    gui_enable_labeled_ctrl(page, UsesAccount(type), DDNS_USER);
    gui_enable_labeled_ctrl(page, UsesAccount(type), DDNS_PASSWORD);
}

// The block of type in the boxes: the fields the type does not use empty,
// the region and country lists as the type has them.
void ShowBlock(HWND page, int type, const DdnsBlock& block) {
    // Clears the previous type's values, so a field this type does not use shows empty, and
    // supplies the terminators for the copies below.
    g_ddns_shown = DdnsShown{};
    const int region = type == kRegionType ? block.region : kDefaultRegion;
    // Type 4 gets its server text even under a region that greys the box. TakeBlock copies the
    // server back for this type, so an empty box would wipe the stored name.
    if (UsesServer(type, region) || type == kRegionType) std::memcpy(g_ddns_shown.server, block.server, sizeof block.server);
    if (UsesDomain(type)) std::memcpy(g_ddns_shown.domain, block.domain, sizeof block.domain);
    if (UsesAccount(type)) {
        std::memcpy(g_ddns_shown.user, block.user, sizeof block.user);
        std::memcpy(g_ddns_shown.password, block.password, sizeof block.password);
    }
    g_ddns_shown.region = region;
    // -1 matches no country, in line with the empty list of the default region.
    g_ddns_shown.country = region == kDefaultRegion ? -1 : block.country;
    // Both lists are filled before the load, because the load selects items by value and needs
    // them to be there.
    gui_ctrl_fill(page, DDNS_REGION, SheetOptions(kRegions, kCountries));
    FillCountries(page, region);
    gui_sheet_load(kShownSheet, page, &g_ddns_shown);
}

// The boxes into the block of type, by the type's rules.
void TakeBlock(HWND page, int type, DdnsBlock* block) {
    // Region and country start from the block, so whatever the store step leaves alone keeps the
    // block's value and not that of a type shown earlier.
    g_ddns_shown.region = block->region;
    g_ddns_shown.country = block->country;
    gui_sheet_store(kShownSheet, page, &g_ddns_shown);  // the boxes hold at most their fields
    // The full field width is copied, without the extra terminator byte. Types 2 and 5 have no
    // server box in use, so their stored server is left as it is.
    if (type != 2 && type != 5) std::memcpy(block->server, g_ddns_shown.server, sizeof block->server);
    if (type == kRegionType) {
        block->region = static_cast<int16_t>(g_ddns_shown.region);
        // Under the default region the old country stays in the block: a stored 227 is still there
        // after the region goes back to default.
        if (g_ddns_shown.region != kDefaultRegion) block->country = static_cast<int16_t>(g_ddns_shown.country);
    }
    // Type 0 takes nothing but the server; its domain and account remain as stored. Type 2
    // likewise keeps its stored domain.
    if (type != 0) {
        if (type != 2) std::memcpy(block->domain, g_ddns_shown.domain, sizeof block->domain);
        std::memcpy(block->user, g_ddns_shown.user, sizeof block->user);
        std::memcpy(block->password, g_ddns_shown.password, sizeof block->password);
    }
}

// Runs from Load, so the text is as of the moment the tab was shown and is not refreshed by an
// edit or by Apply.
void ShowStatus(HWND page) {
    char text[128] = "";
    // A status the device cannot tell (0) shows the unknown-value text.
    int32_t status = 0;
    // The status call takes no output argument; it answers for the output selected here.
    gui_output_ctx_select(g_MainOutput);
    if (sc_get_ddns_status(&status) != 0) status = 0;
    gui_option_caption(kStatuses, static_cast<int>(sizeof kStatuses / sizeof *kStatuses), K::SECTION, status, text,
                       sizeof text);
    gui_ctrl_set_text(page, DDNS_STATUS, text);
}

// The country takes the right half of the region's row.
void ShareRegionRow(HWND page) {
    // Both boxes are created at the same place, so they overlap until this runs. If either is
    // missing nothing is moved and the other keeps the full row.
    Rect r{};
    if (!gui_ctrl_rect(page, DDNS_REGION, &r) || !gui_window_valid(gui_sheet_ctrl(page, DDNS_COUNTRY))) return;
    // Leaves a gap of 4 between the boxes: a row from 100 to 300 gives half = 100, a region box
    // from 100 to 198 and a country box from 202 to 300. With an odd width the country takes the
    // extra pixel.
    const int half = (r.right - r.left) / 2;
    gui_ctrl_move(page, DDNS_REGION, r.left, r.top, half - 2, r.bottom - r.top, false);
    gui_ctrl_move(page, DDNS_COUNTRY, r.left + half + 2, r.top, r.right - r.left - half - 2, r.bottom - r.top, false);
}

// Expects g_ddns_cfg to be read already. The cache is emptied first, since EnableFields asks it
// for the region and would otherwise get an edit from an earlier visit.
void Load(HWND page) {
    g_ddns_cache = DdnsTypeCache{};
    g_iDdnsTypeSelected = g_ddns_cfg.ddns_type;
    const int type = g_iDdnsTypeSelected;
    // An unknown stored type shows an empty block instead of indexing past the record's blocks.
    ShowBlock(page, type, ValidType(type) ? g_ddns_cfg.ddns[type] : DdnsBlock{});
    ShowStatus(page);
    EnableFields(page, type, g_ddns_cfg.ddns_enable != 0);
}

void ArmApply(HWND page, int) { gui_sheet_arm_apply(g_netset_ddns_sheet, page, 1); }

// Uses the type whose values are in the boxes. Only the enabling changes; the texts stay, so
// switching off and on again loses nothing typed.
void OnEnable(HWND page, int) { EnableFields(page, g_iDdnsTypeSelected, gui_ctrl_checked(page, DDNS_ENABLE)); }

void OnType(HWND page, int id) { gui_systemmanagewin_netset_ddns_cmd_combo_type_proc(page, id, g_MainOutput); }

// Changes the boxes only. The choice reaches a block when TakeBlock runs, on a change of type or
// on Apply.
void OnRegion(HWND page, int id) {
    const int region = gui_ctrl_selected(page, DDNS_REGION);
    if (region == kDefaultRegion) {
        gui_ctrl_send(page, DDNS_COUNTRY, COMBOBOX_REMOVEALL, 0, 0);
        gui_ctrl_enable(page, DDNS_COUNTRY, false);
        // The default region is the one case where type 4 takes its server from the person, as in
        // UsesServer.
        gui_enable_labeled_ctrl(page, true, DDNS_SERVER);
    } else {
        FillCountries(page, region);
        gui_ctrl_enable(page, DDNS_COUNTRY, true);
        // Preselects the first country of the region: Asia (200) gives 201, Afghanistan. Each list
        // starts with region + 1, so a selection always exists.
        gui_ctrl_select(page, DDNS_COUNTRY, region + 1);
        gui_enable_labeled_ctrl(page, false, DDNS_SERVER);
    }
    ArmApply(page, id);
}

// Maps the codes the record's write call can answer to this tab's messages and to the box
// concerned; the save looks its code up here.
const ResultRow kResults[] = {
    {0x200004, K::passwdmismatch, BOX_ERROR, DDNS_PASSWORD, DDNS_PASSWORD},
    {0x2000ec, K::ddnsdomainerr, BOX_INFO, 0, DDNS_DOMAIN},
    {0x2000ed, K::ddnsdomainused, BOX_INFO, 0, DDNS_DOMAIN},
    {0x2000ee, K::ddnsservererr},
    {0x2000ef, K::ddnsconnecterr},
    gui_result_wanted(0x2000f0, K::ddnsip, DDNS_SERVER),
    gui_result_wanted(0x2000f1, K::domainname, DDNS_DOMAIN),
    gui_result_quiet(0x200001),
};

// The kit gets -1 for each failure, after the save has already told the person the reason.
int Store(HWND page) { return gui_systemmanagewin_netset_ddns_save(page) ? -1 : 0; }

// Type and region have handlers of their own because they change which other boxes are filled and
// enabled; country and text edits only need Apply armed.
const SheetCommand kCommands[] = {
    {DDNS_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {DDNS_ENABLE, NOTIFY_ANY_CHANGE, OnEnable},
    {DDNS_TYPE, COMBOBOX_N_SELECTED, OnType},
    {DDNS_REGION, COMBOBOX_N_SELECTED, OnRegion},
    {DDNS_COUNTRY, COMBOBOX_N_SELECTED, ArmApply},
    {DDNS_SERVER, SLEDIT_N_UPDATE, ArmApply, DDNS_DOMAIN},
    {DDNS_USER, SLEDIT_N_UPDATE, ArmApply, DDNS_PASSWORD},
};

}  // namespace

// The back end's answers have messages of their own: the store is the
// before_store rule, and the form has no write call of the kit's.
const SheetDef g_netset_ddns_sheet = SheetDef(layout::systemmanagewin_netset::systemmanage_tab_netset_ddns,
                                              SHEET_PAGE, SHEET_AT_LAYOUT)
                                         .painted(BACK_PAGE)
                                         .apply_button(DDNS_APPLY)
                                         .rows(kRows)
                                         .commands(kCommands)
                                         .bindings(kFields)
                                         .form_record<gui_netset_main_read<sc_if_get_ntp_ddns_cfg, NtpDdnsCfg>>(&g_ddns_cfg)
                                         .before_store(Store)
                                         .create_controls(ShareRegionRow)
                                         .on_show(Load)
        .answers_showpage();

LRESULT gui_systemmanagewin_netset_ddns_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_ddns_sheet, page, message, wParam, lParam);
}

// Keeps the old type's edits, then shows the new type from the cache or, if it was not visited
// yet, from the stored record. An example: edit type 1, pick 3, pick 1 again, and the edited
// values of type 1 are back.
void gui_systemmanagewin_netset_ddns_cmd_combo_type_proc(HWND page, int id, int output) {
    const int old = g_iDdnsTypeSelected;
    if (gui_ctrl_checked(page, DDNS_ENABLE) && ValidType(old)) {
        // The boxes are laid over an existing block, so that fields TakeBlock does not write for
        // this type keep their values.
        DdnsBlock kept = g_ddns_cache.cached[old] ? g_ddns_cache.block[old] : StoredBlock(old);
        TakeBlock(page, old, &kept);
        g_ddns_cache.block[old] = kept;
        g_ddns_cache.cached[old] = true;
    }
    // Only now may the selection move on: until here the boxes still belonged to the old type.
    g_iDdnsTypeSelected = gui_ctrl_selected(page, DDNS_TYPE);
    std::printf("gui_systemmanagewin_netset_ddns_cmd_combo_type_proc---g_iDdnsTypeSelected[%d]\n", g_iDdnsTypeSelected);
    const int type = g_iDdnsTypeSelected;
    // Without a valid selection the boxes are left as they are.
    if (ValidType(type)) {
        gui_output_ctx_select(output);
        ShowBlock(page, type, g_ddns_cache.cached[type] ? g_ddns_cache.block[type] : StoredBlock(type));
        // The type list is greyed while DDNS is off, so a choice made in it means DDNS is on.
        EnableFields(page, type, true);
    }
    ArmApply(page, id);
}

int gui_systemmanagewin_netset_ddns_save(HWND page) {
    // The record is the stored one read afresh, with the switch and the shown
    // type's block: an edit the back end refused does not go out again with
    // the next Apply.
    gui_output_ctx_select(g_MainOutput);
    NtpDdnsCfg record{};
    sc_if_get_ntp_ddns_cfg(&record);
    // The switch must be copied before g_ddns_cfg is overwritten below, since that record is where
    // the enable box is bound.
    record.ddns_enable = g_ddns_cfg.ddns_enable;
    const int type = g_iDdnsTypeSelected;
    // With DDNS off only the switch changes: the stored type and each stored block go back
    // unaltered.
    if (record.ddns_enable && ValidType(type)) {
        record.ddns_type = static_cast<uint8_t>(type);
        // The boxes go over the freshly read block. Edits cached for other types are not included;
        // to be stored, a type has to be the one shown at Apply.
        TakeBlock(page, type, &record.ddns[type]);
    }
    g_ddns_cfg = record;
    // The write takes no output argument, so the main output is selected again right before it.
    gui_output_ctx_select(g_MainOutput);
    std::printf("\n ==== sc_if_set_ntp_ddns_cfg start  === \n");
    const int code = sc_if_set_ntp_ddns_cfg(&g_ddns_cfg);
    std::printf("\n ==== sc_if_set_ntp_ddns_cfg end  === \n");
    // The message is shown here, so the callers have only to pass the failure on.
    if (code) gui_result_tell(page, kResults, code);
    return code;
}
