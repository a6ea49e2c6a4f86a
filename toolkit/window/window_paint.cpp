// Invalidation and painting. Any thread adds to a window's invalid region
// (under the region's mutex); the erase runs at once on the window's own
// thread, or is handed to it ahead of the paint when another thread
// invalidates. The owner thread paints later from its message loop, between
// mg_BeginPaint and EndPaint.
#include "caret.h"
#include "dc.h"
#include "font.h"
#include "paint.h"
#include "toolkit/window/focus_internal.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/reader_slots.h"
#include "toolkit/window/video_layer_internal.h"
#include "toolkit/window/window_registry.h"

ScrolledArea g_ScrolledArea;
// Counts every growth of an invalid region and every change to the child and
// hosted lists: a paint loop that finds it unchanged across a paint knows
// that no window before the one it painted needs paint now.
std::atomic<uint64_t> g_PaintTreeChanges{0};
int g_ListScrolledFlag;
Rect g_ListScrolledRect;

namespace {

// Empties a region that is built again soon, keeping its rectangles as its
// spares (a copy of an empty region does): the next build takes them
// without the heap's lock, and the region gives them back when it is
// emptied for good.
void ClearForReuse(ClipRgn* rgn) {
    static const ClipRgn kNone{};
    ClipRgnCopy(rgn, &kNone);
}

struct RegionLock {
    explicit RegionLock(WindowRecord* w) : rec(&w->invalidRgn) { pthread_mutex_lock(&rec->lock); }
    ~RegionLock() { pthread_mutex_unlock(&rec->lock); }
    WindowClipRecord* rec;
};

// Invalidation runs on any thread: the rectangles are read under their lock.
Rect ClientRectOf(HWND hwnd) {
    Rect rc;
    GetWindowRects(hwnd, nullptr, &rc);
    return Rect{0, 0, rc.right - rc.left, rc.bottom - rc.top};
}

// Adds rc (client coordinates, null: everything) under the counter rule;
// false when a paint is running. `erased`: the area was erased with it.
bool AddToRegion(HWND hwnd, const Rect* rc, bool erased) {
    WindowRecord* w = WinRecord(hwnd);
    const Rect client = ClientRectOf(hwnd);
    {
        RegionLock lock(w);
        if (w->invalidRgn.counter) return false;
        if (!rc || IsCovered(&client, rc)) {
            SetClipRgn(&w->invalidRgn.rgn, &client);
            w->invalidErased = erased;
        } else {
            Rect cut;
            if (!mg_IntersectRect(&cut, rc, &client)) return true;
            AddClipRect(&w->invalidRgn.rgn, &cut);
        }
    }
    // After the region and before the paint bit is posted: a search that
    // follows the bit finds the marks.
    NotePaintPending(hwnd);
    return true;
}

bool Visible(HWND h) { return WinRecord(h)->style & STYLE_VISIBLE; }

// Erases and frame paints run on the window's own thread: handed over
// (ahead of its paint) when another thread invalidates.
void Erase(HWND hwnd, const Rect* rc) { PaintProcOnOwner(hwnd, MSG_ERASEBKGND, rc); }
void NcPaint(HWND hwnd, const Rect* rc) { PaintProcOnOwner(hwnd, MSG_NCPAINT, rc); }

// rc in hwnd's client coordinates, null for everything.
void PropagateToChildren(HWND hwnd, const Rect* rc) {
    for (HWND c = WinRecord(hwnd)->firstChild; c; c = WinRecord(c)->nextSibling) {
        WindowRecord* cw = WinRecord(c);
        if (!(cw->style & STYLE_VISIBLE) || (cw->exStyle & EXSTYLE_TOPLEVEL)) continue;
        if (!rc) {
            NcPaint(c, nullptr);
            AddToRegion(c, nullptr, true);
            Erase(c, nullptr);
            PropagateToChildren(c, nullptr);
            continue;
        }
        Rect cWin, cClient;
        GetWindowRects(c, &cWin, &cClient);
        Rect win = *rc;
        ShiftRect(&win, -cWin.left, -cWin.top);
        Rect winArea{0, 0, cWin.right - cWin.left, cWin.bottom - cWin.top};
        Rect part;
        if (mg_IntersectRect(&part, &win, &winArea)) NcPaint(c, &part);
        Rect inClient = *rc;
        ShiftRect(&inClient, -cClient.left, -cClient.top);
        const Rect client{0, 0, cClient.right - cClient.left, cClient.bottom - cClient.top};
        if (mg_IntersectRect(&part, &inClient, &client)) {
            AddToRegion(c, &part, true);
            Erase(c, &part);
        }
        PropagateToChildren(c, &inClient);
    }
}

// The mirror of a full-screen main window on the auxiliary output.
HWND PaintTarget(HWND hwnd) {
    WindowRecord* w = WinRecord(hwnd);
    if (w->kind == TYPE_MAINWIN && (w->exStyle & EXSTYLE_FULLSCREEN) && g_CurOutput.load() == g_AuxOutput) {
        HWND mirror = GetTopFullScreenWindow(g_AuxOutput);
        if (mirror && mirror != __mg_hwnd_desktop) return mirror;
    }
    return hwnd;
}

int AddStep(HWND hwnd, const Rect* rc, BOOL erase) {
    WindowRecord* w = WinRecord(hwnd);
    Rect copy = rc ? *rc : ClientRectOf(hwnd);
    NormalizeRect(&copy);
    if (w->kind == TYPE_MAINWIN) {
        if (!AddToRegion(hwnd, &copy, erase)) return 0;
        if (erase) {
            Rect screen = copy;
            ClientToScreenRect(hwnd, &screen);
            Erase(hwnd, &screen);
        }
    } else {
        if (erase) {
            if (!rc) {
                Erase(hwnd, nullptr);
            } else {
                const Rect client = ClientRectOf(hwnd);
                Rect part;
                if (mg_IntersectRect(&part, &copy, &client))
                    Erase(hwnd, &part);
            }
        }
        AddToRegion(hwnd, rc ? &copy : nullptr, erase);
    }
    PropagateToChildren(hwnd, rc ? &copy : nullptr);
    return 1;
}

void PostPaint(HWND hwnd) { mg_PostMessage(hwnd, MSG_PAINT, 0, 0); }

bool RegionEmpty(HWND hwnd) {
    RegionLock lock(WinRecord(hwnd));
    return IsEmptyClipRgn(&WinRecord(hwnd)->invalidRgn.rgn);
}

HWND FirstToPaint(HWND hwnd);

HWND FirstInChildren(HWND first) {
    for (HWND c = first; c; c = WinRecord(c)->nextSibling)
        if (HWND found = FirstToPaint(c)) return found;
    return 0;
}

HWND FirstInHosted(HWND first) {
    for (HWND h = first; h; h = WinRecord(h)->nextHosted)
        if (IsValidHandle(h))
            if (HWND found = FirstToPaint(h)) return found;
    return 0;
}

// What the tree below hwnd holds to paint, depth first, hwnd left out.
HWND FirstBelow(HWND hwnd) {
    if (HWND found = FirstInChildren(WinRecord(hwnd)->firstChild)) return found;
    return WinRecord(hwnd)->kind == TYPE_MAINWIN ? FirstInHosted(WinRecord(hwnd)->firstHosted) : 0;
}

// The first window of the tree that needs paint (depth first), else 0.
HWND FirstToPaint(HWND hwnd) {
    if (!RegionEmpty(hwnd)) return hwnd;
    return FirstBelow(hwnd);
}

constexpr HWND kLeftTheTree = static_cast<HWND>(-1);

// FirstToPaint(root) when every window ahead of `from` in its order is known
// clean: the search goes on from `from` instead of from the top.
// kLeftTheTree when `from` is no longer in root's tree.
HWND FirstToPaintFrom(HWND root, HWND from) {
    if (HWND found = FirstToPaint(from)) return found;
    for (HWND node = from; node != root;) {
        WindowRecord* w = WinRecord(node);
        if (w->kind == TYPE_MAINWIN) {
            const HWND host = w->hosting;
            if (!host || !IsValidHandle(host)) return kLeftTheTree;
            if (HWND found = FirstInHosted(w->nextHosted)) return found;
            node = host;
        } else {
            const HWND parent = w->parent;
            if (!parent || !IsValidHandle(parent)) return kLeftTheTree;
            if (HWND found = FirstInChildren(w->nextSibling)) return found;
            if (WinRecord(parent)->kind == TYPE_MAINWIN)
                if (HWND found = FirstInHosted(WinRecord(parent)->firstHosted)) return found;
            node = parent;
        }
    }
    return 0;
}

void ExcludeSaved(HWND hwnd, HDC hdc, const Rect& saved) {
    Rect rc = saved;
    ScreenToClientRect(hwnd, &rc);
    const Rect client = ClientRectOf(hwnd);
    if (mg_IntersectRect(&rc, &rc, &client)) mg_ExcludeClipRect(hdc, &rc);
}

}  // namespace

