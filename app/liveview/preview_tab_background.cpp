#include "app/liveview/preview_tab_background.h"

#include "app/frame/draw_helpers.h"
#include "app/frame/sheet_widgets.h"
#include "dc.h"
#include "gal.h"
#include "window_attributes.h"

void gui_preview_tab_paint_bk(HWND tab, HDC hdc, const Rect* rect, const char* section, const char* barKey,
                              const Bitmap* skin) {
    gui_fill_client(hdc, rect, tab, SysPixelIndex[0]);
    if (!skin || !skin->bmBits) return;
    int x = 0, w = 0;
    gui_res_rect(section, barKey, &x, nullptr, &w, nullptr);
    Rect client{};
    mg_GetClientRect(tab, &client);
    if (x + w > client.right) x = x - w + 32;
    const bool own = !hdc;
    if (own) hdc = GetClientDC(tab);
    if (!hdc) return;
    // A DC of our own paints only the area asked for.
    if (own && rect) IncludeClipRect(hdc, rect);
    const int h = static_cast<int>(skin->bmHeight);
    FillBoxWithBitampCombineEx(hdc, x, client.bottom - h, w, h, skin, TRUE, TRUE, FALSE, 0);
    if (own) mg_ReleaseDC(hdc);
}
