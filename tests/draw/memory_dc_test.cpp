// Memory DCs, pixel access, capabilities and palettes, over a running GUI:
// creation in every form, refusals of the screen DC and the null handle,
// pixels read and written, the capability table, palettes of 8-bit DCs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bitmap.h"
#include "dc.h"
#include "gal.h"
#include "gui.h"
#include "memdc.h"
#include "mybitmap.h"
#include "palette.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "support/gui_config_tree.h"
#include "support/gui_window_support.h"

namespace {

// With red in the high byte of the three, a pixel value reads as 0xRRGGBB, so tests can compare it
// with plain hex literals.
HDC Mem32(int w, int h) { return CreateMemDC(w, h, 32, 0, 0xff0000, 0xff00, 0xff, 0); }

class MemoryDCTest : public GuiSuiteTest {};

TEST_F(MemoryDCTest, CreatedInEachFormatWithItsCapabilities) {
    struct Case {
        int depth;
        uint32_t r, g, b;
        int colours, depthItem, bytes;
    } cases[] = {
        {32, 0xff0000, 0xff00, 0xff, -1, 32, 4},
        {24, 0xff0000, 0xff00, 0xff, 1 << 24, 24, 3},
        {16, 0xf800, 0x07e0, 0x1f, 65536, 16, 2},
        {16, 0x7c00, 0x03e0, 0x1f, 65536, 15, 2},
        {8, 0, 0, 0, 256, 8, 1},
    };
    // GDCAP_DEPTH and GDCAP_BITSPP differ for the 5-5-5 masks: the depth is 15 while a pixel still
    // takes 16 bits, or 2 bytes.
    for (const Case& c : cases) {
        HDC mem = CreateMemDC(40, 30, c.depth, 0, c.r, c.g, c.b, 0);
        ASSERT_NE(mem, 0u) << c.depth;
        EXPECT_TRUE(IsMemDC(mem));
        EXPECT_EQ(GetGDCapability(mem, GDCAP_COLORNUM), c.colours);
        EXPECT_EQ(GetGDCapability(mem, GDCAP_HPIXEL), 40);
        EXPECT_EQ(GetGDCapability(mem, GDCAP_VPIXEL), 30);
        // The largest coordinate is one less than the size: 40 columns run from 0 to 39.
        EXPECT_EQ(GetGDCapability(mem, GDCAP_MAXX), 39);
        EXPECT_EQ(GetGDCapability(mem, GDCAP_MAXY), 29);
        EXPECT_EQ(GetGDCapability(mem, GDCAP_DEPTH), c.depthItem);
        EXPECT_EQ(GetGDCapability(mem, GDCAP_BPP), c.bytes);
        EXPECT_EQ(GetGDCapability(mem, GDCAP_BITSPP), c.depth);
        EXPECT_EQ(GetGDCapability(mem, GDCAP_RMASK), int32_t(c.r));
        // Item 11 gives -1 in each format. The colour count of the 32-bit DC is -1 too, so that
        // value alone does not tell a caller that an item has no answer.
        EXPECT_EQ(GetGDCapability(mem, 11), -1);
        DeleteMemDC(mem);
    }
}

TEST_F(MemoryDCTest, MemoryDCFunctionsRefuseTheScreenDCAndTheNullHandle) {
    GalSurface* screen = g_ScreenDC.surface;
    // A DC handle is the address of its record cast to HDC, so this is the screen DC's own handle,
    // the other way to name it besides 0.
    HDC screenDC = reinterpret_cast<HDC>(&g_ScreenDC);
    for (HDC h : {HDC(0), screenDC}) {
        EXPECT_EQ(SetMemDCAlpha(h, GAL_SRCALPHA, 10), 0);
        EXPECT_EQ(SetMemDCColorKey(h, GAL_SRCCOLORKEY, 1), 0);
        HDC mem = Mem32(4, 4);
        // The reference DC is a valid one here, so the 0 can only come from the refused first
        // argument.
        EXPECT_EQ(ConvertMemDC(h, mem, 0), 0);
        DeleteMemDC(mem);
        DeleteMemDC(h);
        TerminateSlaveScreen(h);
    }
    // The screen DC is shared by the whole GUI, so the delete calls above must leave its surface,
    // marker and flags as they were; damage here would carry over into later tests.
    EXPECT_EQ(g_ScreenDC.surface, screen);
    EXPECT_EQ(g_ScreenDC.marker, DC_MARKER);
    EXPECT_EQ(screen->flags & GAL_SRCALPHA, 0u);
    // A deleted memory DC is no longer one.
    HDC mem = Mem32(4, 4);
    DeleteMemDC(mem);
    EXPECT_FALSE(IsMemDC(mem));
}

TEST_F(MemoryDCTest, CompatibleDCTakesTheFormatAndAttributesButSharesNothing) {
    HDC ref = CreateMemDC(64, 48, 16, 0, 0xf800, 0x07e0, 0x1f, 0);
    SetBrushColor(ref, 0x1234);
    // A width and height of 0 take the size of the reference, here 64 by 48.
    HDC mem = CreateCompatibleDCEx(ref, 0, 0);
    ASSERT_NE(mem, 0u);
    EXPECT_EQ(GetGDCapability(mem, GDCAP_HPIXEL), 64);
    EXPECT_EQ(GetGDCapability(mem, GDCAP_VPIXEL), 48);
    EXPECT_EQ(GetGDCapability(mem, GDCAP_BITSPP), 16);
    EXPECT_EQ(GetBrushColor(mem), 0x1234u);
    EXPECT_NE(DCRecord(mem)->surface, DCRecord(ref)->surface);
    HDC small = CreateCompatibleDCEx(ref, 5, 7);
    EXPECT_EQ(GetGDCapability(small, GDCAP_MAXX), 4);
    // The reference goes first on purpose: if the two DCs shared a surface, the fill and read
    // below would work on freed pixels.
    DeleteMemDC(ref);
    // Still drawable once the reference is gone.
    SetBrushColor(mem, 0xffff);
    FillBox(mem, 0, 0, 2, 2);
    EXPECT_EQ(mg_GetPixel(mem, 1, 1), 0xffffu);
    DeleteMemDC(small);
    DeleteMemDC(mem);
    // The screen DC as the reference.
    HDC screenCopy = CreateCompatibleDCEx(0, 100, 50);
    ASSERT_NE(screenCopy, 0u);
    // Handle 0 stands for the screen when capabilities are asked for or a reference is given,
    // unlike in the functions that change a memory DC, which refuse it.
    EXPECT_EQ(GetGDCapability(screenCopy, GDCAP_BITSPP), GetGDCapability(0, GDCAP_BITSPP));
    DeleteMemDC(screenCopy);
}

TEST_F(MemoryDCTest, DCsOverBitmapAndMyBitmapPixels) {
    Bitmap bmp{};
    ASSERT_TRUE(InitBitmap(0, 8, 4, 0, nullptr, &bmp));
    // The type and key are set before the DC is made, because the new surface takes its colour key
    // from the bitmap at creation.
    bmp.bmType = BMP_TYPE_COLORKEY;
    bmp.bmColorKey = RGB2Pixel(0, 1, 2, 3);
    HDC mem = CreateMemDCFromBitmap(0, &bmp);
    ASSERT_NE(mem, 0u);
    GalSurface* s = DCRecord(mem)->surface;
    EXPECT_TRUE(s->flags & GAL_SRCCOLORKEY);
    EXPECT_EQ(s->format->colorkey, bmp.bmColorKey);
    // Drawing on the DC writes the bitmap's own pixels.
    SetBrushColor(mem, RGB2Pixel(mem, 200, 100, 50));
    FillBox(mem, 2, 1, 1, 1);
    EXPECT_EQ(GetPixelInBitmap(&bmp, 2, 1), RGB2Pixel(0, 200, 100, 50));
    // The DC is deleted before the bitmap is unloaded, since its surface draws into the bitmap's
    // own pixels.
    DeleteMemDC(mem);
    UnloadBitmap(&bmp);

    uint8_t pixels[4 * 3 * 2] = {};
    MyBitmap img{};
    img.flags = MYBMP_TYPE_RGB | MYBMP_FLOW_DOWN;
    img.depth = 24;
    img.w = 4, img.h = 2, img.pitch = 12;
    img.bits = pixels;
    // Row 1 starts at the pitch, 12, and pixel 1 lies 3 bytes further, so its red, green and blue
    // are bytes 15, 16 and 17.
    pixels[12 + 3] = 10, pixels[12 + 4] = 20, pixels[12 + 5] = 30;  // (1, 1)
    HDC fromImage = CreateMemDCFromMyBitmap(&img, nullptr);
    ASSERT_NE(fromImage, 0u);
    uint8_t r, g, b;
    GetPixelRGB(fromImage, 1, 1, &r, &g, &b);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 20);
    EXPECT_EQ(b, 30);
    DeleteMemDC(fromImage);
    // An image whose rows run bottom up is refused with the null handle.
    img.flags = MYBMP_TYPE_RGB | MYBMP_FLOW_UP;
    EXPECT_EQ(CreateMemDCFromMyBitmap(&img, nullptr), 0u);
    img.flags = MYBMP_TYPE_RGB;
    img.depth = 16;
    EXPECT_EQ(CreateMemDCFromMyBitmap(&img, nullptr), 0u);
}

