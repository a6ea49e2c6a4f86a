// The live-view general settings page: the output list, the mode, dwell,
// audio and event controls of the shown output, the per-output cache, and
// Apply (the back end has no store of the record: it reads and reports).
#include "app/liveview/previewset_base_page.h"

#include <cstdio>
#include <cstring>

#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
#include "app/widgets/slider_group.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "trackbar.h"
#include "window_attributes.h"
#include "window_show_move.h"

// The working record behind the controls: refresh and load fill it, collect writes the controls
// back into it.
PreviewCfg g_previewset_cfg;
uint16_t g_previewset_event[2];
// The output whose record the controls show, -1 until the first refresh. Collect files the record
// in the cache under this number.
int32_t g_previewset_output = -1;
// Records of outputs the user has switched away from, edits included, indexed by output number.
// They last until the next refresh clears them.
PreviewCacheEntry g_previewset_cache[PREVIEWSET_OUTPUTS];

namespace {

// Loads whose notifications are still on their way: their selections are
// not the user's.
int g_loading;

using K = layout::systemmanagewin_previewset_base;
using C = layout::commons;

constexpr int kMode = 0, kAudio = 1, kVolume = 2, kDwell = 6;  // bytes of the record's header
constexpr uint32_t kZeroChanBit = 1u << 1, kMergeOutputs = 1u << 9, kAuxAudio = 1u << 3;

struct PortRow {
    const char* key;
    int value;
};
// The value is the output number that the list item carries and that g_previewset_output later
// holds; the order of rows is the order in the list.
const PortRow kPorts[] = {{"vout_maincvbs", 1}, {"vout_hdmi", 2}, {"vout_vga", 3}, {"vout_auxhdmi", 4}, {"vout_auxvga", 9}};
struct ModeRow {
    const char* key;
    int mode, windows;
};
// The window count decides whether an output offers the row, while the mode number is what the
// record stores. The two do not rise together: two windows is mode 11, four windows is mode 2.
const ModeRow kModes[] = {{"mode_screen1", 1, 1},   {"mode_screen2", 11, 2},  {"mode_screen4", 2, 4},
                          {"mode_screen6", 3, 6},   {"mode_screen8", 4, 8},   {"mode_screen9", 5, 9},
                          {"mode_screen16", 6, 16}, {"mode_screen25", 7, 25}, {"mode_screen32", 8, 32},
                          {"mode_screen36", 9, 36}, {"mode_screen64", 10, 64}};
// The record holds the row's code and not the number in the key: "dwelltime_30" is stored as 4.
const OptionRow kDwells[] = {{"dwelltime_no", 0},  {"dwelltime_5", 1},   {"dwelltime_10", 2},  {"dwelltime_20", 3},
                             {"dwelltime_30", 4},  {"dwelltime_60", 5},  {"dwelltime_120", 6}, {"dwelltime_300", 7}};

// Same order as kPictureKeys below, because these names index g_pictures.
enum { kGroove, kThumb, kScale };
const SheetPicture kPictureKeys[] = {K::cameraset_trackbar_bmp, K::cameraset_trackbar_slider_bmp,
                                     K::cameraset_trackbar_scale_bmp};
Bitmap g_pictures[3];
// The initializer's order differs from the picture enum's: the scale comes before the thumb.
constexpr SheetFaces kSlider{kGroove, kScale, kThumb};

// Builds a title and its drop-down list as one row, so the page's five lists share their styles.
constexpr SheetCtrl Field(SheetKey title, int titleId, SheetKey key, int id) {
    return gui_labelled_row(title, titleId,
                            gui_field(key, id, "combobox", ST_COMBO_LIST, EX_FRAME_SIDES), EX_FRAME);
}
const SheetCtrl kRows[] = {
    {K::base_apply, PREVIEWSET_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    Field(K::outport_title, PREVIEWSET_OUTPORT_TITLE, K::outport, PREVIEWSET_OUTPORT),
    Field(K::prevmode_title, PREVIEWSET_MODE_TITLE, K::prevmode, PREVIEWSET_MODE),
    Field(K::turntime_title, PREVIEWSET_DWELL_TITLE, K::turntime, PREVIEWSET_DWELL),
    {K::audio_title, PREVIEWSET_AUDIO_TITLE, "static", ST_FIELD_TITLE_DISABLED, EX_FRAME},
    {K::audio, PREVIEWSET_AUDIO, "button", ST_CHECK, EX_FRAME_SIDES},
    gui_labelled_row(K::audio_value_title, PREVIEWSET_VOLUME_TITLE,
                     {K::audio_value, PREVIEWSET_VOLUME, "trackbar", ST_SLIDER, EX_TRANSPARENT, LOOK_PLAIN, kSlider, {1, 5}, -1, true},
                     EX_FRAME),
    // In the small font, as every slider's range captions: "100" at the
    // page's font does not fit the 40 pixels beside the slider.
    {K::audio_value_min, PREVIEWSET_VOLUME_MIN, "static", ST_TEXT_RIGHT_LINE, EX_TEXT_FONT13},
    {K::audio_value_max, PREVIEWSET_VOLUME_MAX, "static", ST_TEXT_VCENTER, EX_TEXT_FONT13},
    Field(K::eventout_title, PREVIEWSET_EVENTOUT_TITLE, K::eventout, PREVIEWSET_EVENTOUT),
    Field(K::delay_title, PREVIEWSET_DELAY_TITLE, K::delay, PREVIEWSET_DELAY),
};

// Without a device ability record the callers get a zeroed one and need no null test: each flag
// reads as clear and each count as 0.
const DeviceAbility& Ability() {
    static const DeviceAbility none{};
    return g_device_ability ? *g_device_ability : none;
}
bool HasZeroChan() { return (Ability().live_feature_flags & kZeroChanBit) != 0; }

// The number travels with the item, so the page can choose and read back entries by value whatever
// rows were left out of the list.
void Add(HWND combo, int value, const char* text) {
    mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(text));
}

// The shown output's fields in g_previewset_cfg, bytes of its header (the
// record's start; the dwell time its fourth 16-bit word); nothing chosen
// keeps the record's value.
static_assert(offsetof(PreviewCfg, header) == 0 && kDwell % 2 == 0, "header fields by index");
// gui_field_at counts in units of its type, so byte offset 6 of the dwell time becomes index 3 of
// the 16-bit words.
const SheetBinding kFields[] = {
    {PREVIEWSET_MODE, gui_field_at<uint8_t>(kMode), SHOW_ITEM_VALUE},
    {PREVIEWSET_DWELL, gui_field_at<uint16_t>(kDwell / 2), SHOW_ITEM_VALUE},
    {PREVIEWSET_AUDIO, gui_field_at<uint8_t>(kAudio), SHOW_CHECK},
    {PREVIEWSET_VOLUME, gui_field_at<uint8_t>(kVolume), SHOW_POSITION, {1, 5}},
};
// The event output and its switch delay, in g_previewset_event.
const SheetBinding kEventFields[] = {
    {PREVIEWSET_EVENTOUT, gui_field_at<uint16_t>(0), SHOW_ITEM_VALUE},
    {PREVIEWSET_DELAY, gui_field_at<uint16_t>(1), SHOW_ITEM_VALUE},
};
// The event fields live in a record of their own: their form loads and stores it.
const SheetDef kEventForm = SheetDef(K::base_apply, SHEET_PAGE, SHEET_AT_LAYOUT).bindings(kEventFields);

// The lists are filled from the output first (the page's own steps), then
// the record is shown in them.
void ShowRecord(HWND page) { gui_sheet_load(g_previewset_base_sheet, page, &g_previewset_cfg); }

// The title, check box, volume title and slider change together; the two range captions are not
// touched.
void EnableAudio(HWND page, bool on) {
    for (int id : {PREVIEWSET_AUDIO_TITLE, PREVIEWSET_AUDIO, PREVIEWSET_VOLUME_TITLE, PREVIEWSET_VOLUME})
        gui_ctrl_enable(page, id, on);
}

// Only the auxiliary output can lack audio by this test, and it does when the ability bit is
// clear, which includes having no ability record.
bool AuxWithoutAudio(int output) { return output == g_AuxOutput && !(Ability().word_504 & kAuxAudio); }

// A change counts as the user's only when no load is pending; otherwise filling the controls would
// arm Apply by itself.
void Arm(HWND page, int) {
    if (g_loading == 0) gui_sheet_arm_apply(g_previewset_base_sheet, page, 1);
}
// The main output is passed, not the shown one; collect finds the shown one from the list and
// g_previewset_output.
void OnApply(HWND page, int) { gui_previewset_base_apply(g_MainOutput, page); }
void OnOutport(HWND page, int) {
    if (g_loading == 0) gui_previewset_base_on_outport(g_MainOutput, page, 0);
}
void OnShow(HWND page) { gui_previewset_base_refresh(page, g_MainOutput); }

const SheetCommand kCommands[] = {
    {PREVIEWSET_APPLY, NOTIFY_ANY, OnApply},
    {PREVIEWSET_OUTPORT, COMBOBOX_N_SELECTED, OnOutport},
    {PREVIEWSET_MODE, COMBOBOX_N_SELECTED, Arm},
    {PREVIEWSET_DWELL, COMBOBOX_N_SELECTED, Arm},
    {PREVIEWSET_EVENTOUT, COMBOBOX_N_SELECTED, Arm},
    {PREVIEWSET_DELAY, COMBOBOX_N_SELECTED, Arm},
    {PREVIEWSET_AUDIO, NOTIFY_ANY, Arm},
    {PREVIEWSET_VOLUME, TRACKBAR_N_DRAGGED, Arm},
    {PREVIEWSET_VOLUME, TRACKBAR_N_STEPPED, Arm},
};

// Ends one load. A counter rather than a flag, because loads can overlap: after two, the first
// message leaves 1 and notifications stay ignored until the second arrives. The test keeps the
// count from going below 0.
LRESULT OnLoaded(HWND, WPARAM, LPARAM) {
    if (g_loading > 0) g_loading--;
    return 0;
}
const SheetMessage kMessages[] = {{MSG_PREVIEWSET_BASE_LOADED, OnLoaded}};

}  // namespace

