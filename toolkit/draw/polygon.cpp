// Polygon fillers: the monotone filler (both chains traced once into an
// array of rows) and the general even-odd filler (active and inactive edge
// lists). Fixed-point x values are kept in 64 bits so that polygons wider
// than the 16.16 or 14.18 ranges still fill correctly.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "shape_internal.h"

namespace {

// Turns polygons into horizontal spans, one callback per span, from the top row down.
// InitPolygonRegion picks the filler: a polygon with a single descent and ascent has its two
// chains traced into RowRecords, and others go through PolygonEdge lists that pair crossings on
// each row. Both fillers leave out an edge's lowest row, so edges meeting at a vertex do not both
// claim it. The spans are collected in a builder before the region is built.
struct RowRecord {
    int32_t first, second;
};

// Writes the x of the edge (xs, ys) -> (xe, ye) into one side of the row
// records of rows ys .. ye - 1: the ceiling of the exact position, in 16.16.
void TraceEdgeRows(int xs, int ys, int xe, int ye, bool firstSide, RowRecord* rec) {
    int64_t rows = static_cast<int64_t>(ye) - ys;
    if (rows <= 0) return;
    int sign = xe < xs ? -1 : 1;
    int64_t adx = std::llabs(static_cast<int64_t>(xe) - xs);
    int64_t slope = std::llround(static_cast<double>(adx) * 65536.0 / static_cast<double>(rows));
    for (int64_t k = 0; k < rows; ++k) {
        int64_t m = slope * k;
        // The distance travelled is rounded up and then given its sign. From x 0 to 3 over 2 rows
        // the slope is 98304, so the second row gets 2; from 0 to -3 it gets -2.
        int64_t offset = (m + 0xffff) >> 16;
        int32_t x = static_cast<int32_t>(xs + sign * offset);
        if (firstSide)
            rec[k].first = x;
        else
            rec[k].second = x;
    }
}

// An edge covers rows top to last. On the current row its run goes from x to x + w, and dx is the
// step to the next row. The same links serve both lists, so an edge can be in only one at a time.
struct PolygonEdge {
    int32_t top, last;
    int64_t x, dx, w;  // 18 fraction bits
    PolygonEdge *prev, *next;
};

constexpr int kFrac = 18;
constexpr int64_t kOne = int64_t{1} << kFrac;

// The two points must differ in y, since the height is the divisor.
void InitPolygonEdge(PolygonEdge* e, Point p, Point q) {
    const Point& upper = p.y < q.y ? p : q;
    const Point& lower = p.y < q.y ? q : p;
    e->top = upper.y;
    e->last = lower.y - 1;
    e->dx = (static_cast<int64_t>(lower.x - static_cast<int64_t>(upper.x)) * kOne) /
            (static_cast<int64_t>(lower.y) - upper.y);
    e->x = static_cast<int64_t>(upper.x) * kOne + (kOne / 2 - 1);
    // An edge moving left by more than a pixel per row starts at the left end of its run. From
    // (10,0) to (4,2), dx is -3 pixels, so x moves from about 10.5 to 8.5 and w is 2: row 0 covers
    // pixels 8 to 10, row 1 covers 5 to 7.
    if (e->dx < 0) e->x += std::min<int64_t>(e->dx + kOne, 0);
    e->w = std::max<int64_t>(std::llabs(e->dx) - kOne, 0);
    e->prev = e->next = nullptr;
}

void Unlink(PolygonEdge*& list, PolygonEdge* e) {
    if (e->prev)
        e->prev->next = e->next;
    else
        list = e->next;
    if (e->next) e->next->prev = e->prev;
    e->prev = e->next = nullptr;
}

// The tail is used only when pos is null; a null tail then means the list is empty and e becomes
// its head.
void InsertBefore(PolygonEdge*& list, PolygonEdge* pos, PolygonEdge* e, PolygonEdge* tail) {
    if (!pos) {  // append after tail
        e->prev = tail;
        e->next = nullptr;
        if (tail)
            tail->next = e;
        else
            list = e;
        return;
    }
    e->next = pos;
    e->prev = pos->prev;
    if (pos->prev)
        pos->prev->next = e;
    else
        list = e;
    pos->prev = e;
}

// Finds the first element for which stop(e) holds; also the last element.
template <class Stop>
PolygonEdge* FindInsertPos(PolygonEdge* list, Stop stop, PolygonEdge** tail) {
    PolygonEdge* t = nullptr;
    for (PolygonEdge* e = list; e; e = e->next) {
        if (stop(e)) {
            *tail = t;
            return e;
        }
        t = e;
    }
    *tail = t;
    return nullptr;
}

}  // namespace

BOOL PolygonIsMonotoneVertical(const Point* pts, int count) {
    if (count < 4) return 1;
    // The last point must repeat the first, otherwise the polygon is left to the general filler.
    if (pts[0].x != pts[count - 1].x || pts[0].y != pts[count - 1].y) return 0;
    int dir = 0, changes = 0;
    for (int i = 0; i + 1 < count; ++i) {
        int64_t step = static_cast<int64_t>(pts[i].y) - pts[i + 1].y;
        if (step == 0) continue;
        int sign = step > 0 ? 1 : -1;
        if (dir != 0 && sign != dir) ++changes;
        dir = sign;
    }
    // A closed outline with one descent and one ascent changes direction once if it starts at an
    // extreme, or twice if it starts partway along a chain. Horizontal steps do not count.
    return changes > 2 ? 0 : 1;
}

