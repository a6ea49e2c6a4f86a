// The analysis record task dialogs: the add dialog's camera, level and
// trigger and its period from midnight; the modify dialog by the kind of
// the row's task, its OK armed only by a change.
#include <ctime>
#include <functional>

#include "app/events/smartanalysis_record_page.h"
#include "app/kit/list_columns.h"
#include "app/kit/sheet_verbs.h"
#include "button.h"
#include "combobox.h"
#include "crt_time.h"
#include "listview.h"
#include "events/smartanalysis_suite.h"
#include "support/backend_fixture.h"

namespace {

class SmartRecordDialogTest : public SmartAnalysisSuite {
protected:
    void TearDown() override {
        for (auto& task : g_smartanalysis_record_tasks) task = nullptr;
        SmartAnalysisSuite::TearDown();
    }
    // Runs check on the open sheet of key name after open(owner) opened it.
    static int OnDialog(const char* name, std::function<int(HWND owner)> open, std::function<void(HWND dlg)> check) {
        Inside([name, check] {
            const HWND dlg = OpenSheet(name);
            ASSERT_NE(dlg, HWND_INVALID);
            check(dlg);
            if (mg_IsWindow(dlg)) EndSheet(dlg);
        });
        return open(Owner());
    }
    static HWND OpenSheet(const char* name) {
        HWND open[64];
        const int n = gui_sheet_list_open(open, 64);
        for (int i = n - 1; i >= 0; i--) {
            const SheetDef* def = gui_sheet_def_of(open[i]);
            if (def && def->key.name && std::string(def->key.name) == name) return open[i];
        }
        return HWND_INVALID;
    }
    static LRESULT Value(HWND dlg, int id) { return gui_ctrl_send(dlg, id, COMBOBOX_GETSELECTED, 0, 0); }
    static bool Shown(HWND dlg, int id) { return mg_IsWindowVisible(mg_GetDlgItem(dlg, id)); }
    static bool Enabled(HWND dlg, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(dlg, id)); }
};

// Every channel offered, the first chosen; level high and trigger manual,
// both fixed; today from midnight; OK ends it with 0 and stores nothing.
TEST_F(SmartRecordDialogTest, AddOffersEveryCameraFromMidnight) {
    FixtureBackend backend;
    const int code = OnDialog("record_add_win", gui_smartanalysis_record_add_open, [&](HWND dlg) {
        EXPECT_EQ(gui_ctrl_send(dlg, SMARTTASK_CHAN, COMBOBOX_GETCOUNT, 0, 0), 16);
        EXPECT_EQ(Value(dlg, SMARTTASK_CHAN), 1);
        EXPECT_EQ(Value(dlg, SMARTTASK_LEVEL), 1);
        EXPECT_EQ(Value(dlg, SMARTADD_TRIGGER), 2);
        EXPECT_FALSE(Enabled(dlg, SMARTTASK_LEVEL));
        EXPECT_FALSE(Enabled(dlg, SMARTADD_TRIGGER));
        int64_t seconds = 0;
        gui_ctrl_send(dlg, SMARTADD_START, COMBOBOX_GETTIME, reinterpret_cast<WPARAM>(&seconds), 0);
        const time_t start = static_cast<time_t>(seconds);
        struct tm parts{};
        localtime_r(&start, &parts);
        EXPECT_EQ(parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec, 0);
        EXPECT_LE(_time64(nullptr) - start, 86400);
        Command(dlg, SMARTTASK_OK, 0);
        EXPECT_FALSE(mg_IsWindow(dlg));
    });
    EXPECT_EQ(code, 0);
}

