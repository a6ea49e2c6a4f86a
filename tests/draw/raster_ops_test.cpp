// The pixel routines at every width and raster operation, and the clipped
// spans over banded regions, on a DC over a plain memory buffer.
#include "raster_ops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "gal.h"

namespace {

// Get and Put do not check bounds, so direct pixel access in the tests must stay within 0 to 39 on
// both axes.
constexpr int kW = 40, kH = 40;

// Four bytes need their own case because shifting a 32-bit value by 32 is undefined. Two bytes
// give (1 << 16) - 1 = 0xffff.
uint32_t MaskOf(int bytes) { return bytes == 4 ? 0xffffffffu : (1u << (8 * bytes)) - 1; }

// A DC over a kW x kH buffer of the given bytes per pixel; the whole buffer
// is the effective region and the output rectangle until a test says else.
class BufferDC {
public:
    // The pitch has room for 4 bytes per pixel at every width, so at one byte per pixel a row uses
    // 40 of its 160 bytes. The surface is created over buffer_'s storage, so the vector is sized
    // first and must not be resized afterwards.
    explicit BufferDC(int bytes, int rop = ROP_SET) : bytes_(bytes), pitch_(kW * 4) {
        buffer_.assign(static_cast<size_t>(pitch_) * kH, 0);
        // Indexed by bytes - 1: no colour masks at one byte, 5-6-5 at two, and 8-8-8 at three and
        // four.
        static const uint32_t masks[4][3] = {
            {0, 0, 0}, {0xf800, 0x07e0, 0x001f}, {0xff0000, 0xff00, 0xff}, {0xff0000, 0xff00, 0xff}};
        surface_ = CreateGalSurfaceFrom(buffer_.data(), kW, kH, bytes * 8, pitch_, masks[bytes - 1][0],
                                        masks[bytes - 1][1], masks[bytes - 1][2], 0);
        dc_ = DeviceContext{};
        dc_.marker = DC_MARKER;
        dc_.kind = DC_KIND_MEMORY;
        dc_.surface = surface_;
        dc_.rop = rop;
        dc_.step = 1;
        InitClipRgn(&dc_.ecrgn, &g_DCClipRectHeap);
        Rect all{0, 0, kW, kH};
        SetClipRgn(&dc_.ecrgn, &all);
        dc_.rcOutput = all;
        // Comes after the surface and the raster operation are set, because the routines are
        // picked from them. A test that changes rop later has to call this again.
        ChooseDCRoutines(&dc_);
    }
    // The destructor body runs before the members are destroyed, so the surface is released while
    // the memory under it still exists.
    ~BufferDC() {
        EmptyClipRgn(&dc_.ecrgn);
        FreeGalSurface(surface_);
    }
    DeviceContext* dc() { return &dc_; }
    uint8_t* At(int x, int y) { return buffer_.data() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * bytes_; }
    uint32_t Get(int x, int y) {
        // Only the pixel's own bytes are copied over a zeroed value, so the upper bits read as 0.
        // Expected values therefore have to be masked to the same width.
        uint32_t v = 0;
        memcpy(&v, At(x, y), static_cast<size_t>(bytes_));
        return v;
    }
    void Put(int x, int y, uint32_t v) { memcpy(At(x, y), &v, static_cast<size_t>(bytes_)); }
    void FillAll(uint32_t v) {
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) Put(x, y, v);
    }
    // The pixels that are no longer `background`, as (x, y).
    std::set<std::pair<int, int>> Changed(uint32_t background) {
        // Finds pixels by value, so one drawn in the background colour goes unnoticed. Tests using
        // this draw a nonzero colour on the zeroed buffer.
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++)
                if (Get(x, y) != background) out.insert({x, y});
        return out;
    }
    void Region(std::initializer_list<Rect> rects) {
        // The old rectangles are dropped before the new ones go in, and the tests list theirs band
        // by band, top to bottom and left to right. The cached band may point at a dropped
        // rectangle, so it is cleared as well.
        EmptyClipRgn(&dc_.ecrgn);
        for (const Rect& r : rects) AddClipRect(&dc_.ecrgn, &r);
        dc_.cachedBand = nullptr;
    }

private:
    int bytes_, pitch_;
    std::vector<uint8_t> buffer_;
    GalSurface* surface_ = nullptr;
    DeviceContext dc_;
};

