// The event pages' dialogs in the sheet walk: the segment edit dialog (in
// record mode, with its type list) and the copy-week dialog, each opened
// over a week with a segment selected, pictured and surveyed.
#include <gtest/gtest.h>

#include <memory>

#include "app/events/copy_week_dialog.h"
#include "app/events/schedule_edit_dialog.h"
#include "app/events/schedule_tab.h"
#include "app/events/layout_keys.h"
#include "app/events/videoloss_tab.h"
#include "app/kit/sheet.h"
#include "app_support/sheet_walk.h"
#include "button.h"
#include "dialog.h"
#include "message.h"
#include "paint.h"
#include "property_sheet.h"

namespace {

// Monday 08:00-17:30 selected; the mode as given.
std::function<std::shared_ptr<void>()> Week(int mode) {
    return [mode] {
        ScheduleWeek w{};
        for (auto& row : w.seg)
            for (auto& s : row) s.type = 255;
        w.seg[0][0] = ScheduleSegment{8, 0, 17, 30, static_cast<uint8_t>(mode ? 1 : 0), {}};
        for (int r = 0; r < SCHEDULE_ROWS; r++) g_scheduletab_rows[r] = Rect{0, r * 40, 1152, r * 40 + 28};
        gui_scheduletab_load(&w);
        g_scheduletab_sel_row = 0, g_scheduletab_sel_seg = 0;
        g_scheduletab_mode = mode;
        return std::shared_ptr<void>();
    };
}

const SheetRow kSheets[] = {
    {"schedule_edit_record", [](HWND owner) { return gui_scheduleedit_open(owner, 960, 600); }, nullptr, Week(1)},
    {"schedule_edit_event", [](HWND owner) { return gui_scheduleedit_open(owner, 960, 600); }, nullptr, Week(0)},
    {"schedule_copy_week", [](HWND owner) { return static_cast<int>(gui_copyweek_open(owner, 2, 700, 300)); },
     nullptr, Week(0)},
};

class EventSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(EventSheetGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, EventSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

}  // namespace

namespace {

// The video loss tab reached by its opener: the frame refuses it on every
// device this system knows (no channel kind offers it), so the test hosts
// it in a sheet of its own, with camera 1 armed on Monday and Wednesday.
constexpr int kHostSheet = 100;
const SheetCtrl kHostRows[] = {
    {layout::normalevent::systemmanagewin_normalset_tab, kHostSheet, "propsheet", ST_TABS_SCROLLING, EX_NONE},
};
void HostCreate(HWND dlg) {
    gui_sheet_create_rows(dlg);
    gui_sheet_add_page(gui_sheet_ctrl(dlg, kHostSheet),
                       SheetDef(layout::normalevent::normalset_tab_videolossset, SHEET_PAGE, SHEET_AT_LAYOUT),
                       gui_sheet_videolossset_proc, 0);
    mg_SendDlgItemMessage(dlg, kHostSheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}
const SheetDef kHost = SheetDef(layout::normalevent::normalevent_, SHEET_MODAL, SHEET_FULL_SCREEN)
                           .styled(ST_SHEET, EX_NONE)
                           .painted(BACK_PAGE)
                           .rows(kHostRows)
                           .rows_by_step()
                           .create_controls(HostCreate);
LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kHost, h, m, w, l); }

void Armed(HWND host) {
    const auto page = static_cast<HWND>(mg_SendDlgItemMessage(host, kHostSheet, PROPSHEET_GETPAGE, 0, 0));
    g_vloss_chan = 1;
    g_vloss_cfg.vloss_enable = 1;
    g_vloss_cfg.vloss_schedule[0][0] = TimeSegment{8, 0, 18, 0};
    g_vloss_cfg.vloss_schedule[2][0] = TimeSegment{0, 0, 24, 0};
    ScheduleWeek week;
    gui_schedule_week_from_spans(&week, g_vloss_cfg.vloss_schedule, g_vloss_holiday);
    gui_scheduletab_load(&week);
    mg_SendDlgItemMessage(page, VLOSS_ENABLE, BUTTON_SETCHECK, BST_CHECKED, 0);
    mg_InvalidateRect(host, nullptr, TRUE);
}

const SheetRow kTabs[] = {
    {"videoloss_armed", [](HWND owner) { return gui_sheet_open(kHost, HostProc, owner); }, Armed, nullptr},
};

class EventTabGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};
TEST_P(EventTabGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Tabs, EventTabGallery, ::testing::ValuesIn(kTabs), SheetRowName);

}  // namespace
