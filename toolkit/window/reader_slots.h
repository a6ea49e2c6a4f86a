// A readers-writer lock for registries that are read on every message and
// changed rarely. Each reading thread marks a flag of its own (no cache line
// is shared between threads that only read); a writer raises a common flag
// and waits until every reader has left. Reads nest; a thread must not
// write while it reads, nor wait for another thread while it reads. One lock
// per Tag type.
#pragma once

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <vector>

template <class Tag>
class SlottedLock {
public:
    static void ReadLock() {
        Slot& s = MySlot();
        if (s.depth++ > 0) return;
        for (;;) {
            s.reading.store(true);
            if (!writing_.load()) return;
            // A writer is in or waiting: step aside until it is done.
            s.reading.store(false);
            pthread_mutex_lock(&writeLock_);
            pthread_mutex_unlock(&writeLock_);
        }
    }

    static void ReadUnlock() {
        Slot& s = MySlot();
        if (--s.depth == 0) s.reading.store(false, std::memory_order_release);
    }

    static void WriteLock() {
        pthread_mutex_lock(&writeLock_);
        writing_.store(true);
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
