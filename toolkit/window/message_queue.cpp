// Message queues: set-up and tear-down, the thread-to-queue map, posting,
// notifications, quit, and taking messages in priority order.
#include "toolkit/window/message_queue.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

#include "backend/device_ability_query.h"
#include "heap.h"
#include "toolkit/window/reader_slots.h"
#include "toolkit/window/window_internal.h"
#include "toolkit/window/window_registry.h"

ThreadQueueMap* g_ThreadQueueMap;
pthread_t g_DesktopThreadId;
std::atomic<GuiThreadRecord*> g_DesktopThread;
std::atomic<MessageQueue*> g_DesktopQueue;

// ---- live queues ------------------------------------------------------------
//
// A window may outlive its thread's queue (the desktop's static record does),
// and a sender may be about to queue into a queue that is being destroyed.
// Queues therefore register while alive; users hold the registry shared, and
// DestroyMessageQueue takes it exclusively to unregister. Lock order: the
// timer mutex, then the registry, then a queue's lock.
//
// A post or a take reads the registries once: the window's check, its
// queue's liveness, the queue's lock and the wake-up after it all happen
// under that one read.

namespace {

// An erase or frame paint another thread handed over as a notification.
bool IsHandedOverPaint(UINT message) { return message >= kOwnerEraseRect && message <= kOwnerNcPaintAll; }

// Read on every post and take, changed only when a queue is set up or
// taken down; shares its lock with the window registry.
using LiveQueuesLock = GuiRegistryLock;

// A queue per GUI thread: few enough that a look through a short array
// beats hashing. Made by the first registration under the write lock and
// never freed (a thread may end after static destruction); null: none yet.
std::vector<const MessageQueue*>* g_LiveQueues;

// The caller holds the registries.
inline bool IsLiveQueue(const MessageQueue* queue) {
    const auto* live = g_LiveQueues;
    if (!live) return false;
    for (const MessageQueue* q : *live) {
        if (q == queue) return true;
    }
    return false;
}

// A queue's lock for a scope, for a caller whose read of the registries
// keeps the queue alive (it saw IsLiveQueue under that read).
// Pass and QueueLock(queue, kTakeOver) hand a held lock to a callee, as
// GuiRegistryRead does.
class QueueLock {
public:
    explicit QueueLock(MessageQueue* queue) : queue_(queue) { Lock(); }
    QueueLock(MessageQueue* queue, GuiRegistryRead::TakeOver) : queue_(queue), locked_(true) {}
    ~QueueLock() { Unlock(); }
    void Pass() { locked_ = false; }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;
    // Inline: on the path of every post and take, where a call's saved
    // registers cost more than the lock's own few instructions.
    __attribute__((always_inline)) void Lock() {
        queue_->lock.Lock();
        locked_ = true;
    }
    __attribute__((always_inline)) void Unlock() {
        if (locked_) queue_->lock.Unlock();
        locked_ = false;
    }

private:
    MessageQueue* queue_;
    bool locked_ = false;
};

static_assert((DEF_MSGQUEUE_LEN & (DEF_MSGQUEUE_LEN - 1)) == 0, "the ring wraps by a mask");
int RingNext(const MessageQueue* q, int index) { return (index + 1) & (q->ringSize - 1); }

bool RingFull(const MessageQueue* q) { return RingNext(q, q->writeIndex) == q->readIndex; }

// spin: after a send was answered, the next message is looked for a
// moment first (the sender is running and may send again at once); the
// owner counts as busy meanwhile.
void WaitForWakeup(MessageQueue* q, bool spin) {
    // A wake-up posted already: no wait, and the thread stays busy.
    if (sem_trywait(&q->wakeup) == 0) return;
    if (spin && SpinBriefly([q] { return sem_trywait(&q->wakeup) == 0; })) return;
    int32_t busy = kQueueBusy;
    if (__atomic_compare_exchange_n(&q->busy, &busy, kQueueWaiting, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
        NoteGuiThreadBusy(0);
    while (sem_wait(&q->wakeup) != 0 && errno == EINTR) {
    }
    // Busy again, unless the waker counted it already.
    int32_t waiting = kQueueWaiting;
    if (__atomic_compare_exchange_n(&q->busy, &waiting, kQueueBusy, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
        NoteGuiThreadBusy(1);
}

// The queue's owner counts as busy from now (it has a message to handle),
// or no longer, as its queue goes.
void CountQueueBusy(MessageQueue* q) {
    // Looked at before it is changed: a poster finds its owner busy far more
    // often than waiting, and a failed exchange would still take the line
    // from the owner's core on every post. Seen busy here is as if the
    // exchange below had failed a moment earlier.
    if (__atomic_load_n(&q->busy, __ATOMIC_SEQ_CST) != kQueueWaiting) return;
    int32_t waiting = kQueueWaiting;
    if (__atomic_compare_exchange_n(&q->busy, &waiting, kQueueBusy, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
        NoteGuiThreadBusy(1);
}
void UncountQueue(MessageQueue* q) {
    if (__atomic_exchange_n(&q->busy, kQueueUncounted, __ATOMIC_SEQ_CST) == kQueueBusy) NoteGuiThreadBusy(0);
}

}  // namespace

bool SpinningHelps(void) {
    static const bool helps = [] {
        cpu_set_t set;
        return sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1;
    }();
    return helps;
}

bool DesktopIsWaiting(void) {
    MessageQueue* q = g_DesktopQueue.load(std::memory_order_acquire);
    if (!q) return false;
    // A change, not a load: it is ordered before the desktop's next move to
    // busy (which reads what it wrote), so the desktop wakes seeing every
    // unlink made before it; and it sees what the desktop did before it
    // waited.
    return __atomic_fetch_or(&q->busy, 0, __ATOMIC_SEQ_CST) == kQueueWaiting;
}

namespace {

// After a take from the ring, under the queue's lock: whether posters wait
// for room and are to be woken now (once for every waiter now asleep, not
// once a take). They are woken by RoomFreed after the lock is let go and
// before the registries are: woken under the lock, a poster on the same
// core would run only to wait for that lock, and the queue stays alive
// meanwhile.
//
// They are woken by the take that empties the ring, not by the first: a
// poster woken for one place fills it and waits again, and where it shares
// the owner's core the woken poster runs first, so that every message of a
// full ring cost two context switches and two system calls. Woken at the
// empty ring, it has the whole ring to fill. An owner that stops taking
// before that (busy with one message, or waiting for one that a filter
// lets through) keeps them waiting a moment at most (kRoomLookAgainNs).
// Where posters run on other processors than the owner (SpinningHelps),
// they are woken when half the ring is free: they fill it while the owner
// takes the rest, and neither side runs dry and sleeps.
bool TakeRoomWanted(MessageQueue* q) {
    if (!q->roomWanted) return false;
    const int held = q->writeIndex - q->readIndex + (q->writeIndex < q->readIndex ? q->ringSize : 0);
    if (held > (SpinningHelps() ? q->ringSize / 2 : 0)) return false;
    q->roomWanted = false;
    q->roomGiven = true;
    return true;
}

// The same as the owner goes to wait for a message: posters waiting while
// there is room (the owner's filter passed the ring's head by) are woken.
bool TakeRoomWantedBeforeWait(MessageQueue* q) {
    if (!q->roomWanted || RingFull(q)) return false;
    q->roomWanted = false;
    q->roomGiven = true;
    return true;
}

// How long a poster waiting for room sleeps at most before it looks at the
// ring again: the bound on the wait of a poster whose owner stopped taking
// with messages left in the ring.
constexpr long kRoomLookAgainNs = 1000000;

void FutexWait(uint32_t* word, uint32_t seen) {
    const timespec timeout{0, kRoomLookAgainNs};
    syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, seen, &timeout, nullptr, 0);
}

void FutexWakeAll(uint32_t* word) { syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0); }

// Wakes every thread asleep on roomFreed; they look again under the lock.
// No call when none sleeps (those looking for it a moment see it move): a
// sleeper counts itself before it sleeps on the value it saw, so it is
// either counted here or finds roomFreed moved on.
void WakeRoomWaiters(MessageQueue* q) {
    __atomic_fetch_add(&q->roomFreed, 1, __ATOMIC_SEQ_CST);
    if (__atomic_load_n(&q->roomSleepers, __ATOMIC_SEQ_CST) > 0) FutexWakeAll(&q->roomFreed);
}

void RoomFreed(MessageQueue* q, bool wanted) {
    if (wanted) WakeRoomWaiters(q);
}

// Under the lock: lets it go, sleeps until roomFreed moves on (or at once
// when it has since the lock was taken, or kRoomLookAgainNs at most), and
// takes the lock again; the caller looks at what it waits for again.
// spin: the owner is taking (not waiting), so the room comes soon and is
// looked for a moment before the sleep.
void WaitRoomFreed(MessageQueue* q, bool spin = false) {
    const uint32_t seen = __atomic_load_n(&q->roomFreed, __ATOMIC_ACQUIRE);
    q->lock.Unlock();
    if (!spin || !SpinBriefly([q, seen] { return __atomic_load_n(&q->roomFreed, __ATOMIC_ACQUIRE) != seen; })) {
        __atomic_fetch_add(&q->roomSleepers, 1, __ATOMIC_SEQ_CST);
        FutexWait(&q->roomFreed, seen);
        __atomic_fetch_sub(&q->roomSleepers, 1, __ATOMIC_SEQ_CST);
    }
    q->lock.Lock();
}

}  // namespace

QueueAccess::QueueAccess(MessageQueue* queue) : queue_(queue) {
    if (!queue) return;
    LiveQueuesLock::ReadLock();
    held_ = true;
    alive_ = IsLiveQueue(queue);
    if (alive_) Lock();
}

QueueAccess::~QueueAccess() { Release(); }

void QueueAccess::Lock() {
    if (alive_ && !locked_) {
        queue_->lock.Lock();
        locked_ = true;
    }
}

void QueueAccess::Unlock() {
    if (locked_) {
        queue_->lock.Unlock();
        locked_ = false;
    }
}

// A holder keeps the lock for a few instructions: a short spin usually
// outlasts it, cheaper than the two context switches of a sleep (and the
// fence in every thread that a sleeper asks for). Where the holder runs on
// another processor the spin lasts a few microseconds: only a holder that
// lost its processor is slept out.
void QueueMutex::LockContended() {
    auto tryLock = [this] {
        int free = 0;
        return __atomic_load_n(&word, __ATOMIC_RELAXED) == 0 &&
               __atomic_compare_exchange_n(&word, &free, 1, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED);
    };
    for (int spin = 0; spin < 100; spin++) {
        __builtin_ia32_pause();
        if (tryLock()) return;
    }
    if (SpinBriefly(tryLock)) return;
    int* const sleepers = queue_lock_detail::SleepersOf(&word);
    for (;;) {
        // Counted, then fenced in every thread: a holder that lets go from
        // here on sees the count, and one that let go before has its store
        // seen by the kernel's look at the word, which sleeps only while it
        // is still held.
        __atomic_fetch_add(sleepers, 1, __ATOMIC_SEQ_CST);
        if (fenced) reader_slots_detail::WriterFence();
        syscall(SYS_futex, &word, FUTEX_WAIT_PRIVATE, 1, nullptr, nullptr, 0);
        __atomic_fetch_sub(sleepers, 1, __ATOMIC_SEQ_CST);
        int free = 0;
        if (__atomic_compare_exchange_n(&word, &free, 1, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED)) return;
    }
}

queue_lock_detail::SleeperCount queue_lock_detail::g_Sleepers[kSleeperCounts];

// While another queue's sleepers share its count, a queue's holders make
// this call as they let go, and it wakes nobody.
void queue_lock_detail::WakeOne(int* word) { syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0); }

void QueueAccess::ReleaseRegistries() {
    if (held_) {
        LiveQueuesLock::ReadUnlock();
        held_ = false;
    }
}

void QueueAccess::Release() {
    Unlock();
    ReleaseRegistries();
    alive_ = false;
}

// ---- notification nodes ----------------------------------------------------

namespace {

// Set up by the thread start-up; usable before that as well.
BlockDataHeap g_NotifyNodeHeap = BLOCKDATAHEAP_INITIALIZER(sizeof(NotifyNode), 8);

NotifyNode* AllocNotifyNode() { return static_cast<NotifyNode*>(BlockDataAlloc(&g_NotifyNodeHeap)); }

void FreeNotifyNode(NotifyNode* node) { BlockDataFree(&g_NotifyNodeHeap, node); }

// Out of the list of all notifications, under the queue's lock.
void UnlinkNotifyNode(MessageQueue* q, NotifyNode* node) {
    if (node->prev)
        node->prev->next = node->next;
    else
        q->notifyHead = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        q->notifyTail = node->prev;
}

}  // namespace

void InitNotifyNodeHeap(void) { InitBlockDataHeap(&g_NotifyNodeHeap, sizeof(NotifyNode), 8); }

void DestroyNotifyNodeHeap(void) { DestroyBlockDataHeap(&g_NotifyNodeHeap); }

// ---- queues -----------------------------------------------------------------

int InitMessageQueue(MessageQueue* queue) {
    *queue = MessageQueue{};
    queue->ring = static_cast<MessageRecord*>(calloc(DEF_MSGQUEUE_LEN, sizeof(MessageRecord)));
    if (!queue->ring) return 0;
    sem_init(&queue->wakeup, 0, 0);
    queue->ringSize = DEF_MSGQUEUE_LEN;
    queue->lock.fenced = reader_slots_detail::WriterFencesReaders();
    LiveQueuesLock::WriteLock();
    bool registered = true;
    try {
        if (!g_LiveQueues) g_LiveQueues = new std::vector<const MessageQueue*>;
        if (!IsLiveQueue(queue)) g_LiveQueues->push_back(queue);
    } catch (const std::bad_alloc&) {
        registered = false;
    }
    LiveQueuesLock::WriteUnlock();
    if (!registered) {
        sem_destroy(&queue->wakeup);
        free(queue->ring);
        queue->ring = nullptr;
        return 0;
    }
    return 1;
}

void DestroyMessageQueue(MessageQueue* queue) {
    if (!queue) return;
    LiveQueuesLock::WriteLock();
    bool wasLive = IsLiveQueue(queue);
    if (wasLive) g_LiveQueues->erase(std::find(g_LiveQueues->begin(), g_LiveQueues->end(), queue));
    LiveQueuesLock::WriteUnlock();
    if (!wasLive) return;
    UncountQueue(queue);
    // Posters waiting for room give up; they still hold the queue, so they
    // are waited for.
    queue->lock.Lock();
    queue->dying = true;
    WakeRoomWaiters(queue);
    while (queue->roomWaiters > 0) WaitRoomFreed(queue);
    queue->lock.Unlock();

    // Nobody can reach the queue any more; senders still waiting are told
    // that their message will never be handled.
    for (SyncMessageRecord* sync = queue->syncHead; sync;) {
        SyncMessageRecord* next = sync->next;  // the record dies once its sender wakes
        AnswerSyncRecord(sync, -1);
        sync = next;
    }
    for (NotifyNode* node = queue->notifyHead; node;) {
        NotifyNode* next = node->next;
        FreeNotifyNode(node);
        node = next;
    }
    sem_destroy(&queue->wakeup);
    free(queue->ring);
    *queue = MessageQueue{};
}

MessageQueue* GetWindowQueue(HWND hwnd) {
    if (hwnd == 0 || hwnd == HWND_INVALID) return nullptr;
    HWND main = WinRecord(hwnd)->mainWin;
    return main ? MainWinRecord(main)->queue : nullptr;
}

namespace {

// IsWindowOfCallingThread for a record known to stay alive meanwhile.
inline bool OwnedByCallingThread(HWND hwnd) {
    HWND main = WinRecord(hwnd)->mainWin;
    if (!main) return false;
    if (main == __mg_hwnd_desktop) {
        return g_DesktopThread.load() && pthread_equal(g_DesktopThreadId, pthread_self());
    }
    return pthread_equal(MainWinRecord(main)->ownerThread, pthread_self());
}

// Wakes the owner of queue unless the caller is the owner itself.
inline void WakeOwner(MessageQueue* queue, bool callerOwns) {
    if (callerOwns) return;
    // Counted busy before it wakes: the waker may go idle first, and the
    // refresh must not take that for the end of the drawing.
    CountQueueBusy(queue);
    // At most one pending wake-up: a burst of posts wakes the owner once.
    int value = 0;
    sem_getvalue(&queue->wakeup, &value);
    if (value <= 0) sem_post(&queue->wakeup);
}

// Under the queue's lock, after something was queued: whether the owner
// went to wait before it and must be woken (WakeSleepingOwner, after the
// lock). A wake-up is owed only once for each wait.
inline bool OwnerNeedsWaking(MessageQueue* queue, bool callerOwns) {
    if (callerOwns || !queue->ownerAsleep) return false;
    queue->ownerAsleep = false;
    return true;
}

// The same for a post to hwnd's queue, asking whose thread posts only when
// the owner sleeps: a post to a busy owner (most) skips the question.
inline bool OwnerNeedsWakingFor(MessageQueue* queue, HWND hwnd) {
    return queue->ownerAsleep && OwnerNeedsWaking(queue, OwnedByCallingThread(hwnd));
}

inline void WakeSleepingOwner(MessageQueue* queue, bool needed) {
    if (!needed) return;
    CountQueueBusy(queue);  // as WakeOwner does, before it wakes
    sem_post(&queue->wakeup);
}

// What a post needs of its target. Whether the caller owns it (no wake-up
// then) is asked after the queue's lock, still under the same read.
struct PostTarget {
    MessageQueue* queue = nullptr;
    const char* caption = nullptr;
};

// For a caller holding the registries: a valid window whose queue is alive
// (true, its target read), or anything else.
inline bool ReadPostTarget(HWND hwnd, PostTarget* t) {
    if (!IsValidHandleHeld(hwnd)) return false;
    t->queue = GetWindowQueue(hwnd);
    if (!t->queue || !IsLiveQueue(t->queue)) return false;
    t->caption = WinRecord(hwnd)->caption;
    return true;
}

}  // namespace

bool IsWindowOfCallingThread(HWND hwnd) {
    GuiRegistryRead registries;
    return IsLiveOrDyingHandleHeld(hwnd) && OwnedByCallingThread(hwnd);
}

void WakeQueueOwner(MessageQueue* queue, HWND hwnd) { WakeOwner(queue, IsWindowOfCallingThread(hwnd)); }

// ---- the thread-to-queue map ---------------------------------------------

namespace {

ThreadQueueNode* g_MapBuckets[THREAD_MAP_BUCKETS];
// Moves on with every change of any map, for the callers' kept answers.
std::atomic<uint64_t> g_MapGeneration{1};

uintptr_t ThreadKey(pthread_t thread) { return static_cast<uintptr_t>(thread); }

class MapLock {
public:
    explicit MapLock(ThreadQueueMap* map) : map_(map) {
        if (map_->flags & THREAD_MAP_USE_LOCK) pthread_mutex_lock(&map_->lock);
    }
    ~MapLock() {
        if (map_->flags & THREAD_MAP_USE_LOCK) pthread_mutex_unlock(&map_->lock);
    }

private:
    ThreadQueueMap* map_;
};

ThreadQueueNode** Bucket(ThreadQueueMap* map, uintptr_t key) {
    uintptr_t h = map->hash ? map->hash(key) : key;
    return &map->buckets[h % static_cast<uintptr_t>(map->bucketCount)];
}

}  // namespace

ThreadQueueMap* CreateThreadQueueMap(void) {
    auto* map = static_cast<ThreadQueueMap*>(calloc(1, sizeof(ThreadQueueMap)));
    if (!map) return nullptr;
    for (ThreadQueueNode*& b : g_MapBuckets) b = nullptr;
    map->flags = THREAD_MAP_USE_LOCK;
    map->buckets = g_MapBuckets;
    map->bucketCount = THREAD_MAP_BUCKETS;
    pthread_mutex_init(&map->lock, nullptr);
    g_MapGeneration++;
    return map;
}

void DestroyThreadQueueMap(ThreadQueueMap* map) {
    if (!map) return;
    g_MapGeneration++;
    for (int i = 0; i < map->bucketCount; i++) {
        for (ThreadQueueNode* node = map->buckets[i]; node;) {
            ThreadQueueNode* next = node->next;
            // A thread that never cleaned up (its windows gone with the GUI)
            // no longer counts as busy: a GUI started again would otherwise
            // never see every thread idle.
            if (node->value && node->value->queue) UncountQueue(node->value->queue);
            free(node);
            node = next;
        }
        map->buckets[i] = nullptr;
    }
    if (map->flags & THREAD_MAP_OWN_BUCKETS) free(map->buckets);
    pthread_mutex_destroy(&map->lock);
    free(map);
}

GuiThreadRecord* GetGuiThreadRecord(pthread_t thread) {
    ThreadQueueMap* map = g_ThreadQueueMap;
    if (!map) return nullptr;
    uintptr_t key = ThreadKey(thread);
    MapLock lock(map);
    for (ThreadQueueNode* node = *Bucket(map, key); node; node = node->next) {
        if (node->key == key) return node->value;
    }
    return nullptr;
}

int AddGuiThreadRecord(pthread_t thread, GuiThreadRecord* record) {
    ThreadQueueMap* map = g_ThreadQueueMap;
    if (!map) return -1;
    uintptr_t key = ThreadKey(thread);
    MapLock lock(map);
    ThreadQueueNode** link = Bucket(map, key);
    for (; *link; link = &(*link)->next) {
        if ((*link)->key == key) {
            (*link)->value = record;
            g_MapGeneration++;
            return 0;
        }
    }
    auto* node = static_cast<ThreadQueueNode*>(calloc(1, sizeof(ThreadQueueNode)));
    if (!node) return -1;
    node->key = key;
    node->value = record;
    *link = node;
    map->entryCount++;
    g_MapGeneration++;
    return 0;
}

static void RemoveGuiThreadRecord(pthread_t thread) {
    ThreadQueueMap* map = g_ThreadQueueMap;
    if (!map) return;
    uintptr_t key = ThreadKey(thread);
    MapLock lock(map);
    for (ThreadQueueNode** link = Bucket(map, key); *link; link = &(*link)->next) {
        if ((*link)->key == key) {
            ThreadQueueNode* node = *link;
            *link = node->next;
            free(node);
            map->entryCount--;
            g_MapGeneration++;
            return;
        }
    }
}

namespace {

// Every take asks for the calling thread's record: the answer is kept per
// thread until the map changes.
struct KeptThreadRecord {
    const ThreadQueueMap* map;
    uint64_t generation;
    GuiThreadRecord* record;
};
thread_local KeptThreadRecord t_KeptRecord{nullptr, 0, nullptr};

__attribute__((noinline)) GuiThreadRecord* LookUpCallingThreadRecord() {
    pthread_t self = pthread_self();
    GuiThreadRecord* desktop = g_DesktopThread.load();
    if (desktop && pthread_equal(g_DesktopThreadId, self)) return desktop;
    // The generation is read before the look-up, so a change that races
    // with it only makes the next call look again.
    const ThreadQueueMap* map = g_ThreadQueueMap;
    const uint64_t generation = g_MapGeneration.load();
    GuiThreadRecord* record = GetGuiThreadRecord(self);
    t_KeptRecord = KeptThreadRecord{map, generation, record};
    return record;
}

// The desktop thread's answer is not kept; the map's record of that thread
// is the same record, so a kept one answers for it as well.
GuiThreadRecord* CallingThreadRecord() {
    const KeptThreadRecord& kept = t_KeptRecord;
    if (kept.map && kept.map == g_ThreadQueueMap && kept.generation == g_MapGeneration.load()) return kept.record;
    return LookUpCallingThreadRecord();
}

}  // namespace

GuiThreadRecord* GetCallingThreadRecord(void) { return CallingThreadRecord(); }

GuiThreadRecord* CreateGuiThreadRecord(void) {
    auto* record = static_cast<GuiThreadRecord*>(calloc(1, sizeof(GuiThreadRecord)));
    auto* queue = static_cast<MessageQueue*>(calloc(1, sizeof(MessageQueue)));
    if (!record || !queue || !InitMessageQueue(queue)) {
        free(record);
        free(queue);
        return nullptr;
    }
    record->queue = queue;
    record->threadId = pthread_self();
    // The calling thread owns it and is busy: it waits in its message loop
    // later. A queue no thread waits on (the initialising thread's) is
    // never counted.
    __atomic_store_n(&queue->busy, kQueueBusy, __ATOMIC_SEQ_CST);
    NoteGuiThreadBusy(1);
    if (AddGuiThreadRecord(record->threadId, record) != 0) {
        DestroyMessageQueue(queue);
        free(queue);
        free(record);
        return nullptr;
    }
    return record;
}

void FreeGuiThreadRecord(GuiThreadRecord* record) {
    if (!record) return;
    RemoveGuiThreadRecord(record->threadId);
    DestroyMessageQueue(record->queue);
    free(record->queue);
    free(record);
}

// ---- posting -------------------------------------------------------------

namespace {

// Under the lock of a live queue: false when the ring is full. The record
// is written into its place field by field: a copy of one just built on the
// stack would be read back wider than it was written, which stalls.
inline bool PutInRing(MessageQueue* queue, HWND hwnd, const char* caption, UINT message, WPARAM wParam, LPARAM lParam,
                      DWORD time) {
    if (message == MSG_MOUSEMOVE && hwnd == __mg_hwnd_desktop && queue->readIndex != queue->writeIndex) {
        // A fast mouse must not fill the desktop's ring with moves.
        int last = (queue->writeIndex == 0 ? queue->ringSize : queue->writeIndex) - 1;
        MessageRecord& prev = queue->ring[last];
        if (prev.message == MSG_MOUSEMOVE && prev.hwnd == hwnd && prev.wParam == wParam) {
            prev.lParam = lParam;
            prev.time = time;
            queue->state |= QS_POSTMSG;
            return true;
        }
    }
    if (RingFull(queue)) return false;  // holds at most size - 1
    MessageRecord& place = queue->ring[queue->writeIndex];
    place.hwnd = hwnd;
    place.caption = caption;
    place.message = message;
    place.wParam = wParam;
    place.lParam = lParam;
    place.time = time;
    place.sync = nullptr;
    queue->writeIndex = RingNext(queue, queue->writeIndex);
    queue->state |= QS_POSTMSG;
    return true;
}

}  // namespace

int PostToQueue(MessageQueue* queue, const MessageRecord* in) {
    GuiRegistryRead registries;
    const char* caption = nullptr;
    bool callerOwns = false;
    if (IsLiveOrDyingHandleHeld(in->hwnd)) {
        callerOwns = OwnedByCallingThread(in->hwnd);
        if (IsValidHandleHeld(in->hwnd)) caption = WinRecord(in->hwnd)->caption;
    }
    if (!queue || !IsLiveQueue(queue)) return 0;
    bool wake;
    {
        QueueLock lock(queue);
        if (!PutInRing(queue, in->hwnd, caption, in->message, in->wParam, in->lParam, in->time)) return 0;
        wake = OwnerNeedsWaking(queue, callerOwns);
    }
    WakeSleepingOwner(queue, wake);
    return 1;
}

int mg_PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    GuiRegistryRead registries;
    PostTarget t;
    if (!ReadPostTarget(hwnd, &t)) return -1;
    bool wake;
    {
        QueueLock lock(t.queue);
        if (message == MSG_PAINT) {
            t.queue->state |= QS_PAINT;
        } else if (!PutInRing(t.queue, hwnd, t.caption, message, wParam, lParam, 0)) {
            return -2;
        }
        wake = OwnerNeedsWakingFor(t.queue, hwnd);
    }
    WakeSleepingOwner(t.queue, wake);
    return 0;
}

int mg_SendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    GuiRegistryRead registries;
    PostTarget t;
    if (!ReadPostTarget(hwnd, &t)) return -1;
    NotifyNode* node = AllocNotifyNode();
    if (!node) return -7;
    node->msg = MessageRecord{hwnd, t.caption, message, wParam, lParam, 0, nullptr};
    node->next = nullptr;
    node->nextHanded = nullptr;
    bool wake;
    {
        QueueLock lock(t.queue);
        MessageQueue* q = t.queue;
        node->prev = q->notifyTail;
        if (q->notifyTail) {
            q->notifyTail->next = node;
        } else {
            q->notifyHead = node;
        }
        q->notifyTail = node;
        if (IsHandedOverPaint(message)) {
            if (q->handedTail)
                q->handedTail->nextHanded = node;
            else
                q->handedHead = node;
            q->handedTail = node;
        }
        t.queue->state |= QS_NOTIFYMSG;
        wake = OwnerNeedsWakingFor(t.queue, hwnd);
    }
    WakeSleepingOwner(t.queue, wake);
    return 0;
}

int mg_PostQuitMessage(HWND hwnd) {
    GuiRegistryRead registries;
    if (!IsLiveOrDyingHandleHeld(hwnd)) return -1;
    MessageQueue* queue = GetWindowQueue(hwnd);
    if (!queue || !IsLiveQueue(queue)) return -1;
    bool wake;
    {
        QueueLock lock(queue);
        queue->quitCount++;
        queue->state |= QS_QUIT;
        wake = OwnerNeedsWakingFor(queue, hwnd);
    }
    WakeSleepingOwner(queue, wake);
    return 0;
}

// ---- taking -----------------------------------------------------------------

namespace {

// Both bounds 0 or less take everything; otherwise 0 < lowest <= message <= highest.
bool Matches(UINT message, int lowest, int highest) {
    if (lowest <= 0 && highest <= 0) return true;
    if (lowest <= 0 || highest < lowest) return false;
    long long m = message;
    return lowest <= m && m <= highest;
}

bool RingEmpty(const MessageQueue* q) { return q->readIndex == q->writeIndex; }

// A window's expired timer waits while timers are held; the desktop's tick does not.
bool TimerWaiting(const MessageQueue* q, bool desktop) { return q->timerMask && (desktop || !WindowTimersHeld()); }

bool HasPending(const MessageQueue* q) {
    return q->syncHead || q->notifyHead || !RingEmpty(q) || (q->state & (QS_QUIT | QS_PAINT)) ||
           TimerWaiting(q, q == g_DesktopQueue.load());
}

bool NeedsPaint(HWND hwnd) {
    WindowRecord* w = WinRecord(hwnd);
    pthread_mutex_lock(&w->invalidRgn.lock);
    bool dirty = !IsEmptyClipRgn(&w->invalidRgn.rgn);
    pthread_mutex_unlock(&w->invalidRgn.lock);
    return dirty;
}

// Depth first: the window, its controls (each with its own), then the main
// windows it hosts (each with theirs). A subtree not marked since it was
// last found clean is passed by: most of the windows are hidden pages and
// their controls, and a click paints a few of them. The mark is taken
// before the subtree is looked at, so one set meanwhile stays; it is put
// back on the way out of a find, for what the search did not reach. A
// hidden window and its controls are passed over too: what they show is
// painted once they are shown, which invalidates (and marks) them whole, so
// pages made hidden at start-up are painted only when first shown. The
// main windows a hidden one hosts have their own showing and are still
// looked at.
HWND SearchMarkedWindow(HWND hwnd);

// A main window may belong to another thread and go away under the search:
// it is looked up before its mark is read.
HWND FindWindowToPaint(HWND hwnd) {
    if (!IsValidHandle(hwnd)) return 0;
    if (!WinRecord(hwnd)->paintPending.Take()) return 0;
    return SearchMarkedWindow(hwnd);
}

// A control read from its parent's list is read as its next link is: its
// mark first, so that the unmarked controls of a list (most of them) cost
// no look-up of the registry; a marked one is still looked up.
HWND FindControlToPaint(HWND hwnd) {
    if (!WinRecord(hwnd)->paintPending.Take()) return 0;
    if (!IsValidHandle(hwnd)) return 0;
    return SearchMarkedWindow(hwnd);
}

// hwnd is known and its mark taken.
HWND SearchMarkedWindow(HWND hwnd) {
    WindowRecord* w = WinRecord(hwnd);
    HWND found = 0;
    if (w->style & STYLE_VISIBLE) {
        found = NeedsPaint(hwnd) ? hwnd : 0;
        for (HWND child = w->firstChild; child && !found; child = WinRecord(child)->nextSibling)
            found = FindControlToPaint(child);
    }
    if (w->kind == TYPE_MAINWIN) {
        for (HWND hosted = w->firstHosted; hosted && !found; hosted = WinRecord(hosted)->nextHosted)
            found = FindWindowToPaint(hosted);
    }
    if (found) w->paintPending.Set();
    return found;
}

HWND FindPaintTarget(const GuiThreadRecord* thread) {
    HWND start = thread->firstMainWindow;
    if (IsValidHandle(start) && (WinRecord(start)->exStyle & EXSTYLE_FULLSCREEN) &&
        g_CurOutput == g_AuxOutput) {
        start = GetTopFullScreenWindow(g_AuxOutput);  // the mirror on the auxiliary output
    }
    if (start != __mg_hwnd_desktop) {
        if (HWND found = FindWindowToPaint(start)) return found;
    }
    HWND other = GetOtherOutputTopWindow(g_CurOutput);
    if (other && other != __mg_hwnd_desktop) return FindWindowToPaint(other);
    return 0;
}

// Under the queue's lock, with the ring not empty: takes (or copies) its
// head when it matches.
// roomWanted: set when posters wait for room (RoomFreed, after the lock).
inline bool TakeRingHead(MessageQueue* q, MessageRecord* msg, int lowest, int highest, bool take, bool* roomWanted) {
    const MessageRecord& head = q->ring[q->readIndex];
    if (!Matches(head.message, lowest, highest)) return false;
    *msg = head;
    msg->sync = nullptr;
    if (take) {
        q->readIndex = RingNext(q, q->readIndex);
        *roomWanted = TakeRoomWanted(q);
    }
    return true;
}

struct TakeRequest {
    HWND hwnd;
    int lowest;
    int highest;
    bool wait;
    bool take;
};

// The whole priority order: quit, synchronous sends, notifications, posts,
// paint, timers, then the wait. Entered holding the registries and the
// queue's lock, passed on by the caller; both are let go for the paint
// search and the wait, and on return.
__attribute__((noinline)) int TakeInPriorityOrder(MessageQueue* q, GuiThreadRecord* thread, MessageRecord* msg,
                                                  const TakeRequest& r) {
    GuiRegistryRead registries(GuiRegistryRead::kTakeOver);
    QueueLock lock(q, GuiRegistryRead::kTakeOver);
    const int lowest = r.lowest, highest = r.highest;
    const bool take = r.take;
    const bool desktop = r.hwnd == __mg_hwnd_desktop;
    // After a search or a wait: only this thread frees its own queue, but
    // it is looked up again all the same.
    auto lockAgain = [&] {
        registries.Acquire();
        if (!IsLiveQueue(q)) return false;
        lock.Lock();
        return true;
    };
    *msg = MessageRecord{};

    for (;;) {
        if (q->state & QS_QUIT) {
            msg->hwnd = r.hwnd;
            msg->message = MSG_QUIT;
            if (take && q->quitCount > 0 && --q->quitCount == 0) q->state &= ~QS_QUIT;
            return 0;
        }

        if (!q->syncHead) {
            q->state &= ~QS_SYNCMSG;
        } else if (Matches(q->syncHead->msg.message, lowest, highest)) {
            SyncMessageRecord* sync = q->syncHead;
            *msg = sync->msg;
            // Only a removing take hands out the sender's record: dispatching
            // it releases the sender, so it must have left the list first.
            msg->sync = nullptr;
            if (take) {
                msg->sync = sync;
                q->syncHead = sync->next;
                if (!q->syncHead) q->syncTail = nullptr;
                q->spinBeforeWait = true;
            }
            return 1;
        }

        if (!q->notifyHead) {
            q->state &= ~QS_NOTIFYMSG;
        } else if (Matches(q->notifyHead->msg.message, lowest, highest)) {
            NotifyNode* node = q->notifyHead;
            *msg = node->msg;
            msg->sync = nullptr;
            if (take) {
                // The first of all is the first handed over when it is one.
                if (q->handedHead == node) {
                    q->handedHead = node->nextHanded;
                    if (!q->handedHead) q->handedTail = nullptr;
                }
                UnlinkNotifyNode(q, node);
                FreeNotifyNode(node);
            }
            return 1;
        }

        if (RingEmpty(q)) {
            q->state &= ~QS_POSTMSG;
        } else if (bool wanted = false; TakeRingHead(q, msg, lowest, highest, take, &wanted)) {
            lock.Unlock();
            RoomFreed(q, wanted);
            return 1;
        }

        if ((q->state & QS_PAINT) && Matches(MSG_PAINT, lowest, highest)) {
            if (desktop) {
                *msg = MessageRecord{r.hwnd, nullptr, MSG_PAINT, 0, 0, 0, nullptr};
                if (take) q->state &= ~QS_PAINT;
                return 1;
            }
            // Claim the paint bit, then search holding no lock of the queues
            // (the search takes each window's region lock and the desktop's
            // lists, and the desktop posts while it holds those). An
            // invalidation that comes meanwhile sets the bit again, so none
            // is lost.
            q->state &= ~QS_PAINT;
            lock.Unlock();
            registries.Release();
            HWND target = FindPaintTarget(thread);
            if (!target) {
                if (g_FastScrollPending.load()) {
                    ResetDirtyRectAfterFastScroll(sc_get_refresh_align());
                    g_FastScrollPending = 0;
                }
                g_ScrollState.busy = 0;
                if (!lockAgain()) return 0;
                continue;  // what came meanwhile is looked at from the start
            }
            if (!lockAgain()) return 0;
            q->state |= QS_PAINT;  // stays set until no window needs painting
            g_PaintHandedOut = 1;
            *msg = MessageRecord{target, WinRecord(target)->caption, MSG_PAINT, 0,
                                 reinterpret_cast<LPARAM>(&WinRecord(target)->invalidRgn.rgn), 0, nullptr};
            return 1;
        }

        if (TimerWaiting(q, desktop) && Matches(MSG_TIMER, lowest, highest)) {
            if (desktop) {
                // The tick that drives every timer slot; ticks that came while
                // the desktop was busy merge into this one.
                *msg = MessageRecord{r.hwnd, nullptr, MSG_TIMER, 0, 0, 0, nullptr};
                if (take) q->timerMask = 0;
                return 1;
            }
            int slot = __builtin_ctz(q->timerMask);
            HWND timerWin = 0;
            int id = 0;
            GetTimerSlot(slot, &timerWin, &id);
            *msg = MessageRecord{timerWin, nullptr, MSG_TIMER, static_cast<WPARAM>(id), 0, 0, nullptr};
            if (take) q->timerMask &= ~(1u << slot);
            return 1;
        }

        if (!r.wait) return 0;
        // Posters just woken for room post at once: the owner lets them
        // run before it looks again instead of going to sleep. Asleep, it
        // would be woken by the first post and, sharing their core, run
        // ahead of them and take their posts one by one, sleeping after
        // each; on a core of its own it gives up nothing.
        // Where they run on another processor they are not given the core
        // but looked for a moment before the owner sleeps.
        const bool wanted = TakeRoomWantedBeforeWait(q);
        if (q->roomGiven) {
            q->roomGiven = false;
            const bool yield = !SpinningHelps();
            q->spinBeforeWait = !yield;
            lock.Unlock();
            RoomFreed(q, wanted);
            registries.Release();
            if (yield) sched_yield();
            if (!lockAgain()) return 0;
            continue;
        }
        q->ownerAsleep = true;
        const bool spin = q->spinBeforeWait;
        q->spinBeforeWait = false;
        lock.Unlock();
        registries.Release();
        WaitForWakeup(q, spin);
        if (!lockAgain()) return 0;
        q->ownerAsleep = false;
    }
}

}  // namespace

int PeekMessageEx(MessageRecord* msg, HWND hwnd, int lowest, int highest, BOOL wait, UINT remove) {
    // The window's check and the look at the queue under one read of the
    // registries.
    GuiRegistryRead registries;
    if (!msg || !IsValidHandleHeld(hwnd)) return 0;
    if (hwnd != __mg_hwnd_desktop && WinRecord(hwnd)->kind != TYPE_MAINWIN) return 0;
    GuiThreadRecord* thread = CallingThreadRecord();
    if (!thread) return 0;
    MessageQueue* q = thread->queue;
    if (!IsLiveQueue(q)) {
        *msg = MessageRecord{};
        return 0;
    }
    bool take = remove == PM_REMOVE;
    QueueLock lock(q);
    // The common case: no quit, send or notification ahead of the ring,
    // whose head matches.
    if (!(q->state & QS_QUIT) && !q->syncHead && !q->notifyHead && !RingEmpty(q)) {
        q->state &= ~(QS_SYNCMSG | QS_NOTIFYMSG);
        bool wanted = false;
        if (TakeRingHead(q, msg, lowest, highest, take, &wanted)) {
            lock.Unlock();
            RoomFreed(q, wanted);
            return 1;
        }
    }
    lock.Pass();
    registries.Pass();
    return TakeInPriorityOrder(q, thread, msg, TakeRequest{hwnd, lowest, highest, wait != FALSE, take});
}

int mg_GetMessage(MessageRecord* msg, HWND hwnd) {
    return PeekMessageEx(msg, hwnd, 0, 0, TRUE, PM_REMOVE);
}

int mg_PeekMessage(MessageRecord* msg, HWND hwnd, int lowest, int highest, UINT remove) {
    return PeekMessageEx(msg, hwnd, lowest, highest, FALSE, remove);
}

int mg_WaitMessage(MessageRecord* msg, HWND hwnd) {
    if (!msg) return 0;
    *msg = MessageRecord{};
    GuiRegistryRead registries;
    MessageQueue* q = IsValidHandleHeld(hwnd) ? GetWindowQueue(hwnd) : nullptr;
    if (!q) return 0;
    for (;; registries.Acquire()) {
        if (!IsLiveQueue(q)) return 0;
        {
            QueueLock lock(q);
            q->ownerAsleep = false;
            if (HasPending(q)) return 1;
            q->ownerAsleep = true;
        }
        registries.Release();
        WaitForWakeup(q, false);
    }
}

int HavePendingMessage(HWND hwnd) {
    GuiRegistryRead registries;
    MessageQueue* q = nullptr;
    if (hwnd == 0) {
        GuiThreadRecord* thread = GetCallingThreadRecord();
        q = thread ? thread->queue : nullptr;
    } else if (IsValidHandleHeld(hwnd)) {
        q = GetWindowQueue(hwnd);
    }
    if (!q || !IsLiveQueue(q)) return 0;
    QueueLock lock(q);
    return HasPending(q) ? 1 : 0;
}

int PeekPostMessage(MessageRecord* msg, HWND hwnd, int lowest, int highest, UINT remove) {
    GuiRegistryRead registries;
    if (!msg || !IsValidHandleHeld(hwnd)) return 0;
    MessageQueue* q = GetWindowQueue(hwnd);
    if (!q || !IsLiveQueue(q)) return 0;
    QueueLock lock(q);
    if (RingEmpty(q)) return 0;
    const MessageRecord& head = q->ring[q->readIndex];
    bool any = lowest == 0 && highest == 0;
    long long m = head.message;
    if (!any && !(lowest <= m && m <= highest)) return 0;
    *msg = head;
    msg->sync = nullptr;
    bool wanted = false;
    if (remove == PM_REMOVE) {
        q->readIndex = RingNext(q, q->readIndex);
        wanted = TakeRoomWanted(q);
    }
    lock.Unlock();
    RoomFreed(q, wanted);
    return 1;
}

bool WaitQueueRoom(MessageQueue* queue) {
    QueueAccess access(queue);
    if (!access.alive()) return false;
    if (!RingFull(queue)) return true;
    // Counted as a waiter, the queue is not taken down under this thread,
    // so the registries may be let go while it waits (a writer would
    // otherwise wait for it).
    queue->roomWaiters++;
    access.ReleaseRegistries();
    while (!queue->dying && RingFull(queue)) {
        queue->roomWanted = true;
        WaitRoomFreed(queue, !queue->ownerAsleep);
    }
    bool room = !queue->dying;
    // Under the lock: the queue goes once the last waiter has left it.
    if (--queue->roomWaiters == 0 && queue->dying) WakeRoomWaiters(queue);
    return room;
}

// ---- erases and frame paints handed over ----------------------------------

bool TakeHandedOverPaint(MessageQueue* queue, MessageRecord* msg) {
    GuiRegistryRead registries;
    if (!queue || !IsLiveQueue(queue)) return false;
    QueueLock lock(queue);
    NotifyNode* before = nullptr;  // in the handed-over list
    for (NotifyNode* node = queue->handedHead; node; before = node, node = node->nextHanded) {
        if (node->msg.hwnd == HWND_INVALID) continue;
        *msg = node->msg;
        msg->sync = nullptr;
        if (before)
            before->nextHanded = node->nextHanded;
        else
            queue->handedHead = node->nextHanded;
        if (queue->handedTail == node) queue->handedTail = before;
        UnlinkNotifyNode(queue, node);
        FreeNotifyNode(node);
        return true;
    }
    return false;
}

int HandedOverPaintCount(MessageQueue* queue) {
    GuiRegistryRead registries;
    if (!queue || !IsLiveQueue(queue)) return 0;
    QueueLock lock(queue);
    int count = 0;
    for (const NotifyNode* node = queue->handedHead; node; node = node->nextHanded)
        if (node->msg.hwnd != HWND_INVALID) count++;
    return count;
}

// ---- throwing away -------------------------------------------------------

namespace {

// Under the queue's lock: takes the notifications already marked thrown
// away out of the handed-over list; the caller frees them.
void DropThrownAwayHanded(MessageQueue* q) {
    NotifyNode* before = nullptr;
    for (NotifyNode* node = q->handedHead; node; node = node->nextHanded) {
        if (node->msg.hwnd != HWND_INVALID) {
            if (before)
                before->nextHanded = node;
            else
                q->handedHead = node;
            before = node;
        }
    }
    if (before)
        before->nextHanded = nullptr;
    else
        q->handedHead = nullptr;
    q->handedTail = before;
}

}  // namespace

int ThrowAwayMessages(HWND mainWindow) {
    GuiRegistryRead registries;
    if (!IsLiveOrDyingHandleHeld(mainWindow)) return -1;
    MessageQueue* q = GetWindowQueue(mainWindow);
    if (!q || !IsLiveQueue(q)) return 0;
    int count = 0;
    {
        QueueLock lock(q);
        // A control's own messages only: no window has a control for its
        // main window, so no queued window need be looked up.
        const bool main = WinRecord(mainWindow)->kind == TYPE_MAINWIN;
        auto belongs = [mainWindow, main](HWND h) {
            return h == mainWindow ||
                   (main && IsLiveOrDyingHandleHeld(h) && WinRecord(h)->mainWin == mainWindow);
        };
        // A notification thrown away by an earlier call and still not taken
        // goes now: its owner may not be taking (a thread that only makes
        // and destroys windows), and every later destroy would walk it
        // again. One thrown away here stays, marked, until it is taken or
        // the next call finds it.
        DropThrownAwayHanded(q);
        for (NotifyNode* node = q->notifyHead; node;) {
            NotifyNode* next = node->next;
            if (node->msg.hwnd == HWND_INVALID) {
                UnlinkNotifyNode(q, node);
                FreeNotifyNode(node);
            } else if (belongs(node->msg.hwnd)) {
                node->msg.hwnd = HWND_INVALID;
                count++;
            }
            node = next;
        }
        SyncMessageRecord** link = &q->syncHead;
        SyncMessageRecord* last = nullptr;
        while (SyncMessageRecord* sync = *link) {
            if (!belongs(sync->msg.hwnd)) {
                last = sync;
                link = &sync->next;
                continue;
            }
            *link = sync->next;  // read before the sender wakes and its record dies
            sync->msg.hwnd = HWND_INVALID;
            AnswerSyncRecord(sync, -2);
            count++;
        }
        q->syncTail = last;
        for (int i = q->readIndex; i != q->writeIndex; i = RingNext(q, i)) {
            if (belongs(q->ring[i].hwnd)) {
                q->ring[i].hwnd = HWND_INVALID;
                count++;
            }
        }
    }
    // The timer mutex comes before the registries and a queue's lock, so the
    // pending timer bits are cleared in a second pass.
    registries.Release();
    ClearTimerBitsOfMainWindow(q, mainWindow);
    return count;
}
