// The side bar's channel list. Showing a double-clicked channel in the
// selected window is a request this device does not take: the list only
// reads what it would hand over.
#include "app/liveview/preview_sidebar.h"

#include <cstdio>
#include <cstring>

#include "app/kit/channel_set.h"
#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/value_formats.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/preview_page.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "edit.h"
#include "item_list.h"
#include "listview.h"
#include "dialog.h"
#include "message.h"
#include "paint.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::preview_sidebar;
// Section name handed to gui_listview_add_columns along with the column table.
constexpr const char* kSection = K::SECTION;
constexpr int kKeyboardRight = 4;
// Channels are numbered from 1 to this count; their bits and rows are numbered from 0.
constexpr int kChannels = 16;
constexpr int kSearchRead = PREVSIDEBAR_SEARCH_MAX;
// First index into the layout table of PreviewCfg; the selected window is the second.
constexpr int kQuadLayout = 1;

// The order fixes the cell numbers AddRow fills: 0 for the icon, 1 for the name. A column added
// here also needs the count passed in CreateControls raised.
const ListColumnDef kColumns[] = {
    {"prevsidebar_chan_icon", 0, nullptr},
    {"prevsidebar_chan_name", 0, nullptr},
};

// Normal and highlighted channel icon; the two screen pictures are loaded
// for rows that would mark the windows' channels.
enum { kChan, kChanHi, kScreen, kScreenHi };
// Kept in the order of the enum above, since g_pictures is indexed with its names.
const SheetPicture kPictureKeys[] = {K::prevsidebar_chan_bmp, K::prevsidebar_chan_hi_bmp,
                                     K::prevsidebar_chan_screen_bmp, K::prevsidebar_chan_screen_hi_bmp};
Bitmap g_pictures[4];

const SheetCtrl kRows[] = {
    gui_limited(gui_field(K::prevsidebar_chan_search, PREVSIDEBAR_SEARCH, "sledit", ST_SEARCH_EDIT, EX_TRANSPARENT),
                PREVSIDEBAR_SEARCH_MAX),
    gui_field(K::prevsidebar_chan_list, PREVSIDEBAR_LIST, "ListView", ST_LIST_VIEW, EX_NONE),
};

}  // namespace

void gui_preview_sidebar_on_list(HWND list, int id, int code, DWORD_PTR data) {
    (void)id;
    (void)data;
    // Other notification codes leave the output context as it was.
    if (code != LISTVIEW_N_DBLCLK) return;
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    if (sc_if_get_preview_cfg(&cfg) != 0) return;
    int selected = -1;
    mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected));
    // Where the request to show the chosen channel in the selected window belongs.
    if (g_preview_sel_channel != 0 && g_preview_sel_window != 0) gui_output_ctx_select(g_CurOutput);
}

