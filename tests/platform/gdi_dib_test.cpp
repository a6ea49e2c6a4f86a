/*
 * Checks the GDI calls for DIB sections and DCs against pixels written and read directly in
 * memory. A Dib builds a bitmap from a layout, selects it into its own memory DC and exposes its
 * rows, so a test can plant a value, call BitBlt and look at the result without going through GDI.
 * Creation may fail without stopping the test, which is how refused layouts are checked. The last
 * two tests cover the screen's format and the rules on deleting and selecting objects.
 */
#include "win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A DIB section with its header, masks or colour table, in a memory DC.
struct Dib {
    // The masks or colour table must follow the header directly, because the struct is passed as a
    // BITMAPINFO. There is room for 256 entries, a full 8-bit table; a longer extra would overrun
    // it.
    struct {
        BITMAPINFOHEADER header;
        uint32_t extra[256];
    } info{};
    HBITMAP bitmap = nullptr;
    HDC dc = 0;
    HGDIOBJ previous = nullptr;
    uint8_t* bits = nullptr;

    Dib(int w, int h, int bpp, DWORD compression = BI_RGB, std::vector<uint32_t> extra = {}) {
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = w;
        info.header.biHeight = h;
        info.header.biPlanes = 1;
        info.header.biBitCount = WORD(bpp);
        info.header.biCompression = compression;
        if (!extra.empty()) std::memcpy(info.extra, extra.data(), extra.size() * 4);
        void* p = nullptr;
        bitmap = CreateDIBSection(0, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &p,
                                  nullptr, 0);
        bits = static_cast<uint8_t*>(p);
        dc = CreateCompatibleDC(0);
        if (bitmap) previous = SelectObject(dc, bitmap);
    }
    ~Dib() {
        // The bitmap must leave the DC before it is deleted, since DeleteObject refuses one that
        // is still selected.
        if (previous) SelectObject(dc, previous);
        DeleteDC(dc);
        if (bitmap) DeleteObject(bitmap);
    }
    // Rows are padded to whole 32-bit words: 4 pixels of 24 bits are 96 bits, so 12 bytes, and 2
    // pixels of 16 bits fill exactly 4.
    size_t Stride() const { return (size_t(info.header.biWidth) * info.header.biBitCount + 31) / 32 * 4; }
    // Row y as the picture shows it (bottom-up when biHeight > 0).
    uint8_t* Row(int y) {
        int h = info.header.biHeight;
        // With biHeight 4, picture row 1 is the third row in memory (4 - 1 - 1 = 2); with -4 it is
        // the second.
        return bits + Stride() * size_t(h < 0 ? y : h - 1 - y);
    }
    uint32_t Pixel32(int x, int y) {
        uint32_t p;
        std::memcpy(&p, Row(y) + x * 4, 4);
        return p;
    }
};

TEST(GdiDib, CopiesBetweenLayoutsClippedToBothBitmaps) {
    // Source layouts that all hold red at (1, 1), and black elsewhere.
    Dib rgb565(4, 4, 16, BI_BITFIELDS, {0xF800, 0x7E0, 0x1F});
    uint16_t red565 = 0xF800;
    std::memcpy(rgb565.Row(1) + 2, &red565, 2);
    Dib bgr24(4, -4, 24);
    // Pixel 1 starts at byte 3 and is stored blue, green, red, so its red is byte 5.
    bgr24.Row(1)[5] = 0xFF;
    Dib indexed(4, 4, 8, BI_RGB, std::vector<uint32_t>(256, 0));
    // RGBQUAD also begins with blue, which makes entry 1 red.
    RGBQUAD table[2] = {{0, 0, 0, 0}, {0, 0, 0xFF, 0}};
    EXPECT_EQ(SetDIBColorTable(indexed.dc, 0, 2, table), 2u);
    indexed.Row(1)[1] = 1;
    Dib xrgb(4, 4, 32);
    std::memset(xrgb.Row(1) + 4, 0, 4);
    uint32_t red = 0xFF0000;
    std::memcpy(xrgb.Row(1) + 4, &red, 4);

    for (Dib* src : {&rgb565, &bgr24, &indexed, &xrgb}) {
        SCOPED_TRACE(src->info.header.biBitCount);
        ASSERT_NE(src->bitmap, nullptr);
        Dib dst(8, -8, 32);
        // Asks for 100x100 from (-1, -1): only the source's 4x4 arrives.
        ASSERT_TRUE(BitBlt(dst.dc, 2, 2, 100, 100, src->dc, -1, -1, SRCCOPY));
        // Source (1, 1) lies 2 past the origin of -1, so it lands at 2 + 2 = 4; source (0, 0)
        // lands at 3.
        EXPECT_EQ(dst.Pixel32(4, 4), 0xFF0000u);
        EXPECT_EQ(dst.Pixel32(3, 3), 0u);
        // The copy wrote 4x4 at (3, 3): beyond it nothing.
        std::vector<uint8_t> before(dst.bits, dst.bits + dst.Stride() * 8);
        EXPECT_EQ(dst.Pixel32(7, 7), 0u);
    }

    // And back into 16 bits, 5-6-5.
    Dib back(4, 4, 16, BI_BITFIELDS, {0xF800, 0x7E0, 0x1F});
    ASSERT_TRUE(BitBlt(back.dc, 0, 0, 4, 4, xrgb.dc, 0, 0, SRCCOPY));
    uint16_t p;
    std::memcpy(&p, back.Row(1) + 2, 2);
    EXPECT_EQ(p, 0xF800);
    EXPECT_FALSE(BitBlt(back.dc, 0, 0, 4, 4, xrgb.dc, 0, 0, 0x00EE0086));  // not SRCCOPY
}

