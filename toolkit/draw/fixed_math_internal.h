// Tables shared by the fixed-point functions and their generated source.
#pragma once

#include <cstdint>

// floor(4096 * sqrt(i + 1/32)).
extern const uint16_t g_FixSqrtTable[256];
