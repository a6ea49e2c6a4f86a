// The capture encoding page: two columns (continuous, event) bound to the
// shown channel's capture record.
#include "app/camera/capture_page.h"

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
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "outputs.h"

// Edits the still-picture settings of one channel, for continuous and event capture. Loading a
// channel puts the back end's record into g_capture_cfg, and the sheet's bindings copy it through
// g_capture_form into the lists. Applying runs the other way: the form goes back into the
// channel's entry, is marked changed and is sent. g_capture_shown gates all of this; while it is
// -1 the lists stay empty and a save does nothing. It has to be set after a successful load and
// before the sections are shown. Indexes are channel numbers, so entry 0 is not used for a
// channel.
CaptureChanCfg g_capture_cfg[17];
int32_t g_capture_chan = 1;

namespace {

using K = layout::encodeset;
using encode_rows::List;
using encode_rows::Title;

// The number is the value stored in the record, the key the caption looked up for it.
const OptionRow kQualities[] = {{"quality_high", 80}, {"quality_middle", 60}, {"quality_low", 40}};
// Values are in seconds: interval_10m is 10 * 60 = 600 and interval_12h is 12 * 3600 = 43200.
const OptionRow kIntervals[] = {{"interval_3", 3},      {"interval_4", 4},      {"interval_5", 5},
                                {"interval_10m", 600},  {"interval_30m", 1800}, {"interval_1h", 3600},
                                {"interval_12h", 43200}, {"interval_24h", 86400}};

// The channel whose lists the page shows, -1 none.
int g_capture_shown = -1;
// The working copy the bindings read and write; g_capture_cfg changes only when gui_capture_save
// copies it back.
CaptureChanCfg g_capture_form;

const SheetCtrl kRows[] = {
    {K::pic_apply, CAPTURE_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_split_row(gui_field(K::pic_camsel, CAPTURE_CHAN, "combobox", ST_COMBO_LIST, EX_COMBO_EDITABLE)),
    Title(K::type_title, CAPTURE_TITLE_FIRST),
    Title(K::picres_title, CAPTURE_TITLE_FIRST + 1),
    Title(K::picquality_title, CAPTURE_TITLE_FIRST + 2),
    Title(K::interval_title, CAPTURE_TITLE_FIRST + 3),
    {K::type_normal, CAPTURE_HEAD_NORMAL, "static", ST_DAY_LABEL, EX_TRANSPARENT},
    List(K::picres_normal, CAPTURE_RES_NORMAL),
    List(K::picquality_normal, CAPTURE_QUALITY_NORMAL),
    List(K::interval_normal, CAPTURE_INTERVAL_NORMAL),
    {K::type_event, CAPTURE_HEAD_EVENT, "static", ST_DAY_LABEL, EX_TRANSPARENT},
    List(K::picres_event, CAPTURE_RES_EVENT),
    List(K::picquality_event, CAPTURE_QUALITY_EVENT),
    List(K::interval_event, CAPTURE_INTERVAL_EVENT),
};

// Guards each index into g_capture_cfg, which has channels in 1 to 16.
bool Shown() { return g_capture_shown >= 1 && g_capture_shown <= 16; }

// The value goes in as the item's own number, so the bindings can select and read an item by value
// and not by position.
void Add(HWND combo, int value, const char* text) {
    mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(text));
}
// A row without a caption in the resources is left out instead of showing an empty item.
void AddRows(HWND combo, const OptionRow* rows, int count) {
    for (int i = 0; i < count; i++)
        if (const char* caption = gui_res_caption_found(K::SECTION, rows[i].key)) Add(combo, rows[i].value, caption);
}

// The lists hold nothing while no channel is shown.
void FillResolutions(HWND, HWND combo) {
    // While no channel is shown the list is left without items.
    if (!Shown()) return;
    OptionListEntry list[OPTION_LIST_SHORT];
    gui_output_ctx_select(g_CurOutput);
    if (sc_get_picres_list(list) < 0) return;
    for (const OptionListEntry& e : list) {
        // A value of -1 marks an unused slot of the fixed-length list.
        if (e.value == -1) continue;
        // One byte longer than the entry's text and zeroed, so a text that fills its field is
        // still terminated.
        char text[sizeof e.text + 1] = {};
        std::memcpy(text, e.text, sizeof e.text);
        Add(combo, e.value, text);
    }
}
void FillQualities(HWND, HWND combo) {
    if (Shown()) AddRows(combo, kQualities, 3);
}
void FillIntervals(HWND, HWND combo) {
    if (Shown()) AddRows(combo, kIntervals, 8);
}

// The resolution and quality are the low and high bytes of a kind's 16-bit picture setting.
#define KIND_FIELDS(resId, qualityId, intervalId, setting, every)                                                        \
    {resId, SHEET_FIELD(CaptureChanCfg, pic.setting.resolution), SHOW_ITEM_VALUE, {}, {}, FillResolutions},            \
        {qualityId, SHEET_FIELD(CaptureChanCfg, pic.setting.quality), SHOW_ITEM_VALUE, {}, {}, FillQualities},         \
        {intervalId, SHEET_FIELD(CaptureChanCfg, pic.every), SHOW_ITEM_VALUE, {}, {}, FillIntervals}
// Three rows per kind, normal first: gui_capture_show_section cuts this table by position, so
// order and grouping matter.
const SheetBinding kFields[] = {
    KIND_FIELDS(CAPTURE_RES_NORMAL, CAPTURE_QUALITY_NORMAL, CAPTURE_INTERVAL_NORMAL, normal, normal_interval),
    KIND_FIELDS(CAPTURE_RES_EVENT, CAPTURE_QUALITY_EVENT, CAPTURE_INTERVAL_EVENT, event, event_interval),
};
#undef KIND_FIELDS
// Section 0 covers rows 0 to 2 and section 1 starts at 1 * 3 = 3. A new field in KIND_FIELDS has
// to raise this number too.
constexpr int kSectionFields = 3;  // per kind, in kFields

// Fills the form for the bindings. With no channel shown it yields a zeroed record and -1, so no
// stale values are taken over.
int ReadForm(CaptureChanCfg* f) {
    *f = Shown() ? g_capture_cfg[g_capture_shown] : CaptureChanCfg{};
    return Shown() ? 0 : -1;
}

// Drops every cached record along with its changed mark, so edits not applied are lost when the
// page is shown again.
void Reset() {
    std::memset(static_cast<void*>(g_capture_cfg), 0, sizeof g_capture_cfg);
    g_capture_shown = -1;
}
void OnInit(HWND) {
    g_capture_chan = 1;
    Reset();
}
void OnShow(HWND page) { gui_capture_on_show(page, g_CurOutput); }
// Hiding marks no channel as shown, so a save that comes afterwards returns 0 without sending
// anything.
void OnHide(HWND) { g_capture_shown = -1; }

// A choice in the channel list does not load that channel: gui_encode_refuse_channel is called
// with the current channel instead. Other notifications are ignored.
LRESULT OnChannel(HWND page, const SheetCmd& cmd) {
    if (gui_encode_is_choice(cmd.code)) gui_encode_refuse_channel(page, CAPTURE_CHAN, g_capture_chan);
    return 0;
}

// Runs before the sheet stores its form. The non-zero answer is passed on after the message so the
// caller learns that the save failed.
int SaveStep(HWND page) {
    const int rc = gui_capture_save(page, g_CurOutput);
    if (rc != 0) gui_msgbox_key(layout::commons::savefailed.name, page, layout::commons::SECTION, 16);
    return rc;
}

// The last two rows cover id ranges, CAPTURE_RES_NORMAL to CAPTURE_INTERVAL_NORMAL being 18534 to
// 18536. They rely on the three ids of a kind being consecutive, and carry no action of their own.
const SheetCommand kCommands[] = {
    {CAPTURE_APPLY, BUTTON_N_CLICKED, gui_sheet_apply},
    {CAPTURE_CHAN, NOTIFY_ANY, OnChannel},
    {CAPTURE_RES_NORMAL, NOTIFY_ANY_CHANGE, SheetAction{}, CAPTURE_INTERVAL_NORMAL},
    {CAPTURE_RES_EVENT, NOTIFY_ANY_CHANGE, SheetAction{}, CAPTURE_INTERVAL_EVENT},
};

// Every key is offered to the camera page's handler, which returns the focus to the tree on Left.
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_camerawin_page_key_proc}};