void NotePaintPending(HWND hwnd) {
    NotePaintTreeChanged();
    // Any thread invalidates: under the registry's read lock no record of
    // the chain is freed meanwhile, and each is looked up before it is marked.
    GuiRegistryRead registries;
    for (HWND h = hwnd; h != __mg_hwnd_desktop && IsLiveOrDyingHandleHeld(h);) {
        WindowRecord* w = WinRecord(h);
        w->paintPending.Set();
        h = w->kind == TYPE_MAINWIN ? w->hosting : w->parent;
    }
}

void NoteListedForPaint(HWND hwnd) {
    NotePaintTreeChanged();
    // Checked after the listing: a region that grows later marks the chain
    // itself, now that the window is listed.
    if (!RegionEmpty(hwnd)) NotePaintPending(hwnd);
}

BOOL mg_InvalidateRect(HWND hwnd, const Rect* rc, BOOL erase) {
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop) return FALSE;
    WindowRecord* w = WinRecord(hwnd);
    HWND target = hwnd;
    Rect moved;
    const Rect* area = rc;
    if (w->kind == TYPE_CONTROL && (w->exStyle & EXSTYLE_TRANSPARENT) && w->parent) {
        // Whatever shows through is the parent's to paint.
        const Rect& client = w->rcClient;
        if (rc) {
            moved = *rc;
            NormalizeRect(&moved);
            ShiftRect(&moved, client.left, client.top);
            if (!mg_IntersectRect(&moved, &moved, &client)) return FALSE;
        } else {
            moved = client;
        }
        area = &moved;
        target = w->parent;
        erase = TRUE;
    }
    target = PaintTarget(target);
    {
        // A window of a hidden main window keeps no invalid region: the
        // main window's show paints it whole. What a dialog builds before
        // its show adds nothing for its paint loop to walk. (A control
        // hidden inside a shown main window keeps its region: what it built
        // hidden may wait for that paint.)
        GuiRegistryRead registries;
        if (!IsValidHandleHeld(target) || !MainWindowShownHeld(target)) return TRUE;
    }
    int result = AddStep(target, area, erase);
    PostPaint(target);
    return result;
}

