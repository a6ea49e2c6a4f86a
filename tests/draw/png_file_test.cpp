/*
 * Builds small PNGs in memory, with sample values computed from their index, and checks what the
 * project's readers make of them. Each good file goes through the whole-image loader and is
 * compared pixel by pixel with libpng's own decoding, while the scan line loader is checked for
 * row order and completeness. Other tests spoil chosen bytes of a good file and expect a
 * particular error code, or a refusal at the header. The last test holds the header-only size
 * function to the same answers as the scan line reader, so a change in what one accepts must be
 * matched in the other.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <string>

#include "draw/image_fixtures.h"
#include "mybitmap.h"
#include "toolkit/draw/image_header.h"

namespace {

// Packs one sample per pixel of the given bit depth into PNG rows.
Bytes PackSamples(const std::vector<int>& samples, int w, int h, int channels, int depth) {
    // Each row is rounded up to whole bytes, as PNG requires: 13 one-bit grey pixels take (13 + 7)
    // / 8 = 2 bytes, the last 3 bits staying zero.
    const size_t row_bytes = ((size_t)w * channels * depth + 7) / 8;
    Bytes out(row_bytes * h);
    for (int y = 0; y < h; y++)
        for (int i = 0; i < w * channels; i++) {
            const int v = samples[(size_t)y * w * channels + i];
            uint8_t* row = &out[row_bytes * y];
            if (depth == 16) {
                // PNG stores 16-bit samples with the high byte first, whatever the machine's byte
                // order.
                row[2 * i] = (uint8_t)(v >> 8);
                row[2 * i + 1] = (uint8_t)v;
            } else {
                const int bit = i * depth;
                // The leftmost pixel sits in the high bits. With depth 2 and i = 5, bit is 10, so
                // the sample lands in byte 1 shifted left by 8 - 2 - 2 = 4. OR-ing works because
                // the buffer starts as zeros, and depths 1, 2, 4 and 8 never straddle a byte.
                row[bit / 8] |= (uint8_t)(v << (8 - depth - bit % 8));
            }
        }
    return out;
}

struct PngCase {
    const char* name;
    int color_type;
    int depth;
    bool trns;
};

// high_byte_twin: the same picture at 8 bits, each 16-bit sample's high byte.
PngSpec MakeSpec(const PngCase& c, int w, int h, bool interlace, bool high_byte_twin = false) {
    PngSpec s;
    s.w = w;
    s.h = h;
    s.color_type = c.color_type;
    s.bit_depth = c.depth;
    s.interlace = interlace;
    const int channels = c.color_type == PNG_COLOR_TYPE_RGB         ? 3
                         : c.color_type == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : c.color_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                      : 1;
    // The largest sample value, which is also the last palette index: 1 for one bit, 255 for
    // eight.
    const int max = (1 << c.depth) - 1;
    std::vector<int> samples((size_t)w * h * channels);
    // The multiplier scatters neighbouring values yet gives the same picture on each run, so two
    // specs of equal size and case hold equal samples. At depth 8, sample 1 is (2654435761 >> 7) %
    // 256 = 243.
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = (int)((i * 2654435761u >> 7) % (max + 1));
    // The samples are made at 16 bits first and only then shifted, so the twin shows the same
    // picture: 0xABCD becomes 0xAB.
    if (high_byte_twin) {
        for (int& v : samples)
            v >>= 8;
        s.bit_depth = 8;
    }
    // The palette has an entry for each value a sample can take, so no pixel can index past its
    // end.
    if (c.color_type == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i <= max; i++)
            s.palette_rgb.insert(s.palette_rgb.end(),
                                 {(uint8_t)(i * 9), (uint8_t)(255 - i), (uint8_t)(i * 5 + 1)});
        // At most six alphas are written, 0 to 250 in steps of 50. An 8-bit palette therefore has
        // more colours than alphas, and PNG treats the remaining colours as opaque; a 2-bit one
        // gets all four of its alphas.
        if (c.trns)
            for (int i = 0; i <= max && i < 6; i++)
                s.trns.push_back((uint8_t)(i * 50));
    }
    // Packs at the spec's depth rather than the case's, since the twin has lowered it to 8.
    s.pixels = PackSamples(samples, w, h, channels, s.bit_depth);
    return s;
}

const PngCase kCases[] = {
    {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false},
    {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
    {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false},
    {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false},
    {"grey 2", PNG_COLOR_TYPE_GRAY, 2, false},
    {"grey 4", PNG_COLOR_TYPE_GRAY, 4, false},
    {"grey alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
    {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false},
    {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, false},
    {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, false},
    {"palette 8 with tRNS", PNG_COLOR_TYPE_PALETTE, 8, true},
    {"palette 2 with tRNS", PNG_COLOR_TYPE_PALETTE, 2, true},
    {"rgb 16", PNG_COLOR_TYPE_RGB, 16, false},
    {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
    {"grey alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false},
};

// Our rows against libpng's own RGBA decoding.
void ExpectSameAsReference(const LoadedImage& img, const Bytes& ref, int w, int h) {
    // The reference has four bytes per pixel, the loaded image three or four. For a 24-bit image
    // the missing alpha counts as 255, so the reference must be opaque there too. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    const int channels = img.bmp.depth / 8;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int k = 0; k < 4; k++) {
                const int want = ref[((size_t)y * w + x) * 4 + k];
                const int got = k < channels ? img.Row(y)[x * channels + k] : 255;
                ASSERT_EQ(got, want)
                    << "pixel " << x << "," << y << " channel " << k;
            }
}

TEST(PngFile, DecodesLikeLibpng) {
    for (const PngCase& c : kCases)
        for (bool interlace : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (interlace ? " interlaced" : ""));
            // An odd width makes the low-depth rows end partway through a byte.
            const int w = 13, h = 11;
            const Bytes png = EncodePng(MakeSpec(c, w, h, interlace));
            LoadedImage img;
            LoadFromMemory(&img, png, "png");
            ASSERT_EQ(img.code, ERR_BMP_OK);
            // Alpha can come from the colour type or from a tRNS chunk on a palette; either must
            // give a 32-bit image.
            const bool alpha = c.trns || (c.color_type & PNG_COLOR_MASK_ALPHA);
            ASSERT_EQ(img.bmp.depth, alpha ? 32 : 24);
            EXPECT_EQ(img.bmp.flags, alpha ? 0x415u | MYBMP_RGBSIZE_4 : 0x13u | MYBMP_RGBSIZE_3);
            // Rows are packed without padding: 13 pixels at 24 bits give a pitch of 39, not 40.
            EXPECT_EQ(img.bmp.pitch, (DWORD)w * img.bmp.depth / 8);
            // 16-bit samples keep their high byte; libpng's own 8-bit output of
            // 16-bit files converts through linear light, so the reference
            // is the 8-bit file of the high bytes.
            const Bytes ref_png =
                c.depth == 16 ? EncodePng(MakeSpec(c, w, h, interlace, true)) : png;
            ExpectSameAsReference(img, DecodePngReference(ref_png), w, h);
        }
}

TEST(PngFile, InterlacedScanLinesArriveInOrderAndComplete) {
    const PngCase rgba = {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false};
    const Bytes plain = EncodePng(MakeSpec(rgba, 19, 23, false));
    const Bytes interlaced = EncodePng(MakeSpec(rgba, 19, 23, true));
    ScanLines a, b;
    LoadScanLines(&a, plain, "png");
    LoadScanLines(&b, interlaced, "png");
    ASSERT_EQ(a.code, ERR_BMP_OK);
    ASSERT_EQ(b.code, ERR_BMP_OK);
    // Rows must be reported as 0 to 22, each once, even for the interlaced file, whose data visits
    // the picture in several passes.
    std::vector<int> in_order(23);
    for (int i = 0; i < 23; i++)
        in_order[i] = i;
    EXPECT_EQ(a.order, in_order);
    EXPECT_EQ(b.order, in_order);
    EXPECT_EQ(a.rows, b.rows);
}

// A PNG's chunks, to cut or spoil one.
struct Chunk {
    size_t at;  // offset of the length field
    std::string type;
    size_t length;
};
std::vector<Chunk> Chunks(const Bytes& png) {
    std::vector<Chunk> out;
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte CRC, hence the 12: a 13-byte header chunk at 8 puts the next one at 33. Lengths are
    // taken as they stand, so the file passed in must be intact.
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t len = (size_t)png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        out.push_back({at, std::string(png.begin() + at + 4, png.begin() + at + 8), len});
        at += 12 + len;
    }
    return out;
}

TEST(PngFile, DamagedFiles) {
    const PngCase rgb = {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false};
    const Bytes good = EncodePng(MakeSpec(rgb, 40, 30, false));
    const auto chunks = Chunks(good);
    ASSERT_GE(chunks.size(), 3u);
    // The end chunk comes last, so the one before it should hold image data; the assertion below
    // confirms that.
    const Chunk& idat = chunks[chunks.size() - 2];
    ASSERT_EQ(idat.type, "IDAT");

    Bytes bad_signature = good;
    bad_signature[1] = 'Q';
    Bytes bad_header_crc = good;
    // 8 bytes of signature, 8 of length and type and 13 of header data put the first CRC byte at
    // offset 29.
    bad_header_crc[8 + 8 + 13] ^= 0xFF;
    Bytes bad_data_crc = good;
    bad_data_crc[idat.at + 8 + idat.length] ^= 0xFF;
    // Twenty bytes reach just past the width field, so the height and everything after it are
    // gone.
    Bytes cut_in_header(good.begin(), good.begin() + 20);
    Bytes cut_in_data(good.begin(), good.begin() + idat.at + 8 + idat.length / 2);
    Bytes no_end(good.begin(), good.begin() + chunks.back().at);
    Bytes zero_width = good;
    zero_width[16] = zero_width[17] = zero_width[18] = zero_width[19] = 0;
    const struct {
        const char* name;
        const Bytes& file;
        int code;
    } cases[] = {
        {"bad signature", bad_signature, ERR_BMP_CANT_READ},
        {"header CRC", bad_header_crc, ERR_BMP_CANT_READ},
        {"cut in the header", cut_in_header, ERR_BMP_CANT_READ},
        {"zero width", zero_width, ERR_BMP_CANT_READ},
        {"image data CRC", bad_data_crc, ERR_BMP_LOAD},
        {"cut in the image data", cut_in_data, ERR_BMP_LOAD},
        // Every row arrived: the missing end does not spoil the picture.
        {"no end chunk", no_end, ERR_BMP_OK},
    };
    for (const auto& c : cases) {
        LoadedImage img;
        LoadFromMemory(&img, c.file, "png");
        EXPECT_EQ(img.code, c.code) << c.name;
        ScanLines sl;
        LoadScanLines(&sl, c.file, "png");
        // A reader that refuses at init counts as ERR_BMP_CANT_READ; once init has succeeded, its
        // final code is compared instead.
        EXPECT_EQ(sl.init_ok ? sl.code : ERR_BMP_CANT_READ, c.code) << c.name << " (scan lines)";
    }
}

// A size read from the header alone is the size the reader gives, and a
// header the reader refuses gives none.
TEST(PngFile, TheHeaderAloneGivesTheReadersSizeOrNone) {
    for (const PngCase& c : kCases)
        for (bool interlace : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (interlace ? " interlaced" : ""));
            const Bytes file = EncodePng(MakeSpec(c, 13, 7, interlace));
            uint32_t w = 0, h = 0;
            ASSERT_TRUE(ImageHeaderSize(file.data(), file.size(), "png", &w, &h));
            ScanLines sl;
            LoadScanLines(&sl, file, "png");
            ASSERT_TRUE(sl.init_ok);
            EXPECT_EQ(w, static_cast<uint32_t>(sl.bmp.w));
            EXPECT_EQ(h, static_cast<uint32_t>(sl.bmp.h));
        }

    const Bytes good = EncodePng(MakeSpec(kCases[0], 40, 30, false));
    // A header changed at `at`, its CRC made right again unless `keepCrc`.
    const auto changed = [&good](size_t at, std::vector<uint8_t> bytes, bool keepCrc = false) {
        Bytes out = good;
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<long>(at));
        if (!keepCrc) {
            // The CRC covers the 4 type bytes and 13 data bytes from offset 12, not the length,
            // and is stored high byte first at 29. Recomputing it leaves the edited field as the
            // reason for refusal.
            const uint32_t crc = crc32(crc32(0, nullptr, 0), out.data() + 12, 17);
            for (int i = 0; i < 4; i++) out[29 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
        return out;
    };
    const struct {
        const char* name;
        Bytes file;
    } refused[] = {
        {"bad signature", changed(1, {'Q'}, true)},
        {"header CRC", changed(29, {0, 0, 0, 0}, true)},
        {"cut in the header", Bytes(good.begin(), good.begin() + 20)},
        {"another chunk first", changed(12, {'I', 'D', 'A', 'T'})},
        {"header length", changed(11, {14})},
        {"zero width", changed(16, {0, 0, 0, 0})},
        {"zero height", changed(20, {0, 0, 0, 0})},
        {"width past the library's limit", changed(16, {0x00, 0x0F, 0x42, 0x41})},
        {"height past 31 bits", changed(20, {0x80, 0, 0, 1})},
        {"depth 3", changed(24, {3})},
        {"palette of 16 bits", changed(24, {16, PNG_COLOR_TYPE_PALETTE})},
        {"colour of 4 bits", changed(24, {4, PNG_COLOR_TYPE_RGB})},
        {"colour type 5", changed(25, {5})},
        {"compression 1", changed(26, {1})},
        {"filter 1", changed(27, {1})},
        {"interlace 2", changed(28, {2})},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        uint32_t w = 0, h = 0;
        EXPECT_FALSE(ImageHeaderSize(c.file.data(), c.file.size(), "png", &w, &h));
        ScanLines sl;
        LoadScanLines(&sl, c.file, "png");
        EXPECT_FALSE(sl.init_ok);
    }
    uint32_t w = 0, h = 0;
    // The type name selects the format, so intact PNG bytes offered as "jpg" give no size.
    EXPECT_FALSE(ImageHeaderSize(good.data(), good.size(), "jpg", &w, &h)) << "not read as a PNG by name";
}

}  // namespace
