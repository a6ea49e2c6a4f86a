// Popup menu drawing on the screen DC: frame, title row, items, marks,
// sub-menu arrows, separators, the hilite of one item, the scroll bar of long
// menus and the strip of popups taller than the screen. Desktop thread only.
#include <algorithm>
#include <cstring>

#include "draw.h"
#include "element_colors.h"
#include "outputs.h"
#include "resource.h"
#include "text.h"
#include "toolkit/window/menu_internal.h"
#include "toolkit/window/window_internal.h"

namespace {

// 12 rows of 16 cells, top row first: '.' foreground, '+' background (the
// colour key, so transparent).
const char* const kMarkPatterns[3] = {
    // the radio dot
    "++++++++++++++++++++++++++++++++++++++....+++++++++++......+++++++++........++++++++........++++++++"
    "........++++++++........+++++++++......+++++++++++....++++++++++++++++++++++++++++++++++++++",
    // the check mark
    "++++++++++++++++++++++++++++..+++++++++++++...++++++++++++...++++++++++++...++++++..++++...+++++++."
    "..++...+++++++++......+++++++++++....+++++++++++++..+++++++++++++++++++++++++++++++++++++++++",
    // the sub-menu arrow
    "+++++.+++++++++++++++..++++++++++++++...+++++++++++++....++++++++++++.....+++++++++++......++++++++"
    "++......++++++++++.....+++++++++++....++++++++++++...+++++++++++++..++++++++++++++.++++++++++",
};

uint32_t Color(int index) { return WinElementColors[index]; }

const Bitmap* Stock(const char* name) { return GetStockBitmap(name, -1, -1); }

void Fill(HDC hdc, uint32_t color, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    SetBrushColor(hdc, color);
    FillBox(hdc, x, y, w, h);
}

// x1 is exclusive: x0 = 10 and x1 = 20 paint pixels 10 to 19. A reversed span paints nothing.
void HLine(HDC hdc, uint32_t color, int x0, int x1, int y) { Fill(hdc, color, x0, y, x1 - x0, 1); }
void VLine(HDC hdc, uint32_t color, int x, int y0, int y1) { Fill(hdc, color, x, y0, 1, y1 - y0); }

void ThreeSlice(HDC hdc, const Bitmap* bmp, int x, int y, int w, int h) {
    if (bmp && w > 0) FillBoxWithBitampCombineEx(hdc, x, y, w, h, bmp, TRUE, TRUE, FALSE, 0);
}

void DrawBitmap(HDC hdc, const Bitmap* bmp, int x, int y, int w, int h) {
    if (bmp && bmp->bmBits) FillBoxWithBitmapEx(hdc, x, y, w, h, bmp, 0);
}

// The mark of an item: its own pictures for mark-text items, the dot or the
// check when checked, else none.
const Bitmap* GetItemMarkBitmap(const MenuItem* item, bool hilited) {
    if (item->type & MFT_MARKTEXT) return hilited ? item->bmp2 : item->bmp1;
    // Pattern 1 is the dot, 2 the check. The pattern is painted into the bitmap that
    // MenuMarkBitmapRecord() returns, so draw the result before asking for another one.
    if (item->state & MFS_CHECKED) return GetMenuMarkBitmap((item->type & MFT_RADIOCHECK) ? 1 : 2, hilited);
    return nullptr;
}

// The arrow of an item with a sub-menu: mark pattern 3.
const Bitmap* GetSubMenuArrowBitmap(bool hilited) { return GetMenuMarkBitmap(3, hilited); }

const char* TextOf(const MenuItem* item) {
    const char* text = static_cast<const char*>(item->typeData);
    return text ? text : "";
}

// The content of an item row: its bitmap, separator lines, or mark, text
// and arrow. kind: 0 normal, 1 hilited.
void DrawItemContent(HDC hdc, const TrackMenuRecord* rec, const MenuItem* item, const PopupRowPlace& p, bool hilited,
                     const PopupMetrics& m) {
    const int x0 = p.column.left + m.leftMargin;
    const int h = p.row.bottom - p.row.top;
    const int y = p.row.top;
    if (item->type & MFT_OWNERDRAW) return;
    if (item->type & MFT_SEPARATOR) {
        // MeasureRow() makes the row separatorY + 2 * interItemY high. With separatorY 4 and
        // interItemY 2, h is 8 and the lines fall on y + 3 and y + 4, the middle of the row.
        const int ly = y + h / 2 - m.interItemY + 1;
        HLine(hdc, Color(WEC_WEC_FRAME_MENUITEM_HILITE), x0, p.column.right - m.rightMargin, ly);
        HLine(hdc, Color(WEC_WEC_FRAME_MENUITEM_NORMAL), x0, p.column.right - m.rightMargin, ly + 1);
        return;
    }
    if (item->type & MFT_BITMAP) {
        if (item->state & MFS_CHECKED) {
            DrawBitmap(hdc, item->bmp2, x0, y, 0, 0);
            DrawBitmap(hdc, item->bmp4, x0, y, 0, 0);
        } else if (hilited) {
            DrawBitmap(hdc, item->bmp1, x0, y, 0, 0);
        } else {
            DrawBitmap(hdc, static_cast<const Bitmap*>(item->typeData), x0, y, 0, 0);
        }
        return;
    }
    const Bitmap* mark = GetItemMarkBitmap(item, hilited);
    const int markWidth = mark ? static_cast<int>(mark->bmWidth) : 16;
    // With a mark, e is the unit of the indent. A mark column of 12 and a mark 16 wide give e =
    // 16: the mark starts at x0 + 8 and the text at x0 + 32. Without a mark the text starts at x0
    // + 6.
    const int e = std::max(m.markColumn, markWidth);
    if (mark) DrawBitmap(hdc, mark, x0 + e / 2, y + (h - static_cast<int>(mark->bmHeight)) / 2, 0, 0);
    const int textX = mark ? x0 + 2 * e : x0 + m.markColumn / 2;
    const int offset = mark ? 2 * e : m.markColumn / 2;
    uint32_t fg = Color(WEC_FC_MENUITEM_NORMAL);
    if (item->state & MFS_DISABLED)
        fg = Color(WEC_FC_MENUITEM_DISABLED);
    else if (hilited)
        fg = Color(WEC_FC_MENUITEM_HILITE);
    SetTextColor(hdc, fg);
    SetBkColor(hdc, Color(hilited ? WEC_BKC_MENUITEM_HILITE : WEC_BKC_MENUITEM_NORMAL));
    // The text must not paint its own background, or it would cut a box out of the hilite bar
    // below it.
    SetBkMode(hdc, BM_TRANSPARENT);
    const char* text = TextOf(item);
    const int textHeight = GetFontHeight(hdc);
    // The indent is taken off twice, which keeps equal room on the right. A column 200 wide with
    // offset 32 and leftMargin 4 leaves 200 - 64 - 4 = 132 pixels.
    const int maxWidth = (p.column.right - p.column.left) - 2 * offset - m.leftMargin;
    if (*text) TextOutOmitted(hdc, textX, y + (h - textHeight) / 2, text, static_cast<int>(std::strlen(text)), maxWidth);
    if (item->subMenu) {
        const Bitmap* arrow = GetSubMenuArrowBitmap(hilited);
        if (arrow)
            DrawBitmap(hdc, arrow, p.column.right - 2 * m.rightMargin - static_cast<int>(arrow->bmWidth),
                       y + (h - static_cast<int>(arrow->bmHeight)) / 2, 0, 0);
    }
    (void)rec;
}

// The title row of a popup header.
void DrawTitleRow(HDC hdc, const TrackMenuRecord* rec, const MenuItem* head, const PopupRowPlace& p,
                  const PopupMetrics& m) {
    const int x0 = p.column.left + m.leftMargin;
    const int y = p.row.top;
    const int h = p.row.bottom - p.row.top;
    const int right = p.column.right - m.rightMargin;
    if (head->type & MFT_BITMAP) {
        if (head->state & MFS_CHECKED) {
            DrawBitmap(hdc, head->bmp2, x0, y, right - x0, h);
            DrawBitmap(hdc, head->bmp4, x0, y, right - x0, h);
        } else {
            ThreeSlice(hdc, Stock("caption"), x0, y, right - x0, h);
        }
        return;
    }
    if (head->type & (MFT_OWNERDRAW | MFT_SEPARATOR)) return;
    const char* text = TextOf(head);
    SetBkMode(hdc, BM_TRANSPARENT);
    SetTextColor(hdc, Color(WEC_FC_MENUITEM_NORMAL));
    if (head->type & MFT_PICTUREHEADER) {
        // The text in the band between the title picture and the bottom of
        // its background, centred when it fits.
        const int bandTop = rec->top + m.topMargin + (head->bmp1 ? static_cast<int>(head->bmp1->bmHeight) : 0);
        // The band is measured from the popup's top. With rec->top 100, topMargin 4, bmp1 30 high
        // and bmp3 60 high, it runs from 134 to 160.
        const int bandBottom = rec->top + (head->bmp3 ? static_cast<int>(head->bmp3->bmHeight) : h);
        Rect band{rec->left + m.leftMargin, bandTop, rec->right - m.leftMargin, bandBottom};
        if (*text)
            DrawTextOmitted(hdc, text, -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                            band.right - band.left);
        return;
    }
    if (*text) TabbedTextOutLen(hdc, x0 + m.markColumn / 2, y + m.interItemY, text, static_cast<int>(std::strlen(text)));
    // MeasureRow() adds 2 * interItemY to a title row for this double line. With interItemY 2 and
    // h 28 the lines sit at y + 24 and y + 26.
    HLine(hdc, Color(WEC_FC_MENUITEM_NORMAL), x0, right, y + h - 2 * m.interItemY);
    HLine(hdc, Color(WEC_FC_MENUITEM_NORMAL), x0, right, y + h - m.interItemY);
}

// Paints what lies under the rows, so it has to run before DrawRows(). The lower edge comes from
// drawRect, which the caller must have set: for a popup taller than the screen the frame ends
// where the bottom strip begins.
void DrawPopupMenuFrame(HDC hdc, const TrackMenuRecord* rec, const PopupMetrics& m) {
    const MenuItem* first = PopupFirstRow(rec->menu);
    const int l = rec->left, t = rec->top, r = rec->right, b = rec->drawRect.bottom;
    // The test is for equality, not for a bit: a picture header that also carries another type
    // bit, such as a column bit set by CalcPopupMenuSize(), gets the ordinary frame.
    if (first && IsPopupHeader(first) && first->type == MFT_PICTUREHEADER) {
        const Bitmap* bk = first->bmp3;
        const int bkH = bk ? static_cast<int>(bk->bmHeight) : 0;
        DrawBitmap(hdc, bk, l, t, 0, 0);
        if (first->bmp1 && bk)
            DrawBitmap(hdc, first->bmp1, l + (static_cast<int>(bk->bmWidth) - static_cast<int>(first->bmp1->bmWidth)) / 2,
                       t + m.topMargin, 0, 0);
        const auto* body = reinterpret_cast<const Bitmap*>(first->itemData);
        if (body) FillBoxWithBitampCombineEx(hdc, l, t + bkH, static_cast<int>(body->bmWidth), b - t - bkH, body, TRUE, TRUE, TRUE, 0);
        return;
    }
    Fill(hdc, Color(WEC_BKC_MENUITEM_NORMAL), l, t, r - l, b - t);
    const Bitmap* corners = GetStockBitmap("corners", 0, 0);
    int cw = 0, ch = 0;
    // If the corner picture is missing, cw and ch stay 0 and the border lines run the full length
    // of the sides.
    if (corners && corners->bmBits) {
        cw = static_cast<int>(corners->bmWidth) / 2;
        ch = static_cast<int>(corners->bmHeight) / 2;
        FillBoxWithBitmapPiece(hdc, l, t, cw, ch, 0, 0, 0, 0, corners, 0);
        FillBoxWithBitmapPiece(hdc, r - cw, t, cw, ch, 0, 0, cw, 0, corners, 0);
        FillBoxWithBitmapPiece(hdc, l, b - ch, cw, ch, 0, 0, 0, ch, corners, 0);
        FillBoxWithBitmapPiece(hdc, r - cw, b - ch, cw, ch, 0, 0, cw, ch, corners, 0);
    }
    const int columns = PopupColumns(rec);
    for (int i = 0; i < m.border; ++i) {
        uint32_t c = Color(WEC_WEC_FRAME_BORDER);
        if (i >= 2) c = (i == m.border - 1) ? Color(WEC_WEC_FRAME_BORDER_OUTER) : Color(WEC_WEC_FRAME_BORDER_INNER);
        HLine(hdc, c, l + cw, r - cw, t + i);
        HLine(hdc, c, l + cw, r - cw, b - 1 - i);
        VLine(hdc, c, l + i, t + ch, b - ch);
        VLine(hdc, c, r - 1 - i, t + ch, b - ch);
        // Dividers grow leftwards from the column boundary: two columns in a popup 300 wide give l
        // + 150, l + 149 and so on. ForEachShownRow() starts the second column at l + 151.
        for (int k = 1; k < columns; ++k) VLine(hdc, c, l + k * (r - l) / columns - i, t + m.border, b - m.border);
    }
    if (IsLongMenu(rec)) DrawLongMenuScrollBar(const_cast<TrackMenuRecord*>(rec));
}

// A 3D box (the strips and the frame of a scrolled tall popup).
void Draw3DBox(HDC hdc, const Rect& rc) {
    const int l = rc.left, t = rc.top, r = rc.right - 1, b = rc.bottom - 1;
    Fill(hdc, Color(WEC_BKC_MENUITEM_NORMAL), l, t, r - l + 1, b - t + 1);
    SetPenColor(hdc, Color(WEC_WEC_3DBOX_NORMAL));
    mg_Rectangle(hdc, l, t, r, b);
    SetPenColor(hdc, Color(WEC_WEC_3DBOX_DARK));
    mg_Rectangle(hdc, l + 1, t + 1, r - 1, b - 1);
    HLine(hdc, Color(WEC_WEC_3DBOX_LIGHT), l + 2, r - 1, t + 2);
    VLine(hdc, Color(WEC_WEC_3DBOX_LIGHT), l + 2, t + 2, b - 1);
    HLine(hdc, Color(WEC_WEC_3DBOX_REVERSE), l + 2, r - 1, b - 2);
    VLine(hdc, Color(WEC_WEC_3DBOX_REVERSE), r - 2, t + 2, b - 1);
}

// A strip with a triangle 9 pixels wide and 5 rows high at its centre.
void DrawStrip(HDC hdc, const Rect& rc, bool down) {
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    Draw3DBox(hdc, rc);
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2 - 2;
    for (int row = 0; row < 5; ++row) {
        // Pixels on each side of the centre: a down arrow goes 4, 3, 2, 1, 0, which makes rows 9,
        // 7, 5, 3 and 1 pixels wide.
        const int half = down ? 4 - row : row;
        HLine(hdc, Color(WEC_WEC_FRAME_MENUITEM_HILITE), cx - half, cx + half + 1, cy + row);
    }
}

void DrawMenuStripDown(HDC hdc, const Rect& rc) { DrawStrip(hdc, rc, true); }
void DrawMenuStripUp(HDC hdc, const Rect& rc) { DrawStrip(hdc, rc, false); }

// Carries the drawing context through the void pointer of ForEachPopupRow(), whose plain function
// pointer cannot take a lambda with captures.
struct DrawRowsArg {
    HDC hdc;
    const TrackMenuRecord* rec;
    const PopupMetrics* m;
};

// Paints the rows the layout walk reports, all in the normal state. A caller that needs the hilite
// adds it afterwards with DrawMenuItemHilite().
void DrawRows(HDC hdc, const TrackMenuRecord* rec, const PopupMetrics& m) {
    const MenuItem* first = PopupFirstRow(rec->menu);
    if (!first) return;
    DrawRowsArg arg{hdc, rec, &m};
    // An owner-drawn header: no item rows.
    ForEachPopupRow(
        rec,
        [](MenuItem* it, const PopupRowPlace& p, void* a) {
            auto* d = static_cast<DrawRowsArg*>(a);
            if (IsPopupHeader(it)) {
                DrawTitleRow(d->hdc, d->rec, it, p, *d->m);
                return !(it->type & MFT_OWNERDRAW);
            }
            DrawItemContent(d->hdc, d->rec, it, p, false, *d->m);
            return true;
        },
        &arg);
}

}  // namespace