BOOL MonotoneVerticalPolygonGenerator(void* context, const Point* pts, int n, CB_EQUAL cb) {
    if (n <= 2) return 1;
    int top = 0, bottom = 0;
    for (int i = 1; i < n; ++i) {
        if (pts[i].y < pts[top].y) top = i;
        if (pts[i].y > pts[bottom].y) bottom = i;
    }
    // The bottom row is not filled, so a flat polygon succeeds without producing a span.
    int64_t height = static_cast<int64_t>(pts[bottom].y) - pts[top].y;
    if (height <= 0) return 1;
    std::vector<RowRecord> rows;
    try {
        rows.resize(static_cast<size_t>(height));
    } catch (...) {
        return 0;
    }
    int ymin = pts[top].y;
    // Walks backwards from the top vertex to the bottom one, wrapping at index 0; the next loop
    // walks forwards. Which chain lies on the left depends on the winding, so the callback may
    // receive first greater than second.
    for (int i = top; i != bottom;) {
        int j = i == 0 ? n - 1 : i - 1;
        TraceEdgeRows(pts[i].x, pts[i].y, pts[j].x, pts[j].y, true, rows.data() + (pts[i].y - ymin));
        i = j;
    }
    for (int i = top; i != bottom;) {
        int j = i == n - 1 ? 0 : i + 1;
        TraceEdgeRows(pts[i].x, pts[i].y, pts[j].x, pts[j].y, false, rows.data() + (pts[i].y - ymin));
        i = j;
    }
    for (int64_t j = 0; j < height; ++j)
        cb(context, rows[static_cast<size_t>(j)].first, rows[static_cast<size_t>(j)].second,
           static_cast<int>(ymin + j));
    return 1;
}

BOOL PolygonGenerator(void* context, const Point* pts, int n, CB_EQUAL cb) {
    if (n <= 0) return 1;
    auto* edges = static_cast<PolygonEdge*>(calloc(static_cast<size_t>(n), sizeof(PolygonEdge)));
    if (!edges) return 0;
    PolygonEdge* inactive = nullptr;
    PolygonEdge* active = nullptr;
    int32_t ymin = INT32_MAX, ymax = INT32_MIN;
    int used = 0;
    for (int i = 0; i < n; ++i) {
        // The first point is joined to the last, so the outline closes itself. A repeated closing
        // point only adds an edge without height, which is skipped.
        Point p = pts[i == 0 ? n - 1 : i - 1], q = pts[i];
        if (p.y == q.y) continue;
        PolygonEdge* e = &edges[used++];
        InitPolygonEdge(e, p, q);
        if (e->last < e->top) continue;
        PolygonEdge* tail = nullptr;
        PolygonEdge* pos = FindInsertPos(inactive, [e](PolygonEdge* o) { return o->top >= e->top; }, &tail);
        InsertBefore(inactive, pos, e, tail);
        ymin = std::min(ymin, e->top);
        ymax = std::max(ymax, e->last);
    }
    // Adding half a step to the middle of the run separates edges that start at the same vertex:
    // with slopes of -0.5 and 0.5 pixels, their keys lie a quarter pixel to either side of it.
    auto key = [](const PolygonEdge* e) { return e->x + (e->w + e->dx) / 2; };
    for (int64_t yy = ymin; yy <= ymax; ++yy) {
        int32_t y = static_cast<int32_t>(yy);
        while (inactive && inactive->top == y) {
            PolygonEdge* e = inactive;
            Unlink(inactive, e);
            PolygonEdge* tail = nullptr;
            int64_t k = key(e);
            PolygonEdge* pos = FindInsertPos(active, [&](PolygonEdge* o) { return key(o) >= k; }, &tail);
            InsertBefore(active, pos, e, tail);
        }
        // Even-odd filling: the first and second active edges bound a span, then the third and
        // fourth. Each span includes the full runs of both edges, hence the added w on the right.
        for (PolygonEdge* e = active; e && e->next; e = e->next->next)
            cb(context, static_cast<int>(e->x >> kFrac), static_cast<int>((e->next->x + e->next->w) >> kFrac), y);
        for (PolygonEdge* e = active; e;) {
            // Saved first, because the edge may be moved or unlinked below, which changes its
            // links.
            PolygonEdge* next = e->next;
            if (y < e->last) {
                e->x += e->dx;
                // Keep the active list sorted by the middle of each edge's run.
                while (e->prev && e->x + e->w / 2 < e->prev->x + e->prev->w / 2) {
                    PolygonEdge* before = e->prev;
                    Unlink(active, e);
                    InsertBefore(active, before, e, nullptr);
                }
            } else {
                Unlink(active, e);
            }
            e = next;
        }
    }
    free(edges);
    return 1;
}

BOOL InitPolygonRegion(ClipRgn* rgn, const Point* pts, int count) {
    if (!rgn) return 0;
    // Emptied before the points are checked, so having no points gives an empty region and
    // success. If a filler fails, the region stays empty, because spans gather in the builder.
    EmptyClipRgn(rgn);
    if (!pts || count <= 0) return 1;
    SpanRegionBuilder builder;
    BOOL ok = PolygonIsMonotoneVertical(pts, count)
                  ? MonotoneVerticalPolygonGenerator(&builder, pts, count, AddSpanToRegion)
                  : PolygonGenerator(&builder, pts, count, AddSpanToRegion);
    if (!ok) return 0;
    return builder.Build(rgn) ? 1 : 0;
}
