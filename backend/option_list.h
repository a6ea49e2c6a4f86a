// The option-list entry shared by every list the back end fills: a value
// (-1: no entry) and a NUL-terminated text.
#pragma once

#include <cstdint>

struct OptionListEntry {
    int32_t value;
    char text[32];
};
static_assert(sizeof(OptionListEntry) == 36, "an option entry is 36 bytes");

enum { OPTION_LIST_ENTRIES = 32 };

// The resolution, baud-rate and transport lists: 32 entries each.
struct ResolutionList {
    OptionListEntry entry[OPTION_LIST_ENTRIES];
};
static_assert(sizeof(ResolutionList) == 1152, "a resolution list is 1,152 bytes");