namespace {

// Runs once the sheet's rows exist and ends with the first fill, so the page opens with its
// channels listed.
void CreateControls(HWND page) {
    const HWND edit = gui_sheet_ctrl(page, PREVSIDEBAR_SEARCH);
    // The small screen's narrow column shows more of each name in the small font.
    gui_use_small_screen_font(edit);
    gui_use_small_screen_font(gui_sheet_ctrl(page, PREVSIDEBAR_LIST));
    if (gui_window_valid(edit)) mg_SendMessage(edit, SLEDIT_SETIMESIDE, kKeyboardRight, 0);
    const HWND list = gui_sheet_ctrl(page, PREVSIDEBAR_LIST);
    if (gui_window_valid(list)) {
        const uint32_t selected = gui_look_pixel(COLOR_LIST_SELECTED);
        // Both selection colours get the same pixel, so a selected row looks alike whichever of
        // the two the list draws with.
        SetListViewSelColors(list, selected, selected);
        SetWindowBkColor(list, gui_look_pixel(COLOR_PANEL));
        SetNotificationCallback(list, gui_preview_sidebar_on_list);
        gui_listview_add_columns(kColumns, page, PREVSIDEBAR_LIST, kSection, 2);
        mg_SendMessage(list, LISTVIEW_SETHEADHEIGHT, 0, 0);
    }
    // Must stay last: AddRow writes to cells 0 and 1, which need the columns added above.
    gui_preview_sidebar_fill(page);
}

// The row number comes from the channel and not from the place in the filtered list: channel 5 is
// added as 4 even when channels 1 to 4 are left out.
void AddRow(HWND list, int channel, char* name) {
    const LRESULT row = gui_listview_add_row(list, channel - 1);
    // Both 0 and -1 count as a failed add; any other answer identifies the row in the two fill
    // messages below.
    if (row == 0 || row == -1) return;
    ListViewSubItemInfo cell{};
    cell.nItem = channel - 1;
    cell.subItem = 0;
    cell.flags = LVFLAG_BITMAP;
    // The cell gets pointers into g_pictures, so these pictures have to stay loaded while rows
    // show them.
    cell.image = &g_pictures[kChan];
    cell.hilightImage = &g_pictures[kChanHi];
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    // Cleared so that the bitmap flag and the icon pointers do not carry over into the text cell.
    cell = ListViewSubItemInfo{};
    cell.nItem = channel - 1;
    cell.subItem = 1;
    cell.pszText = name;
    cell.nTextColor = gui_look_pixel(COLOR_TEXT_LIST);
    cell.nSelTextColor = gui_look_pixel(COLOR_TEXT_LIGHT);
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

}  // namespace

namespace {

// An update of the search text rebuilds the whole list, as the filter is applied only while rows
// are being added.
void Refill(HWND page, int) { gui_preview_sidebar_fill(page); }

const SheetCommand kCommands[] = {
    {PREVSIDEBAR_SEARCH, SLEDIT_N_UPDATE, Refill},
};

// Message 2086 refills the list.
LRESULT OnRefill(HWND page, WPARAM, LPARAM) {
    gui_preview_sidebar_fill(page);
    return 0;
}
const SheetMessage kMessages[] = {{PREVSIDEBAR_REFILL, OnRefill}};


const SheetDef kSheet = SheetDef(layout::previewwin::prevwin_tab_sidebar, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(CreateControls)
                            .painted_fill(COLOR_PANEL)
                            .messages(kMessages);

}  // namespace

LRESULT gui_preview_sidebar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// Rebuilds the list from nothing: reads the filter, adds the channels that pass it, then
// highlights a row from the selected output's layout.
void gui_preview_sidebar_fill(HWND page) {
    const HWND list = gui_sheet_ctrl(page, PREVSIDEBAR_LIST);
    if (!gui_window_valid(list)) return;
    // The filter reads the first kSearchRead bytes of the search text.
    char filter[kSearchRead + 1] = "";
    gui_ctrl_get_text(page, PREVSIDEBAR_SEARCH, filter, sizeof filter);
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    ChannelSet channels{};
    sc_get_dev_chan_set(&channels);
    for (int channel = 1; channel <= kChannels; channel++) {
        // Bits count from 0: channel 1 is bit 0 and channel 16 is bit 15.
        if (!big_bit_get(&channels, static_cast<uint32_t>(channel - 1))) continue;
        char name[64];
        // A nonzero answer means no name was read. The substitute, such as "IPCamera 5" for
        // channel 5, goes through the filter like a real name.
        if (gui_chan_name_get(sizeof name, name, channel) != 0) std::snprintf(name, sizeof name, "IPCamera %d", channel);
        // The match is case-sensitive and may start anywhere: "Camera 5" finds "IPCamera 5",
        // "camera" does not. An empty filter lets every name pass.
        if (filter[0] && !std::strstr(name, filter)) continue;
        // Set only while no channel is chosen: the first one to pass the filter takes it, and
        // later rows and refills leave it alone.
        if (g_preview_frame_channel < 1) g_preview_frame_channel = channel;
        AddRow(list, channel, name);
    }
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    // Leaving here or on the next line keeps the filled list and only skips the highlight.
    if (sc_if_get_preview_cfg(&cfg) != 0) return;
    // Guards the index into the layout table below.
    if (g_preview_sel_window < 0 || g_preview_sel_window >= PREVIEW_LAYOUT_WINDOWS) return;
    const int row = cfg.layout[kQuadLayout][g_preview_sel_window];
    mg_SendMessage(list, ITEMVIEW_HILIGHTITEM, static_cast<WPARAM>(row), 1);
}
