// Icons: small pictures loaded from icon files, drawn on captions and in
// message boxes. To be grown by the icon functions (creation, drawing,
// sizes); so far only the calls that the system icons use are declared.
#pragma once

#include "mg_types.h"

// Image index of the icon file (cut to the file's range) in the DC's pixel
// format (0: the screen DC); 0 when the file is missing or not an icon file.
HICON LoadIconFromFile(HDC hdc, const char* file_name, int index);
// Frees the icon: 1, or 0 for a null icon.
BOOL mg_DestroyIcon(HICON icon);
