// The live view's keys: the digit entry of a channel number, its time-out,
// going to the channel typed (or the box of a channel that is not there),
// and the table of the other keys, which act only while the output is idle
// and the camera tool bar is down.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/kit/sheet_widgets.h"
#include "app/liveview/digit_keys.h"
#include "app/liveview/preview_keys.h"
#include "app/liveview/preview_objdetect.h"
#include "backend/device_ability.h"
#include "dialog.h"
#include "liveview/live_view_support.h"
#include "message_box.h"
#include "support/backend_fixture.h"
#include "timer.h"

namespace {

class LiveViewKeysTest : public LiveViewSuite {
protected:
    void TearDown() override {
        g_device_ability->power_flags = powerFlags_;
        LiveViewSuite::TearDown();
    }
    uint32_t powerFlags_ = g_device_ability->power_flags;

    static bool Waiting() { return IsTimerInstalled(Live(), DIGIT_KEY_TIMER) != 0; }
};

// The two key families and how they make a number: the answer of the last
// key, and whether the entry still waits for another.
TEST_F(LiveViewKeysTest, DigitKeysMakeChannelNumbers) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        bool tenIsChannel;
        int answer;   // of the last key
        bool waits;   // the one-second wait runs
        int front, number;
    } cases[] = {
        {"front 2 then 5", {132, 135}, false, 25, false, 25, DIGIT_KEY_NONE},
        {"front 11 alone", {141}, false, 11, false, 11, DIGIT_KEY_NONE},
        {"numeric 3 waits", {196}, false, DIGIT_KEY_NONE, true, DIGIT_KEY_NONE, 3},
        {"numeric 1 then 0", {194, 203}, false, 10, false, DIGIT_KEY_NONE, 10},
        {"front 10 is the digit 0", {140}, false, DIGIT_KEY_NONE, true, 0, DIGIT_KEY_NONE},
        {"front 10 then 3", {140, 133}, false, 3, false, 3, DIGIT_KEY_NONE},
        {"front 10 is channel 10", {140}, true, 10, false, 10, DIGIT_KEY_NONE},
        {"front after numeric starts afresh", {196, 132}, false, DIGIT_KEY_NONE, true, 2, DIGIT_KEY_NONE},
        {"numeric after front starts afresh", {132, 197}, false, DIGIT_KEY_NONE, true, DIGIT_KEY_NONE, 4},
        {"another key changes nothing", {132, 150}, false, DIGIT_KEY_NONE, true, 2, DIGIT_KEY_NONE},
    };
    InAllWindow([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            g_device_ability->power_flags = c.tenIsChannel ? (powerFlags_ | 2u) : (powerFlags_ & ~2u);
            gui_digitkey_reset(Live());
            int answer = DIGIT_KEY_NONE;
            for (int key : c.keys) answer = gui_digitkey_on_key(Live(), key);
            EXPECT_EQ(answer, c.answer);
            EXPECT_EQ(Waiting(), c.waits);
            EXPECT_EQ(g_digit_keys[0], c.front);
            EXPECT_EQ(g_digit_keys[1], c.number);
            EXPECT_EQ(g_digit_done, c.answer != DIGIT_KEY_NONE ? 1 : 0);
        }
        gui_digitkey_reset(Live());
        EXPECT_FALSE(Waiting());
        EXPECT_EQ(g_digit_count, 0);
        // A run of digits longer than any channel stops growing.
        for (int i = 0; i < 20; i++) gui_digitkey_feed(Live(), 202);
        EXPECT_GT(g_digit_keys[1], 0);
        gui_digitkey_reset(Live());
    });
}

// One numeric key waits a second, then goes to its channel: the bar and the
// frame refresh. A number that is no channel shows "chanhint_notexist" and
// leaves the entry empty.
TEST_F(LiveViewKeysTest, EntryEndsAfterASecondOrWithABoxForNoChannel) {
    InAllWindow([] {
        Click(Centre(2));
        mg_SendMessage(Bar(), BTBAR_SET_PAGE, 12, 0);
        Key(196);
        EXPECT_TRUE(Waiting());
        EXPECT_FALSE(mg_IsRectEmpty(&g_preview_frame));
        ASSERT_TRUE(PumpUntil([] { return g_digit_keys[1] == DIGIT_KEY_NONE; }));
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(mg_IsRectEmpty(&g_preview_frame));
        EXPECT_EQ(Text(BarControl(BTBAR_CURPAGE)), "1");

        for (const std::vector<int>& keys : {std::vector<int>{132, 135}, std::vector<int>{202, 202}}) {
            Seen seen;
            AnswerNext(&seen, IDOK);
            for (int key : keys) Key(key);
            EXPECT_TRUE(seen.Has(gui_res_caption("previewwin", "chanhint_notexist")));
            EXPECT_EQ(g_digit_keys[0], DIGIT_KEY_NONE);
            EXPECT_EQ(g_digit_keys[1], DIGIT_KEY_NONE);
            EXPECT_FALSE(Waiting());
        }
    });
}

