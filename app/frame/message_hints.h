// Message boxes whose texts are captions of layout keys.
#pragma once

#include "mg_types.h"

// The key's caption in a box of the style (16 error, 34 question, 64
// information); the box's answer, or 0 and no box when the key is missing.
int gui_msgbox_key(HWND owner, const char* section, const char* key, DWORD style);
// The key's caption as a Yes/No question: 6 or 7; -1 and no box when the key
// is missing.
int gui_msgbox_ask_key(HWND owner, const char* section, const char* key);
