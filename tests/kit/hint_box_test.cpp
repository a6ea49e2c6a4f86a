// The auto-closing hint: placement and size, one hint at a time, its own
// timer, the host's mark while it is open, and the access hints' texts.
#include <gtest/gtest.h>

#include <string>

#include "app/kit/hint_box.h"
#include "app/kit/sheet_widgets.h"
#include "dialog.h"
#include "app_support/frame_gui_support.h"
#include "message.h"
#include "message_numbers.h"
#include "timer.h"
#include "window_attributes.h"

namespace {

constexpr DWORD kHostsHint = 0x04000000u;

class HintBoxTest : public FrameGuiSuite {
protected:
    void TearDown() override {
        if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        FrameGuiSuite::TearDown();
    }
    static Rect ScreenRectOf(HWND hwnd) {
        Rect r{};
        mg_GetWindowRect(hwnd, &r);
        return r;
    }
    static std::string TextOf(HWND hint) {
        char text[256] = "";
        mg_GetDlgItemText(hint, HINTBOX_TEXT_ID, text, sizeof text);
        return text;
    }
};

TEST_F(HintBoxTest, CentredInTheAreaWithItsTextAndMarksItsHost) {
    const Rect area{100, 200, 900, 600};
    const HWND hint = gui_hintbox_show(Owner(), &area, nullptr, "Saved.", 0);
    ASSERT_NE(hint, HWND_INVALID);
    EXPECT_EQ(g_hintbox_hwnd, hint);
    EXPECT_EQ(TextOf(hint), "Saved.");
    // The text sits 4 pixels in; the window, 8 larger than the text, is
    // centred in the area (the owner's client area starts at the screen's
    // origin). Main windows may be made wider than asked, never narrower.
    Rect text{};
    mg_GetWindowRect(mg_GetDlgItem(hint, HINTBOX_TEXT_ID), &text);
    EXPECT_EQ(text.left, 4);
    EXPECT_EQ(text.top, 4);
    const int w = text.right - text.left + 8, h = text.bottom - text.top + 8;
    EXPECT_GT(h, 8);
    const Rect r = ScreenRectOf(hint);
    EXPECT_GE(r.right - r.left, w);
    EXPECT_EQ(r.bottom - r.top, h);
    EXPECT_EQ(r.left, area.left + (800 - w) / 2);
    EXPECT_EQ(r.top, area.top + (400 - h) / 2);
    EXPECT_TRUE(mg_IsWindowVisible(hint));
    EXPECT_TRUE(GetWindowExStyle(Owner()) & kHostsHint);
    EXPECT_FALSE(IsTimerInstalled(hint, HINTBOX_TIMER));  // 0 ticks: until closed
    mg_SendMessage(hint, MSG_CLOSE, 0, 0);
    EXPECT_EQ(g_hintbox_hwnd, HWND_INVALID);
    EXPECT_FALSE(mg_IsWindow(hint));
    EXPECT_FALSE(GetWindowExStyle(Owner()) & kHostsHint);
}

// A hint by a control stands 6 pixels under it, centred on it; kept inside
// the host at its edges, and over the control where the room under it is
// short (the owner is the whole 1920 x 1080 screen).
TEST_F(HintBoxTest, ByAControlItStandsUnderItInsideTheHost) {
    struct Case {
        const char* name;
        Rect target;
        int left;  // -1: centred on the target; -2: at the host's right edge
        bool over;
    } const cases[] = {
        {"in the middle", {800, 300, 900, 340}, -1, false},
        {"at the left edge", {0, 100, 40, 140}, 0, false},
        {"at the right edge", {1880, 100, 1920, 140}, -2, false},
        {"at the bottom", {800, 1040, 900, 1076}, -1, true},
    };
    for (const Case& c : cases) {
        const HWND hint = gui_hintbox_show_by(Owner(), c.target, nullptr, "No IP camera is connected.", 0);
        ASSERT_NE(hint, HWND_INVALID) << c.name;
        const Rect r = ScreenRectOf(hint);
        Rect text{};
        mg_GetWindowRect(mg_GetDlgItem(hint, HINTBOX_TEXT_ID), &text);
        const int w = text.right - text.left + 8, h = r.bottom - r.top;
        const int left = c.left == -1 ? (c.target.left + c.target.right - w) / 2 : c.left == -2 ? 1920 - w : c.left;
        EXPECT_EQ(r.left, left) << c.name;
        EXPECT_EQ(r.top, c.over ? c.target.top - 6 - h : c.target.bottom + 6) << c.name;
        EXPECT_LE(r.bottom, 1080) << c.name;
        mg_SendMessage(hint, MSG_CLOSE, 0, 0);
    }
}

// An access hint after a row stands 6 pixels right of it, centred on its
// line, so that it covers nothing under the row; where the host has no room
// for it there, it stands under the row as a hint by a control does.
TEST_F(HintBoxTest, AfterARowItStandsOnTheRowsLineOrUnderItWithoutRoom) {
    struct Case {
        const char* name;
        Rect row;
        bool after;
    } const cases[] = {
        {"room after the row", {300, 110, 1330, 150}, true},
        {"the row reaches the right edge", {300, 110, 1900, 150}, false},
    };
    for (const Case& c : cases) {
        const HWND hint = gui_access_err_hint_after(Owner(), -130, c.row);
        ASSERT_NE(hint, HWND_INVALID) << c.name;
        EXPECT_EQ(TextOf(hint), gui_res_caption("commons", "noipcconnected")) << c.name;
        const Rect r = ScreenRectOf(hint);
        const int h = r.bottom - r.top;
        if (c.after) {
            EXPECT_EQ(r.left, c.row.right + 6) << c.name;
            EXPECT_EQ(r.top, (c.row.top + c.row.bottom - h) / 2) << c.name;
        } else {
            EXPECT_EQ(r.top, c.row.bottom + 6) << c.name;
            EXPECT_LE(r.right, 1920) << c.name;
        }
        mg_SendMessage(hint, MSG_CLOSE, 0, 0);
    }
}

// The closing effect (0x200000) is dropped when the hint is closed from
// outside and kept when its own timer closes it: seen as the window goes.
DWORD g_effects_at_destroy;
WNDPROC g_hint_proc;
LRESULT WatchDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_DESTROY) g_effects_at_destroy = GetWindowEffectFlags(hwnd);
    return g_hint_proc(hwnd, message, wParam, lParam);
}

