// Scrolled-window support: the content position of a control whose content
// is larger than its client area, its built-in bars kept in step, and the
// scroll codes of keys, bars and messages turned into moves. Moving the
// content itself is the owner's move-content procedure.
#include "scrolled_window.h"

#include <atomic>

#include "message_numbers.h"
#include "paint.h"
#include "scrollbar.h"
#include "toolkit/control_core/stepped_scroll.h"
#include "toolkit/window/window_internal.h"
#include "window.h"

namespace {

// Turns window messages into changes of the ScrollData that DefaultScrolledProc finds through
// addData2. Scroll codes become an amount or a target; a plain window then goes through
// scrolled_set_cont_pos, while a stepped one hands the request to the stepped scroll. New content
// sizes and new client areas raise the content to at least the visible area and refresh the bars.
// Positions and sizes are stored before the owner's procedure is called, as it is handed only the
// window, the data and a flag. Stepped windows keep two positions: nContX/nContY within the
// content, hScrollPos/vScrollPos within the view.
std::atomic<ColumnStepProc> g_ColumnStep{nullptr};

constexpr int kDefaultMargin = 4;
constexpr int kDefaultLine = 15;

// Flag 0 follows a new position or content size, flag 1 a fit to the visible area. Without a
// procedure the stored numbers still change.
void MoveContent(HWND hwnd, ScrollData* d, int flag) {
    if (d->move_content) d->move_content(hwnd, d, flag);
}

// A handle that is not valid counts as plain, so sizes and positions can still be worked out
// without a window.
bool Stepped(HWND hwnd) { return IsValidHandle(hwnd) && (WinRecord(hwnd)->style & SCROLLED_STEPPED); }

void SetBarPos(HWND hwnd, int bar, int pos) {
    if (IsValidHandle(hwnd)) mg_SetScrollPos(hwnd, bar, pos);
}

// The bar along one axis: hidden, or ranged over the content (the view in
// stepped mode) and shown.
void SetBarInfo(HWND hwnd, ScrollData* d, int bar) {
    if (!IsValidHandle(hwnd)) return;
    const bool horz = bar == SB_HORZ;
    const int cont = horz ? d->nContWidth : d->nContHeight;
    const int visible = horz ? d->visibleWidth : d->visibleHeight;
    // A policy that is neither NEVER nor AUTO shows the bar even when the content fits.
    if (d->sbPolicy == SCROLLBAR_NEVER || (d->sbPolicy == SCROLLBAR_AUTO && cont <= visible)) {
        mg_ShowScrollBar(hwnd, bar, FALSE);
        return;
    }
    ScrollInfo info{};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nPage = visible;
    if (Stepped(hwnd)) {
        // The bar spans the whole view, of which the content may hold only a part at a time, so
        // the thumb follows the view position.
        info.nMax = (horz ? d->viewWidth : d->viewHeight) - 1;
        info.nPos = horz ? d->hScrollPos : d->vScrollPos;
    } else {
        // nMax is the last row or column, not the count: a content of 500 with 200 visible gives
        // nMax 499 and page 200, so the last position is 499 - 200 + 1 = 300, the same as cont -
        // visible.
        info.nMax = cont - 1;
        info.nPos = horz ? d->nContX : d->nContY;
    }
    mg_SetScrollInfo(hwnd, bar, &info, TRUE);
    mg_ShowScrollBar(hwnd, bar, TRUE);
}

// Returns the size really set, which may be larger than the one asked for, or 0 when a negative or
// unchanged size left everything as it was.
int SetContSize(HWND hwnd, ScrollData* d, int size, bool horz) {
    if (size < 0) return 0;
    // Recorded before the size is raised, since RaisedAskedHeight needs the caller's own figure
    // when the visible area shrinks later.
    if (!horz) d->askedHeight = size;
    const int visible = horz ? d->visibleWidth : d->visibleHeight;
    if (size < visible) size = visible;
    int32_t& cont = horz ? d->nContWidth : d->nContHeight;
    if (!horz) d->heightLimit = size;
    // A stepped window goes on even with an unchanged size, because SCROLLED_SETVIEWSIZE may have
    // changed the range of its bars without refreshing them.
    if (!Stepped(hwnd) && size == cont) return 0;
    cont = size;
    int32_t& pos = horz ? d->nContX : d->nContY;
    // cont is at least visible here, so the limit is never negative. Content cut from 500 to 300
    // with 200 visible pulls a position of 250 back to 100.
    if (pos > cont - visible) pos = cont - visible;
    SetBarInfo(hwnd, d, horz ? SB_HORZ : SB_VERT);
    MoveContent(hwnd, d, 0);
    return size;
}

// The content height asked for when the content is that height raised to
// the visible height, else -1 (also when a height written directly, as a
// reset does, leaves it stale).
int RaisedAskedHeight(ScrollData* d, int visible) {
    const int asked = d->askedHeight;
    // With 120 asked for and 200 visible the content is 200, and the answer is 120.
    if (asked > 0 && asked < visible && d->nContHeight == visible) return asked;
    // A content height that the request no longer explains, such as 300 after asking for 120 with
    // 200 visible, means the request is stale, so it is forgotten.
    if (d->nContHeight != (asked > visible ? asked : visible)) d->askedHeight = 0;
    return -1;
}

// The amount of a scroll code (absolute codes set *target instead); 0 for a
// code of the other axis or none.
int CodeAmount(const ScrollData* d, bool horz, WPARAM code, LPARAM param, int* target) {
    *target = -1;
    switch (code) {
        case SB_LINEUP: return horz ? 0 : -d->vScrollVal;
        case SB_LINEDOWN: return horz ? 0 : d->vScrollVal;
        case SB_LINELEFT: return horz ? -d->hScrollVal : 0;
        case SB_LINERIGHT: return horz ? d->hScrollVal : 0;
        case SB_PAGEUP: return horz ? 0 : -d->vScrollPageVal;
        case SB_PAGEDOWN: return horz ? 0 : d->vScrollPageVal;
        case SB_PAGELEFT: return horz ? -d->hScrollPageVal : 0;
        case SB_PAGERIGHT: return horz ? d->hScrollPageVal : 0;
        // The caller tells a target from an amount by its sign: -1 means none, so a thumb position
        // of 0 is still a valid target.
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            *target = static_cast<int>(param);
            return 0;
        case SB_UPBY: return horz ? 0 : -static_cast<int>(param);
        case SB_DOWNBY: return horz ? 0 : static_cast<int>(param);
        case SB_LEFTBY: return horz ? -static_cast<int>(param) : 0;
        case SB_RIGHTBY: return horz ? static_cast<int>(param) : 0;
        default: return 0;
    }
}

// A page click on the vertical bar stops once the thumb has reached the
// pointer: a press held on the bar repeats the request.
bool PageClickInsideThumb(HWND hwnd, WPARAM code, LPARAM param) {
    // Only the page codes carry a pointer position in param; the other codes use it as an amount
    // or a target, or not at all.
    if ((code != SB_PAGEUP && code != SB_PAGEDOWN) || !IsValidHandle(hwnd)) return false;
    const WindowRecord* w = WinRecord(hwnd);
    const uint32_t y = static_cast<uint32_t>(param);
    const uint32_t start = static_cast<uint32_t>(w->rcWindow.top + w->vscroll.barStart);
    // Both ends are excluded. With the thumb starting at 100 and 40 long, 101 to 139 stop the
    // paging, while 100 and 140 let it go on.
    return y > start && y < start + static_cast<uint32_t>(w->vscroll.barLen);
}

void Scroll(HWND hwnd, ScrollData* d, bool horz, WPARAM code, LPARAM param) {
    if (!d) return;
    if (!horz && PageClickInsideThumb(hwnd, code, param)) return;
    int target = -1;
    int amount = CodeAmount(d, horz, code, param, &target);
    // The stepped scroll does its own limiting against the view size, so the amount and target are
    // passed on unclamped.
    if (Stepped(hwnd)) {
        SteppedScrollRequest(hwnd, d, horz, amount, target);
        return;
    }
    const int pos = horz ? d->nContX : d->nContY;
    const int max = horz ? d->nContWidth - d->visibleWidth : d->nContHeight - d->visibleHeight;
    // A target becomes a distance, so both kinds of request share the limits below; a target equal
    // to pos gives 0 and ends in the plain return.
    if (target >= 0) amount = target - pos;
    int next;
    if (amount > 0) {
        if (pos >= max) return;
        // At position 90 with max 100, a line of 15 stops at 100 instead of 105.
        next = pos + amount > max ? max : pos + amount;
    } else if (amount < 0) {
        if (pos <= 0) return;
        next = pos + amount < 0 ? 0 : pos + amount;
    } else {
        return;
    }
    // The -1 leaves the other axis where it is.
    if (horz)
        scrolled_set_cont_pos(hwnd, d, next, -1);
    else
        scrolled_set_cont_pos(hwnd, d, -1, next);
}

ScrollData* DataOf(HWND hwnd) {
    // The desktop and the two empty handle values are turned away before WinRecord is read. The
    // result may still be null when addData2 was not set, and callers must test for it.
    if (!hwnd || hwnd == HWND_INVALID || hwnd == __mg_hwnd_desktop || !IsValidHandle(hwnd)) return nullptr;
    return reinterpret_cast<ScrollData*>(WinRecord(hwnd)->addData2);
}

}  // namespace

