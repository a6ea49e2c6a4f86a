// Message queues with real threads: posting, sending and notifying across
// threads, the priority order, quit, filters, throwing away and tear-down.
#include "message.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "gal.h"
#include "support/hang_guard.h"
#include "timer.h"
#include "window_test_helper.h"

namespace {

// What the window procedures saw, in order, across threads.
std::mutex g_SeenLock;
std::vector<UINT> g_Seen;

void ResetSeen() {
    std::lock_guard<std::mutex> lock(g_SeenLock);
    g_Seen.clear();
}

std::vector<UINT> Seen() {
    std::lock_guard<std::mutex> lock(g_SeenLock);
    return g_Seen;
}

// Records the message and answers with message + wParam; paints clear the window.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard<std::mutex> lock(g_SeenLock);
        g_Seen.push_back(message);
    }
    if (message == MSG_PAINT) SetNeedsPaint(hwnd, false);
    return static_cast<LRESULT>(message + wParam);
}

class MessageQueueTest : public WindowSystemTest {
protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        ResetSeen();
    }
};

TEST_F(MessageQueueTest, TakesSendsThenNotificationsThenPostsThenPaintThenTimers) {
    Signal ready, go, done;
    std::atomic<HWND> window{0};
    std::vector<MessageRecord> taken;

    std::thread owner([&] {
        HWND w = NewMainWindow(RecordingProc);
        window = w;
        ready.Post();
        go.Wait();
        MessageRecord msg;
        while (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) {
            taken.push_back(msg);
            mg_DispatchMessage(&msg);
        }
        done.Wait();  // the sender has its answer before the queue goes
        FreeMainWindow(w);
    });
    ready.Wait();
    HWND w = window;

    ASSERT_EQ(mg_PostMessage(w, 1001, 0, 0), 0);
    ASSERT_EQ(mg_SendNotifyMessage(w, 1002, 0, 0), 0);
    SetNeedsPaint(w, true);
    ASSERT_EQ(mg_PostMessage(w, MSG_PAINT, 0, 0), 0);
    ASSERT_EQ(mg_SetTimer(w, 7, 1), 1);
    TimerSlotPass(TimerTicksNow() + 1);
    LRESULT answer = 0;
    std::thread sender([&] { answer = mg_SendMessage(w, 1003, 5, 0); });
    WaitForPendingSend(GetWindowQueue(w));
    go.Post();
    sender.join();
    done.Post();
    owner.join();

    EXPECT_EQ(answer, 1008);
    EXPECT_EQ(Seen(), (std::vector<UINT>{1003, 1002, 1001, MSG_PAINT, MSG_TIMER}));
    ASSERT_EQ(taken.size(), 5u);
    EXPECT_NE(taken[0].sync, nullptr);
    EXPECT_EQ(taken[3].hwnd, w);
    EXPECT_EQ(taken[3].lParam, reinterpret_cast<LPARAM>(&WinRecord(w)->invalidRgn.rgn));
    EXPECT_EQ(taken[4].hwnd, w);
    EXPECT_EQ(taken[4].wParam, 7u);
}

TEST_F(MessageQueueTest, TwoThreadsExchangeSentNotifiedAndPostedMessages) {
    Signal ready;
    std::atomic<HWND> window{0};
    std::thread owner([&] {
        HWND w = NewMainWindow(RecordingProc);
        window = w;
        ready.Post();
        MessageRecord msg;
        while (mg_GetMessage(&msg, w)) mg_DispatchMessage(&msg);
        EXPECT_EQ(msg.message, static_cast<UINT>(MSG_QUIT));
        FreeMainWindow(w);
    });
    ready.Wait();
    HWND w = window;
    for (WPARAM i = 0; i < 200; i++) {
        EXPECT_EQ(mg_SendMessage(w, 2000, i, 0), static_cast<LRESULT>(2000 + i));
        ASSERT_EQ(mg_SendNotifyMessage(w, 2001, 0, 0), 0);
        int rc;
        while ((rc = mg_PostMessage(w, 2002, 0, 0)) == -2) std::this_thread::yield();
        ASSERT_EQ(rc, 0);
    }
    // A quit is taken before anything still queued: let the owner catch up.
    while (HavePendingMessage(w)) std::this_thread::yield();
    ASSERT_EQ(mg_PostQuitMessage(w), 0);
    owner.join();

    std::vector<UINT> seen = Seen();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 2000u), 200);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 2001u), 200);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 2002u), 200);
}

// The refresh shows a click's picture once every GUI thread waits for its
// next message. A thread counts as busy from the post that wakes it, before
// it runs (its poster may go idle first), until it waits again; a queue
// that goes while busy stops counting.
TEST_F(MessageQueueTest, GuiThreadsCountIdleOnlyWhileEveryLoopWaits) {
    HangGuard guard("GuiThreadsCountIdleOnlyWhileEveryLoopWaits");
    auto waitIdle = [] {
        while (!GuiThreadsIdle()) std::this_thread::yield();
    };
    static Signal* s_inHandler;
    static Signal* s_release;
    Signal ready, inHandler, release;
    s_inHandler = &inHandler;
    s_release = &release;
    std::atomic<HWND> window{0};
    std::thread owner([&] {
        HWND w = NewMainWindow([](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
            if (message == 3000) {
                s_inHandler->Post();
                s_release->Wait();
            }
            return 0;
        });
        window = w;
        ready.Post();
        MessageRecord msg;
        while (mg_GetMessage(&msg, w)) mg_DispatchMessage(&msg);
        FreeMainWindow(w);
    });
    ready.Wait();
    HWND w = window;
    waitIdle();
    for (int round = 0; round < 2; round++) {
        ASSERT_EQ(mg_PostMessage(w, 3000, 0, 0), 0);
        EXPECT_FALSE(GuiThreadsIdle()) << "counted busy as the post wakes it, round " << round;
        inHandler.Wait();
        EXPECT_FALSE(GuiThreadsIdle());
        release.Post();
        waitIdle();
    }
    ASSERT_EQ(mg_PostQuitMessage(w), 0);
    owner.join();
    EXPECT_TRUE(GuiThreadsIdle());

    // A thread with a window that never waits stays busy until its queue goes.
    HWND mine = NewMainWindow(RecordingProc);
    EXPECT_FALSE(GuiThreadsIdle());
    FreeMainWindow(mine);
    EXPECT_TRUE(GuiThreadsIdle());
}

