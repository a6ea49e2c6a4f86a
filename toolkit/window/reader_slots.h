// A readers-writer lock for registries that are read on every message and
// changed rarely. Each reading thread marks a flag of its own, its depth of
// nested reads (no cache line is shared between threads that only read); a
// writer raises a common flag and waits until every reader has left. Reads nest; a thread must not
// write while it reads, nor wait for another thread while it reads. One lock
// per Tag type.
//
// A reader's mark must be seen by a writer that raises its flag at the same
// moment (and the other way round), which takes a full fence on each side.
// Where the kernel can run that fence in every thread of the process on the
// writer's behalf (membarrier), readers pay only a compiler barrier and the
// rare writer pays for both.
#pragma once

#include <linux/membarrier.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace reader_slots_detail {

// True once the process may use the expedited private membarrier; asked
// once. Under ThreadSanitizer readers keep their own fence, which the
// sanitizer understands.
inline bool WriterFencesReaders() {
#if defined(__SANITIZE_THREAD__)
    return false;
#else
    static const bool registered = [] {
        long commands = syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
        if (commands < 0 || !(commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED)) return false;
        return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
    }();
    return registered;
#endif
}

// The reader's half of the outermost read: its depth goes from 0 to 1, then
// a full fence unless writers fence for the readers (the reader's kept
// WriterFencesReaders()).
inline void EnterRead(std::atomic<int>& depth, bool writerFences) {
#if defined(__SANITIZE_THREAD__)
    (void)writerFences;
    depth.store(1);
#else
    depth.store(1, std::memory_order_relaxed);
    if (writerFences) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
    } else {
        std::atomic_thread_fence(std::memory_order_seq_cst);
    }
#endif
}

// The writer's half: every running thread of the process passes a full
// fence before this returns.
inline void WriterFence() {
    if (!WriterFencesReaders()) return;  // the seq_cst store before it fenced this side
    if (syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0) {
        // Registered above, so this cannot fail; readers would go unfenced.
        std::perror("membarrier");
        std::abort();
    }
}

}  // namespace reader_slots_detail

template <class Tag>
class SlottedLock {
public:
    // Inline: a nested read is a counter step, the first one the counter,
    // the reader's fence (a compiler barrier where writers fence) and a look.
    static void ReadLock() {
        Slot* s = mine_;
        if (__builtin_expect(s == nullptr, 0)) {
            FirstRead();
            return;
        }
        const int depth = s->depth.load(std::memory_order_relaxed);  // only this thread writes it
        if (depth > 0) {
            s->depth.store(depth + 1, std::memory_order_relaxed);
            return;
        }
        Enter(s);
    }

    static void ReadUnlock() {
        Slot* s = mine_;  // set by the read that this ends
        s->depth.store(s->depth.load(std::memory_order_relaxed) - 1, std::memory_order_release);
    }

    static void WriteLock() {
        pthread_mutex_lock(&writeLock_);
        writing_.store(true);
        reader_slots_detail::WriterFence();
        pthread_mutex_lock(&slotsLock_);
        for (Slot* s : Slots()) {
            while (s->depth.load() != 0) sched_yield();
        }
        pthread_mutex_unlock(&slotsLock_);
    }

    static void WriteUnlock() {
        writing_.store(false);
        pthread_mutex_unlock(&writeLock_);
    }

    // The other writers kept out, the readers not: for a change that a
    // reader may meet half-way and still read right (see its caller).
    static void LockWriters() { pthread_mutex_lock(&writeLock_); }
    static void UnlockWriters() { pthread_mutex_unlock(&writeLock_); }

private:
    struct alignas(64) Slot {
        std::atomic<int> depth{0};  // nested reads; 0: not reading
        // Whether writers fence for this reader; a copy of the process-wide
        // answer in the reader's own line, so a read asks no shared guard.
        bool writerFences = reader_slots_detail::WriterFencesReaders();
        Slot() {
            pthread_mutex_lock(&slotsLock_);
            Slots().push_back(this);
            pthread_mutex_unlock(&slotsLock_);
        }
        ~Slot() {
            pthread_mutex_lock(&slotsLock_);
            auto& slots = Slots();
            slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
            pthread_mutex_unlock(&slotsLock_);
        }
    };

    // The outermost read: the depth, then a look for a writer.
    static void Enter(Slot* s) {
        reader_slots_detail::EnterRead(s->depth, s->writerFences);
        if (__builtin_expect(writing_.load(), 0)) StepAside(s);
    }

    // A writer is in or waiting: the reader steps aside until it is done.
    __attribute__((noinline)) static void StepAside(Slot* s) {
        do {
            s->depth.store(0);
            pthread_mutex_lock(&writeLock_);
            pthread_mutex_unlock(&writeLock_);
            reader_slots_detail::EnterRead(s->depth, s->writerFences);
        } while (writing_.load());
    }

    // The thread's first read ever: its slot is made and registered.
    __attribute__((noinline)) static void FirstRead() { Enter(&MySlot()); }

    static std::vector<Slot*>& Slots() {
        static auto* slots = new std::vector<Slot*>;  // outlives every thread
        return *slots;
    }

    // The slot of the calling thread, made and registered on its first read
    // and unregistered when the thread ends; the pointer to it needs no
    // thread-local set-up on every call.
    static Slot& MySlot() {
        if (Slot* s = mine_) return *s;
        static thread_local Slot slot;
        mine_ = &slot;
        return slot;
    }

    static inline pthread_mutex_t writeLock_ = PTHREAD_MUTEX_INITIALIZER;
    static inline pthread_mutex_t slotsLock_ = PTHREAD_MUTEX_INITIALIZER;
    static inline std::atomic<bool> writing_{false};
    static inline thread_local Slot* mine_ = nullptr;
};

// The window registry and the registry of live message queues are read
// together on every message: one lock for both, so that a message takes it
// once (reads nest).
struct GuiRegistryTag;
using GuiRegistryLock = SlottedLock<GuiRegistryTag>;

// Holds the registries' read lock for a scope (or until Release; Acquire
// takes it again, for a caller that let it go to wait). Pass hands the read
// on, still held, to a GuiRegistryRead(kTakeOver) in a callee; the object
// passed stays out of memory on the caller's fast path.
class GuiRegistryRead {
public:
    struct TakeOver {};
    static constexpr TakeOver kTakeOver{};

    GuiRegistryRead() { GuiRegistryLock::ReadLock(); }
    explicit GuiRegistryRead(TakeOver) {}
    void Pass() { held_ = false; }
    ~GuiRegistryRead() { Release(); }
    GuiRegistryRead(const GuiRegistryRead&) = delete;
    GuiRegistryRead& operator=(const GuiRegistryRead&) = delete;
    void Release() {
        if (held_) GuiRegistryLock::ReadUnlock();
        held_ = false;
    }
    void Acquire() {
        if (!held_) GuiRegistryLock::ReadLock();
        held_ = true;
    }

private:
    bool held_ = true;
};
