// Clip regions in the y-x banded form. Intersection, union and subtraction
// are one walk over the bands of both operands (RegionBandOp) with a
// handler per case; adjacent equal bands are coalesced as the walk goes.
// Cutting one rectangle out (visible regions are made so, window by window)
// works in place on the bands the rectangle crosses and gives the walk's
// result.

#include "clip_region.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

BlockDataHeap g_DCClipRectHeap = BLOCKDATAHEAP_INITIALIZER(sizeof(ClipRect), 128);

namespace {

bool IsBadRect(const Rect* rc) { return rc->left >= rc->right || rc->top >= rc->bottom; }

// Rectangles fetched from the heap at once when a region has no spare.
constexpr int kFetch = 16;

// A rectangle for pool's heap, from its spares when it has some; otherwise a
// few are fetched from the heap under one taking of its lock.
__attribute__((noinline)) ClipRect* FetchRect(ClipRgn* pool) {
    if (!pool->spare && pool->heap) {
        void* got[kFetch];
        const size_t n = BlockDataAllocMany(pool->heap, got, kFetch);
        for (size_t i = 0; i < n; i++) {
            auto* cr = static_cast<ClipRect*>(got[i]);
            cr->next = pool->spare;
            pool->spare = cr;
        }
    }
    ClipRect* cr = pool->spare;
    if (cr) pool->spare = cr->next;
    return cr;
}

inline ClipRect* TakeRect(ClipRgn* pool) {
    ClipRect* cr = pool->spare;
    if (!cr) return FetchRect(pool);
    pool->spare = cr->next;
    return cr;
}

// A region with no spare that is about to take only n rectangles (n at most
// kFetch) fetches just those: a region set to one rectangle, as a DC's clip
// is at every paint, would otherwise fetch and give back a whole batch.
void Reserve(ClipRgn* pool, size_t n) {
    if (pool->spare || !pool->heap || n == 0 || n >= size_t(kFetch))
        return;
    void* got[kFetch];
    const size_t fetched = BlockDataAllocMany(pool->heap, got, n);
    for (size_t i = 0; i < fetched; i++) {
        auto* cr = static_cast<ClipRect*>(got[i]);
        cr->next = pool->spare;
        pool->spare = cr;
    }
}

// Keeps cr among pool's spares. A region keeps no more spares than it once
// had rectangles (and a fetch), and gives them all back when emptied.
void GiveRect(ClipRgn* pool, ClipRect* cr) {
    cr->next = pool->spare;
    pool->spare = cr;
}

// Empties the region, keeping its rectangles as spares for what is built
// next (the whole list at once).
void RecycleRects(ClipRgn* rgn) {
    if (rgn->head) {
        rgn->tail->next = rgn->spare;
        rgn->spare = rgn->head;
    }
    rgn->type = NULLREGION;
    rgn->rcBound = {0, 0, 0, 0};
    rgn->head = rgn->tail = nullptr;
}

// Appends rectangles to a region under construction (taken from pool's
// spares and heap) and remembers when the heap could not give one, so that
// the operation can fail as a whole.
struct Builder {
    ClipRgn* rgn;
    ClipRgn* pool;
    bool failed = false;
    // Columns of everything appended; merging bands changes no column.
    // The region starts empty, so the first rectangle sets both.
    int minLeft = INT_MAX, maxRight = INT_MIN;

