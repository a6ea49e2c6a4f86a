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
inline Wide CeilDivRem(Wide a, Wide b) {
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

// WalkLine with the runs handed to two callables, hrun(x1, x2, y) and
// vrun(x, y1, y2), which the compiler can inline into the walk.
template <class HRun, class VRun>
long long WalkLineRuns(int x0, int y0, int x1, int y1, const Rect* clip, int flags, HRun&& hrun, VRun&& vrun) {
    const LineSteps line(x0, y0, x1, y1);
    int64_t kLo = (flags & 1) ? 0 : 1;  // LINE_DRAW_START
    int64_t kHi = line.D;
    if (kLo > kHi) return 0;
    if (clip != nullptr && !ClipLineSteps(line, *clip, &kLo, &kHi)) return 0;

    // Minor offset and error term at the first step sent.
    const int64_t D = line.D, d = line.d;
    int64_t m = 0, e = 0;
    if (D > 0) {
        Wide acc = Wide{kLo} * d + line.h;
        m = static_cast<int64_t>(acc / D);
        e = static_cast<int64_t>(acc % D);
    }
    auto send = [&](int64_t first, int64_t last, int64_t minorStep) {
        int a = static_cast<int>(line.major0 + line.smaj * first);
        int b = static_cast<int>(line.major0 + line.smaj * last);
        int minor = static_cast<int>(line.minor0 + line.smin * minorStep);
        if (a > b) {
            const int t = a;
            a = b;
            b = t;
        }
        if (line.xMajor)
            hrun(a, b, minor);
        else
            vrun(minor, a, b);
    };
    const long long sent = kHi - kLo + 1;
    if (d == 0) {  // the minor never moves: one run
        send(kLo, kHi, m);
        return sent;
    }
    // A run lasts until the step at which e + n d reaches D: its length n
    // is worked out, not found a step at a time (a branch each step, taken
    // at the end of every run and mispredicted there). After the first run
    // e starts below d, and n is c - 1 or c, c = ceil(D / d): c - 1 when
    // e >= D - (c - 1) d.
    const int64_t c = (D + d - 1) / d;
    const int64_t shortFrom = D - (c - 1) * d;
    int64_t k = kLo;
    int64_t n = (D - e + d - 1) / d;
    for (;;) {
        const int64_t last = k + n - 1;
        if (last >= kHi) {
            send(k, kHi, m);
            return sent;
        }
        send(k, last, m);
        k = last + 1;
        e += n * d - D;
        ++m;
        n = c - (e >= shortFrom);
    }
}

}  // namespace line_math
