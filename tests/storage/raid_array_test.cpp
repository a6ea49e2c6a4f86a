// The RAID array page and the array creation dialog with the test back
// end's controller: the list with its action columns, stop and delete asked
// first, migrate, the disk notification, and creation checked field by field
// with the controller's refusals.
#include "storage/storage_suite.h"
#include "app_support/list_redraw.h"

#include <string>
#include <vector>

#include "app/disks/disk_pages.h"
#include "app/kit/sheet_verbs.h"
#include "app/search/format_dialog.h"
#include "app/storage/raid_ability.h"
#include "app/storage/raid_array_page.h"
#include "app/storage/raid_create_dialog.h"
#include "app/storage/raid_disk_page.h"
#include "backend/device_ability.h"
#include "button.h"
#include "host_tools.h"
#include "listview.h"
#include "support/backend_fixture.h"
#include "support/list_cell_text.h"

namespace {

// Drives the array list with its action columns and keys, and is the base of the creation dialog's
// tests. Each test shapes the controller with SetRaid and the arrays through the back end's
// records before it opens the page, then selects a row, sends a key or cell click and compares the
// cells with the calls received. Expected message boxes are queued ahead of the action that raises
// them. Besides the ability pointer, the tests share two globals with the pages: the chosen array
// and the list of chosen disks.
class RaidArrayTest : public StorageSuite {
protected:
    void SetUp() override {
        StorageSuite::SetUp();
        saved_ = g_device_ability;
        // A copy, so that SetRaid can change the RAID part while the device's other abilities stay
        // as they were.
        if (saved_) ability_ = *saved_;
        g_device_ability = &ability_;
        // The mask 7 has its three low bits set, and the creation dialog then starts on
        // initialisation type 2, the third. A mask of 0 leaves that list out.
        SetRaid(1, 1, 1, 7);
        backend_.records().raid_enabled = 1;
        // These globals outlive a test; -1 means that no array has been chosen, which lets later
        // checks see a choice being made.
        g_raid_selection = -1;
        g_format_disklist = FormatDiskList{};
    }
    void TearDown() override {
        // Restored while ability_ still exists, so that the global never points into a destroyed
        // fixture.
        g_device_ability = saved_;
        StorageSuite::TearDown();
    }
    void SetRaid(uint32_t rebuild, uint32_t migrate, uint32_t stop, uint16_t initMask) {
        RaidAbility raid{};
        raid.kind = 1;
        raid.maxDisks = FIXTURE_RAID_PDS;
        raid.maxArrays = FIXTURE_RAID_VDS;
        raid.diskFlags = 3;
        raid.rebuild = rebuild;
        raid.migrate = migrate;
        raid.stop = stop;
        raid.initMask = initMask;
        std::memcpy(ability_.raid_ability, &raid, sizeof raid);
    }
    // A second array in slot 2: RAID 5 of three disks, offline, rebuilding at 40%.
    void AddOfflineArray() {
        RaidVdInfo& vd = backend_.records().raid_vd[2];
        vd = RaidVdInfo{};
        vd.number = 2;
        vd.level = 5;
        vd.state = 4;
        // Shown in units of 1024 MB with the free space first: 1024000 and 4096000 become
        // "1000/4000G".
        vd.totalMb = 4096000;
        vd.freeMb = 1024000;
        std::snprintf(vd.name, sizeof vd.name, "Big");
        vd.memberCount = 3;
        // Disks are numbered from 0 here, while the list shows them from 1.
        vd.member[0] = 4, vd.member[1] = 5, vd.member[2] = 6;
        // The list goes by this flag and not by the record's contents: with it at 0 the slot has
        // no row.
        backend_.records().raid_vd_present[2] = 1;
    }
    static HWND List(HWND page) { return mg_GetDlgItem(page, RAIDSET_ARRAYLIST); }
    static int Rows(HWND page) { return static_cast<int>(mg_SendMessage(List(page), LISTVIEW_GETITEMCOUNT, 0, 0)); }
    static std::string Cell(HWND page, int row, int column) {
        return ListCellText(List(page), mg_SendMessage(List(page), LISTVIEW_GETITEM, static_cast<WPARAM>(row), 0), column);
    }
    // Gives the heading of a column, or "(none)" when the list view answers with an error because
    // there is no such column. That lets a test check where the columns end.
    static std::string Column(HWND page, int column) {
        char text[64] = "";
        ListViewColumnInfo info{};
        // The list view writes the heading into this buffer, so the pointer and the size have to
        // be set before the message.
        info.pszHeadText = text;
        info.nTextMax = sizeof text;
        if (mg_SendMessage(List(page), LISTVIEW_GETCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)) != 0)
            return "(none)";
        return text;
    }
    // Selects the row and gives the list the focus, which the tests do before sending a key or a
    // cell click.
    static void Select(HWND page, int row) {
        mg_SendMessage(List(page), LISTVIEW_SELECTITEM, static_cast<WPARAM>(row), 0);
        SetFocusChild(List(page));
    }
    static void Key(HWND page, int key) { mg_SendMessage(page, MSG_KEYDOWN, static_cast<WPARAM>(key), 0); }
    // The notification code carries the column but no row; the row acted on is the selected one,
    // so Select comes first.
    static void CellClick(HWND page, int column) { Command(page, RAIDSET_ARRAYLIST, LISTVIEW_N_CELLCLICK + column); }
    // The creation dialog is a sheet with a definition and so is not mistaken for a message box,
    // even though it is the active window while its steps run.
    static bool BoxOpen() {
        const HWND active = mg_GetActiveWindow();
        return active != g_allwin_hwnd && active != Owner() && !gui_sheet_def_of(active) && !ActiveTexts().empty();
    }
    // Answers the next message box with button; what it said must hold text.
    static void ExpectBox(const std::string& text, int button = IDOK) {
        // Only queued here, so the call has to stand before the action that raises the box; it
        // copies its arguments because it runs later.
        InsideWhen(BoxOpen, [text, button] {
            std::string all;
            for (const std::string& t : AnswerActiveBox(button)) all += t + "|";
            EXPECT_NE(all.find(text), std::string::npos) << all;
        });
    }
    FixtureBackend backend_;
    DeviceAbility ability_{};
    DeviceAbility* saved_ = nullptr;
};