// The other keys of the page, each with what it leaves behind.
TEST_F(LiveViewKeysTest, KeysOfThePage) {
    FixtureBackend backend;
    struct Case {
        const char* what;
        int key;
        int mode;  // of the main output
        std::function<void()> check;
    };
    const std::string tourCaption = gui_res_caption("preview_btbar", "prevbtbar_videoturn");
    const Case cases[] = {
        {"Enter frames window 0", PREVIEW_KEY_ENTER, 0,
         [&] {
             const Rect w0 = Window(0);
             EXPECT_TRUE(mg_EqualRect(&g_preview_frame, &w0));
             EXPECT_EQ(g_preview_sel_window, 0);
             EXPECT_EQ(g_preview_sel_channel, 1);
             EXPECT_EQ(Text(BarControl(BTBAR_VIDEOTURN)), tourCaption);
         }},
        {"Enter while busy", PREVIEW_KEY_ENTER, 2, [] { EXPECT_EQ(g_preview_sel_window, 3); }},
        {"an arrow refreshes the bar", PREVIEW_KEY_LEFT, 0,
         [] {
             EXPECT_EQ(Text(BarControl(BTBAR_CURPAGE)), "1");
             EXPECT_FALSE(mg_IsRectEmpty(&g_preview_frame));
         }},
        {"an arrow while busy", PREVIEW_KEY_DOWN, 9, [] { EXPECT_EQ(Text(BarControl(BTBAR_CURPAGE)), "12"); }},
        {"153 refreshes bar and frame", PREVIEW_KEY_REFRESH, 0,
         [] {
             EXPECT_EQ(Text(BarControl(BTBAR_CURPAGE)), "1");
             EXPECT_TRUE(mg_IsRectEmpty(&g_preview_frame));
         }},
        {"150 goes to playback", PREVIEW_KEY_PLAYBACK, 0,
         [] {
             EXPECT_EQ(mg_SendMessage(Container(), PROPSHEET_GETACTIVEINDEX, 0, 0), 1);
             EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(g_topbar_hwnd, TOPBAR_PAGE_BUTTON)));
             EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + 1)));
         }},
        {"127 to the top bar", PREVIEW_KEY_MENU, 0,
         [] { EXPECT_EQ(GetFocusChild(g_topbar_hwnd), mg_GetDlgItem(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InAllWindow([&] {
            Click(Centre(3));
            mg_SendMessage(Bar(), BTBAR_SET_PAGE, 12, 0);
            mg_SetWindowText(BarControl(BTBAR_VIDEOTURN), "");
            g_output_mode[0] = c.mode;
            Key(c.key);
            Pump();  // enabling and disabling arrive through the queue
            c.check();
            g_output_mode[0] = 0;
        });
    }
}

// Key 152 tells that the channel cannot; not while the output is busy.
TEST_F(LiveViewKeysTest, UnsupportedKeyTellsSoWhileIdle) {
    InAllWindow([] {
        Seen seen;
        AnswerNext(&seen, IDOK);
        Key(PREVIEW_KEY_NOT_SUPPORTED);
        EXPECT_TRUE(seen.Has(gui_res_caption("commons", "chan_not_sup")));
        g_output_mode[0] = 2;
        AnswerNext(&seen, IDOK);
        Key(PREVIEW_KEY_NOT_SUPPORTED);
        Pump();
        EXPECT_FALSE(seen.shown);
        g_output_mode[0] = 0;
    });
}

// While the camera tool bar is up only Esc counts, and takes it down; any
// key but a digit drops a pending entry.
TEST_F(LiveViewKeysTest, CameraBarTakesEveryKeyButEscAndOtherKeysDropAnEntry) {
    InAllWindow([] {
        Key(196);
        ASSERT_TRUE(Waiting());
        Key(PREVIEW_KEY_UP);
        EXPECT_FALSE(Waiting());
        EXPECT_EQ(g_digit_keys[1], DIGIT_KEY_NONE);

        // The side bar's list framed its first channel's window on showing.
        g_preview_frame = Rect{};
        Rect r = Window(1);
        mg_ScreenToClient(Live(), &r.left, &r.top);
        mg_ScreenToClient(Live(), &r.right, &r.bottom);
        // Esc of the full-screen window gives the live view page the keys;
        // the object pane's exit button has its focus.
        mg_SendMessage(g_allwin_hwnd, MSG_KEYDOWN, PREVIEW_KEY_ESC, 0);
        const HWND pane = static_cast<HWND>(
            mg_SendMessage(Sheet(PREVIEW_SIDEBAR_SHEET), PROPSHEET_GETPAGE, PREVIEW_SIDEBAR_OBJDETECT, 0));
        SetFocusChild(mg_GetDlgItem(pane, OBJDETECT_EXIT));
        gui_preview_cambar_show(Live(), 2, 1, r.left, r.top, r.right, r.bottom);
        ASSERT_TRUE(Shown(Sheet(PREVIEW_CAMBAR_SHEET)));
        // Enter is not passed on either: the button does not take it (a
        // button pressed by a key holds the pointer until the key's release).
        mg_SendMessage(g_allwin_hwnd, MSG_KEYDOWN, PREVIEW_KEY_ENTER, 0);
        const HWND pressed = mg_GetCapture();
        if (pressed && pressed != HWND_INVALID) mg_SendMessage(pressed, MSG_KEYUP, PREVIEW_KEY_ENTER, 0);
        EXPECT_TRUE(!pressed || pressed == HWND_INVALID);
        EXPECT_EQ(mg_SendMessage(Sheet(PREVIEW_SIDEBAR_SHEET), PROPSHEET_GETACTIVEINDEX, 0, 0), PREVIEW_SIDEBAR_OBJDETECT);
        Key(196);
        EXPECT_TRUE(mg_IsRectEmpty(&g_preview_frame));
        EXPECT_FALSE(Waiting());
        Key(PREVIEW_KEY_ESC);
        EXPECT_FALSE(Shown(Sheet(PREVIEW_CAMBAR_SHEET)));
        EXPECT_EQ(g_cambar_window, 2);
    });
}

}  // namespace
