// The desktop's z-order lists of main windows: one per output and one of
// topmost windows, newest first. Only the desktop thread links and unlinks
// nodes, and walks the lists without the lock; readers on other threads take
// it shared. The threads that make and destroy a hidden top-level control
// change only a list's count, holding the lock exclusively: the count is
// only ever read under the lock.
//
// Every main window (and top-level control) has a visible region in its
// clip record: its screen rectangle minus every visible window above it.
// The desktop rebuilds or cuts these regions under each record's mutex and
// bumps the record's age, which device contexts compare before drawing.
// The desktop holds one clip mutex at a time (a window's, or the desktop
// region's); DCs take a window's clip mutex first, then the screen buffer
// lock, then the cursor lock.
#include <pthread.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "element_colors.h"
#include "cursor.h"
#include "dc.h"
#include "gal.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/startup_steps.h"

#include "toolkit/window/window_internal.h"
#include "toolkit/window/window_scroll.h"

BlockDataHeap g_ClipRectHeap = BLOCKDATAHEAP_INITIALIZER(sizeof(ClipRect), 128);
BlockDataHeap g_InvalidRectHeap = BLOCKDATAHEAP_INITIALIZER(sizeof(ClipRect), 128);

namespace {

struct ZOrderList {
    uint32_t count;
    HWND owner;
    ZOrderNode* head;  // topmost window of the list
};

ZOrderList g_MainZOrder;
ZOrderList g_AuxZOrder;
ZOrderList g_TopmostZOrder;
pthread_rwlock_t g_ZOrderLock = PTHREAD_RWLOCK_INITIALIZER;

class ListsRead {
public:
    ListsRead() { pthread_rwlock_rdlock(&g_ZOrderLock); }
    ~ListsRead() { pthread_rwlock_unlock(&g_ZOrderLock); }
};

class ListsWrite {
public:
    ListsWrite() { pthread_rwlock_wrlock(&g_ZOrderLock); }
    ~ListsWrite() { pthread_rwlock_unlock(&g_ZOrderLock); }
};

ZOrderList* OutputList(int output) {
    if (output == g_MainOutput) return &g_MainZOrder;
    if (output == g_AuxOutput) return &g_AuxZOrder;
    return nullptr;
}

void PushFront(ZOrderList* list, ZOrderNode* node) {
    node->next = list->head;
    list->head = node;
    list->count++;
}

bool Unlink(ZOrderList* list, HWND hwnd) {
    for (ZOrderNode** link = &list->head; *link; link = &(*link)->next) {
        if ((*link)->hwnd == hwnd) {
            *link = (*link)->next;
            list->count--;
            return true;
        }
    }
    return false;
}

bool IsFullScreenMain(HWND hwnd) {
    WindowRecord* w = WinRecord(hwnd);
    return w->kind == TYPE_MAINWIN && (w->exStyle & EXSTYLE_FULLSCREEN);
}

}  // namespace

int InitDesktopLists(void) {
    {
        ListsWrite lock;
        for (ZOrderList* list : {&g_MainZOrder, &g_AuxZOrder, &g_TopmostZOrder}) {
            *list = ZOrderList{0, __mg_hwnd_desktop, nullptr};
        }
    }
    InitBlockDataHeap(&g_ClipRectHeap, sizeof(ClipRect), 128);
    InitBlockDataHeap(&g_InvalidRectHeap, sizeof(ClipRect), 128);
    return 1;
}

int InitDesktopState(void) {
    if (!ReadMainWinMetrics()) return 0;
    g_ActiveMainWin = g_ActiveAuxWin = g_CaptureWin = 0;
    // The screen DC's device rectangle, read under the output's buffer lock.
    pthread_mutex_t* buffer = ScreenBufferMutexOf(g_CurOutput);
    pthread_mutex_lock(buffer);
    g_rcScr = Rect{0, 0, g_ScreenDC.devRect.right, g_ScreenDC.devRect.bottom};
    pthread_mutex_unlock(buffer);
    if (mg_IsRectEmpty(&g_rcScr)) g_rcScr = Rect{0, 0, g_ScreenRealSize.w, g_ScreenRealSize.h};
    pthread_mutex_lock(&g_DesktopClip.lock);
    InitClipRgn(&g_DesktopClip.rgn, &g_ClipRectHeap);
    SetClipRgn(&g_DesktopClip.rgn, &g_rcScr);
    g_DesktopClip.counter = 0;
    pthread_mutex_unlock(&g_DesktopClip.lock);
    WindowRecord* desktop = WinRecord(__mg_hwnd_desktop);
    desktop->rcWindow = desktop->rcClient = g_rcScr;
    desktop->clipRecord = &g_DesktopClip;
    return 1;
}

void TerminateDesktopLists(void) {
    {
        ListsWrite lock;
        for (ZOrderList* list : {&g_MainZOrder, &g_AuxZOrder, &g_TopmostZOrder}) {
            *list = ZOrderList{0, __mg_hwnd_desktop, nullptr};
        }
    }
    pthread_mutex_lock(&g_DesktopClip.lock);
    EmptyClipRgn(&g_DesktopClip.rgn);
    pthread_mutex_unlock(&g_DesktopClip.lock);
    g_ActiveMainWin = g_ActiveAuxWin = g_CaptureWin = 0;
    DestroyBlockDataHeap(&g_ClipRectHeap);
    DestroyBlockDataHeap(&g_InvalidRectHeap);
}

Rect g_rcScr;
WindowClipRecord g_DesktopClip = {PTHREAD_MUTEX_INITIALIZER, {}, 0};
HWND g_ActiveMainWin;
HWND g_ActiveAuxWin;
std::atomic<HWND> g_CaptureWin{0};

// ---- coordinates -------------------------------------------------------------------

