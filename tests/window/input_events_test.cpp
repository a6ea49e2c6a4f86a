/*
 * Checks how input becomes LowLevelEvent records, first with scripted parts and then through the
 * host window. The CollectTest cases put g_fakeEngine and a hand-set clock in place, change one
 * pointer, button or key state at a time and call CollectInputEvent directly on the test's thread.
 * The InputSettingsTest cases feed configuration values through EtcInMemory and read back what was
 * accepted. The HostInputTest cases play a text script into the host window while a second thread
 * collects, so events pass to the test through a vector guarded by host::g_mutex. The settings,
 * the engine pointer and the clock are global, so each fixture puts them in place in SetUp and
 * undoes that in TearDown.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <semaphore.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "etc_file.h"
#include "gal.h"
#include "ial.h"
#include "input_event.h"
#include "platform/host_tools.h"
#include "support/etc_in_memory.h"
#include "toolkit/window/startup_steps.h"

namespace {

// ---- settings through an in-memory configuration ---------------------------

std::vector<std::array<const char*, 3>> EngineKeys(const char* dblclick = nullptr) {
    // Each entry is section, key and value. KeyTimeOuts keeps the first three entries and erases
    // the rest, so the two "event" keys must stay last here. The times are microseconds: 300000 is
    // 300 ms before the first time-out, 50000 is 50 ms between repeats.
    std::vector<std::array<const char*, 3>> keys = {{"system", "ial_engine", "Win"},
                                                    {"system", "mdev", "/dev/mouse"},
                                                    {"system", "mtype", "imps2"},
                                                    {"event", "timeoutusec", "300000"},
                                                    {"event", "repeatusec", "50000"}};
    // With a null argument the key is left out altogether, which is how a test gets the built-in
    // double-click time. The vector holds only the pointer, so the string must outlive it; the
    // callers pass literals.
    if (dblclick) keys.push_back({"mouse", "dblclicktime", dblclick});
    return keys;
}

// ---- a scripted engine and clock ----------------------------------------------

struct FakeEngine {
    // The button word holds the IAL_MOUSE_ bits, and in the tables below also 16 for a wheel turn
    // forward and 8 for one back.
    int x = 0, y = 0, buttons = 0;
    // Indexed by scan code, nonzero while the key is down. Entries stay as they were set, so
    // several keys can be held at once across calls.
    unsigned char keys[256] = {};
    // One entry for each LED change the collection asks for, in order, so a test can see both a
    // wrong value and a needless call.
    std::vector<unsigned int> leds;
};
FakeEngine g_fake;
// Counted in ticks of 10 ms. It is not set back between tests or cases, because only the
// differences between steps matter.
DWORD g_now = 1000;

// Gives the same answer on every call, whether or not anything moved, so noticing that nothing
// changed is left to the collection. The "no change, no event" case depends on this.
int FakeUpdate() { return 1; }
void FakeXY(int* x, int* y) { *x = g_fake.x, *y = g_fake.y; }
int FakeButtons() { return g_fake.buttons; }
int FakeUpdateKeys() { return 128; }
// Hands out the live array, not a copy, so a change made by Key() is there at the next collection.
const unsigned char* FakeKeys() { return g_fake.keys; }
void FakeLeds(unsigned int leds) { g_fake.leds.push_back(leds); }
// Reports nothing and leaves the time left untouched. The tests pass the event bits to
// CollectInputEvent themselves, and the time-out test sets g_EventTimeout by hand.
int FakeWait(int, int, fd_set*, fd_set*, fd_set*, timeval*) { return 0; }
DWORD FakeClock() { return g_now; }

// The entries are matched by position, so their order must follow the declaration of
// IalInputEngine.
IalInputEngine g_fakeEngine = {"fake", nullptr, nullptr, FakeUpdate, FakeXY, nullptr,
                               FakeButtons, nullptr, FakeUpdateKeys, FakeKeys, FakeLeds,
                               nullptr, FakeWait, {}};

// Collection against the fake engine, with the double-click time the
// configuration gives (default 300 ms).
class CollectTest : public ::testing::Test {
protected:
    // Brings the collection to a known state: settings read, fake engine and clock in place,
    // pointer at (7, 7), no buttons or keys held and no earlier press on record. The step tables
    // start from that point, which is why their first steps use (7, 7) when no move is meant.
    void Start(const char* dblclick) {
        {
            // The in-memory configuration lives only for this block, so StartInputEvents has to
            // read its settings inside it.
            EtcInMemory etc(EngineKeys(dblclick));
            ASSERT_EQ(StartInputEvents(), 1);
        }
        // Must come after StartInputEvents, which starts the engine the configuration names; from
        // here on the fake one answers instead.
        g_CurInputEngine = &g_fakeEngine;
        g_fake = FakeEngine{};
        SetInputEventClock(FakeClock);
        // Settle the pointer where the steps begin.
        g_fake.x = 7;
        g_fake.y = 7;
        LowLevelEvent e{};
        CollectInputEvent(IAL_MOUSEEVENT, &e);
        // Forgets what the settling move left behind. The remembered position goes too, so the
        // pointer then steps to 8 and back to 7 to have (7, 7) recorded by a real move.
        ResetInputCollection();
        // The collection remembers positions from moves only.
        g_fake.x = 8;
        CollectInputEvent(IAL_MOUSEEVENT, &e);
        g_fake.x = 7;
        CollectInputEvent(IAL_MOUSEEVENT, &e);
        // Drops whatever the set-up steps recorded, so that the lock tests can compare the
        // complete list.
        g_fake.leds.clear();
    }
    void SetUp() override { Start(nullptr); }
    // MouseSequences also calls this between its cases, so it has to leave everything ready for
    // another Start().
    void TearDown() override {
        SetInputEventClock(nullptr);
        TermInputEvents();
        g_CurInputEngine = nullptr;
    }

    // One mouse step: the pointer and buttons after dt ticks; -1 when no event.
    int Mouse(int x, int y, int buttons, DWORD dt) {
        // The clock moves before the collection runs, so dt counts towards this step and not the
        // next one.
        g_now += dt;
        g_fake.x = x;
        g_fake.y = y;
        g_fake.buttons = buttons;
        LowLevelEvent e{};
        if (!CollectInputEvent(IAL_MOUSEEVENT, &e)) return -1;
        EXPECT_EQ(e.kind, IE_MOUSE);
        // Stored only when an event came; after a step that returns -1 it still holds the earlier
        // event.
        last_ = e;
        return e.code;
    }
    // Sets one key's state and collects once. A kind of -1 marks that no event came. The clock
    // stands still here, so only Mouse() makes time pass.
    LowLevelEvent Key(int scan, bool down) {
        g_fake.keys[scan] = down ? 1 : 0;
        LowLevelEvent e{};
        if (!CollectInputEvent(IAL_KEYEVENT, &e)) e.kind = -1;
        return e;
    }
    LowLevelEvent last_{};
};

struct MouseStep {
    int x, y, buttons;
    DWORD dt;   // ticks since the step before
    int code;   // expected, -1 for none
};
struct MouseCase {
    const char* name;
    const char* dblclick;  // "mouse" "dblclicktime", null for the default
    std::vector<MouseStep> steps;
};

constexpr int L = IAL_MOUSE_LEFTBUTTON, R = IAL_MOUSE_RIGHTBUTTON, M = IAL_MOUSE_MIDDLEBUTTON;

TEST_F(CollectTest, MouseSequences) {
    // Times add up over the steps. In the first case the second press comes 5 + 20 = 25 ticks
    // after the first, 250 ms and within the default 300, so it is a double click; with "100" the
    // same 25 ticks are too long, and 5 + 31 = 36 ticks (360 ms) miss the default. The buttons
    // differ on purpose: a left double click ends the record, so a quick third press is a plain
    // one, while the middle button gives a double click again.
    const MouseCase cases[] = {
        {"left presses 250 ms apart, then a third", nullptr,
         {{7, 7, L, 0, ME_LEFTDOWN}, {7, 7, 0, 5, ME_LEFTUP}, {7, 7, L, 20, ME_LEFTDBLCLICK},
          {7, 7, 0, 5, ME_LEFTUP}, {7, 7, L, 5, ME_LEFTDOWN}}},
        {"double-click time 100 ms", "100",
         {{7, 7, L, 0, ME_LEFTDOWN}, {7, 7, 0, 5, ME_LEFTUP}, {7, 7, L, 20, ME_LEFTDOWN}}},
        {"slow second left press", nullptr,
         {{7, 7, L, 0, ME_LEFTDOWN}, {7, 7, 0, 5, ME_LEFTUP}, {7, 7, L, 31, ME_LEFTDOWN}}},
        {"a move of 3 pixels cancels the double click", nullptr,
         {{7, 7, L, 0, ME_LEFTDOWN}, {7, 7, 0, 1, ME_LEFTUP}, {10, 7, 0, 1, ME_MOVED},
          {10, 7, L, 1, ME_LEFTDOWN}}},
        {"a move of 2 pixels keeps it", nullptr,
         {{7, 7, L, 0, ME_LEFTDOWN}, {7, 7, 0, 1, ME_LEFTUP}, {9, 9, 0, 1, ME_MOVED},
          {9, 9, L, 1, ME_LEFTDBLCLICK}}},
        {"right: any move cancels", nullptr,
         {{7, 7, R, 0, ME_RIGHTDOWN}, {7, 7, 0, 1, ME_RIGHTUP}, {8, 7, 0, 1, ME_MOVED},
          {8, 7, R, 1, ME_RIGHTDOWN}, {8, 7, 0, 1, ME_RIGHTUP}, {8, 7, R, 1, ME_RIGHTDBLCLICK}}},
        {"right: a slow press clears the record", nullptr,
         {{7, 7, R, 0, ME_RIGHTDOWN}, {7, 7, 0, 1, ME_RIGHTUP}, {7, 7, R, 40, ME_RIGHTDOWN},
          {7, 7, 0, 1, ME_RIGHTUP}, {7, 7, R, 1, ME_RIGHTDOWN}}},
        {"middle: each press against the one before", nullptr,
         {{7, 7, M, 0, ME_MIDDLEDOWN}, {7, 7, 0, 1, ME_MIDDLEUP}, {7, 7, M, 1, ME_MIDDLEDBLCLICK},
          {7, 7, 0, 1, ME_MIDDLEUP}, {7, 7, M, 1, ME_MIDDLEDBLCLICK}}},
        {"wheel turns, each notch an event", nullptr,
         {{7, 7, 16, 0, ME_WHEELFORWARD}, {7, 7, 16, 1, ME_WHEELFORWARD}, {7, 7, 8, 1, ME_WHEELBACK}}},
        {"the wheel while the left button is held lets it go", nullptr,
         {{7, 7, L, 0, ME_LEFTDOWN}, {7, 7, 16, 1, ME_LEFTUP}}},
        {"moves after a wheel turn, then a press with a move", nullptr,
         {{7, 7, 16, 0, ME_WHEELFORWARD}, {20, 20, 16, 1, ME_MOVED}, {30, 30, 0, 1, ME_MOVED},
          {40, 40, L, 1, ME_LEFTDOWN}}},
        {"no change, no event", nullptr, {{7, 7, 0, 1, -1}}},
        {"left held, then right: the left lets go", nullptr,
         {{7, 7, L, 0, ME_LEFTDOWN}, {7, 7, R, 1, ME_LEFTUP}}},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already started the collection with the default, so it is ended first. A fresh
        // Start() gives each case its own double-click time and keeps a press of the case before
        // from pairing with its first press.
        TearDown();
        Start(c.dblclick);
        int i = 0;
        for (const MouseStep& s : c.steps) {
            EXPECT_EQ(Mouse(s.x, s.y, s.buttons, s.dt), s.code) << "step " << i;
            // A step without an event leaves last_ from an earlier step, so its position would say
            // nothing about this one.
            if (s.code >= 0) {
                EXPECT_EQ(last_.value1, s.x);
                EXPECT_EQ(last_.value2, s.y);
            }
            i++;
        }
    }
}

TEST_F(CollectTest, ButtonBitsInTheStatusWord) {
    EXPECT_EQ(Mouse(7, 7, L, 0), ME_LEFTDOWN);
    // The status word travels in value3 of a mouse event but in value2 of a key event; the mask
    // 0xF000 picks out its button bits.
    EXPECT_EQ(last_.value3 & 0xF000, KS_LEFTBUTTON);
    EXPECT_EQ(GetKeyStatus(0x1400), L);  // codes with 0xF000 bits ask for buttons
    // 0x0400 has none of the 0xF000 bits, so it does not ask for buttons, and the answer is 0
    // although the left button is held.
    EXPECT_EQ(GetKeyStatus(0x0400), 0);
    EXPECT_EQ(Mouse(8, 8, L, 1), ME_MOVED);
    EXPECT_EQ(last_.value3 & 0xF000, KS_LEFTBUTTON);  // a drag carries the held button
    EXPECT_EQ(Mouse(8, 8, 0, 1), ME_LEFTUP);
    EXPECT_EQ(last_.value3 & 0xF000, 0);
    EXPECT_EQ(Mouse(8, 8, R, 1), ME_RIGHTDOWN);
    EXPECT_EQ(last_.value3 & 0xF000, KS_RIGHTBUTTON);
    // The button word goes from the right button to 16 alone, so the right bit is gone and its
    // release is reported instead of the turn. The status word already shows the wheel, and
    // GetShiftKeyStatus gives the same bits afterwards.
    EXPECT_EQ(Mouse(8, 8, 16, 1), ME_RIGHTUP);  // the wheel while right is held
    EXPECT_EQ(last_.value3 & 0xF000, KS_WHEEL);
    EXPECT_EQ(GetShiftKeyStatus() & 0xF000u, static_cast<DWORD>(KS_WHEEL));
}

TEST_F(CollectTest, KeysModifiersAndLocks) {
    LowLevelEvent e = Key(1, true);  // Esc
    EXPECT_EQ(e.kind, IE_KEY);
    EXPECT_EQ(e.code, KE_KEYDOWN);
    EXPECT_EQ(e.value1, 1);
    EXPECT_EQ(GetKeyStatus(1), 1);
    // No change while held: the key again (the host's key repeat).
    e = Key(1, true);
    EXPECT_EQ(e.code, KE_KEYDOWN);
    EXPECT_EQ(e.value1, 1);
    // KS_REPEATED is kept for the repeats the collection makes itself on a time-out; a press seen
    // again from the engine does not carry it.
    EXPECT_EQ(e.value2 & KS_REPEATED, 0);
    e = Key(1, false);
    EXPECT_EQ(e.code, KE_KEYUP);
    EXPECT_EQ(GetKeyStatus(1), 0);
    // Once let go, nothing is repeated.
    e = Key(1, false);
    EXPECT_EQ(e.kind, -1);

    // Shift, Ctrl and Alt follow the key, left and right apart, and vanish on release. The locks
    // change on the press alone: NumLock's first press sets its bit, the release leaves it, and
    // the second press clears it while ScrollLock stays.
    struct {
        int scan;
        bool down;
        DWORD low;  // the status word's bits 0..8 after the step
    } steps[] = {
        {SCANCODE_LEFTSHIFT, true, KS_LEFTSHIFT},
        {SCANCODE_RIGHTSHIFT, true, KS_LEFTSHIFT | KS_RIGHTSHIFT},
        {SCANCODE_LEFTSHIFT, false, KS_RIGHTSHIFT},
        {SCANCODE_RIGHTSHIFT, false, 0},
        {SCANCODE_LEFTCONTROL, true, KS_LEFTCTRL},
        {SCANCODE_RIGHTALT, true, KS_LEFTCTRL | KS_RIGHTALT},
        {SCANCODE_LEFTCONTROL, false, KS_RIGHTALT},
        {SCANCODE_RIGHTALT, false, 0},
        {SCANCODE_NUMLOCK, true, KS_NUMLOCK},
        {SCANCODE_NUMLOCK, false, KS_NUMLOCK},
        {SCANCODE_SCROLLLOCK, true, KS_NUMLOCK | KS_SCROLLLOCK},
        {SCANCODE_SCROLLLOCK, false, KS_NUMLOCK | KS_SCROLLLOCK},
        {SCANCODE_NUMLOCK, true, KS_SCROLLLOCK},
        {SCANCODE_NUMLOCK, false, KS_SCROLLLOCK},
    };
    int i = 0;
    for (const auto& s : steps) {
        e = Key(s.scan, s.down);
        EXPECT_EQ(e.value1, s.scan) << "step " << i;
        EXPECT_EQ(static_cast<DWORD>(e.value2) & 0x1FFu, s.low) << "step " << i;
        i++;
    }
    // The shift binds tighter than the mask, so this reads the three LED bits after moving them
    // down to bit 0.
    EXPECT_EQ(GetShiftKeyStatus() >> KS_LEDSHIFT & 7u, static_cast<DWORD>(LED_SCROLL));
    // Three lock presses give three calls, each with the whole new LED state: NumLock on,
    // ScrollLock added, NumLock taken away. The releases and the other modifiers send nothing.
    EXPECT_EQ(g_fake.leds, (std::vector<unsigned int>{LED_NUM, LED_NUM | LED_SCROLL, LED_SCROLL}));
}

TEST_F(CollectTest, CapsLockHeldTogglesOnce) {
    LowLevelEvent e = Key(SCANCODE_CAPSLOCK, true);
    EXPECT_EQ(e.value2 & KS_CAPSLOCK, KS_CAPSLOCK);
    EXPECT_EQ((static_cast<DWORD>(e.value2) & KS_LEDMASK) >> KS_LEDSHIFT, static_cast<DWORD>(LED_CAPS));
    // Held: the host repeats the press; the lock stays on.
    for (int i = 0; i < 3; i++) {
        e = Key(SCANCODE_CAPSLOCK, true);
        EXPECT_EQ(e.code, KE_KEYDOWN);
        EXPECT_EQ(e.value2 & KS_CAPSLOCK, KS_CAPSLOCK);
    }
    e = Key(SCANCODE_CAPSLOCK, false);
    EXPECT_EQ(e.value2 & KS_CAPSLOCK, KS_CAPSLOCK);
    e = Key(SCANCODE_CAPSLOCK, true);
    EXPECT_EQ(e.value2 & KS_CAPSLOCK, 0);
    // The first press and its three repeats make a single call, and the press after the release
    // makes the second with 0. Toggling on every repeat would flicker the light and leave the lock
    // dependent on how long the key was held.
    EXPECT_EQ(g_fake.leds, (std::vector<unsigned int>{LED_CAPS, 0}));
}

TEST_F(CollectTest, PositionsPassThroughTheCalibration) {
    // Five points as x, y pairs: four corners and the centre. Mapping each to twice its value
    // turns the pointer position (100, 50) into (200, 100), which is then scaled to the screen.
    const int raw[10] = {0, 0, 1000, 0, 1000, 1000, 0, 1000, 500, 500};
    const int doubled[10] = {0, 0, 2000, 0, 2000, 2000, 0, 2000, 1000, 1000};
    ASSERT_EQ(SetMouseCalibrationParameters(raw, doubled), 1);
    // Host client to screen, as the cursor code scales.
    auto scale = [](int v, int screen, int host) { return host > 0 ? v * screen / host : v; };
    int sx = scale(200, g_ScreenRealSize.w, g_HostClientSize.w);
    int sy = scale(100, g_ScreenRealSize.h, g_HostClientSize.h);
    EXPECT_EQ(Mouse(100, 50, 0, 1), ME_MOVED);
    EXPECT_EQ(last_.value1, sx);
    EXPECT_EQ(last_.value2, sy);
    // Calibrations are never removed; the identity leaves later positions be.
    ASSERT_EQ(SetMouseCalibrationParameters(raw, raw), 1);
}

TEST_F(CollectTest, KeyWhileButtonHeld) {
    Mouse(7, 7, L, 0);
    // A key event takes over the button bits of the last mouse event, so a handler can tell that a
    // button is down while a key is pressed.
    LowLevelEvent e = Key(0x1E, true);
    EXPECT_EQ(e.value2 & 0xF000, KS_LEFTBUTTON);
}

// The time-out branch, for an engine whose wait zeroes the time left once
// the whole time has passed.
TEST_F(CollectTest, TimeOutsRepeatAHeldKey) {
    LowLevelEvent e{};
    // A wait that ended early (time left) gives nothing.
    EXPECT_EQ(CollectInputEvent(0, &e), 0);

    g_EventTimeout = timeval{0, 0};
    EXPECT_EQ(CollectInputEvent(0, &e), 1);
    EXPECT_EQ(e.kind, IE_TIMEOUT);
    EXPECT_EQ(e.count, 1);
    EXPECT_EQ(g_EventTimeout.tv_usec, 300000);  // nothing held: back to "timeoutusec"

    Key(0x1E, true);
    // With a key held, the time-out turns into a press of that key marked KS_REPEATED, and the
    // next wait is set to the shorter repeat time.
    g_EventTimeout = timeval{0, 0};
    ASSERT_EQ(CollectInputEvent(0, &e), 1);
    EXPECT_EQ(e.kind, IE_KEY);
    EXPECT_EQ(e.code, KE_KEYDOWN);
    EXPECT_EQ(e.value1, 0x1E);
    EXPECT_EQ(e.value2 & KS_REPEATED, KS_REPEATED);
    EXPECT_EQ(g_EventTimeout.tv_usec, 50000);  // "repeatusec" while held
    Key(0x1E, false);
    // The release itself restores the long time; it does not wait for another time-out.
    EXPECT_EQ(g_EventTimeout.tv_usec, 300000);

    // A held button also shortens the wait to 50000, but the event stays a time-out, and its count
    // goes up by one each time: 1, then 2. The count begins at 1 because the key events before it
    // were real input.
    Mouse(7, 7, L, 0);
    for (int n = 1; n <= 2; n++) {
        g_EventTimeout = timeval{0, 0};
        ASSERT_EQ(CollectInputEvent(0, &e), 1);
        EXPECT_EQ(e.kind, IE_TIMEOUT);
        EXPECT_EQ(e.count, n);
        EXPECT_EQ(g_EventTimeout.tv_usec, 50000);
    }
    // Real input starts the count again.
    Mouse(7, 7, 0, 1);
    g_EventTimeout = timeval{0, 0};
    ASSERT_EQ(CollectInputEvent(0, &e), 1);
    EXPECT_EQ(e.count, 1);
}

TEST(InputSettingsTest, MouseSpeedPairs) {
    struct {
        const char* scale;
        const char* thresh;
        int wantScale, wantThresh;
        int accepted;  // 0: the default pair is kept
    } cases[] = {{"1", "0", 1, 0, 1}, {"3", "5", 3, 5, 1}, {"4", "7", 4, 7, 1}, {"6", "10", 6, 10, 1},
                 {"3", "7", 2, 3, 0}, {"2", "3", 2, 3, 0}, {nullptr, "5", 2, 3, 0}};
    for (const auto& c : cases) {
        std::vector<std::array<const char*, 3>> keys = {{"mouse", "mou_thresh", c.thresh}};
        if (c.scale) keys.push_back({"mouse", "mou_scale", c.scale});
        EtcInMemory etc(keys);
        EXPECT_EQ(ReadMouseSpeed(), c.accepted) << (c.scale ? c.scale : "-") << "/" << c.thresh;
        // Starting from -1, which no case expects, shows that GetMouseSpeed really writes both
        // values.
        int scale = -1, thresh = -1;
        GetMouseSpeed(&scale, &thresh);
        EXPECT_EQ(scale, c.wantScale) << (c.scale ? c.scale : "-") << "/" << c.thresh;
        EXPECT_EQ(thresh, c.wantThresh) << (c.scale ? c.scale : "-") << "/" << c.thresh;
    }
    EXPECT_EQ(SetMouseSpeed(3, 5), 1);
    EXPECT_EQ(SetMouseSpeed(5, 5), 0);
}

TEST(InputSettingsTest, KeyTimeOuts) {
    struct {
        const char* timeout;
        const char* repeat;
        long want;
    } cases[] = {{"200000", "40000", 200000}, {"0", "40000", 300000}, {"200000", "-1", 300000},
                 {nullptr, "40000", 300000}};
    for (const auto& c : cases) {
        auto keys = EngineKeys();
        // Keeps the three engine keys, without which StartInputEvents fails, and drops the
        // standard times so the case can add its own.
        keys.erase(keys.begin() + 3, keys.end());
        if (c.timeout) keys.push_back({"event", "timeoutusec", c.timeout});
        keys.push_back({"event", "repeatusec", c.repeat});
        {
            EtcInMemory etc(keys);
            ASSERT_EQ(StartInputEvents(), 1);
        }
        EXPECT_EQ(g_EventTimeout.tv_sec, 0);
        EXPECT_EQ(g_EventTimeout.tv_usec, c.want) << (c.timeout ? c.timeout : "-");
        TermInputEvents();
    }
    // The engine must start: a missing "mtype" fails the step.
    EtcInMemory etc({{"system", "ial_engine", "Win"}, {"system", "mdev", "/dev/mouse"}});
    EXPECT_EQ(StartInputEvents(), 0);
}

// ---- through the host window and its input script ---------------------------

namespace host {

// Guards g_events, which the collecting thread fills while the test reads it.
std::mutex g_mutex;
std::condition_variable g_changed;
std::vector<LowLevelEvent> g_events;
std::atomic<DWORD> g_tick{5000};
// Set by each test before it plays its script, since the collecting thread is already running by
// then. Zero makes the clock stand still.
std::atomic<DWORD> g_step{0};  // ticks added at every reading of the clock

// Adds the step first and returns the new value: from 5000 with a step of 40 the readings are
// 5040, 5080 and so on. The counters are atomic because the collecting thread reads the clock
// while the test sets the step.
DWORD SteppingClock() { return g_tick.fetch_add(g_step.load()) + g_step.load(); }

// Runs on the collecting thread for every event, moves included, and wakes Play() to count again.
void Record(const LowLevelEvent* e) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_events.push_back(*e);
    g_changed.notify_all();
}

}  // namespace host

// The graphics engine's host window, the "Win" engine, and a collecting
// thread that runs the rounds "EventLoop" runs, keeping every event.
class HostInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host window has to exist before the "Win" engine starts on it. Note the results: 0
        // means success here, 1 does for StartInputEvents.
        ASSERT_EQ(InitGalEngine(), 0);
        {
            EtcInMemory etc(EngineKeys());
            ASSERT_EQ(StartInputEvents(), 1);
        }
        // Done before the thread starts, so no lock is needed; events of an earlier test would
        // otherwise be counted by Play().
        host::g_events.clear();
        SetInputEventClock(host::SteppingClock);
        sem_init(&stop_, 0, 0);
        collector_ = std::thread([this] {
            while (CollectInputRoundTo(&stop_, host::Record)) {
            }
        });
    }
    void TearDown() override {
        HostStopInputScript();
        if (collector_.joinable()) {
            sem_post(&stop_);
            // The collector may be waiting for input, so posting the semaphore alone could leave
            // it asleep and join() waiting. The engine, the semaphore and the video are taken down
            // only after the join, because the thread uses them until then.
            WakeInputRound();
            collector_.join();
        }
        sem_destroy(&stop_);
        SetInputEventClock(nullptr);
        TermInputEvents();
        QuitGalVideo();
    }

    // Plays the script and waits until `count` events of `kind` arrived.
    // The host hands each change over only once the collection has read the
    // last, so the script's own pace is enough for every step to be seen.
    std::vector<LowLevelEvent> Play(const char* script, int kind, size_t count) {
        EXPECT_TRUE(HostPlayInputScriptText(script, "test"));
        std::unique_lock<std::mutex> lock(host::g_mutex);
        std::vector<LowLevelEvent> found;
        // The list is rebuilt at each wake-up, so no event is counted twice, and events that came
        // before the wait began are found as well. After 20 seconds the wait gives up and returns
        // what there is, so a lost event shows as a failed comparison and not as a hang. Moves are
        // left out because their number is not fixed by the script.
        host::g_changed.wait_for(lock, std::chrono::seconds(20), [&] {
            found.clear();
            for (const LowLevelEvent& e : host::g_events)
                if (e.kind == kind && !(kind == IE_MOUSE && e.code == ME_MOVED)) found.push_back(e);
            return found.size() >= count;
        });
        return found;
    }

    static std::vector<int> Codes(const std::vector<LowLevelEvent>& events) {
        std::vector<int> codes;
        for (const LowLevelEvent& e : events) codes.push_back(e.code);
        return codes;
    }

    sem_t stop_;
    std::thread collector_;
};

TEST_F(HostInputTest, FastSecondClickIsADoubleClick) {
    host::g_step = 0;  // no time passes between the clicks
    auto events = Play("move 100 100\ndown left\nup left\ndown left\nup left\n", IE_MOUSE, 4);
    EXPECT_EQ(Codes(events), (std::vector<int>{ME_LEFTDOWN, ME_LEFTUP, ME_LEFTDBLCLICK, ME_LEFTUP}));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].value3 & 0xF000, KS_LEFTBUTTON);
    EXPECT_EQ(events[1].value3 & 0xF000, 0);
}

TEST_F(HostInputTest, SlowSecondClickIsTwoClicks) {
    // 40 ticks of 10 ms exceed the default 300 ms, so a single reading between the two left
    // presses is enough to part them. The right and middle buttons are pressed once each and must
    // not pair with the presses of another button.
    host::g_step = 40;  // 400 ms pass at every reading of the clock
    auto events = Play("move 100 100\ndown left\nup left\ndown left\nup left\n"
                       "down right\nup right\ndown middle\nup middle\n",
                       IE_MOUSE, 8);
    EXPECT_EQ(Codes(events), (std::vector<int>{ME_LEFTDOWN, ME_LEFTUP, ME_LEFTDOWN, ME_LEFTUP,
                                               ME_RIGHTDOWN, ME_RIGHTUP, ME_MIDDLEDOWN,
                                               ME_MIDDLEUP}));
}

// A turn of the wheel is one event however the host's pointer moves after
// it: a move that leaves the screen's pointer where it was (a window
// smaller than the screen turns several host pixels into one) is no
// second turn, and the press after it is a press.
TEST_F(HostInputTest, AWheelTurnIsOneEventWhateverMovesFollow) {
    host::g_step = 0;
    // A second wheel event caused by the moves would arrive before the press. The first three
    // events would then be two turns and a press, and the comparison would fail.
    auto events = Play("move 100 100\nwheel -1\nmove 100 100\nmove 100 100\ndown left\nup left\n", IE_MOUSE, 3);
    EXPECT_EQ(Codes(events), (std::vector<int>{ME_WHEELBACK, ME_LEFTDOWN, ME_LEFTUP}));
}

TEST_F(HostInputTest, WheelAndMovesReachTheCollection) {
    host::g_step = 0;
    auto events = Play("move 100 100\nwheel 1\nwheel 1\nwheel -1\nmove 300 200\ndown left\nup left\n",
                       IE_MOUSE, 5);
    EXPECT_EQ(Codes(events), (std::vector<int>{ME_WHEELFORWARD, ME_WHEELFORWARD, ME_WHEELBACK,
                                               ME_LEFTDOWN, ME_LEFTUP}));
    // The press was where the pointer had moved to (host client to screen).
    ASSERT_EQ(events.size(), 5u);
    // Integer arithmetic in the same order as the scaling in CollectTest, multiplying first, so
    // that both sides round alike.
    int x = 300 * g_ScreenRealSize.w / g_HostClientSize.w;
    int y = 200 * g_ScreenRealSize.h / g_HostClientSize.h;
    EXPECT_EQ(events[3].value1, x);
    EXPECT_EQ(events[3].value2, y);
    // The collector is still running and may add events, so the list is searched under the lock.
    // The full list is needed because Play() filters moves out.
    std::lock_guard<std::mutex> lock(host::g_mutex);
    bool moved = false;
    for (const LowLevelEvent& e : host::g_events)
        moved |= e.kind == IE_MOUSE && e.code == ME_MOVED && e.value1 == x && e.value2 == y;
    EXPECT_TRUE(moved);
}

TEST_F(HostInputTest, ModifiersLocksAndHeldKeys) {
    struct Expect {
        int scan, code;
        DWORD low;  // bits 0..8 of the status word
    } want[] = {
        {SCANCODE_LEFTSHIFT, KE_KEYDOWN, KS_LEFTSHIFT},
        {0x1E, KE_KEYDOWN, KS_LEFTSHIFT},  // a
        {0x1E, KE_KEYUP, KS_LEFTSHIFT},
        {SCANCODE_LEFTSHIFT, KE_KEYUP, 0},
        {SCANCODE_CAPSLOCK, KE_KEYDOWN, KS_CAPSLOCK},
        {SCANCODE_CAPSLOCK, KE_KEYUP, KS_CAPSLOCK},
        // The host's right Ctrl, told from the left one by the extended bit.
        {SCANCODE_RIGHTCONTROL, KE_KEYDOWN, KS_CAPSLOCK | KS_RIGHTCTRL},
        {SCANCODE_RIGHTCONTROL, KE_KEYUP, KS_CAPSLOCK},
        {0x30, KE_KEYDOWN, KS_CAPSLOCK},  // b, held: the host repeats the press
        {0x30, KE_KEYDOWN, KS_CAPSLOCK},
        {0x30, KE_KEYUP, KS_CAPSLOCK},
    };
    const size_t n = sizeof want / sizeof want[0];
    // "key" gives a press and a release, so "key a" fills two rows of the table, while "keydown b"
    // twice gives two presses before the one release. The held Shift must show in both events of
    // a.
    auto events = Play("keydown Left Shift\nkey a\nkeyup Left Shift\nkey CapsLock\n"
                       "keydown Right Ctrl\nkeyup Right Ctrl\nkeydown b\nkeydown b\nkeyup b\n",
                       IE_KEY, n);
    ASSERT_EQ(events.size(), n);
    for (size_t i = 0; i < n; i++) {
        EXPECT_EQ(events[i].value1, want[i].scan) << "event " << i;
        EXPECT_EQ(events[i].code, want[i].code) << "event " << i;
        EXPECT_EQ(static_cast<DWORD>(events[i].value2) & 0x1FFu, want[i].low) << "event " << i;
        EXPECT_EQ(events[i].value2 & KS_REPEATED, 0) << "event " << i;
    }
    // Event 4 is the CapsLock press, after Shift down, a down, a up and Shift up. Its status word
    // must already carry the new LED state.
    EXPECT_EQ((static_cast<DWORD>(events[4].value2) & KS_LEDMASK) >> KS_LEDSHIFT,
              static_cast<DWORD>(LED_CAPS));
}

}  // namespace
