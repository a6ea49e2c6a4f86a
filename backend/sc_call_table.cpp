// The switch in front of the back-end calls.
#include "backend/sc_call_table.h"

#include <atomic>

namespace {
std::atomic<const ScCallTable*> g_call_table{nullptr};
}  // namespace

void ScSetCallTable(const ScCallTable* table) {
    g_call_table.store(table, std::memory_order_release);
}

const ScCallTable* ScCallTableInUse(void) {
    return g_call_table.load(std::memory_order_acquire);
}
