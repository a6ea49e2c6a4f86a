// The live view page: window outlines and the selection frame over the
// video layer, its pop-up bars, full screen, and the pointer.
//
// Every handler runs on the GUI main thread. The page sees every pointer
// message over it, those over its bars included (it passes them on), so
// the handlers tell the bars' rectangles apart themselves.
#include "app/liveview/preview_page.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "app/frame/all_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/alarm_list.h"
#include "app/liveview/digit_keys.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/preview_btbar.h"
#include "app/liveview/preview_cambar.h"
#include "app/liveview/preview_caminfostab.h"
#include "app/liveview/preview_keys.h"
#include "app/liveview/preview_objdetect.h"
#include "app/liveview/preview_sidebar.h"
#include "app/liveview/preview_strategytab.h"
#include "app/liveview/preview_volumntab.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "idle_timeout.h"
#include "draw.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

int32_t g_preview_sel_window;
int32_t g_preview_sel_channel;
Rect g_preview_frame;
Bitmap g_preview_warn_bitmaps[2];
PreviewDragState g_preview_drag{0, -1, 0, 0, 0};
int32_t g_preview_pressed;
int32_t g_preview_clicked = PREVIEW_NO_WINDOW;
int32_t g_preview_frame_channel = -1;
int32_t g_cambar_window = -1;
int32_t g_preview_first_show = 1;

namespace {

using K = layout::previewwin;
constexpr uint32_t kNoLogoPools = 0x4000u;   // GUI flag: the device has logo pools
constexpr uint8_t kNoChannelByte = 0xFF;
constexpr int kQuadLayout = 1;               // block of the four-window layout

const SheetPicture kWarnKeys[] = {K::prevwin_warn_bmp, K::prevwin_warn_hi_bmp};

// The alarm button (hidden, with the count badge), the hidden picture
// static, and the sheets 4096 + row, each with its one page (the side bar
// has a second).
const SheetCtrl kRows[] = {
    {K::prevwin_btn_warn, PREVIEW_WARN_BUTTON, "button", ST_PICTURE_TEXT_BUTTON_HIDDEN, EX_BADGE, LOOK_PLAIN, {0, 1}},
    {K::prevwin_static_cappic, PREVIEW_CAPPIC_STATIC, "static", ST_BITMAP_HIDDEN, EX_HOST_REDIRECT},
    {K::prevwin_tab_sidebar, PREVIEW_SIDEBAR_SHEET, "propsheet", ST_TABS, EX_NONE},
    {K::prevwin_tab_btbar, PREVIEW_BTBAR_SHEET, "propsheet", ST_TABS, EX_NONE},
    {K::prevwin_tab_cambar, PREVIEW_CAMBAR_SHEET, "propsheet", ST_TABS, EX_NONE},
    {K::prevwin_tab_volumn, PREVIEW_VOLUME_TAB, "propsheet", ST_TABS, EX_NONE},
    {K::prevwin_tab_strategy, PREVIEW_STRATEGY_TAB, "propsheet", ST_TABS, EX_NONE},
    {K::prevwin_tab_caminfos, PREVIEW_CAMINFO_TAB, "propsheet", ST_TABS, EX_NONE},
};

constexpr WNDPROC kSheetPages[] = {
    gui_preview_sidebar_proc,  gui_preview_btbar_proc,       gui_preview_cambar_proc,
    gui_preview_volumntab_proc, gui_preview_strategytab_proc, gui_preview_caminfostab_proc,
};

constexpr const char* kNoLogoLines[] = {
    "pal_get_logo_pool PAL_LOGO_TYPE_RECODE error!\n",
    "pal_get_logo_pool PAL_LOGO_TYPE_ALARM error!\n",
    "pal_get_logo_pool PAL_LOGO_TYPE_REC_ALA error!\n",
    "pal_get_logo_pool PAL_LOGO_TYPE_DISP_UNUSUAL error!\n",
    "pal_get_logo_pool PAL_LOGO_TYPE_DISP_HOME error!\n",
};


bool Shown(HWND hwnd) { return gui_window_valid(hwnd) && mg_IsWindowVisible(hwnd); }

// The full-screen window: the page's grandparent (the page container's parent).
HWND AllWindowOf(HWND page) {
    const HWND container = mg_GetParent(page);
    return gui_window_valid(container) ? mg_GetParent(container) : HWND_INVALID;
}

bool Empty(const Rect& r) { return r.left == r.right || r.top == r.bottom; }

bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool InsideInclusive(const Rect& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// A child's rectangle in its parent's client coordinates, then on the screen.
Rect ScreenRectOf(HWND hwnd) {
    Rect r{};
    if (!gui_window_valid(hwnd) || !mg_GetWindowRect(hwnd, &r)) return Rect{};
    const HWND parent = mg_GetParent(hwnd);
    if (gui_window_valid(parent)) {
        mg_ClientToScreen(parent, &r.left, &r.top);
        mg_ClientToScreen(parent, &r.right, &r.bottom);
    }
    return r;
}

Rect PageRectOf(HWND hwnd) {
    Rect r{};
    if (gui_window_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

Rect ToClient(HWND page, Rect r) {
    mg_ScreenToClient(page, &r.left, &r.top);
    mg_ScreenToClient(page, &r.right, &r.bottom);
    return r;
}

void ResetDrag() { g_preview_drag = PreviewDragState{0, -1, 0, 0, 0}; }

// The output's layouts; the record is written whatever the answer.
int ReadLayouts(int output, PreviewCfg* cfg) {
    gui_output_ctx_select(output);
    return sc_if_get_preview_cfg(cfg);
}

// The channel of window s of layout block k, or PREVIEW_NO_CHANNEL.
int WindowChannel(const PreviewCfg& cfg, int block, int s) {
    if (block < 0 || block >= PREVIEW_LAYOUTS || s < 0 || s >= PREVIEW_LAYOUT_WINDOWS) return PREVIEW_NO_CHANNEL;
    const uint8_t byte = cfg.layout[block][s];
    // 0xFF marks no channel; the layouts know channels 1..16 only.
    return byte == kNoChannelByte || byte >= 16 ? PREVIEW_NO_CHANNEL : byte + 1;
}

// Draws a window rectangle (screen) as a one-pixel outline in the colour.
void Outline(HWND page, HDC hdc, const Rect& screen, uint32_t pixel) {
    const Rect r = ToClient(page, screen);
    // Inside the video area only: on a screen whose layout does not end
    // where the back end's windows do, an outline would cross the bars.
    Rect area{};
    gui_preview_video_area(page, &area);
    ClipRectIntersect(hdc, &area);
    SetPenColor(hdc, pixel);
    mg_Rectangle(hdc, r.left, r.top, r.right - 1, r.bottom - 1);
}

uint32_t LinePixel() { return gui_look_pixel(COLOR_BAR); }
uint32_t FramePixel() { return gui_look_pixel(COLOR_WINDOW_FRAME); }

// ---- creation ------------------------------------------------------------------

void CreateSheets(HWND page) {
    for (size_t i = 0; i < sizeof kSheetPages / sizeof kSheetPages[0]; i++) {
        const int id = PREVIEW_SIDEBAR_SHEET + static_cast<int>(i);
        const HWND sheet = gui_sheet_ctrl(page, id);
        if (!gui_window_valid(sheet)) continue;
        // Each bar's page learns the live view page from its MSG_INITPAGE.
        DialogTemplate tmpl{};
        tmpl.caption = "";
        tmpl.dwAddData = reinterpret_cast<DWORD_PTR>(page);
        mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&tmpl), reinterpret_cast<LPARAM>(kSheetPages[i]));
        if (id == PREVIEW_SIDEBAR_SHEET)
            mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&tmpl),
                           reinterpret_cast<LPARAM>(gui_preview_objdetect_proc));
        gui_output_ctx_select(g_CurOutput);
        // Only the side bar has a page 1; the one-page sheets refuse it.
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, PREVIEW_SIDEBAR_OBJDETECT, 0);
        if (id >= PREVIEW_CAMBAR_SHEET) mg_ShowWindow(sheet, MG_SW_HIDE);
    }
}

}  // namespace

