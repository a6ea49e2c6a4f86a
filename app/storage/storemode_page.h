// The storage mode page: page 6 of the storage management page. Chooses the
// storage mode (quota, disk group or planning; frame extraction is shown
// only when it is the stored mode) and edits the settings of that mode: each
// camera's record and picture quotas, the cameras of each disk group, the
// split between normal and event recording, the shares of normal recording,
// extracted frames and pictures. A change of mode asks for a reboot and
// starts it.
#pragma once

#include <cstdint>

#include "backend/records_storage.h"
#include "mg_types.h"

enum {
    STOREMODE_APPLY = 4098,
    STOREMODE_COPY = 4100,
    STOREMODE_TITLE = 19792,
    STOREMODE_CAMERA = 19793,
    STOREMODE_REC_USED = 19794,
    STOREMODE_PIC_USED = 19795,
    STOREMODE_TOTAL = 19796,
    STOREMODE_REC_QUOTA = 19798,
    STOREMODE_PIC_QUOTA = 19799,
    STOREMODE_QUOTA_WARN = 19802,
    STOREMODE_QUOTA_BUTTON = 19803,
    STOREMODE_GROUP_BUTTON = 19804,
    STOREMODE_PLAN_BUTTON = 19805,
    STOREMODE_GROUP = 19824,
    STOREMODE_GROUP_WARN = 19825,
    STOREMODE_FRAME_SHARES = 20128,   // the share bar (frame extraction)
    STOREMODE_LEGEND_RECORD = 20129,
    STOREMODE_LEGEND_FRAMES = 20130,
    STOREMODE_LEGEND_PICTURES = 20131,
    STOREMODE_ESTIMATE = 20133,
    STOREMODE_RATE = 20134,
    STOREMODE_DAYS_NOW = 20135,
    STOREMODE_DAYS_ADDED = 20136,
    STOREMODE_QUOTA_TITLE = 20059,
    STOREMODE_GROUP_TITLE = 20060,
    STOREMODE_PLAN_TITLE = 20061,
    STOREMODE_PLAN_CAPTION = 20224,
    STOREMODE_PLAN_TIPS = 20225,
    STOREMODE_PLAN_NORMAL_DAYS = 20226,
    STOREMODE_PLAN_EVENT_DAYS = 20227,
    STOREMODE_PLAN_NORMAL = 20228,
    STOREMODE_PLAN_EVENT = 20229,
    STOREMODE_PLAN_COLON = 20230,
    STOREMODE_PLAN_TIP = 20231,
    STOREMODE_PLAN_TRACK = 20232,
    STOREMODE_PLAN_WARNING = 20233,
    STOREMODE_CAMERAS = 16,
    STOREMODE_GROUPS = 16,
};

// Storage modes.
enum { STORAGE_MODE_QUOTA = 0, STORAGE_MODE_GROUP = 1, STORAGE_MODE_FRAMES = 2, STORAGE_MODE_PLAN = 3 };

// The mode the page shows (follows the mode buttons).
extern int g_diskadv_mode;
// The settings read at the last show, with the planning split edited (the
// quotas and the groups are edited in the tables below); shown camera and group.
extern StorageModeCfg g_storemode_cfg;
// The quotas being edited, per camera, and which of them changed since the show.
struct QuotaTable {
    uint64_t record_mb[STOREMODE_CAMERAS];
    uint64_t picture_mb[STOREMODE_CAMERAS];
    uint32_t changed[STOREMODE_CAMERAS];
};
extern QuotaTable g_quota_table;
// The cameras of each disk group being edited, and which groups differ from the stored ones.
struct GroupSets {
    ChannelSet sets[STOREMODE_GROUPS];
    uint32_t changed[STOREMODE_GROUPS];
};
extern GroupSets g_group_sets;
extern int g_quota_camera;
extern int g_group_current;

// The quota rule (all GB): total, record and picture quota; 0 accepted,
// else -1 .. -4 (see the page's error table). Without picture quotas only
// the record quota counts.
int gui_quota_check(uint64_t total, uint64_t record, uint64_t picture, bool pictures);

struct SheetDef;
extern const SheetDef g_storemode_sheet;
LRESULT gui_sheet_disk_advance_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
