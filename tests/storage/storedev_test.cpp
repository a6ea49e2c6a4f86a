// The storage device page with the test back end and the simulated device:
// its disk list and totals (two disks, a full list of 129, none), the
// expansion of the checked disks through the format dialog, the progress
// window and its worker, a worker that cannot start, formatting the export
// device, and the local disk settings dialog's refusal and store.
#include "storage/storage_suite.h"

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "app/disks/disk_pages.h"
#include "app/kit/output_context.h"
#include "app/kit/value_formats.h"
#include "app/search/export_path_dialog.h"
#include "app/search/format_dialog.h"
#include "app/storage/local_disk_dialog.h"
#include "app/storage/storedev_page.h"
#include "button.h"
#include "listview.h"
#include "support/backend_fixture.h"
#include "support/list_cell_text.h"

namespace {

// Drives the storage device page and its dialogs with the messages that controls send, then checks
// what the windows show, what the format globals hold and which back end calls were made. A
// FixtureBackend in scope supplies the disk records and counts the calls; a test without one runs
// against the simulated device. A command that opens a modal window returns only when that window
// has closed, so each test queues its InsideWhen handlers first and sends the command last.
// Handlers recognise their window by layout key or by BoxOpen, and pass what they saw to variables
// checked after the page has closed.
class StoredevTest : public StorageSuite {
protected:
    // The format dialog takes its mode, owner and partition flag from globals that outlive a test,
    // so each test starts by putting them back to idle.
    void SetUp() override {
        StorageSuite::SetUp();
        g_format_mode = FORMAT_MODE_INIT;
        g_format_owner = HWND_INVALID;
        g_export_partition = 0;
        g_dvd_export_busy = 0;
    }
    // Two steps: the row, counted from 0, is turned into the list's item, and the column's text is
    // then read from that item.
    static std::string Cell(HWND list, int row, int column) {
        return ListCellText(list, mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(row), 0), column);
    }
    // The buffer starts empty, so a read that writes nothing gives an empty string; text longer
    // than 255 characters would not fit.
    static std::string Text(HWND window, int id) {
        char text[256] = "";
        mg_GetWindowText(mg_GetDlgItem(window, id), text, sizeof text);
        return text;
    }
    // Builds the expected text from a count of MB with the kit's own formatter, so a test can
    // state a sum and leave unit and rounding to it.
    static std::string Size(uint64_t mb) {
        char text[64];
        gui_size_to_text(text, sizeof text, mb, "MB");
        return text;
    }
    // True once a non-empty text is active and neither the format dialog nor the progress window
    // is open. Both of those show texts of their own, so without the two OpenSheet checks a
    // handler meant for the result box could fire on them too early.
    static bool BoxOpen() {
        for (const std::string& t : ActiveTexts())
            if (!t.empty()) return OpenSheet("win_formating") == HWND_INVALID && OpenSheet("win_format") == HWND_INVALID;
        return false;
    }
    // The bar after each text keeps a search from matching a phrase that runs from the end of one
    // text into the next.
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& t : texts) all += t + "|";
        return all;
    }
};

// The page hears disk notifications while shown and after it is hidden,
// but a destroyed page is named no more.
TEST_F(StoredevTest, TheNotifiedPageIsForgottenOnceDestroyed) {
    FixtureBackend backend;
    HWND shown = HWND_INVALID;
    OnStoragePage(STOREMANAGE_DEVICE, [&shown](HWND page) {
        shown = page;
        EXPECT_EQ(g_disk_notify_page, page);
        const HWND sheet = mg_GetParent(page);
        mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, STOREMANAGE_RECORD, 0);
        Pump();
        EXPECT_EQ(g_disk_notify_page, page) << "hidden, still the notified page";
    });
    // Shows that the check really ran; without it the next line would also pass if the page had
    // never been shown.
    EXPECT_NE(shown, HWND_INVALID);
    EXPECT_EQ(g_disk_notify_page, HWND_INVALID);
}

