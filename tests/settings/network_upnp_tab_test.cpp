// The UPnP tab and its port mapping dialog with the test back end: the four
// port kinds listed in order with their ports and statuses; automatic
// mapping and UPnP off clearing the rows' flags; the switch and the mapping
// type stored as the device's words; the device's refusals; the dialog
// refusing a conflicting or out-of-range port and showing an accepted one
// in the list; and the simulated device's empty record and failures.
#include <gtest/gtest.h>

#include "app/kit/sheet.h"
#include "app/settings/network_portmap_dialog.h"
#include "app/settings/network_upnp_tab.h"
#include "combobox.h"
#include "edit.h"
#include "gal.h"
#include "listview.h"
#include "settings/network_tab_suite.h"
#include "support/backend_fixture.h"
#include "support/list_cell_text.h"
#include "toolkit/controls/listview_internal.h"

namespace {

constexpr int kUpnpTab = 4;
// Key code that opens the port dialog on the selected row; OpenRow sends it to the page, not to
// the list.
constexpr int kConfirmKey = 147;

// A list row as the tab shows it.
struct Row {
    // Held as strings of their own, so a Row can still be compared after the list has been
    // rebuilt.
    std::string kind, external, address, internal, status;
    // Taken from the list row's enabled flag, which the tab clears when the port may not be
    // changed.
    bool editable;
    // Defaults to true so that a table of expected rows can leave it out.
    bool cellColour = true;  // every text cell in the lists' cell colour
};

class UpnpTabTest : public NetworkTabTest {
protected:
    static void OnUpnp(std::function<void(HWND)> check) { OnTab(SYSMANAGE_NETWORK, kUpnpTab, check); }
    static HWND List(HWND page) { return mg_GetDlgItem(page, UPNP_LIST); }
    // Reads the list as it stands now. LISTVIEW_GETITEM answers with the address of the list's own
    // row, which is used only within its loop step; texts and flags are copied out at once. Call
    // it again after any step that rebuilds the list.
    static std::vector<Row> Rows(HWND page) {
        std::vector<Row> rows;
        const HWND list = List(page);
        const int count = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; i++) {
            const LRESULT row = mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(i), 0);
            const auto* r = reinterpret_cast<const ListViewRow*>(row);
            bool white = true;
            // Walks the row's linked cells. One text cell in a colour other than system entry 15
            // makes the result false for the row; the modify column is left out of the comparison.
            for (const ListViewCell* c = r->cellsFirst; c; c = c->next)
                if (c->column != UPNP_COL_MODIFY) white = white && c->textColor == SysPixelIndex[15];
            rows.push_back({ListCellText(list, row, UPNP_COL_KIND), ListCellText(list, row, UPNP_COL_EXTERNAL),
                            ListCellText(list, row, UPNP_COL_ADDRESS), ListCellText(list, row, UPNP_COL_INTERNAL),
                            ListCellText(list, row, UPNP_COL_STATUS), r->enabled != 0, white});
        }
        return rows;
    }
    // Knows two columns only: UPNP_COL_EXTERNAL gives the ports, and any other value gives the
    // statuses.
    static std::vector<std::string> Column(HWND page, int column) {
        std::vector<std::string> out;
        for (const Row& r : Rows(page)) out.push_back(column == UPNP_COL_EXTERNAL ? r.external : r.status);
        return out;
    }
    // Adds up the flags as 0 or 1, so with four rows the result runs from 0 to 4.
    static int Editable(HWND page) {
        int n = 0;
        for (const Row& r : Rows(page)) n += r.editable;
        return n;
    }
    static bool Checked(HWND page, int id) {
        return mg_SendMessage(mg_GetDlgItem(page, id), BUTTON_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Opens the dialog on the list's row at index with the confirm key, the
    // list focused; step runs inside it with the dialog.
    static void OpenRow(HWND page, int index, std::function<void(HWND dialog)> step) {
        // Selection and focus come first, since the key goes to the page and takes effect on the
        // list's selected row. The step is queued before the key because the dialog opens while
        // that message is being handled. The step has to end the dialog itself, by an accepted
        // port or by Cancel, or the key message does not return.
        mg_SendMessage(List(page), LISTVIEW_SELECTITEM, static_cast<WPARAM>(index), 0);
        SetFocusChild(List(page));
        Inside([step] { step(mg_GetActiveWindow()); });
        mg_SendMessage(page, MSG_KEYDOWN, kConfirmKey, 0);
        Pump();
    }
    // Types port in the dialog and presses OK; what the box it shows said
    // (none expected: nothing).
    static std::vector<std::string> Ok(HWND dialog, const char* port, bool box = true) {
        // Sets the text without the change notification that Type sends; the dialog takes the port
        // from the box when OK arrives.
        mg_SetWindowText(gui_sheet_ctrl(dialog, PORTMAP_PORT), port);
        std::vector<std::string> seen;
        // An answer is queued only if a box is expected. For an accepted port none comes, and the
        // queued answer would be left to meet some other window. After such a press the dialog has
        // ended and its handle must not be used.
        if (box) Inside([&] { seen = AnswerActiveBox(IDOK); });
        mg_SendMessage(dialog, MSG_COMMAND, PORTMAP_OK, 0);
        return seen;
    }
};

TEST_F(UpnpTabTest, ListsEveryPortKindInOrder) {
    FixtureBackend backend;
    OnUpnp([&](HWND page) {
        EXPECT_TRUE(Checked(page, UPNP_ENABLE));
        EXPECT_EQ(Items(page, UPNP_MAPTYPE), (std::vector<std::string>{"Manual", "Auto"}));
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, UPNP_MAPTYPE), COMBOBOX_GETSELECTED, 0, 0), 0);
        EXPECT_EQ(mg_SendMessage(List(page), LISTVIEW_GETCOLUMNCOUNT, 0, 0), 6);
        const std::vector<Row> rows = Rows(page);
        // Must stop the test on failure, because the loop below uses the list's row count to index
        // the four expected rows.
        ASSERT_EQ(rows.size(), 4u) << "one row per port kind";
        // The order is that of the port kinds, so a row's position tells its kind: row 1 is RTSP,
        // which the dialog test relies on. Between them the rows show all three statuses used in
        // this file.
        const Row expected[] = {
            {"Web port", "8080", "", "0", "Active", true},
            {"RTSP port", "10554", "", "0", "Inactive", true},
            {"Service port", "8000", "", "0", "Active", true},
            {"HTTPS port", "8443", "", "0", "Conflict", true},
        };
        for (size_t i = 0; i < rows.size(); i++) {
            SCOPED_TRACE(expected[i].kind);
            EXPECT_EQ(rows[i].kind, expected[i].kind);
            EXPECT_EQ(rows[i].external, expected[i].external);
            EXPECT_EQ(rows[i].address, expected[i].address);
            EXPECT_EQ(rows[i].internal, expected[i].internal);
            EXPECT_EQ(rows[i].status, expected[i].status);
            EXPECT_EQ(rows[i].editable, expected[i].editable);
            EXPECT_TRUE(rows[i].cellColour);
        }
        EXPECT_TRUE(GetWindowStyle(List(page)) & LVSTYLE_STRIPED) << "the rows' texts drawn dark on the stripes";
        EXPECT_FALSE(Enabled(page, UPNP_APPLY));
    });
}

