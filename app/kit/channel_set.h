// The operations on a set of 256 camera channels (backend/records_channels.h).
// The operations take the 0-based bit index (channel - 1); a null set or an
// index of 256 or more prints one line naming the operation and does
// nothing else (big_bit_set skips a bad index silently).
#pragma once

#include <cstdint>

#include "backend/records_channels.h"

// Clears all 256 bits.
void big_bit_zero(ChannelSet* set);
// Sets all 256 bits; returns set.
ChannelSet* big_bit_izero(ChannelSet* set);
void big_bit_set(ChannelSet* set, uint32_t idx);
void big_bit_umask(ChannelSet* set, uint32_t idx);
// The bit's word ANDed with its mask: non-zero (bit 31 gives 0x80000000)
// when set, 0 when clear or on error.
uint32_t big_bit_get(const ChannelSet* set, uint32_t idx);
// Exactly 1 when the bit is set, else 0.
int big_bit_check(const ChannelSet* set, uint32_t idx);
// result = first | second; result is cleared first and stays empty when an
// argument is null. Returns result.
ChannelSet* big_bit_or(ChannelSet* result, const ChannelSet* first, const ChannelSet* second);
// -1, 0 or 1 by the first differing byte (unsigned) from the lowest
// address; -1 on a null argument.
int big_bit_cmp(const ChannelSet* first, const ChannelSet* second);
// 1 when all words are 0; 0 when not, or for a null set.
int big_bit_empty(const ChannelSet* set);