TEST_F(MessageQueueTest, FullRingRefusesPosts) {
    HWND w = NewMainWindow(RecordingProc);
    for (int i = 0; i < DEF_MSGQUEUE_LEN - 1; i++) ASSERT_EQ(mg_PostMessage(w, 3000 + i, 0, 0), 0);
    EXPECT_EQ(mg_PostMessage(w, 4000, 0, 0), -2);  // the 64th
    EXPECT_EQ(mg_PostMessage(w, 4001, 0, 0), -2);  // and the 65th
    MessageRecord msg;
    ASSERT_EQ(mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE), 1);
    EXPECT_EQ(msg.message, 3000u);
    EXPECT_EQ(mg_PostMessage(w, 4002, 0, 0), 0);
    FreeMainWindow(w);
}

// A poster that would rather wait than drop waits on the queue: it gets
// the place that a take frees even when the owner then stops taking (the
// owner here takes one and waits for something else), and a queue taken
// down lets it go.
TEST_F(MessageQueueTest, WaitingForRoomEndsWithATakeOrWithTheQueue) {
    Signal ready, filled, go;
    std::atomic<HWND> window{0};
    std::atomic<int> state{0};  // 1 waiting, 2 posted after the wait
    std::thread owner([&] {
        HWND w = NewMainWindow(RecordingProc);
        window = w;
        ready.Post();
        filled.Wait();
        MessageRecord msg;
        ASSERT_EQ(mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE), 1);
        go.Wait();
        FreeMainWindow(w);
    });
    ready.Wait();
    HWND w = window;
    MessageQueue* queue = GetWindowQueue(w);
    for (int i = 0; i < DEF_MSGQUEUE_LEN - 1; i++) ASSERT_EQ(mg_PostMessage(w, 3000 + i, 0, 0), 0);
    ASSERT_EQ(mg_PostMessage(w, 4000, 0, 0), -2);
    filled.Post();
    EXPECT_TRUE(WaitQueueRoom(queue));  // returns once the owner has taken one, and has stopped
    EXPECT_EQ(mg_PostMessage(w, 4000, 0, 0), 0);
    ASSERT_EQ(mg_PostMessage(w, 4001, 0, 0), -2);
    std::thread poster([&] {
        state = 1;
        state = WaitQueueRoom(queue) ? 3 : 2;  // the queue goes: no room
    });
    while (state == 0) std::this_thread::yield();
    go.Post();
    owner.join();
    poster.join();
    EXPECT_EQ(state, 2);
}

