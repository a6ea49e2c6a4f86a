// The playback screens' window layouts.
#include "app/playback/playback_window_layout.h"

namespace {

// A screen: a grid of columns x rows cells; the first window may span a
// square of big x big cells in the top-left corner, the others then fill
// the right column top down and the bottom row left to right.
struct Shape {
    int count, columns, rows, big;
};
constexpr Shape kShapes[] = {
    {1, 1, 1, 1},  {2, 2, 1, 1}, {4, 2, 2, 1},  {6, 3, 3, 2},  {8, 4, 4, 3},
    {9, 3, 3, 1},  {16, 4, 4, 1}, {32, 8, 4, 1}, {64, 8, 8, 1},
};

Shape ShapeOf(int count) {
    for (const Shape& s : kShapes)
        if (s.count == count) return s;
    int side = 1;
    while (side * side < count) side++;
    return {count, side, side, 1};
}

// Cell edges follow the area's proportions so that neighbours share edges.
int Edge(int from, int length, int index, int cells) { return from + length * index / cells; }

}  // namespace

int gui_playback_layout_window(int count, int window, const Rect* area, Rect* out) {
    if (!out) return 0;
    *out = Rect{0, 0, 0, 0};
    if (!area || count < 1 || window < 0 || window >= count) return 0;
    const int w = area->right - area->left, h = area->bottom - area->top;
    if (w <= 0 || h <= 0) return 0;
    const Shape s = ShapeOf(count);
    int col = 0, row = 0, spanCols = 1, spanRows = 1;
    if (s.big > 1) {
        const int right = s.big;  // the right column and the bottom row
        if (window == 0) {
            spanCols = spanRows = s.big;
        } else if (window <= s.big) {
            col = right, row = window - 1;
        } else {
            col = window - s.big - 1, row = right;
        }
    } else {
        col = window % s.columns, row = window / s.columns;
    }
    *out = Rect{Edge(area->left, w, col, s.columns), Edge(area->top, h, row, s.rows),
                Edge(area->left, w, col + spanCols, s.columns), Edge(area->top, h, row + spanRows, s.rows)};
    return out->right > out->left && out->bottom > out->top;
}