TEST_F(MemoryDCTest, ConvertAlphaAndKey) {
    HDC mem = CreateMemDC(10, 10, 16, 0, 0xf800, 0x07e0, 0x1f, 0);
    // As the second argument, handle 0 means the screen format; as the first it is refused.
    ASSERT_EQ(ConvertMemDC(mem, 0, 0), 1);
    EXPECT_EQ(GetGDCapability(mem, GDCAP_BITSPP), GetGDCapability(0, GDCAP_BITSPP));
    EXPECT_EQ(SetMemDCAlpha(mem, GAL_SRCALPHA, 128), 1);
    // The surface is looked up through the record after the conversion, so the check holds even if
    // converting gave the DC another surface.
    EXPECT_EQ(DCRecord(mem)->surface->format->alpha, 128);
    EXPECT_EQ(SetMemDCColorKey(mem, GAL_SRCCOLORKEY, 5), 1);
    EXPECT_EQ(DCRecord(mem)->surface->format->colorkey, 5u);
    DeleteMemDC(mem);
}

TEST_F(MemoryDCTest, PixelsWrittenAndRead) {
    HDC mem = Mem32(20, 10);
    EXPECT_EQ(SetPixelRGB(mem, 3, 4, 1, 2, 3), 0x010203u);
    EXPECT_EQ(mg_GetPixel(mem, 3, 4), 0x010203u);
    // This is the last pixel of a 20 by 10 DC, so x = 20 below is the first column outside.
    mg_SetPixel(mem, 19, 9, 0xabcdef);
    uint8_t r, g, b;
    EXPECT_EQ(GetPixelRGB(mem, 19, 9, &r, &g, &b), 0xabcdefu);
    EXPECT_EQ(r, 0xab);
    // Outside the device rectangle: nothing written, 0 read.
    mg_SetPixel(mem, 20, 0, 0xffffff);
    mg_SetPixel(mem, -1, 0, 0xffffff);
    EXPECT_EQ(mg_GetPixel(mem, 20, 0), 0u);
    EXPECT_EQ(mg_GetPixel(mem, -1, 5), 0u);
    // A pixel never written also reads 0, so a 0 does not tell a caller that the point was
    // outside.
    EXPECT_EQ(mg_GetPixel(mem, 0, 0), 0u);
    // XOR twice restores.
    SetRasterOperation(mem, ROP_XOR);
    mg_SetPixel(mem, 3, 4, 0xffffff);
    // Each byte is inverted: 0x010203 ^ 0xffffff = 0xfefdfc.
    EXPECT_EQ(mg_GetPixel(mem, 3, 4), 0xfefdfcu);
    mg_SetPixel(mem, 3, 4, 0xffffff);
    EXPECT_EQ(mg_GetPixel(mem, 3, 4), 0x010203u);
    DeleteMemDC(mem);
}

