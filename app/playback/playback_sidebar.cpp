// The playback side bar: its sections, the channel page and the calendar
// page.
#include "app/playback/playback_sidebar.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/kit/app_messages.h"
#include "app/kit/channel_set.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_search_window.h"
#include "app/playback/playback_sidebar_more.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_windows.h"
#include "app/playback/smart_search_areas.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "button.h"
#include "crt_time.h"
#include "dc.h"
#include "dialog.h"
#include "edit.h"
#include "item_list.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "month_calendar.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::playback_sidebar;
constexpr const char* kSection = K::SECTION;
constexpr int kKeyboardRight = 4;
// Size of the buffer in Refilter, terminator included. The edit is limited to one character less,
// 31, so whatever it holds fits whole.
constexpr int kFilterText = 32;
constexpr int kNameSize = 32;
constexpr int kResultWindow0 = 30;  // window 0, 30 ticks

// The titles are handed the addresses of these entries, so the array lives at file scope and is
// loaded before the first title is made.
Bitmap g_sidebar_bitmaps[SIDEBAR_FACES];
// Entry 0 is the picture of a plain row, entry 1 that of a highlighted one;
// gui_playback_sidebar_fill_channels relies on this order.
Bitmap g_chan_icons[2];

// The order must match the cells gui_playback_sidebar_fill_channels writes when it is asked for
// check boxes: box in column 0, picture in 1, name in 2.
const ListColumnDef kChannelColumns[] = {
    {"chan_chkbox", LVCF_CHECKBOX, nullptr},
    {"chan_icon", LVCF_RIGHTALIGN | LVCF_HEADRIGHT, nullptr},
    {"chan_name", 0, nullptr},
};

// False as well for a section that is switched on while the side bar itself is out of sight. Code
// that must not depend on that reads the window's own STYLE_VISIBLE flag instead.
bool Visible(HWND hwnd) { return gui_window_valid(hwnd) && mg_IsWindowVisible(hwnd); }

// Asks for page 0, as a section's sheet is given a single page by
// gui_playback_sidebar_make_section. A missing sheet and a missing page give the same
// HWND_INVALID, so callers have one case to test.
HWND PageOf(HWND sheet) {
    if (!gui_window_valid(sheet)) return HWND_INVALID;
    const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0));
    return gui_window_valid(page) ? page : HWND_INVALID;
}

// Looked up through the section's sheet on each call and not kept, so there is no handle to go
// stale when the page is made again.
HWND ChanList(HWND sidebar) { return gui_sheet_ctrl(gui_playback_sidebar_chan_page(sidebar), SIDEBAR_CHAN_LIST); }

HWND Calendar(HWND sidebar) {
    return gui_sheet_ctrl(PageOf(gui_sheet_ctrl(sidebar, SIDEBAR_TAB_TIME)), SIDEBAR_CALENDAR);
}

// The side bar page of a page inside one of its sheets.
HWND SidebarOf(HWND innerPage) { return mg_GetParent(mg_GetParent(innerPage)); }

// The rectangle is in the parent's client coordinates, which is why it can go straight into MoveTo
// or into an invalidation of the parent. An invalid window gives all zeros, hence a height of 0.
Rect WindowRect(HWND hwnd) {
    Rect r{};
    if (gui_window_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

// Takes a width and a height, while WindowRect gives right and bottom edges: callers subtract
// first.
void MoveTo(HWND hwnd, int x, int y, int w, int h) {
    if (gui_window_valid(hwnd)) mg_MoveWindow(hwnd, x, y, w, h, TRUE);
}

// ---- sections ------------------------------------------------------------------

}  // namespace

// ---- what both side bars share -------------------------------------------------------

void gui_playback_sidebar_faces_load(const char* section, Bitmap faces[SIDEBAR_FACES]) {
    // The place of a key here is the index of its picture in faces, so this order and the
    // SIDEBAR_FACE_ indices must change together.
    static const char* const kFaceKeys[SIDEBAR_FACES] = {"sidebar_item_open_bmp", "sidebar_item_close_bmp",
                                                         "sidebar_item_fg_bmp"};
    gui_load_sheet_bitmaps(section, kFaceKeys, SIDEBAR_FACES, faces);
}

void gui_playback_sidebar_chan_icons_load(const char* section, Bitmap icons[2]) {
    // Plain picture first, highlighted second: the list fill takes icons[0] and icons[1] in that
    // sense.
    static const char* const kIconKeys[2] = {"chan_icon_bmp", "chan_icon_hi_bmp"};
    gui_load_sheet_bitmaps(section, kIconKeys, 2, icons);
}

// Sets the same pair of pictures for button states 1 and 2: the foreground picture, and behind the
// second argument the open or closed face. It only changes how the title looks; showing or hiding
// the section's sheet is up to the caller, and the two must be done together to stay in step.
void gui_playback_sidebar_title_faces(HWND sidebar, int id, bool open, Bitmap faces[SIDEBAR_FACES]) {
    const HWND button = gui_sheet_ctrl(sidebar, id);
    if (!gui_window_valid(button)) return;
    // The face travels as an integer holding its address, so it has to point into the caller's
    // lasting array and not at a local copy.
    const auto state = reinterpret_cast<uintptr_t>(&faces[open ? SIDEBAR_FACE_OPEN : SIDEBAR_FACE_CLOSED]);
    SetWindowStateBitmap(button, &faces[SIDEBAR_FACE_FG], state, 1);
    SetWindowStateBitmap(button, &faces[SIDEBAR_FACE_FG], state, 2);
    // The button's rectangle is in the side bar's coordinates, so the side bar is repainted
    // beneath the title first and the title itself after it.
    const Rect r = WindowRect(button);
    mg_InvalidateRect(sidebar, &r, TRUE);
    mg_InvalidateRect(button, nullptr, TRUE);
}

// A title starts with the open face, whatever its section does. A caller that starts with a
// section folded must change the face afterwards, as gui_playback_sidebar_create does on the small
// screen.
void gui_playback_sidebar_make_title(HWND sidebar, const SheetCtrl& row, Bitmap faces[SIDEBAR_FACES]) {
    const HWND button = gui_sheet_create_row(sidebar, row, nullptr);
    if (!gui_window_valid(button)) return;
    mg_SendMessage(button, BUTTON_SETIMAGE, 0, reinterpret_cast<LPARAM>(&faces[SIDEBAR_FACE_FG]));
    gui_playback_sidebar_title_faces(sidebar, row.id, true, faces);
}

// Creates the sheet and gives it one captionless page run by proc, then makes that page the active
// one. The side bar's handle goes along as the page's additional data. Without the sheet nothing
// is added.
void gui_playback_sidebar_make_section(HWND sidebar, const SheetCtrl& row, WNDPROC proc) {
    const HWND sheet = gui_sheet_create_row(sidebar, row, nullptr);
    if (!gui_window_valid(sheet)) return;
    DialogTemplate tmpl{};
    tmpl.caption = "";
    tmpl.dwAddData = reinterpret_cast<DWORD_PTR>(sidebar);
    mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&tmpl), reinterpret_cast<LPARAM>(proc));
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

