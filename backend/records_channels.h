// A set of 256 camera channels: channel n (from 1) is bit (n-1) % 32 of
// word (n-1) / 32. The application and the back end exchange it by pointer.
#pragma once

#include <cstdint>

struct ChannelSet {
    uint32_t word[8];
};
static_assert(sizeof(ChannelSet) == 32, "a channel set is 32 bytes");
