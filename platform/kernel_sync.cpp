// kernel32 over POSIX threads: threads and events as waitable handles,
// waits with time-outs, sleeping and the local time.
#include "platform_internal.h"

#include "crt_time.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <unordered_map>

namespace platform {
namespace {

// Keeps threads and events as reference-counted objects, whose own address is the handle, and lets
// callers block until some of them are signalled. A handle counts as open while it is in
// g_handles, and a lookup there comes before the object is used. SetEvent and the end of a thread
// both go through Signal, which marks the object and wakes the waits registered on it; each wait
// then checks for itself whether it is satisfied. One mutex covers the table and the objects, so
// checking several objects and consuming their signals is a single step. Sleep and GetLocalTime
// stand apart and use none of this state.
enum class KernelKind { Event, Thread };

// One per blocked wait, on the waiting thread's stack. Its own condition variable lets a single
// wait be registered on several objects and be woken by whichever is signalled first.
struct Waiter {
    std::condition_variable cv;
};

// A waitable object. Everything in it is guarded by g_kernelMutex; it lives
// while its handle is open, its thread runs, or a wait holds it.
struct KernelObject {
    explicit KernelObject(KernelKind k) : kind(k) {}
    KernelKind kind;
    bool signalled = false;
    bool manualReset = true;
    // The first reference belongs to the open handle; a running thread and each blocked wait add
    // their own.
    int refs = 1;
    // Not owned. A wait removes its entries under the mutex before it returns, so Signal never
    // meets a pointer to a dead stack frame.
    std::vector<Waiter*> waiters;
    // Threads only.
    pthread_t thread{};
    LPTHREAD_START_ROUTINE start = nullptr;
    void* param = nullptr;
    DWORD exitCode = 0;
    bool handleClosed = false;
};

std::mutex g_kernelMutex;
// Open handles. Never destroyed: detached threads may outlive static
// destruction at exit.
auto& g_handles = *new std::unordered_map<HANDLE, KernelObject*>;
// Starts at 1, so the first thread does not get the id 0.
std::atomic<DWORD> g_nextThreadId{1};

// The caller holds g_kernelMutex. The handle is compared, not dereferenced, so one that is unknown
// or already closed gives null.
KernelObject* FindHandle(HANDLE h) {
    auto it = g_handles.find(h);
    return it == g_handles.end() ? nullptr : it->second;
}

// The caller holds g_kernelMutex and must not touch the object afterwards, as this may have been
// the last reference.
void Release(KernelObject* o) {
    if (--o->refs == 0) delete o;
}

// Wakes every registered wait, even for an auto-reset event: the first to get the mutex back takes
// the signal, and the others find it gone and wait on. The flag stays set when nobody waits, so a
// later wait succeeds at once, but two signals before a wait count as one.
void Signal(KernelObject* o) {
    o->signalled = true;
    for (Waiter* w : o->waiters) w->cv.notify_one();
}

void* ThreadMain(void* arg) {
    auto* o = static_cast<KernelObject*>(arg);
    // Runs without the mutex, since the thread's own code may create, signal or wait on objects.
    DWORD code = o->start(o->param);
    std::lock_guard<std::mutex> lock(g_kernelMutex);
    o->exitCode = code;
    // Must come before Release, which may delete the object if the handle was closed meanwhile.
    Signal(o);
    Release(o);
    return nullptr;
}

}  // namespace
}  // namespace platform

using namespace platform;

HANDLE CreateThread(void* attributes, size_t stackSize, LPTHREAD_START_ROUTINE start,
                    void* param, DWORD flags, DWORD* threadId) {
    if (!start) return nullptr;
    auto* o = new KernelObject(KernelKind::Thread);
    o->start = start;
    o->param = param;
    o->refs = 2;  // the handle and the running thread
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // A size of 0 keeps the pthread default, and a small one is raised: 4096 becomes 65536.
    if (stackSize) pthread_attr_setstacksize(&attr, std::max<size_t>(stackSize, 65536));
    // Held across the creation, so that a thread that ends at once cannot signal and release its
    // object before the handle is in the table.
    std::lock_guard<std::mutex> lock(g_kernelMutex);
    int rc = pthread_create(&o->thread, &attr, ThreadMain, o);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        // No thread started and the handle was not yet stored, so neither reference has a holder
        // and the object is deleted directly.
        delete o;
        return nullptr;
    }
    if (threadId) *threadId = g_nextThreadId++;
    g_handles[o] = o;
    return o;
}

