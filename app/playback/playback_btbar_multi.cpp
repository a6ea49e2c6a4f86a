// The multi-channel mode's bottom bar: its controls, commands, time bar
// notifications and the painting of its two record rows.
#include "app/playback/playback_btbar_multi.h"

#include <algorithm>

#include "app/frame/draw_helpers.h"
#include "app/frame/sheet_widgets.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_sidebar_multi.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_time_maps.h"
#include "app/playback/playback_timebar_rows.h"
#include "button.h"
#include "dc.h"
#include "element_colors.h"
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

namespace {

constexpr const char* kSection = "playback_btbar_multi";
constexpr DWORD kButtonStyle = 0x4800407Au;
constexpr DWORD kHiddenButtonStyle = 0x4000407Au;
constexpr DWORD kCountStyle = 0x48004C7Au;
constexpr DWORD kPictureStyle = 0x48000A0Eu;
constexpr DWORD kSpeedStyle = 0x48000401u;
constexpr DWORD kTagTipStyle = 0x48000402u;
constexpr DWORD kPeriodsTipStyle = 0x48000002u;
constexpr DWORD kPeriodsBgStyle = 0x4800020Eu & ~0x100u;
constexpr DWORD kPeriodsStyle = 0x48000081u;
constexpr DWORD kTimeBarStyle = 0x08008001u;
constexpr DWORD kTimeBarExStyle = 0x220u;
constexpr DWORD kTransparent = 0x20u;
constexpr int kLastZoom = 15;

// The zoom periods by zoom level; their captions are the normal bar's.
constexpr const char* kPeriodKeys[kLastZoom + 1] = {
    "period_5m", "period_10m", "period_20m", "period_1h", "period_2h",  "period_4h", "period_8h", "period_12h",
    "period_16h", "period_20h", "period_1d", "period_2d", "period_4d", "period_1w", "period_2w", "period_4w",
};

Bitmap* Bmp(int index) { return &g_playback_btbar_bitmaps[index]; }

HWND Ctrl(HWND bar, int id) { return gui_playback_ctrl(bar, id); }

HWND PageOfBar(HWND bar) { return gui_playback_valid(bar) ? mg_GetParent(mg_GetParent(bar)) : HWND_INVALID; }

void SetTextColour(HWND ctrl, uint8_t r, uint8_t g, uint8_t b) {
    if (gui_playback_valid(ctrl)) SetWindowElementColorEx(ctrl, WEC_FC_CONTROL_NORMAL, gui_screen_pixel(r, g, b));
}

// A bar button: its picture as normal and pressed foreground, the
// highlighted twin under the pointer; background (the play circle) or none.
HWND CreateButton(HWND bar, const char* key, int id, DWORD style, int picture, int background = -1) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(kSection, key, &info)) return HWND_INVALID;
    const HWND button = mg_CreateWindowEx("button", info->caption ? info->caption : "", style, 0, id, info->x, info->y,
                                          info->w, info->h, bar, reinterpret_cast<DWORD_PTR>(Bmp(picture)));
    if (!gui_playback_valid(button)) return HWND_INVALID;
    const auto bk = [&](int offset) {
        return background < 0 ? uintptr_t{0} : reinterpret_cast<uintptr_t>(Bmp(background + offset));
    };
    SetWindowStateBitmap(button, Bmp(picture), bk(0), 1);
    SetWindowStateBitmap(button, Bmp(picture + 1), bk(1), 2);
    SetWindowStateBitmap(button, Bmp(picture), bk(0), 3);
    return button;
}

HWND CreateStatic(HWND bar, const char* key, int id, DWORD style, DWORD_PTR data = 0) {
    int x, y, w, h;
    if (!gui_res_rect(kSection, key, &x, &y, &w, &h)) return HWND_INVALID;
    return mg_CreateWindowEx("static", gui_res_caption(kSection, key), style, kTransparent, id, x, y, w, h, bar, data);
}

void CreateLeft(HWND bar) {
    CreateButton(bar, "l_back", BTBAR_BACK, kButtonStyle, BTB_BACK);
    CreateButton(bar, "l_cut", BTBAR_CUT, kButtonStyle, BTB_CUT);
    CreateButton(bar, "l_cut_time", BTBAR_CUT_TIME, kHiddenButtonStyle, BTB_CUT_TIME);
    CreateButton(bar, "l_cut_export", BTBAR_CUT_EXPORT, kHiddenButtonStyle, BTB_CUT_EXPORT);
    CreateStatic(bar, "l_divider", BTBAR_DIVIDER, kPictureStyle, reinterpret_cast<DWORD_PTR>(Bmp(BTB_DIVIDER)));
}