TEST(GdiDib, OverlappingCopyWithinOneBitmap) {
    Dib d(8, -8, 32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Each pixel holds its own index, so a misplaced one shows.
            uint32_t v = uint32_t(y * 8 + x);
            std::memcpy(d.Row(y) + x * 4, &v, 4);
        }
    ASSERT_TRUE(BitBlt(d.dc, 1, 1, 6, 6, d.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(d.Pixel32(1, 1), 0u);
    // Copying forwards in place would read pixels already overwritten and carry the 0 from (0, 0)
    // down the diagonal; 45 proves the source was read intact.
    EXPECT_EQ(d.Pixel32(6, 6), uint32_t(5 * 8 + 5));
}

TEST(GdiDib, ScreenReportsThirtyTwoBitsWithMasks) {
    HDC desktop = GetDC(0);
    HBITMAP probe = CreateCompatibleBitmap(desktop, 1, 1);
    ASSERT_NE(probe, nullptr);
    struct {
        BITMAPINFOHEADER header;
        uint32_t masks[3];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(&info);
    // With biBitCount at 0 the call only describes the format. The header it fills in has to stay
    // for the second call, which adds the masks.
    ASSERT_NE(GetDIBits(desktop, probe, 0, 1, nullptr, bmi, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.header.biBitCount, 32);
    EXPECT_EQ(info.header.biCompression, DWORD(BI_BITFIELDS));
    EXPECT_EQ(info.masks[0], 0u);  // masks only on the second call
    ASSERT_NE(GetDIBits(desktop, probe, 0, 1, nullptr, bmi, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.masks[0], 0xFF0000u);
    EXPECT_EQ(info.masks[1], 0xFF00u);
    EXPECT_EQ(info.masks[2], 0xFFu);
    EXPECT_TRUE(DeleteObject(probe));
    EXPECT_EQ(ReleaseDC(0, desktop), 1);
}

TEST(GdiDib, ObjectRulesAndRefusedLayouts) {
    Dib a(2, 2, 32);
    HDC other = CreateCompatibleDC(0);
    // Several drawing threads show one DIB section through DCs of their
    // own; it is not deleted while any holds it.
    HGDIOBJ stock = SelectObject(other, a.bitmap);
    EXPECT_NE(stock, nullptr);
    EXPECT_FALSE(DeleteObject(a.bitmap));
    EXPECT_EQ(SelectObject(other, stock), a.bitmap);
    EXPECT_FALSE(DeleteObject(a.bitmap));  // still in a.dc
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    EXPECT_NE(black, nullptr);
    EXPECT_NE(SelectObject(other, black), nullptr);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_FALSE(DeleteDC(other));
    EXPECT_EQ(SelectObject(12345, a.bitmap), nullptr);

    for (int bpp : {1, 4, 12}) {
        Dib bad(2, 2, bpp);
        EXPECT_EQ(bad.bitmap, nullptr) << bpp;
    }
    // This needs 2^42 bytes, a size whose low 32 bits are all zero, so a 32-bit product would wrap
    // to 0.
    Dib huge(1 << 20, 1 << 20, 32);
    EXPECT_EQ(huge.bitmap, nullptr);
    Dib noMasks(2, 2, 16, BI_BITFIELDS, {0, 0, 0});
    EXPECT_EQ(noMasks.bitmap, nullptr);
    EXPECT_EQ(GetDC(0x1234), 0u);  // no such window
}

}  // namespace