// Repaints the mark bitmap with a pattern numbered from 1 and returns it, or null for a number
// outside 1 to 3 or when there is no bitmap record.
Bitmap* GetMenuMarkBitmap(int pattern, bool hilited) {
    Bitmap* bmp = MenuMarkBitmapRecord();
    if (!bmp || pattern < 1 || pattern > 3) return nullptr;
    const uint32_t fg = Color(hilited ? WEC_FC_MENUITEM_HILITE : WEC_FC_MENUITEM_NORMAL);
    const uint32_t bg = Color(hilited ? WEC_BKC_MENUITEM_HILITE : WEC_BKC_MENUITEM_NORMAL);
    const char* cells = kMarkPatterns[pattern - 1];
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) SetPixelInBitmap(bmp, x, y, cells[y * 16 + x] == '.' ? fg : bg);
    // The key must follow bg, which differs between the two states; a stale key would draw the
    // background cells as solid pixels.
    bmp->bmType = BMP_TYPE_COLORKEY;
    bmp->bmColorKey = bg;
    return bmp;
}

// Draws a whole popup without its hilite. Once rows are scrolled off the top,
// DrawScrolledTallMenu() takes over; otherwise drawRect is reset first, because the frame and the
// row walk read it.
void DrawPopupMenu(TrackMenuRecord* rec) {
    if (IsScrolledTallMenu(rec)) {
        DrawScrolledTallMenu(rec);
        return;
    }
    const PopupMetrics m = GetPopupMetrics();
    HDC hdc = HDC_SCREEN;
    rec->drawRect = {rec->left, rec->top, rec->right, rec->bottom};
    rec->topStrip = rec->bottomStrip = Rect{0, 0, 0, 0};
    rec->hiddenBelow = 0;
    const int outH = OutputHeight();
    LogFont* oldFont = SelectMenuFont(hdc);
    // With an output 720 high, a popup from 0 to 900 and a font 24 high, drawRect ends at 696 and
    // the strip takes 696 to 720.
    if (rec->bottom > outH && rec->bottom - rec->top > outH) {
        const int fontSize = GetFontHeight(hdc);
        rec->drawRect.bottom = outH - fontSize;
        rec->bottomStrip = {rec->left, rec->drawRect.bottom, rec->right, outH};
        rec->hiddenBelow = 1;
    }
    DrawPopupMenuFrame(hdc, rec, m);
    DrawRows(hdc, rec, m);
    if (rec->hiddenBelow) DrawMenuStripDown(hdc, rec->bottomStrip);
    SelectFont(hdc, oldFont);
}