void CreateTransport(HWND bar) {
    static const char* const kKeys[] = {"m_backward", "m_forward", "m_reverse", "m_reverse_pause",
                                        "m_play",     "m_pause",   "m_slow",    "m_fast"};
    for (int i = 0; i < 8; i++) {
        const int id = BTBAR_BACKWARD + i;
        const bool hidden = id == BTBAR_REVERSE_PAUSE || id == BTBAR_PAUSE;
        const bool circled = id == BTBAR_PLAY || id == BTBAR_PAUSE;
        CreateButton(bar, kKeys[i], id, hidden ? kHiddenButtonStyle : kButtonStyle, BTB_BACKWARD + 2 * i,
                     circled ? BTB_PLAYCIRCLE : -1);
    }
    SetTextColour(CreateStatic(bar, "m_speed", BTBAR_SPEED, kSpeedStyle), 143, 156, 178);
}

void CreateCounts(HWND bar) {
    static const struct {
        const char* key;
        int id;
    } kCounts[] = {{"r_multi_4", BTBAR_MULTI_4}, {"r_multi_9", BTBAR_MULTI_9}, {"r_multi_16", BTBAR_MULTI_16}};
    for (const auto& row : kCounts) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(kSection, row.key, &info)) continue;
        const HWND button =
            mg_CreateWindowEx("button", info->caption ? info->caption : "", kCountStyle, 0, row.id, info->x, info->y,
                              info->w, info->h, bar, reinterpret_cast<DWORD_PTR>(Bmp(BTB_MULTI_BK)));
        if (!gui_playback_valid(button)) continue;
        SetWindowStateBitmap(button, Bmp(BTB_MULTI_BK), 0, 1);
        SetWindowStateBitmap(button, Bmp(BTB_MULTI_BK_DIS), 0, 3);
    }
}

void CreateInfo(HWND bar) {
    SetTextColour(CreateStatic(bar, "tag_tip", BTBAR_TAG_TIP, kTagTipStyle), 234, 234, 234);
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo(kSection, "tag_switch", &info)) {
        mg_CreateWindowEx("button", info->caption ? info->caption : "", kButtonStyle, 0, BTBAR_TAG_SWITCH, info->x,
                          info->y, info->w, info->h, bar, reinterpret_cast<DWORD_PTR>(Bmp(BTB_TAG_ON)));
        g_playback_state.tags_shown = 1;
    }
    SetTextColour(CreateStatic(bar, "periods_tip", BTBAR_PERIODS_TIP, kPeriodsTipStyle), 234, 234, 234);
    const HWND bg = CreateStatic(bar, "periods_bg", BTBAR_PERIODS_BG, kPeriodsBgStyle);
    if (gui_playback_valid(bg)) mg_SendMessage(bg, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(Bmp(BTB_PERIODS_BK)), 0);
    int x, y, w, h;
    if (gui_res_rect(kSection, "periods", &x, &y, &w, &h)) {
        const HWND periods =
            mg_CreateWindowEx(TRACKBAR_CLASS, "", kPeriodsStyle, kTransparent, BTBAR_PERIODS, x, y, w, h, bar, 0);
        if (gui_playback_valid(periods)) mg_SendMessage(periods, TRACKBAR_SETRANGE, 0, kLastZoom);
    }
}

HWND CreateTimeBar(HWND bar) {
    int x, y, w, h;
    if (!gui_res_rect(kSection, "progress", &x, &y, &w, &h)) return HWND_INVALID;
    const HWND timebar =
        mg_CreateWindowEx(TRACKBAR_CLASS, "", kTimeBarStyle, kTimeBarExStyle, BTBAR_TIMEBAR, x, y, w, h, bar, 0);
    if (!gui_playback_valid(timebar)) return HWND_INVALID;
    SetWindowElementColorEx(timebar, WEC_FGC_TIMETAGTRACK_NORMAL, gui_screen_pixel(172, 187, 217));
    mg_SendMessage(timebar, TRACKBAR_SETCURSORCOLOR, gui_screen_pixel(69, 139, 255), 0);
    mg_SendMessage(timebar, TRACKBAR_SETSCALE, 0, 0);
    return timebar;
}

bool Span(HWND bar, int64_t* start, int64_t* end) {
    *start = *end = 0;
    const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
    if (!gui_playback_valid(timebar)) return false;
    mg_SendMessage(timebar, TRACKBAR_GETVIEWRANGE, reinterpret_cast<WPARAM>(start), reinterpret_cast<LPARAM>(end));
    return true;
}

