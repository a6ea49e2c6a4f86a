// Timers and the tick count. The tick count is read from the clock: whole
// 100 ms steps since the process started, 10 a step. "TimerEntry" sleeps
// until the next tick that has work: at a tick where a timer is due it
// steps the 32 timer slots (an expired slot sets its bit in the timer mask
// of its window's queue and wakes that thread), and at a tick the desktop
// asked for (the caret's blink, the idle clocks) it wakes the desktop. With
// nothing due nothing wakes.
#include "timer.h"

#include <pthread.h>
#include <semaphore.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "platform/host_tools.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/window_internal.h"

namespace {

constexpr DWORD kTickStep = 10;            // 10 ms units per 100 ms tick
constexpr uint64_t kTickWrap = 1000001;    // counts 0 .. 10,000,000 (about 27.8 hours), then 0
using TickClock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kTickLength{100};
const TickClock::time_point g_TickEpoch = TickClock::now();
std::atomic<TimerTickSource> g_TickSource{nullptr};

TickClock::time_point TimeOfTick(uint64_t tick) { return g_TickEpoch + kTickLength * tick; }

struct TimerSlot {
    HWND hwnd;
    int32_t id;
    uint32_t interval;  // in ticks of 100 ms
    uint64_t due;       // the tick at which it expires next
    MessageQueue* queue;  // where its expiry bit was last set, or null
};

// An interval of 0 expires on every tick, as one of 1 does.
uint64_t StepOf(const TimerSlot* slot) { return slot->interval ? slot->interval : 1; }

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
    slot->due = TimerTicksNow() + StepOf(slot);
    g_Timers[free_index].store(slot, std::memory_order_release);
    ReplanTimerSlots();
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
            slot->due = TimerTicksNow() + StepOf(slot);
            ClearPendingBit(slot, i);
            ReplanTimerSlots();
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

uint64_t TimerTicksNow(void) {
    if (TimerTickSource source = g_TickSource.load()) return source();
    return static_cast<uint64_t>((TickClock::now() - g_TickEpoch) / kTickLength);
}

void SetTimerTickSource(TimerTickSource source) { g_TickSource.store(source); }

DWORD TickCountAt(uint64_t ticks) { return static_cast<DWORD>(ticks % kTickWrap) * kTickStep; }

DWORD mg_GetTickCount(void) { return TickCountAt(TimerTicksNow()); }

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
    MessageQueue* desktop = g_DesktopQueue;
    QueueAccess access(desktop);
    if (!access.alive()) return;
    desktop->timerMask = 1;
    access.Unlock();
    WakeQueueOwner(desktop, __mg_hwnd_desktop);
}

uint64_t TimerSlotPass(uint64_t now) {
    TimerLock lock;
    uint64_t next = kNoTimerTick;
    for (int i = 0; i < MAX_TIMERS; i++) {
        TimerSlot* slot = Slot(i);
        if (!slot) continue;
        if (slot->due <= now) {
            // A slot whose window cannot take it stays expired and is
            // looked at again on the next tick.
            if (!IsUsableWindow(slot->hwnd)) {
                next = std::min(next, now + 1);
                continue;
            }
            MessageQueue* queue = GetWindowQueue(slot->hwnd);
            QueueAccess access(queue);
            if (!access.alive()) {
                next = std::min(next, now + 1);
                continue;
            }
            queue->timerMask |= 1u << i;
            slot->queue = queue;
            access.Unlock();
            WakeQueueOwner(queue, slot->hwnd);
            // Expiries missed meanwhile (the tick came late) merge into
            // this one; the next keeps the timer's phase.
            slot->due += ((now - slot->due) / StepOf(slot) + 1) * StepOf(slot);
        }
        next = std::min(next, slot->due);
    }
    return next;
}

namespace {
std::atomic<bool> g_TimersHeld{false};
}  // namespace

bool WindowTimersHeld(void) { return g_TimersHeld.load(std::memory_order_acquire); }

