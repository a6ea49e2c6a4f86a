// Whether the lists a window shows use the room they have, read from the
// window tree (the gallery's pictures, support/drawn_look.h):
//
// - a grid of tiles (button containers of one size side by side in a
//   scrolled window or a container) that takes more than one row lays as
//   many tiles in each row as the view's width takes, its tiles' width and
//   the gap between them apart: a row of one tile where two fit leaves half
//   the view empty and makes the user scroll twice as far;
// - a list view or a list box whose rows run past its view does not leave
//   room for two rows or more of them empty on its page under it (down to
//   the page's next row of controls or its margin): the rows scroll in a
//   box smaller than the room it was given.
//
// Lists inside a scrolled window are that window's to show; controls for
// which skip answers true are passed over. Each fault names the list and
// the measured figures.
#pragma once

#include <gtest/gtest.h>

#include "support/drawn_look.h"

::testing::AssertionResult ListsFillTheirRoom(HWND top, const SkipControl& skip = nullptr);

// Every list view, list box and tree the window shows whose rows run past
// its view has its vertical scroll bar shown and enabled: a row it cannot
// show is still reached by scrolling. Each fault names the list and its
// rows.
::testing::AssertionResult ListsReachTheirRows(HWND top, const SkipControl& skip = nullptr);
