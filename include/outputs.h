// Output indexes: the GUI draws on g_CurOutput; g_MainOutput (2) is the
// 1920x1080 output, g_AuxOutput (1) the standard-definition one.
#pragma once

#include <atomic>

#include "mg_types.h"

// Changed while the refresh, timer and drawing threads read them.
extern std::atomic<int> g_CurOutput;
extern std::atomic<int> g_MainOutput;
extern std::atomic<int> g_AuxOutput;

// 1 unless the index is 2, 3 or 4: the auxiliary output 1 and any index
// outside 1..4 count as standard-definition.
int IsCvbsOutput(int output);
