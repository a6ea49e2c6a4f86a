// The sub stream encoding page: one section of the encoding rows (offset
// 62) bound to the page's form.
#include "app/camera/encode_sub_page.h"

#include <cstring>
#include <string>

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
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "outputs.h"

namespace {

using K = layout::encodeset;
using namespace encode_rows;

// Shows one camera's sub stream encoder setting on a sheet page and hands the edited setting to
// the back end. ShowChannel keeps a successful read in g_encode_sub_cache, marks the channel as
// shown and loads the form, which ReadForm builds from that cache entry. Saving runs the other
// way: the packed form's sub part goes into the cache entry, and the entry's whole EncodeCfg goes
// out. g_encode_sub_chan is the camera list's choice, while g_encode_sub_shown_chan is the channel
// that ReadForm and the save work on, so it has to be set before the form is loaded.
constexpr int S = ENCODE_ROW_FIRST + ENCODE_OFFSET_SUB;
// Titles take ids 18497 to 18505 and the rows start at 18506, both in ENCODE_ROW order. One row
// index therefore reaches a control and its title: quality is 18506 + 3 = 18509, its title 18497 +
// 3 = 18500.
constexpr int T = ENCODE_SUB_TITLE_FIRST;

// The preset list and the typed edit share the layout place K::sub_ratelimit, so at most one of
// them may be visible; gui_encode_show_section picks which.
const SheetCtrl kRows[] = {
    {K::sub_apply, ENCODE_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_split_row(gui_field(K::sub_camsel, ENCODE_SUB_CHAN, "combobox", ST_COMBO_LIST, EX_COMBO_EDITABLE)),
    Title(K::sub_streamtype_title, T), Title(K::sub_recordres_title, T + 1), Title(K::sub_ratetype_title, T + 2),
    Title(K::sub_quality_title, T + 3), Title(K::sub_framerate_title, T + 4), Title(K::sub_ratemode_title, T + 5),
    Title(K::sub_ratelimit_title, T + 6), Title(K::sub_raterange_title, T + 7), Title(K::sub_videoencode_title, T + 8),
    List(K::sub_streamtype, S), List(K::sub_recordres, S + 1), List(K::sub_ratetype, S + 2),
    List(K::sub_quality, S + 3), List(K::sub_framerate, S + 4), List(K::sub_ratemode, S + 5),
    List(K::sub_ratelimit, S + 6), Typed(K::sub_ratelimit, ENCODE_TYPED_SUB), Range(K::sub_raterange, S + 7),
    List(K::sub_videoencode, S + 8),
};

constexpr uint32_t kSubAt = offsetof(EncodeForm, cfg) + offsetof(EncodeCfg, sub);
const SheetBinding kFields[] = {SECTION_FIELDS(S, kSubAt, 1, ENCODE_TYPED_SUB)};

bool ValidChannel(int channel) { return channel >= 1 && channel <= ENCODE_CHANNELS; }

// With no channel shown (-1) slot 0 stands in, so the index stays inside the array. ShowChannel is
// never called for channel 0, so that slot stays zeroed, and gui_encode_form_from_cache answers -1
// for the channel.
int ReadForm(EncodeForm* form) {
    const int channel = g_encode_sub_shown_chan;
    const EncodeCfg& cfg = g_encode_sub_cache[ValidChannel(channel) ? channel : 0].cfg;
    return gui_encode_form_from_cache(form, cfg, channel, ENCODE_SECTION_SUB, 0);
}

// Clearing the loaded flags makes the next ShowChannel ask the back end again. Of the rate state
// only row 1 is cleared, because the sections share that array.
void Reset() {
    g_encode_sub_chan = 1;
    std::memset(static_cast<void*>(g_encode_sub_cache), 0, sizeof g_encode_sub_cache);
    std::memset(g_encode_rate_state[1], 0, sizeof g_encode_rate_state[1]);
    g_encode_sub_shown_chan = -1;
}

void OnInit(HWND) { Reset(); }
void OnShow(HWND page) {
    Reset();
    gui_encode_sub_on_show(page, g_CurOutput);
}
// From here on a save returns -1, since no valid channel is shown; the cache itself stays until
// the next Reset.
void OnHide(HWND) { g_encode_sub_shown_chan = -1; }

LRESULT OnChannel(HWND page, const SheetCmd& cmd) {
    // The command row passes on any notification, so the code is filtered here. A user's choice is
    // turned down and g_encode_sub_chan selected again; the page changes channel through
    // gui_encode_sub_open_channel.
    if (gui_encode_is_choice(cmd.code)) gui_encode_refuse_channel(page, ENCODE_SUB_CHAN, g_encode_sub_chan);
    return 0;
}
int SaveStep(HWND page) { return gui_encode_sub_save(page, g_CurOutput); }

// A title whose caption is a format, filled with a size.
void FormatTitle(HWND page, int id, SheetKey key, const char* size) {
    const std::string text = gui_caption_format(gui_res_caption(key.section, key.name), {size}, 64);
    gui_ctrl_set_text(page, id, text.c_str());
}

// Quality and frame rate share one handler. The rate type row uses this page's own handler, which
// also greys the quality title.
const SheetCommand kCommands[] = {
    {ENCODE_APPLY, BUTTON_N_CLICKED, gui_sheet_apply},
    {ENCODE_SUB_CHAN, NOTIFY_ANY, OnChannel},
    {S + ENCODE_ROW_STREAMTYPE, NOTIFY_ANY_CHANGE},
    {S + ENCODE_ROW_RESOLUTION, NOTIFY_ANY_CHANGE, gui_encode_on_resolution},
    {S + ENCODE_ROW_RATETYPE, NOTIFY_ANY_CHANGE, gui_encode_sub_on_ratetype},
    {S + ENCODE_ROW_QUALITY, NOTIFY_ANY_CHANGE, gui_encode_on_quality},
    {S + ENCODE_ROW_FRAMERATE, NOTIFY_ANY_CHANGE, gui_encode_on_quality},
    {S + ENCODE_ROW_RATEMODE, NOTIFY_ANY_CHANGE, gui_encode_on_ratemode},
    {S + ENCODE_ROW_RATELIMIT, NOTIFY_ANY_CHANGE},
    {S + ENCODE_ROW_ENCODE, NOTIFY_ANY_CHANGE},
    {ENCODE_TYPED_SUB, NOTIFY_ANY_CHANGE},
};

const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_camerawin_page_key_proc}};