TEST_F(RaidArrayTest, ListsTheArraysWithStateAndCapacity) {
    AddOfflineArray();
    OnStoragePage(STOREMANAGE_RAID_ARRAYS, [&](HWND page) {
        // The open page enters itself as the receiver of disk notifications, and must have taken
        // itself out again once it is closed, as checked after the call.
        EXPECT_EQ(g_disk_notify_page, page);
        EXPECT_TRUE(mg_IsWindow(mg_GetDlgItem(page, RAIDSET_CREATE_VD)));
        ASSERT_EQ(Rows(page), 2);
        EXPECT_TRUE(OtherListRedrawsHighlight(page));
        // Free space stands before the total, and each disk number is followed by two blanks, so
        // the members 1 and 2 read "1  2  ".
        const std::vector<std::string> first = {"1", "Array1", "931/1863G", "1  2  ", "4  ", "Optimal", "RAID 1"};
        for (size_t c = 0; c < first.size(); c++) EXPECT_EQ(Cell(page, 0, static_cast<int>(c)), first[c]) << c;
        EXPECT_EQ(Cell(page, 1, RAIDSET_COL_VD_NO), "3");
        EXPECT_EQ(Cell(page, 1, RAIDSET_COL_VD_SPACE), "1000/4000G");
        EXPECT_EQ(Cell(page, 1, RAIDSET_COL_VD_STATE), "Offline");
        EXPECT_EQ(Cell(page, 1, RAIDSET_COL_VD_LEVEL), "RAID 5");
        EXPECT_EQ(Column(page, RAIDSET_COL_VD_TASK), "Task");
    });
    EXPECT_EQ(g_disk_notify_page, HWND_INVALID);
    // One query for each slot, empty ones included, and no second round.
    EXPECT_EQ(backend_.Calls(sc_raid_get_vd_info), static_cast<size_t>(FIXTURE_RAID_VDS));
}