    void Append(int left, int top, int right, int bottom) {
        if (failed)
            return;
        minLeft = std::min(minLeft, left);
        maxRight = std::max(maxRight, right);
        ClipRect* cr = TakeRect(pool);
        if (!cr) {
            failed = true;
            return;
        }
        cr->rc = {left, top, right, bottom};
        cr->next = nullptr;
        cr->prev = rgn->tail;
        if (rgn->tail)
            rgn->tail->next = cr;
        else
            rgn->head = cr;
        rgn->tail = cr;
    }
};

// The first rectangle after cr's band, or null.
const ClipRect* BandEnd(const ClipRect* cr) {
    const int top = cr->rc.top;
    while (cr && cr->rc.top == top)
        cr = cr->next;
    return cr;
}

ClipRect* BandEnd(ClipRect* cr) { return const_cast<ClipRect*>(BandEnd(static_cast<const ClipRect*>(cr))); }

// The first rectangle of the band that ends with cr.
ClipRect* BandStart(ClipRect* cr) {
    while (cr->prev && cr->prev->rc.top == cr->rc.top)
        cr = cr->prev;
    return cr;
}

// Merges the band starting at band into the one starting at above, the
// band right before it in rgn, when they touch and have the same columns;
// the merged band's rectangles go to pool's spares. True when merged.
bool JoinBands(ClipRgn* rgn, ClipRgn* pool, ClipRect* above, ClipRect* band) {
    if (above->rc.bottom != band->rc.top)
        return false;
    const int top = band->rc.top;
    const ClipRect* a = above;
    ClipRect* b = band;
    for (; a != band && b && b->rc.top == top; a = a->next, b = b->next)
        if (a->rc.left != b->rc.left || a->rc.right != b->rc.right)
            return false;
    if (a != band || (b && b->rc.top == top))
        return false;  // different counts
    ClipRect* after = b;
    const int bottom = band->rc.bottom;
    for (ClipRect* p = above; p != band; p = p->next)
        p->rc.bottom = bottom;
    ClipRect* keep = band->prev;
    keep->next = after;
    if (after)
        after->prev = keep;
    else
        rgn->tail = keep;
    for (ClipRect* c = band; c != after;) {
        ClipRect* next = c->next;
        GiveRect(pool, c);
        c = next;
    }
    return true;
}

// The spares of pool, fetched from the heap as one list (null when it has
// none to give).
__attribute__((noinline)) ClipRect* FetchList(ClipRgn* pool) {
    ClipRect* cr = FetchRect(pool);
    if (cr) {
        cr->next = pool->spare;
        pool->spare = nullptr;
    }
    return cr;
}

// Builds the result of a band walk. Its list ends and its spares are kept
// here, not in the region, so that the walk's appends touch no memory of
// the region (a store through a rectangle's link could otherwise be the
// region's tail, and every append would reload it); Finish writes them
// back. The list hangs from the caller's `first`, so an append links
// without a test, and the last rectangle's next is set only by Finish.
// Once the heap runs out, appends give the caller's `scratch`, which is in
// no list, and the walk ends at its next band. The builder holds no
// rectangle of its own, so that its fields can live in registers.
struct BandBuilder {
    ClipRgn* pool;
    ClipRect* first;  // its next is the head
    ClipRect* scratch;
    ClipRect* tail;
    ClipRect* spare;
    size_t count = 0;  // rectangles in the list
    bool failed = false;

    BandBuilder(ClipRgn* p, ClipRect* before_head, ClipRect* scratch_rect)
        : pool(p), first(before_head), scratch(scratch_rect), tail(before_head), spare(p->spare) {
        p->spare = nullptr;
    }

    // Appends a rectangle and returns it (scratch once the heap ran out).
    ClipRect* Append(int left, int top, int right, int bottom) {
        ClipRect* cr = spare;
        if (__builtin_expect(cr == nullptr, 0) && (failed || (cr = FetchList(pool)) == nullptr)) {
            failed = true;
            return scratch;
        }
        spare = cr->next;
        cr->rc = {left, top, right, bottom};
        cr->prev = tail;
        tail->next = cr;
        tail = cr;
        count++;
        return cr;
    }

    // Merges the last band, starting at band, into the one starting at
    // above, right before it, when they touch and have the same columns.
    bool CoalesceBands(ClipRect* above, size_t above_count, ClipRect* band, size_t band_count) {
        if (above_count != band_count || above->rc.bottom != band->rc.top)
            return false;
        for (const ClipRect *a = above, *b = band; a != band; a = a->next, b = b->next)
            if (a->rc.left != b->rc.left || a->rc.right != b->rc.right)
                return false;
        const int bottom = band->rc.bottom;
        for (ClipRect* p = above; p != band; p = p->next)
            p->rc.bottom = bottom;
        tail->next = spare;  // the whole band to the spares at once
        spare = band;
        tail = band->prev;
        count -= band_count;
        return true;
    }

