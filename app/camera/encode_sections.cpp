// The rows of one encoder setting, shared by the record stream page (two
// columns) and the sub stream page (one): their lists, which follow the
// resolution, the bit-rate mode and the video encoding, and in the record
// page's linked modes one column following the other.
#include "app/camera/encode_sections.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "app/camera/layout_keys.h"
#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "dialog.h"
#include "message.h"
#include "outputs.h"
#include "window_attributes.h"

// Fills, links and converts the controls of an encoder section, for the record page's two columns
// and the sub stream page's single one. Ids map to a section and a row, and those select the form,
// the rate slot and the channel to work on. A setting comes in through gui_encode_form_from_cache,
// which splits its bit-rate word into mode, preset and typed Kbps, and goes out through
// gui_encode_pack_rates, which joins them again. In between, the change handlers refill dependent
// lists, refresh the range text and mirror a choice into a linked column. They do nothing while
// the sheet is loading, when changes do not come from the user.
EncodeChanCache g_encode_cache[ENCODE_CHANNELS + 1];
EncodeSubCache g_encode_sub_cache[ENCODE_CHANNELS + 1];
EncodeEventFlags g_encode_event_flags[ENCODE_CHANNELS + 1];
// The first index is the section minus one, the second the channel. It remembers a column's preset
// and typed rate side by side, so switching the rate mode back and forth loses neither.
EncodeRateState g_encode_rate_state[3][ENCODE_CHANNELS + 1];
// 1 where the section's typed edit is in use, 0 where its preset list is. It decides which control
// is visible and which takes the focus after a refused rate.
int32_t g_encode_custom_flags[3];
// Describes the codec last asked about through gui_encode_codec_ability; zeros mean no enhanced
// mode.
CodecAbilityEntry g_codec_ability;
int32_t g_encode_cur_chan = 1;
int32_t g_encode_sub_chan = 1;
// A typed rate starts at the default preset's (1792 Kbps) until a channel is read.
EncodeForm g_encode_form = {{}, {}, {}, {1792, 1792, 1792}};
// The sub stream page keeps its own form and shown channel, so the two pages do not overwrite each
// other's edits.
EncodeForm g_encode_sub_form = {{}, {}, {}, {1792, 1792, 1792}};
int32_t g_encode_shown_chan = -1;
int32_t g_encode_sub_shown_chan = -1;

namespace {

using K = layout::encodeset;

const OptionRow kStreamTypes[] = {{"videostream", 1}, {"comstream", 3}};
const OptionRow kRateTypes[] = {{"unstablerate", 0}, {"constrate", 1}};
const OptionRow kQualities[] = {{"excellent", 0}, {"verygood", 1}, {"good", 2},
                                {"common", 3},    {"bad", 4},      {"verybad", 5}};
// The value 0 here and the 1 added in FillRateModes are what the form's ratemode holds: 0 for a
// preset, 1 for a typed rate.
const OptionRow kGeneralRate[] = {{"maxratemode_general", 0}};

// Whether the last frame-rate list of a section said a preset list exists.
int g_presets[3];

int Index(int section) { return section - 1; }
bool ValidChannel(int channel) { return channel >= 1 && channel <= ENCODE_CHANNELS; }
int ShownChannel(int section) { return section == ENCODE_SECTION_SUB ? g_encode_sub_shown_chan : g_encode_shown_chan; }
int Offset(int section) {
    return section == ENCODE_SECTION_EVENT ? ENCODE_OFFSET_EVENT
           : section == ENCODE_SECTION_SUB ? ENCODE_OFFSET_SUB
                                           : ENCODE_OFFSET_NORMAL;
}
// Rows keep the same order in the three sections, so a row number found in one column addresses
// its counterpart in another by changing the offset alone.
int RowId(int section, int row) { return ENCODE_ROW_FIRST + Offset(section) + row; }

void Add(HWND combo, int value, const char* text) {
    mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(text));
}
// A row whose caption is not found is left out. Choices are addressed by value and not by
// position, so a gap does not shift the others.
void AddRows(HWND combo, const OptionRow* rows, int count) {
    for (int i = 0; i < count; i++)
        if (const char* caption = gui_res_caption_found(K::SECTION, rows[i].key)) Add(combo, rows[i].value, caption);
}
int Selected(HWND page, int id) { return static_cast<int>(gui_ctrl_send(page, id, COMBOBOX_GETSELECTED, 0, 0)); }
void Select(HWND page, int id, int value) {
    gui_ctrl_send(page, id, COMBOBOX_SETSELECTED, static_cast<WPARAM>(value), 0);
}

