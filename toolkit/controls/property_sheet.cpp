// The "propsheet" control: a list of pages, the active one shown, and an
// optional tab row. Fixed rows activate a new page as soon as it is added;
// scrolling rows leave that to the caller and scroll their tabs so the
// active one stays visible.
#include "property_sheet.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "bitmap.h"
#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "heap.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "toolkit/window/dialog_internal.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// Keeps a linked list of pages, each a static window with its own procedure, in a record at
// addData2, and draws their tabs. PropSheetCtrlProc takes the messages; MSG_CALCCLIENTRECT leads
// to Relayout, which places the row before widths and page area are worked out from it.
// RecalcTabWidths sets the widths, overflow and totalWidth that TabStart, TabRect, Click and
// PaintTabRow walk by, so these four must keep the same rules. SetActiveIndex tells the pages of a
// switch, SwitchQuietly only the parent and nested sheets.
constexpr int kScanNextPage = 156;
// In pixels. AddPage refuses a page for a fixed row whose equal share per tab would fall below
// this.
constexpr int kMinTabWidth = 10;

// The two tab bitmaps every sheet shares: loaded by a sheet created without
// PSS_NOTABBITMAP, cleared by one created with it.
const Bitmap* g_TabLight = nullptr;
// Null whenever g_TabLight is null, and may be null alone; painting then uses the light one for
// the other tabs too.
const Bitmap* g_TabDark = nullptr;

// Null before Create and after Destroy; PropSheetCtrlProc tests for that before it handles a
// message.
PropSheetData* Data(HWND hwnd) { return reinterpret_cast<PropSheetData*>(WinRecord(hwnd)->addData2); }
DWORD Style(HWND hwnd) { return WinRecord(hwnd)->style; }
bool Scrolling(HWND hwnd) { return (Style(hwnd) & PSS_TABMODEMASK) == PSS_SCROLLABLE; }
DWORD SheetKind(HWND hwnd) { return Style(hwnd) & PSS_KINDMASK; }
bool HasTabRow(HWND hwnd) { return SheetKind(hwnd) != PSS_NOTAB; }
bool Bitmaps() { return g_TabLight != nullptr; }

int ClientWidth(HWND hwnd) { return WinRecord(hwnd)->rcClient.right - WinRecord(hwnd)->rcClient.left; }
int ClientHeight(HWND hwnd) { return WinRecord(hwnd)->rcClient.bottom - WinRecord(hwnd)->rcClient.top; }

// Layout, hit testing and painting all take the width from here, so the arrows are clicked where
// they are drawn.
int ArrowWidth() { return IsCvbsOutput(g_CurOutput) ? 16 : GetMainWinMetric(WMM_SB_WIDTH); }

// The part of the sheet the pages cover.
Rect PageArea(HWND hwnd) {
    // Reads rowTop and rowBottom, so Relayout has to set them before it asks for the area.
    const PropSheetData* d = Data(hwnd);
    const int w = ClientWidth(hwnd), h = ClientHeight(hwnd);
    switch (SheetKind(hwnd)) {
        case PSS_NOTAB:
            return Rect{0, 0, w, h};
        case PSS_BOTTOM:
            return Rect{0, 0, w, d->rowTop};
        default:
            return Rect{0, d->rowBottom, w, h};
    }
}

// The index is unsigned, so a caller's -1 becomes a huge number and runs off the list: the answer
// is null, as for an index past the end.
PropSheetPage* PageAt(const PropSheetData* d, WPARAM index) {
    PropSheetPage* p = d->head;
    for (WPARAM i = 0; p && i < index; ++i) p = p->next;
    return p;
}

// Counts pages with hidden tabs too, like PageAt, so the two are inverses. A page not in the list,
// or null, gives -1.
int IndexOf(const PropSheetData* d, const PropSheetPage* page) {
    int i = 0;
    for (PropSheetPage* p = d->head; p; p = p->next, ++i)
        if (p == page) return i;
    return -1;
}

// Callers set d->active first, so a parent that asks for the active page on this notice gets the
// new one.
void Notify(HWND hwnd) { NotifyParentEx(hwnd, WinRecord(hwnd)->id, PROPSHEET_N_ACTIVECHANGED, 0); }

void RepaintRow(HWND hwnd) {
    const PropSheetData* d = Data(hwnd);
    if (!HasTabRow(hwnd)) return;
    Rect rc{d->rowLeft, d->rowTop, d->rowRight, d->rowBottom};
    // No erase is asked for, because PaintTabRow fills the whole row before it draws the tabs.
    mg_InvalidateRect(hwnd, &rc, FALSE);
}

// The active pages of sheets inside a page that is being hidden are told
// they are hidden too, however deep they sit.
void TellNestedHidden(HWND page) {
    for (HWND c = WinRecord(page)->firstChild; c; c = WinRecord(c)->nextSibling) {
        // The class is tested first, since Data reads addData2 as a sheet's record and another
        // control may keep something else there. In a nested sheet the active page is told and
        // then searched in turn; other windows are just searched.
        if (IsControlOfClass(c, "propsheet") && Data(c) && Data(c)->active) {
            HWND inner = Data(c)->active->hwnd;
            mg_SendMessage(inner, MSG_SHOWPAGE, 0, PAGE_HIDDEN);
            TellNestedHidden(inner);
        } else if (WinRecord(c)->firstChild) {
            TellNestedHidden(c);
        }
    }
}

// Accepts null, so callers can pass d->active while there is no page. The page itself is not told;
// SetActiveIndex sends it MSG_SHOWPAGE separately.
void HidePage(PropSheetPage* page) {
    if (!page) return;
    mg_ShowWindow(page->hwnd, MG_SW_HIDE);
    TellNestedHidden(page->hwnd);
}

