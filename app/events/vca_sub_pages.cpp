// The smart event sub-pages. The sixteen are one family built the same
// way: a row table per type (its ids and keys), one descriptor per type
// (enable box, slider, inner pages) and one create, show and command step
// for all, so that the family is told once here.
#include "app/events/vca_sub_pages.h"

#include <algorithm>
#include <cstring>

#include "app/events/layout_keys.h"
#include "app/events/linkage_tab.h"
#include "app/events/vca_detection_page.h"
#include "app/events/vca_rule_pages.h"
#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/widgets/schedule_tab.h"
#include "app/widgets/slider_group.h"
#include "button.h"
#include "font.h"
#include "message.h"
#include "outputs.h"
#include "property_sheet.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::vcadetectionset;

LRESULT EmptyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Its def has no rows, commands or bindings, so the page shows nothing but its painted background.
const SheetDef kEmptyPage = SheetDef(K::vcadetectionset_sub_zone, SHEET_PAGE, SHEET_AT_LAYOUT).painted(BACK_PAGE).showpage_answer(0);
// Stands in for an inner page whose module hands back a null procedure. Create still adds a page
// in that case, so the pages after it keep their index; without it the schedule would move from 1
// to 0 and SchedulePage would point at the wrong tab.
LRESULT EmptyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kEmptyPage, page, message, wParam, lParam);
}

// ---- rows ------------------------------------------------------------------------
constexpr SheetCtrl Title(SheetKey key, int id) { return {key, id, "static", ST_TEXT_VCENTER, EX_FRAME}; }
// The last member is the inverse of captioned: a row passed false, as face detection's is, sets
// that flag, and one passed true, as the crossing line's is, clears it.
constexpr SheetCtrl Enable(SheetKey key, int id, bool captioned) {
    return {key, id, "button", ST_CHECK, EX_NONE, LOOK_PLAIN, {}, {}, -1, !captioned};
}
// Most types share one layout key for the inner sheet and differ by its id alone; the plate and
// audio types bring a key of their own.
constexpr SheetCtrl Inner(SheetKey key, int id) { return {key, id, "propsheet", ST_TABS_SCROLLING, EX_NONE}; }
// Face detection's slider is framed; defocus and scene change draw theirs
// over the page alone.
constexpr SheetCtrl Slider(SheetKey key, int id, DWORD ex = EX_TRANSPARENT) {
    return gui_field(key, id, "trackbar", ST_SLIDER, ex);
}
// Its id must be the slider's id plus SLIDER_VALUE: SensitivityFill and OnSensitivity reach the
// field by that sum and not by a name. Face detection has 20547 for the slider and 20548 for the
// value.
constexpr SheetCtrl Value(SheetKey key, int id) { return gui_field(key, id, "static", ST_FRAMED_TEXT, EX_FRAME); }

// The slider's row is looked up again by id in Create to place the range captions, so it must stay
// in this table under the id that kTypes names.
const SheetCtrl kFaceRows[] = {
    Title(K::face_enable_title, VCASUB_FACE_TITLE), Enable(K::face_enable, VCASUB_FACE_ENABLE, false),
    Title(K::face_sens_title, VCASUB_FACE_SENS_TITLE), Slider(K::face_sens, VCASUB_FACE_SENS, EX_FRAMED),
    Value(K::face_sens_spin, VCASUB_FACE_SENS_VALUE), Inner(K::vcadetectionset_sub_prop, VCASUB_FACE_SHEET)};
const SheetCtrl kVlprRows[] = {Title(K::vlpr_enable_title, VCASUB_VLPR_TITLE),
                               Enable(K::vlpr_enable, VCASUB_VLPR_ENABLE, true),
                               Inner(K::vcadetectionset_sub_vlpr_prop, VCASUB_VLPR_SHEET)};
const SheetCtrl kCrosslineRows[] = {Title(K::crossline_enable_title, VCASUB_CROSSLINE_TITLE),
                                    Enable(K::crossline_enable, VCASUB_CROSSLINE_ENABLE, true),
                                    Inner(K::vcadetectionset_sub_prop, VCASUB_CROSSLINE_SHEET)};
const SheetCtrl kIntrusionRows[] = {Title(K::intrusion_enable_title, VCASUB_INTRUSION_TITLE),
                                    Enable(K::intrusion_enable, VCASUB_INTRUSION_ENABLE, true),
                                    Inner(K::vcadetectionset_sub_prop, VCASUB_INTRUSION_SHEET)};
const SheetCtrl kEnterRows[] = {Title(K::enter_area_enable_title, VCASUB_ENTER_TITLE),
                                Enable(K::enter_area_enable, VCASUB_ENTER_ENABLE, true),
                                Inner(K::vcadetectionset_sub_prop, VCASUB_ENTER_SHEET)};
const SheetCtrl kExitRows[] = {Title(K::exit_area_enable_title, VCASUB_EXIT_TITLE),
                               Enable(K::exit_area_enable, VCASUB_EXIT_ENABLE, true),
                               Inner(K::vcadetectionset_sub_prop, VCASUB_EXIT_SHEET)};
const SheetCtrl kLoiterRows[] = {Title(K::loiter_enable_title, VCASUB_LOITER_TITLE),
                                 Enable(K::loiter_enable, VCASUB_LOITER_ENABLE, true),
                                 Inner(K::vcadetectionset_sub_prop, VCASUB_LOITER_SHEET)};
