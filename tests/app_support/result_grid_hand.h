// A hand on a result grid's pinned group header, shared by the record-file,
// face, plate and playback search result pages: the wheel moves the grid,
// a click on the pinned fold button folds the pinned group and a second
// click unfolds it. Each step is checked on the tiles, the scroll bar and
// what the screen shows of the grid.
#pragma once

#include "mg_types.h"

struct ResultGridHandIds {
    int grid;      // the scroll window, on the page
    int pin_fold;  // the pinned header's fold button, on the page
    int item;      // the first item tile, in the grid
};

// Plays the hand on a shown result page whose first group holds more items
// than a row, its header pinned above the grid at the top.
void ExpectPinnedFoldByHand(HWND page, const ResultGridHandIds& ids);
