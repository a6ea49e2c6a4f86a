// The event pages' dialogs in the sheet walk: the segment edit dialog (in
// record mode, with its type list) and the copy-week dialog, each opened
// over a week with a segment selected, pictured and surveyed.
#include <gtest/gtest.h>

#include <memory>

#include "app/events/copy_week_dialog.h"
#include "app/events/schedule_edit_dialog.h"
#include "app/events/schedule_tab.h"
#include "app_support/sheet_walk.h"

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