TEST_F(MemoryDCTest, WindowPixelsReadThroughOtherWindowsAndHiddenWindowsDrawNothing) {
    HWND below = NewPlainWindow("memdc", {100, 100, 300, 300});
    HWND above = NewPlainWindow("memdc", {150, 150, 250, 250});
    HDC top = GetClientDC(above);
    SetBrushColor(top, RGB2Pixel(top, 9, 8, 7));
    // The box is larger than the window, so the whole client area gets the colour and the part
    // beyond it is clipped away.
    FillBox(top, 0, 0, 400, 400);
    Rect rc;
    GetClientScreenRect(below, &rc);
    Rect rcTop;
    GetClientScreenRect(above, &rcTop);
    HDC dc = GetClientDC(below);
    // A point of below's client area covered by the window above.
    EXPECT_EQ(mg_GetPixel(dc, rcTop.left - rc.left + 5, rcTop.top - rc.top + 5), RGB2Pixel(dc, 9, 8, 7));
    uint32_t before = mg_GetPixel(dc, 2, 2);
    // The message is sent, not posted, so the window is already hidden when the next pixel is set.
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_HIDE_MAINWIN, below, 0);
    uint32_t want = RGB2Pixel(dc, 250, 1, 1);
    // The pixel value is returned even though nothing is drawn, so the result is no proof that a
    // pixel was lit.
    EXPECT_EQ(SetPixelRGB(dc, 2, 2, 250, 1, 1), want);
    EXPECT_EQ(mg_GetPixel(dc, 2, 2), before);
    mg_ReleaseDC(dc);
    mg_ReleaseDC(top);
    DestroyAndCleanUp(above);
    DestroyAndCleanUp(below);
}