// The page must not be null. The focus goes to the first control the dialog search finds in the
// page, if there is one.
void ShowAndFocus(PropSheetPage* page) {
    mg_ShowWindow(page->hwnd, MG_SW_SHOW);
    if (HWND first = mg_GetNextDlgGroupItem(page->hwnd, 0, FALSE)) SetFocusChild(first);
}

// ---- tab widths -----------------------------------------------------------------

constexpr int kTabPad = 28;      // room round a title
constexpr int kTightTabPad = 8;  // the shared tab faces' room where a row is short of room

// The width a tab asks for: title, room round it and picture. With the shared faces, a 40 pixel
// title, 28 of room and a 16 pixel picture with its gap of 2 make 86. Without a DC the title
// counts as 0.
int TitleWidth(HWND hwnd, const PropSheetPage* p, int pad = kTabPad) {
    int w = 0;
    if (p->title && *p->title) {
        HDC hdc = GetClientDC(hwnd);
        if (hdc) {
            // Measured in the font the row paints its titles with.
            SelectFont(hdc, GetWindowFont(hwnd));
            Size size{0, 0};
            GetTextExtent(hdc, p->title, -1, &size);
            w = size.cx;
            mg_ReleaseDC(hdc);
        }
    }
    // With the shared tab faces 8 pixels of room left the titles of a row
    // running into each other ("Exceptions Alarms"): they take the plain
    // tabs' room too, and only a row short of room goes back to 8.
    w += Bitmaps() ? pad : kTabPad;
    // The page's own bitmap goes before its system icon, and index 0 means no icon. PaintTabRow
    // chooses in the same order, so the room kept here fits what is drawn.
    if (p->tabBitmap)
        w += static_cast<int>(p->tabBitmap->bmWidth) + 2;
    else if (p->iconIndex > 0 && p->iconIndex < SYSBMP_NUMBER)
        w += static_cast<int>(SystemBitmap[p->iconIndex].bmWidth) + 2;
    return w < kMinTabWidth ? kMinTabWidth : w;
}

// The first shown tab moves just far enough for the active one to be
// wholly visible.
void ScrollToActive(HWND hwnd) {
    // Needs current widths, overflow and totalWidth, so RecalcTabWidths calls it last.
    PropSheetData* d = Data(hwnd);
    if (!Scrolling(hwnd)) return;
    if (!d->firstShown) d->firstShown = d->head;
    // When the tabs fit there is nothing to scroll, and the row starts at the head again.
    if (!d->overflow || !d->active) {
        d->firstShown = d->head;
        return;
    }
    // An active tab left of the view becomes the first one shown.
    if (IndexOf(d, d->active) < IndexOf(d, d->firstShown)) {
        d->firstShown = d->active;
        return;
    }
    // Drops tabs from the left until those from firstShown to the active one fit. With widths 80,
    // 60 and 70, room for 150 and the third active, the sum is 210; without the first it is 130,
    // which fits.
    for (;;) {
        int sum = 0;
        bool fits = false;
        for (PropSheetPage* p = d->firstShown; p; p = p->next) {
            sum += p->width;
            if (p == d->active) {
                fits = sum <= d->totalWidth;
                break;
            }
        }
        // Stops at the active tab itself even if it is wider than the room, so the loop ends.
        if (fits || d->firstShown == d->active || !d->firstShown->next) return;
        d->firstShown = d->firstShown->next;
    }
}

// A tab of the scrolling row: title-sized, at most the room between the arrows.
int ScrollingTabWidth(HWND hwnd, const PropSheetPage* p, int pad) {
    // Cutting a long title's tab to the room between the arrows lets ScrollToActive bring it
    // wholly into view. A row of 100 with arrows of 16 leaves 68. The minimum width holds even
    // where the arrows leave less.
    const PropSheetData* d = Data(hwnd);
    const int room = d->rowRight - d->rowLeft - 2 * ArrowWidth();
    const int w = TitleWidth(hwnd, p, pad);
    if (w <= room) return w;
    return room > kMinTabWidth ? room : kMinTabWidth;
}

