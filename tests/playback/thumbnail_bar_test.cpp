// The thumbnail bar: the row of places by width, the big place following
// the pointer, the tag list of the tags near the pointer, presses, the
// pop-up timer, and the tag list's rename and delete cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app_support/list_redraw.h"
#include "app/kit/hint_box.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/tag_add_dialog.h"
#include "app/playback/thumbnail_bar.h"
#include "cursor.h"
#include "dialog.h"
#include "edit.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "property_sheet.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

constexpr int kSmallW = 160, kBigW = 240;  // the layout's thumb_small and thumb_big

class ThumbnailBarTest : public PlaybackGuiSuite {
protected:
    static HWND Sheet(HWND page) { return gui_playback_sheet(page, PLAYBACK_THUMBBAR); }
    static Rect RectOf(HWND hwnd) {
        Rect r{};
        mg_GetWindowRect(hwnd, &r);
        return r;
    }
    static HWND Thumb(int place) { return Ctrl(g_thumbbar_page, THUMBBAR_FIRST_THUMB + place); }
    static bool Visible(HWND hwnd) { return hwnd != HWND_INVALID && (GetWindowStyle(hwnd) & STYLE_VISIBLE); }
    static void Tags(std::initializer_list<int64_t> times) {
        gui_playback_tags_free();
        PlaybackState& s = g_playback_state;
        s.tag_count = static_cast<int32_t>(times.size());
        s.tags = new PlaybackTag[times.size()]{};
        int i = 0;
        for (int64_t t : times) {
            s.tags[i].time = t;
            snprintf(s.tags[i].name, sizeof s.tags[i].name, "tag %d", i);
            i++;
        }
    }
    static int Rows(HWND list) { return static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)); }
};

TEST_F(ThumbnailBarTest, TheRowOfPlacesFollowsTheWidth) {
    OnPlaybackPage([&](HWND page) {
        ASSERT_NE(g_thumbbar_page, HWND_INVALID);
        EXPECT_FALSE(Visible(Sheet(page)));  // hidden until the pointer rests on the rows
        // The bar as the sheet makes it: as many places as fit its width.
        const int width = RectOf(Sheet(page)).right - RectOf(Sheet(page)).left;
        EXPECT_EQ(g_thumb_count, (width - kBigW) / kSmallW + 1);
        const struct {
            int width, count, left;
        } cases[] = {
            {1600, 9, 40},    // (1600 - 240) / 160 + 1; (1360 - 8 * 160) / 2
            {1200, 7, 0},     // (960 - 6 * 160) / 2
            {400, 2, 0},      // exactly one big and one small
            {200, 1, -20},    // below the big width: one place, centred
            {81, 1, -79},
            {80, 0, 0},       // a small width short of the big one: none
            {0, 0, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.width);
            gui_thumbbar_layout(g_thumbbar_page, c.width);
            EXPECT_EQ(g_thumb_count, c.count);
            int shown = 0;
            for (int i = 0; i < 16; i++) shown += Visible(Thumb(i)) ? 1 : 0;
            EXPECT_EQ(shown, c.count);
            if (c.count == 0) continue;
            const Rect big = RectOf(Thumb(0));
            EXPECT_EQ(big.left, c.left);
            EXPECT_EQ(big.right - big.left, kBigW);
            for (int i = 1; i < c.count; i++) {
                const Rect r = RectOf(Thumb(i));
                EXPECT_EQ(r.left, c.left + kBigW + (i - 1) * kSmallW) << i;
                EXPECT_EQ(r.right - r.left, kSmallW) << i;
                EXPECT_EQ(r.bottom, big.bottom) << i;  // small ones stand on the big one's baseline
            }
        }
    });
}

TEST_F(ThumbnailBarTest, ThePlaceUnderThePointerBecomesTheBigOne) {
    OnPlaybackPage([&](HWND page) {
        gui_thumbbar_layout(g_thumbbar_page, 1600);
        std::vector<Rect> before;
        for (int i = 0; i < 9; i++) before.push_back(RectOf(Thumb(i)));
        // Over the big place nothing changes.
        gui_thumbbar_hover(g_thumbbar_page, before[0].left + 5, before[0].bottom - 5);
        for (int i = 0; i < 9; i++) EXPECT_EQ(RectOf(Thumb(i)).left, before[i].left) << i;
        // Onto small place 3: places 0..3 are laid again, 3 big.
        gui_thumbbar_hover(g_thumbbar_page, before[3].left + 5, before[3].bottom - 5);
        const int left = before[0].left;
        for (int i = 0; i < 3; i++) {
            const Rect r = RectOf(Thumb(i));
            EXPECT_EQ(r.left, left + i * kSmallW) << i;
            EXPECT_EQ(r.right - r.left, kSmallW) << i;
        }
        const Rect big = RectOf(Thumb(3));
        EXPECT_EQ(big.left, left + 3 * kSmallW);
        EXPECT_EQ(big.right - big.left, kBigW);
        EXPECT_EQ(big.top, 0);
        for (int i = 4; i < 9; i++) EXPECT_EQ(RectOf(Thumb(i)).left, before[i].left) << i;  // kept
        // Back from 3 to 0, and a point on no place.
        gui_thumbbar_hover(g_thumbbar_page, left + 5, big.bottom - 5);
        EXPECT_EQ(RectOf(Thumb(0)).right - RectOf(Thumb(0)).left, kBigW);
        EXPECT_EQ(RectOf(Thumb(3)).left, before[3].left);
        gui_thumbbar_hover(g_thumbbar_page, 1599, 1);
        EXPECT_EQ(RectOf(Thumb(0)).right - RectOf(Thumb(0)).left, kBigW);
    });
}