// Automatic mapping shows no port and no row may be edited; manual shows
// the stored ports again. UPnP off disables the type and the refresh too.
TEST_F(UpnpTabTest, AutomaticAndOffClearTheRowsFlags) {
    FixtureBackend backend;
    OnUpnp([&](HWND page) {
        // The box's values follow its items: 0 is Manual, 1 is Auto.
        Choose(page, UPNP_MAPTYPE, 1);
        EXPECT_EQ(Column(page, UPNP_COL_EXTERNAL), (std::vector<std::string>{"0", "0", "0", "0"}));
        EXPECT_EQ(Editable(page), 0);
        EXPECT_TRUE(Enabled(page, UPNP_APPLY));
        Choose(page, UPNP_MAPTYPE, 0);
        // The zeros were only a way of showing automatic mapping; the record kept its ports, and
        // they return without being read in again by a new opening of the tab.
        EXPECT_EQ(Column(page, UPNP_COL_EXTERNAL), (std::vector<std::string>{"8080", "10554", "8000", "8443"}));
        EXPECT_EQ(Editable(page), 4);

        Check(page, UPNP_ENABLE, false);
        EXPECT_FALSE(Enabled(page, UPNP_MAPTYPE));
        // A second control, at the type box's id plus 256, has to go off with the box.
        EXPECT_FALSE(Enabled(page, UPNP_MAPTYPE + 256));
        EXPECT_FALSE(Enabled(page, UPNP_REFRESH));
        EXPECT_EQ(Editable(page), 0);
        // Manual is still selected, so switching on again is enough to make all four rows
        // editable.
        Check(page, UPNP_ENABLE, true);
        EXPECT_TRUE(Enabled(page, UPNP_REFRESH));
        EXPECT_EQ(Editable(page), 4);
    });
}