// The section's value of a row: its list's choice, else the setting held.
int Current(HWND page, int section, int row) {
    // A list that has just been emptied or refilled has no choice yet and answers a negative
    // number; the form then supplies the value, so a bit-rate range can still be asked for.
    const int chosen = Selected(page, RowId(section, row));
    if (chosen >= 0) return chosen;
    EncodeForm* form = section == ENCODE_SECTION_SUB ? &g_encode_sub_form : &g_encode_form;
    const StreamParams* p = gui_encode_params(form, section);
    switch (row) {
        case ENCODE_ROW_RESOLUTION: return p->resolution;
        case ENCODE_ROW_QUALITY: return p->quality;
        case ENCODE_ROW_FRAMERATE: return p->frame_rate;
        default: return -1;
    }
}

// The bit-rate range of the section's resolution, quality and frame rate; false when the back end gives none.
bool RateRange(HWND page, int section, uint32_t* lower, uint32_t* upper) {
    const BitrateRangeRequest request{Current(page, section, ENCODE_ROW_RESOLUTION),
                                      Current(page, section, ENCODE_ROW_QUALITY),
                                      Current(page, section, ENCODE_ROW_FRAMERATE)};
    *lower = *upper = 0;
    // The back end answers for the selected output, so the selection comes right before the
    // question. A range of 0 to 0 counts as no range even when the call succeeds.
    gui_output_ctx_select(g_CurOutput);
    return sc_get_bitrate_range(&request, lower, upper) == 0 && (*lower != 0 || *upper != 0);
}

void FillList(HWND combo, int (*call)(OptionListEntry*), bool fullRate, int* answer) {
    OptionListEntry list[OPTION_LIST_LONG];
    gui_output_ctx_select(g_CurOutput);
    const int rc = call(list);
    // The answer is handed on even when it is negative, so a failed frame-rate read also replaces
    // what an earlier one said about presets.
    if (answer) *answer = rc;
    if (rc < 0) return;
    for (const OptionListEntry& e : list) {
        // Entries of value -1 are unused; the loop goes on past them, so they may stand anywhere
        // in the list.
        if (e.value == -1) continue;
        // A frame rate of 0 means the full rate and gets a translated caption in place of the back
        // end's text.
        if (fullRate && e.value == 0) {
            Add(combo, 0, gui_res_caption(K::SECTION, K::frame_full.name));
            continue;
        }
        // The extra zeroed byte ends the string even when the entry's text fills its whole field.
        char text[sizeof e.text + 1] = {};
        std::memcpy(text, e.text, sizeof e.text);
        Add(combo, e.value, text);
    }
}

// The offered modes depend on the section: presets need a g_presets answer of 1, a typed rate
// needs a range from the back end. The list stays empty when neither holds.
void FillRateModes(HWND page, HWND combo, int section) {
    if (g_presets[Index(section)] == 1) AddRows(combo, kGeneralRate, 1);
    uint32_t lower = 0, upper = 0;
    if (!RateRange(page, section, &lower, &upper)) return;
    const std::string text = gui_caption_format(
        gui_res_caption(K::SECTION, K::custom_row.name),
        {gui_res_caption(K::SECTION, "maxratemode_custom"), std::to_string(lower), std::to_string(upper)}, 64);
    Add(combo, 1, text.c_str());
}

void FillPresets(HWND combo, int section) {
    if (g_presets[Index(section)] != 1) return;
    // The key of a preset row is its visible caption, and a row with an empty key is a gap in the
    // table.
    for (const OptionRow& row : g_bitrate_presets)
        if (row.key[0]) Add(combo, row.value, row.key);
}

