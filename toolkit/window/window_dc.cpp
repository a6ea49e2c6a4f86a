// Window DCs: lending the pool's DCs and making private ones for a window,
// binding them to the window's visible region, and what the drawing layer
// asks of a window DC's window (handed in as g_DCWindowLink).
#include <algorithm>
#include <cstdlib>

#include "dc.h"
#include "toolkit/window/reader_slots.h"
#include "toolkit/window/window_internal.h"
#include "toolkit/window/window_registry.h"

namespace {

// Empties a region that is built again soon, keeping its rectangles as its
// spares (a copy of an empty region does): the next build takes them
// without the heap's lock, and the region gives them back when it is
// emptied for good.
void ClearForReuse(ClipRgn* rgn) {
    static const ClipRgn kNone{};
    ClipRgnCopy(rgn, &kNone);
}

// The window (or its client area) in screen coordinates: the rectangle plus
// the client origins of every ancestor; the screen for the desktop.
Rect WindowDeviceRect(HWND hwnd, bool client) {
    if (hwnd == __mg_hwnd_desktop) return g_rcScr;
    Rect rc{};
    if (client)
        GetClientScreenRect(hwnd, &rc);
    else
        GetWindowScreenRect(hwnd, &rc);
    return rc;
}

bool HasOwnClip(HWND hwnd) {
    return hwnd == __mg_hwnd_desktop || WinRecord(hwnd)->kind != TYPE_CONTROL ||
           (WinRecord(hwnd)->exStyle & EXSTYLE_TOPLEVEL);
}

Rect Moved(Rect r, Point by) { return Rect{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

// A control's device rectangle and its cut by its ancestors' client areas
// in one walk up the parents, as GetClientScreenRect (or
// GetWindowScreenRect) and ClipRectToAncestors give them; these would walk
// the parents again for every ancestor. False for a chain too deep to hold.
bool ControlDeviceRectAndCut(HWND hwnd, bool client, Rect* dev, Rect* cut) {
    constexpr int kMaxDepth = 32;
    HWND chain[kMaxDepth];  // the parents, nearest first, as ParentOrigin walks them
    int n = 0;
    for (HWND p = WinRecord(hwnd)->parent; p && p != __mg_hwnd_desktop && IsLiveOrDyingHandle(p);
         p = WinRecord(p)->parent) {
        if (n == kMaxDepth) return false;
        chain[n++] = p;
    }
    // origins[i]: the screen origin of chain[i]'s coordinates (its parent's client area)
    Point origins[kMaxDepth + 1];
    origins[n] = Point{0, 0};
    for (int i = n - 1; i >= 0; --i) {
        const Rect& c = WinRecord(chain[i])->rcClient;
        origins[i] = Point{origins[i + 1].x + c.left, origins[i + 1].y + c.top};
    }
    const WindowRecord* w = WinRecord(hwnd);
    *dev = Moved(client ? w->rcClient : w->rcWindow, origins[0]);
    *cut = *dev;
    const HWND parent = w->parent;
    // A top-level parent's client area alone bounds it.
    const bool toplevel = parent && parent != __mg_hwnd_desktop && IsValidHandle(parent) &&
                          (WinRecord(parent)->exStyle & EXSTYLE_TOPLEVEL);
    const int last = toplevel ? std::min(n, 1) : n;
    if (toplevel && n == 0) {
        // The parent is not in the walked chain (it cannot be, being live): as before.
        ClipRectToAncestors(hwnd, cut);
        return true;
    }
    for (int i = 0; i < last; ++i) {
        const Rect c = Moved(WinRecord(chain[i])->rcClient, origins[i + 1]);
        if (!mg_IntersectRect(cut, cut, &c)) {
            *cut = Rect{0, 0, 0, 0};
            break;
        }
    }
    return true;
}

// The effective region cut to a rectangle, without building a new region
// where it lies inside or is one rectangle (as it mostly is).
void CutRegionTo(ClipRgn* rgn, const Rect& cut) {
    if (mg_IsRectEmpty(&cut)) {
        EmptyClipRgn(rgn);
        return;
    }
    if (!rgn->head || IsCovered(&rgn->rcBound, &cut)) return;
    if (rgn->head == rgn->tail) {
        Rect r;
        if (mg_IntersectRect(&r, &rgn->head->rc, &cut))
            SetClipRgn(rgn, &r);
        else
            EmptyClipRgn(rgn);
        return;
    }
    mg_IntersectClipRect(rgn, &cut);
}

// Device rectangle and the cut of the effective region to it; the clip
// record's mutex is held.
void CutToDeviceRect(DeviceContext* dc) {
    Rect cut;
    if (HasOwnClip(dc->hwnd)) {
        dc->devRect = WindowDeviceRect(dc->hwnd, dc->clientOnly != 0);
        cut = dc->devRect;
    } else if (!ControlDeviceRectAndCut(dc->hwnd, dc->clientOnly != 0, &dc->devRect, &cut)) {
        dc->devRect = WindowDeviceRect(dc->hwnd, dc->clientOnly != 0);
        cut = dc->devRect;
        ClipRectToAncestors(dc->hwnd, &cut);
    }
    CutRegionTo(&dc->ecrgn, cut);
}

// Binding step of a window DC: under the window's clip-record mutex (the
// first lock of the order), the effective region becomes the visible region
// cut to the device rectangle.
void SyncWithWindow(DeviceContext* dc) {
    WindowClipRecord* clip = WinRecord(dc->hwnd)->clipRecord;
    dc->clipRecord = clip;
    if (!clip) {
        EmptyClipRgn(&dc->ecrgn);
        dc->devRect = WindowDeviceRect(dc->hwnd, dc->clientOnly != 0);
        return;
    }
    pthread_mutex_lock(&clip->lock);
    dc->ageSeen = static_cast<uint32_t>(clip->counter);
    ClipRgnCopy(&dc->ecrgn, &clip->rgn);
    CutToDeviceRect(dc);
    pthread_mutex_unlock(&clip->lock);
}

// Binding whose region is built at the first use: the DC's region is empty
// until then (a pooled DC's is, a window's own DC is emptied).
void DeferSync(DeviceContext* dc) {
    dc->clipRecord = WinRecord(dc->hwnd)->clipRecord;
    ClearForReuse(&dc->ecrgn);
    dc->devRect = WindowDeviceRect(dc->hwnd, dc->clientOnly != 0);
    dc->regionDue = dc->clipRecord ? 1 : 0;
}

// Asked by every drawing call: the chain is read under one hold of the
// registry, not one a window.
int WindowVisible(const DeviceContext* dc) {
    if (dc->kind != DC_KIND_WINDOW || dc->hwnd == __mg_hwnd_desktop) return 1;
    if (!dc->hwnd || dc->hwnd == HWND_INVALID) return 0;
    GuiRegistryRead registries;
    for (HWND w = dc->hwnd; w && w != __mg_hwnd_desktop; w = WinRecord(w)->parent) {
        if (!IsValidHandleHeld(w) || !(WinRecord(w)->style & STYLE_VISIBLE)) return 0;
    }
    return 1;
}

Rect DeviceRect(const DeviceContext* dc) { return WindowDeviceRect(dc->hwnd, dc->clientOnly != 0); }

const DCWindowLink kLink{SyncWithWindow, WindowVisible, DeviceRect, CutToDeviceRect, DeferSync};

// Handed in before main runs: window DCs are made only here, so the link is
// there before the first one, and no drawing thread reads it while it is
// written.
[[maybe_unused]] const bool kLinkHandedIn = (g_DCWindowLink = &kLink, true);

// A window DC may be had only for a live window (or the desktop, which
// draws on the whole screen).
bool CanBind(HWND hwnd) { return IsValidHandle(hwnd) && WinRecord(hwnd)->clipRecord; }

HDC TakePooledDC(HWND hwnd, bool client, bool region_now = true) {
    if (!CanBind(hwnd)) return 0;
    DeviceContext* dc = nullptr;
    pthread_mutex_lock(&g_DCPoolMutex);
    for (DeviceContext& d : g_DCPool) {
        if (!d.inUse) {
            dc = &d;
            dc->inUse = 1;
            break;
        }
    }
    pthread_mutex_unlock(&g_DCPoolMutex);
    if (!dc) return 0;
    dc->marker = DC_MARKER;
    dc->kind = DC_KIND_WINDOW;
    dc->surface = g_ScreenSurface;
    BindDC(dc, hwnd, client, region_now);
    return reinterpret_cast<HDC>(dc);
}

HDC NewPrivateDC(HWND hwnd, bool client) {
    if (!CanBind(hwnd)) return 0;
    auto* dc = static_cast<DeviceContext*>(calloc(1, sizeof(DeviceContext)));
    if (!dc) return 0;
    InitClipRgn(&dc->localClip, &g_DCClipRectHeap);
    InitClipRgn(&dc->ecrgn, &g_DCClipRectHeap);
    dc->marker = DC_MARKER;
    dc->kind = DC_KIND_WINDOW;
    dc->inUse = 1;
    dc->surface = g_ScreenSurface;
    if (!RegisterPrivateDC(dc)) {
        free(dc);
        return 0;
    }
    BindDC(dc, hwnd, client);
    return reinterpret_cast<HDC>(dc);
}

}  // namespace

HDC GetClientDC(HWND hwnd) { return TakePooledDC(hwnd, true); }

HDC GetClientDCForPaint(HWND hwnd) { return TakePooledDC(hwnd, true, false); }

HDC mg_GetDC(HWND hwnd) { return TakePooledDC(hwnd, false); }

int mg_ReleaseDC(HDC hdc) {
    // The null handle would be the screen DC, which is never given back.
    if (!hdc || !IsLiveDC(hdc)) return 0;
    DeviceContext* dc = DCRecord(hdc);
    if (dc->kind != DC_KIND_WINDOW) return 0;
    FreeDCAlphaFormat(dc);
    ClearForReuse(&dc->localClip);
    if (dc->hwnd && IsLiveOrDyingHandle(dc->hwnd) && WinRecord(dc->hwnd)->privateDC == hdc) {
        if (IsValidHandle(dc->hwnd)) SyncWithWindow(dc);
        return 1;
    }
    if (!IsPooledDC(dc)) return 1;  // a private DC whose window let it go
    ClearForReuse(&dc->ecrgn);
    dc->clipRecord = nullptr;
    dc->ageSeen = 0;
    pthread_mutex_lock(&g_DCPoolMutex);
    dc->inUse = 0;
    pthread_mutex_unlock(&g_DCPoolMutex);
    return 1;
}

HDC CreatePrivateDC(HWND hwnd) { return NewPrivateDC(hwnd, false); }

HDC CreatePrivateClientDC(HWND hwnd) { return NewPrivateDC(hwnd, true); }

HDC GetPrivateClientDC(HWND hwnd) { return IsValidHandle(hwnd) ? WinRecord(hwnd)->privateDC : 0; }