// The size of delta is not used, only whether it is zero: the new height is measured from the
// page. With the list's top at 40 and the page's client bottom at 300 the list becomes 260 high,
// for a delta of 10 as for one of 100. The page must therefore have its new size before this is
// called.
void gui_playback_sidebar_grow_list(HWND chanPage, int delta) {
    const HWND list = gui_sheet_ctrl(chanPage, SIDEBAR_CHAN_LIST);
    if (!gui_window_valid(list) || delta == 0) return;
    // The list reaches its page's bottom. Its own height is no base to add
    // to: a window with both scroll bars is never made lower than their
    // arrows and thumbs need (88 pixels), whatever its layout asked.
    const Rect r = WindowRect(list);
    Rect page{};
    mg_GetClientRect(chanPage, &page);
    MoveTo(list, r.left, r.top, r.right - r.left, page.bottom - r.top);
}

// Shared set-up of a channel page whose edit and list exist already; the caller supplies the
// columns, the section their layout comes from, and the list's handler. The edit's limit is set
// first and so applies even when the list is missing.
void gui_playback_sidebar_chan_page_setup(HWND page, const char* section, const ListColumnDef* columns, int count,
                                          void (*notify)(HWND, int, int, DWORD_PTR)) {
    // The filter's buffer and its terminator.
    gui_ctrl_limit_text(page, SIDEBAR_CHAN_SEARCH, kFilterText - 1);
    const HWND list = gui_sheet_ctrl(page, SIDEBAR_CHAN_LIST);
    if (!gui_window_valid(list)) return;
    // The small screen's side bar is 240 wide: the names take the small
    // font there, beside the check box and the camera picture.
    gui_use_small_screen_font(list);
    // One colour is given for both selection arguments.
    const uint32_t selected = gui_look_pixel(COLOR_LIST_SELECTED);
    SetListViewSelColors(list, selected, selected);
    // The columns are still needed to place the cells, but a head of height 0 leaves no heading
    // row above the channels.
    mg_SendMessage(list, LISTVIEW_SETHEADHEIGHT, 0, 0);
    SetNotificationCallback(list, notify);
    gui_listview_add_columns(columns, page, SIDEBAR_CHAN_LIST, section, count);
}

// With no buffer or a size of 0 or less nothing is written, so the caller starts with an
// initialised buffer, as Refilter does.
void gui_playback_sidebar_chan_filter(HWND page, char* out, int size) {
    if (out && size > 0) gui_ctrl_get_text(page, SIDEBAR_CHAN_SEARCH, out, static_cast<size_t>(size));
}

// ---- the normal side bar's sections --------------------------------------------------

void gui_playback_sidebar_title_state(HWND sidebar, int id, bool open) {
    gui_playback_sidebar_title_faces(sidebar, id, open, g_sidebar_bitmaps);
}

// Has the form of the grow callback of gui_playback_sidebar_stack_open: it gets the side bar and
// turns it into the channel page that holds the list.
void gui_playback_sidebar_chanlist_grow(HWND sidebar, int delta) {
    gui_playback_sidebar_grow_list(gui_playback_sidebar_chan_page(sidebar), delta);
}

