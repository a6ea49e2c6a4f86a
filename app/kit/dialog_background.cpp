// The dialogs' background painter.
#include "app/kit/dialog_background.h"

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "bitmap.h"
#include "dc.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

namespace {

void PaintWithButtonBar(const Rect* rect, HWND dialog, HDC hdc) {
    const EraseDC erase(dialog, hdc, rect);
    if (!erase.hdc()) return;
    // The parameter may be null, and a null DC means the screen, so everything below has to draw
    // through the DC that erase holds.
    hdc = erase.hdc();
    const Rect& client = erase.client();
    SetBrushColor(hdc, gui_screen_pixel(255, 255, 255));
    // White covers the whole client area first; the separator has to follow, or this fill would
    // wipe it out.
    FillBox(hdc, client.left, client.top, client.right - client.left, client.bottom - client.top);
    // The separator above the button row; with no row height it falls just
    // below the client area.
    int h = 0;
    gui_res_rect("commons", "btn_bg_height", nullptr, &h, nullptr, nullptr);
    SetBrushColor(hdc, gui_screen_pixel(232, 232, 232));
    // One pixel high: a client area 400 high with a button row of 50 gets its line at y 350.
    FillBox(hdc, client.left, client.bottom - h - client.top, client.right - client.left, 1);
}

}  // namespace

void gui_dialog_erase_bk(const Rect* rect, HWND dialog, HDC hdc) { PaintWithButtonBar(rect, dialog, hdc); }

void gui_dialog_paint_btnbar_bk(const Rect* rect, HWND dialog, HDC hdc) { PaintWithButtonBar(rect, dialog, hdc); }

void gui_dialog_paint_caption(HDC hdc, int x, int y, int w, int h) {
    // A null DC is refused here instead of being drawn on as the screen.
    if (!hdc || w <= 0 || h <= 0) return;
    if (const Bitmap* bar = GetStockBitmap("winextra_caption", -1, -1)) {
        FillBoxWithBitmapEx(hdc, x, y, w, h, bar, 0);
        return;
    }
    // Without the caption picture the band still gets a plain fill in the bar colour.
    SetBrushColor(hdc, gui_look_dc_pixel(hdc, COLOR_BAR));
    FillBox(hdc, x, y, w, h);
}
