// The playback page: its state, its bar sheets by play mode, showing and
// hiding, and the result hint.
#include "app/kit/draw_helpers.h"
#include "app/playback/playback_page.h"

#include "app/kit/sheet.h"
#include "app/playback/layout_keys.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/kit/app_messages.h"
#include "app/kit/hint_box.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/playback/cut_time_dialog.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_btbar_file.h"
#include "app/playback/playback_btbar_multi.h"
#include "app/playback/playback_btbar_summary.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_search_window.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_sidebar_multi.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_time_maps.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/playback_toolbars.h"
#include "app/playback/playback_windows.h"
#include "app/playback/tag_add_dialog.h"
#include "app/playback/tag_tip_window.h"
#include "app/playback/thumbnail_bar.h"
#include "app/search/export_path_dialog.h"
#include "dc.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "resource.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::playbackwin;
// Builds the playback page, swaps its bars as the play mode changes, and turns result codes into
// hints. Messages enter through gui_sheet_playback_proc, and kSheet spreads them over the create,
// show, pointer, erase and message handlers. Creation resets g_playback_state and makes the
// sheets; showing then takes the modal level and the time maps and starts playing. Hiding, or
// destruction while shown, gives these back. g_playback_page_hwnd marks the page as shown, and the
// clean-up paths test it so that the modal level is left once for each time it is entered.
constexpr const char* kSection = K::SECTION;

// The page's sheets, each a property sheet of one page whose procedure is
// the bar's, and the captured picture that flashes over a window (placed
// when shown).
const SheetCtrl kRows[] = {
    {K::tab_sidebar, PLAYBACK_SIDEBAR, "propsheet", ST_TABS, EX_NONE},
    {K::tab_sidebar_multi, PLAYBACK_SIDEBAR_MULTI, "propsheet", ST_TABS_HIDDEN, EX_NONE},
    {K::tab_btbar, PLAYBACK_BTBAR, "propsheet", ST_TABS, EX_NONE},
    {K::tab_btbar_multi, PLAYBACK_BTBAR_MULTI, "propsheet", ST_TABS_HIDDEN, EX_NONE},
    {K::tab_btbar_summary, PLAYBACK_BTBAR_SUMMARY, "propsheet", ST_TABS_HIDDEN, EX_NONE},
    {K::tab_sidebar_file, PLAYBACK_SIDEBAR_FILE, "propsheet", ST_TABS_HIDDEN, EX_NONE},
    {K::tab_btbar_file, PLAYBACK_BTBAR_FILE, "propsheet", ST_TABS_HIDDEN, EX_NONE},
    {K::tab_thumbbar, PLAYBACK_THUMBBAR, "propsheet", ST_TABS_HIDDEN, EX_NONE},
    {K::tab_toolbar, PLAYBACK_TOOLBAR, "propsheet", ST_TABS_HIDDEN, EX_NONE},
    {K::tab_toolbar_ex, PLAYBACK_TOOLBAR_EX, "propsheet", ST_TABS_HIDDEN, EX_NONE},
    {K::tab_toolbar_motion, PLAYBACK_TOOLBAR_MOTION, "propsheet", ST_TABS_HIDDEN, EX_NONE},
    {K::capture_static, PLAYBACK_CAPTURE_STATIC, "static", ST_BITMAP_HIDDEN, EX_HOST_REDIRECT, LOOK_PLAIN, {}, {}, -1,
     true},
};
// Pairs each property sheet of kRows with the procedure of its single page. A sheet added there
// needs an entry here too, or it stays without a page. PLAYBACK_CAPTURE_STATIC is absent because
// it is a plain static control.
const struct {
    int id;
    WNDPROC proc;
} kPages[] = {
    {PLAYBACK_SIDEBAR, gui_playback_sidebar_proc},
    {PLAYBACK_SIDEBAR_MULTI, gui_playback_sidebar_multi_proc},
    {PLAYBACK_BTBAR, gui_playback_btbar_proc},
    {PLAYBACK_BTBAR_MULTI, gui_playback_btbar_multi_proc},
    {PLAYBACK_BTBAR_SUMMARY, gui_playback_btbar_summary_proc},
    {PLAYBACK_SIDEBAR_FILE, gui_playback_sidebar_file_proc},
    {PLAYBACK_BTBAR_FILE, gui_playback_btbar_file_proc},
    {PLAYBACK_THUMBBAR, gui_thumbbar_proc},
    {PLAYBACK_TOOLBAR, gui_playback_toolbar_proc},
    {PLAYBACK_TOOLBAR_EX, gui_playback_toolbar_ex_proc},
    {PLAYBACK_TOOLBAR_MOTION, gui_playback_toolbar_motion_proc},
};