    void Finish(ClipRgn* target) {
        if (tail == first) {
            target->head = target->tail = nullptr;
        } else {
            tail->next = nullptr;
            first->next->prev = nullptr;
            target->head = first->next;
            target->tail = tail;
        }
        pool->spare = spare;
    }
};

// The rectangles of one band of an operand (or of both) with the rows
// [y1, y2) appended to the result, as one band of it.
inline __attribute__((always_inline)) void AppendBandRects(BandBuilder& out, const ClipRect* cr, const ClipRect* end, int y1, int y2) {
    for (; cr != end; cr = cr->next)
        out.Append(cr->rc.left, y1, cr->rc.right, y2);
}

struct IntersectOp {
    static constexpr bool kKeep1 = false, kKeep2 = false;
    static void IntersectBandRects(BandBuilder& out, const ClipRect* a, const ClipRect* a_end, const ClipRect* b,
                        const ClipRect* b_end, int y1, int y2) {
        while (a != a_end && b != b_end) {
            const int left = std::max(a->rc.left, b->rc.left);
            const int right = std::min(a->rc.right, b->rc.right);
            if (left < right)
                out.Append(left, y1, right, y2);
            if (a->rc.right < b->rc.right) {
                a = a->next;
            } else if (b->rc.right < a->rc.right) {
                b = b->next;
            } else {
                a = a->next;
                b = b->next;
            }
        }
    }
    static constexpr auto Overlap = IntersectBandRects;
};

struct UnionOp {
    static constexpr bool kKeep1 = true, kKeep2 = true;
    static void UnionBandRects(BandBuilder& out, const ClipRect* a, const ClipRect* a_end, const ClipRect* b,
                        const ClipRect* b_end, int y1, int y2) {
        // The rectangles by left edge: one that reaches the last appended
        // widens it, any other starts the next. The last one's right edge
        // is kept here and written when the next starts.
        const ClipRect* cr;
        if (a->rc.left < b->rc.left) {
            cr = a;
            a = a->next;
        } else {
            cr = b;
            b = b->next;
        }
        int right = cr->rc.right;
        ClipRect* last = out.Append(cr->rc.left, y1, right, y2);
        auto merge = [&](const ClipRect* c) {
            if (c->rc.left <= right) {
                if (c->rc.right > right) right = c->rc.right;
            } else {
                last->rc.right = right;
                right = c->rc.right;
                last = out.Append(c->rc.left, y1, right, y2);
            }
        };
        while (a != a_end && b != b_end) {
            if (a->rc.left < b->rc.left) {
                merge(a);
                a = a->next;
            } else {
                merge(b);
                b = b->next;
            }
        }
        for (; a != a_end; a = a->next)
            merge(a);
        for (; b != b_end; b = b->next)
            merge(b);
        last->rc.right = right;
    }
    static constexpr auto Overlap = UnionBandRects;
};

struct SubtractOp {
    static constexpr bool kKeep1 = true, kKeep2 = false;
    static void SubtractBandRects(BandBuilder& out, const ClipRect* m, const ClipRect* m_end, const ClipRect* s,
                        const ClipRect* s_end, int y1, int y2) {
        int x = m->rc.left;
        auto next_m = [&] {
            m = m->next;
            if (m != m_end)
                x = m->rc.left;
        };
        while (m != m_end) {
            if (s == s_end) {
                if (x < m->rc.right)
                    out.Append(x, y1, m->rc.right, y2);
                next_m();
            } else if (s->rc.right <= x) {
                s = s->next;
            } else if (s->rc.left <= x || s->rc.left < m->rc.right) {
                if (s->rc.left > x)
                    out.Append(x, y1, s->rc.left, y2);
                x = s->rc.right;
                if (x >= m->rc.right)
                    next_m();
                else
                    s = s->next;
            } else {
                if (m->rc.right > x)
                    out.Append(x, y1, m->rc.right, y2);
                next_m();
            }
        }
    }
    static constexpr auto Overlap = SubtractBandRects;
};

// The bounding rectangle of a region from its first and last bands and
// the extreme columns seen as it was built; all zero when it is empty.
void SetRegionExtents(ClipRgn* rgn, int minLeft, int maxRight) {
    rgn->rcBound = rgn->head ? Rect{minLeft, rgn->head->rc.top, maxRight, rgn->tail->rc.bottom} : Rect{0, 0, 0, 0};
}

// result = Op(r1, r2): Op::Overlap makes the bands where both operands have
// rows, and the rows of only one operand are kept as they are where Op says
// so. One instance per operation, so that each band's work is inlined.
// Returns false, with the result empty, when the heap ran out of rectangles.
template <typename Op>
bool RegionBandOp(ClipRgn* result, const ClipRgn* r1, const ClipRgn* r2) {
    ClipRgn temp;
    ClipRgn* target = result;
    if (result == r1 || result == r2) {
        InitClipRgn(&temp, result->heap);
        target = &temp;
    } else {
        RecycleRects(result);
    }
    ClipRect first, scratch;
    BandBuilder out(result, &first, &scratch);
    int minLeft = INT_MAX, maxRight = INT_MIN;

    const ClipRect* c1 = r1->head;
    const ClipRect* c2 = r2->head;
    const ClipRect* e1 = c1 ? BandEnd(c1) : nullptr;
    const ClipRect* e2 = c2 ? BandEnd(c2) : nullptr;
    // Each band appended joins the one before it when they match; the
    // result's last band starts at prev_band and has prev_count rectangles.
    ClipRect* prev_band = nullptr;
    size_t prev_count = 0;
    auto close_band = [&](ClipRect* mark, size_t mark_count) {
        if (out.tail == mark || out.failed)
            return;
        ClipRect* band = mark->next;
        const size_t n = out.count - mark_count;
        minLeft = std::min(minLeft, band->rc.left);
        maxRight = std::max(maxRight, out.tail->rc.right);
        if (!prev_band || !out.CoalesceBands(prev_band, prev_count, band, n)) {
            prev_band = band;
            prev_count = n;
        }
    };

    int ybot = (c1 && c2) ? std::min(c1->rc.top, c2->rc.top) : 0;
    while (c1 && c2 && !out.failed) {
        int ytop;
        ClipRect* mark = out.tail;
        size_t mark_count = out.count;
        if (c1->rc.top < c2->rc.top) {
            const int top = std::max(c1->rc.top, ybot);
            const int bottom = std::min(c1->rc.bottom, c2->rc.top);
            if (Op::kKeep1 && top < bottom)
                AppendBandRects(out, c1, e1, top, bottom);
            ytop = c2->rc.top;
        } else if (c2->rc.top < c1->rc.top) {
            const int top = std::max(c2->rc.top, ybot);
            const int bottom = std::min(c2->rc.bottom, c1->rc.top);
            if (Op::kKeep2 && top < bottom)
                AppendBandRects(out, c2, e2, top, bottom);
            ytop = c1->rc.top;
        } else {
            ytop = c1->rc.top;
        }
        close_band(mark, mark_count);

        ybot = std::min(c1->rc.bottom, c2->rc.bottom);
        mark = out.tail;
        mark_count = out.count;
        if (ybot > ytop)
            Op::Overlap(out, c1, e1, c2, e2, ytop, ybot);
        close_band(mark, mark_count);

        if (c1->rc.bottom == ybot && (c1 = e1) != nullptr)
            e1 = BandEnd(c1);
        if (c2->rc.bottom == ybot && (c2 = e2) != nullptr)
            e2 = BandEnd(c2);
    }

    // The rest of one operand: its bands differ from each other already,
    // so only the first one appended may join the result's last band.
    const ClipRect* rest = c1 && Op::kKeep1 ? c1 : (c2 && Op::kKeep2 ? c2 : nullptr);
    for (bool joined = false; rest && !out.failed;) {
        const ClipRect* end = BandEnd(rest);
        const int top = std::max(rest->rc.top, ybot);
        ClipRect* mark = out.tail;
        const size_t mark_count = out.count;
        if (top < rest->rc.bottom)
            AppendBandRects(out, rest, end, top, rest->rc.bottom);
        if (out.tail != mark && !out.failed) {
            if (!joined) {
                close_band(mark, mark_count);
                joined = true;
            } else {
                minLeft = std::min(minLeft, mark->next->rc.left);
                maxRight = std::max(maxRight, out.tail->rc.right);
            }
        }
        rest = end;
    }

    out.Finish(target);
    if (target == &temp) {
        RecycleRects(result);
        result->head = temp.head;
        result->tail = temp.tail;
    }
    if (out.failed) {
        EmptyClipRgn(result);
        return false;
    }
    SetRegionExtents(result, minLeft, maxRight);
    result->type = result->head ? COMPLEXREGION : NULLREGION;
    return true;
}

// A one-rectangle region on the stack for the rectangle forms of the
// region operations; it has no heap and is never emptied.
struct RectRegion {
    ClipRect cr;
    ClipRgn rgn;

