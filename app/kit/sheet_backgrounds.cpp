// Backgrounds given as data: one colour role, or one of the sheet's
// pictures at the origin or stretched over the client area.
#include "app/kit/sheet_backgrounds.h"

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet_slots.h"
#include "app/kit/sheet_looks.h"
#include "bitmap.h"
#include "dc.h"
#include "app/kit/dialog_background.h"

// Paints window backgrounds, either from a sheet's own data or in one fixed colour role for
// windows that ask by function. Plain colours go straight to gui_look_fill; pictures and the
// framed dialog draw through an EraseDC and give up when it yields no DC.
void gui_sheet_erase_data(const SheetDef& def, HWND sheet, HDC hdc, const Rect* rect) {
    if (def.background == BACK_FILL) {
        gui_look_fill(hdc, rect, sheet, def.slots.fill);
        return;
    }
    const int i = def.slots.backPicture;
    // The index is tested before the array is read: with a count of 2 only 0 and 1 pass. On
    // failure nothing is painted, not even a colour.
    if (i < 0 || i >= def.pictureCount || !def.pictures || !def.pictures[i].bmBits) return;
    const EraseDC erase(sheet, hdc, rect);
    if (!erase.hdc()) return;
    const Rect& client = erase.client();
    // Every kind other than BACK_FILL and the stretched one ends in the else branch, with zeros
    // for the size.
    if (def.background == BACK_PICTURE_STRETCHED)
        FillBoxWithBitmapEx(erase.hdc(), 0, 0, client.right, client.bottom, &def.pictures[i], 0);
    else
        FillBoxWithBitmapEx(erase.hdc(), 0, 0, 0, 0, &def.pictures[i], 0);
}

void gui_eventset_paint_bk(HDC hdc, HWND hwnd, const Rect* rect) { gui_look_fill(hdc, rect, hwnd, COLOR_DIALOG); }

int gui_ptz_sidebar_paint_bk(HWND hwnd, HDC hdc, const Rect* rect) {
    gui_look_fill(hdc, rect, hwnd, COLOR_PAGE);
    return 0;
}

void gui_preview_btbar_paint_bk(HDC hdc, const Rect* rect, HWND hwnd) { gui_look_fill(hdc, rect, hwnd, COLOR_BAR); }

void gui_playback_sidebar_paint_bk(HDC hdc, const Rect* rect, HWND hwnd) {
    gui_look_fill(hdc, rect, hwnd, COLOR_PANEL);
}

// It opens over a page's white, which would otherwise run into it unseen.
void gui_searchwin_paint_bk(HWND sheet, HDC hdc, const Rect* rect) {
    // The fill comes first, as it would cover the frame lines if it ran after them.
    gui_dialog_erase_bk(rect, sheet, hdc);
    const EraseDC erase(sheet, hdc, rect);
    if (!erase.hdc()) return;
    const Rect& c = erase.client();
    const int w = c.right - c.left, h = c.bottom - c.top;
    SetBrushColor(erase.hdc(), gui_look_pixel(COLOR_GRID_LINE));
    FillBox(erase.hdc(), 0, 0, w, 1);
    // The last row inside the client area: for a height of 200, y is 199.
    FillBox(erase.hdc(), 0, h - 1, w, 1);
    FillBox(erase.hdc(), 0, 0, 1, h);
    FillBox(erase.hdc(), w - 1, 0, 1, h);
}