// The texts of the page's own result codes, keys of "playbackwin".
constexpr struct {
    int code;
    const char* key;
} kOwnCodes[] = {
    {PLAYBACK_CODE_VERTICES, "vertices_num_hint"},
    {PLAYBACK_CODE_LINE_RULE, "line_rule_hint"},
    {PLAYBACK_CODE_REGION_POLY, "regionset_poly_hint"},
    {PLAYBACK_CODE_REGION_STRAIGHT, "regionset_straight_hint"},
    {PLAYBACK_CODE_TIMEINTERVAL, "playback_err_timeinterval"},
    {PLAYBACK_CODE_CUSTOM_TIP, "playback_custom_tip"},
    {PLAYBACK_CODE_EXIT_SPACE_DRAW, "playback_exit_space_draw"},
    {PLAYBACK_CODE_EXIT_FULLSCR, "playback_exit_fullscr"},
    {PLAYBACK_CODE_WAIT, "playback_wait_tip"},
};

// Codes from 0x80000000 up do not fit a positive int32_t, so they are stored as negative numbers
// and must be compared with a code cast the same way. Two codes may share one text, as 0x84710001
// and 0x84710011 do.
const OptionRow PlaybackResultTable[] = {
    {"playback_over", PLAYBACK_CODE_OVER},
    {"playback_err_nores", static_cast<int32_t>(0x84710001u)},
    {"playback_err_nores", static_cast<int32_t>(0x84710011u)},
    {"playback_err_exceedsyn", static_cast<int32_t>(0x84710008u)},
    {"playback_err_nochan", static_cast<int32_t>(0x84710005u)},
    {"playback_err_norec", static_cast<int32_t>(0x84710006u)},
    {"playback_err_invalide_file", static_cast<int32_t>(0x8471001Du)},
    {"playback_err_highonechan", static_cast<int32_t>(0x84710004u)},
    {"playback_err_rewindover", static_cast<int32_t>(0x8471000Cu)},
    {"playback_err_invalid_chan", static_cast<int32_t>(0x8471000Eu)},
};
constexpr int kResultRows = sizeof PlaybackResultTable / sizeof PlaybackResultTable[0];

// A sheet that does not exist is skipped, so the mode switches can name sheets without testing for
// them first.
void ShowSheet(HWND page, int id, bool show) {
    const HWND sheet = gui_playback_sheet(page, id);
    if (gui_window_valid(sheet)) mg_ShowWindow(sheet, show ? MG_SW_SHOW : MG_SW_HIDE);
}

// Each sheet made gets its one page and shows it.
void AddPages(HWND page) {
    for (const auto& row : kPages) {
        const HWND sheet = gui_sheet_ctrl(page, row.id);
        if (!gui_window_valid(sheet)) continue;
        // The template is a local variable, so its address is good for the synchronous
        // mg_SendMessage below; a posted message would arrive after it is gone.
        DialogTemplate tmpl{};
        tmpl.caption = "";
        mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&tmpl), reinterpret_cast<LPARAM>(row.proc));
        // Index 0 is the page just added, the one page this sheet gets.
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
    }
}

// What the page holds while shown: freed when it is hidden, and when it is
// destroyed while still shown (the full-screen window closed over it).
void Release(HWND page) {
    gui_playback_timemaps_free();
    gui_playback_tags_free();
    // The handle is cleared only if it is this page's own, so releasing one page does not
    // unregister another that is shown. HWND_INVALID also tells a later hide or destroy that
    // nothing is held any more.
    if (g_playback_page_hwnd == page) g_playback_page_hwnd = HWND_INVALID;
}

void OnTimer(HWND page, int id) {
    if (id != PLAYBACK_TIMER_FULLSCR) return;
    // The hint is closed and the timer removed on the first tick, which makes this a one-shot
    // timer.
    if (gui_window_valid(g_hintbox_hwnd)) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 1, 0);
    mg_KillTimer(page, id);
}

