// A layout key as code names it: its window section, its name and where the
// layout source says the control stands. tools/gen_layout.py writes every
// section's keys as constants of this type (app/<folder>/layout_keys.h), so
// a mistyped key does not build:
//
//   #include "app/playback/layout_keys.h"
//   using K = layout::playback_custom;
//   ... K::custom_ok ...        // {"playback_custom", "custom_ok", PLACE_BUTTON_ROW}
#pragma once

#include <cstdint>

// Where a control of a key stands (the "!" flags of the layout source).
enum SheetPlace : uint8_t {
    PLACE_KEY,          // the key's rectangle
    PLACE_BUTTON_ROW,   // "!button_row": the key's x, w, h; y = the client height less
                        // "btn_offset_height" of "commons" (the dialog's button row)
    PLACE_FROM_BOTTOM,  // "!from_bottom": the key's x, w, h; y = the client height less the key's y
    PLACE_FACE_SIZE,    // "!face_size": the key's x, y; the size of the control's first picture
    PLACE_FACE_HEIGHT,  // the key's x, y, w; the height of the control's first picture (a row's place only)
};

// Where a sheet stands.
enum SheetPlacement : uint8_t {
    SHEET_FULL_SCREEN,    // 0, 0 and the current output's size
    SHEET_AT_LAYOUT,      // the key's rectangle
    SHEET_CENTRED,        // the key's size centred on 1920 x 1080 (704 x 480 on CVBS)
    SHEET_BESIDE_ANCHOR,  // the key's size, its bottom-left corner at the anchor's top-right, kept on the screen
    SHEET_CENTRED_ON_OUTPUT,  // the key's size centred on the current output's screen extent
    SHEET_AT_POINT,       // the key's size at the point given to the opener, kept on the screen
};

struct SheetKey {
    const char* section;
    const char* name;
    SheetPlace place;
};

// A bitmap of a window section ("bmp" lines of the layout source).
struct SheetPicture {
    const char* section;
    const char* name;
};

// The house rule for a field's caption: the static that names a field has
// the field's id + 256 (gui_split_row and gui_field_row make it so; a
// sheet's header names it for tests and steps with gui_caption_id).
enum : int { SHEET_CAPTION_ID = 256 };
constexpr int gui_caption_id(int id) { return id + SHEET_CAPTION_ID; }