// Sets the width of each page's tab and the row's totalWidth, and in a scrolling row also overflow
// and the first shown tab. It must run after a change of titles, pages, font or row size.
void RecalcTabWidths(HWND hwnd) {
    PropSheetData* d = Data(hwnd);
    const int row = d->rowRight - d->rowLeft;
    if (Scrolling(hwnd)) {
        const int room = row - 2 * ArrowWidth();
        // The tight room only where it spares the row its arrows.
        int sum = 0;
        // Normal room first, then tight, then normal again when even tight room does not fit. With
        // the shared faces, four tabs that need 340 in a row of 300 need 260 when tight and get no
        // arrows. If they need 400, tight still takes 320, so the third pass gives back the normal
        // room and the row scrolls.
        for (int pad : {kTabPad, kTightTabPad, kTabPad}) {
            sum = 0;
            for (PropSheetPage* p = d->head; p; p = p->next) {
                p->width = ScrollingTabWidth(hwnd, p, pad);
                sum += p->width;
            }
            if (sum <= row) break;
        }
        d->overflow = sum > row;
        // For an overflowing row this is the visible room between the arrows, not the sum of the
        // tabs; ScrollToActive measures against it, so it is set before that call.
        d->totalWidth = d->overflow ? room : sum;
        ScrollToActive(hwnd);
        return;
    }
    // An empty row ends here, before the division by pageCount below.
    if (d->pageCount == 0) {
        d->totalWidth = 0;
        return;
    }
    int sum = 0;
    if (Style(hwnd) & PSS_COMPACTTAB) {
        for (PropSheetPage* p = d->head; p; p = p->next) sum += (p->width = TitleWidth(hwnd, p));
        // Tight room comes before shrinking. Without the shared faces TitleWidth ignores the pad,
        // and the sum stays as it was.
        if (sum > row) {
            sum = 0;
            for (PropSheetPage* p = d->head; p; p = p->next) sum += (p->width = TitleWidth(hwnd, p, kTightTabPad));
        }
        // Shrink evenly; tabs that reached the minimum stop, and so does the
        // row once all of them have.
        while (sum > row) {
            bool shrunk = false;
            sum = 0;
            for (PropSheetPage* p = d->head; p; p = p->next) {
                // Each pass takes 2 pixels from the tabs that can spare them, so the row can end a
                // little short. Three tabs of 50 in a row of 140 go from 150 to 144 to 138.
                if (p->width - 2 >= kMinTabWidth) {
                    p->width -= 2;
                    shrunk = true;
                }
                sum += p->width;
            }
            if (!shrunk) break;
        }
    } else {
        // Equal tabs share 80 percent of the row: 500 pixels and 4 pages give 4000 / 40 = 100
        // each. If that falls below the minimum the whole row is shared: 100 pixels and 9 pages
        // give 8, then 100 / 9 = 11.
        int w = (row * 8) / (d->pageCount * 10);
        if (w < kMinTabWidth) w = row / d->pageCount;
        for (PropSheetPage* p = d->head; p; p = p->next) sum += (p->width = w);
    }
    d->totalWidth = sum;
}

// ---- geometry -------------------------------------------------------------------

int TabRowHeight() {
    // The shared bitmap's own height sets the row's height when it is loaded; otherwise the taller
    // of text and icon does.
    if (g_TabLight) return static_cast<int>(g_TabLight->bmHeight);
    int h = 0;
    if (!IsCvbsOutput(g_CurOutput)) {
        if (g_SysLogFont[5]) h = GetSysFontHeight(5) * 3 / 2;
    } else if (g_SysLogFont[6]) {
        h = GetSysFontHeight(6);
    }
    const int icon = GetMainWinMetric(WMM_ICONY);
    const int b = (h > icon ? h : icon) + 9;
    // Rounds down to an even height: 24 for the text over a smaller icon, plus 9, is 33 and
    // becomes 32.
    return b & ~1;
}

// Runs from MSG_CALCCLIENTRECT, after rcClient has been stored, since the client size is read from
// there.
void Relayout(HWND hwnd) {
    PropSheetData* d = Data(hwnd);
    const int w = ClientWidth(hwnd), h = ClientHeight(hwnd);
    d->rowLeft = 0;
    d->rowRight = w;
    switch (SheetKind(hwnd)) {
        case PSS_NOTAB:
            d->rowTop = d->rowBottom = 0;
            break;
        case PSS_BOTTOM:
            // The row lies along the bottom edge, the pages above it.
            d->rowBottom = h;
            d->rowTop = h - TabRowHeight();
            // In a client area lower than the row, the row starts at the top and the pages get no
            // height.
            if (d->rowTop < 0) d->rowTop = 0;
            break;
        default:
            d->rowTop = 0;
            d->rowBottom = TabRowHeight();
            break;
    }
    // The widths need rowLeft and rowRight, and PageArea needs rowTop and rowBottom, so both
    // follow the switch above.
    RecalcTabWidths(hwnd);
    const Rect area = PageArea(hwnd);
    // Hidden pages are moved too, so that they have the right size when a later switch shows them;
    // only the active one is asked to repaint.
    for (PropSheetPage* p = d->head; p; p = p->next)
        mg_MoveWindow(p->hwnd, area.left, area.top, area.right - area.left, area.bottom - area.top, p == d->active);
    RepaintRow(hwnd);
}

// ---- activation ------------------------------------------------------------------

LRESULT SetActiveIndex(HWND hwnd, WPARAM index) {
    // Answers -1 for an index without a page or a page whose tab is hidden, and then changes
    // nothing.
    PropSheetData* d = Data(hwnd);
    PropSheetPage* page = PageAt(d, index);
    if (!page || (page->flags & PSP_TABHIDDEN)) return -1;
    // Activating the page that is already active hides nothing, but the parent is still notified
    // and the page shown and told again.
    if (page != d->active && d->active) {
        // The old page goes while d->active still points to it. HidePage reaches the sheets nested
        // inside it, and the message after it tells the page itself.
        HidePage(d->active);
        mg_SendMessage(d->active->hwnd, MSG_SHOWPAGE, 0, PAGE_HIDDEN);
    }
    d->active = page;
    ScrollToActive(hwnd);
    Notify(hwnd);
    ShowAndFocus(page);
    mg_SendMessage(page->hwnd, MSG_SHOWPAGE, 0, PAGE_SHOWN);
    RepaintRow(hwnd);
    return 0;
}

// Switches without MSG_SHOWPAGE to the pages themselves (next-page key,
// arrows of the scrolling row, hidden tabs).
void SwitchQuietly(HWND hwnd, PropSheetPage* page) {
    PropSheetData* d = Data(hwnd);
    // Null is accepted, so the arrows can pass on the result of a search that found no page.
    if (!page || page == d->active) return;
    // The parent still gets its notice below, and sheets nested in the old page still hear of
    // being hidden through HidePage.
    HidePage(d->active);
    d->active = page;
    ScrollToActive(hwnd);
    Notify(hwnd);
    ShowAndFocus(page);
    RepaintRow(hwnd);
}

