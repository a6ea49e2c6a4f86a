// Message passing: a cross-thread mg_SendMessage round trip and post-and-take
// throughput, each beside a plain peer (a semaphore ping-pong, a locked
// deque, a plain mutex and condition-variable queue of the ring's size).
#include <benchmark/benchmark.h>
#include <semaphore.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "bench/peer_ratio.h"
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
    pthread_mutex_destroy(&w->invalidRgn.lock);
    delete w;
}

struct MapScope {
    MapScope() { g_ThreadQueueMap = CreateThreadQueueMap(); }
    ~MapScope() {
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

}  // namespace

NVR_PEER_MAIN();