// Draws a popup with rows scrolled off the top: a strip one font height tall, then the rows from
// firstShown. drawRect must be final before DrawRows(), since the walk starts at its top and stops
// at its bottom.
void DrawScrolledTallMenu(TrackMenuRecord* rec) {
    const PopupMetrics m = GetPopupMetrics();
    HDC hdc = HDC_SCREEN;
    const int outH = OutputHeight();
    LogFont* oldFont = SelectMenuFont(hdc);
    const int strip = GetFontHeight(hdc);
    const int bottom = std::min(rec->bottom, outH);
    rec->topStrip = {rec->left, rec->top, rec->right, rec->top + strip};
    rec->drawRect = {rec->left, rec->topStrip.bottom, rec->right, outH - strip};
    // Rows hidden below: the rows from the first displayed one do not end
    // inside the drawing rectangle.
    int y = rec->drawRect.top;
    // With an output 720 high and strips of 24, drawRect is 24 to 696. Twenty rows of 30 end at
    // 624 and fit; twenty-three end at 714, so hiddenBelow is set.
    for (MenuItem* it = rec->firstShown; it; it = NextPopupRow(rec, it)) y += it->height;
    rec->hiddenBelow = y > rec->drawRect.bottom ? 1 : 0;
    if (!rec->hiddenBelow) rec->drawRect.bottom = bottom - m.border;
    rec->bottomStrip = rec->hiddenBelow ? Rect{rec->left, rec->drawRect.bottom, rec->right, outH} : Rect{0, 0, 0, 0};
    Draw3DBox(hdc, Rect{rec->left, rec->top, rec->right, bottom});
    DrawRows(hdc, rec, m);
    DrawMenuStripUp(hdc, rec->topStrip);
    // Drawn after the rows, because the last row shown may overhang drawRect and the strip covers
    // that part.
    if (rec->hiddenBelow) DrawMenuStripDown(hdc, rec->bottomStrip);
    SelectFont(hdc, oldFont);
}