// Finds the next page whose tab is not hidden. With wrap it goes on from the head up to the page
// it started from. With pages A, B and C and B hidden, C leads to A with wrap and to null without;
// A leads to C.
PropSheetPage* NextVisible(const PropSheetData* d, PropSheetPage* from, bool wrap) {
    for (PropSheetPage* p = from ? from->next : nullptr; p; p = p->next)
        if (!(p->flags & PSP_TABHIDDEN)) return p;
    if (!wrap) return nullptr;
    for (PropSheetPage* p = d->head; p && p != from; p = p->next)
        if (!(p->flags & PSP_TABHIDDEN)) return p;
    return nullptr;
}

// The list has no back links, so it is walked from the head and the last visible page before the
// given one is kept. Null means there is none.
PropSheetPage* PrevVisible(const PropSheetData* d, PropSheetPage* from) {
    PropSheetPage* found = nullptr;
    for (PropSheetPage* p = d->head; p && p != from; p = p->next)
        if (!(p->flags & PSP_TABHIDDEN)) found = p;
    return found;
}

// Returns the new page's index, or -1 with whatever was made released again. The page is linked
// into the list after its window, controls and procedure are ready, so a failure needs no repair
// of the list.
LRESULT AddPage(HWND hwnd, const DialogTemplate* t, WNDPROC proc) {
    PropSheetData* d = Data(hwnd);
    if (!t) return -1;
    // Tests the share each tab would have with the new page included: 100 pixels and 10 pages give
    // 100 / 11 = 9, which is refused. A scrolling row has no such limit.
    if (!Scrolling(hwnd) && (d->rowRight - d->rowLeft) / (d->pageCount + 1) < kMinTabWidth) return -1;
    if (t->controlnr > 0 && !t->controls) return -1;
    auto* page = static_cast<PropSheetPage*>(std::calloc(1, sizeof(PropSheetPage)));
    if (!page) return -1;
    page->title = FixStrDup(t->caption ? t->caption : "");
    Rect area = PageArea(hwnd);
    page->hwnd = mg_CreateWindowEx("static", "", 15, 0x800, 0, area.left, area.top, area.right - area.left,
                                   area.bottom - area.top, hwnd, t->dwAddData);
    // Title and window are checked together, so either may exist without the other when this
    // undoes them.
    if (!page->title || page->hwnd == HWND_INVALID) {
        if (page->hwnd != HWND_INVALID && page->hwnd) mg_DestroyWindow(page->hwnd);
        FreeFixStr(page->title);
        std::free(page);
        return -1;
    }
    if (Bitmaps()) mg_SendMessage(page->hwnd, MSG_SETBKCOLOR, 0, static_cast<LPARAM>(szExtraColors[EXC_LISTBOX_COMM_FILL0]));
    // The template's icon word names a system bitmap by its index: checked
    // whole, so that an icon handle given there is no chance index.
    page->iconIndex = t->hIcon < SYSBMP_NUMBER ? static_cast<int>(t->hIcon) : 0;
    page->proc = proc;
    if (!CreateTemplateControls(page->hwnd, t, false)) {
        mg_DestroyWindow(page->hwnd);
        FreeFixStr(page->title);
        std::free(page);
        return -1;
    }
    // Kept so that FreePage can give the window back to the static's own procedure.
    page->staticProc = GetWindowCallbackProc(page->hwnd);
    // Installed after the controls exist, so that MSG_INITPAGE finds them in place. Without a page
    // procedure the static's stays and receives that message.
    if (proc) SetWindowCallbackProc(page->hwnd, proc);
    mg_SendMessage(page->hwnd, MSG_INITPAGE, 0, static_cast<LPARAM>(t->dwAddData));

    // Walks the links rather than the pages, so the first page of an empty list needs no case of
    // its own.
    PropSheetPage** tail = &d->head;
    while (*tail) tail = &(*tail)->next;
    *tail = page;
    // The page was appended, so the old count is its index.
    const int index = d->pageCount++;
    if (!Scrolling(hwnd)) {
        // For the first page d->active is null, which HidePage accepts. The new page gets no
        // MSG_SHOWPAGE here.
        HidePage(d->active);
        d->active = page;
        Notify(hwnd);
        ShowAndFocus(page);
        RecalcTabWidths(hwnd);
        RepaintRow(hwnd);
    } else {
        // RecalcTabWidths scrolls towards d->active, which brings the new tab into view. No page
        // is shown or hidden here and no notice is sent.
        d->active = page;
        RecalcTabWidths(hwnd);
        RepaintRow(hwnd);
    }
    return index;
}

// The page must have left the list already: its title is freed first, while its window can still
// cause messages to the sheet.
void FreePage(PropSheetPage* page) {
    FreeFixStr(page->title);
    // The handle is checked because the window may be gone before its page record is.
    if (page->hwnd && IsValidHandle(page->hwnd)) {
        // The page procedure took the place of the static's: it is told
        // first, then the static's own procedure gets the window back, so
        // that it frees its record when the window is destroyed.
        if (page->proc && page->staticProc && GetWindowCallbackProc(page->hwnd) != page->staticProc) {
            mg_SendMessage(page->hwnd, MSG_DESTROY, 0, 0);
            SetWindowCallbackProc(page->hwnd, page->staticProc);
        }
        mg_DestroyWindow(page->hwnd);
    }
    std::free(page);
}

