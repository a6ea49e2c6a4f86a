// The object-detection pane: which pictures it takes, where they land in
// the live column and the history, the lock, the filters, and playing a
// picture's moment in the small player.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/kit/output_context.h"
#include "app/liveview/preview_objdetect.h"
#include "app/playback/playback_requests.h"
#include "app/playback/small_player.h"
#include "app_services.h"
#include "button.h"
#include "container.h"
#include "crt_time.h"
#include "dialog.h"
#include "liveview/live_view_support.h"
#include "liveview/preview_bars_support.h"
#include "scrolled_window.h"
#include "support/backend_fixture.h"

namespace {

// Works the object-detection pane through its check boxes, buttons and tiles, and checks the
// outcome in the pane's globals, tile captions and play requests. Pictures go straight to
// gui_preview_objdetect_on_picture, not through the message queue, so a test can check the effect
// on the next line. A picture that is taken lands in two lists at once: the live slots, filled
// from 19 down to 0, and a history ring of 64 entries, filled from 63 down. A filter box has to be
// checked before the first delivery, because with none checked pictures are dropped.
class ObjectDetectionTest : public LiveViewSuite {
protected:
    // Read afresh on each call, because the global turns to HWND_INVALID when the pane is hidden
    // and is set again when it comes back.
    static HWND Pane() { return g_objdetect_page; }
    static HWND Box(int id) { return mg_GetDlgItem(Pane(), id); }
    // Setting the check only changes the box, so the command has to follow for the pane to hear of
    // it. The check goes first so that the pane finds the new state, as after a real press.
    static void SetBox(int id, bool on) {
        mg_SendMessage(Box(id), BUTTON_SETCHECK, on ? 1 : 0, 0);
        Command(Pane(), id);
    }
    static bool Checked(int id) { return mg_SendMessage(Box(id), BUTTON_GETCHECK, 0, 0) == 1; }
    // Tiles sit inside a scrolled window, so they are asked for through that window and not by
    // mg_GetDlgItem on the pane.
    static HWND Tile(int scroll, int id) {
        return static_cast<HWND>(mg_SendMessage(mg_GetDlgItem(Pane(), scroll), SCROLLWND_GETCTRL, id, 0));
    }
    // Scroll offset in pixels: the first slot in view times the row height.
    static int ColumnTop() {
        return static_cast<int>(mg_SendMessage(mg_GetDlgItem(Pane(), OBJDETECT_LIVE_COLUMN), SCROLLED_GETCONTY, 0, 0));
    }
    // Picture k (1..) of channel: 10:k/60:k%60 on 2024-05-14.
    static void Deliver(int channel, int k) {
        PicRecvItem item = MakePicture(channel, 40, 30, static_cast<uint8_t>(k), 2024, 5, 14, 10, k / 60, k % 60);
        // The item is freed as soon as this returns, so the lists may not depend on it afterwards.
        gui_preview_objdetect_on_picture(&item);
        FreePicture(&item);
    }
    // Summing gives a count only as long as used is 0 or 1.
    static int UsedSlots() {
        int n = 0;
        for (const ObjPicSlot& s : g_objdetect_slots) n += s.used;
        return n;
    }
};

TEST_F(ObjectDetectionTest, TakesPicturesOfShownChannelsOnlyOnceAFilterIsChecked) {
    FixtureBackend backend;  // windows 0..3 show channels 1..4
    InAllWindow([] {
        ASSERT_NE(Pane(), HWND_INVALID);
        EXPECT_EQ(gui_preview_objdetect_filters(Pane()), 0);
        // Channel 1 is on show, so only the missing filter can keep this picture out.
        Deliver(1, 1);
        EXPECT_EQ(UsedSlots(), 0);
        SetBox(OBJDETECT_VIECLEBOX, true);
        EXPECT_EQ(gui_preview_objdetect_filters(Pane()), OBJDETECT_FILTER_VEHICLE);
        Deliver(2, 2);
        Deliver(5, 3);  // channel 5 is in no window
        // Built for channel 9, which is in no window: if that field counted, the picture would be
        // dropped and slot 18 would stay empty.
        PicRecvItem second = MakePicture(9, 40, 30, 1, 2024, 5, 14, 10, 0, 4);
        second.channel = 4;  // the second channel field wins
        gui_preview_objdetect_on_picture(&second);
        FreePicture(&second);
        EXPECT_EQ(UsedSlots(), 2);
        EXPECT_EQ(g_objdetect_slots[19].channel, 2);
        EXPECT_EQ(g_objdetect_slots[18].channel, 4);
        EXPECT_EQ(g_objdetect_history_count, 2);
        EXPECT_EQ(g_objdetect_history[g_objdetect_history_newest].channel, 4);
        // A null picture must be tolerated; the check is simply that the call returns.
        gui_preview_objdetect_on_picture(nullptr);
    });
}

TEST_F(ObjectDetectionTest, NewestPictureOnTopAndAFullColumnKeepsTheRowsInView) {
    FixtureBackend backend;
    InAllWindow([] {
        SetBox(OBJDETECT_HUMANBOX, true);
        const int h = g_objdetect_row_height, rows = g_objdetect_rows;
        // With a height of 0 the scroll checks below would compare 0 with 0 and prove nothing.
        ASSERT_GT(h, 0);
        ASSERT_GT(rows, 0);
        // Keeps n, worked out below as OBJDETECT_SLOTS - 1 - rows, from going negative.
        ASSERT_LT(rows, OBJDETECT_SLOTS);
        Deliver(1, 1);
        EXPECT_TRUE(g_objdetect_slots[19].used);
        EXPECT_EQ(Text(Tile(OBJDETECT_LIVE_COLUMN, OBJDETECT_SLOT_BUTTON + 19)), "D1 2024-5-14 10:00:01");
        EXPECT_EQ(ColumnTop(), 19 * h);
        Deliver(2, 2);
        EXPECT_TRUE(g_objdetect_slots[18].used);
        EXPECT_EQ(ColumnTop(), 18 * h);
        // Fills slots 17 down to 0. The channel 1 + k % 4 stays within 1 to 4, the channels on
        // show, so no picture is dropped.
        for (int k = 3; k <= 20; k++) Deliver(1 + k % 4, k);
        EXPECT_EQ(ColumnTop(), 0);
        // The 21st: the newest rows move to the bottom, the new one above them.
        Deliver(3, 21);
        // With 5 rows in view n is 14: pictures 20 to 16 move to slots 15 to 19, picture 21 goes
        // into slot 14, and the slots above it are emptied. That leaves 6 used slots and the view
        // at 14 rows down.
        const int n = OBJDETECT_SLOTS - 1 - rows;
        EXPECT_EQ(g_objdetect_slots[n].time[6], 21);
        EXPECT_EQ(Text(Tile(OBJDETECT_LIVE_COLUMN, OBJDETECT_SLOT_BUTTON + n)), "D3 2024-5-14 10:0:21");
        EXPECT_EQ(g_objdetect_slots[n + 1].time[6], 20);
        EXPECT_EQ(g_objdetect_slots[19].time[6], 21 - rows);
        // The last slot keeps picture 21 - rows, and its channel follows from the loop's formula.
        // With 5 rows that is picture 16, from channel 1 + 16 % 4 = 1, at second 16.
        EXPECT_EQ(Text(Tile(OBJDETECT_LIVE_COLUMN, OBJDETECT_SLOT_BUTTON + 19)),
                  "D" + std::to_string(1 + (21 - rows) % 4) + " 2024-5-14 10:00:" +
                      (21 - rows < 10 ? "0" : "") + std::to_string(21 - rows));
        EXPECT_EQ(UsedSlots(), rows + 1);
        EXPECT_EQ(ColumnTop(), n * h);
    });
}

TEST_F(ObjectDetectionTest, HistoryWrapsAndTheLockFreezesBothLists) {
    FixtureBackend backend;
    InAllWindow([] {
        SetBox(OBJDETECT_HUMANBOX, true);
        for (int k = 1; k <= 64; k++) Deliver(1, k);
        EXPECT_EQ(g_objdetect_history_count, 64);
        // Picture 1 went into entry 63 and picture 64 into entry 0, so the next one wraps round to
        // 63.
        EXPECT_EQ(g_objdetect_history_newest, 0);
        // Minutes times 60 plus seconds gives back the picture's number k.
        EXPECT_EQ(g_objdetect_history[63].time[5] * 60 + g_objdetect_history[63].time[6], 1);
        Deliver(2, 65);  // replaces the oldest
        EXPECT_EQ(g_objdetect_history_newest, 63);
        EXPECT_EQ(g_objdetect_history[63].time[5] * 60 + g_objdetect_history[63].time[6], 65);

        const HWND live = mg_GetDlgItem(Pane(), OBJDETECT_LIVE_COLUMN), history = mg_GetDlgItem(Pane(), OBJDETECT_HISTORY);
        Command(Pane(), OBJDETECT_LOCK);
        EXPECT_EQ(g_objdetect_locked, 1);
        EXPECT_FALSE(Shown(live));
        EXPECT_TRUE(Shown(history));
        // Newest first.
        EXPECT_EQ(Text(Tile(OBJDETECT_HISTORY, OBJDETECT_HISTORY_BUTTON)), "D2 2024-5-14 10:01:05");
        // The second tile shows entry 0, which follows 63 round the ring: picture 64, so one
        // minute and four seconds past ten.
        EXPECT_EQ(Text(Tile(OBJDETECT_HISTORY, OBJDETECT_HISTORY_BUTTON + 1)), "D1 2024-5-14 10:01:04");
        const ObjPicSlot before = g_objdetect_slots[0];
        // Channel 3 is on show and the human filter is still checked, so only the lock keeps this
        // picture out.
        Deliver(3, 66);
        EXPECT_EQ(g_objdetect_history_newest, 63);
        EXPECT_EQ(g_objdetect_slots[0].channel, before.channel);
        // The same button toggles, so a second command unlocks and swaps the lists back.
        Command(Pane(), OBJDETECT_LOCK);
        EXPECT_EQ(g_objdetect_locked, 0);
        EXPECT_TRUE(Shown(live));
        EXPECT_FALSE(Shown(history));
    });
}

TEST_F(ObjectDetectionTest, BoxesFollowAllAndHidingForgetsEverything) {
    FixtureBackend backend;
    InAllWindow([] {
        SetBox(OBJDETECT_ALLBOX, true);
        EXPECT_TRUE(Checked(OBJDETECT_HUMANBOX) && Checked(OBJDETECT_VIECLEBOX) && Checked(OBJDETECT_FACEBOX));
        // The three filters are separate bits, so 7 means all of them.
        EXPECT_EQ(gui_preview_objdetect_filters(Pane()), 7);
        SetBox(OBJDETECT_FACEBOX, false);
        EXPECT_FALSE(Checked(OBJDETECT_ALLBOX));
        // Clearing the face box also cleared this one, so it is checked again before the test that
        // clearing it clears the others.
        SetBox(OBJDETECT_ALLBOX, true);
        SetBox(OBJDETECT_ALLBOX, false);
        EXPECT_EQ(gui_preview_objdetect_filters(Pane()), 0);
        SetBox(OBJDETECT_HUMANBOX, true);
        // A stored picture and a set lock give the hiding below something to undo.
        Deliver(1, 1);
        Command(Pane(), OBJDETECT_LOCK);
        const HWND pane = Pane();
        // The channel list comes forward: the pane lets go of its pictures.
        const HWND sidebar = Sheet(PREVIEW_SIDEBAR_SHEET);
        Command(pane, OBJDETECT_EXIT);
        EXPECT_EQ(mg_SendMessage(sidebar, PROPSHEET_GETACTIVEINDEX, 0, 0), 0);
        EXPECT_EQ(g_objdetect_page, HWND_INVALID);
        EXPECT_EQ(g_objdetect_locked, 0);
        EXPECT_EQ(UsedSlots(), 0);
        EXPECT_EQ(g_objdetect_history_count, 0);
        // Entry 63 held the only picture delivered, so its null bits show that the history let go
        // of the pixels.
        EXPECT_EQ(g_objdetect_history[63].picture.bmBits, nullptr);
        EXPECT_TRUE(Shown(sidebar));  // not full screen: the side bar stays
        Deliver(1, 2);
        EXPECT_EQ(UsedSlots(), 0);
        // In full screen the exit also puts the side bar away.
        mg_SendMessage(sidebar, PROPSHEET_SETACTIVEINDEX, PREVIEW_SIDEBAR_OBJDETECT, 0);
        Command(Bar(), BTBAR_FULLSCR);
        // Without this the last check would also pass if the side bar had been hidden before the
        // exit.
        ASSERT_TRUE(Shown(sidebar));
        Command(Pane(), OBJDETECT_EXIT);
        EXPECT_FALSE(Shown(sidebar));
    });
}

// A picture's moment plays in the small player: ten seconds round it, the
// output in instant mode meanwhile; closing the player stops it.
TEST_F(ObjectDetectionTest, APictureClickedPlaysItsMomentInTheSmallPlayer) {
    FixtureBackend backend;
    InAllWindow([&] {
        SetBox(OBJDETECT_HUMANBOX, true);
        Deliver(3, 7);
        int kind = -1, mode = -1;
        // Has to be set up before the click: the player runs until it is closed, and the click's
        // mg_SendMessage returns only then. The step looks at the state while it plays and closes
        // it; the -1 values expose a step that never ran.
        Inside([&] {
            kind = g_play_small.kind;
            mode = gui_output_mode_get(g_MainOutput);
            EXPECT_EQ(g_play_small.play_state, PLAY_STATE_SMALL_PLAYING);
            Command(mg_GetActiveWindow(), PLAYSMALL_CLOSE);
        });
        // Slot 19 holds the first picture delivered. The high word is left 0, which stands for a
        // click.
        mg_SendMessage(Pane(), MSG_CONTAINER_COMMAND, OBJDETECT_SLOT_BUTTON + 19, 0);
        EXPECT_EQ(kind, PLAY_SMALL_OBJECT);
        EXPECT_EQ(mode, 9);
        EXPECT_EQ(gui_output_mode_get(g_MainOutput), 0);
        struct tm local{};
        local.tm_year = 2024 - 1900;
        local.tm_mon = 4;
        local.tm_mday = 14;
        local.tm_hour = 10;
        local.tm_min = 0;
        local.tm_sec = 7;
        // Lets the C library decide on daylight saving, so that t is the picture's local time. The
        // span then runs from 10:00:02 to 10:00:12.
        local.tm_isdst = -1;
        const int64_t t = _mktime64(&local);
        // The same channel and span must turn up in three places: the output's stored request, the
        // small player's own, and the one handed to the back end.
        const PlaybackOutputRequest& stored = g_playback_req[gui_output_slot(g_MainOutput)];
        EXPECT_EQ(stored.channels[0], 3);
        EXPECT_EQ(stored.start, t - 5);
        EXPECT_EQ(stored.end, t + 5);
        EXPECT_EQ(stored.play_kind, 0);
        EXPECT_EQ(stored.further_values[0], 0xFF);
        EXPECT_EQ(stored.further_values[1], 0xFF);
        EXPECT_EQ(g_play_small_req.channel, 3);
        EXPECT_EQ(g_play_small_req.start, t - 5);
        EXPECT_EQ(g_play_small_req.end, t + 5);
        const auto request = backend.LastInput<PlayStartRequest>(sc_play_start);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->play_type, PLAY_TYPE_SMALL_OBJECT);
        EXPECT_EQ(request->channels[0], 3);
        EXPECT_EQ(request->body.span.start, t - 5);
        EXPECT_EQ(request->body.span.end, t + 5);
        EXPECT_EQ(backend.Calls(sc_play_stop), 1u);
        // Pushes and releases of a tile, and empty tiles' neighbours beyond
        // the history, play nothing.
        const size_t starts = backend.Calls(sc_play_start);
        // The shift binds before the |, so the notification code lands in the high word above the
        // tile's id.
        mg_SendMessage(Pane(), MSG_CONTAINER_COMMAND, (OBJDETECT_SLOT_BUTTON + 19) | BUTTON_N_PUSHED << 16, 0);
        mg_SendMessage(Pane(), MSG_CONTAINER_COMMAND, OBJDETECT_HISTORY_BUTTON + 64, 0);
        EXPECT_EQ(backend.Calls(sc_play_start), starts);
    });
}

}  // namespace
