// The local and remote rights of a user as bits of one word; the user
// record carries it unchanged.
#pragma once

#include <cstdint>

typedef uint32_t UserRightBits;
