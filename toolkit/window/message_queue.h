// Message queues, thread records and the thread-to-queue map, shared inside
// toolkit/window (and by the threads of the dialogs area that own queues).
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <cstdint>

#include "message.h"

// MessageQueue state bits.
#define QS_QUIT 0x80000000u
#define QS_POSTMSG 0x40000000u
#define QS_SYNCMSG 0x20000000u
#define QS_NOTIFYMSG 0x10000000u
#define QS_PAINT 0x02000000u

#define DEF_MSGQUEUE_LEN 64

struct NotifyNode {
    MessageRecord msg;
    NotifyNode* next;
    NotifyNode* prev;
    NotifyNode* nextHanded;  // an erase or frame paint handed over: the next one
};

// Lives on the sender's stack while it waits on done. The answer is
// posted to done once, after answered is set; the sender takes that post
// (and every other) before the record goes, so no post reaches a
// semaphore that is gone.
struct SyncMessageRecord {
    MessageRecord msg;
    LRESULT result;  // -2 until answered
    sem_t done;      // also posted to have a waiting sender take a send to its own thread
    SyncMessageRecord* next;
    struct MessageQueue* from;   // the sender's queue, or null
    std::atomic<bool> answered;  // set with the result
    int32_t servePosts;          // those other posts, counted under the sender's queue lock
};

// A thread that expects another running thread to act at once (the owner
// of a queue that has just answered a send, expecting the next; a sender
// whose target is awake, expecting the answer) looks for it a moment
// before it sleeps: a sleep and a wake-up cost the pair two system calls and
// a switch each way, far longer than the other thread takes. The moment is a
// few microseconds, and is given only where another processor can run the
// other thread meanwhile. True when done() came true within it.
bool SpinningHelps(void);
constexpr uint64_t kSpinCycles = 10000;  // time-stamp counts: ~5 us at 2 GHz
template <class Done>
bool SpinBriefly(Done done) {
    if (!SpinningHelps()) return false;
    const uint64_t end = __builtin_ia32_rdtsc() + kSpinCycles;
    do {
        for (int i = 0; i < 8; i++) __builtin_ia32_pause();
        if (done()) return true;
    } while (__builtin_ia32_rdtsc() < end);
    return false;
}

// Hands the result to the waiting sender; the record may be gone on return.
inline void AnswerSyncRecord(SyncMessageRecord* sync, LRESULT result) {
    sync->result = result;
    sync->answered.store(true, std::memory_order_release);
    sem_post(&sync->done);
}

// A queue's lock: held for a few instructions by posters and the owner
// alike, on every post and take. Free, it is taken inline with one atomic
// step and let go with a plain store; a thread that finds it taken spins a
// little, then sleeps on its word. A plain record, so that a queue stays one.
//
// Letting go with a plain store saves the second locked instruction of
// every hold, but the store may then be seen after the look at the count
// of sleepers that follows it, so a sleeper could be missed. Where the
// kernel can run a full fence in every thread of the process (membarrier),
// a thread about to sleep counts itself and has that fence run: every
// holder then either has its store seen by the sleeper's last look at the
// word, or sees the count and wakes it. Elsewhere the store is a full one.
// The counts are kept apart from the queues, in memory that stays: once
// the lock is let go, its queue may be destroyed before the look.
namespace queue_lock_detail {
struct alignas(64) SleeperCount {
    int count;  // threads asleep, or about to sleep, on the words that share it
};
constexpr int kSleeperCounts = 64;
extern SleeperCount g_Sleepers[kSleeperCounts];
inline int* SleepersOf(const int* word) {
    return &g_Sleepers[(reinterpret_cast<uintptr_t>(word) >> 6) % kSleeperCounts].count;
}
void WakeOne(int* word);  // the word may be gone: its address is only passed on
}  // namespace queue_lock_detail

struct QueueMutex {
    int word;    // 0 free, 1 held
    bool fenced;  // sleepers fence the other threads (set with the queue)