    explicit RectRegion(const Rect* rc) {
        cr = {*rc, nullptr, nullptr};
        rgn = {SIMPLEREGION, *rc, &cr, &cr, nullptr, nullptr};
    }
};

bool BoundsOverlap(const Rect& a, const Rect& b) {
    return a.right > b.left && a.left < b.right && a.bottom > b.top && a.top < b.bottom;
}

// Links cr into rgn's list before `before` (null: at the end).
void LinkBefore(ClipRgn* rgn, ClipRect* cr, ClipRect* before) {
    ClipRect* prev = before ? before->prev : rgn->tail;
    cr->prev = prev;
    cr->next = before;
    if (prev)
        prev->next = cr;
    else
        rgn->head = cr;
    if (before)
        before->prev = cr;
    else
        rgn->tail = cr;
}

void Unlink(ClipRgn* rgn, ClipRect* cr) {
    if (cr->prev)
        cr->prev->next = cr->next;
    else
        rgn->head = cr->next;
    if (cr->next)
        cr->next->prev = cr->prev;
    else
        rgn->tail = cr->prev;
}

}  // namespace

void InitClipRgn(ClipRgn* rgn, BlockDataHeap* heap) {
    rgn->type = NULLREGION;
    rgn->rcBound = {0, 0, 0, 0};
    rgn->head = rgn->tail = nullptr;
    rgn->heap = heap;
    rgn->spare = nullptr;
}

