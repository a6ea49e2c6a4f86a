// The DDNS tab: the second tab of the network frame. Dynamic DNS on or off,
// the provider type and the fields that type needs (server, domain,
// account, and for one type a region and country), and the registration
// status. Each type keeps its own block of the record; the tab keeps the
// edits of a type while the person switches between types.
#pragma once

#include "app/kit/sheet_key.h"
#include "backend/records_network.h"
#include "mg_types.h"

enum DdnsTabId {
    DDNS_APPLY = 4098,
    DDNS_ENABLE = 20326,
    DDNS_TYPE = 20327,
    DDNS_REGION = 20328,
    DDNS_COUNTRY = 20329,
    DDNS_SERVER = 20330,
    DDNS_DOMAIN = 20331,
    DDNS_STATUS = 20332,
    DDNS_USER = 20333,
    DDNS_PASSWORD = 20334,
    DDNS_TITLE = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
    DDNS_REGION_DEFAULT = 255,
};

// The tab's copy of the record (read at each show), the type whose values
// the boxes show, and the types' edits kept since the last show.
extern NtpDdnsCfg g_ddns_cfg;
extern int g_iDdnsTypeSelected;
struct DdnsTypeCache {
    DdnsBlock block[DDNS_TYPES];
    bool cached[DDNS_TYPES];
};
extern DdnsTypeCache g_ddns_cache;

struct SheetDef;
extern const SheetDef g_netset_ddns_sheet;
LRESULT gui_systemmanagewin_netset_ddns_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The type box's handler: keeps the old type's edits, shows the new type's.
void gui_systemmanagewin_netset_ddns_cmd_combo_type_proc(HWND page, int id, int output);
// Stores the tab: 0, or the result whose message was shown.
int gui_systemmanagewin_netset_ddns_save(HWND page);