// The slice of map B for s0..s1 on row, placed by the visible span t0..t1.
void PaintSlice(HDC hdc, const Rect& row, int64_t s0, int64_t s1, int64_t t0, int64_t t1) {
    if (s0 >= s1 || t1 <= t0) return;
    int count = 0;
    uint8_t* bytes = nullptr;
    gui_playback_timemap_span(0, s0, s1, &count, &bytes);
    const int64_t width = row.right - row.left;
    const Rect at{static_cast<int>(row.left + (s0 - t0) * width / (t1 - t0)), row.top, row.right, row.bottom};
    gui_playback_paint_map(&at, hdc, count, bytes);
}

void ReadTime(HWND bar) {
    int64_t now = 0;
    const HWND timebar = Ctrl(bar, BTBAR_TIMEBAR);
    if (gui_playback_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
}

void CutToggle(HWND bar) {
    PlaybackState& s = g_playback_state;
    if (s.cut_mode) {
        gui_playback_cut_end(bar);
        return;
    }
    gui_playback_cut_begin(bar);
    s.saved_play_state = s.play_state;
    s.speed_index = PLAY_SPEED_NONE;
}

}  // namespace

void gui_playback_btbar_multi_create(HWND bar) {
    CreateLeft(bar);
    CreateTransport(bar);
    CreateCounts(bar);
    CreateInfo(bar);
    const HWND timebar = CreateTimeBar(bar);
    // The zoom again once every control stands: the rows are laid out then.
    if (gui_playback_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_SETSCALE, 0, 0);
}

void gui_playback_btbar_multi_on_command(HWND bar, WPARAM wParam) {
    const int id = gui_cmd_id(wParam), code = gui_cmd_code(wParam);
    if (id == BTBAR_TIMEBAR) {
        gui_playback_multi_timebar_notify(bar, code);
        return;
    }
    if (id == BTBAR_PERIODS) {
        if (code == TRACKBAR_N_CHANGED) gui_playback_periods_changed(bar, wParam);
        return;
    }
    if (code != BUTTON_N_CLICKED) return;
    PlaybackState& s = g_playback_state;
    switch (id) {
    case BTBAR_BACK: gui_playback_multi_to_normal(PageOfBar(bar)); break;
    case BTBAR_CUT: CutToggle(bar); break;
    case BTBAR_CUT_TIME: gui_playback_cuttime_at_button(bar); break;
    case BTBAR_CUT_EXPORT: gui_playback_cut_export(bar); break;
    case BTBAR_BACKWARD:
    case BTBAR_FORWARD: ReadTime(bar); break;  // the skip has no back-end call
    case BTBAR_REVERSE_PAUSE:
    case BTBAR_PAUSE: s.speed_index = PLAY_SPEED_NONE; break;
    case BTBAR_PLAY: gui_playback_play_resume(bar); break;
    case BTBAR_MULTI_4:
    case BTBAR_MULTI_9:
    case BTBAR_MULTI_16: gui_playback_multi_set_count(bar, id); break;
    case BTBAR_TAG_SWITCH: gui_playback_tag_switch(id, bar); break;
    default: break;  // reverse, slow and fast have no back-end call
    }
}

void gui_playback_multi_to_normal(HWND page) {
    gui_playback_stop_all(page);
    gui_playback_sidebar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
    gui_playback_btbar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
    g_play_mode = PLAY_MODE_NORMAL;
    gui_playback_start_current_mode(page, 1);
}

void gui_playback_multi_set_count(HWND bar, int id) {
    for (int other : {BTBAR_MULTI_4, BTBAR_MULTI_9, BTBAR_MULTI_16}) {
        const HWND button = Ctrl(bar, other);
        if (gui_playback_valid(button)) mg_SendMessage(button, MSG_ENABLE, other == id ? 0 : 1, 0);
    }
    const HWND page = PageOfBar(bar);
    gui_playback_stop_all(page);
    gui_playback_start_current_mode(page, 0);
}

void gui_playback_multi_timebar_notify(HWND bar, int code) {
    switch (code) {
    case TRACKBAR_N_RELEASED:
        ReadTime(bar);
        return;
    case TRACKBAR_N_DRAGGED:
    case TRACKBAR_N_ZOOMED:
    case TRACKBAR_N_VIEWMOVED:
        break;
    default:
        return;
    }
    gui_playback_multi_refresh_map(bar, g_CurOutput, code == TRACKBAR_N_ZOOMED ? 1 : 0);
    if (g_playback_state.tags_shown) gui_playback_tags_reload(bar);
    gui_playback_multi_invalidate_rows(bar, 1);
    if (code != TRACKBAR_N_ZOOMED) return;
    const int zoom = static_cast<int>(mg_SendMessage(Ctrl(bar, BTBAR_TIMEBAR), TRACKBAR_GETZOOM, 0, 0));
    if (zoom < 0) return;
    const HWND periods = Ctrl(bar, BTBAR_PERIODS);
    if (gui_playback_valid(periods)) mg_SendMessage(periods, TRACKBAR_SETPOS, static_cast<WPARAM>(zoom), 0);
    const HWND tip = Ctrl(bar, BTBAR_PERIODS_TIP);
    if (zoom <= kLastZoom && gui_playback_valid(tip)) {
        const char* caption = gui_res_caption_found("playback_btbar", kPeriodKeys[zoom]);
        if (caption) mg_SetWindowText(tip, caption);
    }
}