TEST_F(StoredevTest, ListsEachDiskWithItsSizesAttributeTypeAndState) {
    FixtureBackend backend;
    // The number shown is twice the low half of port, plus the high half, plus one: 2 * 3 + 1 + 1
    // = 8. So a disk's number need not be its row plus one, and the notification below depends on
    // that difference.
    backend.records().disks.disk[1].port = 0x00010003u;  // a = 3, b = 1: disk 8
    backend.records().disks.disk[1].redundant = 1;
    backend.records().disks.disk[1].read_only = 1;
    backend.records().disks.disk[1].state = DISK_STATE_FORMATTING;
    OnStoragePage(STOREMANAGE_DEVICE, [](HWND page) {
        EXPECT_EQ(g_disk_notify_page, page);
        const HWND list = mg_GetDlgItem(page, STOREDEV_LIST);
        // A failed ASSERT leaves only this lambda. OnStoragePage still ends the sheet after it, so
        // the test goes on to finish instead of waiting on an open page.
        ASSERT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(Cell(list, 0, STOREDEV_COL_NO), "1");
        EXPECT_EQ(Cell(list, 1, STOREDEV_COL_NO), "8");
        // Sizes are divided by 1024 and rounded up to two decimals: 3815447 MB is 3726.022 GB and
        // shows as 3726.03. In the same way 2543631 MB is 2484.015 GB and shows as 2484.02.
        EXPECT_EQ(Cell(list, 0, STOREDEV_COL_SIZE), "3726.03GB");
        EXPECT_EQ(Cell(list, 0, STOREDEV_COL_FREE), "2484.02GB");
        EXPECT_EQ(Cell(list, 1, STOREDEV_COL_FREE), "1863.02GB");
        EXPECT_EQ(Cell(list, 0, STOREDEV_COL_STATE), "Normal");
        EXPECT_EQ(Cell(list, 1, STOREDEV_COL_STATE), "Formatting");
        EXPECT_EQ(Cell(list, 0, STOREDEV_COL_ATTR), "Read/write");
        EXPECT_EQ(Cell(list, 1, STOREDEV_COL_ATTR), "Redundancy") << "redundancy wins over read-only";
        EXPECT_EQ(Cell(list, 0, STOREDEV_COL_TYPE), "Local");
        EXPECT_EQ(Cell(list, 0, STOREDEV_COL_GROUP), "1");
        // The totals count both disks, the one being formatted included.
        EXPECT_EQ(Text(page, STOREDEV_TOTAL), Size(2 * 3815447ull));
        EXPECT_EQ(Text(page, STOREDEV_FREE), Size(2543631ull + 1907723ull));
        // A formatting disk's row cannot be checked.
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_SETCHECKBYINDEX, 1, 0), 0);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, 1, 0), 0);
        mg_SendMessage(list, LISTVIEW_SETCHECKBYINDEX, 0, 0);
        EXPECT_EQ(mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, 0, 0), 1);
        // Its notification refreshes its row but keeps the totals.
        FixtureBackend::Active()->Edit([](FixtureRecords& r) { r.disks.disk[1].free = 10; });
        // The message carries the disk number less one, 7 for disk 8, and not the row, which is 1.
        // The record was edited first because the page reads the disk again on this message; 10 MB
        // is below 1024 and so stays in MB.
        mg_SendMessage(page, MSG_DISK_NOTIFY, 7, 0);
        EXPECT_EQ(Cell(list, 1, STOREDEV_COL_FREE), "10MB");
        EXPECT_EQ(Text(page, STOREDEV_FREE), Size(2543631ull + 1907723ull));
    });
}