// Posters wake the owner only once it has gone to wait, and a take wakes
// a poster only while one waits for room: several posters racing an owner
// that keeps falling asleep and a ring that keeps filling. A lost wake-up
// hangs (the guard fails the test); every post, notification and the quit
// arrive.
TEST_F(MessageQueueTest, RacingPostersNeverLeaveTheOwnerOrEachOtherAsleep) {
    HangGuard guard("RacingPostersNeverLeaveTheOwnerOrEachOtherAsleep", std::chrono::seconds(60));
    constexpr int kPosters = 3, kEach = 4000;
    Signal ready;
    std::atomic<HWND> window{0};
    std::atomic<int> posted{0}, notified{0};
    std::thread owner([&] {
        HWND w = NewMainWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
        window = w;
        ready.Post();
        MessageRecord msg;
        int i = 0;
        while (mg_GetMessage(&msg, w)) {
            if (msg.message == 5000) posted++;
            if (msg.message == 5001) notified++;
            // Now and then slower than the posters, so that the ring fills.
            if (++i % 512 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        FreeMainWindow(w);
    });
    ready.Wait();
    HWND w = window;
    MessageQueue* queue = GetWindowQueue(w);
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; p++) {
        posters.emplace_back([&, p] {
            for (int i = 0; i < kEach; i++) {
                int rc;
                while ((rc = mg_PostMessage(w, 5000, 0, 0)) == -2) {
                    ASSERT_TRUE(WaitQueueRoom(queue));
                }
                ASSERT_EQ(rc, 0);
                if (i % 97 == p) {
                    ASSERT_EQ(mg_SendNotifyMessage(w, 5001, 0, 0), 0);
                }
                // Now and then slower than the owner, so that it falls asleep.
                if (i % 300 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
    }
    for (std::thread& t : posters) t.join();
    int expectedNotes = 0;
    for (int p = 0; p < kPosters; p++)
        for (int i = 0; i < kEach; i++) expectedNotes += i % 97 == p;
    while (posted < kPosters * kEach || notified < expectedNotes) std::this_thread::yield();
    ASSERT_EQ(mg_PostQuitMessage(w), 0);
    owner.join();
    EXPECT_EQ(posted, kPosters * kEach);
    EXPECT_EQ(notified, expectedNotes);
}

// Holders that keep a queue's lock long (a sleep inside) send the others
// past their spin to sleep on it: each one is let in once the lock is let
// go, whether the let-go is a plain store (the sleepers fencing the other
// threads) or a full one, and no two hold it at once.
TEST_F(MessageQueueTest, EveryThreadSleepingOnAQueueLockIsLetIn) {
    HangGuard guard("EveryThreadSleepingOnAQueueLockIsLetIn", std::chrono::seconds(60));
    constexpr int kThreads = 4, kEach = 2000;
    for (bool plainLetGo : {true, false}) {
        SCOPED_TRACE(plainLetGo ? "let go by a plain store where fencing is had" : "let go by a full store");
        MessageQueue queue;
        ASSERT_EQ(InitMessageQueue(&queue), 1);
        if (!plainLetGo) queue.lock.fenced = false;
        int held = 0, holds = 0;  // under the lock only
        std::atomic<int> overlaps{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; t++) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kEach; i++) {
                    queue.lock.Lock();
                    if (held++ != 0) overlaps++;
                    holds++;
                    if (i % 100 == t) std::this_thread::sleep_for(std::chrono::microseconds(300));
                    held--;
                    queue.lock.Unlock();
                }
            });
        }
        for (std::thread& t : threads) t.join();
        EXPECT_EQ(holds, kThreads * kEach);
        EXPECT_EQ(overlaps, 0);
        DestroyMessageQueue(&queue);
    }
}

TEST_F(MessageQueueTest, MouseMovesToTheDesktopMerge) {
    MessageQueue queue;
    ASSERT_EQ(InitMessageQueue(&queue), 1);
    HWND desk = __mg_hwnd_desktop;
    MessageRecord move{desk, nullptr, MSG_MOUSEMOVE, 0x1000, 10, 1, nullptr};
    ASSERT_EQ(PostToQueue(&queue, &move), 1);
    move.lParam = 20;
    move.time = 2;
    ASSERT_EQ(PostToQueue(&queue, &move), 1);
    EXPECT_EQ(queue.writeIndex - queue.readIndex, 1);
    EXPECT_EQ(queue.ring[0].lParam, 20);
    EXPECT_EQ(queue.ring[0].time, 2u);
    move.wParam = 0x2000;  // another button state
    ASSERT_EQ(PostToQueue(&queue, &move), 1);
    EXPECT_EQ(queue.writeIndex - queue.readIndex, 2);
    // A move still merges into a full ring; anything else is refused.
    for (int i = 0; i < DEF_MSGQUEUE_LEN - 4; i++) {
        MessageRecord other{desk, nullptr, 5000u + i, 0, 0, 0, nullptr};
        ASSERT_EQ(PostToQueue(&queue, &other), 1);
    }
    MessageRecord full{desk, nullptr, MSG_MOUSEMOVE, 0x4000, 40, 4, nullptr};
    ASSERT_EQ(PostToQueue(&queue, &full), 1);
    MessageRecord extra{desk, nullptr, 6000, 0, 0, 0, nullptr};
    EXPECT_EQ(PostToQueue(&queue, &extra), 0);
    full.lParam = 50;
    EXPECT_EQ(PostToQueue(&queue, &full), 1);
    EXPECT_EQ(queue.ring[(queue.writeIndex + DEF_MSGQUEUE_LEN - 1) % DEF_MSGQUEUE_LEN].lParam, 50);
    DestroyMessageQueue(&queue);
    EXPECT_EQ(PostToQueue(&queue, &extra), 0);  // a destroyed queue takes nothing
}

TEST_F(MessageQueueTest, FiltersAndPeekingWithoutRemoving) {
    HWND w = NewMainWindow(RecordingProc);
    ASSERT_EQ(mg_PostMessage(w, 50, 1, 2), 0);
    MessageRecord msg;
    EXPECT_EQ(mg_PeekMessage(&msg, w, 0, 100, PM_REMOVE), 0);
    EXPECT_EQ(mg_PeekMessage(&msg, w, 60, 100, PM_REMOVE), 0);
    EXPECT_EQ(mg_PeekMessage(&msg, w, 100, 1, PM_REMOVE), 0);
    EXPECT_EQ(mg_PeekMessage(&msg, w, 1, 100, PM_NOREMOVE), 1);
    EXPECT_EQ(mg_PeekMessage(&msg, w, 1, 100, PM_NOREMOVE), 1);
    EXPECT_EQ(msg.message, 50u);
    EXPECT_EQ(PeekPostMessage(&msg, w, 40, 49, PM_NOREMOVE), 0);
    EXPECT_EQ(PeekPostMessage(&msg, w, 0, 0, PM_NOREMOVE), 1);
    EXPECT_EQ(mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE), 1);
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_EQ(msg.lParam, 2);
    EXPECT_EQ(msg.time, 0u);
    EXPECT_EQ(mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE), 0);
    EXPECT_EQ(HavePendingMessage(w), 0);
    EXPECT_EQ(HavePendingMessage(0), 0);

    // A head that does not match blocks the ring but not the later kinds.
    ASSERT_EQ(mg_PostMessage(w, 70, 0, 0), 0);
    ASSERT_EQ(mg_PostMessage(w, 80, 0, 0), 0);
    EXPECT_EQ(mg_PeekMessage(&msg, w, 80, 80, PM_REMOVE), 0);
    SetNeedsPaint(w, true);
    ASSERT_EQ(mg_PostMessage(w, MSG_PAINT, 0, 0), 0);
    EXPECT_EQ(mg_PeekMessage(&msg, w, 80, MSG_PAINT, PM_REMOVE), 1);
    EXPECT_EQ(msg.message, static_cast<UINT>(MSG_PAINT));
    FreeMainWindow(w);
}