// The Kbps of a preset value (its caption is the rate).
int PresetKbps(int preset) {
    // Reads the number out of the caption, so a caption of 1792 gives 1792. A preset not found in
    // the table gives 0.
    char text[32];
    if (gui_option_text(g_bitrate_presets, BITRATE_PRESET_ROWS, preset, text, sizeof text) != 0) return 0;
    return std::atoi(text);
}

// Sets the linked control to value, enabling it for the change when it is disabled.
void SetLinked(HWND page, int id, int value) {
    // An equal value ends the matter. In the linked modes each column mirrors into the other, and
    // without this test a mirrored change would be sent back and forth.
    if (Selected(page, id) == value) return;
    const HWND control = gui_sheet_ctrl(page, id);
    if (!gui_window_valid(control)) return;
    const bool enabled = mg_IsWindowEnabled(control);
    // The control returns to its former state afterwards, so a column that follows stays closed to
    // the user.
    if (!enabled) mg_EnableWindow(control, TRUE);
    Select(page, id, value);
    if (!enabled) mg_EnableWindow(control, FALSE);
}
// Writes only a text that differs, for the same reason as SetLinked. The typed edit takes at most
// 8 digits, so 16 bytes hold it.
void SetLinkedText(HWND page, int id, const char* text) {
    char now[16] = "";
    gui_ctrl_get_text(page, id, now, sizeof now);
    if (std::strcmp(now, text) != 0) gui_ctrl_set_text(page, id, text);
}

// The section a change of section is mirrored into, or 0: in the linked
// modes either column follows the other; independent, the event column
// follows only where its flag lets it differ not.
int LinkedSection(int section, int row) {
    if (section == ENCODE_SECTION_SUB) return 0;
    const int channel = g_encode_shown_chan;
    if (!ValidChannel(channel)) return 0;
    const int mode = g_encode_cache[channel].stream_mode;
    // Both linked modes mirror in both directions; which column the user can edit is settled by
    // enabling, not here.
    if (mode == ENCODE_EVENT_FOLLOWS || mode == ENCODE_NORMAL_FOLLOWS)
        return section == ENCODE_SECTION_NORMAL ? ENCODE_SECTION_EVENT : ENCODE_SECTION_NORMAL;
    if (mode != ENCODE_INDEPENDENT || section != ENCODE_SECTION_NORMAL) return 0;
    // Indexed by row and giving the event flag that governs it. The order is not the rows' own:
    // frame rate, row 4, has flag 5, while rate mode and preset, rows 5 and 6, share flag 4. A
    // flag of 0 means the event column may not differ, so it follows.
    static const int kFlagOfRow[ENCODE_ROWS] = {0, 1, 2, 3, 5, 4, 4, 5, 6};
    return g_encode_event_flags[channel].flag[kFlagOfRow[row]] == 0 ? ENCODE_SECTION_EVENT : 0;
}

// When nothing is chosen in the source, the target keeps its choice.
void MirrorRow(HWND page, int from, int to, int row) {
    const int value = Selected(page, RowId(from, row));
    if (value >= 0) SetLinked(page, RowId(to, row), value);
}

// The rate (mode, preset and typed Kbps) of one section into another.
void MirrorRate(HWND page, int from, int to) {
    MirrorRow(page, from, to, ENCODE_ROW_RATEMODE);
    MirrorRow(page, from, to, ENCODE_ROW_RATELIMIT);
    char typed[16] = "";
    gui_ctrl_get_text(page, gui_encode_typed_id(from), typed, sizeof typed);
    SetLinkedText(page, gui_encode_typed_id(to), typed);
    // The flag must be copied before the input is shown, or the target would display the control
    // of its old mode.
    g_encode_custom_flags[Index(to)] = g_encode_custom_flags[Index(from)];
    gui_encode_show_rate_input(Offset(to), to, page, g_encode_custom_flags[Index(to)]);
}

