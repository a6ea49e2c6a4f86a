// The multi-channel and summary modes' side bar: its two sections, the
// channel page and the time page.
#include "app/playback/playback_sidebar_multi.h"

#include <cstdio>
#include <cstring>

#include "app/kit/channel_set.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "button.h"
#include "combobox.h"
#include "dialog.h"
#include "edit.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "dc.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::playback_sidebar_multi;
constexpr const char* kSection = K::SECTION;
// The size of Refilter's buffer. The same array's size goes to the helper that writes the text, so
// changing this number changes both together.
constexpr int kFilterText = 32;

// One set of title pictures for the whole side bar. The create step loads it and every toggle
// reads it again to swap a title's face, so it has to outlive creation.
Bitmap g_multi_sidebar_bitmaps[SIDEBAR_FACES];
// Loaded when the channel page is created and passed along with each fill of the list, so a fill
// belongs after that page's create step.
Bitmap g_multi_chan_icons[2];

// The column count is passed by hand, as 2, in gui_playback_sidebar_multi_chan_page_create: a row
// added or removed here needs that number changed too.
const ListColumnDef kChannelColumns[] = {
    {"chan_icon", LVCF_RIGHTALIGN | LVCF_HEADRIGHT, nullptr},
    {"chan_name", 0, nullptr},
};

// A control that was not created counts as hidden, so the toggles can ask about a section without
// checking its handle first.
bool Visible(HWND hwnd) { return gui_window_valid(hwnd) && mg_IsWindowVisible(hwnd); }

// A section is a property sheet holding one page, and the controls sit on that page, so the sheet
// is asked for page 0. The answer is checked as well as the sheet, so callers get either a valid
// window or HWND_INVALID.
HWND PageOf(HWND sheet) {
    if (!gui_window_valid(sheet)) return HWND_INVALID;
    const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0));
    return gui_window_valid(page) ? page : HWND_INVALID;
}

// The list is a child of the channel page, not of the side bar, so the way to it goes from the
// side bar to the channel sheet, to its page and then to the list.
HWND ChanList(HWND sidebar) { return gui_sheet_ctrl(gui_playback_sidebar_multi_chan_page(sidebar), SIDEBAR_CHAN_LIST); }