    void Lock() {
        int free = 0;
        if (__builtin_expect(
                !__atomic_compare_exchange_n(&word, &free, 1, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED), 0))
            LockContended();
    }
    void Unlock() {
        int* const self = &word;
        int* const sleepers = queue_lock_detail::SleepersOf(self);
        int waiting;
        if (__builtin_expect(fenced, 1)) {
            __atomic_store_n(self, 0, __ATOMIC_RELEASE);
            __atomic_signal_fence(__ATOMIC_SEQ_CST);
            waiting = __atomic_load_n(sleepers, __ATOMIC_RELAXED);
        } else {
            __atomic_store_n(self, 0, __ATOMIC_SEQ_CST);
            waiting = __atomic_load_n(sleepers, __ATOMIC_SEQ_CST);
        }
        if (__builtin_expect(waiting != 0, 0)) queue_lock_detail::WakeOne(self);
    }

private:
    void LockContended();
};

struct MessageQueue {
    uint32_t state;
    QueueMutex lock;  // guards every field
    sem_t wakeup;          // posted when something arrives for a waiting owner
    NotifyNode* notifyHead;
    NotifyNode* notifyTail;
    // Of the notifications, the erases and frame paints handed over by
    // other threads, in their order (TakeHandedOverPaint): a sender looks
    // for them after every cross-thread send, and walking the other
    // notifications each time (hundreds while a sheet is built inside a
    // dispatch) made building a page of many controls quadratic.
    NotifyNode* handedHead;
    NotifyNode* handedTail;
    SyncMessageRecord* syncHead;
    SyncMessageRecord* syncTail;
    MessageRecord* ring;
    int32_t ringSize;
    int32_t readIndex;
    int32_t writeIndex;  // equal to readIndex: empty
    uint32_t timerMask;  // bit i: timer slot i expired for a window of this thread
    uint32_t quitCount;
    // Set by the owner, in the same hold of the lock in which it found
    // nothing to take, as it goes to wait on wakeup; cleared by the first
    // poster that sees it (which then posts wakeup) or by the owner as it
    // looks again. A post that finds it clear needs no wake-up: the owner
    // has yet to look at the queue again and will find the post there.
    bool ownerAsleep;
    // Owner only: it has taken a send since it last waited, and looks for
    // the sender's next message a moment before it sleeps (SpinBriefly).
    bool spinBeforeWait;
    // While the owner waits in a send of its own: that send, and the queue
    // it went to. A send from that queue's thread wakes the owner, which
    // takes it: each thread would otherwise wait for the other for ever.
    SyncMessageRecord* waiting;
    MessageQueue* waitingOn;
    // Posters waiting for room in the full ring (WaitQueueRoom) set
    // roomWanted and sleep on roomFreed (a count read under the lock, moved
    // on by every wake-up); the take that empties the ring wakes them and
    // sets roomGiven, which the owner clears as it lets them run before it
    // waits. DestroyMessageQueue sets dying and waits on the same word until
    // every one of the roomWaiters has left.
    uint32_t roomFreed;
    int32_t roomSleepers;  // of them, those asleep on roomFreed (atomic)
    int32_t roomWaiters;
    bool roomWanted;
    bool roomGiven;
    bool dying;
    // kQueueUncounted until its thread's record makes it kQueueBusy; then
    // kQueueWaiting while the owner waits for a message. Read and changed
    // atomically (__atomic builtins): the count of busy GUI threads follows
    // it, so that the refresh knows when every message's drawing is done.
    int32_t busy;
};

enum : int32_t { kQueueUncounted = 0, kQueueBusy = 1, kQueueWaiting = 2 };

struct GuiThreadRecord {
    MessageQueue* queue;
    pthread_t threadId;
    HWND firstMainWindow;
};

struct ThreadQueueNode {
    uintptr_t key;  // the pthread id as a number
    GuiThreadRecord* value;
    ThreadQueueNode* next;
};

#define THREAD_MAP_USE_LOCK 0x01u
#define THREAD_MAP_OWN_BUCKETS 0x02u
#define THREAD_MAP_BUCKETS 64