// Takes and dispatches every message waiting for `w`: the windows they
// were for, in order.
std::vector<HWND> DispatchAll(HWND w) {
    std::vector<HWND> taken;
    MessageRecord msg;
    while (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) {
        taken.push_back(msg.hwnd);
        mg_DispatchMessage(&msg);
    }
    return taken;
}

TEST_F(MessageQueueTest, PaintFindsControlsAndHostedWindowsOnce) {
    HWND w = NewMainWindow(RecordingProc);
    HWND hosted = NewMainWindow(RecordingProc);
    HWND c1 = NewControl(w, RecordingProc);
    HWND c2 = NewControl(w, RecordingProc);
    HWND grandchild = NewControl(c1, RecordingProc);
    SetNeedsPaint(hosted, true);
    SetNeedsPaint(c2, true);
    SetNeedsPaint(grandchild, true);
    ASSERT_EQ(mg_PostMessage(w, MSG_PAINT, 0, 0), 0);
    ASSERT_EQ(mg_PostMessage(w, MSG_PAINT, 0, 0), 0);  // twice: still one pass per window

    EXPECT_EQ(DispatchAll(w), (std::vector<HWND>{grandchild, c2, hosted}));
    EXPECT_EQ(HavePendingMessage(w), 0);

    // The last search found every subtree clean and passes them by from
    // then on; one invalidated since is searched again, in the same order.
    SetNeedsPaint(hosted, true);
    SetNeedsPaint(grandchild, true);
    ASSERT_EQ(mg_PostMessage(w, MSG_PAINT, 0, 0), 0);
    EXPECT_EQ(DispatchAll(w), (std::vector<HWND>{grandchild, hosted}));
    FreeControl(grandchild);
    FreeControl(c2);
    FreeControl(c1);
    FreeMainWindow(hosted);
    FreeMainWindow(w);
}

// A control still listed but no longer live (its record is going away)
// is passed by with what it holds, even though it is marked; the clean
// and the marked siblings around it are searched as before.
TEST_F(MessageQueueTest, PaintPassesByAListedControlThatIsNoLongerLive) {
    HWND w = NewMainWindow(RecordingProc);
    HWND clean = NewControl(w, RecordingProc);
    HWND dying = NewControl(w, RecordingProc);
    HWND onDying = NewControl(dying, RecordingProc);
    HWND after = NewControl(w, RecordingProc);
    for (HWND h : {dying, onDying, after}) SetNeedsPaint(h, true);
    SetWindowMarker(dying, 0);
    ASSERT_EQ(mg_PostMessage(w, MSG_PAINT, 0, 0), 0);
    EXPECT_EQ(DispatchAll(w), (std::vector<HWND>{after}));
    SetWindowMarker(dying, WINDOW_MARKER);
    SetNeedsPaint(dying, false);
    SetNeedsPaint(onDying, false);
    FreeControl(after);
    FreeControl(onDying);
    FreeControl(dying);
    FreeControl(clean);
    FreeMainWindow(w);
}

// What a hidden window and its controls show is painted once they are
// shown; the main windows a hidden one hosts are painted meanwhile.
TEST_F(MessageQueueTest, HiddenWindowsWaitUntilShownToBePainted) {
    HWND w = NewMainWindow(RecordingProc);
    HWND hosted = NewMainWindow(RecordingProc);
    HWND page = NewControl(w, RecordingProc);
    HWND other = NewControl(w, RecordingProc);
    HWND onPage = NewControl(page, RecordingProc);
    for (HWND h : {w, hosted, page, other, onPage}) SetNeedsPaint(h, true);
    WinRecord(w)->style &= ~STYLE_VISIBLE;
    WinRecord(page)->style &= ~STYLE_VISIBLE;
    auto paints = [&] {
        EXPECT_EQ(mg_PostMessage(w, MSG_PAINT, 0, 0), 0);
        return DispatchAll(w);
    };
    EXPECT_EQ(paints(), (std::vector<HWND>{hosted}));
    // Shown, and invalidated by the showing.
    WinRecord(w)->style |= STYLE_VISIBLE;
    SetNeedsPaint(w, true);
    EXPECT_EQ(paints(), (std::vector<HWND>{w, other}));
    WinRecord(page)->style |= STYLE_VISIBLE;
    SetNeedsPaint(page, true);
    EXPECT_EQ(paints(), (std::vector<HWND>{page, onPage}));
    EXPECT_EQ(paints(), (std::vector<HWND>{}));
    FreeControl(onPage);
    FreeControl(other);
    FreeControl(page);
    FreeMainWindow(hosted);
    FreeMainWindow(w);
}

TEST_F(MessageQueueTest, QuitComesFirstAsOftenAsPosted) {
    HWND w = NewMainWindow(RecordingProc);
    ASSERT_EQ(mg_PostMessage(w, 77, 0, 0), 0);
    ASSERT_EQ(mg_PostQuitMessage(w), 0);
    ASSERT_EQ(mg_PostQuitMessage(w), 0);
    MessageRecord msg;
    EXPECT_EQ(mg_PeekMessage(&msg, w, 0, 0, PM_NOREMOVE), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(MSG_QUIT));
    EXPECT_EQ(mg_GetMessage(&msg, w), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(MSG_QUIT));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(mg_GetMessage(&msg, w), 0);
    EXPECT_EQ(mg_GetMessage(&msg, w), 1);
    EXPECT_EQ(msg.message, 77u);
    FreeMainWindow(w);
}

