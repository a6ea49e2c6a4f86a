// The area editor: marks areas of a camera picture with the pointer, either
// a grid of cells switched on and off by dragging or up to four zones drawn,
// moved and resized on the live picture. The privacy, motion and tampering
// pages each keep one AreaEditorState; the editor converts between the
// camera's reference coordinates (which the channel record stores) and
// screen pixels of the page's picture rectangle. The zones' pointer side
// (handles, drag steps, release, zone buttons) is in zone_drag.cpp.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

enum {
    AREA_ZONES = 4,
    AREA_GRID_ROWS_MAX = 64,
    AREA_LIVE_ROWS = 18,
};

// What a zone press took.
enum AreaHandle : int32_t {
    AREA_NEW = 0,
    AREA_RIGHT = 1,
    AREA_LEFT = 2,
    AREA_BOTTOM = 3,
    AREA_TOP = 4,
    AREA_TOP_LEFT = 5,
    AREA_TOP_RIGHT = 6,
    AREA_BOTTOM_LEFT = 7,
    AREA_BOTTOM_RIGHT = 8,
    AREA_BODY = 9,
};

// One zone on the screen, in page client coordinates.
struct ZoneView {
    int32_t shown;  // the zone exists and is drawn
    int32_t drawn;  // set and cleared with shown when a zone is loaded or saved
    int32_t left, top, right, bottom;
    uint32_t colour;  // outline pixel
};

// The capability record from its reference size on: five packed words,
// low half x (or rows), high half y (or columns).
struct AreaCapsGeometry {
    uint32_t ref_size;
    uint32_t min_coord;  // grid mode: rows (low), columns (high)
    uint32_t max_coord;
    uint32_t min_size;   // 0: no minimum
    uint32_t step;       // 0 or 1: no step
};
AreaCapsGeometry gui_area_caps_geometry(const PrivacyMaskCaps& caps);
inline int gui_area_lo(uint32_t word) { return static_cast<int>(word & 0xFFFF); }
inline int gui_area_hi(uint32_t word) { return static_cast<int>(word >> 16); }

// Which page the editor serves: where the pages differ.
enum AreaPageKind : int32_t { AREA_PRIVACY = 0, AREA_MOTION = 1, AREA_TAMPER = 2 };

struct AreaEditorState {
    Rect picture;                 // page client coordinates
    int32_t ref_width, ref_height;
    int32_t rows, cols;
    Rect selection;               // being dragged, screen coordinates of the page
    int32_t press_x, press_y;
    int32_t body_left, body_top, body_right, body_bottom;  // pointer to the pressed zone's edges
    int32_t pressed, moved;
    int32_t handle;
    int32_t press_zone;           // -1 none
    int32_t erase;                // a grid press on a set cell: the drag clears
    ZoneView zones[AREA_ZONES];
    DetectArea grid;              // working copy of the grid shown
    int32_t full_redraw;          // motion: the next paint redraws every outline
    uint32_t live[AREA_LIVE_ROWS];  // motion: cells where motion is seen now
    int32_t live_shown;

    // Set by the page.
    AreaPageKind kind;
    PrivacyMaskCaps caps;         // the channel's capability (the motion page's first 28 bytes)
    DetectArea* area;             // the working record's area
    int32_t channel;              // 0: none
    const char* section;          // captions of the zone buttons
    int32_t zone_button;          // id of zone button 1; the others follow
};

// The privacy mask page's editor (the motion and tampering tabs keep theirs
// beside their records).
extern AreaEditorState g_privacy_area_state;

// Zones the page uses: min(capability count, 4), or 1 on the tampering page.
int gui_area_zone_count(const AreaEditorState* st);
// 1 in grid mode.
int gui_area_grid_mode(const AreaEditorState* st);
// 1 when the capability has a coordinate step on either axis.
int gui_area_has_step(const AreaEditorState* st);

