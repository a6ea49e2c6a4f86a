// Timers and the tick count. "TimerEntry" ticks every 100 ms and wakes the
// desktop; the desktop steps the 32 timer slots once per tick it takes, and
// an expired slot sets its bit in the timer mask of its window's queue.
#include "timer.h"

#include <pthread.h>
#include <semaphore.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "toolkit/window/message_queue.h"
#include "toolkit/window/window_internal.h"

std::atomic<DWORD> g_TickCount;

namespace {

constexpr DWORD kTickStep = 10;           // 10 ms units per 100 ms tick
constexpr DWORD kTickWrap = 10000000;     // about 27.8 hours
constexpr long kTickNanoseconds = 100 * 1000 * 1000;

struct TimerSlot {
    HWND hwnd;
    int32_t id;
    uint32_t interval;  // in ticks of 100 ms
    uint32_t count;     // ticks since the last expiry
    MessageQueue* queue;  // where its expiry bit was last set, or null
};

// Changed under g_TimerLock; PeekMessageEx reads a slot whose bit is set
// under its queue's lock only, which is safe because a slot's bit is always
// cleared (under that lock) before the slot is freed.
std::atomic<TimerSlot*> g_Timers[MAX_TIMERS];
pthread_mutex_t g_TimerLock = PTHREAD_MUTEX_INITIALIZER;

class TimerLock {
public:
    TimerLock() { pthread_mutex_lock(&g_TimerLock); }
    ~TimerLock() { pthread_mutex_unlock(&g_TimerLock); }
};

TimerSlot* Slot(int i) { return g_Timers[i].load(std::memory_order_acquire); }

// Clears bit i in the queue where the slot last expired. Timer mutex held.
void ClearPendingBit(TimerSlot* slot, int i) {
    if (!slot->queue) return;
    QueueAccess access(slot->queue);
    if (access.alive()) slot->queue->timerMask &= ~(1u << i);
    slot->queue = nullptr;
}

bool IsUsableWindow(HWND hwnd) {
    return IsValidHandle(hwnd) && hwnd != __mg_hwnd_desktop && WinRecord(hwnd)->mainWin != 0;
}

}  // namespace

int mg_SetTimer(HWND hwnd, int id, unsigned int interval) {
    if (!IsUsableWindow(hwnd)) return 0;
    TimerLock lock;
    int free_index = -1;
    for (int i = 0; i < MAX_TIMERS; i++) {
        TimerSlot* slot = Slot(i);
        if (!slot) {
            if (free_index < 0) free_index = i;
        } else if (slot->hwnd == hwnd && slot->id == id) {
            return 0;
        }
    }
    if (free_index < 0) return 0;
    auto* slot = static_cast<TimerSlot*>(calloc(1, sizeof(TimerSlot)));
    if (!slot) return 0;
    slot->hwnd = hwnd;
    slot->id = id;
    slot->interval = interval;
    g_Timers[free_index].store(slot, std::memory_order_release);
    return 1;
}

int mg_KillTimer(HWND hwnd, int id) {
    TimerLock lock;
    int removed = 0;
    for (int i = 0; i < MAX_TIMERS; i++) {
        TimerSlot* slot = Slot(i);
        if (!slot || slot->hwnd != hwnd || (id > 0 && slot->id != id)) continue;
        ClearPendingBit(slot, i);
        g_Timers[i].store(nullptr, std::memory_order_release);
        free(slot);
        removed = 1;
        if (id > 0) break;
    }
    return removed;
}

int ResetTimer(HWND hwnd, int id, unsigned int interval) {
    TimerLock lock;
    for (int i = 0; i < MAX_TIMERS; i++) {
        TimerSlot* slot = Slot(i);
        if (slot && slot->hwnd == hwnd && slot->id == id) {
            slot->interval = interval;
            slot->count = 0;
            ClearPendingBit(slot, i);
            return 1;
        }
    }
    return 0;
}

int IsTimerInstalled(HWND hwnd, int id) {
    TimerLock lock;
    for (int i = 0; i < MAX_TIMERS; i++) {
        TimerSlot* slot = Slot(i);
        if (slot && slot->hwnd == hwnd && slot->id == id) return 1;
    }
    return 0;
}

int HaveFreeTimer(void) {
    for (auto& slot : g_Timers) {
        if (!slot.load(std::memory_order_relaxed)) return 1;
    }
    return 0;
}