TEST_F(StoredevTest, AFullListOfOneHundredTwentyNineDisksInTerabytes) {
    FixtureBackend backend;
    backend.Edit([](FixtureRecords& r) {
        for (int i = 0; i < DISK_LIST_MAX; i++) {
            r.disks.disk[i] = r.disks.disk[0];
            // Must follow the copy of disk 0, which would otherwise leave every entry with the
            // same port. It undoes the numbering rule so that entry i becomes disk i + 1: i = 5
            // gives halves 2 and 1, hence 2 * 2 + 1 + 1 = 6, and i = 128 gives 64 and 0, hence
            // 129.
            r.disks.disk[i].port = static_cast<uint32_t>(i / 2) | static_cast<uint32_t>(i % 2) << 16;
            r.disks.disk[i].type = i == 128 ? DISK_TYPE_NFS : DISK_TYPE_LOCAL;
        }
        r.disk_count = DISK_LIST_MAX;
    });
    OnStoragePage(STOREMANAGE_DEVICE, [](HWND page) {
        const HWND list = mg_GetDlgItem(page, STOREDEV_LIST);
        ASSERT_EQ(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0), DISK_LIST_MAX);
        EXPECT_EQ(Cell(list, 128, STOREDEV_COL_NO), "129");
        EXPECT_EQ(Cell(list, 128, STOREDEV_COL_TYPE), "NFS");
        const std::string total = Text(page, STOREDEV_TOTAL);
        EXPECT_EQ(total, Size(129ull * 3815447ull));
        // The line above takes its expected text from the formatter, so it cannot tell whether the
        // unit is right. This one can: 492192663 MB is about 469.4 TB.
        EXPECT_NE(total.find("TB"), std::string::npos) << total;
    });
}

TEST_F(StoredevTest, TheSimulatedDeviceListsNoDisk) {
    OnStoragePage(STOREMANAGE_DEVICE, [](HWND page) {
        // The count is -1 here and not 0, yet the list and both totals must look just as they
        // would with no disks.
        EXPECT_EQ(g_storedev_disk_count, -1);
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, STOREDEV_LIST), LISTVIEW_GETITEMCOUNT, 0, 0), 0);
        EXPECT_EQ(Text(page, STOREDEV_TOTAL), "0MB");
        EXPECT_EQ(Text(page, STOREDEV_FREE), "0MB");
        // Nothing checked: expanding asks to choose first.
        InsideWhen(BoxOpen, [] { EXPECT_NE(Joined(AnswerActiveBox(IDOK)).find("Select an item first."), std::string::npos); });
        Command(page, STOREDEV_EXPAND);
    });
}

// The checked disks expand one after the other: the counter shows each,
// the window cannot be closed meanwhile, and the result lists them.
TEST_F(StoredevTest, ExpandRunsTheWorkerAndTheCounterAdvancesToTheEnd) {
    FixtureBackend backend;
    // One gate for each disk holds the worker inside the back end call until the GUI thread has
    // seen that disk's counter; without them the counter could move on before it was read. The
    // futures are shared because the override keeps a copy of them.
    std::promise<void> gates[2];
    std::shared_future<void> opened[2] = {gates[0].get_future().share(), gates[1].get_future().share()};
    backend.Override(sc_hd_expand, [opened](uint32_t disk) {
        // The range check protects the index disk - 1, and the time limit lets the worker go on if
        // a failed handler never opens the gate.
        if (disk >= 1 && disk <= 2) opened[disk - 1].wait_for(std::chrono::seconds(20));
        return 0;
    });
    std::vector<std::string> counters, result;
    OnStoragePage(STOREMANAGE_DEVICE, [&](HWND page) {
        const HWND list = mg_GetDlgItem(page, STOREDEV_LIST);
        mg_SendMessage(list, LISTVIEW_SETCHECKBYINDEX, 0, 0);
        mg_SendMessage(list, LISTVIEW_SETCHECKBYINDEX, 1, 0);
        InsideWhen([] { return OpenSheet("win_format") != HWND_INVALID; }, [&] {
            const HWND dlg = OpenSheet("win_format");
            char caption[64] = "";
            mg_GetWindowText(dlg, caption, sizeof caption);
            EXPECT_STREQ(caption, "Expand");
            EXPECT_EQ(Text(dlg, FORMAT_WARN), "Expanding adds the disks' new space to them. Go on?");
            EXPECT_EQ(g_format_disklist.count, 2u);
            Command(dlg, FORMAT_OK);
        });
        // Queues one handler for each counter text. Opening gate 0 under "Expanding 1/2:" lets the
        // worker reach disk 2, whose text "Expanding 2/2:" fires the second handler. Both i and
        // want are captured by value, since the handlers run after the loop has ended.
        for (int i = 0; i < 2; i++) {
            const std::string want = "Expanding " + std::to_string(i + 1) + "/2:";
            InsideWhen(
                [want] {
                    const HWND w = OpenSheet("win_formating");
                    return w != HWND_INVALID && Text(w, FORMATING_HINT) == want;
                },
                [&, i] {
                    const HWND w = OpenSheet("win_formating");
                    counters.push_back(Text(w, FORMATING_HINT));
                    EXPECT_EQ(gui_formating_state(), FORMATING_RUNNING);
                    // The close has to be tried before the gate opens: the worker is still held on
                    // this disk, so it is certain to be running. After set_value the window may go
                    // away at any moment.
                    mg_SendMessage(w, MSG_CLOSE, 0, 0);
                    EXPECT_TRUE(mg_IsWindow(w)) << "no close while the worker runs";
                    gates[i].set_value();
                });
        }
        InsideWhen(BoxOpen, [&] { result = AnswerActiveBox(IDOK); });
        Command(page, STOREDEV_EXPAND);
    });
    EXPECT_EQ(counters, (std::vector<std::string>{"Expanding 1/2:", "Expanding 2/2:"}));
    EXPECT_NE(Joined(result).find("Disk 1  2  expanded."), std::string::npos) << Joined(result);
    EXPECT_EQ(backend.Calls(sc_hd_expand), 2u);
    EXPECT_EQ(gui_formating_state(), FORMATING_DONE);
    EXPECT_EQ(g_format_owner, HWND_INVALID);
    // The run changes state beyond its own window. These are globals, so a value left behind would
    // outlast both the progress window and the page.
    EXPECT_EQ(g_power_key_down, 0);
    EXPECT_EQ(g_dispdev_switch_allowed, 1);
    EXPECT_EQ(g_dispdev_switch_enabled, 1);
}

