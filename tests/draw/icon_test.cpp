/*
 * Writes small icon files in memory and checks how the icon loader expands them into pixels of the
 * screen's format. IconFile turns a list of ImageSpec into a complete file, LoadIconFromMem or
 * LoadIconFromFile reads it, and Pixel looks into the colour and mask images of the resulting
 * Icon. The fixture installs a 32-bit surface as the global screen surface, which fixes the format
 * of the expected values. Icons that load are destroyed within the test, before the surface is
 * freed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bitmap.h"
#include "gal.h"
#include "icon.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low n bytes of v, least significant first: Put(b, 40, 4) appends 40, 0, 0, 0.
void Put(Bytes& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// bpp decides how the palette and pixels are laid out, while header_bpp changes only what the
// bitmap header claims, so a file can contradict itself. By default columns alternate between
// colours 0 and 1, and the mask is set in the top row alone.
struct ImageSpec {
    int w, h, bpp;
    int entry_colours = 0;
    int header_bpp = -1;  // -1: bpp
    // Colour index of pixel (x, y), top row first; mask bit of pixel (x, y).
    int (*colour)(int x, int y) = [](int x, int) { return x % 2; };
    int (*mask)(int x, int y) = [](int, int y) { return y == 0 ? 1 : 0; };
};

// Bytes in one stored row, rounded up to a multiple of 4: 16 pixels at 1 bit need 2 bytes and take
// 4; 48 pixels at 4 bits take exactly 24.
uint32_t Rows(int w, int bpp) {
    const uint32_t bytes = bpp == 1 ? (w + 7) / 8 : bpp == 4 ? (w + 1) / 2 : w;
    return (bytes + 3) & ~3u;
}

// An icon file of the given images; palette entry i is (i*10 blue, i*20
// green, i*30 red) as stored B, G, R, x.
Bytes IconFile(const std::vector<ImageSpec>& images) {
    Bytes out;
    Put(out, 0, 2);
    Put(out, 1, 2);
    Put(out, uint32_t(images.size()), 2);
    std::vector<Bytes> bodies;
    for (const ImageSpec& s : images) {
        const int bpp = s.header_bpp < 0 ? s.bpp : s.header_bpp;
        Bytes b;
        Put(b, 40, 4);
        Put(b, uint32_t(s.w), 4);
        // The height in the header counts the colour rows and the mask rows together, hence twice
        // the image height.
        Put(b, uint32_t(s.h * 2), 4);
        Put(b, 1, 2);
        Put(b, uint32_t(bpp), 2);
        // Fills the rest of the 40-byte header with zeros, since only its first 16 bytes are
        // written above.
        b.resize(40, 0);
        for (int i = 0; i < (1 << (s.bpp > 8 ? 0 : s.bpp)); ++i) Put(b, uint32_t(i * 10 | (i * 20) << 8 | (i * 30) << 16), 4);
        const uint32_t cp = Rows(s.w, s.bpp), mp = Rows(s.w, 1);
        for (int y = s.h - 1; y >= 0; --y) {  // bottom up
            Bytes row(cp, 0);
            for (int x = 0; x < s.w; ++x) {
                const int c = s.colour(x, y);
                // The leftmost pixel lies in the highest bits: pixel 0 is bit 7 at 1 bit per
                // pixel, and the high half of the byte at 4 bits.
                if (s.bpp == 1) row[x / 8] |= uint8_t(c << (7 - x % 8));
                if (s.bpp == 4) row[x / 2] |= uint8_t(c << (x % 2 ? 0 : 4));
                if (s.bpp == 8) row[x] = uint8_t(c);
            }
            b.insert(b.end(), row.begin(), row.end());
        }
        // The mask follows the colour rows, also bottom up, with its own row length for 1 bit per
        // pixel.
        for (int y = s.h - 1; y >= 0; --y) {
            Bytes row(mp, 0);
            for (int x = 0; x < s.w; ++x) row[x / 8] |= uint8_t(s.mask(x, y) << (7 - x % 8));
            b.insert(b.end(), row.begin(), row.end());
        }
        bodies.push_back(b);
    }
    // Image data starts after the 6-byte file header and one 16-byte directory entry per image, so
    // at 54 for three images. The bodies must be appended in directory order for these offsets to
    // hold.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const ImageSpec& s = images[i];
        out.push_back(uint8_t(s.w));
        out.push_back(uint8_t(s.h));
        out.push_back(uint8_t(s.entry_colours));
        out.push_back(0);
        Put(out, 1, 2);
        Put(out, uint32_t(s.bpp > 8 ? 8 : s.bpp), 2);
        Put(out, uint32_t(bodies[i].size()), 4);
        Put(out, offset, 4);
        offset += uint32_t(bodies[i].size());
    }
    for (const Bytes& b : bodies) out.insert(out.end(), b.begin(), b.end());
    return out;
}

uint32_t Pixel(const Icon* icon, const uint8_t* image, int x, int y) {
    // Holds as long as the pitch has no padding beyond the pixels; the division then gives 4 on
    // the 32-bit surface.
    const int bpp = int(icon->pitch / icon->width);  // whole bytes per pixel in the formats tested
    return ReadPixelValue(image + size_t(y) * icon->pitch + size_t(x) * bpp, bpp);
}

class IconTest : public ::testing::Test {
protected:
    // A 32-bit screen stands in for the screen DC.
    void SetUp() override {
        saved_ = g_ScreenSurface;
        surface_ = CreateGalSurface(0, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        g_ScreenSurface = surface_;
    }
    void TearDown() override {
        // The global goes back first, so it never points at a freed surface.
        g_ScreenSurface = saved_;
        FreeGalSurface(surface_);
    }
    GalSurface* saved_ = nullptr;
    GalSurface* surface_ = nullptr;
};

TEST_F(IconTest, IndexIsClampedAndImagesExpandBottomUp) {
    const Bytes file = IconFile({{16, 16, 4, 16}, {32, 32, 8}, {48, 48, 4, 16}});
    struct Case {
        // Index 7 is past the end and picks the last image, -1 picks the first, and 1 is taken as
        // it is. The different sides show which image was loaded.
        int index, side;
    } cases[] = {{7, 48}, {-1, 16}, {1, 32}};
    for (const Case& c : cases) {
        HICON h = LoadIconFromMem(0, file.data(), file.size(), c.index);
        ASSERT_TRUE(h) << c.index;
        int w = 0, ht = 0;
        EXPECT_TRUE(GetIconSize(h, &w, &ht));
        EXPECT_EQ(w, c.side);
        EXPECT_EQ(ht, c.side);
        const Icon* icon = reinterpret_cast<const Icon*>(h);
        // Top row transparent (mask 1: all bits set), the rest opaque.
        EXPECT_EQ(Pixel(icon, icon->AndBits, 3, 0), 0xFFFFFFFFu);
        EXPECT_EQ(Pixel(icon, icon->AndBits, 3, 1), 0u);
        // Odd columns take palette entry 1: red 30, green 20, blue 10.
        EXPECT_EQ(Pixel(icon, icon->XorBits, 1, 5), 0x1E140Au);
        EXPECT_EQ(Pixel(icon, icon->XorBits, 0, 5), 0u);
        EXPECT_TRUE(mg_DestroyIcon(h));
    }
    // A null handle is reported as failure by both calls, with null size pointers as well.
    EXPECT_FALSE(mg_DestroyIcon(0));
    EXPECT_FALSE(GetIconSize(0, nullptr, nullptr));
}

TEST_F(IconTest, OneBitIconsDrawTheirSetBitsAsAllOnes) {
    const Bytes file = IconFile({{16, 16, 1, 2}});
    HICON h = LoadIconFromMem(0, file.data(), file.size(), 0);
    ASSERT_TRUE(h);
    const Icon* icon = reinterpret_cast<const Icon*>(h);
    // Going through the palette would give 0x1E140A here, as in the test above.
    EXPECT_EQ(Pixel(icon, icon->XorBits, 1, 3), 0xFFFFFFFFu);  // not palette entry 1
    EXPECT_EQ(Pixel(icon, icon->XorBits, 0, 3), 0u);
    mg_DestroyIcon(h);
}

// The first four cases are complete files with one unsupported property each. In the 2-bit case
// the data is laid out for 4 bits and only the header says 2.
TEST_F(IconTest, MalformedDataIsRefused) {
    struct Case {
        const char* name;
        ImageSpec spec;
    } cases[] = {
        {"24 x 24", {24, 24, 4, 16}},
        {"colour count 3", {16, 16, 4, 3}},
        {"2 bits per pixel", {16, 16, 4, 16, 2}},
        {"24 bits per pixel", {16, 16, 24, 0, 24}},
    };
    for (const Case& c : cases) {
        const Bytes file = IconFile({c.spec});
        EXPECT_FALSE(LoadIconFromMem(0, file.data(), file.size(), 0)) << c.name;
    }
    // Every cut of a good file short of its end is refused, and nothing
    // beyond the cut is read (the sanitizers watch a copy of exact size).
    const Bytes good = IconFile({{16, 16, 8}});
    ASSERT_TRUE(good.size() > 6);
    for (size_t n = 0; n < good.size(); ++n) {
        // A fresh vector of n bytes, not a pointer into the good file with a shorter length, so
        // that a read past the cut leaves the allocation and is noticed.
        Bytes cut(good.begin(), good.begin() + long(n));
        EXPECT_FALSE(LoadIconFromMem(0, cut.empty() ? nullptr : cut.data(), n, 0)) << n;
    }
    HICON whole = LoadIconFromMem(0, good.data(), good.size(), 0);
    EXPECT_TRUE(whole);
    mg_DestroyIcon(whole);
    // An image offset past the data.
    Bytes far = good;
    // Byte 12 of the first directory entry begins the data offset. It changes from 22 to 65535,
    // while the file has only 1406 bytes.
    far[6 + 12] = 0xFF, far[6 + 13] = 0xFF;
    EXPECT_FALSE(LoadIconFromMem(0, far.data(), far.size(), 0));
    EXPECT_FALSE(CreateIconEx(0, 16, 16, good.data(), good.data(), 2, nullptr));
}

TEST_F(IconTest, FilesLoadLikeMemory) {
    const Bytes file = IconFile({{32, 32, 4, 16}});
    // The process id keeps test processes running at the same time from sharing one file.
    const std::string path = std::string(::testing::TempDir()) + "icon_test_" + std::to_string(getpid()) + ".ico";
    FILE* fp = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(fp);
    std::fwrite(file.data(), 1, file.size(), fp);
    // Closing flushes the buffered bytes, so it has to come before the load.
    std::fclose(fp);
    HICON h = LoadIconFromFile(0, path.c_str(), 0);
    ASSERT_TRUE(h);
    int w = 0;
    // The height pointer may be null when only the width is wanted.
    GetIconSize(h, &w, nullptr);
    EXPECT_EQ(w, 32);
    mg_DestroyIcon(h);
    EXPECT_FALSE(LoadIconFromFile(0, (path + ".missing").c_str(), 0));
    std::remove(path.c_str());
}

}  // namespace
