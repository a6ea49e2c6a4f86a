// The small player.
//
// The piece's length and the seconds played come from a back end that
// reports them (MSG_PLAY_PROGRESS); this device reports neither, so the time
// text keeps its start and the automatic next piece never comes. Seeking is
// not offered: the track bar only shows the position.
#include "app/playback/small_player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/frame/all_window.h"
#include "app/kit/app_messages.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_state.h"
#include "app/search/export_path_dialog.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "button.h"
#include "crt_time.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "element_colors.h"
#include "gal.h"
#include "message.h"
#include "paint.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "resource.h"
#include "trackbar.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

PlaySmallRequest g_play_small_req;
PlaySmallState g_play_small;

namespace {

using K = layout::play_small;
constexpr const char* kSection = K::SECTION;
constexpr int kFrameSide = 16;  // pixels beside the video on each side
constexpr int kBand = 4;        // the resize bands inside the window's edges
constexpr int kMoveStep = 8, kResizeStep = 7;
constexpr int kRecordKindVideo = 0, kRecordKindVideo2 = 2;
constexpr uint32_t kOwnVideoArea = 0x8;
constexpr WPARAM kScanSpace = 57;
constexpr WPARAM kScanEscape = 1;  // GUI flag: the device keeps its own video area

enum {
    kChaninfo, kExport, kClose, kPlay, kPause, kPrev, kNext, kFull,
    kHover,  // + the same order
    kBitmaps = 16
};
const SheetPicture kPictureKeys[kBitmaps] = {
    K::playsmall_chaninfo_bmp,       K::playsmall_export_bmp,       K::playsmall_close_bmp,
    K::playsmall_play_bmp,           K::playsmall_pause_bmp,        K::playsmall_prev_bmp,
    K::playsmall_next_bmp,           K::playsmall_full_bmp,         K::playsmall_chaninfo_hover_bmp,
    K::playsmall_export_hover_bmp,   K::playsmall_close_hover_bmp,  K::playsmall_play_hover_bmp,
    K::playsmall_pause_hover_bmp,    K::playsmall_prev_hover_bmp,   K::playsmall_next_hover_bmp,
    K::playsmall_full_hover_bmp,
};
Bitmap g_bitmaps[kBitmaps];
// Kind 0: the record of the current result item.
uint8_t g_fileRecord[PLAY_FILE_RECORD_SIZE];

PlaySmallState& S() { return g_play_small; }


int Width(const Bitmap& b) { return static_cast<int>(b.bmWidth); }
int Down4(int v) { return v >= 0 ? v / 4 * 4 : -((-v + 3) / 4 * 4); }

bool HasPrevNext() { return S().kind != PLAY_SMALL_OBJECT && S().kind != PLAY_SMALL_MOMENT; }

Rect WindowRect(HWND dlg) {
    Rect r{};
    mg_GetWindowRect(dlg, &r);
    return r;
}

// The screen the player stays on (the current output's).
void ScreenExtent(int* w, int* h) {
    ScreenSize size{};
    GetScreenExtentEx(g_CurOutput, &size);
    *w = size.cx;
    *h = size.cy;
}

int ControlWidth(HWND dlg, int id) {
    Rect r{};
    const HWND c = gui_sheet_ctrl(dlg, id);
    return gui_window_valid(c) && mg_GetWindowRect(c, &r) ? r.right - r.left : 0;
}
int ControlHeight(HWND dlg, int id) {
    Rect r{};
    const HWND c = gui_sheet_ctrl(dlg, id);
    return gui_window_valid(c) && mg_GetWindowRect(c, &r) ? r.bottom - r.top : 0;
}

void MoveControl(HWND dlg, int id, int x, int y, int w, int h, bool repaint) {
    const HWND c = gui_sheet_ctrl(dlg, id);
    if (gui_window_valid(c)) mg_MoveWindow(c, x, y, w, h, repaint ? TRUE : FALSE);
}


// ---- creation ------------------------------------------------------------------

constexpr int8_t F(int index) { return static_cast<int8_t>(index); }

// The player's controls, each placed by the create step (the table gives
// class, style, faces and look; the places depend on the client size and
// the pictures).
const SheetCtrl kChaninfoIcon{K::playsmall_btn_chaninfo, PLAYSMALL_CHANINFO_ICON, "static", ST_PICTURE_REAL, EX_FRAMED,
                              LOOK_PLAIN, {F(kChaninfo)}, {}, PLACE_FACE_SIZE, true};
const SheetCtrl kChaninfoText{K::playsmall_static_chaninfo, PLAYSMALL_CHANINFO, "static", ST_TEXT_LINE, EX_FRAMED,
                              LOOK_PLAYER_TEXT, {}, {}, -1, true};
// Its caption reads on the black frame like the other texts (the one look's
// contrast asks it).
const SheetCtrl kAuto{K::playsmall_auto, PLAYSMALL_AUTO, "button", ST_CHECK, EX_NONE, LOOK_PLAYER_TEXT};
const SheetCtrl kCloseRow{K::playsmall_close, PLAYSMALL_CLOSE, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN,
                       {F(kClose), F(kClose + kHover)}, {}, PLACE_FACE_SIZE, true};
const SheetCtrl kExportRow{K::playsmall_export, PLAYSMALL_EXPORT, "button", ST_PICTURE_BUTTON_HIDDEN, EX_NONE,
                           LOOK_PLAIN, {F(kExport), F(kExport + kHover)}, {}, PLACE_FACE_SIZE, true};
const SheetCtrl kPlayRow{K::playsmall_play, PLAYSMALL_PLAY, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN,
                         {F(kPlay), F(kPlay + kHover)}, {}, PLACE_FACE_SIZE, true};
const SheetCtrl kPauseRow{K::playsmall_pause, PLAYSMALL_PAUSE, "button", ST_PICTURE_BUTTON_HIDDEN, EX_NONE,
                          LOOK_PLAIN, {F(kPause), F(kPause + kHover)}, {}, PLACE_FACE_SIZE, true};
const SheetCtrl kPrevRow{K::playsmall_prev, PLAYSMALL_PREV, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN,
                         {F(kPrev), F(kPrev + kHover)}, {}, PLACE_FACE_SIZE, true};
const SheetCtrl kNextRow{K::playsmall_next, PLAYSMALL_NEXT, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN,
                         {F(kNext), F(kNext + kHover)}, {}, PLACE_FACE_SIZE, true};
const SheetCtrl kTrackRow{K::playsmall_trkbar, PLAYSMALL_TRACKBAR, "trackbar", ST_PROGRESS_SLIDER, EX_TRANSPARENT,
                          LOOK_PLAIN, {}, {0, 100}, -1, true};
const SheetCtrl kInfoRow{K::playsmall_info, PLAYSMALL_INFO, "static", ST_TEXT, EX_TRANSPARENT, LOOK_PLAYER_TEXT,
                         {}, {}, -1, true};
const SheetCtrl kFullRow{K::playsmall_full, PLAYSMALL_FULL, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN,
                         {F(kFull), F(kFull + kHover)}, {}, PLACE_FACE_SIZE, true};

// The small screen's player is a few hundred pixels wide: its texts take
// that screen's small font.
SheetCtrl OnThisScreen(const SheetCtrl& row) {
    SheetCtrl made = row;
    const bool text = row.id == PLAYSMALL_CHANINFO || row.id == PLAYSMALL_AUTO || row.id == PLAYSMALL_INFO;
    if (text && IsCvbsOutput(g_CurOutput)) made.exStyle |= EXSTYLE_USEFONT13;
    return made;
}

// Makes a row at (x, y) with the size w x h (-1: the row's own).
HWND Make(HWND dlg, const SheetCtrl& row, int x, int y, int w = -1, int h = -1) {
    const HWND c = gui_sheet_create_row(dlg, OnThisScreen(row), g_bitmaps);
    if (!gui_window_valid(c)) return c;
    Rect r{};
    mg_GetWindowRect(c, &r);
    mg_MoveWindow(c, x, y, w < 0 ? r.right - r.left : w, h < 0 ? r.bottom - r.top : h, FALSE);
    return c;
}

}  // namespace

