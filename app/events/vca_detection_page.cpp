// The smart event page: camera, type buttons, the types' sub-pages, apply.
#include "app/events/vca_detection_page.h"


#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/events/layout_keys.h"
#include "app/events/linkage_tab.h"
#include "app/events/normal_event_frame.h"
#include "app/events/vca_params.h"
#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/events/vca_sub_pages.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/channel_lists.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/slider_group.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "button_container.h"
#include "combobox.h"
#include "dc.h"
#include "draw.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Runs the smart event settings for one camera: it lets the user pick a detection type, shows that
// type's sub-page and stores the edited record through the back end. Showing the page and clicking
// a type follow the same path: check the type against the camera's ability, fetch the
// configuration, activate the sub-page, then convert the rule geometry to screen pixels. Apply
// runs the other way, from the working state and the sub-page into the record and on to the store
// call, whose result code selects the message box. The current type and camera are globals shared
// by these steps, so both must be set before the check runs. The last store's report is also
// global and feeds the memory-limit text.
int32_t g_vca_camera = -1;
HWND g_vcadetectionset_page = HWND_INVALID;
int32_t g_vca_savepicture;
// Zeroed just before a store and filled by it; gui_vcadetectionset_show_result reads it
// afterwards, so it must be shown before the next collect.
int32_t g_vca_store_report[VCA_STORE_REPORT_WORDS];