void gui_previewset_base_load_bitmaps(void) { gui_sheet_load_pictures(g_previewset_base_sheet); }

// The page's controls, from its table. The volume row spans the field
// column as the other rows do: its range captions at the column's ends,
// the slider between them.
void gui_previewset_base_create(HWND page) {
    // Comes first, since the slider moved below is one of the rows created here.
    gui_sheet_create_rows(page);
    int x = 0, w = 0;
    const HWND slider = gui_sheet_ctrl(page, PREVIEWSET_VOLUME);
    if (gui_window_valid(slider) && gui_res_rect(K::SECTION, K::audio.name, &x, nullptr, &w, nullptr)) {
        Rect r{};
        mg_GetWindowRect(slider, &r);
        // With captions 40 wide, a field at x 200 and 300 wide gives a slider at x 240 with width
        // 300 - 80 = 220, leaving 40 free at either end.
        mg_MoveWindow(slider, x + SLIDER_CAPTION_WIDTH, r.top, w - 2 * SLIDER_CAPTION_WIDTH, r.bottom - r.top, FALSE);
    }
    gui_slider_place_range_captions(page, PREVIEWSET_VOLUME, PREVIEWSET_VOLUME_MIN, PREVIEWSET_VOLUME_MAX);
}

// Ties the page's tables and handlers together. The functions of this page pass it to load and
// store the bound fields and to arm Apply, so a new bound control needs its entry in kRows,
// kFields and kCommands.
const SheetDef g_previewset_base_sheet = SheetDef(K::base_apply, SHEET_PAGE, SHEET_AT_LAYOUT)
                                             .page_keys()
                                             .painted(BACK_PAGE)
                                             .apply_button(PREVIEWSET_APPLY)
                                             .bitmaps(kPictureKeys, g_pictures)
                                             .load_bitmaps(gui_previewset_base_load_bitmaps)
                                             .rows(kRows)
                                             .rows_by_step()
                                             .create_controls(gui_previewset_base_create)
                                             .commands(kCommands)
                                             .bindings(kFields)
                                             .on_show(OnShow)
                                             .messages(kMessages);

