// The bad-sector test page with the test back end's two disks: a disk
// chosen shows its size, block size and known bad ranges; a test is started,
// followed on the poll with its progress, errors and map, paused, resumed
// and cancelled, each request reaching the back end; the error list at its
// full size and beyond. And the block map on its own.
#include "maintenance/maintenance_suite.h"

#include <memory>

#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/value_formats.h"
#include "app/storage/badsector_block_map.h"
#include "app/storage/badsector_page.h"
#include "app_services.h"
#include "combobox.h"
#include "message_box.h"
#include "progressbar.h"
#include "support/backend_fixture.h"
#include "timer.h"

namespace {

constexpr uint64_t kDiskMb = 3815447;                    // the test back end's disks
constexpr uint64_t kBlockSize = kDiskMb * 1048576 / 4096;  // 976,754,432 bytes
constexpr uint64_t kSectors = kDiskMb * 2048;

int Count(uint8_t colour) {
    int n = 0;
    for (int i = 0; i < gui_hdddetect_bad_block_count(); i++) n += g_bad_blockmap[i] == colour;
    return n;
}

BadSectorStatus Running(uint64_t start, uint64_t end, uint64_t current) {
    BadSectorStatus st{};
    st.state = BAD_STATE_RUNNING;
    st.start = start, st.end = end, st.current = current;
    return st;
}

TEST(BadSectorBlockMap, BlocksOfSectorsRangesAndRuns) {
    gui_hdddetect_bad_reset();
    gui_hdddetect_bad_set_capacity(2000000);
    EXPECT_EQ(g_bad_block_size, 512000000u);
    EXPECT_EQ(gui_hdddetect_bad_block_of(1000000), 1u);
    EXPECT_EQ(gui_hdddetect_bad_block_of(~uint64_t{0}), BAD_BLOCK_NONE) << "no overflow into a small block";

    // A range inside one block colours nothing; one over two blocks the first.
    auto data = std::make_unique<BadSectorData>();
    data->count = 2;
    data->range[0] = BadSectorRange{1000000, 1000001};
    data->range[1] = BadSectorRange{3000000, 5000000};  // blocks 3 and 4 (5,000,000 lies in block 5)
    gui_hdddetect_bad_map_ranges(*data);
    EXPECT_EQ(Count(BAD_BLOCK_SHIELDED), 2);
    EXPECT_EQ(g_bad_blockmap[3], BAD_BLOCK_SHIELDED);

    // The run passes shielded blocks by; an unchanged sector with a new error
    // only marks the error.
    BadSectorStatus st = Running(0, 100000000000ull, 7000000);  // block 7
    gui_hdddetect_bad_map_run(st);
    EXPECT_EQ(Count(BAD_BLOCK_GOOD), 5);
    st.error_count = 1;
    st.error[0] = 20000000;  // block 20
    gui_hdddetect_bad_map_run(st);
    EXPECT_EQ(Count(BAD_BLOCK_GOOD), 5);
    EXPECT_EQ(g_bad_blockmap[20], BAD_BLOCK_BAD);
    EXPECT_EQ(g_bad_err_shown, 1);

    // Errors past the map: the block just past it is the last block's, any
    // further is dropped.
    const uint64_t past = 4096ull * 512000000 / 512;
    st.error_count = 3;
    st.error[1] = past;
    st.error[2] = past + 1000000;
    gui_hdddetect_bad_map_run(st);
    EXPECT_EQ(g_bad_blockmap[4095], BAD_BLOCK_BAD);
    EXPECT_EQ(Count(BAD_BLOCK_BAD), 2);

    // A run going back only moves its last sector back.
    st.current = 2000000;
    gui_hdddetect_bad_map_run(st);
    EXPECT_EQ(g_bad_last_lba, 2000000u);
    EXPECT_EQ(Count(BAD_BLOCK_GOOD), 5);
}

TEST(BadSectorBlockMap, PercentCountsFromTheRunsStart) {
    struct Case {
        uint64_t start, end, current;
        int percent;
    };
    const Case cases[] = {
        {0, 1000, 250, 25},     {0, 0, 0, 0},           {500, 500, 900, 0},  // an empty run
        {1000, 2000, 1500, 50}, {1000, 2000, 500, 0},   {0, 1000, 1200, 100},
        {0, ~uint64_t{0}, ~uint64_t{0} / 2, 50},        // no overflow of current x 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(gui_hdddetect_bad_percent(Running(c.start, c.end, c.current)), c.percent);
    }
    // A key-area run starting inside the disk has tested nothing before it.
    gui_hdddetect_bad_reset();
    gui_hdddetect_bad_set_capacity(2000000);
    gui_hdddetect_bad_map_run(Running(10000000, 20000000, 12000000));  // blocks 10 and 11
    EXPECT_EQ(Count(BAD_BLOCK_GOOD), 2);
    EXPECT_EQ(g_bad_blockmap[9], BAD_BLOCK_UNTESTED);
}

class BadSectorPageTest : public MaintenanceSuite {
protected:
    static void Choose(HWND page, int value) {
        mg_SendMessage(mg_GetDlgItem(page, BAD_DISK), COMBOBOX_SETSELECTED, static_cast<WPARAM>(value), 0);
        Command(page, BAD_DISK, COMBOBOX_N_SELECTED);
    }
    static bool Enabled(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }
    static bool Visible(HWND page, int id) { return mg_IsWindowVisible(mg_GetDlgItem(page, id)); }
    static int Bar(HWND page) {
        return reinterpret_cast<const ProgressBarData*>(GetWindowAdditionalData2(mg_GetDlgItem(page, BAD_PROGRESS)))->nPos;
    }
    static int Level() { return g_modal_level[gui_output_slot(g_MainOutput)]; }
    static bool Polling(HWND page) { return IsTimerInstalled(page, BAD_POLL_TIMER) != 0; }
    static std::string Size(uint64_t value, const char* unit) {
        char text[16];
        gui_size_to_text(text, sizeof text, value, unit);
        return text;
    }
    static bool BoxOpen() { return GetMsgBoxState() != 0; }
    // The text of the box the error button opens.
    static std::string ErrorBox(HWND page) {
        std::string shown;
        InsideWhen(BoxOpen, [&] {
            // The list is longer than the usual look at a box reads.
            const HWND box = mg_GetActiveWindow();
            for (HWND c = GetNextChild(box, 0); c && c != HWND_INVALID; c = GetNextChild(box, c)) {
                std::string text(8192, '\0');
                mg_GetWindowText(c, &text[0], static_cast<int>(text.size()));
                shown += text.c_str() + std::string("|");
            }
            AnswerActiveBox(IDOK);
        });
        Command(page, BAD_ERRORS);
        return shown;
    }
};

TEST_F(BadSectorPageTest, ATestStartedFollowedPausedResumedAndCancelled) {
    FixtureBackend backend;
    OnPage(SYSMAINT_BAD_SECTORS, [&](HWND page) {
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, BAD_DISK), COMBOBOX_GETCOUNT, 0, 0), 2);
        EXPECT_LT(gui_ctrl_selected(page, BAD_DISK), 1) << "no disk chosen at a show";
        for (int id : {int{BAD_DETECT}, int{BAD_PAUSE}, int{BAD_RESUME}, int{BAD_CANCEL}}) Command(page, id);
        EXPECT_EQ(backend.Calls(sc_hd_badsector_start) + backend.Calls(sc_hd_badsector_pause) +
                      backend.Calls(sc_hd_badsector_resume) + backend.Calls(sc_hd_badsector_cancel),
                  0u)
            << "without a disk every button does nothing";

