#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "draw/image_fixtures.h"
#include "mybitmap.h"
#include "toolkit/draw/image_file_internal.h"

namespace {

// Puts the built-in registry back after a test that changes it.
struct RegistryGuard {
    ~RegistryGuard() { ResetBitmapFileTypes(); }
};

void* NoInit(DaveRW*, MyBitmap*, GalColor*) { return nullptr; }
int NoLoad(DaveRW*, void*, MyBitmap*, CB_ONE_SCANLINE, void*) { return 0; }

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
    EXPECT_EQ(FindBitmapFileType("pn"), ERR_BMP_UNKNOWN_TYPE);
    EXPECT_EQ(FindBitmapFileType(nullptr), ERR_BMP_UNKNOWN_TYPE);
}

TEST(BitmapFileTypes, RegisterReplacesKnownAndFillsFreeRows) {
    RegistryGuard guard;
    ASSERT_TRUE(RegisterBitmapFileType("GIF", NoInit, NoLoad, nullptr, nullptr, nullptr));
    EXPECT_EQ(FindBitmapFileType("gif"), 1);
    const char* added[] = {"tga", "pcx", "xpm", "longextension"};
    for (int i = 0; i < 4; i++) {
        EXPECT_TRUE(RegisterBitmapFileType(added[i], NoInit, NoLoad, nullptr, nullptr, nullptr));
        EXPECT_EQ(FindBitmapFileType(i == 3 ? "longext" : added[i]), 5 + i) << added[i];
    }
    EXPECT_FALSE(RegisterBitmapFileType("ico", NoInit, NoLoad, nullptr, nullptr, nullptr));
    // The replaced row now refuses every stream.
    LoadedImage img;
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
        Bytes data(5 + c.data.size(), 0xEE);
        std::copy(c.data.begin(), c.data.end(), data.begin() + 5);
        DaveRW* rw = DAVE_RWFromMem(data.data(), data.size());
        rw->seek(rw, 5, DAVE_RW_SEEK_SET);
        const char* ext = CheckBitmapType(rw);
        if (c.expect)
            EXPECT_STREQ(ext, c.expect);
        else
            EXPECT_EQ(ext, nullptr);
        EXPECT_EQ(rw->seek(rw, 0, DAVE_RW_SEEK_CUR), 5);
        rw->close(rw);
    }
}

TEST(BitmapFileTypes, SaveResults) {
    MyBitmap bmp = {};
    uint8_t pixels[4 * 3 * 2] = {};
    bmp.depth = 24;
    bmp.w = 3;
    bmp.h = 2;
    bmp.pitch = 12;
    bmp.bits = pixels;
    EXPECT_EQ(SaveMyBitmapToFile(&bmp, nullptr, "/tmp/picture.png"), ERR_BMP_CANT_SAVE);
    EXPECT_EQ(SaveMyBitmapToFile(&bmp, nullptr, "/tmp/picture"), ERR_BMP_UNKNOWN_TYPE);
    EXPECT_EQ(SaveMyBitmapToFile(&bmp, nullptr, "/tmp/picture.tif"), ERR_BMP_UNKNOWN_TYPE);
    EXPECT_EQ(SaveMyBitmapToFile(&bmp, nullptr, "/nonexistent/dir/picture.bmp"),
              ERR_BMP_FILEIO);
    // A full device: the failed write is reported, not taken for success.
    const std::string full = TempPath("bitmap_file_types_full.bmp");
    remove(full.c_str());
    if (symlink("/dev/full", full.c_str()) == 0) {
        EXPECT_EQ(SaveMyBitmapToFile(&bmp, nullptr, full.c_str()), ERR_BMP_FILEIO);
        remove(full.c_str());
    }
}

TEST(BitmapFileTypes, FileLoadingResults) {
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
        s.bpp = 32;
        s.rows = Bytes(16, 0);
        LoadedImage img;
        LoadFromMemory(&img, BuildBmp(s), "bmp");
        EXPECT_EQ(img.code, c.code) << c.w << "x" << c.h;
        ScanLines sl;
        LoadScanLines(&sl, BuildBmp(s), "bmp");
        EXPECT_EQ(sl.init_ok, c.code == ERR_BMP_OK) << c.w << "x" << c.h;
    }
}

TEST(BitmapFileTypes, PitchPerDepth) {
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
    EXPECT_EQ(CalcMyBitmapPitch(32, 1ull << 31, nullptr), 0u);
}

}  // namespace
