// Malformed image files: each gets its result code, never a crash, a hang or
// a read outside the data (run under AddressSanitizer in CI).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "draw/image_fixtures.h"
#include "mybitmap.h"

namespace {

// Every pixel is palette index 3, so for 6 x 4 each stored row is six 3s and two padding zeros.
// The colour table ends at 1078, where the 32 pixel bytes begin, which makes 1110 bytes in all.
Bytes Bmp8(int w, int h) {
    BmpSpec s;
    s.w = w;
    s.h = h;
    s.bpp = 8;
    s.rows = PadRows(Bytes((size_t)w * h, 3), w, h);
    return BuildBmp(s);
}

// The file comes in by value, so the caller's copy stays intact and one good file can feed many
// cases. The patch overwrites and never grows the file, so at + 4 must not pass its end.
Bytes WithLE32(Bytes b, size_t at, uint32_t v) {
    PutLE32(&b, at, v);
    return b;
}
Bytes WithLE16(Bytes b, size_t at, uint16_t v) {
    PutLE16(&b, at, v);
    return b;
}

TEST(ImageCorruptInput, BmpHeaderTable) {
    const Bytes good = Bmp8(6, 4);  // 14 + 40 + 1024 + 32 bytes
    // The table of 300 entries takes 1200 bytes and pushes the pixels to offset 1254, while the
    // header's count of used colours stays 0.
    BmpSpec big_table;
    big_table.bpp = 8;
    big_table.colours = 300;
    big_table.rows = Bytes(16, 0);
    // The data is just the end-of-bitmap code and the bit depth fits the compression, so the
    // negative height is what the reader has to object to.
    BmpSpec rle_top_down;
    rle_top_down.bpp = 4;
    rle_top_down.h = -4;
    rle_top_down.compression = 2;
    rle_top_down.rows = {0, 1};
    BmpSpec wide;
    wide.w = MYBMP_MAX_SIDE + 1;
    wide.h = 1;
    wide.rows = Bytes(64, 0);
    // The patched offsets are file positions: 10 pixel offset, 14 header size, 18 width, 22
    // height, 28 bits per pixel, 30 compression, 46 colours used. With compression 1 a row of the
    // good file, 3 3 3 3 3 3 0 0, reads as three runs of three pixels, nine in a row six wide, and
    // then an end of line.
    const struct {
        const char* name;
        Bytes file;
        int code;
    } cases[] = {
        {"good", good, ERR_BMP_OK},
        {"not BM", WithLE16(good, 0, 0x4142), ERR_BMP_CANT_READ},
        {"cut in the file header", Bytes(good.begin(), good.begin() + 10), ERR_BMP_CANT_READ},
        {"cut in the info header", Bytes(good.begin(), good.begin() + 30), ERR_BMP_CANT_READ},
        {"width 0", WithLE32(good, 18, 0), ERR_BMP_CANT_READ},
        {"negative width", WithLE32(good, 18, (uint32_t)-6), ERR_BMP_CANT_READ},
        {"height 0", WithLE32(good, 22, 0), ERR_BMP_CANT_READ},
        {"most negative height", WithLE32(good, 22, 0x80000000u), ERR_BMP_CANT_READ},
        {"2 bits per pixel", WithLE16(good, 28, 2), ERR_BMP_CANT_READ},
        {"0 bits per pixel", WithLE16(good, 28, 0), ERR_BMP_CANT_READ},
        {"64 bits per pixel", WithLE16(good, 28, 64), ERR_BMP_CANT_READ},
        {"header size 20", WithLE32(good, 14, 20), ERR_BMP_CANT_READ},
        {"header size past the file", WithLE32(good, 14, 0xFFFFFFF0u), ERR_BMP_CANT_READ},
        // More colours than a palette holds: the first 256 are kept.
        {"300 colours used", WithLE32(good, 46, 300), ERR_BMP_OK},
        {"room for 300 table entries", BuildBmp(big_table), ERR_BMP_OK},
        {"pixel offset past the end", WithLE32(good, 10, (uint32_t)good.size()), ERR_BMP_CANT_READ},
        {"pixel offset far past the end", WithLE32(good, 10, 0xFFFFFFFFu), ERR_BMP_CANT_READ},
        {"pixel offset inside the headers", WithLE32(good, 10, 30), ERR_BMP_CANT_READ},
        {"run-length 8 at 4 bits", WithLE16(WithLE32(good, 30, 1), 28, 4), ERR_BMP_CANT_READ},
        {"run-length 4 at 8 bits", WithLE32(good, 30, 2), ERR_BMP_CANT_READ},
        {"run-length top-down", BuildBmp(rle_top_down), ERR_BMP_CANT_READ},
        {"bit fields at 8 bits", WithLE32(good, 30, 3), ERR_BMP_CANT_READ},
        {"wider than the cap", BuildBmp(wide), ERR_BMP_MEM},
        {"rows cut short", Bytes(good.begin(), good.end() - 20), ERR_BMP_OK},
        {"run-length data that never ends a row", WithLE32(good, 30, 1), ERR_BMP_OTHER},
    };
    for (const auto& c : cases) {
        // A fresh image per case keeps results apart. Its destructor unloads the bitmap after a
        // refused load too, so that path is exercised as well.
        LoadedImage img;
        LoadFromMemory(&img, c.file, "bmp");
        EXPECT_EQ(img.code, c.code) << c.name;
    }
}

// Valid small files of every reader, each with the features whose parsing
// the damage should reach.
struct Sample {
    const char* name;
    const char* ext;
    Bytes data;
};

// Each file must load whole, as the truncation test asserts first. Their size sets the running
// time: a file of n bytes costs n cuts and 4n damaged copies, each loaded two ways.
std::vector<Sample> Samples() {
    std::vector<Sample> out;
    BmpSpec rle8;
    rle8.w = 5;
    rle8.h = 3;
    rle8.bpp = 8;
    rle8.compression = 1;
    rle8.colours = 4;
    // In order: a run of three 1s, a jump of two pixels right, end of line, three literal pixels 7
    // 8 9 with a padding byte, end of line, end of bitmap. The third row gets no data.
    rle8.rows = {3, 1, 0, 2, 2, 0, 0, 0, 0, 3, 7, 8, 9, 0, 0, 0, 0, 1};
    out.push_back({"bmp rle8", "bmp", BuildBmp(rle8)});
    BmpSpec rle4 = rle8;
    rle4.bpp = 4;
    rle4.compression = 2;
    // The same codes with two pixels to a byte: the run gives 1 2 1 and the literals are A, B and
    // C. Those fill two bytes, already an even count, so no padding byte follows.
    rle4.rows = {3, 0x12, 0, 2, 2, 0, 0, 0, 0, 3, 0xAB, 0xC0, 0, 0, 0, 1};
    out.push_back({"bmp rle4", "bmp", BuildBmp(rle4)});
    BmpSpec fields;
    fields.w = 3;
    fields.h = 2;
    fields.bpp = 16;
    fields.compression = 3;
    fields.masks = {0xF800, 0x07E0, 0x001F};
    // Three 16-bit pixels take 6 bytes, padded to 8, for two rows.
    fields.rows = Bytes(16, 0x5A);
    out.push_back({"bmp bit fields", "bmp", BuildBmp(fields)});
    Bytes indexes(12 * 9);
    for (size_t i = 0; i < indexes.size(); i++)
        indexes[i] = (uint8_t)(i * 7 % 16);
    // Without giflib EncodeGif returns an empty file, which would fail the check that each sample
    // loads whole.
    if (HaveGiflib())
        out.push_back({"gif interlaced", "gif", EncodeGif(12, 9, indexes, 16, true, 3)});
    out.push_back({"jpeg", "jpg", EncodeJpeg(16, 8, GradientRgb(16, 8, 3), 75, false)});
    out.push_back({"jpeg progressive", "jpg", EncodeJpeg(16, 16, GradientRgb(16, 16, 3), 75, true)});
    PngSpec png;
    png.w = 9;
    png.h = 7;
    png.color_type = 3;  // palette
    png.bit_depth = 4;
    png.interlace = true;
    for (int i = 0; i < 16; i++)
        png.palette_rgb.insert(png.palette_rgb.end(), {(uint8_t)i, (uint8_t)(i * 3), 9});
    png.trns = {0, 128};
    // Nine 4-bit pixels are 36 bits, so a packed row takes 5 bytes. 0x1F alternates index 1, half
    // transparent through trns, with index 15, which has no trns entry and so is opaque.
    png.pixels = Bytes((size_t)5 * 7, 0x1F);
    out.push_back({"png interlaced palette", "png", EncodePng(png)});
    return out;
}

// Success belongs here too, since damage to a pixel value or a colour can leave a readable file.
const std::set<int> kLoadResults = {ERR_BMP_OK, ERR_BMP_CANT_READ, ERR_BMP_MEM, ERR_BMP_LOAD,
                                    ERR_BMP_OTHER};

// An ASSERT in this helper returns from the helper alone, so the caller's loop goes on to the next
// damaged file.
void LoadBothWays(const Bytes& file, const char* ext, const std::string& what) {
    LoadedImage img;
    LoadFromMemory(&img, file, ext);
    ASSERT_TRUE(kLoadResults.count(img.code)) << what << ": " << img.code;
    ScanLines sl;
    LoadScanLines(&sl, file, ext);
    // When the reader refuses at init no load has run, and sl.code is still its initial value.
    if (sl.init_ok) {
        ASSERT_TRUE(kLoadResults.count(sl.code)) << what << " (scan lines): " << sl.code;
    }
}

TEST(ImageCorruptInput, EveryTruncationGivesAResult) {
    for (const Sample& s : Samples()) {
        LoadedImage whole;
        LoadFromMemory(&whole, s.data, s.ext);
        ASSERT_EQ(whole.code, ERR_BMP_OK) << s.name;
        // Starts with the empty file. Each cut gets a vector of its own, so a read past n leaves
        // the allocation instead of landing in the rest of the sample.
        for (size_t n = 0; n < s.data.size(); n++)
            LoadBothWays(Bytes(s.data.begin(), s.data.begin() + n), s.ext,
                         std::string(s.name) + " cut to " + std::to_string(n));
    }
}

TEST(ImageCorruptInput, EveryDamagedByteGivesAResult) {
    // Each byte replaced by values that tend to mean "large" or "none".
    for (const Sample& s : Samples())
        for (size_t i = 0; i < s.data.size(); i++)
            for (uint8_t v : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x80}, (uint8_t)(s.data[i] ^ 1)}) {
                // Copied from the sample each time, so damage does not add up. The last value
                // always differs from the original, while the others may equal it: a 0x00 byte is
                // tried as 0x00, 0xFF, 0x80 and 0x01.
                Bytes damaged = s.data;
                damaged[i] = v;
                LoadBothWays(damaged, s.ext,
                             std::string(s.name) + " byte " + std::to_string(i) + " = " +
                                 std::to_string(v));
            }
}

}  // namespace
