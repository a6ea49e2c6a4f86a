// The record of resource look-ups that missed: each (section, key) once,
// bounded, under a lock of its own since sheets of any thread look up.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "resource.h"
#include "toolkit/window/resource_internal.h"

namespace {

struct MissRecord {
    std::mutex lock;
    std::vector<ResMiss> kept;
    // Counts look-ups turned away by a full list, not distinct keys: the same absent key adds one
    // each time it misses.
    int dropped = 0;
};

MissRecord& Misses()
{
    static MissRecord* record = new MissRecord;  // lives through the exit handlers
    return *record;
}

}  // namespace

void ResRecordMiss(const char* section, const char* key, int kind)
{
    if (!section || !key)
        return;
    ResMiss miss{};
    // Names too long for the field are cut here, and the duplicate test below compares the cut
    // copies; against the raw names a long one would never match and would be added again on each
    // miss.
    std::snprintf(miss.section, sizeof miss.section, "%s", section);
    std::snprintf(miss.key, sizeof miss.key, "%s", key);
    miss.kind = kind;
    MissRecord& record = Misses();
    std::lock_guard<std::mutex> hold(record.lock);
    for (const ResMiss& m : record.kept) {
        if (m.kind == kind && std::strcmp(m.section, miss.section) == 0 && std::strcmp(m.key, miss.key) == 0)
            return;
    }
    // Tested after the duplicate search, so a miss already kept never counts as dropped.
    if (record.kept.size() >= RES_MISS_MAX) {
        ++record.dropped;
        return;
    }
    record.kept.push_back(miss);
}

// Returns the number kept, not the number copied: with 10 kept and max 4 it fills 4 entries and
// returns 10. A null list just asks for the count.
int GetResourceMisses(ResMiss* list, int max)
{
    MissRecord& record = Misses();
    std::lock_guard<std::mutex> hold(record.lock);
    const int kept = static_cast<int>(record.kept.size());
    if (list) {
        for (int i = 0; i < kept && i < max; ++i)
            list[i] = record.kept[i];
    }
    return kept;
}

int GetResourceMissesDropped(void)
{
    MissRecord& record = Misses();
    std::lock_guard<std::mutex> hold(record.lock);
    return record.dropped;
}

void ClearResourceMisses(void)
{
    MissRecord& record = Misses();
    std::lock_guard<std::mutex> hold(record.lock);
    record.kept.clear();
    record.dropped = 0;
}
