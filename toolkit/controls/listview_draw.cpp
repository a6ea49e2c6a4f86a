// The list view's painting: the header, the stripes, and the row draw
// operation that the item list calls for every visible row.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app_services.h"
#include "bitmap.h"
#include "dc.h"
#include "draw.h"
#include "effect_window.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "icon.h"
#include "listview.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "scrollbar.h"
#include "text.h"
#include "toolkit/controls/listview_internal.h"
#include "window_attributes.h"
#include "window_frame.h"

const Bitmap* g_LvFold;
const Bitmap* g_LvUnfold;
const Bitmap* g_LvProgressBk;
const Bitmap* g_LvProgressSel;

namespace {

DWORD Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return g_ScreenSurface ? GalRGB2Pixel(g_ScreenSurface->format, r, g, b) : 0;
}

// Relative luminance (sRGB) of a pixel of the screen's format.
double Luminance(uint32_t pixel) {
    uint8_t rgb[3] = {0, 0, 0};
    if (g_ScreenSurface) GalPixel2RGB(g_ScreenSurface->format, pixel, &rgb[0], &rgb[1], &rgb[2]);
    double l[3];
    for (int i = 0; i < 3; ++i) {
        const double c = rgb[i] / 255.0;
        l[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

// A cell that keeps the default selected text colour (black) on a selection
// too dark for it takes the selected text colour of the configuration
// instead, so the one selection colour reads whichever rows it marks. Colours
// the application chose stay as chosen.
uint32_t SelectedText(HWND hwnd, uint32_t text, uint32_t fill) {
    if (text != SysPixelIndex[16]) return text;
    const double lt = Luminance(text), lf = Luminance(fill);
    const double ratio = (std::max(lt, lf) + 0.05) / (std::min(lt, lf) + 0.05);
    return ratio >= 4.5 ? text : static_cast<uint32_t>(GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_SELECTED));
}

bool IsFocused(HWND hwnd) {
    HWND parent = mg_GetParent(hwnd);
    return parent && parent != HWND_INVALID && GetFocusChild(parent) == hwnd;
}

// The check box image: the unchecked one in the top-left quarter, the
// checked one in the top-right quarter.
void DrawCheckbox(HDC dc, int x, int y, int maxWidth, bool checked) {
    const Bitmap* box = LvCheckboxBitmap();
    if (!box) return;
    int w = static_cast<int>(box->bmWidth) / 2, h = static_cast<int>(box->bmHeight) / 2;
    if (maxWidth >= 0 && w > maxWidth) w = maxWidth;
    if (w <= 0 || h <= 0) return;
    FillBoxWithBitmapPiece(dc, x, y, w, h, 0, 0, checked ? static_cast<int>(box->bmWidth) / 2 : 0, 0, box, 0);
}

// Whether the checked glyph's face (inside its corner, clear of the tick)
// is the colour pixel.
bool CheckedFaceIs(const Bitmap* box, uint32_t pixel) {
    return GetPixelInBitmap(box, static_cast<int>(box->bmWidth) / 2 + 3, 3) == pixel;
}

// The check box's tick, as its picture draws it on a 20-pixel box (two
// strokes two pixels wide), in colour, on a box size pixels high at x, y.
void DrawTick(HDC dc, int x, int y, int size, uint32_t colour) {
    if (size <= 0) return;
    auto at = [size](int v) { return v * size / 20; };
    SetPenColor(dc, colour);
    for (int d = 0; d < 2; d++) {
        MoveTo(dc, x + at(5), y + at(10) + d);
        mg_LineTo(dc, x + at(8), y + at(13) + d);
        mg_LineTo(dc, x + at(14), y + at(6) + d);
    }
}

int TextWidthDC(HDC dc, const char* text) {
    Size size{};
    GetTextExtent(dc, text, -1, &size);
    return size.cx;
}

void DrawStripes(HWND hwnd, ListViewRecord* rec, HDC dc) {
    const ScrollData& sd = rec->sv.scrdata;
    ItemListItem* first = rec->sv.itemList.items.next;
    int band = first && first->height > 0 ? first->height : rec->sv.itemList.defaultHeight;
    if (band <= 0) return;
    int x = sd.leftMargin - sd.nContX;
    int bottom = sd.topMargin + sd.visibleHeight;
    DWORD fill[2] = {static_cast<DWORD>(GetExtraColorEx(EXC_BKC_CONTROL_FILL0_LV)),
                     static_cast<DWORD>(GetExtraColorEx(EXC_BKC_CONTROL_FILL1_LV))};
    int n = 0;
    for (int y = sd.topMargin - sd.nContY; y < bottom; y += band, ++n) {
        int top = y < rec->headHeight ? rec->headHeight : y;
        if (y + band <= top) continue;
        SetBrushColor(dc, fill[n & 1]);
        FillBox(dc, x, top, sd.nContWidth, y + band - top);
    }
    (void)hwnd;
}

// The right edge of what the view shows, in the coordinates cells are drawn in.
int VisibleRight(HWND hwnd) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    return client.right;
}

void DrawTitle(HWND hwnd, ListViewRecord* rec, HDC dc, ListViewColumn* col, int height) {
    int left = col->x - rec->sv.scrdata.nContX;
    uint32_t align = (col->flags & LVCF_HEADCENTER) ? DT_CENTER : (col->flags & LVCF_HEADRIGHT) ? DT_RIGHT : 0;
    uint32_t format = align | DT_SINGLELINE | DT_VCENTER;
    Rect rc{left + 16, 0, left + col->width - 16, height};
    if (col->flags & LVCF_CHECKBOX) {
        const Bitmap* box = LvCheckboxBitmap();
        int half = box ? static_cast<int>(box->bmWidth) / 2 : 0;
        int bh = box ? static_cast<int>(box->bmHeight) / 2 : 0;
        DrawCheckbox(dc, left + 16, (height - bh) / 2, col->width - 18,
                     rec->columnsFirst && rec->columnsFirst->headCheck == 1);
        rc.left = left + 16 + half + 16;
        rc.right = rc.left + col->width - (half + 34);
    }
    if (GetWindowStyle(hwnd) & LVSTYLE_TIPS) {
        rc.right = std::min(rc.right, VisibleRight(hwnd));
        int room = rc.right - rc.left;
        if (TextWidthDC(dc, col->title) > room)
            col->flags |= LVCF_TITLECUT;
        else
            col->flags &= ~LVCF_TITLECUT;
        if (room > 0) DrawTextOmitted(dc, col->title, -1, &rc, format, room);
    } else {
        rc.left = left + ((col->flags & LVCF_HEADINDENT) ? 4 : 18);
        rc.right = std::min(left + col->width, VisibleRight(hwnd));
        // A head longer than its column ends with "..." rather than under
        // the next head.
        if (rc.right > rc.left) DrawTextOmitted(dc, col->title, -1, &rc, format, rc.right - rc.left);
    }
}

void DrawProgress(HDC dc, const ListViewCell* cell, const Rect& cellRc, const Rect& area) {
    int v = atoi(cell->text);
    char label[16];
    snprintf(label, sizeof label, "%d%%", v);
    int tw = TextWidthDC(dc, label);
    Rect trc{area.right - tw, area.top, area.right, area.bottom};
    DrawTextEx2(dc, label, -1, &trc, 0, DT_SINGLELINE | DT_VCENTER, nullptr);
    if (!g_LvProgressBk) return;
    int barLeft = cellRc.left + 16;
    int barWidth = trc.left - 4 - barLeft;
    if (barWidth < static_cast<int>(g_LvProgressBk->bmWidth)) return;
    int bh = static_cast<int>(g_LvProgressBk->bmHeight);
    int y = (cellRc.top + cellRc.bottom - bh) / 2;
    FillBoxWithBitmapEx(dc, barLeft, y, barWidth, bh, g_LvProgressBk, 0);
    int filled = barWidth * (v < 0 ? 0 : v > 100 ? 100 : v) / 100;
    if (g_LvProgressSel && filled > 0) {
        int sh = static_cast<int>(g_LvProgressSel->bmHeight);
        FillBoxWithBitmapEx(dc, barLeft, (cellRc.top + cellRc.bottom - sh) / 2, filled, sh, g_LvProgressSel, 0);
    }
}

void DrawCell(HWND hwnd, ListViewRecord* rec, HDC dc, ListViewRow* row, int rowIndex, ListViewColumn* col,
              int column, ListViewCell* cell, const Rect& rowRc, bool hilighted) {
    DWORD style = GetWindowStyle(hwnd);
    bool striped = (style & LVSTYLE_STRIPED) != 0;
    Rect rc{rowRc.left + col->x, rowRc.top, rowRc.left + col->x + col->width + 1, rowRc.bottom};
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    DWORD bk = GetWindowBkColor(hwnd);
    // A disabled list view dims its rows' text and its selection, and keeps
    // the rows as the enabled list draws them (the stripes, no row lines).
    const bool off = (style & STYLE_DISABLED) != 0;
    if (!row->enabled) {
        if (striped) {
            SetBrushColor(dc, (rowIndex & 1) ? bk : GetWindowElementColorEx(hwnd, WEC_BKC_MENUITEM_SELECTED));
            FillBox(dc, rc.left, rc.top, w, h);
        } else {
            SetBrushColor(dc, bk);
            FillBox(dc, rc.left, rc.top, w, h);
            SetBrushColor(dc, GetWindowElementColorEx(hwnd, WEC_WEC_FRAME_CONTROL_DISABLED));
            FillBox(dc, rc.left, rc.bottom - 2, w, 2);
        }
        SetTextColor(dc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED));
    } else if (off && !hilighted) {
        if (!striped) {
            SetBrushColor(dc, bk);
            FillBox(dc, rc.left, rc.top, w, h);
        }
        SetTextColor(dc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED));
    } else if (hilighted) {
        SetBrushColor(dc, off ? static_cast<uint32_t>(GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED)) : rec->selColor);
        FillBox(dc, rc.left, rc.top, w, h);
        SetTextColor(dc, off ? static_cast<uint32_t>(GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_SELECTED))
                            : SelectedText(hwnd, cell->selTextColor, rec->selColor));
        if (rec->cellColumn > 0 && rec->cellColumn - 1 == column && IsFocused(hwnd)) {
            SetPenColor(dc, GetWindowElementColorEx(hwnd, WEC_BKC_CONTROL_HILITE));
            mg_Rectangle(dc, rc.left, rc.top, rc.right - 1, rc.bottom - 1);
        }
    } else if (striped) {
        SetTextColor(dc, Rgb(58, 59, 67));
    } else {
        SetBrushColor(dc, bk);
        FillBox(dc, rc.left, rc.top, w, h);
        SetTextColor(dc, cell->textColor);
    }

    Rect area{rc.left + 16, rc.top + 2, rc.right - 16, rc.bottom - 2};
    // A disabled row draws no selection under it: its picture is the plain
    // one there, not the one made to show on the selection.
    void* image = hilighted && row->enabled && cell->hilightImage ? cell->hilightImage : cell->image;
    if (image && (cell->flags & LVFLAG_BITMAP)) {
        auto* bmp = static_cast<const Bitmap*>(image);
        int bw = static_cast<int>(bmp->bmWidth);
        int bh = static_cast<int>(bmp->bmHeight) > h ? h : static_cast<int>(bmp->bmHeight);
        int y = rc.top + (h - bh) / 2;
        if (gui_app_services().gui_lang_is_rtl() || (col->flags & LVCF_RIGHTALIGN)) {
            FillBoxWithBitmapEx(dc, area.right - bw, y, bw, bh, bmp, 0);
            area.right -= bw;
        } else {
            FillBoxWithBitmapEx(dc, area.left, y, bw, bh, bmp, 0);
            if (col->flags & LVCF_TEXTCENTER)
                area.right = area.left + bw;
            else
                area.left += bw + 18;
        }
    } else if (image && (cell->flags & LVFLAG_ICON)) {
        auto icon = reinterpret_cast<HICON>(image);
        int iw = 0, ih = 0;
        GetIconSize(icon, &iw, &ih);
        mg_DrawIcon(dc, area.left, rc.top + (h - ih) / 2, iw, ih, icon);
        area.left += iw + 2;
    }
    if (cell->flags & LVFLAG_CHECKBOX) {
        const Bitmap* box = LvCheckboxBitmap();
        int bh = box ? static_cast<int>(box->bmHeight) / 2 : 0;
        int bw = box ? static_cast<int>(box->bmWidth) / 2 : 0;
        const int boxY = rc.top + (h - bh) / 2;
        if (hilighted && !off && row->checked && box && CheckedFaceIs(box, rec->selColor)) {
            // A checked glyph of the selection's own colour would leave a
            // bare tick on a selected row: the white box with the tick in
            // the selection's colour reads there.
            DrawCheckbox(dc, area.left + 16, boxY, -1, false);
            DrawTick(dc, area.left + 16, boxY, bh, rec->selColor);
        } else {
            DrawCheckbox(dc, area.left + 16, boxY, -1, row->checked != 0);
        }
        area.left += 16 + bw + 2;
    }
    if (cell->flags & LVFLAG_SWATCH) {
        SetBrushColor(dc, cell->swatchColor);
        FillBox(dc, area.left, area.top, area.right - area.left, area.bottom - area.top);
    }
    if (cell->flags & LVCELL_PROGRESS) {
        DrawProgress(dc, cell, rc, area);
        return;
    }
    if (!cell->text[0] || (cell->flags & LVFLAG_COMBOBOX) || area.right <= area.left) return;
    if (!col->next && rec->columnsFirst && (rec->columnsFirst->flags & LVCF_RIGHTALIGN)) {
        // Right-aligned lists keep the last text clear of a shown vertical bar.
        int bar = GetVscrollBarRealWidth(hwnd);
        if (bar > 0 && area.right - bar - area.left > 10) area.right -= bar;
    }
    uint32_t align;
    if (col->flags & LVCF_RIGHTALIGN)
        align = (col->flags & LVCF_TEXTCENTER) ? DT_CENTER : DT_RIGHT;
    else if (col->flags & LVCF_CENTERALIGN)
        align = DT_CENTER;
    else
        align = (col->flags & LVCF_TEXTCENTER) ? DT_CENTER : 0;
    uint32_t format = align | DT_SINGLELINE | DT_VCENTER;
    if (style & LVSTYLE_TIPS) {
        // A column that runs past the view's right edge shortens its text to
        // what the view shows: a text cut by the edge would read as a whole
        // word ("MAC addres").
        area.right = std::min(area.right, VisibleRight(hwnd));
        if (area.right <= area.left) return;
        int room = area.right - area.left;
        if (TextWidthDC(dc, cell->text) > room)
            cell->flags |= LVCELL_TEXTCUT;
        else
            cell->flags &= ~LVCELL_TEXTCUT;
        DrawTextOmitted(dc, cell->text, -1, &area, format, room);
    } else {
        DrawTextEx2(dc, cell->text, -1, &area, 0, format, nullptr);
    }
}

}  // namespace

