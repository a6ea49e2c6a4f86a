// The disk clone page with the test back end's two disks: the sources
// listed with their figures, the eSATA target with its free space, a clone
// asked for and handed to the back end field by field, its refusals, the
// disk-state notification and the check key.
#include "maintenance/maintenance_suite.h"

#include "app/disks/disk_pages.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/value_formats.h"
#include "app/storage/disk_clone_page.h"
#include "backend/device_ability.h"
#include "combobox.h"
#include "message_box.h"
#include "support/backend_fixture.h"

namespace {

class DiskClonePageTest : public MaintenanceSuite {
protected:
    static HWND List(HWND page) { return mg_GetDlgItem(page, CLONE_LIST); }
    static int Checked(HWND page, int index) {
        return static_cast<int>(mg_SendMessage(List(page), LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(index), 0));
    }
    static void Check(HWND page, int index) {
        mg_SendMessage(List(page), LISTVIEW_SETCHECKBYINDEX, static_cast<WPARAM>(index), 0);
    }
    static std::string StateCaption(int state) {
        char text[64];
        gui_option_caption(g_disk_state_table, DISK_STATE_ROWS, "storedev", state, text, sizeof text);
        return text;
    }
    static bool BoxOpen() { return GetMsgBoxState() != 0; }
    // Presses the clone button answering each box with the next of answers;
    // what the boxes said.
    static std::string Clone(HWND page, std::vector<int> answers) {
        auto said = std::make_shared<std::string>();
        for (int answer : answers)
            InsideWhen(BoxOpen, [said, answer] { *said += Joined(AnswerActiveBox(answer)); });
        Command(page, CLONE_START);
        return *said;
    }
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& t : texts) all += t + "|";
        return all;
    }
};

TEST_F(DiskClonePageTest, SourcesTargetAndAClone) {
    FixtureBackend backend;
    OnPage(SYSMAINT_DISK_CLONE, [&](HWND page) {
        EXPECT_EQ(g_disk_notify_page, page);
        const HWND list = List(page);
        ASSERT_EQ(Rows(list), 2);
        char size[64];
        gui_size_to_text(size, sizeof size, 3815447, "MB");
        EXPECT_EQ(Cell(list, 1, CLONE_COL_NO), "2");
        EXPECT_EQ(Cell(list, 1, CLONE_COL_SIZE), size);
        EXPECT_EQ(Cell(list, 1, CLONE_COL_STATE), StateCaption(DISK_STATE_NORMAL));
        EXPECT_EQ(Cell(list, 1, CLONE_COL_GROUP), "1");
        gui_size_to_text(size, sizeof size, 1907723, "MB");
        EXPECT_EQ(Cell(list, 1, CLONE_COL_FREE), size);

        // Each eSATA port a target, the first chosen, with its free space.
        const int ports = g_device_ability->esata_count;
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, CLONE_TARGET), COMBOBOX_GETCOUNT, 0, 0), ports);
        EXPECT_EQ(gui_ctrl_selected(page, CLONE_TARGET), 1);
        EXPECT_EQ(Text(page, CLONE_TARGET), "eSATA1");
        gui_size_to_text(size, sizeof size, 1u << 20, "MB");
        EXPECT_EQ(Text(page, CLONE_SPACE), size);

        // Nothing checked: the user is told, nothing is asked of the back end.
        EXPECT_NE(Clone(page, {IDOK}).find("Check a source disk first."), std::string::npos);
        EXPECT_EQ(backend.Calls(sc_hd_clone_start), 0u);

        // Declined: nothing either.
        Check(page, 1);
        EXPECT_NE(Clone(page, {IDNO}).find("Its data will be lost."), std::string::npos);
        EXPECT_EQ(backend.Calls(sc_hd_clone_start), 0u);

        // Disk 2 to the first port.
        Clone(page, {IDYES});
        ASSERT_EQ(backend.Calls(sc_hd_clone_start), 1u);
        const std::optional<HdCloneRequest> request = backend.LastInput<HdCloneRequest>(sc_hd_clone_start);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->target_port, 1u);
        EXPECT_EQ(request->count, 1u);
        EXPECT_EQ(request->disk[0], 2u);
        EXPECT_EQ(Cell(list, 1, CLONE_COL_STATE), StateCaption(DISK_STATE_CLONING) + " 25%");
        Check(page, 1);
        EXPECT_EQ(Checked(page, 1), 0) << "a disk being cloned has no check box";

        // A refusal is said; the rows show what the back end has.
        backend.SetResult(sc_hd_clone_start, -1);
        Check(page, 0);
        EXPECT_NE(Clone(page, {IDYES, IDOK}).find("The clone could not be started."), std::string::npos);
        EXPECT_EQ(Checked(page, 0), 0);
    });
    EXPECT_EQ(g_disk_notify_page, HWND_INVALID) << "a hidden page takes no notification";
}

