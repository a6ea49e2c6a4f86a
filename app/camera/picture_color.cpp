// The colour and exposure sections of the picture settings page: the
// colour mode, the six picture sliders, defog, rotate and mirror of the
// set being edited; the shutter.
#include <strings.h>

#include <cstring>

#include "app/camera/layout_keys.h"
#include "app/camera/picture_page.h"
#include "app/camera/picture_sections.h"
#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/widgets/slider_group.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::cameraset_displayset;

// Runs the colour and the exposure section of the picture page, each as a sheet of its own over
// the shared g_displayset_record. A refresh carries the camera's abilities and the record into the
// controls; a user's change goes the other way, into the record, and arms Apply. The colour
// section edits one of two sets, and g_image_set is asked at each use, so the set can change while
// the window stays. Handlers ignore notifications that arrive while the sheet is loading, or
// filling the controls would count as editing. Exposure is kept in microseconds and translated to
// and from list rows by the two lookup functions at the end.
const SheetPicture kSliderKeys[] = {K::cameraset_trackbar_bmp,       K::cameraset_trackbar_dis_bmp,
                                    K::cameraset_trackbar_scale_bmp, K::cameraset_trackbar_dis_scale_bmp,
                                    K::cameraset_trackbar_slider_bmp, K::cameraset_trackbar_dis_slider_bmp};
// One set of pictures serves all the sliders. kColorSheet ties it to kSliderKeys, so the order of
// the keys there has to agree with the indexes in kFaces.
Bitmap g_slider_faces[SLIDER_FACES];
constexpr SheetFaces kFaces{SLIDER_FACE_BODY, SLIDER_FACE_SCALE, SLIDER_FACE_THUMB};
// Until the camera's range is known a slider holds any byte as it is.
constexpr SheetRange kAnyByte{0, 255};

// The value 255 sets the custom row apart: FillColorModes tests for it to tell the camera's own
// mode from the presets.
const OptionRow kColorModes[] = {{"standard", 0}, {"indoor", 1}, {"night", 2}, {"outdoor", 3}, {"custom", 255}};
// The record holds these values, not row numbers: a turn of 90 is stored as 2 and one of 270 as 8.
const OptionRow kRotations[] = {
    {"corridor_type_off", 1}, {"corridor_type_90", 2}, {"corridor_type_180", 4}, {"corridor_type_270", 8}};
const OptionRow kMirrors[] = {
    {"mirror_type_off", 1}, {"mirror_type_leftright", 2}, {"mirror_type_updown", 4}, {"mirror_type_center", 8}};
const OptionRow kDefogModes[] = {{"defog_off", 0}, {"defog_on", 1}};
// Runs in step with kExposureUsec: the row number in the list is the index into both tables, so a
// row has to be added or moved in both.
const char* const kExposureTexts[EXPOSURE_ROWS] = {"1",     "1/3",   "1/6",    "1/12",    "1/25",   "1/50",
                                                   "1/120", "1/150", "1/200",  "1/250",   "1/500",  "1/750",
                                                   "1/1000", "1/2000", "1/4000", "1/10000", "1/100000"};
// A table and not a calculation, as some entries are not the exact fraction: the row "1/3" stands
// for 320000, and 1/150 is rounded to 6667. gui_exposure_time_index looks for an exact match, so
// changing a number here makes records that hold the old one fall back to row 0.
const int32_t kExposureUsec[EXPOSURE_ROWS] = {1000000, 320000, 160000, 80000, 40000, 20000, 10000, 6667, 5000,
                                              4000,    2000,   1333,   1000,  500,   250,   100,   10};