namespace {

using K = layout::vcadetectionset;

// The combo fill and the refusal check on a camera change both pass this kind, so the list and the
// check go by the same rule.
constexpr int kChanKindSmartEvents = 13;
constexpr int kPlateClass = 2;  // the hardware class that offers plate recognition

// The pictures, the sliders' six in the slider group's order.
enum { PIC_BT, PIC_BT_HI, PIC_BT_DIS, PIC_SLIDERS, PIC_COUNT = PIC_SLIDERS + SLIDER_FACES };
// The order must match the PIC_ enum entry by entry. The six from PIC_SLIDERS on are handed out as
// one run by gui_vcadetectionset_slider_faces, so nothing may be inserted between them.
const SheetPicture kPictureKeys[PIC_COUNT] = {
    K::vcaset_bt_bmp,       K::vcaset_bt_hi_bmp,        K::vcaset_bt_dis_bmp,
    K::trackbar_bmp,        K::trackbar_dis_bmp,        K::systemmanage_trackbar_scale_bmp,
    K::systemmanage_trackbar_dis_scale_bmp, K::trackbar_slider_bmp, K::trackbar_dis_slider_bmp,
};
Bitmap g_pictures[PIC_COUNT];

// The type buttons' captions, type 1 first.
const SheetKey kTypeCaptions[VCADET_TYPES] = {
    K::vca_mode_face,  K::vca_mode_vlpr,    K::vca_mode_crossline, K::vca_mode_invade,
    K::vca_mode_enter, K::vca_mode_exit,    K::vca_mode_loiter,    K::vca_mode_assemble,
    K::vca_mode_move,  K::vca_mode_park,    K::vca_mode_left,      K::vca_mode_take,
    K::vca_mode_audioexp, K::vca_mode_virtualfocus, K::vca_mode_scenechange, K::vca_mode_pir_alarm,
};

// The ability word that says the type links alarm outputs, by type (-1: always).
const int kLinkWord[VCADET_TYPES] = {5, 29, 11, 16, 4, 4, 7, 4, 4, 7, 7, 7, 9, 4, 4, -1};

// The type buttons or the type list are not in this table, because their number and places depend
// on the output and the hardware; MakeTypeButtons creates them after these rows.
const SheetCtrl kRows[] = {
    {K::base_apply, VCADET_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::camsel_title, VCADET_CAMSEL_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    gui_field(K::camsel, VCADET_CAMSEL, "combobox", ST_COMBO_LIST, EX_FRAME | EX_COMBO_CHECKLIST),
    {K::savepicture_title, VCADET_SAVEPICTURE_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    gui_field(K::savepicture, VCADET_SAVEPICTURE, "button", ST_CHECK, EX_FRAME),
    {K::vcadetectionset_prop, VCADET_SHEET, "propsheet", ST_TABS, EX_NONE},
};

// These are indices into g_pictures, the array that MakeTypeButtons passes along when it creates a
// button row.
constexpr SheetFaces kTypeFaces{PIC_BT, PIC_BT_HI, PIC_BT_DIS};

// The record starts zeroed, so if the query fills nothing in, the class reads 0 and the plate type
// is not offered.
bool PlateOffered() {
    HardDevInfo info{};
    xelto_get_hard_devinfo(&info);
    return info.board_class == kPlateClass;
}

// Types 1..8 in the first row, 9..16 in the second, each in an eighth of
// the row; without the plate button the first row's later buttons close
// up. Where an eighth is narrower than a button (the small screen) the rows
// hold as many as fit, in turn.
// The small screen's list: one row in place of four rows of buttons, its
// items the types the buttons would offer, each by its number.
const SheetCtrl kTypeList = gui_labelled_row(
    K::type_title, VCADET_TYPE_LIST_TITLE,
    gui_field(K::type_list, VCADET_TYPE_LIST, "combobox", ST_COMBO_LIST, EX_FRAME), EX_FRAME);

// Items carry the type number as their value. With the plate type left out, an item's position no
// longer equals type - 1 (type 3 is then the second item), so selection has to go by that value.
void MakeTypeList(HWND page) {
    const HWND list = gui_sheet_create_row(page, kTypeList, nullptr);
    if (!gui_window_valid(list)) return;
    const bool plate = PlateOffered();
    for (int type = 1; type <= VCADET_TYPES; type++) {
        if (type == VCADET_PLATE_TYPE && !plate) continue;
        mg_SendMessage(list, COMBOBOX_ADDITEM, static_cast<WPARAM>(type),
                       reinterpret_cast<LPARAM>(gui_res_caption(K::SECTION, kTypeCaptions[type - 1].name)));
    }
}

void MakeTypeButtons(HWND page) {
    // On a CVBS output the list replaces the buttons altogether and no button windows are created.
    if (IsCvbsOutput(g_CurOutput)) {
        MakeTypeList(page);
        return;
    }
    int x = 0, y = 0, w = 0, h = 0;
    if (!gui_res_rect(K::SECTION, K::mode.name, &x, &y, &w, &h)) return;
    const Bitmap& face = g_pictures[PIC_BT];
    const int faceW = static_cast<int>(face.bmWidth), faceH = static_cast<int>(face.bmHeight);
    // Eight fit when an eighth of the width holds a face, or when the face width is unknown, which
    // also avoids dividing by zero. With w = 800 and a face of 90, 800 / 8 = 100 gives 8 per row;
    // with w = 600, 75 is too narrow, so 600 / 90 = 6 per row. The floor of 1 covers a face wider
    // than the whole area.
    const int perRow = faceW <= 0 || w / 8 >= faceW ? 8 : std::max(1, w / faceW);
    // The row count is rounded up: 6 per row gives (16 + 5) / 6 = 3 rows. With h = 120 the pitch
    // is then 120 / 3 + 2 = 42, the 2 being the gap between rows.
    const int slot = w / perRow, rows = (VCADET_TYPES + perRow - 1) / perRow, pitch = h / rows + 2;
    const bool plate = PlateOffered();
    for (int type = 1; type <= VCADET_TYPES; type++) {
        if (type == VCADET_PLATE_TYPE && !plate) continue;
        // The small screen's caption fits the button only in the small font.
        const DWORD ex = CBTS_EX_SELOVERLAY | (perRow < 8 ? EXSTYLE_USEFONT13 : 0);
        const SheetCtrl row{K::mode, VCADET_TYPE_BUTTON + type, "containerbts", ST_TYPE_TILE, ex,
                            LOOK_PLAIN, kTypeFaces, {}, -1, true};
        const HWND button = gui_sheet_create_row(page, row, g_pictures);
        if (!gui_window_valid(button)) continue;
        // Without the plate button, types 3 to 8 move one place left, so type 3 takes place 1 and
        // type 8 place 6. Types 9 to 16 keep type - 1, so in the eight-per-row layout type 9 still
        // starts the second row at place 8.
        int place = type <= 8 ? type - 1 - (!plate && type > VCADET_PLATE_TYPE ? 1 : 0) : type - 1;
        if (perRow == 8) place = type <= 8 ? place : 8 + type - 9;
        // With eight per row the second row starts at half the height plus the gap of 2; otherwise
        // the row follows from the place, so with 6 per row place 8 lies in row 1, column 2.
        const int top = perRow == 8 ? (type <= 8 ? y : y + h / 2 + 2) : y + (place / perRow) * pitch;
        // The bar stands over the caption: the button takes its row's height.
        mg_MoveWindow(button, x + (place % perRow) * slot, top, faceW, std::max(faceH, (perRow == 8 ? h / 2 : pitch) - 2), FALSE);
        SetWindowSelectionImage(button, &g_pictures[PIC_BT_HI]);
        gui_ctrl_set_text(page, VCADET_TYPE_BUTTON + type, gui_res_caption(K::SECTION, kTypeCaptions[type - 1].name));
    }
}

// The rows come first because the property sheet is one of them and must exist before pages can be
// added to it. Each sub-page receives this page's handle as its creation data.
void gui_vcadetectionset_create_controls(HWND page) {
    gui_vca_linkage_bind();
    gui_sheet_create_rows(page);
    MakeTypeButtons(page);
    const HWND sheet = gui_sheet_ctrl(page, VCADET_SHEET);
    // Pages are added in type order, so type t sits at index t - 1. SubPage and ActivateType rely
    // on this; skipping a type here would shift the pages after it.
    for (int type = 1; type <= VCADET_TYPES; type++)
        gui_sheet_add_page(sheet, gui_vcasub_sheet(type), gui_vcasub_proc(type), static_cast<DWORD_PTR>(page));
}

// Any invalid answer from the sheet becomes HWND_INVALID, so callers need only one comparison to
// detect an absent page.
HWND SubPage(HWND page, int type) {
    const auto sub = static_cast<HWND>(
        gui_ctrl_send(page, VCADET_SHEET, PROPSHEET_GETPAGE, static_cast<WPARAM>(type - 1), 0));
    return gui_window_valid(sub) ? sub : HWND_INVALID;
}

// Shows the current type's sub-page, which loads the working copy.
void ActivateType(HWND page) {
    gui_ctrl_send(page, VCADET_SHEET, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(g_vca_detect_type - 1), 0);
}

// Converts the rule geometry from per-mille to pixels of the picture rectangle. It must run once
// after each fetch or conversion to per-mille, since a second run would scale values that are
// already pixels.
void ToScreen() {
    const Rect& r = g_vca_picture_rect;
    gui_ruleset_to_screen(r.left, r.top, r.right, r.bottom);
}

// The box is unchecked on each call, before the ability is looked at, so a check made for an
// earlier selection does not stay. It can be used only with a camera chosen, an ability record
// present and bit 0 of its flags set.
void gui_vcadetectionset_savepicture_enable(HWND page, int camera) {
    const bool offered = camera > 0 && g_device_ability && (g_device_ability->vca_flags & 1u);
    gui_ctrl_set_check(page, VCADET_SAVEPICTURE, false);
    gui_ctrl_enable(page, VCADET_SAVEPICTURE, offered);
}

// The face and line-crossing buttons' captions, written again.
void gui_vcadetectionset_mode_captions(HWND page) {
    for (int type : {1, 3}) gui_ctrl_set_text(page, VCADET_TYPE_BUTTON + type,
                                              gui_res_caption(K::SECTION, kTypeCaptions[type - 1].name));
}

// The camera and type check, then the type's record and sub-page.
int gui_vcadetectionset_select_camera(HWND page, int output) {
    gui_vcadetectionset_mode_captions(page);
    // An unsupported type still has its configuration fetched and its sub-page shown, so the page
    // is not left blank. The save-picture and geometry steps are left out, and the return code
    // tells the refresh to announce the refusal.
    if (!gui_vcadetectionset_check_type(page, g_vca_camera)) {
        gui_ruleset_fetch_cfg(output, g_vca_camera);
        ActivateType(page);
        return VCADET_NOT_SUPPORTED;
    }
    // The fetch must come before ActivateType, because the sub-page loads the working copy as it
    // is shown. Its result is kept and returned after the display steps, which run whatever it is.
    const int result = gui_ruleset_fetch_cfg(output, g_vca_camera);
    gui_vcadetectionset_savepicture_enable(page, g_vca_camera);
    ActivateType(page);
    ToScreen();
    gui_ruleset_select_type(g_vca_detect_type);
    return result;
}

// The type goes back to 1 on each show, and must do so before the refresh, which checks and
// fetches for the current type.
void gui_vcadetectionset_on_show(HWND page) {
    g_vca_detect_type = 1;
    g_vcadetectionset_page = page;
    gui_vcadetectionset_refresh(page, g_MainOutput);
    gui_vca_linkage_bind();
}

// Hidden or ended with its owner: the plate pages find no page.
void gui_vcadetectionset_on_hide(HWND) { g_vcadetectionset_page = HWND_INVALID; }

// The type is the distance from the base id: 19539 - 19536 = 3. Apply is enabled first and
// disabled again if the check fails, so moving from an unsupported type to a supported one makes
// it usable again. After the hint the sub-page is still loaded and shown.
void gui_vcadetectionset_on_type_click(HWND page, int id) {
    g_vca_detect_type = id - VCADET_TYPE_BUTTON;
    gui_ctrl_enable(page, VCADET_APPLY, true);
    if (!gui_vcadetectionset_check_type(page, g_vca_camera)) {
        gui_ctrl_enable(page, VCADET_APPLY, false);
        gui_msgbox_key("chan_not_sup", page, "commons", BOX_INFO);
    }
    gui_ruleset_fetch_cfg(g_CurOutput, g_vca_camera);
    ActivateType(page);
    ToScreen();
    if (g_vca_detect_type > 0) gui_ruleset_select_type(g_vca_detect_type);
}

// A type chosen from the small screen's list is a click on its button.
void OnTypeChosen(HWND page, int) {
    // gui_vcadetectionset_check_type itself selects the current type in the list. Ignoring a
    // choice equal to the current type keeps a notification from that selection from starting the
    // click handling over.
    const int type = gui_ctrl_selected(page, VCADET_TYPE_LIST);
    if (type >= 1 && type <= VCADET_TYPES && type != g_vca_detect_type)
        gui_vcadetectionset_on_type_click(page, VCADET_TYPE_BUTTON + type);
}

// The camera cannot be switched here: a choice between two cameras is refused.
void gui_vcadetectionset_on_camera_change(HWND page, int) {
    gui_chan_check_supported(gui_ctrl_selected(page, VCADET_CAMSEL), kChanKindSmartEvents, g_vca_camera, page,
                             VCADET_CAMSEL);
}

void OnApply(HWND page, int) { gui_vcadetectionset_apply(g_MainOutput, page); }

// Handles the notification sent by gui_vcadetectionset_refresh, then passes it on so that the
// default page handling still sees it.
LRESULT OnChanNotSup(HWND page, WPARAM wParam, LPARAM lParam) {
    gui_vcadetectionset_chan_not_sup(page);
    return DefaultPageProc(page, NORMALEVENT_CHAN_NOT_SUP, wParam, lParam);
}

// The type button entry covers a range of ids, 19537 to 19552, with one handler that works out the
// type from the id.
const SheetCommand kCommands[] = {
    {VCADET_APPLY, NOTIFY_ANY, OnApply},
    {VCADET_CAMSEL, COMBOBOX_N_SELECTED, gui_vcadetectionset_on_camera_change},
    {VCADET_TYPE_BUTTON + 1, BUTTON_N_CLICKED, gui_vcadetectionset_on_type_click, VCADET_TYPE_BUTTON + VCADET_TYPES},
    {VCADET_TYPE_LIST, COMBOBOX_N_SELECTED, OnTypeChosen},
};
const SheetMessage kMessages[] = {{NORMALEVENT_CHAN_NOT_SUP, OnChanNotSup}};

// ---- the memory-limit reports ----------------------------------------------------
constexpr size_t kListMax = 63, kLineMax = 63;

// An item is added whole or not at all, so a channel number is never cut in half. A1 to A9 take 18
// characters and A10 to A24 another 45, which fills the 63 exactly; A25 would be dropped.
void Append(std::string* list, char prefix, int number) {
    char item[8];
    std::snprintf(item, sizeof item, "%c%d", prefix, number);
    if (list->size() + std::strlen(item) <= kListMax) *list += item;
}

// A missing caption becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string Caption(const char* key) {
    const char* text = gui_res_caption_found(K::SECTION, key);
    return text ? text : "";
}

// The line begins with its own newline, so lines can be joined straight onto the closing caption.
// The limit of 63 characters includes that newline, the number and the channel list; snprintf cuts
// off the rest.
std::string Line(int number, const std::string& list, const char* key) {
    char line[kLineMax + 1];
    if (list.empty())
        std::snprintf(line, sizeof line, "\n%d.%s", number, Caption(key).c_str());
    else
        std::snprintf(line, sizeof line, "\n%d.%s %s", number, list.c_str(), Caption(key).c_str());
    return line;
}

std::string Cut(std::string text, size_t max) {
    if (text.size() > max) text.resize(max);
    return text;
}

// White, and the rule under the type buttons in grey (204, 204, 204).
void gui_vcadetectionset_erase_bk(HWND page, HDC hdc, const Rect* rect) {
    // The background goes first, because the grey rule is drawn on top of it. Without a layout
    // entry for the rule, only the background is painted.
    gui_sheet_page_paint_bk(hdc, rect, page);
    int x, y, w, h;
    if (!gui_res_rect(K::SECTION, K::divline.name, &x, &y, &w, &h)) return;
    const EraseDC erase(page, hdc, rect);
    if (!erase.hdc()) return;
    SetBrushColor(erase.hdc(), gui_look_dc_pixel(erase.hdc(), COLOR_GRID_LINE));
    FillBox(erase.hdc(), x, y, w, h);
}

}  // namespace

const SheetDef g_vcadetectionset_sheet = SheetDef(K::vcadetectionset_, SHEET_PAGE, SHEET_AT_LAYOUT)
                                             .answers_showpage()
                                             .on_erase(gui_vcadetectionset_erase_bk)
                                             .page_keys()
                                             .apply_button(VCADET_APPLY)
                                             .bitmaps(kPictureKeys, g_pictures)
                                             .load_bitmaps(gui_vcadetectionset_load_bitmaps)
                                             .rows(kRows)
                                             .rows_by_step()
                                             .commands(kCommands)
                                             .create_controls(gui_vcadetectionset_create_controls)
                                             .on_show(gui_vcadetectionset_on_show)
                                             .on_hide(gui_vcadetectionset_on_hide)
                                             .on_release(gui_vcadetectionset_on_hide)
                                             .messages(kMessages);

LRESULT gui_sheet_systemmanage_vcadetectionset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_vcadetectionset_sheet, page, message, wParam, lParam);
}