const SheetCtrl kDensityRows[] = {Title(K::density_enable_title, VCASUB_DENSITY_TITLE),
                                  Enable(K::density_enable, VCASUB_DENSITY_ENABLE, false),
                                  Inner(K::vcadetectionset_sub_prop, VCASUB_DENSITY_SHEET)};
const SheetCtrl kRunRows[] = {Title(K::run_enable_title, VCASUB_RUN_TITLE),
                              Enable(K::run_enable, VCASUB_RUN_ENABLE, false),
                              Inner(K::vcadetectionset_sub_prop, VCASUB_RUN_SHEET)};
const SheetCtrl kParkingRows[] = {Title(K::parking_enable_title, VCASUB_PARKING_TITLE),
                                  Enable(K::parking_enable, VCASUB_PARKING_ENABLE, false),
                                  Inner(K::vcadetectionset_sub_prop, VCASUB_PARKING_SHEET)};
const SheetCtrl kLeftRows[] = {Title(K::left_enable_title, VCASUB_LEFT_TITLE),
                               Enable(K::left_enable, VCASUB_LEFT_ENABLE, false),
                               Inner(K::vcadetectionset_sub_prop, VCASUB_LEFT_SHEET)};
const SheetCtrl kTakeRows[] = {Title(K::take_enable_title, VCASUB_TAKE_TITLE),
                               Enable(K::take_enable, VCASUB_TAKE_ENABLE, false),
                               Inner(K::vcadetectionset_sub_prop, VCASUB_TAKE_SHEET)};
// No title and no enable box: the type has 0 as its enable id in kTypes, and its def carries
// neither commands nor bindings.
const SheetCtrl kAudioRows[] = {Inner(K::vcadetectionset_sub_audio_prop, VCASUB_AUDIO_SHEET)};
const SheetCtrl kDefocusRows[] = {
    Title(K::defocus_enable_title, VCASUB_DEFOCUS_TITLE), Enable(K::defocus_enable, VCASUB_DEFOCUS_ENABLE, false),
    Title(K::defocus_sens_title, VCASUB_DEFOCUS_SENS_TITLE), Slider(K::defocus_sens, VCASUB_DEFOCUS_SENS),
    Value(K::defocus_sens_spin, VCASUB_DEFOCUS_SENS_VALUE), Inner(K::vcadetectionset_sub_prop, VCASUB_DEFOCUS_SHEET)};
// Scene change makes its box before its title.
const SheetCtrl kSceneRows[] = {
    Enable(K::sence_enable, VCASUB_SCENE_ENABLE, true), Title(K::sence_enable_title, VCASUB_SCENE_TITLE),
    Title(K::sence_sens_title, VCASUB_SCENE_SENS_TITLE), Slider(K::sence_sens, VCASUB_SCENE_SENS),
    Value(K::sence_sens_spin, VCASUB_SCENE_SENS_VALUE), Inner(K::vcadetectionset_sub_prop, VCASUB_SCENE_SHEET)};
// These ids have the same numbers as the plate type's, 20720 to 20722. A control id therefore does
// not tell the type of a page; TypeOf goes by the page's def instead.
const SheetCtrl kPirRows[] = {Title(K::pir_enable_title, VCASUB_PIR_TITLE),
                              Enable(K::pir_enable, VCASUB_PIR_ENABLE, false),
                              Inner(K::vcadetectionset_sub_prop, VCASUB_PIR_SHEET)};

// ---- bound fields: the enable byte and the sensitivity of each record ------------
const SheetBinding kFaceFields[] = {
    {VCASUB_FACE_ENABLE, SHEET_FIELD(VcaRuleCfg, enable), SHOW_CHECK},
    {VCASUB_FACE_SENS, SHEET_FIELD(VcaRuleCfg, sensitivity), SHOW_POSITION},
};
// The same record type as face detection's, so SensitivityFill can read any slider type's record
// as a VcaRuleCfg. A slider type with another layout would break that cast.
const SheetBinding kDefocusFields[] = {
    {VCASUB_DEFOCUS_ENABLE, SHEET_FIELD(VcaRuleCfg, enable), SHOW_CHECK},
    {VCASUB_DEFOCUS_SENS, SHEET_FIELD(VcaRuleCfg, sensitivity), SHOW_POSITION},
};
const SheetBinding kSceneFields[] = {
    {VCASUB_SCENE_ENABLE, SHEET_FIELD(VcaRuleCfg, enable), SHOW_CHECK},
    {VCASUB_SCENE_SENS, SHEET_FIELD(VcaRuleCfg, sensitivity), SHOW_POSITION},
};
// The plate record's layout belongs to its pages: its first byte is the enable.
const SheetBinding kVlprFields[] = {{VCASUB_VLPR_ENABLE, SheetField{0, 1, FIELD_U8}, SHOW_CHECK}};
// The binding serves two ways: the sheet code uses it to load the box, and
// gui_vcadetectionset_store_enable looks up its offset to write the byte at a click.
const SheetBinding kCrosslineFields[] = {{VCASUB_CROSSLINE_ENABLE, SHEET_FIELD(VcaCrosslineCfg, enable), SHOW_CHECK}};
const SheetBinding kPirFields[] = {{VCASUB_PIR_ENABLE, SHEET_FIELD(VcaPirCfg, enable), SHOW_CHECK}};
// The region types share one record layout, so their bindings differ by the box id alone. Which
// element of g_vca_region_cfg a page works on is settled in kDefs, where the binding meets its
// record.
#define REGION_FIELDS(name, id) const SheetBinding name[] = {{id, SHEET_FIELD(VcaRegionCfg, enable), SHOW_CHECK}}
REGION_FIELDS(kIntrusionFields, VCASUB_INTRUSION_ENABLE);
REGION_FIELDS(kEnterFields, VCASUB_ENTER_ENABLE);
REGION_FIELDS(kExitFields, VCASUB_EXIT_ENABLE);
REGION_FIELDS(kLoiterFields, VCASUB_LOITER_ENABLE);
REGION_FIELDS(kDensityFields, VCASUB_DENSITY_ENABLE);
REGION_FIELDS(kRunFields, VCASUB_RUN_ENABLE);
REGION_FIELDS(kParkingFields, VCASUB_PARKING_ENABLE);
REGION_FIELDS(kLeftFields, VCASUB_LEFT_ENABLE);
REGION_FIELDS(kTakeFields, VCASUB_TAKE_ENABLE);
#undef REGION_FIELDS

