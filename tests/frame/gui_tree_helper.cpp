// The window tests' configuration tree, for the frame tests that need a
// running GUI.
#include "window/gui_fixture_helper.cpp"  // NOLINT(bugprone-suspicious-include)