// Stacks the sections from the bottom up for an open channel section: the date sheet ends at
// bottom, its title sits on it, and the channel sheet takes what is left. With bottom 600, a date
// sheet 258 high starts at 342, a title 30 high at 312, and a channel sheet whose top is 70 gets
// 242; had it been 200 high, grow receives 42. Visibility must be settled before the call.
void gui_playback_sidebar_stack_open(HWND sidebar, int bottom, int timeTab, int chanTab, void (*grow)(HWND, int)) {
    const HWND timeSheet = gui_sheet_ctrl(sidebar, timeTab);
    const HWND timeTitle = gui_sheet_ctrl(sidebar, SIDEBAR_TITLE_TIME);
    const HWND chanSheet = gui_sheet_ctrl(sidebar, chanTab);
    Rect t = WindowRect(timeSheet);
    const int th = t.bottom - t.top;
    // Done for a hidden sheet too, so that it is already in place when it is shown later.
    if (gui_window_valid(timeSheet) && t.bottom != bottom) MoveTo(timeSheet, t.left, bottom - th, t.right - t.left, th);
    // Read again because the move above may have changed the top on which the title rests.
    t = WindowRect(timeSheet);
    const Rect c = WindowRect(timeTitle);
    const int ch = c.bottom - c.top;
    // A folded date section takes no room: its title drops to the bottom of the stack.
    const int titleBottom = Visible(timeSheet) ? t.top : bottom;
    if (gui_window_valid(timeTitle) && c.bottom != titleBottom)
        MoveTo(timeTitle, c.left, titleBottom - ch, c.right - c.left, ch);
    if (!gui_window_valid(timeTitle) || !gui_window_valid(chanSheet)) return;
    const int titleTop = WindowRect(timeTitle).top;
    const Rect s = WindowRect(chanSheet);
    // The channel sheet's top stays fixed; only its bottom edge follows the date title.
    const int oldHeight = s.bottom - s.top, newHeight = titleTop - s.top;
    if (newHeight != oldHeight) {
        MoveTo(chanSheet, s.left, s.top, s.right - s.left, newHeight);
        // Comes after the sheet's own move, since the list is sized from the page's client area.
        // An unchanged height makes no call.
        grow(sidebar, newHeight - oldHeight);
    }
}

// The counterpart for a folded channel section, stacked from the top down: the date title goes
// directly under the channel title, and the date sheet, if switched on, directly under the date
// title. The channel sheet is left alone, as it is hidden then.
void gui_playback_sidebar_stack_closed(HWND sidebar, int timeTab) {
    const HWND timeTitle = gui_sheet_ctrl(sidebar, SIDEBAR_TITLE_TIME);
    const HWND timeSheet = gui_sheet_ctrl(sidebar, timeTab);
    if (!gui_window_valid(timeTitle)) return;
    const int chanBottom = WindowRect(gui_sheet_ctrl(sidebar, SIDEBAR_TITLE_CHANNEL)).bottom;
    const Rect c = WindowRect(timeTitle);
    if (c.top != chanBottom) {
        Rect client{};
        mg_GetClientRect(sidebar, &client);
        const Rect strip{0, c.top, client.right, c.bottom};
        // The strip is built from the place the title is about to leave, over the full width of
        // the side bar, so c must still hold the old position here.
        mg_InvalidateRect(sidebar, &strip, TRUE);
        MoveTo(timeTitle, c.left, chanBottom, c.right - c.left, c.bottom - c.top);
    }
    // Read after the move: the sheet has to follow the title's new bottom edge.
    const int titleBottom = WindowRect(timeTitle).bottom;
    const Rect t = WindowRect(timeSheet);
    // Its own flag: the side bar may not be shown yet (laid out as it is made).
    const bool shown = gui_window_valid(timeSheet) && (GetWindowStyle(timeSheet) & STYLE_VISIBLE);
    // A hidden sheet keeps its old place. The toggles therefore show the date sheet before they
    // ask for a layout.
    if (shown && t.top != titleBottom)
        MoveTo(timeSheet, t.left, titleBottom, t.right - t.left, t.bottom - t.top);
}

// The stack ends where the split line begins, so the line's position decides how much height the
// channel section gets.
void gui_playback_sidebar_layout_open(HWND sidebar) {
    const int splitTop = WindowRect(gui_sheet_ctrl(sidebar, SIDEBAR_SPLITLINE)).top;
    gui_playback_sidebar_stack_open(sidebar, splitTop, SIDEBAR_TAB_TIME, SIDEBAR_TAB_CHANNEL,
                                    gui_playback_sidebar_chanlist_grow);
}

void gui_playback_sidebar_layout_closed(HWND sidebar) { gui_playback_sidebar_stack_closed(sidebar, SIDEBAR_TAB_TIME); }

namespace {

// The more section ends in its own Search and Clear: while it shows, the
// side bar's search button and the line over it step aside, so that one
// Search stands under the conditions, not two.
void ShowSearchRow(HWND sidebar) {
    // The windows' own flags: the side bar itself may be out of sight.
    const bool show = !(GetWindowStyle(gui_sheet_ctrl(sidebar, SIDEBAR_TAB_MORE)) & STYLE_VISIBLE);
    // Works from the flag of the more sheet, so it has to run after that sheet was shown or
    // hidden. A control already in the wanted state is left untouched, which makes a repeated call
    // harmless.
    for (const int id : {SIDEBAR_SPLITLINE, SIDEBAR_SEARCH}) {
        const HWND ctrl = gui_sheet_ctrl(sidebar, id);
        const bool shown = (GetWindowStyle(ctrl) & STYLE_VISIBLE) != 0;
        if (gui_window_valid(ctrl) && shown != show) mg_ShowWindow(ctrl, show ? MG_SW_SHOW : MG_SW_HIDE);
    }
}

// On the small screen the whole month (258 pixels) leaves the channel
// section too little room for a list with its scroll bars: the channel and
// date sections take turns there, opening one folds the other.
void TakeTurns(HWND sidebar, int otherTab, int otherTitle) {
    // On other outputs both sections may be open together, and nothing is folded.
    if (!IsCvbsOutput(g_CurOutput)) return;
    const HWND other = gui_sheet_ctrl(sidebar, otherTab);
    if (!Visible(other)) return;
    mg_ShowWindow(other, MG_SW_HIDE);
    gui_playback_sidebar_title_state(sidebar, otherTitle, false);
}

// Folds the more section and brings the search row back, but moves no section: each caller lays
// out the side bar afterwards. When the section is not visible nothing happens.
void CloseMore(HWND sidebar) {
    const HWND more = gui_sheet_ctrl(sidebar, SIDEBAR_TAB_MORE);
    if (!Visible(more)) return;
    mg_ShowWindow(more, MG_SW_HIDE);
    gui_playback_sidebar_title_state(sidebar, SIDEBAR_TITLE_MORE, false);
    ShowSearchRow(sidebar);
}

}  // namespace

