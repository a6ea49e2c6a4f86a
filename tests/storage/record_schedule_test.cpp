// The record schedule page with the test back end: every channel's schedule
// read and drawn with its record types, a week copied to other channels
// through the copy dialog and saved channel by channel (each store names
// its channel; what it hands over is checked field by field), and the
// simulated device's failures.
#include "storage/storage_suite.h"

#include <algorithm>
#include <optional>

#include "app/kit/channel_lists.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_widgets.h"
#include "app/storage/capture_schedule_page.h"
#include "app/storage/copy_channels_dialog.h"
#include "app/storage/layout_keys.h"
#include "app/storage/record_schedule_page.h"
#include "app/storage/schedule_pages.h"
#include "app/storage/storemanage_page.h"
#include "app/widgets/schedule_tab.h"
#include "button.h"
#include "container.h"
#include "static.h"
#include "support/backend_fixture.h"
#include "treeview.h"

namespace {

class RecordScheduleTest : public StorageSuite {
protected:
    // The record and holiday stores of channel, by the order they came.
    struct Sent {
        int channel;
        RecordScheduleConfig cfg;
        RecordHolidaySchedule holiday;
    };
    static std::vector<Sent> Saves(const FixtureBackend& backend) {
        std::vector<Sent> sent;
        for (const FixtureCall& call : backend.History()) {
            const std::string name = call.name;
            if (name != "sc_if_set_record_cfg" && name != "sc_if_set_record_extra_cfg") continue;
            const int channel = static_cast<int>(call.args[0].number);
            if (name == "sc_if_set_record_cfg") {
                sent.push_back(Sent{channel, {}, {}});
                std::memcpy(&sent.back().cfg, call.args[1].bytes.data(), sizeof(RecordScheduleConfig));
            } else if (!sent.empty() && sent.back().channel == channel) {
                std::memcpy(&sent.back().holiday, call.args[1].bytes.data(), sizeof(RecordHolidaySchedule));
            } else {
                ADD_FAILURE() << "a holiday row sent without its week, channel " << channel;
            }
        }
        return sent;
    }
};

TEST_F(RecordScheduleTest, EveryChannelIsReadAndTheFirstDrawnWithItsRecordTypes) {
    FixtureBackend backend;
    backend.records().record[0].span[6][0] = RecordSpan{20, 0, 22, 30, 9, {}};  // Sunday evening on events
    backend.records().record[0].span[6][1] = RecordSpan{23, 0, 22, 0, 1, {}};   // ends before it starts
    OnStoragePage(STOREMANAGE_RECORD, [&](HWND page) {
        // Each show reads the sixteen channels in order, week and holiday row.
        std::vector<int64_t> read;
        for (const FixtureCall& call : backend.History())
            if (std::string(call.name) == "sc_if_get_record_cfg") read.push_back(call.args[0].number);
        ASSERT_GE(read.size(), 16u);
        EXPECT_EQ(read.size() % 16, 0u);
        EXPECT_EQ(std::vector<int64_t>(read.end() - 16, read.end()),
                  (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
        EXPECT_EQ(backend.Calls(sc_if_get_record_extra_cfg), read.size());
        EXPECT_EQ(g_recsched_cur_chan, 1);
        EXPECT_EQ(Ask(page, RECSCHED_ENABLE, BUTTON_GETCHECK), BST_CHECKED);
        // Monday all day on time; Saturday on motion; Sunday's event span, its
        // reversed span an empty cell; the holiday row on alarm.
        const ScheduleTabCell& monday = g_scheduletab_cells[0][0];
        EXPECT_EQ(monday.type, 0);
        EXPECT_EQ(monday.start_hour * 60 + monday.start_min, 0);
        EXPECT_EQ(monday.end_hour * 60 + monday.end_min, 24 * 60);
        EXPECT_EQ(g_scheduletab_cells[0][1].type, -1);
        EXPECT_EQ(g_scheduletab_cells[5][0].type, 1);
        EXPECT_EQ(g_scheduletab_cells[5][0].start_hour, 8);
        EXPECT_EQ(g_scheduletab_cells[5][0].end_hour, 18);
        EXPECT_EQ(g_scheduletab_cells[6][0].type, 9);
        EXPECT_EQ(g_scheduletab_cells[6][1].type, -1) << "a span that ends before it starts is empty";
        EXPECT_EQ(g_scheduletab_cells[7][0].type, 2);
        // The types a segment may carry, chosen for the next ones drawn.
        EXPECT_EQ(Ask(page, RECSCHED_TYPE, COMBOBOX_GETCOUNT), 6);
        for (int type : {0, 1, 2, 3, 4, 9}) EXPECT_TRUE(Offers(page, RECSCHED_TYPE, type)) << type;
        for (int type : {5, 6, 255}) EXPECT_FALSE(Offers(page, RECSCHED_TYPE, type)) << type;
        Ask(page, RECSCHED_TYPE, COMBOBOX_SETSELECTED, 9);
        Command(page, RECSCHED_TYPE, COMBOBOX_N_SELECTED);
        EXPECT_EQ(g_scheduletab_newtype, 9);
        EXPECT_EQ(g_scheduletab_mode, 1);
        EXPECT_FALSE(mg_IsWindowEnabled(mg_GetDlgItem(page, RECSCHED_APPLY))) << "nothing changed yet";
    });
}

// The show step reads the channels only for a page being shown.
TEST_F(RecordScheduleTest, TheShowStepReadsOnlyForAShownPage) {
    FixtureBackend backend;
    OnStoragePage(STOREMANAGE_RECORD, [&](HWND page) {
        const size_t before = backend.Calls(sc_if_get_record_cfg);
        gui_schedulewin_record_handle_msg_showpage(g_MainOutput, page, 0);
        EXPECT_EQ(backend.Calls(sc_if_get_record_cfg), before) << "hidden";
        gui_schedulewin_record_handle_msg_showpage(g_MainOutput, page, PAGE_SHOWN);
        EXPECT_EQ(backend.Calls(sc_if_get_record_cfg), before + 16);
        EXPECT_EQ(g_recsched_cur_chan, 1);
    });
}

// The channel lists of both schedule pages are plain check lists, their
// captions the labelled row's (a caption cuts its text itself).
TEST_F(RecordScheduleTest, TheChannelListsCarryTheirStyleWords) {
    struct Case {
        int page, id;
        DWORD style, ex;
    };
    const Case cases[] = {
        {STOREMANAGE_RECORD, RECSCHED_CAMSEL, 0x4800000B, 0x10000000},
        {STOREMANAGE_RECORD, RECSCHED_CAMSEL + 256, 0x48000100, 0},
        {STOREMANAGE_CAPTURE, CAPSCHED_CAMSEL, 0x4800000B, 0x10000000},
        {STOREMANAGE_CAPTURE, CAPSCHED_CAMSEL + 256, 0x48000100, 0},
    };
    OnStoragePage(STOREMANAGE_RECORD, [&](HWND) {
        const HWND sheet = mg_GetDlgItem(StoragePage(), STOREMANAGE_SHEET);
        for (const Case& c : cases) {
            const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, c.page, 0));
            const HWND control = mg_GetDlgItem(page, c.id);
            ASSERT_TRUE(control && control != HWND_INVALID) << c.id;
            EXPECT_EQ(GetWindowStyle(control), c.style) << c.id;
            EXPECT_EQ(GetWindowExStyle(control) & ~SS_EX_ELLIPSIS, c.ex) << c.id;
        }
    });
}

// The storage page's show opens its record page once (its tree's queued
// selection of the same item finds it open), while the user's own choice of
// that item afterwards opens it again: each opening reads the sixteen
// channels.
TEST_F(RecordScheduleTest, AShowReadsTheChannelsOnceAndChoosingThePageAgainRereadsThem) {
    FixtureBackend backend;
    Inside([&] {
        const auto reads = [&] { return backend.Calls(sc_if_get_record_cfg); };
        const size_t before = reads();
        const int id = TOPBAR_PAGE_BUTTON + 5;
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                       static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
        Pump();
        EXPECT_EQ(reads() - before, 16u);
        const HWND tree = mg_GetDlgItem(StoragePage(), STOREMANAGE_TREE);
        const LRESULT item = mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0);
        ASSERT_NE(item, 0);
        mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(item), 0);
        Pump();
        EXPECT_EQ(reads() - before, 32u);
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
}

// However a page comes to show (here the property sheet told to show it),
// the tree's selection is that page's item: it never points at another.
TEST_F(RecordScheduleTest, TheTreesSelectionFollowsThePageShown) {
    FixtureBackend backend;
    using K = layout::storemanagewin;
    const struct {
        int page;
        SheetKey item;
    } cases[] = {
        {STOREMANAGE_DEVICE, K::store_device},
        {STOREMANAGE_STOREMODE, K::store_storemode},
        {STOREMANAGE_ADVANCE, K::store_advance},
        {STOREMANAGE_RECORD, K::store_recordplan},
    };
    for (const auto& c : cases) {
        OnStoragePage(c.page, [&](HWND) {
            const HWND tree = mg_GetDlgItem(StoragePage(), STOREMANAGE_TREE);
            char text[128] = "";
            const LRESULT item = mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0);
            mg_SendMessage(tree, TREEVIEW_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(text, gui_res_caption(c.item.section, c.item.name)) << c.page;
            const HWND sheet = mg_GetDlgItem(StoragePage(), STOREMANAGE_SHEET);
            EXPECT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), c.page) << "the page stays";
        });
    }
}

