// The storage mode page over the test back end: the quota rule as a table
// of cases, refusals on Apply with their hint (focus back, nothing stored),
// the quota fields in GB over MB, disk groups edited and stored, the
// planning split, the frame extraction shares, and a change of mode that
// asks for a reboot.
#include "storage/storage_suite.h"

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/frame/shutdown_progress.h"
#include "app/kit/channel_lists.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "app/storage/copy_channels_dialog.h"
#include "app/storage/storemode_page.h"
#include "backend/device_ability.h"
#include "button.h"
#include "combobox.h"
#include "container.h"
#include "edit.h"
#include "host_tools.h"
#include "segrate.h"
#include "static.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

struct QuotaCase {
    uint64_t total, record, picture;
    bool pictures;
    int result;
};

TEST(QuotaRule, TableOfCases) {
    const QuotaCase cases[] = {
        {100, 120, 150, true, -3}, {100, 120, 50, true, -1}, {100, 120, 100, true, -4}, {100, 50, 150, true, -2},
        {100, 100, 150, true, -4}, {100, 60, 50, true, -4},  {100, 40, 50, true, 0},    {100, 100, 0, false, 0},
        {100, 101, 0, false, -1},  {100, 100, 0, true, 0},
    };
    for (const QuotaCase& c : cases)
        EXPECT_EQ(gui_quota_check(c.total, c.record, c.picture, c.pictures), c.result)
            << "T=" << c.total << " R=" << c.record << " P=" << c.picture << " pictures=" << c.pictures;
}

class StoremodeTest : public StorageSuite {
protected:
    void SetUp() override {
        StorageSuite::SetUp();
        saved_ = *g_device_ability;
    }
    void TearDown() override {
        *g_device_ability = saved_;
        StorageSuite::TearDown();
    }
    static bool Shown(HWND page, int id) { return mg_IsWindowVisible(mg_GetDlgItem(page, id)); }
    static bool ApplyArmed(HWND page) { return mg_IsWindowEnabled(mg_GetDlgItem(page, STOREMODE_APPLY)); }
    static std::string Text(HWND page, int id) {
        char text[256] = {};
        mg_GetWindowText(mg_GetDlgItem(page, id), text, sizeof text);
        return text;
    }
    static void Type(HWND page, int id, const char* text) {
        mg_SetWindowText(mg_GetDlgItem(page, id), text);
        Command(page, id, SLEDIT_N_UPDATE);
    }
    static void Click(HWND page, int id) { Command(page, id, BUTTON_N_CLICKED); }
    // A click of a hand at the middle of control, through the host window.
    static void ClickByHand(HWND control) {
        Rect r;
        mg_GetClientRect(control, &r);
        int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        mg_ClientToScreen(control, &x, &y);
        ASSERT_TRUE(HostPlayInputScriptText(("click " + std::to_string(x) + " " + std::to_string(y) + "\n").c_str(),
                                            "storage mode"));
    }
    // Runs steps on page index of the storage page, reached from the top
    // bar; the page stays until steps call done.
    static void OnStoragePageByHand(int index, std::function<void(HWND page, std::function<void()> done)> steps) {
        Inside([index, steps] {
            const HWND page = ShowStoragePage(index);
            GuardActiveSheet();
            steps(page, [] { EndSheet(g_allwin_hwnd); });
        });
        gui_allwin_open(Owner());
    }
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& t : texts) all += t + "|";
        return all;
    }
    DeviceAbility saved_{};
};