void gui_vcadetectionset_load_bitmaps(void) { gui_sheet_load_pictures(g_vcadetectionset_sheet); }

// The sub pages' sliders draw them, before the page itself may be drawn.
const Bitmap* gui_vcadetectionset_slider_faces(void) {
    gui_sheet_pictures_ready(g_vcadetectionset_sheet);
    // Points into the static picture array, so callers borrow the faces and must not free them.
    return &g_pictures[PIC_SLIDERS];
}

// Reads the ability words last loaded by gui_vcadetectionset_check_type, so the answer is current
// only after that check. Type 1 returns word 5 as it stands, not reduced to 0 or 1; type 16 has no
// word and returns 1.
int gui_vcadetectionset_type_enabled(void) {
    const int type = g_vca_detect_type;
    if (type < 1 || type > VCADET_TYPES) return 0;
    const int word = kLinkWord[type - 1];
    return word < 0 ? 1 : g_smd_event_ability.word[word];
}

// Uses the same ability record as gui_vcadetectionset_type_enabled. Except for types 13 and 16,
// each entry is the type's kLinkWord entry plus 2, for example 5 and 7 for type 1. Type 13 answers
// false because it has no enable box.
bool gui_vcadetectionset_enable_usable(int type) {
    // The enable box's ability word by type; -1: always usable, -2: no box.
    static const int kEnableWord[VCADET_TYPES] = {7, 31, 13, 18, 6, 6, 9, 6, 6, 9, 9, 9, -2, 6, 6, -1};
    if (type < 1 || type > VCADET_TYPES) return false;
    const int word = kEnableWord[type - 1];
    return word == -1 || (word >= 0 && g_smd_event_ability.word[word] != 0);
}