TEST_F(MemoryDCTest, Palettes) {
    HDC mem8 = CreateMemDC(4, 4, 8, 0, 0, 0, 0, 0);
    ASSERT_NE(mem8, 0u);
    EXPECT_EQ(SetColorfulPalette(mem8), 0);
    GalColor out[10] = {};
    // Only entries 250 to 255 exist from this start, so the 10 asked for are cut to 256 - 250 = 6,
    // and out[5] is entry 255, white.
    EXPECT_EQ(GetPalette(mem8, 250, 10, out), 6);
    EXPECT_EQ(out[5].r, 255);
    EXPECT_EQ(out[5].g, 255);
    EXPECT_EQ(out[5].b, 255);
    EXPECT_EQ(GetPalette(mem8, 300, 10, out), 0);
    EXPECT_EQ(GetPalette(mem8, 0, 0, out), 0);
    EXPECT_EQ(GetPalette(mem8, 0, 1, nullptr), 0);
    // Index 0xe0 has just its top three bits set, and they hold the red part: full red with no
    // green or blue.
    ASSERT_EQ(GetPalette(mem8, 0xe0, 1, out), 1);
    EXPECT_EQ(out[0].r, 255);
    EXPECT_EQ(out[0].g, 0);
    EXPECT_EQ(out[0].b, 0);
    GalColor blue{1, 2, 3, 0};
    EXPECT_EQ(SetPalette(mem8, 7, 1, &blue), 1);
    ASSERT_EQ(GetPalette(mem8, 7, 1, out), 1);
    EXPECT_EQ(out[0].b, 3);
    // The copy is taken after entry 7 was changed, so it must show the new colour. It belongs to
    // the caller and is freed apart from the DC's own palette.
    GalPalette* copy = mg_CreatePalette(DCRecord(mem8)->surface->format->palette);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ncolors, 256);
    EXPECT_EQ(copy->colors[7].g, 2);
    FreeGalPalette(copy);
    EXPECT_EQ(mg_CreatePalette(nullptr), nullptr);
    DeleteMemDC(mem8);

    HDC mem32 = Mem32(4, 4);
    // The result is 0 here as for the 8-bit DC, so it does not tell whether a palette was set;
    // GetPalette shows that there is none.
    EXPECT_EQ(SetColorfulPalette(mem32), 0);
    EXPECT_EQ(GetPalette(mem32, 0, 1, out), 0);
    DeleteMemDC(mem32);
    EXPECT_EQ(GetDefaultPalette(), nullptr);
}

TEST_F(MemoryDCTest, LittleEndianFileReads) {
    FILE* fp = tmpfile();
    ASSERT_NE(fp, nullptr);
    // The low byte comes first: 34 12 is 0x1234, and 78 56 34 12 is 0x12345678. The single ff is
    // left over for the short read.
    const unsigned char bytes[] = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xff};
    fwrite(bytes, 1, sizeof bytes, fp);
    // C requires a repositioning call between writing and reading the same stream, and the reads
    // must start at the first byte.
    rewind(fp);
    EXPECT_EQ(ReadFileLE16(fp), 0x1234);
    EXPECT_EQ(ReadFileLE32(fp), 0x12345678u);
    // A value cut short by the end of the file reads as 0, not as the partial 0x00ff.
    EXPECT_EQ(ReadFileLE16(fp), 0);  // one byte left
    fclose(fp);
}

}  // namespace
