// The export path chooser, the export window and the new folder dialog,
// each opened where its callers open it, and the export of ticked record
// files from the file management page through the chooser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <algorithm>
#include <vector>

#include "app/files/filemanage_filewin.h"
#include "app/kit/hint_box.h"
#include "app/kit/lan_discovery_handle.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/search/export_path_dialog.h"
#include "app/search/export_window.h"
#include "app/search/format_dialog.h"
#include "app/search/new_folder_dialog.h"
#include "app/search/result_grid_view.h"
#include "app/search/result_list_model.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "dialog.h"
#include "edit.h"
#include "files/files_gui_support.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Opens the dialogs through their openers and works them from steps set up beforehand, since an
// opener returns only when its dialog has ended. A step therefore has to close the dialog it runs
// in, and results are checked in the step or from the opener's return value. The dialogs share the
// purpose, the mode, the file type and the busy flag through globals, which SetUp puts to rest so
// that a test sets just what it is about.
class ExportDialogs : public FilesGuiSuite {
protected:
    void SetUp() override {
        FilesGuiSuite::SetUp();
        g_exportpath_purpose = 0;
        g_dvd_export_busy = 0;
        g_export_win_mode = 0;
        g_trov_hwnd = HWND_INVALID;
    }
    void TearDown() override {
        // These two change how later dialogs look and who owns them, so they are put back before
        // the next test of another suite can see them.
        g_dvd_export_busy = 0;
        g_trov_hwnd = HWND_INVALID;
        FilesGuiSuite::TearDown();
    }
    static HWND Ctrl(HWND dlg, int id) { return gui_sheet_ctrl(dlg, id); }
    static bool Shown(HWND dlg, int id) { return Visible(Ctrl(dlg, id)); }
    static LRESULT Selected(HWND dlg, int id) { return mg_SendMessage(Ctrl(dlg, id), COMBOBOX_GETSELECTED, 0, 0); }
    // The size goes along with the message so that the text cannot run past the buffer.
    static std::string ComboText(HWND dlg, int id) {
        char text[64] = "";
        mg_SendMessage(Ctrl(dlg, id), MSG_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Setting the selection does not by itself tell the dialog, so the notification a user's
    // choice would cause is sent after it.
    static void Choose(HWND dlg, int id, int value) {
        mg_SendMessage(Ctrl(dlg, id), COMBOBOX_SETSELECTED, static_cast<WPARAM>(value), 0);
        Command(dlg, id, COMBOBOX_N_SELECTED);
    }
    // The chooser, answered with button when it opens.
    static void AnswerChooser(int button, bool* seen = nullptr) {
        // Has to be called before the chooser is opened. The chooser counts as open once its
        // shared handle is valid. The flag behind seen is written later, from inside the chooser,
        // so it must live until then; it may be null when nobody asks.
        InsideWhen([] { return g_exportpath_hwnd != HWND_INVALID; },
                   [button, seen] {
                       if (seen) *seen = true;
                       Command(g_exportpath_hwnd, button);
                   });
    }
};

// ---- the chooser ------------------------------------------------------------------

// The chooser's, the export window's and the new folder dialog's controls
// carry the style words they are made with (a push button's caption mode
// is its class's own).
TEST_F(ExportDialogs, ControlsCarryTheirPrintedStyles) {
    // Three windows are opened one after the other, each with its own step set up just before. The
    // rows name a control by its id, followed by its style words; the order of the rows is not the
    // order of the ids.
    FixtureBackend backend;
    Inside([&] {
        ExpectPrintedStyles(mg_GetActiveWindow(), {{18448, 0x48000000, 0x20, SS_NOTIFY},
                                                   {4103, 0x4800000a, 0},
                                                   {18450, 0x48000000, 0x20, SS_NOTIFY},
                                                   {4130, 0x4800000b, 0},
                                                   {4131, 0x4800000b, 0},
                                                   {4129, 0x4800000a, 0},
                                                   {4128, 0x484c0010, 0, LVSTYLE_TIPS},
                                                   {18455, 0x4800006a, 0},
                                                   {18456, 0x4000006a, 0},
                                                   {18457, 0x4000006a, 0},
                                                   {18458, 0x48000000, 0x20, SS_NOTIFY},
                                                   {4135, 0x48000000, 0, SS_NOTIFY},
                                                   {4097, 0x48008000, 0, BS_CAPMASK},
                                                   {2, 0x48008000, 0, BS_CAPMASK}});
        // Ends the chooser so that its opener below returns and the next window can be prepared.
        Command(mg_GetActiveWindow(), EXPORTPATH_CANCEL);
    });
    gui_exportpathset_open(Owner());
    Inside([&] {
        ExpectPrintedStyles(mg_GetActiveWindow(), {{4386, 0x48000100, 0xf00000, SS_NOTIFY},
                                                   {4130, 0x4800000b, 0xf00000},
                                                   {4129, 0x4800000a, 0xf00000},
                                                   {4131, 0x4800000b, 0xf00000},
                                                   {4128, 0x480c0010, 0xf00000, LVSTYLE_TIPS},
                                                   {4391, 0x48000000, 0x20, SS_NOTIFY},
                                                   {4135, 0x48000400, 0xf00000, SS_NOTIFY},
                                                   {4132, 0x4800006a, 0x500000},
                                                   {4134, 0x4800006a, 0x500000}});
        EndSheet(mg_GetActiveWindow(), 0);
    });
    // The mode is read when the window opens, so it has to be set before the call; without
    // parameters the window works from this global.
    g_export_win_mode = EXPORTWIN_MODE_CAMERA_LIST;
    gui_export_win_open(Owner(), nullptr);
    Inside([&] {
        ExpectPrintedStyles(mg_GetActiveWindow(), {{NEWFOLDER_NAME, 0x48000000},
                                                   {4097, 0x48008000, 0, BS_CAPMASK},
                                                   {2, 0x48008000, 0, BS_CAPMASK}});
        Command(mg_GetActiveWindow(), NEWFOLDER_CANCEL);
    });
    gui_newfolder_open(Owner());
}

TEST_F(ExportDialogs, TheChooserAnswersOkWithZeroAndCancelOrCloseWithOne) {
    struct Case {
        int button;
        int32_t purpose;
        int result;
        const char* chosen;
    };
    // Accepting for a copy takes the browsed path over as the chosen one. Accepting for the
    // configuration also answers 0 but leaves the chosen path alone, and the two ways of giving up
    // leave it alone as well.
    const Case cases[] = {
        {EXPORTPATH_OK, EXPORTPATH_FOR_COPY, 0, "/usb1/clips"},
        {EXPORTPATH_OK, EXPORTPATH_FOR_CONFIG, 0, "/usb0/before"},
        {EXPORTPATH_CANCEL, EXPORTPATH_FOR_COPY, 1, "/usb0/before"},
        {EXPORTPATH_CLOSE, EXPORTPATH_FOR_COPY, 1, "/usb0/before"},
    };
    for (const Case& c : cases) {
        g_exportpath_purpose = c.purpose;
        // The two paths differ so that the comparison afterwards tells which of them was kept.
        // They are written again for each case because an accepted copy changes the chosen one.
        std::snprintf(g_exportpath_browse, sizeof g_exportpath_browse, "/usb1/clips");
        std::snprintf(g_exportpath_chosen, sizeof g_exportpath_chosen, "/usb0/before");
        const int level = g_modal_level[0];
        AnswerChooser(c.button);
        EXPECT_EQ(gui_exportpathset_open(Owner()), c.result) << c.button;
        EXPECT_STREQ(g_exportpath_chosen, c.chosen) << c.button;
        // The handle must be invalid again after closing: AnswerChooser takes a valid handle for
        // an open chooser, so a stale one would set off the next answer too early.
        EXPECT_EQ(g_exportpath_hwnd, HWND_INVALID);
        // Opening and closing must balance, or the owner would stay counted as covered by a dialog
        // that is gone.
        EXPECT_EQ(g_modal_level[0], level);
    }
}

TEST_F(ExportDialogs, TheChooserFilterStartsByPurposeAndRefreshResetsIt) {
    // The first element is written out as a tuple to give the list its type. Without a purpose the
    // filter starts at 13, the last of the 14 entries; for a copy it starts at 11.
    for (const auto& [purpose, start, text] : {std::tuple{0, 13, "*.*"}, {EXPORTPATH_FOR_COPY, 11, "*.jpg;*.xls"}}) {
        g_exportpath_purpose = purpose;
        // Structured bindings cannot be captured by reference in a lambda before C++20, so start
        // and text are copied in. Making text a std::string has the check below compare
        // characters.
        Inside([&, start = start, text = std::string(text)] {
            const HWND dlg = g_exportpath_hwnd;
            ASSERT_NE(dlg, HWND_INVALID);
            EXPECT_EQ(mg_SendMessage(Ctrl(dlg, EXPORTPATH_FILTER), COMBOBOX_GETCOUNT, 0, 0), 14);
            EXPECT_EQ(Selected(dlg, EXPORTPATH_FILTER), start);
            EXPECT_EQ(ComboText(dlg, EXPORTPATH_FILTER), text);
            // The user's choice is shared; refresh takes it back.
            Choose(dlg, EXPORTPATH_FILTER, 6);
            EXPECT_EQ(g_export_filetype, 6);
            EXPECT_EQ(ComboText(dlg, EXPORTPATH_FILTER), "*.bin");
            Command(dlg, EXPORTPATH_REFRESH);
            EXPECT_EQ(g_export_filetype, start);
            EXPECT_EQ(Selected(dlg, EXPORTPATH_FILTER), start);
            // No device browsing on this back end: empty lists, no free space.
            EXPECT_EQ(mg_SendMessage(Ctrl(dlg, EXPORTPATH_DEVICE), COMBOBOX_GETCOUNT, 0, 0), 0);
            EXPECT_EQ(mg_SendMessage(Ctrl(dlg, EXPORTPATH_LIST), LISTVIEW_GETITEMCOUNT, 0, 0), 0);
            EXPECT_EQ(Text(Ctrl(dlg, EXPORTPATH_FREE)), "");
            EXPECT_EQ(GetFocusChild(dlg), Ctrl(dlg, EXPORTPATH_CANCEL));
            Command(dlg, EXPORTPATH_CANCEL);
        });
        // The step above leaves through Cancel, which answers 1.
        EXPECT_EQ(gui_exportpathset_open(Owner()), 1);
        EXPECT_EQ(g_export_filetype, start) << "kept after the chooser closes";
    }
}

TEST_F(ExportDialogs, ADiscExportLeavesOnlyEraseAndTheToolsOpenTheirDialogs) {
    for (const int busy : {0, 1}) {
        g_dvd_export_busy = busy;
        // Set inside a step nested in another one and checked after the chooser has closed. This
        // way the test also fails if the new folder dialog did not open at all.
        bool folder = false;
        Inside([&] {
            const HWND dlg = g_exportpath_hwnd;
            ASSERT_NE(dlg, HWND_INVALID);
            EXPECT_EQ(Shown(dlg, EXPORTPATH_ERASE), busy == 1);
            EXPECT_EQ(Shown(dlg, EXPORTPATH_NEW), busy == 0);
            EXPECT_EQ(Shown(dlg, EXPORTPATH_FORMAT), busy == 0);
            // Format (or erase): the format dialog with the chooser as its
            // owner; the simulated device answers no device, which is told.
            g_format_owner = HWND_INVALID;
            std::vector<std::string> told;
            // The box comes up while the command is still being handled, so its answer has to be
            // waiting before the command is sent.
            InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { told = AnswerActiveBox(IDOK); });
            Command(dlg, busy ? EXPORTPATH_ERASE : EXPORTPATH_FORMAT);
            EXPECT_EQ(g_format_owner, dlg);
            EXPECT_EQ(g_format_mode, FORMAT_MODE_DEVICE);
            std::string all;
            // The box gives back several texts. They are joined so that the message is found
            // whichever of them holds it.
            for (const std::string& t : told) all += t + "|";
            EXPECT_NE(all.find(busy ? "The disc could not be erased." : "The device could not be formatted."),
                      std::string::npos)
                << all;
            // With a disc export running the new folder button is hidden, so this round closes
            // here and folder stays false.
            if (busy) {
                Command(dlg, EXPORTPATH_CLOSE);
                return;
            }
            // The new folder dialog over the chooser; the chooser stays.
            InsideWhen([] { return mg_GetActiveWindow() != g_exportpath_hwnd; },
                       [&] {
                           folder = GetHosting(mg_GetActiveWindow()) == dlg;
                           Command(mg_GetActiveWindow(), NEWFOLDER_CANCEL);
                       });
            Command(dlg, EXPORTPATH_NEW);
            // Closing the dialog on top must not take its owner along; the close command below
            // still needs a live chooser.
            EXPECT_TRUE(mg_IsWindow(dlg));
            Command(dlg, EXPORTPATH_CLOSE);
        });
        EXPECT_EQ(gui_exportpathset_open(Owner()), 1);
        EXPECT_EQ(folder, busy == 0);
    }
}

// ---- the export window ------------------------------------------------------------------

TEST_F(ExportDialogs, TheExportWindowShowsItsModesButtonsFileTypeAndCaption) {
    struct Case {
        int mode;
        std::vector<int> shown;
        int32_t filetype;
        const char* caption;
    };
    // The controls whose visibility depends on the mode. What a case does not list is checked to
    // be hidden, so a button that shows in the wrong mode is caught as well.
    const std::vector<int> all = {EXPORTWIN_UPGRADE, EXPORTWIN_IMPORT_WITH_EXPORT, EXPORTWIN_IMPORT, EXPORTWIN_EXPORT,
                                  EXPORTWIN_NEW,     EXPORTWIN_FORMAT,             EXPORTWIN_FREE,   EXPORTWIN_FREE_TITLE};
    const Case cases[] = {
        {EXPORTWIN_MODE_UPGRADE, {EXPORTWIN_UPGRADE}, 9, "Upgrade"},
        {EXPORTWIN_MODE_CAMERA_LIST,
         {EXPORTWIN_IMPORT_WITH_EXPORT, EXPORTWIN_EXPORT, EXPORTWIN_NEW, EXPORTWIN_FORMAT, EXPORTWIN_FREE,
          EXPORTWIN_FREE_TITLE},
         3,
         "Import and export"},
        {EXPORTWIN_MODE_LOG, {EXPORTWIN_EXPORT, EXPORTWIN_NEW, EXPORTWIN_FORMAT, EXPORTWIN_FREE, EXPORTWIN_FREE_TITLE},
         4, "Export logs"},
        {EXPORTWIN_MODE_LIST_IMPORT, {EXPORTWIN_IMPORT}, 3, "Black and white lists"},
        {EXPORTWIN_MODE_LIST_EXPORT,
         {EXPORTWIN_EXPORT, EXPORTWIN_NEW, EXPORTWIN_FORMAT, EXPORTWIN_FREE, EXPORTWIN_FREE_TITLE}, 3,
         "Black and white lists"},
        {EXPORTWIN_MODE_EXPORT_PICTURES,
         {EXPORTWIN_EXPORT, EXPORTWIN_NEW, EXPORTWIN_FORMAT, EXPORTWIN_FREE, EXPORTWIN_FREE_TITLE}, 2, "Export"},
        {9, {}, 12, "Upgrade"},  // an unknown mode keeps the filter it finds
    };
    for (const Case& c : cases) {
        g_export_win_mode = c.mode;
        // No known mode uses type 12, so a mode that sets its own filter is seen to do so, and the
        // unknown mode is seen to leave it.
        g_export_filetype = 12;
        // Cleared for each case, because the camera list case leaves a purpose behind that would
        // otherwise carry over into the next one.
        g_exportpath_purpose = 0;
        Inside([&] {
            const HWND dlg = mg_GetActiveWindow();
            ASSERT_NE(gui_sheet_def_of(dlg), nullptr);
            for (int id : all) {
                const bool expected = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
                EXPECT_EQ(Shown(dlg, id), expected) << "mode " << c.mode << " control " << id;
            }
            EXPECT_TRUE(Shown(dlg, EXPORTWIN_CLOSE));
            EXPECT_EQ(GetFocusChild(dlg), Ctrl(dlg, EXPORTWIN_CLOSE));
            EXPECT_EQ(g_export_filetype, c.filetype) << c.mode;
            EXPECT_EQ(Selected(dlg, EXPORTWIN_FILTER), c.filetype) << c.mode;
            EXPECT_EQ(Text(dlg), c.caption);
            EXPECT_EQ(Text(Ctrl(dlg, EXPORTWIN_DEVICE_TITLE)), "Device");
            // The user picks another type; refresh brings the mode's back.
            Choose(dlg, EXPORTWIN_FILTER, 0);
            EXPECT_EQ(g_export_filetype, 0);
            Command(dlg, EXPORTWIN_REFRESH);
            // The unknown mode 9 has no type to go back to, so the user's 0 stays; the camera
            // list, for example, goes from 0 back to 3.
            EXPECT_EQ(g_export_filetype, c.mode == 9 ? 0 : c.filetype);
            Command(dlg, EXPORTWIN_CLOSE);
        });
        // The first parameter is the mode, the same as the global. The others are distinct
        // numbers, and finding 8 in the last slot shows that the list was taken over to its end.
        const int32_t params[EXPORTWIN_PARAMS] = {c.mode, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(gui_export_win_open(Owner(), params), 0);
        EXPECT_EQ(g_export_win_param[7], 8);
        // The camera list's import and export leaves its purpose behind.
        EXPECT_EQ(g_exportpath_purpose, c.mode == EXPORTWIN_MODE_CAMERA_LIST ? EXPORTPATH_FOR_CAMERA_LIST : 0);
    }
}

TEST_F(ExportDialogs, TheExportWindowsActionsAnswerWithTheirHints) {
    // This mode shows the import with export, export and format buttons together, so the three can
    // be tried in one window.
    g_export_win_mode = EXPORTWIN_MODE_CAMERA_LIST;
    std::vector<std::string> upgrade;
    Inside([&] {
        const HWND dlg = mg_GetActiveWindow();
        for (int id : {EXPORTWIN_IMPORT_WITH_EXPORT, EXPORTWIN_EXPORT, EXPORTWIN_FORMAT}) {
            // The hint does not wait for an answer: the command returns and the text can be read
            // right away.
            Command(dlg, id);
            EXPECT_EQ(HintText(), "A local export is running; please wait.") << id;
        }
        // Put away before the next action, so that the message box does not come up with the hint
        // still open.
        mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        // The upgrade button without a chosen file asks for one.
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { upgrade = AnswerActiveBox(IDOK); });
        // Called directly, since the upgrade button is hidden in the camera list mode.
        gui_export_win_upgrade(dlg);
        // A disc export hides every action (the device choice redraws them).
        g_dvd_export_busy = 1;
        Command(dlg, EXPORTWIN_DEVICE, COMBOBOX_N_SELECTED);
        EXPECT_FALSE(Shown(dlg, EXPORTWIN_EXPORT));
        EXPECT_FALSE(Shown(dlg, EXPORTWIN_NEW));
        EXPECT_TRUE(Shown(dlg, EXPORTWIN_FREE)) << "the free space stays";
        g_dvd_export_busy = 0;
        Command(dlg, EXPORTWIN_DEVICE, COMBOBOX_N_SELECTED);
        EXPECT_TRUE(Shown(dlg, EXPORTWIN_EXPORT));
        Command(dlg, EXPORTWIN_CLOSE);
    });
    EXPECT_EQ(gui_export_win_open(Owner(), nullptr), 0);
    // Checked before back is called, which must not be done on an empty list. The box's message is
    // its last text.
    ASSERT_FALSE(upgrade.empty());
    EXPECT_EQ(upgrade.back(), "Select an item first.");
}

TEST_F(ExportDialogs, WithTheLanDiscoveryWindowOpenTheExportWindowIsOwnedByIt) {
    // Any open main window stands in for the discovery window.
    bool opened = false;
    Inside([&] {
        // The window used here is the new folder dialog opened at the end of the test, which is
        // why NEWFOLDER_CANCEL closes it below.
        g_trov_hwnd = mg_GetActiveWindow();
        bool owned = false;
        InsideWhen([] { return mg_GetActiveWindow() != g_trov_hwnd; },
                   [&] {
                       owned = GetHosting(mg_GetActiveWindow()) == g_trov_hwnd;
                       Command(mg_GetActiveWindow(), EXPORTWIN_CLOSE);
                   });
        gui_export_win_open(Owner(), nullptr);
        EXPECT_TRUE(owned);
        // The ownership check sits inside the step; without this flag the test would pass if the
        // step had not run.
        opened = true;
        Command(g_trov_hwnd, NEWFOLDER_CANCEL);
    });
    gui_newfolder_open(Owner());
    EXPECT_TRUE(opened);
}

// ---- the new folder dialog ----------------------------------------------------------------

TEST_F(ExportDialogs, TheNewFolderDialogEndsWithZeroAndTakesAtMost32Characters) {
    // Both buttons end the dialog with 0, so a caller cannot tell them apart by the return value.
    for (const int button : {NEWFOLDER_OK, NEWFOLDER_CANCEL}) {
        Inside([&] {
            const HWND dlg = mg_GetActiveWindow();
            const HWND name = Ctrl(dlg, NEWFOLDER_NAME);
            ASSERT_TRUE(gui_window_valid(name));
            // The field's title has the field's id plus 256.
            EXPECT_EQ(Text(Ctrl(dlg, NEWFOLDER_NAME + 256)), "Name");
            EXPECT_EQ(GetFocusChild(dlg), Ctrl(dlg, NEWFOLDER_CANCEL));
            // The remainder keeps the keys within a to z: after z at 25, number 26 is a again.
            // Eight of the 40 keys must be dropped.
            for (int i = 0; i < 40; i++) mg_SendMessage(name, MSG_KEYCHAR, 'a' + i % 26, 0);
            // The buffer has room for all 40 characters, so a length of 32 comes from the field's
            // limit and not from the reading.
            char typed[64] = "";
            mg_SendMessage(name, MSG_GETTEXT, sizeof typed, reinterpret_cast<LPARAM>(typed));
            EXPECT_EQ(std::strlen(typed), 32u);
            Command(dlg, button);
        });
        EXPECT_EQ(gui_newfolder_open(Owner()), 0) << button;
    }
}

// An empty dialog that can only be closed would be no use there: the
// auxiliary (720x576) output gets the dialog in its own layout.
TEST_F(ExportDialogs, OnTheAuxiliaryOutputTheNewFolderDialogHasItsFieldAndButtons) {
    // Chosen before the opening, because the layout depends on the output. The main output is put
    // back at the end for the tests that follow.
    UseScreenOf(g_AuxOutput);
    Inside([&] {
        const HWND dlg = mg_GetActiveWindow();
        EXPECT_EQ(Text(dlg), "New folder");
        for (const int id : {NEWFOLDER_NAME, NEWFOLDER_OK, NEWFOLDER_CANCEL})
            EXPECT_TRUE(gui_window_valid(Ctrl(dlg, id))) << id;
        Rect r{};
        mg_GetWindowRect(dlg, &r);
        // The dialog must lie wholly on the screen; its right edge is held to 704, a little inside
        // the full width of 720.
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 704 && r.bottom <= 576);
        EndSheet(dlg);
    });
    EXPECT_EQ(gui_newfolder_open(Owner()), 0);
    UseScreenOf(g_MainOutput);
}

