// The list view's answers to the mouse (header presses, column resizing,
// fold buttons, check boxes, cell clicks), the keys (cell mode, key 127),
// the focus and the bubble tip.

#include <cstring>

#include "app_services.h"
#include "bitmap.h"
#include "bubble_tip.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "listview.h"
#include "message.h"
#include "paint.h"
#include "scrollbar.h"
#include "toolkit/controls/listview_internal.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

namespace {

// Turns mouse, key and focus messages into changes to the list's columns, rows and checks, plus
// notifications to its owner. LvHandleInput dispatches; a press takes the capture and records in
// mouseFlags what it hit, moves act on those flags, and the release reads and clears them before
// it sorts, ends a resize or reports a cell click. Hit tests go from client to content coordinates
// first, so they still hold when the list is scrolled. The key code depends on the global cell
// mode bit and on cellColumn. LvTipText separately supplies the full text of a cut title or cell.
constexpr int kKeyActivate = 127;

// The int16_t cast keeps the sign: a low word of 0xFFFE gives -2, not 65534. Negative values do
// occur while the captured pointer is left of or above the window.
int PointX(LPARAM lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
int PointY(LPARAM lParam) { return static_cast<int16_t>((lParam >> 16) & 0xFFFF); }

// The point in client coordinates; while the control holds the capture the
// window system hands it over in screen coordinates.
void ClientPoint(HWND hwnd, LPARAM lParam, int* x, int* y) {
    *x = PointX(lParam);
    *y = PointY(lParam);
    // The conversion depends on who holds the capture at this moment, so callers must read the
    // point before they set or release it.
    if (mg_GetCapture() == hwnd) mg_ScreenToClient(hwnd, x, y);
}

// Column x values are content coordinates. With client x 50, nContX 120 and leftMargin 0, the
// result is 170.
int ContentX(const ListViewRecord* rec, int x) { return x + rec->sv.scrdata.nContX - rec->sv.scrdata.leftMargin; }

// A headHeight of 0 means no header, and then no y matches.
bool InHeader(const ListViewRecord* rec, int y) { return rec->headHeight > 0 && y >= 0 && y < rec->headHeight; }

// The header column under content x, or -1.
int ColumnAt(const ListViewRecord* rec, int cx) {
    int index = 0;
    for (ListViewColumn* col = rec->columnsFirst; col; col = col->next, ++index) {
        // The range is half open, so neighbouring columns do not both claim their shared edge, and
        // a column of width 0 is never hit.
        if (cx >= col->x && cx < col->x + col->width) return index;
    }
    return -1;
}

// The column whose divider (its last two pixels) lies under content x, or -1.
int DividerAt(const ListViewRecord* rec, int cx) {
    int index = 0;
    for (ListViewColumn* col = rec->columnsFirst; col; col = col->next, ++index) {
        int right = col->x + col->width;
        // For a column at x 0 with width 100 this accepts 99 and 100. ColumnAt gives 100 to the
        // next column, so callers that care about dividers must ask here first.
        if (cx >= right - 1 && cx <= right) return index;
    }
    return -1;
}

ListViewRow* RowAtPoint(ListViewRecord* rec, int x, int y) {
    const ScrollData& sd = rec->sv.scrdata;
    // Points over the header or margins, or beyond the visible area, are refused before the scroll
    // offset is added; otherwise they could match a row that is scrolled out of view.
    if (y < sd.topMargin || y >= sd.topMargin + sd.visibleHeight || x < sd.leftMargin ||
        x >= sd.leftMargin + sd.visibleWidth)
        return nullptr;
    ItemListItem* item = nullptr;
    if (scrollview_is_in_item(&rec->sv, y + sd.nContY - sd.topMargin, &item, nullptr) < 0) return nullptr;
    return LvRowOf(item);
}

// 12 stands in for the width while no fold bitmap is loaded.
int FoldButtonWidth() { return g_LvFold ? static_cast<int>(g_LvFold->bmWidth) : 12; }

// data goes unchanged into the notification: the mouse path passes LvRowIndex's result, the cell
// mode path passes row->number.
void ToggleRowCheck(HWND hwnd, ListViewRecord* rec, ListViewRow* row, DWORD_PTR data) {
    // One row's change can end an "all" or "none" state, so the header box becomes mixed.
    if (rec->columnsFirst) rec->columnsFirst->headCheck = 2;
    if (row->checked) {
        LvCheckRow(rec, row, false);
        LvNotify(hwnd, LISTVIEW_N_UNCHECKED, data);
    } else if (LvCheckRow(rec, row, true)) {
        LvNotify(hwnd, LISTVIEW_N_CHECKED, data);
    }
    mg_InvalidateRect(hwnd, nullptr, TRUE);
}

void OnLButtonDown(HWND hwnd, ListViewRecord* rec, LPARAM lParam) {
    // A press that arrives while the capture is already held is ignored, so it cannot overwrite
    // the state of the gesture under way.
    if (mg_GetCapture() == hwnd) return;
    int x, y;
    ClientPoint(hwnd, lParam, &x, &y);
    // Taken after ClientPoint, which would otherwise treat this client point as a screen point.
    // OnLButtonUp gives it back.
    mg_SetCapture(hwnd);
    rec->mouseFlags |= LVMF_BUTTONDOWN;
    int cx = ContentX(rec, x);
    if (InHeader(rec, y)) {
        // Dividers are tried before columns because their pixels lie inside columns too; the other
        // order would start a header press instead of a resize.
        int divider = DividerAt(rec, cx);
        if (divider >= 0) {
            rec->mouseFlags |= LVMF_RESIZING;
            rec->resizeColumn = divider;
            return;
        }
        int column = ColumnAt(rec, cx);
        if (column >= 0) {
            rec->mouseFlags |= LVMF_HEADPRESSED | LVMF_HEADINSIDE;
            rec->pressedColumn = column;
            LvChooseSelColor(hwnd, rec);
            ListViewColumn* col = LvColumnAt(rec, column);
            // The header check box acts on the press, while sorting waits for the release in
            // OnLButtonUp.
            if (col && (col->flags & LVCF_CHECKBOX)) LvHeadCheckClick(hwnd, rec);
            LvInvalidateHeader(hwnd, rec);
        }
        return;
    }
    ListViewRow* row = RowAtPoint(rec, x, y);
    if (!row) {
        LvNotify(hwnd, LISTVIEW_N_EMPTYCLICK, 0);
        return;
    }
    // The scroll view lights the row pressed, a disabled one too: the keys
    // go on from it.
    rec->mouseFlags |= LVMF_INUSE;
    if (!row->enabled) return;
    DWORD style = GetWindowStyle(hwnd);
    // Only this style arms the flag that makes OnLButtonUp send LISTVIEW_N_RELEASE.
    if (style & LVSTYLE_RELEASENOTIFY) rec->mouseFlags |= LVMF_ROWPRESSED;
    int w = FoldButtonWidth();
    // The hit range moves right with depth. With the fallback width 12 and depth 1 it runs from 24
    // to 52, both included. Rows without children have no button to hit.
    if (row->firstChild && cx >= 2 * w * row->depth && cx <= 2 * w * (row->depth + 1) + 4) {
        // The new state is worked out before LvFold runs, so the notification names what was just
        // done.
        bool fold = !(row->flags & LVIF_FOLD);
        LvFold(hwnd, rec, row, fold);
        LvNotify(hwnd, fold ? LISTVIEW_N_FOLDED : LISTVIEW_N_UNFOLDED, reinterpret_cast<DWORD_PTR>(row));
    }
    ListViewColumn* first = rec->columnsFirst;
    // The first column's full width toggles the check, not just the box.
    if ((row->flags & LVIF_CHECKBOX) && first && cx >= first->x && cx < first->x + first->width)
        ToggleRowCheck(hwnd, rec, row, static_cast<DWORD_PTR>(LvRowIndex(rec, row)));
    if (style & LVSTYLE_NOHILIGHT) {
        ListViewColumn* caretCol = LvColumnAt(rec, rec->caretColumn);
        // caretX counts from the left edge of caretColumn. With that column at 100 and caretX 20,
        // a press from 117 to 123 starts the drag.
        int caretX = rec->caretX + (caretCol ? caretCol->x : 0);
        if (cx >= caretX - 3 && cx <= caretX + 3) rec->caretDrag = 1;
    }
}

void OnMouseMove(HWND hwnd, ListViewRecord* rec, LPARAM lParam) {
    int x, y;
    ClientPoint(hwnd, lParam, &x, &y);
    int cx = ContentX(rec, x);
    if (rec->mouseFlags & LVMF_RESIZING) {
        ListViewColumn* col = LvColumnAt(rec, rec->resizeColumn);
        int width = col ? cx - col->x : 0;
        // Widths of 10 or less are ignored, so the column keeps its last accepted width and its
        // divider stays within reach.
        if (col && width > 10) {
            // The total takes the difference before col->width is overwritten: from 100 to 130
            // adds 30. Swapping the two lines would always add 0.
            rec->totalWidth += width - col->width;
            col->width = width;
            LvMoveColumnsFrom(rec, col);
            HDC dc = GetClientDC(hwnd);
            if (dc) {
                // Only the header follows the drag. The rows and the scrolled width catch up in
                // OnLButtonUp.
                LvDrawHeader(hwnd, rec, dc);
                mg_ReleaseDC(dc);
            }
        }
        return;
    }
    if (rec->mouseFlags & LVMF_HEADPRESSED) {
        bool inside = InHeader(rec, y) && ColumnAt(rec, cx) == rec->pressedColumn;
        bool was = (rec->mouseFlags & LVMF_HEADINSIDE) != 0;
        // Redraws only when the pointer crosses the pressed column's edge, not on each move. The
        // press stays armed outside, so coming back lights it again.
        if (inside != was) {
            rec->mouseFlags ^= LVMF_HEADINSIDE;
            LvInvalidateHeader(hwnd, rec);
        }
    }
}

// Cells without the bitmap flag always report their click. For bitmap cells a missing image or the
// column's flags can hold it back, and flag 0x4 does so only when the language is not right to
// left.
bool CellClickSuppressed(const ListViewColumn* col, const ListViewCell* cell) {
    if (!(cell->flags & LVFLAG_BITMAP)) return false;
    return (col->flags & 0x8u) || !cell->image || ((col->flags & 0x4u) && !gui_app_services().gui_lang_is_rtl());
}

void OnLButtonUp(HWND hwnd, ListViewRecord* rec, LPARAM lParam) {
    // Without the capture, the press did not begin in this list, so the release is not its
    // business.
    if (mg_GetCapture() != hwnd) return;
    int x, y;
    ClientPoint(hwnd, lParam, &x, &y);
    mg_ReleaseCapture();
    // The copy keeps what the press was about, since the next line clears it. LVMF_INUSE is left
    // set on purpose: it outlives the click.
    uint32_t flags = rec->mouseFlags;
    rec->mouseFlags &= ~(LVMF_BUTTONDOWN | LVMF_HEADPRESSED | LVMF_HEADINSIDE | LVMF_ROWPRESSED | LVMF_RESIZING);
    int cx = ContentX(rec, x);
    if (flags & LVMF_HEADPRESSED) {
        LvInvalidateHeader(hwnd, rec);
        int column = InHeader(rec, y) ? ColumnAt(rec, cx) : -1;
        ListViewColumn* col = LvColumnAt(rec, column);
        if (col && column == rec->pressedColumn) {
            // Columns start at 2, so the first click gives 1 (descending) and the next 2. The
            // state flips even in a tree or without a compare function, where no sort follows.
            col->sortState = col->sortState == 2 ? 1 : 2;
            if (!(GetWindowStyle(hwnd) & LVSTYLE_TREE) && col->compare)
                LvSort(hwnd, rec, col->compare, column, col->sortState);
        }
        rec->pressedColumn = -1;
        return;
    }
    if (flags & LVMF_RESIZING) {
        rec->resizeColumn = -1;
        // Work put off during the drag: the scroll view learns the new content width, then
        // everything is repainted.
        LvSetContentWidth(hwnd, rec);
        mg_InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    ListViewRow* row = RowAtPoint(rec, x, y);
    if (!row || !row->enabled) return;
    if (flags & LVMF_ROWPRESSED) LvNotify(hwnd, LISTVIEW_N_RELEASE, static_cast<DWORD_PTR>(rec->caretColumn));
    int column = 0;
    ListViewCell* cell = row->cellsFirst;
    // Columns and cells are walked in step, which relies on each row keeping one cell per column
    // in column order. The notification code carries the column: the third sends
    // LISTVIEW_N_CELLCLICK + 2.
    for (ListViewColumn* col = rec->columnsFirst; col && cell; col = col->next, cell = cell->next, ++column) {
        if (cx < col->x || cx >= col->x + col->width) continue;
        if (!CellClickSuppressed(col, cell))
            LvNotify(hwnd, LISTVIEW_N_CELLCLICK + column, static_cast<DWORD_PTR>(LvRowIndex(rec, row)));
        break;
    }
}

// On a divider, widens the column to its longest title or cell text; on an enabled row, reports
// the double click.
void OnDoubleClick(HWND hwnd, ListViewRecord* rec, LPARAM lParam) {
    int x, y;
    ClientPoint(hwnd, lParam, &x, &y);
    int cx = ContentX(rec, x);
    if (InHeader(rec, y)) {
        int divider = DividerAt(rec, cx);
        ListViewColumn* col = LvColumnAt(rec, divider);
        if (!col) return;
        int width = LvTextWidth(col->title) + 32;
        if (col->flags & LVCF_CHECKBOX) {
            const Bitmap* box = LvCheckboxBitmap();
            // With a 50 pixel title and a box bitmap 40 wide this gives 50 + 20 + 34 = 104,
            // against 82 without a check box.
            width = LvTextWidth(col->title) + (box ? static_cast<int>(box->bmWidth) / 2 : 0) + 34;
        }
        for (ItemListItem* it = rec->sv.itemList.items.next; it; it = it->next) {
            ListViewCell* cell = LvCellAt(LvRowOf(it), divider);
            if (!cell) continue;
            int w = LvTextWidth(cell->text) + 32;
            // A 60 pixel text with a 16 pixel image needs 60 + 32 + 32 + 16 = 140.
            if (cell->image && (cell->flags & LVFLAG_BITMAP))
                w += 32 + static_cast<int>(static_cast<const Bitmap*>(cell->image)->bmWidth);
            if (w > width) width = w;
        }
        // Only ever grows the column; one that is already wide enough keeps its width.
        if (width > col->width) {
            rec->totalWidth += width - col->width;
            col->width = width;
            LvMoveColumnsFrom(rec, col);
            LvSetContentWidth(hwnd, rec);
            mg_InvalidateRect(hwnd, nullptr, TRUE);
        }
        return;
    }
    ListViewRow* row = RowAtPoint(rec, x, y);
    if (row && row->enabled) LvNotify(hwnd, LISTVIEW_N_DBLCLK, static_cast<DWORD_PTR>(LvRowIndex(rec, row)));
}

void OnRightButton(HWND hwnd, ListViewRecord* rec, UINT message, WPARAM wParam, LPARAM lParam) {
    int x, y;
    ClientPoint(hwnd, lParam, &x, &y);
    // The owner gets a pointer to this local array, which is gone once the function returns, so it
    // must read both values during the notification.
    WPARAM params[2] = {wParam, static_cast<WPARAM>(lParam)};
    auto data = reinterpret_cast<DWORD_PTR>(params);
    bool down = message == MSG_RBUTTONDOWN;
    if (InHeader(rec, y)) {
        if (ColumnAt(rec, ContentX(rec, x)) >= 0)
            LvNotify(hwnd, down ? LISTVIEW_N_HEADRBUTTONDOWN : LISTVIEW_N_HEADRBUTTONUP, data);
        return;
    }
    ListViewRow* row = RowAtPoint(rec, x, y);
    if (row && row->enabled) LvNotify(hwnd, down ? LISTVIEW_N_RBUTTONDOWN : LISTVIEW_N_RBUTTONUP, data);
}

bool BubbleTipVisible() {
    // Both HWND_INVALID and 0 mean there is no tip window, so they are ruled out before the
    // visibility call.
    return g_BubbleTipWindow != HWND_INVALID && g_BubbleTipWindow && mg_IsWindowVisible(g_BubbleTipWindow);
}

// Key 127 on the hilighted row's cell in cell mode; true when it toggled a check.
bool CellActivate(HWND hwnd, ListViewRecord* rec) {
    ListViewRow* row = LvRowOf(rec->sv.itemList.hilight);
    // cellColumn is the column plus 1, so 1 means column 0. The row is not tested separately: with
    // nothing hilighted, this relies on LvCellAt returning null.
    ListViewCell* cell = LvCellAt(row, rec->cellColumn - 1);
    if (!cell) return false;
    auto number = static_cast<DWORD_PTR>(row->number);
    if (cell->flags & LVFLAG_CHECKBOX) {
        ToggleRowCheck(hwnd, rec, row, number);
        return true;
    }
    if (cell->flags & LVFLAG_DBLCLK)
        LvNotify(hwnd, LISTVIEW_N_DBLCLK, number);
    else
        LvNotify(hwnd, LISTVIEW_N_CELLCLICK + rec->cellColumn - 1, number);
    // False lets OnKeyDown send LISTVIEW_N_KEYDOWN as well, after the click or double click.
    return false;
}

void OnKeyDown(HWND hwnd, ListViewRecord* rec, WPARAM wParam, LPARAM lParam) {
    int key = static_cast<int>(wParam);
    // Read once at the start, because LvEnterCellMode may change the mode while this key is being
    // handled.
    bool cellMode = (g_ListViewDlgCode & DLGCODE_TYPING) != 0;
    bool toggled = false;
    if (!cellMode) {
        if (key == 28) {
            LvEnterCellMode(hwnd, rec, true);
        } else if (key == 1) {
            rec->mouseFlags &= ~LVMF_INUSE;
            rec->cellColumn = 0;
            g_InputBusy = 0;
            mg_InvalidateRect(hwnd, nullptr, TRUE);
        } else if (key == kKeyActivate && rec->headHeight > 0 && rec->columnsFirst &&
                   (rec->columnsFirst->flags & LVCF_CHECKBOX)) {
            LvHeadCheckClick(hwnd, rec);
            toggled = true;
        }
    } else {
        if (key == 28 || key == 1) {
            // Both keys leave cell mode, but only Esc also ends the pointer use; after Enter the
            // list goes on keeping its keys.
            if (key == 1) rec->mouseFlags &= ~LVMF_INUSE;
            LvEnterCellMode(hwnd, rec, false);
        } else if (key == 106) {
            // cellColumn stays between 1 and columnCount. It must not fall to 0 here, since 0
            // means outside cell mode.
            if (rec->cellColumn < rec->columnCount) ++rec->cellColumn;
            mg_InvalidateRect(hwnd, nullptr, TRUE);
        } else if (key == 105) {
            if (rec->cellColumn > 1) --rec->cellColumn;
            mg_InvalidateRect(hwnd, nullptr, TRUE);
        } else if (key == kKeyActivate) {
            toggled = CellActivate(hwnd, rec);
        }
    }
    // The owner hears of each key except one that was used up on a check box.
    if (!toggled) {
        WPARAM params[2] = {wParam, static_cast<WPARAM>(lParam)};
        LvNotify(hwnd, LISTVIEW_N_KEYDOWN, reinterpret_cast<DWORD_PTR>(params));
    }
}

}  // namespace

// Looks at the key alone; whether the list is in pointer use is held in LVMF_INUSE, for the caller
// to test.
bool LvKeepsKey(int key) {
    switch (key) {
        case 0:                  // asked without a key
        case 1:                  // Esc: ends the pointer use
        case 28:                 // Enter: opens the row's cells
        case 102: case 103: case 104:  // Home, Up, Page Up
        case 107: case 108: case 109:  // End, Down, Page Down
        case kKeyActivate:
            return true;
        default:
            return false;
    }
}

// Returns the number of bytes copied without the terminator, or 0 for no tip. It asks for the
// current cursor position, as the request is not used for one, and offers text only where drawing
// marked it as cut.
LRESULT LvTipText(HWND hwnd, ListViewRecord* rec, WPARAM request) {
    auto* req = reinterpret_cast<TipTextRequest*>(request);
    if (!req || !(GetWindowStyle(hwnd) & LVSTYLE_TIPS)) return 0;
    Point pt{};
    mg_GetCursorPos(&pt);
    int x = pt.x, y = pt.y;
    mg_ScreenToClient(hwnd, &x, &y);
    int cx = ContentX(rec, x);
    const char* text = nullptr;
    if (InHeader(rec, y)) {
        ListViewColumn* col = LvColumnAt(rec, ColumnAt(rec, cx));
        if (col && (col->flags & LVCF_TITLECUT)) text = col->title;
    } else if (ListViewRow* row = RowAtPoint(rec, x, y)) {
        ListViewCell* cell = LvCellAt(row, ColumnAt(rec, cx));
        if (cell && (cell->flags & LVCELL_TEXTCUT)) text = cell->text;
    }
    bool tipShown = BubbleTipVisible();
    // Refusing a capacity of 0 or less also keeps the capacity - 1 below from wrapping round as
    // size_t.
    if (!text || req->capacity <= 0) {
        if (tipShown) mg_SendNotifyMessage(g_BubbleTipWindow, MSG_BUBBLETIP_HIDE, 0, 0);
        return 0;
    }
    // A tip still showing belongs to an earlier request, so it is hidden before the new text is
    // handed over.
    if (tipShown) mg_SendNotifyMessage(g_BubbleTipWindow, MSG_BUBBLETIP_HIDE, 0, 0);
    size_t n = strlen(text);
    // Leaves room for the terminator: with capacity 16 and a 40 byte text, 15 bytes are copied and
    // text[15] becomes 0.
    if (n > static_cast<size_t>(req->capacity) - 1) n = static_cast<size_t>(req->capacity) - 1;
    memcpy(req->text, text, n);
    req->text[n] = '\0';
    // Clears bits 0, 1 and 3, sets bit 2 and keeps the rest: 0x1B becomes 0x14.
    req->flags = (req->flags & ~0xBu) | 0x4u;
    return static_cast<LRESULT>(n);
}

// Many cases return false after doing their work, so that the caller still handles the message,
// such as the scroll view lighting the pressed row.
bool LvHandleInput(HWND hwnd, ListViewRecord* rec, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
        case MSG_LBUTTONDOWN: OnLButtonDown(hwnd, rec, lParam); return false;
        case MSG_MOUSEMOVE: OnMouseMove(hwnd, rec, lParam); return false;
        case MSG_LBUTTONUP: OnLButtonUp(hwnd, rec, lParam); return false;
        case MSG_LBUTTONDBLCLK: OnDoubleClick(hwnd, rec, lParam); return false;
        case MSG_RBUTTONDOWN:
        case MSG_RBUTTONUP: OnRightButton(hwnd, rec, message, wParam, lParam); return false;
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD:
            // While a tip is showing, the wheel message is swallowed and the list does not scroll.
            if ((GetWindowStyle(hwnd) & LVSTYLE_TIPS) && BubbleTipVisible()) return true;
            mg_SendMessage(hwnd, MSG_VSCROLL, message == MSG_WHEELBACK ? SB_LINEDOWN : SB_LINEUP, 0);
            return true;
        case MSG_SETCURSOR: {
            int x, y;
            ClientPoint(hwnd, lParam, &x, &y);
            // During a resize the cursor is kept even when the pointer has left the divider or the
            // header.
            if ((rec->mouseFlags & LVMF_RESIZING) || (InHeader(rec, y) && DividerAt(rec, ContentX(rec, x)) >= 0)) {
                SetCursorEx(GetSystemCursor(11), FALSE);
                return true;
            }
            return false;
        }
        case MSG_HSCROLL:
            // The header moves sideways with the content and must be redrawn; SB_ENDSCROLL only
            // marks the end of scrolling.
            if (wParam != SB_ENDSCROLL) LvInvalidateHeader(hwnd, rec);
            return false;
        case MSG_KEYDOWN: OnKeyDown(hwnd, rec, wParam, lParam); return false;
        case MSG_SETFOCUS:
        case MSG_KILLFOCUS:
            // The colour is chosen before the hilighted row is refreshed, so that the row is
            // repainted with the new one.
            LvChooseSelColor(hwnd, rec);
            mglist_refresh_item(&rec->sv.itemList, rec->sv.itemList.hilight);
            // Losing the focus always clears g_InputBusy. Gaining it sets it only in cell mode and
            // otherwise leaves it alone.
            if (message == MSG_KILLFOCUS || rec->cellColumn > 0) g_InputBusy = message == MSG_SETFOCUS;
            // The flag marks focus that arrived while the list had no rows; any other focus change
            // clears it.
            if (message == MSG_SETFOCUS && rec->sv.itemList.count == 0)
                rec->mouseFlags |= LVMF_FOCUSEMPTY;
            else
                rec->mouseFlags &= ~LVMF_FOCUSEMPTY;
            if (message == MSG_KILLFOCUS) rec->mouseFlags &= ~LVMF_INUSE;
            return false;
        default: return false;
    }
}