void gui_vcadetectionset_chan_not_sup(HWND page) {
    gui_msgbox_key("chan_not_sup", page, "commons", BOX_INFO);
    gui_ctrl_enable(page, VCADET_APPLY, false);
}

// A camera supports type t when byte t - 1 of its analysis ability is set;
// the simulated device's record is all zeros, so no camera supports any.
int gui_vcadetectionset_check_type(HWND page, int camera) {
    // All buttons are enabled and unchecked before the current one is checked, which keeps a
    // single button checked whichever was chosen before.
    for (int type = 1; type <= VCADET_TYPES; type++) {
        gui_ctrl_enable(page, VCADET_TYPE_BUTTON + type, true);
        gui_ctrl_send(page, VCADET_TYPE_BUTTON + type, BUTTON_SETCHECK, 0, 0);
    }
    gui_ctrl_send(page, VCADET_TYPE_BUTTON + g_vca_detect_type, BUTTON_SETCHECK, CBTS_SELECTED, 0);
    gui_ctrl_select(page, VCADET_TYPE_LIST, g_vca_detect_type);
    // Starting from zeros means that with no camera chosen, or nothing filled in, the type's byte
    // is 0 and the answer is unsupported.
    VcaChanAbility ability{};
    if (camera > 0) sc_get_vca_chan_abi(&ability);
    // Cleared first so that words from an earlier read cannot linger when the read fails. A
    // failure is only printed and does not change the return value, which depends on the channel
    // ability alone. Callers run this check before ActivateType, so the words are loaded by the
    // time a sub-page is shown.
    std::memset(&g_smd_event_ability, 0, sizeof g_smd_event_ability);
    if (sc_get_smd_event_abi(&g_smd_event_ability) != 0) std::printf("sc_get_smd_event_abi error!\n");
    const int type = g_vca_detect_type;
    return camera > 0 && type >= 1 && type <= VCADET_TYPES && ability.data[type - 1] != 0 ? 1 : 0;
}