ClipRgn* CreateClipRgn(void) {
    auto* rgn = static_cast<ClipRgn*>(malloc(sizeof(ClipRgn)));
    if (rgn)
        InitClipRgn(rgn, &g_DCClipRectHeap);
    return rgn;
}

void DestroyClipRgn(ClipRgn* rgn) {
    if (!rgn)
        return;
    EmptyClipRgn(rgn);
    free(rgn);
}

int EmptyClipRgn(ClipRgn* rgn) {
    // Back to the heap in batches, one taking of its lock each.
    void* batch[64];
    size_t n = 0;
    for (ClipRect* list : {rgn->head, rgn->spare}) {
        for (ClipRect* cr = list; cr;) {
            ClipRect* next = cr->next;
            batch[n++] = cr;
            if (n == 64) {
                BlockDataFreeMany(rgn->heap, batch, n);
                n = 0;
            }
            cr = next;
        }
    }
    if (n) BlockDataFreeMany(rgn->heap, batch, n);
    rgn->spare = nullptr;
    rgn->type = NULLREGION;
    rgn->rcBound = {0, 0, 0, 0};
    rgn->head = rgn->tail = nullptr;
    return 0;
}

int IsEmptyClipRgn(const ClipRgn* rgn) { return rgn->head == nullptr; }

void GetClipRgnBoundRect(const ClipRgn* rgn, Rect* rc) { *rc = rgn->rcBound; }

int SetClipRgn(ClipRgn* rgn, const Rect* rc) {
    if (IsBadRect(rc))
        return 0;
    RecycleRects(rgn);
    Reserve(rgn, 1);
    Builder out{rgn, rgn};
    out.Append(rc->left, rc->top, rc->right, rc->bottom);
    if (out.failed)
        return 0;
    rgn->type = SIMPLEREGION;
    rgn->rcBound = *rc;
    return 1;
}

int ClipRgnCopy(ClipRgn* dst, const ClipRgn* src) {
    if (dst == src)
        return 0;
    RecycleRects(dst);
    size_t count = 0;
    for (const ClipRect* cr = src->head; cr && count < size_t(kFetch); cr = cr->next)
        count++;
    Reserve(dst, count);
    Builder out{dst, dst};
    for (const ClipRect* cr = src->head; cr && !out.failed; cr = cr->next)
        out.Append(cr->rc.left, cr->rc.top, cr->rc.right, cr->rc.bottom);
    if (out.failed) {
        EmptyClipRgn(dst);
        return 0;
    }
    dst->type = src->type;
    dst->rcBound = src->rcBound;
    return 1;
}

int ClipRgnIntersect(ClipRgn* dst, const ClipRgn* a, const ClipRgn* b) {
    if (!a->head || !b->head || !BoundsOverlap(a->rcBound, b->rcBound)) {
        EmptyClipRgn(dst);
        return 0;
    }
    return RegionBandOp<IntersectOp>(dst, a, b);
}

int SubtractRegion(ClipRgn* dst, const ClipRgn* a, const ClipRgn* b) {
    if (!a->head || !b->head || !BoundsOverlap(a->rcBound, b->rcBound))
        return dst == a ? 1 : ClipRgnCopy(dst, a);
    return RegionBandOp<SubtractOp>(dst, a, b);
}

int UnionRegion(ClipRgn* dst, const ClipRgn* a, const ClipRgn* b) {
    auto copy_of = [dst](const ClipRgn* src) { return dst == src ? 1 : ClipRgnCopy(dst, src); };
    if (a == b || !a->head)
        return copy_of(b);
    if (!b->head)
        return copy_of(a);
    if (a->head == a->tail && IsCovered(&b->rcBound, &a->rcBound))
        return copy_of(a);
    if (b->head == b->tail && IsCovered(&a->rcBound, &b->rcBound))
        return copy_of(b);
    return RegionBandOp<UnionOp>(dst, a, b);
}