// Picture quotas on, total 1024 GB, no used space reported (a dash): a
// refusal while typing shows its caption; on Apply it shows a box, the
// record field takes the focus back and nothing is stored; an accepted pair
// is stored in MB.
TEST_F(StoremodeTest, QuotasRefusedWithTheirHintThenStoredInMegabytes) {
    g_device_ability->storage_flags |= 0x80;
    gui_mainmenu_pages_init();
    FixtureBackend backend;
    std::vector<std::string> refusal;
    OnStoragePage(STOREMANAGE_STOREMODE, [&](HWND page) {
        EXPECT_TRUE(Shown(page, STOREMODE_CAMERA));
        EXPECT_FALSE(Shown(page, STOREMODE_GROUP));
        EXPECT_EQ(Ask(page, STOREMODE_QUOTA_BUTTON, BUTTON_GETCHECK), BST_CHECKED);
        EXPECT_EQ(Text(page, STOREMODE_TOTAL), "1024");
        EXPECT_EQ(Text(page, STOREMODE_REC_QUOTA), "100") << "102400 MB shows 100 GB";
        EXPECT_EQ(Text(page, STOREMODE_PIC_QUOTA), "20");
        EXPECT_EQ(Text(page, STOREMODE_QUOTA_WARN), "Quota left: 904 GB");
        // No used-space figure from the back end: a dash, not an empty field.
        EXPECT_EQ(Text(page, STOREMODE_REC_USED), "-");
        EXPECT_EQ(Text(page, STOREMODE_PIC_USED), "-");
        Type(page, STOREMODE_REC_QUOTA, "2000");
        EXPECT_EQ(Text(page, STOREMODE_QUOTA_WARN), "The record quota is above the total capacity.");
        EXPECT_TRUE(ApplyArmed(page));
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { refusal = AnswerActiveBox(IDOK); });
        Click(page, STOREMODE_APPLY);
        Pump();
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, STOREMODE_REC_QUOTA)) << "focus back on the field";
        EXPECT_TRUE(ApplyArmed(page));
        EXPECT_EQ(FixtureBackend::Active()->Calls(sc_set_storage_mode_cfg), 0u) << "nothing stored";
        Type(page, STOREMODE_REC_QUOTA, "5");
        Click(page, STOREMODE_APPLY);
        EXPECT_FALSE(ApplyArmed(page));
    });
    EXPECT_NE(Joined(refusal).find("The record quota is above the total capacity."), std::string::npos)
        << Joined(refusal);
    ASSERT_EQ(backend.Calls(sc_set_storage_mode_cfg), 1u);
    const StorageModeCfg& stored = backend.records().storage_mode;
    EXPECT_EQ(stored.mode, STORAGE_MODE_QUOTA);
    EXPECT_EQ(stored.record_mb[0], 5120u) << "5 GB stores 5120 MB";
    EXPECT_EQ(stored.picture_mb[0], 20u << 10);
    EXPECT_EQ(stored.record_mb[1], 0u);
    EXPECT_EQ(stored.total_gb, 1024u);
}

// Sixteen cameras of 10 GB against 150 GB: the sum is refused on Apply.
TEST_F(StoremodeTest, TheSumOfAllCamerasIsRefused) {
    g_device_ability->storage_flags &= ~(0x80u | 0x2000u);
    gui_mainmenu_pages_init();
    FixtureBackend backend;
    backend.records().storage_mode.total_gb = 150;
    for (uint64_t& mb : backend.records().storage_mode.record_mb) mb = 10u << 10;
    backend.records().storage_mode.picture_mb[0] = 0;
    std::vector<std::string> refusal;
    OnStoragePage(STOREMANAGE_STOREMODE, [&](HWND page) {
        EXPECT_FALSE(mg_IsWindow(mg_GetDlgItem(page, STOREMODE_PIC_QUOTA))) << "no picture quotas";
        EXPECT_EQ(Text(page, STOREMODE_QUOTA_WARN), "The record quotas of all cameras are above the total capacity.");
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { refusal = AnswerActiveBox(IDOK); });
        Click(page, STOREMODE_APPLY);
        Pump();
    });
    EXPECT_NE(Joined(refusal).find("The record quotas of all cameras"), std::string::npos) << Joined(refusal);
    EXPECT_EQ(backend.Calls(sc_set_storage_mode_cfg), 0u);
}