// The content starts exactly as large as the visible area, so under the AUTO policy no bar is
// needed until a larger size is set. move_content is not touched here.
int scrolled_init(HWND hwnd, ScrollData* d, int width, int height) {
    const bool stepped = Stepped(hwnd);
    const uint16_t margin = stepped ? 0 : kDefaultMargin;
    d->leftMargin = d->topMargin = d->rightMargin = d->bottomMargin = margin;
    d->nContX = d->nContY = 0;
    d->hScrollPos = d->vScrollPos = 0;
    // One missing dimension is enough to take both from the client rectangle; without a valid
    // window both become 0.
    if (width <= 0 || height <= 0) {
        const Rect rc = IsValidHandle(hwnd) ? WinRecord(hwnd)->rcClient : Rect{};
        width = rc.right - rc.left;
        height = rc.bottom - rc.top;
    }
    d->visibleWidth = static_cast<uint16_t>(width);
    d->visibleHeight = static_cast<uint16_t>(height);
    d->nContWidth = d->viewWidth = d->visibleWidth;
    d->nContHeight = d->viewHeight = d->heightLimit = d->visibleHeight;
    d->hScrollVal = d->vScrollVal = kDefaultLine;
    d->hScrollPageVal = d->visibleWidth;
    d->vScrollPageVal = d->visibleHeight;
    // Kept for the functions that get only the data, such as scrolled_set_margins and
    // scrolled_refresh_rect.
    d->hSV = hwnd;
    d->sbPolicy = SCROLLBAR_AUTO;
    d->askedHeight = 0;
    return 0;
}

