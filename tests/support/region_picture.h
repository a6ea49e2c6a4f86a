// A region as rows of text, '#' where a point is inside and '.' where it is
// not, for comparing shapes against golden pictures.
#pragma once

#include <string>
#include <vector>

#include "clip_region.h"

using Picture = std::vector<std::string>;

inline Picture RegionPicture(const ClipRgn& rgn, int x0, int y0, int w, int h) {
    Picture out;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) row += mg_PtInRegion(&rgn, x, y) ? '#' : '.';
        out.push_back(row);
    }
    return out;
}
