// The output indexes and the output tests.
#include "outputs.h"

std::atomic<int> g_CurOutput{2};
std::atomic<int> g_MainOutput{2};
std::atomic<int> g_AuxOutput{1};

int IsCvbsOutput(int output) { return (output == 2 || output == 3 || output == 4) ? 0 : 1; }
