// The playback tool bars: the bar that follows the pointer over a playing
// window, the ex bar above it, and the motion bar of the motion grid.
#include "app/playback/playback_toolbars.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/kit/digital_zoom.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/hint_box.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/playback_windows.h"
#include "app/playback/smart_search_areas.h"
#include "app/playback/tag_add_dialog.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "cursor.h"
#include "dc.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "resource.h"
#include "static.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using KB = layout::playback_toolbar;
using KE = layout::playback_toolbar_ex;
using KM = layout::playback_toolbar_motion;
constexpr const char* kResultSection = "playbackwin";
constexpr const char* kExSection = KE::SECTION;
// The bit of the device's play flags that lets OnDigitZoom accept any playing state and speed.
constexpr uint32_t kZoomAnySpeedFlag = 0x200;
constexpr int kCursorBusy = 12;
constexpr int kCursorArrow = 0;

// ---- bitmaps and rows --------------------------------------------------------------
// A button: its picture as normal and pressed face, the highlighted twin
// under the pointer.
constexpr SheetFaces Faces(int normal) {
    // The numbers index the sheet's bitmap array: Faces(4) gives {4, 5, 4}. A normal picture and
    // its highlighted twin must therefore stay neighbours in the key table, and a picture inserted
    // in the middle shifts each index after it.
    return {static_cast<int8_t>(normal), static_cast<int8_t>(normal + 1), static_cast<int8_t>(normal)};
}

// The tool bar: each button's normal and highlighted picture, then the
// background.
const SheetPicture kBarBitmapKeys[] = {
    KB::toolbar_capture_bmp,     KB::toolbar_capture_hi_bmp,     KB::toolbar_addtag_bmp,     KB::toolbar_addtag_hi_bmp,
    KB::toolbar_digitzoom_bmp,   KB::toolbar_digitzoom_hi_bmp,   KB::toolbar_audio_open_bmp, KB::toolbar_audio_open_hi_bmp,
    KB::toolbar_audio_close_bmp, KB::toolbar_audio_close_hi_bmp, KB::toolbar_lock_bmp,       KB::toolbar_lock_hi_bmp,
    KB::toolbar_line_bmp,        KB::toolbar_line_hi_bmp,        KB::toolbar_bk_bmp,
};
constexpr int kBarBitmaps = sizeof kBarBitmapKeys / sizeof kBarBitmapKeys[0];
// The background has to stay the last key. With fifteen keys it is index 14, and appending a
// button's pictures after it would make BarPaint draw one of those.
constexpr int kBarBackground = kBarBitmaps - 1;
Bitmap g_bar_bitmaps[kBarBitmaps];

const SheetPicture kExBitmapKeys[] = {
    KE::toolbar_motion_bmp,  KE::toolbar_motion_hi_bmp,      KE::toolbar_region_bmp, KE::toolbar_region_hi_bmp,
    KE::toolbar_clear_bmp,   KE::toolbar_clear_hi_bmp,       KE::volume_trackbar_bmp, KE::volume_trackbar_slider_bmp,
    KE::toolbar_ex_bk_bmp,
};
constexpr int kExBitmaps = sizeof kExBitmapKeys / sizeof kExBitmapKeys[0];
// Set by hand to the positions in kExBitmapKeys, unlike the tool bar's computed background, so
// they must be changed together with the table.
constexpr int kExGroove = 6, kExThumb = 7, kExBackground = 8;
Bitmap g_ex_bitmaps[kExBitmaps];

// There is no background among these keys; MotionPaint borrows the ex bar's.
const SheetPicture kMotionBitmapKeys[] = {
    KM::toolbar_motion_clear_bmp,  KM::toolbar_motion_clear_hi_bmp, KM::toolbar_motion_search_bmp,
    KM::toolbar_motion_search_hi_bmp, KM::toolbar_motion_quit_bmp,  KM::toolbar_motion_quit_hi_bmp,
};
constexpr int kMotionBitmaps = sizeof kMotionBitmapKeys / sizeof kMotionBitmapKeys[0];
Bitmap g_motion_bitmaps[kMotionBitmaps];

