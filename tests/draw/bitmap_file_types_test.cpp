/*
 * Tests the table that maps picture extensions to their readers and savers, and the load, save and
 * check calls that go through it. Small builders make BMP, PNG and GIF files in memory, some of
 * which declare far more pixels than they carry; the tests feed these to the whole-picture and the
 * row-by-row loaders and compare result codes, pixels or reasons. The table is shared by the whole
 * process, so a test that registers types has to restore it before the next one counts on the
 * built-in rows. Other cases write under /tmp and remove their files as they finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "draw/image_fixtures.h"
#include "mybitmap.h"
#include "toolkit/draw/image_file_internal.h"

namespace {

// Puts the built-in registry back after a test that changes it.
struct RegistryGuard {
    // Runs on each way out of the test, a failed ASSERT included, so later tests find the built-in
    // rows again.
    ~RegistryGuard() { ResetBitmapFileTypes(); }
};

// A null result stands for a reader that does not accept the stream: the load then ends with
// ERR_BMP_CANT_READ, which the registration test relies on.
void* NoInit(DaveRW*, MyBitmap*, GalColor*) { return nullptr; }
int NoLoad(DaveRW*, void*, MyBitmap*, CB_ONE_SCANLINE, void*) { return 0; }

// Each colour byte is 0x40, so a test can check a loaded byte without caring about row or channel
// order.
Bytes SmallBmp(int w, int h) {
    BmpSpec s;
    s.w = w;
    s.h = h;
    s.rows = PadRows(Bytes((size_t)w * h * 3, 0x40), w * 3, h);
    return BuildBmp(s);
}

Bytes SmallPng() {
    PngSpec s;
    s.pixels = GradientRgb(s.w, s.h, 3);
    return EncodePng(s);
}

std::string TempPath(const char* name) { return std::string("/tmp/") + name; }

TEST(BitmapFileTypes, FindIgnoresCase) {
    EXPECT_EQ(FindBitmapFileType("bmp"), 0);
    EXPECT_EQ(FindBitmapFileType("GIF"), 1);
    EXPECT_EQ(FindBitmapFileType("JPG"), 2);
    EXPECT_EQ(FindBitmapFileType("Jpeg"), 3);
    EXPECT_EQ(FindBitmapFileType("PnG"), 4);
    EXPECT_EQ(FindBitmapFileType("tif"), ERR_BMP_UNKNOWN_TYPE);
    // A mere prefix of a known name must not match.
    EXPECT_EQ(FindBitmapFileType("pn"), ERR_BMP_UNKNOWN_TYPE);
    EXPECT_EQ(FindBitmapFileType(nullptr), ERR_BMP_UNKNOWN_TYPE);
}

TEST(BitmapFileTypes, RegisterReplacesKnownAndFillsFreeRows) {
    RegistryGuard guard;
    ASSERT_TRUE(RegisterBitmapFileType("GIF", NoInit, NoLoad, nullptr, nullptr, nullptr));
    EXPECT_EQ(FindBitmapFileType("gif"), 1);
    const char* added[] = {"tga", "pcx", "xpm", "longextension"};
    // The built-in types hold rows 0 to 4, so the four new ones land in rows 5 to 8 in the order
    // they are added. The last name is found by its first seven letters, "longext": a longer
    // extension is cut when stored.
    for (int i = 0; i < 4; i++) {
        EXPECT_TRUE(RegisterBitmapFileType(added[i], NoInit, NoLoad, nullptr, nullptr, nullptr));
        EXPECT_EQ(FindBitmapFileType(i == 3 ? "longext" : added[i]), 5 + i) << added[i];
    }
    // All nine rows are taken by now, and a new name is refused rather than put over an existing
    // row.
    EXPECT_FALSE(RegisterBitmapFileType("ico", NoInit, NoLoad, nullptr, nullptr, nullptr));
    // The replaced row now refuses every stream.
    LoadedImage img;
    // The name still finds row 1, but that row now holds NoInit, so the load fails in the replaced
    // reader and not in the lookup.
    LoadFromMemory(&img, Bytes(16, 0), "gif");
    EXPECT_EQ(img.code, ERR_BMP_CANT_READ);
}

TEST(BitmapFileTypes, CheckRecognisesAndKeepsThePosition) {
    struct Case {
        Bytes data;
        const char* expect;
    };
    const Bytes jpeg = EncodeJpeg(8, 8, GradientRgb(8, 8, 3), 90, false);
    Bytes comment_jpeg = {0xFF, 0xD8, 0xFF, 0xFE, 0, 8, 'a', 'b', 'c', 'd'};
    Bytes qtable_jpeg = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0, 1, 2, 3};
    const Case cases[] = {
        {SmallBmp(2, 2), "bmp"},
        {Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}, "gif"},
        {Bytes{'G', 'I', 'F', '8', '8', 'a', 0, 0}, nullptr},
        {jpeg, "jpg"},
        {qtable_jpeg, "jpg"},
        {comment_jpeg, nullptr},  // loads by extension only
        {SmallPng(), "png"},
        {Bytes{1, 2, 3}, nullptr},
    };
    for (const Case& c : cases) {
        // Five filler bytes come before the picture, so a check that reads from the start of the
        // stream, or rewinds there instead of to where it began, fails the test.
        Bytes data(5 + c.data.size(), 0xEE);
        std::copy(c.data.begin(), c.data.end(), data.begin() + 5);
        DaveRW* rw = DAVE_RWFromMem(data.data(), data.size());
        rw->seek(rw, 5, DAVE_RW_SEEK_SET);
        const char* ext = CheckBitmapType(rw);
        if (c.expect)
            EXPECT_STREQ(ext, c.expect);
        else
            EXPECT_EQ(ext, nullptr);
        // The caller hands the same stream to a reader afterwards, so the check has to leave it at
        // offset 5 whether or not it knew the type.
        EXPECT_EQ(rw->seek(rw, 0, DAVE_RW_SEEK_CUR), 5);
        rw->close(rw);
    }
}

TEST(BitmapFileTypes, SaveResults) {
    MyBitmap bmp = {};
    // Two rows of 12 bytes: three 24-bit pixels take 9 bytes, padded to the next multiple of 4.
    uint8_t pixels[4 * 3 * 2] = {};
    bmp.depth = 24;
    bmp.w = 3;
    bmp.h = 2;
    bmp.pitch = 12;
    bmp.bits = pixels;
    // The png row exists but cannot save, which is a different result from a missing or
    // unregistered extension.
    EXPECT_EQ(SaveMyBitmapToFile(&bmp, nullptr, "/tmp/picture.png"), ERR_BMP_CANT_SAVE);
    EXPECT_EQ(SaveMyBitmapToFile(&bmp, nullptr, "/tmp/picture"), ERR_BMP_UNKNOWN_TYPE);
    EXPECT_EQ(SaveMyBitmapToFile(&bmp, nullptr, "/tmp/picture.tif"), ERR_BMP_UNKNOWN_TYPE);
    EXPECT_EQ(SaveMyBitmapToFile(&bmp, nullptr, "/nonexistent/dir/picture.bmp"),
              ERR_BMP_FILEIO);
    // A full device: the failed write is reported, not taken for success.
    const std::string full = TempPath("bitmap_file_types_full.bmp");
    // symlink fails if the name already exists, so a link left by an earlier run is removed first.
    // The link gives the device a .bmp name, from which the saver is chosen; where it cannot be
    // made, this check is skipped.
    remove(full.c_str());
    if (symlink("/dev/full", full.c_str()) == 0) {
        EXPECT_EQ(SaveMyBitmapToFile(&bmp, nullptr, full.c_str()), ERR_BMP_FILEIO);
        remove(full.c_str());
    }
}

TEST(BitmapFileTypes, FileLoadingResults) {
    // The upper-case extension also takes the case-blind lookup through the file loading path.
    const std::string path = TempPath("bitmap_file_types_test.BMP");
    const Bytes bmp = SmallBmp(3, 2);
    FILE* fp = fopen(path.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    fwrite(bmp.data(), 1, bmp.size(), fp);
    fclose(fp);

    MyBitmap my = {};
    EXPECT_EQ(LoadMyBitmapFromFile(&my, nullptr, path.c_str()), ERR_BMP_OK);
    EXPECT_EQ(my.w, 3u);
    EXPECT_EQ(my.h, 2u);
    EXPECT_EQ(my.bits[0], 0x40);
    UnloadMyBitmap(&my);
    EXPECT_EQ(my.bits, nullptr);
    remove(path.c_str());

    EXPECT_EQ(LoadMyBitmapFromFile(&my, nullptr, "/tmp/no_extension"), ERR_BMP_UNKNOWN_TYPE);
    EXPECT_EQ(LoadMyBitmapFromFile(&my, nullptr, "/nonexistent/picture.bmp"), ERR_BMP_FILEIO);
    EXPECT_EQ(LoadMyBitmapFromMem(&my, nullptr, nullptr, 10, "bmp"), ERR_BMP_MEM);
    EXPECT_EQ(LoadMyBitmapFromMem(&my, nullptr, bmp.data(), bmp.size(), "xyz"),
              ERR_BMP_UNKNOWN_TYPE);
    // The extension chooses the reader, not the content: valid BMP bytes given to the png reader
    // are refused.
    EXPECT_EQ(LoadMyBitmapFromMem(&my, nullptr, bmp.data(), bmp.size(), "png"),
              ERR_BMP_CANT_READ);
}

TEST(BitmapFileTypes, ScanLineContext) {
    EXPECT_EQ(LoadMyBitmapSL(nullptr, nullptr, nullptr, nullptr, nullptr), ERR_BMP_IMAGE_TYPE);
    EXPECT_EQ(CleanupMyBitmapSL(nullptr, nullptr), ERR_BMP_IMAGE_TYPE);
    const Bytes bmp = SmallBmp(5, 3);
    ScanLines sl;
    LoadScanLines(&sl, bmp, "bmp");
    ASSERT_TRUE(sl.init_ok);
    EXPECT_EQ(sl.code, ERR_BMP_OK);
    EXPECT_TRUE(sl.bmp.flags & MYBMP_LOAD_ALLOCATE_ONE);
    EXPECT_EQ(sl.order, (std::vector<int>{2, 1, 0}));  // BMP rows come bottom first
    // A fresh object, so that init_ok cannot be left over from the load that succeeded.
    ScanLines bad;
    LoadScanLines(&bad, bmp, "tif");
    EXPECT_FALSE(bad.init_ok);
}

TEST(BitmapFileTypes, ImagesOverTheSizeCapAreRefused) {
    // Pixel data need not be present: the size is refused before any is read.
    const struct {
        int w, h;
        int code;
    } cases[] = {
        {MYBMP_MAX_SIDE, 1, ERR_BMP_OK},
        {MYBMP_MAX_SIDE + 1, 1, ERR_BMP_MEM},
        {1, MYBMP_MAX_SIDE + 1, ERR_BMP_MEM},
        {0x7FFFFFFF, 0x7FFFFFFF, ERR_BMP_CANT_READ},  // rows do not even fit a pitch
    };
    for (const auto& c : cases) {
        BmpSpec s;
        s.w = c.w;
        s.h = c.h;
        // At four bytes a pixel, a width of 0x7FFFFFFF needs 8589934588 bytes a row, more than 32
        // bits can hold. That is why the last case ends in ERR_BMP_CANT_READ before the size cap
        // is reached.
        s.bpp = 32;
        s.rows = Bytes(16, 0);
        LoadedImage img;
        LoadFromMemory(&img, BuildBmp(s), "bmp");
        EXPECT_EQ(img.code, c.code) << c.w << "x" << c.h;
        ScanLines sl;
        LoadScanLines(&sl, BuildBmp(s), "bmp");
        // The row loader has to refuse the size when it is set up, before it delivers a row.
        EXPECT_EQ(sl.init_ok, c.code == ERR_BMP_OK) << c.w << "x" << c.h;
    }
}

// Headers of a few bytes declaring w x h, their image data all but absent.
Bytes GifDeclaring(int w, int h) {
    // GIF sizes are 16 bits, low byte first: 8192 is 0x2000 and is written as 0x00, 0x20. A side
    // above 65535 would lose its upper bits here.
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', (uint8_t)w, (uint8_t)(w >> 8), (uint8_t)h, (uint8_t)(h >> 8), 0, 0, 0};
    // The image, its data a clear and an end code, then the trailer.
    b.insert(b.end(), {0x2C, 0, 0, 0, 0, (uint8_t)w, (uint8_t)(w >> 8), (uint8_t)h, (uint8_t)(h >> 8), 0});
    // With a code size of 2, clear is 4 and end is 5, each 3 bits wide and packed from the low
    // bit: 4 + (5 << 3) = 0x2C. The 1 before it is the block's length and the 0 after it ends the
    // data.
    b.insert(b.end(), {2, 1, 0x2C, 0, 0x3B});
    return b;
}
Bytes PngDeclaring(int w, int h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Appends one chunk: data length, type, data, checksum, with both numbers high byte first. The
    // length counts the data alone, while the checksum covers type and data.
    const auto chunk = [&b](const char* type, const Bytes& data) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back((uint8_t)(data.size() >> shift));
        // Marks where the type begins, so that the length just written stays out of the checksum.
        const size_t at = b.size();
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), data.begin(), data.end());
        const uLong crc = crc32(0, b.data() + at, (uInt)(b.size() - at));
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back((uint8_t)(crc >> shift));
    };
    chunk("IHDR", {(uint8_t)(w >> 24), (uint8_t)(w >> 16), (uint8_t)(w >> 8), (uint8_t)w, (uint8_t)(h >> 24),
                   (uint8_t)(h >> 16), (uint8_t)(h >> 8), (uint8_t)h, 8, 2, 0, 0, 0});
    // Image data of one filter byte: its first row barely begun.
    Bytes idat(16);
    // compress reads this as the room available and writes back the bytes used; idat is then
    // trimmed to that, so no stray zeros follow the stream.
    uLongf packed = idat.size();
    const Bytef row[1] = {0};
    if (compress(idat.data(), &packed, row, 1) == Z_OK) idat.resize(packed);
    chunk("IDAT", idat);
    chunk("IEND", {});
    return b;
}
Bytes BmpDeclaring(int w, int h) {
    BmpSpec s;
    s.w = w;
    s.h = h;
    s.bpp = 8;
    s.rows = Bytes(16, 0);
    return BuildBmp(s);
}

// A picture within the largest side but of more pixels than the largest
// size is refused before anything is held for it, whatever its file holds:
// a header of a few bytes would otherwise cost the whole picture, held and
// expanded. The largest size itself loads.
TEST(BitmapFileTypes, APictureOverTheLargestSizeIsRefusedWhateverItsFileHolds) {
    // most rows of the full side hold exactly MYBMP_MAX_PIXELS, so one more row or column is the
    // smallest step over the cap with the other side unchanged.
    const int side = MYBMP_MAX_SIDE, most = (int)(MYBMP_MAX_PIXELS / MYBMP_MAX_SIDE);
    // If the division left a remainder, most x side would fall short of the cap, and the load at
    // the end would no longer test the limit itself. The cast keeps the product from overflowing
    // an int.
    static_assert((uint64_t)MYBMP_MAX_SIDE * (MYBMP_MAX_PIXELS / MYBMP_MAX_SIDE) == MYBMP_MAX_PIXELS,
                  "the largest size is whole rows of the largest side");
    const struct {
        const char* ext;
        Bytes (*declaring)(int w, int h);
    } readers[] = {{"bmp", BmpDeclaring}, {"gif", GifDeclaring}, {"png", PngDeclaring}};
    for (const auto& r : readers) {
        SCOPED_TRACE(r.ext);
        // One step over the cap in each direction, then a square of 67108864 pixels.
        for (const auto& size : {std::make_pair(most + 1, side), std::make_pair(side, most + 1), std::make_pair(8192, 8192)}) {
            const Bytes file = r.declaring(size.first, size.second);
            LoadedImage img;
            LoadFromMemory(&img, file, r.ext);
            EXPECT_EQ(img.code, ERR_BMP_MEM) << size.first << "x" << size.second;
            ScanLines sl;
            LoadScanLines(&sl, file, r.ext);
            EXPECT_FALSE(sl.init_ok) << size.first << "x" << size.second;
        }
    }
    LoadedImage largest;
    // Only 16 bytes of rows are present, yet the load is expected to succeed: the declared size
    // decides here, not the missing data.
    LoadFromMemory(&largest, BmpDeclaring(most, side), "bmp");
    EXPECT_EQ(largest.code, ERR_BMP_OK);
}

// A picture file is whole when every part of it is there unchanged: a PNG
// is checked by its chunks and their checksums, a BMP by its rows, without
// decoding either; a file cut short or changed is refused with why.
TEST(BitmapFileTypes, APictureFileIsCheckedWholeWithoutDecodingIt) {
    // The BMP's rows take 27 bytes of colour and 1 of padding, so cutting 5 bytes off the end, as
    // cut.bmp does, loses real pixels and not just padding.
    const Bytes png = SmallPng(), bmp = SmallBmp(9, 7);
    Bytes changed = png;
    // XOR with a nonzero value is sure to change the byte, whatever it was.
    changed[changed.size() / 2] ^= 0x5A;
    Bytes no_end = png;
    // An end chunk has no data: 4 bytes of length, 4 of type and 4 of checksum.
    no_end.resize(no_end.size() - 12);  // its end chunk
    const struct {
        const char* name;
        Bytes file;
        const char* why;  // null: whole
    } cases[] = {
        {"whole.png", png, nullptr},
        {"whole.bmp", bmp, nullptr},
        {"cut.png", Bytes(png.begin(), png.begin() + png.size() / 2), "cut short: it ends before its last chunk"},
        {"noend.png", no_end, "cut short: it ends before its last chunk"},
        {"changed.png", changed, "damaged: a chunk does not match its checksum"},
        {"header.png", Bytes(png.begin(), png.begin() + 8), "its header is damaged"},
        {"bmp.png", bmp, "not a PNG picture"},
        {"cut.bmp", Bytes(bmp.begin(), bmp.end() - 5), "cut short: its rows are not all in the file"},
        {"png.bmp", png, "not a picture its reader can decode"},
        {"picture.xyz", png, "its name gives no picture type"},
    };
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::string dir = "/tmp/nvr_check_" + std::to_string(getpid());
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        fwrite(c.file.data(), 1, c.file.size(), f);
        fclose(f);
        const char* why = nullptr;
        EXPECT_EQ(CheckMyBitmapFile(path.c_str(), &why), c.why ? FALSE : TRUE);
        // For a whole file both sides are null, which EXPECT_STREQ takes as equal, so this also
        // checks that no reason was set.
        EXPECT_STREQ(why, c.why);
        // rmdir removes only an empty directory, so each file has to go before the end of the
        // test.
        unlink(path.c_str());
    }
    const char* why = nullptr;
    EXPECT_FALSE(CheckMyBitmapFile((dir + "/missing.png").c_str(), &why));
    EXPECT_STREQ(why, "No such file or directory");
    rmdir(dir.c_str());
}

TEST(BitmapFileTypes, ThreadsDecodeWithoutSharing) {
    // Each decode owns its reader state: four threads decoding the same
    // files at once get the pixels of a lone decode.
    Bytes indexes(40 * 30);
    // Indexes run from 0 to 12, inside the 16 colours the GIF is encoded with.
    for (size_t i = 0; i < indexes.size(); i++)
        indexes[i] = (uint8_t)(i % 13);
    std::vector<std::pair<Bytes, const char*>> files = {
        {SmallPng(), "png"},
        {EncodeJpeg(40, 30, GradientRgb(40, 30, 3), 80, true), "jpg"},
        {SmallBmp(9, 7), "bmp"},
    };
    // The GIF joins the set only where giflib is there to encode it.
    if (HaveGiflib())
        files.push_back({EncodeGif(40, 30, indexes, 16, true), "gif"});
    std::vector<Bytes> expected;
    for (const auto& f : files) {
        LoadedImage img;
        LoadFromMemory(&img, f.first, f.second);
        // Failing here leaves the test before a thread exists, so none is abandoned unjoined.
        ASSERT_EQ(img.code, ERR_BMP_OK);
        // Keeps pitch x h bytes, so the comparison covers any row padding too: a reader that left
        // padding unset could fail it.
        expected.emplace_back(img.bmp.bits, img.bmp.bits + (size_t)img.bmp.pitch * img.bmp.h);
    }
    // One counter per thread, allocated before any starts, so they need no lock. Each thread
    // writes only its own slot, having captured t by value while the loop goes on changing it.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; round++)
                for (size_t i = 0; i < files.size(); i++) {
                    LoadedImage img;
                    LoadFromMemory(&img, files[i].first, files[i].second);
                    // The code is tested first, so the pixels of a failed load are not read.
                    if (img.code != ERR_BMP_OK ||
                        Bytes(img.bmp.bits, img.bmp.bits + expected[i].size()) != expected[i])
                        mismatches[t]++;
                }
        });
    // The threads use files, expected and mismatches by reference, so all must be joined before
    // the counters are read or those locals go away.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

TEST(BitmapFileTypes, PitchPerDepth) {
    // Rows round up to 4 bytes: 33 pixels of 1 bit need 5 bytes and get 8, and 3 pixels of 24 bits
    // need 9 and get 12. Depths below 8 still report 1 byte per pixel, and 15 reports 2.
    const struct {
        int depth;
        int w;
        DWORD pitch;
        int bpp;
    } cases[] = {
        {1, 1, 4, 1}, {1, 33, 8, 1}, {4, 9, 8, 1},   {8, 5, 8, 1},
        {15, 3, 8, 2}, {16, 2, 4, 2}, {24, 3, 12, 3}, {32, 3, 12, 4},
    };
    for (const auto& c : cases) {
        int bpp = 0;
        EXPECT_EQ(CalcMyBitmapPitch(c.depth, c.w, &bpp), c.pitch) << c.depth << "/" << c.w;
        EXPECT_EQ(bpp, c.bpp);
    }
    // A row of 2^31 pixels at 4 bytes is 2^33 bytes, too large for a DWORD, and the answer is 0.
    // The byte count pointer may be null.
    EXPECT_EQ(CalcMyBitmapPitch(32, 1ull << 31, nullptr), 0u);
}

}  // namespace