// ---- the five helpers ---------------------------------------------------------------
// Maps [minimum, maximum] of the reference frame onto the rectangle given,
// written back; nothing for a null pointer or a zero reference half.
void gui_area_ref_to_screen(AreaCapsGeometry geo, int* left, int* top, int* width, int* height);
// The coordinate step in picture pixels (1 without a step).
void gui_area_step_pixels(AreaCapsGeometry geo, Rect picture, int* step_x, int* step_y);
// Raises *w, *h to the smallest zone in picture pixels, on the step's grid.
void gui_area_min_size_pixels(AreaCapsGeometry geo, Rect picture, int* w, int* h);
// One drag step of r toward the pointer; 1 when r changed (always for AREA_NEW).
int gui_area_drag_rect(int handle, Rect* r, int x, int y, int step_x, int step_y, int min_w, int min_h, Rect valid,
                       int off_left, int off_top, int off_right, int off_bottom);
// The live picture's rectangle in output pixels under the page at client
// point (x, y); into out when given. 1 when not empty.
int gui_area_place_live_view(int x, int y, HWND page, Rect* out = nullptr);

// ---- the editor's steps ---------------------------------------------------------------
// Reference and grid sizes: defaults, then the capability's.
void gui_area_set_defaults(AreaEditorState* st);
void gui_area_set_sizes(AreaEditorState* st);
// The picture rectangle from the key "viewpos" of section (empty without it).
void gui_area_place_picture(AreaEditorState* st, HWND page, const char* section);
// The valid area (picture part of minimum to maximum coordinate), the
// smallest zone and the step, in picture pixels.
Rect gui_area_valid(const AreaEditorState* st);
void gui_area_zone_metrics(const AreaEditorState* st, int* min_w, int* min_h, int* step_x, int* step_y);
// The record's zones onto the screen: every zone (zone 0) or zone 1..4.
void gui_area_zones_to_screen(AreaEditorState* st, HWND page, int zone);
// Zone button i's caption: the text of "clearzone%d"/"addzone%d" (what is
// "clear" or "add"; the tampering page's "clearallarea"/"addallarea").
void gui_area_zone_caption(const AreaEditorState* st, HWND page, int i, const char* what);
// The shown zones back into the record's zones.
void gui_area_screen_to_zones(AreaEditorState* st);
// Loads the channel's area (grid or zones) after its capability was read.
void gui_area_load(AreaEditorState* st, HWND page);

// Grid mode.
void gui_area_grid_cell(const AreaEditorState* st, int row, int col, Rect* cell);
int gui_area_grid_hit(const AreaEditorState* st, int x, int y);
void gui_area_grid_press(AreaEditorState* st, HWND page, int x, int y);
void gui_area_grid_move(AreaEditorState* st, HWND page, int x, int y);
// 1 when cells changed (the page arms its apply button).
int gui_area_grid_release(AreaEditorState* st, HWND page);
void gui_area_grid_full(AreaEditorState* st, HWND page);
void gui_area_grid_clear(AreaEditorState* st, HWND page);

// Paint of the picture (MSG_PAINT); the moved flag's repaint (MSG_AUTOREPEAT).
void gui_area_paint(AreaEditorState* st, HWND page, HDC hdc);
void gui_area_on_autorepeat(AreaEditorState* st, HWND page);
void gui_area_invalidate(const AreaEditorState* st, HWND page);

// ---- zones (zone_drag.cpp) --------------------------------------------------------------
void gui_area_zone_press(AreaEditorState* st, int x, int y);
// The cursor a hovering pointer gets (and the handle under it); -1 outside the valid area.
int gui_area_zone_hover(AreaEditorState* st, int x, int y);
void gui_area_zone_drag(AreaEditorState* st, HWND page, int x, int y);
// 1 when a zone took the selection or was cleared (the page arms its apply button).
int gui_area_zone_release(AreaEditorState* st, HWND page);
// Zone button n (1..4): adds its default zone or clears it.
void gui_area_zone_button(AreaEditorState* st, HWND page, int n);
// Clears every zone (the "clearallarea" button).
void gui_area_zone_clear_all(AreaEditorState* st, HWND page);
// The pointer handlers of a page in zone or grid mode.
void gui_area_on_press(AreaEditorState* st, HWND page, int x, int y);
void gui_area_on_move(AreaEditorState* st, HWND page, int x, int y);
int gui_area_on_release(AreaEditorState* st, HWND page);
// A press, unless the camera list (combo) is dropped over the picture: the
// press is then the list's.
void gui_area_on_press_below_list(AreaEditorState* st, HWND page, HWND combo, int x, int y);
