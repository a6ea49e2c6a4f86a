// The patrols of the PTZ cameras: one table per camera 1..16, made at
// start-up and freed when the main window closes.
#pragma once

#include <cstdint>

enum {
    PATROL_CAMERAS = 16,
    PATROL_COUNT = 32,
    PATROL_KEY_POINTS = 256,
};

// One key point; point k of patrol p (1..32) is entry (p - 1) * 256 + k.
struct PatrolKeyPoint {
    uint8_t unused[2];
    uint8_t preset;
    uint8_t speed;
    uint8_t duration;  // time at the preset
    uint8_t in_use;    // 1 once stored
};
static_assert(sizeof(PatrolKeyPoint) == 6, "a key point is 6 bytes");

struct PatrolTable {
    PatrolKeyPoint point[PATROL_COUNT * PATROL_KEY_POINTS];
};
static_assert(sizeof(PatrolTable) == 32 * 1536, "a patrol table is 32 x 1,536 bytes");

// Camera c (1..16) at entry c - 1; null before start-up or when it could
// not be made.
extern PatrolTable* g_patrol_tables[PATROL_CAMERAS];

// Makes the 16 zeroed tables (an entry that already exists is kept).
void gui_patrol_tables_alloc(void);
// Frees every table and leaves the entries null.
void gui_patrol_tables_free(void);