// A slider of the colour section: its keys, the ability entry that offers
// it and its byte in the set.
struct Slider {
    // The trackbar's own id and the base for its companions: caption, number and range captions
    // sit at fixed offsets from it.
    int id;
    SheetKey key, caption, spin;
    // Index into g_image_ability.param, which gives both whether the slider is offered and its
    // range.
    int ability;
};
// The order is that of the screen from top to bottom, and LayOut depends on it when it adds up the
// hidden rows. OnSliderRow takes the first six as the plain sliders, so defog has to stay last.
const Slider kSliders[] = {
    {COLOR_BRIGHTNESS, K::brightness, K::brightness_static, K::brightness_spin, IMAGE_BRIGHTNESS},
    {COLOR_CONTRAST, K::contrast, K::contrast_static, K::contrast_spin, IMAGE_CONTRAST},
    {COLOR_SATURATION, K::saturation, K::saturation_static, K::saturation_spin, IMAGE_SATURATION},
    {COLOR_HUE, K::hue, K::hue_static, K::hue_spin, IMAGE_HUE},
    {COLOR_SHARPNESS, K::sharpness, K::sharpness_static, K::sharpness_spin, IMAGE_SHARPNESS},
    {COLOR_DENOISING, K::denoising, K::denoising_static, K::denoising_spin, IMAGE_DENOISING},
    {COLOR_DEFOG, K::defogging, K::defogging_static, K::defogging_spin, IMAGE_DEFOG},
};

