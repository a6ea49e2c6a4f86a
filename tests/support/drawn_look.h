// Checks of what a window actually drew, read from the screen's pixels and
// the window tree, for the gallery's pictures:
//
// - TextBoxesApart: no two visible sibling controls that show a text have
//   text boxes (the room each gives its text) that overlap.
// - TextContrastDrawn: every visible control that shows a text
//   draws it at 4.5:1 or more, the WCAG ratio, against what it is drawn on.
//   Where the text is drawn is found by drawing the control again without
//   its text: the text's colour is what most of the pixels that change take,
//   the background what they show without it (so a face, frame or picture
//   of the control is not taken for its text). Disabled controls are held
//   to kDisabledMinimum only: their text is dimmed on purpose but must
//   still read. Controls another main window (a dialog, a pop-up) lies
//   over, and those of which less than a line of text shows inside their
//   ancestors (a row scrolled out of its view), are let be: their text is
//   not where they stand. Whether a text fits its
//   control is the caption check's to say.
//   Controls whose text is not their caption (edits' content) are measured
//   run by run: the toolkit tells of every run of text it draws
//   (SetTextDrawnHook), and each run's text is the pixels that run turned.
//   Every other run of text the window draws (calendars, time bars, tab
//   heads, a parent's own labels) is measured the same way over the whole
//   window drawn again, where its window is enabled.
//   A disabled window's runs are held to kDisabledMinimum, as its controls.
// - LabelsClearOfControls: no run of a label's text (a static's, a button's
//   caption, a text a window draws over its own children) runs into another
//   control: measured on the runs as drawn, where they show.
// - ListsShowTwoRows: every visible list (a list view, a list box) has
//   room for two whole rows under its head where it shows: a list cut to
//   its head, or to one row and a sliver, reads as a field, not a list to
//   scroll. A list view's check-all column is wide enough for its box: a box
//   cut to a sliver is not seen as one; so is the column of its rows' check
//   boxes, which the next cell cuts open at their right side.
// - TextsKeepToTheirRoom: no run of text is drawn past the room its call
//   gave it (a cell, a line's box) or its window's client area, cut there
//   without "..." (an edit's scrolled text aside), and no two runs of one
//   window lie over each other (a time scale's labels, a cell's text over
//   the next cell's): measured on the runs as drawn, where they show.
// - ChoicesShowTheChosen: a property sheet's shown tab wears another face
//   than its other tabs, and in a row of choices (three or more captioned
//   buttons of one height each against the next: tab heads, a chart's periods)
//   not every head wears the same face: one shows as chosen.
// - StatesDiffer: two pictures of one control in opposite states differ.
//
// Each names what fails, with the measured figures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "mg_types.h"
#include "support/gallery_picture.h"

// The WCAG contrast ratio of two 0xRRGGBB colours (1 to 21).
double ContrastRatio(uint32_t a, uint32_t b);

// The text box of a control in screen coordinates: the room its class gives
// its text (buttons less their glyph cell, framed statics less their
// frame); false when the control shows no text of its own.
bool ControlTextBox(HWND control, Rect* box);

// Controls for which skip answers true are passed over.
using SkipControl = std::function<bool(HWND)>;
::testing::AssertionResult TextBoxesApart(HWND top, const SkipControl& skip = nullptr);
// What a disabled control's text needs against what it is drawn on: the
// WCAG figure for large text and for the parts of a control.
constexpr double kDisabledMinimum = 3.0;
// Text colours fixed for their control (their own value holds) are not
// measured where the ground under them is fixed as well; on a ground of our
// own they must read.
::testing::AssertionResult TextContrastDrawn(HWND top, double minimum = 4.5, const SkipControl& skip = nullptr);
::testing::AssertionResult LabelsClearOfControls(HWND top, const SkipControl& skip = nullptr);
::testing::AssertionResult ListsShowTwoRows(HWND top, const SkipControl& skip = nullptr);
::testing::AssertionResult TextsKeepToTheirRoom(HWND top, const SkipControl& skip = nullptr);
::testing::AssertionResult ChoicesShowTheChosen(HWND top, const SkipControl& skip = nullptr);
::testing::AssertionResult StatesDiffer(const GalleryPicture& a, const GalleryPicture& b, const std::string& what);