LRESULT gui_sheet_systemmanage_previewset_base_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_previewset_base_sheet, page, message, wParam, lParam);
}

// Tells how the zero channel appears in the output list: 0 for not at all, 1 for joined to port
// 1's caption, 2 for an item of its own. An output of its own takes precedence, so port 1 then
// keeps its plain caption.
int gui_outport_zero_kind(int port) {
    if (!HasZeroChan()) return 0;
    if (Ability().zero_chan_output) return 2;
    return port == 1 ? 1 : 0;
}

// Fills either output list, the shown output's or the event output's. Table ports come first, then
// the zero channel, the auxiliary outputs and the extra HDMI outputs. Display flag bit 0 picks the
// first naming rule, else bit 7 the second, else the third.
void gui_previewset_outport_fill(HWND page, int id) {
    const HWND combo = gui_sheet_ctrl(page, id);
    if (!gui_window_valid(combo)) return;
    // Emptied first, as each refresh fills the same list again.
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    const DeviceAbility& a = Ability();
    const uint32_t flags = a.display_flags;
    char zero[64];
    // The leading slash lets this be appended directly to a port's caption.
    std::snprintf(zero, sizeof zero, "/%s", gui_res_caption(K::SECTION, K::vout_zero.name));
    for (const PortRow& row : kPorts) {
        const int v = row.value;
        // Port 9 is not listed from the table; ports 1 and 4 need a nonzero count in the ability
        // record.
        if (v == 9 || (v == 1 && !a.main_vout_count) || (v == 4 && !a.hdmi2_count)) continue;
        const char* key = row.key;
        // Bit 0 drops ports 2 and 3. With bit 3 also set, port 4 stays under a caption naming both
        // of its connectors.
        if ((flags & 1u) && (v == 2 || v == 3)) continue;
        if ((flags & 1u) && v == 4 && (flags & (1u << 3))) key = K::vout_auxvga_auxhdmi.name;
        const char* caption = gui_res_caption_found(K::SECTION, key);
        // A port with no caption in the resources is left out rather than listed blank.
        if (!caption) continue;
        char text[128];
        std::snprintf(text, sizeof text, "%s", caption);
        // True for port 1 at most, the only port for which gui_outport_zero_kind answers 1.
        const bool withZero = gui_outport_zero_kind(v) == 1;
        if (flags & 1u) {
            if (v == 1 && withZero) std::snprintf(text, sizeof text, "%s%s", caption, zero);
        } else if (flags & (1u << 7)) {
            if (v == 3 && a.lcd_present) std::snprintf(text, sizeof text, "%s/LCD", caption);
            // The number is added to the caption here: "HDMI" would become "HDMI1".
            if (v == 2) std::snprintf(text, sizeof text, "%s%d", caption, 1);
            if ((v == 1 || v == 4) && withZero) std::snprintf(text, sizeof text, "%s%s", caption, zero);
        } else {
            if (v == 3 && a.lcd_present)
                std::snprintf(text, sizeof text, "%s/LCD", caption);
            else if (withZero)
                std::snprintf(text, sizeof text, "%s%s", caption, zero);
        }
        Add(combo, v, text);
    }
    // The ability field is both the condition and the item's value, so 0 means there is no such
    // output.
    if (HasZeroChan() && a.zero_chan_output) Add(combo, a.zero_chan_output, gui_res_caption(K::SECTION, K::vout_zero.name));
    const int aux = a.aux_vout_count < 4 ? a.aux_vout_count : 4;
    // At most four are listed, with values from 4 up: auxiliary output 2 is item 3 + 2 = 5.
    for (int k = 1; k <= aux; k++) {
        char text[128];
        std::snprintf(text, sizeof text, "%s %d", gui_res_caption(K::SECTION, K::vout_auxoutput.name), k);
        Add(combo, 3 + k, text);
    }
    // Caption and value count from different starts: the first extra output is captioned 3 and
    // carries the value 5.
    for (int i = 0; i < a.extra_hdmi_count; i++) {
        char text[128];
        std::snprintf(text, sizeof text, "%s%d", gui_res_caption(K::SECTION, K::vout_hdmi.name), i + 3);
        Add(combo, i + 5, text);
    }
}