// An invalid window gives an all-zero rectangle, so a height taken from it is 0 and not a leftover
// value.
Rect WindowRect(HWND hwnd) {
    Rect r{};
    if (gui_window_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

// ---- sections ------------------------------------------------------------------

void gui_playback_sidebar_multi_title_state(HWND sidebar, int id, bool open) {
    gui_playback_sidebar_title_faces(sidebar, id, open, g_multi_sidebar_bitmaps);
}

// Handed to gui_playback_sidebar_stack_open as its callback. That call works with the side bar
// while the list is grown through its page, so this step turns the one handle into the other.
void gui_playback_sidebar_multi_chanlist_grow(HWND sidebar, int delta) {
    gui_playback_sidebar_grow_list(gui_playback_sidebar_multi_chan_page(sidebar), delta);
}

// The channel section open: the time block sits at the side bar's bottom
// edge and the channel sheet takes the room above it.
void gui_playback_sidebar_multi_layout_open(HWND sidebar) {
    // Only the height is used, so where the side bar stands on the screen does not matter: a top
    // of 100 and a bottom of 700 give 600.
    const Rect own = WindowRect(sidebar);
    gui_playback_sidebar_stack_open(sidebar, own.bottom - own.top, SIDEBAR_MULTI_TAB_TIME, SIDEBAR_MULTI_TAB_CHANNEL,
                                    gui_playback_sidebar_multi_chanlist_grow);
}

// The channel section closed: the time block moves up under the channel
// caption.
void gui_playback_sidebar_multi_layout_closed(HWND sidebar) {
    gui_playback_sidebar_stack_closed(sidebar, SIDEBAR_MULTI_TAB_TIME);
}

void gui_playback_sidebar_multi_toggle_channel(HWND sidebar) {
    const HWND chanSheet = gui_sheet_ctrl(sidebar, SIDEBAR_MULTI_TAB_CHANNEL);
    if (!gui_window_valid(chanSheet)) return;
    // No open flag is stored: the sheet's visibility is the state. It must be read before
    // mg_ShowWindow changes it, since the title's face and the choice of layout below both follow
    // from this value.
    const bool open = !Visible(chanSheet);
    mg_ShowWindow(chanSheet, open ? MG_SW_SHOW : MG_SW_HIDE);
    gui_playback_sidebar_multi_title_state(sidebar, SIDEBAR_TITLE_CHANNEL, open);
    if (open) gui_playback_sidebar_multi_layout_open(sidebar);
    else gui_playback_sidebar_multi_layout_closed(sidebar);
}

void gui_playback_sidebar_multi_toggle_time(HWND sidebar) {
    // The layout follows the channel section's state, not the time section's. With the channel
    // open and the time sheet showing, a click hides the time sheet, gives its title the closed
    // face and runs the open layout again, so the channel sheet's room is worked out anew. With
    // the channel closed, the closed layout runs whichever way the time section went.
    const bool channelOpen = Visible(gui_sheet_ctrl(sidebar, SIDEBAR_MULTI_TAB_CHANNEL));
    const HWND timeSheet = gui_sheet_ctrl(sidebar, SIDEBAR_MULTI_TAB_TIME);
    if (!gui_window_valid(timeSheet)) return;
    const bool open = !Visible(timeSheet);
    mg_ShowWindow(timeSheet, open ? MG_SW_SHOW : MG_SW_HIDE);
    gui_playback_sidebar_multi_title_state(sidebar, SIDEBAR_TITLE_TIME, open);
    if (channelOpen) gui_playback_sidebar_multi_layout_open(sidebar);
    else gui_playback_sidebar_multi_layout_closed(sidebar);
}

// ---- creation ------------------------------------------------------------------

// The sections' titles carry the title picture as their image (not a state
// face) and their caption in the text colour.
const SheetCtrl kTitles[] = {
    {K::title_channel, SIDEBAR_TITLE_CHANNEL, "button", ST_AUX_BUTTON, EX_NONE, LOOK_FACE_DARK_TEXT},
    {K::title_time, SIDEBAR_TITLE_TIME, "button", ST_AUX_BUTTON, EX_NONE, LOOK_FACE_DARK_TEXT},
};
// Ties a section's property sheet to the window procedure of the page put in it.
struct SheetRow {
    SheetCtrl ctrl;
    WNDPROC proc;
};
const SheetRow kSheets[] = {
    {{K::tab_channel, SIDEBAR_MULTI_TAB_CHANNEL, "propsheet", ST_TABS, EX_NONE},
     gui_playback_sidebar_multi_chan_page_proc},
    {{K::tab_time, SIDEBAR_MULTI_TAB_TIME, "propsheet", ST_TABS, EX_NONE}, gui_playback_sidebar_multi_time_page_proc},
};

void gui_playback_sidebar_multi_bitmaps_load() { gui_playback_sidebar_faces_load(kSection, g_multi_sidebar_bitmaps); }

void gui_playback_sidebar_multi_create(HWND sidebar) {
    // The pictures come first because the titles made next are given them.
    gui_playback_sidebar_multi_bitmaps_load();
    for (const SheetCtrl& title : kTitles) gui_playback_sidebar_make_title(sidebar, title, g_multi_sidebar_bitmaps);
    for (const SheetRow& sheet : kSheets) gui_playback_sidebar_make_section(sidebar, sheet.ctrl, sheet.proc);
}

// ---- the channel page ------------------------------------------------------------

// Stop, then start the current mode with this side bar's channel and times.
void gui_playback_sidebar_multi_on_search() {
    // Both ways of starting playback from this side bar end here: a double click on a channel and
    // the time page's Search button.
    const HWND page = gui_playback_page_find();
    gui_playback_stop_all(page);
    gui_playback_start_current_mode(page, 0);
}

// A channel opened: played when a row is selected.
void gui_playback_sidebar_multi_on_chan_open(HWND list) {
    int selected = -1;
    // The return value tells whether a row is selected. The index written to the local is not
    // needed here; gui_playback_sidebar_multi_chan_get asks the list again when the channel number
    // is wanted.
    if (mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected)))
        gui_playback_sidebar_multi_on_search();
}

void gui_playback_sidebar_multi_chanlist_notify(HWND list, int id, int code, DWORD_PTR data) {
    // Other notices, such as a plain change of selection, must not restart playback.
    if (code != LISTVIEW_N_DBLCLK) return;
    gui_playback_sidebar_multi_on_chan_open(list);
}

void gui_playback_sidebar_multi_chan_bitmaps_load() {
    gui_playback_sidebar_chan_icons_load(kSection, g_multi_chan_icons);
}

