// The PNG reader of the graphics tests, built into this binary too.
#include "graphics/png_read_helper.cpp"