// The action columns the controller lacks are left out and the later
// columns move left; a click on a cell does what its column shows.
TEST_F(RaidArrayTest, ActionColumnsFollowTheControllersSwitches) {
    struct Case {
        uint32_t rebuild, migrate, stop;
        std::vector<std::string> columns;  // from column 7 on
    };
    // The last entry of each row is "(none)", so a column too many fails as well as one missing or
    // out of place.
    const Case cases[] = {
        {1, 1, 1, {"Rebuild", "Migrate", "Stop", "Delete", "Task", "(none)"}},
        {0, 1, 1, {"Migrate", "Stop", "Delete", "Task", "(none)"}},
        {0, 0, 0, {"Delete", "Task", "(none)"}},
    };
    for (const Case& c : cases) {
        // Set before the page opens, because the columns are made from the abilities at that
        // point.
        SetRaid(c.rebuild, c.migrate, c.stop, 7);
        OnStoragePage(STOREMANAGE_RAID_ARRAYS, [&](HWND page) {
            for (size_t i = 0; i < c.columns.size(); i++)
                EXPECT_EQ(Column(page, RAIDSET_COL_VD_REBUILD + static_cast<int>(i)), c.columns[i]) << i;
        });
    }
    // Rebuild off: cell 7 migrates, cell 9 deletes (asked first).
    SetRaid(0, 1, 1, 7);
    OnStoragePage(STOREMANAGE_RAID_ARRAYS, [&](HWND page) {
        Select(page, 0);
        CellClick(page, 7);
        // Migrate makes no call that could be counted; its trace is this global, which goes from
        // -1 to the array's slot. Had the click still meant the full set of columns, it would have
        // been a rebuild.
        EXPECT_EQ(g_raid_selection, 0);
        EXPECT_EQ(backend_.Calls(sc_raid_stop_vd), 0u);
        // Answered with No first, to show that the question comes before the call: the count must
        // still be 0.
        ExpectBox("Delete the array?", IDNO);
        CellClick(page, 9);
        EXPECT_EQ(backend_.Calls(sc_raid_delete_vd), 0u);
        Select(page, 0);
        ExpectBox("Delete the array?", IDYES);
        CellClick(page, 9);
        EXPECT_EQ(backend_.Calls(sc_raid_delete_vd), 1u);
        // The fixture's single array is gone, so the list must have been filled again without the
        // page being reopened.
        EXPECT_EQ(Rows(page), 0);
    });
    EXPECT_EQ(backend_.records().raid_vd_present[0], 0);
}

// Stop and delete by key: asked first, the array of the row named, a
// refusal shown in the controller's words and the array kept.
TEST_F(RaidArrayTest, StopAndDeleteAreAskedFirstAndRefusalsShown) {
    AddOfflineArray();
    OnStoragePage(STOREMANAGE_RAID_ARRAYS, [&](HWND page) {
        // Rows are packed while slots are not: slot 1 is empty, so row 1 is the array in slot 2.
        Select(page, 1);
        ExpectBox("Stop the array?", IDYES);
        Key(page, 154);
        ASSERT_EQ(backend_.Calls(sc_raid_stop_vd), 1u);
        // The controller must be given the array's number 2, not its row 1.
        EXPECT_EQ(backend_.LastArg(sc_raid_stop_vd, 0)->number, 2);
        // Answers with a refusal and leaves the records alone, so the array must still be listed
        // afterwards.
        backend_.Override(sc_raid_delete_vd, [](uint32_t) { return 107; });
        Select(page, 1);
        // Two boxes follow one key press, queued in the order they come: the question, then the
        // refusal.
        ExpectBox("Delete the array?", IDYES);
        ExpectBox("The array is not available.");
        Key(page, 153);
        EXPECT_EQ(backend_.Calls(sc_raid_delete_vd), 1u);
        EXPECT_EQ(Rows(page), 2);
    });
    EXPECT_EQ(backend_.records().raid_vd_present[2], 1);
}

