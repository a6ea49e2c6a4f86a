// The smart analysis page's sheets in the sheet walk, reached from the top
// bar: the people counting page (the device's empty answer, and a week of
// the test back end's counts), the heat map page with its picture worked
// out, the analysis records page of a device that offers it, and its task
// dialogs.
#include <gtest/gtest.h>

#include <memory>

#include "app/events/heatmap_page.h"
#include "app/events/smartanalysis_page.h"
#include "app/events/smartanalysis_record_page.h"
#include "app/events/traffic_page.h"
#include "app/frame/all_window.h"
#include "app/frame/top_bar.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "backend/device_ability.h"
#include "combobox.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace {

HWND Frame() {
    const HWND container = mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID);
    return static_cast<HWND>(mg_SendMessage(container, PROPSHEET_GETPAGE, 3, 0));
}
HWND Page(int index) {
    return static_cast<HWND>(mg_SendDlgItemMessage(Frame(), SMARTANALYSIS_TAB, PROPSHEET_GETPAGE,
                                                   static_cast<WPARAM>(index), 0));
}

void PressSmartAnalysis() {
    const int id = TOPBAR_PAGE_BUTTON + 3;
    mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                   static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
}

struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
};

// Queued, as a user's choice comes: after the selection the page's show
// queued. The tree then names the page shown. The item is found by the page
// it opens, whatever language the tree speaks.
void Choose(int page) {
    const HWND tree = mg_GetDlgItem(Frame(), SMARTANALYSIS_TREE);
    const LRESULT node = TreeNodeOf(tree, static_cast<DWORD_PTR>(page));
    ASSERT_NE(node, 0) << page;
    mg_PostMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(node), 0);
    Pumping::Pump();
    EXPECT_TRUE(TreeNamesShownPage(tree, mg_GetDlgItem(Frame(), SMARTANALYSIS_TAB), 0));
}

void Command(HWND page, int id, int code) {
    mg_PostMessage(page, MSG_COMMAND, static_cast<WPARAM>(id | code << 16),
                   static_cast<LPARAM>(mg_GetDlgItem(page, id)));
}

// The week of Wednesday 16 December 2026.
// The page the top bar opens on, its item named by the tree.
void Opened() {
    Pumping::Pump();
    EXPECT_TRUE(
        TreeNamesShownPage(mg_GetDlgItem(Frame(), SMARTANALYSIS_TREE), mg_GetDlgItem(Frame(), SMARTANALYSIS_TAB), 0));
}

void TrafficWeek(HWND) {
    PressSmartAnalysis();
    const HWND page = Page(SMARTANALYSIS_PAGE_TRAFFIC);
    char text[16];
    ComboFormatDate(text, 2026, 12, 16, FALSE);
    mg_SetWindowText(mg_GetDlgItem(page, TRAFFIC_DATE), text);
    Command(page, TRAFFIC_TYPE_WEEK, 0);
}

void HeatmapWorkedOut(HWND) {
    PressSmartAnalysis();
    Choose(SMARTANALYSIS_PAGE_HEATMAP);
    Command(Page(SMARTANALYSIS_PAGE_HEATMAP), HEATMAP_CALCULATE, 0);
}

void Records(HWND) {
    PressSmartAnalysis();
    Choose(SMARTANALYSIS_PAGE_RECORD);
}

// The page as the program starts it: a month report.
std::shared_ptr<void> MonthReport() {
    g_traffic_report_type = TRAFFIC_MONTH;
    return nullptr;
}
std::shared_ptr<void> TestBackEnd() {
    g_traffic_report_type = TRAFFIC_MONTH;
    return std::make_shared<FixtureBackend>();
}

// The device offers the records page; the word comes back with the row.
std::shared_ptr<void> RecordAbility() {
    struct State {
        uint32_t word = g_device_ability ? g_device_ability->record_analysis : 0;
        State() {
            g_traffic_report_type = TRAFFIC_MONTH;
            if (g_device_ability) g_device_ability->record_analysis = 1;
        }
        ~State() {
            if (g_device_ability) g_device_ability->record_analysis = word;
        }
    };
    return std::make_shared<State>();
}

// Row 1 of the records list holds a task of kind, taken away with the row.
std::shared_ptr<void> Task(int32_t kind) {
    static SmartRecordTask task;
    task = SmartRecordTask{4, 1, kind, 2, 1765843200u, 1765846800u};
    g_smartanalysis_record_tasks[0] = &task;
    return std::shared_ptr<void>(nullptr, [](void*) { g_smartanalysis_record_tasks[0] = nullptr; });
}

const SheetRow kSheets[] = {
    {"smartanalysis_traffic", gui_allwin_open, [](HWND) { PressSmartAnalysis(), Opened(); }, MonthReport},
    {"smartanalysis_traffic_week", gui_allwin_open, TrafficWeek, TestBackEnd},
    {"smartanalysis_heatmap", gui_allwin_open, HeatmapWorkedOut, TestBackEnd},
    {"smartanalysis_records", gui_allwin_open, Records, RecordAbility},
    {"smartanalysis_record_add", gui_smartanalysis_record_add_open, nullptr, TestBackEnd},
    {"smartanalysis_record_modify_level", [](HWND owner) { return gui_smartanalysis_record_modify_open(owner, 1); },
     nullptr, [] { return Task(1); }},
    {"smartanalysis_record_modify_period", [](HWND owner) { return gui_smartanalysis_record_modify_open(owner, 1); },
     nullptr, [] { return Task(2); }},
};

class SmartAnalysisSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(SmartAnalysisSheetGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, SmartAnalysisSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class SmartAnalysisSweep : public SheetSweepTest {};

TEST_F(SmartAnalysisSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