const SheetDef kSheet = SheetDef(K::win_encodeset, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted_fill(COLOR_PAGE)
                            .apply_button(CAPTURE_APPLY)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<ReadForm>(&g_capture_form)
                            .create_controls(gui_capture_create)
                            .before_store(SaveStep)
                            .keys(kKeys)
                            .on_init(OnInit)
                            .on_show(OnShow)
                            .on_hide(OnHide).showpage_answer(0);

// The order is fixed: the load must succeed first, and g_capture_shown must be set before the
// sections, which refuse any other channel and fill their lists only for a shown one.
void ShowChannel(HWND page, int channel, int output) {
    if (gui_capture_load(channel, output, page) != 0) return;
    g_capture_shown = channel;
    gui_capture_show_section(channel, page, 0);
    gui_capture_show_section(channel, page, 1);
}

}  // namespace

const SheetDef& gui_capture_page_def(void) { return kSheet; }

LRESULT gui_sheet_encodeset_pic_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

void gui_capture_create(HWND page) { gui_sheet_create_rows(page); }

// Starts from an empty cache each time the page appears, then shows the channel that
// gui_chan_combo_fill returned. If its load fails, g_capture_shown stays -1 and the lists remain
// empty.
void gui_capture_on_show(HWND page, int output) {
    Reset();
    g_capture_chan = gui_chan_combo_fill(page, CAPTURE_CHAN, -1);
    gui_ctrl_send(page, CAPTURE_CHAN, COMBOBOX_SETSELECTED, static_cast<WPARAM>(g_capture_chan), 0);
    ShowChannel(page, g_capture_chan, output);
}