        // Disk 1: its size, its blocks and its known range shielded.
        Choose(page, 1);
        EXPECT_EQ(Text(page, BAD_CAPACITY), Size(kDiskMb, "MB"));
        EXPECT_EQ(g_bad_block_size, kBlockSize);
        EXPECT_EQ(Text(page, BAD_BLOCK_SIZE), Size(kBlockSize, "B"));
        EXPECT_EQ(Count(BAD_BLOCK_SHIELDED), 52) << "sectors 1e9 to 1.1e9: blocks 524 to 575";
        EXPECT_EQ(Text(page, BAD_STATE), "Not tested");
        EXPECT_TRUE(Enabled(page, BAD_DETECT));
        EXPECT_FALSE(Enabled(page, BAD_PAUSE));
        EXPECT_FALSE(Enabled(page, BAD_CANCEL));
        EXPECT_FALSE(Enabled(page, BAD_ERRORS));

        // The whole disk tested: the request names the disk and the kind.
        Command(page, BAD_WHOLE);
        EXPECT_TRUE(gui_ctrl_checked(page, BAD_WHOLE));
        EXPECT_FALSE(gui_ctrl_checked(page, BAD_KEY_AREA));
        const int level = Level();
        Command(page, BAD_DETECT);
        ASSERT_EQ(backend.Calls(sc_hd_badsector_start), 1u);
        EXPECT_EQ(backend.LastArg(sc_hd_badsector_start, 0)->number, 0);
        EXPECT_EQ(backend.LastArg(sc_hd_badsector_start, 1)->number, 0);
        EXPECT_EQ(backend.LastArg(sc_hd_badsector_start, 2)->number, BAD_KIND_WHOLE);
        EXPECT_TRUE(Polling(page));
        EXPECT_EQ(Level(), level - 1) << "the poll holds the level lowered";
        EXPECT_EQ(Text(page, BAD_STATE), "Testing 0%");
        EXPECT_FALSE(Enabled(page, BAD_DISK));
        EXPECT_FALSE(Enabled(page, BAD_DETECT));
        EXPECT_TRUE(Enabled(page, BAD_PAUSE));
        EXPECT_EQ(Count(BAD_BLOCK_SHIELDED), 52) << "the known ranges drawn again for the run";