LRESULT RemovePage(HWND hwnd, WPARAM index) {
    PropSheetData* d = Data(hwnd);
    PropSheetPage* page = PageAt(d, index);
    if (!page) return -1;
    const bool wasActive = page == d->active;
    PropSheetPage* prev = nullptr;
    // prev stays null when the page is the head; the unlinking below then moves d->head instead.
    for (PropSheetPage* p = d->head; p && p != page; p = p->next) prev = p;
    // A scrolling row takes the next page, or the previous one if there is none, as a replacement.
    // This happens before the page is freed because RecalcTabWidths follows both pointers through
    // ScrollToActive. Removing B from A, B, C leaves C active; removing C leaves B.
    if (Scrolling(hwnd)) {
        if (wasActive) d->active = page->next ? page->next : prev;
        if (d->firstShown == page) d->firstShown = page->next ? page->next : prev;
    }
    (prev ? prev->next : d->head) = page->next;
    --d->pageCount;
    FreePage(page);
    if (!Scrolling(hwnd)) {
        RecalcTabWidths(hwnd);
        if (wasActive) {
            // A fixed row falls back to the first page, and the parent is notified if one is left.
            d->active = d->head;
            if (d->active) {
                Notify(hwnd);
                ShowAndFocus(d->active);
            }
        }
    } else {
        RecalcTabWidths(hwnd);
        // Done whichever page was removed, so the focus returns to the active page.
        if (d->active) ShowAndFocus(d->active);
    }
    RepaintRow(hwnd);
    return 0;
}

// A tab with PSP_TABHIDDEN keeps its place and width in the row and is drawn in the disabled text
// colour. What the flag stops is activation: Click and SetActiveIndex refuse the page, and
// NextVisible and PrevVisible pass over it. Asking for the state the tab already has answers -1.
LRESULT ShowTab(HWND hwnd, WPARAM index, LPARAM show) {
    PropSheetData* d = Data(hwnd);
    PropSheetPage* page = PageAt(d, index);
    if (!page || (show != 0 && show != 1)) return -1;
    const bool hidden = page->flags & PSP_TABHIDDEN;
    if (show == 0) {
        if (hidden) return -1;
        page->flags |= PSP_TABHIDDEN;
        if (page == d->active) {
            HidePage(page);
            d->active = page->next ? page->next : d->head;
            ScrollToActive(hwnd);
            Notify(hwnd);
            if (d->active) ShowAndFocus(d->active);
        }
    } else {
        if (!hidden) return -1;
        page->flags &= ~PSP_TABHIDDEN;
        ScrollToActive(hwnd);
    }
    RepaintRow(hwnd);
    return 0;
}

// ---- mouse and keys -----------------------------------------------------------------

// The x where the first drawn tab starts.
int TabStart(HWND hwnd) {
    const PropSheetData* d = Data(hwnd);
    // With the shared faces the tabs start at the left edge, or after the left arrow when the row
    // overflows.
    if (Bitmaps()) return Scrolling(hwnd) && d->overflow ? d->rowLeft + ArrowWidth() : 0;
    if (Scrolling(hwnd) && d->overflow) return d->rowLeft + ArrowWidth();
    // Plain tabs that fit stand at the right end of the row: a row of 500 with tabs of 400 in
    // total starts them at 100.
    return d->rowRight - d->totalWidth;
}

// Where page's tab head stands in the row, as PaintTabRow lays it (a
// disabled page's greyed head too); false for one the row does not show.
bool TabRect(HWND hwnd, const PropSheetPage* page, Rect* out) {
    const PropSheetData* d = Data(hwnd);
    if (!HasTabRow(hwnd) || !page) return false;
    const bool arrows = Scrolling(hwnd) && d->overflow;
    const int limit = arrows ? d->rowRight - ArrowWidth() : d->rowRight;
    int left = TabStart(hwnd);
    for (PropSheetPage* p = Scrolling(hwnd) ? d->firstShown : d->head; p && left < limit; p = p->next) {
        // The same rule as in PaintTabRow: a tab that would be cut by the right arrow is not
        // shown, unless it is the first one.
        if (arrows && p != d->firstShown && left + p->width > limit) return false;
        if (p == page) {
            *out = Rect{left, d->rowTop, left + p->width < limit ? left + p->width : limit, d->rowBottom};
            return true;
        }
        left += p->width;
    }
    return false;
}

void Click(HWND hwnd, int x, int y) {
    PropSheetData* d = Data(hwnd);
    // Left and top edges belong to the row, right and bottom edges do not, so a click on the first
    // line of the page area is ignored.
    if (!HasTabRow(hwnd) || y < d->rowTop || y >= d->rowBottom || x < d->rowLeft || x >= d->rowRight) return;
    if (Scrolling(hwnd) && d->overflow) {
        const int aw = ArrowWidth();
        // The arrows turn the page, and the row scrolls only as far as the new active tab needs.
        // At either end the search gives null and nothing happens.
        if (x < d->rowLeft + aw) {
            SwitchQuietly(hwnd, PrevVisible(d, d->active));
            return;
        }
        if (x >= d->rowRight - aw) {
            SwitchQuietly(hwnd, NextVisible(d, d->active, false));
            return;
        }
    }
    int left = TabStart(hwnd);
    const int limit = Scrolling(hwnd) && d->overflow ? d->rowRight - ArrowWidth() : d->rowRight;
    for (PropSheetPage* p = Scrolling(hwnd) ? d->firstShown : d->head; p; p = p->next) {
        const int right = left + p->width;
        if (x >= left && x < right) {
            if (p == d->active || (p->flags & PSP_TABHIDDEN)) return;
            if (Scrolling(hwnd) && right > limit) {
                // A tab cut off by the right arrow is reached page by page.
                PropSheetPage* old = d->active;
                // Steps d->active from page to page so that the row scrolls and the parent is
                // notified for each one passed, without showing these pages.
                while (d->active != p) {
                    PropSheetPage* next = NextVisible(d, d->active, false);
                    if (!next) break;
                    d->active = next;
                    ScrollToActive(hwnd);
                    Notify(hwnd);
                }
                // Put back because SetActiveIndex hides the page d->active points to, and the one
                // on screen is still the old one.
                d->active = old;
            }
            SetActiveIndex(hwnd, static_cast<WPARAM>(IndexOf(d, p)));
            return;
        }
        left = right;
        // Tabs that begin past the limit are not drawn, so they cannot be clicked either.
        if (left >= limit) return;
    }
}