// ---- the family's descriptor --------------------------------------------------------
enum InnerKind : uint8_t { INNER_RULE, INNER_SCHEDULE_LINKAGE, INNER_PLATE };
// What the shared steps need to know of one type. The three word members are indexes into
// g_smd_event_ability.word, not values: rangeWord says whether the device gives a range at all,
// the other two hold its ends. They are read for types with a slider, so the zeros of the others
// have no meaning.
struct SubType {
    int enable;       // 0: none
    int sheet;
    int slider;       // 0: none
    int rangeWord, minWord, maxWord;  // the slider's ability words
    InnerKind inner;  // rule page first, or schedule and linkage only, or the plate pages
    SheetKey first;   // the caption of the rule page
};
// Indexed by the type itself, 1 to 16, with an empty entry 0 so that no call has to subtract one.
// The order must agree with kDefs, kProcs, the switch in gui_vcasub_record and the numbers in the
// create functions; an entry put in the middle shifts all of them.
const SubType kTypes[VCADET_TYPES + 1] = {
    {},
    {VCASUB_FACE_ENABLE, VCASUB_FACE_SHEET, VCASUB_FACE_SENS, 1, 2, 3, INNER_SCHEDULE_LINKAGE, {}},
    {VCASUB_VLPR_ENABLE, VCASUB_VLPR_SHEET, 0, 0, 0, 0, INNER_PLATE, {}},
    {VCASUB_CROSSLINE_ENABLE, VCASUB_CROSSLINE_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_zone},
    {VCASUB_INTRUSION_ENABLE, VCASUB_INTRUSION_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_zone},
    {VCASUB_ENTER_ENABLE, VCASUB_ENTER_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_zone},
    {VCASUB_EXIT_ENABLE, VCASUB_EXIT_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_zone},
    {VCASUB_LOITER_ENABLE, VCASUB_LOITER_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_zone},
    {VCASUB_DENSITY_ENABLE, VCASUB_DENSITY_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_zone},
    {VCASUB_RUN_ENABLE, VCASUB_RUN_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_zone},
    {VCASUB_PARKING_ENABLE, VCASUB_PARKING_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_zone},
    {VCASUB_LEFT_ENABLE, VCASUB_LEFT_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_zone},
    {VCASUB_TAKE_ENABLE, VCASUB_TAKE_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_zone},
    {0, VCASUB_AUDIO_SHEET, 0, 0, 0, 0, INNER_RULE, K::vcadetectionset_sub_exception},
    {VCASUB_DEFOCUS_ENABLE, VCASUB_DEFOCUS_SHEET, VCASUB_DEFOCUS_SENS, 0, 1, 2, INNER_SCHEDULE_LINKAGE, {}},
    {VCASUB_SCENE_ENABLE, VCASUB_SCENE_SHEET, VCASUB_SCENE_SENS, 0, 1, 2, INNER_SCHEDULE_LINKAGE, {}},
    {VCASUB_PIR_ENABLE, VCASUB_PIR_SHEET, 0, 0, 0, 0, INNER_SCHEDULE_LINKAGE, {}},
};
// The position is the page's index in the plate sheet: caption i is paired with
// gui_vlpr_page_proc(i), and the two page constants below count in the same order.
const SheetKey kPlateCaptions[6] = {K::vcadetectionset_sub_zone, K::vcadetectionset_sub_schedule,
                                    K::vcadetectionset_sub_rule,  K::vcadetectionset_sub_pic,
                                    K::vcadetectionset_sub_overlay, K::vcadetectionset_sub_bw_list};
// The first two are page indexes into the plate sheet, the picture and overlay captions above; the
// third is an index into the ability words. A change in the order of kPlateCaptions must be
// followed here, or ShowPlate hides other tabs.
enum { kPlatePicturePage = 3, kPlateOverlayPage = 4, kPlateHideWord = 1 };

// The guard before any use of a type as an index. It refuses 0 although the tables have an entry
// there, since that entry describes no type; 0 is also what TypeOf gives for a page it does not
// know.
bool ValidType(int type) { return type >= 1 && type <= VCADET_TYPES; }

// The type of an open sub-page, found by its def.
int TypeOf(HWND page);

// A rule page takes index 0 and moves the schedule to 1; with schedule and linkage alone the
// schedule is at 0. This mirrors the order in which Create adds the pages. Show leaves for
// ShowPlate before it asks, so the plate pages are not covered.
int SchedulePage(int type) { return kTypes[type].inner == INNER_RULE ? 1 : 0; }

