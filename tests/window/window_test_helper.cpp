/*
 * Builds window and control records by hand, so that tests can use queues, paint and sends without
 * creating real windows. A thread's first main window makes the thread record and its queue; later
 * ones borrow the queue and hang on that window's hosted list, and controls hang on their parent's
 * child list. Free in the opposite order: controls before their parent, hosted windows before the
 * first one, since unlinking reads the owner's record.
 */
#include "window_test_helper.h"

#include <sched.h>

#include "timer.h"

HWND NewMainWindow(WNDPROC proc) {
    GuiThreadRecord* thread = GetCallingThreadRecord();
    bool creates = thread == nullptr;
    if (creates) thread = CreateGuiThreadRecord();
    if (!thread) return HWND_INVALID;
    auto* w = new MainWindowRecord{};
    HWND hwnd = reinterpret_cast<HWND>(w);
    w->marker = WINDOW_MARKER;
    w->kind = TYPE_MAINWIN;
    w->style = STYLE_VISIBLE;  // shown: only shown windows are painted
    w->proc = proc;
    w->mainWin = hwnd;
    pthread_mutex_init(&w->invalidRgn.lock, nullptr);
    InitClipRgn(&w->invalidRgn.rgn, &g_DCClipRectHeap);
    pthread_mutex_init(&w->visibleRgn.lock, nullptr);
    w->queue = thread->queue;
    w->ownerThread = pthread_self();
    w->videoLayer = -1;
    if (creates) {
        // Set on the creating window alone, which makes it the one whose release frees the thread
        // record.
        w->threadRecord = thread;
        thread->firstMainWindow = hwnd;
    } else {
        // Hosted by the thread's first main window, at the end of its list.
        HWND first = thread->firstMainWindow;
        w->hosting = first;
        // Walks the address of each link, so an empty list needs no case of its own.
        HWND* link = &WinRecord(first)->firstHosted;
        while (*link) link = &WinRecord(*link)->nextHosted;
        *link = hwnd;
    }
    RegisterWindowRecord(hwnd);
    return hwnd;
}

void FreeMainWindow(HWND hwnd) {
    auto* w = MainWinRecord(hwnd);
    mg_KillTimer(hwnd, 0);
    UnregisterWindowRecord(hwnd);
    if (w->hosting) {
        HWND* link = &WinRecord(w->hosting)->firstHosted;
        while (*link && *link != hwnd) link = &WinRecord(*link)->nextHosted;
        if (*link) *link = w->nextHosted;
    }
    if (w->threadRecord) FreeGuiThreadRecord(w->threadRecord);
    EmptyClipRgn(&w->invalidRgn.rgn);
    pthread_mutex_destroy(&w->invalidRgn.lock);
    pthread_mutex_destroy(&w->visibleRgn.lock);
    delete w;
}

HWND NewControl(HWND parent, WNDPROC proc) {
    auto* c = new WindowRecord{};
    HWND hwnd = reinterpret_cast<HWND>(c);
    c->marker = WINDOW_MARKER;
    c->kind = TYPE_CONTROL;
    c->style = STYLE_VISIBLE;
    c->proc = proc;
    c->parent = parent;
    // Copied from the parent, so a control nested in controls still names the main window at the
    // top.
    c->mainWin = WinRecord(parent)->mainWin;
    pthread_mutex_init(&c->invalidRgn.lock, nullptr);
    InitClipRgn(&c->invalidRgn.rgn, &g_DCClipRectHeap);
    LinkWord* link = &WinRecord(parent)->firstChild;
    while (*link) link = &WinRecord(*link)->nextSibling;
    *link = hwnd;
    RegisterWindowRecord(hwnd);
    return hwnd;
}

void FreeControl(HWND hwnd) {
    WindowRecord* c = WinRecord(hwnd);
    UnregisterWindowRecord(hwnd);
    LinkWord* link = &WinRecord(c->parent)->firstChild;
    while (*link && *link != hwnd) link = &WinRecord(*link)->nextSibling;
    if (*link) *link = static_cast<HWND>(c->nextSibling);
    EmptyClipRgn(&c->invalidRgn.rgn);
    pthread_mutex_destroy(&c->invalidRgn.lock);
    delete c;
}

// The records have no size, so a fixed 10 x 10 rectangle stands for the dirty area. Clearing
// empties the region but withdraws no paint already noted.
void SetNeedsPaint(HWND hwnd, bool dirty) {
    WindowRecord* w = WinRecord(hwnd);
    pthread_mutex_lock(&w->invalidRgn.lock);
    Rect all{0, 0, 10, 10};
    if (dirty) {
        SetClipRgn(&w->invalidRgn.rgn, &all);
    } else {
        EmptyClipRgn(&w->invalidRgn.rgn);
    }
    pthread_mutex_unlock(&w->invalidRgn.lock);
    if (dirty) NotePaintPending(hwnd);  // as the toolkit's invalidation does
}

// Drops the lock before yielding so that the sender can queue its message. There is no time limit:
// without a send the test hangs here.
void WaitForPendingSend(MessageQueue* queue) {
    for (;;) {
        queue->lock.Lock();
        bool pending = queue->syncHead != nullptr;
        queue->lock.Unlock();
        if (pending) return;
        sched_yield();
    }
}

void WindowSystemTest::SetUp() {
    g_ThreadQueueMap = CreateThreadQueueMap();
    InitNotifyNodeHeap();
}

// Timers end first, while the node heap and the thread map still exist.
void WindowSystemTest::TearDown() {
    TerminateTimers();
    DestroyNotifyNodeHeap();
    DestroyThreadQueueMap(g_ThreadQueueMap);
    g_ThreadQueueMap = nullptr;
}