// Fills a section's frame rates (the choice kept), rate modes and presets again.
void RefillRates(HWND page, int section) {
    // The choices are taken before the lists are emptied, since removing the entries loses them.
    const int frame = Selected(page, RowId(section, ENCODE_ROW_FRAMERATE));
    const int mode = Selected(page, RowId(section, ENCODE_ROW_RATEMODE));
    const int preset = Selected(page, RowId(section, ENCODE_ROW_RATELIMIT));
    // The frame rate must be refilled first: its answer sets g_presets, which decides whether the
    // general mode and the presets are offered in the next two lists.
    for (int row : {ENCODE_ROW_FRAMERATE, ENCODE_ROW_RATEMODE, ENCODE_ROW_RATELIMIT}) {
        const HWND combo = gui_sheet_ctrl(page, RowId(section, row));
        if (!gui_window_valid(combo)) continue;
        mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
        gui_encode_fill_row(page, combo);
    }
    if (frame >= 0) Select(page, RowId(section, ENCODE_ROW_FRAMERATE), frame);
    if (mode >= 0) Select(page, RowId(section, ENCODE_ROW_RATEMODE), mode);
    if (preset >= 0) Select(page, RowId(section, ENCODE_ROW_RATELIMIT), preset);
}

bool Loading(HWND page) { return gui_sheet_loading(page); }

}  // namespace

// Maps a control to its section, or -1 for a stranger. A section has nine consecutive row ids, so
// 18452 is the last continuous row, 18454 the first event row, and 18453 between them belongs to
// neither. The typed edits are matched one by one because they lie outside these runs.
int gui_encode_section_of(int id) {
    if ((id >= 18444 && id <= 18452) || id == ENCODE_TYPED_NORMAL) return ENCODE_SECTION_NORMAL;
    if ((id >= 18454 && id <= 18462) || id == ENCODE_TYPED_EVENT) return ENCODE_SECTION_EVENT;
    if ((id >= 18506 && id <= 18514) || id == ENCODE_TYPED_SUB) return ENCODE_SECTION_SUB;
    return -1;
}

int gui_encode_section_base(int section) { return RowId(section, 0); }

int gui_encode_typed_id(int section) {
    return section == ENCODE_SECTION_EVENT ? ENCODE_TYPED_EVENT
           : section == ENCODE_SECTION_SUB ? ENCODE_TYPED_SUB
                                           : ENCODE_TYPED_NORMAL;
}

// Returns a pointer into the form itself, so writing through it changes what will be saved.
StreamParams* gui_encode_params(EncodeForm* form, int section) {
    return section == ENCODE_SECTION_EVENT ? &form->cfg.event
           : section == ENCODE_SECTION_SUB ? &form->cfg.sub
                                           : &form->cfg.normal;
}

// The sheet's fill callback for the bound lists. It adds nothing until the section's page has a
// valid shown channel, so that must be set before the form is loaded. The lists are not emptied
// here; a caller that refills does that first.
void gui_encode_fill_row(HWND page, HWND combo) {
    const int id = mg_GetDlgCtrlID(combo);
    const int section = gui_encode_section_of(id);
    if (section < 0 || !ValidChannel(ShownChannel(section))) return;
    switch (id - gui_encode_section_base(section)) {
        case ENCODE_ROW_STREAMTYPE: AddRows(combo, kStreamTypes, 2); break;
        case ENCODE_ROW_RESOLUTION: FillList(combo, sc_get_resolution_list, false, nullptr); break;
        case ENCODE_ROW_RATETYPE: gui_encode_fill_ratetype(id, page, section); break;
        case ENCODE_ROW_QUALITY: AddRows(combo, kQualities, 6); break;
        case ENCODE_ROW_FRAMERATE: FillList(combo, sc_get_framerate_list, true, &g_presets[Index(section)]); break;
        case ENCODE_ROW_RATEMODE: FillRateModes(page, combo, section); break;
        case ENCODE_ROW_RATELIMIT: FillPresets(combo, section); break;
        case ENCODE_ROW_ENCODE: FillList(combo, sc_get_video_encode_list, false, nullptr); break;
        default: break;
    }
}

void gui_encode_fill_ratetype(int id, HWND page, int section) {
    const HWND combo = gui_sheet_ctrl(page, id);
    if (!gui_window_valid(combo)) return;
    // An enhanced codec offers just the rate types its flags name. The sub stream ignores this and
    // gets both, because g_codec_ability is kept for the record page's codec.
    if (g_codec_ability.supported && section != ENCODE_SECTION_SUB) {
        if (g_codec_ability.var_rate) AddRows(combo, &kRateTypes[0], 1);
        if (g_codec_ability.const_rate) AddRows(combo, &kRateTypes[1], 1);
        return;
    }
    AddRows(combo, kRateTypes, 2);
}