DWORD mg_GetTickCount(void) { return g_TickCount.load(std::memory_order_relaxed); }

void GetTimerSlot(int i, HWND* hwnd, int* id) {
    TimerSlot* slot = (i >= 0 && i < MAX_TIMERS) ? Slot(i) : nullptr;
    *hwnd = slot ? slot->hwnd : 0;
    *id = slot ? slot->id : 0;
}

void ClearTimerBitsOfMainWindow(MessageQueue* queue, HWND mainWindow) {
    TimerLock lock;
    QueueAccess access(queue);
    if (!access.alive()) return;
    for (int i = 0; i < MAX_TIMERS; i++) {
        TimerSlot* slot = Slot(i);
        if (!slot || !(queue->timerMask & (1u << i))) continue;
        HWND h = slot->hwnd;
        if (h == mainWindow || (IsLiveOrDyingHandle(h) && WinRecord(h)->mainWin == mainWindow)) {
            queue->timerMask &= ~(1u << i);
        }
    }
}

void TimerTickStep(void) {
    DWORD tick = g_TickCount.load(std::memory_order_relaxed) + kTickStep;
    g_TickCount.store(tick > kTickWrap ? 0 : tick, std::memory_order_relaxed);
    HandleRefreshMsgs();
    MessageQueue* desktop = g_DesktopQueue;
    QueueAccess access(desktop);
    if (!access.alive()) return;
    desktop->timerMask = 1;
    access.Unlock();
    WakeQueueOwner(desktop, __mg_hwnd_desktop);
}

void DesktopTimerPass(void) {
    TimerLock lock;
    for (int i = 0; i < MAX_TIMERS; i++) {
        TimerSlot* slot = Slot(i);
        if (!slot) continue;
        slot->count++;
        if (slot->count < slot->interval) continue;
        if (!IsUsableWindow(slot->hwnd)) continue;  // keeps counting without expiring
        MessageQueue* queue = GetWindowQueue(slot->hwnd);
        QueueAccess access(queue);
        if (!access.alive()) continue;
        queue->timerMask |= 1u << i;
        slot->queue = queue;
        access.Unlock();
        WakeQueueOwner(queue, slot->hwnd);
        slot->count -= slot->interval;
    }
}

void TerminateTimers(void) {
    TimerLock lock;
    for (int i = 0; i < MAX_TIMERS; i++) {
        TimerSlot* slot = Slot(i);
        if (!slot) continue;
        ClearPendingBit(slot, i);
        g_Timers[i].store(nullptr, std::memory_order_release);
        free(slot);
    }
}

// ---- "TimerEntry" -------------------------------------------------------------

namespace {

pthread_t g_TimerThread;
bool g_TimerThreadRunning;
sem_t g_TimerStart;
sem_t g_TimerStop;  // posted once to end the thread

void* TimerEntry(void*) {
    g_TickCount = 0;
    sem_post(&g_TimerStart);
    for (;;) {
        timespec until{};
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_nsec += kTickNanoseconds;
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec++;
            until.tv_nsec -= 1000000000L;
        }
        // Sleeps one tick unless asked to stop.
        if (sem_timedwait(&g_TimerStop, &until) == 0) break;
        if (errno == EINTR) continue;
        TimerTickStep();
    }
    return nullptr;
}

}  // namespace

int StartTimerThread(void) {
    if (g_TimerThreadRunning) return 1;
    sem_init(&g_TimerStart, 0, 0);
    sem_init(&g_TimerStop, 0, 0);
    if (pthread_create(&g_TimerThread, nullptr, TimerEntry, nullptr) != 0) {
        sem_destroy(&g_TimerStart);
        sem_destroy(&g_TimerStop);
        return 0;
    }
    pthread_setname_np(g_TimerThread, "TimerEntry");
    while (sem_wait(&g_TimerStart) != 0 && errno == EINTR) {
    }
    g_TimerThreadRunning = true;
    return 1;
}

void StopTimerThread(void) {
    if (!g_TimerThreadRunning) return;
    sem_post(&g_TimerStop);
    pthread_join(g_TimerThread, nullptr);
    sem_destroy(&g_TimerStart);
    sem_destroy(&g_TimerStop);
    g_TimerThreadRunning = false;
}
