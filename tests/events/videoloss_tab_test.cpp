// The video loss tab, reached by its opener in the test host: apply stores
// the chosen camera's record with the tab's enable box, schedule and
// linkage, and clears the cache.
#include <gtest/gtest.h>

#include <memory>

#include "app/events/layout_keys.h"
#include "app/events/linkage_tab.h"
#include "app/events/videoloss_tab.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/schedule_tab.h"
#include "app_support/frame_gui_support.h"
#include "button.h"
#include "combobox.h"
#include "events/event_tab_host.h"
#include "message.h"
#include "support/backend_fixture.h"
#include "window_attributes.h"

namespace {

// Drives the live video loss tab and checks what its apply leaves in the fixture records, and
// where the copy button stands. Each test first queues a step with InsideWhen, to run once the
// host has a valid page, and then calls EventTabHostOpen to show the tab, so the queueing must
// come before the open. The step works through window messages and the tab's globals
// (g_vloss_chan, g_linkage_work, g_vloss_cache) and ends the host itself when it is done.
class VideoLossTabTest : public FrameGuiSuite {};

TEST_F(VideoLossTabTest, ApplyStoresTheChosenCameraWithTheTabsChoices) {
    FixtureBackend backend;
    backend.records().channel = 4;
    InsideWhen([] { return gui_window_valid(EventTabHostPage()); },
               [&backend] {
                   const HWND tab = EventTabHostPage();
                   ASSERT_TRUE(gui_window_valid(gui_sheet_ctrl(tab, VLOSS_COPY)));
                   EXPECT_FALSE(mg_IsWindowVisible(gui_sheet_ctrl(tab, VLOSS_COPY))) << "copy hidden with a camera loaded";
                   // The selection is set by message without a notification, so g_vloss_chan is
                   // set beside it. Channels count from 1 and records from 0: channel 4 is stored
                   // in camera[3].
                   mg_SendDlgItemMessage(tab, VLOSS_CAMSEL, COMBOBOX_SETSELECTED, 4, 0);
                   g_vloss_chan = 4;
                   mg_SendDlgItemMessage(tab, VLOSS_ENABLE, BUTTON_SETCHECK, 0, 0);
                   // Row 0 is Monday. Only row 6 gets hours, 22:30 to 24:00; the other segments
                   // stay at zero with type 255, so the check on Monday below shows that the whole
                   // week is replaced and not just the filled row.
                   ScheduleWeek week{};
                   for (auto& row : week.seg)
                       for (auto& seg : row) seg.type = 255;
                   week.seg[6][0] = ScheduleSegment{22, 30, 24, 0, 0, {}};
                   gui_scheduletab_load(&week);
                   g_linkage_work.flags = LINK_AUDIO | LINK_CENTER;
                   g_vloss_cache[7]->changed = 1;  // another camera's edits (none can be made here)
                   g_vloss_cache[7]->cfg.vloss_enable = 7;

                   EXPECT_EQ(gui_videolossset_apply(tab), 0);
                   // Two stores: camera[3] as the current one, and camera[7] because its cache
                   // entry is marked changed.
                   ASSERT_EQ(backend.Calls(sc_if_set_chan_cfg), 2u);
                   const auto saved = backend.records().camera[3];
                   EXPECT_EQ(saved.vloss_enable, 0u);
                   EXPECT_EQ(saved.vloss_schedule[6][0].start_hour, 22);
                   EXPECT_EQ(saved.vloss_schedule[6][0].start_minute, 30);
                   EXPECT_EQ(saved.vloss_schedule[6][0].end_hour, 24);
                   EXPECT_EQ(saved.vloss_schedule[0][0].end_hour, 0) << "Monday cleared";
                   EXPECT_EQ(saved.vloss_linkage.flags, LINK_AUDIO | LINK_CENTER);
                   EXPECT_EQ(backend.records().camera[7].vloss_enable, 7u) << "the cached camera stored too";
                   EXPECT_EQ(g_vloss_cache[7]->changed, 0u) << "every entry cleared";
                   EndSheet(EventTabHost());
               });
    EventTabHostOpen(Owner(), gui_sheet_videolossset_proc, layout::normalevent::normalset_tab_videolossset);
}

// The copy button stands on the dialogs' button row: the client bottom less
// "btn_offset_height" of "commons", not its own key's y.
TEST_F(VideoLossTabTest, TheCopyButtonStandsOnTheButtonRow) {
    InsideWhen([] { return gui_window_valid(EventTabHostPage()); },
               [] {
                   const HWND tab = EventTabHostPage();
                   const HWND copy = gui_sheet_ctrl(tab, VLOSS_COPY);
                   ASSERT_TRUE(gui_window_valid(copy));
                   Rect client{}, place{};
                   mg_GetClientRect(tab, &client);
                   mg_GetWindowRect(copy, &place);
                   int offset = 0;
                   gui_res_rect("commons", "btn_offset_height", nullptr, &offset, nullptr, nullptr);
                   // An offset left at 0 would put the expected top on the client's bottom edge,
                   // so the test stops here before it compares places.
                   ASSERT_GT(offset, 0);
                   EXPECT_EQ(place.top, client.bottom - offset);
                   EndSheet(EventTabHost());
               });
    EventTabHostOpen(Owner(), gui_sheet_videolossset_proc, layout::normalevent::normalset_tab_videolossset);
}

}  // namespace