void gui_preview_create(HWND page) {
    if (!g_device_ability || !(g_device_ability->gui_flags & kNoLogoPools))
        for (const char* line : kNoLogoLines) std::printf("%s", line);
    CreateSheets(page);
    ResetDrag();
}

namespace {

// ---- painting ------------------------------------------------------------------

}  // namespace

void gui_preview_paint(HWND page) {
    HDC hdc = mg_BeginPaint(page);
    if (!hdc) return;
    for (int i = 0; i < PREVIEW_QUAD_WINDOWS; i++) {
        Rect r{};
        gui_preview_win_rect(i, &r);
        if (!Empty(r)) Outline(page, hdc, r, LinePixel());
    }
    if (!Empty(g_preview_frame)) Outline(page, hdc, g_preview_frame, FramePixel());
    EndPaint(page, hdc);
}

namespace {

// ---- showing -------------------------------------------------------------------

}  // namespace

void gui_preview_on_showpage(HWND page, LPARAM shown) {
    const HWND sidebar = gui_sheet_ctrl(page, PREVIEW_SIDEBAR_SHEET);
    if (shown != PAGE_SHOWN) {
        if (gui_window_valid(sidebar)) mg_SendMessage(sidebar, PROPSHEET_SETACTIVEINDEX, 0, 0);
        return;
    }
    gui_output_ctx_select(g_CurOutput);
    if (gui_window_valid(sidebar)) mg_SendMessage(sidebar, PROPSHEET_SETACTIVEINDEX, PREVIEW_SIDEBAR_OBJDETECT, 0);
    if (g_preview_first_show) {
        gui_preview_enter_fullscreen(page);
        g_preview_first_show = 0;
    } else {
        const HWND list = gui_preview_sheet_page(page, PREVIEW_SIDEBAR_SHEET);
        if (gui_window_valid(list)) gui_preview_sidebar_fill(list);
        const HWND bar = gui_preview_sheet_page(page, PREVIEW_BTBAR_SHEET);
        if (gui_window_valid(bar)) gui_preview_btbar_refresh(bar);
        g_preview_frame = Rect{};
        // Drawn by the next paint.
        if (g_preview_frame_channel > 0) gui_preview_chan_rect(g_preview_frame_channel, &g_preview_frame);
    }
    if (gui_window_valid(g_topbar_hwnd)) {
        mg_SetActiveWindow(g_topbar_hwnd);
        const HWND first = gui_sheet_ctrl(g_topbar_hwnd, TOPBAR_PAGE_BUTTON);
        if (gui_window_valid(first)) SetFocusChild(first);
    }
}