const SheetCtrl kBarRows[] = {
    {KB::toolbar_capture, TOOLBAR_CAPTURE, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(0)},
    {KB::toolbar_addtag, TOOLBAR_ADDTAG, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(2)},
    {KB::toolbar_digitzoom, TOOLBAR_DIGITZOOM, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(4)},
    {KB::toolbar_audio_open, TOOLBAR_AUDIO_OPEN, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(6)},
    {KB::toolbar_audio_close, TOOLBAR_AUDIO_CLOSE, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(8)},
    {KB::toolbar_lock, TOOLBAR_LOCK, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(10)},
    {KB::toolbar_line, TOOLBAR_LINE, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(12)},
};
// The ex bar's buttons start hidden, as its volume.
const SheetCtrl kExRows[] = {
    {KE::toolbar_ex_motion, TOOLBAR_EX_MOTION, "button", ST_PICTURE_BUTTON_NOTIFY_HIDDEN, EX_NONE, LOOK_PLAIN, Faces(0)},
    {KE::toolbar_ex_region, TOOLBAR_EX_REGION, "button", ST_PICTURE_BUTTON_NOTIFY_HIDDEN, EX_NONE, LOOK_PLAIN, Faces(2)},
    {KE::toolbar_ex_clear, TOOLBAR_EX_CLEAR, "button", ST_PICTURE_BUTTON_NOTIFY_HIDDEN, EX_NONE, LOOK_PLAIN, Faces(4)},
    {KE::toolbar_ex_volume, TOOLBAR_EX_VOLUME, "trackbar", ST_SLIDER_VERTICAL_HIDDEN, EX_FRAMED, LOOK_PLAIN,
     {kExGroove, -1, kExThumb}, {1, 5}, -1, true},
};
const SheetCtrl kMotionRows[] = {
    {KM::toolbar_motion_clear, TOOLBAR_MOTION_CLEAR, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(0)},
    {KM::toolbar_motion_search, TOOLBAR_MOTION_SEARCH, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN,
     Faces(2)},
    {KM::toolbar_motion_quit, TOOLBAR_MOTION_QUIT, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(4)},
};

// ---- small helpers -------------------------------------------------------------

