// Copying blocks of pixels between DIB layouts (8, 16, 24, 32 bits per
// pixel; colour tables and bit-field masks) and clipping the copies.
#include "platform_internal.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Moves rectangles of pixels between buffers whose pixels may be laid out differently. CopyPixels
// moves raw bytes when SameLayout finds both sides alike; otherwise ReadRow turns each row into
// 0x00RRGGBB values in a temporary line and WriteRow encodes that line for the destination.
// Channel masks are broken down into a shift and a maximum, which Expand and Pack use to scale
// between a channel's own range and 0 to 255. CopyPixels does not check the block against the
// views, so a rectangle that may stick out has to go through ClipCopy first.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
};

// Expects the mask's bits to be adjacent: 0xF800 gives shift 11 and max 31, 0x07E0 gives shift 5
// and max 63. A zero mask is kept out of the loop, which would find no set bit to stop at, and
// leaves max 0.
Channel MakeChannel(uint32_t mask) {
    Channel c;
    c.mask = mask;
    if (mask) {
        while (!((mask >> c.shift) & 1)) ++c.shift;
        c.max = mask >> c.shift;
    }
    return c;
}

struct Channels {
    Channel c[3];
    explicit Channels(const PixelView& v)
        : c{MakeChannel(v.masks[0]), MakeChannel(v.masks[1]), MakeChannel(v.masks[2])} {}
    // True when the masks match the 0x00RRGGBB form used between reading and writing, so a 32-bit
    // pixel needs no scaling.
    bool Standard() const { return c[0].mask == 0xFF0000 && c[1].mask == 0xFF00 && c[2].mask == 0xFF; }
};

// Scales a channel to 0..255, rounding to nearest: 16 of 31 gives (4080 + 15) / 31 = 132. The
// product is 64 bits wide because a broad mask would overflow 32. A channel without a mask reads
// as 0 and avoids the division.
uint32_t Expand(uint32_t p, const Channel& c) {
    if (!c.max) return 0;
    uint64_t v = (p & c.mask) >> c.shift;
    return uint32_t((v * 255 + c.max / 2) / c.max);
}

// The reverse of Expand, also rounded: 132 with max 31 gives (4092 + 127) / 255 = 16, the value
// Expand started from. With an empty mask the result is 0.
uint32_t Pack(uint32_t v8, const Channel& c) {
    return uint32_t((uint64_t(v8) * c.max + 127) / 255) << c.shift;
}

// One row of n pixels from (x, y) as 0x00RRGGBB.
void ReadRow(const PixelView& v, int x, int y, int n, uint32_t* out) {
    const uint8_t* row = v.Row(y);
    switch (v.bpp) {
    case 8:
        for (int i = 0; i < n; ++i) {
            int index = row[x + i];
            // An index beyond the colour table, or a view without a table, reads as black.
            const RGBQUAD q = index < v.tableSize && v.table ? v.table[index] : RGBQUAD{0, 0, 0, 0};
            out[i] = uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
        }
        break;
    case 24:
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = row + size_t(x + i) * 3;
            // The bytes lie blue, green, red.
            out[i] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
        break;
    case 16:
    case 32: {
        Channels ch(v);
        for (int i = 0; i < n; ++i) {
            uint32_t p;
            if (v.bpp == 32) {
                std::memcpy(&p, row + size_t(x + i) * 4, 4);
                if (ch.Standard()) {
                    // Drops the top byte, which is no part of the colour.
                    out[i] = p & 0xFFFFFF;
                    continue;
                }
            } else {
                uint16_t p16;
                std::memcpy(&p16, row + size_t(x + i) * 2, 2);
                p = p16;
            }
            out[i] = Expand(p, ch.c[0]) << 16 | Expand(p, ch.c[1]) << 8 | Expand(p, ch.c[2]);
        }
        break;
    }
    default: std::fill(out, out + n, 0u);
    }
}

