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
        lo = std::max(lo, CeilDiv(Wide{mLo} * line.D - line.h, line.d));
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

using line_math::LineSteps;
using line_math::Wide;

long long WalkLine(int x0, int y0, int x1, int y1, const Rect* clip, int flags,
                   const LineRunSink* sink) {
    const LineSteps line(x0, y0, x1, y1);
    int64_t kLo = (flags & LINE_DRAW_START) ? 0 : 1;
    int64_t kHi = line.D;
    if (kLo > kHi)
        return 0;
    if (clip != nullptr && !line_math::ClipLineSteps(line, *clip, &kLo, &kHi))
        return 0;

    // Minor offset and error term at the first step sent, then one step at
    // a time, closing a run whenever the minor coordinate moves.
    const int64_t D = line.D, d = line.d;
    int64_t m = 0, e = 0;
    if (D > 0) {
        Wide acc = Wide{kLo} * d + line.h;
        m = static_cast<int64_t>(acc / D);
        e = static_cast<int64_t>(acc % D);
    }
    long long sent = 0;
    int64_t k = kLo;
    while (k <= kHi) {
        const int64_t runStart = k;
        const int64_t runMinor = m;
        do {
            ++k;
            e += d;
            if (e >= D) {
                e -= D;
                ++m;
            }
        } while (k <= kHi && m == runMinor);
        int a = static_cast<int>(line.major0 + line.smaj * runStart);
        int b = static_cast<int>(line.major0 + line.smaj * (k - 1));
        int minor = static_cast<int>(line.minor0 + line.smin * runMinor);
        if (a > b)
            std::swap(a, b);
        if (line.xMajor)
            sink->hrun(sink->context, a, b, minor);
        else
            sink->vrun(sink->context, minor, a, b);
        sent += k - runStart;
    }
    return sent;
}