const SheetCtrl kChanRows[] = {
    {K::sidebar_chan_search, SIDEBAR_CHAN_SEARCH, "sledit", ST_SEARCH_EDIT, EX_TRANSPARENT, LOOK_PLAIN, {}, {}, -1,
     true},
    {K::sidebar_chan_list, SIDEBAR_CHAN_LIST, "ListView", ST_LIST_VIEW_WIDE, EX_NONE, LOOK_ON_PANEL, {}, {}, -1, true},
};

// What the table cannot hold: the list's selection colours, head, columns
// and handler.
void gui_playback_sidebar_multi_chan_page_create(HWND page) {
    gui_playback_sidebar_multi_chan_bitmaps_load();
    gui_playback_sidebar_chan_page_setup(page, kSection, kChannelColumns, 2,
                                         gui_playback_sidebar_multi_chanlist_notify);
}

void Refilter(HWND page) {
    char filter[kFilterText] = "";
    // The buffer starts as an empty string, so it is a valid text even if nothing is written to
    // it.
    gui_playback_sidebar_chan_filter(page, filter, sizeof filter);
    gui_playback_sidebar_multi_chan_fill(g_CurOutput, gui_sheet_ctrl(page, SIDEBAR_CHAN_LIST), filter);
}

// The filter edit's change refilters the list.
void gui_playback_sidebar_multi_chan_page_on_command(HWND page, int) { Refilter(page); }

// ---- the time page ------------------------------------------------------------------

const SheetCtrl kTimeRows[] = {
    {K::starttime_title, SIDEBAR_MULTI_START_TITLE, "static", ST_TEXT_NOTIFY, EX_TRANSPARENT},
    {K::search, SIDEBAR_MULTI_SEARCH, "button", ST_PUSH_FIT, EX_TRANSPARENT, LOOK_PUSH_PRIMARY},
    {K::starttime, SIDEBAR_MULTI_START, "combobox", ST_COMBO_DATETIME, EX_NONE},
    {K::endtime_title, SIDEBAR_MULTI_END_TITLE, "static", ST_TEXT_NOTIFY, EX_TRANSPARENT},
    {K::endtime, SIDEBAR_MULTI_END, "combobox", ST_COMBO_DATETIME, EX_NONE},
};

void OnTitle(HWND sidebar, int id) {
    // Any id other than the channel title's is taken as the time title. That holds because
    // kSidebarCommands sends only the ids from one title to the other; a new control with an id
    // between them would toggle the time section.
    if (id == SIDEBAR_TITLE_CHANNEL) gui_playback_sidebar_multi_toggle_channel(sidebar);
    else gui_playback_sidebar_multi_toggle_time(sidebar);
}
void OnSearch(HWND, int) { gui_playback_sidebar_multi_on_search(); }

// The last field ends an id range, so this one row serves both titles.
const SheetCommand kSidebarCommands[] = {
    {SIDEBAR_TITLE_CHANNEL, BUTTON_N_CLICKED, OnTitle, SIDEBAR_TITLE_TIME},
};
const SheetCommand kChanCommands[] = {
    {SIDEBAR_CHAN_SEARCH, SLEDIT_N_UPDATE, gui_playback_sidebar_multi_chan_page_on_command},
};
const SheetCommand kTimeCommands[] = {
    {SIDEBAR_MULTI_SEARCH, BUTTON_N_CLICKED, OnSearch},
};

const SheetDef kSidebarSheet = SheetDef(layout::playbackwin::tab_sidebar_multi, SHEET_PAGE, SHEET_AT_LAYOUT)
                                   .painted(BACK_PANEL)
                                   .commands(kSidebarCommands)
                                   .create_controls(gui_playback_sidebar_multi_create);
const SheetDef kChanSheet = SheetDef(K::tab_channel, SHEET_PAGE, SHEET_AT_LAYOUT)
                                .painted(BACK_PANEL)
                                .rows(kChanRows)
                                .commands(kChanCommands)
                                .create_controls(gui_playback_sidebar_multi_chan_page_create);
// Declared ahead because kTimeSheet needs its address, while the definition stands below.
void gui_playback_sidebar_multi_time_page_create(HWND page);
// The rows are named here, but rows_by_step leaves making them to the create step, which can then
// alter a row's style before its control exists.
const SheetDef kTimeSheet = SheetDef(K::tab_time, SHEET_PAGE, SHEET_AT_LAYOUT)
                                .painted(BACK_PANEL)
                                .rows(kTimeRows)
                                .rows_by_step()
                                .commands(kTimeCommands)
                                .create_controls(gui_playback_sidebar_multi_time_page_create);