BOOL PrevInvalidateRect(HWND hwnd, const Rect* rc, BOOL erase) {
    if (!IsValidHandle(hwnd) || WinRecord(hwnd)->kind != TYPE_MAINWIN || !(WinRecord(hwnd)->exStyle & EXSTYLE_FULLSCREEN))
        return FALSE;
    HWND target = PaintTarget(hwnd);
    int result = AddStep(target, rc, erase);
    PostPaint(target);
    // The live-view area shows video through a layer entry.
    Rect area;
    if (rc) {
        area = *rc;
        ClientToScreenRect(target, &area);
    }
    ClaimPreviewArea(target, rc ? &area : nullptr);
    return result;
}

BOOL mg_GetUpdateRect(HWND hwnd, Rect* rc) {
    if (!IsValidHandle(hwnd) || !rc) return FALSE;
    RegionLock lock(WinRecord(hwnd));
    if (IsEmptyClipRgn(&WinRecord(hwnd)->invalidRgn.rgn))
        *rc = Rect{0, 0, 0, 0};
    else
        GetClipRgnBoundRect(&WinRecord(hwnd)->invalidRgn.rgn, rc);
    return TRUE;
}

BOOL IsWholeClientWaitingForPaint(HWND hwnd) {
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop) return FALSE;
    WindowRecord* w = WinRecord(hwnd);
    if (w->kind != TYPE_CONTROL || (w->exStyle & EXSTYLE_TRANSPARENT)) return FALSE;
    const Rect client = ClientRectOf(hwnd);
    RegionLock lock(w);
    const ClipRgn& rgn = w->invalidRgn.rgn;
    // A paint that is running has taken the region: what comes now is new.
    if (w->invalidRgn.counter || !w->invalidErased || !rgn.head || rgn.head != rgn.tail) return FALSE;
    return IsCovered(&client, &rgn.head->rc) ? TRUE : FALSE;
}

HDC mg_BeginPaint(HWND hwnd) {
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop) return 0;
    WindowRecord* w = WinRecord(hwnd);
    HDC hdc = (w->exStyle & EXSTYLE_OWNDC) && w->privateDC ? w->privateDC : GetClientDCForPaint(hwnd);
    // No free DC: nothing is painted rather than drawing unclipped on the screen.
    if (!hdc) return 0;
    // The caret leaves the picture while the DC still reaches all of the
    // client area: removed under a narrower clip, a caret outside the invalid
    // part would stay drawn and EndPaint would save it as its background.
    CaretBeginPaint(hwnd, hdc);
    {
        RegionLock lock(w);
        w->invalidRgn.counter++;
        SelectFont(hdc, g_SysLogFont[IsCvbsOutput(g_CurOutput.load()) ? 6 : 1]);
        SelectClipRegion(hdc, &w->invalidRgn.rgn);
        if (w->exStyle & EXSTYLE_CLIPCHILDREN) {
            const Rect client = ClientRectOf(hwnd);
            for (HWND c = w->firstChild; c; c = WinRecord(c)->nextSibling) {
                if (!Visible(c)) continue;
                if (DoesIntersect(&WinRecord(c)->rcWindow, &client)) mg_ExcludeClipRect(hdc, &WinRecord(c)->rcWindow);
            }
        }
        ClearForReuse(&w->invalidRgn.rgn);
        w->invalidErased = false;
        w->invalidRgn.counter--;
    }
    return hdc;
}