TEST_F(RecordScheduleTest, AWeekCopiedToTwoChannelsIsSavedChannelByChannel) {
    FixtureBackend backend;
    // Channels 2 and 3 keep their own advanced parameters.
    backend.records().record[1].expire_days = 7;
    backend.records().record[1].pre_record = 5;
    backend.records().record[2].stream = 1;
    backend.records().record[2].post_record = 6;
    OnStoragePage(STOREMANAGE_RECORD, [&](HWND page) {
        // Channel 1 drawn anew: Monday 06:00-09:30 on events, Tuesday all day
        // on motion, the rest of the week empty; recording off.
        ScheduleWeek week{};
        for (auto& row : week.seg)
            for (auto& s : row) s.type = 255;
        week.seg[0][0] = ScheduleSegment{6, 0, 9, 30, 9, {}};
        week.seg[1][0] = ScheduleSegment{0, 0, 24, 0, 1, {}};
        week.seg[7][0] = ScheduleSegment{0, 0, 12, 0, 2, {}};
        gui_scheduletab_load(&week);
        Ask(page, RECSCHED_ENABLE, BUTTON_SETCHECK, 0);
        Command(page, RECSCHED_ENABLE);
        // As the copy dialog hands them over.
        ChannelSet targets{};
        big_bit_set(&targets, 1);
        big_bit_set(&targets, 2);
        gui_schedulewin_record_copy_to(page, targets);
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(page, RECSCHED_APPLY)));
        backend.ClearCalls();
        Command(page, RECSCHED_APPLY);
    });
    const std::vector<Sent> sent = Saves(backend);
    ASSERT_EQ(sent.size(), 3u) << "only the changed channels";
    const FixtureRecords& fx = backend.records();
    for (size_t i = 0; i < sent.size(); i++) {
        const Sent& s = sent[i];
        SCOPED_TRACE(s.channel);
        EXPECT_EQ(s.channel, static_cast<int>(i) + 1);
        EXPECT_EQ(s.cfg.enable, 0);
        EXPECT_EQ(s.cfg.day[0].all_day, 0);
        EXPECT_EQ(s.cfg.span[0][0].start_hour, 6);
        EXPECT_EQ(s.cfg.span[0][0].start_min, 0);
        EXPECT_EQ(s.cfg.span[0][0].end_hour, 9);
        EXPECT_EQ(s.cfg.span[0][0].end_min, 30);
        EXPECT_EQ(s.cfg.span[0][0].type, 9);
        EXPECT_GE(s.cfg.span[0][1].start_hour * 60 + s.cfg.span[0][1].start_min,
                  s.cfg.span[0][1].end_hour * 60 + s.cfg.span[0][1].end_min)
            << "an empty cell stays empty";
        EXPECT_EQ(s.cfg.day[1].all_day, 1);
        EXPECT_EQ(s.cfg.day[1].all_day_type, 1);
        for (int d = 2; d < 7; d++) EXPECT_EQ(s.cfg.day[d].all_day, 0) << d;
        EXPECT_EQ(s.holiday.header.all_day, 0);
        EXPECT_EQ(s.holiday.span[0].end_hour, 12);
        EXPECT_EQ(s.holiday.span[0].type, 2);
        // The advanced parameters are each channel's own, as read.
        const RecordScheduleConfig& own = fx.record[s.channel - 1];
        EXPECT_EQ(s.cfg.expire_days, own.expire_days);
        EXPECT_EQ(s.cfg.pre_record, own.pre_record);
        EXPECT_EQ(s.cfg.post_record, own.post_record);
        EXPECT_EQ(s.cfg.stream, own.stream);
    }
    EXPECT_EQ(fx.record[1].expire_days, 7u);
    EXPECT_EQ(fx.record[3].enable, 1) << "channel 4 was not sent";
}