// ---- exporting the ticked record files ------------------------------------------------------

std::vector<uint32_t> ExportedStarts(const FixtureBackend& backend) {
    std::vector<uint32_t> starts;
    // The history is in calling order, so the result also tells the order in which the files were
    // handed over. Other calls in between are skipped.
    for (const FixtureCall& call : backend.History())
        if (std::string(call.name) == "sc_export_add_file") {
            FileRecord r;
            // The recorded argument is a run of bytes, so it is copied into a real record and not
            // read through a cast pointer, which could be misaligned.
            std::memcpy(&r, call.args[0].bytes.data(), sizeof r);
            starts.push_back(r.start);
        }
    return starts;
}

// Ticks a file the way a click does: the button is set first, then the page is told through the
// container's command. Ids run row by row from FILEWIN_ITEM, so the row is multiplied by the
// number of items per row.
void Tick(HWND files, int row, int column) {
    const int id = FILEWIN_ITEM + row * g_result_list.items_per_row + column;
    mg_SendMessage(gui_result_grid_ctrl(mg_GetDlgItem(files, FILEWIN_GRID), id), BUTTON_SETCHECK, 0x40, 0);
    mg_SendMessage(files, MSG_CONTAINER_COMMAND, static_cast<WPARAM>(id), 0);
}