// The group mode: a change of mode asks for a reboot; No stores nothing and
// keeps Apply armed, Yes stores the groups edited.
TEST_F(StoremodeTest, GroupsEditedAndAModeChangeAsksForAReboot) {
    g_device_ability->storage_flags |= 0x2;
    gui_mainmenu_pages_init();
    FixtureBackend backend;
    std::vector<std::string> question;
    OnStoragePage(STOREMANAGE_STOREMODE, [&](HWND page) {
        EXPECT_TRUE(mg_IsWindowEnabled(mg_GetDlgItem(page, STOREMODE_GROUP_BUTTON)));
        Click(page, STOREMODE_GROUP_BUTTON);
        EXPECT_TRUE(Shown(page, STOREMODE_GROUP));
        EXPECT_FALSE(Shown(page, STOREMODE_CAMERA));
        EXPECT_EQ(Ask(page, STOREMODE_QUOTA_BUTTON, BUTTON_GETCHECK), BST_UNCHECKED);
        EXPECT_EQ(Ask(page, STOREMODE_GROUP, COMBOBOX_GETCOUNT), 2);
        EXPECT_EQ(g_group_current, 1);
        const HWND list = mg_GetDlgItem(page, CHANCHK_SCROLL_ID);
        auto box = [list](int c) {
            return static_cast<HWND>(mg_SendMessage(list, SCROLLWND_GETCTRL, CHANCHK_FIRST_ID + c - 1, 0));
        };
        EXPECT_EQ(mg_SendMessage(box(1), BUTTON_GETCHECK, 0, 0), BST_CHECKED) << "camera 1 in group 1";
        // Group 2 gets cameras 3 and 4.
        Ask(page, STOREMODE_GROUP, COMBOBOX_SETSELECTED, 2);
        Command(page, STOREMODE_GROUP, COMBOBOX_N_SELECTED);
        EXPECT_EQ(g_group_current, 2);
        mg_SendMessage(box(3), BUTTON_SETCHECK, BST_CHECKED, 0);
        mg_SendMessage(box(4), BUTTON_SETCHECK, BST_CHECKED, 0);
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { question = AnswerActiveBox(IDNO); });
        Click(page, STOREMODE_APPLY);
        Pump();
        EXPECT_EQ(FixtureBackend::Active()->Calls(sc_set_storage_mode_cfg), 0u) << "declined: nothing stored";
        EXPECT_TRUE(ApplyArmed(page));
    });
    EXPECT_NE(Joined(question).find("The storage mode takes effect after a reboot. Reboot now?"), std::string::npos)
        << Joined(question);
}

// The mode buttons as a hand clicks them: each click checks its button
// alone and shows its view (the page keeps one checked; a click on the
// checked one leaves it checked), and the titles stand right-aligned
// beside them.
TEST_F(StoremodeTest, AClickOnAModeButtonChecksItAloneAndShowsItsView) {
    g_device_ability->storage_flags |= 0x2;
    gui_mainmenu_pages_init();
    FixtureBackend backend;
    const int buttons[] = {STOREMODE_QUOTA_BUTTON, STOREMODE_GROUP_BUTTON, STOREMODE_PLAN_BUTTON};
    const struct {
        int button, shown;
    } clicks[] = {{STOREMODE_GROUP_BUTTON, STOREMODE_GROUP},
                  {STOREMODE_GROUP_BUTTON, STOREMODE_GROUP},
                  {STOREMODE_PLAN_BUTTON, STOREMODE_PLAN_TRACK},
                  {STOREMODE_QUOTA_BUTTON, STOREMODE_CAMERA}};
    auto checkedAlone = [buttons](HWND page, int button) {
        for (const int b : buttons)
            if ((Ask(page, b, BUTTON_GETCHECK) == BST_CHECKED) != (b == button)) return false;
        return true;
    };
    std::function<void(size_t)> next;  // clicks[i] and the rest
    OnStoragePageByHand(STOREMANAGE_STOREMODE, [&](HWND page, std::function<void()> done) {
        for (const int b : buttons) {
            EXPECT_EQ(GetWindowStyle(mg_GetDlgItem(page, b)) & BS_TYPEMASK, BS_RADIOBUTTON);
            EXPECT_EQ(
                GetWindowStyle(mg_GetDlgItem(page, b + (STOREMODE_QUOTA_TITLE - STOREMODE_QUOTA_BUTTON))) & SS_TYPEMASK,
                SS_RIGHT);
        }
        next = [&, page, done](size_t i) {
            if (i == std::size(clicks)) return done();
            ClickByHand(mg_GetDlgItem(page, clicks[i].button));
            InsideWhen(
                [&, page, i] {
                    return !HostInputScriptPlaying() && checkedAlone(page, clicks[i].button) &&
                           Shown(page, clicks[i].shown);
                },
                [&, i] { next(i + 1); });
        };
        next(0);
    });
}

