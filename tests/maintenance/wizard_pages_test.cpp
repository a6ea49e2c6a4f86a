// The wizard's disk, camera, platform and password pages: what they list
// from the test back end, what their buttons hand over, and their refusals.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/camera/trovwin.h"
#include "app/disks/disk_pages.h"
#include "app/frame/main_window.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/wizard_camera_page.h"
#include "app/maintenance/wizard_disk_page.h"
#include "app/maintenance/wizard_password_page.h"
#include "app/frame/activation_dialog.h"
#include "app/maintenance/wizard_platform_page.h"
#include "button.h"
#include "edit.h"
#include "listview.h"
#include "maintenance/wizard_suite.h"
#include "paint.h"
#include "support/backend_fixture.h"
#include "trackbar.h"

namespace {

using WizardPagesTest = WizardTest;

int Rows(HWND page, int id) { return static_cast<int>(mg_SendMessage(mg_GetDlgItem(page, id), LISTVIEW_GETITEMCOUNT, 0, 0)); }
// Reads a cell in two steps: the row index is turned into the list's item handle, then the text is
// asked for by that handle and the column.
std::string Cell(HWND page, int id, int row, int column) {
    // Starts empty, so a cell for which nothing is written reads as "".
    char text[128] = "";
    ListViewSubItemInfo cell{};
    cell.nItem = row;
    cell.subItem = column;
    cell.pszText = text;
    cell.nTextMax = sizeof text;
    const HWND list = mg_GetDlgItem(page, id);
    const LRESULT item = mg_SendMessage(list, LISTVIEW_FINDITEM, static_cast<WPARAM>(row), 0);
    mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
    return text;
}
// The message takes the row index itself, so no handle is looked up as it is in Cell.
void Tick(HWND page, int id, int row) {
    mg_SendMessage(mg_GetDlgItem(page, id), LISTVIEW_CHECKBYINDEX, static_cast<WPARAM>(row), 0);
}

// Builds a disk entry from the number the list is to show, by undoing the page's port formula.
// Number 6 gives 5 / 2 = 2 in the low half and 5 % 2 = 1 in the high half, which reads back as 2 *
// 2 + 1 + 1 = 6. Fields not set here stay zero.
DiskEntry Disk(int number, uint32_t type, uint32_t state = 0) {
    DiskEntry d{};
    // The number is 2a + b + 1 of the port word (a its low half).
    d.port = static_cast<uint32_t>((number - 1) / 2) | static_cast<uint32_t>((number - 1) % 2) << 16;
    d.capacity = 4 * 1024 * 1024;
    d.free = 1024;
    d.state = state;
    d.group = 1;
    d.type = type;
    return d;
}

TEST_F(WizardPagesTest, TheDiskPageListsAFullListOfDisks) {
    FixtureBackend backend;
    // Disk numbers run one ahead of the index, so row 0 shows "1" and the last row shows
    // DISK_LIST_MAX, here 129.
    for (int i = 0; i < DISK_LIST_MAX; i++) backend.records().disks.disk[i] = Disk(i + 1, DISK_TYPE_LOCAL);
    backend.records().disks.disk[5].state = DISK_STATE_FORMATTING;
    // The count is a separate record from the entries and also carries a failed read, as the -1
    // further down shows.
    backend.records().disk_count = DISK_LIST_MAX;
    Run([&](HWND wizard) {
        const HWND page = Show(wizard, WIZARD_STEP_DISK);
        // An ASSERT, because the last row is read below and has to exist.
        ASSERT_EQ(Rows(page, WIZARD_DISK_LIST), DISK_LIST_MAX);
        EXPECT_EQ(Cell(page, WIZARD_DISK_LIST, 0, WIZARD_DISK_COL_NO), "1");
        EXPECT_EQ(Cell(page, WIZARD_DISK_LIST, DISK_LIST_MAX - 1, WIZARD_DISK_COL_NO), "129");
        EXPECT_EQ(Cell(page, WIZARD_DISK_LIST, 0, WIZARD_DISK_COL_ATTR), "Read/write");
        EXPECT_FALSE(Cell(page, WIZARD_DISK_LIST, 0, WIZARD_DISK_COL_SIZE).empty());
        EXPECT_TRUE(mg_IsWindow(mg_GetDlgItem(page, WIZARD_DISK_INIT)));
        // A failed read afterwards: the list is empty, and so is what acts on it.
        backend.records().disk_count = -1;
        // Has the page read the disks again, now that the count is -1. The rows of the earlier
        // successful read must not remain.
        mg_SendMessage(page, 2062, 0, 1);
        EXPECT_EQ(Rows(page, WIZARD_DISK_LIST), 0);
    });
}

TEST_F(WizardPagesTest, ANetworkDiskAmongTheLocalNumbersIsAskedAboutButKept) {
    struct Case {
        const char* name;
        int number;
        size_t removals;
    };
    // Both disks are of the network type and differ only in number. 17 is asked about and removed;
    // 3 gets the same question, but Yes leads to no removal call.
    const Case cases[] = {{"in the network range", 17, 1}, {"among the local numbers", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureBackend backend;
        backend.records().disks.disk[0] = Disk(c.number, DISK_TYPE_NFS);
        backend.records().disk_count = 1;
        Run([&](HWND wizard) {
            const HWND page = Show(wizard, WIZARD_STEP_DISK);
            // The delete button works on ticked rows, so the only row is ticked first.
            Tick(page, WIZARD_DISK_LIST, 0);
            const auto seen = PressAnswering(page, WIZARD_DISK_DELETE, IDYES);
            EXPECT_TRUE(Said(seen, "Remove this network disk?"));
            // The question looks the same in both cases; only the number of removal calls tells
            // them apart.
            EXPECT_EQ(backend.Calls(sc_remove_net_hd), c.removals);
        });
    }
}

TEST_F(WizardPagesTest, WithoutInitialisingThereIsNoInitButtonOrCheckColumn) {
    FixtureBackend backend;
    // With this bit set the device offers no initialising. It is set before the wizard opens,
    // since the button is then not created at all.
    Device().storage_flags |= 0x8;
    Run([&](HWND wizard) {
        const HWND page = Show(wizard, WIZARD_STEP_DISK);
        EXPECT_FALSE(mg_IsWindow(mg_GetDlgItem(page, WIZARD_DISK_INIT)));
        EXPECT_EQ(Rows(page, WIZARD_DISK_LIST), 2) << "the test back end's two disks";
    });
}

// The simulated device lists no disk and discovers no camera: Initialise
// asks for a row first whatever the list holds (the page does nothing more
// with it), and Search empties the list and waits for discoveries that
// never come, saying nothing.
TEST_F(WizardPagesTest, OnTheSimulatedDeviceInitialiseAsksForARowAndSearchFindsNothing) {
    // No FixtureBackend is built here, so the simulated device's own answers are what the pages
    // get.
    Run([&](HWND wizard) {
        const HWND disks = Show(wizard, WIZARD_STEP_DISK);
        EXPECT_EQ(Rows(disks, WIZARD_DISK_LIST), 0);
        EXPECT_TRUE(Said(PressAnswering(disks, WIZARD_DISK_INIT), "Select an item first."));
        const HWND cameras = Show(wizard, WIZARD_STEP_CAMERA);
        Command(cameras, WIZARD_CAMERA_SEARCH);
        // The condition is never true, so the wait lasts for its whole limit and messages are
        // handled meanwhile.
        PumpUntil([] { return false; }, 1);  // what a discovery would send meanwhile
        EXPECT_EQ(Rows(cameras, WIZARD_CAMERA_LIST), 0);
        Command(cameras, WIZARD_CAMERA_ADD);  // nothing found, nothing to add: no box
        EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_CAMERA);
    });
}

// The LAN search at its largest answer: every found device is a row.
TEST_F(WizardPagesTest, TheCameraPageListsFoundDevicesAndAddsTheTickedOnes) {
    FixtureBackend backend;
    // Replaces the search so that it fills whatever capacity the page passes in. The row count
    // checked below therefore also shows how large a buffer the page offers.
    backend.Override(sc_lan_search, [](TrovDeviceInfo* list, int32_t capacity, int32_t* count) {
        for (int i = 0; i < capacity; i++) {
            // Cleared first, so that no field the test leaves unset carries old contents of the
            // caller's buffer.
            list[i] = TrovDeviceInfo{};
            std::snprintf(list[i].serial, sizeof list[i].serial, "SN%03d", i);
            // The last number of the address is i % 250 + 2: row 0 gets .2, row 7 gets .9 and row
            // 8 gets .10. From row 250 on the addresses repeat, so rows are told apart by their
            // serials.
            list[i].ipv4 = 192u | 168u << 8 | 1u << 16 | static_cast<uint32_t>(i % 250 + 2) << 24;
            list[i].channel_count = 1;
            // Odd rows are activated, which is why row 1 is the one whose safety column is
            // checked.
            list[i].activated = i % 2;
        }
        *count = capacity;
        return 0;
    });
    Run([&](HWND wizard) {
        const HWND page = Show(wizard, WIZARD_STEP_CAMERA);
        ASSERT_EQ(Rows(page, WIZARD_CAMERA_LIST), TROV_DEVICE_MAX);
        EXPECT_EQ(Cell(page, WIZARD_CAMERA_LIST, 0, WIZARD_CAMERA_COL_ADDRESS), "192.168.1.2");
        EXPECT_EQ(Cell(page, WIZARD_CAMERA_LIST, 0, WIZARD_CAMERA_COL_SERIAL), "SN000");
        EXPECT_EQ(Cell(page, WIZARD_CAMERA_LIST, 1, WIZARD_CAMERA_COL_SAFETY), "Activated");
        {  // the address column sorts by the numbers: .9 before .10
            const HWND list = mg_GetDlgItem(page, WIZARD_CAMERA_LIST);
            // Fetches the column's description to get its compare function, which can then be
            // called directly without sorting the list.
            ListViewColumnInfo column{};
            mg_SendMessage(list, LISTVIEW_GETCOLUMN, WIZARD_CAMERA_COL_ADDRESS, reinterpret_cast<LPARAM>(&column));
            ASSERT_NE(column.pfnCompare, nullptr);
            // The item handle is the address of the row, so it can be passed to the compare
            // function as it is.
            auto* nine = reinterpret_cast<ListViewRow*>(mg_SendMessage(list, LISTVIEW_FINDITEM, 7, 0));
            auto* ten = reinterpret_cast<ListViewRow*>(mg_SendMessage(list, LISTVIEW_FINDITEM, 8, 0));
            ASSERT_EQ(Cell(page, WIZARD_CAMERA_LIST, 8, WIZARD_CAMERA_COL_ADDRESS), "192.168.1.10");
            ListViewSortInfo by{WIZARD_CAMERA_COL_ADDRESS, 0, list};
            EXPECT_LT(column.pfnCompare(list, nine, ten, &by), 0);
        }
        // Nothing ticked: said so, nothing added.
        EXPECT_TRUE(Said(PressAnswering(page, WIZARD_CAMERA_ADD), "Select a device first."));
        EXPECT_EQ(backend.Calls(sc_add_trov_ipc), 0u);
        EXPECT_TRUE(Said(PressAnswering(page, WIZARD_CAMERA_ACTIVE_ALL), "The found devices are activated from the camera page."));
        // The list of devices waiting for activation is read again: the two
        // found devices the test back end has not activated.
        EXPECT_EQ(backend.Calls(sc_get_ipc_activate_list), 1u);
        // The entries are matched by the last byte of their MAC. The back end's found[1] and
        // found[2] fill the first two places, so found[0] has been left out without leaving a gap.
        EXPECT_EQ(g_activation_ipc_list.entry[0].mac[5], backend.records().found[1].mac[5]);
        EXPECT_EQ(g_activation_ipc_list.entry[1].mac[5], backend.records().found[2].mac[5]);
        EXPECT_EQ(g_activation_ipc_list.entry[2].mac[0], 0) << "the rest empty";
        // Two rows far apart, to show that the whole list is gone through and not just a run of
        // neighbours.
        Tick(page, WIZARD_CAMERA_LIST, 3);
        Tick(page, WIZARD_CAMERA_LIST, 255);
        Command(page, WIZARD_CAMERA_ADD);
        EXPECT_EQ(backend.Calls(sc_add_trov_ipc), 1u) << "one call adds every ticked device";
        // The count is asserted before the entries are read. They arrive in row order, row 3
        // before row 255.
        ASSERT_EQ(backend.records().added_count, 2);
        EXPECT_STREQ(backend.records().added[0].serial, "SN003");
        EXPECT_STREQ(backend.records().added[1].serial, "SN255");
        EXPECT_EQ(Rows(page, WIZARD_CAMERA_LIST), 0) << "added: the list starts again";
    });
    // Checked after Run has returned, when a handle still held here would point to a destroyed
    // page.
    EXPECT_EQ(g_trov_notify_page, HWND_INVALID) << "the page takes no devices once the wizard is gone";
    EXPECT_EQ(g_disk_notify_page, HWND_INVALID);
}

// An add answered -1 added nothing and keeps the rows; any other refusal
// came after some were added: the list starts again, then the hint shows.
TEST_F(WizardPagesTest, ARefusedAddKeepsTheRowsOnlyWhenNothingWasAdded) {
    // The two answers differ in whether anything was added before the refusal, and that decides
    // whether the rows are kept.
    struct Case {
        int answer;
        const char* said;
        bool rowsKept;
    } cases[] = {{-1, "Saving failed (error -1).", true}, {-2, "The address is already in use.", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        FixtureBackend backend;
        // Fixes the answer of the add call alone; the search keeps working, so there are rows to
        // tick.
        backend.SetResult(sc_add_trov_ipc, c.answer);
        Run([&](HWND wizard) {
            const HWND page = Show(wizard, WIZARD_STEP_CAMERA);
            const int rows = Rows(page, WIZARD_CAMERA_LIST);
            // With no rows at the start, a kept list and an emptied one would look the same.
            ASSERT_GT(rows, 0);
            Tick(page, WIZARD_CAMERA_LIST, 0);
            EXPECT_TRUE(Said(PressAnswering(page, WIZARD_CAMERA_ADD), c.said));
            EXPECT_EQ(Rows(page, WIZARD_CAMERA_LIST), c.rowsKept ? rows : 0);
        });
    }
}

TEST_F(WizardPagesTest, ThePlatformListOffersTheDevicesTypesInOrder) {
    struct Case {
        const char* name;
        uint32_t bits;
        std::vector<std::string> items;
        int chosen;
    };
    // `chosen` is the type's value and not its place in the box: with all three offered the first
    // item has the value 3, and the only item of the second case has the value 2.
    const Case cases[] = {
        {"every type", 0x3400, {"Tavrelo", "Ostiv", "GB/T 28181"}, 3},
        {"the national standard only", 0x1000, {"GB/T 28181"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureBackend backend;
        backend.records().platform = PlatformCfg{};  // nothing stored: the first type allowed
        // The type bits are cleared before the case's own are set, so the second case offers one
        // type whatever the device had before.
        Device().net_flags &= ~0x3400u;
        AllowPlatform(c.bits);
        Run([&](HWND wizard) {
            const HWND page = Show(wizard, WIZARD_STEP_PLATFORM);
            std::vector<std::string> items;
            const HWND combo = mg_GetDlgItem(page, WIZARD_PLATFORM_TYPE);
            for (int i = 0; i < mg_SendMessage(combo, COMBOBOX_GETCOUNT, 0, 0); i++) {
                // A new empty buffer for each item, so a failed read shows as an empty caption and
                // not as the one before.
                char text[64] = "";
                mg_SendMessage(combo, COMBOBOX_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                items.push_back(text);
            }
            EXPECT_EQ(items, c.items);
            // The captions are the value tables' texts, shared with the
            // platform access tab.
            for (const char* key : {"platform_tavrelo", "platform_ostiv", "platform_28181"})
                EXPECT_NE(gui_res_caption_found("typecfg", key), nullptr) << key;
            EXPECT_EQ(g_wizard_platform_type, c.chosen);
            EXPECT_EQ(Chosen(page, WIZARD_PLATFORM_TYPE), c.chosen);
            // Filling the box a second time must come to the same type, so the fill can be
            // repeated without losing the choice.
            EXPECT_EQ(gui_wizard_platform_fill_type(page), c.chosen);
        });
    }
}

// A store the device refuses keeps the page, with its choice and no message.
TEST_F(WizardPagesTest, ARefusedPlatformStoreKeepsThePageWithoutAMessage) {
    FixtureBackend backend;
    // Only the store is refused; reading the configuration still works, so the page opens
    // normally.
    backend.SetResult(sc_if_set_platform_cfg, -1);
    AllowPlatform(0x3400);
    Run([&](HWND wizard) {
        const HWND page = Show(wizard, WIZARD_STEP_PLATFORM);
        Choose(page, WIZARD_PLATFORM_TYPE, 1);
        // A message box would become the active window, so comparing this handle after the press
        // shows that none came up.
        const HWND active = mg_GetActiveWindow();
        Command(page, WIZARD_NEXT);
        // The store was really tried once: the page stayed because of the refusal and not because
        // Next did nothing.
        EXPECT_EQ(backend.Calls(sc_if_set_platform_cfg), 1u);
        EXPECT_EQ(ActiveStep(wizard), WIZARD_STEP_PLATFORM);
        EXPECT_EQ(Chosen(page, WIZARD_PLATFORM_TYPE), 1);
        EXPECT_EQ(mg_GetActiveWindow(), active) << "no message box";
    });
}

// The box redraws the page for the first type only.
TEST_F(WizardPagesTest, ThePlatformBoxRedrawsThePageForTheFirstType) {
    FixtureBackend backend;
    AllowPlatform(0x3400);
    Run([](HWND wizard) {
        const HWND page = Show(wizard, WIZARD_STEP_PLATFORM);
        // 3 is the value of the first type in the box and 1 that of another one, so both outcomes
        // are seen.
        for (const int type : {3, 1}) {
            SCOPED_TRACE(type);
            Choose(page, WIZARD_PLATFORM_TYPE, type);
            // Draws what the choice itself made invalid, so that any region found later comes from
            // the enable box.
            Pump();
            Rect waiting{};
            mg_GetUpdateRect(page, &waiting);
            // An empty rectangle has its right edge at or before its left one. The check after the
            // click means something only if nothing was waiting before it.
            ASSERT_TRUE(waiting.right <= waiting.left) << "nothing waits to be drawn";
            // Sent directly and not pumped, because a paint would clear the region before it could
            // be read.
            mg_SendMessage(page, MSG_COMMAND, static_cast<WPARAM>(WIZARD_PLATFORM_ENABLE | BUTTON_N_CLICKED << 16), 0);
            mg_GetUpdateRect(page, &waiting);
            EXPECT_EQ(waiting.right > waiting.left, type == 3);
            // Draws the region left by this type before the next one is tried.
            Pump();
        }
    });
}

TEST_F(WizardPagesTest, ThePasswordPageShowsTheStrengthAndRefusesWeakOrMismatchedPasswords) {
    struct Case {
        const char* name;
        const char* old_password;
        const char* password;
        const char* confirm;
        const char* said;  // null: stored
        int focus;
    };
    // Each refused case breaks a single rule: the wrong old password comes with a good new pair,
    // the weak one is confirmed correctly, and the mismatched pair is strong and differs only in
    // its last letter.
    const Case cases[] = {
        {"a wrong old password", "nope", "Strong#2024x", "Strong#2024x", "The old password is wrong.", WIZARD_PASSWD_OLD},
        {"no new password", FIXTURE_ADMIN_PASSWORD, "", "", "Enter a new password.", WIZARD_PASSWD_NEW},
        {"a weak one", FIXTURE_ADMIN_PASSWORD, "abc", "abc", "The password is not valid or too weak.", WIZARD_PASSWD_NEW},
        {"a mismatched one", FIXTURE_ADMIN_PASSWORD, "Strong#2024x", "Strong#2024y", "The two passwords differ.",
         WIZARD_PASSWD_CONFIRM},
        {"a strong one", FIXTURE_ADMIN_PASSWORD, "Strong#2024x", "Strong#2024x", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureBackend backend;
        Run([&](HWND wizard) {
            const HWND page = Show(wizard, WIZARD_STEP_PASSWORD);
            EXPECT_FALSE(Enabled(page, WIZARD_PASSWD_NEW)) << "nothing to type before the change box";
            // The tick and its click notice are sent separately; the fields open on the notice.
            mg_SendMessage(mg_GetDlgItem(page, WIZARD_PASSWD_CHANGE), BUTTON_SETCHECK, BST_CHECKED, 0);
            Command(page, WIZARD_PASSWD_CHANGE, BUTTON_N_CLICKED);
            EXPECT_TRUE(Enabled(page, WIZARD_PASSWD_NEW));
            mg_SetWindowText(mg_GetDlgItem(page, WIZARD_PASSWD_OLD), c.old_password);
            mg_SetWindowText(mg_GetDlgItem(page, WIZARD_PASSWD_NEW), c.password);
            // The strength bar is read a few lines down, so the page is told here that the text
            // has changed.
            Command(page, WIZARD_PASSWD_NEW, SLEDIT_N_UPDATE);
            mg_SetWindowText(mg_GetDlgItem(page, WIZARD_PASSWD_CONFIRM), c.confirm);
            const LRESULT strength = mg_SendMessage(mg_GetDlgItem(page, WIZARD_PASSWD_STRENGTH), TRACKBAR_GETPOS, 0, 0);
            const std::string typed = c.password;
            // Only these two texts have an expected bar position, 3 for the strong one and 0 for
            // "abc". The empty and the mismatched password are not checked.
            if (typed == "Strong#2024x" || typed == "abc") {
                EXPECT_EQ(strength, typed == "abc" ? 0 : 3) << "strong: the whole bar; weak: none";
            }
            // A copy taken before the save, so the table that is written can be compared with what
            // the page had read.
            const UserTable before = backend.records().users;
            std::vector<std::string> seen;
            if (c.said) {
                seen = PressAnswering(page, WIZARD_SAVE);
                EXPECT_TRUE(Said(seen, c.said)) << (seen.empty() ? "no box" : seen.back());
                EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, c.focus));
                EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
                EXPECT_TRUE(Enabled(page, WIZARD_SAVE));
                // A wrong old password and a wrong confirmation are emptied for retyping. A
                // refused new password keeps its text, and it also stays when another field is
                // refused.
                const bool cleared = c.focus != WIZARD_PASSWD_NEW;
                if (cleared) {
                    EXPECT_EQ(Text(page, c.focus), "") << "only the refused field is emptied";
                }
                EXPECT_EQ(Text(page, WIZARD_PASSWD_NEW), c.password);
            } else {
                // The test device has cameras: it asks whether they take the
                // password too, and Yes gives it to them.
                std::vector<std::string> asked;
                // Waits until a window other than the wizard is active, which is the question box.
                // It is armed before Save because the question appears during the press.
                InsideWhen([] { return mg_GetActiveWindow() != g_wizard_hwnd; },
                           [&asked] { asked = AnswerActiveBox(IDYES); }, 5, false);
                Command(page, WIZARD_SAVE);
                EXPECT_TRUE(Said(asked, "Give the IP cameras the new password too?"));
                EXPECT_STREQ(backend.records().camera_password, c.password);
                const auto saved = backend.LastInput<UserTable>(sc_if_set_user_cfg);
                ASSERT_TRUE(saved);
                // The field is read up to 16 bytes at most, so a password that fills it without a
                // closing zero is not read past its end.
                EXPECT_EQ(std::string(saved->user[0].password, strnlen(saved->user[0].password, 16)), c.password);
                EXPECT_STREQ(saved->user[1].name, before.user[1].name) << "the other users go back as read";
                // After a store Save goes dark, whereas after a refusal it stays enabled.
                EXPECT_FALSE(Enabled(page, WIZARD_SAVE));
            }
        });
    }
}

// Yes to the default-password question after a save opens the new and
// confirmation fields with their titles again, and nothing else (the old
// password, the strength caption and bar stay as they were: disabled here).
TEST_F(WizardPagesTest, YesToTheDefaultPasswordQuestionOpensOnlyTheNewAndConfirmFields) {
    FixtureBackend backend;
    int rated = 0;  // the new password passes; the stored one is rated a default
    // The counter is shared by reference across calls: the first rating answers 3 and lets the
    // save through, and later ones answer 0, which brings up the default-password question.
    backend.Override(sc_get_passwd_level, [&rated](const char*, const char*, int32_t* level) {
        *level = rated++ ? 0 : 3;
        return 0;
    });
    // Makes a condition that holds once the active window shows the given caption. The inner
    // lambda copies both pointers because it is used after this call has returned.
    const auto boxSays = [](const char* section, const char* key) {
        return [section, key] {
            const std::vector<std::string> texts = ActiveTexts();
            return std::find(texts.begin(), texts.end(), gui_res_caption(section, key)) != texts.end();
        };
    };
    Run([&](HWND wizard) {
        const HWND page = Show(wizard, WIZARD_STEP_PASSWORD);
        mg_SendMessage(mg_GetDlgItem(page, WIZARD_PASSWD_CHANGE), BUTTON_SETCHECK, BST_CHECKED, 0);
        Command(page, WIZARD_PASSWD_CHANGE, BUTTON_N_CLICKED);
        mg_SetWindowText(mg_GetDlgItem(page, WIZARD_PASSWD_OLD), FIXTURE_ADMIN_PASSWORD);
        // No update notice is sent for this text, unlike in the strength test: a rating made
        // before Save would use up the single good answer.
        mg_SetWindowText(mg_GetDlgItem(page, WIZARD_PASSWD_NEW), "Strong#2024x");
        mg_SetWindowText(mg_GetDlgItem(page, WIZARD_PASSWD_CONFIRM), "Strong#2024x");
        // Disabled by hand, so that a field found enabled afterwards was opened by the answer and
        // was not simply left open.
        for (int id : {WIZARD_PASSWD_OLD, WIZARD_PASSWD_OLD_TITLE, WIZARD_PASSWD_NEW, WIZARD_PASSWD_NEW_TITLE,
                       WIZARD_PASSWD_CONFIRM, WIZARD_PASSWD_CONFIRM_TITLE, WIZARD_PASSWD_LEVEL, WIZARD_PASSWD_STRENGTH})
            mg_EnableWindow(mg_GetDlgItem(page, id), FALSE);
        bool asked = false;
        // Two boxes follow one another in a single save. Each answer waits for its own caption, so
        // No goes to the camera question and Yes to the default-password one.
        InsideWhen(boxSays("commons", "password_syn_tip"), [] { AnswerActiveBox(IDNO); }, 5, false);
        InsideWhen(boxSays("wizard_passwd", "defpasswd_tip"), [&asked] { asked = !AnswerActiveBox(IDYES).empty(); });
        Command(page, WIZARD_SAVE);
        // Guards the checks below: they mean something only if the second question was really
        // shown.
        EXPECT_TRUE(asked);
        for (int id : {WIZARD_PASSWD_NEW, WIZARD_PASSWD_NEW_TITLE, WIZARD_PASSWD_CONFIRM, WIZARD_PASSWD_CONFIRM_TITLE})
            EXPECT_TRUE(Enabled(page, id)) << id;
        for (int id : {WIZARD_PASSWD_OLD, WIZARD_PASSWD_OLD_TITLE, WIZARD_PASSWD_LEVEL, WIZARD_PASSWD_STRENGTH})
            EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_EQ(GetFocusChild(page), mg_GetDlgItem(page, WIZARD_PASSWD_NEW));
    });
}

// What the device cannot do is told as the device's: a user table it
// cannot read (the simulated device's answer) stops the save with its own
// message and Save armed; a password it cannot rate is not called weak but
// handed to its store.
TEST_F(WizardPagesTest, SaveTellsAnUnreadTableAndHandsAnUnratedPasswordToTheStore) {
    const struct {
        const char* what;
        bool tableRead;
        // Also selects the branch below: with a text the save is refused, with null it goes
        // through.
        const char* said;  // null: stored
        int answer;        // to the one box the save shows
    } cases[] = {
        {"the table cannot be read", false, "The device's users could not be read: nothing is saved.", IDOK},
        // The test device has cameras: No to giving them the password.
        {"the password cannot be rated", true, nullptr, IDNO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureBackend backend;
        // Returns 1, not 0, together with a low level. The page has to go by the result and must
        // not judge the password by a level that comes with a failed rating.
        backend.Override(sc_get_passwd_level, [](const char*, const char*, int32_t* level) {
            *level = 1;
            return 1;
        });
        // Set before the wizard runs, so no earlier successful read of the table can be used in
        // its place.
        if (!c.tableRead) backend.Override(sc_if_get_user_cfg, [](UserTable*) { return -1; });
        Run([&](HWND wizard) {
            const HWND page = Show(wizard, WIZARD_STEP_PASSWORD);
            mg_SendMessage(mg_GetDlgItem(page, WIZARD_PASSWD_CHANGE), BUTTON_SETCHECK, BST_CHECKED, 0);
            Command(page, WIZARD_PASSWD_CHANGE, BUTTON_N_CLICKED);
            mg_SetWindowText(mg_GetDlgItem(page, WIZARD_PASSWD_OLD), FIXTURE_ADMIN_PASSWORD);
            mg_SetWindowText(mg_GetDlgItem(page, WIZARD_PASSWD_NEW), "abc12345!");
            mg_SetWindowText(mg_GetDlgItem(page, WIZARD_PASSWD_CONFIRM), "abc12345!");
            const std::vector<std::string> seen = PressAnswering(page, WIZARD_SAVE, c.answer);
            // Holds for both cases, since neither an unread table nor a failed rating says
            // anything about the password's strength.
            EXPECT_FALSE(Said(seen, "The password is not valid or too weak."));
            if (c.said) {
                EXPECT_TRUE(Said(seen, c.said)) << (seen.empty() ? "no box" : seen.back());
                EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
                EXPECT_TRUE(Enabled(page, WIZARD_SAVE)) << "Save stays armed for another try";
            } else {
                // One write is expected although the rating failed, so a rating that cannot be
                // made does not block the save.
                EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 1u) << "the store decides";
                EXPECT_FALSE(Said(seen, "The password is still weak. Change it now?"));
                EXPECT_FALSE(Enabled(page, WIZARD_SAVE));
            }
        });
    }
}

TEST_F(WizardPagesTest, SavingWithTheChangeBoxClearStoresNothing) {
    FixtureBackend backend;
    Run([&](HWND wizard) {
        const HWND page = Show(wizard, WIZARD_STEP_PASSWORD);
        // Ticked and cleared again, so the page has gone through its opened state and is not just
        // untouched.
        mg_SendMessage(mg_GetDlgItem(page, WIZARD_PASSWD_CHANGE), BUTTON_SETCHECK, BST_CHECKED, 0);
        Command(page, WIZARD_PASSWD_CHANGE, BUTTON_N_CLICKED);
        mg_SendMessage(mg_GetDlgItem(page, WIZARD_PASSWD_CHANGE), BUTTON_SETCHECK, BST_UNCHECKED, 0);
        Command(page, WIZARD_PASSWD_CHANGE, BUTTON_N_CLICKED);
        // Clearing the box leaves Save enabled, so the press below does reach the page.
        EXPECT_TRUE(Enabled(page, WIZARD_SAVE));
        Command(page, WIZARD_SAVE);
        // With the box clear the save counts as done: no user table is written, yet Save is
        // disabled as it is after a real store.
        EXPECT_EQ(backend.Calls(sc_if_set_user_cfg), 0u);
        EXPECT_FALSE(Enabled(page, WIZARD_SAVE));
    });
}

}  // namespace