namespace {

// The camera tool bar's place for a window rectangle (page client
// coordinates): centred on the window, its bottom on the window's bottom,
// and kept on the screen.
void CambarPlace(HWND bar, const Rect& window, int* x, int* y) {
    Rect r = PageRectOf(bar);
    const int bw = r.right - r.left, bh = r.bottom - r.top;
    const int w = window.right - window.left;
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    *y = window.bottom - bh;
    if (bw <= w)
        *x = window.left + (w - bw) / 2;
    else if (window.left + bw < screen.cx)
        *x = window.left;
    else
        *x = window.right - bw;
}

// The window under the screen point as the camera tool bar's placement:
// its value and its rectangle in page client coordinates; false when no
// window is there.
bool Placement(HWND page, int sx, int sy, int* value, Rect* rect) {
    int index = -1;
    *value = gui_preview_window_at(sx, sy, &index);
    if (index < 0) return false;
    Rect r{};
    gui_preview_win_rect(index, &r);
    *rect = ToClient(page, r);
    return true;
}

void ShowCambarAt(HWND page, int value, const Rect& r) {
    gui_preview_cambar_show(page, value, 1, r.left, r.top, r.right, r.bottom);
}

// ---- pointer -------------------------------------------------------------------

int LowSigned(LPARAM p) { return static_cast<int16_t>(p & 0xFFFF); }
int HighSigned(LPARAM p) { return static_cast<int16_t>((static_cast<uintptr_t>(p) >> 16) & 0xFFFF); }
int LowUnsigned(LPARAM p) { return static_cast<int>(p & 0xFFFF); }
int HighUnsigned(LPARAM p) { return static_cast<int>((static_cast<uintptr_t>(p) >> 16) & 0xFFFF); }

// The point of a pointer message on the screen: already there while the
// page holds the capture.
void PointerOnScreen(HWND page, int* x, int* y) {
    if (mg_GetCapture() != page) mg_ClientToScreen(page, x, y);
}

// Follows a drag: a point 8 pixels or more away in x or y starts the next step.
void TrackDrag(int x, int y) {
    if (std::abs(x - g_preview_drag.start_x) >= PREVIEW_DRAG_DISTANCE ||
        std::abs(y - g_preview_drag.start_y) >= PREVIEW_DRAG_DISTANCE) {
        g_preview_drag.start_x = x;
        g_preview_drag.start_y = y;
        g_preview_drag.moved = 0;
    }
}

// A window dropped on another: exchanging their channels is a layout
// change of the back end, which this device does not take; the page only
// works out the change on its own copy.
}  // namespace

void gui_preview_drag_drop(int target, int slot, int x, int y) {
    TrackDrag(x, y);
    if (target == g_preview_drag.source) return;
    PreviewCfg cfg{};
    if (ReadLayouts(g_CurOutput, &cfg) != 0) return;
    for (auto& block : cfg.layout) {
        if (g_preview_drag.source == PREVIEW_NO_CHANNEL && g_preview_drag.slot >= 0 &&
            g_preview_drag.slot < PREVIEW_LAYOUT_WINDOWS)
            block[g_preview_drag.slot] = kNoChannelByte;
        if (target == PREVIEW_NO_CHANNEL && slot >= 0 && slot < PREVIEW_LAYOUT_WINDOWS) block[slot] = kNoChannelByte;
    }
}

namespace {

// The tab (4099, 4100, 4101: the first one shown) under the screen point.
bool OverShownTab(HWND page, int sx, int sy) {
    for (int id : {PREVIEW_VOLUME_TAB, PREVIEW_STRATEGY_TAB, PREVIEW_CAMINFO_TAB}) {
        const HWND tab = gui_sheet_ctrl(page, id);
        if (Shown(tab)) return Inside(ScreenRectOf(tab), sx, sy);
    }
    return false;
}

}  // namespace