#define CAPTION(key, id) {K::key, id, "static", ST_TEXT, EX_FRAME}
#define LIST(key, id) gui_field(K::key, id, "combobox", ST_COMBO_LIST, EX_FRAME)
// Expands to three table rows. SLIDER(hue, COLOR_HUE) gives the caption hue_static, the trackbar
// hue at COLOR_HUE itself and the number hue_spin at COLOR_HUE + SLIDER_VALUE. The key names are
// pasted together, so the layout must have all three.
#define SLIDER(key, id)                                                                                       \
    CAPTION(key##_static, (id) + SLIDER_CAPTION),                                                             \
        {K::key, id, "trackbar", ST_SLIDER, EX_FRAMED, LOOK_PLAIN, kFaces, kAnyByte, -1, true},               \
        gui_field(K::key##_spin, (id) + SLIDER_VALUE, "static", ST_LABEL_BORDERED, EX_FRAME)
const SheetCtrl kColorRows[] = {
    CAPTION(colormode_static, COLOR_MODE_TITLE), LIST(colormode, COLOR_MODE),
    SLIDER(brightness, COLOR_BRIGHTNESS), SLIDER(contrast, COLOR_CONTRAST), SLIDER(saturation, COLOR_SATURATION),
    SLIDER(hue, COLOR_HUE), SLIDER(sharpness, COLOR_SHARPNESS), SLIDER(denoising, COLOR_DENOISING),
    CAPTION(defogging_mode_static, COLOR_DEFOG_MODE_TITLE), LIST(defogging_mode, COLOR_DEFOG_MODE),
    SLIDER(defogging, COLOR_DEFOG),
    CAPTION(rotate_static, COLOR_ROTATE_TITLE), LIST(rotate, COLOR_ROTATE),
    CAPTION(mirror_static, COLOR_MIRROR_TITLE), LIST(mirror, COLOR_MIRROR),
};
// The two edits use the list's own rectangle, so they would lie on top of it if shown; the refresh
// hides them.
const SheetCtrl kExposureRows[] = {
    CAPTION(exposure_time_static, EXPOSURE_TIME_TITLE),
    gui_field(K::exposure_time, EXPOSURE_TIME, "combobox", ST_COMBO_LIST, EX_FRAME_SIDES),
    {K::exposure_time, EXPOSURE_EDIT_1, "sledit", ST_EDIT_HIDDEN, EX_FRAME_SIDES},
    {K::exposure_time, EXPOSURE_EDIT_2, "sledit", ST_EDIT_HIDDEN, EX_FRAME_SIDES},
};
#undef CAPTION
#undef LIST
#undef SLIDER

// ---- the lists --------------------------------------------------------------------------

void Add(HWND combo, int value, const char* text) {
    mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(text));
}

// A camera takes only its own colour mode; without a camera the presets.
void FillColorModes(HWND, HWND combo) {
    // Channels count from 1, so 0 or a number past the last one means that no camera is chosen.
    const bool camera = g_displayset_channel >= 1 && g_displayset_channel <= DISPLAYSET_CHANNELS;
    for (const OptionRow& row : kColorModes) {
        // Lets through the row with 255 when there is a camera and the other four when there is
        // none. With a camera, the value 2 gives false against true and is skipped.
        if ((row.value == 255) != camera) continue;
        // A row whose caption the resources lack is left out of the list.
        if (const char* caption = gui_res_caption_found(OPTION_CAPTION_SECTION, row.key)) Add(combo, row.value, caption);
    }
}

// The camera's own rows of a table, or all of them when it does not say.
void FillOffered(HWND combo, const OptionRow (&table)[4], int (*call)(OptionListEntry*)) {
    OptionListEntry list[OPTION_LIST_LONG] = {};
    // The call takes only the list, so the output it is to answer for is selected first.
    gui_output_ctx_select(g_CurOutput);
    if (call(list) != 0) {
        for (const OptionRow& row : table)
            if (const char* caption = gui_res_caption_found(OPTION_CAPTION_SECTION, row.key)) Add(combo, row.value, caption);
        return;
    }
    for (const OptionListEntry& e : list) {
        // -1 marks an unused entry; later ones are still looked at.
        if (e.value == -1) continue;
        char caption[128];
        // The 4 is the length of the table, which the parameter's type fixes: an array of another
        // size would not compile.
        gui_option_caption(table, 4, OPTION_CAPTION_SECTION, e.value, caption, sizeof caption);
        Add(combo, e.value, caption);
    }
}
void FillRotations(HWND, HWND combo) {
    // With no camera chosen nothing is added to the rotation list. The mirror list has no such
    // condition and always asks.
    if (g_displayset_channel >= 1 && g_displayset_channel <= DISPLAYSET_CHANNELS)
        FillOffered(combo, kRotations, sc_get_image_option_list);
}
void FillMirrors(HWND, HWND combo) { FillOffered(combo, kMirrors, sc_get_mirror_option_list); }

// ---- the set being edited -----------------------------------------------------------------
// The bound fields of set S: its colour and enhancement bytes, and the
// rotation and mirror the sets share.
template <int S>
constexpr SheetField Color(size_t member) {
    // Start of the sets, plus S whole sets, plus the member's place in its set. For S = 1,
    // contrast therefore lies one sizeof(ImageColorSet) past the contrast of set 0. The fields are
    // single bytes.
    return {static_cast<uint32_t>(offsetof(CameraChannelConfig, color_sets) + S * sizeof(ImageColorSet) + member), 1,
            FIELD_U8};
}
template <int S>
constexpr SheetField Enhance(size_t member) {
    return {static_cast<uint32_t>(offsetof(CameraChannelConfig, enhance_sets) + S * sizeof(ImageEnhanceSet) + member),
            1, FIELD_U8};
}
// The set number is a template argument, so the offsets are constants and each set needs a table
// of its own. Sliders are bound by position and lists by the value of the chosen item. Rotation
// and mirror have the same offset in both tables, so a change made in one set shows in the other.
#define SET_FIELDS(S)                                                                                           \
    {COLOR_MODE, Enhance<S>(offsetof(ImageEnhanceSet, color_mode)), SHOW_ITEM_VALUE, {}, {}, FillColorModes},   \
        {COLOR_BRIGHTNESS, Color<S>(offsetof(ImageColorSet, brightness)), SHOW_POSITION},                      \
        {COLOR_CONTRAST, Color<S>(offsetof(ImageColorSet, contrast)), SHOW_POSITION},                          \
        {COLOR_SATURATION, Color<S>(offsetof(ImageColorSet, saturation)), SHOW_POSITION},                      \
        {COLOR_HUE, Color<S>(offsetof(ImageColorSet, hue)), SHOW_POSITION},                                    \
        {COLOR_SHARPNESS, Enhance<S>(offsetof(ImageEnhanceSet, sharpness)), SHOW_POSITION},                    \
        {COLOR_DENOISING, Enhance<S>(offsetof(ImageEnhanceSet, denoising)), SHOW_POSITION},                    \
        {COLOR_DEFOG_MODE, Enhance<S>(offsetof(ImageEnhanceSet, defog_mode)), SHOW_ITEM_VALUE, {}, {},         \
         SheetOptions(kDefogModes, K::SECTION)},                                                               \
        {COLOR_DEFOG, Enhance<S>(offsetof(ImageEnhanceSet, defog_level)), SHOW_POSITION},                      \
        {COLOR_ROTATE, SHEET_FIELD(CameraChannelConfig, rotate), SHOW_ITEM_VALUE, {}, {}, FillRotations},      \
        {COLOR_MIRROR, SHEET_FIELD(CameraChannelConfig, mirror), SHOW_ITEM_VALUE, {}, {}, FillMirrors}
const SheetBinding kSet0[] = {SET_FIELDS(0)};
const SheetBinding kSet1[] = {SET_FIELDS(1)};
#undef SET_FIELDS
// These definitions carry only the bindings and are used to load and store. The window itself runs
// on kColorSheet, which has none, so changing sets needs no new controls.
const SheetDef kSetDefs[] = {
    SheetDef(K::tab_color, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kSet0, &g_displayset_record),
    SheetDef(K::tab_color, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kSet1, &g_displayset_record),
};
// Anything but 1 counts as set 0. ColorSet and EnhanceSet use the same test, and the three must
// agree, or a handler would store in one set and read from the other.
const SheetDef& SetDef() { return kSetDefs[g_image_set == 1 ? 1 : 0]; }
ImageColorSet& ColorSet() { return g_displayset_record.color_sets[g_image_set == 1 ? 1 : 0]; }
ImageEnhanceSet& EnhanceSet() { return g_displayset_record.enhance_sets[g_image_set == 1 ? 1 : 0]; }

bool Supported(int ability) { return g_image_ability.param[ability].supported == 1; }
int Position(HWND section, int id) { return static_cast<int>(gui_ctrl_send(section, id, TRACKBAR_GETPOS, 0, 0)); }

void EnableDefogLevel(HWND section, bool on) {
    gui_slider_enable_group(COLOR_DEFOG, section, on);
    gui_ctrl_enable(section, COLOR_DEFOG + SLIDER_VALUE, on);
}

// The set's values into the sliders and their numbers.
void ShowValues(HWND section) {
    // The numbers are read from the sliders after the load, not from the record. A stored 120 on a
    // slider limited to 100 shows as 100, while the record keeps 120 until that slider is moved.
    gui_sheet_load(SetDef(), section, &g_displayset_record);
    for (const Slider& s : kSliders)
        if (Supported(s.ability)) gui_ctrl_set_int_text(section, s.id + SLIDER_VALUE, Position(section, s.id));
    // The level can be used only while the set's defog mode is 1.
    if (Supported(IMAGE_DEFOG)) EnableDefogLevel(section, EnhanceSet().defog_mode == 1);
}

// Puts a control d pixels above its place in the layout and shows or hides it. The start is the
// layout's y and not the present one, so repeated calls do not add up: y 200 with d 40 gives 160
// each time.
void Place(HWND section, int id, SheetKey key, int d, bool shown) {
    const HWND control = gui_sheet_ctrl(section, id);
    if (!gui_window_valid(control)) return;
    int x = 0, y = 0;
    gui_res_rect(key.section, key.name, &x, &y, nullptr, nullptr);
    Rect r{};
    mg_GetWindowRect(control, &r);
    // Only the vertical place changes. The left edge is taken from the window, which keeps the
    // numbers where CreateColor moved them.
    if (r.top != y - d) mg_MoveWindow(control, r.left, y - d, r.right - r.left, r.bottom - r.top, TRUE);
    mg_ShowWindow(control, shown ? MG_SW_SHOW : MG_SW_HIDE);
}
int Height(SheetKey key) {
    int h = 0;
    gui_res_rect(key.section, key.name, nullptr, nullptr, nullptr, &h);
    return h;
}

void PlaceSlider(HWND section, const Slider& s, int d, bool shown) {
    Place(section, s.id + SLIDER_CAPTION, s.caption, d, shown);
    // Offset 0 is the trackbar itself. The minimum and maximum captions have no layout key of
    // their own and follow the trackbar's.
    for (int offset : {0, static_cast<int>(SLIDER_MIN_CAPTION), static_cast<int>(SLIDER_MAX_CAPTION)}) Place(section, s.id + offset, s.key, d, shown);
    Place(section, s.id + SLIDER_VALUE, s.spin, d, shown);
}

// The gap between two colour rows, as the screen's layout stands them.
int RowGap() {
    // Distance from the bottom of the colour mode row to the top of brightness: with y 10 and
    // height 30 against y 50, the gap is 10.
    int y0 = 0, h0 = 0, y1 = 0;
    gui_res_rect(K::colormode.section, K::colormode.name, nullptr, &y0, nullptr, &h0);
    gui_res_rect(K::brightness.section, K::brightness.name, nullptr, &y1, nullptr, nullptr);
    return y1 - y0 - h0;
}

// Rows the camera does not offer are hidden and the rows below move up.
void LayOut(HWND section) {
    const int kRowGap = RowGap();
    // The height of the hidden rows so far, by which each later row moves up. If hue is hidden,
    // with a height of 30 and a gap of 10, sharpness and the rows below it rise by 40, while
    // saturation stays. Shown rows are placed too, so those moved or hidden for an earlier camera
    // come back.
    int d = 0;
    for (const Slider& s : kSliders) {
        if (s.id == COLOR_DEFOG) {
            const bool defog = Supported(IMAGE_DEFOG);
            Place(section, COLOR_DEFOG_MODE_TITLE, K::defogging_mode_static, d, defog);
            Place(section, COLOR_DEFOG_MODE, K::defogging_mode, d, defog);
            PlaceSlider(section, s, d, defog);
            // Defog takes up two rows, the mode list and the level, and both hang on one ability,
            // so hiding it frees two heights and two gaps.
            if (!defog) d += Height(K::defogging_mode) + kRowGap + Height(K::defogging) + kRowGap;
            continue;
        }
        const bool shown = Supported(s.ability);
        PlaceSlider(section, s, d, shown);
        if (!shown) d += Height(s.key) + kRowGap;
    }
    const bool rotate = g_image_ability.rotate_supported == 1;
    Place(section, COLOR_ROTATE_TITLE, K::rotate_static, d, rotate);
    Place(section, COLOR_ROTATE, K::rotate, d, rotate);
    if (!rotate) d += Height(K::rotate) + kRowGap;
    const bool mirror = g_image_ability.mirror_supported == 1;
    Place(section, COLOR_MIRROR_TITLE, K::mirror_static, d, mirror);
    Place(section, COLOR_MIRROR, K::mirror, d, mirror);
    if (!mirror) d += Height(K::mirror) + kRowGap;
    // The whole height saved, left for the page. It has to be set before the refresh calls
    // gui_displayset_layout_round.
    g_color_collapse = d;
}

// Handles only the trackbar rows: each gets its range captions, and the number beside it moves to
// the x position that call returns. The number's window must exist by then, as it is looked up
// here.
void CreateColor(HWND section) {
    for (const SheetCtrl& row : kColorRows) {
        if (row.cls == nullptr || std::strcmp(row.cls, "trackbar") != 0) continue;
        const int x = gui_slider_create_range_captions(section, row, g_slider_faces);
        const HWND value = gui_sheet_ctrl(section, row.id + SLIDER_VALUE);
        // Without an x position or a number window there is nothing to shift, and the number stays
        // where the layout put it.
        if (!x || !gui_window_valid(value)) continue;
        Rect r{};
        mg_GetWindowRect(value, &r);
        mg_MoveWindow(value, x, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
}

// ---- changes --------------------------------------------------------------------------------

// A control's notification stores its own field of the set, not its
// neighbours': a value the camera's range clamps on a slider stays as
// stored until that slider is moved.
void Store(HWND section, int id) {
    gui_sheet_store_field(SetDef(), section, id, &g_displayset_record);
    gui_displayset_arm_apply(section);
}

LRESULT OnSlider(HWND section, const SheetCmd& cmd) {
    // Besides notifications during a load, the plain change code is dropped here; the number
    // follows the remaining codes.
    if (cmd.code == TRACKBAR_N_CHANGED || gui_sheet_loading(section)) return 0;
    gui_ctrl_set_int_text(section, cmd.id + SLIDER_VALUE, Position(section, cmd.id));
    // The record is written when the slider is let go or stepped, not for the positions it passes
    // during a drag.
    if (cmd.code == TRACKBAR_N_RELEASED || cmd.code == TRACKBAR_N_STEPPED) Store(section, cmd.id);
    return 0;
}

// A number edited in a value field goes onto its slider and into the set.
LRESULT OnValueField(HWND section, const SheetCmd& cmd) {
    if (!gui_slider_value_edited(cmd.code) || gui_sheet_loading(section)) return 0;
    const int slider = cmd.id - SLIDER_VALUE;
    // The number is written back as the slider reports it, so the field and the slider agree after
    // the edit.
    gui_ctrl_set_int_text(section, cmd.id, gui_slider_value_read_back(section, slider));
    // Stored under the slider's id, since the binding tables list the sliders and not their number
    // fields.
    Store(section, slider);
    return 0;
}

// A new colour mode starts the set's six values from 0.
void OnColorMode(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    // Stored before ShowValues, which loads the whole set from the record and would otherwise put
    // the old mode back into the list.
    gui_sheet_store_field(SetDef(), section, COLOR_MODE, &g_displayset_record);
    ImageColorSet& c = ColorSet();
    ImageEnhanceSet& e = EnhanceSet();
    // Only these four and the two below are cleared; the set's defog mode and level, the rotation
    // and the mirror stay.
    c.brightness = c.contrast = c.hue = c.saturation = 0;
    e.sharpness = e.denoising = 0;
    ShowValues(section);
    gui_displayset_arm_apply(section);
}

void OnDefogMode(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    // Has to come before the mode is read on the next line, which takes it from the record and not
    // from the list.
    Store(section, COLOR_DEFOG_MODE);
    const bool on = EnhanceSet().defog_mode == 1;
    EnableDefogLevel(section, on);
    // Switching defog off leaves the stored level alone, so switching it on again brings the same
    // level back.
    if (!on) return;
    gui_ctrl_send(section, COLOR_DEFOG, TRACKBAR_SETPOS, EnhanceSet().defog_level, 0);
    gui_ctrl_set_int_text(section, COLOR_DEFOG + SLIDER_VALUE, EnhanceSet().defog_level);
}

void OnChoice(HWND section, int id) {
    if (!gui_sheet_loading(section)) Store(section, id);
}

// The wheel over a slider row is the slider's, not the page's: over the
// slider it steps the slider, elsewhere on the row it does nothing.
bool OnSliderRow(int x, int y) {
    // Tests a point against a layout rectangle moved down by that many of its own heights. The
    // right and bottom edges are outside: x 10 with width 50 covers 10 to 59. A key the layout
    // lacks never matches.
    const auto inside = [x, y](SheetKey key, int down) {
        int kx = 0, ky = 0, kw = 0, kh = 0;
        if (!gui_res_rect(key.section, key.name, &kx, &ky, &kw, &kh)) return false;
        ky += down * kh;
        return x >= kx && x < kx + kw && y >= ky && y < ky + kh;
    };
    for (int i = 0; i < 6; i++)
        if (inside(kSliders[i].key, 0) || inside(kSliders[i].spin, 0)) return true;
    // Defog is tested one height lower than its key says: y 300 with height 30 is matched from 330
    // to 359.
    return inside(K::defogging, 1) || inside(K::defogging_spin, 1);
}
// Whether a shown drop-down box lies at x, y: the rotate box stands in the
// band under the last slider row and takes the wheel itself.
bool BoxAt(HWND section, int x, int y) {
    for (HWND c = GetNextChild(section, 0); gui_window_valid(c); c = GetNextChild(section, c)) {
        // Hidden boxes are passed over, and the class name is compared without regard to case.
        if (!mg_IsWindowVisible(c) || strcasecmp(mg_GetClassName(c), "combobox") != 0) continue;
        Rect r{};
        mg_GetWindowRect(c, &r);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}
// Tries three receivers in turn: a slider that takes the wheel, then the slider rows, where the
// message is swallowed, and last the page's default handling, which gets the rest.
LRESULT OnWheel(HWND section, UINT message, WPARAM wParam, LPARAM lParam) {
    for (const Slider& slider : kSliders)
        if (gui_ctrl_take_wheel(section, slider.id, message, wParam, lParam)) return 0;
    // The position is packed into lParam, x in the low 16 bits and y in the high ones. The cast to
    // a signed type keeps negative positions: 0xFFF6 becomes -10 and not 65526.
    const int x = static_cast<int16_t>(lParam & 0xFFFF), y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    if (OnSliderRow(x, y) && !BoxAt(section, x, y)) return 0;
    return DefaultPageProc(section, message, wParam, lParam);
}
// The sheet's message handlers are not told which message came, so each direction has a wrapper
// that supplies the number.
LRESULT OnWheelBack(HWND s, WPARAM w, LPARAM l) { return OnWheel(s, MSG_WHEELBACK, w, l); }
LRESULT OnWheelForward(HWND s, WPARAM w, LPARAM l) { return OnWheel(s, MSG_WHEELFORWARD, w, l); }

// Sliders and number fields are entered for any notification because OnSlider and OnValueField
// sort the codes themselves. A new slider needs both of its rows here.
const SheetCommand kColorCommands[] = {
    {COLOR_MODE, COMBOBOX_N_SELECTED, OnColorMode},
    {COLOR_BRIGHTNESS, NOTIFY_ANY, OnSlider},
    {COLOR_CONTRAST, NOTIFY_ANY, OnSlider},
    {COLOR_SATURATION, NOTIFY_ANY, OnSlider},
    {COLOR_HUE, NOTIFY_ANY, OnSlider},
    {COLOR_SHARPNESS, NOTIFY_ANY, OnSlider},
    {COLOR_DENOISING, NOTIFY_ANY, OnSlider},
    {COLOR_DEFOG, NOTIFY_ANY, OnSlider},
    {COLOR_BRIGHTNESS + SLIDER_VALUE, NOTIFY_ANY, OnValueField},
    {COLOR_CONTRAST + SLIDER_VALUE, NOTIFY_ANY, OnValueField},
    {COLOR_SATURATION + SLIDER_VALUE, NOTIFY_ANY, OnValueField},
    {COLOR_HUE + SLIDER_VALUE, NOTIFY_ANY, OnValueField},
    {COLOR_SHARPNESS + SLIDER_VALUE, NOTIFY_ANY, OnValueField},
    {COLOR_DENOISING + SLIDER_VALUE, NOTIFY_ANY, OnValueField},
    {COLOR_DEFOG + SLIDER_VALUE, NOTIFY_ANY, OnValueField},
    {COLOR_DEFOG_MODE, COMBOBOX_N_SELECTED, OnDefogMode},
    // The rotation takes whatever its list says, as every notification of
    // it comes; the mirror its choice.
    {COLOR_ROTATE, NOTIFY_ANY, OnChoice},
    {COLOR_MIRROR, COMBOBOX_N_SELECTED, OnChoice},
};
const SheetMessage kColorMessages[] = {{MSG_WHEELBACK, OnWheelBack}, {MSG_WHEELFORWARD, OnWheelForward}};

const SheetDef kColorSheet = SheetDef(K::tab_color, SHEET_PAGE, SHEET_AT_LAYOUT)
                                 .painted(BACK_PAGE)
                                 .bitmaps(kSliderKeys, g_slider_faces)
                                 .rows(kColorRows)
                                 .commands(kColorCommands)
                                 .messages(kColorMessages)
                                 .create_controls(CreateColor).showpage_answer(0);

// ---- exposure ---------------------------------------------------------------------------------

void OnExposure(HWND section, int) {
    if (gui_sheet_loading(section)) return;
    const int i = static_cast<int>(gui_ctrl_send(section, EXPOSURE_TIME, COMBOBOX_GETSELECTED, 0, 0));
    // With wdr_mode on, the four longest times are refused, rows 0 to 3, which is 80000
    // microseconds and more. The list already shows the refused choice, so it is set back to the
    // row of the recorded time.
    if (g_displayset_record.wdr_mode != 0 && i >= 0 && i < 4) {
        gui_msgbox_key(layout::commons::exposure_time_err.name, section, layout::commons::SECTION, 16);
        gui_ctrl_send(section, EXPOSURE_TIME, COMBOBOX_SETSELECTED,
                      static_cast<WPARAM>(gui_exposure_time_index(g_displayset_record.exposure_time)), 0);
        return;
    }
    const int32_t usec = gui_exposure_time_lookup(i);
    // An index outside the table comes back as -1 and leaves the record alone; cast to unsigned it
    // would be stored as a huge time.
    if (usec < 0) return;
    g_displayset_record.exposure_time = static_cast<uint32_t>(usec);
    gui_displayset_arm_apply(section);
}

const SheetCommand kExposureCommands[] = {{EXPOSURE_TIME, COMBOBOX_N_SELECTED, OnExposure}};
const SheetDef kExposureSheet = SheetDef(K::tab_exposure, SHEET_PAGE, SHEET_AT_LAYOUT)
                                    .painted(BACK_PAGE)
                                    .rows(kExposureRows)
                                    .commands(kExposureCommands).showpage_answer(0);

}  // namespace

const SheetDef& gui_displayset_color_def(void) { return kColorSheet; }
LRESULT gui_displayset_color_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kColorSheet, section, message, wParam, lParam);
}
const SheetDef& gui_displayset_exposure_def(void) { return kExposureSheet; }
LRESULT gui_displayset_exposure_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kExposureSheet, section, message, wParam, lParam);
}

