// Views the log sheets pass through as they are used, walked in one row
// each, every view's controls dumped for the control-table check as the step
// that showed it (app_support/control_dump.h): the log result's pages as its
// page skip tool turns them (first, next, last), and the log detail stepping
// from an entry with a text to the next ones. Pictured at the last view.
#include <gtest/gtest.h>

#include <memory>

#include "app/maintenance/log_detail_dialog.h"
#include "app/maintenance/log_result_dialog.h"
#include "app/maintenance/log_types.h"
#include "app/maintenance/page_skip_tool.h"
#include "app_support/control_dump.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "button.h"
#include "maintenance/log_suite.h"
#include "message.h"
#include "support/backend_fixture.h"
#include "window.h"

namespace {

std::shared_ptr<void> Entries(int count) {
    auto backend = std::make_shared<FixtureBackend>();
    backend->records().log_count = count;
    return backend;
}

// A click of the dialog's button, as the button tells its dialog.
void Click(HWND dialog, int id) {
    mg_SendMessage(dialog, MSG_COMMAND, static_cast<WPARAM>(id | BUTTON_N_CLICKED << 16),
                   static_cast<LPARAM>(mg_GetDlgItem(dialog, id)));
}

void EveryPage(HWND dialog) {
    DumpViewStep(dialog, "page1");
    Click(dialog, PAGESKIP_NEXT);
    DumpViewStep(dialog, "page2");
    Click(dialog, PAGESKIP_LAST);
}

void NextEntries(HWND dialog) {
    DumpViewStep(dialog, "entry7");
    Click(dialog, LOGDETAIL_NEXT);
    DumpViewStep(dialog, "entry8");
    Click(dialog, LOGDETAIL_NEXT);
}

const SheetRow kSheets[] = {
    {"logresult_every_page",
     [](HWND owner) {
         g_log_result = LogSearchResult{{0, 0, 250}};
         return gui_logresult_open(owner);
     },
     EveryPage, [] { return Entries(250); }},
    {"logdetail_next_entries",
     [](HWND owner) {
         g_log_total = 12;
         g_log_index = 6;
         return gui_logdetail_open(owner);
     },
     NextEntries, [] { return Entries(12); }},
};

class MaintenanceViewsWalk : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(MaintenanceViewsWalk, EachViewInTurnThenTheLast) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, MaintenanceViewsWalk, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class MaintenanceViewsSweep : public SheetSweepTest {};

TEST_F(MaintenanceViewsSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
