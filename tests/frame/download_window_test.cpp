// The download window: a row per task (title, progress, delete), the data
// waiting and the time left, scrolling through more tasks than rows, and
// its closing by a press in the full-screen window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/all_window.h"
#include "app/frame/download_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/search/export_path_dialog.h"
#include "container.h"
#include "dialog.h"
#include "app_support/frame_gui_support.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "progressbar.h"
#include "scrolled_window.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

class DownloadWindowTest : public FrameGuiSuite {
protected:
    void TearDown() override {
        if (g_downloadwin_hwnd != HWND_INVALID) mg_SendMessage(g_downloadwin_hwnd, MSG_CLOSE, 0, 0);
        g_dvd_export_busy = 0;
        FrameGuiSuite::TearDown();
    }
    static HWND Open() {
        const HWND window = gui_downloadwin_open(nullptr, Owner());
        Pump();
        return window;
    }
    static HWND Row(HWND window, int id) {
        return static_cast<HWND>(mg_SendDlgItemMessage(window, DOWNLOAD_LIST, SCROLLWND_GETCTRL, id, 0));
    }
    static std::string Text(HWND control) {
        char text[256] = "";
        mg_GetWindowText(control, text, sizeof text);
        return text;
    }
    static int Progress(HWND bar) { return reinterpret_cast<ProgressBarData*>(GetWindowAdditionalData2(bar))->nPos; }
    static std::string Title(const DownloadTask& task) {
        const time_t start = static_cast<time_t>(task.start);
        struct tm t {};
        gmtime_r(&start, &t);
        char date[32], text[128];
        gui_date_to_text(date, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
        std::snprintf(text, sizeof text, "D%u %s %02d:%02d:%02d", task.channel, date, t.tm_hour, t.tm_min, t.tm_sec);
        return text;
    }
};

// One row per task; a finished task's bar is full whatever its progress;
// the slots beyond the tasks are hidden; the totals beside their titles.
TEST_F(DownloadWindowTest, RowsShowTheTasksAndTheTotals) {
    FixtureBackend backend;
    backend.records().downloads[0].progress = 30;  // finished all the same
    const HWND window = Open();
    ASSERT_NE(window, HWND_INVALID);
    EXPECT_EQ(g_modal_level[0], -1);
    const FixtureRecords& r = backend.records();
    for (int slot = 0; slot < 3; slot++) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(mg_IsWindowVisible(Row(window, DOWNLOAD_ROW_TITLE + slot)));
        EXPECT_EQ(Text(Row(window, DOWNLOAD_ROW_TITLE + slot)), Title(r.downloads[slot]));
        EXPECT_EQ(g_download_scroll.task[slot], r.downloads[slot].id);
    }
    EXPECT_EQ(Progress(Row(window, DOWNLOAD_ROW_PROGRESS + 0)), 100);
    EXPECT_EQ(Progress(Row(window, DOWNLOAD_ROW_PROGRESS + 1)), 45);
    EXPECT_FALSE(mg_IsWindowVisible(Row(window, DOWNLOAD_ROW_TITLE + 3)));
    EXPECT_FALSE(mg_IsWindowVisible(Row(window, DOWNLOAD_ROW_DELETE + 3)));
    // 2 GB waiting, 754 s left.
    EXPECT_EQ(Text(mg_GetDlgItem(window, DOWNLOAD_WAIT)), "2,048");
    EXPECT_EQ(Text(mg_GetDlgItem(window, DOWNLOAD_WAIT_TITLE)), std::string(gui_res_caption("download", "waitback_title")) + "/MB");
    EXPECT_EQ(Text(mg_GetDlgItem(window, DOWNLOAD_LEFT)), "12:34");
    mg_SendMessage(window, MSG_CLOSE, 0, 0);
    EXPECT_EQ(g_downloadwin_hwnd, HWND_INVALID);
    EXPECT_EQ(g_modal_level[0], 0);
}

// The time left: minutes and seconds under an hour, hours and minutes
// above, "99+" from 100 hours; the title says which.
TEST_F(DownloadWindowTest, TimeLeftInMinutesOrHours) {
    FixtureBackend backend;
    const struct {
        int32_t seconds;
        const char* shown;
        const char* unit;
    } cases[] = {
        {59 * 60 + 30, "59:30", "/Min"}, {2 * 3600 + 5 * 60, "02:05", "/h"}, {100 * 3600, "99+", "/h"},
        {-1, "00:00", "/Min"},
    };
    for (const auto& c : cases) {
        backend.records().download_seconds = c.seconds;
        const HWND window = Open();
        EXPECT_EQ(Text(mg_GetDlgItem(window, DOWNLOAD_LEFT)), c.shown) << c.seconds;
        EXPECT_EQ(Text(mg_GetDlgItem(window, DOWNLOAD_LEFT_TITLE)),
                  std::string(gui_res_caption("download", "letftime_title")) + c.unit);
        mg_SendMessage(window, MSG_CLOSE, 0, 0);
    }
}

