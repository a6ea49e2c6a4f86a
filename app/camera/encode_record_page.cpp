// The record stream encoding page: two columns of one encoder's rows, bound
// to the page's form; the shared rows' machinery is encode_sections.cpp.
#include "app/camera/encode_record_page.h"

#include <cstddef>
#include <cstring>

#include "app/camera/camera_page.h"
#include "app/camera/encode_rows.h"
#include "app/camera/encode_sections.h"
#include "app/camera/layout_keys.h"
#include "app/kit/channel_lists.h"
#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "outputs.h"
#include "window.h"

namespace {

using K = layout::encodeset;
using namespace encode_rows;

// Shows the continuous and event recording settings of one channel in two columns and hands the
// edited pair to the back end on Apply. A showing clears the cache, gui_encode_load reads the
// configuration into it, and gui_encode_show_channel finds the stream mode and has the sheet load
// g_encode_form into the controls. Changes run through the shared handlers, with OnEncode and
// gui_encode_on_pliso adding the codec switches. Apply packs the form back into the cache before
// sending it. g_encode_shown_chan ties the steps together: it must be valid before the form loads,
// and at -1 nothing is saved.
constexpr uint32_t kPliso264 = 1u << 9;  // of the PoE flag word
constexpr uint32_t kPliso265 = 1u << 11;

// One column: a heading with the id just below first, then the nine rows at first to first + 8.
// The typed-rate edit shares the layout key of the preset list at first + 6, so the two occupy one
// place and gui_encode_show_rate_input decides which is visible.
#define COLUMN(col, first, typed)                                                                    \
    {K::videoparam_##col, (first) - 1, "static", ST_DAY_LABEL, EX_TRANSPARENT},                           \
        List(K::streamtype_##col, (first)), List(K::recordres_##col, (first) + 1),                  \
        List(K::ratetype_##col, (first) + 2), List(K::quality_##col, (first) + 3),                  \
        List(K::framerate_##col, (first) + 4), List(K::ratemode_##col, (first) + 5),                \
        List(K::ratelimit_##col, (first) + 6), Typed(K::ratelimit_##col, typed),                    \
        Range(K::raterange_##col, (first) + 7), List(K::videoencode_##col, (first) + 8)

const SheetCtrl kRows[] = {
    {K::record_apply, ENCODE_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_split_row(gui_field(K::record_camsel, ENCODE_CHAN, "combobox", ST_COMBO_LIST, EX_COMBO_EDITABLE)),
    Title(K::videoparam_title, ENCODE_TITLE_FIRST),
    Title(K::streamtype_title, ENCODE_TITLE_FIRST + 1),
    Title(K::recordres_title, ENCODE_TITLE_FIRST + 2),
    Title(K::ratetype_title, ENCODE_TITLE_FIRST + 3),
    Title(K::quality_title, ENCODE_TITLE_FIRST + 4),
    Title(K::framerate_title, ENCODE_TITLE_FIRST + 5),
    Title(K::ratemode_title, ENCODE_TITLE_FIRST + 6),
    Title(K::ratelimit_title, ENCODE_TITLE_FIRST + 7),
    Title(K::raterange_title, ENCODE_TITLE_FIRST + 8),
    Title(K::videoencode_title, ENCODE_TITLE_FIRST + 9),
    COLUMN(normal, ENCODE_ROW_FIRST, ENCODE_TYPED_NORMAL),
    COLUMN(event, ENCODE_ROW_FIRST + ENCODE_OFFSET_EVENT, ENCODE_TYPED_EVENT),
    {K::enable_pliso264_title, ENCODE_PLISO264_TITLE, "static", ST_TEXT_HIDDEN, EX_FRAMED},
    gui_field(K::enable_pliso264, ENCODE_PLISO264, "button", ST_CHECK_HIDDEN, EX_FRAME),
    {K::enable_pliso265_title, ENCODE_PLISO265_TITLE, "static", ST_TEXT_HIDDEN, EX_FRAMED},
    gui_field(K::enable_pliso265, ENCODE_PLISO265, "button", ST_CHECK_HIDDEN, EX_FRAME),
};
#undef COLUMN

// Byte offsets of the two settings inside EncodeForm. The bindings add a member's offset to these,
// so they follow the structures when members move.
constexpr uint32_t kNormalAt = offsetof(EncodeForm, cfg) + offsetof(EncodeCfg, normal);
constexpr uint32_t kEventAt = offsetof(EncodeForm, cfg) + offsetof(EncodeCfg, event);
// The 0 and 2 are slots in the form's ratemode, preset and typed arrays. They must equal section -
// 1, the index the shared code uses when it fills and packs the same arrays.
const SheetBinding kFields[] = {
    SECTION_FIELDS(ENCODE_ROW_FIRST, kNormalAt, 0, ENCODE_TYPED_NORMAL),
    SECTION_FIELDS(ENCODE_ROW_FIRST + ENCODE_OFFSET_EVENT, kEventAt, 2, ENCODE_TYPED_EVENT),
};

// Channels count from 1. The per-channel arrays have ENCODE_CHANNELS + 1 elements, so index 0
// exists but belongs to no channel.
bool ValidChannel(int channel) { return channel >= 1 && channel <= ENCODE_CHANNELS; }
int Selected(HWND page, int id) { return static_cast<int>(gui_ctrl_send(page, id, COMBOBOX_GETSELECTED, 0, 0)); }

// Builds the form the sheet loads from the cached configuration. With no channel shown, element 0
// merely gives the reference something in range to bind to: the call below still receives the real
// channel, blanks the form and answers -1.
int ReadForm(EncodeForm* form) {
    const int channel = g_encode_shown_chan;
    const EncodeCfg& cfg = g_encode_cache[ValidChannel(channel) ? channel : 0].cfg;
    return gui_encode_form_from_cache(form, cfg, channel,
                                      ENCODE_SECTION_NORMAL, ENCODE_SECTION_EVENT);
}

// Forgets what was read or edited for the channels, so that the next gui_encode_load asks the back
// end again. Rate-state slot 1 is left alone because the two columns here use slots 0 and 2.
void Reset() {
    std::memset(g_encode_event_flags, 0, sizeof g_encode_event_flags);
    std::memset(static_cast<void*>(g_encode_cache), 0, sizeof g_encode_cache);
    std::memset(g_encode_rate_state[0], 0, sizeof g_encode_rate_state[0]);
    std::memset(g_encode_rate_state[2], 0, sizeof g_encode_rate_state[2]);
    g_encode_shown_chan = -1;
}

void OnInit(HWND) {
    g_encode_cur_chan = 1;
    Reset();
}

// Edits that were not applied do not survive leaving the page, since the cache is emptied before
// the channel is read again.
void OnShow(HWND page) {
    Reset();
    gui_encode_record_on_show(page, g_CurOutput);
}

// With no channel shown, late change messages find nothing to edit, mirror or save.
void OnHide(HWND) { g_encode_shown_chan = -1; }

// Covers the nine rows and the typed-rate edit, whose id lies outside the run of row ids and so
// needs its own call.
void EnableColumn(HWND page, int section, bool enabled) {
    const int base = gui_encode_section_base(section);
    for (int row = 0; row < ENCODE_ROWS; row++) gui_ctrl_enable(page, base + row, enabled);
    gui_ctrl_enable(page, gui_encode_typed_id(section), enabled);
}

// The enhanced mode's hold on the continuous column's rate: off, or on and supported.
void HoldNormalRate(HWND page, bool on) {
    // The mode, preset, range and typed rate go off together, because they describe one bit rate.
    for (int id : {ENCODE_ROW_FIRST + ENCODE_ROW_RATEMODE, ENCODE_ROW_FIRST + ENCODE_ROW_RATELIMIT,
                   ENCODE_ROW_FIRST + ENCODE_ROW_RANGE, static_cast<int>(ENCODE_TYPED_NORMAL)})
        gui_ctrl_enable(page, id, !on);
    // Quality has two reasons to be off: a constant rate, or the enhanced mode when value[3] is
    // set. It is worked out afresh here, so releasing the hold does not enable quality under a
    // constant rate.
    const bool constant = Selected(page, ENCODE_ROW_FIRST + ENCODE_ROW_RATETYPE) == 1;
    gui_ctrl_enable(page, ENCODE_ROW_FIRST + ENCODE_ROW_QUALITY, !constant && !(on && g_codec_ability.value[3]));
}

void gui_encode_on_pliso(HWND page, int id) {
    const int channel = g_encode_shown_chan;
    // Ticks made while the sheet loads are not choices of the user and must not reach the cache.
    if (!ValidChannel(channel) || gui_sheet_loading(page)) return;
    const bool on = gui_ctrl_checked(page, id);
    g_encode_cache[channel].enhanced = on ? 1 : 0;
    if (g_codec_ability.supported) HoldNormalRate(page, on);
}

void OnEncode(HWND page, int id) {
    if (gui_sheet_loading(page)) return;
    const int channel = g_encode_shown_chan;
    if (!ValidChannel(channel)) return;
    const int encode = Selected(page, id);
    // The codec switches depend on the continuous column's encoding, so a change in the event
    // column goes straight to mirroring.
    if (gui_encode_section_of(id) == ENCODE_SECTION_NORMAL) {
        if (encode != g_encode_cache[channel].cfg.normal.video_encode) gui_encode_codec_ability(channel, encode);
        gui_encode_show_pliso(encode, page, channel);
    }
    // Mirroring comes last and serves both columns; LinkedSection decides whether the other one
    // takes the new encoding.
    gui_encode_on_mirror(page, id);
}

// Runs before the sheet stores; a nonzero answer keeps Apply from going out.
int ApplyStep(HWND page) { return gui_encode_on_apply(page, g_CurOutput); }

LRESULT OnChannel(HWND page, const SheetCmd& cmd);

constexpr int kNormal = ENCODE_ROW_FIRST, kEvent = ENCODE_ROW_FIRST + ENCODE_OFFSET_EVENT;
// Binds a column's controls to the shared handlers. Quality and frame rate share one handler
// because both change the allowed bit-rate range. first + 7 has no entry, as it is the range text
// and offers no choice.
#define SECTION_COMMANDS(first, typed)                                            \
    {(first), NOTIFY_ANY_CHANGE, gui_encode_on_mirror},                           \
        {(first) + 1, NOTIFY_ANY_CHANGE, gui_encode_on_resolution},               \
        {(first) + 2, NOTIFY_ANY_CHANGE, gui_encode_on_ratetype},                 \
        {(first) + 3, NOTIFY_ANY_CHANGE, gui_encode_on_quality},                  \
        {(first) + 4, NOTIFY_ANY_CHANGE, gui_encode_on_quality},                  \
        {(first) + 5, NOTIFY_ANY_CHANGE, gui_encode_on_ratemode},                 \
        {(first) + 6, NOTIFY_ANY_CHANGE, gui_encode_on_mirror},                   \
        {(first) + 8, NOTIFY_ANY_CHANGE, OnEncode}, {typed, NOTIFY_ANY_CHANGE, gui_encode_on_mirror}
const SheetCommand kCommands[] = {
    {ENCODE_APPLY, BUTTON_N_CLICKED, gui_sheet_apply},
    {ENCODE_CHAN, NOTIFY_ANY, OnChannel},
    SECTION_COMMANDS(kNormal, ENCODE_TYPED_NORMAL),
    SECTION_COMMANDS(kEvent, ENCODE_TYPED_EVENT),
    {ENCODE_PLISO264, NOTIFY_ANY_CHANGE, gui_encode_on_pliso},
    {ENCODE_PLISO265, NOTIFY_ANY_CHANGE, gui_encode_on_pliso},
};

// Registered for any notification, so codes that are not a selection are dropped here before the
// refusal can put up its message.
LRESULT OnChannel(HWND page, const SheetCmd& cmd) {
    if (gui_encode_is_choice(cmd.code)) gui_encode_record_on_channel(page, cmd.id);
    return 0;
}

const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_camerawin_page_key_proc}};

const SheetDef kSheet = SheetDef(K::win_encodeset, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted(BACK_PAGE)
                            .apply_button(ENCODE_APPLY)
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<ReadForm>(&g_encode_form)
                            .before_store(ApplyStep)
                            .keys(kKeys)
                            .on_init(OnInit)
                            .on_show(OnShow)
                            .on_hide(OnHide).showpage_answer(0);

}  // namespace

const SheetDef& gui_encode_record_page_def(void) { return kSheet; }

LRESULT gui_sheet_encodeset_record_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// The current channel is stored before the list is set to it, so a change message caused by that
// selection matches g_encode_cur_chan and is not refused. A channel out of range makes the load
// answer -1 without a message, and the page then shows no channel.
void gui_encode_record_on_show(HWND page, int output) {
    g_encode_cur_chan = gui_chan_combo_fill(page, ENCODE_CHAN, -1);
    gui_ctrl_send(page, ENCODE_CHAN, COMBOBOX_SETSELECTED, static_cast<WPARAM>(g_encode_cur_chan), 0);
    if (gui_encode_load(g_encode_cur_chan, page, output) == 0) gui_encode_show_channel(page, g_encode_cur_chan);
}

int gui_encode_load(int channel, HWND page, int output) {
    if (!ValidChannel(channel)) return -1;
    EncodeChanCache& cache = g_encode_cache[channel];
    int rc = 0;
    // loaded is set by gui_encode_collect, not here. Once a channel has been collected, its cached
    // setting is kept and only the record configuration is read again, until Reset clears the
    // mark.
    if (!cache.loaded) {
        gui_output_ctx_select(output);
        rc = sc_if_get_encode_cfg(&cache.cfg);
    }
    if (rc == 0) rc = sc_if_get_record_cfg(channel, &cache.record);
    if (rc == 0) {
        cache.flag = 0;
        cache.enhanced = 0;
        return 0;
    }
    gui_msgbox_key(layout::commons::getrecordhint.name, page, layout::commons::SECTION, 16);
    return -1;
}

void gui_encode_show_channel(HWND page, int channel) {
    if (!ValidChannel(channel)) return;
    EncodeChanCache& cache = g_encode_cache[channel];
    cache.stream_mode = 0;
    int32_t mode = 0;
    gui_output_ctx_select(g_CurOutput);
    if (sc_get_encode_stream_mode(channel, &mode) == 0) cache.stream_mode = mode;
    // A mode outside the known span is treated like one that could not be read: it becomes 0.
    if (cache.stream_mode < ENCODE_STREAM_NONE || cache.stream_mode > ENCODE_INDEPENDENT) cache.stream_mode = 0;
    // Without a stream there is nothing to edit. The shown channel becomes -1, so Apply saves
    // nothing, and passing -1 as the encoding hides both codec switches.
    if (cache.stream_mode == ENCODE_STREAM_NONE) {
        g_encode_shown_chan = -1;
        EnableColumn(page, ENCODE_SECTION_NORMAL, true);
        gui_encode_clear_section(page, ENCODE_SECTION_NORMAL);
        gui_encode_clear_section(page, ENCODE_SECTION_EVENT);
        EnableColumn(page, ENCODE_SECTION_NORMAL, false);
        EnableColumn(page, ENCODE_SECTION_EVENT, false);
        gui_encode_show_pliso(-1, page, channel);
        return;
    }
    // Must precede the form load: ReadForm takes its channel from here, and gui_encode_fill_row
    // leaves the lists empty while no valid channel is shown.
    g_encode_shown_chan = channel;
    // A channel shown earlier may have left either column disabled, so both start enabled and are
    // narrowed below.
    EnableColumn(page, ENCODE_SECTION_NORMAL, true);
    EnableColumn(page, ENCODE_SECTION_EVENT, true);
    // Comes before the form load because gui_encode_fill_ratetype consults g_codec_ability when it
    // fills the rate types.
    gui_encode_codec_ability(channel, cache.cfg.normal.video_encode);
    gui_sheet_load_form(kSheet, page);
    gui_encode_show_section(page, channel, ENCODE_SECTION_NORMAL);
    if (cache.stream_mode == ENCODE_NORMAL_FOLLOWS) EnableColumn(page, ENCODE_SECTION_NORMAL, false);
    gui_encode_show_pliso(cache.cfg.normal.video_encode, page, channel);
    gui_encode_show_section(page, channel, ENCODE_SECTION_EVENT);
    // The event column is disabled after gui_encode_show_section, which enables the quality list
    // for a variable rate and would otherwise undo part of this.
    if (cache.stream_mode == ENCODE_EVENT_FOLLOWS) {
        EnableColumn(page, ENCODE_SECTION_EVENT, false);
        gui_ctrl_enable(page, ENCODE_HEAD_EVENT, false);
    } else if (cache.stream_mode == ENCODE_INDEPENDENT) {
        gui_output_ctx_select(g_CurOutput);
        // When the flags cannot be read they become zero, which disables the event fields and
        // makes LinkedSection mirror the continuous column into them.
        if (sc_get_encode_event_flags(channel, &g_encode_event_flags[channel]) != 0)
            g_encode_event_flags[channel] = EncodeEventFlags{};
        gui_encode_enable_event_fields(page, channel);
    }
}

// Opens the event fields the channel lets differ from the continuous column. One flag may govern
// several controls: flag[4] covers the rate mode, preset and typed rate, flag[5] the frame rate
// and range text. This grouping must match kFlagOfRow in encode_sections.cpp, or a field could be
// editable and mirrored over at once.
void gui_encode_enable_event_fields(HWND page, int channel) {
    const int32_t* flag = g_encode_event_flags[channel].flag;
    const int e = ENCODE_ROW_FIRST + ENCODE_OFFSET_EVENT;
    gui_ctrl_enable(page, e + ENCODE_ROW_STREAMTYPE, flag[0] != 0);
    gui_ctrl_enable(page, e + ENCODE_ROW_RESOLUTION, flag[1] != 0);
    gui_ctrl_enable(page, e + ENCODE_ROW_RATETYPE, flag[2] != 0);
    gui_ctrl_enable(page, e + ENCODE_ROW_QUALITY, flag[3] != 0 && Selected(page, e + ENCODE_ROW_RATETYPE) != 1);
    for (int id : {e + ENCODE_ROW_RATEMODE, e + ENCODE_ROW_RATELIMIT, static_cast<int>(ENCODE_TYPED_EVENT)})
        gui_ctrl_enable(page, id, flag[4] != 0);
    gui_ctrl_enable(page, e + ENCODE_ROW_FRAMERATE, flag[5] != 0);
    gui_ctrl_enable(page, e + ENCODE_ROW_RANGE, flag[5] != 0);
    gui_ctrl_enable(page, e + ENCODE_ROW_ENCODE, flag[6] != 0);
    // The enhanced mode can only take fields away here, so it is applied after the flags.
    if (g_encode_cache[channel].enhanced && g_codec_ability.supported) {
        for (int id : {e + ENCODE_ROW_RATEMODE, e + ENCODE_ROW_RATELIMIT, e + ENCODE_ROW_RANGE,
                       static_cast<int>(ENCODE_TYPED_EVENT)})
            gui_ctrl_enable(page, id, false);
        if (g_codec_ability.value[3]) gui_ctrl_enable(page, e + ENCODE_ROW_QUALITY, false);
    }
}

void gui_encode_show_pliso(int encode, HWND page, int channel) {
    const uint32_t flags = g_device_ability ? g_device_ability->ipc_flags : 0;
    int box = 0, title = 0;
    if ((flags & kPliso264) && encode == VIDEO_ENCODE_H264) box = ENCODE_PLISO264, title = ENCODE_PLISO264_TITLE;
    if ((flags & kPliso265) && encode == VIDEO_ENCODE_H265) box = ENCODE_PLISO265, title = ENCODE_PLISO265_TITLE;
    gui_ctrl_show(page, ENCODE_PLISO264, box == ENCODE_PLISO264);
    gui_ctrl_show(page, ENCODE_PLISO264_TITLE, box == ENCODE_PLISO264);
    gui_ctrl_show(page, ENCODE_PLISO265, box == ENCODE_PLISO265);
    gui_ctrl_show(page, ENCODE_PLISO265_TITLE, box == ENCODE_PLISO265);
    if (!box) return;
    // The device has the switch but the codec lacks the mode, so the box stays visible, unticked
    // and disabled, and the rate controls are left as they are.
    if (!g_codec_ability.supported) {
        gui_ctrl_set_check(page, box, false);
        gui_ctrl_enable(page, box, false);
        gui_ctrl_enable(page, title, false);
        return;
    }
    const bool on = ValidChannel(channel) && g_encode_cache[channel].enhanced;
    gui_ctrl_enable(page, box, true);
    gui_ctrl_enable(page, title, true);
    gui_ctrl_set_check(page, box, on);
    HoldNormalRate(page, on);
}

void gui_encode_record_on_channel(HWND page, int) {
    gui_encode_refuse_channel(page, ENCODE_CHAN, g_encode_cur_chan);
}

// Turns the loaded form into the cached setting. The packing must come first, because in the
// linked modes the followed column is copied whole, bit rate included.
void gui_encode_collect(int channel) {
    if (!ValidChannel(channel)) return;
    EncodeChanCache& cache = g_encode_cache[channel];
    cache.loaded = 1;
    gui_encode_pack_rates(&g_encode_form, ENCODE_SECTION_NORMAL);
    gui_encode_pack_rates(&g_encode_form, ENCODE_SECTION_EVENT);
    EncodeCfg& cfg = g_encode_form.cfg;
    // The column that follows is overwritten from its leader, so both streams are saved alike even
    // if a control missed a mirrored change.
    if (cache.stream_mode == ENCODE_EVENT_FOLLOWS) cfg.event = cfg.normal;
    if (cache.stream_mode == ENCODE_NORMAL_FOLLOWS) cfg.normal = cfg.event;
    if (cache.stream_mode == ENCODE_STREAM_NONE) return;
    // Just these two settings are copied, so the sub stream setting read from the back end goes
    // back unchanged.
    cache.cfg.normal = cfg.normal;
    cache.cfg.event = cfg.event;
}

// Works on the shown channel rather than the one selected in the list. The cache already holds the
// edits when the back end refuses them, so they remain there until Reset.
int gui_encode_save(HWND, int output) {
    const int channel = g_encode_shown_chan;
    if (!ValidChannel(channel)) return -1;
    gui_encode_collect(channel);
    gui_output_ctx_select(output);
    return sc_if_set_encode_cfg(channel, &g_encode_cache[channel].cfg);
}

int gui_encode_on_apply(HWND page, int output) {
    // No channel shown: nothing to save, and nothing to say.
    if (!ValidChannel(g_encode_shown_chan)) return -1;
    const int rc = gui_encode_save(page, output);
    if (rc != 0) gui_encode_show_save_error(page, rc);
    return rc;
}

// Does not call Reset, so a channel collected earlier in this showing appears with its cached
// setting.
void gui_encode_record_open_channel(HWND page, int channel) {
    g_encode_cur_chan = channel;
    gui_ctrl_send(page, ENCODE_CHAN, COMBOBOX_SETSELECTED, static_cast<WPARAM>(channel), 0);
    if (gui_encode_load(channel, page, g_CurOutput) == 0) gui_encode_show_channel(page, channel);
}