TEST_F(ThumbnailBarTest, TheTagListNamesTheTagsNearThePointer) {
    OnPlaybackPage([&](HWND page) {
        const HWND list = Ctrl(g_thumbbar_page, THUMBBAR_TAG_LIST);
        ASSERT_NE(list, HWND_INVALID);
        EXPECT_FALSE(Visible(list));
        // A span of 1000 s over 1000 pixels: one pixel a second; two tags
        // three pixels apart and one far off.
        Tags({1000 + 500, 1000 + 503, 1000 + 900});
        const struct {
            int x;
            int rows;  // 0: the list hidden
        } cases[] = {
            {501, 2}, {502, 2},       // within 2 pixels of both
            {498, 1}, {505, 1},       // of one
            {497, 0}, {700, 0},       // of none: hidden, its rows kept
            {902, 1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.x);
            gui_thumbbar_tags_at(g_thumbbar_page, 1000, 2000, 1000, c.x);
            EXPECT_EQ(Visible(list), c.rows > 0);
            if (c.rows) {
                EXPECT_EQ(Rows(list), c.rows);
            }
        }
        // The rows carry the tags' indexes and names.
        gui_thumbbar_tags_at(g_thumbbar_page, 1000, 2000, 1000, 501);
        char text[64] = "";
        ListViewSubItemInfo cell{};
        cell.subItem = 0;
        cell.pszText = text;
        cell.nTextMax = sizeof text;
        const LRESULT row = mg_SendMessage(list, LISTVIEW_GETITEM, 1, 0);
        mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        EXPECT_STREQ(text, "tag 1");
        EXPECT_TRUE(OtherListRedrawsHighlight(page));
        // An empty span places nothing.
        gui_thumbbar_tags_at(g_thumbbar_page, 1000, 1000, 1000, 501);
        EXPECT_TRUE(Visible(list));
        gui_playback_tags_free();
    });
}

TEST_F(ThumbnailBarTest, APressHidesTheBarUnlessItIsOnTheTagList) {
    OnPlaybackPage([&](HWND page) {
        const HWND sheet = Sheet(page);
        Tags({1500});
        gui_thumbbar_tags_at(g_thumbbar_page, 1000, 2000, 1000, 500);
        mg_ShowWindow(sheet, MG_SW_SHOW);
        mg_SetTimer(g_thumbbar_page, THUMBBAR_TIMER_FOLLOW, 2);
        const Rect list = RectOf(Ctrl(g_thumbbar_page, THUMBBAR_TAG_LIST));
        mg_SendMessage(g_thumbbar_page, MSG_LBUTTONDOWN, 0, static_cast<LPARAM>((list.top + 5) << 16 | (list.left + 5)));
        EXPECT_TRUE(Visible(sheet));
        const Rect thumb = RectOf(Thumb(1));
        EXPECT_EQ(gui_thumbbar_hit_test(sheet, thumb.left + 1, thumb.top + 1), 1);
        EXPECT_EQ(gui_thumbbar_hit_test(sheet, thumb.left, thumb.top - 1), 0);  // above the small place
        mg_SendMessage(g_thumbbar_page, MSG_LBUTTONDOWN, 0, static_cast<LPARAM>((thumb.top + 5) << 16 | (thumb.left + 5)));
        EXPECT_FALSE(Visible(sheet));
        EXPECT_FALSE(IsTimerInstalled(g_thumbbar_page, THUMBBAR_TIMER_FOLLOW));  // hiding ends the follow
        gui_playback_tags_free();
    });
}

