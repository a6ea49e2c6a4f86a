// What every sheet of the kit must hold at the screen whose sections are
// loaded, checked from its table: every key it names exists, every caption
// fits its control with that screen's fonts, every bound field goes from
// load to store unchanged, every control lies inside its page, and bad input in a typed field is refused with
// the field's hint, the focus back on it and nothing stored.
//
// The sheet walk surveys every kit sheet open at its picture
// (SurveyOpenSheets); a test of one sheet may call a check alone.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/sheet.h"

::testing::AssertionResult SheetKeysPresent(const SheetDef& def);
// Each made row's text against its control, with the font it paints in.
::testing::AssertionResult SheetCaptionsFit(const SheetDef& def, HWND sheet);
// Every shown control of the table inside the sheet's client area, and the
// sheet inside its parent (a page) or the screen: a control past its page's
// edge is cut there, or not seen at all. A page with Apply keeps its
// controls left of Apply's right edge: the page's margin.
::testing::AssertionResult SheetInsideItsPage(const SheetDef& def, HWND sheet);
// No stub: a window (a dialog, a pop-up) at least nearly the size its layout
// key gives it, with controls where its table has rows. A window that made
// nothing on this screen is a caption bar with nothing to use.
::testing::AssertionResult SheetNotAStub(const SheetDef& def, HWND sheet);
// A dialog's button band (the rows placed on its button row, under the rule
// "btn_bg_height" above the client's bottom) lies over no other control:
// every other shown control ends a row's gap above the rule.
::testing::AssertionResult SheetButtonBandClear(const SheetDef& def, HWND sheet);
// Values inside every range loaded into the controls and stored back.
::testing::AssertionResult SheetFieldsRoundTrip(const SheetDef& def, HWND sheet);
// Runs inside the sheet's loop (the hint is a modal box the check answers).
::testing::AssertionResult SheetRefusesBadInput(const SheetDef& def, HWND sheet);

// Every check on every sheet the kit has open; the sheets' defs. Captions
// are measured only with the fonts of the screen whose sections are loaded
// (fitCaptions false at the small screen's sections over the main output).
std::vector<const SheetDef*> SurveyOpenSheets(bool fitCaptions = true);

// What the checks have covered in this test program so far: forms with
// bound fields, fields round-tripped, fields whose control was not made
// (a row of another output), typed fields tried with bad input.
struct SurveyCount {
    int forms = 0, roundTrips = 0, absent = 0, refusals = 0;
};
SurveyCount SurveyCounted();

// Faults of look the checks found the day they learnt to see them, each to
// be mended and taken off the list (nothing may join it): whether the
// check ("stub", "band", "margin", "labels", "lists", "contrast") is let be
// for where (a sheet's key "section/name", or a picture's name) at the
// screen now current.
bool KnownLookFault(const std::string& where, const char* check);

// Whether the control belongs to a row of an open kit sheet whose section is
// still laid out for the small screen as the big screen's scaled down (at
// the 720x576 screen only): the survey's list of such sections.
bool NotYetLaidOutSmall(HWND control);