// Copy with no camera ticked changes nothing but shows the fields again;
// copied to cameras 2 and 3, the quotas are stored for them on Apply.
TEST_F(StoremodeTest, QuotasCopiedToOtherCameras) {
    g_device_ability->storage_flags |= 0x80;
    gui_mainmenu_pages_init();
    FixtureBackend backend;
    OnStoragePage(STOREMANAGE_STOREMODE, [&](HWND page) {
        auto copyTo = [page](std::vector<int> cameras) {
            InsideWhen([] { return gui_window_valid(OpenSheet("win_copychan")); },
                       [cameras] {
                           const HWND dlg = OpenSheet("win_copychan");
                           const HWND list = mg_GetDlgItem(dlg, CHANCHK_SCROLL_ID);
                           for (int c : cameras)
                               mg_SendMessage(static_cast<HWND>(
                                                  mg_SendMessage(list, SCROLLWND_GETCTRL, CHANCHK_FIRST_ID + c - 1, 0)),
                                              BUTTON_SETCHECK, BST_CHECKED, 0);
                           Command(dlg, COPYCHAN_OK);
                       });
            Click(page, STOREMODE_COPY);
            Pump();
        };
        Type(page, STOREMODE_REC_QUOTA, "7");
        copyTo({});
        EXPECT_EQ(Text(page, STOREMODE_REC_QUOTA), "7");
        EXPECT_EQ(g_quota_table.record_mb[1], 0u) << "nothing copied";
        copyTo({2, 3});
        EXPECT_EQ(FixtureBackend::Active()->Calls(sc_set_storage_mode_cfg), 0u) << "stored on Apply only";
        Click(page, STOREMODE_APPLY);
    });
    ASSERT_EQ(backend.Calls(sc_set_storage_mode_cfg), 1u);
    const StorageModeCfg& stored = backend.records().storage_mode;
    for (int c : {0, 1, 2}) {
        EXPECT_EQ(stored.record_mb[c], 7u << 10) << "camera " << c + 1;
        EXPECT_EQ(stored.picture_mb[c], 20u << 10) << "camera " << c + 1;
    }
    EXPECT_EQ(stored.record_mb[3], 0u);
}

