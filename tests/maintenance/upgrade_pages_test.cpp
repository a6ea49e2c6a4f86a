// The upgrade and configuration file pages: the file-type filter each show
// selects, the action buttons hidden during a disc export, every request
// refused with the local export hint, and the new-folder dialog keeping the
// maintenance menu disabled while it is open.
#include "maintenance/maintenance_suite.h"

#include "app/kit/sheet_widgets.h"
#include "app/maintenance/upgrade_pages.h"
#include "app/search/export_path_dialog.h"
#include "combobox.h"

namespace {

// Runs each page inside OnPage and presses its buttons by command, reading the hint box or the
// buttons' visibility afterwards. The export state is the global g_dvd_export_busy: a test sets it
// and then presses the page's refresh button before looking at the buttons. TearDown clears it, so
// no later test starts with an export running.
class UpgradePagesTest : public MaintenanceSuite {
protected:
    void TearDown() override {
        // Cleared before the base class closes down, so that its work does not run under a busy
        // export either.
        g_dvd_export_busy = 0;
        MaintenanceSuite::TearDown();
    }
    static std::string Refused() { return gui_res_caption("commons", "local_exporting_hint"); }
    static void CloseHint() {
        // Closed between presses, since a hint left open would satisfy the next check of its text.
        if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    }
};

TEST_F(UpgradePagesTest, LocalUpgradeSelectsItsFilterAndRefusesTheUpgrade) {
    // Begins with a value that differs from the expected selection of 5, so a leftover filter
    // cannot pass for the page's own choice.
    g_export_filetype = 2;
    OnPage(SYSMAINT_UPGRADE_LOCAL, [&](HWND page) {
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, FILES_FILETYPE), COMBOBOX_GETSELECTED, 0, 0), 5);
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(page, UPGRADE_LOCAL_UPDATE)));
        Command(page, UPGRADE_LOCAL_UPDATE);
        EXPECT_EQ(HintText(), Refused());
        CloseHint();
        // The flag is followed by a refresh, which itself has to stay visible.
        g_dvd_export_busy = 1;
        Command(page, UPGRADE_LOCAL_REFRESH);
        EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(page, UPGRADE_LOCAL_UPDATE)));
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(page, UPGRADE_LOCAL_REFRESH)));
    });
}

TEST_F(UpgradePagesTest, ConfigurationFilesRefuseImportAndExport) {
    OnPage(SYSMAINT_CONFIG, [&](HWND page) {
        EXPECT_EQ(mg_SendMessage(mg_GetDlgItem(page, FILES_FILETYPE), COMBOBOX_GETSELECTED, 0, 0), 6);
        EXPECT_EQ(g_exportpath_purpose, 17);
        for (int id : {CONFIG_IMPORT, CONFIG_EXPORT}) {
            Command(page, id);
            EXPECT_EQ(HintText(), Refused()) << id;
            CloseHint();
        }
        g_dvd_export_busy = 1;
        Command(page, CONFIG_REFRESH);
        for (int id : {CONFIG_NEWFOLDER, CONFIG_IMPORT, CONFIG_EXPORT})
            EXPECT_FALSE(mg_IsWindowVisible(mg_GetDlgItem(page, id))) << id;
        EXPECT_TRUE(mg_IsWindowVisible(mg_GetDlgItem(page, CONFIG_REFRESH)));
    });
}

TEST_F(UpgradePagesTest, TheNewFolderDialogKeepsTheMenuDisabled) {
    bool disabledWhileOpen = false;
    OnPage(SYSMAINT_CONFIG, [&](HWND page) {
        // Armed before the command that opens the dialog, because the menu's state must be read
        // while the dialog is up; the same function then ends it.
        InsideWhen([] { return OpenSheet("win_newfolder") != HWND_INVALID; }, [&] {
            disabledWhileOpen = !mg_IsWindowEnabled(g_sysmaint_page_hwnd);
            EndSheet(OpenSheet("win_newfolder"));
        });
        Command(page, CONFIG_NEWFOLDER);
        Pump();
        EXPECT_TRUE(mg_IsWindowEnabled(Menu()));
    });
    // Stays false if the dialog never opened, so that case fails as well.
    EXPECT_TRUE(disabledWhileOpen);
}

TEST_F(UpgradePagesTest, FtpUpgradeIsRefused) {
    OnPage(SYSMAINT_UPGRADE_FTP, [&](HWND page) {
        Command(page, FTP_UPDATE);
        EXPECT_EQ(HintText(), Refused());
    });
}

}  // namespace
