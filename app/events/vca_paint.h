// The smart event rules painted over the live picture of a rule page: the
// current line with its crossing arrows and end labels, the current region,
// each with its number.
#pragma once

#include "app/events/vca_rules.h"
#include "mg_types.h"

// A point of the picture as fractions of its width and height.
struct VcaFraction {
    float x, y;
};

// The paint handler of the rule pages (MSG_PAINT): begins and ends the
// page's paint around gui_ruleset_paint_on.
void gui_ruleset_paint(int output, HWND page);
// The picture in the video key, then the current rule over it, clipped to
// the picture; nothing over an empty picture.
void gui_ruleset_paint_on(int output, HWND page, HDC hdc);
// The crossing line from a to b with its arrows (direction 0 both, 1 and 2
// one each; mode 1 places them by the drawing order) and the "A" and "B"
// labels.
void gui_ruleset_draw_crossline(HDC hdc, int direction, int mode, VcaFraction a, VcaFraction b,
                                const Rect* picture);
// One arrow outline from s to e.
void gui_ruleset_draw_arrow(HDC hdc, VcaFraction s, VcaFraction e, const Rect* picture);
// One label centred at (fx, fy).
void gui_ruleset_draw_label(const char* text, HDC hdc, float fx, float fy, const Rect* picture);