TEST_F(MessageQueueTest, WaitMessageReturnsOnceSomethingArrives) {
    Signal ready;
    std::atomic<HWND> window{0};
    std::atomic<int> woke{-1};
    std::thread owner([&] {
        HWND w = NewMainWindow(RecordingProc);
        window = w;
        ready.Post();
        MessageRecord msg;
        woke = mg_WaitMessage(&msg, w);
        FreeMainWindow(w);
    });
    ready.Wait();
    ASSERT_EQ(mg_SendNotifyMessage(window, 9, 0, 0), 0);
    owner.join();
    EXPECT_EQ(woke.load(), 1);
    MessageRecord msg;
    EXPECT_EQ(mg_WaitMessage(nullptr, 0), 0);
    EXPECT_EQ(mg_WaitMessage(&msg, 0), 0);
}

TEST_F(MessageQueueTest, BadHandlesAreRefused) {
    MessageRecord msg;
    HWND w = NewMainWindow(RecordingProc);
    // A record that looks alive, with the real window's queue, but was never
    // registered: only the registry tells it from the real one.
    MainWindowRecord copy;
    std::memcpy(static_cast<void*>(&copy), MainWinRecord(w), sizeof copy);
    HWND foreign = reinterpret_cast<HWND>(&copy);
    for (HWND bad : {HWND(0), HWND_INVALID, foreign}) {
        EXPECT_EQ(mg_PostMessage(bad, 1, 0, 0), -1);
        EXPECT_EQ(mg_PostMessage(bad, MSG_PAINT, 0, 0), -1);
        EXPECT_EQ(mg_SendNotifyMessage(bad, 1, 0, 0), -1);
        EXPECT_EQ(mg_SendMessage(bad, 1, 0, 0), -1);
        EXPECT_EQ(mg_PostQuitMessage(bad), -1);
        EXPECT_EQ(ThrowAwayMessages(bad), -1);
        EXPECT_EQ(mg_PeekMessage(&msg, bad, 0, 0, PM_REMOVE), 0);
        EXPECT_EQ(PeekPostMessage(&msg, bad, 0, 0, PM_REMOVE), 0);
    }
    EXPECT_EQ(HavePendingMessage(w), 0);  // nothing reached the real queue
    HWND c = NewControl(w, RecordingProc);
    EXPECT_EQ(mg_PeekMessage(&msg, c, 0, 0, PM_REMOVE), 0);  // only main windows and the desktop
    WinRecord(w)->marker = 0;
    EXPECT_EQ(mg_PostMessage(w, 1, 0, 0), -1);
    WinRecord(w)->marker = WINDOW_MARKER_DESTROYED;
    EXPECT_EQ(mg_PostMessage(w, 1, 0, 0), -1);
    EXPECT_EQ(mg_PostQuitMessage(w), 0);  // a window being destroyed may still end its loop
    WinRecord(w)->marker = WINDOW_MARKER;
    FreeControl(c);
    FreeMainWindow(w);
}

// Other threads keep posting, notifying, sending and asking while a
// window's thread ends as the desktop's does: its queue goes first, the
// window's record after it. Every call answers, none touches the queue or
// the record once they are gone (the sanitizer builds see any that does),
// no sender waits for ever, and from the queue's end on every call refuses.
TEST_F(MessageQueueTest, CallsRacingTheEndOfAQueueAndItsWindowAnswerAndTouchNothingGone) {
    HangGuard guard("calls racing the end of a queue and its window");
    struct Call {
        const char* name;
        int (*call)(HWND w);
        // The answers allowed to a call made while the queue lives (it may
        // meet the queue's end on its way).
        std::vector<int> whileThere;
        int gone;  // the answer to a call made once the queue is gone
    };
    static const Call kCalls[] = {
        {"post", [](HWND w) { return mg_PostMessage(w, 5000, 0, 0); }, {0, -2, -1}, -1},
        {"paint", [](HWND w) { return mg_PostMessage(w, MSG_PAINT, 0, 0); }, {0, -1}, -1},
        {"notify", [](HWND w) { return mg_SendNotifyMessage(w, 5001, 0, 0); }, {0, -1}, -1},
        {"send", [](HWND w) { return static_cast<int>(mg_SendMessage(w, 5002, 0, 0)); }, {5002, -1}, -1},
        {"quit", [](HWND w) { return mg_PostQuitMessage(w); }, {0, -1}, -1},
        {"pending", [](HWND w) { return HavePendingMessage(w); }, {0, 1}, 0},
        {"peek post",
         [](HWND w) {
             MessageRecord msg;
             int taken = PeekPostMessage(&msg, w, 5000, 5000, PM_REMOVE);
             return taken && (msg.hwnd != w || msg.message != 5000) ? -100 : taken;
         },
         {0, 1},
         0},
    };
    constexpr int kCallers = 3;
    for (int round = 0; round < 8; round++) {
        Signal ready;
        std::atomic<HWND> window{0};
        std::atomic<int> stage{0};  // 1: the queue is gone; 2: the window too
        std::atomic<int> callsWithoutQueue{0};
        std::thread owner([&] {
            HWND w = NewMainWindow(RecordingProc);
            window = w;
            ready.Post();
            MessageRecord msg;
            for (int taken = 0; taken < 200;) {
                if (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) {
                    mg_DispatchMessage(&msg);
                    taken++;
                }
            }
            GuiThreadRecord* record = MainWinRecord(w)->threadRecord;
            MainWinRecord(w)->threadRecord = nullptr;
            FreeGuiThreadRecord(record);  // releases a sender still waiting with -1
            stage = 1;
            while (callsWithoutQueue < 50) std::this_thread::yield();
            FreeMainWindow(w);  // unregisters and frees the record
            stage = 2;
        });
        ready.Wait();
        const HWND w = window;
        std::vector<std::thread> callers;
        for (int t = 0; t < kCallers; t++) {
            callers.emplace_back([&, t] {
                for (int i = t, afterWindow = 0; afterWindow < 100; i++) {
                    const int seen = stage;
                    const Call& c = kCalls[i % std::size(kCalls)];
                    const int rc = c.call(w);
                    if (seen == 0) {
                        const bool allowed =
                            std::find(c.whileThere.begin(), c.whileThere.end(), rc) != c.whileThere.end();
                        EXPECT_TRUE(allowed) << c.name << " answered " << rc;
                        continue;
                    }
                    EXPECT_EQ(rc, c.gone) << c.name << (seen == 1 ? " without the queue" : " without the window");
                    if (seen == 1) callsWithoutQueue++;
                    if (seen == 2) afterWindow++;
                }
            });
        }
        for (std::thread& caller : callers) caller.join();
        owner.join();
    }
}

