/*
 * Checks the BMP reader and writer, mostly with pictures whose pixels are computed from their
 * coordinates. For reading, a BmpSpec is filled in, BuildBmp turns it into file bytes, and
 * LoadFromMemory yields a code, rows and a palette to compare. For writing, a MyBitmap goes out to
 * a temporary file whose bytes are checked directly or read back with the same loader. The reader
 * is expected to deliver rows top first, and true colour as B, G, R, whatever the file's layout.
 * The last test drives the loader step by step to count the rows it delivers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "draw/image_fixtures.h"
#include "mybitmap.h"

namespace {

// The colour-table entry i that BuildBmp writes.
void ExpectTableEntry(const Palette& pal, int i) {
    EXPECT_EQ(pal.e[i][0], (uint8_t)i) << "entry " << i;
    EXPECT_EQ(pal.e[i][1], (uint8_t)(255 - i)) << "entry " << i;
    EXPECT_EQ(pal.e[i][2], (uint8_t)(i * 7)) << "entry " << i;
}

// Each row is the one above it moved on by 3, so neighbouring rows differ even with 2 colours,
// where the picture is a checkerboard. With 16 colours pixel (12, 4) holds 24 % 16 = 8.
uint8_t IndexAt(int x, int y, int colours) { return (uint8_t)((x + 3 * y) % colours); }

// File rows, bottom row first, of indexed pixels packed at bpp bits.
Bytes IndexedRows(int w, int h, int bpp) {
    const int row_bytes = (w * bpp + 7) / 8;
    Bytes packed((size_t)row_bytes * h);
    for (int fy = 0; fy < h; fy++)
        for (int x = 0; x < w; x++) {
            const int v = IndexAt(x, h - 1 - fy, 1 << bpp);
            const int bit = x * bpp;
            // The leftmost pixel goes into the high bits: at 4 bits, x = 0 shifts by 4 and x = 1
            // by 0. The OR relies on the buffer starting as zeros.
            packed[(size_t)fy * row_bytes + bit / 8] |= (uint8_t)(v << (8 - bpp - bit % 8));
        }
    return PadRows(packed, row_bytes, h);
}

// One pixel of the source picture as the MyBitmap should hold it (B, G, R).
struct Bgr {
    uint8_t b, g, r;
};
// Blue grows with x, green with y and red with both. In a 7 x 5 picture the largest values are
// 240, 200 and 216, so nothing wraps; at x = 7 blue would wrap from 280 to 24.
Bgr Colour(int x, int y) { return {(uint8_t)(x * 40), (uint8_t)(y * 50), (uint8_t)(x * y * 9)}; }

// Rows of true-colour pixels, each made by pack (B, G, R) -> file bytes.
Bytes ColourRows(int w, int h, int bytes_per_pixel, bool top_down,
                 const std::function<void(Bgr, uint8_t*)>& pack) {
    const int row_bytes = w * bytes_per_pixel;
    Bytes packed((size_t)row_bytes * h);
    // fy counts rows in file order. A bottom-up file holds picture row h - 1 - fy there and a
    // top-down one row fy, so both describe the same picture.
    for (int fy = 0; fy < h; fy++)
        for (int x = 0; x < w; x++)
            pack(Colour(x, top_down ? fy : h - 1 - fy),
                 &packed[(size_t)fy * row_bytes + (size_t)x * bytes_per_pixel]);
    return PadRows(packed, row_bytes, h);
}

TEST(BmpFile, IndexedDepthsReadWithTheirTables) {
    // The 12-byte header is the old core form and the 124-byte one is V5. Both move the start of
    // the colour table, so the table check fails if the reader assumes 40 bytes.
    const struct {
        int bpp;
        uint32_t header;
    } cases[] = {{1, 40}, {4, 40}, {8, 40}, {8, 12}, {4, 124}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, header " << c.header);
        BmpSpec s;
        s.w = 13;
        s.h = 5;
        s.bpp = c.bpp;
        s.header_size = c.header;
        s.rows = IndexedRows(s.w, s.h, s.bpp);
        LoadedImage img;
        LoadFromMemory(&img, BuildBmp(s), "bmp");
        ASSERT_EQ(img.code, ERR_BMP_OK);
        EXPECT_EQ(img.bmp.depth, c.bpp);
        EXPECT_EQ(img.bmp.flags & 0xFF, MYBMP_FLOW_DOWN | MYBMP_TYPE_BGR);
        for (int i = 0; i < (1 << c.bpp); i++)
            ExpectTableEntry(img.pal, i);
        for (int y = 0; y < s.h; y++)
            for (int x = 0; x < s.w; x++) {
                const int bit = x * c.bpp;
                // Undoes the packing of IndexedRows: at 1 bit, x = 9 is in byte 1 and shifts down
                // by 6 before the mask.
                const int v = (img.Row(y)[bit / 8] >> (8 - c.bpp - bit % 8)) & ((1 << c.bpp) - 1);
                ASSERT_EQ(v, IndexAt(x, y, 1 << c.bpp)) << x << "," << y;
            }
    }
}

TEST(BmpFile, TrueColourDepthsReadAsBgr) {
    auto pack24 = [](Bgr c, uint8_t* p) { p[0] = c.b, p[1] = c.g, p[2] = c.r; };
    auto pack32 = [](Bgr c, uint8_t* p) { p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = 0x99; };
    // Each channel keeps its upper 5 bits. White becomes 0x7FFF, stored low byte first as FF 7F.
    auto pack555 = [](Bgr c, uint8_t* p) {
        const int v = (c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3;
        p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8);
    };
    auto pack565 = [](Bgr c, uint8_t* p) {
        const int v = (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3;
        p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8);
    };
    // Bit fields in an unusual order: R in the low byte, B in the third.
    auto pack_rgbx = [](Bgr c, uint8_t* p) { p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 0; };
    const struct {
        const char* name;
        int bpp;
        int bytes;
        bool top_down;
        uint32_t compression;
        uint32_t header;
        std::vector<uint32_t> masks;
        std::function<void(Bgr, uint8_t*)> pack;
        // Depth after loading: the 16-bit files come out as 24, while the 32-bit ones stay at four
        // bytes a pixel.
        int depth;
        uint8_t loss_mask;  // low bits lost by 5- and 6-bit channels
        // Green has its own mask because 5-6-5 gives it one more bit. The green 150 of row 3 comes
        // back as 144 from 5 bits (0xF8) and as 148 from 6 bits (0xFC).
        uint8_t green_loss;
    } cases[] = {
        {"24", 24, 3, false, 0, 40, {}, pack24, 24, 0xFF, 0xFF},
        {"24 top-down", 24, 3, true, 0, 40, {}, pack24, 24, 0xFF, 0xFF},
        {"24 core", 24, 3, false, 0, 12, {}, pack24, 24, 0xFF, 0xFF},
        {"32", 32, 4, false, 0, 40, {}, pack32, 32, 0xFF, 0xFF},
        {"16 5-5-5", 16, 2, false, 0, 40, {}, pack555, 24, 0xF8, 0xF8},
        {"16 5-6-5 fields", 16, 2, false, 3, 40, {0xF800, 0x07E0, 0x001F}, pack565, 24, 0xF8,
         0xFC},
        {"16 5-6-5 fields, V5 header", 16, 2, true, 3, 124, {0xF800, 0x07E0, 0x001F}, pack565,
         24, 0xF8, 0xFC},
        {"32 fields", 32, 4, false, 3, 40, {0x0000FF, 0x00FF00, 0xFF0000}, pack_rgbx, 32, 0xFF,
         0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BmpSpec s;
        s.w = 7;
        // A negative height marks a file stored top row first; the loaded height must still be 5.
        s.h = c.top_down ? -5 : 5;
        s.bpp = c.bpp;
        s.compression = c.compression;
        s.header_size = c.header;
        s.masks = c.masks;
        s.rows = ColourRows(7, 5, c.bytes, c.top_down, c.pack);
        LoadedImage img;
        LoadFromMemory(&img, BuildBmp(s), "bmp");
        ASSERT_EQ(img.code, ERR_BMP_OK);
        ASSERT_EQ(img.bmp.depth, c.depth);
        EXPECT_EQ(img.bmp.h, 5u);
        EXPECT_EQ(img.bmp.flags, (DWORD)(MYBMP_FLOW_DOWN | MYBMP_TYPE_BGR |
                                         (c.depth == 32 ? MYBMP_RGBSIZE_4 : MYBMP_RGBSIZE_3)));
        const int step = c.depth / 8;
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 7; x++) {
                const uint8_t* p = img.Row(y) + x * step;
                const Bgr want = Colour(x, y);
                ASSERT_EQ(p[0], want.b & c.loss_mask) << x << "," << y;
                ASSERT_EQ(p[1], want.g & c.green_loss) << x << "," << y;
                ASSERT_EQ(p[2], want.r & c.loss_mask) << x << "," << y;
            }
    }
}

TEST(BmpFile, SixteenBitRowsArePaddedAndScaled) {
    BmpSpec s;
    s.w = 3;
    s.h = 1;
    s.bpp = 16;
    s.rows = {0xFF, 0x7F, 0x00, 0x00, 0x1F, 0x00, 0xEE, 0xEE};  // 8 bytes: 3 pixels, 2 pad
    LoadedImage img;
    LoadFromMemory(&img, BuildBmp(s), "bmp");
    ASSERT_EQ(img.code, ERR_BMP_OK);
    EXPECT_EQ(img.bmp.pitch, 12u);
    const Bytes row(img.Row(0), img.Row(0) + 9);
    // The words are 0x7FFF, 0x0000 and 0x001F: white, black and full blue. A full 5-bit channel
    // gives 31 << 3 = 248, not 255, because the low bits are left 0.
    EXPECT_EQ(row, (Bytes{248, 248, 248, 0, 0, 0, 248, 0, 0}));
}

TEST(BmpFile, ColourTableSizeComesFromThePixelOffset) {
    // The blocks below change this one spec in turn, so each starts from the settings the previous
    // one left and their order matters.
    BmpSpec s;
    s.w = 4;
    s.h = 1;
    s.bpp = 8;
    s.rows = {1, 2, 3, 4};
    {
        LoadedImage img;
        LoadFromMemory(&img, BuildBmp(s), "bmp");  // offset 1078
        ASSERT_EQ(img.code, ERR_BMP_OK);
        ExpectTableEntry(img.pal, 255);
    }
    {
        s.colours = 0;  // offset 54: no table, the caller's palette is left alone
        LoadedImage img;
        // A marker: the entry BuildBmp writes would put 3 here, so 77 survives only if the reader
        // leaves the entry alone.
        img.pal.e[3][0] = 77;
        LoadFromMemory(&img, BuildBmp(s), "bmp");
        ASSERT_EQ(img.code, ERR_BMP_OK);
        EXPECT_EQ(img.pal.e[3][0], 77);
        EXPECT_EQ(img.Row(0)[3], 4);
    }
    {
        // Rows are taken from the pixel offset, past a gap after the table.
        s.colours = 2;
        s.colours_used = 2;
        // Headers of 54 bytes, two 4-byte entries and a 32-byte gap put the rows at 94.
        s.pixel_offset = 14 + 40 + 8 + 32;
        LoadedImage img;
        LoadFromMemory(&img, BuildBmp(s), "bmp");
        ASSERT_EQ(img.code, ERR_BMP_OK);
        ExpectTableEntry(img.pal, 1);
        EXPECT_EQ(Bytes(img.Row(0), img.Row(0) + 4), (Bytes{1, 2, 3, 4}));
    }
    // Room for 300 entries (or 300 said used): the first 256 are kept and
    // the rows come after all 300.
    struct Big {
        // A zero count leaves the table size to the pixel offset. The 12-byte header has no field
        // for the count, so that case depends on the offset alone.
        uint32_t header_size, colours_used;
    } const bigs[] = {{40, 0}, {40, 300}, {12, 0}};
    for (const Big& b : bigs) {
        SCOPED_TRACE(testing::Message() << "header " << b.header_size << ", used " << b.colours_used);
        s.header_size = b.header_size;
        s.colours = 300;
        s.colours_used = b.colours_used;
        // Clears the 94 set by the block above, which would fall inside a table of 300 entries.
        s.pixel_offset = -1;
        LoadedImage img;
        LoadFromMemory(&img, BuildBmp(s), "bmp");
        ASSERT_EQ(img.code, ERR_BMP_OK);
        ExpectTableEntry(img.pal, 0);
        ExpectTableEntry(img.pal, 255);
        EXPECT_EQ(Bytes(img.Row(0), img.Row(0) + 4), (Bytes{1, 2, 3, 4}));
    }
}

struct RleCase {
    const char* name;
    int bpp;
    int w, h;
    Bytes data;
    int code;
    std::vector<Bytes> rows;  // expected MyBitmap rows, top first (pitch bytes)
};

TEST(BmpFile, RunLengthRows) {
    // The data is pairs: a count and a value, or 0 and a command, where 0 ends the row, 1 ends the
    // bitmap, 2 moves and 3 or more copies that many pixels. In the odd-position case one pixel of
    // 3 is followed by five alternating 1 and 2, packed as 31 21 21. In the two-row delta, 7
    // leaves the position at x = 1 of the bottom row; moving 1 across and 2 file rows on puts 9 at
    // x = 2 of the top row.
    const RleCase cases[] = {
        {"RLE8 run then end of line", 8, 4, 1, {0x03, 0x05, 0x00, 0x00}, ERR_BMP_OK,
         {{5, 5, 5, 0}}},
        {"RLE8 end of bitmap stops the load", 8, 4, 2, {0x02, 0x09, 0x00, 0x01}, ERR_BMP_OK,
         {{0, 0, 0, 0}, {9, 9, 0, 0}}},
        {"RLE8 absolute mode with padding", 8, 4, 1, {0x00, 0x03, 7, 8, 9, 0x00, 0x00, 0x00},
         ERR_BMP_OK, {{7, 8, 9, 0}}},
        {"RLE8 delta skips pixels", 8, 4, 1, {0x00, 0x02, 0x02, 0x00, 0x02, 0x06, 0x00, 0x00},
         ERR_BMP_OK, {{0, 0, 6, 6}}},
        {"RLE8 delta down two rows", 8, 4, 3,
         {0x01, 0x07, 0x00, 0x02, 0x01, 0x02, 0x01, 0x09, 0x00, 0x01}, ERR_BMP_OK,
         {{0, 0, 9, 0}, {0, 0, 0, 0}, {7, 0, 0, 0}}},
        {"RLE4 delta down one row", 4, 4, 2, {0x02, 0x11, 0x00, 0x02, 0x00, 0x01, 0x02, 0x22,
                                             0x00, 0x00},
         ERR_BMP_OK, {{0x00, 0x22, 0, 0}, {0x11, 0x00, 0, 0}}},
        {"RLE8 run past the row", 8, 4, 1, {0x06, 0x03, 0x00, 0x00}, ERR_BMP_OTHER,
         {{3, 3, 3, 3}}},
        {"RLE4 run at an odd position", 4, 6, 1, {0x01, 0x30, 0x05, 0x12, 0x00, 0x00},
         ERR_BMP_OK, {{0x31, 0x21, 0x21, 0}}},
        {"RLE4 absolute words", 4, 5, 1, {0x00, 0x05, 0xAB, 0xCD, 0xE0, 0x00, 0x00, 0x00},
         ERR_BMP_OK, {{0xAB, 0xCD, 0xE0, 0}}},
        {"RLE8 truncated data reads as 0xFF", 8, 4, 1, {0x02, 0x01}, ERR_BMP_OTHER,
         {{1, 1, 255, 255}}},
    };
    for (const RleCase& c : cases) {
        SCOPED_TRACE(c.name);
        BmpSpec s;
        s.w = c.w;
        s.h = c.h;
        s.bpp = c.bpp;
        s.compression = c.bpp == 8 ? 1 : 2;
        // With no colour table, the coded bytes follow the headers directly.
        s.colours = 0;
        s.rows = c.data;
        LoadedImage img;
        LoadFromMemory(&img, BuildBmp(s), "bmp");
        // EXPECT lets the test go on to the rows, which the error cases fill too. In the truncated
        // case the missing bytes read as 255 pixels of index 0xFF; these fill the last two places
        // and overrun the row, hence both the 255s and the error.
        EXPECT_EQ(img.code, c.code);
        ASSERT_NE(img.bmp.bits, nullptr);
        for (int y = 0; y < c.h; y++)
            EXPECT_EQ(Bytes(img.Row(y), img.Row(y) + img.bmp.pitch), c.rows[y]) << "row " << y;
    }
}

TEST(BmpFile, UnknownCompressionFailsTheLoad) {
    BmpSpec s;
    s.bpp = 24;
    s.compression = 4;
    s.rows = Bytes(64, 0);
    LoadedImage img;
    LoadFromMemory(&img, BuildBmp(s), "bmp");
    EXPECT_EQ(img.code, ERR_BMP_OTHER);
}

// ---- writer -------------------------------------------------------------------

Bytes SaveToBytes(MyBitmap* bmp, GalColor* pal, const char* name) {
    const std::string path = std::string("/tmp/") + name;
    EXPECT_EQ(SaveMyBitmapToFile(bmp, pal, path.c_str()), ERR_BMP_OK);
    Bytes out;
    if (FILE* fp = fopen(path.c_str(), "rb")) {
        // An int, not a byte type, so that EOF stays distinct from a 0xFF data byte.
        int c;
        while ((c = fgetc(fp)) != EOF)
            out.push_back((uint8_t)c);
        fclose(fp);
    }
    remove(path.c_str());
    return out;
}

TEST(BmpFile, SavedEightBitRowsArePadded) {
    // 0xAA marks the source padding, which the writer must replace with zeros instead of copying.
    uint8_t pixels[2][8] = {{1, 2, 3, 4, 5, 0xAA, 0xAA, 0xAA}, {6, 7, 8, 9, 10, 0xAA, 0xAA, 0xAA}};
    MyBitmap bmp = {};
    bmp.depth = 8;
    bmp.w = 5;
    bmp.h = 2;
    bmp.pitch = 8;
    bmp.bits = &pixels[0][0];
    Palette pal;
    pal.e[5][0] = 10, pal.e[5][1] = 20, pal.e[5][2] = 30;
    const Bytes file = SaveToBytes(&bmp, pal.get(), "bmp_file_test_8.bmp");
    ASSERT_EQ(file.size(), 1078u + 16);
    EXPECT_EQ(file[10] | file[11] << 8, 1078);
    EXPECT_EQ(file[46], 0);  // 256 colours: 0x100
    EXPECT_EQ(file[47], 1);
    // Entry 5 starts at 54 + 5 * 4 = 74. The palette holds 10, 20, 30 as red, green, blue, and the
    // file stores them reversed with a zero after them.
    EXPECT_EQ(Bytes(file.begin() + 54 + 20, file.begin() + 54 + 24), (Bytes{30, 20, 10, 0}));
    // Bottom row first, each of 8 bytes whose last 3 are 0.
    EXPECT_EQ(Bytes(file.begin() + 1078, file.end()),
              (Bytes{6, 7, 8, 9, 10, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}));
}

TEST(BmpFile, SavedTrueColourPixels) {
    // For 15 and 16 bits the writer fills the missing low bits with ones: 0xF800 has red 31,
    // giving 31 << 3 | 7 = 255, while its empty green and blue give 3 and 7. The reader differs,
    // as it leaves those bits 0.
    const struct {
        int depth;
        Bytes pixel;  // one pixel as the MyBitmap holds it
        DWORD flags;
        Bytes written;  // B, G, R
    } cases[] = {
        {32, {3, 2, 1, 0}, 0, {3, 2, 1}},  // red 1 in bits 16-23, blue 3 in 0-7
        {24, {3, 2, 1}, 0, {3, 2, 1}},
        {24, {1, 2, 3}, MYBMP_TYPE_RGB, {3, 2, 1}},  // R, G, B bytes of a decoded file
        {32, {1, 2, 3, 4}, MYBMP_TYPE_RGBA, {3, 2, 1}},
        {15, {0xFF, 0x7F}, 0, {255, 255, 255}},
        {15, {0x00, 0x00}, 0, {7, 7, 7}},
        {16, {0x00, 0xF8}, 0, {7, 3, 255}},
    };
    for (const auto& c : cases) {
        uint8_t row[4] = {};
        std::copy(c.pixel.begin(), c.pixel.end(), row);
        MyBitmap bmp = {};
        bmp.depth = (BYTE)c.depth;
        bmp.flags = c.flags;
        bmp.w = 1;
        bmp.h = 1;
        bmp.pitch = 4;
        bmp.bits = row;
        const Bytes file = SaveToBytes(&bmp, nullptr, "bmp_file_test_tc.bmp");
        ASSERT_EQ(file.size(), 58u);
        EXPECT_EQ(file[28], 24);
        EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 57), c.written) << "depth " << c.depth;
    }
}

TEST(BmpFile, SavedBitmapsReadBackExactly) {
    const int w = 11, h = 6;
    for (int depth : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(testing::Message() << "depth " << depth);
        MyBitmap src = {};
        src.depth = (BYTE)depth;
        src.w = w;
        src.h = h;
        // Rows are whole 32-bit words: 11 pixels at 4 bits are 44 bits, so 2 words or 8 bytes.
        src.pitch = ((w * depth + 31) / 32) * 4;
        Bytes pixels((size_t)src.pitch * h);
        for (size_t i = 0; i < pixels.size(); i++)
            pixels[i] = (uint8_t)(i * 37 + 11);
        // Padding and bits past the width are not part of the picture.
        const size_t used = ((size_t)w * depth + 7) / 8;
        for (int y = 0; y < h; y++) {
            for (size_t i = used; i < src.pitch; i++)
                pixels[(size_t)y * src.pitch + i] = 0;
            // At 1 bit, 11 pixels use 3 bits of the second byte, so the mask is 0xFF << 5, cut to
            // 0xE0.
            if (depth < 8 && (w * depth) % 8)
                pixels[(size_t)y * src.pitch + used - 1] &= (uint8_t)(0xFF << (8 - (w * depth) % 8));
        }
        src.bits = pixels.data();
        Palette pal;
        for (int i = 0; i < 256; i++)
            pal.e[i][0] = (uint8_t)i, pal.e[i][1] = (uint8_t)(i ^ 0x55), pal.e[i][2] = 3;
        const Bytes file = SaveToBytes(&src, pal.get(), "bmp_file_test_rt.bmp");
        LoadedImage back;
        LoadFromMemory(&back, file, "bmp");
        ASSERT_EQ(back.code, ERR_BMP_OK);
        // The writer drops the fourth byte of each pixel, so a 32-bit picture comes back as 24.
        const int read_depth = depth == 32 ? 24 : depth;
        ASSERT_EQ(back.bmp.depth, read_depth);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const uint8_t* s = pixels.data() + (size_t)y * src.pitch;
                const uint8_t* d = back.Row(y);
                if (depth >= 24) {
                    const int sb = depth / 8;
                    for (int k = 0; k < 3; k++)
                        ASSERT_EQ(d[x * 3 + k], s[x * sb + k]) << x << "," << y;
                } else {
                    const int bit = x * depth, mask = (1 << depth) - 1;
                    ASSERT_EQ((d[bit / 8] >> (8 - depth - bit % 8)) & mask,
                              (s[bit / 8] >> (8 - depth - bit % 8)) & mask)
                        << x << "," << y;
                }
            }
        for (int i = 0; depth <= 8 && i < (1 << depth); i++)
            for (int k = 0; k < 3; k++) {
                ASSERT_EQ(back.pal.e[i][k], pal.e[i][k]) << "entry " << i;
            }
    }
}

// A file far shorter than the rows it declares is read as far as its bytes
// go: its rows past the end are not produced one by one from nothing.
TEST(BmpFile, AShortFileGivesNoMoreRowsThanItsBytesHold) {
    // A row takes 12279, 8186 or 4093 bytes before padding, so the 45 bytes of pixel data do not
    // fill even the first one.
    for (int bpp : {24, 16, 8}) {
        BmpSpec spec;
        // Within the largest size, which a file declaring more is refused by.
        spec.w = 4093;
        spec.h = 4091;
        spec.bpp = bpp;
        spec.rows = Bytes(45, 0x5A);
        const Bytes file = BuildBmp(spec);
        if (bpp == 24) {
            ASSERT_EQ(file.size(), 99u);
        }
        Bytes data = file;
        DaveRW* fp = DAVE_RWFromMem(data.data(), data.size());
        MyBitmap bmp = {};
        Palette pal;
        // The context made here is used by the load and then released by the cleanup, and the
        // stream is closed last. The data buffer behind the stream must live until then.
        MyBitmapSLContext* ctx = InitMyBitmapSL(fp, "bmp", &bmp, pal.get());
        ASSERT_TRUE(ctx) << bpp;
        int rows = 0;
        const int code = LoadMyBitmapSL(
            fp, ctx, &bmp, [](void* n, MyBitmap*, int) { ++*static_cast<int*>(n); }, &rows);
        CleanupMyBitmapSL(&bmp, ctx);
        fp->close(fp);
        // Running out of plain pixel bytes is not an error, unlike the truncated run-length data
        // above.
        EXPECT_EQ(code, ERR_BMP_OK) << bpp;
        EXPECT_EQ(rows, 1) << bpp << " bits: the one row the bytes begin";
    }
}

}  // namespace