// Keys need a chosen row (an empty list has none); a key whose action the
// controller lacks does nothing; rebuild finds its array and does no more.
TEST_F(RaidArrayTest, KeysWithoutAChosenRowAskForOne) {
    SetRaid(1, 1, 0, 7);
    // Takes away the fixture's only array, so the list has no row that could be chosen.
    backend_.records().raid_vd_present[0] = 0;
    OnStoragePage(STOREMANAGE_RAID_ARRAYS, [&](HWND page) {
        // The list gets the focus without a selection, so the keys reach the page in the same
        // state as after Select but with no row.
        SetFocusChild(List(page));
        for (const int key : {184, 153, 147}) {
            ExpectBox("Select an item first.");
            Key(page, key);
        }
        // No answer is queued here, as no box may come: the missing ability is noticed before the
        // missing row.
        Key(page, 154);  // no stop column: no box
        EXPECT_EQ(g_raid_selection, -1);
    });
    // The array is back for the second half, where the same keys find a chosen row and have to do
    // without a box.
    backend_.records().raid_vd_present[0] = 1;
    OnStoragePage(STOREMANAGE_RAID_ARRAYS, [&](HWND page) {
        Select(page, 0);
        Key(page, 147);
        Key(page, 184);
        EXPECT_EQ(g_raid_selection, 0);
    });
    EXPECT_EQ(backend_.Calls(sc_raid_stop_vd), 0u);
    EXPECT_EQ(backend_.Calls(sc_raid_delete_vd), 0u);
}

// A disk notification refills the array's row; 0 and unknown arrays change nothing.
TEST_F(RaidArrayTest, DiskNotificationRefillsTheArraysRow) {
    OnStoragePage(STOREMANAGE_RAID_ARRAYS, [&](HWND page) {
        // Changed behind the page's back: the cell must go on showing "Optimal" until a
        // notification names this array.
        backend_.records().raid_vd[0].state = 1;
        backend_.ClearCalls();
        // The parameter is the array's number counted from 1: 1 means slot 0, 3 means slot 2, and
        // 0 names no array.
        mg_SendMessage(page, MSG_DISK_NOTIFY, 0, 0);
        mg_SendMessage(page, MSG_DISK_NOTIFY, 3, 0);  // slot 2 holds no array
        EXPECT_EQ(Cell(page, 0, RAIDSET_COL_VD_STATE), "Optimal");
        mg_SendMessage(page, MSG_DISK_NOTIFY, 1, 0);
        EXPECT_EQ(Cell(page, 0, RAIDSET_COL_VD_STATE), "Degraded");
        // The one query belongs to notification 1; the other two were turned away without asking
        // the back end.
        EXPECT_EQ(backend_.Calls(sc_raid_get_vd_info), 1u);
    });
}

// ---- the creation dialog ---------------------------------------------------------------
class RaidCreateTest : public RaidArrayTest {
protected:
    static HWND Dialog() { return OpenSheet("win_array_create"); }
    static bool DialogOpen() { return Dialog() != HWND_INVALID; }
    // Sets the check and then notifies the dialog, which works out the capacity anew.
    static void Tick(HWND dlg, int disk) {
        gui_ctrl_set_check(dlg, ARRAYCREATE_DISK + disk, true);
        Command(dlg, ARRAYCREATE_DISK + disk, BUTTON_N_CLICKED);
    }
    // Offers leaves the value selected if the list has it, so the notification is all that
    // remains. The ASSERT leaves this helper only; the calling step goes on.
    static void Level(HWND dlg, int value) {
        ASSERT_TRUE(Offers(dlg, ARRAYCREATE_LEVEL, value));
        Command(dlg, ARRAYCREATE_LEVEL, COMBOBOX_N_SELECTED);
    }
    static std::string Capacity(HWND dlg) {
        char text[128];
        gui_ctrl_get_text(dlg, ARRAYCREATE_CAPACITY, text, sizeof text);
        return text;
    }
};

