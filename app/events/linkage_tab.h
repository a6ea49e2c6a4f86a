// The linkage tab: what an event sets off (pop-up, audio, centre, e-mail,
// FTP picture, alarm outputs, triggered channels, PTZ). One page that every
// event page adds to its inner property sheet; it edits one working copy,
// loaded from and saved to the record of the event kind its host sets.
#pragma once

#include <cstdint>

#include "backend/records_channels.h"
#include "backend/records_event.h"
#include "mg_types.h"

enum {
    LINKAGE_ALL = 21568,
    LINKAGE_POPSCREEN = 21569,
    LINKAGE_AUDIOOUT = 21570,
    LINKAGE_UPTOCENTER = 21571,
    LINKAGE_SENDEMAIL = 21572,
    LINKAGE_SNAPTOFTP = 21573,
    LINKAGE_ALARMOUT = 21574,
    LINKAGE_ALARMOUT_LIST = 21575,
    LINKAGE_TRIGGER = 21576,
    LINKAGE_TRIGGER_LIST = 21577,
    LINKAGE_ALARM_TIP = 21578,
    LINKAGE_PTZ_TITLE = 21600,
    LINKAGE_PTZ_CAM = 21601,
    LINKAGE_CALL_PRESET = 21602,
    LINKAGE_PRESET = 21603,
    LINKAGE_CALL_PATROL = 21604,
    LINKAGE_PATROL = 21605,
    LINKAGE_CALL_PATTERN = 21606,
    LINKAGE_PATTERN = 21607,
    LINKAGE_PTZ_CAM_TITLE = 21857,
};

// Flag bits of EventLinkage::flags.
enum : uint32_t {
    LINK_POPSCREEN = 1u << 0,
    LINK_AUDIO = 1u << 1,
    LINK_CENTER = 1u << 2,
    LINK_ALARMOUT = 1u << 3,
    LINK_EMAIL = 1u << 4,
    LINK_FTP = 1u << 9,
};

// Event kinds.
enum { LINK_KIND_NONE = -1, LINK_KIND_TAMPER = 0, LINK_KIND_MOTION = 1, LINK_KIND_VLOSS = 2, LINK_KIND_ALARMIN = 3, LINK_KIND_VCA = 6,
       LINK_KINDS = 9 };

enum { PTZ_LINK_ARRAYS = 6, PTZ_LINK_CAMERAS = 96, PTZ_LINK_USED = 16 };
struct PtzLinkageTable {
    uint8_t arrays[PTZ_LINK_ARRAYS][PTZ_LINK_CAMERAS];
};

extern EventLinkage g_linkage_work;
extern ChannelSet g_linkage_trigger;
extern PtzLinkageTable g_linkage_ptz;
extern int32_t g_linkage_event_kind;
extern HWND g_linkage_page;
extern int32_t g_linkage_ptz_cam;

// Where a kind keeps its linkage: each event page binds its working
// record's parts (trigger and PTZ arrays only for the kinds that have them).
struct LinkageSource {
    EventLinkage* linkage;
    ChannelSet* trigger;
    uint8_t (*ptz[PTZ_LINK_ARRAYS])[PTZ_LINK_CAMERAS];
};
void gui_linkage_bind(int kind, const LinkageSource& source);

LRESULT gui_linkage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
struct SheetDef;
const SheetDef& gui_linkage_sheet(void);
void gui_linkage_load(void);
void gui_linkage_fill(HWND page, int output);
void gui_linkage_save(void);
