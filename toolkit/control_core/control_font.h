// A control's font without a DC: the one a DC of the window would take, and
// the one its extended style asks for.
#pragma once

#include "font.h"
#include "window.h"

// The window's font, or the system font a DC takes when it has none.
LogFont* WindowFontOrSystem(HWND hwnd);

// Gives the control the system font its extended style asks for, as
// SelectCtrlFontByStyle does, without selecting it anywhere: the font, or
// null when hwnd is no control.
LogFont* ChooseCtrlFontByStyle(HWND hwnd);