// The layout comes last in both branches because it reads which sections are visible. Folding uses
// the closed layout, which pulls the date title up under the channel title; opening first folds
// what may not stay open beside it, then uses the open layout.
void gui_playback_sidebar_toggle_channel(HWND sidebar) {
    const HWND chanSheet = gui_sheet_ctrl(sidebar, SIDEBAR_TAB_CHANNEL);
    if (Visible(chanSheet)) {
        mg_ShowWindow(chanSheet, MG_SW_HIDE);
        gui_playback_sidebar_title_state(sidebar, SIDEBAR_TITLE_CHANNEL, false);
        gui_playback_sidebar_layout_closed(sidebar);
    } else {
        TakeTurns(sidebar, SIDEBAR_TAB_TIME, SIDEBAR_TITLE_TIME);
        mg_ShowWindow(chanSheet, MG_SW_SHOW);
        gui_playback_sidebar_title_state(sidebar, SIDEBAR_TITLE_CHANNEL, true);
        CloseMore(sidebar);
        gui_playback_sidebar_layout_open(sidebar);
    }
}


// The layout to use depends on the channel section and not on the date section being toggled, so
// its state is taken at the start.
void gui_playback_sidebar_toggle_time(HWND sidebar) {
    bool channelOpen = Visible(gui_sheet_ctrl(sidebar, SIDEBAR_TAB_CHANNEL));
    const HWND timeSheet = gui_sheet_ctrl(sidebar, SIDEBAR_TAB_TIME);
    if (Visible(timeSheet)) {
        mg_ShowWindow(timeSheet, MG_SW_HIDE);
        gui_playback_sidebar_title_state(sidebar, SIDEBAR_TITLE_TIME, false);
    } else {
        TakeTurns(sidebar, SIDEBAR_TAB_CHANNEL, SIDEBAR_TITLE_CHANNEL);
        // TakeTurns may just have folded the channel section, which makes the value read above out
        // of date. On the small screen with the channels open it was true, becomes false here, and
        // the closed layout puts the date title under the channel title.
        channelOpen = channelOpen && !IsCvbsOutput(g_CurOutput);
        mg_ShowWindow(timeSheet, MG_SW_SHOW);
        gui_playback_sidebar_title_state(sidebar, SIDEBAR_TITLE_TIME, true);
        CloseMore(sidebar);
    }
    // With the channels open the date section hangs from the bottom and the channel list gives or
    // takes the height; with them folded the date section moves up instead.
    if (channelOpen) gui_playback_sidebar_layout_open(sidebar);
    else gui_playback_sidebar_layout_closed(sidebar);
}


void gui_playback_sidebar_toggle_more(HWND sidebar) {
    const HWND chanSheet = gui_sheet_ctrl(sidebar, SIDEBAR_TAB_CHANNEL);
    const HWND more = gui_sheet_ctrl(sidebar, SIDEBAR_TAB_MORE);
    if (Visible(more)) {
        if (Visible(chanSheet)) return;
        mg_ShowWindow(more, MG_SW_HIDE);
        gui_playback_sidebar_title_state(sidebar, SIDEBAR_TITLE_MORE, false);
        ShowSearchRow(sidebar);
        gui_playback_sidebar_layout_closed(sidebar);
        return;
    }
    // No row of kSheets makes SIDEBAR_TAB_SPACE; the Visible test in the loop is what passes over
    // a section that is absent or folded already.
    const struct {
        int sheet, title;
    } others[] = {{SIDEBAR_TAB_CHANNEL, SIDEBAR_TITLE_CHANNEL},
                  {SIDEBAR_TAB_TIME, SIDEBAR_TITLE_TIME},
                  {SIDEBAR_TAB_SPACE, SIDEBAR_TITLE_SPACE}};
    for (const auto& other : others) {
        const HWND sheet = gui_sheet_ctrl(sidebar, other.sheet);
        if (!Visible(sheet)) continue;
        mg_ShowWindow(sheet, MG_SW_HIDE);
        gui_playback_sidebar_title_state(sidebar, other.title, false);
    }
    if (gui_window_valid(more)) mg_ShowWindow(more, MG_SW_SHOW);
    gui_playback_sidebar_title_state(sidebar, SIDEBAR_TITLE_MORE, true);
    // Follows the showing of the more sheet, whose flag decides that the split line and the search
    // button go away.
    ShowSearchRow(sidebar);
    // The channel section has just been folded with the others, so the closed layout is the right
    // one.
    gui_playback_sidebar_layout_closed(sidebar);
}