// Sets or clears the hilite flag and repaints just this row, background first and content on top.
// The row's place comes from the same walk that DrawRows() uses.
void DrawMenuItemHilite(TrackMenuRecord* rec, MenuItem* item, bool on) {
    if (!rec || !item) return;
    PopupRowPlace p;
    // Separators and rows not shown now, such as one scrolled out of a long menu, change their
    // flag without any painting.
    if (IsSeparator(item) || !FindPopupRow(rec, item, &p)) {
        if (on)
            item->state |= MFS_HILITE;
        else
            item->state &= ~MFS_HILITE;
        return;
    }
    const PopupMetrics m = GetPopupMetrics();
    HDC hdc = HDC_SCREEN;
    LogFont* oldFont = SelectMenuFont(hdc);
    const MenuItem* first = PopupFirstRow(rec->menu);
    if (on) {
        item->state |= MFS_HILITE;
        const Bitmap* bar = Stock("xelto_menu");
        const int x0 = p.column.left + m.markColumn / 4 + m.leftMargin;
        const int x1 = p.column.right - m.markColumn / 4 - m.leftMargin;
        if (bar) ThreeSlice(hdc, bar, x0, p.row.top + m.interItemY, x1 - x0, static_cast<int>(bar->bmHeight));
        else Fill(hdc, Color(WEC_BKC_MENUITEM_HILITE), x0, p.row.top + m.interItemY, x1 - x0,
                  p.row.bottom - p.row.top - 2 * m.interItemY);
    } else {
        item->state &= ~MFS_HILITE;
        // Over a body picture there is no flat colour to restore, so the whole popup is painted
        // again: the frame covers the bar and DrawRows() brings the rows back unhilited.
        if (first && IsPopupHeader(first) && first->type == MFT_PICTUREHEADER && first->itemData) {
            DrawPopupMenuFrame(hdc, rec, m);  // the body picture under the row
            DrawRows(hdc, rec, m);
            SelectFont(hdc, oldFont);
            return;
        }
        Fill(hdc, Color(WEC_BKC_MENUITEM_NORMAL), p.column.left + m.leftMargin, p.row.top,
             (p.column.right - p.column.left) - 2 * m.leftMargin + 1, p.row.bottom - p.row.top);
    }
    if (item->type & MFT_BITMAP) {
        const Bitmap* bmp = (item->state & MFS_CHECKED) ? item->bmp2 : (on ? item->bmp1 : nullptr);
        const int x0 = p.column.left + m.leftMargin;
        if (bmp)
            DrawBitmap(hdc, bmp, x0, p.row.top, 0, 0);
        else
            ThreeSlice(hdc, Stock("caption"), x0, p.row.top, p.column.right - m.rightMargin - x0,
                       p.row.bottom - p.row.top);
    } else if (!IsPopupHeader(item)) {
        DrawItemContent(hdc, rec, item, p, on, m);
    }
    SelectFont(hdc, oldFont);
}

