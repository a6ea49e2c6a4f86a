// The PTZ window's preset strip: the page of its sheet 4098, a scrolling
// row of preset tiles with a picture and a caption each; a click on a tile
// calls the preset.
#pragma once

#include <cstdint>

#include "app/kit/picture_receiver.h"
#include "bitmap.h"
#include "mg_types.h"

enum {
    PTZPRESET_PREV = 4097,
    PTZPRESET_NEXT = 4098,
    PTZPRESET_SCROLL = 4099,
    PTZPRESET_TILE = 22272,  // + tile 0..PTZ_PRESET_TILES - 1
    PTZ_PRESET_TILES = 20,
    PTZ_PRESET_NAME_SIZE = 64,
};

// One cached preset picture, with its own pixels.
struct PresetSlot {
    int32_t in_use;
    int32_t number;
    Bitmap picture;
};

struct PresetListModel {
    HWND page;              // the preset page, set when it is shown
    int32_t total;          // presets of the camera; -1 unknown
    int32_t total_width;    // total x (gap + picture width)
    int32_t row_count;      // tiles: min(3 x columns, 20)
    int32_t column_pitch;   // scroll area width / columns
    int32_t min_view_width; // the scroll window's smallest visible width
    int32_t rows[PTZ_PRESET_TILES];  // the preset number of each tile
    PresetSlot slots[PTZ_PRESET_TILES];
};

// Its page, row count and slots are shared with the picture receiver's
// thread: they change under the strip's lock.
extern PresetListModel g_preset_list;

LRESULT gui_ptz_preset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The picture receiver of the strip: the item's number is the preset's.
// May run on the back end's thread.
void gui_ptz_preset_picture_recv(PicRecvItem* item);
// The preset call (also the point set's): 0 when the camera went there.
int gui_ptz_preset_call(int number);
// Frees the cached pictures and forgets the page (the PTZ window's end).
void gui_ptz_preset_cache_free(void);
// Pictures from now on are announced to no page (the PTZ window's close).
void gui_ptz_preset_forget_page(void);
