/*
 * Holds the JPEG reader to libjpeg's own decode of the same pictures and pins its result code for
 * unusual and damaged files. EncodeJpeg makes the files, and the tests then change them at marker
 * offsets, cut them or pad them. Many checks go through both LoadFromMemory and LoadScanLines,
 * which should agree. Two tests call InitJpegFile directly, to see what it decides from the header
 * or to hand it a palette; there the order is open, init, set bits, load, clean up, close.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "draw/image_fixtures.h"
#include "mybitmap.h"
#include "toolkit/draw/image_file_internal.h"

namespace {

// Both sizes are asserted before any row is compared, so the row reads stay inside both pictures.
// Just w * 3 bytes of each row count, because the bitmap's rows are padded and the reference's are
// packed.
void ExpectSameAsReference(const LoadedImage& img, const Bytes& jpeg) {
    int w = 0, h = 0;
    const Bytes ref = DecodeJpegReference(jpeg, &w, &h);
    ASSERT_EQ(img.bmp.w, (DWORD)w);
    ASSERT_EQ(img.bmp.h, (DWORD)h);
    for (int y = 0; y < h; y++)
        ASSERT_EQ(0, memcmp(img.Row(y), &ref[(size_t)y * w * 3], (size_t)w * 3)) << "row " << y;
}

// The bytes of a JPEG with its first segment (after the start of image)
// replaced by the given segment, or removed when it is empty.
Bytes ReplaceFirstSegment(const Bytes& jpeg, const Bytes& segment) {
    // Bytes 2 and 3 are the marker and 4 and 5 its length, which counts itself. The rest therefore
    // starts at 4 + first_len, which is 20 for a 16-byte JFIF segment.
    const size_t first_len = (size_t)jpeg[4] << 8 | jpeg[5];
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    for (uint8_t b : segment)
        out.push_back(b);
    for (size_t i = 4 + first_len; i < jpeg.size(); i++)
        out.push_back(jpeg[i]);
    return out;
}

// Builds marker, length and text without a closing zero: "Exif" gives a length of 6. Just the low
// length byte is filled in, so ident can have at most 253 characters.
Bytes Segment(uint8_t marker, const char* ident) {
    Bytes s = {0xFF, marker, 0, (uint8_t)(2 + strlen(ident))};
    for (const char* p = ident; *p; p++)
        s.push_back((uint8_t)*p);
    return s;
}

TEST(JpegFile, DecodesLikeLibjpeg) {
    const struct {
        int w, h;
        bool progressive, grey;
    } cases[] = {{1, 1, false, false},   {17, 9, false, false}, {64, 48, true, false},
                 {33, 20, false, true},  {640, 360, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.progressive ? " progressive" : "")
                                        << (c.grey ? " grey" : ""));
        const Bytes jpeg = EncodeJpeg(c.w, c.h, GradientRgb(c.w, c.h, 3), 85, c.progressive, c.grey);
        LoadedImage img;
        LoadFromMemory(&img, jpeg, "jpg");
        ASSERT_EQ(img.code, ERR_BMP_OK);
        EXPECT_EQ(img.bmp.depth, 24);
        EXPECT_EQ(img.bmp.flags, (DWORD)(MYBMP_TYPE_RGB | MYBMP_FLOW_DOWN | MYBMP_RGBSIZE_3));
        // Rows are padded to four bytes: 17 pixels take 51 bytes and get a pitch of 52.
        EXPECT_EQ(img.bmp.pitch, (DWORD)(c.w * 3 + 3) / 4 * 4);
        ExpectSameAsReference(img, jpeg);

        ScanLines sl;
        // Uses the other spelling of the extension, so both are covered.
        LoadScanLines(&sl, jpeg, "jpeg");
        ASSERT_EQ(sl.code, ERR_BMP_OK);
        ASSERT_EQ(sl.order.size(), (size_t)c.h);
        for (int y = 0; y < c.h; y++) {
            // With the count checked above, this means that each row arrives exactly once, from
            // the top.
            EXPECT_EQ(sl.order[y], y);
            ASSERT_EQ(0, memcmp(sl.rows[y].data(), img.Row(y), (size_t)c.w * 3));
        }
    }
}

TEST(JpegFile, FirstSegmentDecidesAcceptance) {
    const Bytes jpeg = EncodeJpeg(16, 16, GradientRgb(16, 16, 3), 90, false);
    // ReplaceFirstSegment drops whichever segment comes first. Were it something other than JFIF,
    // the cases below could lose a table that the picture needs.
    ASSERT_EQ(jpeg[3], 0xE0);  // libjpeg writes a JFIF segment first
    const struct {
        const char* name;
        Bytes file;
        int code;
    } cases[] = {
        {"JFIF", jpeg, ERR_BMP_OK},
        {"quantisation table first", ReplaceFirstSegment(jpeg, {}), ERR_BMP_OK},
        {"comment first", ReplaceFirstSegment(jpeg, Segment(0xFE, "made here")), ERR_BMP_OK},
        {"Exif", ReplaceFirstSegment(jpeg, Segment(0xE1, "Exif")), ERR_BMP_OK},
        {"maker's container", ReplaceFirstSegment(jpeg, Segment(0xE2, "ZOVI")), ERR_BMP_OK},
        {"unknown APP segment", ReplaceFirstSegment(jpeg, Segment(0xE3, "Abcd")), ERR_BMP_CANT_READ},
        {"no start of image", Bytes(jpeg.begin() + 2, jpeg.end()), ERR_BMP_CANT_READ},
    };
    for (const auto& c : cases) {
        LoadedImage img;
        LoadFromMemory(&img, c.file, "jpg");
        EXPECT_EQ(img.code, c.code) << c.name;
        // The changed segments carry no picture data, so the untouched file serves as the
        // reference for each accepted variant.
        if (c.code == ERR_BMP_OK)
            ExpectSameAsReference(img, jpeg);
    }
}

TEST(JpegFile, DamagedFilesEndWithAResult) {
    const Bytes good = EncodeJpeg(48, 32, GradientRgb(48, 32, 3), 90, false);
    const Bytes progressive = EncodeJpeg(48, 32, GradientRgb(48, 32, 3), 90, true);
    // Offsets of the frame header and the first scan header.
    auto find = [](const Bytes& b, uint8_t marker) {
        for (size_t i = 2; i + 1 < b.size(); i++)
            if (b[i] == 0xFF && b[i + 1] == marker)
                return i;
        // The search starts after the start of image, so 0 can't be a real offset and means not
        // found.
        return (size_t)0;
    };
    const size_t sof = find(good, 0xC0), sos = find(good, 0xDA);
    ASSERT_NE(sof, 0u);
    ASSERT_NE(sos, 0u);

    Bytes zero_height = good;
    // In a frame header the precision is at offset 4, the height at 5 and 6 and the width at 7 and
    // 8, counted from the marker.
    zero_height[sof + 5] = zero_height[sof + 6] = 0;
    Bytes bad_precision = good;
    bad_precision[sof + 4] = 3;
    Bytes bad_component = good;
    bad_component[sos + 5] = 99;  // the scan names a component the frame lacks
    // Keeps the marker and length of the frame header and ends just before the precision.
    const Bytes cut_in_header(good.begin(), good.begin() + sof + 4);
    // The scan header of a three-component file takes 14 bytes, so 26 bytes of image data remain.
    const Bytes cut_in_data(good.begin(), good.begin() + sos + 40);
    const Bytes progressive_cut(progressive.begin(), progressive.begin() + progressive.size() / 2);
    Bytes empty_after_soi = {0xFF, 0xD8};
    const struct {
        const char* name;
        // A reference, so the files above must outlive the table.
        const Bytes& file;
        int code;
    } cases[] = {
        {"zero height", zero_height, ERR_BMP_CANT_READ},
        {"sample precision 3", bad_precision, ERR_BMP_CANT_READ},
        {"scan of a missing component", bad_component, ERR_BMP_CANT_READ},
        {"cut in the header", cut_in_header, ERR_BMP_CANT_READ},
        {"only a start of image", empty_after_soi, ERR_BMP_CANT_READ},
        // Cut data is finished with an inserted end of image: the rows decode.
        {"cut in the image data", cut_in_data, ERR_BMP_OK},
        {"progressive, cut", progressive_cut, ERR_BMP_OK},
    };
    for (const auto& c : cases) {
        LoadedImage img;
        LoadFromMemory(&img, c.file, "jpg");
        EXPECT_EQ(img.code, c.code) << c.name;
        ScanLines sl;
        LoadScanLines(&sl, c.file, "jpg");
        // When init refuses, sl.code was never set by a load, so the refusal is counted as
        // ERR_BMP_CANT_READ to match the code of the whole load.
        EXPECT_EQ(sl.init_ok ? sl.code : ERR_BMP_CANT_READ, c.code) << c.name << " (scan lines)";
    }
}

// A file whose scans hold far less than the picture it declares is refused
// from its header, before any row is decoded or its coefficients held,
// however long the file: bytes after its end or in a comment are no part of
// its picture. The flattest real pictures, whose scans are smallest for
// their size, still load.
TEST(JpegFile, APictureItsScansCannotHoldIsRefusedFromItsHeader) {
    // Decoded at three bytes per pixel, the declared size would take 214,695,936 bytes.
    const Bytes crafted = JpegDeclaringSize(10752, 6656, 259);
    ASSERT_EQ(crafted.size(), 259u);
    size_t sos = 0;
    // Makes sure that the cut left a scan header in the file. Without one the refusal would prove
    // nothing about the size of the scans.
    for (size_t i = 2; i + 1 < crafted.size() && !sos; i++)
        sos = crafted[i] == 0xFF && crafted[i + 1] == 0xDA ? i : 0;
    ASSERT_NE(sos, 0u) << "the cut lies in the scans";
    // 4096 x 4096 is within the largest size: its scans alone refuse it.
    const Bytes at_cap = JpegDeclaringSize(4096, 4096, 259);
    Bytes tail_padded = at_cap;
    // Zeros after the end of image bring the file to 143360 bytes, so a test of file length alone
    // would let it pass.
    tail_padded.resize(140 << 10, 0);
    Bytes huge_padded = crafted;
    huge_padded.resize(140 << 10, 0);
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"259 bytes declaring 10752 x 6656", crafted},
        {"the same padded to 140 kB after its end", huge_padded},
        {"4096 x 4096 padded to 140 kB after its end", tail_padded},
        {"4096 x 4096 grown to 140 kB by comments", JpegWithComments(at_cap, 140 << 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DaveRW* fp = DAVE_RWFromMem(const_cast<uint8_t*>(c.file.data()), c.file.size());
        MyBitmap bmp = {};
        // Called directly because a result code from LoadFromMemory would not show whether the
        // refusal came at init or only while rows were decoded.
        void* ctx = InitJpegFile(fp, &bmp, nullptr);
        EXPECT_EQ(ctx, nullptr);
        // Reached only when the expectation above has failed, so that a failing run does not leak
        // the context as well.
        if (ctx)
            CleanupJpegFile(ctx);
        fp->close(fp);
        LoadedImage img;
        LoadFromMemory(&img, c.file, "jpg");
        EXPECT_EQ(img.code, ERR_BMP_CANT_READ);
        ScanLines sl;
        LoadScanLines(&sl, c.file, "jpg");
        EXPECT_FALSE(sl.init_ok);
    }

    const int w = 1920, h = 1080;
    // In a picture of one colour every coefficient but the average of each block is zero, and
    // quality 10 adds nothing to that. A limit set too strictly would refuse these files first.
    const Bytes flat((size_t)w * h * 3, 0x80);
    for (const bool progressive : {false, true})
        for (const bool grey : {false, true}) {
            SCOPED_TRACE(testing::Message() << (progressive ? "progressive" : "baseline") << (grey ? " grey" : ""));
            const Bytes jpeg = EncodeJpeg(w, h, flat, 10, progressive, grey);
            LoadedImage real;
            LoadFromMemory(&real, jpeg, "jpg");
            EXPECT_EQ(real.code, ERR_BMP_OK) << jpeg.size() << " bytes";
        }
}

TEST(JpegFile, PaletteScreensGetIndexesIntoTheScreenPalette) {
    // A screen of 8 bits or fewer hands its palette to the reader, which
    // quantises to it: here 16 greys for a 4-bit screen.
    const int w = 24, h = 8;
    const Bytes jpeg = EncodeJpeg(w, h, GradientRgb(w, h, 3), 90, false, true);
    Palette pal;
    // The greys run from 0 to 15 * 17 = 255 in even steps, so index * 17 turns an index back into
    // its grey.
    for (int i = 0; i < 16; i++)
        pal.e[i][0] = pal.e[i][1] = pal.e[i][2] = (uint8_t)(i * 17);
    DaveRW* fp = DAVE_RWFromMem(const_cast<uint8_t*>(jpeg.data()), jpeg.size());
    MyBitmap bmp = {};
    // Going in, depth is the screen's. Init replaces it with the depth of the rows it will
    // deliver, one byte per pixel even for a 4-bit screen.
    bmp.depth = 4;
    void* ctx = InitJpegFile(fp, &bmp, pal.get());
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(bmp.depth, 8);
    EXPECT_EQ(bmp.flags, (DWORD)(MYBMP_TYPE_RGB | MYBMP_FLOW_DOWN));
    // Pitch and height are known only after init, and bits must point at a buffer of that size
    // before the load. The vector owns it, so the bitmap is not unloaded here.
    Bytes pixels((size_t)bmp.pitch * bmp.h);
    bmp.bits = pixels.data();
    EXPECT_EQ(LoadJpegFile(fp, ctx, &bmp, nullptr, nullptr), ERR_BMP_OK);
    CleanupJpegFile(ctx);
    fp->close(fp);

    int rw = 0, rh = 0;
    const Bytes ref = DecodeJpegReference(jpeg, &rw, &rh);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int index = pixels[(size_t)y * bmp.pitch + x];
            // Entries from 16 up do not exist on a 4-bit screen. For a reference grey of 100 the
            // nearest index is 6, and the tolerance of 34 accepts 4 to 7. The picture is grey, so
            // one byte of the reference pixel is enough.
            ASSERT_LT(index, 16);
            // Dithering may pick a neighbour of the nearest grey.
            EXPECT_LE(std::abs(index * 17 - ref[((size_t)y * w + x) * 3]), 2 * 17)
                << x << "," << y;
        }
}

TEST(JpegFile, ScanLineLoadMayStopEarly) {
    // Cleaning up after a partial read abandons the decode instead of
    // finishing it.
    const Bytes jpeg = EncodeJpeg(32, 32, GradientRgb(32, 32, 3), 90, false);
    DaveRW* fp = DAVE_RWFromMem(const_cast<uint8_t*>(jpeg.data()), jpeg.size());
    MyBitmap bmp = {};
    MyBitmapSLContext* ctx = InitMyBitmapSL(fp, "jpg", &bmp, nullptr);
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(bmp.w, 32u);
    // No load call comes between init and cleanup, so not a single row has been read, and cleanup
    // must still report success.
    EXPECT_EQ(CleanupMyBitmapSL(&bmp, ctx), ERR_BMP_OK);
    fp->close(fp);
}

}  // namespace
