// The system management page's eleven pages, by item.
#include "app/settings/settings_pages.h"

#include "app/events/normal_event_frame.h"
#include "app/events/vca_detection_page.h"
#include "app/liveview/previewset_base_page.h"
#include "app/liveview/previewset_view_page.h"
#include "app/liveview/previewset_zero_page.h"
#include "app/settings/displayset_page.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_frames.h"
#include "app/settings/rs232_page.h"
#include "app/settings/systemmanage_page.h"
#include "app/settings/user_manage_page.h"
#include "app/storage/holiday_page.h"

namespace {

// The normal events page may be shown while one of its tabs may.
int NormalEventsEntry() {
    const int first = gui_sheet_systemmanage_normalevent_first_tab();
    // A negative refusal code passes through unchanged, while any tab index becomes 0, because the
    // entry check counts every value but 0 as a refusal. A first tab of 2 thus gives 0, and -130
    // stays -130.
    return first < 0 ? first : 0;
}

// A row's position is its item number and also its page index in the property sheet, so the rows
// must keep the order of SysmanageItem. Only row 4 has an entry check; the shorter rows leave it
// null, and gui_sheet_systemmanage_item_check calls it for that item without testing it.
const SettingsPage kPages[SYSMANAGE_ITEMS] = {
    {&g_displayset_sheet, gui_sheet_systemmanage_displayset_proc},
    {&g_userset_sheet, gui_sheet_systemmanage_userset_proc},
    {&g_netset_frame_sheet, gui_systemmanagewin_netset_proc},
    {&g_netset_advance_frame_sheet, gui_systemmanagewin_netset_advance_proc},
    {&g_normalevent_sheet, gui_sheet_systemmanage_normalevent_proc, NormalEventsEntry},
    {&g_vcadetectionset_sheet, gui_sheet_systemmanage_vcadetectionset_proc},
    {&g_previewset_base_sheet, gui_sheet_systemmanage_previewset_base_proc},
    {&g_viewset_sheet, gui_sheet_systemmanage_previewset_view_proc},
    {&g_zero_sheet, gui_sheet_systemmanage_previewset_zero_proc},
    {&g_rs232_sheet, gui_sheet_systemmanage_rs232_proc},
    {&g_holidayset_sheet, gui_sheet_systemmanage_holidayset_proc},
};

}  // namespace

const SettingsPage& gui_settings_page(int item) {
    // The range is tested before the table is indexed: -1 and 11 both give row 1.
    return kPages[item >= 0 && item < SYSMANAGE_ITEMS ? item : SYSMANAGE_USERS];
}