bool Contains(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// An invalid handle counts as hidden, so callers can ask about a sheet that may not exist.
bool Visible(HWND hwnd) { return gui_window_valid(hwnd) && mg_IsWindowVisible(hwnd); }

void Show(HWND hwnd, bool show) {
    if (gui_window_valid(hwnd)) mg_ShowWindow(hwnd, show ? MG_SW_SHOW : MG_SW_HIDE);
}

// The rectangle is in the parent's client coordinates, which for a sheet are the page's. An
// invalid handle gives an empty one, which contains no point.
Rect WindowRect(HWND hwnd) {
    Rect r{};
    if (gui_window_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

// The playback page of a bar page: its sheet's parent.
HWND PageOfBar(HWND bar) {
    // The climb takes two steps, bar to sheet to page, and each handle is checked before its
    // parent is asked for. Any break in the chain gives HWND_INVALID, on which the command
    // handlers return.
    if (!gui_window_valid(bar)) return HWND_INVALID;
    const HWND sheet = mg_GetParent(bar);
    const HWND page = gui_window_valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
    return gui_window_valid(page) ? page : HWND_INVALID;
}

// Moving, showing and hiding are done on the sheet, the frame that holds the bar's page, so the
// bar's own handle has to be traded for it.
HWND SheetOfBar(HWND bar) {
    const HWND sheet = gui_window_valid(bar) ? mg_GetParent(bar) : HWND_INVALID;
    return gui_window_valid(sheet) ? sheet : HWND_INVALID;
}

void PaintBitmap(HWND bar, HDC hdc, const Bitmap& bmp, const Rect* area) {
    if (!hdc) return;
    Rect r{};
    // Without an area the picture covers the whole client area. A bitmap with no bits, such as one
    // not loaded yet, draws nothing.
    if (area)
        r = *area;
    else
        mg_GetClientRect(bar, &r);
    if (bmp.bmBits && r.right > r.left && r.bottom > r.top)
        FillBoxWithBitmapEx(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, &bmp, 0);
}

// The bars over the video: transparent, with what the page draws over the
// windows (marks, smart-search areas, frames) drawn again where they lie.
void EraseOverVideo(HWND bar, WPARAM wParam, LPARAM lParam) {
    const auto* rect = reinterpret_cast<const Rect*>(lParam);
    // The transparent fill must come first, as it would wipe the marks, areas and frames drawn
    // after it. With no playback page the bar is left with the fill alone.
    gui_playback_fill_transparent(reinterpret_cast<HDC>(wParam), rect, bar);
    const HWND page = g_playback_page_hwnd;
    if (!gui_window_valid(page)) return;
    gui_playback_bar_redraw_marks(page, rect, bar);
    gui_playback_bar_redraw_areas(page, rect, bar);
    gui_playback_bar_redraw_frames(page, rect, bar);
}

// The window a bar acts on, and its rectangle in the page.
int ToolbarWindow() { return g_playback_state.toolbar_window; }

// The window number is the one gui_playback_toolbar_popup stored last. Hiding the bar does not
// clear it, so a command that hides the bar first still finds its window.
Rect ToolbarWindowRect(HWND page) {
    Rect r{};
    gui_playback_window_rect(&r, ToolbarWindow(), page);
    return r;
}

// The key names a text in the playback window's section; the hint is placed by the tool bar's
// window and leaves after TOOLBAR_HINT_TICKS.
void Hint(HWND page, const char* key) {
    const Rect r = ToolbarWindowRect(page);
    gui_hintbox_show(page, &r, kResultSection, key, TOOLBAR_HINT_TICKS);
}

// A press on any bar makes the tool bar's window the current one.
void SelectToolbarWindow(HWND page) {
    PlaybackState& s = g_playback_state;
    const int window = ToolbarWindow();
    // Nothing is selected again when the window is already current, so repeated presses cost no
    // reselection.
    if (window == s.current_window) return;
    gui_playback_select_window(page, s.current_window, window, g_CurOutput);
    // Only the normal mode ties a window to one side bar channel. The window's channel counts from
    // 1 and the side bar's from 0, so 3 highlights entry 2.
    if (g_play_mode == PLAY_MODE_NORMAL && window >= 0 && window < PLAYBACK_WINDOWS)
        gui_playback_sidebar_chan_hilight(gui_playback_bar(page, PLAYBACK_SIDEBAR), s.window_chans[window] - 1);
}

// ---- the tool bar's commands -------------------------------------------------------

void OnCapture(HWND page) {
    // The bitmap belongs to this function from the successful capture on; the failing path returns
    // with nothing to unload.
    Bitmap picture{};
    if (gui_playback_capture_picture(&picture) != 0) {
        Hint(page, "playback_capture_fail");
        return;
    }
    // The picture flashes over the window: the shutter's feedback.
    const HWND shot = gui_sheet_ctrl(page, PLAYBACK_CAPTURE_STATIC);
    if (gui_window_valid(shot)) {
        const Rect r = ToolbarWindowRect(page);
        mg_MoveWindow(shot, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        mg_SendMessage(shot, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&picture), 0);
        mg_ShowWindow(shot, MG_SW_SHOW);
        mg_ShowWindow(shot, MG_SW_HIDE);
        // The control was given the address of a local bitmap, so it has to let go of it before
        // the bitmap is unloaded and goes out of scope.
        mg_SendMessage(shot, STATIC_SETIMAGE, 0, 0);
    }
    UnloadBitmap(&picture);
}

// Modes other than normal and multi have no bottom bar here, so a caller has to expect
// HWND_INVALID.
HWND ModeBottomBar(HWND page) {
    if (g_play_mode == PLAY_MODE_NORMAL) return gui_playback_bar(page, PLAYBACK_BTBAR);
    if (g_play_mode == PLAY_MODE_MULTI) return gui_playback_bar(page, PLAYBACK_BTBAR_MULTI);
    return HWND_INVALID;
}

void OnTag(HWND page, HWND toolbar) {
    PlaybackState& s = g_playback_state;
    const HWND bar = ModeBottomBar(page);
    int64_t now = 0;
    // The time is read before the dialog opens, and it decides what the dialog does: a tag found
    // at this time is edited, otherwise a new one is added.
    gui_ctrl_send(bar, BTBAR_TIMEBAR, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
    const int index = gui_playback_tag_find(now);
    if (s.play_state != PLAY_STATE_OTHER) s.speed_index = PLAY_SPEED_NONE;
    // Hidden before the dialog opens, so that the bars do not stay over the video beside it.
    gui_playback_toolbar_hide(toolbar);
    const int ok = index >= 0 ? gui_playback_tagadd_open(TAGADD_MODE_EDIT, index, page)
                              : gui_playback_tagadd_open(TAGADD_MODE_ADD, -1, page);
    // Only a result of 1 counts as a change. Tags lie on row A and leave the maps alone, so
    // neither row B nor a forced rebuild is asked for.
    if (ok == 1 && gui_window_valid(bar)) gui_playback_timebar_refresh(bar, g_CurOutput, 0, 0);
}

void OnDigitZoom(HWND page) {
    const PlaybackState& s = g_playback_state;
    // Without an ability record the flag counts as missing, and the stricter rule below applies.
    const bool anySpeed = g_device_ability && (g_device_ability->play_flags & kZoomAnySpeedFlag);
    const bool playing = s.play_state != PLAY_STATE_STOPPED;
    // The plain case is a playback that is neither in PLAY_STATE_OTHER nor at PLAY_SPEED_ROWS.
    // Outside it the zoom needs the device's flag; a stopped window gets the hint whatever the
    // flag says.
    const bool plain = s.play_state != PLAY_STATE_OTHER && s.speed_index != PLAY_SPEED_ROWS;
    if (playing && (plain || anySpeed)) {
        // The zoom is not started here; these two globals hand the request over. The window counts
        // from 1 in them, so tool bar window 0 is passed as 1.
        g_digitzoom_from_playback = 1;
        g_digitzoom_window = ToolbarWindow() + 1;
        return;
    }
    Hint(page, "playback_need_play");
}

void StartDrawing(HWND page, int mode) {
    const int window = ToolbarWindow();
    // Window numbers outside the ordinary playback windows are ignored without a hint, so drawing
    // never begins on them.
    if (window < 0 || window >= PLAYBACK_WINDOWS) return;
    gui_playback_draw_begin(page, window, mode);
}

void RefreshNormalTimeBar(HWND page) {
    SetCursorEx(GetSystemCursor(kCursorBusy), FALSE);
    // The refresh is forced because a changed search area leaves the time span as it was, and the
    // span test alone would keep the old row A. The busy cursor stands for the duration, as the
    // call returns only when the refresh is done.
    gui_playback_timebar_refresh(gui_playback_bar(page, PLAYBACK_BTBAR), g_CurOutput, 1, 1);
    SetCursorEx(GetSystemCursor(kCursorArrow), FALSE);
}

// The ex bar with the volume (volume) or the drawing group.
void ShowExGroup(HWND page, bool volume) {
    const HWND exSheet = gui_playback_sheet(page, PLAYBACK_TOOLBAR_EX);
    // Placed only while hidden, so going from one of its two openers to the other swaps the group
    // without moving the bar.
    if (!Visible(exSheet)) gui_playback_toolbar_ex_place(page, 1);
    const HWND ex = gui_playback_bar(page, PLAYBACK_TOOLBAR_EX);
    gui_ctrl_show(ex, TOOLBAR_EX_VOLUME, volume);
    // The loop needs the ids from TOOLBAR_EX_MOTION to TOOLBAR_EX_CLEAR to stay consecutive, with
    // the volume outside that range; otherwise the line above would be undone.
    for (int id = TOOLBAR_EX_MOTION; id <= TOOLBAR_EX_CLEAR; id++) gui_ctrl_show(ex, id, !volume);
    // The erase is needed because the background follows the group: ExGroupRect picks its
    // rectangle by the volume's visibility, and the old group's picture must go.
    if (gui_window_valid(ex)) mg_InvalidateRect(ex, nullptr, TRUE);
}

void OnToolbarCommand(HWND toolbar, int id, int code) {
    const HWND page = PageOfBar(toolbar);
    if (!gui_window_valid(page)) return;
    // Selection comes before the command, so a click on the bar of a window that is not current
    // first makes it so, and the command then works on the current window.
    if (code == BUTTON_N_CLICKED) SelectToolbarWindow(page);
    // Focus on the audio-close or line button opens a group of the ex bar; focus on another button
    // of the tool bar closes whatever group was open. Neither starts a command, which takes a
    // click.
    if (code == BUTTON_N_FOCUSIN && id != TOOLBAR_AUDIO_CLOSE && id != TOOLBAR_LINE)
        gui_playback_toolbar_ex_hide(toolbar);
    if (code == BUTTON_N_FOCUSIN) {
        if (id == TOOLBAR_AUDIO_CLOSE) ShowExGroup(page, true);
        else if (id == TOOLBAR_LINE) ShowExGroup(page, false);
        return;
    }
    if (code != BUTTON_N_CLICKED) return;
    switch (id) {
    case TOOLBAR_CAPTURE:
        OnCapture(page);
        break;
    case TOOLBAR_ADDTAG:
        OnTag(page, toolbar);
        break;
    case TOOLBAR_DIGITZOOM:
        OnDigitZoom(page);
        break;
    case TOOLBAR_LOCK:
        // No lock operation exists for a playing recording here.
        Hint(page, "playback_lock_fail");
        break;
    case TOOLBAR_LINE:
        StartDrawing(page, SEARCH_RULE_LINE);
        break;
    default:
        break;
    }
}

void OnExCommand(HWND ex, int id, int code) {
    const HWND page = PageOfBar(ex);
    if (!gui_window_valid(page)) return;
    // The volume is handled ahead of the click test because a trackbar sends its own codes, and it
    // leaves the window selection untouched.
    if (id == TOOLBAR_EX_VOLUME) {
        // The position is read; no playback engine takes a volume here.
        if (code == TRACKBAR_N_CHANGED) (void)gui_ctrl_send(ex, id, TRACKBAR_GETPOS, 0, 0);
        return;
    }
    if (code != BUTTON_N_CLICKED) return;
    SelectToolbarWindow(page);
    // The hide function finds the page from the tool bar, so it needs this handle rather than the
    // ex bar's.
    const HWND toolbar = gui_playback_bar(page, PLAYBACK_TOOLBAR);
    switch (id) {
    case TOOLBAR_EX_MOTION:
        StartDrawing(page, SEARCH_RULE_GRID);
        break;
    case TOOLBAR_EX_REGION:
        StartDrawing(page, SEARCH_RULE_REGION);
        break;
    case TOOLBAR_EX_CLEAR: {
        gui_playback_toolbar_ex_hide(toolbar);
        const int window = ToolbarWindow();
        // The areas are reset before the repaint and the apply, so both work from the emptied
        // state. The window is invalidated with erase to remove the old drawing, and the forced
        // refresh comes last, once the channel's search has changed.
        gui_search_area_reset_window(window);
        const Rect r = ToolbarWindowRect(page);
        mg_InvalidateRect(page, &r, TRUE);
        gui_search_area_apply(gui_playback_window_chan(-1, window, g_play_mode));
        gui_playback_timebar_refresh(gui_playback_bar(page, PLAYBACK_BTBAR), g_CurOutput, 1, 1);
        break;
    }
    default:
        break;
    }
}

void OnMotionCommand(HWND motion, int id, int code) {
    const HWND page = PageOfBar(motion);
    if (!gui_window_valid(page) || code != BUTTON_N_CLICKED) return;
    const int window = ToolbarWindow();
    // The grid is stored and applied by channel, while the drawn areas are reset by window, so
    // both numbers are needed.
    const int c = gui_playback_window_chan(-1, window, g_play_mode);
    Rect video{};
    switch (id) {
    case TOOLBAR_MOTION_CLEAR:
        std::memset(g_motion_grid.cells, 0, sizeof g_motion_grid.cells);
        // The emptied grid has to be stored before it is applied, as the apply call gets only the
        // channel. Drawing mode goes on afterwards, so a new grid can be marked at once.
        gui_search_area_store_grid(g_motion_grid.cells, c);
        gui_search_area_reset_window(window);
        gui_search_area_apply(c);
        RefreshNormalTimeBar(page);
        // The whole video area is repainted with erase, not just the one window, to take the
        // marked cells off the screen.
        gui_playback_video_area_rect(page, &video);
        mg_InvalidateRect(page, &video, TRUE);
        break;
    case TOOLBAR_MOTION_SEARCH:
        // Searching keeps the cells as they are drawn and does not end the drawing mode, so the
        // grid can be adjusted and searched again.
        gui_search_area_store_grid(g_motion_grid.cells, c);
        gui_search_area_apply(c);
        RefreshNormalTimeBar(page);
        break;
    case TOOLBAR_MOTION_QUIT:
        // Quitting stores and applies nothing here; cells marked since the last search or clear
        // are not sent on by this button.
        gui_playback_draw_end(page);
        break;
    default:
        break;
    }
}

// The ex bar's group rectangle: the volume's while the trackbar shows,
// else the drawing buttons'.
Rect ExGroupRect(HWND ex) {
    int x = 0, y = 0, w = 0, h = 0;
    const bool volume = Visible(gui_sheet_ctrl(ex, TOOLBAR_EX_VOLUME));
    // The layout gives position and size, turned into edges below: 10, 20, 30, 40 becomes 10, 20,
    // 40, 60. If no values were filled in, the zeros make an empty rectangle and PaintBitmap draws
    // nothing.
    gui_res_rect(kExSection, volume ? "toolbar_ex_volume_bk" : "toolbar_ex_space_bk", &x, &y, &w, &h);
    return Rect{x, y, x + w, y + h};
}

}  // namespace

namespace {

// The three answer functions unpack the sheet's notification for the handlers above and report 0,
// whatever the handler did.
LRESULT OnBarAnswer(HWND bar, const SheetCmd& cmd) {
    OnToolbarCommand(bar, cmd.id, cmd.code);
    return 0;
}
LRESULT OnExAnswer(HWND bar, const SheetCmd& cmd) {
    OnExCommand(bar, cmd.id, cmd.code);
    return 0;
}
LRESULT OnMotionAnswer(HWND bar, const SheetCmd& cmd) {
    OnMotionCommand(bar, cmd.id, cmd.code);
    return 0;
}

// Repacks the typed arguments into the message form that EraseOverVideo takes.
void EraseOwn(HWND bar, HDC hdc, const Rect* rect) {
    EraseOverVideo(bar, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(rect));
}

// Each bar paints its background picture: the tool bar's all over, the ex
// bar's behind the group it shows, the motion bar the ex bar's.
void BarPaint(HWND bar, HDC hdc) { PaintBitmap(bar, hdc, g_bar_bitmaps[kBarBackground], nullptr); }
void ExPaint(HWND bar, HDC hdc) {
    // Worked out at each paint, since the visible group can change between two paints. Outside it
    // the bar keeps the transparent fill from EraseOwn.
    const Rect group = ExGroupRect(bar);
    PaintBitmap(bar, hdc, g_ex_bitmaps[kExBackground], &group);
}

// One entry covers the ids from its first to its last field, so a new button needs an id inside
// that range to reach the handler. NOTIFY_ANY lets focus changes through as well as clicks, and
// OnToolbarCommand needs both.
const SheetCommand kBarCommands[] = {{TOOLBAR_CAPTURE, NOTIFY_ANY, OnBarAnswer, TOOLBAR_LINE}};
// The range reaches to the volume, whose trackbar codes pass through the same NOTIFY_ANY entry as
// the buttons' clicks.
const SheetCommand kExCommands[] = {{TOOLBAR_EX_MOTION, NOTIFY_ANY, OnExAnswer, TOOLBAR_EX_VOLUME}};
const SheetCommand kMotionCommands[] = {{TOOLBAR_MOTION_CLEAR, NOTIFY_ANY, OnMotionAnswer, TOOLBAR_MOTION_QUIT}};

// Keys and bitmaps are matched by position: the picture of key i lands in slot i of the array,
// which is what the Faces numbers and kBarBackground rely on.
const SheetDef kBarSheet = SheetDef(layout::playbackwin::tab_toolbar, SHEET_PAGE, SHEET_AT_LAYOUT)
                               .painted(BACK_VIDEO)
                               .bitmaps(kBarBitmapKeys, g_bar_bitmaps)
                               .rows(kBarRows)
                               .commands(kBarCommands)
                               .on_paint(BarPaint);
// Erasing goes through EraseOwn so that the video and the page's marks show around the group,
// which fills only part of this bar.
const SheetDef kExSheet = SheetDef(layout::playbackwin::tab_toolbar_ex, SHEET_PAGE, SHEET_AT_LAYOUT)
                              .bitmaps(kExBitmapKeys, g_ex_bitmaps)
                              .rows(kExRows)
                              .commands(kExCommands)
                              .on_erase(EraseOwn)
                              .on_paint(ExPaint);

// The ex bar's pictures may still wait for its first draw.
void MotionPaint(HWND bar, HDC hdc) {
    gui_sheet_pictures_ready(kExSheet);
    PaintBitmap(bar, hdc, g_ex_bitmaps[kExBackground], nullptr);
}

const SheetDef kMotionSheet = SheetDef(layout::playbackwin::tab_toolbar_motion, SHEET_PAGE, SHEET_AT_LAYOUT)
                                  .bitmaps(kMotionBitmapKeys, g_motion_bitmaps)
                                  .rows(kMotionRows)
                                  .commands(kMotionCommands)
                                  .on_erase(EraseOwn)
                                  .on_paint(MotionPaint);

}  // namespace

// ---- page procedures -------------------------------------------------------------

LRESULT gui_playback_toolbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // The sheet definition carries the bar's pictures, controls, commands and painting, so
    // behaviour is changed there and not in this procedure.
    return gui_sheet_proc(kBarSheet, page, message, wParam, lParam);
}

LRESULT gui_playback_toolbar_ex_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kExSheet, page, message, wParam, lParam);
}

