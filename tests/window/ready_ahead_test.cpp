// The idle driver: the read ahead after a build runs on the timer of the
// window given, tick by tick, in order (the steps owned above, then the
// noted pictures and calls), each noted piece once; the window's own
// procedure never sees the driver's timer; the driver stops once nothing is
// left, or when its window goes.
#include "ready_ahead.h"

#include <atomic>
#include <string>
#include <vector>

#include "timer.h"
#include "toolkit/window/ready_ahead_internal.h"
#include "window_test_helper.h"

namespace {

std::atomic<uint64_t> g_Tick{0};
uint64_t FakeTick() { return g_Tick.load(); }

std::vector<std::string> g_Order;
int g_TimersSeen;
LRESULT CountTimers(HWND, UINT message, WPARAM, LPARAM) {
    if (message == MSG_TIMER) g_TimersSeen++;
    return 0;
}

int g_StepWork;
bool OwnedStep(int) {
    if (g_StepWork == 0) return false;
    g_StepWork--;
    g_Order.push_back("step");
    return true;
}
void NotedCall() { g_Order.push_back("call"); }

class ReadyAheadTest : public WindowSystemTest {
protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        g_Tick = 1000;
        SetTimerTickSource(FakeTick);
        g_Order.clear();
        g_TimersSeen = 0;
    }
    void TearDown() override {
        SetTimerTickSource(nullptr);
        WindowSystemTest::TearDown();
    }
    // One tick, and every message it brought dispatched.
    void Tick(HWND w) {
        TimerSlotPass(++g_Tick);
        MessageRecord msg;
        while (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
};

TEST_F(ReadyAheadTest, ReadsAheadAfterABuildInOrderOnceThenStops) {
    const HWND w = NewMainWindow(CountTimers);
    g_StepWork = 2;
    ReadAheadSteps(OwnedStep);
    ReadAheadCall(NotedCall);
    ReadAheadCall(NotedCall);  // noted once
    ReadAheadAfterBuild(w);
    ASSERT_TRUE(IsTimerInstalled(w, kReadyAheadTimer));

    Tick(w);
    EXPECT_TRUE(g_Order.empty()) << "the first step follows the window's first picture";
    for (int tick = 0; tick < 20 && IsTimerInstalled(w, kReadyAheadTimer); tick++) Tick(w);
    EXPECT_EQ(g_Order, (std::vector<std::string>{"step", "step", "call"}));
    EXPECT_FALSE(IsTimerInstalled(w, kReadyAheadTimer)) << "nothing left: no more wake-ups";
    EXPECT_EQ(g_TimersSeen, 0) << "the driver's timer is its own";

    // Noted again, a step owner with work and a call run again.
    g_Order.clear();
    g_StepWork = 1;
    ReadAheadSteps(OwnedStep);
    ReadAheadCall(NotedCall);
    EXPECT_TRUE(ReadAheadStep(0));
    while (ReadAheadStep(0)) {
    }
    EXPECT_EQ(g_Order, (std::vector<std::string>{"step", "call"}));
    FreeMainWindow(w);
}

TEST_F(ReadyAheadTest, TheDriverStopsWhenItsWindowGoes) {
    const HWND w = NewMainWindow(CountTimers);
    ReadAheadCall(NotedCall);
    ReadAheadAfterBuild(w);
    ReadyAheadWindowGone(w);
    // Its timer, if it still came, finds the driver gone and is dropped.
    for (int tick = 0; tick < 5; tick++) Tick(w);
    EXPECT_TRUE(g_Order.empty());
    EXPECT_FALSE(IsTimerInstalled(w, kReadyAheadTimer));
    EXPECT_EQ(g_TimersSeen, 0);
    // What was noted is read by the next build's read ahead.
    while (ReadAheadStep(0)) {
    }
    EXPECT_EQ(g_Order, (std::vector<std::string>{"call"}));
    FreeMainWindow(w);
}

}  // namespace
