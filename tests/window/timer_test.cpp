// Timers driven tick by tick through the desktop, and the tick count.
#include "timer.h"

#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

#include "window_test_helper.h"

namespace {

LRESULT NullProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Time goes on only when a test moves it: one tick at a time.
std::atomic<uint64_t> g_Tick{0};
uint64_t FakeTick() { return g_Tick.load(); }

class TimerTest : public WindowSystemTest {
protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        g_Tick = 1000;
        SetTimerTickSource(FakeTick);
    }
    void TearDown() override {
        SetTimerTickSource(nullptr);
        WindowSystemTest::TearDown();
    }
    // The slot pass one tick later; the next tick with work.
    uint64_t Pass() { return TimerSlotPass(++g_Tick); }
};

struct Fired {
    HWND hwnd;
    WPARAM id;
    bool operator==(const Fired& o) const { return hwnd == o.hwnd && id == o.id; }
};

// Takes every MSG_TIMER waiting for the calling thread.
std::vector<Fired> TakeTimers(HWND anyWindowOfThread) {
    std::vector<Fired> fired;
    MessageRecord msg;
    while (mg_PeekMessage(&msg, anyWindowOfThread, MSG_TIMER, MSG_TIMER, PM_REMOVE)) {
        fired.push_back({msg.hwnd, msg.wParam});
    }
    return fired;
}

TEST_F(TimerTest, IntervalFiveFiresEveryFifthTick) {
    HWND w = NewMainWindow(NullProc);
    ASSERT_EQ(mg_SetTimer(w, 9, 5), 1);
    std::vector<int> firedAt;
    for (int tick = 1; tick <= 10; tick++) {
        Pass();
        for (const Fired& f : TakeTimers(w)) {
            EXPECT_EQ(f, (Fired{w, 9}));
            firedAt.push_back(tick);
        }
    }
    EXPECT_EQ(firedAt, (std::vector<int>{5, 10}));  // twice per second of 100 ms ticks
    FreeMainWindow(w);
}

TEST_F(TimerTest, TimerThreadWakesAWaitingWindowThread) {
    SetTimerTickSource(nullptr);  // the thread sleeps by the clock
    ASSERT_EQ(StartDesktopThread(), 1);
    ASSERT_EQ(StartTimerThread(), 1);
    Signal ready;
    std::atomic<HWND> window{0};
    std::atomic<WPARAM> id{0};
    std::thread owner([&] {
        HWND w = NewMainWindow(NullProc);
        ASSERT_EQ(mg_SetTimer(w, 3, 1), 1);
        window = w;
        ready.Post();
        MessageRecord msg;
        while (mg_GetMessage(&msg, w) && msg.message != MSG_TIMER) {
        }
        id = msg.wParam;
        FreeMainWindow(w);
    });
    ready.Wait();
    owner.join();
    EXPECT_EQ(id.load(), 3u);
    EXPECT_GT(mg_GetTickCount(), 0u);
    StopTimerThread();
    StopDesktopThread();
}

TEST_F(TimerTest, SlotsFillReuseAndRefuse) {
    HWND w = NewMainWindow(NullProc);
    EXPECT_EQ(mg_SetTimer(__mg_hwnd_desktop, 1, 1), 0);
    EXPECT_EQ(mg_SetTimer(0, 1, 1), 0);
    EXPECT_EQ(mg_SetTimer(HWND_INVALID, 1, 1), 0);
    for (int id = 1; id <= MAX_TIMERS; id++) ASSERT_EQ(mg_SetTimer(w, id, 10), 1);
    EXPECT_EQ(HaveFreeTimer(), 0);
    EXPECT_EQ(mg_SetTimer(w, 33, 10), 0);
    EXPECT_EQ(mg_KillTimer(w, 5), 1);
    EXPECT_EQ(mg_KillTimer(w, 5), 0);
    EXPECT_EQ(HaveFreeTimer(), 1);
    EXPECT_EQ(mg_SetTimer(w, 33, 10), 1);
    HWND slotWin;
    int slotId;
    GetTimerSlot(4, &slotWin, &slotId);
    EXPECT_EQ(slotWin, w);
    EXPECT_EQ(slotId, 33);
    EXPECT_EQ(mg_SetTimer(w, 33, 10), 0);  // the id is in use
    EXPECT_EQ(IsTimerInstalled(w, 33), 1);
    EXPECT_EQ(mg_KillTimer(w, 0), 1);  // every timer of the window
    EXPECT_EQ(mg_KillTimer(w, 0), 0);
    EXPECT_EQ(IsTimerInstalled(w, 33), 0);
    FreeMainWindow(w);
}

TEST_F(TimerTest, LowerSlotsComeFirstAndExpiriesMerge) {
    HWND w = NewMainWindow(NullProc);
    HWND other = NewMainWindow(NullProc);
    for (int i = 0; i <= 20; i++) {
        bool mine = i == 3 || i == 20;
        ASSERT_EQ(mg_SetTimer(mine ? w : other, 100 + i, mine ? 1 : 1000), 1);
    }
    Pass();
    Pass();  // expires again before delivery: still one message each
    EXPECT_EQ(TakeTimers(w), (std::vector<Fired>{{w, 103}, {w, 120}}));
    FreeMainWindow(other);
    FreeMainWindow(w);
}