// A level task shows its level, a timed task its period, no task "D0" and
// neither; OK waits for a change of a shown box.
TEST_F(SmartRecordDialogTest, ModifyShowsTheTaskByItsKind) {
    SmartRecordTask level{3, 1, 1, 2, 0, 0};
    SmartRecordTask timed{5, 1, 2, 0, 1765843200u, 1765846800u};
    g_smartanalysis_record_tasks[0] = &level;
    g_smartanalysis_record_tasks[1] = &timed;
    struct Case {
        int row;
        const char* chan;
        bool level, period;
    };
    for (const Case& c : {Case{1, "D3", true, false}, Case{2, "D5", false, true}, Case{7, "D0", false, false}}) {
        const auto open = [&c](HWND owner) { return gui_smartanalysis_record_modify_open(owner, c.row); };
        EXPECT_EQ(OnDialog("record_modify_win", open, [&](HWND dlg) {
            EXPECT_EQ(Text(dlg, SMARTTASK_CHAN), c.chan);
            EXPECT_EQ(Shown(dlg, SMARTTASK_LEVEL), c.level) << c.row;
            EXPECT_EQ(Shown(dlg, SMARTMODIFY_START), c.period) << c.row;
            EXPECT_EQ(Shown(dlg, SMARTMODIFY_END), c.period) << c.row;
            EXPECT_FALSE(Enabled(dlg, SMARTTASK_OK));
            if (c.level) {
                EXPECT_EQ(Value(dlg, SMARTTASK_LEVEL), 2);
                Command(dlg, SMARTTASK_LEVEL, COMBOBOX_N_SELECTED);
                EXPECT_TRUE(Enabled(dlg, SMARTTASK_OK));
            }
            if (c.period) {
                Command(dlg, SMARTMODIFY_END, COMBOBOX_N_SELECTED);
                EXPECT_TRUE(Enabled(dlg, SMARTTASK_OK));
            }
        }), 0);
    }
}

class SmartRecordOpenTest : public SmartRecordDialogTest {
protected:
    // A press and a release at (x, y) of window, as the desktop routes
    // them: the release goes to the window holding the capture the press
    // took, in screen coordinates and marked so.
    static void Click(HWND window, int x, int y) {
        mg_PostMessage(window, MSG_LBUTTONDOWN, 0, static_cast<LPARAM>(y << 16 | x));
        mg_ClientToScreen(window, &x, &y);
        mg_PostMessage(window, MSG_LBUTTONUP, 0x400, static_cast<LPARAM>(y << 16 | x));
    }
    // Runs step on the sheet of key name in the loop the click opens, then
    // closes the sheet.
    static void WhenOpen(const char* name, std::function<void(HWND dlg)> step) {
        Inside([name, step] {
            const HWND dlg = OpenSheet(name);
            step(dlg);
            EndSheet(dlg);
        });
    }
};

// The records page opens the add dialog from its add button, and the modify
// dialog from the edit cell of a task that may be modified, clicked as the
// user clicks them; each dialog's loop ends and the page is back.
TEST_F(SmartRecordOpenTest, ThePageOpensItsDialogsFromItsButtonAndEditCell) {
    FixtureBackend backend;
    g_device_ability->record_analysis = 1;
    SmartRecordTask task{4, 1, 1, 3, 0, 0};
    g_smartanalysis_record_tasks[0] = &task;
    std::string added, modified;
    OnPage([&](HWND frame) {
        const HWND page = Page(frame, SMARTANALYSIS_PAGE_RECORD);
        ASSERT_EQ(SmartAnalysisSuite::Shown(frame), SMARTANALYSIS_PAGE_RECORD);
        WhenOpen("record_add_win", [&](HWND dlg) {
            if (dlg != HWND_INVALID) added = Text(dlg, SMARTTASK_CHAN_TITLE);
        });
        Click(mg_GetDlgItem(page, SMARTRECORD_ADD), 4, 4);
        Pump();
        ASSERT_FALSE(added.empty()) << "the add button opened no dialog";

        // The device lists no tasks: a row stands in for the task's.
        const HWND list = mg_GetDlgItem(page, SMARTRECORD_LIST);
        static const char kTexts[11 * 128] = {};
        ASSERT_NE(gui_listview_fill_rows(list, 0, 11, kTexts), nullptr);
        mg_SendMessage(list, LISTVIEW_SETHEADHEIGHT, 40, 0);
        int x = 4;
        for (int c = 0; c < 6; c++) x += static_cast<int>(mg_SendMessage(list, LISTVIEW_GETCOLUMNWIDTH, c, 0));
        WhenOpen("record_modify_win", [&](HWND dlg) {
            if (dlg != HWND_INVALID) modified = Text(dlg, SMARTTASK_CHAN);
        });
        Click(list, x, 52);
        Pump();
    });
    EXPECT_FALSE(added.empty());
    EXPECT_EQ(modified, "D4");
}

}  // namespace