TEST_F(DiskClonePageTest, ADiskNotificationRefreshesItsRowOnly) {
    FixtureBackend backend;
    OnPage(SYSMAINT_DISK_CLONE, [&](HWND page) {
        const HWND list = List(page);
        Check(page, 0);
        Check(page, 1);
        backend.Edit([](FixtureRecords& r) {
            r.disks.disk[0].state = DISK_STATE_CLONING;
            r.disks.disk[1].state = DISK_STATE_WAITING_CLONE;
        });
        mg_SendMessage(page, MSG_DISK_NOTIFY, 0, 0);
        EXPECT_EQ(Cell(list, 0, CLONE_COL_STATE), StateCaption(DISK_STATE_CLONING) + " 25%");
        EXPECT_EQ(Checked(page, 0), 0) << "the check mark cleared, the box gone";
        Check(page, 0);
        EXPECT_EQ(Checked(page, 0), 0);
        EXPECT_EQ(Cell(list, 1, CLONE_COL_STATE), StateCaption(DISK_STATE_NORMAL)) << "another disk's row is left";
        EXPECT_EQ(Checked(page, 1), 1);
        // The whole-list form and an unknown disk change nothing.
        mg_SendMessage(page, MSG_DISK_NOTIFY, 1, 1);
        mg_SendMessage(page, MSG_DISK_NOTIFY, 40, 0);
        EXPECT_EQ(Cell(list, 1, CLONE_COL_STATE), StateCaption(DISK_STATE_NORMAL));
        EXPECT_EQ(Checked(page, 1), 1);
    });
}

TEST_F(DiskClonePageTest, TheCheckKeyTogglesTheChosenRow) {
    FixtureBackend backend;
    OnPage(SYSMAINT_DISK_CLONE, [&](HWND page) {
        const HWND list = List(page);
        // Another control has the focus: the key does nothing.
        gui_ctrl_focus(page, CLONE_TARGET);
        mg_SendMessage(page, MSG_KEYDOWN, 154, 0);
        EXPECT_FALSE(BoxOpen());
        // No row to choose (the disks gone at a refresh): the user is told.
        backend.Edit([](FixtureRecords& r) { r.disk_count = 0; });
        Command(page, CLONE_REFRESH);
        EXPECT_EQ(Rows(list), 0);
        gui_ctrl_focus(page, CLONE_LIST);
        std::string said;
        InsideWhen(BoxOpen, [&] { said = Joined(AnswerActiveBox(IDOK)); });
        mg_SendMessage(page, MSG_KEYDOWN, 154, 0);
        EXPECT_NE(said.find("Select an item first."), std::string::npos) << "no row chosen";
        backend.Edit([](FixtureRecords& r) { r.disk_count = 2; });
        Command(page, CLONE_REFRESH);
        gui_ctrl_focus(page, CLONE_LIST);
        mg_SendMessage(list, LISTVIEW_SELECTITEM, 1, 0);
        mg_SendMessage(page, MSG_KEYDOWN, 154, 0);
        EXPECT_EQ(Checked(page, 1), 1);
        mg_SendMessage(page, MSG_KEYDOWN, 154, 0);
        EXPECT_EQ(Checked(page, 1), 0);
    });
}

}  // namespace
