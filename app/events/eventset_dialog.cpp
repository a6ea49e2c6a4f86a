// The event selection dialog: one checked row per event type shown.
#include "app/events/eventset_dialog.h"

#include <cstring>

#include "app/events/layout_keys.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"

// Lets the user choose the event types to show, in a modal list of checkboxes. Opening records the
// mode, init fills the list from the current output's pending selection or from the back end, and
// OK turns the checks back into flags, where 0 means shown and 1 hidden. Filling and reading back
// walk the same event table with the same filter; that alone ties a row's position to its type, so
// the two loops must stay alike. OK stores the flags at once unless the output is marked pending.
uint8_t g_eventset_flags[EVENTSET_FLAG_COUNT];
int32_t g_eventset_pending[4];
int32_t g_eventset_mode = EVENTSET_MODE_EXCEPTIONS;

namespace {

using K = layout::eventset;

constexpr const char* kCaptions = "warnlistwin";
constexpr uint32_t kRecordPictures = 0x80;  // storage flag word
constexpr uint32_t kTemperature = 1u << 0;  // feature word
constexpr int kKeyToggle = 154, kKeyRedrawHead = 155;


// The set has a gap: 7 and 9 to 11 pass, 8 does not.
bool Normal(int value) { return value == 7 || value == 9 || value == 10 || value == 11; }
// Both ends belong to the range: 22 and 40 pass, 21 and 41 do not.
bool Smart(int value) { return value >= 22 && value <= 40; }

// Whether the device has the event type at all.
bool Offered(int value) {
    // The ability record may be null, and types 5, 16 and 42 then count as missing. The default
    // offers a type, so one that depends on the device needs a case of its own.
    const DeviceAbility* a = g_device_ability;
    switch (value) {
    case 6: case 15: case 18: case 19: return false;
    case 5: return a && a->video_in_error != 0;
    case 21: return sc_check_exception_abi(255, 0) != 0;
    case 16: return a && (a->feature_flags & kTemperature);
    case 42: return a && (a->word_52c || a->word_94c);
    default: return true;
    }
}

// Whether mode lists the event type: the alarm list's normal and smart
// tabs their own types, the other openers every type the device has.
bool Listed(int mode, int value) {
    // The device is asked first, so a type it lacks stays out whatever the mode. Type 12, for
    // example, is listed in the exceptions mode but not in the normal one, and an unknown mode
    // lists nothing.
    if (!Offered(value)) return false;
    switch (mode) {
    case EVENTSET_MODE_LIST:
    case EVENTSET_MODE_EXCEPTIONS: return true;
    case EVENTSET_MODE_NORMAL: return Normal(value);
    case EVENTSET_MODE_SMART: return Smart(value);
    default: return false;
    }
}

const char* CaptionKey(const OptionRow& row) {
    // A missing ability record counts as no pictures, so type 12 then gets the other caption too.
    const bool pictures = g_device_ability && (g_device_ability->storage_flags & kRecordPictures);
    return row.value == 12 && !pictures ? "event_record_except_nopic" : row.key;
}

const ListColumnDef kColumns[] = {{"eventset_event", 0, nullptr}};

const SheetCtrl kRows[] = {
    gui_field(K::listview, EVENTSET_LIST, "ListView", ST_LIST_VIEW_STRIPED_SCROLLING, EX_FRAME),
    {K::ok, EVENTSET_OK, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_PRIMARY},
    {K::cancel, EVENTSET_CANCEL, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
};

HWND List(HWND dialog) { return gui_sheet_ctrl(dialog, EVENTSET_LIST); }

// The range check guards the four entries: an output outside 0 to 3 counts as not pending, so OK
// stores its selection at once.
bool Pending(int output) { return output >= 0 && output <= 3 && g_eventset_pending[output]; }

// The stored selection; zeros (every type shown) when it cannot be read.
void ReadStored(uint8_t out[EVENTSET_FLAG_COUNT]) {
    EventSelectCfg cfg{};
    gui_output_ctx_select(g_CurOutput);
    if (sc_if_get_eventset_cfg(&cfg) != 0) std::memset(&cfg, 0, sizeof cfg);
    std::memcpy(out, cfg.hidden, EVENTSET_FLAG_COUNT);
}

// The rows of the mode, each checked while its type is shown.
void Fill(HWND dialog) {
    const HWND list = List(dialog);
    if (!gui_window_valid(list)) return;
    uint8_t flags[EVENTSET_FLAG_COUNT];
    // A selection still waiting for its apply is shown again from the flags, since the back end
    // does not have it yet.
    if (Pending(g_CurOutput))
        std::memcpy(flags, g_eventset_flags, sizeof flags);
    else
        ReadStored(flags);
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    // The list stays frozen until the thaw below, so a return added in between would have to thaw
    // it first.
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    int rows = 0, checked = 0;
    for (const OptionRow& e : g_warning_event_table) {
        if (!Listed(g_eventset_mode, e.value)) continue;
        // The handle returned here is used to fill the cell, while the position in rows sets the
        // check and is what OnOk goes by.
        const auto row = static_cast<uintptr_t>(gui_listview_add_row(list, rows, LVIF_CHECKBOX, static_cast<DWORD_PTR>(e.value)));
        ListViewSubItemInfo sub{};
        sub.flags = LVFLAG_CHECKBOX;
        sub.nTextColor = gui_look_pixel(COLOR_TEXT_BLACK);
        sub.nItem = rows, sub.subItem = 0;
        sub.pszText = const_cast<char*>(gui_res_caption(kCaptions, CaptionKey(e)));
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, row, reinterpret_cast<LPARAM>(&sub));
        if (flags[e.value] == 0) {
            mg_SendMessage(list, LISTVIEW_CHECKBYINDEX, static_cast<WPARAM>(rows), 0);
            checked++;
        }
        // Counts listed types alone, so a table entry that was skipped leaves no gap in the
        // positions.
        rows++;
    }
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
    // The head is ticked when no listed type is hidden: 4 rows with 4 checked set it, 4 with 3 do
    // not, and an empty list leaves it alone.
    if (rows && checked == rows) mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 1, 0);
}