// From the disk page's create button: a box per disk, none ticked, RAID 5
// and the third initialisation type chosen; the capacity follows the
// choice; OK hands the controller each field and the list shows the array.
TEST_F(RaidCreateTest, CreatesTheArrayOfTheChosenDisks) {
    // Disk 1 is put in the list on purpose: opened from the disk page, the dialog must show it
    // unticked like the others.
    g_format_disklist = FormatDiskList{1, {1}, {1}};  // the page starts the dialog without it
    OnStoragePage(STOREMANAGE_RAID_DISKS, [&](HWND page) {
        InsideWhen(DialogOpen, [&] {
            const HWND dlg = Dialog();
            for (int i = 0; i < FIXTURE_RAID_PDS; i++) EXPECT_FALSE(gui_ctrl_checked(dlg, ARRAYCREATE_DISK + i)) << i;
            // The identifier just past the last disk must have no control, which shows that there
            // is one box for each disk and no more.
            EXPECT_FALSE(mg_IsWindow(mg_GetDlgItem(dlg, ARRAYCREATE_DISK + FIXTURE_RAID_PDS)));
            // The list's values are the RAID levels themselves, so 5 is RAID 5 and not a position.
            EXPECT_EQ(Ask(dlg, ARRAYCREATE_LEVEL, COMBOBOX_GETSELECTED), 5);
            EXPECT_EQ(Ask(dlg, ARRAYCREATE_INIT, COMBOBOX_GETSELECTED), 2);
            EXPECT_EQ(Capacity(dlg), "Capacity: 0GB");
            mg_SetWindowText(mg_GetDlgItem(dlg, ARRAYCREATE_NAME), "Fast");
            // The level is changed first because the starting RAID 5 does not suit a single disk;
            // with level 0 the one disk counts in full.
            Level(dlg, 0);
            Tick(dlg, 2);
            EXPECT_EQ(Capacity(dlg), "Capacity: 1863GB");
            Command(dlg, ARRAYCREATE_OK);
        });
        // The dialog runs inside this command, which returns once OK has closed it; the next line
        // relies on that.
        Command(page, RAIDSET_CREATE);
        EXPECT_EQ(Dialog(), HWND_INVALID);
    });
    const std::optional<RaidCreateRequest> req = backend_.LastInput<RaidCreateRequest>(sc_raid_create_vd);
    ASSERT_TRUE(req);
    EXPECT_STREQ(req->name, "Fast");
    EXPECT_EQ(req->level, 0);
    EXPECT_EQ(req->initType, 2);
    ASSERT_EQ(req->diskCount, 1);
    // The request counts disks from 0, whereas the list below shows the same disk as "3".
    EXPECT_EQ(req->disk[0], 2);
    EXPECT_EQ(g_format_disklist.count, 0u);
    OnStoragePage(STOREMANAGE_RAID_ARRAYS, [&](HWND page) {
        ASSERT_EQ(Rows(page), 2);
        EXPECT_EQ(Cell(page, 1, RAIDSET_COL_VD_NAME), "Fast");
        EXPECT_EQ(Cell(page, 1, RAIDSET_COL_VD_MEMBERS), "3  ");
    });
}