TEST_F(HintBoxTest, ClosedFromOutsideItDropsItsClosingEffect) {
    constexpr DWORD kCloseEffect = 0x200000u;
    for (const WPARAM how : {WPARAM{0}, WPARAM{1}}) {
        const HWND hint = gui_hintbox_show(Owner(), nullptr, nullptr, "Saved.", 0);
        ASSERT_NE(hint, HWND_INVALID);
        SetWindowEffectFlags(hint, GetWindowEffectFlags(hint) | kCloseEffect);
        g_hint_proc = SetWindowCallbackProc(hint, WatchDestroy);
        g_effects_at_destroy = 0;
        mg_SendMessage(hint, MSG_CLOSE, how, 0);
        EXPECT_FALSE(mg_IsWindow(hint));
        EXPECT_EQ((g_effects_at_destroy & kCloseEffect) != 0, how == 1) << "closed with " << how;
    }
}

TEST_F(HintBoxTest, SizeFollowsTheTextAndTheArea) {
    struct Case {
        const char* what;
        Rect area;
        const char* section;
        const char* text;
        bool empty;     // no text: no control, not shown
        int maxHeight;  // 0: not limited by the area; -1: centred on the screen
    } cases[] = {
        {"a key's caption", {0, 0, 1920, 1080}, "commons", "permission", false, 0},
        {"a missing key", {0, 0, 1920, 1080}, "commons", "no_such_key", true, 0},
        {"an unknown section", {0, 0, 1920, 1080}, "no_such_section", "permission", true, 0},
        {"an area lower than the text", {300, 300, 1300, 310}, nullptr, "Too tall for its area", false, 10},
        // A window whose place could not be read: the owner's area instead
        // of a hint nobody sees.
        {"an empty area", {0, 0, 0, 0}, "commons", "permission", false, -1},
        {"an area without width", {700, 300, 700, 500}, "commons", "permission", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND hint = gui_hintbox_show(Owner(), &c.area, c.section, c.text, 0);
        ASSERT_NE(hint, HWND_INVALID);
        if (c.empty) {
            EXPECT_FALSE(mg_IsWindowVisible(hint));
            EXPECT_FALSE(mg_GetDlgItem(hint, HINTBOX_TEXT_ID));
        } else if (c.maxHeight < 0) {
            const Rect r = ScreenRectOf(hint);
            EXPECT_TRUE(mg_IsWindowVisible(hint));
            EXPECT_GT(r.bottom - r.top, 8);
            EXPECT_NEAR((r.left + r.right) / 2, 960, 1);
            EXPECT_NEAR((r.top + r.bottom) / 2, 540, 1);
        } else if (c.maxHeight) {
            const Rect r = ScreenRectOf(hint);
            EXPECT_EQ(r.bottom - r.top, c.maxHeight);
            Rect text{};
            mg_GetWindowRect(mg_GetDlgItem(hint, HINTBOX_TEXT_ID), &text);
            EXPECT_EQ(text.bottom - text.top, c.maxHeight - 4);
        } else {
            EXPECT_EQ(TextOf(hint), gui_res_caption(c.section, c.text));
        }
        mg_SendMessage(hint, MSG_CLOSE, 0, 0);
    }
}

TEST_F(HintBoxTest, ANewHintClosesTheOldOneAndHasItsOwnTime) {
    const HWND first = gui_hintbox_show(Owner(), nullptr, nullptr, "first", 50);
    ASSERT_NE(first, HWND_INVALID);
    const HWND second = gui_hintbox_show(Owner(), nullptr, nullptr, "second", 1);
    EXPECT_EQ(g_hintbox_hwnd, second);
    EXPECT_EQ(TextOf(second), "second");
    EXPECT_EQ(g_hintbox_ticks, 1);
    EXPECT_TRUE(IsTimerInstalled(second, HINTBOX_TIMER));
    // The second closes by itself after its 100 ms.
    EXPECT_TRUE(PumpUntil([&] { return g_hintbox_hwnd == HWND_INVALID; }));
    EXPECT_FALSE(mg_IsWindow(second));
    EXPECT_FALSE(GetWindowExStyle(Owner()) & kHostsHint);
}

// A hint that goes with its host, never closed, leaves no handle behind: a
// later window given the same handle would otherwise be closed as the hint.
TEST_F(HintBoxTest, AHintDestroyedWithItsHostForgetsItsHandle) {
    const HWND host = NewPlainWindow("host", Rect{0, 0, 400, 300});
    ASSERT_NE(host, HWND_INVALID);
    const HWND hint = gui_hintbox_show(host, nullptr, nullptr, "Saved.", 0);
    ASSERT_NE(hint, HWND_INVALID);
    ASSERT_EQ(g_hintbox_hwnd, hint);
    DestroyAndCleanUp(host);
    EXPECT_FALSE(mg_IsWindow(hint));
    EXPECT_EQ(g_hintbox_hwnd, HWND_INVALID);
}

TEST_F(HintBoxTest, AccessHintsShowTheirTextForThreeSeconds) {
    struct Case {
        int code;
        const char* key;
    } cases[] = {
        {-129, "permission"},          {-130, "noipcconnected"},       {-131, "noavailablechan"},
        {-132, "no_alarmin_alarmout"}, {-133, "local_exporting_hint"}, {-134, "remote_exporting_hint"},
        {-135, "noavaliabledisk"},
    };
    for (const Case& c : cases) {
        const HWND hint = gui_access_err_hint(Owner(), c.code, nullptr);
        ASSERT_NE(hint, HWND_INVALID) << c.code;
        EXPECT_STRNE(gui_res_caption("commons", c.key), "") << c.key;
        EXPECT_EQ(TextOf(hint), gui_res_caption("commons", c.key)) << c.code;
        EXPECT_EQ(g_hintbox_ticks, ACCESS_HINT_TICKS);
        EXPECT_TRUE(IsTimerInstalled(hint, HINTBOX_TIMER));
    }
    // An unknown code looks up "permission (0x...)", which no file carries.
    const HWND unknown = gui_access_err_hint(Owner(), -1, nullptr);
    EXPECT_FALSE(mg_IsWindowVisible(unknown));
    EXPECT_FALSE(mg_GetDlgItem(unknown, HINTBOX_TEXT_ID));
}

}  // namespace