void gui_playback_btbar_multi_erase_bk(HDC hdc, HWND bar, const Rect* rect) {
    const bool own = !hdc;
    if (own) hdc = GetClientDC(bar);
    if (!hdc) return;
    if (rect) IncludeClipRect(hdc, rect);
    Rect client{};
    mg_GetClientRect(bar, &client);
    const struct {
        const char* key;
        uint8_t r, g, b;
    } rows[] = {{"info_area", 40, 41, 50}, {"control_area", 58, 59, 67}};
    for (const auto& row : rows) {
        int x, y, h;
        if (!gui_res_rect(kSection, row.key, &x, &y, nullptr, &h)) continue;
        SetBrushColor(hdc, gui_screen_pixel(row.r, row.g, row.b));
        FillBox(hdc, x, y, client.right - client.left, h);
    }
    if (own) mg_ReleaseDC(hdc);
}

void gui_playback_btbar_multi_paint(HWND bar, HDC hdc) {
    SetBrushColor(hdc, gui_screen_pixel(72, 78, 92));
    for (const Rect& row : g_playback_rows) {
        if (row.right > row.left && row.bottom > row.top)
            FillBox(hdc, row.left, row.top, row.right - row.left, row.bottom - row.top);
    }
    int64_t t0 = 0, t1 = 0;
    if (!Span(bar, &t0, &t1)) return;
    const PlaybackState& s = g_playback_state;
    int64_t s0 = std::max(s.cut_span[0], t0), s1 = std::min(s.cut_span[1], t1);
    PaintSlice(hdc, g_playback_rows[1], s0, s1, t0, t1);
    const int w = s.current_window;
    if (w >= 0 && w < PLAYBACK_SEGMENTS) {
        s0 = std::max<int64_t>(s.segments[w].start, t0);
        s1 = std::min<int64_t>(s.segments[w].end, t1);
    }
    PaintSlice(hdc, g_playback_rows[0], s0, s1, t0, t1);
    gui_playback_paint_tags(hdc, s0, s1, t0, t1);
}

LRESULT gui_playback_btbar_multi_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        gui_playback_btbar_multi_create(page);
        break;
    case MSG_ERASEBKGND:
        gui_playback_btbar_multi_erase_bk(reinterpret_cast<HDC>(wParam), page, reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_PAINT: {
        HDC hdc = mg_BeginPaint(page);
        if (hdc) {
            gui_playback_btbar_multi_paint(page, hdc);
            EndPaint(page, hdc);
        }
        break;
    }
    case MSG_COMMAND:
        gui_playback_btbar_multi_on_command(page, wParam);
        break;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

int gui_playback_multi_count(HWND bar, int* count) {
    const auto enabled = [bar](int id) {
        const HWND button = Ctrl(bar, id);
        return gui_playback_valid(button) && mg_IsWindowEnabled(button);
    };
    int n = 9;
    if (!enabled(BTBAR_MULTI_16)) n = 16;
    else if (enabled(BTBAR_MULTI_9)) n = 4;
    if (count) *count = n;
    return n;
}

void gui_playback_multi_refresh_map(HWND bar, int output, int force) {
    int64_t start = 0, end = 0;
    if (!Span(bar, &start, &end)) return;
    TimeBarRefresh record{};
    record.output = output;
    const HWND page = PageOfBar(bar);
    gui_playback_sidebar_multi_chan_get(gui_playback_bar(page, PLAYBACK_SIDEBAR_MULTI), &record.channels[0]);
    record.start = start;
    record.end = end;
    record.map_a = 0;
    record.merge = 0;
    gui_playback_timemap_refresh(&record, end - start, force, nullptr);
}

void gui_playback_multi_invalidate_rows(HWND bar, int rowB) {
    if (!gui_playback_valid(bar)) return;
    mg_InvalidateRect(bar, &g_playback_rows[0], FALSE);
    if (rowB) mg_InvalidateRect(bar, &g_playback_rows[1], FALSE);
}
