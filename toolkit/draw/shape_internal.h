// Building a region from the spans of a shape generator.
#pragma once

#include <vector>

#include "shapes.h"

// Collects spans, then writes the region band by band at once: a union per
// span would make a large circle cost its radius squared.
class SpanRegionBuilder {
public:
    static void Add(void* context, int x1, int x2, int y);
    // The region becomes the union of the spans; false (region empty) when
    // memory ran out.
    bool Build(ClipRgn* rgn);

private:
    struct Span {
        int y, x1, x2;
    };
    std::vector<Span> spans_;
    bool failed_ = false;
};

// The region becomes the one pixel (x, y).
BOOL SetRegionToPixel(ClipRgn* rgn, int x, int y);
