// The RAID physical disk page with the test back end's controller: its list
// and buttons, the rescan button's place, the hot-spare actions and their
// refusals, and one-touch configuration through its worker.
#include "storage/storage_suite.h"

#include <string>
#include <vector>

#include "app/kit/op_result.h"
#include "app/kit/sheet_widgets.h"
#include "app/search/format_dialog.h"
#include "app/storage/raid_ability.h"
#include "app/storage/raid_disk_page.h"
#include "app/storage/raid_onetouch_dialog.h"
#include "backend/device_ability.h"
#include "gui.h"
#include "host_tools.h"
#include "listview.h"
#include "support/backend_fixture.h"
#include "support/list_cell_text.h"

namespace {

class RaidDiskTest : public StorageSuite {
protected:
    void SetUp() override {
        StorageSuite::SetUp();
        saved_ = g_device_ability;
        if (saved_) ability_ = *saved_;
        g_device_ability = &ability_;
        SetRaid(4, 3, 1);
        backend_.records().raid_enabled = 1;
        g_raid_selection = -1;
    }
    void TearDown() override {
        g_device_ability = saved_;
        StorageSuite::TearDown();
    }
    void SetRaid(uint16_t maxDisks, uint8_t diskFlags, uint32_t rescan) {
        RaidAbility raid{};
        raid.maxDisks = maxDisks;
        raid.diskFlags = diskFlags;
        raid.rescan = rescan;
        std::memcpy(ability_.raid_ability, &raid, sizeof raid);
    }
    static HWND List(HWND page) { return mg_GetDlgItem(page, RAIDSET_HDDLIST); }
    static int Rows(HWND page) { return static_cast<int>(mg_SendMessage(List(page), LISTVIEW_GETITEMCOUNT, 0, 0)); }
    static std::string Cell(HWND page, int row, int column) {
        return ListCellText(List(page), mg_SendMessage(List(page), LISTVIEW_GETITEM, static_cast<WPARAM>(row), 0), column);
    }
    static void Select(HWND page, int row) {
        mg_SendMessage(List(page), LISTVIEW_SELECTITEM, static_cast<WPARAM>(row), 0);
        SetFocusChild(List(page));
    }
    static void Key(HWND page, int key) { mg_SendMessage(page, MSG_KEYDOWN, static_cast<WPARAM>(key), 0); }
    // A message box is the active window: not a sheet, not the menu's window.
    static bool BoxOpen() {
        const HWND active = mg_GetActiveWindow();
        return active != g_allwin_hwnd && active != Owner() && !gui_sheet_def_of(active) && !ActiveTexts().empty();
    }
    // Answers the next message box; what it said, joined.
    static void ExpectBox(const std::string& text) {
        InsideWhen(BoxOpen, [text] {
            std::string all;
            for (const std::string& t : AnswerActiveBox(IDOK)) all += t + "|";
            EXPECT_NE(all.find(text), std::string::npos) << all;
        });
    }
    static bool Enabled(HWND page, int id) { return mg_IsWindowEnabled(mg_GetDlgItem(page, id)); }
    FixtureBackend backend_;
    DeviceAbility ability_{};
    DeviceAbility* saved_ = nullptr;
};

TEST_F(RaidDiskTest, ListsTheDisksTheControllerAnswersFor) {
    backend_.Override(sc_raid_get_pd_info, [this](RaidPdInfo* pd) {
        if (pd->number == 1) return -1;  // refused: no row
        *pd = backend_.records().raid_pd[pd->number];
        return 0;
    });
    OnStoragePage(STOREMANAGE_RAID_DISKS, [&](HWND page) {
        ASSERT_EQ(Rows(page), 3);
        EXPECT_EQ(Cell(page, 0, RAIDSET_COL_NO), "1");
        EXPECT_EQ(Cell(page, 1, RAIDSET_COL_NO), "3");
        EXPECT_EQ(Cell(page, 0, RAIDSET_COL_ARRAY), "1");
        EXPECT_EQ(Cell(page, 1, RAIDSET_COL_ARRAY), "-");
        EXPECT_EQ(Cell(page, 0, RAIDSET_COL_TYPE), "SATA");
        EXPECT_EQ(Cell(page, 0, RAIDSET_COL_STATE), "Optimal");
        EXPECT_EQ(Cell(page, 2, RAIDSET_COL_MODEL), "ST2000NM0003");
        // Disk 3 is free: an array can be made.
        EXPECT_EQ(g_raid_pd_ready, 1);
        EXPECT_TRUE(Enabled(page, RAIDSET_ONETOUCH));
        EXPECT_TRUE(Enabled(page, RAIDSET_CREATE));
    });
    EXPECT_EQ(backend_.Calls(sc_raid_get_pd_info), 4u);
}

// No disk, or none free: nothing to build an array of; with no row the
// hot-spare keys ask for one.
TEST_F(RaidDiskTest, WithoutAFreeDiskBothActionButtonsAreDisabled) {
    for (const bool noDisks : {true, false}) {
        SetRaid(noDisks ? 0 : 4, 3, 1);
        if (!noDisks) backend_.records().raid_pd[2].array = 0;
        OnStoragePage(STOREMANAGE_RAID_DISKS, [&](HWND page) {
            if (noDisks) {
                ExpectBox("Select an item first.");
                Key(page, 147);
            }
            EXPECT_EQ(Rows(page), noDisks ? 0 : 4);
            EXPECT_EQ(g_raid_pd_ready, 0);
            EXPECT_FALSE(Enabled(page, RAIDSET_ONETOUCH));
            EXPECT_FALSE(Enabled(page, RAIDSET_CREATE));
        });
    }
}

TEST_F(RaidDiskTest, WithoutRescanTheButtonsMoveIntoItsPlace) {
    Rect withRescan[3] = {};  // rescan, one-touch, create
    for (const uint32_t rescan : {1u, 0u}) {
        SetRaid(4, 3, rescan);
        OnStoragePage(STOREMANAGE_RAID_DISKS, [&](HWND page) {
            EXPECT_EQ(mg_IsWindow(mg_GetDlgItem(page, RAIDSET_RESCAN)) != 0, rescan != 0);
            Rect at[3] = {};
            const int ids[3] = {RAIDSET_RESCAN, RAIDSET_ONETOUCH, RAIDSET_CREATE};
            for (int i = 0; i < 3; i++) mg_GetWindowRect(mg_GetDlgItem(page, ids[i]), &at[i]);
            if (rescan) {
                for (int i = 0; i < 3; i++) withRescan[i] = at[i];
                EXPECT_LT(at[0].left, at[1].left);
                EXPECT_LT(at[1].left, at[2].left);
            } else {
                EXPECT_EQ(at[1].left, withRescan[0].left);
                EXPECT_EQ(at[2].left, withRescan[1].left);
                EXPECT_EQ(at[2].top, withRescan[2].top);
            }
        });
    }
}

// Remove a spare (and its refusal); set one as the selection, or refused
// by a controller without arrays.
TEST_F(RaidDiskTest, HotSpareActionsReachTheBackEndAndShowRefusals) {
    OnStoragePage(STOREMANAGE_RAID_DISKS, [&](HWND page) {
        Select(page, 3);
        Key(page, 147);  // a spare cannot be set again
        EXPECT_EQ(backend_.Calls(sc_raid_get_hotspare_permit), 0u);
        Key(page, 153);
        EXPECT_EQ(backend_.Calls(sc_raid_remove_hotspare), 1u);
        EXPECT_EQ(backend_.records().raid_pd[3].hotspare, 0);
        // Refused by the controller: its text, the role kept.
        backend_.records().raid_pd[2].hotspare = 2;
        backend_.Override(sc_raid_remove_hotspare, [](uint32_t) { return 1; });
        Select(page, 2);
        ExpectBox("The RAID operation failed.");
        mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(RAIDSET_HDDLIST | (LISTVIEW_N_CELLCLICK + RAIDSET_COL_SPARE) << 16),
                       static_cast<LPARAM>(List(page)));
        EXPECT_EQ(backend_.records().raid_pd[2].hotspare, 2);
        // Set: the row becomes the selection.
        Select(page, 1);
        Key(page, 147);
        EXPECT_EQ(g_raid_selection, 1);
        // A controller without arrays refuses.
        SetRaid(4, 1, 1);
        g_raid_selection = -1;
        ExpectBox("The controller has no arrays");
        Key(page, 147);
        EXPECT_EQ(g_raid_selection, -1);
        // Not permitted: nothing at all.
        backend_.records().raid_hotspare_permit = 0;
        Key(page, 147);
        EXPECT_EQ(g_raid_selection, -1);
    });
}

