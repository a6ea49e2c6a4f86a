// The patrol store of the PTZ cameras.
#include "app/liveview/patrol_store.h"

#include <sys/mman.h>

#include <cstddef>

PatrolTable* g_patrol_tables[PATROL_CAMERAS];

namespace {

// All sixteen tables (768 KB) in one anonymous mapping: its pages read as
// zeros (the patrol dialogs read a never-stored key point as zeros) and take
// memory only once a camera's patrols are written, which most devices never do.
void* g_patrol_block = nullptr;
constexpr size_t kBlockSize = sizeof(PatrolTable) * PATROL_CAMERAS;

}  // namespace

void gui_patrol_tables_alloc(void) {
    if (g_patrol_block) return;
    void* block = mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return;  // no store: the patrol dialogs keep nothing
    g_patrol_block = block;
    auto* tables = static_cast<PatrolTable*>(block);
    for (int i = 0; i < PATROL_CAMERAS; i++) g_patrol_tables[i] = &tables[i];
}

void gui_patrol_tables_free(void) {
    for (PatrolTable*& table : g_patrol_tables) table = nullptr;
    if (g_patrol_block) munmap(g_patrol_block, kBlockSize);
    g_patrol_block = nullptr;
}