const Bitmap* LvCheckboxBitmap(void) { return GetStockBitmapOfOutput("checkbox", g_CurOutput, -1, -1); }

int LvTextWidth(const char* text) { return TextWidthDC(0, text ? text : ""); }

void LvChooseSelColor(HWND hwnd, ListViewRecord* rec) {
    rec->selColor = IsFocused(hwnd) ? rec->focusColor : rec->unfocusColor;
}

void LvInvalidateHeader(HWND hwnd, ListViewRecord* rec) {
    if (rec->headHeight <= 0) return;
    Rect client;
    mg_GetClientRect(hwnd, &client);
    client.bottom = rec->headHeight;
    mg_InvalidateRect(hwnd, &client, TRUE);
}

void LvDrawHeader(HWND hwnd, ListViewRecord* rec, HDC dc) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    int height = rec->headHeight;
    int contX = rec->sv.scrdata.nContX;
    if (rec->headPainters[0] && rec->headPainters[1]) {
        Rect strip{client.left, 0, client.right, height};
        rec->headPainters[0](hwnd, 0, dc, &strip);
        int index = 0;
        for (ListViewColumn* col = rec->columnsFirst; col; col = col->next, ++index) {
            Rect rc{col->x - contX - 1, 0, col->x + col->width - contX, height};
            rec->headPainters[1](hwnd, index, dc, &rc);
        }
        return;
    }
    const Bitmap* head = GetStockBitmapOfOutput("listv_head", g_CurOutput, -1, -1);
    if (head) {
        FillBoxWithBitampCombineEx(dc, 0, 0, client.right - client.left, height, head, TRUE, TRUE, FALSE, 0);
    } else {
        SetBrushColor(dc, GetWindowBkColor(hwnd));
        FillBox(dc, 0, 0, client.right - client.left, height);
    }
    SetBkMode(dc, BM_TRANSPARENT);
    SetBkColor(dc, GetWindowBkColor(hwnd));
    SetTextColor(dc, SysPixelIndex[15]);
    for (ListViewColumn* col = rec->columnsFirst; col; col = col->next) {
        SetBrushColor(dc, Rgb(84, 95, 111));
        FillBox(dc, col->x + col->width - contX - 3, height / 4, 2, height / 2);
        DrawTitle(hwnd, rec, dc, col, height);
    }
}

