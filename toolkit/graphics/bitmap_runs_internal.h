// The layout of a picture kept as runs (see bitmap_runs.cpp), for the blits
// that draw straight from it.
#pragma once

#include <atomic>
#include <cstdint>

namespace pixel_runs {

// What one packed picture starts with; then `height + 1` row starts (in
// runs), then the runs as (count, pixel word) pairs, none across a row's end.
struct RunsHeader {
    std::atomic<uint8_t*> expanded;  // the pixels, once a reader wanted them whole
    uint32_t width, height;
};

inline const RunsHeader* Header(const uint8_t* runs) { return reinterpret_cast<const RunsHeader*>(runs); }
inline const uint32_t* RowStarts(const uint8_t* runs) {
    return reinterpret_cast<const uint32_t*>(runs + sizeof(RunsHeader));
}
inline const uint32_t* Pairs(const uint8_t* runs) { return RowStarts(runs) + Header(runs)->height + 1; }

// The run holding column x of row y, and how far into it x is.
inline const uint32_t* Seek(const uint8_t* runs, uint32_t y, uint32_t x, uint32_t* into) {
    const uint32_t* p = Pairs(runs) + 2 * size_t(RowStarts(runs)[y]);
    while (x >= p[0]) {
        x -= p[0];
        p += 2;
    }
    *into = x;
    return p;
}

}  // namespace pixel_runs
