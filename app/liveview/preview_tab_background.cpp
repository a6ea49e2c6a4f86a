/*
 * Paints a tab's background in two layers, the key pixel over the whole client area and then the
 * bar skin on top, both through one EraseDC.
 */
#include "app/liveview/preview_tab_background.h"

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "dc.h"
#include "gal.h"
#include "window_attributes.h"

void gui_preview_tab_paint_bk(HWND tab, HDC hdc, const Rect* rect, const char* section, const char* barKey,
                              const Bitmap* skin) {
    const EraseDC erase(tab, hdc, rect);
    if (!erase.hdc()) return;
    SetBrushColor(erase.hdc(), gui_look_pixel(COLOR_VIDEO_KEY));
    FillBox(erase.hdc(), 0, 0, erase.client().right, erase.client().bottom);
    if (!skin || !skin->bmBits) return;
    int x = 0, w = 0;
    gui_res_rect(section, barKey, &x, nullptr, &w, nullptr);
    // In a client 300 wide, a bar at x 200 and 150 wide moves to 200 - 150 + 32 = 82.
    if (x + w > erase.client().right) x = x - w + 32;
    const int h = static_cast<int>(skin->bmHeight);
    FillBoxWithBitampCombineEx(erase.hdc(), x, erase.client().bottom - h, w, h, skin, TRUE, TRUE, FALSE, 0);
}
