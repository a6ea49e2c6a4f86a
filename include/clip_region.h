// Clip regions: sets of pixels kept as non-overlapping rectangles in the
// y-x banded form. The list is sorted by top, then left; rectangles with
// the same top form a band and share its bottom; bands do not overlap.
// Rectangles come from, and go back to, the region's block-data heap.
//
// Regions carry no lock: their owner serialises access.
#pragma once

#include <cstdint>

#include "heap.h"
#include "rect.h"

enum : uint8_t {
    NULLREGION = 0,     // no rectangle
    SIMPLEREGION = 1,   // exactly one rectangle, from SetClipRgn or a copy of one
    COMPLEXREGION = 2,  // the result of a band operation with at least one rectangle
};

struct ClipRect {
    Rect rc;
    ClipRect* next;
    ClipRect* prev;
};

struct ClipRgn {
    uint8_t type;          // NULLREGION, SIMPLEREGION or COMPLEXREGION
    Rect rcBound;          // all zero when the region is empty
    ClipRect* head;
    ClipRect* tail;
    BlockDataHeap* heap;   // kept through emptying and copying
    // Rectangles of the heap that the region's last operations gave up,
    // taken first by its next ones without the heap's lock; EmptyClipRgn
    // gives them back with the rest.
    ClipRect* spare;
};
typedef ClipRgn* PCLIPRGN;

// The heap of the DC regions and of CreateClipRgn; usable without set-up.
extern BlockDataHeap g_DCClipRectHeap;

void InitClipRgn(ClipRgn* rgn, BlockDataHeap* heap);
// A new empty region on g_DCClipRectHeap, or null when out of memory.
ClipRgn* CreateClipRgn(void);
// Empties a region made by CreateClipRgn and frees it; null is ignored.
void DestroyClipRgn(ClipRgn* rgn);
// Gives every rectangle back to the heap; returns 0.
int EmptyClipRgn(ClipRgn* rgn);
int IsEmptyClipRgn(const ClipRgn* rgn);
void GetClipRgnBoundRect(const ClipRgn* rgn, Rect* rc);
// The region becomes the one rectangle rc: 1. An empty (or reversed) rc
// gives 0 and leaves the region as it was; 0 with the region empty when no
// rectangle could be had.
int SetClipRgn(ClipRgn* rgn, const Rect* rc);
// dst = copy of src: 1; 0 when dst is src. 0 with dst empty when out of
// memory.
int ClipRgnCopy(ClipRgn* dst, const ClipRgn* src);

// Band operations. dst may be one of the operands. Each returns 0 with dst
// empty when out of memory.
// dst = a ∩ b: 0 (dst emptied) when either is empty or their bounds do not
// overlap, else 1.
int ClipRgnIntersect(ClipRgn* dst, const ClipRgn* a, const ClipRgn* b);
int SubtractRegion(ClipRgn* dst, const ClipRgn* a, const ClipRgn* b);
int UnionRegion(ClipRgn* dst, const ClipRgn* a, const ClipRgn* b);
int XorRegion(ClipRgn* dst, const ClipRgn* a, const ClipRgn* b);

// rgn = rgn ∪ rc: 1; 0 for an empty rc.
int AddClipRect(ClipRgn* rgn, const Rect* rc);
// rgn = rgn ∩ rc; an empty rc empties the region. 1.
int mg_IntersectClipRect(ClipRgn* rgn, const Rect* rc);
// rgn = rgn minus rc: 1; 0 for an empty rc or one that does not even touch
// the bounding rectangle. The result is SubtractRegion's, worked out in
// place on the bands rc crosses; 0 with the region empty when out of memory.
int SubtractClipRect(ClipRgn* rgn, const Rect* rc);
void OffsetRegion(ClipRgn* rgn, int dx, int dy);

// 1 when a rectangle of the region holds (x, y).
int mg_PtInRegion(const ClipRgn* rgn, int x, int y);
// 1 when rc shares at least one pixel with the region.
int mg_RectInRegion(const ClipRgn* rgn, const Rect* rc);
