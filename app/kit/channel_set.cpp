// Channel-set operations. The error lines carry fixed line numbers that
// field logs have always shown, whatever line of this file prints them.
#include "app/kit/channel_set.h"

#include <cstdio>
#include <cstring>

namespace {

// Eight words of 32 bits hold indexes 0 to 255. The count must match the word array of ChannelSet,
// since the index test and the loop in big_bit_or rely on it.
constexpr uint32_t kWords = 8;

// Index 255 gives word 7 and passes; 256 gives word 8 and is refused. A negative number passed in
// wraps to a huge unsigned one and is refused too.
bool BadIndex(const ChannelSet* set, uint32_t idx) { return !set || (idx >> 5) >= kWords; }

// Index 37 is bit 5 of word 1, so the mask is 32.
uint32_t Mask(uint32_t idx) { return 1u << (idx & 31u); }

void IndexError(const char* name, int line, const ChannelSet* set, uint32_t idx) {
    // The index is printed as signed, so a wrapped -1 shows as -1.
    std::printf("%s p[%p], idx[%d] error!func[%s],line[%d]\n", name, static_cast<const void*>(set),
                static_cast<int>(idx), name, line);
}

}  // namespace

void big_bit_zero(ChannelSet* set) {
    if (!set) {
        std::printf("big_bit_zero p is NULL!func[%s],line[%d]\n", "big_bit_zero", 23);
        return;
    }
    std::memset(set->word, 0, sizeof set->word);
}

// Sets all 256 bits, not just those of the 16 channels the lists show.
ChannelSet* big_bit_izero(ChannelSet* set) {
    if (!set) {
        std::printf("big_bit_izero p is NULL!func[%s],line[%d]\n", "big_bit_izero", 42);
        return set;
    }
    std::memset(set->word, 0xff, sizeof set->word);
    return set;
}

void big_bit_set(ChannelSet* set, uint32_t idx) {
    // Refuses a bad index silently, unlike the clearing and reading calls below.
    if (BadIndex(set, idx)) return;
    set->word[idx >> 5] |= Mask(idx);
}

void big_bit_umask(ChannelSet* set, uint32_t idx) {
    if (BadIndex(set, idx)) {
        IndexError("big_bit_umask", 82, set, idx);
        return;
    }
    set->word[idx >> 5] &= ~Mask(idx);
}

uint32_t big_bit_get(const ChannelSet* set, uint32_t idx) {
    if (BadIndex(set, idx)) {
        IndexError("big_bit_get", 102, set, idx);
        return 0;
    }
    // Returns the bit in its place, not 1: index 37 gives 32 when set. big_bit_check gives a plain
    // 0 or 1.
    return set->word[idx >> 5] & Mask(idx);
}

int big_bit_check(const ChannelSet* set, uint32_t idx) {
    if (BadIndex(set, idx)) {
        IndexError("big_bit_check", 122, set, idx);
        return 0;
    }
    return (set->word[idx >> 5] & Mask(idx)) ? 1 : 0;
}

ChannelSet* big_bit_or(ChannelSet* result, const ChannelSet* first, const ChannelSet* second) {
    // result is emptied before the operands are read, so it must not be the same set as either of
    // them. With a null operand it stays empty.
    if (result) std::memset(result->word, 0, sizeof result->word);
    if (!result || !first || !second) {
        std::printf("big_bit_or arg1[%p], arg2[%p] error!func[%s],line[%d]\n",
                    static_cast<const void*>(first), static_cast<const void*>(second), "big_bit_or",
                    221);
        return result;
    }
    for (uint32_t i = 0; i < kWords; i++) result->word[i] = first->word[i] | second->word[i];
    return result;
}

int big_bit_cmp(const ChannelSet* first, const ChannelSet* second) {
    if (!first || !second) {
        std::printf("big_bit_cmp arg1[%p], arg2[%p] error!func[%s],line[%d]\n",
                    static_cast<const void*>(first), static_cast<const void*>(second), "big_bit_cmp",
                    246);
        return -1;
    }
    // The bytes are compared as they lie in memory, so the sign gives no order by channel number.
    // A null argument also returns -1, the same as "less".
    const int diff = std::memcmp(first->word, second->word, sizeof first->word);
    return diff < 0 ? -1 : diff > 0 ? 1 : 0;
}

int big_bit_empty(const ChannelSet* set) {
    if (!set) {
        std::printf("big_bit_empty p[%p] error!func[%s],line[%d]\n", static_cast<const void*>(set),
                    "big_bit_empty", 269);
        // Null gives the same answer as a set that holds something.
        return 0;
    }
    for (uint32_t w : set->word)
        if (w) return 0;
    return 1;
}
