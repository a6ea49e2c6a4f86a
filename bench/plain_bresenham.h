// The textbook Bresenham loop the line benchmarks measure their own walks
// against: every pixel after the start goes to plot on its own.
#pragma once

#include <cstdlib>

// Calls plot(x, y, xMajor) for each pixel from (x0, y0), exclusive, to (x1, y1).
template <class Plot>
inline void PlainBresenham(int x0, int y0, int x1, int y1, Plot&& plot) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    int x = x0, y = y0;
    if (dx >= dy) {
        for (int e = dx / 2; x != x1;) {
            x += sx;
            e += dy;
            if (e >= dx) {
                e -= dx;
                y += sy;
            }
            plot(x, y, true);
        }
    } else {
        for (int e = dy / 2; y != y1;) {
            y += sy;
            e += dx;
            if (e >= dy) {
                e -= dy;
                x += sx;
            }
            plot(x, y, false);
        }
    }
}
