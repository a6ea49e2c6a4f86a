// Popup menu layout: row sizes, columns, long menus, the popup's size and
// place on the output, and where each row sits. Runs on the desktop thread.
#include <algorithm>
#include <cstring>

#include "element_colors.h"
#include "font.h"
#include "outputs.h"
#include "resource.h"
#include "text.h"
#include "toolkit/window/menu_internal.h"
#include "toolkit/window/window_internal.h"

// Measures the rows of a popup menu, chooses between one column, several columns and a scrolled
// long menu, fits the popup onto the output, and later tells where each row sits.
// CalcPopupMenuSize() has to run first: it stores row heights and column bits in the items, the
// rectangle in the record, and the rows per column here. Drawing, searching and hit testing then
// share one walk, ForEachShownRow(), and so agree on the places. This count and g_LongMenuScroll
// are single globals that describe the popup laid out last.
int g_PopupRowCount;
LongMenuScrollState g_LongMenuScroll;

namespace {

// The auxiliary output while the main output is not current: the mark
// column and the separator width are halved there.
bool HalvedOutput() {
    const int cur = g_CurOutput.load();
    return cur == g_AuxOutput && cur != g_MainOutput;
}

// Prefers font 6 on a CVBS output and font 4 elsewhere, then falls back to 1 and 0. Null if none
// of them is loaded, and GetPopupMetrics() then counts the font size as 0.
LogFont* MenuFont() {
    const int wanted = IsCvbsOutput(g_CurOutput.load()) ? 6 : 4;
    for (int index : {wanted, 1, 0})
        if (g_SysLogFont[index]) return g_SysLogFont[index];
    return nullptr;
}

int BitmapHeight(const Bitmap* bmp) { return bmp ? static_cast<int>(bmp->bmHeight) : 0; }
int BitmapWidth(const Bitmap* bmp) { return bmp ? static_cast<int>(bmp->bmWidth) : 0; }

const Bitmap* Stock(const char* name) { return GetStockBitmap(name, -1, -1); }

// Measures with the font selected in hdc, so the menu font must be selected first. The tabbed way
// matches DrawTitleRow(), which expands tabs.
int TextWidth(HDC hdc, const MenuItem* item, bool tabbed) {
    const char* text = static_cast<const char*>(item->typeData);
    if (!text || !*text) return 0;
    Size size{0, 0};
    if (tabbed)
        mg_GetTabbedTextExtent(hdc, text, static_cast<int>(std::strlen(text)), &size);
    else
        GetTextExtent(hdc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

// markColumn says that width does not yet include the mark column; CalcPopupMenuSize() adds it
// once to the widest row.
struct RowSize {
    int height = 0;
    int width = 0;
    bool markColumn = false;
};

// Returns the row's size and also stores the height in the item, where the row walk reads it.
// Owner-drawn rows return zeros and keep their stored height.
RowSize MeasureRow(HDC hdc, MenuItem* item, bool firstRow, const PopupMetrics& m) {
    RowSize r;
    const uint32_t type = item->type;
    const int xelto = BitmapHeight(Stock("xelto_menu"));
    if (type & MFT_OWNERDRAW) return r;
    if (type & MFT_SEPARATOR) {
        r.height = m.separatorY + 2 * m.interItemY;
        r.width = m.minSeparatorX;
    } else if (type & MFT_BITMAP) {
        if (firstRow) {
            r.height = BitmapHeight(Stock("caption"));
        } else {
            const auto* bmp = static_cast<const Bitmap*>(item->typeData);
            r.height = BitmapHeight(bmp);
            r.width = BitmapWidth(bmp);
        }
    } else if (type & MFT_MARKTEXT) {
        r.height = std::max({m.textHeight, BitmapHeight(item->bmp1), xelto}) + 2 * m.interItemY;
        // The drawing puts the text 2E in (E: the larger of the mark column
        // and the mark) and cuts it at the row width less twice that: room
        // for 4E besides the text keeps it whole.
        const int e = std::max(m.markColumn, BitmapWidth(item->bmp1));
        r.width = TextWidth(hdc, item, firstRow) + 4 * e;
    } else if ((type & MFT_PICTUREHEADER) && item->nodeType == MENU_NODE_POPUP) {
        r.height = std::max({m.textHeight, BitmapHeight(item->bmp1), BitmapHeight(item->bmp3)});
        r.width = std::max(BitmapWidth(item->bmp1), BitmapWidth(item->bmp3));
    } else {
        r.height = std::max(m.textHeight, xelto) + 2 * m.interItemY;
        r.width = TextWidth(hdc, item, firstRow);
        r.markColumn = !(type & MFT_PICTUREHEADER);
    }
    if (item->nodeType == MENU_NODE_POPUP && !(type & (MFT_BITMAP | MFT_PICTUREHEADER)))
        r.height += 2 * m.interItemY;  // the title row's underline
    item->height = r.height;
    return r;
}

int EvenDown(int v) { return (v >> 1) * 2; }

}  // namespace

int OutputWidth(void) { return g_rcScr.right - g_rcScr.left; }
int OutputHeight(void) { return g_rcScr.bottom - g_rcScr.top; }

PopupMetrics GetPopupMetrics(void) {
    PopupMetrics m{};
    const bool halved = HalvedOutput();
    m.border = WinMainMetrics[WMM_BORDER];
    m.topMargin = WinMainMetrics[WMM_MENUTOPMARGIN];
    m.bottomMargin = WinMainMetrics[WMM_MENUBOTTOMMARGIN];
    m.leftMargin = WinMainMetrics[WMM_MENULEFTMARGIN];
    m.rightMargin = WinMainMetrics[WMM_MENURIGHTMARGIN];
    m.itemY = WinMainMetrics[WMM_MENUITEMY];
    m.interItemY = WinMainMetrics[WMM_INTERMENUITEMY];
    m.markColumn = WinMainMetrics[WMM_MENUITEMOFFX] / (halved ? 2 : 1);
    m.minSeparatorX = WinMainMetrics[WMM_MENUITEMMINX] / (halved ? 2 : 1);
    m.separatorY = WinMainMetrics[WMM_MENUSEPARATORY];
    const bool cvbs = IsCvbsOutput(g_CurOutput.load());
    m.scrollWidth = cvbs ? 16 : WinMainMetrics[WMM_CXVSCROLL];
    m.arrowHeight = cvbs ? 16 : WinMainMetrics[WMM_CYVSCROLL];
    LogFont* font = MenuFont();
    const int size = font ? font->size : 0;
    // On CVBS the font size alone counts; elsewhere itemY is the minimum: font 20 and itemY 24
    // give 24 there, but 20 on CVBS.
    m.textHeight = cvbs ? size : std::max(size, m.itemY);
    return m;
}

LogFont* SelectMenuFont(HDC hdc) { return SelectFont(hdc, MenuFont()); }

bool IsPopupHeader(const MenuItem* row) { return row && row->nodeType == MENU_NODE_POPUP; }

// A menu handle may stand for a popup header or directly for an item; both serve as the first row.
// Other node types give null.
MenuItem* PopupFirstRow(HMENU menu) {
    const int type = LiveMenuNodeType(menu);
    return type == MENU_NODE_POPUP || type == MENU_NODE_ITEM ? ItemOf(menu) : nullptr;
}

// A header keeps its items under subMenu, while a popup that starts with an item continues along
// next.
MenuItem* PopupItemsAfterFirst(HMENU menu) {
    MenuItem* first = PopupFirstRow(menu);
    if (!first) return nullptr;
    return IsPopupHeader(first) ? reinterpret_cast<MenuItem*>(first->subMenu) : first->next;
}

int PopupColumns(const TrackMenuRecord* rec) {
    const MenuItem* first = PopupFirstRow(rec->menu);
    if (!first) return 1;
    if (first->type & MFT_THREECOLUMNS) return 3;
    if (first->type & MFT_TWOCOLUMNS) return 2;
    return 1;
}

bool IsLongMenu(const TrackMenuRecord* rec) {
    const MenuItem* first = PopupFirstRow(rec->menu);
    return IsPopupHeader(first) && (first->type & MFT_LONGMENU);
}

// Reads rec->left and rec->top as the anchor and overwrites them with the final corner, so a
// second layout needs the anchor set again. Rows are measured first, then alignment flags are
// applied, then the rectangle is moved onto the output.
void CalcPopupMenuSize(TrackMenuRecord* rec) {
    MenuItem* first = PopupFirstRow(rec->menu);
    if (!first) return;
    const PopupMetrics m = GetPopupMetrics();
    HDC hdc = HDC_SCREEN;
    LogFont* oldFont = SelectMenuFont(hdc);

    const bool header = IsPopupHeader(first);
    MenuItem* items = PopupItemsAfterFirst(rec->menu);
    int count = header ? 0 : 1;
    for (MenuItem* it = items; it; it = it->next) ++count;

    // Columns: the bits are set afresh on every layout.
    const uint32_t layoutBits = MFT_TWOCOLUMNS | MFT_THREECOLUMNS;
    first->type &= ~layoutBits;
    for (MenuItem* it = items; it; it = it->next) it->type &= ~layoutBits;
    int columns = 1;
    bool longMenu = false;
    if (count <= LONG_MENU_ROWS) {
        if (header) first->type &= ~MFT_LONGMENU;
        g_PopupRowCount = count + (header ? 1 : 0);
    } else if (header && (first->type & MFT_LONGMENU)) {
        longMenu = true;
        for (MenuItem* it = items; it; it = it->next) it->type |= MFT_LONGMENU;
        g_PopupRowCount = LONG_MENU_ROWS;
    } else {
        columns = count <= 32 ? 2 : 3;
        const uint32_t bit = columns == 2 ? MFT_TWOCOLUMNS : MFT_THREECOLUMNS;
        first->type |= bit;
        for (MenuItem* it = items; it; it = it->next) it->type |= bit;
        // Rounded up, so a remainder still gets a row: 40 items in 3 columns give (40 + 2) / 3 =
        // 14.
        g_PopupRowCount = (count + columns - 1) / columns;
    }

    // The first column's rows give the height; every row gives width.
    int height = 0, widest = 0, rowsInColumn = 0, lastHeight = 0;
    bool markColumn = false, anySubMenu = false;
    int index = 0;
    for (MenuItem* it = first; it; it = (it == first ? items : it->next), ++index) {
        const RowSize r = MeasureRow(hdc, it, it == first, m);
        widest = std::max(widest, r.width);
        markColumn = markColumn || r.markColumn;
        // The first row is left out because a header's subMenu is the item list itself, not a
        // sub-menu to mark with an arrow.
        if (it != first && it->subMenu && !(it->type & MFT_SEPARATOR)) anySubMenu = true;
        if (rowsInColumn < g_PopupRowCount) {
            height += r.height;
            ++rowsInColumn;
            lastHeight = r.height;
        }
    }
    SelectFont(hdc, oldFont);

    // The 16 is room for the sub-menu arrow. A widest row of 120 with a mark column of 16 gives
    // 152, and two columns give 304 before the margins.
    int width = widest + (markColumn ? m.markColumn : 0) + (anySubMenu ? 16 : 0);
    width *= columns;
    if (longMenu) width += m.scrollWidth;
    width += m.leftMargin + m.rightMargin;
    if ((first->type & MFT_PICTUREHEADER) && header && first->itemData)
        width = BitmapWidth(reinterpret_cast<const Bitmap*>(first->itemData));

    int left = rec->left, top = rec->top;
    int right = left + width;
    int bottom = top + m.topMargin + height + m.bottomMargin;
    const int h = bottom - top + 1;
    if (rec->flags & TPM_CENTERALIGN) {
        left -= width / 2;
        right -= width / 2;
    } else if (rec->flags & TPM_RIGHTALIGN) {
        left -= width;
        right -= width;
    }
    if (rec->flags & TPM_VCENTERALIGN) {
        top -= h / 2;
        bottom -= h / 2;
    } else if (rec->flags & TPM_BOTTOMALIGN) {
        top -= h;
        bottom -= h;
    }

    const int outW = OutputWidth(), outH = OutputHeight();
    // A sub-menu flips to the left of its parent. If that does not fit either, it is squeezed into
    // the roomier side: on an output 1280 wide with the parent at 200 to 1100, 200 beats 180 and
    // it gets 0 to 200.
    if (right > outW) {
        if (const TrackMenuRecord* parent = rec->parent) {
            left = parent->left - width;
            right = parent->left;
            if (left < 0) {
                if (parent->left >= outW - parent->right) {
                    left = 0;
                    right = parent->left;
                } else {
                    left = parent->right;
                    right = outW;
                }
            }
        } else {
            left = outW - width;
            right = outW;
        }
    }
    if (left < 0) {
        right -= left;
        left = 0;
    }
    // Moved up as a whole: 300 to 800 on an output 720 high becomes 220 to 720. A popup taller
    // than the output starts at 0 and keeps its height past the edge, which DrawPopupMenu()
    // handles with a strip.
    if (bottom > outH) {
        const int tall = bottom - top;
        top = outH - tall;
        bottom = outH;
        if (top < 0) {
            top = 0;
            bottom = tall;
        }
    }
    rec->left = EvenDown(left);
    rec->top = EvenDown(top);
    rec->right = EvenDown(right);
    rec->bottom = EvenDown(bottom);
    rec->firstShown = first;
    rec->pointerRow = {rec->left, rec->top + m.topMargin, rec->right, rec->top + m.topMargin + first->height};

    // Must come after the rectangle is stored, because the bar's length is taken from it.
    if (longMenu) SetupLongMenuScroll(rec, lastHeight);
}

void SetupLongMenuScroll(TrackMenuRecord* rec, int lastRowHeight) {
    const PopupMetrics m = GetPopupMetrics();
    LongMenuScrollState& s = g_LongMenuScroll;
    s = LongMenuScrollState{};
    int count = 0;
    for (MenuItem* it = PopupItemsAfterFirst(rec->menu); it; it = it->next) ++count;
    s.count = count;
    // The title row and count items: the last item is the last row shown.
    s.maxFirst = count + 1 - LONG_MENU_ROWS;
    s.page = 8;
    s.step = lastRowHeight / 2;
    const int barHeight = (rec->bottom - m.border) - (rec->top + m.border);
    const int track = barHeight - 2 * m.arrowHeight;
    s.thumbLength = track - s.maxFirst * s.step;
    // Keeps the thumb from vanishing. With a track of 400, maxFirst 40 and step 14 the thumb would
    // be -160; step becomes 376 / 40 = 9 and the thumb 400 - 360 = 40.
    if (s.thumbLength <= 24 && s.maxFirst > 0) {
        s.step = (track - 24) / s.maxFirst;
        s.thumbLength = track - s.maxFirst * s.step;
    }
}

// ---- where rows sit ---------------------------------------------------------------

bool IsScrolledTallMenu(const TrackMenuRecord* rec) {
    return rec->hiddenAbove && rec->firstShown && !IsLongMenu(rec) && PopupColumns(rec) == 1;
}

MenuItem* NextPopupRow(const TrackMenuRecord* rec, const MenuItem* row) {
    MenuItem* first = PopupFirstRow(rec->menu);
    if (!row) return nullptr;
    return row == first ? PopupItemsAfterFirst(rec->menu) : row->next;
}

// The list is walked from the start. The first row gives null; a row that is not in the popup
// gives the last row.
MenuItem* PreviousPopupRow(const TrackMenuRecord* rec, const MenuItem* row) {
    MenuItem* prev = nullptr;
    for (MenuItem* it = PopupFirstRow(rec->menu); it && it != row; it = NextPopupRow(rec, it)) prev = it;
    return prev;
}

namespace {

// Calls fn(item, place) for each row drawn now, top to bottom and column by
// column; fn returns false to stop.
template <class Fn>
void ForEachShownRow(const TrackMenuRecord* rec, Fn fn) {
    MenuItem* first = PopupFirstRow(rec->menu);
    if (!first) return;
    const PopupMetrics m = GetPopupMetrics();
    const int columns = PopupColumns(rec);
    const bool longMenu = IsLongMenu(rec);
    const int width = rec->right - rec->left;
    const int top = rec->top + m.topMargin;
    MenuItem* items = PopupItemsAfterFirst(rec->menu);
    // At least 1, because it is the divisor that splits the rows into columns.
    const int rows = std::max(1, g_PopupRowCount);
    const int firstVisible = longMenu ? g_LongMenuScroll.first : 0;

    auto columnRect = [&](int c) {
        Rect col{rec->left, rec->top, rec->right, rec->bottom};
        if (columns > 1) {
            // Each column shifts by c to clear the divider: two columns in a width of 300 give 0
            // to 150 and 151 to 301.
            col.left = rec->left + c * width / columns + c;
            col.right = rec->left + (c + 1) * width / columns + c;
        }
        if (longMenu) col.right = rec->right - m.scrollWidth - m.border;
        return col;
    };

    int index = 0, y = top, column = 0, shown = 0;
    MenuItem* start = first;
    // A tall popup scrolled through its strips starts at its first displayed
    // row, just below the top strip.
    if (IsScrolledTallMenu(rec)) {
        start = rec->firstShown;
        y = rec->drawRect.top;
    }
    for (MenuItem* it = start; it; it = (it == first ? items : it->next), ++index) {
        if (longMenu) {
            if (index < firstVisible) continue;
            if (shown >= LONG_MENU_ROWS) break;
        } else if (columns > 1 && index > 0 && index % rows == 0) {
            ++column;
            y = top;
        }
        // In a scrolled long menu the row numbered first takes the first row's
        // place and height.
        const int h = (longMenu && shown == 0) ? first->height : it->height;
        PopupRowPlace place{columnRect(column), {0, y, 0, y + h}};
        place.row.left = place.column.left;
        place.row.right = place.column.right;
        ++shown;
        if (!fn(it, place)) return;
        y += h;
        // Stops once the drawing area is full; a row that crosses its edge is still reported. An
        // empty drawRect sets no limit.
        if (y >= rec->drawRect.bottom && rec->drawRect.bottom > rec->drawRect.top) return;
    }
}

}  // namespace

// place is written only when the row is found; a row that is scrolled out gives false.
bool FindPopupRow(const TrackMenuRecord* rec, const MenuItem* item, PopupRowPlace* place) {
    bool found = false;
    ForEachShownRow(rec, [&](MenuItem* it, const PopupRowPlace& p) {
        if (it != item) return true;
        *place = p;
        found = true;
        return false;
    });
    return found;
}

MenuItem* MenuItemAtPoint(const TrackMenuRecord* rec, int x, int y, Rect* row) {
    MenuItem* hit = nullptr;
    ForEachShownRow(rec, [&](MenuItem* it, const PopupRowPlace& p) {
        // Right and bottom edges are exclusive, so a point on the line between two rows hits the
        // lower one. Margins hit nothing and give null.
        if (x >= p.row.left && x < p.row.right && y >= p.row.top && y < p.row.bottom) {
            hit = it;
            if (row) *row = p.row;
            return false;
        }
        return true;
    });
    return hit;
}

// Drawing walks the same rows.
void ForEachPopupRow(const TrackMenuRecord* rec, bool (*fn)(MenuItem*, const PopupRowPlace&, void*), void* arg) {
    ForEachShownRow(rec, [&](MenuItem* it, const PopupRowPlace& p) { return fn(it, p, arg); });
}
