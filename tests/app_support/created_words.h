// The style words each control was created with, as its creator passed
// them: the control classes add bits of their own as they are made (a
// label's ellipsis, a button's caption layout), and a sheet shows, hides and
// disables its controls as it runs, so the window's words later are not
// what the sheet asked for. The application's test binaries link the
// creation call through a recorder (-Wl,--wrap, see CMakeLists.txt).
#pragma once

#include <string>

#include "mg_types.h"

// False when no creation of hwnd was recorded.
bool CreatedWords(HWND hwnd, DWORD* style, DWORD* exStyle);
// The layout key hwnd was made at: the last key looked up (GetCtrlResInfo,
// also wrapped) between the control made before it and its creation; false
// when none was.
bool CreatedFromKey(HWND hwnd, std::string* section, std::string* key);
// Forgets the last key looked up: a look-up that made nothing (a check's)
// is not the next control's.
void ForgetLayoutLookup();
