// The option tables the RAID pages share: an array's (or disk's) state, and
// the RAID levels.
#pragma once

#include "app/kit/value_formats.h"

enum { RAID_STATE_ROWS = 12, RAID_LEVEL_ROWS = 9 };
// Captions in section "raidset".
extern const OptionRow g_raid_state_table[RAID_STATE_ROWS];
// Shown by the key's own text.
extern const OptionRow g_raid_level_table[RAID_LEVEL_ROWS];
