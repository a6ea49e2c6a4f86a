// The camera information tab.
#include "app/liveview/preview_caminfostab.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/liveview/layout_keys.h"
#include "dialog.h"
#include "app/liveview/preview_page.h"
#include "app/liveview/preview_tab_background.h"
#include "app_services.h"
#include "backend/sc_interface.h"
#include "message.h"
#include "paint.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "resource.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Shows four facts about a video stream as pairs of static controls laid over a skin picture.
// CreateControls places the controls and fills them at once, and OnTimer repeats the fill through
// gui_preview_caminfo_refresh while the parent sheet is visible. Each fill copies fields out of
// one raw record and writes them as text. The bit rate is the growth of a byte counter since the
// fill before, so g_caminfo_last_bytes carries state from one fill to the next.
HWND g_caminfo_tab_page = HWND_INVALID;
int64_t g_caminfo_last_bytes;

namespace {

using K = layout::preview_caminfostab;

// Ids run from here in the order of kRows, so CreateControls can pair control kFirst + i with
// kRows[i]. A row moved in the table without its id would get another row's rectangle.
constexpr int kFirst = 4096;
constexpr int kLanguagePliso = 2;  // the language that names the smart codecs its own way

const SheetPicture kPictureKeys[] = {K::prevcaminfostab_bk_bmp};
Bitmap g_pictures[1];

// A title and its value per row.
const SheetCtrl kRows[] = {
    {K::prevcaminfostab_framerate_title, kFirst, "static", ST_TEXT_ON_VIDEO, EX_TRANSPARENT},
    {K::prevcaminfostab_framerate, CAMINFOTAB_FRAMERATE, "static", ST_TEXT_ON_VIDEO, EX_TRANSPARENT},
    {K::prevcaminfostab_bitrate_title, kFirst + 2, "static", ST_TEXT_ON_VIDEO, EX_TRANSPARENT},
    {K::prevcaminfostab_bitrate, CAMINFOTAB_BITRATE, "static", ST_TEXT_ON_VIDEO, EX_TRANSPARENT},
    {K::prevcaminfostab_resolution_title, kFirst + 4, "static", ST_TEXT_ON_VIDEO, EX_TRANSPARENT},
    {K::prevcaminfostab_resolution, CAMINFOTAB_RESOLUTION, "static", ST_TEXT_ON_VIDEO, EX_TRANSPARENT},
    {K::prevcaminfostab_encodetype_title, kFirst + 6, "static", ST_TEXT_ON_VIDEO, EX_TRANSPARENT},
    {K::prevcaminfostab_encodetype, CAMINFOTAB_ENCODETYPE, "static", ST_TEXT_ON_VIDEO, EX_TRANSPARENT},
};

// Looked up by number, so the order is free; a number not listed, such as 5, shows as N/A.
const OptionRow kCodecs[] = {
    {"H.264", 2}, {"MPEG4", 3}, {"MJPEG", 4}, {"H.264+", 11}, {"SVAC", 9}, {"H.265", 10}, {"H.265+", 12},
};

// Offsets of the stream information record.
constexpr size_t kFrameRate = 64, kWidth = 68, kHeight = 72, kCodec = 76, kBytes = 88;

// Copies the bytes out instead of casting the pointer, so an offset needs no alignment for T.
// Nothing checks the range: offset + sizeof(T) has to stay inside info.data.
template <class T>
T Field(const StreamInfo& info, size_t offset) {
    T value;
    std::memcpy(&value, info.data + offset, sizeof value);
    return value;
}

void SetText(HWND tab, int id, const char* text) {
    gui_ctrl_send(tab, id, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// The rows stand over the skin on the tab's bottom edge, from the skin
// bar's x; a title and its value share a row.
void CreateControls(HWND tab) {
    g_caminfo_tab_page = tab;
    int barX = 0;
    gui_res_rect(K::SECTION, K::prevcaminfostab_bkbar.name, &barX, nullptr, nullptr, nullptr);
    Rect client{};
    mg_GetClientRect(tab, &client);
    // Uses the skin's height, so the picture has to be loaded by now. A client 200 high and a skin
    // 90 high put the first row at 112.
    const int top = client.bottom - static_cast<int>(g_pictures[0].bmHeight) + 2;
    for (int i = 0; i < 8; i++) {
        const HWND control = gui_sheet_ctrl(tab, kFirst + i);
        int x = 0, w = 0, h = 0;
        if (!gui_window_valid(control) || !gui_res_rect(K::SECTION, kRows[i].key.name, &x, nullptr, &w, &h)) continue;
        // i / 2 gives a title and its value the same row: controls 4 and 5 both land two heights
        // below top.
        mg_MoveWindow(control, barX + x, top + (i / 2) * h, w, h, FALSE);
    }
    gui_preview_caminfo_refresh(tab);
}

// Once a second, while the tab is up.
void OnTimer(HWND tab, int) {
    const HWND sheet = mg_GetParent(tab);
    if (gui_window_valid(sheet) && mg_IsWindowVisible(sheet)) gui_preview_caminfo_refresh(tab);
}

void OnRelease(HWND tab) {
    // If the global holds another tab by now, that handle stays.
    if (g_caminfo_tab_page == tab) g_caminfo_tab_page = HWND_INVALID;
}

void OnErase(HWND tab, HDC hdc, const Rect* rect) {
    gui_preview_tab_paint_bk(tab, hdc, rect, K::SECTION, K::prevcaminfostab_bkbar.name, &g_pictures[0]);
}

const SheetTimer kTimers[] = {{CAMINFOTAB_TIMER, CAMINFOTAB_TIMER_TICKS, OnTimer}};

const SheetDef kSheet = SheetDef(layout::previewwin::prevwin_tab_caminfos, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .timers(kTimers)
                            .create_controls(CreateControls)
                            .on_release(OnRelease)
                            .on_erase(OnErase);

}  // namespace

LRESULT gui_preview_caminfostab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

void gui_preview_caminfo_refresh(HWND tab) {
    if (!gui_window_valid(tab)) return;
    StreamInfo info{};
    if (g_cambar_window <= 0 || sc_get_stream_info(&info) != 0) {
        // Forgetting the count makes the first good reading after a gap show 0Kbps rather than the
        // growth over the whole gap.
        g_caminfo_last_bytes = 0;
        for (int id : {CAMINFOTAB_FRAMERATE, CAMINFOTAB_BITRATE, CAMINFOTAB_RESOLUTION, CAMINFOTAB_ENCODETYPE})
            SetText(tab, id, "N/A");
        return;
    }
    char text[64];
    const uint32_t rate = Field<uint32_t>(info, kFrameRate);
    // 25 prints as 25fps; 0x0002001E has 30 in its low byte and 2 in its high half and prints as
    // 30/2fps.
    if (rate < 0x10000)
        std::snprintf(text, sizeof text, "%dfps", static_cast<int>(rate));
    else  // a fraction: the low byte over the high half
        std::snprintf(text, sizeof text, "%d/%dfps", static_cast<int>(rate & 0xFF), static_cast<int>(rate >> 16));
    SetText(tab, CAMINFOTAB_FRAMERATE, text);

    const int64_t bytes = static_cast<int64_t>(Field<uint64_t>(info, kBytes));
    int64_t kbps = 0;
    // The growth counts as one second's, the timer's pace: 256000 more bytes give 256000 * 8 /
    // 1024 = 2000. A first reading, or a counter that did not grow, gives 0.
    if (g_caminfo_last_bytes != 0 && bytes > g_caminfo_last_bytes) kbps = (bytes - g_caminfo_last_bytes) * 8 / 1024;
    g_caminfo_last_bytes = bytes;
    std::snprintf(text, sizeof text, "%" PRId64 "Kbps", kbps);
    SetText(tab, CAMINFOTAB_BITRATE, text);

    std::snprintf(text, sizeof text, "%dx%d", Field<int32_t>(info, kWidth), Field<int32_t>(info, kHeight));
    SetText(tab, CAMINFOTAB_RESOLUTION, text);

    const int codec = Field<int32_t>(info, kCodec);
    // Tested before the table, which also holds 11 and 12 and would give them their H.264+ and
    // H.265+ names.
    if (g_vout_cfg.language == kLanguagePliso && (codec == 11 || codec == 12))
        std::snprintf(text, sizeof text, "%s", codec == 11 ? "Pliso264" : "Pliso265");
    else if (gui_option_text(kCodecs, sizeof kCodecs / sizeof kCodecs[0], codec, text, sizeof text) != 0)
        std::snprintf(text, sizeof text, "N/A");
    SetText(tab, CAMINFOTAB_ENCODETYPE, text);
}
