// The step geometry of a Bresenham line, shared by the line generator and
// the line clipper so that both agree on every pixel.
#pragma once

#include <cstdint>

#include "rect.h"

namespace line_math {

typedef __int128 Wide;  // products of coordinate differences need 65 bits

// a / b rounded toward minus infinity; b != 0.
inline Wide FloorDiv(Wide a, Wide b) {
    Wide q = a / b;
    Wide r = a % b;
    if (r != 0 && ((r < 0) != (b < 0)))
        --q;
    return q;
}

// a / b rounded toward plus infinity; b != 0.
inline Wide CeilDiv(Wide a, Wide b) {
    Wide q = a / b;
    Wide r = a % b;
    if (r != 0 && ((r < 0) == (b < 0)))
        ++q;
    return q;
}

// Step k (0 to D) of the line lights the pixel whose major coordinate is
// major0 + smaj * k and whose minor one is minor0 + smin * m(k), with
// m(k) = floor((h + k * d) / D).
struct LineSteps {
    bool xMajor;       // |dx| >= |dy|: x is the major axis
    int64_t D, d, h;   // major and minor extent, h = D / 2
    int major0, minor0;
    int smaj, smin;    // +1 or -1

    LineSteps(int x0, int y0, int x1, int y1);
    int64_t Minor(int64_t k) const;  // m(k)
    Point Pixel(int64_t k) const;
};

// Narrows [*kLo, *kHi] to the steps whose pixels lie in clip (right and
// bottom exclusive); false when none is left.
bool ClipLineSteps(const LineSteps& line, const Rect& clip, int64_t* kLo, int64_t* kHi);

}  // namespace line_math
