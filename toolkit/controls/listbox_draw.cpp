// The list box's layouts, painting, scroll bars and its answers to the
// mouse, the keys, typed characters and focus changes.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bitmap.h"
#include "control_helpers.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "font.h"
#include "icon.h"
#include "listbox.h"
#include "message.h"
#include "paint.h"
#include "resource.h"
#include "scrollbar.h"
#include "text.h"
#include "toolkit/controls/listbox_internal.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"
#include "window_frame.h"

// Keeps a list box's screen in step with its ListBoxRecord. The window style picks one of four
// layouts, and the layout fixes how an item index maps to a row and column, for painting, hit
// testing and invalidation alike. Messages enter through LbHandleInput, whose handlers change top,
// hoffset, current and the selected flags, then invalidate what changed and refresh the scroll
// bars; LbPaint later draws from that same state. LbRecalcArea has to run before any of this means
// much, since scrolling, key movement and the painters' row limits all rest on the visible count
// it stores. Only the List layout scrolls vertically; the grids start at item 0.
const Bitmap* g_ListBoxCheckmark;

namespace {

constexpr int kCheckSize = 16;

int ClientWidth(HWND hwnd) {
    Rect rc;
    mg_GetClientRect(hwnd, &rc);
    return rc.right - rc.left;
}

bool IsMulti(HWND hwnd) { return (GetWindowStyle(hwnd) & LBSTYLE_MULTISELECT) != 0; }

// The width of one grid cell without the one-pixel gaps between columns. A client 305 pixels wide
// with 6 columns gives (305 - 5) / 6 = 50, and the painters then start cells at multiples of 51.
int CellWidth(HWND hwnd, DWORD style, const ListBoxRecord* rec) {
    int columns = LbColumns(style, rec);
    return (ClientWidth(hwnd) - (columns - 1)) / columns;
}

// The item under a client point, or -1.
int ItemAtPoint(HWND hwnd, const ListBoxRecord* rec, int x, int y) {
    // The height test also guards the divisions by itemHeight below.
    if (rec->count == 0 || y < 0 || x < 0 || rec->itemHeight <= 0) return -1;
    DWORD style = GetWindowStyle(hwnd);
    if (LbLayoutOf(style) == LbLayout::List) {
        // With top 3, rows 20 pixels high and y 45, the row is 2 and the item 5. Space below the
        // last item gives -1.
        int index = rec->top + y / rec->itemHeight;
        return index < rec->count ? index : -1;
    }
    int columns = LbColumns(style, rec);
    int columnWidth = ClientWidth(hwnd) / columns;
    if (columnWidth <= 0) return -1;
    int row = y / rec->itemHeight;
    int column = x / columnWidth;
    // Pixels left over by the division form a strip past the last column: a width of 100 with 6
    // columns gives 16 each, so x 97 yields column 6. Without the column test that point would
    // count as the first item of the next row.
    if (row >= LbGridRows(style, rec) || column >= columns) return -1;
    int index = row * columns + column;
    // The last grid row may be only partly filled, so a valid row and column can still lie past
    // the last item.
    return index <= rec->count - 1 ? index : -1;
}

// ---- painters ----------------------------------------------------------------

void DrawCheck(HDC dc, int x, int y, uint32_t flags) {
    // With no bitmap set nothing is drawn, but PaintList still reserves the space, so texts keep
    // their place.
    if (!g_ListBoxCheckmark) return;
    // The bitmap holds three pictures side by side: checked at 0, unchecked at 16 and third state
    // at 32. The checked bit wins if both bits are set.
    int xo = (flags & LBIF_CHECKED) ? 0 : (flags & LBIF_THIRDSTATE) ? 2 * kCheckSize : kCheckSize;
    FillBoxWithBitmapPiece(dc, x, y, kCheckSize, kCheckSize, 0, 0, xo, 0, g_ListBoxCheckmark, 0);
}

// Draws the rows from rec->top down. Content is laid out left to right from x: check mark, image,
// then text, and LbItemWidth adds up the same pieces, so a change to the offsets here needs the
// matching change there.
void PaintList(HWND hwnd, HDC dc, ListBoxRecord* rec, const Rect& client) {
    DWORD style = GetWindowStyle(hwnd);
    int width = client.right - client.left;
    int h = rec->itemHeight;
    LogFont* base = GetCurFont(dc);
    // A disabled list shows it: dimmed texts, its selection in the dimmed
    // colour instead of the accent.
    const bool disabled = (style & STYLE_DISABLED) != 0;
    int row = 0;
    // The limit is inclusive because visible counts whole rows only. In a client 110 pixels high
    // with rows of 20, visible is 5 and row 5 is the one cut off at the bottom edge.
    for (ListBoxItem* it = LbItemAt(rec, rec->top); it && row <= rec->visible; it = it->next, ++row) {
        int y = row * h;
        // Goes back to the base font for each row, since the row before may have selected a
        // language font.
        SelectFont(dc, base);
        // The item's value is a 1-based index into langbox_font. A value out of range or a
        // language without a font leaves the base font in place.
        if ((style & LBSTYLE_LANGFONTS) && it->value >= 1 && it->value <= NR_LANGUAGE_IDS &&
            langbox_font[it->value - 1])
            SelectFont(dc, langbox_font[it->value - 1]);
        if (it->flags & LBIF_SELECTED) {
            uint32_t bk = disabled ? static_cast<uint32_t>(GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED))
                                   : WinElementColors[WEC_BKC_DEFCONTROL_SELECTED];
            SetBkMode(dc, BM_OPAQUE);
            SetBkColor(dc, bk);
            SetTextColor(dc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_SELECTED));
            SetBrushColor(dc, bk);
            FillBox(dc, 2, y + 1, width - 4, h - 2);
        } else {
            SetBkMode(dc, BM_TRANSPARENT);
            SetTextColor(dc, GetWindowElementColorEx(hwnd, disabled ? WEC_FC_CONTROL_DISABLED : WEC_FC_CONTROL_HILITE));
            SetBrushColor(dc, GetWindowBkColor(hwnd));
            // The plain fill spans the full width, so it covers the narrower band that a selected
            // row paints from 2 to width - 2.
            FillBox(dc, 0, y + 1, width, h - 2);
        }
        // hoffset is in pixels and moves check mark, image and text together; the background fills
        // above do not move with it.
        int x = 2 - rec->hoffset;
        if (style & LBSTYLE_CHECKMARKS) {
            DrawCheck(dc, x, y + (h - kCheckSize) / 2, it->flags);
            // The 16 pixels of the check picture plus a gap of 2.
            x += 18;
        }
        if ((style & LBSTYLE_IMAGES) && it->image) {
            if (it->flags & LBIF_BITMAP) {
                auto* bmp = static_cast<const Bitmap*>(it->image);
                // The image keeps its own width but is given the full row height.
                FillBoxWithBitmapEx(dc, x, y, static_cast<int>(bmp->bmWidth), h, bmp, 0);
                x += static_cast<int>(bmp->bmWidth);
            } else {
                int iw = 0, ih = 0;
                auto icon = reinterpret_cast<HICON>(it->image);
                GetIconSize(icon, &iw, &ih);
                mg_DrawIcon(dc, x, y, iw, h, icon);
                x += iw;
            }
            x += 2;
        }
        // Rows wider than the view (scrolled sideways) shorten their text to
        // what the view shows rather than leave it cut by the edge.
        Rect rc{x + 16, y, std::min(rec->contentWidth + x - 32, client.right - 4), y + h};
        // contentWidth is the client width plus 32, so the right edge comes to client width + x,
        // held 4 pixels inside the client. For a client 200 wide, unscrolled and with neither
        // check mark nor image, x is 2 and the text runs from 18 to min(202, 196) = 196.
        DrawTextOmitted(dc, it->text, -1, &rc, DT_SINGLELINE | DT_VCENTER, rc.right - rc.left);
    }
    // Leaves the device context with the font it came with, whatever the last row selected.
    SelectFont(dc, base);
}