// Repaints the part of the open popups that lies in rc. The walk follows the child chain, so a
// sub-menu is drawn after its parent and ends up on top.
void RedrawPopupMenusInRect(TrackMenuRecord* first, const Rect* rc) {
    if (!rc) return;
    SelectClipRect(HDC_SCREEN, rc);
    for (TrackMenuRecord* r = first; r; r = r->child) {
        const Rect pr{r->left, r->top, r->right, r->bottom};
        Rect part;
        if (!mg_IntersectRect(&part, &pr, rc)) continue;
        DrawPopupMenu(r);
        if (r->hilited) DrawMenuItemHilite(r, r->hilited, true);
    }
    // The clip belongs to the screen DC itself, so it must be opened again, or later drawing there
    // would stay cut to rc.
    SelectClipRect(HDC_SCREEN, &g_rcScr);
}

// Draws arrows, track and thumb from g_LongMenuScroll. The left edge is where ForEachShownRow()
// ends a long menu's column. LongMenuScrollHitTest() repeats this geometry, so change both
// together.
void DrawLongMenuScrollBar(TrackMenuRecord* rec) {
    const PopupMetrics m = GetPopupMetrics();
    HDC hdc = HDC_SCREEN;
    const int x0 = rec->right - m.scrollWidth - m.border;
    const int x1 = rec->drawRect.right - m.border;
    const int y0 = rec->top + m.border, y1 = rec->bottom - m.border;
    const int w = x1 - x0;
    // The arrows: the first and second quarter of the upper half of system
    // bitmap 1, scaled so that a quarter fills the arrow box.
    const Bitmap& arrows = SystemBitmap[1];
    if (m.arrowHeight > 0 && arrows.bmBits) {
        // The bitmap is scaled to four arrow widths by two arrow heights. A box of 16 by 16 gives
        // 64 by 32, with the up arrow at (0, 0) and the down arrow at (16, 0).
        FillBoxWithBitmapPiece(hdc, x0, y0, w, m.arrowHeight, w * 4, m.arrowHeight * 2, 0, 0, &arrows, 0);
        FillBoxWithBitmapPiece(hdc, x0, y1 - m.arrowHeight, w, m.arrowHeight, w * 4, m.arrowHeight * 2, w, 0,
                               &arrows, 0);
    }
    uint32_t track = Color(WEC_BKC_SCROLL_HILITE);
    uint32_t own;
    if (GetWindowElementAttr(__mg_hwnd_desktop, WEA_KIND_COLOR, 40, &own) == 0) track = own;
    const int trackTop = y0 + m.arrowHeight;
    const int trackBottom = y1 - m.arrowHeight;
    Fill(hdc, track, x0, trackTop, w, trackBottom - trackTop);
    const Bitmap* thumb = Stock("slider_v");
    const int ty = trackTop + g_LongMenuScroll.thumbOffset;
    if (thumb && thumb->bmBits)
        FillBoxWithBitampCombineEx(hdc, x0, ty, w, g_LongMenuScroll.thumbLength, thumb, TRUE, TRUE, TRUE, 0);
    else
        Fill(hdc, Color(WEC_WEC_3DBOX_NORMAL), x0, ty, w, g_LongMenuScroll.thumbLength);
}