// The order matters: ranges first, because a slider limits the value it is given to its range,
// then the values, then the layout. Does nothing if the section's window does not exist.
void gui_displayset_color_refresh(HWND section, int) {
    if (!gui_window_valid(section)) return;
    for (const Slider& s : kSliders) {
        const ImageAbilityEntry& a = g_image_ability.param[s.ability];
        const bool offered = Supported(s.ability);
        // A slider the camera does not offer gets 0 to 255, so any stored byte fits and is not cut
        // down by a range left from another camera.
        const int lo = offered ? a.min : kAnyByte.min, hi = offered ? a.max : kAnyByte.max;
        gui_ctrl_send(section, s.id, TRACKBAR_SETRANGE, static_cast<WPARAM>(lo), static_cast<LPARAM>(hi));
        if (offered) gui_slider_set_range_text(section, s.id, lo, hi);
    }
    gui_sheet_load_form(SetDef(), section);
    ShowValues(section);
    LayOut(section);
    // LayOut has hidden or shown these rows; their enabled state is set here from the same flags,
    // so the two stay in step.
    gui_ctrl_enable(section, COLOR_ROTATE_TITLE, g_image_ability.rotate_supported == 1);
    gui_ctrl_enable(section, COLOR_ROTATE, g_image_ability.rotate_supported == 1);
    gui_ctrl_enable(section, COLOR_MIRROR_TITLE, g_image_ability.mirror_supported == 1);
    gui_ctrl_enable(section, COLOR_MIRROR, g_image_ability.mirror_supported == 1);
    // Hidden rows change the section's height, so the page is arranged again, but only while this
    // section is open.
    if (gui_displayset_section_open(SECTION_COLOR))
        gui_displayset_layout_round(gui_displayset_page_of(section), SECTION_COLOR);
}

