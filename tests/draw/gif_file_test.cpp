/*
 * Builds GIF files byte by byte in memory and checks what the bitmap loader makes of them. A
 * GifSpec describes one file: PackCodes turns LZW codes into bytes, and BuildGif wraps those in
 * sub-blocks between the headers and the trailer. The bytes then go through LoadFromMemory for a
 * whole image, or LoadScanLines where the rows and their order matter. One test instead takes
 * encoded images and compares them with giflib's own decoding; the others state the expected
 * pixels, palette entries, flags or error codes directly.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "draw/image_fixtures.h"
#include "mybitmap.h"

namespace {

// LZW codes packed least significant bit first, each with its own size.
Bytes PackCodes(const std::vector<std::pair<int, int>>& codes) {
    // The bit position runs on across codes, so a code may straddle two bytes. Codes 4, 1, 2, 5 at
    // 3 bits each fill 12 bits and give 0x8C, 0x0A; the unused top bits of the last byte stay 0.
    Bytes out;
    int bit = 0;
    for (auto [code, size] : codes)
        for (int i = 0; i < size; i++, bit++) {
            if (bit / 8 >= (int)out.size())
                out.push_back(0);
            out[bit / 8] |= (uint8_t)(((code >> i) & 1) << (bit % 8));
        }
    return out;
}

// Data split into sub-blocks of at most 255 bytes, then the terminator.
Bytes SubBlocks(const Bytes& data) {
    // 300 bytes become 255, 255 data bytes, 45, 45 data bytes and 0, or 303 bytes in all. Empty
    // data gives just the terminator.
    Bytes out;
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        out.push_back((uint8_t)n);
        out.insert(out.end(), data.begin() + i, data.begin() + i + n);
    }
    out.push_back(0);
    return out;
}

// The defaults describe a valid 2 x 1 image with a global table of 4 entries, apart from the
// codes, so a test sets only the fields it is about. A minimum code size of 2 makes 4 the clear
// code, 5 the end code and 6 the first free table entry, with codes starting at 3 bits.
struct GifSpec {
    std::string version = "89a";
    int global_bits = 1;  // table of 2 << bits entries; -1: no global table
    Bytes extensions;     // raw bytes between the tables and the image
    int w = 2, h = 1;
    bool interlace = false;
    int local_bits = -1;
    int min_code_size = 2;
    Bytes lzw;            // packed codes, put in sub-blocks
    bool raw_lzw = false; // lzw already holds sub-blocks (or is cut short)
};

// Appends byte by byte (GCC 12 misjudges the bounds of range inserts here).
template <typename Range>
void Add(Bytes& b, const Range& bytes) {
    for (auto v : bytes)
        b.push_back((uint8_t)v);
}
// A braced list cannot be deduced as the template's Range, so calls such as Add(b, {0, 0}) need
// this overload.
void Add(Bytes& b, std::initializer_list<int> bytes) {
    for (int v : bytes)
        b.push_back((uint8_t)v);
}

// The header and screen descriptor take 13 bytes, the default global table 4 * 3 = 12 and the
// image descriptor 10. RefusedFiles cuts files at these offsets, so a change of layout here must
// be carried over there.
Bytes BuildGif(const GifSpec& s) {
    Bytes b;
    Add(b, {'G', 'I', 'F'});
    Add(b, s.version);
    Add(b, {(uint8_t)s.w, 0, (uint8_t)s.h, 0});
    b.push_back(s.global_bits >= 0 ? (uint8_t)(0x80 | s.global_bits) : 0);
    Add(b, {0, 0});
    // Red is 100 + i here and 200 + i in the local table, so a test can tell from one byte which
    // table an entry came from.
    for (int i = 0; s.global_bits >= 0 && i < (2 << s.global_bits); i++)
        Add(b, {(uint8_t)(100 + i), (uint8_t)i, 7});
    Add(b, s.extensions);
    Add(b, {0x2C, 0, 0, 0, 0, (uint8_t)s.w, (uint8_t)(s.w >> 8), (uint8_t)s.h,
                       (uint8_t)(s.h >> 8)});
    // 0x40 marks interlaced rows; 0x80 announces a local table, whose size sits in the low bits.
    b.push_back((uint8_t)((s.interlace ? 0x40 : 0) | (s.local_bits >= 0 ? 0x80 | s.local_bits : 0)));
    for (int i = 0; s.local_bits >= 0 && i < (2 << s.local_bits); i++)
        Add(b, {(uint8_t)(200 + i), 1, 2});
    b.push_back((uint8_t)s.min_code_size);
    // Raw data goes in as it stands, which lets a test choose odd block lengths or leave out the
    // terminator.
    const Bytes data = s.raw_lzw ? s.lzw : SubBlocks(s.lzw);
    Add(b, data);
    b.push_back(0x3B);
    return b;
}

// Clear (4), then indexes 1, 2, then end (5), in 3-bit codes.
const Bytes kTwoPixels = PackCodes({{4, 3}, {1, 3}, {2, 3}, {5, 3}});

TEST(GifFile, DecodesLikeGiflib) {
    if (!HaveGiflib())
        GTEST_SKIP() << "giflib not installed";
    const struct {
        int w, h, colours;
        bool interlace;
    } cases[] = {{1, 1, 2, false}, {7, 5, 4, false}, {33, 17, 16, true},
                 {300, 200, 256, false}, {64, 9, 256, true}, {5, 3, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.colours
                                        << (c.interlace ? " interlaced" : ""));
        Bytes indexes((size_t)c.w * c.h);
        // The modulo keeps each index inside the colour table; the uneven pattern mixes repeated
        // and new strings for the LZW coder.
        for (size_t i = 0; i < indexes.size(); i++)
            indexes[i] = (uint8_t)((i * i / 7 + i / 3) % c.colours);
        const Bytes gif = EncodeGif(c.w, c.h, indexes, c.colours, c.interlace);
        const Bytes ref = DecodeGifReference(gif);
        LoadedImage img;
        LoadFromMemory(&img, gif, "gif");
        ASSERT_EQ(img.code, ERR_BMP_OK);
        EXPECT_EQ(img.bmp.depth, 8);
        EXPECT_EQ(img.bmp.flags, (DWORD)MYBMP_FLOW_DOWN);
        // Rows are padded to a multiple of 4 bytes: width 5 gives 8, width 33 gives 36. The
        // comparisons below therefore stop at c.w and leave the padding out.
        EXPECT_EQ(img.bmp.pitch, (DWORD)(c.w + 3) / 4 * 4);
        for (int y = 0; y < c.h; y++)
            ASSERT_EQ(Bytes(img.Row(y), img.Row(y) + c.w),
                      Bytes(ref.begin() + (size_t)y * c.w, ref.begin() + (size_t)(y + 1) * c.w))
                << "row " << y;
        for (int i = 0; i < c.colours; i++) {
            // The cast wraps the product at 256: entry 24 holds 264 - 256 = 8.
            ASSERT_EQ(img.pal.e[i][0], (uint8_t)(i * 11));
            ASSERT_EQ(img.pal.e[i][1], (uint8_t)(255 - i));
        }
        // Scan-line loading gives the same rows.
        ScanLines sl;
        LoadScanLines(&sl, gif, "gif");
        ASSERT_EQ(sl.code, ERR_BMP_OK);
        for (int y = 0; y < c.h; y++)
            ASSERT_EQ(Bytes(sl.rows[y].begin(), sl.rows[y].begin() + c.w),
                      Bytes(ref.begin() + (size_t)y * c.w, ref.begin() + (size_t)(y + 1) * c.w));
    }
}

// Interlacing sends rows 0, 8, ... first, then 4, 12, ..., then 2, 6, ..., and the odd rows last.
// With height 2 the second and third passes have no row at all and must be passed over, which
// leaves 0, 1.
TEST(GifFile, InterlacedRowsArriveInPassOrder) {
    const struct {
        int h;
        std::vector<int> order;
    } cases[] = {{8, {0, 4, 2, 6, 1, 3, 5, 7}}, {2, {0, 1}}, {1, {0}}};
    for (const auto& c : cases) {
        GifSpec s;
        s.w = 1;
        s.h = c.h;
        s.interlace = true;
        std::vector<std::pair<int, int>> codes = {{4, 3}};
        // One pixel per row; entries grow the table, so code sizes widen.
        int next = 6, size = 3;
        // The first code after a clear adds no table entry and each later one adds one. Here next
        // goes 6, 7, 8 by the third pixel, so that pixel is the last 3-bit code and the fourth is
        // written with 4 bits. The end code must follow the same width.
        for (int i = 0; i < c.h; i++) {
            codes.push_back({i & 1, size});
            if (i > 0 && next < 4096 && ++next == (1 << size))
                size++;
        }
        codes.push_back({5, size});
        s.lzw = PackCodes(codes);
        ScanLines sl;
        LoadScanLines(&sl, BuildGif(s), "gif");
        ASSERT_EQ(sl.code, ERR_BMP_OK);
        EXPECT_EQ(sl.order, c.order) << "height " << c.h;
    }
}

TEST(GifFile, TransparentIndexFromTheControlExtension) {
    GifSpec s;
    // In order: introducer, control label, block size 4, flags with the transparency bit set, a
    // two-byte delay of 10, transparent index 0 and the terminator. Index 3 below is thus the
    // flags byte.
    s.extensions = {0x21, 0xF9, 4, 0x01, 10, 0, 0, 0};
    s.lzw = kTwoPixels;
    LoadedImage img;
    LoadFromMemory(&img, BuildGif(s), "gif");
    ASSERT_EQ(img.code, ERR_BMP_OK);
    EXPECT_EQ(img.bmp.flags, (DWORD)(MYBMP_FLOW_DOWN | MYBMP_TRANSPARENT));
    EXPECT_EQ(img.bmp.transparent, 0u);
    EXPECT_EQ(img.Row(0)[0], 1);
    EXPECT_EQ(img.Row(0)[1], 2);

    // Without the transparency bit the index is ignored.
    s.extensions[3] = 0x00;
    LoadedImage opaque;
    LoadFromMemory(&opaque, BuildGif(s), "gif");
    EXPECT_EQ(opaque.bmp.flags & MYBMP_TRANSPARENT, 0u);
}

TEST(GifFile, LocalTableReplacesTheGlobalOne) {
    GifSpec s;
    s.global_bits = 7;  // 256 entries
    s.local_bits = 1;   // 4 entries
    s.lzw = kTwoPixels;
    LoadedImage img;
    // A marker just past the local table. The global table would put 104 here, so 99 surviving
    // shows that neither table wrote this entry.
    img.pal.e[4][0] = 99;
    LoadFromMemory(&img, BuildGif(s), "gif");
    ASSERT_EQ(img.code, ERR_BMP_OK);
    EXPECT_EQ(img.pal.e[0][0], 200);
    EXPECT_EQ(img.pal.e[3][0], 203);
    EXPECT_EQ(img.pal.e[4][0], 99);  // only the 4 entries in use are handed over
}

TEST(GifFile, NoColourTableGivesAGreyRamp) {
    GifSpec s;
    s.global_bits = -1;  // size bits 0: a table of 2 entries, never read
    s.lzw = kTwoPixels;
    LoadedImage img;
    LoadFromMemory(&img, BuildGif(s), "gif");
    ASSERT_EQ(img.code, ERR_BMP_OK);
    // A ramp over 2 entries has only its two ends, black and white.
    EXPECT_EQ(img.pal.e[0][0], 0);
    EXPECT_EQ(img.pal.e[1][1], 255);
}

// With the default code size, 4 clears, 5 ends and 6 is the first free code. In the last case code
// 2 defines entry 6 as the string 1, 2; reading 6 then fills the last 3-bit entry, so the end code
// takes 4 bits.
TEST(GifFile, LzwCornerCases) {
    struct Case {
        const char* name;
        int w;
        std::vector<std::pair<int, int>> codes;
        Bytes pixels;
    };
    const Case cases[] = {
        {"no leading clear code", 2, {{1, 3}, {2, 3}, {5, 3}}, {1, 2}},
        {"clear codes repeated", 2, {{4, 3}, {4, 3}, {1, 3}, {2, 3}, {5, 3}}, {1, 2}},
        // 6 is the next free code: the previous string plus its first index.
        {"code equal to the next free code", 3, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, {1, 1, 1}},
        {"clear code mid-stream", 3, {{4, 3}, {3, 3}, {4, 3}, {2, 3}, {0, 3}, {5, 3}}, {3, 2, 0}},
        {"string of a table entry", 4, {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {5, 4}}, {1, 2, 1, 2}},
    };
    for (const Case& c : cases) {
        GifSpec s;
        s.w = c.w;
        s.lzw = PackCodes(c.codes);
        LoadedImage img;
        LoadFromMemory(&img, BuildGif(s), "gif");
        ASSERT_EQ(img.code, ERR_BMP_OK) << c.name;
        EXPECT_EQ(Bytes(img.Row(0), img.Row(0) + c.w), c.pixels) << c.name;
    }
}

TEST(GifFile, CodesSpanningSeveralOneByteSubBlocks) {
    // 9-bit codes in sub-blocks of one byte: a code can lie in three blocks.
    GifSpec s;
    s.w = 5;
    s.min_code_size = 8;
    // 256 clears and 257 ends, so 258 is the first entry, defined as 1, 2 when the 2 is read; it
    // supplies the last two pixels. Six codes make 54 bits, hence 7 bytes and 7 blocks.
    const Bytes codes = PackCodes({{256, 9}, {1, 9}, {2, 9}, {3, 9}, {258, 9}, {257, 9}});
    for (uint8_t b : codes) Add(s.lzw, {1, b});
    s.lzw.push_back(0);
    s.raw_lzw = true;
    LoadedImage img;
    LoadFromMemory(&img, BuildGif(s), "gif");
    ASSERT_EQ(img.code, ERR_BMP_OK);
    EXPECT_EQ(Bytes(img.Row(0), img.Row(0) + 5), (Bytes{1, 2, 3, 1, 2}));
}

TEST(GifFile, ExtensionsAreSkippedByTheirLengths) {
    // An application extension whose data holds descriptor and trailer bytes.
    GifSpec s;
    // The comment extension that follows holds the same two marker bytes. A reader that searched
    // for 0x2C instead of following the block lengths would start the image in the wrong place.
    s.extensions = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                    3, 0x2C, 0x3B, 0x2C, 0, 0x21, 0xFE, 2, 0x3B, 0x2C, 0};
    s.lzw = kTwoPixels;
    LoadedImage img;
    LoadFromMemory(&img, BuildGif(s), "gif");
    ASSERT_EQ(img.code, ERR_BMP_OK);
    EXPECT_EQ(img.bmp.w, 2u);
    EXPECT_EQ(img.Row(0)[1], 2);
}

TEST(GifFile, TruncatedDataEndsTheImageEarly) {
    GifSpec s;
    s.w = 4;
    s.h = 2;
    // Two pixels, then the file ends inside the image data.
    const Bytes codes = PackCodes({{4, 3}, {1, 3}, {2, 3}});
    // The length byte promises 22 bytes but only 2 follow. The three codes use 9 bits, and the 7
    // zero bits left over read as index 0 too, so the pixels after 1, 2 are 0 either way.
    s.lzw = {(uint8_t)(codes.size() + 20)};
    s.lzw.insert(s.lzw.end(), codes.begin(), codes.end());
    s.raw_lzw = true;
    Bytes gif = BuildGif(s);
    gif.pop_back();  // no trailer either
    LoadedImage img;
    LoadFromMemory(&img, gif, "gif");
    ASSERT_EQ(img.code, ERR_BMP_OK);
    EXPECT_EQ(Bytes(img.Row(0), img.Row(0) + 4), (Bytes{1, 2, 0, 0}));
    EXPECT_EQ(Bytes(img.Row(1), img.Row(1) + 4), (Bytes{0, 0, 0, 0}));
}

TEST(GifFile, RefusedFiles) {
    struct Case {
        const char* name;
        Bytes file;
        int code;
    };
    // The specs below change one field of this valid file, so a refusal can be put down to that
    // field.
    GifSpec good;
    good.lzw = kTwoPixels;
    GifSpec v88 = good;
    v88.version = "88a";
    GifSpec wide_codes = good;
    wide_codes.min_code_size = 12;
    GifSpec zero_w = good;
    zero_w.w = 0;
    GifSpec zero_h = good;
    zero_h.h = 0;
    const Bytes trailer_only = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0, 0, 0, 0x3B};
    Bytes short_table = BuildGif(good);
    // Keeps the 13 header bytes and 2 of the 4 table entries.
    short_table.resize(13 + 6);
    Bytes no_data = BuildGif(good);
    no_data.resize(13 + 12 + 10);  // ends right after the image descriptor
    // Faults met up to the image descriptor give ERR_BMP_CANT_READ, those in the image data
    // ERR_BMP_LOAD. Data that breaks off after some pixels is no error, as the truncation test
    // shows.
    const Case cases[] = {
        {"version 88a", BuildGif(v88), ERR_BMP_CANT_READ},
        {"trailer before any image", trailer_only, ERR_BMP_CANT_READ},
        {"short global table", short_table, ERR_BMP_CANT_READ},
        {"width 0", BuildGif(zero_w), ERR_BMP_CANT_READ},
        {"height 0", BuildGif(zero_h), ERR_BMP_CANT_READ},
        {"minimum code size 12", BuildGif(wide_codes), ERR_BMP_LOAD},
        {"no image data", no_data, ERR_BMP_LOAD},
    };
    for (const Case& c : cases) {
        LoadedImage img;
        LoadFromMemory(&img, c.file, "gif");
        EXPECT_EQ(img.code, c.code) << c.name;
    }
}

}  // namespace
