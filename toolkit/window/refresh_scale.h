// The refresh scaler: the 1920x1080 main picture scaled to the host window's
// picture by area: each target pixel is the average of the source pixels it
// covers, each weighted by the share of it that the target pixel covers,
// down the columns and along the rows; at the same size, copied.
// Every source pixel counts, so a one-pixel line keeps a third or more of
// its contrast at any size down to half (a scaler that picks pixels drops
// the lines between its picks). Any rectangle of the result can be made on
// its own from the source rows it needs, so the refresh redoes only what
// was drawn and needs no buffer of the whole picture.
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

    // The source pixels one target column or row covers: from `first`,
    // `count` of them, with their weights (in 1/4096, summing to 4096)
    // from `weight` on in the table's weights.
    struct Span {
        int first, count;
        size_t weight;
    };

private:
    std::vector<Span> cols_, rows_;
    std::vector<uint32_t> colWeights_, rowWeights_;
    std::vector<uint32_t> down_;  // one target row summed down the columns, a sum a byte
    int sw_ = 0, sh_ = 0, tw_ = 0, th_ = 0;
};