// Resets positions and sizes but keeps margins, scroll amounts and policy. Neither the bars nor
// the owner's procedure are called, so the caller has to refresh them.
void scrolled_init_contsize(HWND, ScrollData* d) {
    d->nContX = d->nContY = 0;
    d->hScrollPos = d->vScrollPos = 0;
    // With a limit of 0 no vertical step can count as inside the content until a height or a limit
    // is set again.
    d->heightLimit = 0;
    d->nContWidth = d->viewWidth = d->visibleWidth;
    d->nContHeight = d->viewHeight = d->visibleHeight;
    d->askedHeight = 0;
}

// Stores the margins as given, without recomputing the visible area; scrolled_set_margins does
// both.
void scrolled_init_margins(ScrollData* d, int left, int top, int right, int bottom) {
    d->leftMargin = static_cast<uint16_t>(left);
    d->topMargin = static_cast<uint16_t>(top);
    d->rightMargin = static_cast<uint16_t>(right);
    d->bottomMargin = static_cast<uint16_t>(bottom);
}

void scrolled_set_margins(ScrollData* d, const Rect* m) {
    if (!d || !m) return;
    // A negative side keeps its present margin, so one side can be changed alone.
    if (m->left >= 0) d->leftMargin = static_cast<uint16_t>(m->left);
    if (m->top >= 0) d->topMargin = static_cast<uint16_t>(m->top);
    if (m->right >= 0) d->rightMargin = static_cast<uint16_t>(m->right);
    if (m->bottom >= 0) d->bottomMargin = static_cast<uint16_t>(m->bottom);
    HWND hwnd = d->hSV;
    if (!IsValidHandle(hwnd)) return;
    const Rect rc = WinRecord(hwnd)->rcClient;
    // A client width of 200 with margins of 4 and 4 leaves 192 visible.
    scrolled_recalc_areas(hwnd, d, rc.right - rc.left - d->leftMargin - d->rightMargin,
                          rc.bottom - rc.top - d->topMargin - d->bottomMargin);
}

