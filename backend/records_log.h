// The log search condition of the log pages. The back end reads the
// condition part and writes the result words through the pointer the
// condition carries.
#pragma once

#include <cstddef>
#include <cstdint>

// The three result words of a search; the third is the number of entries.
struct LogSearchResult {
    int32_t word[3];
};

enum { LOG_SEARCH_COND_READ = 4096 };

struct LogSearchCond {
    uint8_t cond[4120];        // major type, chosen minor types, time range ...
    LogSearchResult* result;   // at byte 4,120; pointer-sized
};
static_assert(offsetof(LogSearchCond, result) == 4120, "result pointer at 4,120");
static_assert(sizeof(LogSearchCond) == 4120 + sizeof(void*), "nothing after the pointer");
