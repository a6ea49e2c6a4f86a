// Menu bars: measuring, drawing, hit testing and hiliting the items of a
// main window's bar, and opening a bar item's popup.
#include <cstring>

#include "frame_3d.h"
#include "dc.h"
#include "element_colors.h"
#include "message.h"
#include "message_numbers.h"
#include "text.h"
#include "toolkit/window/menu_internal.h"
#include "toolkit/window/window_internal.h"

namespace {

// Lays out a main window's menu bar and draws, hit-tests and hilites its items. Item positions are
// not stored: ForEachBarItem measures the items from left to right on each call, and painting, hit
// testing and the rectangle lookup all go through it, so they agree on the geometry. Rectangles
// are in window coordinates, with the bar ending where the client area begins. TrackMenuBar builds
// on the same lookup to place a popup, then hands a tracking record to the desktop window by
// message.
int Metric(int index) { return WinMainMetrics[index]; }
int HalfGap() { return Metric(WMM_INTERMENUITEMX) / 2; }

// Null covers a window that is not a main window, one without a menu and a handle whose bar has
// been freed, so callers need only this one test.
MenuBarRecord* BarOfWindow(HWND hwnd) {
    if (!IsMainWindow(hwnd)) return nullptr;
    const HMENU menu = WinRecord(hwnd)->menu;
    return LiveMenuNodeType(menu) == MENU_NODE_BAR ? BarOf(menu) : nullptr;
}

// The client area's top left corner in window coordinates.
void ClientOrigin(HWND hwnd, int* x, int* y) {
    const WindowRecord* w = WinRecord(hwnd);
    *x = w->rcClient.left - w->rcWindow.left;
    *y = w->rcClient.top - w->rcWindow.top;
}

// The type bits are tested in order, so a bitmap item is measured as a bitmap whatever other bits
// it has. Text is measured with the font already selected in hdc, which is why ForEachBarItem
// selects the menu font first. A mark-text item adds half a gap and the bar height as room for its
// mark.
int MeasureMenuBarItem(HDC hdc, MenuItem* item) {
    int width = 0;
    if (item->type & MFT_BITMAP) {
        width = item->bmp2 ? static_cast<int>(item->bmp2->bmWidth) : 0;
    } else if (item->type & MFT_SEPARATOR) {
        width = Metric(WMM_MENUSEPARATORX);
    } else if (item->type & MFT_OWNERDRAW) {
        width = 0;
    } else {
        const char* text = static_cast<const char*>(item->typeData);
        Size size{0, 0};
        if (text && *text) GetTextExtent(hdc, text, static_cast<int>(std::strlen(text)), &size);
        width = size.cx;
        if (item->type & MFT_MARKTEXT) width += HalfGap() + Metric(WMM_MENUBARY);
    }
    item->height = width;  // a bar item keeps its width here
    return width;
}

// Calls fn(index, item, rect) for each item, rect in window coordinates with
// inclusive right and bottom; fn returns false to stop.
template <class Fn>
void ForEachBarItem(HWND hwnd, MenuBarRecord* bar, Fn fn) {
    int cx, cy;
    ClientOrigin(hwnd, &cx, &cy);
    HDC hdc = HDC_SCREEN;
    LogFont* old = SelectMenuFont(hdc);
    int x = cx + Metric(WMM_MENUBAROFFX);
    // With the client top at 60, a bar height of 20 and an offset of 3, items run from 37 to 59.
    const int top = cy - Metric(WMM_MENUBARY) - Metric(WMM_MENUBAROFFY);
    int index = 0;
    for (MenuItem* it = bar->first; it; it = it->next, ++index) {
        const int width = MeasureMenuBarItem(hdc, it);
        const Rect rc{x, top, x + width - 1, cy - 1};
        // Leaves by break, not return, so that the screen DC gets its earlier font back below.
        if (!fn(index, it, rc)) break;
        // An item of width 40 at x 10 covers 10 to 49; with a gap of 16 the next one starts at 66.
        x += width + Metric(WMM_INTERMENUITEMX);
    }
    SelectFont(hdc, old);
}

void DrawMenuBarItem(HDC hdc, MenuItem* item, int x, int y, int width, int height) {
    const int g = HalfGap();
    const int barY = Metric(WMM_MENUBARY);
    SetBrushColor(hdc, WinElementColors[WEC_BKC_MENUITEM_SELECTED]);
    // Reaches half a gap to each side and four pixels above the item, which covers the frame drawn
    // by HiliteMenuBarItem. Redrawing an item therefore also erases its hilite.
    FillBox(hdc, x - g, y - 4, width + 2 * g, height + 4);
    const bool checked = (item->state & MFS_CHECKED) != 0;
    const Bitmap* pic = checked ? item->bmp2 : item->bmp1;
    const Bitmap* overlay = checked ? item->bmp4 : item->bmp3;
    if (item->type & MFT_BITMAP) {
        // item->height is the width stored by MeasureMenuBarItem, so a bitmap item must have been
        // measured before it is drawn. Both drawing callers get their rectangle from
        // ForEachBarItem, which does that.
        if (pic) FillBoxWithBitmapEx(hdc, x, y, item->height, barY, pic, 0);
        if (overlay) FillBoxWithBitmapEx(hdc, x, y, item->height, barY, overlay, 0);
        return;
    }
    if (item->type & MFT_SEPARATOR) {
        SetBrushColor(hdc, WinElementColors[WEC_WEC_FRAME_MENUITEM_HILITE]);
        // Two adjacent one-pixel lines in different colors form the separator; at width 6 they
        // stand at x + 3 and x + 4.
        FillBox(hdc, x + width / 2, y, 1, barY + 1);
        SetBrushColor(hdc, WinElementColors[WEC_WEC_FRAME_MENUITEM_NORMAL]);
        FillBox(hdc, x + width / 2 + 1, y, 1, barY + 1);
        return;
    }
    if (item->type & MFT_OWNERDRAW) return;
    int textX = x;
    if (item->type & MFT_MARKTEXT) {
        if (pic) FillBoxWithBitmapEx(hdc, x, y, barY, barY, pic, 0);
        if (overlay) FillBoxWithBitmapEx(hdc, x, y, barY, barY, overlay, 0);
        textX = x + (pic ? static_cast<int>(pic->bmWidth) : barY) + g;
    }
    const char* text = static_cast<const char*>(item->typeData);
    if (!text || !*text) return;
    LogFont* old = SelectMenuFont(hdc);
    SetTextColor(hdc, WinElementColors[WEC_FC_MENUITEM_HILITE]);
    SetBkColor(hdc, WinElementColors[WEC_BKC_MENUITEM_SELECTED]);
    SetBkMode(hdc, BM_TRANSPARENT);
    TextOutLen(hdc, textX, y, text, static_cast<int>(std::strlen(text)));
    SelectFont(hdc, old);
}

// Unlike the item rectangles, right and bottom are exclusive here. The vertical offset counts
// twice, above and below the row: client top 60, height 20 and offset 3 give 34 to 60.
Rect GetMenuBarRect(HWND hwnd) {
    int cx, cy;
    ClientOrigin(hwnd, &cx, &cy);
    const WindowRecord* w = WinRecord(hwnd);
    return Rect{cx, cy - Metric(WMM_MENUBARY) - 2 * Metric(WMM_MENUBAROFFY), cx + (w->rcClient.right - w->rcClient.left),
                cy};
}

}  // namespace