struct ThreadQueueMap {
    uint32_t flags;
    ThreadQueueNode** buckets;
    int32_t bucketCount;
    int32_t entryCount;
    uintptr_t (*hash)(uintptr_t key);            // the identity
    int (*compare)(uintptr_t a, uintptr_t b);    // none: keys compare as numbers
    pthread_mutex_t lock;
};

extern ThreadQueueMap* g_ThreadQueueMap;
// Set when the desktop thread starts, before any other GUI thread runs;
// g_DesktopThread is published last, so a reader that sees it sees the id.
extern pthread_t g_DesktopThreadId;
extern std::atomic<GuiThreadRecord*> g_DesktopThread;
extern std::atomic<MessageQueue*> g_DesktopQueue;  // target of all input events
// True when the desktop thread waits for a message: it stands in no child
// list and uses no control meanwhile, and what was unlinked before this
// look is out of its reach once it wakes. False while it handles one (or
// when no desktop runs).
bool DesktopIsWaiting(void);

// 1, or 0 when the ring cannot be had.
int InitMessageQueue(MessageQueue* queue);
// Releases every sender still waiting in a synchronous send with -1; later
// posts and sends to the queue fail at once.
void DestroyMessageQueue(MessageQueue* queue);
// 1 posted, 0 the ring is full or the queue is gone.
int PostToQueue(MessageQueue* queue, const MessageRecord* msg);
// Wakes the owner unless it is the calling thread (hwnd is the target window).
void WakeQueueOwner(MessageQueue* queue, HWND hwnd);
// Waits until the ring of queue has room for one more post (true), or the
// queue is gone (false); for a poster that would rather wait than drop. It
// waits on the queue itself, woken once the owner has emptied the ring
// (room for a run of posts) or goes to wait, or after a moment at most
// when the owner stops taking short of that. The caller holds no queue lock.
bool WaitQueueRoom(MessageQueue* queue);

// Keeps a queue from being destroyed while it is used and takes its lock:
// a read of the registries (reader_slots.h), the queue's registration looked
// up under it, then the queue's lock. Every access to a queue from outside
// message_queue.cpp goes through one (which does the same steps inline, one
// read for a window's check and its queue's): a queue that
// DestroyMessageQueue has taken down is seen as gone (alive() false) instead
// of being touched.
class QueueAccess {
public:
    explicit QueueAccess(MessageQueue* queue);
    ~QueueAccess();
    QueueAccess(const QueueAccess&) = delete;
    QueueAccess& operator=(const QueueAccess&) = delete;
    bool alive() const { return alive_; }
    void Lock();
    void Unlock();  // the queue's lock only; the queue stays alive
    void Release();  // everything; the queue may be destroyed from here on
    // The registries only, keeping the queue's lock; for a caller that keeps
    // the queue from being destroyed by other means.
    void ReleaseRegistries();

private:
    MessageQueue* queue_;
    bool held_ = false;
    bool alive_ = false;
    bool locked_ = false;
};

MessageQueue* GetWindowQueue(HWND hwnd);
bool IsWindowOfCallingThread(HWND hwnd);

ThreadQueueMap* CreateThreadQueueMap(void);
void DestroyThreadQueueMap(ThreadQueueMap* map);
GuiThreadRecord* GetGuiThreadRecord(pthread_t thread);
int AddGuiThreadRecord(pthread_t thread, GuiThreadRecord* record);
// The calling thread's record: the desktop's, or the map's; null when none.
GuiThreadRecord* GetCallingThreadRecord(void);
// A cleared record with the calling thread's id and a new queue, registered in
// the map; null when memory or the queue fails.
GuiThreadRecord* CreateGuiThreadRecord(void);
void FreeGuiThreadRecord(GuiThreadRecord* record);

// Takes the first erase or frame paint that another thread handed to the
// queue's windows (PaintProcOnOwner), leaving every other notification in
// its place; false when there is none. The queue's own thread calls it.
bool TakeHandedOverPaint(MessageQueue* queue, MessageRecord* msg);
// How many erases and frame paints wait handed over in the queue now.
int HandedOverPaintCount(MessageQueue* queue);

// The notification-node heap, set up by the thread start-up.
void InitNotifyNodeHeap(void);
void DestroyNotifyNodeHeap(void);
