// The refresh scaler with buffers that last from frame to frame, so that a
// refresh every 30 ms allocates nothing: the pass along the rows reads the
// main picture into the scaler, the pass up the columns writes the result
// straight into the destination picture.
#pragma once

#include <cstdint>
#include <vector>

#include "gui.h"

class RefreshScaler {
public:
    // The pass along the rows: src at the target width. 0, or -1 for bad
    // arguments or no memory.
    int ScaleRows(const RefreshBitmap& src, int width, int height);
    // The pass up the columns into dst (rows of dstPitch bytes, at least
    // width x height pixels); after a successful ScaleRows.
    void ScaleColumns(uint8_t* dst, int dstPitch);

private:
    std::vector<uint32_t> across_;  // every source row at the target width
    std::vector<uint32_t> remembered_;  // per column, during the pass up the columns
    std::vector<int> cols_, rows_;  // source index of each target column and row
    int sw_ = 0, sh_ = 0, tw_ = 0, th_ = 0;
};
