// The desktop's z-order lists of main windows: one per output and one of
// topmost windows, newest first. Only the desktop thread changes them;
// readers on other threads take the lists' lock shared.
//
// To be grown: visible regions, activation, raising, showing and hiding.
#include <pthread.h>

#include <initializer_list>

#include "toolkit/window/window_internal.h"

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

void TerminateDesktopLists(void) {
    {
        ListsWrite lock;
        for (ZOrderList* list : {&g_MainZOrder, &g_AuxZOrder, &g_TopmostZOrder}) {
            *list = ZOrderList{0, __mg_hwnd_desktop, nullptr};
        }
    }
    DestroyBlockDataHeap(&g_ClipRectHeap);
    DestroyBlockDataHeap(&g_InvalidRectHeap);
}

LRESULT DesktopAddMainWindow(HWND hwnd, ZOrderNode* node) {
    if (!IsValidHandle(hwnd) || !node) return -1;
    MainWindowRecord* w = MainWinRecord(hwnd);
    ZOrderList* list = (w->exStyle & EXSTYLE_TOPMOST) ? &g_TopmostZOrder : OutputList(g_CurOutput);
    if (!list) return -1;
    w->clipRecord = &w->visibleRgn;
    node->hwnd = hwnd;
    {
        ListsWrite lock;
        PushFront(list, node);
    }
    // At the end of its hosting window's list of hosted main windows.
    if (w->hosting && IsLiveOrDyingHandle(w->hosting)) {
        HWND* link = &WinRecord(w->hosting)->firstHosted;
        while (*link) link = &WinRecord(*link)->nextHosted;
        *link = hwnd;
    }
    w->nextHosted = 0;
    return 0;
}

LRESULT DesktopAddMirrorWindow(HWND hwnd, ZOrderNode* node) {
    if (!IsValidHandle(hwnd) || !node) return -1;
    MainWindowRecord* w = MainWinRecord(hwnd);
    // The mirror lives in the other output's list and in no hosted list.
    ZOrderList* list = OutputList(g_CurOutput == g_MainOutput ? g_AuxOutput : g_MainOutput);
    if (!list) return -1;
    w->clipRecord = &w->visibleRgn;
    node->hwnd = hwnd;
    ListsWrite lock;
    PushFront(list, node);
    return 0;
}

LRESULT DesktopRemoveMainWindow(HWND hwnd) {
    if (!IsLiveOrDyingHandle(hwnd) || WinRecord(hwnd)->kind != TYPE_MAINWIN) return -1;
    WindowRecord* w = WinRecord(hwnd);
    {
        ListsWrite lock;
        for (ZOrderList* list : {&g_TopmostZOrder, &g_MainZOrder, &g_AuxZOrder}) {
            if (Unlink(list, hwnd)) break;
        }
    }
    if (w->hosting && IsLiveOrDyingHandle(w->hosting)) {
        HWND* link = &WinRecord(w->hosting)->firstHosted;
        while (*link && *link != hwnd) link = &WinRecord(*link)->nextHosted;
        if (*link) *link = w->nextHosted;
    }
    w->nextHosted = 0;
    return 0;
}

LRESULT DesktopAddControl(HWND parent, HWND control) {
    if (!IsValidHandle(parent) || !IsValidHandle(control)) return -1;
    WindowRecord* c = WinRecord(control);
    HWND* link = &WinRecord(parent)->firstChild;
    HWND prev = 0;
    while (*link) {
        prev = *link;
        link = &WinRecord(*link)->nextSibling;
    }
    *link = control;
    c->prevSibling = prev;
    c->nextSibling = 0;
    if ((c->exStyle & EXSTYLE_TOPLEVEL) && c->zorderNode) c->zorderNode->hwnd = control;
    if (c->controlClass) c->controlClass->nUseCount++;
    return 0;
}

LRESULT DesktopRemoveControl(HWND parent, HWND control) {
    if (!IsLiveOrDyingHandle(parent) || !IsRegisteredWindow(control)) return -1;
    WindowRecord* c = WinRecord(control);
    HWND* link = &WinRecord(parent)->firstChild;
    while (*link && *link != control) link = &WinRecord(*link)->nextSibling;
    if (!*link) return -1;
    *link = c->nextSibling;
    if (c->nextSibling) WinRecord(c->nextSibling)->prevSibling = c->prevSibling;
    c->nextSibling = 0;
    c->prevSibling = 0;
    if (c->controlClass) c->controlClass->nUseCount--;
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