void gui_play_small_create_controls(HWND dlg) {
    const int t = S().title, kind = S().kind;
    Rect client{};
    mg_GetClientRect(dlg, &client);
    const int R = client.right, B = client.bottom;
    const int playW = Width(g_bitmaps[kPlay]);
    CtrlResInfo* k = nullptr;
    int iconX = 0, iconW = 0;
    if (kind != PLAY_SMALL_OBJECT && GetCtrlResInfo(kSection, kChaninfoIcon.key.name, &k)) {
        iconX = k->x;
        iconW = Width(g_bitmaps[kChaninfo]);
        Make(dlg, kChaninfoIcon, k->x, k->y + t);
    }
    if (kind != PLAY_SMALL_OBJECT && GetCtrlResInfo(kSection, kChaninfoText.key.name, &k))
        Make(dlg, kChaninfoText, iconX + iconW + k->x, k->y + t);
    if (kind == PLAY_SMALL_FILE && GetCtrlResInfo(kSection, kAuto.key.name, &k)) Make(dlg, kAuto, k->x, k->y + t);
    int closeX = R;
    if (GetCtrlResInfo(kSection, kCloseRow.key.name, &k)) {
        closeX = R - k->x - Width(g_bitmaps[kClose]) - t;
        Make(dlg, kCloseRow, closeX, k->y + t);
    }
    if (GetCtrlResInfo(kSection, kExportRow.key.name, &k))
        Make(dlg, kExportRow, closeX - Width(g_bitmaps[kExport]) - k->x, k->y + t);
    int rowY = 0, pauseX = 0;
    if (GetCtrlResInfo(kSection, kPlayRow.key.name, &k)) {
        rowY = B - k->h - k->y - t;
        Make(dlg, kPlayRow, k->x + 16, rowY);
    }
    if (GetCtrlResInfo(kSection, kPauseRow.key.name, &k)) {
        pauseX = k->x;
        // On the play button's row.
        Make(dlg, kPauseRow, k->x + 16, rowY ? rowY : B - k->h - k->y - t);
    }
    int nextEnd = pauseX + playW + 16;  // where the track bar starts
    if (HasPrevNext()) {
        int x = pauseX + playW + 16;
        Make(dlg, kPrevRow, x, rowY);
        x += playW;
        Make(dlg, kNextRow, x, rowY);
        nextEnd = x + playW;
    }
    CtrlResInfo* info = nullptr;
    const bool hasInfo = GetCtrlResInfo(kSection, kInfoRow.key.name, &info);
    int trackW = hasInfo ? R - 4 * playW - info->w - client.left - 32 : R - 6 * playW - client.left - 32;
    // Without previous and next (the object and the playback moment) the
    // track bar takes their room, so the time text still ends at the
    // full-screen button as the layout step puts it.
    if (!HasPrevNext()) trackW += 2 * playW;
    if (GetCtrlResInfo(kSection, kTrackRow.key.name, &k)) Make(dlg, kTrackRow, nextEnd, B - k->h - k->y - t, trackW, k->h);
    if (hasInfo) Make(dlg, kInfoRow, nextEnd + trackW, B - info->h - info->y - t);
    if (GetCtrlResInfo(kSection, kFullRow.key.name, &k)) Make(dlg, kFullRow, R - k->x - Width(g_bitmaps[kFull]) - 16, rowY);
}

