// Input events to messages for the desktop.
//
// Least form until the conversion is built: every low-level event that
// "EventLoop" collects ends here, and nothing is posted yet.
#include "input_event.h"

void HandleLowLevelEvent(const LowLevelEvent* event) { (void)event; }
