// The volume tab. Setting a channel's volume is not a request this device
// takes: the slider only reports where it stands.
#include "app/liveview/preview_volumntab.h"

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
#include "dc.h"
#include "message.h"
#include "trackbar.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::preview_volumntab;

const SheetPicture kPictureKeys[] = {K::prevvolumntab_track_bk_bmp};
Bitmap g_pictures[1];

const SheetCtrl kRows[] = {
    {K::prevvolumntab_trackbar, VOLUMNTAB_TRACKBAR, "trackbar", ST_SLIDER_VERTICAL, EX_TRANSPARENT, LOOK_PLAIN, {},
     {VOLUMNTAB_MIN, VOLUMNTAB_MAX}},
};

// The slider runs the tab's whole height.
void CreateControls(HWND tab) {
    const HWND track = gui_sheet_ctrl(tab, VOLUMNTAB_TRACKBAR);
    if (!gui_window_valid(track)) return;
    Rect client{}, r{};
    mg_GetClientRect(tab, &client);
    mg_GetWindowRect(track, &r);
    mg_MoveWindow(track, r.left, r.top, r.right - r.left, client.bottom, FALSE);
}

// The key pixel, then the slider's groove from its top over the tab's height.
void OnErase(HWND tab, HDC hdc, const Rect* rect) {
    const EraseDC erase(tab, hdc, rect);
    if (!erase.hdc()) return;
    SetBrushColor(erase.hdc(), gui_look_pixel(COLOR_VIDEO_KEY));
    FillBox(erase.hdc(), 0, 0, erase.client().right, erase.client().bottom);
    int x = 0, y = 0, w = 0;
    if (!g_pictures[0].bmBits || !gui_res_rect(K::SECTION, K::prevvolumntab_trackbar.name, &x, &y, &w, nullptr)) return;
    FillBoxWithBitampCombineEx(erase.hdc(), x, y, w, erase.client().bottom, &g_pictures[0], TRUE, TRUE, TRUE, 0);
}

// Where the channel's volume request belongs.
void OnMoved(HWND tab, int id) { gui_ctrl_send(tab, id, TRACKBAR_GETPOS, 0, 0); }

const SheetCommand kCommands[] = {
    {VOLUMNTAB_TRACKBAR, TRACKBAR_N_RELEASED, OnMoved},
    {VOLUMNTAB_TRACKBAR, TRACKBAR_N_STEPPED, OnMoved},
};

const SheetDef kSheet = SheetDef(layout::previewwin::prevwin_tab_volumn, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(CreateControls)
                            .on_erase(OnErase);

}  // namespace

LRESULT gui_preview_volumntab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