void gui_encode_codec_ability(int channel, int encode) {
    // Cleared first, so a failed read or an encoding other than H.264 and H.265 leaves the
    // enhanced mode unsupported instead of keeping the previous codec's answer.
    g_codec_ability = CodecAbilityEntry{};
    static EncodeAbility ability;
    gui_output_ctx_select(g_CurOutput);
    if (sc_get_encode_abi(&ability, channel) != 0) return;
    const int codec = encode == VIDEO_ENCODE_H265 ? 1 : encode == VIDEO_ENCODE_H264 ? 0 : -1;
    if (codec < 0) return;
    const CodecAbility& c = ability.codec[codec];
    // Bit 0 stands for H.264 and bit 1 for H.265. With enhanced at 2, H.265 gives (2 >> 1) & 1 = 1
    // and H.264 gives 2 & 1 = 0.
    g_codec_ability.supported = (ability.enhanced >> codec) & 1;
    for (int i = 0; i < 4; i++) g_codec_ability.value[i] = c.value[i];
    g_codec_ability.const_rate = (c.flags & CODEC_CONST_RATE) ? 1 : 0;
    g_codec_ability.var_rate = (c.flags & CODEC_VAR_RATE) ? 1 : 0;
}

// Splits a cached setting into what the controls show. The form is blanked even when the channel
// is invalid, so after -1 it holds no earlier channel's values, just the default typed rates.
int gui_encode_form_from_cache(EncodeForm* form, const EncodeCfg& cfg, int channel, int sectionA, int sectionB) {
    *form = EncodeForm{};
    // A typed rate starts at the default preset's.
    for (int32_t& typed : form->typed) typed = PresetKbps(ENCODE_DEFAULT_PRESET);
    if (!ValidChannel(channel)) return -1;
    form->cfg = cfg;
    for (int section : {sectionA, sectionB}) {
        // A caller with a single column can pass 0 as the other section.
        if (section <= 0) continue;
        StreamParams* p = gui_encode_params(form, section);
        // The event column shows the continuous column's stream type, whatever the cached event
        // setting holds.
        if (section == ENCODE_SECTION_EVENT) p->stream_type = form->cfg.normal.stream_type;
        const int i = Index(section);
        EncodeRateState& rate = g_encode_rate_state[i][channel];
        // The sign tells the two forms of the word apart: negative carries a typed rate in Kbps,
        // anything else is a preset value.
        const bool typed = p->bit_rate < 0;
        g_encode_custom_flags[i] = typed ? 1 : 0;
        form->ratemode[i] = typed ? 1 : 0;
        if (typed) {
            // The shift is done unsigned, so the sign bit is not spread into the rate, and the
            // mask then drops the marker.
            rate.typed = static_cast<int32_t>((static_cast<uint32_t>(p->bit_rate) >> STREAM_RATE_SHIFT) & STREAM_RATE_MAX);
            rate.known = 1;
            if (!rate.preset) rate.preset = ENCODE_DEFAULT_PRESET;
        } else {
            rate.preset = p->bit_rate;
            // Not known means the typed rate was derived from the preset and not entered, so
            // gui_encode_rate_to_custom may derive it again from a newer preset.
            rate.known = 0;
            rate.typed = PresetKbps(p->bit_rate);
        }
        // Both values go into the form whatever the mode, so the hidden control is ready when the
        // user switches to it.
        form->preset[i] = rate.preset;
        form->typed[i] = rate.typed;
    }
    return 0;
}

// Brings the dependent controls in line after a form load. It needs the lists already selected,
// because it reads the rate type from the control; a constant rate, value 1, turns quality off.
void gui_encode_show_section(HWND page, int channel, int section) {
    const int base = gui_encode_section_base(section);
    const int rateType = Selected(page, base + ENCODE_ROW_RATETYPE);
    gui_ctrl_enable(page, base + ENCODE_ROW_QUALITY, rateType != 1);
    gui_encode_show_rate_input(Offset(section), section, page, g_encode_custom_flags[Index(section)]);
    gui_encode_show_rate_range(channel, Offset(section), page, section);
}

