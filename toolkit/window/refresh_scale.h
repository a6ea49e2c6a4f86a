// The refresh scaler: the 1920x1080 main picture scaled to the host window's
// picture, each pixel averaged with its neighbour before it, first along the
// rows and then up the columns; at the same size, copied. Any rectangle of
// the result can be made on its own from the source rows it needs, so the
// refresh redoes only what was drawn and needs no buffer of the whole
// picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui.h"

class RefreshScaler {
public:
    // Tables for a source of sw x sh scaled to tw x th; -1 for sizes below 1
    // or no memory. Cheap when the sizes did not change.
    int Prepare(int sw, int sh, int tw, int th);
    // Target columns [x0, x1) of rows [y0, y1) (from the top) made from src
    // (of the prepared size) into out, which points at (x0, y0) and has rows
    // of outPitch bytes.
    void ScaleArea(const RefreshBitmap& src, int x0, int y0, int x1, int y1, uint8_t* out, size_t outPitch);
    // Target rows that draw on source rows [top, bottom) (from the top), as
    // [*y0, *y1); the columns of source columns [left, right) as [*x0, *x1).
    void TargetArea(int left, int top, int right, int bottom, int* x0, int* y0, int* x1, int* y1) const;
    int width() const { return tw_; }
    int height() const { return th_; }

private:
    // Source row r (counted from the bottom) along the rows, columns [x0, x1).
    const uint32_t* Across(const RefreshBitmap& src, int r, int x0, int x1, std::vector<uint32_t>& buf) const;

    std::vector<int> cols_, rows_;  // source index of each target column and row
    std::vector<uint32_t> a_, b_;   // two source rows along the rows
    int sw_ = 0, sh_ = 0, tw_ = 0, th_ = 0;
};