// Draws numbered cells from the first item on, without regard to rec->top. The flags are tested in
// a fixed order, so disabled wins over selected, and selected wins over the kind bits.
void PaintNumberGrid(HWND hwnd, HDC dc, ListBoxRecord* rec) {
    DWORD style = GetWindowStyle(hwnd);
    int columns = LbColumns(style, rec);
    int cw = CellWidth(hwnd, style, rec);
    int h = rec->itemHeight;
    int rows = LbGridRows(style, rec);
    SetBkMode(dc, BM_TRANSPARENT);
    int index = 0;
    for (ListBoxItem* it = rec->items; it; it = it->next, ++index) {
        int row = index / columns, column = index % columns;
        // Items run row by row, so the first one beyond the partly visible row ends the walk.
        if (row > rec->visible) break;
        int cellX = column * (cw + 1);
        int top = row * h;
        uint32_t start = 0, end = 0;
        bool fill = true;
        if (it->flags & LBIF_DISABLED) {
            SetTextColor(dc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_NORMAL));
            // A disabled cell gets no fill and its number stands on the erased background.
            fill = false;
        } else if (it->flags & LBIF_SELECTED) {
            SetTextColor(dc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_HILITE));
            start = end = GetWindowElementColorEx(hwnd, WEC_BKC_CONTROL_HILITE);
        } else if (it->flags & (LBIF_KIND_NORMAL | LBIF_KIND_MANUAL)) {
            SetTextColor(dc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_HILITE));
            start = static_cast<uint32_t>(GetExtraColorEx(EXC_LISTBOX_MATRIX_FILL0_START));
            end = static_cast<uint32_t>(GetExtraColorEx(EXC_LISTBOX_MATRIX_FILL0_END));
        } else if (it->flags & LBIF_KIND_FILL1) {
            SetTextColor(dc, static_cast<uint32_t>(GetExtraColorEx(EXC_FC_LBIF_STYLE2)));
            start = static_cast<uint32_t>(GetExtraColorEx(EXC_LISTBOX_MATRIX_FILL1_START));
            end = static_cast<uint32_t>(GetExtraColorEx(EXC_LISTBOX_MATRIX_FILL1_END));
        } else if (it->flags & LBIF_KIND_TEXT3) {
            SetTextColor(dc, static_cast<uint32_t>(GetExtraColorEx(EXC_FC_LBIF_STYLE3)));
        } else if (it->flags & LBIF_KIND_FILL1TEXT3) {
            SetTextColor(dc, static_cast<uint32_t>(GetExtraColorEx(EXC_FC_LBIF_STYLE3)));
            start = end = 1;
        }
        int x = cellX + 2, y = top + 2, w = cw - 2, ch = h - 4;
        if (fill) {
            // Selected cells have one colour for both ends and take a plain fill. FillBox expects
            // a width and height, while the two gradient calls below expect right and bottom
            // edges.
            if ((it->flags & LBIF_SELECTED) && !(it->flags & LBIF_DISABLED)) {
                SetBrushColor(dc, start);
                FillBox(dc, x, y, w, ch);
            } else if (style & LBSTYLE_VGRADIENT) {
                DrawVertGradientBox(dc, start, end, x, y, x + w, y + ch);
            } else {
                FillTwoToneBox(dc, start, end, x, y, x + w, y + ch);
            }
        }
        char label[64];
        if (it->flags & LBIF_KIND_MANUAL) {
            CtrlResInfo* info = nullptr;
            // The label stays empty when the caption lookup fails.
            label[0] = '\0';
            if (GetCtrlResInfo("all_static", "manualrecord", &info) == 1 && info && info->caption)
                snprintf(label, sizeof label, "%.63s", info->caption);
            // From here on the numbers drop by one, because the manual entry takes a cell without
            // taking a number. With that entry at index 0, the items at 1 and 2 read "1" and "2";
            // with no such entry, indexes 0 and 1 read "1" and "2". The flag lives in the record,
            // so it outlasts this paint.
            rec->flags |= LBF_MANUALDRAWN;
        } else {
            snprintf(label, sizeof label, "%d", (rec->flags & LBF_MANUALDRAWN) ? index : index + 1);
        }
        Size size{};
        GetTextExtent(dc, label, -1, &size);
        // Centres the label across the cell by its measured width.
        TextOutLen(dc, cellX + (cw - size.cx) / 2, top + 1, label, -1);
        if ((it->flags & LBIF_SELECTED) && !(it->flags & LBIF_DISABLED)) {
            // The line below the grid shows the selected item's text.
            SetTextColor(dc, GetWindowElementColorEx(hwnd, WEC_FC_CAPTION_SELECTED));
            TextOutLen(dc, 1, h * rows + 2, it->text, -1);
        }
    }
}