TEST_F(TimerTest, ResetAndKillForgetPendingExpiries) {
    HWND w = NewMainWindow(NullProc);
    ASSERT_EQ(mg_SetTimer(w, 1, 2), 1);
    ASSERT_EQ(mg_SetTimer(w, 2, 0), 1);  // interval 0: every tick
    Pass();
    Pass();
    EXPECT_EQ(ResetTimer(w, 1, 3), 1);
    EXPECT_EQ(ResetTimer(w, 9, 3), 0);
    EXPECT_EQ(mg_KillTimer(w, 2), 1);
    EXPECT_TRUE(TakeTimers(w).empty());
    Pass();
    Pass();
    EXPECT_TRUE(TakeTimers(w).empty());
    Pass();
    EXPECT_EQ(TakeTimers(w), (std::vector<Fired>{{w, 1}}));
    FreeMainWindow(w);
}

TEST_F(TimerTest, InvalidWindowKeepsCountingWithoutExpiring) {
    HWND w = NewMainWindow(NullProc);
    ASSERT_EQ(mg_SetTimer(w, 1, 2), 1);
    WinRecord(w)->marker = 0;
    Pass();
    uint64_t next = Pass();
    EXPECT_EQ(next, g_Tick + 1);  // due, so looked at again on the next tick
    Pass();
    WinRecord(w)->marker = WINDOW_MARKER;
    EXPECT_TRUE(TakeTimers(w).empty());
    next = Pass();
    EXPECT_EQ(next, g_Tick + 2);  // expires as soon as the window is valid, then every 2 ticks
    EXPECT_EQ(TakeTimers(w).size(), 1u);
    FreeMainWindow(w);
}

// Held timers (an input script taking a picture): an expiry waits in its
// window's queue and is not taken; let go, it comes, and a thread that went
// to wait meanwhile is woken for it.
TEST_F(TimerTest, HeldTimersWaitInTheQueueAndComeWhenLetGo) {
    HWND w = NewMainWindow(NullProc);
    ASSERT_EQ(mg_SetTimer(w, 4, 1), 1);
    HoldWindowTimers(true);
    Pass();
    EXPECT_TRUE(TakeTimers(w).empty());
    HoldWindowTimers(false);
    EXPECT_EQ(TakeTimers(w), (std::vector<Fired>{{w, 4}}));
    FreeMainWindow(w);

    Signal ready;
    std::atomic<WPARAM> id{0};
    HoldWindowTimers(true);
    std::thread owner([&] {
        HWND mine = NewMainWindow(NullProc);
        EXPECT_EQ(mg_SetTimer(mine, 3, 1), 1);
        ready.Post();
        MessageRecord msg;
        while (mg_GetMessage(&msg, mine) && msg.message != MSG_TIMER) {
        }
        id = msg.wParam;
        FreeMainWindow(mine);
    });
    ready.Wait();
    Pass();  // expires into the queue of a thread that waits
    HoldWindowTimers(false);
    owner.join();
    EXPECT_EQ(id.load(), 3u);
    EXPECT_FALSE(WindowTimersHeld());
}

TEST_F(TimerTest, TickCountAdvancesByTenAndWraps) {
    EXPECT_EQ(TickCountAt(0), 0u);
    EXPECT_EQ(TickCountAt(1), 10u);
    EXPECT_EQ(TickCountAt(999999), 9999990u);
    EXPECT_EQ(TickCountAt(1000000), 10000000u);
    EXPECT_EQ(TickCountAt(1000001), 0u);
    EXPECT_EQ(TickCountAt(1000002), 10u);
    g_Tick = 1000000;
    EXPECT_EQ(mg_GetTickCount(), 10000000u);
}

TEST_F(TimerTest, PassAsksForTheNextTickWithWork) {
    HWND w = NewMainWindow(NullProc);
    EXPECT_EQ(TimerSlotPass(g_Tick), kNoTimerTick);  // no timer: nothing to wake for
    ASSERT_EQ(mg_SetTimer(w, 1, 10), 1);
    ASSERT_EQ(mg_SetTimer(w, 2, 4), 1);
    EXPECT_EQ(TimerSlotPass(g_Tick), g_Tick + 4);
    g_Tick += 4;
    EXPECT_EQ(TimerSlotPass(g_Tick), g_Tick + 4);  // 2 expired and is due again in 4
    EXPECT_EQ(TakeTimers(w), (std::vector<Fired>{{w, 2}}));
    // The desktop was busy for 25 ticks (to 1029): each timer expires once
    // and keeps its phase (1 at 1030, 2 at 1032).
    g_Tick += 25;
    EXPECT_EQ(TimerSlotPass(g_Tick), 1030u);
    EXPECT_EQ(TakeTimers(w), (std::vector<Fired>{{w, 1}, {w, 2}}));
    EXPECT_EQ(mg_KillTimer(w, 1), 1);
    EXPECT_EQ(TimerSlotPass(g_Tick), 1032u);
    FreeMainWindow(w);
}

}  // namespace