TEST_F(ExportDialogs, TheRecordFilePageExportsItsTickedItemsInOrderAfterTheChooser) {
    FixtureBackend backend;
    OnFilesPage([&](HWND, HWND files) {
        Tick(files, 0, 0);
        // The marks count from 1 and a row holds five items: row 0, column 0 is item 1, and row 1,
        // column 2 is 1 + 5 + 2 = 8.
        Tick(files, 1, 2);  // item 8
        // Cancelled in the chooser: nothing goes, the ticks stay.
        bool seen = false;
        AnswerChooser(EXPORTPATH_CANCEL, &seen);
        // Listing the files has already left calls in the history; dropping them leaves those of
        // the export.
        backend.ClearCalls();
        Command(files, FILEWIN_EXPORT);
        // An empty export would also result if the chooser had not come up, so its appearance is
        // checked separately.
        EXPECT_TRUE(seen);
        EXPECT_TRUE(ExportedStarts(backend).empty());
        EXPECT_TRUE(g_result_checks.get(8));
        // Accepted: item by item, in order; the ticks are cleared.
        AnswerChooser(EXPORTPATH_OK);
        Command(files, FILEWIN_EXPORT);
        // Item n starts n minutes after the point one day before FIXTURE_NOW, so items 1 and 8
        // give offsets of 60 and 480 seconds. The order of the list matters here, not just its
        // contents.
        EXPECT_EQ(ExportedStarts(backend),
                  (std::vector<uint32_t>{FIXTURE_NOW - 86400 + 60, FIXTURE_NOW - 86400 + 8 * 60}));
        EXPECT_FALSE(g_result_checks.get(1));
        EXPECT_FALSE(g_result_checks.get(8));
    });
}

TEST_F(ExportDialogs, OnTheSimulatedDeviceTheExportIsRefusedOnce) {
    // No FixtureBackend is made here, so the request to add a file meets the simulated device,
    // which refuses it.
    OnFilesPage([&](HWND, HWND files) {
        Tick(files, 0, 0);
        Tick(files, 0, 1);
        // Three ticks, so that going on after the first refusal would bring up further boxes.
        Tick(files, 0, 2);
        std::vector<std::string> box;
        AnswerChooser(EXPORTPATH_OK);
        // Both answers wait before the command is sent: the chooser's comes first, then that of
        // the box which the refusal puts up.
        InsideWhen([] { return GetMsgBoxState() != 0; }, [&] { box = AnswerActiveBox(IDOK); });
        Command(files, FILEWIN_EXPORT);
        // Gives a further box the chance to appear before the state is checked.
        Pump();
        ASSERT_FALSE(box.empty());
        EXPECT_EQ(box.back(), "The file could not be added to the export list.");
        EXPECT_EQ(GetMsgBoxState(), 0) << "one refusal ends the export";
        // The refused export clears the ticks too, even that of item 2, which comes after the
        // refused first one.
        EXPECT_FALSE(g_result_checks.get(2));
    });
}

}  // namespace