void Sleep(DWORD milliseconds) {
    // INFINITE is the largest DWORD and would otherwise be a sleep of about 49.7 days; here the
    // call never returns.
    if (milliseconds == INFINITE) {
        for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

HANDLE CreateEventW(void* attributes, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    auto* o = new KernelObject(KernelKind::Event);
    o->manualReset = manualReset != FALSE;
    o->signalled = initialState != FALSE;
    std::lock_guard<std::mutex> lock(g_kernelMutex);
    g_handles[o] = o;
    return o;
}

BOOL SetEvent(HANDLE event) {
    std::lock_guard<std::mutex> lock(g_kernelMutex);
    KernelObject* o = FindHandle(event);
    if (!o || o->kind != KernelKind::Event) return FALSE;
    Signal(o);
    return TRUE;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                             DWORD milliseconds) {
    if (count == 0 || count > 64 || !handles) return WAIT_FAILED;
    std::unique_lock<std::mutex> lock(g_kernelMutex);
    // Handles are resolved once, up front. A bad one fails the whole wait before anything is
    // registered, so there is nothing to undo.
    std::vector<KernelObject*> objects(count);
    for (DWORD i = 0; i < count; ++i)
        if (!(objects[i] = FindHandle(handles[i]))) return WAIT_FAILED;
    // An auto-reset event is consumed by the wait it satisfies.
    auto take = [](KernelObject* o) {
        if (o->kind == KernelKind::Event && !o->manualReset) o->signalled = false;
    };
    // Tests the wait's condition and consumes signals only if it holds. Waiting for all, nothing
    // is taken until every object is signalled; waiting for one, the lowest index wins and the
    // rest keep their signals: with the second and third of three set, the result is WAIT_OBJECT_0
    // + 1.
    auto ready = [&]() -> DWORD {
        if (waitAll) {
            for (KernelObject* o : objects)
                if (!o->signalled) return WAIT_TIMEOUT;
            for (KernelObject* o : objects) take(o);
            return WAIT_OBJECT_0;
        }
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->signalled) {
                take(objects[i]);
                return WAIT_OBJECT_0 + i;
            }
        }
        return WAIT_TIMEOUT;
    };
    DWORD result = ready();
    if (result != WAIT_TIMEOUT || milliseconds == 0) return result;

    Waiter waiter;
    // The reference keeps an object alive if its handle is closed during the wait. A handle listed
    // twice is registered and counted twice, and the loop at the end undoes one of each per entry.
    for (KernelObject* o : objects) {
        ++o->refs;
        o->waiters.push_back(&waiter);
    }
    // A fixed point on the steady clock, so neither early wake-ups nor a change of the wall clock
    // stretch the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (milliseconds == INFINITE) {
            waiter.cv.wait(lock);
        } else if (waiter.cv.wait_until(lock, deadline) == std::cv_status::timeout) {
            // A signal may arrive between the time-out and getting the mutex back, so the objects
            // are asked once more.
            result = ready();
            break;
        }
        if ((result = ready()) != WAIT_TIMEOUT) break;
    }
    for (KernelObject* o : objects) {
        o->waiters.erase(std::find(o->waiters.begin(), o->waiters.end(), &waiter));
        Release(o);
    }
    return result;
}

BOOL CloseHandle(HANDLE handle) {
    std::unique_lock<std::mutex> lock(g_kernelMutex);
    KernelObject* o = FindHandle(handle);
    if (!o) return FALSE;
    g_handles.erase(handle);
    if (o->kind == KernelKind::Thread) {
        // A finished thread is joined; a running one is left to finish on
        // its own, as closing a thread handle does not stop the thread.
        pthread_t thread = o->thread;
        // Copied out with the thread id because Release may delete the object.
        bool finished = o->signalled;
        Release(o);
        // Joining can block until the thread has fully exited, so it is done without the mutex.
        lock.unlock();
        if (finished)
            pthread_join(thread, nullptr);
        else
            pthread_detach(thread);
        return TRUE;
    }
    Release(o);
    return TRUE;
}

void GetLocalTime(SYSTEMTIME* time) {
    if (!time) return;
    const timespec now = WallClockNow();
    tm local;
    localtime_r(&now.tv_sec, &local);
    // tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3 (March).
    time->wYear = WORD(local.tm_year + 1900);
    time->wMonth = WORD(local.tm_mon + 1);
    time->wDayOfWeek = WORD(local.tm_wday);
    time->wDay = WORD(local.tm_mday);
    time->wHour = WORD(local.tm_hour);
    time->wMinute = WORD(local.tm_min);
    time->wSecond = WORD(local.tm_sec);
    time->wMilliseconds = WORD(now.tv_nsec / 1000000);
}