void gui_encode_clear_section(HWND page, int section) {
    const int base = gui_encode_section_base(section);
    for (int row = 0; row < ENCODE_ROWS; row++)
        if (row != ENCODE_ROW_RANGE) gui_ctrl_send(page, base + row, COMBOBOX_REMOVEALL, 0, 0);
    gui_encode_show_rate_input(Offset(section), section, page, 0);
    gui_ctrl_set_text(page, base + ENCODE_ROW_RANGE, "");
}

void gui_encode_show_rate_range(int, int, HWND page, int section) {
    // Start at 0 so that the text has defined numbers if the call fails without writing any.
    uint32_t lower = 0, upper = 0;
    const BitrateRangeRequest request{Current(page, section, ENCODE_ROW_RESOLUTION),
                                      Current(page, section, ENCODE_ROW_QUALITY),
                                      Current(page, section, ENCODE_ROW_FRAMERATE)};
    gui_output_ctx_select(g_CurOutput);
    sc_get_bitrate_range(&request, &lower, &upper);
    const std::string text = gui_caption_format(gui_res_caption(K::SECTION, K::raterange_text.name),
                                                {std::to_string(lower), std::to_string(upper)}, 64);
    gui_ctrl_set_text(page, gui_encode_section_base(section) + ENCODE_ROW_RANGE, text.c_str());
}

// The preset list and the typed edit share one place on the page, so exactly one is shown.
void gui_encode_show_rate_input(int, int section, HWND page, int typed) {
    gui_ctrl_show(page, gui_encode_typed_id(section), typed != 0);
    gui_ctrl_show(page, gui_encode_section_base(section) + ENCODE_ROW_RATELIMIT, typed == 0);
}

