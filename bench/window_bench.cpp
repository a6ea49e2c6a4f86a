// Message passing: a cross-thread mg_SendMessage round trip and post-and-take
// throughput, each beside a plain peer (a semaphore ping-pong, a locked
// deque, a plain mutex and condition-variable queue of the ring's size);
// the paint search; controls made and destroyed in a shown window; a
// control's paint set-up and tear-down.
#include <benchmark/benchmark.h>
#include <semaphore.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/peer_ratio.h"
#include "control_class.h"
#include "gui.h"
#include "paint.h"
#include "window.h"
#include "clip_region.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/window_internal.h"

namespace {

// The toolkit always runs beside its service threads: a thread started and
// ended here turns off the C library's single-thread shortcuts (locks and
// malloc without atomics) before any benchmark, whichever the filter runs.
const bool kMultiThreaded = [] {
    std::thread([] {}).join();
    return true;
}();

LRESULT EchoProc(HWND, UINT message, WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam); }

// The benchmarks that run the GUI (registered last) and those that make
// bare windows share the bench thread and, once the GUI is up, its thread
// map; with the order shuffled either comes first. A bare window put in the
// map puts the thread's GUI record back as it goes: otherwise the thread
// could no longer take from its GUI queue, whose notifications (one for
// each control made) would pile up with nobody taking them.
std::atomic<GuiThreadRecord*> g_GuiThreadRecord{nullptr};
std::atomic<pthread_t> g_GuiThread{};

// A main window with its own queue on the calling thread.
HWND NewWindow() {
    GuiThreadRecord* thread = CreateGuiThreadRecord();
    auto* w = new MainWindowRecord{};
    HWND hwnd = reinterpret_cast<HWND>(w);
    w->marker = WINDOW_MARKER;
    w->kind = TYPE_MAINWIN;
    w->proc = EchoProc;
    w->mainWin = hwnd;
    pthread_mutex_init(&w->invalidRgn.lock, nullptr);
    w->queue = thread->queue;
    w->ownerThread = pthread_self();
    w->threadRecord = thread;
    thread->firstMainWindow = hwnd;
    RegisterWindowRecord(hwnd);
    return hwnd;
}

void FreeWindow(HWND hwnd) {
    auto* w = MainWinRecord(hwnd);
    UnregisterWindowRecord(hwnd);
    FreeGuiThreadRecord(w->threadRecord);
    GuiThreadRecord* gui = g_GuiThreadRecord.load();
    if (gui && pthread_equal(g_GuiThread.load(), pthread_self())) AddGuiThreadRecord(pthread_self(), gui);
    pthread_mutex_destroy(&w->invalidRgn.lock);
    delete w;
}

// A thread map for the bare windows; the GUI's when it runs, which stays.
struct MapScope {
    bool made = false;
    MapScope() {
        if (!g_ThreadQueueMap) {
            g_ThreadQueueMap = CreateThreadQueueMap();
            made = true;
        }
    }
    ~MapScope() {
        if (!made) return;
        DestroyThreadQueueMap(g_ThreadQueueMap);
        g_ThreadQueueMap = nullptr;
    }
};

void BM_SendMessageAcrossThreads(benchmark::State& state) {
    MapScope map;
    std::atomic<HWND> window{0};
    std::thread owner([&] {
        HWND w = NewWindow();
        window = w;
        MessageRecord msg;
        while (mg_GetMessage(&msg, w)) mg_DispatchMessage(&msg);
        FreeWindow(w);
    });
    while (!window) std::this_thread::yield();
    HWND w = window;
    WPARAM i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(mg_SendMessage(w, 0x5000, i++, 0));
    mg_PostQuitMessage(w);
    owner.join();
}
BENCHMARK(BM_SendMessageAcrossThreads)->UseRealTime();
NVR_PEER(BM_SendMessageAcrossThreads, BM_SemaphorePingPong);

void BM_SemaphorePingPong(benchmark::State& state) {
    sem_t ping, pong;
    sem_init(&ping, 0, 0);
    sem_init(&pong, 0, 0);
    std::atomic<bool> stop{false};
    std::thread peer([&] {
        for (;;) {
            sem_wait(&ping);
            if (stop) break;
            sem_post(&pong);
        }
    });
    for (auto _ : state) {
        sem_post(&ping);
        sem_wait(&pong);
    }
    stop = true;
    sem_post(&ping);
    peer.join();
    sem_destroy(&ping);
    sem_destroy(&pong);
}
BENCHMARK(BM_SemaphorePingPong)->UseRealTime();