const SheetDef kSheet = SheetDef(K::win_encodeset, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted(BACK_PAGE)
                            .apply_button(ENCODE_APPLY)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<ReadForm>(&g_encode_sub_form)
                            .before_store(SaveStep)
                            .keys(kKeys)
                            .create_controls(gui_encode_sub_create)
                            .on_init(OnInit)
                            .on_show(OnShow)
                            .on_hide(OnHide).showpage_answer(0);

void ShowChannel(HWND page, int channel, int output) {
    EncodeSubCache& cache = g_encode_sub_cache[channel];
    // A channel already read in this showing comes from the cache. loaded is set only after a
    // successful read, so a failed one shows the hint and is tried again next time.
    if (!cache.loaded) {
        gui_output_ctx_select(output);
        if (sc_if_get_encode_cfg(&cache.cfg) != 0) {
            gui_msgbox_key(layout::commons::getrecordhint.name, page, layout::commons::SECTION, 16);
            return;
        }
        cache.loaded = 1;
    }
    // Must come before gui_sheet_load_form, because ReadForm finds its channel through this
    // variable.
    g_encode_sub_shown_chan = channel;
    gui_sheet_load_form(kSheet, page);
    gui_encode_show_section(page, channel, ENCODE_SECTION_SUB);
    // Runs last because it reads the rate type list, whose selection has to be in place before the
    // quality row can be enabled or greyed.
    gui_encode_sub_on_ratetype(page, S + ENCODE_ROW_RATETYPE);
}

}  // namespace

const SheetDef& gui_encode_sub_page_def(void) { return kSheet; }

LRESULT gui_sheet_encodeset_sub_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

void gui_encode_sub_create(HWND page) { gui_sheet_create_rows(page); }

int gui_encode_sub_fill_channels(HWND page) { return gui_chan_combo_fill(page, ENCODE_SUB_CHAN, -1); }

void gui_encode_sub_on_show(HWND page, int output) {
    // When the fill answers -1, no channel is chosen: the titles are still written, but no setting
    // is read or shown.
    g_encode_sub_chan = gui_encode_sub_fill_channels(page);
    gui_ctrl_send(page, ENCODE_SUB_CHAN, COMBOBOX_SETSELECTED, static_cast<WPARAM>(g_encode_sub_chan), 0);
    FormatTitle(page, T + 1, K::sub_recordres_title, "720P");
    FormatTitle(page, T + 6, K::sub_ratelimit_title, "2M");
    if (ValidChannel(g_encode_sub_chan)) ShowChannel(page, g_encode_sub_chan, output);
}

void gui_encode_sub_on_ratetype(HWND page, int id) {
    // Item 1 is the constant rate; for it the quality list and its title are both disabled, and
    // any other selection enables them.
    const bool constant = gui_ctrl_send(page, id, COMBOBOX_GETSELECTED, 0, 0) == 1;
    gui_ctrl_enable(page, S + ENCODE_ROW_QUALITY, !constant);
    gui_ctrl_enable(page, T + ENCODE_ROW_QUALITY, !constant);
}

int gui_encode_sub_save(HWND page, int output) {
    const int channel = g_encode_sub_shown_chan;
    // Nothing is sent while no channel is shown; the caller gets -1 and no message appears.
    if (!ValidChannel(channel)) return -1;
    EncodeSubCache& cache = g_encode_sub_cache[channel];
    cache.loaded = 1;
    // Packing comes before the copy, because mode, preset and typed Kbps live beside the setting
    // in the form and must first be folded into its one bit-rate word.
    gui_encode_pack_rates(&g_encode_sub_form, ENCODE_SECTION_SUB);
    // Only the sub part is replaced, so the other parts of the EncodeCfg go back as the cache
    // holds them.
    cache.cfg.sub = g_encode_sub_form.cfg.sub;
    gui_output_ctx_select(output);
    const int rc = sc_if_set_encode_cfg(channel, &cache.cfg);
    if (rc != 0) gui_encode_show_save_error(page, rc);
    return rc;
}

void gui_encode_sub_open_channel(HWND page, int channel) {
    if (!ValidChannel(channel)) return;
    // Set before showing, so that a later refused choice in the camera list returns to this
    // channel.
    g_encode_sub_chan = channel;
    gui_ctrl_send(page, ENCODE_SUB_CHAN, COMBOBOX_SETSELECTED, static_cast<WPARAM>(channel), 0);
    ShowChannel(page, channel, g_CurOutput);
}
