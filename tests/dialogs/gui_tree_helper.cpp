// The window tests' configuration tree, for the drawing tests that need a
// running GUI (device contexts of real windows).
#include "window/gui_fixture_helper.cpp"  // NOLINT(bugprone-suspicious-include)