// Picks the entry with the smallest squared distance in red, green and blue; on a tie the lower
// index stays. An empty table gives 0. The caller makes sure that v.table is not null.
int NearestIndex(const PixelView& v, uint32_t rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < v.tableSize; ++i) {
        long dr = long(v.table[i].rgbRed) - long((rgb >> 16) & 0xFF);
        long dg = long(v.table[i].rgbGreen) - long((rgb >> 8) & 0xFF);
        long db = long(v.table[i].rgbBlue) - long(rgb & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void WriteRow(const PixelView& v, int x, int y, int n, const uint32_t* in) {
    uint8_t* row = v.Row(y);
    switch (v.bpp) {
    case 8: {
        uint32_t lastRgb = 0;
        // -1 means no colour has been looked up yet; without it a first pixel of 0 would match
        // lastRgb and skip the search. After that, a run of one colour searches the table only
        // once.
        int lastIndex = -1;
        for (int i = 0; i < n; ++i) {
            if (lastIndex < 0 || in[i] != lastRgb) {
                lastRgb = in[i];
                lastIndex = v.table ? NearestIndex(v, lastRgb) : 0;
            }
            row[x + i] = uint8_t(lastIndex);
        }
        break;
    }
    case 24:
        for (int i = 0; i < n; ++i) {
            uint8_t* p = row + size_t(x + i) * 3;
            p[0] = uint8_t(in[i]);
            p[1] = uint8_t(in[i] >> 8);
            p[2] = uint8_t(in[i] >> 16);
        }
        break;
    case 16:
    case 32: {
        Channels ch(v);
        for (int i = 0; i < n; ++i) {
            // Bits outside the three masks are written as 0.
            uint32_t p = Pack((in[i] >> 16) & 0xFF, ch.c[0]) | Pack((in[i] >> 8) & 0xFF, ch.c[1]) |
                         Pack(in[i] & 0xFF, ch.c[2]);
            if (v.bpp == 32) {
                std::memcpy(row + size_t(x + i) * 4, &p, 4);
            } else {
                uint16_t p16 = uint16_t(p);
                std::memcpy(row + size_t(x + i) * 2, &p16, 2);
            }
        }
        break;
    }
    default: break;
    }
}

// Decides whether raw bytes mean the same on both sides. For 8 bits the colour tables must agree,
// by pointer or by content, as equal indices could otherwise stand for different colours. 24-bit
// pixels have a fixed byte order, so their masks are not compared.
bool SameLayout(const PixelView& a, const PixelView& b) {
    if (a.bpp != b.bpp) return false;
    if (a.bpp == 8)
        return a.tableSize == b.tableSize &&
               (a.table == b.table ||
                (a.table && b.table && !std::memcmp(a.table, b.table, sizeof(RGBQUAD) * a.tableSize)));
    if (a.bpp == 24) return true;
    return std::equal(a.masks, a.masks + 3, b.masks);
}

}  // namespace

void CopyPixels(const PixelView& dst, int dx, int dy, const PixelView& src, int sx, int sy, int w,
                int h) {
    if (w <= 0 || h <= 0) return;
    // Within one buffer, copy rows in the order that reads each source row
    // before it is overwritten.
    bool backward = dst.bits == src.bits && dst.Row(dy) > src.Row(sy);
    if (SameLayout(dst, src)) {
        // Bytes in one row of the block, without stride padding: 10 pixels at 24 bits make 30.
        size_t bytes = size_t(w) * (dst.bpp / 8);
        for (int i = 0; i < h; ++i) {
            int r = backward ? h - 1 - i : i;
            // Source and destination may overlap within a row when a block moves sideways, which
            // memcpy does not allow. Raw copying also keeps bits outside the masks, which the
            // converting path clears.
            std::memmove(dst.Row(dy + r) + size_t(dx) * (dst.bpp / 8),
                         src.Row(sy + r) + size_t(sx) * (src.bpp / 8), bytes);
        }
        return;
    }
    std::vector<uint32_t> line(static_cast<size_t>(w));
    for (int i = 0; i < h; ++i) {
        int r = backward ? h - 1 - i : i;
        ReadRow(src, sx, sy + r, w, line.data());
        WriteRow(dst, dx, dy + r, w, line.data());
    }
}

// Works in 64 bits so that sums such as dx + w cannot overflow an int. The references are written
// only on success; on false they keep the caller's values.
bool ClipCopy(int& dx, int& dy, int& w, int& h, int& sx, int& sy, int srcW, int srcH, int dstW,
              int dstH) {
    int64_t x0 = dx, y0 = dy, x1 = sx, y1 = sy, cw = w, chh = h;
    // Cuts one axis to 0..limit. What is cut off at the low end also moves the start on the other
    // side, so pixels stay paired: dx -5, sx 0 and w 20 into a destination 10 wide become dx 0, sx
    // 5, w 15, and then w 10.
    auto clip = [](int64_t& a, int64_t& other, int64_t& len, int64_t limit) {
        if (a < 0) {
            other -= a;
            len += a;
            a = 0;
        }
        if (a + len > limit) len = limit - a;
    };
    clip(x1, x0, cw, srcW);
    clip(y1, y0, chh, srcH);
    // Clipping to the destination cannot undo the source clip: the source start only moves up, and
    // the length shrinks by at least as much.
    clip(x0, x1, cw, dstW);
    clip(y0, y1, chh, dstH);
    // A block wholly outside ends with a length of zero or less, as does one that was empty to
    // begin with.
    if (cw <= 0 || chh <= 0) return false;
    dx = int(x0);
    dy = int(y0);
    sx = int(x1);
    sy = int(y1);
    w = int(cw);
    h = int(chh);
    return true;
}

}  // namespace platform