namespace {

void OpenSearch(HWND sidebar) {
    PlaybackState& s = g_playback_state;
    // Saved before the search window opens, so that what the window does to play_state cannot
    // change the remembered value.
    s.saved_play_state = s.play_state;
    if (s.play_state != PLAY_STATE_OTHER) s.speed_index = PLAY_SPEED_NONE;
    gui_playback_search_open(sidebar);
}

// ---- creation ------------------------------------------------------------------

// The sections' titles carry the title picture as their image (not a state
// face) and their caption in the text colour.
const SheetCtrl kTitles[] = {
    {K::title_channel, SIDEBAR_TITLE_CHANNEL, "button", ST_AUX_BUTTON, EX_NONE, LOOK_FACE_DARK_TEXT},
    {K::title_time, SIDEBAR_TITLE_TIME, "button", ST_AUX_BUTTON, EX_NONE, LOOK_FACE_DARK_TEXT},
};
// Ties a section's sheet to the procedure of its one page, so that the sheets can be created in a
// loop.
struct SheetRow {
    SheetCtrl ctrl;
    WNDPROC proc;
};
// Each sheet holds one page with no caption: none draws a tab row, or an
// empty tab would sit under its section's caption.
const SheetRow kSheets[] = {
    {{K::tab_channel, SIDEBAR_TAB_CHANNEL, "propsheet", ST_TABS, EX_NONE}, gui_playback_sidebar_chan_page_proc},
    {{K::tab_time, SIDEBAR_TAB_TIME, "propsheet", ST_TABS, EX_NONE}, gui_playback_sidebar_calendar_page_proc},
    {{K::tab_more, SIDEBAR_TAB_MORE, "propsheet", ST_TABS_HIDDEN, EX_NONE}, gui_playback_sidebar_more_page_proc},
};
const SheetCtrl kSplitLine{K::splitline, SIDEBAR_SPLITLINE, "static", ST_TEXT, EX_NONE, LOOK_SPLIT_LINE, {}, {}, -1,
                           true};
// The side bar's one action: the primary button.
const SheetCtrl kSearch{K::playback_search, SIDEBAR_SEARCH, "button", ST_PUSH_FIT, EX_TRANSPARENT, LOOK_PUSH_PRIMARY};

}  // namespace

void gui_playback_sidebar_bitmaps_load() { gui_playback_sidebar_faces_load(kSection, g_sidebar_bitmaps); }

void gui_playback_sidebar_create(HWND sidebar) {
    // Must precede the titles, which are given their faces as they are made.
    gui_playback_sidebar_bitmaps_load();
    for (const SheetCtrl& title : kTitles) gui_playback_sidebar_make_title(sidebar, title, g_sidebar_bitmaps);
    for (const SheetRow& sheet : kSheets) gui_playback_sidebar_make_section(sidebar, sheet.ctrl, sheet.proc);
    gui_sheet_create_row(sidebar, kSplitLine, nullptr);
    gui_sheet_create_row(sidebar, kSearch, nullptr);
    // The small screen opens on the channels, their list with the room the
    // two sections take turns at (the month beside them left it a row and a
    // sliver, or none); the date is one click away.
    if (IsCvbsOutput(g_CurOutput)) {
        // The sheet is hidden and its title's face changed by hand here, since a title is made
        // with the open face.
        mg_ShowWindow(gui_sheet_ctrl(sidebar, SIDEBAR_TAB_TIME), MG_SW_HIDE);
        gui_playback_sidebar_title_state(sidebar, SIDEBAR_TITLE_TIME, false);
        // With the date sheet hidden, the open layout drops its title to the split line and
        // stretches the channel list down to it.
        gui_playback_sidebar_layout_open(sidebar);
    }
}

// ---- the channel page -------------------------------------------------------------

void gui_playback_sidebar_on_chan_select(HWND list) {
    // Turns a highlighted row into a choice of playback window: if a window shows that channel it
    // becomes the selected one, otherwise the highlight returns to the row of the current window.
    // Rows count from 0 and channels from 1, so row 4 stands for channel 5.
    int selected = -1;
    if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected))) return;
    const PlaybackState& s = g_playback_state;
    const int w = s.current_window;
    int rowOfW = -1;
    bool hasRow = false;
    if (w >= 0 && w < PLAYBACK_WINDOWS) {
        hasRow = true;
        // The row the highlight falls back to: the current window's own channel in normal mode,
        // window 0's channel in multi mode, and row 0 in any other mode. A window without a
        // channel holds 0 and so gives row -1.
        rowOfW = g_play_mode == PLAY_MODE_NORMAL  ? s.window_chans[w] - 1
                 : g_play_mode == PLAY_MODE_MULTI ? s.window_chans[0] - 1
                                                  : 0;
    }
    int shown = -1;
    // Stops at the first window that shows the channel, so the lowest window number wins when
    // several do.
    for (int i = 0; i < PLAYBACK_WINDOWS && shown < 0; i++)
        if (s.window_chans[i] == selected + 1) shown = i;
    // In the single view the window is not changed from the list, even when another window shows
    // the channel. If the current window's number is out of range there is no row to return to,
    // and the highlight stays.
    if (s.single_view || shown < 0) {
        if (hasRow) mg_SendMessage(list, ITEMVIEW_HILIGHTITEM, static_cast<WPARAM>(rowOfW), 0);
        return;
    }
    gui_playback_select_window(gui_playback_page_find(), w, shown, g_CurOutput);
}


// Handles a tick set or cleared, after the list has changed. A first tick, or any tick while
// playback is stopped, starts playback; clearing the last one stops it. Everything else, such as a
// second tick while playing, keeps playback going and only queries the spans of the checked
// channels again and repaints the video area.
void gui_playback_sidebar_on_chan_check(int code) {
    PlaybackState& s = g_playback_state;
    const HWND page = gui_playback_page_find();
    const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
    // Drawing and cutting are ended first, before playback is started, stopped or refreshed below.
    if (s.drawing_mode >= 1 && s.drawing_mode <= 3) gui_playback_draw_end(page);
    if (s.cut_mode) gui_playback_cut_end(gui_playback_bar(page, PLAYBACK_BTBAR));
    // Zeroed, as only the first count entries are written; the rest must read as no channel.
    int32_t checked[PLAY_CHANNELS] = {};
    const int count = gui_playback_sidebar_chan_get_checked(sidebar, checked);
    if (code == LISTVIEW_N_CHECKED && (count == 1 || s.play_state == PLAY_STATE_STOPPED)) {
        gui_playback_start_current_mode(page, 0);
    } else if (code == LISTVIEW_N_UNCHECKED && count == 0) {
        gui_playback_stop_all(page);
    } else {
        gui_playback_query_chan_spans(checked);
        if (gui_window_valid(page)) {
            mg_SendNotifyMessage(page, MSG_PLAYBACK_RESULT, static_cast<WPARAM>(-1), kResultWindow0);
            Rect area{};
            gui_playback_video_area_rect(page, &area);
            mg_InvalidateRect(page, &area, TRUE);
        }
    }
}


