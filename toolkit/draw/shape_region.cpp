// Regions in the shape of what a span generator produces.
#include <algorithm>

#include "heap.h"
#include "shape_internal.h"

// Collects the spans a shape generator reports and turns them into the rectangle list of a clip
// region. AddSpanToRegion only stores them, in whatever order they come; Build sorts them, merges
// each row into disjoint runs and joins equal neighbouring rows into taller rectangles. An
// allocation failure while collecting does not leave the callback as an exception but is
// remembered, and Build then returns false.
void AddSpanToRegion(void* context, int x1, int x2, int y) {
    auto* self = static_cast<SpanRegionBuilder*>(context);
    if (self->failed_) return;
    try {
        self->spans_.push_back(SpanRegionBuilder::Span{y, std::min(x1, x2), std::max(x1, x2)});
    } catch (...) {
        self->failed_ = true;
    }
}

bool SpanRegionBuilder::Build(ClipRgn* rgn) {
    EmptyClipRgn(rgn);
    if (failed_) return false;
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x1; });
    // Merge the spans of each row into disjoint runs [left, right).
    std::vector<Span> runs;
    try {
        runs.reserve(spans_.size());
        for (const Span& s : spans_) {
            // The stored right edge is already exclusive, so spans that merely touch merge too:
            // 2..5 becomes [2, 6), and 6..9 extends it to [2, 10).
            if (!runs.empty() && runs.back().y == s.y && s.x1 <= runs.back().x2) {
                runs.back().x2 = std::max(runs.back().x2, s.x2 + 1);
                continue;
            }
            runs.push_back(Span{s.y, s.x1, s.x2 + 1});
        }
    } catch (...) {
        return false;
    }
    // Rows with the same runs as the row above extend its band downward.
    ClipRect* bandFirst = nullptr;
    size_t bandStart = 0, bandCount = 0;
    size_t count = 0;
    for (size_t i = 0; i < runs.size();) {
        size_t j = i;
        while (j < runs.size() && runs[j].y == runs[i].y) ++j;
        int y = runs[i].y;
        // The row must follow directly: equal runs on rows 4 and 5 give one band from 4 to 6, but
        // after an empty row a new band starts.
        bool same = bandFirst && bandFirst->rc.bottom == y && j - i == bandCount;
        for (size_t k = 0; same && k < bandCount; ++k)
            same = runs[bandStart + k].x1 == runs[i + k].x1 && runs[bandStart + k].x2 == runs[i + k].x2;
        if (same) {
            // The current band is the end of the list, so walking to the end changes no earlier
            // band.
            for (ClipRect* cr = bandFirst; cr; cr = cr->next) cr->rc.bottom = y + 1;
        } else {
            bandFirst = nullptr;
            for (size_t k = i; k < j; ++k) {
                auto* cr = static_cast<ClipRect*>(BlockDataAlloc(rgn->heap));
                if (!cr) {
                    EmptyClipRgn(rgn);
                    return false;
                }
                cr->rc = Rect{runs[k].x1, y, runs[k].x2, y + 1};
                cr->next = nullptr;
                cr->prev = rgn->tail;
                if (rgn->tail)
                    rgn->tail->next = cr;
                else
                    rgn->head = cr;
                rgn->tail = cr;
                if (!bandFirst) bandFirst = cr;
                ++count;
            }
            bandStart = i;
            bandCount = j - i;
        }
        i = j;
    }
    if (!rgn->head) return true;
    Rect bound = rgn->head->rc;
    for (ClipRect* cr = rgn->head; cr; cr = cr->next) {
        bound.left = std::min(bound.left, cr->rc.left);
        bound.right = std::max(bound.right, cr->rc.right);
    }
    // Bands were appended from top to bottom, so the head has the top edge and the tail the bottom
    // one.
    bound.bottom = rgn->tail->rc.bottom;
    rgn->rcBound = bound;
    rgn->type = count == 1 ? SIMPLEREGION : COMPLEXREGION;
    return true;
}

BOOL SetRegionToPixel(ClipRgn* rgn, int x, int y) {
    Rect rc{x, y, x + 1, y + 1};
    EmptyClipRgn(rgn);
    return SetClipRgn(rgn, &rc) ? 1 : 0;
}