void gui_eventset_create_controls(HWND dialog) {
    gui_sheet_create_rows(dialog);
    gui_listview_add_columns(kColumns, dialog, EVENTSET_LIST, K::SECTION, 1);
}

void gui_eventset_init(HWND dialog) {
    Fill(dialog);
    // OnKey acts while the list has the focus, so its keys do nothing until the user moves there
    // from Cancel.
    gui_ctrl_focus(dialog, EVENTSET_CANCEL);
}

// The stored selection with the listed types as checked; a selection made
// for the exceptions tab waits for its apply, any other is stored now.
void OnOk(HWND dialog, int) {
    const HWND list = List(dialog);
    uint8_t flags[EVENTSET_FLAG_COUNT];
    // Starting from the stored flags preserves the types this mode does not list: OK in the smart
    // mode leaves type 7 as it was stored.
    ReadStored(flags);
    // An invalid list counts as having no rows, which ends the loop below before it changes a
    // flag.
    const int rows = gui_window_valid(list) ? static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)) : 0;
    int row = 0;
    for (const OptionRow& e : g_warning_event_table) {
        if (!Listed(g_eventset_mode, e.value)) continue;
        if (row >= rows) break;
        const bool on = mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(row), 0) == 1;
        if (e.value < EVENTSET_FLAG_COUNT) flags[e.value] = on ? 0 : 1;
        row++;
    }
    // Filled on both paths. For a pending output this copy is where the selection waits, as the
    // store below is skipped.
    std::memcpy(g_eventset_flags, flags, sizeof flags);
    if (!Pending(g_CurOutput)) {
        EventSelectCfg cfg{};
        gui_output_ctx_select(g_CurOutput);
        // Read again so that the store replaces the hidden flags and sends back whatever else the
        // record holds as it was read.
        sc_if_get_eventset_cfg(&cfg);
        std::memcpy(cfg.hidden, flags, sizeof cfg.hidden);
        gui_output_ctx_select(g_CurOutput);
        const int stored = sc_if_set_eventset_cfg(&cfg);
        if (stored != 0) {
            // The dialog stays open with its checks, so OK can be pressed again.
            gui_msgbox_fmt_int("commons", "savefailed_code", dialog, stored);
            return;
        }
    }
    gui_sheet_close(dialog, EVENTSET_OK);
}

// Keys while the list has the focus: a row's check, the head redrawn.
int OnKey(HWND dialog, int key) {
    const HWND list = List(dialog);
    // Returns -1 for a key it does not act on and 0 for one it has dealt with, which includes the
    // toggle key pressed with no row selected.
    if (!gui_window_valid(list) || GetFocusChild(dialog) != list) return -1;
    if (key == kKeyToggle) {
        const LRESULT row = mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, 0);
        if (!row) {
            gui_msgbox_key("itemselect", dialog, "commons", BOX_INFO);
            return 0;
        }
        const bool checked = mg_SendMessage(list, LISTVIEW_ISITEMCHECKED, 0, row) == 1;
        mg_SendMessage(list, checked ? LISTVIEW_UNCHECKITEM : LISTVIEW_CHECKITEM, 0, row);
        // The head's tick stands for a full set of checks, so unchecking one row clears it.
        if (checked) mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
        return 0;
    }
    if (key == kKeyRedrawHead) {
        mg_InvalidateRect(list, nullptr, FALSE);
        return 0;
    }
    return -1;
}

const SheetCommand kCommands[] = {
    {EVENTSET_OK, BUTTON_N_CLICKED, OnOk},
    {EVENTSET_CANCEL, BUTTON_N_CLICKED, gui_sheet_close},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, OnKey}, {SHEET_KEY_ESC, KEY_CLOSES}};

const SheetDef kSheet = SheetDef(K::win_eventset, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .painted_fill(COLOR_PAGE)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_eventset_create_controls)
                            .on_init(gui_eventset_init)
                            .keys(kKeys);

}  // namespace

// The mode is set before the sheet opens because init fills the list by it. It must not change
// while the dialog is open, or OK would match the rows with other types.
int gui_eventset_open(HWND owner, int mode) {
    g_eventset_mode = mode;
    gui_sheet_open(kSheet, gui_eventset_proc, owner);
    return 0;
}

LRESULT gui_eventset_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}