// The name goes to the worker's request; the result's box follows the
// progress window, which closes itself when the worker is done.
TEST_F(RaidDiskTest, OneTouchRunsItsWorkerToTheEndAndShowsTheResult) {
    for (const int result : {0, -1}) {
        backend_.SetResult(sc_raid_onetouch_create, result);
        bool sawProgress = false;
        OnStoragePage(STOREMANAGE_RAID_DISKS, [&](HWND page) {
            InsideWhen([] { return OpenSheet("win_array_onecfg") != HWND_INVALID; }, [&] {
                const HWND dlg = OpenSheet("win_array_onecfg");
                mg_SetWindowText(mg_GetDlgItem(dlg, ONECFG_NAME), "Array9");
                InsideWhen([] { return OpenSheet("win_array_onecfging") != HWND_INVALID; },
                           [&] { sawProgress = true; }, 20, false);
                Command(dlg, ONECFG_OK);
            });
            ExpectBox(result == 0 ? "The array has been created." : "The RAID operation failed.");
            Command(page, RAIDSET_ONETOUCH);
            EXPECT_EQ(OpenSheet("win_array_onecfg"), HWND_INVALID);
        });
        EXPECT_EQ(backend_.LastText(sc_raid_onetouch_create, 0), "Array9");
        EXPECT_EQ(g_op_result, result);
        EXPECT_EQ(g_onecfging_win, HWND_INVALID);
        EXPECT_EQ(g_power_key_down, 0);
        EXPECT_EQ(g_dispdev_switch_allowed, 1);
        (void)sawProgress;
    }
    EXPECT_EQ(backend_.Calls(sc_raid_onetouch_create), 2u);
}