void gui_preview_on_lbuttondown(HWND page, int cx, int cy) {
    const HWND warn = gui_sheet_ctrl(page, PREVIEW_WARN_BUTTON);
    if (Shown(warn) && Inside(PageRectOf(warn), cx, cy)) return;
    int sx = cx, sy = cy;
    mg_ClientToScreen(page, &sx, &sy);
    int slot = -1;
    const int value = gui_preview_window_at(sx, sy, &slot);
    g_preview_clicked = value;
    const HWND cambar = gui_sheet_ctrl(page, PREVIEW_CAMBAR_SHEET), btbar = gui_sheet_ctrl(page, PREVIEW_BTBAR_SHEET);
    if ((Shown(cambar) && Inside(ScreenRectOf(cambar), sx, sy)) ||
        (Shown(btbar) && Inside(ScreenRectOf(btbar), sx, sy)) || slot < 0) {
        ResetDrag();
        return;
    }
    if (g_preview_drag.source >= 0 && g_preview_drag.moved == 0) gui_preview_drag_drop(value, slot, sx, sy);
    g_preview_drag = PreviewDragState{1, value, slot, sx, sy};
    if (OverShownTab(page, sx, sy)) {
        ResetDrag();
        return;
    }
    mg_SetCapture(page);
    g_mouse_drag_flag = 1;
    g_preview_pressed = 1;
}

namespace {

// The release at a screen point.
}  // namespace

void gui_preview_on_lbuttonup(HWND page, int sx, int sy) {
    const bool pressed = g_preview_pressed != 0;
    if (pressed && g_preview_drag.source >= 0 && g_preview_drag.moved == 0) {
        int slot = -1;
        const int target = gui_preview_window_at(sx, sy, &slot);
        gui_preview_drag_drop(target, slot, sx, sy);
        int value;
        Rect place{};
        if (!Shown(gui_sheet_ctrl(page, PREVIEW_CAMBAR_SHEET)) && Placement(page, sx, sy, &value, &place))
            ShowCambarAt(page, g_preview_drag.source, place);
    }
    mg_ReleaseCapture();
    g_preview_pressed = 0;
    // Only a press the page took (on a window, not on a bar or a tab) makes
    // a click.
    if (g_preview_clicked == PREVIEW_NO_WINDOW || !pressed) {
        g_preview_clicked = PREVIEW_NO_WINDOW;
        ResetDrag();
        gui_preview_sel_channel_refresh();
        return;
    }
    // A click: the frame goes round the window pressed, unless the release
    // came outside the video area while a frame is up.
    const int slot = g_preview_drag.slot;
    int cx = sx, cy = sy;
    mg_ScreenToClient(page, &cx, &cy);
    Rect area{};
    gui_preview_video_area(page, &area);
    if (!Empty(g_preview_frame) && !InsideInclusive(area, cx, cy)) return;
    Rect window{};
    gui_preview_win_rect(slot, &window);
    gui_preview_frame_draw(page, &window);
    g_preview_frame_channel = g_preview_clicked;
    g_preview_sel_channel = g_preview_clicked;
    g_preview_sel_window = slot;
    ResetDrag();
    g_preview_clicked = PREVIEW_NO_WINDOW;
}

void gui_preview_on_mousemove(HWND page, LPARAM point) {
    int sx = LowUnsigned(point), sy = HighUnsigned(point);
    PointerOnScreen(page, &sx, &sy);
    if (g_mouse_drag_flag || g_preview_pressed) {
        if (g_preview_pressed) TrackDrag(sx, sy);
        if (Shown(gui_sheet_ctrl(page, PREVIEW_CAMBAR_SHEET))) gui_preview_cambar_show(page, 0, 0, 0, 0, 0, 0);
        if (!g_mouse_drag_flag) {
            // The window system ended the capture without our release.
            Point at{};
            mg_GetCursorPos(&at);
            gui_preview_on_lbuttonup(page, at.x, at.y);
        }
        return;
    }
    int cx = sx, cy = sy;
    mg_ScreenToClient(page, &cx, &cy);
    const int full = gui_preview_btbar_autoshow(page, cx, cy);
    int value = PREVIEW_NO_WINDOW;
    Rect place{};
    const bool overWindow = Placement(page, sx, sy, &value, &place);
    const HWND cambar = gui_sheet_ctrl(page, PREVIEW_CAMBAR_SHEET);
    if (full) {
        if (Shown(gui_sheet_ctrl(page, PREVIEW_BTBAR_SHEET)) || !overWindow)
            gui_preview_cambar_show(page, 0, 0, 0, 0, 0, 0);
        else
            ShowCambarAt(page, value, place);
        return;
    }
    if (OverShownTab(page, sx, sy)) return;
    if (!overWindow) {
        if (Shown(cambar)) gui_preview_cambar_show(page, 0, 0, 0, 0, 0, 0);
        return;
    }
    Rect client{};
    if (gui_window_valid(cambar)) mg_GetClientRect(cambar, &client);
    if (client.right > 0 && Shown(cambar) && g_cambar_window == value) {
        // Over the bar where it stands for this window: leave it.
        int x, y;
        CambarPlace(cambar, place, &x, &y);
        if (cx >= x && cx <= x + client.right && cy >= y && cy <= y + client.bottom) return;
    }
    ShowCambarAt(page, value, place);
}