void gui_vcadetectionset_refresh(HWND page, int output) {
    // The camera comes from the filled list and has to be set before
    // gui_vcadetectionset_select_camera, which checks and fetches for g_vca_camera.
    g_vca_camera = gui_chan_combo_fill(page, VCADET_CAMSEL, kChanKindSmartEvents);
    gui_ctrl_select(page, VCADET_CAMSEL, g_vca_camera);
    const int result = gui_vcadetectionset_select_camera(page, output);
    // Apply is enabled before the refusal is sent, because the handler of that message disables
    // it; in the other order an unsupported type would end up with Apply enabled.
    gui_ctrl_enable(page, VCADET_APPLY, true);
    if (result == VCADET_NOT_SUPPORTED) mg_SendNotifyMessage(page, NORMALEVENT_CHAN_NOT_SUP, 0, 0);
}

int gui_vcadetectionset_collect(HWND page, int output) {
    gui_output_ctx_select(output);
    // These saves come before the record is fetched further down, so that edits held in the
    // working state are part of what is stored.
    gui_linkage_save();
    gui_vcadetectionset_schedule_save();
    gui_ruleset_store_type();
    const int type = g_vca_detect_type;
    const HWND sub = SubPage(page, type);
    // Without a sub-page nothing is read from controls. Line and region types then fail with -1
    // below, while other types store their record as it stands.
    if (sub != HWND_INVALID) {
        gui_vcasub_read(type, sub);
        // The rule page's sliders and direction, or the audio page's boxes.
        const HWND rules = gui_vcasub_rule_page(sub);
        if (type >= 3 && type <= 13 && rules != HWND_INVALID) gui_ruleset_read_page(rules);
        // Plate recognition: the scene, picture and overlay text pages; a
        // refusal has shown its hint and stores nothing.
        if (type == 2) {
            const HWND scene = gui_vcasub_inner_page(sub, 0), picture = gui_vcasub_inner_page(sub, 3),
                       overlay = gui_vcasub_inner_page(sub, 4);
            // The tests run in order and stop at the first refusal, so later pages are not read
            // and only one hint appears. The return comes before the store call, so the back end
            // keeps its old configuration.
            if ((scene != HWND_INVALID && gui_vlpr_scene_read(scene) != 0) ||
                (picture != HWND_INVALID && gui_vlpr_pic_read(picture) != 0) ||
                (overlay != HWND_INVALID && gui_vlpr_overlay_read(overlay) != 0))
                return VCADET_READ_REFUSED;
        }
    }
    if (gui_ruleset_is_line_type(type) || gui_ruleset_is_region_type(type)) {
        // Geometry can only be converted against a rule page on show, so without one the outcome
        // is -1 and nothing is stored.
        if (sub == HWND_INVALID || gui_vcasub_rule_page(sub) == HWND_INVALID) return -1;
        // The engine holds pixels while a rule page shows: the record takes
        // per-mille, the engine gets its pixels back.
        const Rect r = g_vca_picture_rect;
        // The order matters: convert to per-mille, copy into the record, convert back. Copying
        // before the first step would store pixels, and leaving out the last would make the rule
        // page draw per-mille values as pixels.
        gui_ruleset_to_permille(r.left, r.top, r.right, r.bottom);
        // Both arrays are cleared after the conversion to per-mille, so the copy into the record
        // and the conversion back to pixels start with them at zero.
        std::memset(g_vca_line_rems, 0, sizeof g_vca_line_rems);
        std::memset(g_vca_region_rems, 0, sizeof g_vca_region_rems);
        gui_ruleset_geometry_to_record();
        ToScreen();
        mg_InvalidateRect(gui_vcasub_rule_page(sub), &g_vca_picture_rect, FALSE);
    }
    uint32_t size = 0;
    const void* record = gui_vcasub_record(type, &size);
    if (!record) return -1;
    gui_output_ctx_select(output);
    // Cleared so that channel bits left by an earlier store cannot turn up in this store's
    // memory-limit text.
    std::memset(g_vca_store_report, 0, sizeof g_vca_store_report);
    return sc_if_set_vca_cfg(type, record, size, g_vca_store_report);
}