TEST_F(UpnpTabTest, StoresTheSwitchAndTheMappingWord) {
    struct Case {
        bool enable;
        int type;
        uint16_t mapping;
    };
    // The word combines both choices: 1 for the switch plus 2 for automatic mapping. On and manual
    // gives 1, on and automatic 1 + 2 = 3, off and manual 0, off and automatic 2. The type is
    // therefore stored even while UPnP is off.
    const Case cases[] = {{true, 0, 1}, {true, 1, 3}, {false, 0, 0}, {false, 1, 2}};
    FixtureBackend backend;
    OnUpnp([&](HWND page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mapping);
            Check(page, UPNP_ENABLE, c.enable);
            // With UPnP off the type box is disabled and a user could not choose in it, so the
            // selection is set directly and no notification is sent.
            if (c.enable) Choose(page, UPNP_MAPTYPE, c.type);
            else mg_SendMessage(mg_GetDlgItem(page, UPNP_MAPTYPE), COMBOBOX_SETSELECTED, static_cast<WPARAM>(c.type), 0);
            Apply(page);
            const auto saved = backend.LastInput<UpnpCfg>(sc_if_set_upnp_cfg);
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->enable, c.enable ? 1 : 0);
            EXPECT_EQ(saved->mapping, c.mapping);
            // Holds for the automatic rows as well, where the list shows 0: the shown zeros must
            // not find their way into the stored record.
            EXPECT_EQ(saved->port[UPNP_PORT_RTSP - 1].external_port, 10554) << "the ports as read";
            EXPECT_EQ(g_upnp_cfg.enable, c.enable ? 1 : 0);
            EXPECT_FALSE(Enabled(page, UPNP_APPLY));
        }
    });
}

TEST_F(UpnpTabTest, DeviceRefusalsAreShownAndApplyStaysArmed) {
    struct Case {
        int code;
        const char* said;
    };
    const Case cases[] = {
        {UPNP_PORT_CONFLICT, "The external port is already mapped."},
        {UPNP_NO_ROUTE, "The router cannot be reached."},
        {-1, "Setting UPnP failed."},
    };
    FixtureBackend backend;
    OnUpnp([&](HWND page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.said);
            backend.SetResult(sc_if_set_upnp_cfg, c.code);
            // Makes the page differ from g_upnp_cfg, which still says 1. Only so can the check
            // below tell a global that waits for a successful store from one that follows the box.
            Check(page, UPNP_ENABLE, false);
            const auto seen = ApplyAnswering(page);
            EXPECT_TRUE(Said(seen, c.said)) << (seen.empty() ? "no box" : seen.front());
            EXPECT_TRUE(Enabled(page, UPNP_APPLY));
            EXPECT_EQ(g_upnp_cfg.enable, 1) << "the switch follows a store the device took";
            // Puts the switch back, so that the next case again begins with a change from on to
            // off.
            Check(page, UPNP_ENABLE, true);
        }
        // This answer brings no message, so the plain Apply is used and no box is awaited. It
        // still counts as not stored, and the button stays enabled.
        backend.SetResult(sc_if_set_upnp_cfg, UPNP_QUIET);
        Apply(page);
        EXPECT_TRUE(Enabled(page, UPNP_APPLY));
    });
}