void EndPaint(HWND hwnd, HDC hdc) {
    if (!hdc) return;
    if (IsValidHandle(hwnd)) CaretEndPaint(hwnd, hdc);
    if (IsValidHandle(hwnd) && WinRecord(hwnd)->privateDC == hdc) return;
    mg_ReleaseDC(hdc);
}

int mg_UpdateWindow(HWND hwnd, BOOL whole) {
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop) return 0;
    if (whole) CallProcOnOwner(hwnd, MSG_SIZECHANGED, 0, 0);
    NcPaint(hwnd, nullptr);
    HWND target = PaintTarget(hwnd);
    mg_InvalidateRect(target, nullptr, whole);
    return static_cast<int>(mg_SendMessage(target, MSG_PAINT, 0, reinterpret_cast<LPARAM>(&WinRecord(target)->invalidRgn.rgn)) >= 0);
}

int UpdateWindowNow(HWND hwnd) {
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop) return 0;
    HWND target = PaintTarget(hwnd);
    WindowRecord* w = WinRecord(target);
    if (w->kind == TYPE_MAINWIN) {
        if (!AddToRegion(target, nullptr, true)) return 0;
        Rect screen = ClientRectOf(target);
        ClientToScreenRect(target, &screen);
        Erase(target, &screen);
    } else {
        Erase(target, nullptr);
        AddToRegion(target, nullptr, true);
    }
    PropagateToChildren(target, nullptr);
    // Each procedure empties its region on MSG_PAINT; a procedure that does
    // not would be asked again, so the loop is bounded.
    // Depth first, each window before the windows below and after it. A
    // paint that grows no region and moves no window leaves everything ahead
    // of the painted window clean, so the search goes on from there; else
    // it starts again from the top.
    HWND next = FirstToPaint(target);
    for (int guard = 0; next && guard < 10000; guard++) {
        const uint64_t changes = g_PaintTreeChanges.load(std::memory_order_acquire);
        if (CallProcOnOwner(next, MSG_PAINT, 0, 0) < 0) break;
        HWND from = next;
        next = kLeftTheTree;
        if (g_PaintTreeChanges.load(std::memory_order_acquire) == changes && IsValidHandle(from))
            next = FirstToPaintFrom(target, from);
        if (next == kLeftTheTree) next = FirstToPaint(target);
    }
    return 1;
}

void ExcludeScrolledArea(HWND hwnd, HDC hdc) {
    if (IsValidHandle(hwnd) && g_FastScrollPending.load()) ExcludeSaved(hwnd, hdc, g_FastScrollRect);
}

void ExcludeListScrolledArea(HWND hwnd, HDC hdc) {
    if (IsValidHandle(hwnd) && g_ListScrolledFlag) ExcludeSaved(hwnd, hdc, g_ListScrolledRect);
}


LRESULT DefaultPaintMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = WinRecord(hwnd);
    switch (message) {
        case MSG_ERASEBKGND: {
            if (w->kind == TYPE_CONTROL && (w->exStyle & EXSTYLE_TRANSPARENT)) return 0;
            HDC hdc = wParam ? static_cast<HDC>(wParam) : GetClientDC(hwnd);
            if (!hdc) return 0;
            // Erases run on the window's thread, the caret's owner.
            const int caretShown = mg_HideCaret(hwnd);
            Rect rc = ClientRectOf(hwnd);
            if (const auto* given = reinterpret_cast<const Rect*>(lParam)) {
                rc = *given;
                if (w->kind == TYPE_MAINWIN) ScreenToClientRect(hwnd, &rc);
            }
            SetBrushColor(hdc, w->bkColor);
            FillBox(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
            if (!wParam) mg_ReleaseDC(hdc);
            if (caretShown) mg_ShowCaret(hwnd);
            return 0;
        }
        case MSG_PAINT: {
            // A main window of the screen shown claims or gives up the live
            // video under it (the rule itself passes over hidden and
            // full-screen windows). It runs before the region lock is taken:
            // the rule reads the desktop's lists and posts.
            if (w->kind == TYPE_MAINWIN && IsInCurrentZOrder(hwnd)) PaintVideoLayerRule(hwnd);
            RegionLock lock(w);
            ClearForReuse(&w->invalidRgn.rgn);
            w->invalidErased = false;
            return 0;
        }
        case MSG_NCPAINT:
            DrawWindowFrame(hwnd, reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_REDRAWFRAME:
            mg_PostMessage(hwnd, MSG_NCPAINT, 0, 0);
            mg_PostMessage(hwnd, MSG_ERASEBKGND, 0, 0);
            return 0;
        default:
            return 0;
    }
}
