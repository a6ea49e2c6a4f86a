// The walk of the real program by a user's hand: every control class of
// the pages used through the program's event path, with the hand of
// app_support/hand_walk.h (its scripts, its readings of every class, its
// cases and its runner, which plays each case at 1920x1080 and at
// 720x576), and the roads to the menu pages.
//
//   class FieldsWalk : public WalkTest {};
//   TEST_F(FieldsWalk, Sliders) {
//       Play({{"slider", "System > Display", "Enter, Right twice, Esc", kDisplay,
//              [](HWND page) { return Steps{...}; }}});
//   }
#pragma once

#include <functional>
#include <string>

#include "app/kit/sheet_key.h"
#include "app_support/hand_walk.h"
#include "mg_types.h"
#include "rect.h"

namespace walk {

using namespace hand;

// ---- roads besides ----------------------------------------------------------------

// A top bar page's menu item chosen in its tree, by the item's caption:
// the page the item shows.
std::function<HWND()> MenuPage(int slot, SheetKey item);

// ---- the runner ---------------------------------------------------------------

using WalkTest = HandWalkTest;

}  // namespace walk