// Fits the content to a new visible size. The owner's procedure may run up to three times, each
// time with the sizes as they stand at that moment.
void scrolled_recalc_areas(HWND hwnd, ScrollData* d, int width, int height) {
    if (!d) return;
    const int oldW = d->visibleWidth, oldH = d->visibleHeight;
    // Must come before the visible height is overwritten: it compares the content with the height
    // it was raised to.
    const int raised = RaisedAskedHeight(d, oldH);
    d->visibleWidth = static_cast<uint16_t>(width);
    d->visibleHeight = static_cast<uint16_t>(height);
    // Growing is settled here: from 200 to 250 a content of 200 becomes 250, no longer equals the
    // old size, and so skips the shrinking step below.
    if (d->nContWidth < d->visibleWidth) d->nContWidth = d->visibleWidth;
    if (d->nContHeight < d->visibleHeight) d->nContHeight = d->visibleHeight;
    MoveContent(hwnd, d, 1);
    // Content that just fitted keeps fitting. Content that was only raised
    // to the old height keeps the height asked for, though: a shrinking area
    // (a horizontal bar appearing, a smaller window) must not cut off rows
    // that no longer fit and leave no bar to reach them.
    if (d->nContWidth == oldW) {
        d->nContWidth = d->visibleWidth;
        MoveContent(hwnd, d, 1);
    }
    if (d->nContHeight == oldH) {
        // If 120 was asked for and the area shrinks from 200 to 100, the content becomes 120 and
        // 20 rows stay reachable by the bar. Shrinking to 150 gives 150.
        d->nContHeight = raised > d->visibleHeight ? raised : d->visibleHeight;
        MoveContent(hwnd, d, 1);
    }
    // The bars come last, since showing or hiding them depends on the final content and visible
    // sizes.
    scrolled_set_hscrollinfo(hwnd, d);
    scrolled_set_vscrollinfo(hwnd, d);
}

// Restores the rule that the content is at least as large as the visible area, after sizes were
// written directly. The bars are left alone.
void scrolled_set_visible(HWND hwnd, ScrollData* d) {
    if (d->nContWidth < d->visibleWidth) d->nContWidth = d->visibleWidth;
    if (d->nContHeight < d->visibleHeight) d->nContHeight = d->visibleHeight;
    MoveContent(hwnd, d, 1);
}

int scrolled_set_cont_width(HWND hwnd, ScrollData* d, int width) { return SetContSize(hwnd, d, width, true); }

int scrolled_set_cont_height(HWND hwnd, ScrollData* d, int height) { return SetContSize(hwnd, d, height, false); }

// A negative coordinate leaves its axis alone. When both axes are set, the owner's procedure runs
// once for each; the result is 1 if anything was applied.
int scrolled_set_cont_pos(HWND hwnd, ScrollData* d, int x, int y) {
    const int maxX = d->nContWidth - d->visibleWidth, maxY = d->nContHeight - d->visibleHeight;
    if (x > maxX) x = maxX;
    if (y > maxY) y = maxY;
    const bool stepped = Stepped(hwnd);
    bool xApplied = false;
    if (x >= 0 && x != d->nContX) {
        d->nContX = x;
        MoveContent(hwnd, d, 0);
        // A position set directly becomes the view position too, which keeps it equal to the bar
        // set on the next line.
        if (stepped) d->hScrollPos = x;
        SetBarPos(hwnd, SB_HORZ, x);
        xApplied = true;
    }
    // Unlike x, a y equal to the present one is applied again, so the owner's procedure runs and
    // the result is 1.
    if (y >= 0) {
        d->nContY = y;
        MoveContent(hwnd, d, 0);
        if (stepped) d->vScrollPos = y;
        SetBarPos(hwnd, SB_VERT, y);
        return 1;
    }
    return xApplied ? 1 : 0;
}

int scrolled_make_pos_visible(HWND hwnd, ScrollData* d, int x, int y) {
    // The smallest move that shows v, or -1 for none. At position 100 with 50 visible, 80 gives
    // 80, 120 gives -1, and 170 gives 121, which puts 170 on the last visible line.
    auto least = [](int v, int cont, int pos, int visible) {
        if (v < 0) return -1;
        if (v > cont - 1) v = cont - 1;
        if (v < pos) return v;
        if (v > pos + visible - 1) return v - visible + 1;
        return -1;
    };
    return scrolled_set_cont_pos(hwnd, d, least(x, d->nContWidth, d->nContX, d->visibleWidth),
                                 least(y, d->nContHeight, d->nContY, d->visibleHeight));
}

void scrolled_hscroll(HWND hwnd, ScrollData* d, WPARAM code, LPARAM param) { Scroll(hwnd, d, true, code, param); }

void scrolled_vscroll(HWND hwnd, ScrollData* d, WPARAM code, LPARAM param) { Scroll(hwnd, d, false, code, param); }