// Typed by a hand, the name stops at 11 characters: the twelfth and
// thirteenth keys add nothing.
TEST_F(RaidDiskTest, OneTouchNameTakesElevenTypedCharacters) {
    std::string typed;
    InsideWhen([] { return OpenSheet("win_array_onecfg") != HWND_INVALID; }, [&] {
        const HWND dlg = OpenSheet("win_array_onecfg");
        const HWND field = mg_GetDlgItem(dlg, ONECFG_NAME);
        Rect r;
        mg_GetClientRect(field, &r);
        int x = r.right / 2, y = r.bottom / 2;
        mg_ClientToScreen(field, &x, &y);
        std::string script = "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
        for (const char c : std::string("ABCDEFGHIJKLM")) script += std::string("key ") + c + "\n";
        ASSERT_TRUE(HostPlayInputScriptText(script.c_str(), "array name"));
        GuardActiveSheet();
        InsideWhen([field] { return !HostInputScriptPlaying() && mg_GetWindowTextLength(field) >= 11; }, [&, dlg, field] {
            char text[32] = "";
            mg_GetWindowText(field, text, sizeof text);
            typed = text;
            Command(dlg, ONECFG_CANCEL);
        });
    });
    gui_array_onecfg_open(Owner());
    EXPECT_EQ(typed, "abcdefghijk");
}

}  // namespace