// A disk the back end refuses is listed as failed; a worker that cannot
// start closes its window and reports every disk as failed.
TEST_F(StoredevTest, FailedDisksAndAWorkerThatCannotStartAreReported) {
    for (const bool noThread : {false, true}) {
        // Made anew in each round so that the call count starts at 0; the second round expects no
        // call at all and would otherwise see the two from the first.
        FixtureBackend backend;
        backend.SetResult(sc_hd_expand, -1);
        std::vector<std::string> result;
        if (noThread) gui_formating_fail_next_start();
        // The dialog is opened directly here, so the test fills in what the page's expand button
        // sets up otherwise: the mode, the numbers of the checked disks with their flags, and the
        // owner.
        g_format_mode = FORMAT_MODE_EXPAND;
        g_format_disklist = FormatDiskList{};
        g_format_disklist.count = 2;
        g_format_disklist.disk[0] = 1, g_format_disklist.disk[1] = 2;
        g_format_disklist.flag[0] = g_format_disklist.flag[1] = 1;
        g_format_owner = Owner();
        InsideWhen([] { return OpenSheet("win_format") != HWND_INVALID; },
                   [] { Command(OpenSheet("win_format"), FORMAT_OK); });
        InsideWhen(BoxOpen, [&] { result = AnswerActiveBox(IDOK); });
        // The result is 0 even though every disk failed; the failure reaches the user through the
        // box and not through the return value.
        EXPECT_EQ(gui_format_open(Owner()), 0);
        EXPECT_NE(Joined(result).find("Disk 1  2  could not be expanded."), std::string::npos) << Joined(result);
        // Both rounds end with the same message, so the call count is what tells them apart: two
        // refused calls when the worker ran, none when it never started.
        EXPECT_EQ(backend.Calls(sc_hd_expand), noThread ? 0u : 2u);
        EXPECT_EQ(OpenSheet("win_formating"), HWND_INVALID);
    }
}