        // A quarter done with two errors in the first block.
        backend.Edit([](FixtureRecords& r) {
            r.bad_status.current = kSectors / 4;
            r.bad_status.error_count = 2;
            r.bad_status.error[0] = 7;
            r.bad_status.error[1] = 9;
        });
        mg_SendMessage(page, MSG_TIMER, BAD_POLL_TIMER, 0);
        EXPECT_EQ(Text(page, BAD_STATE), "Testing 25%");
        EXPECT_EQ(Bar(page), 25);
        EXPECT_EQ(Text(page, BAD_ERROR_COUNT), "2");
        EXPECT_EQ(g_bad_blockmap[0], BAD_BLOCK_BAD);
        EXPECT_EQ(Count(BAD_BLOCK_GOOD), 1024 - 1 - 52);
        EXPECT_TRUE(Enabled(page, BAD_ERRORS));
        const std::string list = ErrorBox(page);
        EXPECT_NE(list.find("Bad sectors:\n7  9  "), std::string::npos) << list;

        // Paused: the poll stops and gives the level back; resume shows.
        Command(page, BAD_PAUSE);
        EXPECT_EQ(backend.Calls(sc_hd_badsector_pause), 1u);
        EXPECT_EQ(Text(page, BAD_STATE), "Paused");
        EXPECT_FALSE(Polling(page));
        EXPECT_EQ(Level(), level);
        EXPECT_TRUE(Visible(page, BAD_RESUME));
        EXPECT_FALSE(Visible(page, BAD_PAUSE));
        Command(page, BAD_RESUME);
        EXPECT_EQ(backend.Calls(sc_hd_badsector_resume), 1u);
        EXPECT_TRUE(Polling(page));
        EXPECT_EQ(Level(), level - 1);
        EXPECT_EQ(Text(page, BAD_STATE), "Testing 25%");

        // Another disk while the test runs: nothing of the run, no second test.
        Choose(page, 2);
        EXPECT_EQ(Text(page, BAD_STATE), "Not tested");
        EXPECT_EQ(Text(page, BAD_ERROR_COUNT), "0");
        EXPECT_EQ(Bar(page), 0);
        EXPECT_FALSE(Enabled(page, BAD_DETECT));
        Choose(page, 1);

        Command(page, BAD_CANCEL);
        EXPECT_EQ(backend.Calls(sc_hd_badsector_cancel), 1u);
        EXPECT_EQ(Text(page, BAD_STATE), "Cancelled");
        EXPECT_FALSE(Polling(page));
        EXPECT_EQ(Level(), level);
        EXPECT_TRUE(Enabled(page, BAD_DETECT));
        EXPECT_TRUE(Enabled(page, BAD_DISK));
    });
}