// More tasks than rows: the end of the list shows the last tasks; its start
// the first ones again.
TEST_F(DownloadWindowTest, ScrollingReachesTheLastTasks) {
    FixtureBackend backend;
    FixtureRecords& r = backend.records();
    r.download_count = 40;
    for (int i = 0; i < 40; i++) r.downloads[i] = DownloadTask{static_cast<uint32_t>(i + 1), 1, 1, 10, FIXTURE_NOW, FIXTURE_NOW};
    const HWND window = Open();
    const int rows = g_download_scroll.iMaxRow;
    ASSERT_GT(rows, 0);
    ASSERT_LT(rows, 40);
    EXPECT_EQ(g_download_scroll.visible, rows);
    mg_SendMessage(window, MSG_COMMAND, DOWNLOAD_LIST | SCROLLED_STEP_AT_END << 16, 0);
    EXPECT_EQ(g_download_scroll.first, 40 - rows + 1);
    EXPECT_EQ(g_download_scroll.task[0], static_cast<uint32_t>(40 - rows + 1));
    EXPECT_EQ(g_download_scroll.task[rows - 1], 40u);
    mg_SendMessage(window, MSG_COMMAND, DOWNLOAD_LIST | SCROLLED_STEP_AT_START << 16, 0);
    EXPECT_EQ(g_download_scroll.task[0], 1u);
    mg_SendMessage(window, MSG_CLOSE, 0, 0);
}

// The timer gives the task being copied its progress at each refresh of the
// totals (every fourth tick); a task done on a tick between shows the amount
// last read again.
TEST_F(DownloadWindowTest, TimerGivesTheCurrentTaskItsProgressAtEachRefresh) {
    FixtureBackend backend;
    const HWND window = Open();
    const HWND bar = Row(window, DOWNLOAD_ROW_PROGRESS + 1);
    const int before = Progress(bar);
    backend.records().download_progress = 77;
    for (int tick = 1; tick <= 3; tick++) {
        mg_SendMessage(window, MSG_TIMER, DOWNLOAD_TIMER, 0);
        EXPECT_EQ(Progress(bar), before) << "tick " << tick;
    }
    mg_SendMessage(window, MSG_TIMER, DOWNLOAD_TIMER, 0);
    EXPECT_EQ(Progress(bar), 77);

    // Done between two refreshes, no task current any more: the amount
    // stored at the last refresh, not a new one, is written again.
    const HWND waiting = mg_GetDlgItem(window, DOWNLOAD_WAIT);
    mg_SetWindowText(waiting, "");
    backend.records().download_current = 0;
    backend.records().download_progress = 100;
    backend.records().download_waiting = 0;
    mg_SendMessage(window, MSG_TIMER, DOWNLOAD_TIMER, 0);
    EXPECT_EQ(Text(waiting), "2,048");
    mg_SendMessage(window, MSG_CLOSE, 0, 0);
}

// A row's delete button drops its task, except while a DVD is written.
TEST_F(DownloadWindowTest, DeleteButtonsDropTheirTask) {
    FixtureBackend backend;
    const HWND window = Open();

    g_dvd_export_busy = 1;
    std::vector<std::string> told;
    Inside([&] { told = AnswerActiveBox(IDOK); });
    mg_SendMessage(window, MSG_CONTAINER_COMMAND, DOWNLOAD_ROW_DELETE + 2, 0);
    EXPECT_NE(std::find(told.begin(), told.end(), gui_res_caption("commons", "dvddelete")), told.end());
    EXPECT_EQ(backend.Calls(sc_backup_delete_task), 0u);

    g_dvd_export_busy = 0;
    mg_SendMessage(window, MSG_CONTAINER_COMMAND, DOWNLOAD_ROW_DELETE + 2, 0);
    const std::optional<FixtureArg> deleted = backend.LastArg(sc_backup_delete_task, 0);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->number, 3);
    EXPECT_EQ(g_download_scroll.visible, 2);
    EXPECT_FALSE(mg_IsWindowVisible(Row(window, DOWNLOAD_ROW_TITLE + 2)));
    mg_SendMessage(window, MSG_CLOSE, 0, 0);
}

// From the top bar: the button opens it over a picture of the screen; a
// press in the full-screen window closes it, and a press on the button
// while it is open does not open it again.
TEST_F(DownloadWindowTest, TopBarButtonOpensItAndAPressClosesIt) {
    FixtureBackend backend;
    Inside([&] {
        const HWND button = mg_GetDlgItem(g_topbar_hwnd, TOPBAR_DOWNLOAD_BUTTON);
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, TOPBAR_DOWNLOAD_BUTTON, static_cast<LPARAM>(button));
        EXPECT_NE(g_downloadwin_hwnd, HWND_INVALID);
        Rect r{};
        mg_GetWindowRect(button, &r);
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        EXPECT_EQ(mg_SendMessage(g_allwin_hwnd, MSG_LBUTTONDOWN, 0, y << 16 | x), 0) << "the press is swallowed";
        EXPECT_EQ(g_downloadwin_hwnd, HWND_INVALID);
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, TOPBAR_DOWNLOAD_BUTTON, static_cast<LPARAM>(button));
        EXPECT_NE(g_downloadwin_hwnd, HWND_INVALID);
        mg_SendMessage(g_allwin_hwnd, MSG_LBUTTONDOWN, 0, 600 << 16 | 900);
        EXPECT_EQ(g_downloadwin_hwnd, HWND_INVALID);
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
    EXPECT_EQ(g_modal_level[0], 0);
}

}  // namespace
