// Stepped scrolling: requests that come while the screen is still catching
// up are folded into one target, which "ScrolledLoop" has the window reach
// in decelerating steps of at most 180 pixels. Each step moves the pixels
// that stay visible on the screen, so the paint after it draws only the
// exposed strip, and tells the parent where the view now is.
#include <cstdlib>

#include "cursor.h"
#include "dc.h"
#include "gal.h"
#include "gui.h"
#include "message_numbers.h"
#include "paint.h"
#include "scrollbar.h"
#include "toolkit/control_core/stepped_scroll.h"
#include "toolkit/window/window_internal.h"
#include "window.h"

namespace {

// Takes a request from SteppedScrollRequest either straight to ScrollStep or into g_SmoothScroll,
// from which SteppedScrollNextStep later takes one bounded step at a time. Both ways end in
// ScrollByPixels, which changes the view position, tries to reuse screen pixels and then finds the
// matching content position, asking the parent when the loaded content does not reach that far.
// g_SmoothScroll and the axis are shared by all windows, so there is one folded target at a time.
// The pending, active and busy flags decide whether a new request may run at once.
constexpr int kSteps[] = {180, 150, 120, 90, 60, 30, 15};

// SteppedScrollNextStep gets no axis from its caller and reads it here.
std::atomic<int> g_SteppedHorizontal;  // the axis of the stepped scroll

bool HasStyle(HWND hwnd, uint32_t bits) { return IsValidHandle(hwnd) && (WinRecord(hwnd)->style & bits) == bits; }

void HideSoftKeyboard() {
    // Item 1 is the soft keyboard's shown flag; setting it to 0 tells the
    // keyboard to close (it answers -17 when none is registered).
    if (mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_IME_STATUS, 1, 0) == 1)
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_IME_STATUS, 1, 0);
}

// The low half of wParam is the control id and the high half the code: id 0x12 with code 3 gives
// 0x00030012. Without a valid parent *answer stays untouched, so the caller must initialise it.
void NotifyParent(HWND hwnd, int code, LPARAM param, LRESULT* answer = nullptr) {
    const WindowRecord* w = WinRecord(hwnd);
    HWND parent = w->parent;
    if (!parent || parent == HWND_INVALID || !IsValidHandle(parent)) return;
    const WPARAM wParam = static_cast<WPARAM>((static_cast<uint32_t>(w->id) & 0xFFFF) | (static_cast<uint32_t>(code) << 16));
    LRESULT r = mg_SendMessage(parent, MSG_COMMAND, wParam, param);
    if (answer) *answer = r;
}

}  // namespace


bool MoveScrolledPixels(HWND hwnd, bool horizontal, int delta, int header, Rect* moved) {
    GalSurface* s = g_ScreenSurface;
    // The offsets below count 4 bytes per pixel, so other formats are refused and the caller asks
    // for a full redraw.
    if (!s || s->format->BytesPerPixel != 4) return false;
    Rect rc;
    GetClientScreenRect(hwnd, &rc);
    Rect dst;
    // A positive delta moves the picture up or left. With client rows 0 to 600, a header of 30 and
    // delta 50, rows 80 to 600 go to 30 to 550; with -50, rows 30 to 550 go to 80 to 600.
    if (horizontal)
        dst = delta > 0 ? Rect{rc.left, rc.top, rc.right - delta, rc.bottom} : Rect{rc.left - delta, rc.top, rc.right, rc.bottom};
    else
        dst = delta > 0 ? Rect{rc.left, rc.top + header, rc.right, rc.bottom - delta}
                        : Rect{rc.left, rc.top + header - delta, rc.right, rc.bottom};
    const bool main = g_CurOutput.load() == g_MainOutput;
    const int pitch = static_cast<int>(main ? s->pitch : s->aux_pitch);
    const int sw = main ? s->w : s->aux_w, sh = main ? s->h : s->aux_h;
    if (dst.left < 0 || dst.top < 0 || dst.right > sw || dst.bottom > sh || dst.right <= dst.left ||
        dst.bottom <= dst.top)
        return false;
    const int sx = dst.left + (horizontal ? delta : 0), sy = dst.top + (horizontal ? 0 : delta);
    pthread_mutex_t* buffer = ScreenBufferMutexOf(g_CurOutput.load());
    // The buffer lock is taken before the cursor lock and released after it; code that needs both
    // must keep this order, or two threads can block each other.
    pthread_mutex_lock(buffer);
    pthread_mutex_lock(&g_CursorLock);
    // Read under the lock: the main buffer may change until it is held.
    uint8_t* const bits = main ? s->pixels : s->aux_pixels;
    // Source and destination overlap whenever delta is smaller than the moved area.
    int r = MoveScreenPixels(bits + static_cast<size_t>(sy) * pitch + static_cast<size_t>(sx) * 4, pitch,
                             bits + static_cast<size_t>(dst.top) * pitch + static_cast<size_t>(dst.left) * 4, pitch,
                             dst.right - dst.left, dst.bottom - dst.top);
    if (r == 0) {
        NoteScreenDrawn(g_CurOutput.load(), dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top);
        // The main picture is shown by the refresh, with the rows drawn
        // into the gap: shown now, it would appear moved but not yet filled.
        if (!main) UpdateGalSurfaceRect(s, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top);
    }
    pthread_mutex_unlock(&g_CursorLock);
    pthread_mutex_unlock(buffer);
    *moved = dst;
    // A failed copy still fills *moved, so the rectangle means something only when the result is
    // true.
    return r == 0;
}