void NextPageKey(HWND hwnd) {
    PropSheetData* d = Data(hwnd);
    // A scrolling row with a single page has nowhere to go.
    if (!d->active || (Scrolling(hwnd) && d->pageCount < 2)) return;
    // Wraps round, unlike the right arrow, so the key leads from the last page back to the first
    // visible one.
    PropSheetPage* next = NextVisible(d, d->active, true);
    if (next && next != d->active) SwitchQuietly(hwnd, next);
}

// ---- painting -----------------------------------------------------------------------

void DrawArrow(HWND hwnd, HDC hdc, int left, int width, bool pointsLeft, bool live) {
    const PropSheetData* d = Data(hwnd);
    SetBrushColor(hdc, GetWindowElementColorEx(hwnd, Bitmaps() ? WEC_BKC_PROP_SELECTED : WEC_BKC_PROP_NORMAL));
    FillBox(hdc, left, d->rowTop + 2, width, d->rowBottom - d->rowTop - 4);
    SetPenColor(hdc, GetWindowElementColorEx(hwnd, live ? WEC_WEC_FRAME_PROP_HILITE : WEC_WEC_FRAME_PROP_NORMAL));
    const int mid = (d->rowTop + d->rowBottom) / 2;
    // A solid triangle as large as the arrow area allows: 2 pixels clear of
    // each side, and no taller than the row inside its insets.
    const int byWidth = width - 4, byHeight = (d->rowBottom - d->rowTop - 8) / 2;
    // An arrow 16 wide in a row 32 high allows 12 by width and (32 - 8) / 2 = 12 by height, so the
    // triangle is 12 wide and starts 2 pixels in.
    const int size = byWidth < byHeight ? byWidth : byHeight;
    const int tip = left + (width - size) / 2;
    // Each column reaches one pixel further up and down than the one before, starting from the
    // tip; for the right arrow the columns run from right to left.
    for (int i = 0; i < size; ++i) {
        const int x = pointsLeft ? tip + i : tip + size - 1 - i;
        MoveTo(hdc, x, mid - i);
        mg_LineTo(hdc, x, mid + i + 1);
    }
}

// Fills the whole row, then draws the tabs from TabStart on and the arrows last. The caller has
// selected the window's font, the one TitleWidth measures with.
void PaintTabRow(HWND hwnd, HDC hdc) {
    PropSheetData* d = Data(hwnd);
    const int rowH = d->rowBottom - d->rowTop;
    if (!Bitmaps()) {
        SetBrushColor(hdc, GetWindowElementColorEx(hwnd, WEC_BKC_PROP_NORMAL));
        FillBox(hdc, d->rowLeft, d->rowTop, d->rowRight - d->rowLeft, rowH);
        SetBrushColor(hdc, GalRGB2Pixel(g_ScreenSurface->format, 192, 192, 192));
        FillBox(hdc, d->rowLeft, d->rowBottom - 2, d->rowRight - d->rowLeft, 2);
    } else {
        SetBrushColor(hdc, GetWindowElementColorEx(hwnd, WEC_BKC_PROP_SELECTED));
        FillBox(hdc, d->rowLeft, d->rowTop, d->rowRight - d->rowLeft, rowH);
    }
    const bool arrows = Scrolling(hwnd) && d->overflow;
    const bool disabled = (GetWindowStyle(hwnd) & STYLE_DISABLED) != 0;
    const int limit = arrows ? d->rowRight - ArrowWidth() : d->rowRight;
    SetBkMode(hdc, BM_TRANSPARENT);
    int left = TabStart(hwnd);
    for (PropSheetPage* p = Scrolling(hwnd) ? d->firstShown : d->head; p && left < limit; p = p->next) {
        // A scrolling row shows its tabs whole: the one that does not fit
        // before the arrows is brought in by them, not shown cut.
        if (arrows && p != d->firstShown && left + p->width > limit) break;
        Rect tab{left, d->rowTop, left + p->width, d->rowBottom};
        if (tab.right > limit) tab.right = limit;
        // Keeps title and picture inside the tab, and a cut tab out of the arrow's place.
        SelectClipRect(hdc, &tab);
        const bool active = p == d->active;
        int shift = 0;
        if (disabled) {
            // The tabs of a disabled sheet on the panel grey, the active
            // one still marked, in the disabled text colour.
            if (Bitmaps())
                FillBoxWithBitampCombineEx(hdc, tab.left, tab.top, p->width, rowH, g_TabDark ? g_TabDark : g_TabLight,
                                           TRUE, TRUE, FALSE, 0);
            if (active) {
                // A tenth of the row but at least 2 pixels: a row of 34 gives 3, a row of 16 gives
                // 2.
                const int mark = rowH / 10 > 2 ? rowH / 10 : 2;
                SetBrushColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_PROP_DISABLED));
                FillBox(hdc, tab.left, d->rowBottom - mark, p->width, mark);
            }
        } else if (Bitmaps()) {
            const Bitmap* face = active || !g_TabDark ? g_TabLight : g_TabDark;
            FillBoxWithBitampCombineEx(hdc, tab.left, tab.top, p->width, rowH, face, TRUE, TRUE, FALSE, 0);
        } else if (active) {
            SetBrushColor(hdc, GalRGB2Pixel(g_ScreenSurface->format, 251, 160, 94));
            FillBox(hdc, tab.left + 3, d->rowBottom - 4, p->width - 24, 2);
        } else {
            // Inactive plain tabs sit one pixel nearer the pages: down in a top row, up in a
            // bottom one.
            shift = SheetKind(hwnd) == PSS_BOTTOM ? -1 : 1;
        }
        int x = tab.left + 3;
        // A system bitmap without bits draws nothing, and the title then starts at the tab's left
        // inset.
        const Bitmap* pic = p->tabBitmap ? p->tabBitmap
                                         : (p->iconIndex > 0 && p->iconIndex < SYSBMP_NUMBER && SystemBitmap[p->iconIndex].bmBits
                                                ? &SystemBitmap[p->iconIndex]
                                                : nullptr);
        if (pic) {
            FillBoxWithBitmapEx(hdc, x, d->rowTop + (rowH - static_cast<int>(pic->bmHeight)) / 2 + shift, 0, 0, pic, 0);
            x += static_cast<int>(pic->bmWidth) + 2;
        }
        if (p->title && *p->title) {
            SetTextColor(hdc, GetWindowElementColorEx(hwnd, disabled || (p->flags & PSP_TABHIDDEN) ? WEC_FC_PROP_DISABLED
                                                                                                  : WEC_FC_PROP_NORMAL));
            Rect text{x, d->rowTop + shift, tab.right, d->rowBottom + shift};
            DrawTextOmitted(hdc, p->title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER, text.right - text.left);
        }
        left += p->width;
    }
    // The arrows lie outside the last tab's clip, so it is lifted before they are drawn.
    SelectClipRect(hdc, nullptr);
    if (arrows) {
        const int aw = ArrowWidth();
        // A disabled sheet turns no page: both arrows dim.
        DrawArrow(hwnd, hdc, d->rowLeft, aw, true, !disabled && d->active && d->active != d->head);
        DrawArrow(hwnd, hdc, d->rowRight - aw, aw, false, !disabled && d->active && d->active->next);
    }
}