// ---- layout ------------------------------------------------------------------------

void gui_play_small_layout(HWND dlg, int repaint) {
    Rect c{};
    mg_GetClientRect(dlg, &c);
    const int closeW = ControlWidth(dlg, PLAYSMALL_CLOSE), iconW = ControlWidth(dlg, PLAYSMALL_CHANINFO_ICON);
    const int pauseW = ControlWidth(dlg, PLAYSMALL_PAUSE), fullW = ControlWidth(dlg, PLAYSMALL_FULL);
    auto place = [&](int id, int x, int y) {
        MoveControl(dlg, id, x, y, ControlWidth(dlg, id), ControlHeight(dlg, id), repaint);
    };
    auto bottomRow = [&](int id) { return c.bottom - 1 - ControlHeight(dlg, id) - 4; };
    place(PLAYSMALL_CHANINFO_ICON, c.left + 4, c.top + 1);
    place(PLAYSMALL_CHANINFO, c.left + iconW + 4, c.top + 1);
    place(PLAYSMALL_CLOSE, c.right - closeW - 4, c.top + 1);
    // The small screen's box stands on the strip's second line, under the
    // channel text, on every width.
    const Rect autoAt = WindowRect(gui_sheet_ctrl(dlg, PLAYSMALL_AUTO));
    const int autoY = IsCvbsOutput(g_CurOutput) && autoAt.bottom > autoAt.top ? autoAt.top : c.top + 1;
    place(PLAYSMALL_AUTO, c.right - 2 * closeW - ControlWidth(dlg, PLAYSMALL_AUTO) - 8, autoY);
    place(PLAYSMALL_EXPORT, c.right - closeW - ControlWidth(dlg, PLAYSMALL_EXPORT) - 4, c.top + 1);
    place(PLAYSMALL_PLAY, c.left + 16, bottomRow(PLAYSMALL_PLAY));
    place(PLAYSMALL_PAUSE, c.left + 16, bottomRow(PLAYSMALL_PAUSE));
    // The track bar starts at CL + F + 16: F is the transport's width and CL
    // beside the previous and next buttons, CL + pause width + 16 without them.
    int f = c.left + pauseW + 16;
    if (HasPrevNext()) {
        const int prevW = ControlWidth(dlg, PLAYSMALL_PREV);
        place(PLAYSMALL_PREV, c.left + pauseW + 16, bottomRow(PLAYSMALL_PREV));
        place(PLAYSMALL_NEXT, c.left + pauseW + prevW + 16, bottomRow(PLAYSMALL_NEXT));
        f = pauseW + prevW + ControlWidth(dlg, PLAYSMALL_NEXT) + c.left;
    }
    place(PLAYSMALL_FULL, c.right - fullW - 21, bottomRow(PLAYSMALL_FULL));
    const int infoW = ControlWidth(dlg, PLAYSMALL_INFO), infoH = ControlHeight(dlg, PLAYSMALL_INFO);
    const int infoX = c.right - fullW - infoW - 16;
    place(PLAYSMALL_INFO, infoX, bottomRow(PLAYSMALL_INFO));
    const int trackX = c.left + f + 16;
    MoveControl(dlg, PLAYSMALL_TRACKBAR, trackX, c.bottom - 1 - infoH - 4, infoX - trackX > 0 ? infoX - trackX : 0,
                infoH, repaint != 0);
}

void gui_play_small_req_get(int32_t* channel, int64_t* start, int64_t* end) {
    if (channel) *channel = g_play_small_req.channel;
    if (start) *start = g_play_small_req.start;
    if (end) *end = g_play_small_req.end;
}

namespace {

// ---- playing ------------------------------------------------------------------------

void SetPlaying(HWND dlg, bool playing) {
    S().play_state = playing ? PLAY_STATE_SMALL_PLAYING : PLAY_STATE_SMALL_IDLE;
    const HWND play = gui_sheet_ctrl(dlg, PLAYSMALL_PLAY), pause = gui_sheet_ctrl(dlg, PLAYSMALL_PAUSE);
    if (gui_window_valid(play)) mg_ShowWindow(play, playing ? MG_SW_HIDE : MG_SW_SHOWRAISE);
    if (gui_window_valid(pause)) mg_ShowWindow(pause, playing ? MG_SW_SHOWRAISE : MG_SW_HIDE);
}

// The running piece ends before another starts and when the player closes.
void Stop() {
    if (S().play_state != PLAY_STATE_SMALL_PLAYING) return;
    sc_play_stop(S().handle);
    S().play_state = PLAY_STATE_SMALL_IDLE;
    S().handle = 0;
}

}  // namespace

int gui_play_small_start(HWND dlg, int type, int output) {
    Stop();
    auto request = std::make_unique<PlayStartRequest>();
    if (S().drag == 0) {
        Rect v{};
        gui_play_small_video_rect(dlg, &v);
        int x = v.left, y = v.top, w = v.right - v.left, h = v.bottom - v.top;
        mg_ClientToScreen(dlg, &x, &y);
        gui_scale_to_output(&x, &y, &w, &h);
        request->target[0] = Down4(x);
        request->target[1] = Down4(y);
        request->target[2] = Down4(w);
        request->target[3] = Down4(h);
    }
    request->login_handle = static_cast<uint32_t>(g_login_handle[gui_output_slot(output)].load());
    request->output = g_MainOutput;
    request->main_output = type == PLAY_TYPE_SMALL_MOMENT ? 1 : 0;
    request->enabled = 1;
    request->play_type = type;
    request->channel_count = 1;
    request->channels[0] = 1;
    if (type == PLAY_TYPE_SMALL_OBJECT || type == PLAY_TYPE_SMALL_LOG || type == PLAY_TYPE_SMALL_MOMENT) {
        gui_play_small_req_get(&request->channels[0], &request->body.span.start, &request->body.span.end);
    } else if (type == PLAY_TYPE_SMALL_FILE) {
        std::memcpy(request->body.file_record, g_fileRecord, sizeof g_fileRecord);
    }
    int32_t handle = 0;
    const int answer = sc_play_start(request.get(), &handle);
    SetPlaying(dlg, answer == 0);
    if (answer == 0) S().handle = handle;
    return answer;
}

