// The option tables the RAID pages share.
#include "app/storage/raid_tables.h"

// Pairs the state codes and the level codes with their captions; codes are matched by value, since
// 255 stands between 8 and 9 and position means nothing.
const OptionRow g_raid_state_table[RAID_STATE_ROWS] = {
    {"raid_status_normal", 0},   {"raid_status_degrade", 1}, {"raid_status_deleted", 2},
    {"raid_status_missing", 3},  {"raid_status_offline", 4}, {"raid_status_optimal", 5},
    {"raid_status_foreign", 6},  {"raid_status_abnormal", 7}, {"raid_status_smarterr", 8},
    {"raid_status_none", 255},   {"raid_status_idle", 9},    {"raid_status_novd", 10},
};

// Codes have gaps too: RAID 5 is 5, but RAID 10 is 16.
const OptionRow g_raid_level_table[RAID_LEVEL_ROWS] = {
    {"RAID 0", 0},  {"RAID 1", 1},   {"RAID 5", 5},   {"RAID 6", 6},  {"JBOD", 15},
    {"RAID 10", 16}, {"RAID 1E", 17}, {"RAID 50", 80}, {"RAID 60", 96},
};