// Indexes kTypes unchecked, so the caller must have a valid type. Whatever the sheet answers that
// is not a live window becomes HWND_INVALID, so callers have one value to compare with.
HWND InnerPage(HWND page, int type, int index) {
    const auto inner = static_cast<HWND>(
        gui_ctrl_send(page, kTypes[type].sheet, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    return gui_window_valid(inner) ? inner : HWND_INVALID;
}

// The sub-page's handle goes along as the inner page's extra data. Pages get their index from the
// order of these calls.
void AddPage(HWND sheet, SheetKey caption, WNDPROC proc, HWND page) {
    gui_sheet_add_page(sheet, SheetDef(caption, SHEET_PAGE, SHEET_AT_LAYOUT), proc, static_cast<DWORD_PTR>(page));
}

// The slider's range captions, then the inner pages in their order.
void Create(HWND page, int type) {
    // The type is not checked here: it comes as a constant from the create functions below.
    const SubType& t = kTypes[type];
    // The captions are placed by the slider's own row, so it is fetched from the type's def rather
    // than described a second time here.
    if (t.slider) {
        for (const SheetCtrl& row : gui_vcasub_sheet(type).ctrls)
            if (row.id == t.slider) gui_vca_slider_labels_create(page, row, gui_vcadetectionset_slider_faces());
    }
    // Its linkage tab is of the smart events' kind, whatever tab came before.
    gui_vca_linkage_bind();
    // The inner sheet is itself one of the page's rows, so it must exist before this step runs.
    // Without it the sub-page stays without inner pages, and InnerPage later answers HWND_INVALID.
    const HWND sheet = gui_sheet_ctrl(page, t.sheet);
    if (!gui_window_valid(sheet)) return;
    // The small screen's strip holds its tabs' captions in the small font,
    // as the normal events' tabs do.
    if (IsCvbsOutput(g_CurOutput)) SetWindowFont(sheet, g_SysLogFont[13]);
    // The plate pages bring their own set of six, with a schedule and a linkage caption among
    // them. Their schedule page reaches g_vca_work through the global loader set here, which stays
    // set until ForgetPlateLoader clears it.
    if (t.inner == INNER_PLATE) {
        g_vlpr_schedule_loader = gui_vcadetectionset_schedule_load;
        for (int i = 0; i < 6; i++) {
            const WNDPROC proc = gui_vlpr_page_proc(i);
            AddPage(sheet, kPlateCaptions[i], proc ? proc : EmptyPageProc, page);
        }
        // Leaves here, or the shared schedule and linkage tabs would be added behind the six.
        return;
    }
    // Must come before the two shared tabs: gui_vcasub_rule_page takes index 0 for the rule page
    // and SchedulePage counts on 1 for the schedule.
    if (t.inner == INNER_RULE) {
        const WNDPROC rules = gui_vca_rule_page_proc(type);
        AddPage(sheet, t.first, rules ? rules : EmptyPageProc, page);
    }
    AddPage(sheet, K::vcadetectionset_sub_schedule, gui_scheduletab_proc, page);
    AddPage(sheet, K::vcadetectionset_sub_rule, gui_linkage_proc, page);
}

// With its range the slider stands at the record's sensitivity and its
// value field shows that number as stored (also one outside the range,
// where the slider cannot stand); without, the minimum on a disabled
// group. A range the device gives high end first is read in order.
void SensitivityFill(HWND page, int type) {
    // The type must be one with a slider: 1, 14 or 15. The others have zeros for their word
    // indexes and would read word 0 as range, minimum and maximum alike.
    const SubType& t = kTypes[type];
    const SmdEventAbility& a = g_smd_event_ability;
    // The two ends are sorted, not trusted by name: words of 100 for the minimum and 1 for the
    // maximum give min 1 and max 100.
    const int min = std::min(a.word[t.minWord], a.word[t.maxWord]);
    const int max = std::max(a.word[t.minWord], a.word[t.maxWord]);
    const bool given = a.word[t.rangeWord] != 0;
    // gui_vcasub_record writes through this pointer without a check, so it must be passed although
    // the size is not used here.
    uint32_t size = 0;
    const auto* record = static_cast<const VcaRuleCfg*>(gui_vcasub_record(type, &size));
    // The slider's notifications of the new range and position are this
    // fill's, not a move: the value field keeps the number stored.
    gui_sheet_loading_begin(page);
    // The range goes first, as the load then sets the position from the record and the slider can
    // stand only inside the range it has at that moment.
    if (given) {
        gui_ctrl_send(page, t.slider, TRACKBAR_SETRANGE, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
        gui_sheet_load(page, record);
    }
    // After the load, not before: the enable box is bound as well, so a load that followed would
    // set the check again on a box the device does not offer.
    gui_vcadetectionset_show_enable(t.enable, page);
    gui_slider_set_range_text(page, t.slider, min, max);
    // With a range of 1 to 100 and a stored 120 the field reads 120, while the slider cannot stand
    // there. With no range, or no record, it reads the lower end.
    gui_ctrl_set_int_text(page, t.slider + SLIDER_VALUE, given && record ? record->sensitivity : min);
    gui_sheet_loading_end(page);
    // Without a range the slider group and the value field are both disabled, so the minimum shown
    // stands as a mere placeholder. The value field is switched by a call of its own.
    gui_slider_enable_group(t.slider, page, given);
    gui_ctrl_enable(page, t.slider + SLIDER_VALUE, given);
}

// The plate type's own version of Show. It loads the ruleset with 2 as second argument where Show
// passes 0, and it loads no schedule: the plate pages have the loader that Create handed over.
void ShowPlate(HWND page, int type) {
    gui_vcadetectionset_show_enable(kTypes[type].enable, page);
    g_vlpr_list_class = 2;  // the plates on neither list first
    // The working copy is shared by all types, so it is emptied before the load; otherwise what
    // the load does not fill would still be the last type's.
    std::memset(&g_vca_work, 0, sizeof g_vca_work);
    gui_ruleset_load_type(type - 1, 2);
    // A nonzero word hides the picture and overlay tabs, indexes 3 and 4 of the plate sheet.
    if (g_smd_event_ability.word[kPlateHideWord]) {
        for (int index : {kPlatePicturePage, kPlateOverlayPage})
            gui_ctrl_send(page, kTypes[type].sheet, PROPSHEET_HIDEPAGE, static_cast<WPARAM>(index), 0);
    }
    // Done after the hiding, so that the sheet ends up on its first page, whichever tab was open
    // at the last visit.
    gui_ctrl_send(page, kTypes[type].sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

// Shown: the enable box (or the sensitivity), the type's arming and
// linkage into the working copy, the schedule tab loaded without its
// holiday row, the first inner page active.
void Show(HWND page) {
    // One show step serves every def, so the type is found from the page itself. A page that is
    // none of kDefs 1 to 16 is left untouched.
    const int type = TypeOf(page);
    if (!ValidType(type)) return;
    const SubType& t = kTypes[type];
    // The plate type ends here; nothing below, neither the linkage load nor the schedule tab's
    // settings, is done for it.
    if (t.inner == INNER_PLATE) return ShowPlate(page, type);
    if (t.slider)
        SensitivityFill(page, type);
    else if (t.enable)
        gui_vcadetectionset_show_enable(t.enable, page);
    // The order matters from here on: the working copy is emptied, the linkage tab is bound to the
    // smart events, the type's data is loaded into the copy, and then the tabs read from it. A tab
    // loaded earlier would show the last type's or an empty copy.
    std::memset(&g_vca_work, 0, sizeof g_vca_work);
    gui_vca_linkage_bind();
    // The ruleset counts types from 0, this page from 1: type 4 is loaded as 3.
    gui_ruleset_load_type(type - 1, 0);
    // The linkage tab edits its own copy: load it now, so that an apply
    // made without opening the tab stores this type's choices.
    gui_linkage_load();
    // The schedule tab is shared and keeps these settings in globals, so they are set back before
    // it is loaded for this page.
    g_scheduletab_newtype = 0;
    g_scheduletab_mode = 0;
    const HWND schedule = InnerPage(page, type, SchedulePage(type));
    // Both kinds take the same two steps in opposite order: with a rule page the schedule is
    // loaded first and the holiday row hidden after, otherwise the row goes first. In both the
    // load runs even when the schedule page has no window; just the hiding is left out.
    if (t.inner == INNER_RULE) {
        gui_vcadetectionset_schedule_load();
        if (schedule != HWND_INVALID) gui_scheduletab_hide_holiday(schedule);
    } else {
        if (schedule != HWND_INVALID) gui_scheduletab_hide_holiday(schedule);
        gui_vcadetectionset_schedule_load();
    }
    gui_ctrl_send(page, t.sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

// Fits the shared click step to the signature that a SheetCommand takes.
void OnEnable(HWND page, int id) { gui_vcadetectionset_on_enable_click(page, id); }

// A sensitivity slider moved: its value field follows; the record takes the
// position at apply.
void OnSensitivity(HWND page, int id) {
    if (gui_sheet_loading(page)) return;  // a load's echo: the fill wrote the value
    gui_slider_show_value(page, id, id + SLIDER_VALUE);
}

// The box answers to any notification, which does no harm: the handler stores the check as it
// stands, so a second call writes the same value. The slider answers to its change alone.
#define SUB_COMMANDS(name, enable, slider)                                                                  \
    const SheetCommand name[] = {{enable, NOTIFY_ANY, OnEnable}, {slider, TRACKBAR_N_CHANGED, OnSensitivity}}
SUB_COMMANDS(kFaceCommands, VCASUB_FACE_ENABLE, VCASUB_FACE_SENS);
SUB_COMMANDS(kDefocusCommands, VCASUB_DEFOCUS_ENABLE, VCASUB_DEFOCUS_SENS);
SUB_COMMANDS(kSceneCommands, VCASUB_SCENE_ENABLE, VCASUB_SCENE_SENS);
#undef SUB_COMMANDS
// For the types without a slider. Audio exception has no table at all, having no box.
#define ENABLE_COMMANDS(name, enable) const SheetCommand name[] = {{enable, NOTIFY_ANY, OnEnable}}
ENABLE_COMMANDS(kVlprCommands, VCASUB_VLPR_ENABLE);
ENABLE_COMMANDS(kCrosslineCommands, VCASUB_CROSSLINE_ENABLE);
ENABLE_COMMANDS(kIntrusionCommands, VCASUB_INTRUSION_ENABLE);
ENABLE_COMMANDS(kEnterCommands, VCASUB_ENTER_ENABLE);
ENABLE_COMMANDS(kExitCommands, VCASUB_EXIT_ENABLE);
ENABLE_COMMANDS(kLoiterCommands, VCASUB_LOITER_ENABLE);
ENABLE_COMMANDS(kDensityCommands, VCASUB_DENSITY_ENABLE);
ENABLE_COMMANDS(kRunCommands, VCASUB_RUN_ENABLE);
ENABLE_COMMANDS(kParkingCommands, VCASUB_PARKING_ENABLE);
ENABLE_COMMANDS(kLeftCommands, VCASUB_LEFT_ENABLE);
ENABLE_COMMANDS(kTakeCommands, VCASUB_TAKE_ENABLE);
ENABLE_COMMANDS(kPirCommands, VCASUB_PIR_ENABLE);
#undef ENABLE_COMMANDS

// The plate page's schedule loader is this page's: it goes with it.
void ForgetPlateLoader(HWND) {
    // The loader is a global that another page may have set since, so it is cleared only while it
    // is still this one.
    if (g_vlpr_schedule_loader == gui_vcadetectionset_schedule_load) g_vlpr_schedule_loader = nullptr;
}

// What all the defs have in common, each entry of kDefs adding its own tables. Show hangs here
// once and tells the types apart through TypeOf.
constexpr SheetDef Sub() {
    return SheetDef(K::vcadetectionset_sub, SHEET_PAGE, SHEET_AT_LAYOUT).painted(BACK_PAGE).on_show(Show).showpage_answer(0);
}

// Indexed by type, with a bare entry 0. The record bound here must be the one gui_vcasub_record
// gives for the same type, as loads go through one and stores through the other: type 4 has region
// 0 in both, type 12 has region 8. An entry's address is its identity for TypeOf, so pages must
// run on these very objects and not on copies.
const SheetDef kDefs[VCADET_TYPES + 1] = {
    Sub(),
    Sub().rows(kFaceRows).commands(kFaceCommands).bindings(kFaceFields, &g_vca_face_cfg).create_controls(gui_vcasub_face_create),
    Sub().rows(kVlprRows).commands(kVlprCommands).bindings(kVlprFields, &g_vca_vlpr_cfg).create_controls(gui_vcasub_vlpr_create)
        .on_release(ForgetPlateLoader),
    Sub().rows(kCrosslineRows).commands(kCrosslineCommands).bindings(kCrosslineFields, &g_vca_crossline_cfg)
        .create_controls(gui_vcasub_crossline_create),
    Sub().rows(kIntrusionRows).commands(kIntrusionCommands).bindings(kIntrusionFields, &g_vca_region_cfg[0])
        .create_controls(gui_vcasub_intrusion_create),
    Sub().rows(kEnterRows).commands(kEnterCommands).bindings(kEnterFields, &g_vca_region_cfg[1])
        .create_controls(gui_vcasub_enter_create),
    Sub().rows(kExitRows).commands(kExitCommands).bindings(kExitFields, &g_vca_region_cfg[2])
        .create_controls(gui_vcasub_exit_create),
    Sub().rows(kLoiterRows).commands(kLoiterCommands).bindings(kLoiterFields, &g_vca_region_cfg[3])
        .create_controls(gui_vcasub_loiter_create),
    Sub().rows(kDensityRows).commands(kDensityCommands).bindings(kDensityFields, &g_vca_region_cfg[4])
        .create_controls(gui_vcasub_density_create),
    Sub().rows(kRunRows).commands(kRunCommands).bindings(kRunFields, &g_vca_region_cfg[5])
        .create_controls(gui_vcasub_run_create),
    Sub().rows(kParkingRows).commands(kParkingCommands).bindings(kParkingFields, &g_vca_region_cfg[6])
        .create_controls(gui_vcasub_parking_create),
    Sub().rows(kLeftRows).commands(kLeftCommands).bindings(kLeftFields, &g_vca_region_cfg[7])
        .create_controls(gui_vcasub_left_create),
    Sub().rows(kTakeRows).commands(kTakeCommands).bindings(kTakeFields, &g_vca_region_cfg[8])
        .create_controls(gui_vcasub_take_create),
    Sub().rows(kAudioRows).create_controls(gui_vcasub_audio_create),
    Sub().rows(kDefocusRows).commands(kDefocusCommands).bindings(kDefocusFields, &g_vca_defocus_cfg)
        .create_controls(gui_vcasub_defocus_create),
    Sub().rows(kSceneRows).commands(kSceneCommands).bindings(kSceneFields, &g_vca_scene_cfg)
        .create_controls(gui_vcasub_scene_create),
    Sub().rows(kPirRows).commands(kPirCommands).bindings(kPirFields, &g_vca_pir_cfg).create_controls(gui_vcasub_pir_create),
};

// Compares addresses, not contents, since every def comes from Sub() and shares its key. The
// search starts at 1, so the bare entry 0 is not found and 0 stays free to mean none.
int TypeOf(HWND page) {
    const SheetDef* def = gui_sheet_def_of(page);
    for (int type = 1; type <= VCADET_TYPES; type++)
        if (def == &kDefs[type]) return type;
    return 0;
}

// A window procedure has no parameter to carry the type, so each type gets a function of its own
// with the number built in.
template <int T>
LRESULT Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kDefs[T], page, message, wParam, lParam);
}

// Slot 0 repeats type 1's procedure, so slot T holds Proc<T> from 1 on. The other tables leave
// their entry 0 empty or bare.
const WNDPROC kProcs[VCADET_TYPES + 1] = {
    Proc<1>, Proc<1>, Proc<2>,  Proc<3>,  Proc<4>,  Proc<5>,  Proc<6>,  Proc<7>, Proc<8>,
    Proc<9>, Proc<10>, Proc<11>, Proc<12>, Proc<13>, Proc<14>, Proc<15>, Proc<16>,
};

}  // namespace

// A reference cannot be null, so a type out of range gets type 1's def; the procedure below falls
// back the same way. The id functions answer 0 instead.
const SheetDef& gui_vcasub_sheet(int type) { return kDefs[ValidType(type) ? type : 1]; }
WNDPROC gui_vcasub_proc(int type) { return kProcs[ValidType(type) ? type : 1]; }
// 0 has two meanings: an unknown type, or audio exception, which has no box.
int gui_vcasub_enable_id(int type) { return ValidType(type) ? kTypes[type].enable : 0; }
int gui_vcasub_sheet_id(int type) { return ValidType(type) ? kTypes[type].sheet : 0; }
// 0 is also the answer for the thirteen types without a slider, not just for an unknown one.
int gui_vcasub_slider_id(int type) { return ValidType(type) ? kTypes[type].slider : 0; }

// The size is written in every case, 0 for an unknown type, so the pointer must not be null. The
// record returned is the live global, not a copy: a write through it changes the configuration
// held in memory.
void* gui_vcasub_record(int type, uint32_t* size) {
    // Takes the record by its own type so that sizeof sees the whole structure; a void pointer
    // passed in would lose the size.
    auto give = [size](auto* record) -> void* {
        *size = static_cast<uint32_t>(sizeof *record);
        return record;
    };
    *size = 0;
    switch (type) {
    case 1: return give(&g_vca_face_cfg);
    case 2: return give(&g_vca_vlpr_cfg);
    case 3: return give(&g_vca_crossline_cfg);
    case 13: return give(&g_vca_audio_cfg);
    case 14: return give(&g_vca_defocus_cfg);
    case 15: return give(&g_vca_scene_cfg);
    case 16: return give(&g_vca_pir_cfg);
    // The region types stand in one array that starts at type 4, so type 8 gets element 4. The
    // subtraction relies on gui_ruleset_is_region_type having let the type through.
    default: return gui_ruleset_is_region_type(type) ? give(&g_vca_region_cfg[type - 4]) : nullptr;
    }
}

// The caller need not know the type: a page that is none of the family's gives HWND_INVALID, as
// does an index with no window.
HWND gui_vcasub_inner_page(HWND subpage, int index) {
    const int type = TypeOf(subpage);
    return ValidType(type) ? InnerPage(subpage, type, index) : HWND_INVALID;
}

// Goes by the inner kind, not by the type's number. Audio exception is of kind INNER_RULE too, so
// its first page is also returned; the plate type and those with schedule and linkage alone give
// HWND_INVALID.
HWND gui_vcasub_rule_page(HWND subpage) {
    const int type = TypeOf(subpage);
    return ValidType(type) && kTypes[type].inner == INNER_RULE ? InnerPage(subpage, type, 0) : HWND_INVALID;
}

// A create step receives the page and no type, so each number is fixed here. It must be the index
// of the kDefs entry that names the function, or the page would be filled from another type's
// descriptor.
void gui_vcasub_face_create(HWND page) { Create(page, 1); }
void gui_vcasub_vlpr_create(HWND page) { Create(page, 2); }
void gui_vcasub_crossline_create(HWND page) { Create(page, 3); }
void gui_vcasub_intrusion_create(HWND page) { Create(page, 4); }
void gui_vcasub_enter_create(HWND page) { Create(page, 5); }
void gui_vcasub_exit_create(HWND page) { Create(page, 6); }
void gui_vcasub_loiter_create(HWND page) { Create(page, 7); }
void gui_vcasub_density_create(HWND page) { Create(page, 8); }
void gui_vcasub_run_create(HWND page) { Create(page, 9); }
void gui_vcasub_parking_create(HWND page) { Create(page, 10); }
void gui_vcasub_left_create(HWND page) { Create(page, 11); }
void gui_vcasub_take_create(HWND page) { Create(page, 12); }
void gui_vcasub_audio_create(HWND page) { Create(page, 13); }
void gui_vcasub_defocus_create(HWND page) { Create(page, 14); }
void gui_vcasub_scene_create(HWND page) { Create(page, 15); }
void gui_vcasub_pir_create(HWND page) { Create(page, 16); }

// The same functions that gui_vcasub_proc hands out by number, under fixed names.
LRESULT gui_vcasub_face_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<1>(p, m, w, l); }
LRESULT gui_vcasub_vlpr_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<2>(p, m, w, l); }
LRESULT gui_vcasub_crossline_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<3>(p, m, w, l); }
LRESULT gui_vcasub_intrusion_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<4>(p, m, w, l); }
LRESULT gui_vcasub_enter_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<5>(p, m, w, l); }
LRESULT gui_vcasub_exit_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<6>(p, m, w, l); }
LRESULT gui_vcasub_loiter_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<7>(p, m, w, l); }
LRESULT gui_vcasub_density_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<8>(p, m, w, l); }
LRESULT gui_vcasub_run_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<9>(p, m, w, l); }
LRESULT gui_vcasub_parking_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<10>(p, m, w, l); }
LRESULT gui_vcasub_left_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<11>(p, m, w, l); }
LRESULT gui_vcasub_take_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<12>(p, m, w, l); }
LRESULT gui_vcasub_audio_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<13>(p, m, w, l); }
LRESULT gui_vcasub_defocus_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<14>(p, m, w, l); }
LRESULT gui_vcasub_scene_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<15>(p, m, w, l); }
LRESULT gui_vcasub_pir_proc(HWND p, UINT m, WPARAM w, LPARAM l) { return Proc<16>(p, m, w, l); }