// Yes to the reboot stores the mode with the groups edited, field by
// field, and opens the restart window.
TEST_F(StoremodeTest, YesStoresTheGroupsAndRestarts) {
    g_device_ability->storage_flags |= 0x2;
    gui_mainmenu_pages_init();
    FixtureBackend backend;
    const StorageModeCfg before = backend.records().storage_mode;
    g_shutdownhint_mode = -1;
    OnStoragePage(STOREMANAGE_STOREMODE, [&](HWND page) {
        Click(page, STOREMODE_GROUP_BUTTON);
        const HWND list = mg_GetDlgItem(page, CHANCHK_SCROLL_ID);
        auto box = [list](int c) {
            return static_cast<HWND>(mg_SendMessage(list, SCROLLWND_GETCTRL, CHANCHK_FIRST_ID + c - 1, 0));
        };
        mg_SendMessage(box(1), BUTTON_SETCHECK, BST_UNCHECKED, 0);
        mg_SendMessage(box(16), BUTTON_SETCHECK, BST_CHECKED, 0);
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { AnswerActiveBox(IDYES); });
        InsideWhen([] { return gui_window_valid(OpenSheet("win_shutdownhint")); },
                   [] { EndSheet(OpenSheet("win_shutdownhint")); });
        Click(page, STOREMODE_APPLY);
        Pump();
        EXPECT_FALSE(ApplyArmed(page));
    });
    EXPECT_EQ(g_shutdownhint_mode, SHUTDOWN_MODE_REBOOT);
    ASSERT_EQ(backend.Calls(sc_set_storage_mode_cfg), 1u);
    const StorageModeCfg& stored = backend.records().storage_mode;
    EXPECT_EQ(stored.mode, STORAGE_MODE_GROUP);
    EXPECT_EQ(stored.groups[0].word[0], 0x8000u) << "group 1: camera 16 alone";
    EXPECT_EQ(stored.groups[1].word[0], 0u);
    EXPECT_EQ(stored.record_mb[0], before.record_mb[0]) << "quotas as stored";
    EXPECT_EQ(stored.plan_normal, before.plan_normal);
    EXPECT_EQ(stored.total_gb, before.total_gb);
}

// Back to the stored mode asks nothing; the planning split of 3 : 1 shows
// 75 : 25; with nothing stored it shows 1 : 99; moved, it is stored.
TEST_F(StoremodeTest, PlanningSplitShownAndStored) {
    FixtureBackend backend;
    backend.records().storage_mode.mode = STORAGE_MODE_PLAN;
    OnStoragePage(STOREMANAGE_STOREMODE, [&](HWND page) {
        EXPECT_TRUE(Shown(page, STOREMODE_PLAN_TRACK));
        EXPECT_FALSE(Shown(page, STOREMODE_PLAN_WARNING));
        EXPECT_EQ(Text(page, STOREMODE_PLAN_NORMAL), "75");
        EXPECT_EQ(Text(page, STOREMODE_PLAN_EVENT), "25");
        EXPECT_EQ(Text(page, STOREMODE_PLAN_NORMAL_DAYS), "Normal recordings kept 0 days");
        Pump();
        EXPECT_FALSE(ApplyArmed(page)) << "the trackbar's notices of the shown share change nothing";
        Ask(page, STOREMODE_PLAN_TRACK, TRACKBAR_SETPOS, 60);
        Command(page, STOREMODE_PLAN_TRACK, 0);
        EXPECT_EQ(Text(page, STOREMODE_PLAN_EVENT), "40");
        EXPECT_TRUE(ApplyArmed(page));
        Click(page, STOREMODE_APPLY);
        EXPECT_EQ(GetMsgBoxState(), 0) << "the stored mode: no question";
        EXPECT_FALSE(ApplyArmed(page));
    });
    ASSERT_EQ(backend.Calls(sc_set_storage_mode_cfg), 1u);
    EXPECT_EQ(backend.records().storage_mode.mode, STORAGE_MODE_PLAN);
    EXPECT_EQ(backend.records().storage_mode.plan_normal, 60u);
    EXPECT_EQ(backend.records().storage_mode.plan_event, 40u);
    backend.records().storage_mode.plan_normal = 0;
    backend.records().storage_mode.plan_event = 0;
    OnStoragePage(STOREMANAGE_STOREMODE, [&](HWND page) {
        EXPECT_EQ(Text(page, STOREMODE_PLAN_NORMAL), "1");
        EXPECT_EQ(Text(page, STOREMODE_PLAN_EVENT), "99");
    });
}