// Works like the number grid but shows each item's own text, shortened to fit the cell. Disabled
// cells get no fill, only dimmed text.
void PaintTextGrid(HWND hwnd, HDC dc, ListBoxRecord* rec) {
    DWORD style = GetWindowStyle(hwnd);
    int columns = LbColumns(style, rec);
    int cw = CellWidth(hwnd, style, rec);
    int h = rec->itemHeight;
    SetBkMode(dc, BM_TRANSPARENT);
    int index = 0;
    for (ListBoxItem* it = rec->items; it; it = it->next, ++index) {
        int row = index / columns, column = index % columns;
        if (row > rec->visible) break;
        int cellX = column * (cw + 1);
        int top = row * h;
        if (it->flags & LBIF_DISABLED) {
            SetTextColor(dc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED));
        } else {
            bool selected = (it->flags & LBIF_SELECTED) != 0;
            SetTextColor(dc, GetWindowElementColorEx(hwnd, selected ? WEC_FC_CONTROL_HILITE : WEC_FC_CONTROL_NORMAL));
            SetBrushColor(dc, GetWindowElementColorEx(hwnd, selected ? WEC_BKC_CONTROL_HILITE : WEC_BKC_CONTROL_NORMAL));
            FillBox(dc, cellX + 2, top + 2, cw - 2, h - 4);
        }
        Rect rc{cellX + 2, top + 2, cw + cellX, top + h - 2};
        DrawTextOmitted(dc, it->text, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER, rc.right - rc.left);
    }
}

void PaintColorGrid(HWND hwnd, HDC dc, ListBoxRecord* rec) {
    DWORD style = GetWindowStyle(hwnd);
    int columns = LbColumns(style, rec);
    int cw = CellWidth(hwnd, style, rec);
    int h = rec->itemHeight;
    int index = 0;
    for (ListBoxItem* it = rec->items; it; it = it->next, ++index) {
        int row = index / columns, column = index % columns;
        if (row > rec->visible) break;
        int x = column * (cw + 1), y = row * h;
        // The item's addData is itself the colour to show, passed to the brush unchanged.
        SetBrushColor(dc, it->addData);
        FillBox(dc, x + 2, y + 2, cw - 2, h - 4);
        if (it->flags & LBIF_SELECTED) {
            SetPenColor(dc, GetWindowElementColorEx(hwnd, WEC_BKC_CONTROL_HILITE));
            // Selection is shown by two nested frames in different colours, the inner one lying
            // over the edge of the swatch, which itself keeps its colour.
            mg_Rectangle(dc, x + 1, y + 1, x + cw, y + h - 2);
            SetPenColor(dc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_SELECTED));
            mg_Rectangle(dc, x + 2, y + 2, x + cw - 1, y + h - 3);
        } else {
            SetPenColor(dc, GetWindowElementColorEx(hwnd, WEC_BKC_CONTROL_SELECTED));
            mg_Rectangle(dc, x + 1, y + 1, x + cw, y + h - 2);
        }
    }
}