LRESULT Answer42(HWND, UINT message, WPARAM, LPARAM) { return message == 0x5000 ? 42 : 0; }

TEST_F(MessageQueueTest, DispatchHandlesThrownAwayDisabledAndUnknown) {
    HWND w = NewMainWindow(Answer42);
    MessageRecord msg{w, nullptr, 0x5000, 0, 0, 0, nullptr};
    EXPECT_EQ(mg_DispatchMessage(&msg), 42);  // numbers outside every range pass unchanged
    EXPECT_EQ(mg_SendMessage(w, 0x5000, 0, 0), 42);  // same thread: a direct call
    msg.hwnd = HWND_INVALID;
    EXPECT_EQ(mg_DispatchMessage(&msg), -1);
    msg.hwnd = 0;
    EXPECT_EQ(mg_DispatchMessage(&msg), -1);

    WinRecord(w)->style |= STYLE_DISABLED;
    ResetSeen();
    WinRecord(w)->proc = RecordingProc;
    for (UINT m : {MSG_LBUTTONDOWN, MSG_NCMOUSEMOVE, MSG_KEYDOWN, MSG_KEYCHAR}) {
        msg = MessageRecord{w, nullptr, m, 0, 0, 0, nullptr};
        EXPECT_EQ(mg_DispatchMessage(&msg), -1);
    }
    msg.message = MSG_KEYUP;
    EXPECT_EQ(mg_DispatchMessage(&msg), MSG_KEYUP);
    EXPECT_EQ(Seen(), std::vector<UINT>{MSG_KEYUP});

    WinRecord(w)->proc = nullptr;
    EXPECT_EQ(mg_DispatchMessage(&msg), -1);
    EXPECT_EQ(mg_SendMessage(w, 1, 0, 0), -1);
    FreeMainWindow(w);
}

// The erases and frame paints another thread handed over are found among
// other notifications, each once; one thrown away is passed by, and goes
// with the others.
TEST_F(MessageQueueTest, HandedOverPaintsAreTakenFromAmongOtherNotifications) {
    HWND w = NewMainWindow(RecordingProc);
    MessageQueue* q = GetWindowQueue(w);
    MessageRecord msg;
    EXPECT_FALSE(TakeHandedOverPaint(q, &msg));
    ASSERT_EQ(mg_SendNotifyMessage(w, 1002, 0, 0), 0);
    ASSERT_EQ(mg_SendNotifyMessage(w, kOwnerEraseRect, 1, 2), 0);
    ASSERT_EQ(mg_SendNotifyMessage(w, 1003, 0, 0), 0);
    ASSERT_EQ(mg_SendNotifyMessage(w, kOwnerNcPaintAll, 0, 0), 0);
    ASSERT_TRUE(TakeHandedOverPaint(q, &msg));
    EXPECT_EQ(msg.message, UINT(kOwnerEraseRect));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(TakeHandedOverPaint(q, &msg));
    EXPECT_EQ(msg.message, UINT(kOwnerNcPaintAll));
    EXPECT_FALSE(TakeHandedOverPaint(q, &msg));
    std::vector<UINT> rest;
    while (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) rest.push_back(msg.message);
    EXPECT_EQ(rest, (std::vector<UINT>{1002, 1003}));

    ASSERT_EQ(mg_SendNotifyMessage(w, kOwnerEraseAll, 0, 0), 0);
    EXPECT_EQ(ThrowAwayMessages(w), 1);
    EXPECT_FALSE(TakeHandedOverPaint(q, &msg));
    ASSERT_TRUE(mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, HWND_INVALID);
    ASSERT_EQ(mg_SendNotifyMessage(w, kOwnerNcPaintRect, 0, 0), 0);
    ASSERT_TRUE(TakeHandedOverPaint(q, &msg));
    EXPECT_EQ(msg.message, UINT(kOwnerNcPaintRect));
    EXPECT_FALSE(TakeHandedOverPaint(q, &msg));
    FreeMainWindow(w);
}