// A whole date and time is wider than the small screen's side bar in that
// screen's font: there the two times take its small font.
void gui_playback_sidebar_multi_time_page_create(HWND page) {
    // Each row is taken by value: the table is const and shared, so the font flag goes on a copy.
    for (SheetCtrl row : kTimeRows) {
        // The output is looked at once, while the page is created. A later change of g_CurOutput
        // does not alter the font of controls already made.
        if (IsCvbsOutput(g_CurOutput) && (row.id == SIDEBAR_MULTI_START || row.id == SIDEBAR_MULTI_END))
            row.exStyle |= EXSTYLE_USEFONT13;
        gui_sheet_create_row(page, row, nullptr);
    }
}

}  // namespace

LRESULT gui_playback_sidebar_multi_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSidebarSheet, page, message, wParam, lParam);
}

// Passed through kSheets to the channel section, so it serves the page inside the property sheet
// and not the sheet control itself.
LRESULT gui_playback_sidebar_multi_chan_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kChanSheet, page, message, wParam, lParam);
}

LRESULT gui_playback_sidebar_multi_time_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kTimeSheet, page, message, wParam, lParam);
}

HWND gui_playback_sidebar_multi_chan_page(HWND sidebar) {
    return PageOf(gui_sheet_ctrl(sidebar, SIDEBAR_MULTI_TAB_CHANNEL));
}

HWND gui_playback_sidebar_multi_time_page(HWND sidebar) {
    return PageOf(gui_sheet_ctrl(sidebar, SIDEBAR_MULTI_TAB_TIME));
}

void gui_playback_sidebar_multi_chan_fill(int output, HWND list, const char* filter) {
    gui_playback_sidebar_fill_channels(output, list, filter, false, g_multi_chan_icons);
}

void gui_playback_sidebar_multi_chan_refill(HWND chanPage, int output) {
    // A null filter is passed instead of the search box's text, so what the user typed there plays
    // no part in this fill; Refilter is the path that reads it.
    gui_playback_sidebar_multi_chan_fill(output, gui_sheet_ctrl(chanPage, SIDEBAR_CHAN_LIST), nullptr);
}

void gui_playback_sidebar_multi_chan_select(HWND sidebar, int index) {
    const HWND list = ChanList(sidebar);
    if (!gui_window_valid(list)) return;
    // The index counts from 0, and a negative one skips the search. Both 0 and -1 are read as "no
    // such row", and then the list's row 0 is tried: asking for index 5 when the list has no such
    // item selects that row instead. If this fails too, as in an empty list, the selection is left
    // alone.
    LRESULT row = index < 0 ? 0 : mg_SendMessage(list, LISTVIEW_FINDITEM, static_cast<WPARAM>(index), 0);
    if (row == 0 || row == -1) row = mg_SendMessage(list, LISTVIEW_GETITEM, 0, 0);
    if (row != 0 && row != -1) mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, row);
}

int gui_playback_sidebar_multi_chan_get(HWND sidebar, int* channel) {
    const HWND list = ChanList(sidebar);
    int selected = -1;
    const LRESULT row = gui_window_valid(list)
                            ? mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected))
                            : 0;
    // Channels are numbered from 1 and the list's index from 0, so index 4 gives channel 5. With
    // no row selected, or no list, the caller gets channel 1 and a return of 0, which tells this
    // default from a real choice of channel 1.
    if (channel) *channel = row ? selected + 1 : 1;
    return row ? 1 : 0;
}

void gui_playback_sidebar_multi_get_time(HWND sidebar, int64_t* start, int64_t* end) {
    // The start pointer is required: without it nothing is read, not even the end. The end is
    // optional.
    if (!start) return;
    const HWND page = gui_playback_sidebar_multi_time_page(sidebar);
    gui_ctrl_send(page, SIDEBAR_MULTI_START, COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(start), 0);
    if (end) gui_ctrl_send(page, SIDEBAR_MULTI_END, COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(end), 0);
}

void gui_playback_sidebar_multi_set_time(HWND sidebar, int64_t start, int64_t end) {
    const HWND page = gui_playback_sidebar_multi_time_page(sidebar);
    // The times pass through an unsigned 32-bit value on their way into the message, so 0 to
    // 4294967295 seconds arrive unchanged. Reading back works differently:
    // gui_playback_sidebar_multi_get_time hands over pointers to 64-bit values.
    gui_ctrl_send(page, SIDEBAR_MULTI_START, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(start)), 0);
    gui_ctrl_send(page, SIDEBAR_MULTI_END, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(end)), 0);
}
