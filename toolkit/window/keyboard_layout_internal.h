// The tables of the built-in keyboard layouts, shared by the translation
// code and the generated table sources.
#pragma once

#include <cstdint>

#include "keyboard_layout.h"

enum { DEFAULT_ACCENT_COUNT = 68 };

// The "default" layout: the US PC keyboard of the Linux console's default
// keymap (keyboard_layout_default.cpp, generated).
extern const uint16_t* const g_DefaultKeymaps[KEYMAP_COMBINATIONS];
extern const KeyboardAccent g_DefaultAccents[DEFAULT_ACCENT_COUNT];
extern const char* const g_DefaultFuncStrings[KEYMAP_FUNCS];