TEST_F(ThumbnailBarTest, ThePopUpWaitsForAPointerAtRest) {
    OnPlaybackPage([&](HWND page) {
        const HWND sheet = Sheet(page);
        Point cursor{};
        mg_GetCursorPos(&cursor);
        // The pointer moved since the bottom bar set the timer: nothing.
        g_playback_hover_pt = Point{cursor.x + 7, cursor.y};
        mg_SetTimer(g_thumbbar_page, THUMBBAR_TIMER_POPUP, 5);
        mg_SendMessage(g_thumbbar_page, MSG_TIMER, THUMBBAR_TIMER_POPUP, 0);
        EXPECT_FALSE(Visible(sheet));
        EXPECT_FALSE(IsTimerInstalled(g_thumbbar_page, THUMBBAR_TIMER_POPUP));
        // At rest: the bar comes up and follows the pointer.
        g_playback_hover_pt = cursor;
        mg_SetTimer(g_thumbbar_page, THUMBBAR_TIMER_POPUP, 5);
        mg_SendMessage(g_thumbbar_page, MSG_TIMER, THUMBBAR_TIMER_POPUP, 0);
        EXPECT_TRUE(Visible(sheet));
        EXPECT_TRUE(IsTimerInstalled(g_thumbbar_page, THUMBBAR_TIMER_FOLLOW));
        EXPECT_FALSE(IsTimerInstalled(g_thumbbar_page, THUMBBAR_TIMER_POPUP));
        // The pointer leaves the bar: it hides three seconds later.
        mg_SendMessage(g_thumbbar_page, MSG_MOUSEMOVEIN, 0, 0);
        EXPECT_TRUE(IsTimerInstalled(g_thumbbar_page, THUMBBAR_TIMER_HIDE));
        mg_SendMessage(g_thumbbar_page, MSG_MOUSEMOVEIN, 1, 0);
        EXPECT_FALSE(IsTimerInstalled(g_thumbbar_page, THUMBBAR_TIMER_HIDE));
        mg_SendMessage(g_thumbbar_page, MSG_TIMER, THUMBBAR_TIMER_HIDE, 0);
        EXPECT_FALSE(Visible(sheet));
    });
}

// The rename cell opens the tag dialog on the row's tag and shows the new
// name; the delete cell asks first, and yes takes the row and the tag.
TEST_F(ThumbnailBarTest, TheTagRowsRenameAndDeleteTheirTags) {
    OnPlaybackPage([&](HWND page) {
        g_playback_state.tags_shown = 0;  // no reload from the back end in between
        Tags({1500, 1501});
        const HWND list = Ctrl(g_thumbbar_page, THUMBBAR_TAG_LIST);
        gui_thumbbar_tags_at(g_thumbbar_page, 1000, 2000, 1000, 500);
        ASSERT_EQ(Rows(list), 2);
        mg_SendMessage(list, LISTVIEW_SELECTITEM, 1, 0);
        InsideWhen([] { return gui_window_valid(mg_GetActiveWindow()) && mg_GetActiveWindow() != g_allwin_hwnd; },
                   [] {
                       const HWND dlg = mg_GetActiveWindow();
                       const HWND name = mg_GetDlgItem(dlg, TAGADD_NAME);
                       char text[64] = "";
                       mg_SendMessage(name, MSG_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
                       EXPECT_STREQ(text, "tag 1");
                       mg_SendMessage(name, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("Back door"));
                       mg_SendMessage(dlg, MSG_COMMAND, TAGADD_OK, 0);
                   });
        gui_thumbbar_tag_notify(list, THUMBBAR_TAG_LIST, THUMBBAR_TAG_RENAME, 1);
        EXPECT_STREQ(g_playback_state.tags[1].name, "Back door");
        char text[64] = "";
        ListViewSubItemInfo cell{};
        cell.pszText = text;
        cell.nTextMax = sizeof text;
        mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, static_cast<WPARAM>(mg_SendMessage(list, LISTVIEW_GETITEM, 1, 0)),
                       reinterpret_cast<LPARAM>(&cell));
        EXPECT_STREQ(text, "Back door");

        // Delete, answered no, then yes.
        for (const int answer : {IDNO, IDYES}) {
            std::vector<std::string> asked;
            InsideWhen([] { return gui_window_valid(mg_GetActiveWindow()) && mg_GetActiveWindow() != g_allwin_hwnd; },
                       [&asked, answer] { asked = AnswerActiveBox(answer); });
            gui_thumbbar_tag_notify(list, THUMBBAR_TAG_LIST, THUMBBAR_TAG_DELETE, 1);
            EXPECT_NE(std::find(asked.begin(), asked.end(), "Delete this tag?"), asked.end());
            EXPECT_EQ(Rows(list), answer == IDYES ? 1 : 2);
            EXPECT_EQ(g_playback_state.tag_count, answer == IDYES ? 1 : 2);
        }
        EXPECT_EQ(g_playback_state.tags[0].time, 1500);
        gui_playback_tags_free();
    });
}

}  // namespace