// Prepares the typed edit when the user leaves the presets. Suppose a channel was read with the
// preset 1792: known is 0, so the edit starts at 1792 and known becomes 1. If the user types 3000,
// goes back to the presets and returns, known is still 1 and 3000 appears again.
void gui_encode_rate_to_custom(HWND page, int channel, int section, int) {
    EncodeRateState& rate = g_encode_rate_state[Index(section)][channel];
    const int preset = Selected(page, gui_encode_section_base(section) + ENCODE_ROW_RATELIMIT);
    if (preset >= 0) rate.preset = preset;
    if (!rate.known) {
        rate.typed = PresetKbps(rate.preset);
        rate.known = 1;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", rate.typed);
    gui_ctrl_set_text(page, gui_encode_typed_id(section), text);
}

void gui_encode_rate_to_preset(HWND page, int section, int channel, int) {
    EncodeRateState& rate = g_encode_rate_state[Index(section)][channel];
    char text[16] = "";
    gui_ctrl_get_text(page, gui_encode_typed_id(section), text, sizeof text);
    // Keeps the typed number before the edit is hidden, for a later switch back. An empty edit
    // gives 0.
    rate.typed = std::atoi(text);
    if (!rate.known) {
        rate.known = 1;
        rate.preset = ENCODE_DEFAULT_PRESET;
    }
    Select(page, gui_encode_section_base(section) + ENCODE_ROW_RATELIMIT, rate.preset);
}

void gui_encode_on_resolution(HWND page, int id) {
    if (Loading(page)) return;
    const int section = gui_encode_section_of(id);
    if (section < 0) return;
    const int channel = ShownChannel(section);
    // The resolution decides which frame rates and bit rates are possible, so the section's own
    // lists are renewed before its range is shown or anything is mirrored.
    RefillRates(page, section);
    gui_encode_show_rate_input(Offset(section), section, page, g_encode_custom_flags[Index(section)]);
    gui_encode_show_rate_range(channel, Offset(section), page, section);
    const int linked = LinkedSection(section, ENCODE_ROW_RESOLUTION);
    if (!linked) return;
    // The linked column needs the new resolution before its lists are refilled, and the refilled
    // lists before the frame rate and rate can be selected in them.
    MirrorRow(page, section, linked, ENCODE_ROW_RESOLUTION);
    RefillRates(page, linked);
    MirrorRow(page, section, linked, ENCODE_ROW_FRAMERATE);
    MirrorRate(page, section, linked);
    gui_encode_show_rate_range(channel, Offset(linked), page, linked);
}

void gui_encode_on_ratetype(HWND page, int id) {
    if (Loading(page)) return;
    const int section = gui_encode_section_of(id);
    if (section < 0) return;
    gui_ctrl_enable(page, gui_encode_section_base(section) + ENCODE_ROW_QUALITY, Selected(page, id) != 1);
    if (const int linked = LinkedSection(section, ENCODE_ROW_RATETYPE)) {
        MirrorRow(page, section, linked, ENCODE_ROW_RATETYPE);
        const int base = gui_encode_section_base(linked);
        // A linked column that is off stays off.
        if (mg_IsWindowEnabled(gui_sheet_ctrl(page, base + ENCODE_ROW_RATETYPE)))
            gui_ctrl_enable(page, base + ENCODE_ROW_QUALITY, Selected(page, base + ENCODE_ROW_RATETYPE) != 1);
    }
}

// Serves both quality and frame rate, working out from the id which one changed. The linked row is
// mirrored before the linked range is shown, because the range is computed from that column's own
// choices.
void gui_encode_on_quality(HWND page, int id) {
    if (Loading(page)) return;
    const int section = gui_encode_section_of(id);
    if (section < 0) return;
    const int row = id - gui_encode_section_base(section);
    gui_encode_show_rate_range(ShownChannel(section), Offset(section), page, section);
    if (const int linked = LinkedSection(section, row)) {
        MirrorRow(page, section, linked, row);
        gui_encode_show_rate_range(ShownChannel(section), Offset(linked), page, linked);
    }
}

void gui_encode_on_ratemode(HWND page, int id) {
    if (Loading(page)) return;
    const int section = gui_encode_section_of(id);
    if (section < 0) return;
    const int channel = ShownChannel(section);
    if (!ValidChannel(channel)) return;
    const int typed = Selected(page, id) != 0 ? 1 : 0;
    // A list without a choice answers a negative number, which the line above counts as typed, so
    // this must leave before the flag is changed.
    if (Selected(page, id) < 0) return;
    g_encode_custom_flags[Index(section)] = typed;
    gui_encode_show_rate_input(Offset(section), section, page, typed);
    if (typed)
        gui_encode_rate_to_custom(page, channel, section, Offset(section));
    else
        gui_encode_rate_to_preset(page, section, channel, Offset(section));
    // Mirrored after the conversion, so the other column receives the preset or typed text that
    // was just set.
    if (const int linked = LinkedSection(section, ENCODE_ROW_RATEMODE)) MirrorRate(page, section, linked);
}

void gui_encode_on_mirror(HWND page, int id) {
    if (Loading(page)) return;
    const int section = gui_encode_section_of(id);
    if (section < 0) return;
    // The typed edit is handled first because its id is not base plus a row; taken as one, it
    // would index kFlagOfRow out of range. It follows the flag of the preset row, as both express
    // the same rate.
    if (id == gui_encode_typed_id(section)) {
        const int linked = LinkedSection(section, ENCODE_ROW_RATELIMIT);
        if (!linked) return;
        char text[16] = "";
        gui_ctrl_get_text(page, id, text, sizeof text);
        SetLinkedText(page, gui_encode_typed_id(linked), text);
        return;
    }
    const int row = id - gui_encode_section_base(section);
    if (const int linked = LinkedSection(section, row)) MirrorRow(page, section, linked, row);
}

// The reverse of the split in gui_encode_form_from_cache: a typed rate is masked to its field,
// shifted into place and marked, a preset is stored as it is. It must run before the setting is
// copied to the cache, or the old bit rate would be saved.
void gui_encode_pack_rates(EncodeForm* form, int section) {
    const int i = Index(section);
    StreamParams* p = gui_encode_params(form, section);
    if (form->ratemode[i])
        p->bit_rate = static_cast<int32_t>(STREAM_RATE_TYPED |
                                           (static_cast<uint32_t>(form->typed[i]) & STREAM_RATE_MAX) << STREAM_RATE_SHIFT);
    else
        p->bit_rate = form->preset[i];
}

namespace {
// A refused bit rate: the column's limits from the back end, in an information box.
void ShowRateOver(HWND page, int section) {
    uint32_t first = 0, second = 0;
    gui_output_ctx_select(g_CurOutput);
    // The limits are shown when the back end gives them; without them the
    // refusal still says the save failed.
    if (sc_get_bitrate_limit(&first, &second) == 0) {
        // The numbers change places for a right-to-left language, where the caption is read from
        // the other side.
        if (gui_lang_is_rtl()) std::swap(first, second);
        const std::string text = gui_caption_format(gui_res_caption(K::SECTION, K::save_bitrate_over.name),
                                                    {std::to_string(first), std::to_string(second)}, 128);
        gui_msgbox_text(text.c_str(), page, 64);
    } else {
        gui_msgbox_key(layout::commons::savefailed.name, page, layout::commons::SECTION, 16);
    }
    // The focus goes to whichever rate control is visible, since the other one is hidden in the
    // same place.
    const int typedId = gui_encode_typed_id(section);
    gui_ctrl_focus(page, g_encode_custom_flags[Index(section)] ? typedId
                                                                : gui_encode_section_base(section) + ENCODE_ROW_RATELIMIT);
}
}  // namespace

void gui_encode_show_save_error(HWND page, int code) {
    struct Refusal {
        int code;
        const char* key;
        int section, row;  // the field that takes the focus (row -1: none)
    };
    // Refusals the page can explain. The codes from 0x200217 run in threes, resolution, frame rate
    // and bit rate, for the continuous, event and sub sections in turn. A null key marks a
    // bit-rate refusal, whose message needs limits from the back end: 0x20021C leads to
    // ShowRateOver for the event column.
    static const Refusal kRefusals[] = {
        {0x200212, "save_stream_failed", 0, -1},
        {0x200214, "save_netwidth_over", 0, -1},
        {0x200217, "save_reso_failed", ENCODE_SECTION_NORMAL, ENCODE_ROW_RESOLUTION},
        {0x200218, "save_frame_failed", ENCODE_SECTION_NORMAL, ENCODE_ROW_FRAMERATE},
        {0x200219, nullptr, ENCODE_SECTION_NORMAL, ENCODE_ROW_RATELIMIT},
        {0x20021A, "save_reso_failed", ENCODE_SECTION_EVENT, ENCODE_ROW_RESOLUTION},
        {0x20021B, "save_frame_failed", ENCODE_SECTION_EVENT, ENCODE_ROW_FRAMERATE},
        {0x20021C, nullptr, ENCODE_SECTION_EVENT, ENCODE_ROW_RATELIMIT},
        {0x20021D, "save_reso_failed", ENCODE_SECTION_SUB, ENCODE_ROW_RESOLUTION},
        {0x20021E, "save_frame_failed", ENCODE_SECTION_SUB, ENCODE_ROW_FRAMERATE},
        {0x20021F, nullptr, ENCODE_SECTION_SUB, ENCODE_ROW_RATELIMIT},
    };
    for (const Refusal& r : kRefusals) {
        if (r.code != code) continue;
        if (!r.key) {
            ShowRateOver(page, r.section);
            return;
        }
        gui_msgbox_key(r.key, page, K::SECTION, r.row < 0 ? 64 : 16);
        // Takes the user to the refused field; refusals about the whole stream have row -1 and
        // leave the focus alone.
        if (r.row >= 0) gui_ctrl_focus(page, gui_encode_section_base(r.section) + r.row);
        return;
    }
    // A code outside the table still gets the general message that the save failed.
    gui_msgbox_key(layout::commons::savefailed.name, page, layout::commons::SECTION, 16);
}

// Turns down a change of channel by putting the list back to the one the caller keeps. Nothing is
// loaded or cleared, so the settings on the page stay as they were.
void gui_encode_refuse_channel(HWND page, int combo, int channel) {
    // The refusal's own reselection, and a load's, come back as changes too.
    if (gui_sheet_loading(page) || Selected(page, combo) == channel) return;
    gui_msgbox_key(layout::commons::chan_not_sup.name, page, layout::commons::SECTION, 64);
    Select(page, combo, channel);
}

bool gui_encode_is_choice(int code) { return code == COMBOBOX_N_SELECTED || code == COMBOBOX_N_CHANGED; }