// The range check comes first because channel indexes g_capture_cfg; a channel outside 1 to 16
// gives -1 with no message.
int gui_capture_load(int channel, int output, HWND page) {
    if (channel < 1 || channel > 16) return -1;
    gui_output_ctx_select(output);
    if (sc_if_get_capture_pic_cfg(channel, &g_capture_cfg[channel].pic) == 0) return 0;
    // The failed read may have written part of the record, so the whole entry is zeroed.
    g_capture_cfg[channel] = CaptureChanCfg{};
    gui_msgbox_key(layout::commons::getrecordhint.name, page, layout::commons::SECTION, 16);
    return -1;
}

void gui_capture_show_section(int channel, HWND page, int section) {
    // Only the shown channel can be displayed, since ReadForm takes its values from
    // g_capture_shown and not from this argument.
    if (channel != g_capture_shown || section < 0 || section > 1) return;
    // The section's three lists, filled and showing the channel's values.
    SheetTable<SheetBinding> fields;
    // Points at one kind's three rows: for section 1, kFields + 3 is the event resolution row.
    // Loading the form with this narrowed table leaves the other column's lists alone.
    fields.rows = kFields + section * kSectionFields;
    fields.count = kSectionFields;
    gui_sheet_load_form(kSheet.bindings(fields), page);
}

// Expects g_capture_form to hold the lists' current values already. The shown channel is marked
// changed whether or not a value differs, so with a channel shown a record is sent.
int gui_capture_save(HWND, int output) {
    if (!Shown()) return 0;
    CaptureChanCfg& entry = g_capture_cfg[g_capture_shown];
    entry = g_capture_form;
    // Set after the copy, which overwrites the whole entry including this mark.
    entry.changed = 1;
    for (int channel = 1; channel <= 16; channel++) {
        if (!g_capture_cfg[channel].changed) continue;
        gui_output_ctx_select(output);
        const int rc = sc_if_set_capture_pic_cfg(channel, &g_capture_cfg[channel].pic);
        // The mark is cleared only on success, so a refused record stays marked.
        if (rc == 0) g_capture_cfg[channel].changed = 0;
        // Returns at the first marked channel, so one call sends one record.
        return rc;
    }
    return 0;
}

void gui_capture_open_channel(HWND page, int channel) {
    g_capture_chan = channel;
    gui_ctrl_send(page, CAPTURE_CHAN, COMBOBOX_SETSELECTED, static_cast<WPARAM>(channel), 0);
    ShowChannel(page, channel, g_CurOutput);
}
