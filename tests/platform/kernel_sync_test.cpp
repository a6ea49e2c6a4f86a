/*
 * Exercises the Win32 event, thread and wait calls, plus the local clock, through their return
 * values. Most waits go through WaitForMultipleObjects, even for one handle: a zero timeout polls
 * the state, and a long finite one keeps a lost wake-up from hanging the run. A successful wait
 * consumes an auto-reset signal, so the order of the checks within a test matters.
 */
#include "win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point since) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

TEST(KernelSync, EventsResetAsCreated) {
    HANDLE autoEvent = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    HANDLE manualEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    // An auto-reset event satisfies one wait; a manual one stays set.
    EXPECT_EQ(WaitForMultipleObjects(1, &autoEvent, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(1, &autoEvent, FALSE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForMultipleObjects(1, &manualEvent, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(1, &manualEvent, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(autoEvent));
    EXPECT_TRUE(CloseHandle(manualEvent));
    EXPECT_FALSE(SetEvent(autoEvent));  // closed
    EXPECT_FALSE(SetEvent(nullptr));
}

TEST(KernelSync, WaitReportsTheFirstSetInListOrder) {
    HANDLE events[2] = {CreateEventW(nullptr, FALSE, FALSE, nullptr),
                        CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    SetEvent(events[1]);
    SetEvent(events[0]);
    // Both are set, the second one first, so index 0 shows that list position decides, not the
    // order of setting. This wait resets only events[0], which leaves events[1] for the next.
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
    SetEvent(events[0]);
    // With only events[0] set, a wait for all times out and must not consume it: the next wait for
    // all succeeds just because that signal is still there.
    EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 0), WAIT_TIMEOUT);
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 0), WAIT_OBJECT_0);
    // The successful wait for all took both signals.
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_TIMEOUT);
    HANDLE bad[2] = {events[0], reinterpret_cast<HANDLE>(0x1234)};
    EXPECT_EQ(WaitForMultipleObjects(2, bad, FALSE, 0), WAIT_FAILED);
    CloseHandle(events[0]);
    CloseHandle(events[1]);
}

TEST(KernelSync, FiniteWaitTimesOutAndWakesWhenSet) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    auto start = Clock::now();
    EXPECT_EQ(WaitForMultipleObjects(1, &event, FALSE, 50), WAIT_TIMEOUT);
    // Only the lower bound is checked, as a loaded machine may wake the thread late.
    EXPECT_GE(ElapsedMs(start), 50);

    std::thread setter([&] {
        Sleep(20);
        SetEvent(event);
    });
    EXPECT_EQ(WaitForMultipleObjects(1, &event, FALSE, 10000), WAIT_OBJECT_0);
    setter.join();
    CloseHandle(event);
}

// param points to the HANDLE variable, not to the event itself, so that variable must outlive the
// thread's read of it.
DWORD WaitThenReturn(void* param) {
    auto* gate = static_cast<HANDLE*>(param);
    WaitForMultipleObjects(1, gate, FALSE, INFINITE);
    return 42;
}

TEST(KernelSync, ThreadHandleIsSignalledWhenTheThreadEnds) {
    HANDLE gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, WaitThenReturn, &gate, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(WaitForMultipleObjects(1, &thread, FALSE, 20), WAIT_TIMEOUT);
    SetEvent(gate);
    EXPECT_EQ(WaitForMultipleObjects(1, &thread, FALSE, 10000), WAIT_OBJECT_0);
    // Stays signalled, like a finished thread.
    EXPECT_EQ(WaitForMultipleObjects(1, &thread, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));

    // Closing the handle of a running thread lets it finish on its own.
    static HANDLE gate2 = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // gate2 is static because nothing waits for this thread, which may still read the variable
    // after the test body returns.
    HANDLE running = CreateThread(nullptr, 0, WaitThenReturn, &gate2, 0, nullptr);
    EXPECT_TRUE(CloseHandle(running));
    SetEvent(gate2);
    CloseHandle(gate);
}

TEST(KernelSync, ManyWaitersOnOneAutoResetEventEachTakeOneSignal) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            if (WaitForMultipleObjects(1, &event, FALSE, 10000) == WAIT_OBJECT_0) ++woken;
        });
    // The next signal only once the last was taken: setting an event that is
    // still set (no waiter there yet) would be one signal, not two.
    const auto start = Clock::now();
    // Round i waits until woken reaches i + 1, so round 0 ends at 1. The 10 seconds are shared by
    // all four rounds.
    for (int i = 0; i < 4; ++i) {
        SetEvent(event);
        while (woken.load() <= i && ElapsedMs(start) < 10000) std::this_thread::yield();
    }
    // Joining first makes the count final and ends every use of event before it is closed.
    for (auto& t : waiters) t.join();
    EXPECT_EQ(woken.load(), 4);
    CloseHandle(event);
}

TEST(KernelSync, LocalTimeIsPlausible) {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    EXPECT_GE(t.wYear, 2024);
    EXPECT_GE(t.wMonth, 1);
    EXPECT_LE(t.wMonth, 12);
    EXPECT_LE(t.wMilliseconds, 999);
}

}  // namespace