void gui_playback_sidebar_chanlist_notify(HWND list, int id, int code, DWORD_PTR data) {
    switch (code) {
    case ITEMVIEW_N_HILIGHTED:
        gui_playback_sidebar_on_chan_select(list);
        break;
    case LISTVIEW_N_CHECKED:
    case LISTVIEW_N_UNCHECKED:
        gui_playback_sidebar_on_chan_check(code);
        break;
    default:
        break;
    }
}

void gui_playback_sidebar_chan_bitmaps_load() { gui_playback_sidebar_chan_icons_load(kSection, g_chan_icons); }

namespace {

const SheetCtrl kChanRows[] = {
    {K::sidebar_chan_search, SIDEBAR_CHAN_SEARCH, "sledit", ST_SEARCH_EDIT, EX_TRANSPARENT, LOOK_PLAIN, {}, {}, -1,
     true},
    {K::sidebar_chan_list, SIDEBAR_CHAN_LIST, "ListView", ST_LIST_VIEW_WIDE, EX_NONE, LOOK_ON_PANEL, {}, {}, -1, true},
};

}  // namespace

// What the table cannot hold: the soft keyboard's side, the list's
// selection colours, head, columns and handler.
void gui_playback_sidebar_chan_page_create(HWND page) {
    // The rows refer to these pictures, so they are loaded here, before the list is filled.
    gui_playback_sidebar_chan_bitmaps_load();
    gui_ctrl_send(page, SIDEBAR_CHAN_SEARCH, SLEDIT_SETIMESIDE, kKeyboardRight, 0);
    gui_playback_sidebar_chan_page_setup(page, kSection, kChannelColumns, 3, gui_playback_sidebar_chanlist_notify);
}

namespace {

// Filling the list deletes its rows and with them their ticks, so the ticks are set again
// afterwards. They are taken from the channels the windows hold, not from what was ticked before.
void Refilter(HWND page) {
    char filter[kFilterText] = "";
    gui_playback_sidebar_chan_filter(page, filter, sizeof filter);
    gui_playback_sidebar_channel_list_chan(g_CurOutput, gui_sheet_ctrl(page, SIDEBAR_CHAN_LIST), filter);
    gui_playback_sidebar_chan_set_checks(SidebarOf(page), g_playback_state.window_chans);
}

// ---- the calendar page ---------------------------------------------------------------

void OnDayChosen(HWND calendar) {
    // When playback is stopped, choosing a day starts it. Otherwise the day's mark decides: a day
    // without one sends the page the no-record result, and a marked day does nothing further here.
    MonthCalDate date{};
    mg_SendMessage(calendar, MONTHCAL_GETCURDATE, 0, reinterpret_cast<LPARAM>(&date));
    const HWND page = gui_playback_page_find();
    if (g_playback_state.play_state == PLAY_STATE_STOPPED) {
        gui_playback_start_current_mode(page, 0);
        return;
    }
    // Month and day are packed into one parameter, month in the high half: day 5 of month 3 is 3 x
    // 65536 + 5 = 196613. gui_playback_sidebar_calendar_refresh uses the same packing when it sets
    // the marks.
    const int mark = static_cast<int>(
        mg_SendMessage(calendar, MONTHCAL_GETDAYMARK, static_cast<WPARAM>(date.month << 16 | date.day), 0));
    if (mark == 0 && gui_window_valid(page))
        mg_SendNotifyMessage(page, MSG_PLAYBACK_RESULT, PLAYBACK_ERR_NOREC, PLAYBACK_RESULT_PLACEMENT);
}

}  // namespace

void gui_playback_sidebar_calendar_notify(HWND calendar, int id, int code, DWORD_PTR data) {
    // The calendar's parent is its page, and SidebarOf climbs two more levels, through the sheet
    // to the side bar.
    if (code == MCN_MONTHMOVED) gui_playback_sidebar_calendar_refresh(SidebarOf(mg_GetParent(calendar)));
    else if (code == MCN_DAYCHOSEN) OnDayChosen(calendar);
}


namespace {

const SheetCtrl kCalendarRows[] = {
    gui_field(K::calendar, SIDEBAR_CALENDAR, "monthcalendar", ST_CALENDAR, EX_TRANSPARENT),
};

}  // namespace

void gui_playback_sidebar_calendar_create(HWND page) {
    const HWND calendar = gui_sheet_ctrl(page, SIDEBAR_CALENDAR);
    if (gui_window_valid(calendar)) SetNotificationCallback(calendar, gui_playback_sidebar_calendar_notify);
    gui_playback_sidebar_calendar_today(page);
}

// The calendar starts on today.
void gui_playback_sidebar_calendar_today(HWND page) {
    const HWND calendar = gui_sheet_ctrl(page, SIDEBAR_CALENDAR);
    if (!gui_window_valid(calendar)) return;
    const int64_t now = _time64(nullptr);
    // The day is broken down with no time zone applied here; a failed conversion leaves the
    // calendar as it is.
    const struct tm* today = _gmtime64(&now);
    if (!today) return;
    MonthCalDate date{};
    // struct tm counts years from 1900 and months from 0, while the calendar wants plain numbers:
    // tm_year 124 with tm_mon 2 becomes year 2024, month 3.
    date.year = today->tm_year + 1900;
    date.month = today->tm_mon + 1;
    date.day = today->tm_mday;
    mg_SendMessage(calendar, MONTHCAL_SETDATE, 0, reinterpret_cast<LPARAM>(&date));
}