// The reference model for one pixel. Bitwise operations keep bit positions apart, so callers can
// combine full 32-bit values and mask the result afterwards. ROP_SET falls to the default and
// ignores the old value.
uint32_t Combine(int rop, uint32_t d, uint32_t s) {
    switch (rop) {
        case ROP_AND: return d & s;
        case ROP_OR: return d | s;
        case ROP_XOR: return d ^ s;
        default: return s;
    }
}

// As a set, it shows which pixels changed but not how often or in what order they were drawn.
typedef std::set<std::pair<int, int>> Pixels;

Pixels Row(int y, std::initializer_list<int> xs) {
    Pixels p;
    for (int x : xs) p.insert({x, y});
    return p;
}

TEST(RasterOps, EveryWidthAndOperationCombinesAsItsTableSays) {
    const uint32_t dest = 0x5a6b7c8d, src = 0x0ff0f00f;
    for (int bytes = 1; bytes <= 4; bytes++) {
        const uint32_t mask = MaskOf(bytes);
        for (int rop = ROP_SET; rop <= ROP_XOR; rop++) {
            SCOPED_TRACE(testing::Message() << "bytes " << bytes << " rop " << rop);
            BufferDC b(bytes, rop);
            DeviceContext* dc = b.dc();
            // The table holds four widths per operation, so operation 2 at 3 bytes is entry 2 * 4
            // + 3 - 1 = 10. Positioning does not depend on the operation and is indexed by width
            // alone.
            EXPECT_EQ(dc->setPixel, g_RasterOpTables.setPixel[rop * 4 + bytes - 1]);
            EXPECT_EQ(dc->moveTo, g_RasterOpTables.moveTo[bytes - 1]);
            b.FillAll(dest & mask);
            dc->curPixel = src & mask;
            dc->moveTo(dc, 3, 2);
            dc->setPixel(dc);
            // For XOR at 4 bytes, 0x5a6b7c8d ^ 0x0ff0f00f gives 0x559b8c82.
            EXPECT_EQ(b.Get(3, 2), Combine(rop, dest, src) & mask);
            // The neighbours keep their bytes (3 bytes per pixel writes 3).
            EXPECT_EQ(b.Get(2, 2), dest & mask);
            EXPECT_EQ(b.Get(4, 2), dest & mask);
            // Step right, then a run of 3 pixels.
            dc->stepX(dc, 2);
            // The step of 2 counts from x 3, where setPixel left the position, so the run covers
            // 5, 6 and 7 and pixel 8 has to stay as it was.
            dc->drawHLine(dc, 3);
            for (int x = 5; x < 8; x++) EXPECT_EQ(b.Get(x, 2), Combine(rop, dest, src) & mask) << x;
            EXPECT_EQ(b.Get(8, 2), dest & mask);
        }
    }
}