// An item's x depends on the widths of those before it, so the walk starts at the first item. rc
// may be null and is written only when the item is found.
MenuItem* GetMenuBarItemRect(HWND hwnd, int index, Rect* rc) {
    MenuBarRecord* bar = BarOfWindow(hwnd);
    if (!bar || index < 0) return nullptr;
    MenuItem* found = nullptr;
    ForEachBarItem(hwnd, bar, [&](int i, MenuItem* it, const Rect& r) {
        if (i != index) return true;
        found = it;
        if (rc) *rc = r;
        return false;
    });
    return found;
}

void PaintMenuBar(HWND hwnd, HDC hdc, const Rect* rc) {
    MenuBarRecord* bar = BarOfWindow(hwnd);
    if (!bar || !hdc) return;
    Rect clip = GetMenuBarRect(hwnd);
    // rc is in window coordinates and null means the whole bar. Without overlap the DC is left
    // untouched.
    if (rc && !mg_IntersectRect(&clip, &clip, rc)) return;
    ClipRectIntersect(hdc, &clip);
    SetBrushColor(hdc, WinElementColors[WEC_BKC_MENUITEM_SELECTED]);
    FillBox(hdc, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    // Equals the top that ForEachBarItem computes for the items: 34 + 3 = 37 in the numbers above.
    const int y = GetMenuBarRect(hwnd).top + Metric(WMM_MENUBAROFFY);
    ForEachBarItem(hwnd, bar, [&](int, MenuItem* it, const Rect& r) {
        DrawMenuBarItem(hdc, it, r.left, y, r.right - r.left + 1, Metric(WMM_MENUBARY));
        return true;
    });
}

int mg_DrawMenuBar(HWND hwnd) {
    if (!BarOfWindow(hwnd)) return 0;
    HDC hdc = mg_GetDC(hwnd);
    if (!hdc) return 0;
    PaintMenuBar(hwnd, hdc, nullptr);
    mg_ReleaseDC(hdc);
    return 1;
}

// Kind 0 redraws the plain item, 1 adds a frame around what is there, and any other value redraws
// the item one pixel down and right inside a frame. The result tells whether the item exists, not
// whether anything was drawn: a separator gives 1 and stays as it is.
int HiliteMenuBarItem(HWND hwnd, int index, int kind) {
    Rect r;
    MenuItem* item = GetMenuBarItemRect(hwnd, index, &r);
    if (!item) return 0;
    if (item->type & MFT_SEPARATOR) return 1;
    HDC hdc = mg_GetDC(hwnd);
    if (!hdc) return 1;
    // The frames reach beyond the item's own rectangle; the clip keeps them inside the bar.
    Rect clip = GetMenuBarRect(hwnd);
    ClipRectIntersect(hdc, &clip);
    const int g = HalfGap();
    switch (kind) {
        case 0:
            DrawMenuBarItem(hdc, item, r.left, r.top, r.right - r.left + 3, r.bottom - r.top + 1);
            break;
        case 1:
            Draw3DThinFrameEx(hdc, hwnd, r.left - g, r.top - 3, r.right + g, r.bottom - 1, 0, 0);
            break;
        default:
            DrawMenuBarItem(hdc, item, r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2);
            Draw3DThinFrameEx(hdc, hwnd, r.left - g, r.top - 2, r.right + g, r.bottom - 2, 1, 0);
            break;
    }
    mg_ReleaseDC(hdc);
    return 1;
}

// Takes screen coordinates, so the window's corner is added to each rectangle. A point in the gap
// between two items hits neither and gives -1.
int MenuBarHitTest(HWND hwnd, int x, int y) {
    MenuBarRecord* bar = BarOfWindow(hwnd);
    if (!bar) return -1;
    const Rect win = WinRecord(hwnd)->rcWindow;
    int hit = -1;
    ForEachBarItem(hwnd, bar, [&](int i, MenuItem*, const Rect& r) {
        if (x >= win.left + r.left && x <= win.left + r.right && y >= win.top + r.top && y <= win.top + r.bottom) {
            hit = i;
            return false;
        }
        return true;
    });
    return hit;
}

int TrackMenuBar(HWND hwnd, int index) {
    Rect r;
    MenuItem* item = GetMenuBarItemRect(hwnd, index, &r);
    if (!item || !item->subMenu || !LiveMenuNodeType(item->subMenu)) return MENU_ERR_NOTMENU;
    const bool onDesktop = pthread_equal(pthread_self(), MainWinRecord(__mg_hwnd_desktop)->ownerThread);
    // Sent, not posted, so tracking of an earlier popup has been ended before the new record is
    // set up.
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_ENDTRACKMENU, 0, 0);
    TrackMenuRecord* rec = AllocTrackMenuRecord();
    if (!rec) return MENU_ERR_NOTMENU;
    const Rect win = WinRecord(hwnd)->rcWindow;
    int offx = Metric(WMM_MENUITEMOFFX);
    if (g_CurOutput.load() == g_AuxOutput && g_AuxOutput != g_MainOutput) offx -= 6;
    rec->left = win.left + r.left - offx / 2;
    rec->top = win.top + r.bottom;
    rec->menu = item->subMenu;
    rec->menuBar = WinRecord(hwnd)->menu;
    rec->barIndex = index;
    rec->owner = hwnd;
    HiliteMenuBarItem(hwnd, index, 0);
    HiliteMenuBarItem(hwnd, index, 2);
    // From the desktop thread (a switch between bar items) the owner is told
    // without waiting for its thread.
    if (onDesktop)
        mg_SendNotifyMessage(hwnd, MSG_INITMENUPOPUP, static_cast<WPARAM>(index), static_cast<LPARAM>(item->subMenu));
    else
        mg_SendMessage(hwnd, MSG_INITMENUPOPUP, static_cast<WPARAM>(index), static_cast<LPARAM>(item->subMenu));
    // A result of 0 or more passes the record to the desktop, and it must not be touched here
    // afterwards. On a negative result it still belongs to this function, which frees it.
    if (mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_TRACKMENU, 0, reinterpret_cast<LPARAM>(rec)) < 0) {
        FreeTrackMenuRecord(rec);
        return -1;
    }
    return 0;
}
