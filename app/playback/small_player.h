// The small player: one short piece of recording in a small movable window.
#pragma once

#include <cstdint>

#include "mg_types.h"

// Runs the player as a modal dialog over owner for source kind (0 file
// result, 2 object picture, 3 log result, 5 playback page); word is kept and
// not used, item is the current result item. Returns the dialog result, 0.
int gui_play_small_open(HWND owner, int kind, intptr_t word, int item);
