#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "etc_file.h"
#include "ial.h"
#include "support/etc_in_memory.h"
#include "toolkit/graphics/host_window.h"
#include "toolkit/graphics/ial_internal.h"

namespace {

TEST(IalEngineTest, ChoiceOfEngineAndMissingKeys) {
    struct Case {
        const char* engine;  // null: key missing
        const char* mdev;
        const char* mtype;
        int result;
    } cases[] = {
        {"Win", "/dev/input/mice", "ps2", 0},
        {"dummy", "/dev/input/mice", "ps2", 0},  // still the host window's engine
        {"Win", "/dev/input/mice", nullptr, -18},
        {"Win", nullptr, "ps2", -18},
        {nullptr, "/dev/input/mice", "ps2", -18},
    };
    for (const Case& c : cases) {
        std::vector<std::array<const char*, 3>> keys;
        if (c.engine) keys.push_back({"system", "ial_engine", c.engine});
        if (c.mdev) keys.push_back({"system", "mdev", c.mdev});
        if (c.mtype) keys.push_back({"system", "mtype", c.mtype});
        EtcInMemory etc(keys);
        SCOPED_TRACE(std::string(c.engine ? c.engine : "-") + " " + (c.mtype ? c.mtype : "-"));
        ASSERT_EQ(InitIalEngine(), c.result);
        if (c.result == 0) {
            EXPECT_EQ(g_CurInputEngine, &IalEngineTable[0]);
            EXPECT_STREQ(g_CurInputEngine->mdev, "/dev/mouse");
            EXPECT_NE(g_HostMouseEvent.load(), nullptr);
            EXPECT_EQ(g_CurInputEngine->SetMouseXY, nullptr);
            EXPECT_EQ(g_CurInputEngine->SetMouseRange, nullptr);
            EXPECT_EQ(g_CurInputEngine->SetLeds, nullptr);
            TermIalEngine();
            EXPECT_EQ(g_HostMouseEvent.load(), nullptr);
            EXPECT_EQ(g_HostKeyEvent.load(), nullptr);
        }
    }
}

class WinEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = &IalEngineTable[0];
        ASSERT_EQ(engine_->InitInput(engine_, "/dev/mouse", "imps2"), 1);
    }
    void TearDown() override {
        engine_->TermInput();
        g_HostKeyInfo.store(0);
        g_HostKeyDown.store(0);
        g_HostMouseButtons.store(0);
        HostHandOverReset(g_HostKeyHandOver);
        HostHandOverReset(g_HostButtonHandOver);
    }
    IalInputEngine* engine_ = nullptr;
};

TEST_F(WinEngineTest, ButtonsTranslateFromTheHost) {
    struct {
        uint32_t host;
        int engine;
    } cases[] = {{0, 0}, {1, 4}, {2, 1}, {4, 2}, {8, 8}, {16, 16}};
    for (const auto& c : cases) {
        // Each a change the host window hands over, as its messages do.
        g_HostMouseButtons.store(c.host);
        g_HostButtonHandOver.count.fetch_add(2);
        EXPECT_EQ(engine_->GetMouseButton(), c.engine) << "host " << c.host;
    }
    // A turn of the wheel is news once: read again with no new change (the
    // wake of a move), the host's lingering value is no second turn.
    EXPECT_EQ(engine_->GetMouseButton(), 0);
    g_HostMouseButtons.store(1);
    g_HostButtonHandOver.count.fetch_add(2);
    EXPECT_EQ(engine_->GetMouseButton(), 4);
    EXPECT_EQ(engine_->GetMouseButton(), 4) << "a held button stays held";
    g_HostMouseButtons.store(0);
    g_HostButtonHandOver.count.fetch_add(2);
    EXPECT_EQ(engine_->GetMouseButton(), 0);
}

TEST_F(WinEngineTest, KeyStateFollowsTheLastKeyMessage) {
    const unsigned char* state = engine_->GetKeyStateArray();
    g_HostKeyInfo.store(0x00010000u);  // Esc
    g_HostKeyDown.store(1);
    EXPECT_EQ(engine_->UpdateKeyboard(), 128);
    EXPECT_EQ(state[1], 1);
    EXPECT_EQ(g_WinLastScanCode, 1);
    g_HostKeyDown.store(0);
    EXPECT_EQ(engine_->UpdateKeyboard(), 128);
    EXPECT_EQ(state[1], 0);

    // No key information and no key down: the last key pressed is let go.
    g_HostKeyInfo.store(0x011D0000u);  // right Ctrl
    g_HostKeyDown.store(1);
    engine_->UpdateKeyboard();
    EXPECT_EQ(state[97], 1);
    g_HostKeyInfo.store(0);
    g_HostKeyDown.store(0);
    engine_->UpdateKeyboard();
    EXPECT_EQ(state[97], 0);
}