LRESULT gui_playback_toolbar_motion_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kMotionSheet, page, message, wParam, lParam);
}

// ---- placing and hiding ------------------------------------------------------------

void gui_playback_toolbar_popup(HWND page, int x, int y) {
    PlaybackState& s = g_playback_state;
    const HWND sheet = gui_playback_sheet(page, PLAYBACK_TOOLBAR);
    const HWND exSheet = gui_playback_sheet(page, PLAYBACK_TOOLBAR_EX);
    if (!gui_window_valid(sheet)) return;
    // In full screen the bottom bar takes precedence: while it shows, the tool bar is neither
    // moved nor shown.
    if (gui_playback_is_fullscreen(page) && Visible(gui_playback_sheet(page, PLAYBACK_BTBAR))) return;
    Rect win{};
    const int window = gui_playback_window_hit_test(page, x, y, &win);
    // Windows beyond the ordinary ones get -1 like a miss, and so end in the hiding branch below.
    const int chan = window >= 0 && window < PLAYBACK_WINDOWS ? gui_playback_window_chan(-1, window, g_play_mode) : -1;
    // A pointer on either bar changes nothing. A bar can reach over a neighbouring window, and
    // without these two tests it would jump to that window just as the user goes for a button.
    if (Visible(exSheet) && Contains(WindowRect(exSheet), x, y)) return;
    if (Visible(sheet) && Contains(WindowRect(sheet), x, y)) return;
    const HWND toolbar = gui_playback_bar(page, PLAYBACK_TOOLBAR);
    // Tested before the channel, so a marked window loses its bars even when it has a recording to
    // act on.
    if (window >= 0 && window < PLAYBACK_MAX_WINDOWS && s.window_marks[window]) {
        gui_playback_toolbar_hide(toolbar);
        return;
    }
    if (chan < 0) {
        if (Visible(sheet)) gui_playback_toolbar_hide(toolbar);
        return;
    }
    const Rect bar = WindowRect(sheet);
    const int w = bar.right - bar.left, h = bar.bottom - bar.top;
    const int winW = win.right - win.left;
    int left = win.left;
    if (winW >= w) {
        // Centred when the window is wide enough: a window 100..740 and a bar 400 wide give 100 +
        // 120 = 220.
        left = win.left + (winW - w) / 2;
    } else {
        ScreenSize screen{};
        GetScreenExtentEx(g_CurOutput, &screen);
        int sx = left, sy = 0;
        mg_ClientToScreen(page, &sx, &sy);
        // A bar wider than its window starts at the window's left edge unless it would reach the
        // screen's right edge. With the page at screen 0, a width of 1920, a window 1600..1920 and
        // a bar of 400, 2000 is too far, so left becomes 1520.
        if (sx + w >= screen.cx) left = win.right - w;
    }
    const int top = win.bottom - h;
    const bool moved = left != bar.left || top != bar.top;
    // Every pointer move lands here: the bar is only moved when its place
    // changes, so that it does not repaint under a resting pointer.
    if (moved) mg_MoveWindow(sheet, left, top, w, h, TRUE);
    // Stored even if the bar stays put, because the commands take their window from here and not
    // from the bar's position.
    s.toolbar_window = window;
    // The ex bar would stay behind at the old place, so a move hides it; the next focus on one of
    // its openers places it anew.
    if (moved) gui_playback_toolbar_ex_place(page, 0);
    if (!mg_IsWindowVisible(sheet)) mg_ShowWindow(sheet, MG_SW_SHOW);
    gui_ctrl_show(toolbar, TOOLBAR_AUDIO_OPEN, true);
    gui_ctrl_show(toolbar, TOOLBAR_AUDIO_CLOSE, false);
}

