// The survey of one look across the sheets' pictures, and the grid it holds.
//
// For each picture the sheet walk draws it measures what makes the product
// look like one: where each settings page's Apply stands, where its first
// field starts, whether a dialog has its caption's close box, how many
// primary buttons the picture shows and which colours it draws that the
// palette does not name. With NVR_LOOK_SURVEY=FILE set each fact is added to
// FILE as a line (picture, fact, sheet, value; tools/look_survey.py makes
// the table of them), and the grid's rules are checked (LooksOnTheGrid).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "mg_types.h"
#include "support/gallery_picture.h"

// The grid's rules on the picture of sheet (a window with every kit sheet it
// shows open): each settings page's Apply at the page's one place for it,
// its first field at the one left edge, every form's field column at one x
// (the rows whose titles start at one x start their fields at one x), a
// captioned dialog with its close box, at most one primary button. Facts go
// to NVR_LOOK_SURVEY when set.
::testing::AssertionResult LooksOnTheGrid(const std::string& picture, HWND sheet, const GalleryPicture& drawn);

// The colours of the drawn picture that the palette does not name (its
// roles, the configuration's element colours, the system colours and the
// pictures' colour lines), nor makes by blending two of them (text's edges,
// gradients), over a fair area: "RRGGBB:pixels" joined by blanks.
std::string OffPaletteColours(const GalleryPicture& drawn);