namespace {

uint32_t U32(size_t offset) {
    uint32_t v;
    std::memcpy(&v, g_fileRecord + offset, sizeof v);
    return v;
}
int64_t I64(size_t offset) {
    int64_t v;
    std::memcpy(&v, g_fileRecord + offset, sizeof v);
    return v;
}

bool IsRecordFile(const uint8_t* record) {
    uint32_t kind;
    std::memcpy(&kind, record, sizeof kind);
    return kind == kRecordKindVideo || kind == kRecordKindVideo2;
}

// A format with exactly a %d and then a %s, nothing else converted.
bool ChannelFormatOk(const char* format) {
    int seen = 0;
    for (const char* p = format; *p; p++) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            p++;
            continue;
        }
        const char want = seen == 0 ? 'd' : 's';
        if (seen >= 2 || p[1] != want) return false;
        seen++;
        p++;
    }
    return seen == 2;
}

// Kind 0: the channel and "<date> hh:mm" of the record's start.
void ChannelCaption(HWND dlg) {
    if (S().kind != PLAY_SMALL_FILE || !IsRecordFile(g_fileRecord)) return;
    const int64_t start32 = static_cast<int32_t>(U32(68)), end32 = static_cast<int32_t>(U32(72));
    const int64_t start64 = I64(112), end64 = I64(120);
    const bool both = start32 > 0 && end32 > 0 && start64 > 0 && end64 > 0 && start32 < end32 && start64 < end64 &&
                      start32 < end64 && start64 < end32;
    const int64_t when = both ? start32 : start64;
    const struct tm* t = _gmtime64(&when);
    char date[32] = "", stamp[64] = "", caption[128] = "";
    if (t) {
        gui_date_to_text(date, t->tm_year + 1900, t->tm_mon + 1, t->tm_mday);
        std::snprintf(stamp, sizeof stamp, "%s %02d:%02d", date, t->tm_hour, t->tm_min);
    }
    const int channel = static_cast<int>(U32(92));
    // The layout's caption is the format; one that is not "%d" then "%s"
    // (a configuration file is not to be trusted as a format) is not used.
    const char* format = gui_res_caption(kSection, "playsmall_static_chaninfo");
    if (ChannelFormatOk(format)) std::snprintf(caption, sizeof caption, format, channel, stamp);
    gui_ctrl_set_text(dlg, PLAYSMALL_CHANINFO, caption);
}

