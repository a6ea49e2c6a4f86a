// The application's running GUI for tests moved to tests/app_support, where
// every area of the application finds it.
#pragma once

#include "app_support/frame_gui_support.h"