// The copy dialog over camera 1: its own box cannot be ticked alone, the
// boxes ticked are handed over, "all" unticks with any one channel, and
// Cancel hands nothing.
TEST_F(RecordScheduleTest, TheCopyDialogHandsOverTheTickedChannels) {
    FixtureBackend backend;
    auto run = [](std::function<void(HWND dlg, HWND list)> steps) {
        Inside([steps] {
            const HWND dlg = OpenSheet("win_copychan");
            ASSERT_NE(dlg, HWND_INVALID);
            steps(dlg, mg_GetDlgItem(dlg, CHANCHK_SCROLL_ID));
        });
        gui_copychan_open(Owner(), 1);
    };
    auto box = [](HWND list, int id) {
        return static_cast<HWND>(mg_SendMessage(list, SCROLLWND_GETCTRL, static_cast<WPARAM>(id), 0));
    };
    run([&](HWND dlg, HWND list) {
        EXPECT_FALSE(mg_IsWindowEnabled(box(list, CHANCHK_FIRST_ID))) << "the source channel";
        EXPECT_EQ(GetFocusChild(dlg), mg_GetDlgItem(dlg, COPYCHAN_CANCEL));
        mg_SendMessage(box(list, CHANCHK_FIRST_ID + 1), BUTTON_SETCHECK, BST_CHECKED, 0);
        mg_SendMessage(box(list, CHANCHK_FIRST_ID + 2), BUTTON_SETCHECK, BST_CHECKED, 0);
        Command(dlg, COPYCHAN_OK);
    });
    EXPECT_TRUE(big_bit_check(&g_copychan_result, 1));
    EXPECT_TRUE(big_bit_check(&g_copychan_result, 2));
    EXPECT_FALSE(big_bit_check(&g_copychan_result, 0));
    EXPECT_FALSE(big_bit_check(&g_copychan_result, 3));
    run([&](HWND dlg, HWND list) {
        mg_SendMessage(box(list, CHANCHK_ALL_ID), BUTTON_SETCHECK, BST_CHECKED, 0);
        mg_SendMessage(dlg, MSG_CONTAINER_COMMAND, CHANCHK_ALL_ID, 0);
        EXPECT_EQ(mg_SendMessage(box(list, CHANCHK_FIRST_ID + 15), BUTTON_GETCHECK, 0, 0), BST_CHECKED);
        mg_SendMessage(box(list, CHANCHK_FIRST_ID + 4), BUTTON_SETCHECK, 0, 0);
        mg_SendMessage(dlg, MSG_CONTAINER_COMMAND, CHANCHK_FIRST_ID + 4, 0);
        EXPECT_EQ(mg_SendMessage(box(list, CHANCHK_ALL_ID), BUTTON_GETCHECK, 0, 0), 0) << "one unticked: not all";
        Command(dlg, COPYCHAN_CANCEL);
    });
    EXPECT_TRUE(big_bit_empty(&g_copychan_result)) << "Cancel hands nothing over";
    // Left and Right keep the dialog and its ticks; "all" ticks the source
    // channel too.
    run([&](HWND dlg, HWND list) {
        mg_SendMessage(box(list, CHANCHK_FIRST_ID + 3), BUTTON_SETCHECK, BST_CHECKED, 0);
        for (int key : {PAGE_KEY_LEFT, PAGE_KEY_RIGHT}) mg_SendMessage(dlg, MSG_KEYDOWN, key, 0);
        Pump();
        ASSERT_TRUE(mg_IsWindow(dlg)) << "an arrow key closed the dialog";
        EXPECT_EQ(mg_SendMessage(box(list, CHANCHK_FIRST_ID + 3), BUTTON_GETCHECK, 0, 0), BST_CHECKED);
        mg_SendMessage(box(list, CHANCHK_ALL_ID), BUTTON_SETCHECK, BST_CHECKED, 0);
        mg_SendMessage(dlg, MSG_CONTAINER_COMMAND, CHANCHK_ALL_ID, 0);
        EXPECT_EQ(mg_SendMessage(box(list, CHANCHK_FIRST_ID), BUTTON_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_FALSE(mg_IsWindowEnabled(box(list, CHANCHK_FIRST_ID))) << "still not to be ticked alone";
        Command(dlg, COPYCHAN_OK);
    });
    EXPECT_TRUE(big_bit_check(&g_copychan_result, 0)) << "the source channel copied onto itself";
    EXPECT_TRUE(big_bit_check(&g_copychan_result, 15));
}

TEST_F(RecordScheduleTest, AFailedStoreIsReportedAndTheEditsStay) {
    FixtureBackend backend;
    backend.SetResult(sc_if_set_record_cfg, -1);  // the week refused, its holiday row taken
    OnStoragePage(STOREMANAGE_RECORD, [&](HWND page) {
        std::vector<std::string> shown;
        Inside([&] { shown = AnswerActiveBox(IDOK); });
        Command(page, RECSCHED_APPLY);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Saving failed."), shown.end());
        EXPECT_EQ(g_recsched_cache[0].changed, 1);
    });
}

// The simulated device reads every channel as empty, and refuses the stores.
TEST_F(RecordScheduleTest, TheSimulatedDeviceShowsEmptyWeeksAndRefusesTheSave) {
    OnStoragePage(STOREMANAGE_RECORD, [&](HWND page) {
        EXPECT_EQ(Ask(page, RECSCHED_ENABLE, BUTTON_GETCHECK), 0);
        for (const auto& row : g_scheduletab_cells)
            for (const ScheduleTabCell& c : row) EXPECT_EQ(c.type, -1);
        std::vector<std::string> shown;
        Inside([&] { shown = AnswerActiveBox(IDOK); });
        Command(page, RECSCHED_APPLY);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Saving failed."), shown.end());
    });
}

}  // namespace