// Destroyed while shown (the full-screen window closed over it): the modal
// level and the page's holdings go back as on a hide.
void OnDestroy(HWND page) {
    if (IsTimerInstalled(page, PLAYBACK_TIMER_FULLSCR)) mg_KillTimer(page, PLAYBACK_TIMER_FULLSCR);
    // A match means the page was shown and not yet hidden, so the modal level entered in
    // gui_sheet_playback_on_show is still open. After a normal hide the handle no longer matches,
    // and the level is not left a second time.
    if (g_playback_page_hwnd == page) {
        g_play_mode = PLAY_MODE_NORMAL;
        gui_sheet_modal_leave();
    }
    // Has to follow the test above, because it clears the handle that the test reads.
    Release(page);
}

}  // namespace

void gui_sheet_playback_create(HWND page) {
    // Freed before the state is cleared: the memset below wipes s.tags, and a list still held
    // there could no longer be reached.
    gui_playback_timemaps_free();
    gui_playback_tags_free();
    PlaybackState& s = g_playback_state;
    // Zero with the program until the first page is built: clearing it
    // only for a later page keeps its untouched pages out of memory.
    static bool built_before = false;
    if (built_before) std::memset(static_cast<void*>(&s), 0, sizeof s);
    built_before = true;
    // The defaults that differ from zero are set after the clearing, which would otherwise undo
    // them.
    s.rules_reset = 1;
    s.search.default_condition = 1;
    g_playback_custom[0] = 1;
    g_playback_custom[1] = 4;
    g_playback_custom[2] = 1;
    s.pressed_channel = -1;
    // The widest search: from 0 to the largest signed 32-bit time, with the record type that
    // playback_requests.cpp names kSearchRecordTypeAny. A normal start copies this record and
    // replaces just its channel set.
    s.search.start = 0;
    s.search.end = 0x7FFFFFFF;
    s.search.record_type = 255;
    // The rows come first, because AddPages looks up each sheet by its id and skips those that are
    // not there.
    gui_sheet_create_rows(page);
    AddPages(page);
    // Emptied before loading, so that no picture of an earlier page is left in the variable if the
    // load does not fill it.
    g_playback_cut_bmp = Bitmap{};
    GetResBitmap(kSection, "playbackwin_cut_chan_bmp", &g_playback_cut_bmp);
}

void gui_sheet_playback_on_show(HWND page, int shown) {
    if (shown) {
        // Registers the page as shown. The hide branch, OnDestroy and Release compare against this
        // handle to decide whether there is something to give back.
        g_playback_page_hwnd = page;
        const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
        gui_playback_sidebar_chan_refill(gui_playback_sidebar_chan_page(sidebar), g_CurOutput);
        gui_playback_sidebar_multi_chan_refill(gui_playback_sidebar_multi_chan_page(gui_playback_bar(page, PLAYBACK_SIDEBAR_MULTI)),
                                               g_CurOutput);
        // Paired with gui_sheet_modal_leave in the hide branch or in OnDestroy, whichever comes
        // first.
        gui_sheet_modal_enter();
        // Each showing begins in the normal mode, and the mode has to be set before the start at
        // the end of this branch.
        g_play_mode = PLAY_MODE_NORMAL;
        gui_playback_timemaps_alloc_for_bar(page);
        gui_playback_tags_free();
        gui_playback_start_current_mode(page, 1);
        return;
    }
    // A hide without a show before it holds nothing to give back.
    if (g_playback_page_hwnd != page) return;
    if (gui_window_valid(g_playback_search_hwnd)) mg_SendMessage(g_playback_search_hwnd, MSG_CLOSE, 0, 0);
    if (gui_window_valid(g_hintbox_hwnd)) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    // Playing is stopped while g_play_mode still names the mode that was running.
    gui_playback_stop_all(page);
    // The switches need the old mode to know which bars to take down, so g_play_mode is reset
    // after both calls.
    gui_playback_sidebar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
    gui_playback_btbar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
    g_play_mode = PLAY_MODE_NORMAL;
    // Clears g_playback_page_hwnd, so a destroy that follows this hide finds no match and leaves
    // the modal level alone.
    Release(page);
    gui_sheet_modal_leave();
}