// A sender draws, before it goes on, the paints handed over to it while its
// send was served, and only those: one handed over while it draws them is
// its loop's to take, or a sender drawing slower than another thread hands
// it paints never got back from its send (the churn test's hang under the
// thread sanitizer). Here each frame paint the sender draws hands it
// another, as the desktop did, asked to repaint every millisecond.
TEST_F(MessageQueueTest, ASenderDrawsThePaintsHandedOverWhileItsSendWasServedAndGoesOn) {
    HangGuard guard("ASenderDrawsThePaintsHandedOverWhileItsSendWasServedAndGoesOn");
    static std::atomic<int> s_frames{0};
    s_frames = 0;
    HWND mine = NewMainWindow([](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == MSG_NCPAINT && ++s_frames < 50) mg_SendNotifyMessage(hwnd, kOwnerNcPaintAll, 0, 0);
        return 0;
    });
    static HWND s_mine;
    s_mine = mine;
    Signal ready;
    std::atomic<HWND> window{0};
    std::thread server([&] {
        HWND w = NewMainWindow([](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
            if (message == 3100) PaintProcOnOwner(s_mine, MSG_NCPAINT, nullptr);
            return 7;
        });
        window = w;
        ready.Post();
        MessageRecord msg;
        while (mg_GetMessage(&msg, w)) mg_DispatchMessage(&msg);
        FreeMainWindow(w);
    });
    ready.Wait();
    EXPECT_EQ(mg_SendMessage(window, 3100, 0, 0), 7);
    EXPECT_EQ(s_frames.load(), 1) << "the one handed over while the send was served";
    MessageRecord msg;
    while (mg_PeekMessage(&msg, mine, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    EXPECT_EQ(s_frames.load(), 50) << "the later ones in the loop";
    ASSERT_EQ(mg_PostQuitMessage(window), 0);
    server.join();
    FreeMainWindow(mine);
}

// A sender waiting on a window whose thread is not serving it.
struct BlockedSend {
    std::thread thread;
    std::atomic<LRESULT> result{0};
    void Start(HWND w) {
        thread = std::thread([this, w] { result = mg_SendMessage(w, 0x5000, 0, 0); });
        WaitForPendingSend(GetWindowQueue(w));
    }
};

TEST_F(MessageQueueTest, ThrowingAwayReleasesWaitingSenders) {
    HWND w = NewMainWindow(RecordingProc);
    HWND c = NewControl(w, RecordingProc);
    ASSERT_EQ(mg_PostMessage(c, 10, 0, 0), 0);
    ASSERT_EQ(mg_SendNotifyMessage(w, 11, 0, 0), 0);
    ASSERT_EQ(mg_SetTimer(c, 1, 0), 1);
    TimerSlotPass(TimerTicksNow() + 1);
    BlockedSend send;
    send.Start(w);
    EXPECT_EQ(ThrowAwayMessages(w), 3);
    send.thread.join();
    EXPECT_EQ(send.result.load(), -2);

    // What remains are thrown-away records, dispatched to nobody.
    MessageRecord msg;
    int taken = 0;
    while (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) {
        EXPECT_EQ(msg.hwnd, HWND_INVALID);
        EXPECT_EQ(mg_DispatchMessage(&msg), -1);
        taken++;
    }
    EXPECT_EQ(taken, 2);  // the notification and the post; the timer bit is gone
    EXPECT_TRUE(Seen().empty());
    FreeControl(c);
    FreeMainWindow(w);
}

// A page built inside one dispatch queues thousands of notices before its
// thread takes one: they all come out, in order, with their parameters, and
// so does the next burst, posted partly by another thread.
TEST_F(MessageQueueTest, ThousandsOfNotificationsQueuedUntakenComeOutInOrder) {
    HWND w = NewMainWindow(RecordingProc);
    constexpr int kCount = 5000;
    for (int round = 0; round < 2; round++) {
        auto notify = [w](int from, int to) {
            for (int i = from; i < to; i++) ASSERT_EQ(mg_SendNotifyMessage(w, 1000 + i % 7, WPARAM(i), i), 0);
        };
        if (round == 0) {
            notify(0, kCount);
        } else {
            std::thread other(notify, 0, kCount / 2);
            other.join();
            notify(kCount / 2, kCount);
        }
        MessageRecord msg;
        int next = 0;
        while (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) {
            ASSERT_EQ(msg.message, UINT(1000 + next % 7)) << next;
            ASSERT_EQ(msg.wParam, WPARAM(next));
            ASSERT_EQ(msg.lParam, LPARAM(next));
            next++;
        }
        EXPECT_EQ(next, kCount) << "round " << round;
    }
    FreeMainWindow(w);
}

// A thread that makes and destroys controls without taking its messages
// (each control notified as it is made, each destroy throwing its messages
// away) keeps no more than the last destroy marked: what an earlier one
// threw away is freed, so a destroy walks the live notifications only.
// Handed-over paints thrown away leave their own list as well.
TEST_F(MessageQueueTest, ThrownAwayNotificationsDoNotPileUpUntaken) {
    HWND w = NewMainWindow(RecordingProc);
    MessageQueue* q = GetWindowQueue(w);
    auto held = [q] {
        int n = 0;
        for (NotifyNode* node = q->notifyHead; node; node = node->next) n++;
        return n;
    };
    ASSERT_EQ(mg_SendNotifyMessage(w, 1001, 0, 0), 0);  // live throughout
    for (int round = 0; round < 50; round++) {
        HWND c = NewControl(w, RecordingProc);
        ASSERT_EQ(mg_SendNotifyMessage(c, 1002, 0, 0), 0);
        ASSERT_EQ(mg_SendNotifyMessage(c, kOwnerEraseAll, 0, 0), 0);
        EXPECT_EQ(ThrowAwayMessages(c), 2);
        FreeControl(c);
        EXPECT_EQ(held(), 3) << "round " << round;  // the live one and this round's two
    }
    MessageRecord msg;
    EXPECT_FALSE(TakeHandedOverPaint(q, &msg));
    ASSERT_EQ(mg_SendNotifyMessage(w, kOwnerNcPaintAll, 0, 0), 0);
    ASSERT_TRUE(TakeHandedOverPaint(q, &msg));
    EXPECT_EQ(msg.message, UINT(kOwnerNcPaintAll));

    std::vector<HWND> taken;
    while (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) taken.push_back(msg.hwnd);
    EXPECT_EQ(taken, (std::vector<HWND>{w, HWND_INVALID, HWND_INVALID}));
    FreeMainWindow(w);
}

TEST_F(MessageQueueTest, DestroyingTheQueueReleasesSendersAndLaterSendsFail) {
    Signal ready, destroy;
    std::atomic<HWND> window{0};
    GuiThreadRecord* record = nullptr;
    std::thread owner([&] {
        HWND w = NewMainWindow(RecordingProc);
        record = MainWinRecord(w)->threadRecord;
        window = w;
        ready.Post();
        destroy.Wait();
        FreeGuiThreadRecord(record);  // the thread's loop has ended
    });
    ready.Wait();
    HWND w = window;
    BlockedSend send;
    send.Start(w);
    destroy.Post();
    owner.join();
    send.thread.join();
    EXPECT_EQ(send.result.load(), -1);

    // The record outlives its queue; nothing waits for it any more.
    EXPECT_EQ(mg_SendMessage(w, 0x5000, 0, 0), -1);
    EXPECT_EQ(mg_PostMessage(w, 1, 0, 0), -1);
    EXPECT_EQ(mg_SendNotifyMessage(w, 1, 0, 0), -1);
    EXPECT_EQ(mg_PostQuitMessage(w), -1);
    EXPECT_TRUE(Seen().empty());
    auto* rec = MainWinRecord(w);
    UnregisterWindowRecord(w);
    EmptyClipRgn(&rec->invalidRgn.rgn);
    pthread_mutex_destroy(&rec->invalidRgn.lock);
    pthread_mutex_destroy(&rec->visibleRgn.lock);
    delete rec;
}

std::atomic<HWND> g_First{0}, g_Second{0};

// 3000 on the first window asks the second, whose 3001 asks the first back
// while the first still waits for its answer.
LRESULT AskingBackProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == 3000) return mg_SendMessage(g_Second, 3001, 0, 0) + 1;
    if (message == 3001) return mg_SendMessage(g_First, 3002, 0, 0) + 10;
    if (message == 3002) return 100;
    return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(MessageQueueTest, ASenderTakesTheSendOfTheThreadItWaitsOn) {
    // Each thread waits in a send to the other (as the desktop asking the
    // soft keyboard while the keyboard asks the desktop to move it): the
    // first takes the second's send while it waits, and both get answers.
    HangGuard guard("two threads sending to each other");
    Signal ready;
    auto owner = [&ready](std::atomic<HWND>* slot) {
        return std::thread([&ready, slot] {
            HWND w = NewMainWindow(AskingBackProc);
            *slot = w;
            ready.Post();
            MessageRecord msg;
            while (mg_GetMessage(&msg, w)) mg_DispatchMessage(&msg);
            FreeMainWindow(w);
        });
    };
    std::thread first = owner(&g_First), second = owner(&g_Second);
    ready.Wait();
    ready.Wait();
    EXPECT_EQ(mg_SendMessage(g_First, 3000, 0, 0), 111);
    // Sends from other threads keep their turn: this one is answered too.
    EXPECT_EQ(mg_SendMessage(g_Second, 3002, 0, 0), 100);
    ASSERT_EQ(mg_PostQuitMessage(g_First), 0);
    ASSERT_EQ(mg_PostQuitMessage(g_Second), 0);
    first.join();
    second.join();
}

