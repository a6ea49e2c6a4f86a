// The system maintenance page's page table.
#include "app/maintenance/maintenance_pages.h"

#include "app/storage/badsector_page.h"
#include "app/storage/disk_clone_page.h"
#include "app/maintenance/info_alarm_page.h"
#include "app/maintenance/info_channel_page.h"
#include "app/maintenance/info_device_page.h"
#include "app/maintenance/info_devstate_page.h"
#include "app/maintenance/info_disk_page.h"
#include "app/maintenance/info_network_page.h"
#include "app/maintenance/info_record_page.h"
#include "app/maintenance/log_search_page.h"
#include "app/maintenance/net_detect_page.h"
#include "app/maintenance/net_state_page.h"
#include "app/maintenance/net_traffic_page.h"
#include "app/maintenance/planstate_page.h"
#include "app/maintenance/restore_defaults.h"
#include "app/storage/smart_test_page.h"
#include "app/maintenance/upgrade_pages.h"
#include "app/maintenance/systemmaintenance_page.h"

// Pairs each page index of the maintenance sheet with what makes that page work: a pointer to its
// sheet definition and its window procedure. Both halves of a pair are returned from the same
// case, so a definition does not end up with another page's procedure. The definitions are globals
// of the page files and are only pointed to here, so a returned pair stays usable as long as the
// program runs and the caller has nothing to release. Adding a page means one more case here, with
// the header of its definition and procedure included above.
MaintenancePage gui_maintenance_page(int index) {
    switch (index) {
        case 1: return {&g_sysinfo_chan_sheet, gui_sysinfo_chan_proc};
        case 2: return {&g_sysinfo_record_sheet, gui_sysinfo_record_proc};
        case 3: return {&g_sysinfo_alarm_sheet, gui_sysinfo_alarm_proc};
        case 4: return {&g_sysinfo_net_sheet, gui_sysinfo_net_proc};
        case 5: return {&g_sysinfo_hdd_sheet, gui_sysinfo_hdd_proc};
        case 6: return {&g_sysinfo_devstate_sheet, gui_sysinfo_devstate_proc};
        case 7: return {&g_sysinfo_plan_sheet, gui_sysinfo_plan_proc};
        case SYSMAINT_LOG: return {&g_sysinfo_log_sheet, gui_sysinfo_log_proc};
        case 9: return {&g_sysconfig_sheet, gui_sysconfig_proc};
        case 10: return {&g_upgrade_local_sheet, gui_upgrade_local_proc};
        case 11: return {&g_upgrade_ftp_sheet, gui_upgrade_ftp_proc};
        case SYSMAINT_DEFAULTS: return {&g_sysdefault_sheet, gui_sysdefault_proc};
        case SYSMAINT_NET_TRAFFIC: return {&g_nettraffic_sheet, gui_nettraffic_proc};
        case SYSMAINT_NET_DETECT: return {&g_netdetect_sheet, gui_netdetect_proc};
        case SYSMAINT_NET_STATE: return {&g_netstate_sheet, gui_netstate_proc};
        case SYSMAINT_SMART: return {&g_hdddetect_smart_sheet, gui_sheet_systemmaintenance_hdddetect_smart_proc};
        case SYSMAINT_BAD_SECTORS: return {&g_hdddetect_bad_sheet, gui_sheet_systemmaintenance_hdddetect_bad_proc};
        case SYSMAINT_DISK_CLONE: return {&g_hddclone_sheet, gui_sheet_systemmaintenance_hddclone_proc};
        // Index 0 has no case of its own and is served here, together with any number that has no
        // case: -1 gives the same pair as 0. Callers therefore need no range check before using
        // the result.
        default: return {&g_sysinfo_dev_sheet, gui_sysinfo_dev_proc};
    }
}