// Offers only the modes whose window count the output can split into, so the list has to be
// refilled for another output before its record is shown.
void gui_previewset_mode_fill(HWND page, int output) {
    const HWND combo = gui_sheet_ctrl(page, PREVIEWSET_MODE);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    for (const ModeRow& row : kModes)
        if (sc_check_split_mode_abi(row.windows, output))
            if (const char* caption = gui_res_caption_found(K::SECTION, row.key)) Add(combo, row.mode, caption);
}

// The dwell choices do not depend on the output, so only refresh fills them, not an output change.
void gui_previewset_dwell_fill(HWND page) {
    const HWND combo = gui_sheet_ctrl(page, PREVIEWSET_DWELL);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    for (const OptionRow& row : kDwells)
        if (const char* caption = gui_res_caption_found(K::SECTION, row.key)) Add(combo, row.value, caption);
}

void gui_previewset_delay_fill(HWND page) {
    const HWND combo = gui_sheet_ctrl(page, PREVIEWSET_DELAY);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    // The number is part of the caption key and also the item's value: 3 looks up "switchtime_3".
    // A number without a caption is skipped.
    for (int v = 1; v <= 10; v++) {
        char key[32];
        std::snprintf(key, sizeof key, "switchtime_%d", v);
        if (const char* caption = gui_res_caption_found(K::SECTION, key)) Add(combo, v, caption);
    }
}

