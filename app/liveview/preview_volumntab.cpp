// The volume tab. Setting a channel's volume is not a request this device
// takes: the slider only reports where it stands.
#include "app/liveview/preview_volumntab.h"

#include "app/frame/draw_helpers.h"
#include "bitmap.h"
#include "dc.h"
#include "gal.h"
#include "dialog.h"
#include "message.h"
#include "paint.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "resource.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr const char* kSection = "preview_volumntab";
constexpr DWORD kTrackStyle = 0x48000003u;  // vertical, notifies
constexpr DWORD kTrackExStyle = 0x20u;

Bitmap g_trackBackground;

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

void OnCreate(HWND tab) {
    GetResBitmap(kSection, "prevvolumntab_track_bk_bmp", &g_trackBackground);
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(kSection, "prevvolumntab_trackbar", &info)) return;
    Rect client{};
    mg_GetClientRect(tab, &client);
    const HWND track = mg_CreateWindowEx("trackbar", "", kTrackStyle, kTrackExStyle, VOLUMNTAB_TRACKBAR, info->x,
                                         info->y, info->w, client.bottom, tab, 0);
    if (Valid(track)) mg_SendMessage(track, TRACKBAR_SETRANGE, VOLUMNTAB_MIN, VOLUMNTAB_MAX);
}

void OnErase(HWND tab, HDC hdc, const Rect* rect) {
    const EraseDC erase(tab, hdc, rect);
    if (!erase.hdc()) return;
    SetBrushColor(erase.hdc(), SysPixelIndex[0]);
    FillBox(erase.hdc(), 0, 0, erase.client().right, erase.client().bottom);
    CtrlResInfo* info = nullptr;
    if (!g_trackBackground.bmBits || !GetCtrlResInfo(kSection, "prevvolumntab_trackbar", &info)) return;
    FillBoxWithBitampCombineEx(erase.hdc(), info->x, info->y, info->w, erase.client().bottom, &g_trackBackground, TRUE,
                               TRUE, TRUE, 0);
}

}  // namespace

LRESULT gui_preview_volumntab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        OnCreate(page);
        break;
    case MSG_ERASEBKGND:
        OnErase(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_SHOWPAGE:
        return 0;
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
        // Where the channel's volume request belongs.
        if (id == VOLUMNTAB_TRACKBAR && (code == TRACKBAR_N_RELEASED || code == TRACKBAR_N_STEPPED))
            mg_SendMessage(mg_GetDlgItem(page, VOLUMNTAB_TRACKBAR), TRACKBAR_GETPOS, 0, 0);
        break;
    }
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