// The dialog: a port of another kind and one out of range are refused with
// the focus on the box; an accepted one ends it and shows in the list.
TEST_F(UpnpTabTest, PortDialogRefusesAndTakesAPort) {
    FixtureBackend backend;
    OnUpnp([&](HWND page) {
        int code = -2;
        OpenRow(page, 1, [&](HWND dialog) {
            EXPECT_EQ(g_upnp_port_kind, UPNP_PORT_RTSP);
            EXPECT_EQ(Text(dialog, PORTMAP_KIND), "RTSP port");
            EXPECT_EQ(Text(dialog, PORTMAP_PORT), "10554");
            EXPECT_EQ(GetFocusChild(dialog), mg_GetDlgItem(dialog, PORTMAP_CANCEL));
            struct Refusal {
                const char* port;
                const char* said;
            };
            // The three refusals come from two places. 8080 is in range but belongs to the web
            // port, so the device is asked and answers with the conflict; 0 and 65536 are stopped
            // by the dialog itself. The call count of 1 after the loop rests on this.
            const Refusal refusals[] = {
                {"8080", "The external port is already mapped."},
                {"0", "External port: enter a value from 1 to 65535."},
                {"65536", "External port: enter a value from 1 to 65535."},
            };
            for (const Refusal& r : refusals) {
                SCOPED_TRACE(r.port);
                // Moves the focus away from the port box, or the check after the refusal would
                // pass on the focus left by the round before.
                SetFocusChild(mg_GetDlgItem(dialog, PORTMAP_CANCEL));
                EXPECT_TRUE(Said(Ok(dialog, r.port), r.said));
                EXPECT_EQ(GetFocusChild(dialog), mg_GetDlgItem(dialog, PORTMAP_PORT));
                EXPECT_TRUE(mg_IsWindow(dialog)) << "the dialog stays open";
            }
            EXPECT_EQ(backend.Calls(sc_set_upnp_port), 1u) << "only the conflict reached the device";
            Ok(dialog, "10555", false);
        });
        // The store takes the port kind first and the new external port second.
        EXPECT_EQ(backend.LastArg(sc_set_upnp_port, 0)->number, UPNP_PORT_RTSP);
        EXPECT_EQ(backend.LastArg(sc_set_upnp_port, 1)->number, 10555);
        EXPECT_EQ(Column(page, UPNP_COL_EXTERNAL), (std::vector<std::string>{"8080", "10555", "8000", "8443"}));
        EXPECT_TRUE(Enabled(page, UPNP_APPLY));
        (void)code;

        // A double click on a row opens it too; Cancel stores nothing.
        Apply(page);
        // The Apply just before has stored the record and disarmed the button, so that the last
        // check of this test can show it being armed again. Row 3 is the HTTPS port.
        mg_SendMessage(List(page), LISTVIEW_SELECTITEM, 3, 0);
        // Queued before the notification is raised, as the dialog runs inside that call and would
        // otherwise wait for a hand to close it.
        Inside([&] {
            const HWND dialog = mg_GetActiveWindow();
            EXPECT_EQ(Text(dialog, PORTMAP_PORT), "8443");
            mg_SendMessage(dialog, MSG_COMMAND, PORTMAP_CANCEL, 0);
        });
        // Calls the list's notification callback directly with the double click code, so no mouse
        // input has to be played.
        GetNotificationCallback(List(page))(List(page), UPNP_LIST, LISTVIEW_N_DBLCLK, 0);
        Pump();
        // The two calls are the refused 8080 and the accepted 10555; neither the ports out of
        // range nor Cancel adds one.
        EXPECT_EQ(backend.Calls(sc_set_upnp_port), 2u);
        EXPECT_TRUE(Enabled(page, UPNP_APPLY)) << "the list is rebuilt and Apply armed after Cancel too";
    });
}

// The simulated device: an empty record, no mapping, every store refused.
TEST_F(UpnpTabTest, SimulatedDeviceShowsAnEmptyRecordAndRefusesEveryStore) {
    // No FixtureBackend is made, so reads and stores go to the simulated device.
    OnUpnp([&](HWND page) {
        EXPECT_FALSE(Checked(page, UPNP_ENABLE));
        EXPECT_FALSE(Enabled(page, UPNP_MAPTYPE));
        EXPECT_FALSE(Enabled(page, UPNP_REFRESH));
        EXPECT_EQ(Column(page, UPNP_COL_EXTERNAL), (std::vector<std::string>{"0", "0", "0", "0"}));
        EXPECT_EQ(Column(page, UPNP_COL_STATUS),
                  (std::vector<std::string>{"Inactive", "Inactive", "Inactive", "Inactive"}));
        EXPECT_EQ(Editable(page), 0);
        Check(page, UPNP_ENABLE, true);
        EXPECT_TRUE(Said(ApplyAnswering(page), "Setting UPnP failed."));
        OpenRow(page, 0, [&](HWND dialog) {
            // 8080 is within the range, so the dialog passes it on and the message reports the
            // failed store.
            EXPECT_TRUE(Said(Ok(dialog, "8080"), "Setting the port mapping failed."));
            EXPECT_TRUE(mg_IsWindow(dialog));
            // The refusal leaves the dialog open, so it has to be cancelled here for OpenRow to
            // return.
            mg_SendMessage(dialog, MSG_COMMAND, PORTMAP_CANCEL, 0);
        });
    });
}

}  // namespace