// Names the part of the bar under a point: 133 and 134 are the upper and lower arrow, 135 and 136
// the track above and below the thumb, 137 the thumb. 128 is anything else, including popups
// without a bar.
int LongMenuScrollHitTest(const TrackMenuRecord* rec, int x, int y) {
    if (!rec || !IsLongMenu(rec)) return 128;
    const PopupMetrics m = GetPopupMetrics();
    const int x0 = rec->right - m.scrollWidth - m.border;
    const int x1 = rec->drawRect.right - m.border;
    const int y0 = rec->top + m.border, y1 = rec->bottom - m.border;
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return 128;
    if (y < y0 + m.arrowHeight) return 133;
    if (y >= y1 - m.arrowHeight) return 134;
    const int thumbTop = y0 + m.arrowHeight + g_LongMenuScroll.thumbOffset;
    if (y < thumbTop) return 135;
    if (y >= thumbTop + g_LongMenuScroll.thumbLength) return 136;
    return 137;
}

// Turns a hit part into a code for ScrollLongMenu(), or 0 when the list is already at that end.
// The thumb gives 10, which ScrollLongMenu() ignores; a drag is code 9 with a distance.
int LongMenuHitToScrollCode(int part) {
    const LongMenuScrollState& s = g_LongMenuScroll;
    switch (part) {
        case 133: return s.first != 0 ? 1 : 0;
        case 135: return s.first != 0 ? 5 : 0;
        case 134: return s.first != s.maxFirst ? 2 : 0;
        case 136: return s.first != s.maxFirst ? 6 : 0;
        case 137: return 10;
        default: return 0;
    }
}