// Zero or a negative value keeps the present amount for that axis.
void scrolled_set_scrollval(ScrollData* d, int h, int v) {
    if (h > 0) d->hScrollVal = static_cast<uint16_t>(h);
    if (v > 0) d->vScrollVal = static_cast<uint16_t>(v);
}

void scrolled_set_scrollpageval(ScrollData* d, int h, int v) {
    if (h > 0) d->hScrollPageVal = static_cast<uint16_t>(h);
    if (v > 0) d->vScrollPageVal = static_cast<uint16_t>(v);
}

int scrolled_set_hscrollinfo(HWND hwnd, ScrollData* d) {
    SetBarInfo(hwnd, d, SB_HORZ);
    return 0;
}

int scrolled_set_vscrollinfo(HWND hwnd, ScrollData* d) {
    SetBarInfo(hwnd, d, SB_VERT);
    return 0;
}

int scrolled_visible_to_content(ScrollData* d, int* x, int* y) {
    if (x) *x += d->nContX;
    if (y) *y += d->nContY;
    return 0;
}

// Both coordinates are converted even when the answer is -1, which means that the point is outside
// the visible area or that a pointer was null. The far edges count as visible.
int scrolled_content_to_visible(ScrollData* d, int* x, int* y) {
    if (x) *x -= d->nContX;
    if (y) *y -= d->nContY;
    if (!x || !y) return -1;
    return *x >= 0 && *x <= d->visibleWidth && *y >= 0 && *y <= d->visibleHeight ? 0 : -1;
}

void scrolled_refresh_rect(ScrollData* d, const Rect* rc) {
    if (!d || !rc) return;
    Rect r;
    // Converts a content row to a client row: row 100 with a top margin of 4 and a content
    // position of 60 lies at 44.
    r.top = rc->top + d->topMargin - d->nContY;
    r.bottom = r.top + (rc->bottom - rc->top);
    if (rc->right == 0) {
        // The whole row.
        r.left = d->leftMargin - d->nContX;
        // Once the row starts left of the client area, the visible width would end too early, so
        // the full content width is used.
        r.right = r.left + (r.left < 0 ? d->nContWidth : d->visibleWidth);
    } else {
        r.left = rc->left;
        r.right = rc->right;
    }
    mg_InvalidateRect(d->hSV, &r, TRUE);
}

// A null procedure turns the column step off again.
void SetScrolledColumnStep(ColumnStepProc proc) { g_ColumnStep.store(proc); }