// Success shows no box, and only then is the save-picture choice taken over; after a failure the
// old value stays. VCADET_READ_REFUSED is passed over because the refusing page has already shown
// its hint.
void gui_vcadetectionset_apply(int output, HWND page) {
    const int outcome = gui_vcadetectionset_collect(page, output);
    if (outcome == 0)
        g_vca_savepicture = gui_ctrl_checked(page, VCADET_SAVEPICTURE) ? 1 : 0;
    else if (outcome != VCADET_READ_REFUSED)
        gui_vcadetectionset_show_result(page, outcome);
}

void gui_vcadetectionset_show_result(HWND page, int code) {
    static const char* const kRuleHints[] = {"vertices_num_hint", "line_rule_hint", "regionset_poly_hint",
                                             "regionset_straight_hint"};
    // Codes 1 to 4 index the hints directly, so code 3 shows kRuleHints[2], "regionset_poly_hint".
    if (code >= 1 && code <= 4) {
        gui_msgbox_key(kRuleHints[code - 1], page, K::SECTION, BOX_INFO);
    } else if (code == VCA_RESULT_MEMORY_BY_CHANNEL || code == VCA_RESULT_MEMORY_ANALOG) {
        gui_msgbox_text(gui_vcadetectionset_memory_text(code, g_vca_store_report).c_str(), page, BOX_INFO);
    } else if (code == VCA_RESULT_PARAM) {
        gui_msgbox_key("config_param_err", page, "commons", BOX_ERROR);
    } else if (code == -1) {
        gui_msgbox_key("savefailed", page, "commons", BOX_ERROR);
    } else {
        // Any code not matched above is shown as a number. That would include 0 and
        // VCADET_READ_REFUSED, so callers must filter those out first, as
        // gui_vcadetectionset_apply does.
        gui_msgbox_fmt_int("commons", "savefailed_code", page, code);
    }
}