// Starts the page afresh for an output each time it is shown: drops the cache, reads the record,
// refills the lists and leaves Apply unarmed. The count raised here is lowered by the message
// posted at the end.
void gui_previewset_base_refresh(HWND page, int output) {
    g_loading++;
    // Edits kept during an earlier showing must not come back in place of the device's record.
    std::memset(g_previewset_cache, 0, sizeof g_previewset_cache);
    gui_previewset_outport_fill(page, PREVIEWSET_OUTPORT);
    g_previewset_output = output;
    gui_ctrl_select(page, PREVIEWSET_OUTPORT, output);
    if (output < 0) {
        g_previewset_cfg = PreviewCfg{};
    } else {
        // Only outputs 0 to 3 have a context selected here; for a higher one the read goes through
        // the context already selected.
        if (output <= 3) gui_output_ctx_select(output);
        sc_if_get_preview_cfg(&g_previewset_cfg);
    }
    gui_previewset_mode_fill(page, output);
    gui_previewset_dwell_fill(page);
    // Set before ShowRecord, which puts the slider at the record's volume within this range.
    gui_ctrl_send(page, PREVIEWSET_VOLUME, TRACKBAR_SETRANGE, 1, 5);
    ShowRecord(page);
    // The rows an output may take away come back first: the audio title is
    // made greyed, and its box works wherever no rule below turns it off.
    gui_ctrl_enable(page, PREVIEWSET_MODE_TITLE, true);
    gui_ctrl_enable(page, PREVIEWSET_MODE, true);
    EnableAudio(page, true);
    // Outputs past 3 take neither a mode nor audio settings; an auxiliary output without audio
    // loses only the audio rows.
    if (output > 3) {
        gui_ctrl_enable(page, PREVIEWSET_MODE_TITLE, false);
        gui_ctrl_enable(page, PREVIEWSET_MODE, false);
        EnableAudio(page, false);
    } else if (AuxWithoutAudio(output)) {
        EnableAudio(page, false);
    }
    // Neither list has an item with the value 0, so 0 stands for no choice.
    g_previewset_event[0] = g_previewset_event[1] = 0;
    gui_previewset_outport_fill(page, PREVIEWSET_EVENTOUT);
    gui_previewset_delay_fill(page);
    gui_sheet_load(kEventForm, page, g_previewset_event);
    gui_sheet_arm_apply(g_previewset_base_sheet, page, 0);
    // Posted, not sent, so that it is handled after the notifications this refresh has already
    // queued; until then Arm and OnOutport ignore them.
    mg_PostMessage(page, MSG_PREVIEWSET_BASE_LOADED, 0, 0);
}

// Reads the controls into the records. With keep set, the record goes into the cache and the
// answer is 0; without it, this is the Apply path, which answers -1.
int gui_previewset_base_collect(HWND page, int output, int keep) {
    // For outputs from 4 up the mode list shows a forced choice, which must not be written over
    // the record's own mode.
    if (g_previewset_output < 4) {
        gui_sheet_store(g_previewset_base_sheet, page, &g_previewset_cfg);
        gui_sheet_store(kEventForm, page, g_previewset_event);
    }
    // The simulated device never reports merged outputs, so no event output
    // is refused for them here.
    if (keep) {
        // The entry holds a copy of the record, so loading another output into g_previewset_cfg
        // leaves it intact. The range test also keeps out -1.
        if (g_previewset_output >= 0 && g_previewset_output < PREVIEWSET_OUTPUTS)
            g_previewset_cache[g_previewset_output] = {1, g_previewset_cfg};
        return 0;
    }
    // No store of the record exists: read it again and report the failure.
    const int shown = gui_ctrl_selected(page, PREVIEWSET_OUTPORT);
    // The read uses the output chosen in the list if it has a context, otherwise the one passed
    // in: a choice of 5 falls back to output.
    gui_output_ctx_select(shown >= 0 && shown <= 3 ? shown : output);
    // A separate record, so this read does not overwrite the user's edits in g_previewset_cfg.
    auto* scratch = new PreviewCfg{};
    sc_if_get_preview_cfg(scratch);
    delete scratch;
    // Puts the caller's context back after the read through the shown output's.
    gui_output_ctx_select(output);
    return -1;
}