namespace {

Point ParentOrigin(HWND hwnd) {
    Point o{0, 0};
    for (HWND p = WinRecord(hwnd)->parent; p && p != __mg_hwnd_desktop && IsLiveOrDyingHandle(p);
         p = WinRecord(p)->parent) {
        o.x += WinRecord(p)->rcClient.left;
        o.y += WinRecord(p)->rcClient.top;
    }
    return o;
}

Rect Offset(Rect r, int dx, int dy) { return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

void GetWindowScreenRect(HWND hwnd, Rect* rc) {
    Point o = ParentOrigin(hwnd);
    *rc = Offset(WinRecord(hwnd)->rcWindow, o.x, o.y);
}

void GetClientScreenRect(HWND hwnd, Rect* rc) {
    Point o = ParentOrigin(hwnd);
    *rc = Offset(WinRecord(hwnd)->rcClient, o.x, o.y);
}

void ScreenToWindowRect(HWND hwnd, Rect* rc) {
    Rect w;
    GetWindowScreenRect(hwnd, &w);
    *rc = Offset(*rc, -w.left, -w.top);
}

void ScreenToClientRect(HWND hwnd, Rect* rc) {
    Rect c;
    GetClientScreenRect(hwnd, &c);
    *rc = Offset(*rc, -c.left, -c.top);
}

void ClientToScreenRect(HWND hwnd, Rect* rc) {
    Rect c;
    GetClientScreenRect(hwnd, &c);
    *rc = Offset(*rc, c.left, c.top);
}

void ClipRectToAncestors(HWND control, Rect* rc) {
    HWND parent = WinRecord(control)->parent;
    if (parent && parent != __mg_hwnd_desktop && IsValidHandle(parent) &&
        (WinRecord(parent)->exStyle & EXSTYLE_TOPLEVEL)) {
        Rect c;
        GetClientScreenRect(parent, &c);
        if (!mg_IntersectRect(rc, rc, &c)) *rc = Rect{0, 0, 0, 0};
        return;
    }
    for (HWND a = parent; a && a != __mg_hwnd_desktop && IsLiveOrDyingHandle(a); a = WinRecord(a)->parent) {
        Rect c;
        GetClientScreenRect(a, &c);
        if (!mg_IntersectRect(rc, rc, &c)) {
            *rc = Rect{0, 0, 0, 0};
            return;
        }
    }
}

// ---- regions -----------------------------------------------------------------------

namespace {

bool Visible(HWND h) { return (WinRecord(h)->style & STYLE_VISIBLE) != 0; }
bool Topmost(HWND h) { return (WinRecord(h)->exStyle & EXSTYLE_TOPMOST) != 0; }

Rect ScreenRectOf(HWND h) {
    Rect r;
    GetWindowScreenRect(h, &r);
    return r;
}

// The window's rectangle on the screen, or the whole rectangle when it lies
// entirely off the screen.
Rect OnScreen(const Rect& r) {
    Rect out;
    return mg_IntersectRect(&out, &r, &g_rcScr) ? out : r;
}

ZOrderList* ListOf(int list) { return list == TOPMOST_OUTPUT ? &g_TopmostZOrder : OutputList(list); }
ZOrderList* CurrentList() { return OutputList(g_CurOutput); }
ZOrderList* ListOfWindow(HWND h) {
    ZOrderNode* node = WinRecord(h)->zorderNode;
    return node ? ListOf(node->list) : nullptr;
}

class ClipLock {
public:
    explicit ClipLock(WindowClipRecord* c) : c_(c) { pthread_mutex_lock(&c_->lock); }
    ~ClipLock() { pthread_mutex_unlock(&c_->lock); }

private:
    WindowClipRecord* c_;
};

void SubtractVisibleTopmost(HWND self, ClipRgn* rgn) {
    for (ZOrderNode* n = g_TopmostZOrder.head; n; n = n->next) {
        if (n->hwnd == self || !Visible(n->hwnd)) continue;
        Rect r = ScreenRectOf(n->hwnd);
        SubtractClipRect(rgn, &r);
    }
}

// Cuts r out of every visible window after `from` in the list (from 0: the
// whole list).
void CutBelow(ZOrderList* list, HWND from, const Rect& r) {
    if (!list) return;
    ZOrderNode* n = list->head;
    if (from) {
        while (n && n->hwnd != from) n = n->next;
        if (!n) return;
        n = n->next;
    }
    for (; n; n = n->next) {
        if (!Visible(n->hwnd)) continue;
        WindowClipRecord* c = WinRecord(n->hwnd)->clipRecord;
        ClipLock lock(c);
        SubtractClipRect(&c->rgn, &r);
        c->counter++;
    }
}

void CutDesktop(const Rect& r) {
    ClipLock lock(&g_DesktopClip);
    SubtractClipRect(&g_DesktopClip.rgn, &r);
    g_DesktopClip.counter++;
}

// A window's visible region as it enters a list: its rectangle on the
// screen, at age 0.
void InitWindowClipRecord(HWND h) {
    WindowClipRecord* c = WinRecord(h)->clipRecord;
    ClipLock lock(c);
    Rect r = OnScreen(ScreenRectOf(h));
    SetClipRgn(&c->rgn, &r);
    c->counter = 0;
}

// The window's region from scratch; its clip mutex is held by the caller.
void RebuildLocked(HWND h) {
    WindowClipRecord* c = WinRecord(h)->clipRecord;
    Rect r = OnScreen(ScreenRectOf(h));
    SetClipRgn(&c->rgn, &r);
    ZOrderNode* node = WinRecord(h)->zorderNode;
    if (!node) return;
    if (node->list != TOPMOST_OUTPUT) SubtractVisibleTopmost(h, &c->rgn);
    ZOrderList* list = ListOf(node->list);
    for (ZOrderNode* n = list ? list->head : nullptr; n && n->hwnd != h; n = n->next) {
        if (!Visible(n->hwnd)) continue;
        Rect above = ScreenRectOf(n->hwnd);
        SubtractClipRect(&c->rgn, &above);
    }
}

void Rebuild(HWND h) {
    WindowClipRecord* c = WinRecord(h)->clipRecord;
    ClipLock lock(c);
    RebuildLocked(h);
    c->counter++;
}

void RebuildDesktop() {
    ClipLock lock(&g_DesktopClip);
    SetClipRgn(&g_DesktopClip.rgn, &g_rcScr);
    for (ZOrderList* list : {&g_TopmostZOrder, CurrentList()}) {
        for (ZOrderNode* n = list ? list->head : nullptr; n; n = n->next) {
            if (!Visible(n->hwnd)) continue;
            Rect r = ScreenRectOf(n->hwnd);
            SubtractClipRect(&g_DesktopClip.rgn, &r);
        }
    }
    g_DesktopClip.counter++;
}

// On the window's thread: the desktop hands it over.
void NcPaint(HWND h, const Rect* windowRelative) { PaintProcOnOwner(h, MSG_NCPAINT, windowRelative); }

// The window that is invalidated for a full-screen mirror while the
// auxiliary output is current.
HWND InvalidationTarget(HWND h) {
    if ((WinRecord(h)->exStyle & EXSTYLE_FULLSCREEN) && g_CurOutput == g_AuxOutput) {
        HWND other = GetOtherOutputTopWindow(g_MainOutput);
        return other ? other : h;
    }
    return h;
}

// NCPAINT and invalidation of the part (screen coordinates) of a window.
void RepaintPart(HWND h, const Rect& part) {
    Rect w = ScreenRectOf(h), r;
    if (mg_IntersectRect(&r, &part, &w)) {
        Rect rel = Offset(r, -w.left, -w.top);
        NcPaint(h, &rel);
    }
    Rect c;
    GetClientScreenRect(h, &c);
    if (mg_IntersectRect(&r, &part, &c)) {
        Rect rel = Offset(r, -c.left, -c.top);
        mg_InvalidateRect(InvalidationTarget(h), &rel, TRUE);
    }
}

HWND& ActiveSlot() { return g_CurOutput == g_AuxOutput ? g_ActiveAuxWin : g_ActiveMainWin; }

bool NeverActive(HWND h) {
    if (!h) return false;
    for (HWND s : {g_ImeWindow, g_BubbleTipWindow, g_ClipBoxWindow}) {
        if (s && s != HWND_INVALID && s == h) return true;
    }
    return false;
}

void Notify(HWND h, UINT msg, WPARAM wParam) {
    if (IsValidHandle(h)) mg_SendNotifyMessage(h, msg, wParam, 0);
}

LRESULT SetActiveIn(HWND& slot, HWND hwnd) {
    HWND old = slot;
    if (NeverActive(hwnd)) return old;
    if (hwnd == old) return old;
    if (hwnd && hwnd != HWND_INVALID && IsValidHandle(hwnd) && (WinRecord(hwnd)->exStyle & EXSTYLE_NOACTIVATE))
        return old;
    HideImeWindow();
    if (g_ImeWindow && g_ImeWindow != HWND_INVALID && hwnd != HWND_INVALID)
        mg_PostMessage(g_ImeWindow, MSG_IME_OPEN, hwnd, 0);
    slot = hwnd;
    if (old && IsValidHandle(old) && Visible(old)) {
        Notify(old, MSG_NCACTIVATE, 0);
        Notify(old, MSG_ACTIVE, 0);
        Notify(old, MSG_KILLFOCUS, hwnd);
    }
    if (hwnd && IsValidHandle(hwnd)) {
        Notify(hwnd, MSG_NCACTIVATE, 1);
        Notify(hwnd, MSG_ACTIVE, 1);
        Notify(hwnd, MSG_SETFOCUS, old);
    }
    return static_cast<LRESULT>(old);
}

// After a hide: the first visible, enabled main window of the current list
// (else of the topmost list) that does not clip its children.
HWND NextActiveCandidate() {
    for (ZOrderList* list : {CurrentList(), &g_TopmostZOrder}) {
        for (ZOrderNode* n = list ? list->head : nullptr; n; n = n->next) {
            WindowRecord* w = WinRecord(n->hwnd);
            if (w->kind == TYPE_CONTROL || !(w->style & STYLE_VISIBLE) || (w->style & STYLE_DISABLED) ||
                (w->exStyle & EXSTYLE_CLIPCHILDREN))
                continue;
            return n->hwnd;
        }
    }
    return 0;
}

void MoveToHead(ZOrderList* list, ZOrderNode* node) {
    ListsWrite lock;
    for (ZOrderNode** link = &list->head; *link; link = &(*link)->next) {
        if (*link == node) {
            *link = node->next;
            break;
        }
    }
    node->next = list->head;
    list->head = node;
}

// Cuts a newly visible window out of everything below it.
void CutOutOfBelow(HWND hwnd) {
    Rect r = ScreenRectOf(hwnd);
    if (Topmost(hwnd)) {
        CutBelow(&g_TopmostZOrder, hwnd, r);
        CutBelow(CurrentList(), 0, r);
    } else {
        CutBelow(ListOfWindow(hwnd), hwnd, r);
    }
    CutDesktop(r);
}

bool IsAbove(ZOrderList* list, HWND a, HWND b) {
    for (ZOrderNode* n = list ? list->head : nullptr; n; n = n->next) {
        if (n->hwnd == a) return true;
        if (n->hwnd == b) return false;
    }
    return false;
}

LRESULT AddToList(HWND hwnd, ZOrderNode* node, ZOrderList* list, int listIndex, HWND& activeSlot) {
    MainWindowRecord* w = MainWinRecord(hwnd);
    w->clipRecord = &w->visibleRgn;
    InitWindowClipRecord(hwnd);
    node->hwnd = hwnd;
    node->list = listIndex;
    {
        ListsWrite lock;
        PushFront(list, node);
    }
    if (!Visible(hwnd)) return 0;
    if (listIndex != TOPMOST_OUTPUT) {
        ClipLock lock(w->clipRecord);
        SubtractVisibleTopmost(hwnd, &w->clipRecord->rgn);
        w->clipRecord->counter++;
    }
    CutOutOfBelow(hwnd);
    NcPaint(hwnd, nullptr);
    mg_PostMessage(hwnd, MSG_SHOWWINDOW, 256, 0);
    mg_InvalidateRect(InvalidationTarget(hwnd), nullptr, TRUE);
    return SetActiveIn(activeSlot, hwnd);
}

}  // namespace

HWND GetActiveMainWindow(void) { return ActiveSlot(); }

LRESULT DesktopSetActive(HWND hwnd) { return SetActiveIn(ActiveSlot(), hwnd); }

LRESULT DesktopAddMainWindow(HWND hwnd, ZOrderNode* node) {
    if (!IsValidHandle(hwnd) || !node) return -1;
    MainWindowRecord* w = MainWinRecord(hwnd);
    int listIndex = (w->exStyle & EXSTYLE_TOPMOST) ? TOPMOST_OUTPUT : g_CurOutput.load();
    ZOrderList* list = ListOf(listIndex);
    if (!list) return -1;
    // At the end of its hosting window's list of hosted main windows.
    if (w->hosting && IsLiveOrDyingHandle(w->hosting)) {
        HWND* link = &WinRecord(w->hosting)->firstHosted;
        while (*link) link = &WinRecord(*link)->nextHosted;
        *link = hwnd;
    }
    w->nextHosted = 0;
    NotePaintPending(hwnd);  // its region may have grown before it was listed
    return AddToList(hwnd, node, list, listIndex, ActiveSlot());
}

LRESULT DesktopAddMirrorWindow(HWND hwnd, ZOrderNode* node) {
    if (!IsValidHandle(hwnd) || !node) return -1;
    MainWindowRecord* w = MainWinRecord(hwnd);
    // The mirror lives in the other output's list and in no hosted list; it
    // is the auxiliary output's active window.
    int other = g_CurOutput == g_MainOutput ? g_AuxOutput : g_MainOutput;
    int listIndex = (w->exStyle & EXSTYLE_TOPMOST) ? TOPMOST_OUTPUT : other;
    ZOrderList* list = ListOf(listIndex);
    if (!list) return -1;
    return AddToList(hwnd, node, list, listIndex, g_ActiveAuxWin);
}

LRESULT DesktopHideWindow(HWND hwnd) {
    if (!IsValidHandle(hwnd) || !Visible(hwnd)) return 0;
    WindowRecord* w = WinRecord(hwnd);
    Rect hidden = ScreenRectOf(hwnd);
    std::vector<HWND> uncovered;
    {
        // Drawing threads test the visibility under the window's clip mutex.
        ClipLock lock(w->clipRecord);
        w->style &= ~STYLE_VISIBLE;
        w->clipRecord->counter++;
    }
    // The windows below are rebuilt one clip mutex at a time: the hidden
    // window draws nothing any more, and none of its locks is needed.
    auto rebuildFrom = [&](ZOrderList* list, HWND from) {
        ZOrderNode* n = list ? list->head : nullptr;
        if (from) {
            while (n && n->hwnd != from) n = n->next;
            if (n) n = n->next;
        }
        for (; n; n = n->next) {
            if (!Visible(n->hwnd)) continue;
            Rebuild(n->hwnd);
            Rect r = ScreenRectOf(n->hwnd), x;
            if (mg_IntersectRect(&x, &r, &hidden)) uncovered.push_back(n->hwnd);
        }
    };
    if (w->zorderNode && w->zorderNode->list == TOPMOST_OUTPUT) {
        rebuildFrom(&g_TopmostZOrder, hwnd);
        rebuildFrom(CurrentList(), 0);
    } else {
        rebuildFrom(ListOfWindow(hwnd), hwnd);
    }
    RebuildDesktop();
    for (HWND h : uncovered) RepaintPart(h, hidden);
    Rect erase;
    if (mg_IntersectRect(&erase, &hidden, &g_rcScr))
        DesktopWinProc(__mg_hwnd_desktop, MSG_DESKTOP_ERASE, 0, reinterpret_cast<LPARAM>(&erase));
    HWND& active = ActiveSlot();
    if (active == hwnd) SetActiveIn(active, NextActiveCandidate());
    if (active == hwnd) active = 0;
    return static_cast<LRESULT>(active);
}

LRESULT DesktopShowWindow(HWND hwnd) {
    if (!IsValidHandle(hwnd) || Visible(hwnd) || !WinRecord(hwnd)->clipRecord) return 0;
    WindowRecord* w = WinRecord(hwnd);
    {
        ClipLock lock(w->clipRecord);
        RebuildLocked(hwnd);
        w->style |= STYLE_VISIBLE;
        w->clipRecord->counter++;
    }
    CutOutOfBelow(hwnd);
    NcPaint(hwnd, nullptr);
    mg_InvalidateRect(InvalidationTarget(hwnd), nullptr, TRUE);
    HWND& active = ActiveSlot();
    if (Topmost(hwnd) || !active || IsAbove(ListOfWindow(hwnd), hwnd, active))
        return SetActiveIn(active, hwnd);
    return 0;
}

LRESULT DesktopRemoveMainWindow(HWND hwnd) {
    if (!IsLiveOrDyingHandle(hwnd) || WinRecord(hwnd)->kind != TYPE_MAINWIN) return -1;
    WindowRecord* w = WinRecord(hwnd);
    if (w->hosting && IsLiveOrDyingHandle(w->hosting)) {
        HWND* link = &WinRecord(w->hosting)->firstHosted;
        while (*link && *link != hwnd) link = &WinRecord(*link)->nextHosted;
        if (*link) *link = w->nextHosted;
    }
    w->nextHosted = 0;
    NotePaintTreeChanged();
    if (Visible(hwnd)) DesktopHideWindow(hwnd);
    for (HWND* slot : {&g_ActiveMainWin, &g_ActiveAuxWin}) {
        if (*slot == hwnd) *slot = 0;
    }
    DesktopDropCapture(hwnd, false);
    // The node is unlinked from the list that holds it, whichever output is
    // current now, and freed here: the desktop walks its lists without the
    // lock, so a node is freed on its thread, once it is in no list. The
    // window's thread only ever finds it gone.
    ZOrderNode* node = w->zorderNode;
    if (node) {
        ZOrderList* list = ListOf(node->list);
        ListsWrite lock;
        if (list) Unlink(list, hwnd);
        w->zorderNode = nullptr;
        free(node);
    }
    return static_cast<LRESULT>(ActiveSlot());
}

LRESULT DesktopRaiseWindow(HWND hwnd, int reason, LPARAM arg) {
    if (!hwnd) return static_cast<LRESULT>(ActiveSlot());
    if (!IsValidHandle(hwnd) || !WinRecord(hwnd)->zorderNode) return static_cast<LRESULT>(ActiveSlot());
    WindowRecord* w = WinRecord(hwnd);
    ZOrderList* list = ListOfWindow(hwnd);
    if (!list) return static_cast<LRESULT>(ActiveSlot());
    HWND head = list->head ? list->head->hwnd : 0;
    if (head && head != hwnd && WinRecord(head)->kind == TYPE_CONTROL && Visible(head)) {
        // A dropped-down list at the head goes away first.
        DesktopHideWindow(head);
        for (HWND a = WinRecord(head)->parent; a && IsValidHandle(a); a = WinRecord(a)->parent)
            WinRecord(a)->droppedChild = 0;
        HWND parent = WinRecord(head)->parent;
        if (IsValidHandle(parent)) mg_SendNotifyMessage(parent, 52, reason, arg);
    }
    if (list->head && list->head->hwnd == hwnd && Visible(hwnd)) return static_cast<LRESULT>(ActiveSlot());
    Rect me = ScreenRectOf(hwnd);
    if (Visible(hwnd)) {
        {
            ClipLock lock(w->clipRecord);
            Rect r = OnScreen(me);
            SetClipRgn(&w->clipRecord->rgn, &r);
            if (w->zorderNode->list != TOPMOST_OUTPUT) SubtractVisibleTopmost(hwnd, &w->clipRecord->rgn);
            w->clipRecord->counter++;
        }
        bool invalidated = false;
        Rect client;
        GetClientScreenRect(hwnd, &client);
        for (ZOrderNode* n = list->head; n && n->hwnd != hwnd; n = n->next) {
            if (!Visible(n->hwnd)) continue;
            Rect other = ScreenRectOf(n->hwnd), overlap;
            if (!mg_IntersectRect(&overlap, &other, &me)) continue;
            {
                WindowClipRecord* c = WinRecord(n->hwnd)->clipRecord;
                ClipLock lock(c);
                SubtractClipRect(&c->rgn, &me);
                c->counter++;
            }
            // The part that was under the other window, widened by 2 to the
            // right and bottom, in client coordinates.
            Rect inv = Offset(overlap, -client.left, -client.top);
            inv.right += 2;
            inv.bottom += 2;
            mg_InvalidateRect(hwnd, &inv, TRUE);
            invalidated = true;
        }
        MoveToHead(list, w->zorderNode);
        if (invalidated) mg_PostMessage(hwnd, MSG_PAINT, 0, 0);
    } else {
        MoveToHead(list, w->zorderNode);
        {
            ClipLock lock(w->clipRecord);
            RebuildLocked(hwnd);
            w->style |= STYLE_VISIBLE;
            w->clipRecord->counter++;
        }
        CutOutOfBelow(hwnd);
        NcPaint(hwnd, nullptr);
        // Shown from hidden: painted whole, as a hidden window keeps no
        // invalid region, whether or not a dropped-down list went first.
        mg_InvalidateRect(InvalidationTarget(hwnd), nullptr, TRUE);
    }
    if (reason == 4) return static_cast<LRESULT>(ActiveSlot());
    return DesktopSetActive(hwnd);
}

void RecomputeAllClips(void) {
    for (ZOrderList* list : {&g_TopmostZOrder, CurrentList()}) {
        for (ZOrderNode* n = list ? list->head : nullptr; n; n = n->next) {
            if (Visible(n->hwnd)) Rebuild(n->hwnd);
        }
    }
    RebuildDesktop();
}

namespace {

// The procedure is told the new rectangle; when it keeps the old one (no
// procedure stores it yet) the record takes it, the client area moving along.
void SizeChanged(HWND hwnd, Rect rc) {
    WindowRecord* w = WinRecord(hwnd);
    Rect old = w->rcWindow, oldClient = w->rcClient;
    // Asked of the window's thread, which answers before the record is read.
    CallProcOnOwner(hwnd, MSG_SIZECHANGED, reinterpret_cast<WPARAM>(&rc), 0);
    if (!mg_EqualRect(&w->rcWindow, &old) || mg_EqualRect(&old, &rc)) return;
    int dx = rc.left - old.left, dy = rc.top - old.top;
    const Rect client{oldClient.left + dx, oldClient.top + dy,
                      oldClient.right + dx + (rc.right - rc.left) - (old.right - old.left),
                      oldClient.bottom + dy + (rc.bottom - rc.top) - (old.bottom - old.top)};
    SetWindowRects(hwnd, &rc, &client);
}

}  // namespace

LRESULT DesktopMoveWindow(HWND hwnd, const Rect* rc) {
    if (!IsValidHandle(hwnd) || !rc) return 0;
    WindowRecord* w = WinRecord(hwnd);
    Rect oldWin = w->rcWindow;
    Rect pieces[4];
    int nA = mg_SubtractRect(pieces, &oldWin, rc);
    // The procedure runs with no lock held (it may post or notify, which
    // takes queue locks that painting holds before the clip lock); the
    // rectangles themselves are stored under the clip lock.
    SizeChanged(hwnd, *rc);
    if (Visible(hwnd)) {
        RecomputeAllClips();
        mg_InvalidateRect(hwnd, nullptr, TRUE);
        for (int i = 0; i < nA; i++) {
            for (ZOrderList* list : {CurrentList(), Topmost(hwnd) ? &g_TopmostZOrder : nullptr}) {
                for (ZOrderNode* n = list ? list->head : nullptr; n; n = n->next) {
                    if (n->hwnd == hwnd || !Visible(n->hwnd)) continue;
                    RepaintPart(n->hwnd, pieces[i]);
                }
            }
            // The desktop shows again where no window is (its region is clipped).
            Rect erase;
            if (mg_IntersectRect(&erase, &pieces[i], &g_rcScr))
                DesktopWinProc(__mg_hwnd_desktop, MSG_DESKTOP_ERASE, 0, reinterpret_cast<LPARAM>(&erase));
        }
    }
    MessageRecord msg;
    while (PeekPostMessage(&msg, hwnd, MSG_MOUSEMOVE, MSG_MOUSEMOVE, PM_REMOVE)) {
    }
    return 0;
}

LRESULT DesktopMoveTopLevelControl(HWND control, const Rect* rc) {
    if (!IsValidHandle(control) || !rc) return 0;
    Rect oldScreen = ScreenRectOf(control);
    SizeChanged(control, *rc);  // no lock held around the procedure, as for main windows
    if (!Visible(control)) return 0;
    RecomputeAllClips();
    // What the control uncovered is repainted in the windows there.
    Rect now = ScreenRectOf(control), pieces[4];
    int n = mg_SubtractRect(pieces, &oldScreen, &now);
    for (int i = 0; i < n; i++) {
        for (ZOrderList* list : {&g_TopmostZOrder, CurrentList()}) {
            for (ZOrderNode* node = list ? list->head : nullptr; node; node = node->next) {
                if (node->hwnd != control && Visible(node->hwnd)) RepaintPart(node->hwnd, pieces[i]);
            }
        }
    }
    NcPaint(control, nullptr);
    mg_InvalidateRect(control, nullptr, TRUE);
    return 0;
}

void MoveHiddenTopLevelControl(HWND control, const Rect* rc) { SizeChanged(control, *rc); }

HWND GetWindowAtPoint(int x, int y) {
    ListsRead lock;
    for (ZOrderList* list : {&g_TopmostZOrder, CurrentList()}) {
        for (ZOrderNode* n = list ? list->head : nullptr; n; n = n->next) {
            if (!Visible(n->hwnd)) continue;
            Rect r = ScreenRectOf(n->hwnd);
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return n->hwnd;
        }
    }
    return 0;
}

int IsInCurrentZOrder(HWND hwnd) {
    HWND h = hwnd;
    while (h && h != HWND_INVALID && h != __mg_hwnd_desktop && IsValidHandle(h) &&
           WinRecord(h)->kind != TYPE_MAINWIN)
        h = WinRecord(h)->parent;
    if (!h || h == HWND_INVALID || h == __mg_hwnd_desktop || !IsValidHandle(h)) return 0;
    if (Topmost(h)) return 1;
    ZOrderNode* node = WinRecord(h)->zorderNode;
    return node && node->list == g_CurOutput ? 1 : 0;
}

namespace {

HWND NextMainWindow(HWND hwnd) {
    HWND next = 0;
    if (!hwnd) {
        next = g_TopmostZOrder.head ? g_TopmostZOrder.head->hwnd
                                    : (CurrentList() && CurrentList()->head ? CurrentList()->head->hwnd : 0);
    } else {
        if (!IsValidHandle(hwnd) || !WinRecord(hwnd)->zorderNode) return 0;
        ZOrderNode* n = WinRecord(hwnd)->zorderNode->next;
        if (n)
            next = n->hwnd;
        else if (WinRecord(hwnd)->zorderNode->list == TOPMOST_OUTPUT && CurrentList() && CurrentList()->head)
            next = CurrentList()->head->hwnd;
    }
    if (!next || next == __mg_hwnd_desktop || !IsValidHandle(next)) return 0;
    if (WinRecord(next)->exStyle & EXSTYLE_TOPLEVEL) return NextMainWindow(next);
    return WinRecord(next)->kind == TYPE_MAINWIN ? next : 0;
}

LRESULT EnableWindowRequest(HWND hwnd, bool enable) {
    if (!IsValidHandle(hwnd)) return -1;
    WindowRecord* w = WinRecord(hwnd);
    bool enabled = !(w->style & STYLE_DISABLED);
    if (enabled == enable) return enabled ? 1 : 0;
    if (enable) {
        w->style &= ~STYLE_DISABLED;
    } else {
        w->style |= STYLE_DISABLED;
        DesktopDropCapture(w->mainWin, true);
        if (ActiveSlot()) {
            DesktopSetActive(0);
            return enabled ? 1 : 0;
        }
    }
    NcPaint(hwnd, nullptr);
    return enabled ? 1 : 0;
}

bool IsMainWin(HWND h) { return IsValidHandle(h) && h != __mg_hwnd_desktop && WinRecord(h)->kind == TYPE_MAINWIN; }

}  // namespace

namespace {
void MarkDroppedChild(HWND control, bool shown);
void PlaceTopLevelNode(HWND control);
}  // namespace

LRESULT HandleDesktopRequest(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = static_cast<HWND>(wParam);
    switch (message) {
        case MSG_DESKTOP_ADD_MAINWIN:
            return DesktopAddMainWindow(hwnd, reinterpret_cast<ZOrderNode*>(lParam));
        case MSG_DESKTOP_ADD_MIRRORWIN:
            if (IsValidHandle(hwnd) && (WinRecord(hwnd)->exStyle & EXSTYLE_FULLSCREEN))
                return DesktopAddMirrorWindow(hwnd, reinterpret_cast<ZOrderNode*>(lParam));
            return DesktopAddMainWindow(hwnd, reinterpret_cast<ZOrderNode*>(lParam));
        case MSG_DESKTOP_REMOVE_MAINWIN: {
            LRESULT active = DesktopRemoveMainWindow(hwnd);
            if (active >= 0) ForgetMouseTargets(hwnd);
            return active;
        }
        case MSG_DESKTOP_RAISE:
            if (IsMainWin(hwnd) && !(WinRecord(hwnd)->exStyle & EXSTYLE_FULLSCREEN)) DesktopRaiseWindow(hwnd, 3, 0);
            return 0;
        case MSG_DESKTOP_SET_ACTIVE:
            if (hwnd && !IsMainWin(hwnd)) return static_cast<LRESULT>(ActiveSlot());
            return DesktopSetActive(hwnd);
        case MSG_DESKTOP_GET_ACTIVE:
            // Answers only; never activates.
            return static_cast<LRESULT>(ActiveSlot());
        case MSG_DESKTOP_SHOW_MAINWIN:
            return IsMainWin(hwnd) ? DesktopShowWindow(hwnd) : -1;
        case MSG_DESKTOP_HIDE_MAINWIN: {
            if (!IsMainWin(hwnd)) return -1;
            LRESULT active = DesktopHideWindow(hwnd);
            ForgetMouseTargets(hwnd);
            return active;
        }
        case MSG_DESKTOP_MOVE_WINDOW:
            if (IsValidHandle(hwnd) && WinRecord(hwnd)->kind == TYPE_CONTROL &&
                (WinRecord(hwnd)->exStyle & EXSTYLE_TOPLEVEL) && WinRecord(hwnd)->clipRecord)
                return DesktopMoveTopLevelControl(hwnd, reinterpret_cast<const Rect*>(lParam));
            if (!IsMainWin(hwnd)) return -1;
            return DesktopMoveWindow(hwnd, reinterpret_cast<const Rect*>(lParam));
        case MSG_DESKTOP_GET_CAPTURE:
            return static_cast<LRESULT>(g_CaptureWin);
        case MSG_DESKTOP_ENABLE_WINDOW:
            return EnableWindowRequest(hwnd, lParam != 0);
        case MSG_DESKTOP_IS_ENABLED:
            return IsValidHandle(hwnd) && !(WinRecord(hwnd)->style & STYLE_DISABLED) ? 1 : 0;
        case MSG_DESKTOP_SET_CURSOR: {
            if (!IsValidHandle(hwnd)) return 0;
            HCURSOR old = WinRecord(hwnd)->cursor;
            WinRecord(hwnd)->cursor = static_cast<HCURSOR>(lParam);
            SetCursorEx(static_cast<HCURSOR>(lParam), FALSE);
            return static_cast<LRESULT>(old);
        }
        case MSG_DESKTOP_GET_NEXT_MAINWIN:
            return static_cast<LRESULT>(NextMainWindow(hwnd));
        case MSG_DESKTOP_SHOW_DROPDOWN:
            if (!IsValidHandle(hwnd) || !(WinRecord(hwnd)->exStyle & EXSTYLE_TOPLEVEL) || !WinRecord(hwnd)->zorderNode)
                return -1;
            PlaceTopLevelNode(hwnd);
            if (!(WinRecord(hwnd)->exStyle & EXSTYLE_FULLSCREEN)) DesktopRaiseWindow(hwnd, 4, 0);
            MarkDroppedChild(hwnd, true);
            return 0;
        case MSG_DESKTOP_SCROLL_WINDOW:
            return DesktopScrollWindow(hwnd, reinterpret_cast<const ScrollWindowInfo*>(lParam));
        case MSG_DESKTOP_HIDE_DROPDOWN:
            if (!IsValidHandle(hwnd) || !(WinRecord(hwnd)->exStyle & EXSTYLE_TOPLEVEL)) return -1;
            DesktopHideWindow(hwnd);
            MarkDroppedChild(hwnd, false);
            return 0;
        default:
            return 0;
    }
}

namespace {

// A top-level control (a drop-down list) has its own node and visible
// region, stacked like a main window's: its region starts as its rectangle
// on the screen. The list it goes to, or null (the node stays unfilled).
ZOrderList* FillTopLevelNode(HWND control) {
    WindowRecord* c = WinRecord(control);
    int listIndex = (c->exStyle & EXSTYLE_TOPMOST) ? TOPMOST_OUTPUT : g_CurOutput.load();
    ZOrderList* list = ListOf(listIndex);
    if (!list) return nullptr;
    {
        ClipLock lock(c->clipRecord);
        Rect r = OnScreen(ScreenRectOf(control));
        SetClipRgn(&c->clipRecord->rgn, &r);
    }
    c->zorderNode->hwnd = control;
    c->zorderNode->list = listIndex;
    return list;
}

void AddTopLevelControl(HWND control) {
    ZOrderList* list = FillTopLevelNode(control);
    if (!list) return;
    ZOrderNode* node = WinRecord(control)->zorderNode;
    {
        ListsWrite lock;
        PushFront(list, node);
        __atomic_store_n(&node->placed, 1, __ATOMIC_RELEASE);
    }
    if (Visible(control)) CutOutOfBelow(control);
}

// A node counted but never placed leaves the count only. The lists are
// emptied only with the desktop stopped; the count does not go below 0.
void Uncount(ZOrderList* list) {
    if (list && list->count) list->count--;
}

// The node of a control made hidden goes into its list when the control is
// first shown, at the head (where the raise that shows it puts it anyway).
// It was counted when the control was made.
void PlaceTopLevelNode(HWND control) {
    ZOrderNode* node = WinRecord(control)->zorderNode;
    if (node->hwnd != control || IsNodePlaced(node)) return;
    ZOrderList* list = ListOf(node->list);
    if (!list) return;
    ListsWrite lock;
    node->next = list->head;
    list->head = node;
    __atomic_store_n(&node->placed, 1, __ATOMIC_RELEASE);
}

void RemoveTopLevelControl(HWND control) {
    WindowRecord* c = WinRecord(control);
    ZOrderNode* node = c->zorderNode;
    if (node->list < 0) return;
    if (Visible(control)) DesktopHideWindow(control);
    ZOrderList* list = ListOf(node->list);
    ListsWrite lock;
    if (!IsNodePlaced(node)) {
        Uncount(list);
        node->list = -1;
    } else if (list && Unlink(list, control)) {
        node->list = -1;
    }
}

// Every ancestor's dropped-down child becomes the descendant just below it
// on the way to the control (show), or 0 (hide).
void MarkDroppedChild(HWND control, bool shown) {
    HWND below = control;
    for (HWND a = WinRecord(control)->parent; a && a != __mg_hwnd_desktop && IsValidHandle(a);
         a = WinRecord(a)->parent) {
        WinRecord(a)->droppedChild = shown ? below : 0;
        below = a;
    }
}

}  // namespace

namespace {

// Writers of the child lists take it; walkers read the links atomically.
pthread_mutex_t g_ChildLinksLock = PTHREAD_MUTEX_INITIALIZER;

class ChildLinksWrite {
public:
    ChildLinksWrite() { pthread_mutex_lock(&g_ChildLinksLock); }
    ~ChildLinksWrite() { pthread_mutex_unlock(&g_ChildLinksLock); }
};

void CountClassUse(WindowRecord* c, int delta) {
    if (c->controlClass) __atomic_add_fetch(&c->controlClass->nUseCount, delta, __ATOMIC_RELAXED);
}

// The control linked last and its parent (under g_ChildLinksLock): a window
// filled with controls links each at the end of the list, which then need
// not be walked again, a record's cache line a step. Taken only while it
// is still the end of its parent's list as the links say.
HWND g_LastLinkedParent = 0;
HWND g_LastLinked = 0;

bool IsLastChildOf(HWND parent, HWND control) {
    if (!IsValidHandle(control)) return false;
    const WindowRecord* c = WinRecord(control);
    if (c->parent != parent || c->nextSibling != 0) return false;
    const HWND prev = c->prevSibling;
    if (!prev) return WinRecord(parent)->firstChild == control;
    return IsValidHandle(prev) && WinRecord(prev)->nextSibling == control;
}

}  // namespace

void LinkChildControl(HWND parent, HWND control) {
    WindowRecord* c = WinRecord(control);
    {
        ChildLinksWrite lock;
        LinkWord* link = &WinRecord(parent)->firstChild;
        HWND prev = 0;
        if (g_LastLinkedParent == parent && IsLastChildOf(parent, g_LastLinked)) {
            prev = g_LastLinked;
            link = &WinRecord(prev)->nextSibling;
        } else {
            while (*link) {
                prev = *link;
                link = &WinRecord(*link)->nextSibling;
            }
        }
        // Filled before it is published: a walker that finds it finds it whole.
        c->prevSibling = prev;
        c->nextSibling = 0;
        *link = control;
        g_LastLinkedParent = parent;
        g_LastLinked = control;
    }
    NoteListedForPaint(control);
    CountClassUse(c, 1);
}

bool UnlinkChildControl(HWND parent, HWND control) {
    WindowRecord* c = WinRecord(control);
    {
        ChildLinksWrite lock;
        LinkWord* link = &WinRecord(parent)->firstChild;
        while (*link && *link != control) link = &WinRecord(*link)->nextSibling;
        if (!*link) return false;
        // The control's own links stay as they were: a walker standing on it
        // goes on to the rest of the list.
        const HWND next = c->nextSibling;
        *link = next;
        if (next) WinRecord(next)->prevSibling = static_cast<HWND>(c->prevSibling);
        if (g_LastLinked == control) g_LastLinkedParent = g_LastLinked = 0;
    }
    NotePaintTreeChanged();
    CountClassUse(c, -1);
    return true;
}

bool IsChildControlOf(HWND parent, HWND control) {
    for (HWND c = WinRecord(parent)->firstChild; c; c = WinRecord(c)->nextSibling) {
        if (c == control) return true;
    }
    return false;
}

LRESULT DesktopAddControl(HWND parent, HWND control) {
    if (!IsValidHandle(parent) || !IsValidHandle(control)) return -1;
    WindowRecord* c = WinRecord(control);
    LinkChildControl(parent, control);
    if ((c->exStyle & EXSTYLE_TOPLEVEL) && c->zorderNode && c->clipRecord) AddTopLevelControl(control);
    return 0;
}

bool AddHiddenTopLevelControl(HWND parent, HWND control) {
    if (!IsValidHandle(parent)) return false;
    // Filled and counted before the control is found in its parent's list.
    if (ZOrderList* list = FillTopLevelNode(control)) {
        ListsWrite lock;
        list->count++;
    }
    LinkChildControl(parent, control);
    return true;
}

bool RemoveUnplacedTopLevelControl(HWND parent, HWND control) {
    if (!IsLiveOrDyingHandle(parent) || !UnlinkChildControl(parent, control)) return false;
    ZOrderNode* node = WinRecord(control)->zorderNode;
    if (node->hwnd == control && node->list >= 0) {
        ListsWrite lock;
        Uncount(ListOf(node->list));
        node->list = -1;
    }
    return true;
}

LRESULT DesktopRemoveControl(HWND parent, HWND control) {
    if (!IsLiveOrDyingHandle(parent) || !IsRegisteredWindow(control)) return -1;
    WindowRecord* c = WinRecord(control);
    if (!IsChildControlOf(parent, control)) return -1;
    if ((c->exStyle & EXSTYLE_TOPLEVEL) && c->zorderNode && c->zorderNode->hwnd == control)
        RemoveTopLevelControl(control);
    // The capture goes with the control: a window made later at the same
    // address would otherwise find itself holding it.
    DesktopDropCapture(control, false);
    if (!UnlinkChildControl(parent, control)) return -1;
    c->nextSibling = 0;
    c->prevSibling = 0;
    return 0;
}

int GetZOrderCount(int output) {
    ListsRead lock;
    ZOrderList* list = output == TOPMOST_OUTPUT ? &g_TopmostZOrder : OutputList(output);
    return list ? static_cast<int>(list->count) : 0;
}

HWND GetTopFullScreenWindow(int output) {
    ListsRead lock;
    ZOrderList* list = OutputList(output);
    if (!list) return __mg_hwnd_desktop;
    for (ZOrderNode* node = list->head; node; node = node->next) {
        if (IsFullScreenMain(node->hwnd)) return node->hwnd;
    }
    return __mg_hwnd_desktop;
}

HWND GetOtherOutputTopWindow(int output) {
    ListsRead lock;
    ZOrderList* list = output == g_MainOutput ? &g_AuxZOrder
                       : output == g_AuxOutput ? &g_MainZOrder
                                               : nullptr;
    if (!list) return 0;
    for (ZOrderNode* node = list->head; node; node = node->next) {
        WindowRecord* w = WinRecord(node->hwnd);
        if (w->kind != TYPE_CONTROL && (w->exStyle & EXSTYLE_FULLSCREEN)) return node->hwnd;
    }
    return 0;
}

int ForEachListedMainWindow(void (*fn)(HWND, void*), void* arg) {
    ListsRead lock;
    int n = 0;
    for (ZOrderList* list : {&g_TopmostZOrder, &g_MainZOrder, &g_AuxZOrder}) {
        for (ZOrderNode* node = list->head; node; node = node->next) {
            if (WinRecord(node->hwnd)->kind != TYPE_MAINWIN) continue;
            fn(node->hwnd, arg);
            n++;
        }
    }
    return n;
}