// ---- selection steps shared by the mouse and the keys ---------------------------

void SelectAndNotify(HWND hwnd, ListBoxRecord* rec, int index) {
    // LbSelectOnly reports the index selected before, and the notification goes out only if that
    // differs, so choosing the same item again is silent.
    int previous = LbSelectOnly(rec, index);
    if (previous != index) LbNotify(hwnd, LISTBOX_N_SELECTED);
}

// An unchecked or third-state item becomes checked, and only a checked one is cleared. Clearing
// also sends LISTBOX_N_CANCEL, while checking sends nothing from here.
void ToggleCheck(HWND hwnd, ListBoxRecord* rec, int index) {
    ListBoxItem* item = LbItemAt(rec, index);
    if (!item) return;
    if ((item->flags & LBIF_CHECKBITS) == LBIF_CHECKED) {
        LbSetCheckFlags(hwnd, rec, index, 0);
        LbNotify(hwnd, LISTBOX_N_CANCEL);
    } else {
        LbSetCheckFlags(hwnd, rec, index, LBIF_CHECKED);
    }
    LbInvalidateRow(hwnd, rec, index);
}

// Keeps the last page full: with 10 items and 4 visible, top may reach 6. When all items fit, the
// maximum is zero or negative and the result is 0.
int ClampTop(const ListBoxRecord* rec, int top) {
    int maxTop = rec->count - rec->visible;
    if (top > maxTop) top = maxTop;
    return top < 0 ? 0 : top;
}

// ---- scrolling ------------------------------------------------------------------

bool VScroll(HWND hwnd, ListBoxRecord* rec, int code, LPARAM lParam) {
    int top = rec->top;
    switch (code) {
        case SB_LINEUP:
            if (top >= 1) --top;
            break;
        case SB_LINEDOWN:
            // Stops once the last whole visible row holds the last item.
            if (top + rec->visible - 1 < rec->count - 1) ++top;
            break;
        case SB_PAGEUP:
            top = top - rec->visible < 0 ? 0 : top - rec->visible;
            break;
        case SB_PAGEDOWN: {
            // Moves a full page, or to the last full page if less remains. With 10 items and 4
            // visible, top 1 goes to 5, but top 3 goes to 6 because 3 + 8 exceeds 10. A list
            // shorter than its view gives a negative value, and top stays put.
            int next = top + 2 * rec->visible > rec->count ? rec->count - rec->visible : top + rec->visible;
            if (next >= 0) top = next;
            break;
        }
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            int maxTop = rec->count - rec->visible;
            // lParam carries the thumb position as an item index. It is held to the last full
            // page, and a negative result leaves top alone.
            int target = static_cast<int>(lParam) < maxTop ? static_cast<int>(lParam) : maxTop;
            if (target >= 0) top = target;
            break;
        }
        default: break;
    }
    // No change means no repaint and no scroll bar update; LbHandleInput hands this result on to
    // its caller.
    if (top == rec->top) return false;
    rec->top = top;
    LbUpdateScrollBars(hwnd, rec);
    LbInvalidateAll(hwnd);
    return true;
}

// Scrolls sideways in pixels, one per line step, between 0 and widest - contentWidth. It follows
// the same pattern as VScroll, with contentWidth as the page.
bool HScroll(HWND hwnd, ListBoxRecord* rec, int code, LPARAM lParam) {
    int off = rec->hoffset;
    int range = rec->widest, page = rec->contentWidth;
    switch (code) {
        case SB_LINELEFT:
            if (off > 0) --off;
            break;
        case SB_LINERIGHT:
            if (off + page < range) ++off;
            break;
        case SB_PAGELEFT:
            if (off > 0) off = off - page < 0 ? 0 : off - page;
            break;
        case SB_PAGERIGHT:
            // With a page of 232 and a range of 300, paging from 0 lands on 68, the furthest
            // offset. If the page exceeds the range the result is negative and the old offset is
            // restored.
            off = off + 2 * page > range ? range - page : off + page;
            if (off < 0) off = rec->hoffset;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            int target = static_cast<int>(lParam) < range - page ? static_cast<int>(lParam) : range - page;
            if (target >= 0) off = target;
            break;
        }
        default: break;
    }
    if (off == rec->hoffset) return false;
    rec->hoffset = off;
    LbUpdateScrollBars(hwnd, rec);
    LbInvalidateAll(hwnd);
    return true;
}