// A stored mode 2 shows the frame extraction view alone: the share bar in
// two segments (three with picture quotas) coloured by share, at the stored
// shares within their limits; the legend; the rate and the device's
// estimate, asked again as the shares or the rate change. Apply stores the
// shares shown, the rest of the record as read, and asks no question.
TEST_F(StoremodeTest, FrameExtractionShowsTheStoredSharesAndStoresTheOnesShown) {
    struct Case {
        const char* name;
        bool pictures;
        uint32_t stored[2];
        int32_t shown[2];      // the bar's dividers (-1: none)
        const char* texts[3];  // the segments' shares
        uint32_t saved[2];     // after the first divider moved to 45
    };
    const Case cases[] = {
        {"with picture quotas", true, {30, 90}, {30, 90}, {"30%", "60%", "10%"}, {45, 90}},
        {"without them", false, {30, 90}, {30, -1}, {"30%", "70%", ""}, {45, 90}},
        {"nothing stored: the lower limits", true, {0, 0}, {20, 80}, {"20%", "60%", "20%"}, {45, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pictures)
            g_device_ability->storage_flags |= 0x80;
        else
            g_device_ability->storage_flags &= ~(0x80u | 0x2000u);
        gui_mainmenu_pages_init();
        FixtureBackend backend;
        backend.records().storage_mode.mode = STORAGE_MODE_FRAMES;
        std::memcpy(backend.records().storage_mode.frame_shares, c.stored, sizeof c.stored);
        const StorageModeCfg read = backend.records().storage_mode;
        std::vector<FrameEstimate> asked;
        backend.Override(sc_get_frame_estimate, [&asked](FrameEstimate* e) {
            asked.push_back(*e);
            e->seconds_now = 10 * 86400 + 5;
            e->seconds_plain = 3 * 86400;
            return 0;
        });
        OnStoragePage(STOREMANAGE_STOREMODE, [&](HWND page) {
            const int frameView[] = {STOREMODE_FRAME_SHARES,  STOREMODE_FRAME_SHARES + 256, STOREMODE_LEGEND_RECORD,
                                     STOREMODE_LEGEND_FRAMES, STOREMODE_ESTIMATE,           STOREMODE_RATE,
                                     STOREMODE_DAYS_NOW,      STOREMODE_DAYS_ADDED};
            for (int id : frameView) EXPECT_TRUE(Shown(page, id)) << id;
            EXPECT_EQ(mg_IsWindow(mg_GetDlgItem(page, STOREMODE_LEGEND_PICTURES)), c.pictures);
            for (int id : {STOREMODE_CAMERA, STOREMODE_GROUP, STOREMODE_PLAN_TRACK, STOREMODE_COPY})
                EXPECT_FALSE(Shown(page, id)) << id;
            for (int id : {STOREMODE_QUOTA_BUTTON, STOREMODE_GROUP_BUTTON, STOREMODE_PLAN_BUTTON})
                EXPECT_EQ(Ask(page, id, BUTTON_GETCHECK), BST_UNCHECKED) << "no button is mode 2";

            const HWND bar = mg_GetDlgItem(page, STOREMODE_FRAME_SHARES);
            const auto* data = reinterpret_cast<const SegRateData*>(GetWindowAdditionalData2(bar));
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->count, c.pictures ? 3 : 2);
            const LookColor colors[] = {COLOR_SHARE_RECORD, COLOR_SHARE_FRAMES, COLOR_SHARE_PICTURES};
            for (int i = 0; i < data->count; i++) {
                EXPECT_EQ(data->segments[i].color, gui_look_pixel(colors[i])) << i;
                EXPECT_STREQ(data->segments[i].text, c.texts[i]) << i;
            }
            EXPECT_EQ(Ask(page, STOREMODE_FRAME_SHARES, SEGRATE_GETPOS, 0), c.shown[0]);
            EXPECT_EQ(Ask(page, STOREMODE_FRAME_SHARES, SEGRATE_GETPOS, 1), c.shown[1]);
            EXPECT_EQ(data->dividers[0].lower, 20);
            EXPECT_EQ(data->dividers[0].upper, 50);
            // Outside the quota view Apply stands where Copy does.
            int x = 0, y = 0;
            gui_res_rect("disk_advance", "quota_copy", &x, &y, nullptr, nullptr);
            Rect apply{};
            mg_GetWindowRect(mg_GetDlgItem(page, STOREMODE_APPLY), &apply);
            EXPECT_EQ(apply.left, x);
            EXPECT_EQ(apply.top, y);
            EXPECT_EQ(Text(page, STOREMODE_RATE), "1792");
            EXPECT_EQ(Text(page, STOREMODE_DAYS_NOW), "10");
            EXPECT_EQ(Text(page, STOREMODE_DAYS_ADDED), "7");
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked.back().shares[0], static_cast<uint32_t>(c.shown[0]));
            EXPECT_EQ(asked.back().rate_kbps, 1792u);
            EXPECT_FALSE(ApplyArmed(page));

            // A divider dragged: estimated again, Apply armed; a new rate too.
            Ask(page, STOREMODE_FRAME_SHARES, SEGRATE_SETPOS, 45, 0);
            Command(page, STOREMODE_FRAME_SHARES, SEGRATE_N_MOVED);
            EXPECT_EQ(asked.back().shares[0], 45u);
            EXPECT_TRUE(ApplyArmed(page));
            Type(page, STOREMODE_RATE, "4096");
            EXPECT_EQ(asked.back().rate_kbps, 4096u);
            Click(page, STOREMODE_APPLY);
            EXPECT_EQ(GetMsgBoxState(), 0) << "the stored mode: no question";
            EXPECT_FALSE(ApplyArmed(page));
        });
        ASSERT_EQ(backend.Calls(sc_set_storage_mode_cfg), 1u);
        const auto saved = backend.LastInput<StorageModeCfg>(sc_set_storage_mode_cfg);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->mode, STORAGE_MODE_FRAMES);
        EXPECT_EQ(saved->frame_shares[0], c.saved[0]);
        EXPECT_EQ(saved->frame_shares[1], c.pictures ? c.saved[1] : c.stored[1]) << "kept without pictures";
        StorageModeCfg rest = *saved;
        std::memcpy(rest.frame_shares, read.frame_shares, sizeof rest.frame_shares);
        EXPECT_EQ(std::memcmp(&rest, &read, sizeof rest), 0) << "the rest as read";
    }
}