// Shows the record of one output, from the cache if the user has already been there, otherwise
// from the back end. A nonzero answer from the back end is returned before any control is changed.
int gui_previewset_base_load(HWND page, int output, int index) {
    if (index >= 0 && index < PREVIEWSET_OUTPUTS && g_previewset_cache[index].cached) {
        g_previewset_cfg = g_previewset_cache[index].cfg;
    } else {
        g_previewset_cfg = PreviewCfg{};
        gui_output_ctx_select(index >= 0 && index <= 3 ? index : output);
        const int answer = sc_if_get_preview_cfg(&g_previewset_cfg);
        if (answer != 0) return answer;
    }
    // The output shown before may have had these rows greyed, so they are enabled before the rules
    // below apply.
    gui_ctrl_enable(page, PREVIEWSET_MODE_TITLE, true);
    gui_ctrl_enable(page, PREVIEWSET_MODE, true);
    EnableAudio(page, true);
    // Comes before ShowRecord, so that the record's mode is looked up among this output's modes.
    if (index >= 0 && index <= 3) gui_previewset_mode_fill(page, index);
    ShowRecord(page);
    // An output past the fourth shows the single-window mode, whatever its record holds.
    if (index < 0 || index > 3) gui_ctrl_select(page, PREVIEWSET_MODE, 1);
    if (index > 3) {
        gui_ctrl_enable(page, PREVIEWSET_MODE_TITLE, false);
        gui_ctrl_enable(page, PREVIEWSET_MODE, false);
        EnableAudio(page, false);
    } else if (AuxWithoutAudio(index) || (index == 2 && (Ability().display_flags & (1u << 7))) ||
               (index == 1 && !Ability().main_vout_count)) {
        // In these three cases only audio is turned off and the mode can still be chosen.
        EnableAudio(page, false);
    }
    return 0;
}

// Switches the page to the output chosen in the list: the edits of the old one go into the cache,
// then the new one is loaded.
void gui_previewset_base_on_outport(int output, HWND page, int) {
    const int chosen = static_cast<int>(gui_ctrl_selected(page, PREVIEWSET_OUTPORT));
    // With no choice, or the same output again, there is no old record to put aside.
    if (chosen >= 0 && chosen != g_previewset_output) {
        const int refused = gui_previewset_base_collect(page, output, 1);
        if (refused) {
            gui_previewset_base_show_err(refused, page);
            gui_ctrl_select(page, PREVIEWSET_OUTPORT, g_previewset_output);
            return;
        }
    }
    // Changed only after collect, which files the edits under the old number; set earlier, they
    // would land in the new output's entry.
    g_previewset_output = chosen;
    g_loading++;
    mg_PostMessage(page, MSG_PREVIEWSET_BASE_LOADED, 0, 0);
    if (gui_previewset_base_load(page, output, chosen) != 0)
        gui_msgbox_key(C::getsettingshint.name, page, C::SECTION, MB_ICONSTOP);
    // Called directly because Arm does nothing while g_loading is above 0. Unlike a refresh, a
    // change of output leaves Apply armed.
    gui_sheet_arm_apply(g_previewset_base_sheet, page, 1);
}

// Apply is disarmed only on success; after a failure it stays as it was, so the user can press it
// again.
void gui_previewset_base_apply(int output, HWND page) {
    const int result = gui_previewset_base_collect(page, output, 0);
    if (result != 0)
        gui_previewset_base_show_err(result, page);
    else
        gui_sheet_arm_apply(g_previewset_base_sheet, page, 0);
}

// A merge conflict has a message of its own; any other code, such as the -1 from collect, is shown
// as a number in the general save-failed text.
void gui_previewset_base_show_err(int code, HWND page) {
    if (code == PREVIEWSET_MERGE_CONFLICT)
        gui_msgbox_key(K::merge_conflict.name, page, K::SECTION, MB_ICONINFORMATION);
    else
        gui_msgbox_fmt_int(C::SECTION, C::savefailed_code.name, page, code);
}
