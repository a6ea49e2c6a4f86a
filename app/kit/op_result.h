// The result word of the last long back-end operation, which the storage
// sheets store and read.
#pragma once

#include <cstdint>

// -1: failed or not run.
extern int32_t g_op_result;
