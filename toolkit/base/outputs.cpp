// Output tests. The output indexes themselves live with the GUI start-up.
#include "outputs.h"

int IsCvbsOutput(int output) { return (output == 2 || output == 3 || output == 4) ? 0 : 1; }
