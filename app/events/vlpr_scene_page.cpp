// The plate scene page: the lanes of the current scene drawn over the live
// picture (the rule engine's), the lane count, the province, the scene's
// number and name.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/events/layout_keys.h"
#include "app/events/vca_rule_page.h"
#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "combobox.h"
#include "edit.h"
#include "static.h"
#include "window.h"
#include "window_show_move.h"
#include "paint.h"
#include "window_attributes.h"

// Edits the lane count, province and name of one plate scene through g_scene_edit, a scratch copy
// of its record. Showing the page loads the copy, and gui_vlpr_scene_read writes it back, so the
// record in g_vca_vlpr_cfg keeps its old values until then. g_vca_plate_scene picks the scene and
// is range-checked before it indexes the records. The number held here is the lane count last
// shown, which OnLanes compares with a new choice before it replaces the drawn lanes with default
// ones.
int32_t g_vlpr_lanes_shown;

namespace {

using K = layout::ruleset;

constexpr DWORD kSceneNoStyle = ST_SECTION_TITLE & ~SS_VCENTER;

// The rows in their order; the province's two are left out without provinces.
const SheetCtrl kRows[] = {
    {K::lanenum_title, VLPR_LANENUM_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::lanenum, VLPR_LANENUM, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::province_title, VLPR_PROVINCE_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::province, VLPR_PROVINCE, "combobox", ST_COMBO_LIST, EX_FRAME},
    {K::scene_no_title, VLPR_SCENE_NO_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    gui_field(K::scene_no, VLPR_SCENE_NO, "static", kSceneNoStyle, EX_NONE),
    {K::scene_name_title, VLPR_SCENE_NAME_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::scene_name, VLPR_SCENE_NAME, "sledit", ST_EDIT, EX_NONE},
};

// Row order is the order in the box; the number is what the scene record stores. The two are
// unrelated: the third row stores 26.
const OptionRow kProvinces[] = {
    {"area_all", 0},        {"area_aomen", 1},     {"area_sichuan", 26},   {"area_hubei", 13},
    {"area_gansu", 5},      {"area_guangxi", 7},   {"area_guizhou", 8},    {"area_jiangxi", 17},
    {"area_xianggang", 30}, {"area_heilongjiang", 12}, {"area_shanghai", 25}, {"area_beijing", 2},
    {"area_hebei", 10},     {"area_jilin", 15},    {"area_shaanxi", 24},   {"area_tianjin", 28},
    {"area_liaoning", 18},  {"area_shandong", 22}, {"area_neimenggu", 19}, {"area_fujian", 4},
    {"area_ningxia", 20},   {"area_hainan", 9},    {"area_qinghai", 21},   {"area_jiangsu", 16},
    {"area_shanxi", 23},    {"area_taiwan", 27},   {"area_anhui", 34},     {"area_hunan", 14},
    {"area_xinjiang", 31},  {"area_chongqing", 3}, {"area_guangdong", 6},  {"area_yunnan", 32},
    {"area_henan", 11},     {"area_xizang", 29},   {"area_zhejiang", 33},
};
static_assert(sizeof kProvinces / sizeof kProvinces[0] == 35, "35 provinces");

// The words as this page uses them: 0 allows a name, 1 hides all the fields, 2 holds the scene
// count in its low byte, 3 and 4 are the lowest and highest lane count.
int Word(int i) { return g_smd_event_ability.word[i]; }

// The lane counts the device offers, "%d" each with its value.
void FillLanes(HWND, HWND combo) {
    // Both ends count, so 1 and 4 give four items. A highest below the lowest gives none, and a
    // huge range stops after 256.
    for (int n = Word(3); n <= Word(4) && n - Word(3) < 256; ++n) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", n);
        // The count goes in as the item's value, because OnLanes takes the selection as a lane
        // count and not as a row index.
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
    }
}

// The provinces but "all", in table order, each with its value.
void FillProvinces(HWND, HWND combo) {
    for (const OptionRow& row : kProvinces) {
        if (row.value == 0) continue;
        const char* caption = gui_res_caption_found("typecfg", row.key);
        // A province without a caption in the resources is left out of the box.
        if (!caption) continue;
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value), reinterpret_cast<LPARAM>(caption));
    }
}

// The current scene as the page edits it; the reader puts it back.
VlprSceneRecord g_scene_edit;

// Returns -1 and leaves the copy untouched when no valid scene is current.
int ReadScene(VlprSceneRecord* edit) {
    if (g_vca_plate_scene < 0 || g_vca_plate_scene >= VLPR_SCENES) return -1;
    *edit = g_vca_vlpr_cfg.scenes[g_vca_plate_scene];
    return 0;
}

// The scene number has no binding because it comes from the index; gui_vlpr_scene_show writes it.
const SheetBinding kFields[] = {
    {VLPR_LANENUM, SHEET_FIELD(VlprSceneRecord, lanes), SHOW_ITEM_VALUE, {}, K::lanenum_title, SheetOptions(FillLanes)},
    {VLPR_PROVINCE, SHEET_FIELD(VlprSceneRecord, province), SHOW_ITEM_VALUE, {}, K::province_title,
     SheetOptions(FillProvinces)},
    {VLPR_SCENE_NAME, SHEET_FIELD(VlprSceneRecord, name), SHOW_TEXT, {}, K::scene_name_title},
};

// A new lane count lays the scene out afresh.
void OnLanes(HWND page, int id) {
    // A selection made while the form loads is not the user's; acting on it would replace the
    // scene's lanes with default ones.
    if (gui_sheet_loading(page)) return;
    const int lanes = gui_ctrl_selected(page, id);
    // A negative value means no usable choice. Picking the count already shown keeps the lanes as
    // they are drawn.
    if (lanes < 0 || lanes == g_vlpr_lanes_shown) return;
    g_vlpr_lanes_shown = lanes;
    gui_ruleset_plate_default_lanes(static_cast<uint8_t>(lanes));
    mg_InvalidateRect(page, &g_vca_picture_rect, FALSE);
}

