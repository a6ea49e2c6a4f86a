// The main windows a picture shows besides its sheet.
#pragma once

#include <vector>

#include "mg_types.h"

// Every visible main window that owner hosts, at any depth, other than
// sheet: the pop-ups, panels and dialogs that stand over the sheet's
// picture (the download panel the top bar drops over a page).
std::vector<HWND> WindowsShownOver(HWND owner, HWND sheet);
