// Building a region from the spans of a shape generator.
#pragma once

#include <vector>

#include "shapes.h"

// Collects spans, then writes the region band by band at once: a union per
// span would make a large circle cost its radius squared.
class SpanRegionBuilder {
public:
    // The span callback of the generators (context: the builder): the row
    // span from the smaller to the larger x, both ends included, joins the
    // region being built.
    friend void AddSpanToRegion(void* context, int x1, int x2, int y);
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
void AddSpanToRegion(void* context, int x1, int x2, int y);

// The region becomes the one pixel (x, y).
BOOL SetRegionToPixel(ClipRgn* rgn, int x, int y);

#include <algorithm>
#include <climits>

#include "dc.h"
#include "raster_ops.h"

// Edges kept inside the int range, for output rectangles around far points.
inline int SaturateToInt(long long v) {
    return static_cast<int>(std::min<long long>(std::max<long long>(v, INT_MIN), INT_MAX));
}

// Steps 4 to 6 of a drawing call: the output lock, the blit lock around
// the pixel writes, both released.
template <class Draw>
void DrawShapeInOutput(DeviceContext* dc, Draw&& draw) {
    if (BeginDCOutput(dc) != 0) return;
    if (dc->setPixel) {
        BeginDCPixelWrite(dc);
        draw();
        EndDCPixelWrite(dc);
    }
    EndDCOutput(dc);
}

// The span and point callbacks of the generators, drawing on a DC.
// Spans of one pixel (the tips of circles and ellipses, the corners of
// polygons) are drawn: a filled shape covers exactly the region the same
// generator builds.
inline void SpanToDC(void* context, int x1, int x2, int y) {
    DrawClippedRun(static_cast<DeviceContext*>(context), x1, x2, y);
}
inline void SpanEndsToDC(void* context, int x1, int x2, int y) {
    DrawClippedSpanEnds(static_cast<DeviceContext*>(context), x1, x2, y);
}
inline void PointToDC(void* context, int x, int y) {
    DrawClippedPixel(static_cast<DeviceContext*>(context), x, y);
}
