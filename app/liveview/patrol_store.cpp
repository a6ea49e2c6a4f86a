// The patrol store of the PTZ cameras.
#include "app/liveview/patrol_store.h"

#include <cstdlib>

PatrolTable* g_patrol_tables[PATROL_CAMERAS];

void gui_patrol_tables_alloc(void) {
    for (PatrolTable*& table : g_patrol_tables) {
        // calloc: the patrol dialogs read a never-stored key point as zeros.
        if (!table) table = static_cast<PatrolTable*>(std::calloc(1, sizeof(PatrolTable)));
    }
}

void gui_patrol_tables_free(void) {
    for (PatrolTable*& table : g_patrol_tables) {
        std::free(table);
        table = nullptr;
    }
}
