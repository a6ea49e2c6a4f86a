// The live view's sheets in the sheet walk: the page in full screen as it
// first shows, with its bottom bar popped up, in the normal view with a
// window selected, and the alarm list's three tabs.
#include <gtest/gtest.h>

#include <memory>

#include "app/frame/all_window.h"
#include "app/frame/top_bar.h"
#include "app/liveview/alarm_list.h"
#include "app/liveview/preview_page.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "window_attributes.h"

namespace {

HWND LivePage(HWND allwin) {
    return static_cast<HWND>(mg_SendMessage(mg_GetDlgItem(allwin, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 0, 0));
}

// A pointer message to the live view at a screen point.
void PointerAt(HWND allwin, UINT message, int x, int y) {
    const HWND live = LivePage(allwin);
    mg_ScreenToClient(live, &x, &y);
    mg_SendMessage(live, message, 0, static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF)));
}

std::shared_ptr<void> FirstShowing() {
    g_preview_first_show = 1;
    return nullptr;
}
std::shared_ptr<void> LaterShowing() {
    g_preview_first_show = 0;
    return nullptr;
}

// The pointer brings the bar up over a place where no button is: over a
// button its hover face would come or not by the timing of the desktop.
// In the bottom band of the page at each screen (the small screen's page
// ends at 480, far above the 1920 x 1080 point).
void BarUp(HWND allwin) {
    Rect page{};
    mg_GetWindowRect(LivePage(allwin), &page);
    const int w = page.right - page.left, h = page.bottom - page.top;
    PointerAt(allwin, MSG_MOUSEMOVE, page.left + w * 600 / 1920, page.top + h - h * 20 / 1080);
}

void WindowSelected(HWND allwin) {
    Rect r{};
    gui_preview_win_rect(3, &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    PointerAt(allwin, MSG_LBUTTONDOWN, x, y);
    PointerAt(allwin, MSG_LBUTTONUP, x, y);
}

std::function<void(HWND)> Tab(int kind) {
    return [kind](HWND dialog) {
        mg_SendMessage(mg_GetDlgItem(dialog, WARNLIST_SHEET), PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(kind), 0);
    };
}

const SheetRow kSheets[] = {
    {"preview_fullscreen", gui_allwin_open, nullptr, FirstShowing},
    {"preview_fullscreen_bar", gui_allwin_open, BarUp, FirstShowing},
    {"preview_normal", gui_allwin_open, WindowSelected, LaterShowing},
    {"preview_normal_zh", gui_allwin_open, WindowSelected, LaterShowing},
    {"warnlist_exceptions", gui_warnlistwin_open, Tab(0), nullptr},
    {"warnlist_alarms", gui_warnlistwin_open, Tab(1), nullptr},
    {"warnlist_smart", gui_warnlistwin_open, Tab(2), nullptr},
};

class LiveViewSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(LiveViewSheetGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, LiveViewSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class LiveViewSweep : public SheetSweepTest {};

TEST_F(LiveViewSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