// "played/length" in minutes and seconds. A length not known yet (-1)
// reads as 00:00, not as the negative "00:-1".
void ShowTime(HWND dlg, int played, int total) {
    played = std::max(played, 0);
    total = std::max(total, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d/%02d:%02d", played / 60, played % 60, total / 60, total % 60);
    gui_ctrl_set_text(dlg, PLAYSMALL_INFO, text);
}

void ResetTime(HWND dlg) {
    S().total = -1;
    ShowTime(dlg, 0, S().total);
}

// Kind 0: the nearest record file before (step -1) or after (+1) the
// current item; 0 when none is left.
bool StepItem(HWND dlg, int step) {
    // Each step reads the next found item's record; the found count ends it.
    for (int n = S().item + step; n >= 1 && n <= g_result_checks_len; n += step) {
        uint8_t record[PLAY_FILE_RECORD_SIZE];
        g_result_current_item = n;
        FileRecord found{};
        gui_filemanage_get_file_record(&found);
        std::memcpy(record, &found, sizeof record);
        if (!IsRecordFile(record)) continue;
        std::memcpy(g_fileRecord, record, sizeof record);
        S().item = n;
        gui_play_small_start(dlg, PLAY_TYPE_SMALL_FILE, g_MainOutput);
        return true;
    }
    return false;
}

void OnPrevNext(HWND dlg, int step) {
    if (S().kind == PLAY_SMALL_FILE) {
        if (!StepItem(dlg, step)) {
            const char* text = gui_res_caption_found(kSection, step < 0 ? "file_first" : "file_end");
            if (text) mg_MessageBox(dlg, text, nullptr, MB_ICONINFORMATION);
            return;
        }
    } else {
        gui_play_small_start(dlg, 0, g_MainOutput);
    }
    ChannelCaption(dlg);
    ResetTime(dlg);
}

// ---- pointer -------------------------------------------------------------------------

Point CursorAt() {
    Point at{};
    mg_GetCursorPos(&at);
    return at;
}

// Whether the screen point lies on the control's place, shown or not: the
// export button's place belongs to it also while it is hidden.
bool Over(HWND dlg, int id, int x, int y) {
    const HWND c = gui_sheet_ctrl(dlg, id);
    if (!gui_window_valid(c)) return false;
    Rect r{};
    mg_GetWindowRect(c, &r);
    mg_ClientToScreen(dlg, &r.left, &r.top);
    mg_ClientToScreen(dlg, &r.right, &r.bottom);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The drag a press at the screen point would start (0: none).
int HitTest(HWND dlg, int x, int y) {
    const Rect w = WindowRect(dlg);
    const int m = S().margin;
    if (x < w.left || x >= w.right || y < w.top || y >= w.bottom) return 0;
    if (x >= w.left + kBand && x < w.right - 8 && y >= w.top + kBand && y < w.top + kBand + m) {
        if ((S().kind == PLAY_SMALL_FILE && Over(dlg, PLAYSMALL_AUTO, x, y)) || Over(dlg, PLAYSMALL_CLOSE, x, y) ||
            Over(dlg, PLAYSMALL_EXPORT, x, y))
            return 0;
        return 9;
    }
    const bool left = x < w.left + kBand, right = x >= w.right - kBand;
    const bool top = y < w.top + kBand, bottom = y >= w.bottom - kBand;
    if (top && left) return 5;
    if (top && right) return 6;
    if (bottom && left) return 7;
    if (bottom && right) return 8;
    if (left) return 2;
    if (right) return 1;
    if (top) return 4;
    if (bottom) return 3;
    return 0;
}

int CursorOf(int drag) {
    switch (drag) {
    case 1:
    case 2: return 7;
    case 3:
    case 4: return 8;
    case 5:
    case 8: return 5;
    case 6:
    case 7: return 6;
    case 9: return 4;
    default: return 0;
    }
}

constexpr int kControlIds[] = {PLAYSMALL_CHANINFO_ICON, PLAYSMALL_CHANINFO, PLAYSMALL_AUTO, PLAYSMALL_CLOSE,
                               PLAYSMALL_PREV,          PLAYSMALL_NEXT,     PLAYSMALL_FULL, PLAYSMALL_INFO,
                               PLAYSMALL_TRACKBAR};

void ShowControls(HWND dlg, bool show) {
    for (int id : kControlIds) gui_ctrl_show(dlg, id, show);
    const bool playing = S().play_state == PLAY_STATE_SMALL_PLAYING;
    gui_ctrl_show(dlg, playing ? PLAYSMALL_PAUSE : PLAYSMALL_PLAY, show);
    if (!show || S().kind == PLAY_SMALL_MOMENT) gui_ctrl_show(dlg, PLAYSMALL_EXPORT, show);
    if (show && (S().kind == PLAY_SMALL_LOG || S().kind == PLAY_SMALL_PATH)) {
        gui_ctrl_show(dlg, PLAYSMALL_PREV, false);
        gui_ctrl_show(dlg, PLAYSMALL_NEXT, false);
    }
}

int FrameV() { return S().margin + S().title; }

void MoveTo(HWND dlg, const Rect& r, bool repaint) {
    mg_MoveWindow(dlg, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint ? TRUE : FALSE);
}

// The full-screen window's area a move or resize left uncovered; the window
// itself again without erase when it lies inside that area.
void Uncovered(const Rect& old) {
    if (!gui_window_valid(g_allwin_hwnd)) return;
    Rect r = old;
    mg_ScreenToClient(g_allwin_hwnd, &r.left, &r.top);
    mg_ScreenToClient(g_allwin_hwnd, &r.right, &r.bottom);
    mg_InvalidateRect(g_allwin_hwnd, &r, TRUE);
    const Rect all = WindowRect(g_allwin_hwnd);
    if (all.left >= old.left && all.top >= old.top && all.right <= old.right && all.bottom <= old.bottom)
        mg_InvalidateRect(g_allwin_hwnd, nullptr, FALSE);
}

// Resizing: the dragged edges follow the point, the video never below the
// size it opened with.
Rect Resized(const Rect& w, int x, int y) {
    const int minW = S().min_w - 2 * kFrameSide, minH = S().min_h - 2 * FrameV();
    Rect r = w;
    const int d = S().drag;
    if (d == 1 || d == 6 || d == 8) r.right = std::max(x, r.left + minW);
    if (d == 2 || d == 5 || d == 7) r.left = std::min(Down4(x), r.right - minW);
    if (d == 3 || d == 7 || d == 8) r.bottom = std::max(y, r.top + minH);
    if (d == 4 || d == 5 || d == 6) r.top = std::min(y, r.bottom - minH);
    return r;
}

// The frame put back round a video rectangle.
Rect Framed(const Rect& video) {
    return Rect{video.left - kFrameSide, video.top - FrameV(), video.right + kFrameSide, video.bottom + FrameV()};
}

void ResizeStep(HWND dlg, int x, int y) {
    const Rect w = WindowRect(dlg);
    const Rect r = Resized(w, x, y);
    const bool moved = std::abs(r.left - w.left) > kResizeStep || std::abs(r.right - w.right) > kResizeStep ||
                       std::abs(r.top - w.top) > kResizeStep || std::abs(r.bottom - w.bottom) > kResizeStep;
    if (!moved) return;
    if (r.right - r.left + 2 * kFrameSide < S().min_w || r.bottom - r.top + 2 * FrameV() < S().min_h) return;
    MoveTo(dlg, r, true);
    gui_play_small_layout(dlg, 0);
    Uncovered(w);
}

// The screen a released player is kept on, in UI coordinates: the small
// screen lays out 704 x 480 pixels whatever size its output is drawn at.
void ReleaseScreen(int* w, int* h) {
    const bool cvbs = IsCvbsOutput(g_CurOutput) != 0;
    *w = cvbs ? 704 : 1920;
    *h = cvbs ? 480 : 1080;
}

// The frame back round the video rectangle after a drag: never below the
// opening size, never above the output's UI size, and the whole window on
// the screen, flush with an edge it was dragged past.
void PutFrameBack(HWND dlg, const Rect& video, const Rect& old) {
    int sw, sh, uiW = 0, uiH = 0;
    ReleaseScreen(&sw, &sh);
    GetCurResWandH(g_CurOutput, &uiW, &uiH);
    uiW = uiW > 0 ? std::min(uiW, sw) : sw;
    uiH = uiH > 0 ? std::min(uiH, sh) : sh;
    Rect framed = Framed(video);
    if (framed.right - framed.left < S().min_w) framed.right = framed.left + S().min_w;
    if (framed.bottom - framed.top < S().min_h) framed.bottom = framed.top + S().min_h;
    if (framed.right - framed.left > uiW) framed.right = framed.left + uiW;
    if (framed.bottom - framed.top > uiH) framed.bottom = framed.top + uiH;
    gui_play_small_move_clamp(&framed, sw, sh);
    const int fx = Down4(framed.left), fy = Down4(framed.top);
    MoveTo(dlg, Rect{fx, fy, fx + framed.right - framed.left, fy + framed.bottom - framed.top}, true);
    Uncovered(old);
    S().frame_hidden = 0;
    gui_play_small_layout(dlg, 1);
}

// The end of a resize: the final rectangle when it keeps the opening size.
void ResizeEnd(HWND dlg, int x, int y) {
    const Rect w = WindowRect(dlg);
    Rect video = Resized(w, x, y);
    if (video.right - video.left < S().min_w - 2 * kFrameSide || video.bottom - video.top < S().min_h - 2 * FrameV())
        video = w;
    PutFrameBack(dlg, video, w);
}

}  // namespace

void gui_play_small_first_start(HWND dlg) {
    int type = 0;
    switch (S().kind) {
    case PLAY_SMALL_FILE: {
        g_result_current_item = S().item;
        FileRecord found{};
        gui_filemanage_get_file_record(&found);
        std::memcpy(g_fileRecord, &found, sizeof g_fileRecord);
        type = PLAY_TYPE_SMALL_FILE;
        break;
    }
    case PLAY_SMALL_OBJECT: type = PLAY_TYPE_SMALL_OBJECT; break;
    case PLAY_SMALL_LOG:
    case PLAY_SMALL_PATH:
        type = S().kind == PLAY_SMALL_LOG ? PLAY_TYPE_SMALL_LOG : PLAY_TYPE_SMALL_PATH;
        gui_ctrl_show(dlg, PLAYSMALL_PREV, false);
        gui_ctrl_show(dlg, PLAYSMALL_NEXT, false);
        break;
    case PLAY_SMALL_MOMENT:
        gui_ctrl_show(dlg, PLAYSMALL_EXPORT, true);
        type = PLAY_TYPE_SMALL_MOMENT;
        break;
    default: break;
    }
    g_play_mode = PLAY_MODE_SMALL;
    gui_play_small_start(dlg, type, g_MainOutput);
    ChannelCaption(dlg);
    ResetTime(dlg);
}

void gui_play_small_prev(HWND dlg) { OnPrevNext(dlg, -1); }

void gui_play_small_next(HWND dlg) { OnPrevNext(dlg, 1); }

void gui_play_small_on_progress(HWND dlg, int s) {
    const int total = S().total;
    if (total < 1 || total < s || s < 0) return;
    int p = s * 100 / total;
    const bool end = s >= total || p == 100;
    if (end) {
        if (S().last_percent == 100) return;
        p = 100;
    }
    ShowTime(dlg, s, total);
    gui_ctrl_send(dlg, PLAYSMALL_TRACKBAR, TRACKBAR_SETPOS, static_cast<WPARAM>(p), 0);
    S().last_percent = p;
    if (s >= total && S().kind == PLAY_SMALL_FILE && gui_ctrl_checked(dlg, PLAYSMALL_AUTO) && StepItem(dlg, 1)) {
        ChannelCaption(dlg);
        ResetTime(dlg);
    }
}

void gui_play_small_on_trackbar(HWND dlg, int code) {
    // Seeking is not offered: the position is read and nothing follows.
    if (code == TRACKBAR_N_RELEASED || code == TRACKBAR_N_DRAGGED || code == TRACKBAR_N_STEPPED) {
        (void)gui_ctrl_send(dlg, PLAYSMALL_TRACKBAR, TRACKBAR_GETPOS, 0, 0);
    }
}

bool gui_play_small_on_press(HWND dlg) {
    const Point at = CursorAt();
    S().press_x = at.x;
    S().press_y = at.y;
    if (S().kind == PLAY_SMALL_LOG || S().kind == PLAY_SMALL_PATH) return false;
    const int drag = HitTest(dlg, at.x, at.y);
    if (!drag) return false;
    S().drag = drag;
    S().frame_hidden = 1;
    SetCursorEx(GetSystemCursor(CursorOf(drag)), FALSE);
    // The pointer stays with the player until the release, also when it
    // leaves the reduced window.
    mg_SetCapture(dlg);
    ShowControls(dlg, false);
    mg_InvalidateRect(dlg, nullptr, TRUE);
    const Rect w = WindowRect(dlg);
    const int fv = FrameV();
    const Rect video{Down4(w.left + kFrameSide), Down4(w.top + fv), 0, 0};
    MoveTo(dlg, Rect{video.left, video.top, video.left + Down4(w.right - w.left - 2 * kFrameSide),
                     video.top + Down4(w.bottom - w.top - 2 * fv)},
           true);
    return true;
}

void gui_play_small_move_apply(HWND dlg, int x, int y) {
    const Rect w = WindowRect(dlg);
    const int dx = x - S().press_x, dy = y - S().press_y;
    if (dx < kMoveStep && dx > -kMoveStep && dy < kMoveStep && dy > -kMoveStep) return;
    Rect r{w.left + dx, w.top + dy, w.right + dx, w.bottom + dy};
    int sw, sh;
    ScreenExtent(&sw, &sh);
    gui_play_small_move_clamp(&r, sw, sh);
    S().move_rect = r;
    const int nx = Down4(r.left), ny = Down4(r.top);
    MoveTo(dlg, Rect{nx, ny, nx + (w.right - w.left), ny + (w.bottom - w.top)}, true);
    Uncovered(w);
    S().press_x += nx - w.left;
    S().press_y += ny - w.top;
}

void gui_play_small_move_end(HWND dlg, int x, int y) {
    const Rect w = WindowRect(dlg);
    const int dx = x - S().press_x, dy = y - S().press_y;
    PutFrameBack(dlg, Rect{w.left + dx, w.top + dy, w.right + dx, w.bottom + dy}, w);
}

bool gui_play_small_on_move(HWND dlg) {
    g_mouse_drag_flag = 0;
    if (S().kind == PLAY_SMALL_LOG || S().kind == PLAY_SMALL_PATH) return false;
    const Point at = CursorAt();
    const int drag = S().drag;
    if (drag == 0) {
        const int hit = HitTest(dlg, at.x, at.y);
        // Only the borders change the pointer's shape before a press; over
        // the rest the move is the controls' (a button lit, a slider hovered).
        SetCursorEx(GetSystemCursor(hit == 9 ? 0 : CursorOf(hit)), FALSE);
        return hit != 0 && hit != 9;
    }
    if (drag == 9)
        gui_play_small_move_apply(dlg, at.x, at.y);
    else
        ResizeStep(dlg, at.x, at.y);
    return true;
}

bool gui_play_small_on_release(HWND dlg) {
    if (S().kind == PLAY_SMALL_LOG || S().kind == PLAY_SMALL_PATH) return false;
    const int drag = S().drag;
    if (drag == 0) return false;
    const Point at = CursorAt();
    if (drag == 9)
        gui_play_small_move_end(dlg, at.x, at.y);
    else
        ResizeEnd(dlg, at.x, at.y);
    S().drag = 0;
    mg_ReleaseCapture();
    SetCursorEx(GetSystemCursor(0), FALSE);
    ShowControls(dlg, true);
    mg_InvalidateRect(dlg, nullptr, TRUE);
    return true;
}

void gui_play_small_toggle_full(HWND dlg) {
    if (!S().full) {
        S().saved = WindowRect(dlg);
        // The full-screen window's size; the screen's when it is not open.
        Rect all{};
        if (gui_window_valid(g_allwin_hwnd)) {
            mg_GetWindowRect(g_allwin_hwnd, &all);
        } else {
            ScreenExtent(&all.right, &all.bottom);
        }
        MoveTo(dlg, Rect{0, 0, all.right - all.left, all.bottom - all.top}, true);
        gui_play_small_layout(dlg, 1);
        S().full = 1;
        return;
    }
    MoveTo(dlg, S().saved, true);
    gui_play_small_layout(dlg, 1);
    S().full = 0;
    if (gui_window_valid(g_allwin_hwnd)) mg_InvalidateRect(g_allwin_hwnd, nullptr, FALSE);
}

// While dragging the reduced window is all video; else the frame is black
// round the video rectangle.
void gui_play_small_paint_bk(HWND dlg, HDC hdc, const Rect* rect) {
    const EraseDC erase(dlg, hdc, rect);
    if (!erase.hdc()) return;
    SetBrushColor(erase.hdc(), S().drag != 0 ? gui_look_pixel(COLOR_VIDEO_KEY) : gui_look_pixel(COLOR_PLAYER_FRAME));
    FillBox(erase.hdc(), 0, 0, erase.client().right, erase.client().bottom);
    if (S().drag != 0) return;
    Rect v{};
    gui_play_small_video_rect(dlg, &v);
    SetBrushColor(erase.hdc(), gui_look_pixel(COLOR_VIDEO_KEY));
    FillBox(erase.hdc(), Down4(v.left), Down4(v.top), Down4(v.right - v.left), Down4(v.bottom - v.top));
}

// Nothing of its own over the background and the controls.
void gui_play_small_on_paint(HWND, HDC) {}

// Before the kit makes the controls: the state, the preview window and its
// video-area flag.
void gui_play_small_on_init(HWND dlg) {
    PlaySmallState& s = S();
    s.press_x = s.press_y = 0;
    s.move_rect = Rect{};
    s.last_percent = 0;
    s.frame_hidden = 0;
    s.drag = 0;
    s.full = 0;
    s.play_state = PLAY_STATE_SMALL_IDLE;
    s.handle = 0;
    if (!g_device_ability || !(g_device_ability->gui_flags & kOwnVideoArea)) SetPreviewVideoArea(0);
    SetPreviewVideoWindow(dlg, 1);
}

// Before the kit ends the dialog (and gives the modal level back).
void gui_play_small_on_close(HWND dlg) {
    Stop();
    SetPreviewVideoWindow(HWND_INVALID, 0);
    if (mg_GetCapture() == dlg) mg_ReleaseCapture();
}

void gui_play_small_video_rect(HWND dlg, Rect* rect) {
    if (!rect) return;
    Rect w{};
    mg_GetWindowRect(dlg, &w);
    const int width = w.right - w.left, height = w.bottom - w.top;
    if (S().margin <= 0) {
        *rect = Rect{0, 0, width, height};
        return;
    }
    *rect = Rect{kFrameSide, FrameV(), width - kFrameSide, height - FrameV()};
}

void gui_play_small_move_clamp(Rect* r, int width, int height) {
    const int w = r->right - r->left, h = r->bottom - r->top;
    if (r->right > width) r->left = width - w;
    if (r->bottom > height) r->top = height - h;
    if (r->left < 0) r->left = 0;
    if (r->top < 0) r->top = 0;
    r->right = r->left + w;
    r->bottom = r->top + h;
}

namespace {

void OnExport(HWND dlg, int) {
    if (S().kind == PLAY_SMALL_MOMENT && !gui_playback_export_dir_ready()) gui_exportpathset_open(dlg);
}
void OnPrev(HWND dlg, int) { gui_play_small_prev(dlg); }
void OnNext(HWND dlg, int) { gui_play_small_next(dlg); }
void OnFull(HWND dlg, int) { gui_play_small_toggle_full(dlg); }
LRESULT OnTrackbar(HWND dlg, const SheetCmd& cmd) {
    gui_play_small_on_trackbar(dlg, cmd.code);
    return 0;
}

const SheetCommand kCommands[] = {
    {PLAYSMALL_EXPORT, BUTTON_N_CLICKED, OnExport},
    {PLAYSMALL_CLOSE, BUTTON_N_CLICKED, gui_sheet_close},
    {PLAYSMALL_PREV, NOTIFY_ANY, OnPrev},
    {PLAYSMALL_NEXT, NOTIFY_ANY, OnNext},
    {PLAYSMALL_FULL, BUTTON_N_CLICKED, OnFull},
    {PLAYSMALL_TRACKBAR, NOTIFY_ANY, OnTrackbar},
};

void BeforeRows(HWND dlg, LPARAM) { gui_play_small_on_init(dlg); }

LRESULT OnProgress(HWND dlg, WPARAM wParam, LPARAM) {
    gui_play_small_on_progress(dlg, static_cast<int>(wParam));
    return 0;
}

// The pointer on the title band or the frame moves or sizes the player;
// elsewhere it is the controls': the dialog's own routing hands it to the
// control under it (the player's buttons and slider take their clicks).
template <UINT message, bool (*own)(HWND)>
LRESULT OnPointer(HWND dlg, WPARAM wParam, LPARAM lParam) {
    if (own(dlg)) return 0;
    return DefaultDialogProc(dlg, message, wParam, lParam);
}

const SheetMessage kMessages[] = {
    {MSG_PLAY_PROGRESS, OnProgress},
    {MSG_LBUTTONDOWN, OnPointer<MSG_LBUTTONDOWN, gui_play_small_on_press>},
    {MSG_NCLBUTTONDOWN, OnPointer<MSG_NCLBUTTONDOWN, gui_play_small_on_press>},
    {MSG_LBUTTONUP, OnPointer<MSG_LBUTTONUP, gui_play_small_on_release>},
    {MSG_NCLBUTTONUP, OnPointer<MSG_NCLBUTTONUP, gui_play_small_on_release>},
    {MSG_MOUSEMOVE, OnPointer<MSG_MOUSEMOVE, gui_play_small_on_move>},
    {MSG_NCMOUSEMOVE, OnPointer<MSG_NCMOUSEMOVE, gui_play_small_on_move>},
};

// No key but Esc, which closes through the default dialog procedure, and
// Space, which the control with the keys answers (it turns "Auto Next"
// over as a click does), acts.
int AskKey(HWND, int key) {
    return static_cast<WPARAM>(key) == kScanEscape || static_cast<WPARAM>(key) == kScanSpace ? 1 : 0;
}
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, AskKey}};

