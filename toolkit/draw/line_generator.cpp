// The line generator: a Bresenham walk that sends each pixel once, as runs,
// and jumps straight to the part of the line inside a clip rectangle.
#include <algorithm>
#include <cstdint>

#include "line_gen.h"
#include "toolkit/draw/line_math_internal.h"

namespace line_math {

LineSteps::LineSteps(int x0, int y0, int x1, int y1) {
    const int64_t adx = x1 >= x0 ? int64_t{x1} - x0 : int64_t{x0} - x1;
    const int64_t ady = y1 >= y0 ? int64_t{y1} - y0 : int64_t{y0} - y1;
    xMajor = adx >= ady;
    D = xMajor ? adx : ady;
    d = xMajor ? ady : adx;
    h = D / 2;
    major0 = xMajor ? x0 : y0;
    minor0 = xMajor ? y0 : x0;
    smaj = (xMajor ? x1 >= x0 : y1 >= y0) ? 1 : -1;
    smin = (xMajor ? y1 >= y0 : x1 >= x0) ? 1 : -1;
}

int64_t LineSteps::Minor(int64_t k) const {
    return D == 0 ? 0 : static_cast<int64_t>((Wide{k} * d + h) / D);
}

Point LineSteps::Pixel(int64_t k) const {
    int a = static_cast<int>(major0 + smaj * k);
    int b = static_cast<int>(minor0 + smin * Minor(k));
    return xMajor ? Point{a, b} : Point{b, a};
}

bool ClipLineSteps(const LineSteps& line, const Rect& clip, int64_t* kLo, int64_t* kHi) {
    if (clip.left >= clip.right || clip.top >= clip.bottom)
        return false;
    const bool xm = line.xMajor;
    const int64_t majFirst = xm ? clip.left : clip.top;
    const int64_t majLast = (xm ? int64_t{clip.right} : int64_t{clip.bottom}) - 1;
    const int64_t minFirst = xm ? clip.top : clip.left;
    const int64_t minLast = (xm ? int64_t{clip.bottom} : int64_t{clip.right}) - 1;
    Wide lo = *kLo, hi = *kHi;
    // Steps whose major coordinate lies in the rectangle.
    if (line.smaj > 0) {
        lo = std::max<Wide>(lo, majFirst - line.major0);
        hi = std::min<Wide>(hi, majLast - line.major0);
    } else {
        lo = std::max<Wide>(lo, line.major0 - majLast);
        hi = std::min<Wide>(hi, line.major0 - majFirst);
    }
    // Minor offsets that lie in the rectangle, then the steps that give them.
    const int64_t mLo = line.smin > 0 ? minFirst - line.minor0 : line.minor0 - minLast;
    const int64_t mHi = line.smin > 0 ? minLast - line.minor0 : line.minor0 - minFirst;
    if (line.d == 0) {
        if (mLo > 0 || mHi < 0)
            return false;
    } else {
        // m(k) >= mLo  <=>  h + k d >= mLo D
        lo = std::max(lo, CeilDivRem(Wide{mLo} * line.D - line.h, line.d));
        // m(k) <= mHi  <=>  h + k d <= (mHi + 1) D - 1
        hi = std::min(hi, FloorDiv((Wide{mHi} + 1) * line.D - line.h - 1, line.d));
    }
    if (lo > hi)
        return false;
    *kLo = static_cast<int64_t>(lo);
    *kHi = static_cast<int64_t>(hi);
    return true;
}

}  // namespace line_math

long long WalkLine(int x0, int y0, int x1, int y1, const Rect* clip, int flags,
                   const LineRunSink* sink) {
    return line_math::WalkLineRuns(
        x0, y0, x1, y1, clip, flags, [sink](int a, int b, int y) { sink->hrun(sink->context, a, b, y); },
        [sink](int x, int a, int b) { sink->vrun(sink->context, x, a, b); });
}