// The extended-key bit tells the cursor block and the right-hand keys from
// the keypad and the left-hand keys they share a scan code with.
TEST_F(WinEngineTest, ExtendedKeysGetTheirOwnEntries) {
    struct {
        const char* key;
        uint32_t scan;
        bool extended;
        int entry;
    } cases[] = {
        {"Down", 0x50, true, 108},        {"keypad 2", 0x50, false, 80},
        {"Up", 0x48, true, 103},          {"keypad 8", 0x48, false, 72},
        {"Left", 0x4B, true, 105},        {"Right", 0x4D, true, 106},
        {"Home", 0x47, true, 102},        {"End", 0x4F, true, 107},
        {"Page Up", 0x49, true, 104},     {"Page Down", 0x51, true, 109},
        {"Insert", 0x52, true, 110},      {"Delete", 0x53, true, 111},
        {"keypad period", 0x53, false, 83},
        {"right Ctrl", 0x1D, true, 97},   {"left Ctrl", 0x1D, false, 29},
        {"right Alt", 0x38, true, 100},   {"left Alt", 0x38, false, 56},
        {"keypad Enter", 0x1C, true, 28}, {"Enter", 0x1C, false, 28},
        {"keypad divide", 0x35, true, 98}, {"slash", 0x35, false, 53},
        {"Print Screen", 0x37, true, 99}, {"keypad multiply", 0x37, false, 55},
        {"Num Lock", 0x45, true, 69},     {"left Windows key", 0x5B, true, 91},
    };
    const unsigned char* state = engine_->GetKeyStateArray();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        g_HostKeyInfo.store(c.scan << 16 | (c.extended ? 0x01000000u : 0u));
        g_HostKeyDown.store(1);
        engine_->UpdateKeyboard();
        EXPECT_EQ(state[c.entry], 1);
        EXPECT_EQ(g_WinLastScanCode, c.entry);
        g_HostKeyDown.store(0);
        engine_->UpdateKeyboard();
        EXPECT_EQ(state[c.entry], 0);
        for (int i = 0; i < 256; i++) ASSERT_EQ(state[i], 0) << i;
    }
}