void LvDrawRow(HWND hwnd, ItemListItem* item, HDC dc, const Rect* rc) {
    ListViewRecord* rec = LvRecord(hwnd);
    ListViewRow* row = LvRowOf(item);
    if (!rec || !row || !rc) return;
    bool hilighted = rec->sv.itemList.hilight == item && !(GetWindowStyle(hwnd) & LVSTYLE_NOHILIGHT);
    int rowIndex = mglist_get_item_index(&rec->sv.itemList, item);
    SetBkMode(dc, BM_TRANSPARENT);
    ListViewCell* cell = row->cellsFirst;
    int column = 0;
    int end = rc->left;  // where the last drawn cell stops
    for (ListViewColumn* col = rec->columnsFirst; col && cell; col = col->next, cell = cell->next, ++column) {
        DrawCell(hwnd, rec, dc, row, rowIndex, col, column, cell, *rc, hilighted);
        end = rc->left + col->x + col->width + 1;
    }
    // Columns that sum to less than the view's width leave room at the
    // right: a selected row is marked to the view's edge, as its stripes are.
    if (hilighted && row->enabled && end < rc->right) {
        const bool off = (GetWindowStyle(hwnd) & STYLE_DISABLED) != 0;
        SetBrushColor(dc, off ? static_cast<uint32_t>(GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED)) : rec->selColor);
        FillBox(dc, end, rc->top, rc->right - end, rc->bottom - rc->top);
    }
}

void LvPaint(HWND hwnd, ListViewRecord* rec) {
    HDC dc = mg_BeginPaint(hwnd);
    if (!dc) return;
    // A list asked for the small font (EXSTYLE_USEFONT13) draws in it.
    const bool small = (GetWindowExStyle(hwnd) & EXSTYLE_USEFONT13) != 0;
    SelectFont(dc, g_SysLogFont[small ? 13 : IsCvbsOutput(g_CurOutput) ? 6 : 3]);
    if (rec->headHeight > 0) LvDrawHeader(hwnd, rec, dc);
    if (GetWindowStyle(hwnd) & LVSTYLE_STRIPED) DrawStripes(hwnd, rec, dc);
    LvChooseSelColor(hwnd, rec);
    scrollview_draw(hwnd, dc, &rec->sv);
    EndPaint(hwnd, dc);
    ResetScreenDirtyRect();
}

