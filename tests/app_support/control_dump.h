// What tools/check_controls.py compares with the printed control tables:
// every control under a walked sheet as the walk made it, one file a view in
// the build's control_dump/.
//
// A line per control: depth, id, class, the style and extended style words
// it was created with (created_words.h), the layout section and key of the
// table row that made it (a control no row names: the key looked up for it,
// marked "~"; else its sheet's section and no key), its text, the
// sections of the nearest sheet (its own and its rows'), and the colours it
// draws with: text (element fc_control_normal), hilite, disabled and
// selected text, its background and its background element
// (bkc_control_normal), each as #rrggbb.
#pragma once

#include <string>

#include "mg_types.h"

// The view a walk row ends on: picture names the file.
void DumpControls(const std::string& picture, HWND sheet);

// The layout key of the table row of the nearest kit sheet that made the
// control, as "section/key", or "" when no row names it.
std::string ControlRowKey(HWND control);

// The views a row passes on its way: a step of the row's walk that changes
// what the sheet shows (another page, mode, tab or an opened dialog) dumps
// that view as "<picture>+<step>" while the row's walk runs; outside a walk,
// nothing. The walk names the row's picture before its steps.
void DumpViewStep(HWND sheet, const char* step);
void BeginViewSteps(const std::string& picture);
void EndViewSteps();
