// The playback side bar of the normal mode (the page of sheet 4097): a
// filterable check list of channels, a month calendar with record marks and
// the search button, in collapsible sections. Checking a channel starts or
// restarts playback with the checked channels, unchecking the last stops it.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

struct Bitmap;
struct ListColumnDef;
struct MonthCalDate;
struct SheetCtrl;

enum {
    SIDEBAR_TITLE_CHANNEL = 16416,
    SIDEBAR_TITLE_TIME = 16417,
    SIDEBAR_TITLE_SPACE = 16418,
    SIDEBAR_TITLE_MORE = 16419,
    SIDEBAR_SPLITLINE = 16420,
    SIDEBAR_SEARCH = 16421,
    SIDEBAR_TAB_CHANNEL = 16432,
    SIDEBAR_TAB_TIME = 16433,
    SIDEBAR_TAB_SPACE = 16434,
    SIDEBAR_TAB_MORE = 16435,
    SIDEBAR_CHAN_SEARCH = 16416,  // on the channel page
    SIDEBAR_CHAN_LIST = 16417,
    SIDEBAR_CALENDAR = 16432,     // on the calendar page
    SIDEBAR_DAY_RECORDED = 4,     // the mark of a day with records
};

LRESULT gui_playback_sidebar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_sidebar_chan_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_playback_sidebar_calendar_page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// ---- what the normal and the multi-channel side bars share ------------------
// The three faces of a section's caption button (open, closed, the
// picture over both), read from the side bar's section.
enum { SIDEBAR_FACE_OPEN, SIDEBAR_FACE_CLOSED, SIDEBAR_FACE_FG, SIDEBAR_FACES };
void gui_playback_sidebar_faces_load(const char* section, Bitmap faces[SIDEBAR_FACES]);
// The channel list's two icons (icons[1] highlighted).
void gui_playback_sidebar_chan_icons_load(const char* section, Bitmap icons[2]);
// Caption button id of sidebar shows its section open or closed by faces.
void gui_playback_sidebar_title_faces(HWND sidebar, int id, bool open, Bitmap faces[SIDEBAR_FACES]);
// Makes a section's caption button (the picture as its image), open.
void gui_playback_sidebar_make_title(HWND sidebar, const SheetCtrl& row, Bitmap faces[SIDEBAR_FACES]);
// Makes a section's sheet with its one page (no caption, no tab row) run by
// proc, the side bar as the page's parameter, and shows the page.
void gui_playback_sidebar_make_section(HWND sidebar, const SheetCtrl& row, WNDPROC proc);
// After its page changed height by delta (none: nothing to do), stretches
// the list of channel page chanPage down to the page's bottom.
void gui_playback_sidebar_grow_list(HWND chanPage, int delta);
// The channel page's filter edit (its limit) and list (the small screen's
// font, selection colours, no head, notify as handler, count columns).
void gui_playback_sidebar_chan_page_setup(HWND page, const char* section, const ListColumnDef* columns, int count,
                                          void (*notify)(HWND, int, int, DWORD_PTR));
// The channel page's filter text into out (at most size - 1 bytes).
void gui_playback_sidebar_chan_filter(HWND page, char* out, int size);

// ---- the side bar's own steps ----------------------------------------------
void gui_playback_sidebar_bitmaps_load(void);
void gui_playback_sidebar_create(HWND sidebar);
// A caption button shows its section open or closed.
void gui_playback_sidebar_title_state(HWND sidebar, int id, bool open);
// The sections stacked with the channel section open or closed, and the
// channel list stretched to its page's bottom. On the small screen the
// channel and date sections take turns: opening one folds the other.
void gui_playback_sidebar_layout_open(HWND sidebar);
void gui_playback_sidebar_layout_closed(HWND sidebar);
void gui_playback_sidebar_chanlist_grow(HWND sidebar, int delta);
// The stacking either side bar does, by the ids of its time and channel
// tabs. Open: the time block ends at bottom (side bar coordinates), the
// channel sheet takes the room above it and grow stretches its list by the
// change. Closed: the time block moves up under the channel caption.
void gui_playback_sidebar_stack_open(HWND sidebar, int bottom, int timeTab, int chanTab, void (*grow)(HWND, int));
void gui_playback_sidebar_stack_closed(HWND sidebar, int timeTab);
void gui_playback_sidebar_toggle_channel(HWND sidebar);
void gui_playback_sidebar_toggle_time(HWND sidebar);
void gui_playback_sidebar_toggle_more(HWND sidebar);
void gui_playback_sidebar_chan_bitmaps_load(void);
void gui_playback_sidebar_chan_page_create(HWND page);
void gui_playback_sidebar_chan_page_on_command(HWND page, int id);
// The channel list's notification callback: a row selected, a check changed.
void gui_playback_sidebar_chanlist_notify(HWND list, int id, int code, DWORD_PTR data);
void gui_playback_sidebar_on_chan_select(HWND list);
void gui_playback_sidebar_on_chan_check(int code);
void gui_playback_sidebar_calendar_create(HWND page);
void gui_playback_sidebar_calendar_today(HWND page);
// The calendar's notification callback: a month shown, a day chosen.
void gui_playback_sidebar_calendar_notify(HWND calendar, int id, int code, DWORD_PTR data);

// The channel page of a side bar page (of the normal or the multi side bar).
HWND gui_playback_sidebar_chan_page(HWND sidebar);
// Refills list with channels 1..16 the output's user may see whose name
// contains filter (none: all).
void gui_playback_sidebar_channel_list_chan(int output, HWND list, const char* filter);
// The same for either side bar's list: a check box column first when
// checks, then the channel icon (icons[0], icons[1] highlighted), the name.
void gui_playback_sidebar_fill_channels(int output, HWND list, const char* filter, bool checks, Bitmap* icons);
void gui_playback_sidebar_chan_refill(HWND chanPage, int output);
// Hilights the row at position (no scrolling).
void gui_playback_sidebar_chan_hilight(HWND sidebar, int position);
// The index (channel - 1) of the selected row, -1 when none.
int gui_playback_sidebar_chan_selected(HWND sidebar);
// Checks exactly the rows of the non-zero channels of 16.
void gui_playback_sidebar_chan_set_checks(HWND sidebar, const int32_t channels[16]);
// The checked channels in list order into out (may be null); their count.
int gui_playback_sidebar_chan_get_checked(HWND sidebar, int32_t out[16]);
void gui_playback_sidebar_get_date(HWND sidebar, MonthCalDate* out);
// Marks the days of the shown month that hold records of the checked channels.
void gui_playback_sidebar_calendar_refresh(HWND sidebar);