void gui_preview_on_dblclk(HWND page, LPARAM point) {
    int sx = LowUnsigned(point), sy = HighUnsigned(point);
    mg_ClientToScreen(page, &sx, &sy);
    const HWND cambar = gui_sheet_ctrl(page, PREVIEW_CAMBAR_SHEET);
    if (Shown(cambar) && Inside(ScreenRectOf(cambar), sx, sy)) return;
    gui_preview_cambar_show(page, 0, 0, 0, 0, 0, 0);
    g_preview_frame = Rect{};
    mg_InvalidateRect(page, nullptr, TRUE);
    int slot = -1;
    const int value = gui_preview_window_at(sx, sy, &slot);
    if (slot < 0) return;
    g_preview_sel_channel = value;
    g_preview_sel_window = slot;
}

void gui_preview_on_rbuttondown(HWND page) {
    if (!gui_preview_is_fullscreen(page)) return;
    gui_allwin_topbar_show(AllWindowOf(page));
    gui_preview_btbar_exit_fullscreen(page, gui_preview_sheet_page(page, PREVIEW_BTBAR_SHEET));
    gui_preview_show_bars(page);
    mg_InvalidateRect(page, nullptr, TRUE);
    mg_SetActiveWindow(page);
    SetFocusChild(page);
}

void gui_preview_on_alarm_btn(HWND page) {
    g_topbar_warn_count = 0;
    SetWindowBadgeCount(gui_sheet_ctrl(page, PREVIEW_WARN_BUTTON), 0);
    gui_warnlistwin_open(page);
}

// ---- the page procedure -------------------------------------------------------------

namespace {

void OnAlarmButton(HWND page, int) { gui_preview_on_alarm_btn(page); }

const SheetCommand kCommands[] = {
    {PREVIEW_WARN_BUTTON, BUTTON_N_CLICKED, OnAlarmButton},
};

// The pointer, the keys, the digit timer, the paint, the showing and the
// desktop's idle notice; what is not answered here goes on to the default.
LRESULT OnMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    switch (message) {
    case MSG_LBUTTONDOWN:
        gui_preview_on_lbuttondown(page, LowSigned(lParam), HighSigned(lParam));
        break;
    case MSG_LBUTTONUP: {
        int sx = LowSigned(lParam), sy = HighSigned(lParam);
        PointerOnScreen(page, &sx, &sy);
        gui_preview_on_lbuttonup(page, sx, sy);
        mg_ReleaseCapture();
        g_mouse_drag_flag = 0;
        break;
    }
    case MSG_LBUTTONDBLCLK:
        gui_preview_on_dblclk(page, lParam);
        break;
    case MSG_MOUSEMOVE: {
        // A captured pointer stays with the page.
        const bool captured = mg_GetCapture() == page;
        gui_preview_on_mousemove(page, lParam);
        *handled = captured;
        break;
    }
    case MSG_RBUTTONDOWN:
        gui_preview_on_rbuttondown(page);
        break;
    case MSG_KEYDOWN:
        *handled = !gui_preview_on_key(static_cast<int>(wParam), page);
        break;
    case MSG_CLOSE:
        mg_EndDialog(page, 0);
        *handled = true;
        break;
    case MSG_PAINT:
        gui_preview_paint(page);
        break;
    case MSG_SHOWPAGE:
        gui_preview_on_showpage(page, lParam);
        *handled = true;
        break;
    case MSG_TIMER:
        if (wParam == DIGIT_KEY_TIMER) gui_preview_on_digit_timer(page);
        break;
    case MSG_DESKTOP_IDLE_NOTICE:
        gui_preview_cambar_show(page, 0, 0, 0, 0, 0, 0);
        *handled = true;
        break;
    default:
        break;
    }
    return 0;
}

// The key pixel over the page, so that the video shows through; not where
// the side bar's page or the bottom bar shows, which fill their areas with
// their own colours as they are erased next. (A DC given by the caller is
// filled whole: no erase of the bars follows then.)
void Erase(HWND page, HDC given, const Rect* rect) {
    const EraseDC erase(page, given, rect);
    const HDC hdc = erase.hdc();
    if (!hdc) return;
    if (!given) {
        Rect covered;
        const HWND sidebar = gui_sheet_ctrl(page, PREVIEW_SIDEBAR_SHEET);
        for (int index : {0, static_cast<int>(PREVIEW_SIDEBAR_OBJDETECT)})  // both fill all of their area
            if (gui_shown_sheet_page_area(page, sidebar, index, &covered)) mg_ExcludeClipRect(hdc, &covered);
        if (gui_shown_sheet_page_area(page, gui_sheet_ctrl(page, PREVIEW_BTBAR_SHEET), 0, &covered))
            mg_ExcludeClipRect(hdc, &covered);
    }
    gui_playback_fill_transparent(hdc, nullptr, page);  // the area is in the DC's clip already
}