// The format dialog holds the main output's level lowered by one, from its
// opening through the progress window and the result to the end; Cancel
// gives it back at once; a level already below 0 is not lowered again.
TEST_F(StoredevTest, TheDialogHoldsTheMainOutputsLevelUntilTheResultIsRead) {
    const int slot = gui_output_slot(g_MainOutput);
    // From 0 the level goes to -1 and back to 0. From -1 it stays at -1 throughout.
    for (const int base : {0, -1}) {
        SCOPED_TRACE(base);
        FixtureBackend backend;
        g_modal_level[slot] = base;
        g_format_mode = FORMAT_MODE_EXPAND;
        g_format_disklist = FormatDiskList{};
        g_format_disklist.count = 1;
        g_format_disklist.disk[0] = g_format_disklist.flag[0] = 1;
        g_format_owner = Owner();
        // 99 is a level neither round can reach, so a handler that never ran shows up as a
        // mismatch below.
        int inDialog = 99, atResult = 99;
        InsideWhen([] { return OpenSheet("win_format") != HWND_INVALID; }, [&] {
            inDialog = g_modal_level[slot];
            // The flag records whether this dialog did the lowering, so that closing gives back
            // only what was taken. Starting from -1, an unconditional raise would end at 0 instead
            // of -1.
            EXPECT_EQ(g_format_modal_lowered, base >= 0 ? 1 : 0);
            Command(OpenSheet("win_format"), FORMAT_OK);
        });
        InsideWhen(BoxOpen, [&] {
            atResult = g_modal_level[slot];
            AnswerActiveBox(IDOK);
        });
        gui_format_open(Owner());
        EXPECT_EQ(inDialog, base >= 0 ? base - 1 : base);
        EXPECT_EQ(atResult, inDialog) << "held through the progress window and the result";
        EXPECT_EQ(g_modal_level[slot], base);

        // Opens again with the mode and disk list left from the first run. Cancel ends without a
        // result box, so no handler is queued for one.
        InsideWhen([] { return OpenSheet("win_format") != HWND_INVALID; },
                   [] { Command(OpenSheet("win_format"), FORMAT_CANCEL); });
        gui_format_open(Owner());
        EXPECT_EQ(g_modal_level[slot], base) << "Cancel";
        EXPECT_EQ(g_format_modal_lowered, 0);
    }
    // The last round ends at -1, and the level is a global that would carry over into later tests.
    g_modal_level[slot] = 0;
}

// Formatting the export device from the export path chooser; a refusal when
// the device cannot be asked for, or is a partition.
TEST_F(StoredevTest, FormatFromTheExportPathChooserAndItsRefusals) {
    {
        // The braces matter: this back end must be gone before the last part of the test, which
        // relies on the simulated device answering.
        FixtureBackend backend;
        std::vector<std::string> result;
        std::string caption;
        Inside([&] {
            const HWND chooser = g_exportpath_hwnd;
            InsideWhen([] { return OpenSheet("win_format") != HWND_INVALID; }, [&] {
                const HWND dlg = OpenSheet("win_format");
                char text[64] = "";
                mg_GetWindowText(dlg, text, sizeof text);
                caption = text;
                EXPECT_EQ(g_format_owner, chooser);
                Command(dlg, FORMAT_OK);
            });
            InsideWhen(BoxOpen, [&] { result = AnswerActiveBox(IDOK); });
            Command(chooser, EXPORTPATH_FORMAT);
            EXPECT_EQ(g_format_owner, HWND_INVALID);
            // Closes the chooser so that gui_exportpathset_open below can return; everything
            // before it runs while the chooser is open.
            Command(chooser, EXPORTPATH_CLOSE);
        });
        gui_exportpathset_open(Owner());
        EXPECT_EQ(caption, "Format");
        EXPECT_NE(Joined(result).find("The device is formatted."), std::string::npos) << Joined(result);
        EXPECT_EQ(backend.Calls(sc_format_export_dev), 1u);
    }
    {
        FixtureBackend backend;
        g_export_partition = 1;
        g_format_mode = FORMAT_MODE_DEVICE;
        std::vector<std::string> result;
        InsideWhen([] { return OpenSheet("win_format") != HWND_INVALID; },
                   [] { Command(OpenSheet("win_format"), FORMAT_OK); });
        InsideWhen(BoxOpen, [&] { result = AnswerActiveBox(IDOK); });
        gui_format_open(Owner());
        EXPECT_NE(Joined(result).find("The device could not be formatted."), std::string::npos) << "a partition cannot be formatted";
        // The dialog still opens and takes OK for a partition, but the refusal comes before the
        // back end is asked.
        EXPECT_EQ(backend.Calls(sc_format_export_dev), 0u);
        // Cleared here although SetUp does so too: the part that follows shows the same message,
        // and must get it for want of a device and not because of the partition flag.
        g_export_partition = 0;
    }
    // The simulated device answers no device: nothing opens, the user is told.
    g_format_mode = FORMAT_MODE_DEVICE;
    std::vector<std::string> result;
    // No handler waits for the format dialog, and BoxOpen stays false while that dialog is open,
    // so only a box shown without it is answered.
    InsideWhen(BoxOpen, [&] { result = AnswerActiveBox(IDOK); });
    gui_format_open(Owner());
    EXPECT_NE(Joined(result).find("The device could not be formatted."), std::string::npos) << Joined(result);
}

