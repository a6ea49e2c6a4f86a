// Pieces the sheets of every page share.
#include "app/playback/dialog_pieces.h"

#include "app/frame/draw_helpers.h"
#include "app/frame/sheet_widgets.h"
#include "dc.h"
#include "draw.h"
#include "window.h"
#include "window_attributes.h"

// Paints the common dialog background: clip, white fill, then a one-pixel grey line measured up
// from the bottom edge.
void gui_dialog_erase_bk(const Rect* rect, HWND dialog, HDC hdc) {
    const bool own = !hdc;
    // Just a DC fetched here is released at the end; a given one stays the caller's.
    if (own) hdc = GetClientDC(dialog);
    if (!hdc) return;
    if (rect) {
        Rect clip = *rect;
        mg_ScreenToClient(dialog, &clip.left, &clip.top);
        mg_ScreenToClient(dialog, &clip.right, &clip.bottom);
        IncludeClipRect(hdc, &clip);
    }
    Rect client{};
    mg_GetClientRect(dialog, &client);
    SetBrushColor(hdc, gui_screen_pixel(255, 255, 255));
    FillBox(hdc, 0, 0, client.right - client.left, client.bottom - client.top);
    int h = 0;
    gui_res_rect("commons", "btn_bg_height", nullptr, &h, nullptr, nullptr);
    SetBrushColor(hdc, gui_screen_pixel(232, 232, 232));
    // A client 300 high with a button height of 50 has its line at y 250.
    FillBox(hdc, 0, client.bottom - h - client.top, client.right - client.left, 1);
    if (own) mg_ReleaseDC(hdc);
}