const SheetCommand kCommands[] = {{VLPR_LANENUM, COMBOBOX_N_SELECTED, OnLanes}};

const SheetMessage kMessages[] = {{MSG_AUTOREPEAT, gui_vca_rule_page_autorepeat},
                                  {MSG_NCLBUTTONUP, gui_vca_rule_page_nc_release}};

// Keeps the size and the left edge: a control with its top at 200 and a dy of 30 ends at 170. A
// control that was not created is skipped.
void MoveUp(HWND page, int id, int dy) {
    const HWND c = gui_sheet_ctrl(page, id);
    if (!gui_window_valid(c)) return;
    Rect r{};
    mg_GetWindowRect(c, &r);  // in the page's client coordinates
    mg_MoveWindow(c, r.left, r.top - dy, r.right - r.left, r.bottom - r.top, FALSE);
}

}  // namespace

// The rows are left to gui_vlpr_scene_create, since the device decides which exist. Painting,
// pointer input, showing and hiding go to the rule page's handlers, which draw and edit the lanes.
const SheetDef g_vlpr_scene_sheet = SheetDef(K::vlpr_scene_page, SHEET_PAGE, SHEET_AT_LAYOUT)
                                        .answers_showpage()
                                        .painted(BACK_PAGE)
                                        .page_keys()
                                        .rows(kRows)
                                        .rows_by_step()
                                        .commands(kCommands)
                                        .bindings(kFields)
                                        .form_record<ReadScene>(&g_scene_edit)
                                        .create_controls(gui_vlpr_scene_create)
                                        .on_show(gui_vca_rule_page_show)
                                        .on_hide(gui_vca_rule_page_hide)
                                        .on_paint(gui_vca_rule_page_paint)
                                        .on_pointer(gui_vca_rule_page_pointer)
                                        .messages(kMessages);

void gui_vlpr_scene_create(HWND page) {
    const bool provinces = gui_plate_province_enabled() != 0;
    for (const SheetCtrl& row : kRows) {
        if (!provinces && (row.id == VLPR_PROVINCE || row.id == VLPR_PROVINCE_TITLE)) continue;
        gui_sheet_create_row(page, row, nullptr);
    }
    if (provinces) return;
    // The scene's number and name stand where the province would.
    int x = 0, y = 0, w = 0, h = 0;
    // Of the rectangle only the height is used, as the distance to move up.
    gui_res_rect("ruleset", "province", &x, &y, &w, &h);
    for (int id : {VLPR_SCENE_NO, VLPR_SCENE_NO_TITLE, VLPR_SCENE_NAME, VLPR_SCENE_NAME_TITLE}) MoveUp(page, id, h);
}

LRESULT gui_vlpr_scene_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_vlpr_scene_sheet, page, message, wParam, lParam);
}

void gui_vlpr_scene_show(HWND page) {
    if (g_vca_plate_scene < 0 || g_vca_plate_scene >= VLPR_SCENES) return;
    gui_sheet_load_form(g_vlpr_scene_sheet, page);
    // Must follow the load, which refreshes g_scene_edit; taken earlier, it would be the count of
    // the scene shown before.
    g_vlpr_lanes_shown = g_scene_edit.lanes;
    char text[160];
    // Scenes count from 0 in the code and from 1 on the screen.
    std::snprintf(text, sizeof text, "%s %d", gui_res_caption("ruleset", "vlpr_scene_hint"), g_vca_plate_scene + 1);
    gui_ctrl_set_text(page, VLPR_SCENE_NO, text);
    const bool simple = Word(1) != 0;
    gui_show_labeled_ctrl(!simple, page, VLPR_LANENUM);
    gui_show_labeled_ctrl(!simple, page, VLPR_PROVINCE);
    // The number and name need word 0 set and word 1 clear; the lane count and province above need
    // just word 1 clear.
    const bool named = Word(0) != 0 && !simple;
    gui_show_labeled_ctrl(named, page, VLPR_SCENE_NO);
    gui_show_labeled_ctrl(named, page, VLPR_SCENE_NAME);
}

int gui_vlpr_scene_read(HWND page) {
    if (g_vca_plate_scene < 0 || g_vca_plate_scene >= VLPR_SCENES) return -1;
    // A failed store returns before the configuration is touched, so no half-edited scene gets in.
    if (gui_sheet_store(g_vlpr_scene_sheet, page, &g_scene_edit) != 0) return -1;
    VlprSceneRecord& scene = g_vca_vlpr_cfg.scenes[g_vca_plate_scene];
    // The fields are copied one by one because the name and the province each depend on what the
    // device supports. The name is copied as a whole buffer.
    if (Word(0) != 0) std::memcpy(scene.name, g_scene_edit.name, sizeof scene.name);
    scene.lanes = g_scene_edit.lanes;
    if (gui_plate_province_enabled()) {
        // Every scene the device counts shares the province; the scene
        // being edited takes it in any case.
        int scenes = Word(2) & 0xFF;
        // The count comes from the device, so it is capped to keep the loop inside the scenes
        // array. With a count of 0 the loop does nothing and just the edited scene gets the
        // province.
        if (scenes > VLPR_SCENES) scenes = VLPR_SCENES;
        for (int i = 0; i < scenes; ++i) g_vca_vlpr_cfg.scenes[i].province = g_scene_edit.province;
        scene.province = g_scene_edit.province;
    }
    return 0;
}