// Runs long enough to be combined a block of pixels at a time, and every
// length up to the row, so each block size meets its leftover pixels: each
// pixel is combined with its own old value, and none past either end.
TEST(RasterOps, LongRunsCombineEveryPixelOnceAtEveryWidth) {
    const uint32_t src = 0x0ff0f00f;
    for (int bytes = 1; bytes <= 4; bytes++) {
        const uint32_t mask = MaskOf(bytes);
        for (int rop : {ROP_AND, ROP_OR, ROP_XOR}) {
            // Starting at x 1, the longest run of 38 ends at x 38. Columns 0 and 39 stay outside
            // each run and show a write past either end.
            for (int n = 0; n <= kW - 2; n++) {
                BufferDC b(bytes, rop);
                DeviceContext* dc = b.dc();
                // Neighbouring pixels get different old values, so a block routine that combined a
                // pixel with the value next to it would be caught; a flat background would hide
                // that.
                auto old = [mask](int x, int y) { return (0x5a6b7c8du + 0x01030507u * (x + kW * y)) & mask; };
                for (int y = 4; y <= 6; y++)
                    for (int x = 0; x < kW; x++) b.Put(x, y, old(x, y));
                dc->curPixel = src & mask;
                dc->moveTo(dc, 1, 5);
                dc->drawHLine(dc, n);
                for (int y = 4; y <= 6; y++) {
                    for (int x = 0; x < kW; x++) {
                        // Rows 4 and 6 are checked too, so a run that spills into another row
                        // fails. With n = 0 no pixel is in the run and everything must keep its
                        // old value.
                        const bool inRun = y == 5 && x >= 1 && x < 1 + n;
                        ASSERT_EQ(b.Get(x, y), inRun ? Combine(rop, old(x, y), src) & mask : old(x, y))
                            << "bytes " << bytes << " rop " << rop << " n " << n << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(RasterOps, XorPixelTwiceRestoresIt) {
    for (int bytes = 1; bytes <= 4; bytes++) {
        BufferDC b(bytes, ROP_XOR);
        DeviceContext* dc = b.dc();
        b.FillAll(0x00c0ffee & MaskOf(bytes));
        dc->curPixel = 0x00123456 & MaskOf(bytes);
        dc->moveTo(dc, 7, 7);
        dc->setPixel(dc);
        EXPECT_NE(b.Get(7, 7), 0x00c0ffee & MaskOf(bytes));
        // There is no second moveTo: setPixel leaves the position alone, so this hits the same
        // pixel. At 4 bytes 0x00c0ffee turns into 0x00d2cbb8 and back again.
        dc->setPixel(dc);
        EXPECT_EQ(b.Get(7, 7), 0x00c0ffee & MaskOf(bytes)) << bytes;
    }
}

TEST(RasterOps, RunWithStepTouchesEveryStepthOffset) {
    struct Case {
        // n is the length covered, not the number of dots. Length 5 with step 3 touches offsets 0
        // and 3, as 6 lies beyond the run, and length 0 touches nothing.
        int n, step;
        std::vector<int> offsets;
    } cases[] = {{5, 2, {0, 2, 4}}, {5, 3, {0, 3}}, {5, 1, {0, 1, 2, 3, 4}}, {1, 4, {0}}, {0, 1, {}}};
    for (int bytes = 1; bytes <= 4; bytes++) {
        for (int rop : {ROP_SET, ROP_XOR}) {
            for (const Case& c : cases) {
                BufferDC b(bytes, rop);
                DeviceContext* dc = b.dc();
                dc->step = c.step;
                dc->curPixel = 0x00a1b2c3 & MaskOf(bytes);
                dc->moveTo(dc, 10, 4);
                dc->drawHLine(dc, c.n);
                Pixels expect;
                for (int o : c.offsets) expect.insert({10 + o, 4});
                EXPECT_EQ(b.Changed(0), expect) << "bytes " << bytes << " rop " << rop << " n " << c.n;
            }
        }
    }
}

TEST(RasterOps, SolidRunsOfZeroAndOfColourAtEveryWidth) {
    for (int bytes = 1; bytes <= 4; bytes++) {
        // Zero is tested as a colour of its own. The nonzero background makes a run of zeros
        // visible, and the run starts at x 1 so that it does not begin at the start of the row.
        for (uint32_t pixel : {0u, 0x00a1b2c3u & MaskOf(bytes)}) {
            BufferDC b(bytes);
            DeviceContext* dc = b.dc();
            b.FillAll(0x00777777 & MaskOf(bytes));
            dc->curPixel = pixel;
            dc->moveTo(dc, 1, 3);
            dc->drawHLine(dc, 13);
            for (int x = 0; x < 16; x++)
                EXPECT_EQ(b.Get(x, 3), x >= 1 && x < 14 ? pixel : 0x00777777 & MaskOf(bytes)) << bytes << " " << x;
        }
    }
}

TEST(RasterOps, TransparentPutRunSkipsExactlyTheColourKey) {
    for (int bytes = 1; bytes <= 4; bytes++) {
        for (int rop : {ROP_SET, ROP_OR}) {
            const uint32_t mask = MaskOf(bytes);
            // The three colours stay distinct after masking to any width: at one byte they are
            // 0xff, 0x44 and 0x03. Otherwise a pixel that should be drawn could match the key.
            const uint32_t key = 0x00ff00ff & mask, a = 0x11223344 & mask, c = 0x00010203 & mask;
            std::vector<uint32_t> pixels = {key, a, key, c, a};
            std::vector<uint8_t> src(pixels.size() * 4);
            // Source pixels are packed at the DC's own width, 3 bytes apart for 24-bit pixels. The
            // buffer allows 4 bytes each, which is enough for every width.
            for (size_t i = 0; i < pixels.size(); i++) memcpy(&src[i * bytes], &pixels[i], static_cast<size_t>(bytes));
            // The key is set in both modes, but only BM_TRANSPARENT may honour it; in opaque mode
            // key-coloured pixels are combined like the others.
            for (int mode : {BM_OPAQUE, BM_TRANSPARENT}) {
                BufferDC b(bytes, rop);
                DeviceContext* dc = b.dc();
                const uint32_t dest = 0x00404040 & mask;
                b.FillAll(dest);
                dc->attrs[DC_ATTR_BK_MODE] = static_cast<uint32_t>(mode);
                // Bits above the pixel's width do not count.
                dc->colorKey = key | (bytes == 3 ? 0xff000000u : 0u);
                dc->moveTo(dc, 2, 5);
                dc->putHLine(dc, src.data(), static_cast<int>(pixels.size()));
                for (size_t i = 0; i < pixels.size(); i++) {
                    // A skipped pixel keeps the destination, but the source still advances, so
                    // later pixels stay in their columns.
                    bool skipped = mode == BM_TRANSPARENT && pixels[i] == key;
                    EXPECT_EQ(b.Get(2 + static_cast<int>(i), 5), skipped ? dest : Combine(rop, dest, pixels[i]) & mask)
                        << "bytes " << bytes << " rop " << rop << " mode " << mode << " i " << i;
                }
            }
        }
    }
}

TEST(ClippedSpans, RowSpansOverABandOfTwoRectangles) {
    struct Case {
        // Both ends are drawn, except that equal ends draw nothing. With a step, each visible
        // piece is worked out by itself. For 5 to 24 with step 3, the left piece is 5 to 9: 5 mod
        // 3 = 2, so it starts at 7 with length 5 - 4 = 1. The right piece starts at 20, again with
        // remainder 2, and yields only 22.
        int x1, x2, step;
        Pixels expect;
    } cases[] = {
        {4, 4, 1, {}},                                          // from a point to itself: nothing
        {7, 4, 1, Row(3, {4, 5, 6, 7})},                          // either order, both ends
        {12, 18, 1, {}},                                        // in the gap between the rectangles
        {8, 22, 1, Row(3, {8, 9, 20, 21, 22})},                 // in two pieces
        {1, 5, 2, Row(3, {2, 4})},                              // dotted: from x + x mod step ...
        {1, 4, 2, Row(3, {2})},                                 // ... over the length less twice that
        {1, 2, 2, {}},
        {2, 5, 2, Row(3, {2, 4})},                              // from a multiple: the whole length
        {7, 21, 3, Row(3, {8})},                                // each piece by its own start
        {5, 24, 3, Row(3, {7, 22})},
        {-50, 100, 1, Row(3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29})},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh zeroed buffer, so pixels from an earlier span cannot hide a
        // missing one.
        BufferDC b(4);
        DeviceContext* dc = b.dc();
        b.Region({{0, 0, 10, 10}, {20, 0, 30, 10}});
        dc->curPixel = 0xffffffff;
        dc->step = c.step;
        DrawClippedHLine(dc, c.x1, c.x2, 3);
        EXPECT_EQ(b.Changed(0), c.expect) << c.x1 << ".." << c.x2 << " step " << c.step;
    }
}

TEST(ClippedSpans, OutputRectangleCutsSpansAndPixels) {
    BufferDC b(4);
    DeviceContext* dc = b.dc();
    dc->curPixel = 1;
    // The right and bottom edges are exclusive, so only columns 5 to 7 remain although the clip
    // region still covers the whole buffer. The row span shrinks to those three, the pixel at 4 is
    // lost, and of the ends 2 and 6 only 6 survives.
    dc->rcOutput = Rect{5, 0, 8, 10};
    DrawClippedHLine(dc, 0, 20, 2);
    DrawClippedPixel(dc, 4, 3);
    DrawClippedPixel(dc, 7, 3);
    DrawClippedSpanEnds(dc, 2, 6, 4);
    Pixels expect = Row(2, {5, 6, 7});
    expect.insert({7, 3});
    expect.insert({6, 4});
    EXPECT_EQ(b.Changed(0), expect);
}

// A square ring: bands [0, 10) and [20, 30) of one rectangle, [10, 20) of two.
void Ring(BufferDC& b) { b.Region({{0, 0, 30, 10}, {0, 10, 10, 20}, {20, 10, 30, 20}, {0, 20, 30, 30}}); }

TEST(ClippedSpans, FindClipBandWalksBothWaysToTheBandsFirstRectangle) {
    BufferDC b(4);
    DeviceContext* dc = b.dc();
    Ring(b);
    struct Case {
        // The order of the cases matters: they share one DC, so the band cached by one is there
        // for the next. Going from 25 to 12 moves up, from 0 to 15 moves down, and 5 follows a
        // miss that left the cache empty.
        int y, top, left;  // top -1: no band
    } cases[] = {{25, 20, 0}, {12, 10, 0}, {19, 10, 0}, {0, 0, 0}, {15, 10, 0}, {29, 20, 0}, {30, -1, 0}, {-1, -1, 0}, {5, 0, 0}};
    for (const Case& c : cases) {
        ClipRect* band = FindClipBand(dc, c.y);
        if (c.top < 0) {
            EXPECT_EQ(band, nullptr) << c.y;
            EXPECT_EQ(dc->cachedBand, nullptr);
            continue;
        }
        ASSERT_NE(band, nullptr) << c.y;
        EXPECT_EQ(band->rc.top, c.top) << c.y;
        // The middle band holds two rectangles, with left edges 0 and 20. Coming from below, the
        // one at 20 is the nearer, yet the result must be the band's first.
        EXPECT_EQ(band->rc.left, c.left) << c.y;
        EXPECT_EQ(dc->cachedBand, band);
    }
}

TEST(ClippedSpans, ColumnSpansLeaveTheLargerEndOutAndSkipHoles) {
    struct Case {
        // Unlike row spans, the larger end is left out, so 10 to 20 stops at 19. Dots restart in
        // each band: for 5 to 25 with step 2, rows 5 to 9 have an odd start and give 6 and 8,
        // while rows 20 to 24 start on a multiple and give 20, 22 and 24.
        int y1, y2, x, step;
        std::vector<int> rows;
    } cases[] = {
        {10, 20, 5, 1, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {20, 10, 5, 1, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {7, 7, 5, 1, {}},
        {5, 25, 15, 1, {5, 6, 7, 8, 9, 20, 21, 22, 23, 24}},  // through the hole
        {5, 25, 15, 2, {6, 8, 20, 22, 24}},
        {-10, 100, 35, 1, {}},  // beside the region
    };
    for (const Case& c : cases) {
        BufferDC b(4);
        DeviceContext* dc = b.dc();
        Ring(b);
        dc->curPixel = 1;
        dc->step = c.step;
        DrawClippedVLine(dc, c.y1, c.y2, c.x);
        Pixels expect;
        for (int y : c.rows) expect.insert({c.x, y});
        EXPECT_EQ(b.Changed(0), expect) << c.y1 << ".." << c.y2 << " x " << c.x;
    }
}

TEST(ClippedSpans, SpanEndsAndPixelsOnlyWhereVisible) {
    BufferDC b(4);
    DeviceContext* dc = b.dc();
    Ring(b);
    dc->curPixel = 1;
    // Each end is tested against the region by itself, so the two may lie in different rectangles
    // of one band, with the hole between them. Equal ends still draw one pixel here, whereas
    // DrawClippedHLine draws none.
    DrawClippedSpanEnds(dc, 25, 5, 12);   // both ends visible, the middle not drawn
    DrawClippedSpanEnds(dc, 12, 22, 14);  // the start lies in the hole
    DrawClippedSpanEnds(dc, 3, 3, 16);    // one pixel
    DrawClippedPixel(dc, 15, 15);         // in the hole
    DrawClippedPixel(dc, 15, 25);
    Pixels expect{{5, 12}, {25, 12}, {22, 14}, {3, 16}, {15, 25}};
    EXPECT_EQ(b.Changed(0), expect);
}

TEST(ClippedSpans, FormatsWithoutRoutinesDrawNothing) {
    BufferDC b(4);
    DeviceContext* dc = b.dc();
    // 7 is outside the four operations from ROP_SET to ROP_XOR. The constructor has already picked
    // routines for a valid one, so they must be chosen again for the change to take effect.
    dc->rop = 7;
    ChooseDCRoutines(dc);
    EXPECT_EQ(dc->setPixel, nullptr);
    dc->curPixel = 1;
    // The coordinates all lie inside the region, so only the missing routines can explain an
    // untouched buffer. Each clipped call has to cope with null routine pointers rather than call
    // through them.
    DrawClippedHLine(dc, 0, 10, 0);
    DrawClippedVLine(dc, 0, 10, 0);
    DrawClippedSpanEnds(dc, 0, 10, 0);
    DrawClippedPixel(dc, 1, 1);
    EXPECT_TRUE(b.Changed(0).empty());
}

}  // namespace