int XorRegion(ClipRgn* dst, const ClipRgn* a, const ClipRgn* b) {
    ClipRgn a_minus_b, b_minus_a;
    InitClipRgn(&a_minus_b, a->heap ? a->heap : dst->heap);
    InitClipRgn(&b_minus_a, b->heap ? b->heap : dst->heap);
    int ok = SubtractRegion(&a_minus_b, a, b) && SubtractRegion(&b_minus_a, b, a);
    if (ok)
        ok = UnionRegion(dst, &a_minus_b, &b_minus_a);
    else
        EmptyClipRgn(dst);
    EmptyClipRgn(&a_minus_b);
    EmptyClipRgn(&b_minus_a);
    return ok;
}

namespace {

// Adds rc where it changes nothing above it: below the region, or in its
// last band to the right of every rectangle there (tiles added row by row
// come so). The result is the union's, rectangle for rectangle: rc joins a
// rectangle it touches, and the last band joins the one above when they
// meet with the same columns. False, with the region unchanged, for any
// other rectangle; a region whose heap is out of rectangles ends empty, as
// the union leaves it.
bool AppendInOrder(ClipRgn* rgn, const Rect& rc, int* result) {
    ClipRect* tail = rgn->tail;
    if (!tail)
        return false;
    const bool below = rc.top >= tail->rc.bottom;
    const bool right = rc.top == tail->rc.top && rc.bottom == tail->rc.bottom && rc.left >= tail->rc.right;
    if (!below && !right)
        return false;
    ClipRect* last_band = BandStart(tail);
    if (below && last_band == tail && tail->rc.bottom == rc.top && tail->rc.left == rc.left &&
        tail->rc.right == rc.right) {
        tail->rc.bottom = rc.bottom;  // one rectangle growing down
    } else if (right && rc.left == tail->rc.right) {
        tail->rc.right = rc.right;
    } else {
        ClipRect* cr = TakeRect(rgn);
        if (!cr) {
            EmptyClipRgn(rgn);
            *result = 0;
            return true;
        }
        cr->rc = rc;
        cr->next = nullptr;
        cr->prev = tail;
        tail->next = cr;
        rgn->tail = cr;
        if (below)
            last_band = cr;
    }
    // A band grown to the right may now match the one above it.
    if (right && last_band->prev)
        JoinBands(rgn, rgn, BandStart(last_band->prev), last_band);
    Rect& b = rgn->rcBound;
    b = Rect{std::min(b.left, rc.left), b.top, std::max(b.right, rc.right), rgn->tail->rc.bottom};
    rgn->type = COMPLEXREGION;
    *result = 1;
    return true;
}

// Puts a copy of the columns first..last with rows [top, bottom) before
// `before` (null: at the end). False when out of rectangles; what was
// linked so far stays in the list.
bool InsertBandCopy(ClipRgn* rgn, const ClipRect* first, const ClipRect* last, int top, int bottom,
                    ClipRect* before) {
    for (const ClipRect* cr = first;; cr = cr->next) {
        ClipRect* copy = TakeRect(rgn);
        if (!copy)
            return false;
        copy->rc = {cr->rc.left, top, cr->rc.right, bottom};
        LinkBefore(rgn, copy, before);
        if (cr == last)
            return true;
    }
}

// rgn minus s, for a region whose bound overlaps s. The bands above and
// below s are left as they are; a band s crosses and cuts is split at s's
// top and bottom and loses s's columns, then every band from the one above
// the cut down to the one below it is joined with an equal neighbour. The
// region is thus the general band walk's, rectangle for rectangle, without
// rebuilding the list: the cost is in the rows s covers.
int SubtractInPlace(ClipRgn* rgn, const Rect& s) {
    ClipRect* above = nullptr;  // start of the last band above s
    ClipRect* band = rgn->head;
    while (band && band->rc.bottom <= s.top) {
        above = band;
        band = BandEnd(band);
    }
    while (band && band->rc.top < s.bottom) {
        ClipRect* const end = BandEnd(band);
        ClipRect* cr = band;
        while (cr != end && cr->rc.right <= s.left)
            cr = cr->next;
        if (cr == end || cr->rc.left >= s.right) {
            band = end;  // s falls between its rectangles
            continue;
        }
        ClipRect* const last = end ? end->prev : rgn->tail;
        const int top = band->rc.top, bottom = band->rc.bottom;
        const int mid_top = std::max(top, s.top), mid_bottom = std::min(bottom, s.bottom);
        if ((top < s.top && !InsertBandCopy(rgn, band, last, top, s.top, band)) ||
            (bottom > s.bottom && !InsertBandCopy(rgn, band, last, s.bottom, bottom, end))) {
            EmptyClipRgn(rgn);
            return 0;
        }
        ClipRect* const mid_end = last->next;  // the part below s, if any, follows
        for (ClipRect* c = band; c != mid_end; c = c->next) {
            c->rc.top = mid_top;
            c->rc.bottom = mid_bottom;
        }
        while (cr != mid_end && cr->rc.left < s.right) {
            ClipRect* const next = cr->next;
            if (cr->rc.left < s.left && cr->rc.right > s.right) {
                ClipRect* piece = TakeRect(rgn);
                if (!piece) {
                    EmptyClipRgn(rgn);
                    return 0;
                }
                piece->rc = {s.right, mid_top, cr->rc.right, mid_bottom};
                LinkBefore(rgn, piece, next);
                cr->rc.right = s.left;
            } else if (cr->rc.left < s.left) {
                cr->rc.right = s.left;
            } else if (cr->rc.right > s.right) {
                cr->rc.left = s.right;
            } else {
                Unlink(rgn, cr);
                GiveRect(rgn, cr);
            }
            cr = next;
        }
        band = end;
    }

    // Join from the band above s to the first band below it; the bands
    // outside those did not change and were joined already.
    for (ClipRect* b = above ? above : rgn->head; b && b->rc.top < s.bottom;) {
        ClipRect* const next = BandEnd(b);
        if (!next)
            break;
        if (!JoinBands(rgn, rgn, b, next))
            b = next;
    }

    if (!rgn->head) {
        rgn->type = NULLREGION;
        rgn->rcBound = {0, 0, 0, 0};
        return 1;
    }
    Rect& bound = rgn->rcBound;
    bound.top = rgn->head->rc.top;
    bound.bottom = rgn->tail->rc.bottom;
    // A rectangle on the left or right edge keeps a piece unless s reaches
    // that edge.
    if (s.left <= bound.left || s.right >= bound.right) {
        bound.left = rgn->head->rc.left;
        bound.right = rgn->head->rc.right;
        for (const ClipRect* cr = rgn->head->next; cr; cr = cr->next) {
            bound.left = std::min(bound.left, cr->rc.left);
            bound.right = std::max(bound.right, cr->rc.right);
        }
    }
    rgn->type = COMPLEXREGION;
    return 1;
}

// rgn plus r, for a region of two or more rectangles that r does not cover
// whole. Bands above and below r are left as they are; a gap between bands
// that r crosses gets a band of r alone; a band r crosses and does not
// already cover is split at r's top and bottom and takes r's columns,
// joining the rectangles they touch; then every band from the one above r
// down to the one below it is joined with an equal neighbour. The region is
// thus the general band walk's, rectangle for rectangle, without
// rebuilding the list: the cost is in the rows r covers.
int UnionInPlace(ClipRgn* rgn, const Rect& r) {
    ClipRect* above = nullptr;  // start of the last band above r
    ClipRect* band = rgn->head;
    while (band && band->rc.bottom <= r.top) {
        above = band;
        band = BandEnd(band);
    }
    for (int y = r.top; y < r.bottom;) {
        if (!band || band->rc.top > y) {
            const int bottom = band ? std::min(band->rc.top, r.bottom) : r.bottom;
            ClipRect* cr = TakeRect(rgn);
            if (!cr) {
                EmptyClipRgn(rgn);
                return 0;
            }
            cr->rc = {r.left, y, r.right, bottom};
            LinkBefore(rgn, cr, band);
            y = bottom;
            continue;
        }
        ClipRect* const end = BandEnd(band);
        ClipRect* cr = band;  // the first rectangle r touches or that lies right of r
        while (cr != end && cr->rc.right < r.left)
            cr = cr->next;
        if (cr != end && cr->rc.left <= r.left && cr->rc.right >= r.right) {
            y = band->rc.bottom;  // covered already: the band stays as it is
            band = end;
            continue;
        }
        ClipRect* const last = end ? end->prev : rgn->tail;
        const int top = band->rc.top, bottom = band->rc.bottom;
        const int mid_bottom = std::min(bottom, r.bottom);
        if ((top < y && !InsertBandCopy(rgn, band, last, top, y, band)) ||
            (bottom > r.bottom && !InsertBandCopy(rgn, band, last, r.bottom, bottom, end))) {
            EmptyClipRgn(rgn);
            return 0;
        }
        ClipRect* const mid_end = last->next;  // the part below r, if any, follows
        if (cr == end)
            cr = mid_end;  // every rectangle of the band lies left of r
        for (ClipRect* c = band; c != mid_end; c = c->next) {
            c->rc.top = y;
            c->rc.bottom = mid_bottom;
        }
        if (cr == mid_end || cr->rc.left > r.right) {
            ClipRect* piece = TakeRect(rgn);
            if (!piece) {
                EmptyClipRgn(rgn);
                return 0;
            }
            piece->rc = {r.left, y, r.right, mid_bottom};
            LinkBefore(rgn, piece, cr);
        } else {
            cr->rc.left = std::min(cr->rc.left, r.left);
            int right = std::max(cr->rc.right, r.right);
            for (ClipRect* n = cr->next; n != mid_end && n->rc.left <= right;) {
                right = std::max(right, n->rc.right);
                ClipRect* const next = n->next;
                Unlink(rgn, n);
                GiveRect(rgn, n);
                n = next;
            }
            cr->rc.right = right;
        }
        y = mid_bottom;
        band = mid_end;
    }

    // Join from the band above r to the first band below it; the bands
    // outside those did not change and were joined already.
    for (ClipRect* b = above ? above : rgn->head; b && b->rc.top < r.bottom;) {
        ClipRect* const next = BandEnd(b);
        if (!next)
            break;
        if (!JoinBands(rgn, rgn, b, next))
            b = next;
    }
    Rect& bound = rgn->rcBound;
    bound = Rect{std::min(bound.left, r.left), rgn->head->rc.top, std::max(bound.right, r.right),
                 rgn->tail->rc.bottom};
    rgn->type = COMPLEXREGION;
    return 1;
}

}  // namespace