// Leaving a special mode is tested first and brings back the normal side bar whatever newMode
// says. A change from PLAY_MODE_MULTI to PLAY_MODE_FILE therefore takes two calls, by way of
// PLAY_MODE_NORMAL. The multi and summary modes share one side bar.
void gui_playback_sidebar_switch(int oldMode, int newMode, HWND page) {
    if (oldMode == PLAY_MODE_MULTI || oldMode == PLAY_MODE_SUMMARY) {
        ShowSheet(page, PLAYBACK_SIDEBAR, true);
        ShowSheet(page, PLAYBACK_SIDEBAR_MULTI, false);
    } else if (oldMode == PLAY_MODE_FILE) {
        ShowSheet(page, PLAYBACK_SIDEBAR, true);
        ShowSheet(page, PLAYBACK_SIDEBAR_FILE, false);
    } else if (newMode == PLAY_MODE_MULTI || newMode == PLAY_MODE_SUMMARY) {
        ShowSheet(page, PLAYBACK_SIDEBAR, false);
        ShowSheet(page, PLAYBACK_SIDEBAR_MULTI, true);
    } else if (newMode == PLAY_MODE_FILE) {
        ShowSheet(page, PLAYBACK_SIDEBAR, false);
        ShowSheet(page, PLAYBACK_SIDEBAR_FILE, true);
    }
}

// Follows the same rule as the side bar switch: a special old mode returns to the normal bar and
// ends the call, and newMode counts only when the old mode was none of the three. Unlike the side
// bar, the summary mode has a bottom bar of its own.
void gui_playback_btbar_switch(int oldMode, int newMode, HWND page) {
    switch (oldMode) {
    case PLAY_MODE_MULTI:
        ShowSheet(page, PLAYBACK_BTBAR, true);
        ShowSheet(page, PLAYBACK_BTBAR_MULTI, false);
        return;
    case PLAY_MODE_SUMMARY:
        ShowSheet(page, PLAYBACK_BTBAR_SUMMARY, false);
        ShowSheet(page, PLAYBACK_BTBAR, true);
        return;
    case PLAY_MODE_FILE:
        ShowSheet(page, PLAYBACK_BTBAR_FILE, false);
        ShowSheet(page, PLAYBACK_BTBAR, true);
        return;
    default:
        break;
    }
    switch (newMode) {
    case PLAY_MODE_MULTI:
        ShowSheet(page, PLAYBACK_BTBAR, false);
        ShowSheet(page, PLAYBACK_BTBAR_MULTI, true);
        break;
    case PLAY_MODE_SUMMARY:
        ShowSheet(page, PLAYBACK_BTBAR, false);
        ShowSheet(page, PLAYBACK_BTBAR_SUMMARY, true);
        break;
    case PLAY_MODE_FILE:
        ShowSheet(page, PLAYBACK_BTBAR, false);
        ShowSheet(page, PLAYBACK_BTBAR_FILE, true);
        break;
    default:
        break;
    }
}

void gui_playback_bars_hide(HWND page) {
    ShowSheet(page, PLAYBACK_SIDEBAR, false);
    ShowSheet(page, PLAYBACK_BTBAR, false);
}

void gui_playback_bars_show(HWND page) {
    ShowSheet(page, PLAYBACK_SIDEBAR, true);
    ShowSheet(page, PLAYBACK_BTBAR, true);
}

