// A readers-writer lock for registries that are read on every message and
// changed rarely. Each reading thread marks a flag of its own (no cache line
// is shared between threads that only read); a writer raises a common flag
// and waits until every reader has left. Reads nest; a thread must not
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

// The reader's half: a full fence unless writers fence for the readers.
inline void ReaderFence() {
    if (WriterFencesReaders()) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
    } else {
#if !defined(__SANITIZE_THREAD__)
        std::atomic_thread_fence(std::memory_order_seq_cst);
#endif
    }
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
    // Inline: a nested read is a counter step, the first one a flag and a look.
    static void ReadLock() {
        Slot* s = mine_;
        if (s && s->depth > 0) {
            s->depth++;
            return;
        }
        FirstRead();
    }

    static void ReadUnlock() {
        Slot* s = mine_;  // set by the read that this ends
        if (--s->depth == 0) s->reading.store(false, std::memory_order_release);
    }

    static void WriteLock() {
        pthread_mutex_lock(&writeLock_);
        writing_.store(true);
        reader_slots_detail::WriterFence();
        pthread_mutex_lock(&slotsLock_);
        for (Slot* s : Slots()) {
            while (s->reading.load()) sched_yield();
        }
        pthread_mutex_unlock(&slotsLock_);
    }

    static void WriteUnlock() {
        writing_.store(false);
        pthread_mutex_unlock(&writeLock_);
    }

private:
    __attribute__((noinline)) static void FirstRead() {
        Slot& s = MySlot();
        if (s.depth++ > 0) return;
        for (;;) {
#if defined(__SANITIZE_THREAD__)
            s.reading.store(true);
#else
            s.reading.store(true, std::memory_order_relaxed);
            reader_slots_detail::ReaderFence();
#endif
            if (!writing_.load()) return;
            // A writer is in or waiting: step aside until it is done.
            s.reading.store(false);
            pthread_mutex_lock(&writeLock_);
            pthread_mutex_unlock(&writeLock_);
        }
    }

    struct alignas(64) Slot {
        std::atomic<bool> reading{false};
        int depth = 0;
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

// Holds the registries' read lock for a scope (or until Release).
class GuiRegistryRead {
public:
    GuiRegistryRead() { GuiRegistryLock::ReadLock(); }
    ~GuiRegistryRead() { Release(); }
    GuiRegistryRead(const GuiRegistryRead&) = delete;
    GuiRegistryRead& operator=(const GuiRegistryRead&) = delete;
    void Release() {
        if (held_) GuiRegistryLock::ReadUnlock();
        held_ = false;
    }

private:
    bool held_ = true;
};