int AddClipRect(ClipRgn* rgn, const Rect* rc) {
    if (IsBadRect(rc))
        return 0;
    int result = 0;
    if (AppendInOrder(rgn, *rc, &result))
        return result;
    // An empty or one-rectangle region, or one that rc covers, is the
    // union's quick case.
    if (rgn->head && rgn->head != rgn->tail && !IsCovered(&rgn->rcBound, rc))
        return UnionInPlace(rgn, *rc);
    RectRegion one(rc);
    return UnionRegion(rgn, rgn, &one.rgn);
}

int mg_IntersectClipRect(ClipRgn* rgn, const Rect* rc) {
    if (IsBadRect(rc)) {
        EmptyClipRgn(rgn);
        return 1;
    }
    RectRegion one(rc);
    ClipRgnIntersect(rgn, rgn, &one.rgn);
    return 1;
}

int SubtractClipRect(ClipRgn* rgn, const Rect* rc) {
    if (IsBadRect(rc) || !DoesIntersect(&rgn->rcBound, rc))
        return 0;
    if (!rgn->head || !BoundsOverlap(rgn->rcBound, *rc))
        return 1;  // as SubtractRegion: nothing to take away
    return SubtractInPlace(rgn, *rc);
}

void OffsetRegion(ClipRgn* rgn, int dx, int dy) {
    for (ClipRect* cr = rgn->head; cr; cr = cr->next) {
        cr->rc.left += dx;
        cr->rc.right += dx;
        cr->rc.top += dy;
        cr->rc.bottom += dy;
    }
    if (rgn->head) {
        rgn->rcBound.left += dx;
        rgn->rcBound.right += dx;
        rgn->rcBound.top += dy;
        rgn->rcBound.bottom += dy;
    }
}

int mg_PtInRegion(const ClipRgn* rgn, int x, int y) {
    if (!rgn->head || y >= rgn->tail->rc.bottom || y < rgn->head->rc.top)
        return 0;
    const ClipRect* cr = rgn->head;
    while (cr && cr->rc.bottom <= y)
        cr = cr->next;
    if (!cr || cr->rc.top > y)
        return 0;
    for (const int top = cr->rc.top; cr && cr->rc.top == top; cr = cr->next)
        if (x >= cr->rc.left && x < cr->rc.right)
            return 1;
    return 0;
}

int mg_RectInRegion(const ClipRgn* rgn, const Rect* rc) {
    if (!rgn->head || !BoundsOverlap(rgn->rcBound, *rc))
        return 0;
    for (const ClipRect* cr = rgn->head; cr; cr = cr->next) {
        if (cr->rc.bottom <= rc->top)
            continue;
        if (cr->rc.top >= rc->bottom)
            return 0;
        if (cr->rc.right > rc->left && cr->rc.left < rc->right)
            return 1;
    }
    return 0;
}