// The filter edit's change refilters the list.
void gui_playback_sidebar_chan_page_on_command(HWND page, int id) {
    if (id == SIDEBAR_CHAN_SEARCH) Refilter(page);
}

namespace {

// One row of kSidebarCommands serves the titles from channel to more, so the id tells which was
// clicked. An id without a case here is ignored.
void OnTitle(HWND sidebar, int id) {
    switch (id) {
    case SIDEBAR_TITLE_CHANNEL: gui_playback_sidebar_toggle_channel(sidebar); break;
    case SIDEBAR_TITLE_TIME: gui_playback_sidebar_toggle_time(sidebar); break;
    case SIDEBAR_TITLE_MORE: gui_playback_sidebar_toggle_more(sidebar); break;
    default: break;
    }
}
void OnSearch(HWND sidebar, int) { OpenSearch(sidebar); }

const SheetCommand kSidebarCommands[] = {
    {SIDEBAR_TITLE_CHANNEL, BUTTON_N_CLICKED, OnTitle, SIDEBAR_TITLE_MORE},
    {SIDEBAR_SEARCH, BUTTON_N_CLICKED, OnSearch},
};
const SheetCommand kChanCommands[] = {
    {SIDEBAR_CHAN_SEARCH, SLEDIT_N_UPDATE, gui_playback_sidebar_chan_page_on_command},
};

// The panel colour; not where the channel, date or more-conditions page
// shows, which covers its area at once in the same colour as it is erased
// next. (A DC given by the caller is filled whole: no erase of the pages
// follows then.)
void EraseSidebar(HWND sidebar, HDC given, const Rect* rect) {
    const EraseDC erase(sidebar, given, rect);
    const HDC hdc = erase.hdc();
    if (!hdc) return;
    // The pages are cut out of the clip before the fill, or they would be painted twice and
    // flicker; covered is only read when a page area was reported.
    Rect covered;
    if (!given)
        for (int tab : {SIDEBAR_TAB_CHANNEL, SIDEBAR_TAB_TIME, SIDEBAR_TAB_MORE})
            if (gui_shown_sheet_page_area(sidebar, gui_sheet_ctrl(sidebar, tab), 0, &covered))
                mg_ExcludeClipRect(hdc, &covered);
    gui_look_fill(hdc, nullptr, sidebar, COLOR_PANEL);  // the area is in the DC's clip already
}

// Has an erase handler of its own because it must spare its sections' pages; the two pages below
// have nothing to spare and use the plain panel background.
const SheetDef kSidebarSheet = SheetDef(layout::playbackwin::tab_sidebar, SHEET_PAGE, SHEET_AT_LAYOUT)
                                   .on_erase(EraseSidebar)
                                   .commands(kSidebarCommands)
                                   .create_controls(gui_playback_sidebar_create);
const SheetDef kChanSheet = SheetDef(K::tab_channel, SHEET_PAGE, SHEET_AT_LAYOUT)
                                .painted(BACK_PANEL)
                                .rows(kChanRows)
                                .commands(kChanCommands)
                                .create_controls(gui_playback_sidebar_chan_page_create);
const SheetDef kCalendarSheet = SheetDef(K::tab_time, SHEET_PAGE, SHEET_AT_LAYOUT)
                                    .painted(BACK_PANEL)
                                    .rows(kCalendarRows)
                                    .create_controls(gui_playback_sidebar_calendar_create);

}  // namespace

LRESULT gui_playback_sidebar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSidebarSheet, page, message, wParam, lParam);
}

LRESULT gui_playback_sidebar_chan_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kChanSheet, page, message, wParam, lParam);
}

LRESULT gui_playback_sidebar_calendar_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kCalendarSheet, page, message, wParam, lParam);
}

HWND gui_playback_sidebar_chan_page(HWND sidebar) { return PageOf(gui_sheet_ctrl(sidebar, SIDEBAR_TAB_CHANNEL)); }

// Rebuilds the list from nothing, one row for each channel that passes the user's limit and the
// filter. A row is added under the number channel - 1 even when channels before it were left out,
// which lets a reader of the list get the channel back from the item number. Ticks are lost, so a
// caller that needs them sets them again.
void gui_playback_sidebar_fill_channels(int output, HWND list, const char* filter, bool checks, Bitmap* icons) {
    if (!gui_window_valid(list)) return;
    const ListFilledUnseen unseen(list);
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    ChannelSet channels{};
    gui_output_ctx_select(output);
    sc_get_dev_chan_set(&channels);
    // With user number 0 every channel is listed; with any other, only the channels in the
    // device's set. The set counts bits from 0, so channel 5 is bit 4.
    const bool limited = gui_login_user_get(output) != 0;
    for (int channel = 1; channel <= PLAY_CHANNELS; channel++) {
        if (limited && !big_bit_check(&channels, static_cast<uint32_t>(channel - 1))) continue;
        char name[kNameSize];
        if (gui_chan_name_get(kNameSize, name, channel) != 0) snprintf(name, sizeof name, "IPCamera %d", channel);
        // A plain substring match that heeds upper and lower case; a null or empty filter lets
        // every channel through.
        if (filter && filter[0] && !strstr(name, filter)) continue;
        const LRESULT row = gui_listview_add_row(list, channel - 1, checks ? LVIF_CHECKBOX : 0);
        // Both values count as a failed add, and the channel is passed over because there is no
        // row to fill.
        if (row == 0 || row == -1) continue;
        // Runs on with each cell, so the picture and the name go to columns 1 and 2 beside a check
        // box, and to 0 and 1 without one. The list's columns have to be set up to match.
        int column = 0;
        ListViewSubItemInfo cell{};
        if (checks) {
            cell.nItem = channel - 1;
            cell.subItem = column++;
            cell.flags = LVFLAG_CHECKBOX;
            mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
            // Cleared between cells, so that flags and pointers of one kind of cell do not carry
            // over into the next.
            cell = ListViewSubItemInfo{};
        }
        cell.nItem = channel - 1;
        cell.subItem = column++;
        cell.flags = LVFLAG_BITMAP;
        cell.image = &icons[0];
        cell.hilightImage = &icons[1];
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        cell = ListViewSubItemInfo{};
        cell.nItem = channel - 1;
        cell.subItem = column;
        cell.pszText = name;
        cell.nTextColor = gui_look_pixel(COLOR_TEXT_LIST);
        cell.nSelTextColor = gui_look_pixel(COLOR_TEXT_LIGHT);
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    }
}