// The box as its record has it, but unchecked and disabled when the
// device does not offer it for the current type.
void gui_vcadetectionset_show_enable(int checkId, HWND subpage) {
    // Asks about g_vca_detect_type, not the type of the page passed in, so that global must
    // already name the page's type. A usable box keeps the check it has; one not offered is
    // cleared on screen alone, its record staying as it was.
    const bool usable = gui_vcadetectionset_enable_usable(g_vca_detect_type);
    if (!usable) gui_ctrl_set_check(subpage, checkId, false);
    gui_ctrl_enable(subpage, checkId, usable);
}

// Finds the byte through the type's binding instead of a switch over record layouts: for the plate
// type that is offset 0. Nothing is written for an unknown type, a box not offered, or audio
// exception, whose box id is 0.
void gui_vcadetectionset_store_enable(int value) {
    const int type = g_vca_detect_type;
    if (!ValidType(type) || !gui_vcadetectionset_enable_usable(type)) return;
    // The enable box's field is its record's enable byte.
    const int box = kTypes[type].enable;
    uint32_t size = 0;
    auto* record = static_cast<uint8_t*>(gui_vcasub_record(type, &size));
    if (!record || !box) return;
    // The offset is held against the record's size before the write. One byte is written, so the
    // bound enable field must be one byte wide, and any nonzero value is stored as 1.
    for (const SheetBinding& b : kDefs[type].fields)
        if (b.id == box && b.field.offset < size) record[b.field.offset] = value ? 1 : 0;
}