namespace {

void ScrollByPixels(HWND hwnd, ScrollData* d, int next, int requested, bool horizontal) {
    const int visible = horizontal ? d->visibleWidth : d->visibleHeight;
    int32_t& stepped = horizontal ? d->hScrollPos : d->vScrollPos;
    g_SteppedHorizontal = horizontal;
    // Taken before the stored position is overwritten through the reference.
    const int delta = next - stepped;
    stepped = next;
    mg_SetScrollPos(hwnd, horizontal ? SB_HORZ : SB_VERT, next);
    const int header = !horizontal && HasStyle(hwnd, SCROLLED_HEADERROW) ? SCROLLED_HEADER_HEIGHT : 0;
    Rect moved{};
    // A move as large as the area below the header leaves no pixels to reuse.
    if (std::abs(delta) < visible - header && !HasStyle(hwnd, SCROLLED_NOPIXELMOVE) &&
        MoveScrolledPixels(hwnd, horizontal, delta, header, &moved)) {
        g_FastScrollRect = moved;
        g_FastScrollHorizontal = horizontal;
        // Set after the rectangle and axis it refers to. While it stays set, SteppedScrollRequest
        // folds new requests instead of starting a step.
        g_FastScrollPending = 1;
    } else {
        g_FastScrollFullRedraw = 1;
    }
    const int view = horizontal ? d->viewWidth : d->viewHeight;
    const int32_t c = horizontal ? d->nContX : d->nContY;
    const int limit = horizontal ? d->nContWidth : d->heightLimit;
    int code;
    int32_t pos;
    LRESULT base = 0;
    // With content position 100, delta 30, 200 visible and a limit of 400, the end is 330 and the
    // step stays inside. From 210 it would end at 440, so one of the cases below applies.
    if (c + delta >= 0 && c + delta + visible <= limit) {
        code = SCROLLED_STEP_INSIDE;
        pos = c + delta;
    } else if (requested <= 0) {
        // The ends are judged by the unclamped request, while next has already been limited to the
        // view.
        code = SCROLLED_STEP_AT_START;
        pos = 0;
    } else if (requested >= view - visible) {
        code = SCROLLED_STEP_AT_END;
        pos = limit - visible;
    } else {
        code = SCROLLED_STEP_REBASE;
        pos = -1;  // known once the parent has answered
    }
    if (horizontal) {
        // The parent hears of a horizontal step before the content moves.
        NotifyParent(hwnd, code, code == SCROLLED_STEP_REBASE ? next : 0, &base);
        // The parent's answer is the view position where its content now starts: next 500 with an
        // answer of 450 gives 50. Without a parent the answer stays 0.
        d->nContX = pos >= 0 ? pos : next - static_cast<int32_t>(base);
    } else {
        if (code == SCROLLED_STEP_REBASE) {
            // The parent is asked first, since nContY depends on its answer, and is told of the
            // step again once nContY holds the new value.
            NotifyParent(hwnd, code, next, &base);
            d->nContY = next - static_cast<int32_t>(base);
            NotifyParent(hwnd, SCROLLED_STEP_INSIDE, 0);
        } else {
            d->nContY = pos;
            NotifyParent(hwnd, code, 0);
        }
    }
    if (d->move_content) d->move_content(hwnd, d, 0);
}

// A target of 0 or more replaces step. At either end of the view, a request to go further returns
// without moving or setting busy.
void ScrollStep(HWND hwnd, ScrollData* d, int step, int target, bool horizontal) {
    HideSoftKeyboard();
    const int p = horizontal ? d->hScrollPos : d->vScrollPos;
    const int range = (horizontal ? d->viewWidth - d->visibleWidth : d->viewHeight - d->visibleHeight);
    if (target >= 0) step = target - p;
    // Kept unclamped for ScrollByPixels: from 790 with range 800, a step of 30 requests 820 while
    // next stops at 800.
    const int requested = p + step;
    int next;
    if (step > 0 && p < range)
        next = p + step < range ? p + step : range;
    else if (step < 0 && p > 0)
        next = p + step > 0 ? p + step : 0;
    else
        return;
    // Set before the parent and the owner are called, so a request they make meanwhile is folded
    // rather than run inside this step.
    g_SmoothScroll.busy = 1;
    ScrollByPixels(hwnd, d, next, requested, horizontal);
}

void EndSteppedScroll() {
    // Cleared before the window, the reverse of the order in SteppedScrollRequest, so an active
    // scroll still names its window.
    g_SmoothScroll.active = 0;
    g_SmoothScroll.target = HWND_INVALID;
}

}  // namespace