// A press and its release that reach the host window faster than the engine
// reads them: the engine keeps only the last key message, so the release
// waits until the press was read, and both are seen.
TEST_F(WinEngineTest, AQuickReleaseWaitsUntilThePressWasRead) {
    const unsigned char* state = engine_->GetKeyStateArray();
    constexpr LPARAM kScanA = LPARAM{30} << 16;
    std::thread host([&] {
        HostWndProc(0, WM_KEYDOWN, 0, kScanA);
        HostWndProc(0, WM_KEYUP, 0, kScanA);
    });
    std::vector<int> seen;
    HANDLE key = g_HostKeyEvent.load();
    for (int i = 0; i < 2; i++) {
        if (WaitForMultipleObjects(1, &key, FALSE, 2000) != WAIT_OBJECT_0) break;
        // A slow reader: an unheld release would have replaced the press by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        engine_->UpdateKeyboard();
        seen.push_back(state[30]);
    }
    host.join();
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

// Clicks made while the engine is busy elsewhere: each release is made
// only once the engine, however late, has read its press, so every click
// reaches it as a press and a release.
TEST_F(WinEngineTest, EveryClickReachesASlowEngine) {
    constexpr int kClicks = 20;
    std::atomic<int> made{0};
    std::thread host([&] {
        for (int i = 0; i < kClicks; i++) {
            HostWndProc(0, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            made++;
            HostWndProc(0, WM_LBUTTONUP, 0, 0);
            made++;
        }
    });
    HANDLE mouse = g_HostMouseEvent.load();
    std::vector<int> seen;
    for (int i = 0; i < 2 * kClicks; i++) {
        if (WaitForMultipleObjects(1, &mouse, FALSE, 2000) != WAIT_OBJECT_0) break;
        // The engine reads only once the host has gone on to its next change.
        while (made.load() <= i && i + 1 < 2 * kClicks) std::this_thread::yield();
        seen.push_back(engine_->GetMouseButton());
    }
    host.join();
    std::vector<int> clicks;
    for (int i = 0; i < kClicks; i++) clicks.insert(clicks.end(), {IAL_MOUSE_LEFTBUTTON, 0});
    EXPECT_EQ(seen, clicks);
}

// A change the host makes while the engine is reading the state: the
// engine reads again and sees it, rather than marking it read unseen (the
// next change would then replace it).
TEST_F(WinEngineTest, AChangeMadeDuringAReadIsReadAgain) {
    struct Case {
        HostHandOver* handOver;
        UINT message;
    } cases[] = {{&g_HostButtonHandOver, WM_LBUTTONDOWN}, {&g_HostKeyHandOver, WM_KEYDOWN}};
    for (const Case& c : cases) {
        bool changed = false;
        uint32_t buttons = 0;
        int down = 0;
        HostReadHandOver(*c.handOver, [&] {
            buttons = g_HostMouseButtons.load();
            down = g_HostKeyDown.load();
            if (changed) return;
            changed = true;
            HostWndProc(0, c.message, MK_LBUTTON, LPARAM{30} << 16);
        });
        EXPECT_EQ(c.message == WM_LBUTTONDOWN ? static_cast<int>(buttons) : down, 1) << std::hex << c.message;
        EXPECT_EQ(c.handOver->seen.load(), c.handOver->count.load()) << "the change is marked read";
    }
}

TEST_F(WinEngineTest, WaitReportsTheMouseFirstAndKeepsTheKey) {
    SetEvent(g_HostKeyEvent.load());
    SetEvent(g_HostMouseEvent.load());
    EXPECT_EQ(engine_->WaitEvent(7, 0, nullptr, nullptr, nullptr, nullptr), IAL_MOUSEEVENT);
    EXPECT_EQ(engine_->WaitEvent(7, 0, nullptr, nullptr, nullptr, nullptr), IAL_KEYEVENT);
    // The shut-down wake ends a wait with nothing set.
    g_CurInputEngine = engine_;
    WakeIalEngine();
    EXPECT_EQ(engine_->WaitEvent(7, 0, nullptr, nullptr, nullptr, nullptr), IAL_MOUSEEVENT);
}

// A time-out that passes while input is on its way (the host has the
// release of a tap but is slow to hand it over on a loaded machine) is no
// time without input: the time-out is left, so the collection repeats
// nothing; with nothing on its way it is a time-out, and a held key repeats.
// (Input still in the host's queues counts too: HostWindowTest.)
TEST_F(WinEngineTest, ATimeOutWithInputOnItsWayIsNoTimeWithoutInput) {
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    } cases[] = {
        {"a key's change waiting to be made", [](bool on) { g_HostKeyHandOver.waiting.store(on); }},
        {"a button's change waiting to be made", [](bool on) { g_HostButtonHandOver.waiting.store(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(true);
        timeval tv{0, 20000};
        EXPECT_EQ(engine_->WaitEvent(7, 0, nullptr, nullptr, nullptr, &tv), 0);
        EXPECT_EQ(tv.tv_usec, 20000) << "taken for time without input";
        c.set(false);
        EXPECT_EQ(engine_->WaitEvent(7, 0, nullptr, nullptr, nullptr, &tv), 0);
        EXPECT_EQ(tv.tv_usec, 0) << "a time-out";
    }
}

TEST_F(WinEngineTest, PositionWithoutHostWindowStays) {
    g_WinMouseX.store(12);
    g_WinMouseY.store(34);
    EXPECT_EQ(engine_->UpdateMouse(), 1);
    int x = -1, y = -1;
    engine_->GetMouseXY(&x, &y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
}

TEST(DummyEngineTest, ProducesNothing) {
    IalInputEngine* e = &IalEngineTable[1];
    ASSERT_EQ(e->InitInput(e, "/dev/mouse", "imps2"), 1);
    EXPECT_EQ(e->UpdateMouse(), 1);
    int x = -1, y = -1;
    e->GetMouseXY(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(e->GetMouseButton(), 0);
    EXPECT_EQ(e->UpdateKeyboard(), 0);
    EXPECT_EQ(e->GetKeyStateArray(), nullptr);
    EXPECT_EQ(e->SetMouseXY, nullptr);
    EXPECT_EQ(e->SetLeds, nullptr);
    EXPECT_EQ(e->UpdateOther, nullptr);
    timeval tv{0, 300000};
    EXPECT_EQ(e->WaitEvent(7, 0, nullptr, nullptr, nullptr, &tv), 0);  // the time-out
    g_CurInputEngine = e;
    WakeIalEngine();  // ends the next wait early; still a time-out
    EXPECT_EQ(e->WaitEvent(7, 0, nullptr, nullptr, nullptr, &tv), 0);
    e->TermInput();
    g_CurInputEngine = nullptr;
}

// ---- calibration ----------------------------------------------------------

struct Points {
    int p[10];
};

void ExpectMaps(int rx, int ry, int sx, int sy, int slack) {
    int x = rx, y = ry;
    ApplyMouseCalibration(&x, &y);
    EXPECT_NEAR(x, sx, slack) << "raw " << rx << "," << ry;
    EXPECT_NEAR(y, sy, slack) << "raw " << rx << "," << ry;
}

TEST(MouseCalibrationTest, FitsAndRefusals) {
    MouseCalibrationFit before[4];
    // Nothing calibrated yet: no hook, so the cursor code leaves positions as they are.
    EXPECT_EQ(g_MouseCalibrationHook.load(), nullptr);
    Points line{{0, 0, 100, 100, 200, 200, 300, 300, 150, 150}};  // all collinear
    EXPECT_EQ(SetMouseCalibrationParameters(line.p, line.p), 0);
    EXPECT_EQ(g_MouseCalibrationHook.load(), nullptr);

    // Identity.
    Points square{{0, 0, 1000, 0, 1000, 1000, 0, 1000, 500, 500}};
    ASSERT_EQ(SetMouseCalibrationParameters(square.p, square.p), 1);
    EXPECT_EQ(g_MouseCalibrationHook.load(), &ApplyMouseCalibration);
    for (auto pt : {std::pair{0, 0}, {1, 1}, {500, 250}, {1919, 1079}, {-5, -7}})
        ExpectMaps(pt.first, pt.second, pt.first, pt.second, 0);

    // A touch panel's 12-bit range onto the screen.
    Points raw{{100, 100, 3995, 100, 3995, 3995, 100, 3995, 2047, 2047}};
    Points screen{{0, 0, 1919, 0, 1919, 1079, 0, 1079, 959, 539}};
    ASSERT_EQ(SetMouseCalibrationParameters(raw.p, screen.p), 1);
    ExpectMaps(100, 100, 0, 0, 2);
    ExpectMaps(3995, 3995, 1919, 1079, 2);
    ExpectMaps(2047, 2047, 959, 539, 2);

    // Large coordinates: products of differences beyond 32 bits (65534²)
    // still give the exact half-scale mapping.
    Points wide{{0, 0, 65534, 0, 65534, 65534, 0, 65534, 32768, 32768}};
    Points half{{0, 0, 32767, 0, 32767, 32767, 0, 32767, 16384, 16384}};
    ASSERT_EQ(SetMouseCalibrationParameters(wide.p, half.p), 1);
    ExpectMaps(0, 0, 0, 0, 0);
    ExpectMaps(65534, 65534, 32767, 32767, 0);
    ExpectMaps(32768, 1000, 16384, 500, 0);

    // Refusals keep every stored fit: none of a failed call is taken.
    ASSERT_EQ(GetMouseCalibrationFits(before), 1);
    Points lastBad{{0, 0, 1000, 0, 1000, 1000, 1000, 1000, 500, 500}};  // P2 == P3
    Points far{{0, 0, 2000000, 0, 2000000, 2000000, 0, 2000000, 1000000, 1000000}};
    Points steep{{1000000, 1000000, 1000002, 1000000, 1000002, 1000002,
                  1000000, 1000002, 1000001, 1000001}};
    Points steepScreen{{0, 0, 1000, 0, 1000, 1000, 0, 1000, 500, 500}};
    EXPECT_EQ(SetMouseCalibrationParameters(lastBad.p, square.p), 0);
    EXPECT_EQ(SetMouseCalibrationParameters(far.p, far.p), 0);
    EXPECT_EQ(SetMouseCalibrationParameters(steep.p, steepScreen.p), 0);
    EXPECT_EQ(SetMouseCalibrationParameters(nullptr, square.p), 0);
    MouseCalibrationFit after[4];
    GetMouseCalibrationFits(after);
    EXPECT_EQ(memcmp(before, after, sizeof before), 0);
    ExpectMaps(32768, 1000, 16384, 500, 0);

    // Positions far outside any calibration do not wrap.
    int x = INT32_MAX, y = INT32_MIN;
    ApplyMouseCalibration(&x, &y);
    EXPECT_GT(x, 0);
    EXPECT_LT(y, 0);
}

}  // namespace
