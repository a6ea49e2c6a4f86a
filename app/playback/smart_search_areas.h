// Smart search over the playback windows: one rule per channel (a line, a
// region, motion-grid cells or the whole picture), drawn over a window and
// turned into the per-channel part of the record search.
#pragma once

#include <cstdint>

#include "backend/records_play.h"
#include "mg_types.h"
#include "rect.h"

struct SmartSearchRule;

// SmartSearchRule::kind and PlaybackState::drawing_mode.
enum {
    SEARCH_RULE_NONE = 0,
    SEARCH_RULE_LINE = 1,
    SEARCH_RULE_REGION = 2,
    SEARCH_RULE_GRID = 3,
    SEARCH_RULE_WHOLE = 4,  // the whole picture: the default
};

enum {
    SHAPE_MAX_VERTICES = 16,
    GRID_ROWS = 18,
    GRID_COLUMNS = 22,
    GRID_BYTES = 768,  // 64 rows of 12 bytes; a row's cells are bits 0..21 of its first word
};

// The line or region being drawn; vertices are fractions of the area.
struct ShapeInput {
    Rect area;  // page client coordinates
    int32_t max_count;  // 2 a line, 4 a region
    int32_t count;
    float vertices[SHAPE_MAX_VERTICES][2];
};
static_assert(sizeof(ShapeInput) == 152, "the shape input is 152 bytes");

// The motion grid being painted.
struct MotionGridEdit {
    int32_t active;  // a drag runs
    int32_t mode;    // 1 sets the dragged cells, 0 clears them
    Rect grid;       // page client coordinates
    Rect drag;       // right and bottom exclusive
    int32_t rows, columns;
    int32_t cell_width, cell_height;
    int32_t start_x, start_y;
    uint8_t cells[GRID_BYTES];
};
static_assert(sizeof(MotionGridEdit) == 832, "the motion grid edit is 832 bytes");

extern ShapeInput g_shape_input;
extern MotionGridEdit g_motion_grid;

// ---- rules --------------------------------------------------------------------
// Every channel's rule becomes the default (the search windows call it
// before a search).
void gui_search_area_reset_all(void);
// The rule of the channel shown in window 0..15 becomes the default.
void gui_search_area_reset_window(int window);
// The default rule: the whole picture with a 1 % margin.
void gui_search_area_default(SmartSearchRule* rule);
// A line or region of count vertices for channel index 0..15 (others are
// ignored).
void gui_search_area_store(const float (*vertices)[2], int count, int chanIndex, int kind);
// The motion cells of channel index 0..95 (kind motion grid).
void gui_search_area_store_grid(const uint8_t* cells, int chanIndex);
// Brings the state's search request up to date with channel index's rule
// (or rebuilds it when no window shows the channel); clears rules_reset. 0.
int gui_search_area_apply(int chanIndex);
// Fills payload (cleared here) from the rules of the windows' channels: 0
// when channel index is shown in one of the 16 windows, else -1.
int gui_search_request_from_rules(int chanIndex, RecordSearchRequest* payload);
// Fills a rule slot of the record search (976 bytes) with count vertices
// (x, y pairs from 0 to 1) of a rule of type (1 line, 2 region, 4 whole
// picture).
void gui_search_rule_to_slot(uint8_t* slot, int count, const float (*vertices)[2], int type);

// ---- drawing --------------------------------------------------------------------
// Starts drawing mode (line, region or motion grid) over window of the page
// for channel index: the tool bar goes, the drawing cursor comes. Nothing for
// a window above 15 or without a channel. 0 started, -1 not.
int gui_playback_draw_begin(HWND page, int window, int mode);
// Ends any drawing (drawing mode back to 0).
void gui_playback_draw_end(HWND page);
// The shape check of a completed line or region: points as (x, y) pixel
// pairs. 0 acceptable; 2 a line of one point; 4 a region whose points
// repeat or lie on one line; 3 a region that crosses itself; -1 no points.
int gui_playback_shape_check(const uint16_t* points, int count);
// Starts a shape in area with count saved vertices (none: vertices null).
void gui_playback_shape_begin(const Rect* area, int count, int max, const float (*vertices)[2]);
// 0 added, 1 outside the area, or the shape check's code (not added).
int gui_playback_shape_add_vertex(int x, int y);
// A press at (x, y) in window of rect while a line or region is drawn.
void gui_playback_draw_add_vertex(int output, HWND page, int x, int y, int window, const Rect* rect);
// Draws shape (null: the one being drawn) in the pixel colour.
void gui_playback_shape_draw(const ShapeInput* shape, HDC hdc, uint32_t pixel);
// Draws channel index's saved line or region in rect on the page, in red.
void gui_playback_rule_draw(int chanIndex, const Rect* rect, HWND page);
// The page paint's smart-search step.
void gui_playback_paint_areas(HWND page, HDC hdc);

// ---- the motion grid ----------------------------------------------------------
void gui_playback_grid_begin(const Rect* rect, const uint8_t* cells);
// The press, drag and release at page point (x, y).
void gui_playback_grid_press(HWND page, int x, int y);
void gui_playback_grid_drag(int x, int y, HWND page);
void gui_playback_grid_release(int x, int y, HWND page);
// 0 when (x, y) lies in a set cell of cells, else 1.
int gui_playback_grid_cell_free(int x, int y, const uint8_t* cells);
// Sets (mode 1) or clears (mode 0) every cell the drag rectangle touches.
void gui_playback_grid_apply(int mode);
// Outlines the set cells, fills those also set in fill (may be null), and
// fills the drag rectangle while a drag runs.
void gui_playback_grid_draw(uint32_t pen, HDC hdc, uint32_t brush, const uint8_t* fill);
// The cell bit of row, column in cells.
int gui_playback_grid_cell(const uint8_t* cells, int row, int column);
