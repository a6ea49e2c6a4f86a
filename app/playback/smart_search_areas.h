// Smart search over the playback windows: one rule per channel (a line, a
// region, motion-grid cells or the whole picture), drawn over a window and
// turned into the per-channel part of the record search.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

struct SmartSearchRule;

// The default rule: the whole picture with a 1 % margin.
void gui_search_area_default(SmartSearchRule* rule);
// Every channel's rule back to the default.
void gui_search_area_reset_all(void);
// Fills a rule slot of the record search (976 bytes) with count vertices
// (x, y pairs from 0 to 1) of a rule of type (1 line, 2 region, 4 whole
// picture).
void gui_search_rule_to_slot(uint8_t* slot, int count, const float (*vertices)[2], int type);

// Ends any drawing (drawing mode back to 0).
void gui_playback_draw_end(HWND page);
// A press at (x, y) in window of rect while a line or region is drawn.
void gui_playback_draw_add_vertex(int output, HWND page, int x, int y, int window, const Rect* rect);
// The motion grid's press, drag and release at page point (x, y).
void gui_playback_grid_press(HWND page, int x, int y);
void gui_playback_grid_drag(int x, int y, HWND page);
void gui_playback_grid_release(int x, int y, HWND page);
// The page paint's smart-search step.
void gui_playback_paint_areas(HWND page, HDC hdc);
