// The set-up wizard's platform access page.
#include "app/maintenance/wizard_platform_page.h"

#include "app/kit/output_context.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/setup_wizard.h"
#include "app/settings/network_platform_tab.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"

// Lets the installer pick a platform access type and switch it on or off. Each load reads the
// stored configuration into one shared record, which gives the opening type and its tick; choosing
// another type takes that type's tick from the same record, without a new read. The list holds
// only types whose bit is set in the device's network flags. Next copies the controls into a form,
// hands type and switch to the platform tab's store function, and goes on to the password step
// only when the answer is 0.
int32_t g_wizard_platform_type;

namespace {

using K = layout::wizard_platform;

// Positions shared by kPictureKeys and g_bitmaps, so the keys below must stay in this order; the
// last entry sizes both arrays.
enum : int { kGuide, kGuideHilite, kGuideDisabled, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::guide_main_bmp, K::guide_main_bmp_hi, K::guide_main_bmp_dis};
Bitmap g_bitmaps[kPictureCount];

// The types in the list's order, each allowed by one bit of the device's
// network flags.
struct PlatformType {
    OptionRow row;
    uint32_t bit;
};
// The values do not follow the rows: with flags 0x3000 the list holds value 1 and then 2, and with
// 0x1400 it holds 3 and then 2.
const PlatformType kTypes[] = {
    {{"platform_tavrelo", 3}, 0x400},
    {{"platform_ostiv", 1}, 0x2000},
    {{"platform_28181", 2}, 0x1000},
};
// Must equal the value of the platform_tavrelo row, because it is compared with the selected
// item's value and not with its place in the list.
constexpr int kTypeTavrelo = 3;

// The stored platform-access configuration, read at each show: the platform
// access tab's record, whose type-2 switches the choice reads.
PlatformCfg g_wizard_platform_cfg;

constexpr SheetFaces kGuideFaces{kGuide, kGuideHilite, kGuideDisabled};
const SheetCtrl kRows[] = {
    {K::pf_title, WIZARD_PLATFORM_TITLE, "static", ST_FIELD_TITLE, EX_TITLE_TEXT, LOOK_TEXT},
    gui_title_style(gui_labelled_row(K::pf_type_title, WIZARD_PLATFORM_TYPE_TITLE,
                                     gui_field(K::pf_type, WIZARD_PLATFORM_TYPE, "combobox", ST_COMBO_LIST, EX_FRAME)),
                    ST_TEXT_VCENTER, EX_FRAME),
    gui_title_style(gui_labelled_row(K::pf_enable_title, WIZARD_PLATFORM_ENABLE_TITLE,
                                     gui_field(K::pf_enable, WIZARD_PLATFORM_ENABLE, "button", ST_CHECK, EX_NONE)),
                    ST_TEXT_VCENTER, EX_FRAME),
    {K::previous, WIZARD_PREVIOUS, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::next, WIZARD_NEXT, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::close, WIZARD_CLOSE, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
};

struct PlatformForm {
    int32_t type;
    int32_t enable;
};
// The values the page opened with. Saving works on a copy, so a refused store leaves them as
// loaded.
PlatformForm g_platform_form;

// Fits the fill function to the binding's signature; the first allowed type it returns is not
// needed here.
void FillTypes(HWND page, HWND) { gui_wizard_platform_fill_type(page); }

// The type is bound by item value, so a row keeps its meaning even when the flags leave other rows
// out.
const SheetBinding kFields[] = {
    {WIZARD_PLATFORM_TYPE, SHEET_FIELD(PlatformForm, type), SHOW_ITEM_VALUE, {}, {}, FillTypes},
    {WIZARD_PLATFORM_ENABLE, SHEET_FIELD(PlatformForm, enable), SHOW_CHECK},
};

// Without an ability record no bit counts as set, which leaves the type list empty.
uint32_t NetFlags() { return g_device_ability ? g_device_ability->net_flags : 0; }
bool Ticked(int type) { return gui_platform_access_on(g_wizard_platform_cfg, type); }

// The type the page opens on, as the platform access tab's: the national
// standard when both switches are on, else the stored type or the first the
// device allows. A failed read leaves the zero record.
int gui_wizard_platform_load(PlatformForm* record) {
    g_wizard_platform_cfg = PlatformCfg{};
    // The main output is selected before the read, and again before the store in
    // gui_wizard_platform_save, so both work on the same output.
    gui_output_ctx_select(g_MainOutput);
    sc_if_get_platform_cfg(&g_wizard_platform_cfg);
    const int type = gui_platform_current_type(g_wizard_platform_cfg);
    g_wizard_platform_type = type;
    *record = PlatformForm{type, Ticked(type) ? 1 : 0};
    return 0;
}

void Shown(HWND page) { gui_ctrl_focus(page, WIZARD_NEXT); }

void gui_wizard_platform_create(HWND page) {
    const int buttons[] = {WIZARD_PREVIOUS, WIZARD_NEXT, WIZARD_CLOSE};
    gui_wizard_guide_text(page, buttons, 3, WIZARD_NEXT);
}

void gui_wizard_platform_type_changed(HWND page, int) {
    // Selection notices that arrive while the sheet loads its controls are dropped; the form
    // already supplies the tick then.
    if (gui_sheet_loading(page)) return;
    // The tick comes from the loaded record, not from earlier clicks: tick the box for type 1,
    // choose type 2 and then type 1 again, and the box shows type 1's recorded state.
    gui_ctrl_set_check(page, WIZARD_PLATFORM_ENABLE, Ticked(gui_ctrl_selected(page, WIZARD_PLATFORM_TYPE)));
    if (NetFlags() & 0x400) mg_InvalidateRect(page, nullptr, TRUE);
}

// The first type's own area follows the box on the high-definition output.
void gui_wizard_platform_enable_changed(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    if (gui_ctrl_selected(page, WIZARD_PLATFORM_TYPE) == kTypeTavrelo && !IsCvbsOutput(g_MainOutput))
        mg_InvalidateRect(page, nullptr, TRUE);
}

void gui_wizard_platform_next(HWND page, int) {
    // The answer is also 0 when the form's type is outside 1 to 3, so a page with no type chosen
    // does not hold up the wizard.
    if (gui_wizard_platform_save(page) == 0) gui_wizard_step(WIZARD_STEP_PASSWORD);
}
void Previous(HWND, int) { gui_wizard_step(WIZARD_STEP_CAMERA); }

// The rule under the title. The page holds none of the type-specific
// fields, so its layout has no "alarmin" area to frame.
void gui_wizard_platform_paint_bk(HWND page, HDC hdc, const Rect* rect) {
    gui_wizard_page_paint_bk(page, hdc, rect, K::SECTION, COLOR_RULE_LIGHT);
}

const SheetCommand kCommands[] = {
    {WIZARD_CLOSE, NOTIFY_ANY, gui_wizard_on_page_close},
    {WIZARD_NEXT, NOTIFY_ANY, gui_wizard_platform_next},
    {WIZARD_PREVIOUS, NOTIFY_ANY, Previous},
    {WIZARD_PLATFORM_TYPE, COMBOBOX_N_SELECTED, gui_wizard_platform_type_changed},
    {WIZARD_PLATFORM_ENABLE, NOTIFY_ANY, gui_wizard_platform_enable_changed},
};


}  // namespace

const SheetDef g_wizard_platform_sheet = SheetDef(K::pf_title, SHEET_PAGE, SHEET_AT_LAYOUT)
                                             .bitmaps(kPictureKeys, g_bitmaps)
                                             .rows(kRows)
                                             .commands(kCommands)
                                             .bindings(kFields)
                                             .form_record<gui_wizard_platform_load>(&g_platform_form)
                                             .create_controls(gui_wizard_platform_create)
                                             .on_show(Shown)
                                             .on_erase(gui_wizard_platform_paint_bk)
                                             .ignores(IGNORE_CAPTION_DOUBLE_CLICK);

LRESULT gui_wizard_platform_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_wizard_platform_sheet, page, message, wParam, lParam);
}

int gui_wizard_platform_fill_type(HWND sheet) {
    const HWND combo = gui_sheet_ctrl(sheet, WIZARD_PLATFORM_TYPE);
    // Emptied first, or filling the list a second time would add every row again.
    if (gui_window_valid(combo)) mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    const uint32_t flags = NetFlags();
    int first = -1;
    for (const PlatformType& t : kTypes) {
        if (!(flags & t.bit)) continue;
        // Noted before the caption is looked up, so the result depends on the flags alone, even
        // when the combo box is missing.
        if (first < 0) first = t.row.value;
        const char* caption = gui_res_caption_found("typecfg", t.row.key);
        if (caption && gui_window_valid(combo))
            mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(t.row.value), reinterpret_cast<LPARAM>(caption));
    }
    return first;
}

int gui_wizard_platform_save(HWND page) {
    PlatformForm form = g_platform_form;
    gui_sheet_store(page, &form);
    // The values in kTypes run from 1 to 3; with anything else there is no type to store, and
    // nothing is written.
    if (form.type < 1 || form.type > 3) return 0;
    gui_output_ctx_select(g_MainOutput);
    return gui_platform_store(&g_wizard_platform_cfg, form.type, form.enable);
}