// Sets up one bar. With scrollMode 1 the bar appears and disappears as needed; in other modes it
// is only enabled or disabled.
void SetBar(HWND hwnd, ListBoxRecord* rec, int bar, bool needed, int max, int page, int pos) {
    if (needed) {
        ScrollInfo si{};
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = max;
        si.nPage = page;
        si.nPos = pos;
        mg_SetScrollInfo(hwnd, bar, &si, TRUE);
        mg_EnableScrollBar(hwnd, bar, TRUE);
        if (rec->scrollMode == 1) mg_ShowScrollBar(hwnd, bar, TRUE);
    } else {
        mg_SetScrollPos(hwnd, bar, 0);
        if (rec->scrollMode == 1)
            mg_ShowScrollBar(hwnd, bar, FALSE);
        else
            mg_EnableScrollBar(hwnd, bar, FALSE);
    }
}

// ---- mouse, keys, characters, focus -------------------------------------------------

LRESULT OnLButtonDown(HWND hwnd, ListBoxRecord* rec, LPARAM lParam) {
    DWORD style = GetWindowStyle(hwnd);
    // The casts through int16_t keep the sign: a half of 0xFFFF becomes -1, which ItemAtPoint
    // rejects, instead of 65535.
    int x = static_cast<int16_t>(lParam & 0xFFFF), y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    int index = ItemAtPoint(hwnd, rec, x, y);
    ListBoxItem* item = LbItemAt(rec, index);
    if (!item || (item->flags & LBIF_DISABLED)) return 0;
    // Hovering has already moved the selection to the pressed row, so the comparison must use the
    // row selected before the hover. If row 2 was selected and the pointer lit row 5, a press on 5
    // compares 5 with 2 and LISTBOX_N_SELECTED is sent.
    int previous = rec->lit ? rec->litFrom : LbSelectedIndex(rec);
    if (style & LBSTYLE_MULTISELECT)
        item->flags ^= LBIF_SELECTED;
    else
        LbSelectOnly(rec, index);
    if (style & LBSTYLE_CHECKMARKS) {
        // The click is announced before the automatic toggle changes the check flags.
        LbNotify(hwnd, LISTBOX_N_CHECKCLICK);
        if (style & LBSTYLE_AUTOCHECK) ToggleCheck(hwnd, rec, index);
    } else {
        LbNotify(hwnd, LISTBOX_N_CLICKED);
    }
    // A press on the item already selected sends nothing more in most layouts, but a filtered list
    // reports a reselection and a text grid reports the selection again.
    if (index != previous)
        LbNotify(hwnd, LISTBOX_N_SELECTED);
    else if (style & LBSTYLE_FILTERED)
        LbNotify(hwnd, LISTBOX_N_RESELECT);
    else if (style & LBSTYLE_TEXTGRID)
        LbNotify(hwnd, LISTBOX_N_SELECTED);
    LbInvalidateRow(hwnd, rec, previous);
    // The old current row has to be invalidated before rec->current is overwritten below. Any of
    // these indexes may be -1, which LbInvalidateRow ignores.
    LbInvalidateRow(hwnd, rec, rec->current);
    LbInvalidateRow(hwnd, rec, index);
    rec->current = index;
    LbUpdateScrollBars(hwnd, rec);
    return 0;
}

void OnMouseMove(HWND hwnd, ListBoxRecord* rec, LPARAM lParam) {
    // Hover selection is for the drop-down use, which selects one item; a
    // multiple-selection list keeps its selection while the pointer moves.
    if (IsMulti(hwnd)) return;
    int x = static_cast<int16_t>(lParam & 0xFFFF), y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    int index = ItemAtPoint(hwnd, rec, x, y);
    if (index < 0) return;
    // Read before LbSelectOnly changes the selection. While a row is already lit the first origin
    // is carried along, so moving from 2 over 3 and 4 keeps litFrom at 2 for the press that
    // follows.
    const int from = rec->lit ? rec->litFrom : LbSelectedIndex(rec);
    int previous = LbSelectOnly(rec, index);
    rec->lit = true;
    rec->litFrom = from;
    // The keys go on from the row the pointer lit.
    if (rec->current != index) {
        LbInvalidateRow(hwnd, rec, rec->current);
        rec->current = index;
    }
    if (previous != index) {
        LbInvalidateRow(hwnd, rec, previous);
        LbInvalidateRow(hwnd, rec, index);
    }
}

// The next enabled index from start in direction step, with wrap; start
// itself when every other item is disabled.
int SkipDisabled(const ListBoxRecord* rec, int index, int step, int start) {
    // With 5 items of which 3 and 4 are disabled, Down from 2 tries 3, then 4, then wraps to 0.
    // The count limits the loop, so a list with every item disabled still ends.
    int i = index;
    for (int n = 0; n < rec->count; ++n) {
        ListBoxItem* item = LbItemAt(rec, i);
        if (item && !(item->flags & LBIF_DISABLED)) return i;
        i += step;
        if (i < 0) i = rec->count - 1;
        if (i >= rec->count) i = 0;
        // Tested only after a step, so coming back round to start returns it even when it is
        // disabled itself.
        if (i == start) return start;
    }
    return start;
}