// Refusals keep the dialog open with the controller's words and store
// nothing.
TEST_F(RaidCreateTest, RefusalsKeepTheDialogAndStoreNothing) {
    struct Case {
        const char* name;
        int level;
        const char* box;
    };
    // Each case has a single reason to be refused: one disk for RAID 5, an empty name, and the
    // name of the fixture's own array.
    const Case cases[] = {
        {"Fast", 5, "The number of disks does not suit this RAID type."},  // one disk
        {"", 0, "Enter a name for the array."},
        {"Array1", 0, "An array of this name exists already."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The back end is shared by the cases, so its calls are dropped to let the count of 1 hold
        // for each.
        backend_.ClearCalls();
        InsideWhen(DialogOpen, [&] {
            const HWND dlg = Dialog();
            Tick(dlg, 2);
            Level(dlg, c.level);
            mg_SetWindowText(mg_GetDlgItem(dlg, ARRAYCREATE_NAME), c.name);
            ExpectBox(c.box);
            Command(dlg, ARRAYCREATE_OK);
            // OK has returned by now and the box is answered, so a window still there was kept
            // open by the refusal; Cancel then ends the dialog.
            EXPECT_TRUE(mg_IsWindow(dlg));
            Command(dlg, ARRAYCREATE_CANCEL);
        });
        gui_array_create_open(Owner());
        // The refusal comes from the controller: even an empty name is sent to it and not held
        // back by the dialog.
        EXPECT_EQ(backend_.Calls(sc_raid_create_vd), 1u);
        EXPECT_EQ(backend_.records().raid_vd_present[1], 0);
        // 0xffff marks a disk that belongs to no array, so the refused request has not claimed it.
        EXPECT_EQ(backend_.records().raid_pd[2].array, 0xffff);
    }
}

// Typed by a hand, the array name stops at 15 characters.
TEST_F(RaidCreateTest, TheNameTakesFifteenTypedCharacters) {
    std::string typed;
    InsideWhen(DialogOpen, [&] {
        const HWND dlg = Dialog();
        const HWND field = mg_GetDlgItem(dlg, ARRAYCREATE_NAME);
        Rect r;
        mg_GetClientRect(field, &r);
        // The middle of the field, turned into screen coordinates, is where the script clicks to
        // give the field the focus.
        int x = r.right / 2, y = r.bottom / 2;
        mg_ClientToScreen(field, &x, &y);
        std::string script = "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
        // Seventeen keys, two more than the field takes: "p" and "q" must be dropped.
        for (const char c : std::string("abcdefghijklmnopq")) script += std::string("key ") + c + "\n";
        ASSERT_TRUE(HostPlayInputScriptText(script.c_str(), "array name"));
        GuardActiveSheet();
        // Waits for the end of the script as well as for the length, so that the surplus keys have
        // been played before the text is read. The window handles are copied because the outer
        // step has returned by the time this one runs, while typed belongs to the test and lives
        // on.
        InsideWhen([field] { return !HostInputScriptPlaying() && mg_GetWindowTextLength(field) >= 15; }, [&, dlg, field] {
            char text[32] = "";
            mg_GetWindowText(field, text, sizeof text);
            typed = text;
            Command(dlg, ARRAYCREATE_CANCEL);
        });
    });
    gui_array_create_open(Owner());
    EXPECT_EQ(typed, "abcdefghijklmno");
}

// The caller's chosen disks start ticked; a controller without
// initialisation types has no such list and sends none.
TEST_F(RaidCreateTest, StartsFromTheChosenDisksAndTheControllersInitTypes) {
    SetRaid(1, 1, 1, 0);
    // Two disks are named, 2 and 9, but a single one reaches the controller, as the disk count at
    // the end shows.
    g_format_disklist = FormatDiskList{2, {2, 9}, {1, 1}};
    InsideWhen(DialogOpen, [&] {
        const HWND dlg = Dialog();
        EXPECT_TRUE(gui_ctrl_checked(dlg, ARRAYCREATE_DISK + 2));
        EXPECT_FALSE(gui_ctrl_checked(dlg, ARRAYCREATE_DISK + 1));
        // With a mask of 0 the control is not made at all, and the request then carries type 0.
        EXPECT_FALSE(mg_IsWindow(mg_GetDlgItem(dlg, ARRAYCREATE_INIT)));
        mg_SetWindowText(mg_GetDlgItem(dlg, ARRAYCREATE_NAME), "Solo");
        Level(dlg, 15);
        EXPECT_EQ(Capacity(dlg), "Capacity: 1863GB");
        Command(dlg, ARRAYCREATE_OK);
    });
    // Opened directly, the dialog takes over the list of chosen disks; opened from the disk page
    // it does not.
    gui_array_create_open(Owner());
    const std::optional<RaidCreateRequest> req = backend_.LastInput<RaidCreateRequest>(sc_raid_create_vd);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->level, 15);
    EXPECT_EQ(req->initType, 0);
    EXPECT_EQ(req->diskCount, 1);
}

}  // namespace