void Paint(HWND hwnd) {
    // Begin and end are paired even for a sheet without a tab row, which has nothing to draw.
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    if (HasTabRow(hwnd)) {
        LogFont* old = SelectFont(hdc, GetWindowFont(hwnd));
        PaintTabRow(hwnd, hdc);
        SelectFont(hdc, old);
    }
    EndPaint(hwnd, hdc);
}

LRESULT Create(HWND hwnd) {
    auto* d = static_cast<PropSheetData*>(std::calloc(1, sizeof(PropSheetData)));
    if (!d) return -1;
    WinRecord(hwnd)->addData2 = reinterpret_cast<DWORD_PTR>(d);
    if (Style(hwnd) & PSS_NOTABBITMAP) {
        // Sheets that exist already read these two as well, at their next layout and paint.
        g_TabLight = g_TabDark = nullptr;
    } else {
        g_TabLight = GetStockBitmapOfOutput("propsheet_h_light", g_CurOutput, 0, 0);
        g_TabDark = GetStockBitmapOfOutput("propsheet_h_dark", g_CurOutput, 0, 0);
        // Keeps the dark face from standing alone, so that testing the light one is enough
        // everywhere.
        if (!g_TabLight) g_TabDark = nullptr;
    }
    WinRecord(hwnd)->exStyle |= 0x800;
    return 0;
}

void Destroy(HWND hwnd) {
    PropSheetData* d = Data(hwnd);
    // Each page leaves the list before it goes: what its windows ask the
    // sheet while they are destroyed (an erase asks for the shown page)
    // finds only pages still alive.
    while (PropSheetPage* p = d->head) {
        d->head = p->next;
        d->pageCount--;
        if (d->active == p) d->active = nullptr;
        // d->head already points past the page that goes, so firstShown moves on to a live one or
        // to null.
        if (d->firstShown == p) d->firstShown = d->head;
        FreePage(p);
    }
    std::free(d);
    // From here on PropSheetCtrlProc passes the window's messages straight to the default
    // procedure.
    WinRecord(hwnd)->addData2 = 0;
}

}  // namespace

