// Region operations on window layouts of the recorder's screen, against
// pixman's region32 as the peer.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/peer_ratio.h"
#include "clip_region.h"

#if __has_include(<pixman.h>)
#include <pixman.h>
// Guards the pixman benchmarks below. The NVR_PEER lines at the end stay outside the guard because
// they only store names as strings. Without the header they still compile, and PrintRatios finds
// no peer run and prints no ratio for them.
#define HAVE_PIXMAN 1
#endif

namespace {

const Rect kScreen = {0, 0, 1920, 1080};

// Dialogs cascaded over the full-screen window, each 600x400 and 40 pixels
// down and right of the previous.
std::vector<Rect> CascadedWindows(int n) {
    std::vector<Rect> out;
    // Each rectangle is left, top, right, bottom with right and bottom exclusive: i = 0 gives
    // 200..800 by 120..520. With n = 16 the last dialog (i = 15) spans 800..1400 by 720..1120, so
    // its lowest 40 rows lie below the 1080-row screen and cutting it removes nothing there.
    for (int i = 0; i < n; i++)
        out.push_back({200 + 40 * i, 120 + 40 * i, 800 + 40 * i, 520 + 40 * i});
    return out;
}

// A live-view layout: an n x n grid of video windows with 2-pixel borders.
std::vector<Rect> LiveViewGrid(int n) {
    std::vector<Rect> out;
    // Integer division: n = 4 gives 480x270 cells and n = 8 gives 240x135, both exact. An n that
    // does not divide evenly would leave an uncovered strip at the right or bottom edge.
    const int w = 1920 / n, h = 1080 / n;
    // Each tile is inset by 2 pixels on every side, so neighbours are 4 pixels apart and never
    // touch. For n = 4 the first tile is 2..478 by 2..268 and the next one starts at x = 482, so
    // no two tiles can merge into one rectangle.
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++)
            out.push_back({x * w + 2, y * h + 2, (x + 1) * w - 2, (y + 1) * h - 2});
    return out;
}

// Owns the block heap that the regions of one benchmark share. Declare it before any Region that
// uses it: locals are destroyed in reverse order, so the regions are emptied while the heap still
// exists.
struct Heap {
    Heap() { InitBlockDataHeap(&heap, sizeof(ClipRect), 4096); }
    ~Heap() { DestroyBlockDataHeap(&heap); }
    BlockDataHeap heap;
};

// Binds a ClipRgn to a Heap for its lifetime and empties it on destruction. It keeps using the
// heap it was given, so that heap must outlive it.
struct Region {
    explicit Region(Heap& h) { InitClipRgn(&rgn, &h.heap); }
    ~Region() { EmptyClipRgn(&rgn); }
    ClipRgn rgn;
};

// Visible region of the bottom window: the screen minus every window above.
// The screen minus every window of a layout, one SubtractClipRect each.
void SubtractAll(benchmark::State& state, const std::vector<Rect>& windows) {
    // The heap is set up once, outside the timed loop. The region is made and emptied inside it,
    // as the pixman peer does with its init and fini, so both sides pay for building and releasing
    // the result.
    Heap heap;
    for (auto _ : state) {
        Region vis(heap);
        SetClipRgn(&vis.rgn, &kScreen);
        for (const Rect& w : windows)
            SubtractClipRect(&vis.rgn, &w);
        benchmark::DoNotOptimize(vis.rgn.head);
    }
}

void BM_Subtract_VisibleRegion(benchmark::State& state) { SubtractAll(state, CascadedWindows(int(state.range(0)))); }
// The arguments must match those of the pixman peer, since the ratio table pairs /4 with /4 and
// /16 with /16.
BENCHMARK(BM_Subtract_VisibleRegion)->Arg(4)->Arg(16);

// The desktop's visible part behind a live-view layout: every cut ends in
// a band of many rectangles.
void BM_Subtract_LiveViewGrid(benchmark::State& state) { SubtractAll(state, LiveViewGrid(int(state.range(0)))); }
BENCHMARK(BM_Subtract_LiveViewGrid)->Arg(4)->Arg(8);

// The area covered by a live-view layout, one window at a time.
void BM_Union_LiveViewGrid(benchmark::State& state) {
    Heap heap;
    // Built before the loop so that filling the vector is not timed.
    const auto tiles = LiveViewGrid(int(state.range(0)));
    for (auto _ : state) {
        Region all(heap);
        for (const Rect& t : tiles)
            AddClipRect(&all.rgn, &t);
        benchmark::DoNotOptimize(all.rgn.head);
    }
}
BENCHMARK(BM_Union_LiveViewGrid)->Arg(4)->Arg(8);