LRESULT DefaultScrolledProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // MSG_CREATE goes straight to the default procedure without reading addData2.
    ScrollData* d = message == MSG_CREATE ? nullptr : DataOf(hwnd);
    auto pass = [&] { return DefaultControlProc(hwnd, message, wParam, lParam); };
    if (!d) return pass();
    switch (message) {
        case MSG_KEYDOWN:
            // Left and right step by the neighbouring column of a list view
            // in cell mode; elsewhere that width is 0 and nothing scrolls.
            if (wParam == 104) mg_SendMessage(hwnd, MSG_VSCROLL, SB_PAGEUP, 0);
            // The 0 sent with the code cannot be mistaken for a pointer inside the thumb, because
            // the unsigned test needs a value greater than the thumb's start.
            if (wParam == 109) mg_SendMessage(hwnd, MSG_VSCROLL, SB_PAGEDOWN, 0);
            if (wParam == 105 || wParam == 106) {
                int width = 0;
                // Loaded once into a local, so a change from another thread cannot put a null
                // between the test and the call.
                if (ColumnStepProc step = g_ColumnStep.load()) step(hwnd, &width, wParam == 106);
                mg_SendMessage(hwnd, MSG_HSCROLL, wParam == 105 ? SB_LEFTBY : SB_RIGHTBY, width);
            }
            return pass();
        // The rectangle holds the new client area; the margins come off before it is taken as
        // visible. A null one is ignored.
        case MSG_ADJUSTCLIENTRECT:
            if (const auto* rc = reinterpret_cast<const Rect*>(lParam))
                scrolled_recalc_areas(hwnd, d, rc->right - rc->left - d->leftMargin - d->rightMargin,
                                      rc->bottom - rc->top - d->topMargin - d->bottomMargin);
            return 0;
        case MSG_HSCROLL:
            scrolled_hscroll(hwnd, d, wParam, lParam);
            return pass();
        case MSG_VSCROLL:
            scrolled_vscroll(hwnd, d, wParam, lParam);
            return pass();
        case MSG_SCROLL_STEP:
            SteppedScrollNextStep(hwnd, d);
            return pass();
        case SCROLLED_SETCONTWIDTH: return scrolled_set_cont_width(hwnd, d, static_cast<int>(wParam));
        case SCROLLED_SETCONTHEIGHT: return scrolled_set_cont_height(hwnd, d, static_cast<int>(wParam));
        case SCROLLED_GETMARGINS:
            if (auto* rc = reinterpret_cast<Rect*>(lParam))
                *rc = Rect{d->leftMargin, d->topMargin, d->rightMargin, d->bottomMargin};
            return 0;
        case SCROLLED_SETMARGINS:
            scrolled_set_margins(d, reinterpret_cast<const Rect*>(lParam));
            return 0;
        case SCROLLED_GETLEFTMARGIN: return d->leftMargin;
        case SCROLLED_GETTOPMARGIN: return d->topMargin;
        case SCROLLED_GETRIGHTMARGIN: return d->rightMargin;
        case SCROLLED_GETBOTTOMMARGIN: return d->bottomMargin;
        case SCROLLED_GETVISIBLEWIDTH: return d->visibleWidth;
        case SCROLLED_GETVISIBLEHEIGHT: return d->visibleHeight;
        case SCROLLED_GETCONTWIDTH: return d->nContWidth;
        case SCROLLED_GETCONTHEIGHT: return d->nContHeight;
        // Setting the height can show or hide the vertical bar. Where that changes the visible
        // width, the second width call fits the content to the new value.
        case SCROLLED_SETCONTSIZE:
            scrolled_set_cont_width(hwnd, d, static_cast<int>(wParam));
            scrolled_set_cont_height(hwnd, d, static_cast<int>(lParam));
            scrolled_set_cont_width(hwnd, d, static_cast<int>(wParam));
            return 0;
        case SCROLLED_GETCONTX: return d->nContX;
        case SCROLLED_GETCONTY: return d->nContY;
        case SCROLLED_SETCONTPOS:
            scrolled_set_cont_pos(hwnd, d, static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case SCROLLED_GETHSCROLLPOS: return d->hScrollPos;
        case SCROLLED_GETVSCROLLPOS: return d->vScrollPos;
        case SCROLLED_MAKEPOSVISIBLE:
            scrolled_make_pos_visible(hwnd, d, static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case SCROLLED_GETHSCROLLVAL: return d->hScrollVal;
        case SCROLLED_GETVSCROLLVAL: return d->vScrollVal;
        case SCROLLED_GETHSCROLLPAGEVAL: return d->hScrollPageVal;
        case SCROLLED_GETVSCROLLPAGEVAL: return d->vScrollPageVal;
        case SCROLLED_SETSCROLLVAL:
            scrolled_set_scrollval(d, static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case SCROLLED_SETSCROLLPAGEVAL:
            scrolled_set_scrollpageval(d, static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case SCROLLED_SETVIEWSIZE: {
            const uint32_t w = static_cast<uint32_t>(wParam), h = static_cast<uint32_t>(lParam);
            d->viewWidth = w > d->visibleWidth ? static_cast<int32_t>(w) : d->visibleWidth;
            d->viewHeight = h > d->visibleHeight ? static_cast<int32_t>(h) : d->visibleHeight;
            // With a view of 500 and 200 visible, a position of 400 comes back to 300.
            if (d->vScrollPos > d->viewHeight - d->visibleHeight) d->vScrollPos = d->viewHeight - d->visibleHeight;
            return 0;
        }
        // 0 means leave this axis alone, so the top is reached with a negative lParam. Only the
        // view position and the bar change; the content is not moved.
        case SCROLLED_SETSCROLLPOS:
            if (wParam) {
                d->hScrollPos = static_cast<int32_t>(wParam);
                SetBarPos(hwnd, SB_HORZ, d->hScrollPos);
            }
            if (lParam) {
                d->vScrollPos = lParam < 0 ? 0 : static_cast<int32_t>(lParam);
                SetBarPos(hwnd, SB_VERT, d->vScrollPos);
            }
            return 0;
        case SCROLLED_SETMAXHEIGHT: {
            const uint32_t h = static_cast<uint32_t>(lParam);
            if (h < static_cast<uint32_t>(d->nContHeight) || h < static_cast<uint32_t>(d->nContWidth))
                d->heightLimit = static_cast<int32_t>(h);
            return 0;
        }
        default:
            return pass();
    }
}