// Works in two stages: the switch only computes newCur and newTop, and the code after it applies
// them to the record, the selection and the screen. Enter and unlisted keys leave early with true
// and a result of 0.
bool OnKeyDown(HWND hwnd, ListBoxRecord* rec, int key, LRESULT* result) {
    DWORD style = GetWindowStyle(hwnd);
    if (rec->count == 0) return false;
    int cur = rec->current, top = rec->top;
    int newCur = cur, newTop = top;
    switch (key) {
        case 28:  // Enter
            LbNotify(hwnd, LISTBOX_N_ENTER);
            *result = 0;
            return true;
        case 102:  // Home
            newCur = 0;
            newTop = 0;
            break;
        case 107:  // End
            newCur = rec->count - 1;
            newTop = rec->count > rec->visible ? rec->count - rec->visible : 0;
            break;
        case 103:  // Up
        case 105:  // Left
            // Without a current item the arrow keys have nothing to step from.
            if (cur < 0) {
                *result = 0;
                return true;
            }
            newCur = cur - 1;
            // Up from the first item wraps to the last and shows the last page: with 10 items and
            // 4 visible, newCur is 9 and newTop 6.
            if (newCur < 0) {
                newCur = rec->count - 1;
                newTop = ClampTop(rec, rec->count - rec->visible);
            }
            newCur = SkipDisabled(rec, newCur, -1, cur);
            // Skipping disabled items may have passed the top row, so the view follows.
            if (newCur < newTop) newTop = newCur;
            break;
        case 108:  // Down
        case 106:  // Right
            if (cur < 0) {
                *result = 0;
                return true;
            }
            newCur = cur + 1;
            if (newCur >= rec->count) {
                newCur = 0;
                newTop = 0;
            }
            newCur = SkipDisabled(rec, newCur, 1, cur);
            // Scrolls just far enough to make the new item the last whole row: with 4 visible and
            // top 0, going from 3 to 4 sets newTop to 1.
            if (rec->visible > 0 && newCur > newTop + rec->visible - 1) newTop = newCur - rec->visible + 1;
            // Covers a skip over disabled items that wrapped round to a row above the view.
            if (newCur < newTop) newTop = newCur;
            break;
        case 104:  // Page Up
            // The current item and the view move back by the same page, each held at 0 separately.
            newCur = cur - rec->visible < 0 ? 0 : cur - rec->visible;
            newTop = top - rec->visible < 0 ? 0 : top - rec->visible;
            break;
        case 109:  // Page Down
            newCur = cur + rec->visible > rec->count - 1 ? rec->count - 1 : cur + rec->visible;
            // The new item becomes the top row unless too few items follow it. With 10 items and 4
            // visible, going from 2 to 6 gives top 6, and going from 5 to 9 also gives top 6.
            newTop = ClampTop(rec, rec->count - newCur < rec->visible ? rec->count - rec->visible : newCur);
            break;
        default:
            *result = 0;
            return true;
    }
    // The grids do not scroll, so newTop is dropped and only the current item and selection
    // change.
    if (LbLayoutOf(style) != LbLayout::List) {
        if (newCur != cur) {
            rec->current = newCur;
            SelectAndNotify(hwnd, rec, newCur);
            LbInvalidateAll(hwnd);
        }
        return false;
    }
    if (newCur == cur) return false;
    // This message moves the view by one line at most. The assignment after it then sets the exact
    // top, which matters for jumps such as Home and End.
    if (newTop != top) mg_SendMessage(hwnd, MSG_VSCROLL, newTop > top ? SB_LINEDOWN : SB_LINEUP, 0);
    // Must come before the row invalidations below, which turn an index into a row by subtracting
    // rec->top.
    rec->top = newTop;
    rec->current = newCur;
    // In a multiple-selection list the keys move only the current item; the space character
    // toggles its selection.
    if (!(style & LBSTYLE_MULTISELECT)) {
        int previous = LbSelectOnly(rec, newCur);
        if (previous != newCur) LbNotify(hwnd, LISTBOX_N_SELECTED);
        LbInvalidateRow(hwnd, rec, previous);
    }
    // A changed top shifts every row on the screen, so single rows are not enough.
    if (newTop != top)
        LbInvalidateAll(hwnd);
    else {
        LbInvalidateRow(hwnd, rec, cur);
        LbInvalidateRow(hwnd, rec, newCur);
    }
    LbUpdateScrollBars(hwnd, rec);
    return false;
}