TEST_F(BadSectorPageTest, ARunningTestIsTakenUpAtAShowAndEndsOnThePoll) {
    FixtureBackend backend;
    backend.records().bad_status = Running(0, kSectors, kSectors / 2);
    backend.records().bad_status.sub_index = 1;  // disk 2
    backend.records().bad_status.kind = BAD_KIND_WHOLE;
    const int level = g_modal_level[gui_output_slot(g_MainOutput)];
    OnPage(SYSMAINT_BAD_SECTORS, [&](HWND page) {
        EXPECT_EQ(gui_ctrl_selected(page, BAD_DISK), 2);
        EXPECT_TRUE(gui_ctrl_checked(page, BAD_WHOLE));
        EXPECT_EQ(Text(page, BAD_STATE), "Testing 50%");
        EXPECT_TRUE(Polling(page));
        backend.Edit([](FixtureRecords& r) {
            r.bad_status.state = BAD_STATE_COMPLETE;
            r.bad_status.current = kSectors;
        });
        mg_SendMessage(page, MSG_TIMER, BAD_POLL_TIMER, 0);
        EXPECT_EQ(Text(page, BAD_STATE), "Complete");
        EXPECT_EQ(Bar(page), 100);
        EXPECT_FALSE(Polling(page)) << "the first tick of another state stops the poll";
        EXPECT_EQ(Count(BAD_BLOCK_GOOD), 4096);
        EXPECT_NE(ErrorBox(page).find("No bad sector was found."), std::string::npos);
        // Shown again while running: hidden, the poll and its level go.
        backend.Edit([](FixtureRecords& r) { r.bad_status.state = BAD_STATE_RUNNING; });
        ChooseIndex(Menu(), SYSMAINT_SMART);
        ChooseIndex(Menu(), SYSMAINT_BAD_SECTORS);
        EXPECT_TRUE(Polling(page));
        ChooseIndex(Menu(), SYSMAINT_SMART);
        EXPECT_FALSE(Polling(page));
    });
    EXPECT_EQ(g_modal_level[gui_output_slot(g_MainOutput)], level) << "the level comes back however the page ends";
}

// The records hold 100 errors and 1,000 ranges: all of them are drawn and
// listed, and a larger count is said after the list.
TEST_F(BadSectorPageTest, TheErrorListAtItsFullSizeAndBeyond) {
    FixtureBackend backend;
    backend.records().bad_data[0].count = 5000;  // more than the record holds
    for (int i = 0; i < BAD_SECTOR_RANGES; i++) {
        const uint64_t block = 2000 + i;  // one block each, blocks 2000 to 2999
        backend.records().bad_data[0].range[i] = BadSectorRange{block * kBlockSize / 512 + 1, (block + 1) * kBlockSize / 512 + 1};
    }
    BadSectorStatus& st = backend.records().bad_status;
    st = Running(0, kSectors, 0);
    st.state = BAD_STATE_EXCEED;
    st.error_count = 150;
    for (int k = 0; k < BAD_SECTOR_ERRORS; k++) st.error[k] = static_cast<uint64_t>(k) * kBlockSize / 512 + 1;  // blocks 0 to 99
    OnPage(SYSMAINT_BAD_SECTORS, [&](HWND page) {
        Choose(page, 1);
        EXPECT_EQ(Text(page, BAD_STATE), "Too many errors");
        EXPECT_EQ(Text(page, BAD_ERROR_COUNT), "150");
        EXPECT_EQ(Count(BAD_BLOCK_SHIELDED), 1000);
        EXPECT_EQ(Count(BAD_BLOCK_BAD), 100);
        const std::string list = ErrorBox(page);
        EXPECT_NE(list.find("  " + std::to_string(99 * kBlockSize / 512 + 1) + "  \n"), std::string::npos) << "the hundredth, last";
        EXPECT_NE(list.find("50 more not listed."), std::string::npos) << list;
    });
}

}  // namespace