void OnGone(HWND) { std::printf("***********gui_sheet_preview_ctrlwin_proc MSG_DESTROY*************\n"); }

const SheetDef kSheet = SheetDef(K::prevwin_page, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .on_erase(Erase)
                            .bitmaps(kWarnKeys, g_preview_warn_bitmaps)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(gui_preview_create)
                            .on_release(OnGone)
                            .on_message(OnMessage)
                            .showpage_answer(0);

}  // namespace

LRESULT gui_sheet_preview_ctrlwin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// ---- modes -------------------------------------------------------------------

int gui_preview_is_fullscreen(HWND page) {
    const HWND topbar = gui_sheet_ctrl(AllWindowOf(page), TOPBAR_SHEET_ID);
    return gui_window_valid(topbar) && !mg_IsWindowVisible(topbar) ? 1 : 0;
}

void gui_preview_hide_bars(HWND page) {
    const HWND sidebar = gui_sheet_ctrl(page, PREVIEW_SIDEBAR_SHEET);
    if (gui_window_valid(sidebar) &&
        mg_SendMessage(sidebar, PROPSHEET_GETACTIVEINDEX, 0, 0) != PREVIEW_SIDEBAR_OBJDETECT)
        mg_ShowWindow(sidebar, MG_SW_HIDE);
    gui_ctrl_show(page, PREVIEW_BTBAR_SHEET, false);
    gui_ctrl_show(page, PREVIEW_CAMBAR_SHEET, false);
    g_preview_frame = Rect{};
    if (g_topbar_warn_count > 0) {
        const HWND warn = gui_sheet_ctrl(page, PREVIEW_WARN_BUTTON);
        SetWindowBadgeCount(warn, g_topbar_warn_count);
        mg_ShowWindow(warn, MG_SW_SHOW);
    }
}

void gui_preview_show_bars(HWND page) {
    gui_ctrl_show(page, PREVIEW_SIDEBAR_SHEET, true);
    gui_ctrl_show(page, PREVIEW_BTBAR_SHEET, true);
    g_preview_frame = Rect{};
    gui_ctrl_show(page, PREVIEW_WARN_BUTTON, false);
}

void gui_preview_enter_fullscreen(HWND page) {
    gui_allwin_topbar_hide(AllWindowOf(page));
    gui_preview_hide_bars(page);
    gui_preview_btbar_fullscreen_layout(page, gui_preview_sheet_page(page, PREVIEW_BTBAR_SHEET));
    mg_InvalidateRect(page, nullptr, TRUE);
}

// ---- bars ---------------------------------------------------------------------

HWND gui_preview_sheet_page(HWND page, int sheetId) {
    const HWND sheet = gui_sheet_ctrl(page, sheetId);
    if (!gui_window_valid(sheet)) return HWND_INVALID;
    const auto bar = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0));
    return gui_window_valid(bar) ? bar : HWND_INVALID;
}

