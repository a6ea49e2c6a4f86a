// The lists' one redraw switch: a fill that stops redrawing and never starts
// it again leaves every list of the program with rows whose highlight
// changes are not drawn. A test of a fill checks another list afterwards.
#pragma once

#include <gtest/gtest.h>

#include "mg_types.h"

// Makes a list view of two rows under parent, paints it, highlights its
// second row and answers whether that change waits to be drawn; the list
// is destroyed again.
::testing::AssertionResult OtherListRedrawsHighlight(HWND parent);