void gui_playback_sidebar_channel_list_chan(int output, HWND list, const char* filter) {
    printf("*************gui_playback_sidebar_channel_list_chan*************\n");
    fflush(stdout);
    gui_playback_sidebar_fill_channels(output, list, filter, true, g_chan_icons);
}

// Lists the channels without regard to what the filter edit holds, and sets no ticks; Refilter
// does both.
void gui_playback_sidebar_chan_refill(HWND chanPage, int output) {
    gui_playback_sidebar_channel_list_chan(output, gui_sheet_ctrl(chanPage, SIDEBAR_CHAN_LIST), nullptr);
}

void gui_playback_sidebar_chan_hilight(HWND sidebar, int position) {
    const HWND list = ChanList(sidebar);
    if (gui_window_valid(list)) mg_SendMessage(list, ITEMVIEW_HILIGHTITEM, static_cast<WPARAM>(position), 0);
}

// Gives -1 both when there is no list and when nothing is selected.
int gui_playback_sidebar_chan_selected(HWND sidebar) {
    const HWND list = ChanList(sidebar);
    int selected = -1;
    if (!gui_window_valid(list) || !mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected)))
        return -1;
    return selected;
}

// Makes the ticks match the given channel numbers: all are cleared first, then each non-zero entry
// is ticked. Entries count from 1 and may leave gaps, so 3, 0, 1 ticks items 2 and 0. A null array
// leaves the present ticks alone.
void gui_playback_sidebar_chan_set_checks(HWND sidebar, const int32_t channels[16]) {
    const HWND list = ChanList(sidebar);
    if (!gui_window_valid(list) || !channels) return;
    for (int i = 0; i < PLAY_CHANNELS; i++) mg_SendMessage(list, LISTVIEW_UNCHECKITEM, static_cast<WPARAM>(i), 0);
    for (int i = 0; i < PLAY_CHANNELS; i++)
        if (channels[i] != 0) mg_SendMessage(list, LISTVIEW_CHECKBYINDEX, static_cast<WPARAM>(channels[i] - 1), 0);
}

// Writes the checked channels to the front of out in list order and returns how many there are;
// the remaining entries are not touched, so callers zero the array first. A null out only counts.
int gui_playback_sidebar_chan_get_checked(HWND sidebar, int32_t out[16]) {
    const HWND list = ChanList(sidebar);
    if (!gui_window_valid(list)) return 0;
    int count = 0;
    for (int i = 0; i < PLAY_CHANNELS && count < PLAY_CHANNELS; i++) {
        if (mg_SendMessage(list, LISTVIEW_ISITEMCHECKED, static_cast<WPARAM>(i), 0) != 1) continue;
        // The position in a filtered list is not the channel. If only channel 5 is listed and
        // ticked, position 0 has item number 4, and 5 is stored.
        const int index = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMNUMBER, static_cast<WPARAM>(i), 0));
        if (out) out[count] = index + 1;
        count++;
    }
    return count;
}

// Without a calendar out keeps what it held, so the caller initialises it.
void gui_playback_sidebar_get_date(HWND sidebar, MonthCalDate* out) {
    if (!out) return;
    const HWND calendar = Calendar(sidebar);
    if (gui_window_valid(calendar)) mg_SendMessage(calendar, MONTHCAL_GETCURDATE, 0, reinterpret_cast<LPARAM>(out));
}

// Brings the day marks of the month on display in line with the wanted ones. It runs when the
// calendar moves to another month.
void gui_playback_sidebar_calendar_refresh(HWND sidebar) {
    int32_t checked[PLAY_CHANNELS] = {};
    gui_playback_sidebar_chan_get_checked(sidebar, checked);
    const HWND calendar = Calendar(sidebar);
    MonthCalDate date{};
    if (gui_window_valid(calendar)) mg_SendMessage(calendar, MONTHCAL_GETCURDATE, 0, reinterpret_cast<LPARAM>(&date));
    const int days = gui_days_in_month(date.month, date.year);
    // Which days of the month hold records of the checked channels: the back
    // end keeps no record index, so none do.
    int recorded[31] = {};
    for (int day = 1; day <= days; day++) {
        const int wanted = recorded[day - 1] ? SIDEBAR_DAY_RECORDED : 0;
        const WPARAM which = static_cast<WPARAM>(date.month << 16 | day);
        const int now = gui_window_valid(calendar)
                            ? static_cast<int>(mg_SendMessage(calendar, MONTHCAL_GETDAYMARK, which, 0))
                            : -1;
        // Only a mark that differs is sent, so refreshing an unchanged month sets nothing.
        if (now != wanted && gui_window_valid(calendar))
            mg_SendMessage(calendar, MONTHCAL_SETDAYMARK, which, wanted);
    }
}