// A quota field left empty counts as 0 GB: a switch of camera keeps 0 for
// the camera left and shows the next; a store the back end refuses is told
// and keeps Apply armed.
TEST_F(StoremodeTest, AnEmptyQuotaCountsAsZeroAndARefusedStoreIsTold) {
    g_device_ability->storage_flags |= 0x80;
    gui_mainmenu_pages_init();
    FixtureBackend backend;
    std::vector<std::string> failed;
    OnStoragePage(STOREMANAGE_STOREMODE, [&](HWND page) {
        Type(page, STOREMODE_REC_QUOTA, "");
        EXPECT_EQ(Text(page, STOREMODE_QUOTA_WARN), "Quota left: 1004 GB") << "empty: 0 GB";
        Ask(page, STOREMODE_CAMERA, COMBOBOX_SETSELECTED, 2);
        Command(page, STOREMODE_CAMERA, COMBOBOX_N_SELECTED);
        EXPECT_EQ(g_quota_camera, 2) << "the camera chosen is shown";
        EXPECT_EQ(g_quota_table.record_mb[0], 0u) << "camera 1 keeps 0";
        EXPECT_EQ(g_quota_table.changed[0], 1u);
        Type(page, STOREMODE_REC_QUOTA, "8");
        backend.SetResult(sc_set_storage_mode_cfg, -7);
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { failed = AnswerActiveBox(IDOK); });
        Click(page, STOREMODE_APPLY);
        Pump();
        EXPECT_TRUE(ApplyArmed(page));
    });
    EXPECT_NE(Joined(failed).find("Saving failed (error -7)."), std::string::npos) << Joined(failed);
}

}  // namespace