// Empties and refills the list on each call, so repeated refreshes do not double the rows, then
// selects the row of the recorded time.
void gui_displayset_exposure_refresh(HWND section) {
    if (!gui_window_valid(section)) return;
    gui_ctrl_show(section, EXPOSURE_EDIT_1, false);
    gui_ctrl_show(section, EXPOSURE_EDIT_2, false);
    const HWND combo = gui_sheet_ctrl(section, EXPOSURE_TIME);
    if (gui_window_valid(combo)) {
        mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
        // The loop index is the item's value and also its row, which is what lets OnExposure use
        // the selected row as an index into the microsecond table.
        for (int i = 0; i < EXPOSURE_ROWS; i++) Add(combo, i, kExposureTexts[i]);
        mg_SendMessage(combo, COMBOBOX_SETSELECTED,
                       static_cast<WPARAM>(gui_exposure_time_index(g_displayset_record.exposure_time)), 0);
    }
    if (gui_displayset_section_open(SECTION_EXPOSURE))
        gui_displayset_layout_round(gui_displayset_page_of(section), SECTION_EXPOSURE);
}

// Row to microseconds: 6 gives 10000. The answer -1 means no such row and has to be tested before
// it is stored as an unsigned time.
int32_t gui_exposure_time_lookup(int index) {
    return index >= 0 && index < EXPOSURE_ROWS ? kExposureUsec[index] : -1;
}

// The reverse of gui_exposure_time_lookup: 10000 gives 6. A time that is not in the table gives
// row 0, the same answer as 1000000, so a caller cannot tell the two apart.
int gui_exposure_time_index(uint32_t usec) {
    for (int i = 0; i < EXPOSURE_ROWS; i++)
        if (static_cast<uint32_t>(kExposureUsec[i]) == usec) return i;
    return 0;
}