void gui_preview_tab_popup(int tabId, HWND page, int show, int x, int y) {
    for (int id : {PREVIEW_VOLUME_TAB, PREVIEW_STRATEGY_TAB, PREVIEW_CAMINFO_TAB})
        gui_ctrl_show(page, id, false);
    if (!show || (tabId != PREVIEW_VOLUME_TAB && tabId != PREVIEW_STRATEGY_TAB && tabId != PREVIEW_CAMINFO_TAB))
        return;
    const HWND tab = gui_sheet_ctrl(page, tabId);
    if (!gui_window_valid(tab)) return;
    const Rect r = PageRectOf(tab);
    const Rect bar = PageRectOf(gui_sheet_ctrl(page, PREVIEW_CAMBAR_SHEET));
    mg_ScreenToClient(page, &x, &y);
    int ty = y - (r.bottom - r.top);
    if (ty < 1) ty = bar.bottom;
    int tx = x;
    // Near the right edge the tab ends 32 pixels past the point.
    if (bar.right < x + (r.right - r.left)) tx = x + 32 - (r.right - r.left);
    // A tab wider than the small screen's camera bar would start left of
    // the video area, over the side bar or off the page: it starts at the
    // area's edge instead.
    Rect area{};
    gui_preview_video_area(page, &area);
    if (tx < area.left) tx = area.left;
    mg_MoveWindow(tab, tx, ty, r.right - r.left, r.bottom - r.top, FALSE);
    mg_ShowWindow(tab, MG_SW_SHOW);
    mg_SendMessage(tab, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

void gui_preview_cambar_show(HWND page, int v, int show, int left, int top, int right, int bottom) {
    const HWND bar = gui_sheet_ctrl(page, PREVIEW_CAMBAR_SHEET);
    if (!show) {
        g_cambar_window = -1;
        mg_ShowWindow(bar, MG_SW_HIDE);
        gui_preview_tab_popup(0, page, 0, 0, 0);
        return;
    }
    if (!gui_window_valid(bar)) return;
    const Rect old = PageRectOf(bar);
    int x, y;
    CambarPlace(bar, Rect{left, top, right, bottom}, &x, &y);
    mg_MoveWindow(bar, x, y, old.right - old.left, old.bottom - old.top, TRUE);
    if (x != old.left || y != old.top) gui_preview_tab_popup(0, page, 0, 0, 0);
    g_cambar_window = v;
    const HWND barPage = gui_preview_sheet_page(page, PREVIEW_CAMBAR_SHEET);
    gui_preview_cambar_ptz_state(barPage, v);
    gui_preview_cambar_audio_state(barPage, v);
    gui_preview_cambar_record_state(barPage, v);
    mg_ShowWindow(bar, MG_SW_SHOW);
}

int gui_preview_btbar_autoshow(HWND page, int x, int y) {
    if (!gui_preview_is_fullscreen(page)) return 0;
    const HWND btbar = gui_sheet_ctrl(page, PREVIEW_BTBAR_SHEET), cambar = gui_sheet_ctrl(page, PREVIEW_CAMBAR_SHEET);
    const Rect bottom = PageRectOf(btbar);
    // In full screen the page's client and screen coordinates coincide.
    const Rect camera = ScreenRectOf(cambar);
    if (Inside(bottom, x, y)) {
        if (Shown(btbar)) return 1;
        if (!Shown(cambar)) {
            mg_ShowWindow(btbar, MG_SW_SHOW);
        } else if (x < camera.left || x > camera.right) {
            gui_preview_cambar_show(page, 0, 0, 0, 0, 0, 0);
            mg_ShowWindow(btbar, MG_SW_SHOW);
        }
    } else if (Shown(btbar)) {
        mg_ShowWindow(btbar, MG_SW_HIDE);
    }
    return 1;
}

// ---- selection frame and windows ---------------------------------------------

void gui_preview_frame_draw(HWND page, const Rect* rect) {
    const Rect next = rect ? *rect : Rect{};
    if (mg_EqualRect(&next, &g_preview_frame)) return;
    HDC hdc = GetClientDC(page);
    if (hdc) {
        if (!Empty(g_preview_frame)) Outline(page, hdc, g_preview_frame, LinePixel());
        if (!Empty(next)) Outline(page, hdc, next, FramePixel());
        mg_ReleaseDC(hdc);
    }
    g_preview_frame = next;
}

void gui_preview_frame_clear(HWND page) {
    g_preview_frame = Rect{};
    Rect area{};
    gui_preview_video_area(page, &area);
    mg_InvalidateRect(page, &area, TRUE);
}

namespace {

// A back-end window in the space the page is laid out in: the back end
// answers in its own 1920 x 1080 space on every output (the small screen's
// pages are laid out 704 x 480 whatever its extent), so that the grid ends
// where the page's bars do instead of under the tool bar.
Rect LaidOutWindow(const DispWinRect& r) {
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    const bool small = IsCvbsOutput(g_CurOutput) != 0;
    const int w = small ? 704 : static_cast<int>(screen.cx);
    const int h = small ? 480 : static_cast<int>(screen.cy);
    auto scale = [](int v, int to, int from) { return static_cast<int>(static_cast<int64_t>(v) * to / from); };
    return Rect{scale(r.x, w, DISP_WIN_SPACE_W), scale(r.y, h, DISP_WIN_SPACE_H), scale(r.x + r.width, w, DISP_WIN_SPACE_W),
                scale(r.y + r.height, h, DISP_WIN_SPACE_H)};
}

// The live view page while it is full screen (page 0 of the full-screen
// window's page container), else HWND_INVALID.
HWND FullScreenLivePage() {
    const HWND container = gui_sheet_ctrl(g_allwin_hwnd, PAGE_CONTAINER_ID);
    if (!gui_window_valid(container)) return HWND_INVALID;
    const auto live = static_cast<HWND>(mg_SendMessage(container, PROPSHEET_GETPAGE, 0, 0));
    return gui_window_valid(live) && gui_preview_is_fullscreen(live) ? live : HWND_INVALID;
}

// The back end's grid is laid out round the top, side and bottom bars; in
// full screen they are gone and the video takes the whole output, so the
// grid is stretched from its own bounds over the page, right of the object
// pane when that stays up (the bottom bar only pops up over the video).
void StretchOverFullScreen(Rect* rect) {
    const HWND live = FullScreenLivePage();
    if (!gui_window_valid(live)) return;
    DispWinRect first{}, last{};
    sc_get_disp_win_rect(&first, 1);
    sc_get_disp_win_rect(&last, PREVIEW_QUAD_WINDOWS);
    const Rect a = LaidOutWindow(first), b = LaidOutWindow(last);
    const Rect grid{a.left, a.top, b.right, b.bottom};
    if (Empty(grid)) return;
    Rect area{};
    mg_GetClientRect(live, &area);
    const HWND sidebar = gui_sheet_ctrl(live, PREVIEW_SIDEBAR_SHEET);
    if (Shown(sidebar)) area.left += PageRectOf(sidebar).right - PageRectOf(sidebar).left;
    mg_ClientToScreen(live, &area.left, &area.top);
    mg_ClientToScreen(live, &area.right, &area.bottom);
    auto map = [](int v, int from0, int from1, int to0, int to1) {
        return to0 + static_cast<int>(static_cast<int64_t>(v - from0) * (to1 - to0) / (from1 - from0));
    };
    *rect = Rect{map(rect->left, grid.left, grid.right, area.left, area.right),
                 map(rect->top, grid.top, grid.bottom, area.top, area.bottom),
                 map(rect->right, grid.left, grid.right, area.left, area.right),
                 map(rect->bottom, grid.top, grid.bottom, area.top, area.bottom)};
}

}  // namespace

int gui_preview_win_rect(int index, Rect* rect) {
    if (!rect) return 0;
    DispWinRect r{};
    const int result = sc_get_disp_win_rect(&r, index + 1);
    *rect = LaidOutWindow(r);
    if (!Empty(*rect)) StretchOverFullScreen(rect);
    return result;
}

void gui_preview_chan_rect(int channel, Rect* rect) {
    if (channel <= 0 || !rect) return;
    PreviewCfg cfg{};
    ReadLayouts(g_CurOutput, &cfg);
    for (int s = 0; s < PREVIEW_QUAD_WINDOWS; s++)
        if (WindowChannel(cfg, kQuadLayout, s) == channel) {
            gui_preview_win_rect(s, rect);
            return;
        }
}

int gui_preview_first_channel(int output) {
    PreviewCfg cfg{};
    if (ReadLayouts(output, &cfg) != 0) return -1;
    for (int block = 0; block < PREVIEW_LAYOUTS; block++) {
        const int channel = WindowChannel(cfg, block, 0);
        if (channel > 0) return channel;
    }
    return 0;
}

int gui_preview_get_quad_chans(int32_t chans[4]) {
    PreviewCfg cfg{};
    ReadLayouts(g_CurOutput, &cfg);
    for (int s = 0; s < PREVIEW_QUAD_WINDOWS; s++) {
        const int channel = WindowChannel(cfg, kQuadLayout, s);
        if (channel > 0) chans[s] = channel;
    }
    for (int s = 0; s < PREVIEW_QUAD_WINDOWS; s++) {
        if (chans[s] != 0) continue;
        for (int candidate = 1; candidate <= PREVIEW_QUAD_WINDOWS; candidate++) {
            bool held = false;
            for (int k = 0; k < PREVIEW_QUAD_WINDOWS; k++) held = held || chans[k] == candidate;
            if (!held) {
                chans[s] = candidate;
                break;
            }
        }
    }
    return PREVIEW_QUAD_WINDOWS;
}

void gui_preview_sel_channel_refresh(void) {
    PreviewCfg cfg{};
    ReadLayouts(g_MainOutput, &cfg);
    g_preview_sel_channel = WindowChannel(cfg, kQuadLayout, g_preview_sel_window);
}

void gui_preview_video_area(HWND page, Rect* rect) {
    if (!rect) return;
    *rect = Rect{};
    mg_GetClientRect(page, rect);
    const HWND sidebar = gui_sheet_ctrl(page, PREVIEW_SIDEBAR_SHEET), btbar = gui_sheet_ctrl(page, PREVIEW_BTBAR_SHEET);
    if (Shown(sidebar)) {
        const Rect r = PageRectOf(sidebar);
        rect->left += r.right - r.left;
    }
    if (Shown(btbar)) {
        const Rect r = PageRectOf(btbar);
        rect->bottom -= r.bottom - r.top;
    }
}

int gui_preview_window_at(int x, int y, int* index) {
    int found = -1;
    for (int s = 0; s < PREVIEW_QUAD_WINDOWS && found < 0; s++) {
        Rect r{};
        gui_preview_win_rect(s, &r);
        if (Inside(r, x, y)) found = s;
    }
    if (index) *index = found;
    if (found < 0) return PREVIEW_NO_WINDOW;
    PreviewCfg cfg{};
    ReadLayouts(g_CurOutput, &cfg);
    return WindowChannel(cfg, kQuadLayout, found);
}