void BM_PostAndTake(benchmark::State& state) {
    MapScope map;
    HWND w = NewWindow();
    MessageRecord msg;
    for (auto _ : state) {
        mg_PostMessage(w, 0x5000, 1, 2);
        benchmark::DoNotOptimize(mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE));
    }
    state.SetItemsProcessed(state.iterations());
    FreeWindow(w);
}
BENCHMARK(BM_PostAndTake);

void BM_LockedDequePushPop(benchmark::State& state) {
    std::mutex lock;
    std::deque<MessageRecord> queue;
    MessageRecord msg{};
    for (auto _ : state) {
        {
            std::lock_guard<std::mutex> g(lock);
            queue.push_back(MessageRecord{1, nullptr, 0x5000, 1, 2, 0, nullptr});
        }
        std::lock_guard<std::mutex> g(lock);
        msg = queue.front();
        queue.pop_front();
        benchmark::DoNotOptimize(msg);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LockedDequePushPop);
NVR_PEER(BM_PostAndTake, BM_LockedDequePushPop);

// Posting from one thread while the owner takes: throughput across threads.
// A full ring is waited out on the queue.
void BM_PostAcrossThreads(benchmark::State& state) {
    MapScope map;
    std::atomic<HWND> window{0};
    std::atomic<long> taken{0};
    std::thread owner([&] {
        HWND w = NewWindow();
        window = w;
        MessageRecord msg;
        while (mg_GetMessage(&msg, w)) taken++;
        FreeWindow(w);
    });
    while (!window) std::this_thread::yield();
    HWND w = window;
    MessageQueue* queue = GetWindowQueue(w);
    long posted = 0;
    for (auto _ : state) {
        while (mg_PostMessage(w, 0x5000, 0, 0) == -2) WaitQueueRoom(queue);
        posted++;
    }
    while (taken < posted) std::this_thread::yield();
    mg_PostQuitMessage(w);
    owner.join();
    state.SetItemsProcessed(posted);
}
BENCHMARK(BM_PostAcrossThreads)->UseRealTime();

// The peer: a mutex and two condition variables around a ring of the same
// size; the poster waits while it is full, the taker while it is empty.
class PlainQueue {
public:
    void Post(const MessageRecord& m) {
        std::unique_lock<std::mutex> lock(mutex_);
        notFull_.wait(lock, [&] { return count_ < kSize; });
        ring_[(head_ + count_++) % kSize] = m;
        notEmpty_.notify_one();
    }
    MessageRecord Take() {
        std::unique_lock<std::mutex> lock(mutex_);
        notEmpty_.wait(lock, [&] { return count_ > 0; });
        MessageRecord m = ring_[head_];
        head_ = (head_ + 1) % kSize;
        count_--;
        notFull_.notify_one();
        return m;
    }

private:
    static constexpr int kSize = DEF_MSGQUEUE_LEN - 1;
    std::mutex mutex_;
    std::condition_variable notFull_, notEmpty_;
    MessageRecord ring_[kSize];
    int head_ = 0, count_ = 0;
};

void BM_PlainQueueAcrossThreads(benchmark::State& state) {
    PlainQueue queue;
    std::thread owner([&] {
        while (queue.Take().message != MSG_QUIT) {
        }
    });
    long posted = 0;
    for (auto _ : state) {
        queue.Post(MessageRecord{1, nullptr, 0x5000, 0, 0, 0, nullptr});
        posted++;
    }
    queue.Post(MessageRecord{1, nullptr, MSG_QUIT, 0, 0, 0, nullptr});
    owner.join();
    state.SetItemsProcessed(posted);
}
BENCHMARK(BM_PlainQueueAcrossThreads)->UseRealTime();
NVR_PEER(BM_PostAcrossThreads, BM_PlainQueueAcrossThreads);

// ---- the paint search -----------------------------------------------------
// A main window holding pages of controls, as the application keeps every
// page built and hides all but one: the paint message goes to the one
// control invalidated, in the last page. The peer is the search that looks
// at every window's region under its lock, depth first, until it finds one.

struct PageTree {
    HWND main = 0;
    std::vector<HWND> controls;  // pages first, each followed by its controls
    HWND target = 0;

    PageTree(int pages, int perPage) {
        main = NewWindow();
        InitClipRgn(&WinRecord(main)->invalidRgn.rgn, &g_DCClipRectHeap);
        WinRecord(main)->style = STYLE_VISIBLE;
        for (int p = 0; p < pages; ++p) {
            HWND page = Add(main);
            // The search passes hidden windows by: only the last page shows.
            if (p + 1 < pages) WinRecord(page)->style = 0;
            for (int c = 0; c < perPage; ++c) target = Add(page);
        }
    }
    ~PageTree() {
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            WindowRecord* c = WinRecord(*it);
            UnregisterWindowRecord(*it);
            EmptyClipRgn(&c->invalidRgn.rgn);
            pthread_mutex_destroy(&c->invalidRgn.lock);
            delete c;
        }
        EmptyClipRgn(&WinRecord(main)->invalidRgn.rgn);
        FreeWindow(main);
    }
    HWND Add(HWND parent) {
        auto* c = new WindowRecord{};
        HWND hwnd = reinterpret_cast<HWND>(c);
        c->marker = WINDOW_MARKER;
        c->kind = TYPE_CONTROL;
        c->style = STYLE_VISIBLE;
        c->proc = EchoProc;
        c->parent = parent;
        c->mainWin = main;
        pthread_mutex_init(&c->invalidRgn.lock, nullptr);
        InitClipRgn(&c->invalidRgn.rgn, &g_DCClipRectHeap);
        auto* link = &WinRecord(parent)->firstChild;
        while (*link) link = &WinRecord(*link)->nextSibling;
        *link = hwnd;
        RegisterWindowRecord(hwnd);
        controls.push_back(hwnd);
        return hwnd;
    }
    // What an invalidation leaves: a region, and the marks above it.
    void Invalidate() {
        WindowRecord* w = WinRecord(target);
        const Rect all{0, 0, 10, 10};
        pthread_mutex_lock(&w->invalidRgn.lock);
        SetClipRgn(&w->invalidRgn.rgn, &all);
        pthread_mutex_unlock(&w->invalidRgn.lock);
        NotePaintPending(target);
    }
    void Painted() {
        WindowRecord* w = WinRecord(target);
        pthread_mutex_lock(&w->invalidRgn.lock);
        EmptyClipRgn(&w->invalidRgn.rgn);
        pthread_mutex_unlock(&w->invalidRgn.lock);
    }
};