void gui_playback_toolbar_hide(HWND toolbar) {
    // The ex bar goes too, since it is placed against the tool bar and has no use without it.
    Show(SheetOfBar(toolbar), false);
    gui_playback_toolbar_ex_hide(toolbar);
}

void gui_playback_toolbar_ex_hide(HWND toolbar) {
    const HWND page = PageOfBar(toolbar);
    if (!gui_window_valid(page)) return;
    Show(gui_playback_sheet(page, PLAYBACK_TOOLBAR_EX), false);
    const HWND ex = gui_playback_bar(page, PLAYBACK_TOOLBAR_EX);
    for (int id = TOOLBAR_EX_REGION; id <= TOOLBAR_EX_VOLUME; id++) gui_ctrl_show(ex, id, false);
}

void gui_playback_toolbar_motion_show(HWND toolbar, int show) {
    const HWND page = PageOfBar(toolbar);
    if (gui_window_valid(page)) Show(gui_playback_sheet(page, PLAYBACK_TOOLBAR_MOTION), show != 0);
}

void gui_playback_toolbar_ex_place(HWND page, int show) {
    const HWND exSheet = gui_playback_sheet(page, PLAYBACK_TOOLBAR_EX);
    if (!gui_window_valid(exSheet)) return;
    // Hiding needs no measurements and leaves the ex bar's position as it was.
    if (!show) {
        Show(exSheet, false);
        return;
    }
    // The position derives from the tool bar's sheet, so that sheet must already be in its final
    // place.
    const Rect bar = WindowRect(gui_playback_sheet(page, PLAYBACK_TOOLBAR));
    const Rect ex = WindowRect(exSheet);
    const int w = ex.right - ex.left, h = ex.bottom - ex.top;
    int top = bar.top - h;
    // Above the tool bar by preference, below it when there is no room: a bar at top 30 with an ex
    // bar 40 high gives -10, so it goes to the bar's bottom edge. A top of exactly 0 also counts
    // as no room.
    if (top <= 0) top = bar.bottom;
    mg_MoveWindow(exSheet, bar.left, top, w, h, TRUE);
    Show(exSheet, true);
}