// n rectangles up to 200 x 200 anywhere on the screen, in no order (a
// repaint's invalid areas as they come).
std::vector<Rect> RandomRects(int n) {
    std::vector<Rect> out;
    uint32_t seed = 2026;
    // A linear congruential generator on uint32_t, where overflow wraps by definition. The shift
    // drops the low 8 bits, which repeat soonest, and leaves a 24-bit value, so the int is never
    // negative and the result lies in 0..range-1. From seed 2026 the first state is 2338904795,
    // shifted 9136346, and modulo 1720 the first left edge is 1426. The fixed seed gives our
    // benchmark and its peer the same rectangles.
    auto next = [&](int range) { return int((seed = seed * 1103515245u + 12345u) >> 8) % range; };
    for (int i = 0; i < n; i++) {
        // left is at most 1719 and top at most 879. With sizes of 1 to 200, right reaches at most
        // 1919 and bottom 1079, so no rectangle is empty or leaves the screen. The braces below
        // evaluate left to right, which keeps the sequence of draws fixed.
        const int l = next(1920 - 200), t = next(1080 - 200);
        out.push_back({l, t, l + 1 + next(200), t + 1 + next(200)});
    }
    return out;
}

void BM_Union_RandomRects(benchmark::State& state) {
    Heap heap;
    const auto rects = RandomRects(int(state.range(0)));
    for (auto _ : state) {
        Region all(heap);
        for (const Rect& r : rects)
            AddClipRect(&all.rgn, &r);
        benchmark::DoNotOptimize(all.rgn.head);
    }
}
BENCHMARK(BM_Union_RandomRects)->Arg(16)->Arg(256);

// An invalid region (the cascaded dialogs) clipped to the visible part of a
// live-view grid.
void BM_Intersect_InvalidWithVisible(benchmark::State& state) {
    Heap heap;
    // All three share one heap, and both inputs are filled before timing starts.
    Region grid(heap), invalid(heap), out(heap);
    for (const Rect& t : LiveViewGrid(int(state.range(0))))
        AddClipRect(&grid.rgn, &t);
    for (const Rect& w : CascadedWindows(8))
        AddClipRect(&invalid.rgn, &w);
    for (auto _ : state) {
        // out lives across iterations, so from the second one on the call receives a region that
        // already holds the previous result.
        ClipRgnIntersect(&out.rgn, &grid.rgn, &invalid.rgn);
        benchmark::DoNotOptimize(out.rgn.head);
    }
}
BENCHMARK(BM_Intersect_InvalidWithVisible)->Arg(4)->Arg(8);

// Region by region: a live-view grid's region with the cascaded dialogs'
// region, joined and cut (what a repaint adds to an invalid region, and
// what a window's visible part loses to the windows over it).
struct GridAndDialogs {
    // The members are constructed on the heap first, then filled one rectangle at a time.
    // Benchmarks create this before their loop, so only the region-by-region operation is timed.
    explicit GridAndDialogs(Heap& heap, int n) : grid(heap), dialogs(heap) {
        for (const Rect& t : LiveViewGrid(n)) AddClipRect(&grid.rgn, &t);
        for (const Rect& w : CascadedWindows(8)) AddClipRect(&dialogs.rgn, &w);
    }
    Region grid, dialogs;
};

void BM_UnionRegion_GridWithDialogs(benchmark::State& state) {
    Heap heap;
    GridAndDialogs in(heap, int(state.range(0)));
    Region out(heap);
    for (auto _ : state) {
        UnionRegion(&out.rgn, &in.grid.rgn, &in.dialogs.rgn);
        benchmark::DoNotOptimize(out.rgn.head);
    }
}
BENCHMARK(BM_UnionRegion_GridWithDialogs)->Arg(4)->Arg(8);

void BM_SubtractRegion_GridMinusDialogs(benchmark::State& state) {
    Heap heap;
    GridAndDialogs in(heap, int(state.range(0)));
    Region out(heap);
    for (auto _ : state) {
        // The order of operands matters: the grid is what remains and the dialogs are what is cut
        // from it.
        SubtractRegion(&out.rgn, &in.grid.rgn, &in.dialogs.rgn);
        benchmark::DoNotOptimize(out.rgn.head);
    }
}
BENCHMARK(BM_SubtractRegion_GridMinusDialogs)->Arg(4)->Arg(8);