// Looks the code up in three places, in this order: the page's own codes, a few small negative
// codes, then PlaybackResultTable. A code found in none of them still gives a text, the general
// failure caption with the number in hexadecimal, for instance "(0x84710099)". A null out is
// ignored.
void gui_playback_result_text(uint32_t code, char* out) {
    if (!out) return;
    out[0] = '\0';
    for (const auto& own : kOwnCodes) {
        if (static_cast<uint32_t>(own.code) == code) {
            snprintf(out, PLAYBACK_RESULT_TEXT, "%s", gui_res_caption(kSection, own.key));
            return;
        }
    }
    // Codes travel as unsigned numbers, so -31 arrives as 0xFFFFFFE1; the cast brings back the
    // sign that the cases and the table use.
    const int32_t signedCode = static_cast<int32_t>(code);
    switch (signedCode) {
    case -31:
    case -34:
        snprintf(out, PLAYBACK_RESULT_TEXT, "%s", gui_res_caption("usbdev_interface", "usbdev_err_noexist"));
        return;
    case -32:
        snprintf(out, PLAYBACK_RESULT_TEXT, "%s",
                 gui_res_caption("usbdev_interface",
                                 g_dvd_export_busy ? "usbdev_err_notsupport_cd" : "usbdev_err_notsupport"));
        return;
    case -50:
        snprintf(out, PLAYBACK_RESULT_TEXT, "%s", gui_res_caption("commons", "itemselect"));
        return;
    case -51:
        snprintf(out, PLAYBACK_RESULT_TEXT, "%s", gui_res_caption("usbdev_interface", "usbdev_err_opfolder"));
        return;
    default:
        break;
    }
    // Checks that the code is in the table before asking for its caption, so an unlisted code
    // reaches the general failure text below.
    for (const OptionRow& row : PlaybackResultTable) {
        if (row.value == signedCode) {
            gui_option_caption(PlaybackResultTable, kResultRows, kSection, signedCode, out, PLAYBACK_RESULT_TEXT);
            return;
        }
    }
    snprintf(out, PLAYBACK_RESULT_TEXT, "%s (0x%lx)", gui_res_caption(kSection, "playback_err_fail"),
             static_cast<unsigned long>(code));
}

void gui_sheet_playback_show_result(uint32_t code, HWND page, uint32_t placement) {
    char text[PLAYBACK_RESULT_TEXT];
    gui_playback_result_text(code, text);
    // The upper half of placement is the window and the lower half the duration: 0x00030064 means
    // window 3 for 100 ticks, and 0x00100064 means window 16, which is the whole video area. The
    // shift of an unsigned value cannot give a negative window, so an upper bound is test enough.
    const int window = static_cast<int>(placement >> 16);
    const int ticks = static_cast<int>(placement & 0xFFFF);
    Rect area{};
    if (window < PLAYBACK_WINDOWS)
        gui_playback_window_rect(&area, window, page);
    else
        gui_playback_video_area_rect(page, &area);
    gui_hintbox_show(page, &area, nullptr, text, ticks);
}

void gui_playback_on_tag_time(HWND page, int64_t time) {
    const PlaybackState& s = g_playback_state;
    // The condition on s.tags stops the loop at once when no list is loaded. The loop does not end
    // at a match, so several tags with one time each open a tip.
    for (int i = 0; s.tags && i < s.tag_count; i++) {
        // A tag matches one second after the reported time: a message with time 100 opens the tags
        // stored at 101.
        if (s.tags[i].time != time + 1) continue;
        Rect r{};
        gui_playback_window_rect(&r, s.current_window, page);
        // Two pixels are taken off on each side, which keeps the tip inside the edge of the
        // window.
        r.left += 2, r.top += 2, r.right -= 2, r.bottom -= 2;
        gui_playback_tagtipwin_open(page, &r, s.tags[i].name);
    }
    // Runs whether or not a tag matched.
    gui_playback_clear_marks(page);
}

void gui_playback_btbar_refresh(HWND page) {
    const HWND bar = gui_playback_bar(page, PLAYBACK_BTBAR);
    if (g_playback_state.tags_shown) gui_playback_tags_reload(bar);
    // Both flags are passed by address, but their values are not read afterwards, since both rows
    // are redrawn in any case.
    int rowA = 1, rowB = 1;
    gui_playback_timebar_refresh_maps(bar, &rowA, g_CurOutput, &rowB, 1);
    gui_playback_timebar_invalidate_rows(bar, 1, 1);
}

