// The local upgrade, FTP upgrade and configuration file pages (pages 10, 11
// and 9 of the maintenance page): a backup device, a file-type filter and a
// file list with their task buttons; every upgrade, import and export is
// refused with the hint that a local export is running.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

enum UpgradeId {
    FILES_LIST = 4128,
    FILES_DEVICE = 4130,      // caption 4386
    FILES_FILETYPE = 4131,    // caption 4387
    FILES_FREE_SPACE = 4135,
    UPGRADE_LOCAL_UPDATE = 22048,
    UPGRADE_LOCAL_REFRESH = 22049,
    CONFIG_NEWFOLDER = 21792,
    CONFIG_IMPORT = 21793,
    CONFIG_EXPORT = 21794,
    CONFIG_REFRESH = 21795,
    CONFIG_FREE_TITLE = 21796,
    FTP_TIPS = 21824,
    FTP_ADDRESS = 21825,
    FTP_UPDATE = 21826,
};

extern const SheetDef g_upgrade_local_sheet;
extern const SheetDef g_upgrade_ftp_sheet;
extern const SheetDef g_sysconfig_sheet;
LRESULT gui_upgrade_local_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_upgrade_ftp_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_sysconfig_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Refill the file-type filter (upgrade files, configuration files) and show
// the action buttons unless a disc export is running.
void gui_upgrade_local_refresh(HWND page);
void gui_sysconfig_refresh(HWND page);
// The new-folder dialog over the configuration page, the maintenance menu
// disabled while it is open.
void gui_sysconfig_newfolder(HWND page);