// The invalid regions of a page's 200 windows on one heap, as a page switch
// sets them: each set to its client rectangle, then emptied by its paint.
void BM_InvalidateOneRectInEachOf200Windows(benchmark::State& state) {
    Heap heap;
    std::vector<Region> regions;
    // Reserving all 200 places keeps the vector from reallocating. Growth would copy regions and
    // run EmptyClipRgn on the old ones, while the copies still refer to the same contents.
    regions.reserve(200);
    for (int i = 0; i < 200; i++) regions.emplace_back(heap);
    const Rect client{0, 0, 300, 40};
    for (auto _ : state) {
        // Two separate passes, so all 200 regions hold their rectangle at the same time before the
        // first is emptied. A single merged loop would never have more than one rectangle in use.
        for (Region& r : regions) SetClipRgn(&r.rgn, &client);
        for (Region& r : regions) EmptyClipRgn(&r.rgn);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InvalidateOneRectInEachOf200Windows);

#ifdef HAVE_PIXMAN
// Converts edges to the x, y, width, height that pixman expects; kScreen becomes 0, 0, 1920, 1080.
// It initialises r, so r must not already hold a region, and each call needs a matching fini.
void InitRect(pixman_region32_t* r, const Rect& rc) {
    pixman_region32_init_rect(r, rc.left, rc.top, unsigned(rc.right - rc.left),
                              unsigned(rc.bottom - rc.top));
}

void PixmanSubtractAll(benchmark::State& state, const std::vector<Rect>& windows) {
    // pixman subtracts a region rather than a bare rectangle, so each window becomes a
    // one-rectangle region here, outside the timing. SubtractClipRect on our side takes the
    // rectangle directly.
    std::vector<pixman_region32_t> cuts(windows.size());
    for (size_t i = 0; i < windows.size(); i++)
        InitRect(&cuts[i], windows[i]);
    for (auto _ : state) {
        pixman_region32_t vis;
        InitRect(&vis, kScreen);
        // vis is both source and destination, which pixman allows; each cut works on what the
        // earlier ones left.
        for (auto& c : cuts)
            pixman_region32_subtract(&vis, &vis, &c);
        benchmark::DoNotOptimize(pixman_region32_n_rects(&vis));
        // Releases what the cuts allocated; without it every iteration would leak, as vis is
        // initialised anew each time.
        pixman_region32_fini(&vis);
    }
    for (auto& c : cuts)
        pixman_region32_fini(&c);
}

void BM_Pixman_Subtract_VisibleRegion(benchmark::State& state) {
    PixmanSubtractAll(state, CascadedWindows(int(state.range(0))));
}
BENCHMARK(BM_Pixman_Subtract_VisibleRegion)->Arg(4)->Arg(16);

void BM_Pixman_Subtract_LiveViewGrid(benchmark::State& state) { PixmanSubtractAll(state, LiveViewGrid(int(state.range(0)))); }
BENCHMARK(BM_Pixman_Subtract_LiveViewGrid)->Arg(4)->Arg(8);

void BM_Pixman_Union_LiveViewGrid(benchmark::State& state) {
    const auto tiles = LiveViewGrid(int(state.range(0)));
    for (auto _ : state) {
        pixman_region32_t all;
        pixman_region32_init(&all);
        for (const Rect& t : tiles)
            pixman_region32_union_rect(&all, &all, t.left, t.top, unsigned(t.right - t.left),
                                       unsigned(t.bottom - t.top));
        benchmark::DoNotOptimize(pixman_region32_n_rects(&all));
        pixman_region32_fini(&all);
    }
}
BENCHMARK(BM_Pixman_Union_LiveViewGrid)->Arg(4)->Arg(8);

void BM_Pixman_Union_RandomRects(benchmark::State& state) {
    // The same n yields the same list as in BM_Union_RandomRects, so the two times compare equal
    // work.
    const auto rects = RandomRects(int(state.range(0)));
    for (auto _ : state) {
        pixman_region32_t all;
        pixman_region32_init(&all);
        for (const Rect& r : rects)
            pixman_region32_union_rect(&all, &all, r.left, r.top, unsigned(r.right - r.left),
                                       unsigned(r.bottom - r.top));
        benchmark::DoNotOptimize(pixman_region32_n_rects(&all));
        pixman_region32_fini(&all);
    }
}
BENCHMARK(BM_Pixman_Union_RandomRects)->Arg(16)->Arg(256);

void BM_Pixman_Intersect_InvalidWithVisible(benchmark::State& state) {
    pixman_region32_t grid, invalid, out;
    pixman_region32_init(&grid);
    pixman_region32_init(&invalid);
    // Starts empty and is reused by every iteration, like out in our version; it is released once
    // after the loop.
    pixman_region32_init(&out);
    for (const Rect& t : LiveViewGrid(int(state.range(0))))
        pixman_region32_union_rect(&grid, &grid, t.left, t.top, unsigned(t.right - t.left),
                                   unsigned(t.bottom - t.top));
    for (const Rect& w : CascadedWindows(8))
        pixman_region32_union_rect(&invalid, &invalid, w.left, w.top, unsigned(w.right - w.left),
                                   unsigned(w.bottom - w.top));
    for (auto _ : state) {
        pixman_region32_intersect(&out, &grid, &invalid);
        benchmark::DoNotOptimize(pixman_region32_n_rects(&out));
    }
    pixman_region32_fini(&grid);
    pixman_region32_fini(&invalid);
    pixman_region32_fini(&out);
}
BENCHMARK(BM_Pixman_Intersect_InvalidWithVisible)->Arg(4)->Arg(8);

struct PixmanGridAndDialogs {
    // Both regions must be initialised before the unions, which read them as a source as well as
    // writing to them.
    explicit PixmanGridAndDialogs(int n) {
        pixman_region32_init(&grid);
        pixman_region32_init(&dialogs);
        for (const Rect& t : LiveViewGrid(n))
            pixman_region32_union_rect(&grid, &grid, t.left, t.top, unsigned(t.right - t.left),
                                       unsigned(t.bottom - t.top));
        for (const Rect& w : CascadedWindows(8))
            pixman_region32_union_rect(&dialogs, &dialogs, w.left, w.top, unsigned(w.right - w.left),
                                       unsigned(w.bottom - w.top));
    }
    ~PixmanGridAndDialogs() {
        pixman_region32_fini(&grid);
        pixman_region32_fini(&dialogs);
    }
    pixman_region32_t grid, dialogs;
};

void BM_Pixman_UnionRegion_GridWithDialogs(benchmark::State& state) {
    PixmanGridAndDialogs in(int(state.range(0)));
    pixman_region32_t out;
    pixman_region32_init(&out);
    for (auto _ : state) {
        // The inputs are only read, so each iteration repeats the same union.
        pixman_region32_union(&out, &in.grid, &in.dialogs);
        benchmark::DoNotOptimize(pixman_region32_n_rects(&out));
    }
    pixman_region32_fini(&out);
}
BENCHMARK(BM_Pixman_UnionRegion_GridWithDialogs)->Arg(4)->Arg(8);

void BM_Pixman_SubtractRegion_GridMinusDialogs(benchmark::State& state) {
    PixmanGridAndDialogs in(int(state.range(0)));
    pixman_region32_t out;
    pixman_region32_init(&out);
    for (auto _ : state) {
        pixman_region32_subtract(&out, &in.grid, &in.dialogs);
        benchmark::DoNotOptimize(pixman_region32_n_rects(&out));
    }
    pixman_region32_fini(&out);
}
BENCHMARK(BM_Pixman_SubtractRegion_GridMinusDialogs)->Arg(4)->Arg(8);
#endif

}  // namespace

// Each pair is registered by a static initialiser, before main runs. The variable's name is built
// from __LINE__, so two pairs cannot share a line. BM_Subtract_VisibleRegion/16 is then looked up
// as BM_Pixman_Subtract_VisibleRegion/16.
NVR_PEER(BM_Subtract_VisibleRegion, BM_Pixman_Subtract_VisibleRegion);
NVR_PEER(BM_Subtract_LiveViewGrid, BM_Pixman_Subtract_LiveViewGrid);
NVR_PEER(BM_Union_LiveViewGrid, BM_Pixman_Union_LiveViewGrid);
NVR_PEER(BM_Union_RandomRects, BM_Pixman_Union_RandomRects);
NVR_PEER(BM_Intersect_InvalidWithVisible, BM_Pixman_Intersect_InvalidWithVisible);
NVR_PEER(BM_UnionRegion_GridWithDialogs, BM_Pixman_UnionRegion_GridWithDialogs);
NVR_PEER(BM_SubtractRegion_GridMinusDialogs, BM_Pixman_SubtractRegion_GridMinusDialogs);

NVR_PEER_MAIN();