// A long menu after a scroll: its rows from the first visible one, the
// scroll bar, the hilited row again.
void DrawLongMenuRows(TrackMenuRecord* rec) {
    DrawPopupMenu(rec);
    if (rec->hilited) DrawMenuItemHilite(rec, rec->hilited, true);
}

// Moves the first visible row and the thumb, then repaints. Codes 1 and 2 go one row up or down, 5
// and 6 a page; 9 drags the thumb by delta pixels, which the other codes ignore.
void ScrollLongMenu(TrackMenuRecord* rec, int code, int delta) {
    LongMenuScrollState& s = g_LongMenuScroll;
    const int maxFirst = s.maxFirst;
    const int old = s.first;
    switch (code) {
        case 1:
            if (s.first == 0) return;
            --s.first;
            break;
        case 2:
            if (s.first >= maxFirst) {
                s.first = maxFirst;
                return;
            }
            ++s.first;
            break;
        case 5:
            s.first = std::max(0, s.first - s.page);
            break;
        case 6:
            s.first = s.first + s.page > maxFirst ? maxFirst : s.first + s.page;
            break;
        case 9: {
            if (s.step <= 0) return;
            // Pixels to rows, rounded to the nearest, halves away from zero. With step 10, delta 4
            // gives (0 + 1) / 2 = 0, delta 5 gives (1 + 1) / 2 = 1, and delta -5 gives -1.
            const int n = (2 * delta / s.step + (delta >= 0 ? 1 : -1)) / 2;
            if (n == 0 || (n < 0 && s.first == 0) || (n > 0 && s.first == maxFirst)) return;
            s.first = std::clamp(s.first + n, 0, maxFirst);
            // Undoes the sum in SetupLongMenuScroll(). The thumb moves by the raw delta here, so
            // it may stand between two row positions.
            const int trackLength = s.thumbLength + maxFirst * s.step;
            s.thumbOffset = std::clamp(s.thumbOffset + delta, 0, std::max(0, trackLength - s.thumbLength));
            DrawLongMenuRows(rec);
            return;
        }
        default:
            return;
    }
    // Snaps the thumb to its row. At maxFirst it touches the end of the track, because thumbLength
    // is what maxFirst steps leave over.
    s.thumbOffset = s.first * s.step;
    // Page moves repaint even when first is unchanged, since the thumb may just have been snapped
    // after a drag.
    if (s.first == old && code != 5 && code != 6) return;
    DrawLongMenuRows(rec);
}