namespace {

// Shown and hidden: the page starts and stops playing.
void OnShowOrHide(HWND page, bool shown) { gui_sheet_playback_on_show(page, shown ? PAGE_SHOWN : PAGE_HIDDEN); }

// Presses, releases, double clicks and moves over the windows; the
// default procedure sees them after.
void OnPointer(HWND page, UINT message, int x, int y, WPARAM) {
    // Packs the point as mouse messages carry it, y in the upper 16 bits and x in the lower: x 300
    // and y 200 give 0x00C8012C. The masks matter for negative coordinates, where the sign bits of
    // x would otherwise overwrite y.
    const LPARAM point =
        static_cast<LPARAM>((static_cast<uint32_t>(y) & 0xFFFF) << 16 | (static_cast<uint32_t>(x) & 0xFFFF));
    switch (message) {
        case MSG_LBUTTONDOWN: gui_sheet_playback_on_lbuttondown(page, point); break;
        case MSG_LBUTTONUP: gui_sheet_playback_on_lbuttonup(page, point); break;
        case MSG_LBUTTONDBLCLK: gui_sheet_playback_on_dblclick(page, point); break;
        case MSG_MOUSEMOVE: gui_sheet_playback_on_mousemove(page, point); break;
        case MSG_RBUTTONDOWN: gui_sheet_playback_on_rbuttondown(page, point); break;
        case MSG_RBUTTONDBLCLK: gui_sheet_playback_on_rdblclick(page, point); break;
        default: break;
    }
}

// The page's timers are set at run time by their own ids.
LRESULT OnTimerMessage(HWND page, WPARAM wParam, LPARAM) {
    OnTimer(page, static_cast<int>(wParam));
    return 0;
}
LRESULT OnResult(HWND page, WPARAM wParam, LPARAM lParam) {
    gui_sheet_playback_show_result(static_cast<uint32_t>(wParam), page, static_cast<uint32_t>(lParam));
    return 0;
}
LRESULT OnTagTime(HWND page, WPARAM, LPARAM lParam) {
    gui_playback_on_tag_time(page, static_cast<int64_t>(lParam));
    return 0;
}
LRESULT OnBarRefresh(HWND page, WPARAM, LPARAM) {
    gui_playback_btbar_refresh(page);
    return 0;
}

const SheetMessage kMessages[] = {
    {MSG_TIMER, OnTimerMessage},
    {MSG_PLAYBACK_RESULT, OnResult},
    {MSG_PLAYBACK_TAG_TIME, OnTagTime},
    {MSG_PLAYBACK_BTBAR_REFRESH, OnBarRefresh},
};

// The key pixel over the page, so that the video shows through; not where
// the side bar or the normal bottom bar shows, which cover their areas at
// once with their own colours as they are erased next. (A DC given by the
// caller is filled whole: no erase of the bars follows then.)
void Erase(HWND page, HDC given, const Rect* rect) {
    const EraseDC erase(page, given, rect);
    const HDC hdc = erase.hdc();
    // Without a DC there is nothing to draw on, and the clip calls below need one.
    if (!hdc) return;
    if (!given) {
        Rect covered;
        for (int side : {PLAYBACK_SIDEBAR, PLAYBACK_SIDEBAR_MULTI})  // panel-coloured all over
            if (gui_shown_sheet_page_area(page, gui_playback_sheet(page, side), 0, &covered))
                mg_ExcludeClipRect(hdc, &covered);
        if (gui_shown_sheet_page_area(page, gui_playback_sheet(page, PLAYBACK_BTBAR), 0, &covered)) {
            // Of the bottom bar just these two rows are left out; the rest of its area still gets
            // the key pixel.
            Rect rows[2];
            gui_playback_btbar_erase_rows(gui_playback_bar(page, PLAYBACK_BTBAR), rows);
            for (Rect row : rows) {
                // The rows come in the bar's own coordinates and are moved to the page's by the
                // corner of the shown area. With that corner at (0, 500), a row from top 10 to
                // bottom 30 becomes 510 to 530.
                row = Rect{row.left + covered.left, row.top + covered.top, row.right + covered.left,
                           row.bottom + covered.top};
                // Cuts the row to the shown area; a row that lies wholly outside it excludes
                // nothing.
                if (mg_IntersectRect(&row, &row, &covered)) mg_ExcludeClipRect(hdc, &row);
            }
        }
    }
    gui_playback_fill_transparent(hdc, nullptr, page);  // the area is in the DC's clip already
}

// Ties the handlers above to the page. Showing and hiding go through on_show, while on_release
// covers the page that is destroyed without being hidden first.
const SheetDef kSheet = SheetDef(K::playbackwin_page, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .on_erase(Erase)
                            .rows(kRows)
                            .rows_by_step()
                            .create_controls(gui_sheet_playback_create)
                            .on_release(OnDestroy)
                            .messages(kMessages)
                            .on_show(OnShowOrHide)
                            .on_pointer(OnPointer)
                            .on_paint(gui_sheet_playback_paint)
                            .showpage_answer(0);

}  // namespace

LRESULT gui_sheet_playback_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
