// Rectangles and points of the window system. Right and bottom are
// exclusive: a rectangle with left == right or top == bottom is empty.
#pragma once

#include <cstdint>

struct Rect {
    int32_t left, top, right, bottom;
};

struct Point {
    int32_t x, y;
};
