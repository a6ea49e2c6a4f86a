// The pattern engine the unlock sheet and the pattern set-up share: nine
// node controls in a 3 x 3 grid (ids first .. first + 8), the nodes drawn
// while the left button is held, and the lines between them.
//
// A pattern is written as the digits "1".."9" of its nodes in drawing
// order. Passing straight over a node between two drawn ones draws it too.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

enum {
    PATTERN_NODES = 9,
    PATTERN_MIN_NODES = 4,
    PATTERN_TEXT_SIZE = 10,  // nine digits and a zero
    PATTERN_TIMER = 8217,
    PATTERN_HIT_INSET = 4,   // a node's hit box lies this far inside its control
    PATTERN_MOVE_STEP = 5,   // every fifth pointer move is looked at
};

// A node: its index 0..8, its centre and its hit box (sheet coordinates).
struct PatternNode {
    int32_t index, cx, cy, left, top, right, bottom;
};
static_assert(sizeof(PatternNode) == 28, "a node is seven words");

// What is drawn so far and where the pointer is.
struct PatternState {
    int nodes[PATTERN_NODES];  // node indexes in drawing order
    int length;
    int tracking;  // 1 between press and release
    int x, y;      // the last pointer position handled
    Rect dirty;    // what the next paint redraws
    int moves;
};

extern PatternNode g_pattern_nodes[PATTERN_NODES];
extern PatternState g_pattern;

// Binds the engine to the sheet's nodes (first control id) and their
// pictures: the normal node and the drawn one.
void gui_pattern_init(HWND sheet, int firstId, const Bitmap* normal, const Bitmap* drawn);
// Reads the node controls' rectangles into g_pattern_nodes.
void gui_pattern_node_boxes(HWND sheet, int firstId);
// Every node shows the normal picture.
void gui_pattern_nodes_normal(HWND sheet, int firstId);
// While tracking: the node under (x, y) and the one passed over on the way.
void gui_pattern_add_node(int x, int y);
void gui_pattern_track_start(int x, int y);
void gui_pattern_track_move(int x, int y);
void gui_pattern_track_end(void);
// The lines of the pattern into the sheet's paint DC.
void gui_pattern_paint(HDC hdc);
void gui_pattern_reset(void);
// Timer PATTERN_TIMER: the pause after a drawing ended; finished closes the
// sheet, else the drawing is cleared for the next one.
void gui_pattern_on_timer(HWND sheet, int firstId, int timerId, int finished);
// From the top-left of node 1's hit box to the bottom-right of node 9's.
Rect gui_pattern_area_rect(void);
// The pattern as its digits, zero-padded to PATTERN_TEXT_SIZE bytes.
void gui_pattern_text(char out[PATTERN_TEXT_SIZE]);