void OnChar(HWND hwnd, ListBoxRecord* rec, WPARAM wParam) {
    // Characters with anything in the second byte take no part in the search, which compares a
    // single byte.
    if (wParam & 0xFF00) return;
    DWORD style = GetWindowStyle(hwnd);
    char ch = static_cast<char>(wParam & 0xFF);
    if (ch == ' ') {
        if (style & LBSTYLE_MULTISELECT) {
            if (ListBoxItem* item = LbItemAt(rec, rec->current)) {
                item->flags ^= LBIF_SELECTED;
                LbInvalidateRow(hwnd, rec, rec->current);
            }
        } else if (style & LBSTYLE_CHECKMARKS) {
            LbNotify(hwnd, LISTBOX_N_CHECKCLICK);
            if (style & LBSTYLE_AUTOCHECK) ToggleCheck(hwnd, rec, rec->current);
        }
        // Space ends here in every case and is not used as a search key.
        return;
    }
    if (rec->count == 0) return;
    char key[2] = {ch, '\0'};
    int found = -1;
    // The search starts after the current item and then again from the beginning, so pressing the
    // same key repeatedly walks through the matching items in turn.
    int after = rec->current + 1;
    if (after < rec->count) found = LbFindText(rec, after, key, false);
    if (found < 0) found = LbFindText(rec, 0, key, false);
    if (found < 0) return;
    // Brings the match to the top row, or shows the last page if it lies too near the end to fill
    // the view.
    if (LbLayoutOf(style) == LbLayout::List)
        rec->top = ClampTop(rec, rec->count - found < rec->visible ? rec->count - rec->visible : found);
    rec->current = found;
    if (!(style & LBSTYLE_MULTISELECT)) SelectAndNotify(hwnd, rec, found);
    LbInvalidateAll(hwnd);
    LbUpdateScrollBars(hwnd, rec);
}

}  // namespace

// ---- layout ---------------------------------------------------------------------

LbLayout LbLayoutOf(DWORD style) {
    // The order settles which layout applies if more than one grid bit is set.
    if (style & LBSTYLE_NUMBERGRID) return LbLayout::NumberGrid;
    if (style & LBSTYLE_COLORGRID) return LbLayout::ColorGrid;
    if (style & LBSTYLE_TEXTGRID) return LbLayout::TextGrid;
    return LbLayout::List;
}

// The result is at least 1, which the divisions by it elsewhere depend on. A colour grid changes
// shape with its count: 32 items make 4 rows of 8, 33 make 3 rows of 16.
int LbColumns(DWORD style, const ListBoxRecord* rec) {
    switch (LbLayoutOf(style)) {
        case LbLayout::NumberGrid:
        case LbLayout::TextGrid: return 6;
        case LbLayout::ColorGrid: return rec->count <= 32 ? 8 : 16;
        default: return 1;
    }
}

int LbGridRows(DWORD style, const ListBoxRecord* rec) {
    int columns = LbColumns(style, rec);
    // Rounds up so that a partly filled row counts: 13 items in 6 columns give 18 / 6 = 3.
    return (rec->count + columns - 1) / columns;
}

// Adds up the parts as PaintList places them: a margin of 2, 18 more for a check mark, and the
// image plus a gap of 2. The 34 added to the text includes the 16 pixels by which PaintList
// indents it. A checked row with text 100 wide comes to 154.
int LbItemWidth(DWORD style, const ListBoxItem* item) {
    int width = (style & LBSTYLE_CHECKMARKS) ? 20 : 2;
    if ((style & LBSTYLE_IMAGES) && item->image) {
        int iw = 0, ih = 0;
        if (item->flags & LBIF_BITMAP)
            iw = static_cast<int>(static_cast<const Bitmap*>(item->image)->bmWidth);
        else
            GetIconSize(reinterpret_cast<HICON>(item->image), &iw, &ih);
        width += iw + 2;
    }
    if (item->text && *item->text) {
        Size size{};
        mg_GetTabbedTextExtent(0, item->text, -1, &size);
        width += size.cx + 34;
    }
    return width;
}

void LbRecalcArea(HWND hwnd, ListBoxRecord* rec, const Rect* client) {
    (void)hwnd;
    int w = client->right - client->left, h = client->bottom - client->top;
    // Counts whole rows only, so 110 pixels at 20 each give 5. A height of zero gives 0 instead of
    // a division by zero.
    rec->visible = rec->itemHeight > 0 ? h / rec->itemHeight : 0;
    // PaintList takes the same 32 off again when it works out the right edge of the text, so the
    // two have to change together.
    rec->contentWidth = w + 32;
}

void LbUpdateScrollBars(HWND hwnd, ListBoxRecord* rec) {
    // The range runs over item indexes from 0, so its maximum is count - 1, with a page of visible
    // rows.
    SetBar(hwnd, rec, SB_VERT, rec->visible < rec->count, rec->count - 1, rec->visible, rec->top);
    SetBar(hwnd, rec, SB_HORZ, rec->contentWidth < rec->widest, rec->widest, rec->contentWidth, rec->hoffset);
}

// A list whose whole client already waits for its paint, erased, is not
// invalidated again: a list filled item by item is erased and painted once.
void LbInvalidateRow(HWND hwnd, ListBoxRecord* rec, int index) {
    // A negative index is accepted and ignored, so callers can pass a previous selection of -1
    // without testing it.
    if (index < 0 || IsWholeClientWaitingForPaint(hwnd)) return;
    DWORD style = GetWindowStyle(hwnd);
    LbLayout layout = LbLayoutOf(style);
    if (layout == LbLayout::NumberGrid) {
        LbInvalidateAll(hwnd);  // the line below the grid follows the selection
        return;
    }
    int row = layout == LbLayout::List ? index - rec->top : index / LbColumns(style, rec);
    // A row equal to visible is kept, since it may be the one partly showing at the bottom.
    if (row < 0 || row > rec->visible) return;
    Rect rc{0, row * rec->itemHeight, ClientWidth(hwnd), (row + 1) * rec->itemHeight};
    mg_InvalidateRect(hwnd, &rc, TRUE);
}

