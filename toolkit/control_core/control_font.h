// The control font chosen by extended style, for controls that need it
// without a DC.
#pragma once

#include "font.h"
#include "window.h"

// Gives the control the system font its extended style asks for, as
// SelectCtrlFontByStyle does, without selecting it anywhere: the font, or
// null when hwnd is no control.
LogFont* ChooseCtrlFontByStyle(HWND hwnd);