// The last read/write disk is not made redundant; a new attribute and
// group are stored after the group question.
TEST_F(StoredevTest, LocalDiskSettingsRefuseTheLastReadWriteDiskAndStoreTheRest) {
    FixtureBackend backend;
    // Makes disk 1 the only read/write disk, which is what brings on the refusal below.
    backend.records().disks.disk[1].read_only = 1;
    std::vector<std::string> refusal, question;
    OnStoragePage(STOREMANAGE_DEVICE, [&](HWND page) {
        InsideWhen([] { return OpenSheet("win_localhdset") != HWND_INVALID; }, [&] {
            const HWND dlg = OpenSheet("win_localhdset");
            EXPECT_EQ(Text(dlg, LOCALHD_DISKNO), "1");
            EXPECT_EQ(Ask(dlg, LOCALHD_RW, BUTTON_GETCHECK), BST_CHECKED);
            EXPECT_EQ(Ask(dlg, LOCALHD_GROUP_FIRST, BUTTON_GETCHECK), BST_CHECKED);
            // The check and the click notice are sent as a pair, standing in for a real click;
            // after both, the dialog has unchecked read/write.
            Ask(dlg, LOCALHD_REDUNDANT, BUTTON_SETCHECK, BST_CHECKED);
            Command(dlg, LOCALHD_REDUNDANT, BUTTON_N_CLICKED);
            EXPECT_EQ(Ask(dlg, LOCALHD_RW, BUTTON_GETCHECK), BST_UNCHECKED);
            // BoxOpen would not do here, because it knows only the two format sheets and the
            // settings dialog stays open beneath the box. The condition therefore asks that the
            // active window be another one than the dialog.
            InsideWhen([] { return !ActiveTexts().empty() && OpenSheet("win_localhdset") != mg_GetActiveWindow(); },
                       [&] { refusal = AnswerActiveBox(IDOK); });
            Command(dlg, LOCALHD_OK);
            EXPECT_TRUE(mg_IsWindow(dlg)) << "refused: the dialog stays";
            EXPECT_EQ(FixtureBackend::Active()->Calls(sc_set_local_hd), 0u);
            // Read-only in group 3.
            Ask(dlg, LOCALHD_READONLY, BUTTON_SETCHECK, BST_CHECKED);
            Command(dlg, LOCALHD_READONLY, BUTTON_N_CLICKED);
            // The group buttons have consecutive ids, so the first plus 2 is group 3; the back end
            // receives it as 3, counted from one.
            Ask(dlg, LOCALHD_GROUP_FIRST + 2, BUTTON_SETCHECK, BST_CHECKED);
            Command(dlg, LOCALHD_GROUP_FIRST + 2, BUTTON_N_CLICKED);
            EXPECT_EQ(Ask(dlg, LOCALHD_GROUP_FIRST, BUTTON_GETCHECK), BST_UNCHECKED);
            InsideWhen([] { return !ActiveTexts().empty() && OpenSheet("win_localhdset") != mg_GetActiveWindow(); },
                       [&] { question = AnswerActiveBox(IDYES); });
            Command(dlg, LOCALHD_OK);
        });
        // Returns only after the dialog has closed, so the cells read next are those of the
        // reloaded list.
        gui_localhdset_open(page, 0);
        const HWND list = mg_GetDlgItem(page, STOREDEV_LIST);
        EXPECT_EQ(Cell(list, 0, STOREDEV_COL_ATTR), "Read-only") << "the page reloaded";
        EXPECT_EQ(Cell(list, 0, STOREDEV_COL_GROUP), "3");
    });
    EXPECT_NE(Joined(refusal).find("At least one other disk must stay read/write."), std::string::npos) << Joined(refusal);
    EXPECT_NE(Joined(question).find("Move the disk to the new group?"), std::string::npos) << Joined(question);
    // An ASSERT because the lines below read the arguments of the last call, which needs a call to
    // have been made. Exactly one also shows that the refused attempt stored nothing.
    ASSERT_EQ(backend.Calls(sc_set_local_hd), 1u);
    EXPECT_EQ(backend.LastArg(sc_set_local_hd, 0)->number, 1);
    EXPECT_EQ(backend.LastArg(sc_set_local_hd, 1)->number, 1);
    EXPECT_EQ(backend.LastArg(sc_set_local_hd, 2)->number, 0);
    EXPECT_EQ(backend.LastArg(sc_set_local_hd, 3)->number, 3);
}

}  // namespace