// The caller's array must fit the code: 96 words for the by-channel report, 32 for the analog one.
// Numbers are given only to lines that appear, so the list counts from 1 without gaps.
std::string gui_vcadetectionset_memory_text(int code, const int32_t* words) {
    const std::string close = Caption("vca_nomemory_close");
    std::string lines;
    int number = 0;
    if (code == VCA_RESULT_MEMORY_BY_CHANNEL) {
        std::string fd, mpr, smdIpc;
        for (int c = 0; c < 32; c++)
            if (words[c] & 1) Append(&fd, 'A', c + 1);
        for (int c = 0; c < 64; c++) {
            // Words 32 to 95 belong to channels D1 to D64, and one word can put its channel in
            // several lists. For example, words[34] = 5 has bits 1 and 4 set, so D3 goes into both
            // fd and mpr.
            const int32_t w = words[32 + c];
            if (w & 1) Append(&fd, 'D', c + 1);
            if (w & 4) Append(&mpr, 'D', c + 1);
            if (w & 32) Append(&smdIpc, 'D', c + 1);
        }
        // This flag is read from the first D word alone and names no channel, so its line is built
        // with an empty list.
        if (words[32] & 2) lines += Line(++number, "", "vca_nomemory_fr");
        if (!fd.empty()) lines += Line(++number, fd, "vca_nomemory_fd");
        if (!mpr.empty()) lines += Line(++number, mpr, "vca_nomemory_mpr");
        if (!smdIpc.empty()) lines += Line(++number, smdIpc, "vca_nomemory_smd_ipc");
        // Without the closing caption the whole text is empty, even if lines were collected.
        // Otherwise the caption comes first and the total is cut to 255 characters.
        return close.empty() ? std::string() : Cut(close + lines, 255);
    }
    std::string smd, scene, face;
    for (int c = 0; c < 32; c++) {
        if (words[c] & 2) Append(&smd, 'A', c + 1);
        if (words[c] & 1) Append(&scene, 'A', c + 1);
        if (words[c] & 4) Append(&face, 'A', c + 1);
    }
    std::string lineSmd, lineScene, lineFace;
    if (!smd.empty()) lineSmd = Line(++number, smd, "vca_nomemory_smd");
    if (!scene.empty()) lineScene = Line(++number, scene, "vca_nomemory_scene");
    if (!face.empty()) lineFace = Line(++number, face, "vca_nomemory_face");
    std::printf("szsmd=%s\nszscene=%s\nszFace=%s\n\n", lineSmd.c_str(), lineScene.c_str(), lineFace.c_str());
    // Here a missing closing caption leaves the lines in place, and the limit is 511 characters
    // instead of 255.
    return Cut(close + lineSmd + lineScene + lineFace, 511);
}
