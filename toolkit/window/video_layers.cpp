// Live-video layers per output.
//
// Least form until video layers are built: no window ever holds a layer.
#include "toolkit/window/startup_steps.h"

void ClearVideoLayerSets(void) {}

void ReleaseMainWindowVideoLayer(HWND hwnd) {}

void ReleaseControlVideoLayer(HWND hwnd) {}