// Invalidates from the item's row down to the bottom of the client, for changes that move
// everything after that item. An item above the view falls back to the whole client.
void LbInvalidateFrom(HWND hwnd, ListBoxRecord* rec, int index) {
    if (IsWholeClientWaitingForPaint(hwnd)) return;
    DWORD style = GetWindowStyle(hwnd);
    LbLayout layout = LbLayoutOf(style);
    int row = layout == LbLayout::List ? index - rec->top : index / LbColumns(style, rec);
    if (row < 0 || layout == LbLayout::NumberGrid) {
        LbInvalidateAll(hwnd);
        return;
    }
    Rect client;
    mg_GetClientRect(hwnd, &client);
    client.top = row * rec->itemHeight;
    // A row that starts below the client leaves nothing to repaint.
    if (client.top < client.bottom) mg_InvalidateRect(hwnd, &client, TRUE);
}

void LbInvalidateAll(HWND hwnd) {
    if (!IsWholeClientWaitingForPaint(hwnd)) mg_InvalidateRect(hwnd, nullptr, TRUE);
}

void LbPaint(HWND hwnd, ListBoxRecord* rec) {
    HDC dc = mg_BeginPaint(hwnd);
    // Without a device context there is nothing to end, so EndPaint is skipped as well.
    if (!dc) return;
    Rect client;
    mg_GetClientRect(hwnd, &client);
    switch (LbLayoutOf(GetWindowStyle(hwnd))) {
        case LbLayout::NumberGrid: PaintNumberGrid(hwnd, dc, rec); break;
        case LbLayout::ColorGrid: PaintColorGrid(hwnd, dc, rec); break;
        case LbLayout::TextGrid: PaintTextGrid(hwnd, dc, rec); break;
        default: PaintList(hwnd, dc, rec, client); break;
    }
    EndPaint(hwnd, dc);
}

bool LbHandleInput(HWND hwnd, ListBoxRecord* rec, UINT message, WPARAM wParam, LPARAM lParam,
                   LRESULT* result) {
    bool list = LbLayoutOf(GetWindowStyle(hwnd)) == LbLayout::List;
    *result = 0;
    switch (message) {
        case MSG_VSCROLL:
            // The grids have no vertical scrolling and leave here with the result of 0 set above.
            if (!list) return true;
            return VScroll(hwnd, rec, static_cast<int>(wParam), lParam);
        // Unlike the vertical case, HScroll's report of whether it moved is not passed on.
        case MSG_HSCROLL: HScroll(hwnd, rec, static_cast<int>(wParam), lParam); return false;
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD:
            if (!list) return true;
            // The wheel is turned into a line scroll message, so it goes by the same path and
            // limits as the scroll bar.
            mg_SendMessage(hwnd, MSG_VSCROLL, message == MSG_WHEELBACK ? SB_LINEDOWN : SB_LINEUP, 0);
            return false;
        case MSG_LBUTTONDOWN: OnLButtonDown(hwnd, rec, lParam); return false;
        case MSG_MOUSEMOVE: OnMouseMove(hwnd, rec, lParam); return false;
        case MSG_LBUTTONDBLCLK: LbNotify(hwnd, LISTBOX_N_DBLCLK); return false;
        case MSG_KEYDOWN: return OnKeyDown(hwnd, rec, static_cast<int>(wParam), result);
        case MSG_INPUTCHAR: OnChar(hwnd, rec, wParam); return false;
        case MSG_SETFOCUS:
            rec->flags |= LBF_FOCUS;
            // Repaints the current row as focus arrives; the loss of focus below does the same.
            LbInvalidateRow(hwnd, rec, rec->current);
            LbNotify(hwnd, LISTBOX_N_SETFOCUS);
            return false;
        case MSG_KILLFOCUS: {
            DWORD style = GetWindowStyle(hwnd);
            LbInvalidateRow(hwnd, rec, rec->current);
            rec->flags &= ~LBF_FOCUS;
            if (style & LBSTYLE_FILTERED) {
                mg_SendNotifyMessage(hwnd, MSG_OPENIME, hwnd, 0);
                // Sent directly, so the filter message has been handled before the cancel and
                // focus notifications go out.
                mg_SendMessage(hwnd, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>(""));
            } else if (style & LBSTYLE_TEXTGRID) {
                mg_SendNotifyMessage(hwnd, MSG_OPENIME, hwnd, 0);
            }
            LbNotify(hwnd, LISTBOX_N_CANCEL);
            LbNotify(hwnd, LISTBOX_N_KILLFOCUS);
            return false;
        }
        default: return false;
    }
}