// Returns 0 with a bitmap the caller must unload, or -1. On failure a non-null out is left empty,
// so it holds nothing to release.
int gui_playback_capture_picture(Bitmap* out) {
    if (!out) return -1;
    *out = Bitmap{};
    // The deleter is std::free to match malloc, and it releases the buffer on every return below,
    // including the early ones.
    std::unique_ptr<uint8_t, decltype(&std::free)> buffer(static_cast<uint8_t*>(std::malloc(TOOLBAR_SNAPSHOT_MAX)),
                                                          &std::free);
    if (!buffer) return -1;
    int32_t size = 0;
    const int result = sc_play_snapshot(g_playback_state.toolbar_window, buffer.get(), TOOLBAR_SNAPSHOT_MAX, &size);
    // The size is checked apart from the result because it is cast to size_t below, where a
    // negative value would become a huge length.
    if (result != 0 || size <= 0 || size > TOOLBAR_SNAPSHOT_MAX) return -1;
    if (LoadBitmapFromMem(HDC_SCREEN, out, buffer.get(), static_cast<size_t>(size), "jpg") != 0) {
        // A failed decode may have filled part of the bitmap, so it is released and then emptied
        // before the failure is reported.
        UnloadBitmap(out);
        *out = Bitmap{};
        return -1;
    }
    return 0;
}
