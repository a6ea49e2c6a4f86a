// The log sheets in the sheet walk, at both screens: the log search page in
// the place the maintenance page gives it, the result dialog on a page of
// the test back end's entries and on an empty result, the detail dialog on
// an entry with a text and on the simulated device's zero-filled entry;
// each pictured, compared with its reference, checked for layout keys
// looked up in vain, surveyed and closed without a window left behind.
#include <gtest/gtest.h>

#include <memory>

#include "app/maintenance/log_detail_dialog.h"
#include "app/maintenance/log_result_dialog.h"
#include "app/maintenance/log_types.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "maintenance/log_suite.h"
#include "support/backend_fixture.h"

namespace {

// The test back end with count entries.
std::function<std::shared_ptr<void>()> Entries(int count) {
    return [count] {
        auto backend = std::make_shared<FixtureBackend>();
        backend->records().log_count = count;
        return std::shared_ptr<void>(backend);
    };
}

std::function<int(HWND)> Result(int total) {
    return [total](HWND owner) {
        g_log_result = LogSearchResult{{0, 0, total}};
        return gui_logresult_open(owner);
    };
}

// Entry index of a result of total; entry 6 of the test back end is a
// parameter change with its text.
std::function<int(HWND)> Detail(int total, int index) {
    return [total, index](HWND owner) {
        g_log_total = total;
        g_log_index = index;
        return gui_logdetail_open(owner);
    };
}

const SheetRow kSheets[] = {
    {"sysinfo_log", LogPageHostOpen, nullptr, Entries(12)},
    {"sysinfo_log_simulated", LogPageHostOpen, nullptr, nullptr},
    {"logresult", Result(250), nullptr, Entries(250)},
    {"logresult_empty", Result(0), nullptr, nullptr},
    {"logdetail", Detail(12, 6), nullptr, Entries(12)},
    {"logdetail_simulated", Detail(1, 0), nullptr, nullptr},
};

class LogSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(LogSheetGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, LogSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class LogSweep : public SheetSweepTest {};

TEST_F(LogSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
