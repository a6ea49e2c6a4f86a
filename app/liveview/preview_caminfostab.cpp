// The camera information tab.
#include "app/liveview/preview_caminfostab.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/frame/sheet_widgets.h"
#include "app/frame/value_formats.h"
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

HWND g_caminfo_tab_page = HWND_INVALID;
int64_t g_caminfo_last_bytes;

namespace {

constexpr const char* kSection = "preview_caminfostab";
constexpr DWORD kStaticStyle = 0x4800E000u;
constexpr DWORD kStaticExStyle = 0x20u;
constexpr int kFirst = 4096;
constexpr int kLanguagePliso = 2;  // the language that names the smart codecs its own way
constexpr const char* kKeys[] = {
    "prevcaminfostab_framerate_title",  "prevcaminfostab_framerate",  "prevcaminfostab_bitrate_title",
    "prevcaminfostab_bitrate",          "prevcaminfostab_resolution_title", "prevcaminfostab_resolution",
    "prevcaminfostab_encodetype_title", "prevcaminfostab_encodetype",
};

const OptionRow kCodecs[] = {
    {"H.264", 2}, {"MPEG4", 3}, {"MJPEG", 4}, {"H.264+", 11}, {"SVAC", 9}, {"H.265", 10}, {"H.265+", 12},
};

// Offsets of the stream information record.
constexpr size_t kFrameRate = 64, kWidth = 68, kHeight = 72, kCodec = 76, kBytes = 88;

Bitmap g_background;

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

template <class T>
T Field(const StreamInfo& info, size_t offset) {
    T value;
    std::memcpy(&value, info.data + offset, sizeof value);
    return value;
}

void SetText(HWND tab, int id, const char* text) {
    const HWND control = mg_GetDlgItem(tab, id);
    if (Valid(control)) mg_SendMessage(control, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void OnCreate(HWND tab) {
    g_caminfo_tab_page = tab;
    GetResBitmap(kSection, "prevcaminfostab_bk_bmp", &g_background);
    int barX = 0;
    gui_res_rect(kSection, "prevcaminfostab_bkbar", &barX, nullptr, nullptr, nullptr);
    Rect client{};
    mg_GetClientRect(tab, &client);
    const int top = client.bottom - static_cast<int>(g_background.bmHeight) + 2;
    for (int i = 0; i < 8; i++) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(kSection, kKeys[i], &info)) continue;
        // A title and its value share a row.
        mg_CreateWindowEx("static", info->caption ? info->caption : "", kStaticStyle, kStaticExStyle, kFirst + i,
                          barX + info->x, top + (i / 2) * info->h, info->w, info->h, tab, 0);
    }
    gui_preview_caminfo_refresh(tab);
    if (IsTimerInstalled(tab, CAMINFOTAB_TIMER))
        ResetTimer(tab, CAMINFOTAB_TIMER, CAMINFOTAB_TIMER_TICKS);
    else
        mg_SetTimer(tab, CAMINFOTAB_TIMER, CAMINFOTAB_TIMER_TICKS);
}

}  // namespace

LRESULT gui_preview_caminfostab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_ERASEBKGND:
        gui_preview_tab_paint_bk(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam),
                                 kSection, "prevcaminfostab_bkbar", &g_background);
        return 0;
    case MSG_INITPAGE:
        OnCreate(page);
        break;
    case MSG_TIMER:
        if (wParam == CAMINFOTAB_TIMER) {
            // Only while the tab is up.
            const HWND sheet = mg_GetParent(page);
            if (Valid(sheet) && mg_IsWindowVisible(sheet)) gui_preview_caminfo_refresh(page);
            return 0;
        }
        break;
    case MSG_DESTROY:
        mg_KillTimer(page, CAMINFOTAB_TIMER);
        if (g_caminfo_tab_page == page) g_caminfo_tab_page = HWND_INVALID;
        break;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

void gui_preview_caminfo_refresh(HWND tab) {
    if (!Valid(tab)) return;
    StreamInfo info{};
    if (g_cambar_window <= 0 || sc_get_stream_info(&info) != 0) {
        g_caminfo_last_bytes = 0;
        for (int id : {CAMINFOTAB_FRAMERATE, CAMINFOTAB_BITRATE, CAMINFOTAB_RESOLUTION, CAMINFOTAB_ENCODETYPE})
            SetText(tab, id, "N/A");
        return;
    }
    char text[64];
    const uint32_t rate = Field<uint32_t>(info, kFrameRate);
    if (rate < 0x10000)
        std::snprintf(text, sizeof text, "%dfps", static_cast<int>(rate));
    else  // a fraction: the low byte over the high half
        std::snprintf(text, sizeof text, "%d/%dfps", static_cast<int>(rate & 0xFF), static_cast<int>(rate >> 16));
    SetText(tab, CAMINFOTAB_FRAMERATE, text);

    const int64_t bytes = static_cast<int64_t>(Field<uint64_t>(info, kBytes));
    int64_t kbps = 0;
    if (g_caminfo_last_bytes != 0 && bytes > g_caminfo_last_bytes) kbps = (bytes - g_caminfo_last_bytes) * 8 / 1024;
    g_caminfo_last_bytes = bytes;
    std::snprintf(text, sizeof text, "%" PRId64 "Kbps", kbps);
    SetText(tab, CAMINFOTAB_BITRATE, text);

    std::snprintf(text, sizeof text, "%dx%d", Field<int32_t>(info, kWidth), Field<int32_t>(info, kHeight));
    SetText(tab, CAMINFOTAB_RESOLUTION, text);

    const int codec = Field<int32_t>(info, kCodec);
    if (g_vout_cfg.language == kLanguagePliso && (codec == 11 || codec == 12))
        std::snprintf(text, sizeof text, "%s", codec == 11 ? "Pliso264" : "Pliso265");
    else if (gui_option_text(kCodecs, sizeof kCodecs / sizeof kCodecs[0], codec, text, sizeof text) != 0)
        std::snprintf(text, sizeof text, "N/A");
    SetText(tab, CAMINFOTAB_ENCODETYPE, text);
}
