// What each event page answers its property sheet when it is shown and
// hidden: the normal-event tabs, the linkage tab, the smart event page.
#include <gtest/gtest.h>

#include "app/events/alarmin_page.h"
#include "app/events/alarmout_page.h"
#include "app/events/exceptionset_tab.h"
#include "app/events/layout_keys.h"
#include "app/events/linkage_tab.h"
#include "app/events/motionset_tab.h"
#include "app/events/vca_detection_page.h"
#include "app/events/videoloss_tab.h"
#include "app/events/videotamper_tab.h"
#include "app/kit/sheet.h"
#include "app_support/frame_gui_support.h"
#include "events/event_tab_host.h"
#include "message.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"

namespace {

// Opens the event pages one after another in a test host, sends the open page a show and a hide
// message, and compares its two answers with a table. The host blocks while open, so the step that
// sends the messages is set first and ends by closing the host; the answers are checked after the
// host has returned.
class EventPagesTest : public FrameGuiSuite {};

TEST_F(EventPagesTest, EachPageAnswersItsShowAndHide) {
    using N = layout::normalevent;
    const struct {
        WNDPROC proc;
        SheetKey caption;
        // Picks the host: the system page's sheet for the smart event page, the tab host for the
        // others.
        bool systemPage;
        LRESULT shown, hidden;
    } pages[] = {
        {gui_sheet_motionset_proc, N::normalset_tab_motionset, false, 0, 0},
        {gui_sheet_videotamperset_proc, N::normalset_tab_videotamperset, false, 0, 0},
        {gui_sheet_videolossset_proc, N::normalset_tab_videolossset, false, 1, 1},
        {gui_sheet_alarmin_proc, N::normalset_tab_alarmset_input, false, 1, 0},
        {gui_sheet_alarmout_proc, N::normalset_tab_alarmset_output, false, 1, 0},
        {gui_sheet_exceptionset_proc, N::normalset_tab_exceptionset, false, 0, 0},
        {gui_linkage_proc, layout::videolossset::videolossset_tab_rule, false, 1, 1},
        {gui_sheet_systemmanage_vcadetectionset_proc, layout::vcadetectionset::vcadetectionset_, true, 1, 1},
    };
    FixtureBackend backend;
    for (const auto& p : pages) {
        SCOPED_TRACE(p.caption.name);
        // -9 is no answer in the table, so a step that did not run fails the checks instead of
        // passing on a leftover 0 or 1.
        LRESULT shown = -9, hidden = -9;
        InsideWhen([] { return gui_window_valid(EventTabHostPage()); }, [&] {
            const HWND page = EventTabHostPage();
            shown = mg_SendMessage(page, MSG_SHOWPAGE, 0, PAGE_SHOWN);
            hidden = mg_SendMessage(page, MSG_SHOWPAGE, 0, 0);
            // Without this the opening call below would not return and the next page could not be
            // opened.
            EndSheet(EventTabHost());
        });
        if (p.systemPage)
            SystemPageHostOpen(Owner(), p.proc, p.caption);
        else
            EventTabHostOpen(Owner(), p.proc, p.caption);
        EXPECT_EQ(shown, p.shown);
        EXPECT_EQ(hidden, p.hidden);
    }
}

}  // namespace