// The enable flag goes into the type's record at the click, before apply.
void gui_vcadetectionset_on_enable_click(HWND subpage, int id) {
    // Reads the check back from the box, so the record follows what is on screen. It goes to the
    // current type's record whatever id is passed.
    gui_vcadetectionset_store_enable(gui_ctrl_checked(subpage, id) ? 1 : 0);
}

// Copies the working copy's segments into a fresh week, so rows beyond VCA_WORK_ROWS stay zero.
// g_vca_work must have been loaded for the type beforehand.
void gui_vcadetectionset_schedule_load(void) {
    ScheduleWeek week{};
    for (int row = 0; row < VCA_WORK_ROWS; row++) {
        for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
            const VcaTimeSegment& from = g_vca_work.schedule[row][s];
            ScheduleSegment& to = week.seg[row][s];
            // Marks the segment as unused; the assignment below replaces it with 0 for a span that
            // holds time.
            to.type = 255;
            // Compared in minutes of the day: 8:00 to 17:30 is 480 < 1050 and is kept. 0:00 to
            // 0:00 is empty and stays marked 255, and so does 22:00 to 6:00, as 1320 is not below
            // 360: a span over midnight is not shown.
            if (from.start_hour * 60 + from.start_minute < from.end_hour * 60 + from.end_minute)
                to = ScheduleSegment{from.start_hour, from.start_minute, from.end_hour, from.end_minute, 0, {}};
        }
    }
    gui_scheduletab_load(&week);
}