void BM_PaintSearch(benchmark::State& state) {
    MapScope map;
    PageTree tree(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    MessageRecord msg;
    for (auto _ : state) {
        tree.Invalidate();
        mg_PostMessage(tree.main, MSG_PAINT, 0, 0);
        mg_PeekMessage(&msg, tree.main, 0, 0, PM_REMOVE);
        if (msg.hwnd != tree.target) state.SkipWithError("the paint went elsewhere");
        tree.Painted();
        mg_PeekMessage(&msg, tree.main, 0, 0, PM_REMOVE);  // the search that finds nothing more
    }
}
BENCHMARK(BM_PaintSearch)->Args({2, 50})->Args({20, 50});

HWND WalkEveryWindow(HWND hwnd) {
    WindowRecord* w = WinRecord(hwnd);
    if (!IsValidHandle(hwnd)) return 0;
    pthread_mutex_lock(&w->invalidRgn.lock);
    const bool dirty = !IsEmptyClipRgn(&w->invalidRgn.rgn);
    pthread_mutex_unlock(&w->invalidRgn.lock);
    if (dirty) return hwnd;
    for (HWND c = w->firstChild; c; c = WinRecord(c)->nextSibling)
        if (HWND found = WalkEveryWindow(c)) return found;
    return 0;
}

void BM_PaintSearchEveryWindowPeer(benchmark::State& state) {
    MapScope map;
    PageTree tree(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        tree.Invalidate();
        if (WalkEveryWindow(tree.main) != tree.target) state.SkipWithError("the walk found another window");
        tree.Painted();
        benchmark::DoNotOptimize(WalkEveryWindow(tree.main));
    }
}
BENCHMARK(BM_PaintSearchEveryWindowPeer)->Args({2, 50})->Args({20, 50});
NVR_PEER(BM_PaintSearch, BM_PaintSearchEveryWindowPeer);

// ---- controls made and destroyed ------------------------------------------
// A sheet that opens makes its controls in a shown window and destroys them
// as it closes: a hundred plain controls (the class's procedure does
// nothing of its own) made and destroyed through the running GUI, its
// desktop thread waiting as between clicks. Runs offscreen from build/
// (the configuration names the resource tree as "../guiRes"). The GUI,
// started by the first benchmark that needs it, is ended at exit: its
// service threads must be gone before the statics they wait on.

LRESULT PlainControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

LRESULT PlainMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

struct ShownWindow {
    HWND main = HWND_INVALID;
    bool ok = false;
    ShownWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (InitGUI() != 0) return;
        WindowClassInfo plain{"benchplain", 0, 0, 0, 0, 0x202020, PlainControlProc, 0};
        if (AddNewControlClass(&plain) != 0) return;
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "controls";
        info.MainWindowProc = PlainMainProc;
        info.rx = 1200;
        info.by = 800;
        main = CreateMainWindow(&info);
        ok = main != HWND_INVALID;
        if (ok) {
            g_GuiThread = pthread_self();
            g_GuiThreadRecord = GetCallingThreadRecord();
        }
        Pump();
    }
    ~ShownWindow() {
        if (ok) {
            DestroyMainWindow(main);
            Pump();
            MainWindowThreadCleanup(main);
            g_GuiThreadRecord = nullptr;
        }
        TerminateGUI(0);
    }
    void Pump() const {
        MessageRecord msg;
        while (mg_PeekMessage(&msg, main, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
};

ShownWindow& Shown() {
    static ShownWindow window;
    return window;
}

void BM_CreateAndDestroyControls(benchmark::State& state) {
    ShownWindow& window = Shown();
    if (!window.ok) {
        state.SkipWithError("no GUI");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    std::vector<HWND> made(n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            made[i] = mg_CreateWindowEx("benchplain", "", STYLE_VISIBLE, 0, 100 + i, (i % 10) * 110, (i / 10) * 70,
                                        100, 60, window.main, 0);
        for (int i = 0; i < n; ++i) {
            if (mg_DestroyWindow(made[i]) != 1) {
                state.SkipWithError("a control was not made or not destroyed");
                return;
            }
        }
        // What the controls left to paint is taken out of the timing, and
        // the desktop goes back to waiting, as it does between two clicks.
        state.PauseTiming();
        window.Pump();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateAndDestroyControls)->Arg(100);

// ---- a control's paint ------------------------------------------------------
// What every control pays for each paint around its drawing: a part of it
// invalidated, the paint's DC with its clip region (the invalid part within
// the control's ancestors' client areas), and the DC given back. The control
// sits range(0) levels deep in the shown window, as a page's controls do.

void BM_PaintSetUpAndTearDown(benchmark::State& state) {
    ShownWindow& window = Shown();
    if (!window.ok) {
        state.SkipWithError("no GUI");
        return;
    }
    std::vector<HWND> chain;
    HWND parent = window.main;
    for (int depth = 0; depth < state.range(0); ++depth) {
        parent = mg_CreateWindowEx("benchplain", "", STYLE_VISIBLE, 0, 200 + depth, 10, 10, 600, 400, parent, 0);
        chain.push_back(parent);
    }
    window.Pump();
    const Rect part{5, 5, 120, 30};
    for (auto _ : state) {
        mg_InvalidateRect(parent, &part, FALSE);
        HDC hdc = mg_BeginPaint(parent);
        if (!hdc) {
            state.SkipWithError("no paint DC");
            break;
        }
        EndPaint(parent, hdc);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) mg_DestroyWindow(*it);
    window.Pump();
}
BENCHMARK(BM_PaintSetUpAndTearDown)->Arg(1)->Arg(4);

}  // namespace

NVR_PEER_MAIN();