int SteppedScrollStepFor(int distance, int visible, bool* last) {
    const int size = std::abs(distance);
    const int sign = distance < 0 ? -1 : 1;
    *last = false;
    // Farther than one visible area no pixels can be reused, so the whole distance is covered in
    // one jump.
    if (size > visible) {
        *last = true;
        return distance;
    }
    for (int s : kSteps) {
        // Strictly greater, so a bounded step always stops short of the target. A distance of 400
        // with 480 visible goes 180, 180, 30 and a last 10.
        if (size > s) return sign * s;
    }
    *last = true;
    return distance;
}

void SteppedScrollRequest(HWND hwnd, ScrollData* d, bool horizontal, int amount, int target) {
    if (!horizontal && !HasStyle(hwnd, SCROLLED_VSCROLLBAR)) return;
    g_SteppedHorizontal = horizontal;
    if (!g_FastScrollPending.load() && !g_SmoothScroll.active.load() && !g_SmoothScroll.busy.load()) {
        ScrollStep(hwnd, d, target >= 0 ? 0 : amount, target, horizontal);
        return;
    }
    const int range = horizontal ? d->viewWidth - d->visibleWidth : d->viewHeight - d->visibleHeight;
    if (range <= 0) return;
    int base;
    if (g_SmoothScroll.active.load()) {
        // Building on the target, not on the screen, lets quick requests add up: with 45 already
        // queued, another 15 gives 60 even if the view has only reached 15.
        base = g_SmoothScroll.position.load();
    } else {
        base = horizontal ? d->hScrollPos : d->vScrollPos;
    }
    g_SmoothScroll.target = hwnd;
    int next;
    if (target >= 0)
        next = target;
    else if (amount > 0)
        next = base < range ? (base + amount < range ? base + amount : range) : base;
    else if (amount < 0)
        next = base > 0 ? (base + amount > 0 ? base + amount : 0) : base;
    else
        next = base;
    g_SmoothScroll.position = next;
    // Active last: "ScrolledLoop" reads the window and target once it is set.
    g_SmoothScroll.active = 1;
    WakeScrolledLoop();
}

void SteppedScrollNextStep(HWND hwnd, ScrollData* d) {
    // Ignores a step that arrives after the scroll has ended or moved on to another window.
    if (!g_SmoothScroll.active.load() || g_SmoothScroll.target.load() != hwnd) return;
    const bool horizontal = g_SteppedHorizontal.load() != 0;
    const int visible = horizontal ? d->visibleWidth : d->visibleHeight;
    const int pos = horizontal ? d->hScrollPos : d->vScrollPos;
    const int target = g_SmoothScroll.position.load();
    bool last = false;
    const int step = SteppedScrollStepFor(target - pos, visible, &last);
    if (last) {
        // Ended before the last step, because that step calls the parent: a new target set from
        // there would be wiped out if the scroll were ended afterwards.
        EndSteppedScroll();
        ScrollStep(hwnd, d, 0, target, horizontal);
        return;
    }
    // The scroll stays active, so the next call measures the remaining distance again and follows
    // a target changed meanwhile.
    ScrollStep(hwnd, d, step, -1, horizontal);
}