namespace {

// Removing a network disk reaches the back end only from the first network
// disk's number on; a removable disk is loaded when unloaded. Each asks
// first, and the bracket is undone after.
TEST_F(StoredevTest, RemoveANetworkDiskAndLoadARemovableOne) {
    FixtureBackend backend;
    backend.Edit([](FixtureRecords& r) {
        r.disks.disk[0].type = DISK_TYPE_NFS;
        r.disks.disk[0].port = 8;  // disk 17, the first network disk's number
        r.disks.disk[1].type = DISK_TYPE_ESATA;
        r.disks.disk[1].state = DISK_STATE_UNLOADED;
    });
    std::vector<std::string> asked[2];
    OnStoragePage(STOREMANAGE_DEVICE, [&](HWND page) {
        const HWND list = mg_GetDlgItem(page, STOREDEV_LIST);
        EXPECT_EQ(Cell(list, 0, STOREDEV_COL_NO), "17");
        for (int row = 0; row < 2; row++) {
            // The notification sent below names the column but not the row, so the row has to be
            // selected beforehand.
            mg_SendMessage(list, LISTVIEW_SELECTITEM, static_cast<WPARAM>(row), 0);
            InsideWhen([] { return GetMsgBoxState() != 0; }, [&asked, row] { asked[row] = AnswerActiveBox(IDYES); });
            // Calls the list's notification handler directly, with the column added to the click
            // code. The same column serves both rows; the disk's type and state decide which
            // question is asked. Row 1 is still the removable disk after the removal in row 0 was
            // confirmed.
            GetNotificationCallback(list)(list, STOREDEV_LIST, LISTVIEW_N_CELLCLICK + STOREDEV_COL_REMOVE, 0);
        }
        EXPECT_EQ(Cell(list, 1, STOREDEV_COL_STATE), "Normal") << "loaded and read again";
    });
    EXPECT_NE(Joined(asked[0]).find("Remove this network disk?"), std::string::npos) << Joined(asked[0]);
    EXPECT_NE(Joined(asked[1]).find("Load this disk?"), std::string::npos) << Joined(asked[1]);
    EXPECT_EQ(backend.Calls(sc_remove_net_hd), 1u);
    ASSERT_EQ(backend.Calls(sc_hd_load), 1u);
    // The call takes the disk's number, 2, and not its row, 1.
    EXPECT_EQ(backend.LastArg(sc_hd_load, 0)->number, 2);
    EXPECT_EQ(backend.LastArg(sc_hd_load, 1)->number, 1);
    EXPECT_EQ(g_power_key_down, 0);
    EXPECT_EQ(g_dispdev_switch_allowed, 1);
}

}  // namespace
