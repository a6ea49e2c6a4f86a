// The window tests' GUI fixture, built into this binary too.
#include "../window/gui_fixture_helper.cpp"