const SheetDef kSheet = SheetDef(K::win_play_small_margin, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_SHEET, EX_NONE)
                            .bitmaps(kPictureKeys, g_bitmaps)
                            .commands(kCommands)
                            .before_rows(BeforeRows)
                            .messages(kMessages)
                            .ignores(IGNORE_CAPTION_DOUBLE_CLICK)
                            .create_controls(gui_play_small_create_controls)
                            .on_init(gui_play_small_first_start)
                            .on_close(gui_play_small_on_close)
                            .keys(kKeys)
                            .on_erase(gui_play_small_paint_bk)
                            .on_paint(gui_play_small_on_paint);

}  // namespace

int gui_play_small_open(HWND owner, int kind, intptr_t word, int item) {
    PlaySmallState& s = S();
    s = PlaySmallState{};
    s.kind = kind;
    s.word = word;
    s.item = item;
    s.title = 1;
    s.total = -1;
    s.play_state = PLAY_STATE_SMALL_IDLE;
    int videoW = 232, videoH = 192;
    if (g_CurOutput == 2 || g_CurOutput == 3) videoW = 640, videoH = 360;
    int uiW = 0, uiH = 0;
    GetCurResWandH(g_CurOutput, &uiW, &uiH);
    ScreenSize extent{};
    GetScreenExtentEx(g_CurOutput, &extent);
    if (uiW > 0 && uiH > 0) {
        videoW = videoW * extent.cx / uiW;
        videoH = videoH * extent.cy / uiH;
    }
    // The window is the video area with its frame, centred; without the
    // margin key it stays empty.
    Rect where{};
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo(kSection, K::win_play_small_margin.name, &info)) {
        s.margin = info->h;
        const int w = videoW + 2 * kFrameSide;
        const int h = videoH + 2 * (s.margin + s.title);
        const bool cvbs = IsCvbsOutput(g_CurOutput) != 0;
        where.left = ((cvbs ? 704 : 1920) - w) / 2;
        where.top = ((cvbs ? 480 : 1080) - h) / 2;
        where.right = where.left + w;
        where.bottom = where.top + h;
    }
    s.min_w = where.right - where.left;
    s.min_h = where.bottom - where.top;
    return gui_sheet_open_in(kSheet, gui_play_small_proc, owner, where);
}

LRESULT gui_play_small_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}