LRESULT PropSheetCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before the test for a record, because Create is what makes it. A failure refuses the
    // window.
    if (message == MSG_CREATE) {
        if (Create(hwnd) != 0) return -1;
        return DefaultControlProc(hwnd, message, wParam, lParam);
    }
    if (!IsValidHandle(hwnd) || !Data(hwnd)) return DefaultControlProc(hwnd, message, wParam, lParam);
    PropSheetData* d = Data(hwnd);
    switch (message) {
        case PROPSHEET_GETACTIVEPAGE:
            return d->active ? static_cast<LRESULT>(d->active->hwnd) : -1;
        case PROPSHEET_SETACTIVEINDEX: {
            // With PROPSHEET_QUIETLY in lParam the pages get no MSG_SHOWPAGE, and choosing the
            // page already active does nothing but still answers 0.
            if (lParam != PROPSHEET_QUIETLY) return SetActiveIndex(hwnd, wParam);
            PropSheetPage* page = PageAt(d, wParam);
            if (!page || (page->flags & PSP_TABHIDDEN)) return -1;
            SwitchQuietly(hwnd, page);
            return 0;
        }
        case PROPSHEET_GETPAGE: {
            PropSheetPage* p = PageAt(d, wParam);
            return p ? static_cast<LRESULT>(p->hwnd) : -1;
        }
        case PROPSHEET_GETACTIVEINDEX:
            return d->active ? IndexOf(d, d->active) : -1;
        case PROPSHEET_GETPAGEINDEX: {
            int i = 0;
            for (PropSheetPage* p = d->head; p; p = p->next, ++i)
                if (p->hwnd == static_cast<HWND>(wParam)) return i;
            return -1;
        }
        case PROPSHEET_GETPAGECOUNT:
            return d->pageCount;
        case PROPSHEET_GETTITLELEN: {
            PropSheetPage* p = PageAt(d, wParam);
            // Counts bytes without the terminator. A listed page has a title, since AddPage gives
            // up when it cannot copy one.
            return p ? static_cast<LRESULT>(std::strlen(p->title)) : -1;
        }
        case PROPSHEET_GETTITLE: {
            PropSheetPage* p = PageAt(d, wParam);
            if (!p || !lParam) return -1;
            // The caller's buffer must hold the length PROPSHEET_GETTITLELEN gives plus one byte
            // for the terminator.
            std::strcpy(reinterpret_cast<char*>(lParam), p->title);
            return 0;
        }
        case PROPSHEET_SETTITLE: {
            PropSheetPage* p = PageAt(d, wParam);
            if (!p) return -1;
            // Copied before the old title is freed, so a failed copy leaves the tab as it was, and
            // the new text may even be the old title itself.
            char* copy = FixStrDup(lParam ? reinterpret_cast<const char*>(lParam) : "");
            if (!copy) return -1;
            FreeFixStr(p->title);
            p->title = copy;
            RecalcTabWidths(hwnd);
            RepaintRow(hwnd);
            return 0;
        }
        case PROPSHEET_SHOWTAB:
            return ShowTab(hwnd, wParam, lParam);
        case PROPSHEET_GETTABRECT:
            return lParam && TabRect(hwnd, PageAt(d, wParam), reinterpret_cast<Rect*>(lParam)) ? 0 : -1;
        case PROPSHEET_ADDPAGE:
            return AddPage(hwnd, reinterpret_cast<const DialogTemplate*>(wParam), reinterpret_cast<WNDPROC>(lParam));
        case PROPSHEET_REMOVEPAGE:
            return RemovePage(hwnd, wParam);
        case PROPSHEET_BROADCAST: {
            // Pages are asked in order until one answers other than 0, and its number counted from
            // 1 is returned: if the second page does so the result is 2 and the third is not
            // asked. 0 means that no page stopped it.
            int i = 1;
            for (PropSheetPage* p = d->head; p; p = p->next, ++i)
                if (mg_SendMessage(p->hwnd, MSG_PAGE_COMMAND, wParam, lParam) != 0) return i;
            return 0;
        }
        case PROPSHEET_SETTABBITMAP: {
            // Here the index comes in lParam and the bitmap in wParam, the other way round from
            // the title messages.
            PropSheetPage* p = PageAt(d, static_cast<WPARAM>(lParam));
            if (p) {
                // The tab keeps the room round its title that its row gave it.
                const int pad = p->width - TitleWidth(hwnd, p, 0) == kTightTabPad ? kTightTabPad : kTabPad;
                // Set after the room is worked out, because the old picture is part of the old
                // width: a tab of 70 that needs 62 without room had 8. The pointer is kept, so the
                // bitmap must live as long as the tab uses it.
                p->tabBitmap = reinterpret_cast<const Bitmap*>(wParam);
                p->width = ScrollingTabWidth(hwnd, p, pad);
                RepaintRow(hwnd);
            }
            return 0;
        }
        case MSG_CALCCLIENTRECT: {
            const auto* window = reinterpret_cast<const Rect*>(wParam);
            auto* client = reinterpret_cast<Rect*>(lParam);
            if (window && client) {
                *client = *window;
                // The client area is the whole window. It is stored here because Relayout reads
                // the sheet's size from rcClient.
                WinRecord(hwnd)->rcClient = *window;
            }
            Relayout(hwnd);
            return 1;
        }
        case MSG_LBUTTONDOWN:
            // The 16-bit casts keep negative coordinates negative: 0xFFFF becomes -1, which Click
            // rejects.
            Click(hwnd, static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
            break;
        case MSG_KEYDOWN:
            if ((wParam & 0xFFFF) == kScanNextPage) {
                NextPageKey(hwnd);
                return 0;
            }
            break;
        case MSG_FONTCHANGED:
            // The titles take the new font's room.
            RecalcTabWidths(hwnd);
            RepaintRow(hwnd);
            break;
        case MSG_ENABLE:
            // The tab row shows the new state at once.
            ShowEnabledState(hwnd, wParam, FALSE);
            return 0;
        // Nothing is erased, since PaintTabRow fills the row itself.
        case MSG_ERASEBKGND:
        case MSG_NCPAINT:
            return 0;
        case MSG_PAINT:
            Paint(hwnd);
            return 0;
        case MSG_GETDLGCODE:
            return DLGCODE_TYPING | 0x3;  // 7: dialogs and pages leave the keys to the sheet
        case MSG_DESTROY:
            // The record goes first, and the default procedure then finishes the window.
            Destroy(hwnd);
            break;
        default:
            break;
    }
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

// The pages are windows of the "static" class, so that class must be registered too before a page
// is added.
BOOL RegisterPropSheetControl(void) {
    WindowClassInfo info{};
    info.spClassName = "propsheet";
    info.hCursor = GetSystemCursor(0);
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_SELECTED];
    info.WinProc = PropSheetCtrlProc;
    return AddNewControlClass(&info) == 0;
}