TEST_F(MessageQueueTest, ThreadMapFindsEachThreadsRecord) {
    GuiThreadRecord* mine = CreateGuiThreadRecord();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(GetCallingThreadRecord(), mine);
    GuiThreadRecord* other = nullptr;
    std::thread t([&] {
        EXPECT_EQ(GetCallingThreadRecord(), nullptr);
        other = CreateGuiThreadRecord();
    });
    t.join();
    EXPECT_EQ(g_ThreadQueueMap->entryCount, 2);
    EXPECT_EQ(GetGuiThreadRecord(other->threadId), other);
    EXPECT_EQ(AddGuiThreadRecord(other->threadId, other), 0);  // replaces, does not add
    EXPECT_EQ(g_ThreadQueueMap->entryCount, 2);
    FreeGuiThreadRecord(other);
    FreeGuiThreadRecord(mine);
    EXPECT_EQ(g_ThreadQueueMap->entryCount, 0);
    EXPECT_EQ(GetCallingThreadRecord(), nullptr);
}

TEST_F(MessageQueueTest, BroadcastAsksTheDesktop) {
    ASSERT_EQ(StartDesktopThread(), 1);
    EXPECT_EQ(BroadcastMessage(1234, 1, 2), 0);  // no main windows known to the desktop yet
    StopDesktopThread();
    EXPECT_EQ(BroadcastMessage(1234, 1, 2), -1);  // the desktop is gone: fails at once
}

}  // namespace