void HoldWindowTimers(bool hold) {
    if (g_TimersHeld.exchange(hold, std::memory_order_acq_rel) == hold || hold) return;
    // Let go: the threads whose expiries waited take them now.
    TimerLock lock;
    for (int i = 0; i < MAX_TIMERS; i++) {
        TimerSlot* slot = Slot(i);
        if (!slot || !slot->queue) continue;
        MessageQueue* queue = slot->queue;
        QueueAccess access(queue);
        if (!access.alive() || !(queue->timerMask & (1u << i))) continue;
        access.Unlock();
        WakeQueueOwner(queue, slot->hwnd);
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

// The tick the desktop asked for, whether the slots changed since the
// thread worked out their next expiry, and the stop request.
std::mutex g_TickMutex;
std::condition_variable g_TickWake;
uint64_t g_DesktopDue = kNoTimerTick;
bool g_SlotsChanged;
bool g_TickStop;

// The first tick at which a slot is due.
uint64_t NextSlotDue() {
    TimerLock lock;
    uint64_t next = kNoTimerTick;
    for (int i = 0; i < MAX_TIMERS; i++)
        if (TimerSlot* slot = Slot(i)) next = std::min(next, slot->due);
    return next;
}

void* TimerEntry(void*) {
    sem_post(&g_TimerStart);
    uint64_t slotsDue = kNoTimerTick;
    std::unique_lock<std::mutex> lock(g_TickMutex);
    while (!g_TickStop) {
        if (g_SlotsChanged) {
            g_SlotsChanged = false;
            lock.unlock();
            slotsDue = NextSlotDue();
            lock.lock();
            continue;
        }
        const uint64_t now = TimerTicksNow();
        const bool slots = slotsDue <= now, desktop = g_DesktopDue <= now;
        if (slots || desktop) {
            if (desktop) g_DesktopDue = kNoTimerTick;  // it asks for the next when it has taken this one
            lock.unlock();
            HandleRefreshMsgs();
            if (slots) slotsDue = TimerSlotPass(now);
            if (desktop) TimerTickStep();
            lock.lock();
        } else if (std::min(slotsDue, g_DesktopDue) == kNoTimerTick) {
            g_TickWake.wait(lock);
        } else {
            g_TickWake.wait_until(lock, TimeOfTick(std::min(slotsDue, g_DesktopDue)));
        }
    }
    return nullptr;
}

}  // namespace

void ArmTimerTick(uint64_t tick) {
    std::lock_guard<std::mutex> lock(g_TickMutex);
    if (tick >= g_DesktopDue) return;
    g_DesktopDue = tick;
    g_TickWake.notify_one();
}

void ReplanTimerSlots(void) {
    std::lock_guard<std::mutex> lock(g_TickMutex);
    g_SlotsChanged = true;
    g_TickWake.notify_one();
}

int StartTimerThread(void) {
    if (g_TimerThreadRunning) return 1;
    sem_init(&g_TimerStart, 0, 0);
    {
        std::lock_guard<std::mutex> lock(g_TickMutex);
        g_TickStop = false;
        g_SlotsChanged = true;  // timers set before the thread started
        g_DesktopDue = TimerTicksNow() + 1;  // and whatever the desktop has to do
    }
    if (pthread_create(&g_TimerThread, nullptr, TimerEntry, nullptr) != 0) {
        sem_destroy(&g_TimerStart);
        return 0;
    }
    pthread_setname_np(g_TimerThread, "TimerEntry");
    while (sem_wait(&g_TimerStart) != 0 && errno == EINTR) {
    }
    g_TimerThreadRunning = true;
    HostSetScriptTimerHold(HoldWindowTimers);
    return 1;
}

void StopTimerThread(void) {
    if (!g_TimerThreadRunning) return;
    // A script's hold ends with the timers it held.
    HostSetScriptTimerHold(nullptr);
    HoldWindowTimers(false);
    {
        std::lock_guard<std::mutex> lock(g_TickMutex);
        g_TickStop = true;
        g_TickWake.notify_one();
    }
    pthread_join(g_TimerThread, nullptr);
    sem_destroy(&g_TimerStart);
    g_TimerThreadRunning = false;
}