// The way back from the tab, into g_vca_work and not into a type's record. Every segment of its
// rows is overwritten, so what stood there before is lost.
void gui_vcadetectionset_schedule_save(void) {
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    for (int row = 0; row < VCA_WORK_ROWS; row++) {
        for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
            const ScheduleSegment& from = week.seg[row][s];
            g_vca_work.schedule[row][s] = VcaTimeSegment{from.start_hour, from.start_min, from.end_hour, from.end_min, 0};
        }
    }
}

namespace {
// The sub-page's bound box and slider into the record of its type.
void StoreBound(int type, HWND subpage) {
    // The page's own bindings say what is stored, while the type picks the record, so the two must
    // belong together; otherwise offsets of one layout would be written into another.
    uint32_t size = 0;
    gui_sheet_store(subpage, gui_vcasub_record(type, &size));
}
}  // namespace

void gui_vcasub_face_read(HWND subpage) { StoreBound(1, subpage); }
// Defocus reads its sensitivity alone: its enable byte was stored at the click.
void gui_vcasub_defocus_read(HWND subpage) {
    // One field is named here, where StoreBound takes all the bindings and would write the box as
    // well.
    uint32_t size = 0;
    gui_sheet_store_field(kDefs[14], subpage, VCASUB_DEFOCUS_SENS, gui_vcasub_record(14, &size));
}
void gui_vcasub_scene_read(HWND subpage) { StoreBound(15, subpage); }
void gui_vcasub_pir_read(HWND subpage) { StoreBound(16, subpage); }

// The sub-page must be that of the type given. A type not listed, an unknown one included, does
// nothing.
void gui_vcasub_read(int type, HWND subpage) {
    // Face detection, scene change and PIR read their box (and slider) at
    // apply, defocus its slider; the others' boxes were stored at the click.
    switch (type) {
        case 1: gui_vcasub_face_read(subpage); break;
        case 14: gui_vcasub_defocus_read(subpage); break;
        case 15: gui_vcasub_scene_read(subpage); break;
        case 16: gui_vcasub_pir_read(subpage); break;
        default: break;
    }
}
