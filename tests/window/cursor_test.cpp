// Cursors: cursor files read and refused (oversized images and short data
// among them), the system cursors from "cursorinfo" with their "4k_"
// variants, current and default cursor, the clip rectangle and the pointer
// position.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cursor.h"
#include "dc.h"
#include "etc_file.h"
#include "gal.h"
#include "gui.h"
#include "outputs.h"
#include "platform/host_tools.h"
#include "support/gui_window_support.h"
#include "support/png_picture.h"

namespace {

struct CurSpec {
    int width = 32, height = 32, bits = 1, type = 2, planes = 1;
    int hotX = 3, hotY = 4;
    int cutBytes = 0;      // bytes taken off the end of the file
    int sizeShortBy = 0;   // image size field below what the rows need
};

void Put16(std::vector<uint8_t>& d, int v) {
    d.push_back(static_cast<uint8_t>(v));
    d.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& d, uint32_t v) {
    for (int i = 0; i < 4; i++) d.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A cursor file whose top-left mask pixel and top-left colour pixel are set.
std::vector<uint8_t> MakeCursor(const CurSpec& s) {
    size_t maskRow = ((s.width + 7) / 8 + 3) & ~3;
    size_t colourRow = ((s.width * s.bits + 7) / 8 + 3) & ~3;
    uint32_t size = static_cast<uint32_t>((maskRow + colourRow) * s.height) - s.sizeShortBy;
    std::vector<uint8_t> d;
    Put16(d, 0);
    Put16(d, s.type);
    Put16(d, 1);
    d.push_back(static_cast<uint8_t>(s.width));
    d.push_back(static_cast<uint8_t>(s.height));
    Put16(d, 0);
    Put16(d, s.hotX);
    Put16(d, s.hotY);
    Put32(d, size);
    Put32(d, 22);
    Put32(d, 40);
    Put32(d, s.width);
    Put32(d, s.height * 2);
    Put16(d, s.planes);
    Put16(d, s.bits);
    Put32(d, 0);
    Put32(d, size);
    for (int i = 0; i < 4; i++) Put32(d, 0);
    d.insert(d.end(), size_t{4} << s.bits, 0);
    size_t colourAt = d.size();
    d.insert(d.end(), colourRow * s.height + maskRow * s.height, 0);
    // Rows are stored bottom first: the top row is the last of each image.
    d[colourAt + colourRow * (s.height - 1)] = s.bits == 1 ? 0x80 : 0xF0;  // white (index 15)
    d[colourAt + colourRow * s.height + maskRow * (s.height - 1)] = 0x80;
    d.resize(d.size() - s.cutBytes);
    return d;
}

class CursorTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        dir_ = std::string(testing::TempDir()) + "cursor_test_" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = dir_ + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    std::string dir_;
};

uint32_t PixelAt(const uint8_t* image, int width, int x, int y) {
    int bpp = g_ScreenSurface->format->BytesPerPixel;
    uint32_t v = 0;
    memcpy(&v, image + (static_cast<size_t>(y) * width + x) * bpp, bpp);
    return v;
}

TEST_F(CursorTest, RepositoryCursorsLoadAtStartUp) {
    for (int n = 0; n < NR_SYSCURSORS; n++) {
        auto* c = reinterpret_cast<Cursor*>(GetSystemCursor(n));
        ASSERT_NE(c, nullptr) << n;
        EXPECT_GT(c->width, 0);
        EXPECT_LE(c->width, CURSOR_MAX_SIZE);
    }
    EXPECT_EQ(GetSystemCursor(12), 0u);
    EXPECT_EQ(GetCurrentCursor(), 0u);  // start-up sets the empty cursor
}

TEST_F(CursorTest, CursorFilesAreReadTopRowFirst) {
    const GalPixelFormat* f = g_ScreenSurface->format;
    for (int bits : {1, 4}) {
        CurSpec spec;
        spec.bits = bits;
        spec.width = 16;
        spec.height = 20;
        Cursor* c = LoadCursorFromFile(Write("a.cur", MakeCursor(spec)).c_str());
        ASSERT_NE(c, nullptr) << bits;
        EXPECT_EQ(c->width, 16);
        EXPECT_EQ(c->height, 20);
        EXPECT_EQ(c->hotX, 3);
        EXPECT_EQ(c->hotY, 4);
        EXPECT_EQ(c->kind, CURSOR_KIND_FILE);
        EXPECT_EQ(PixelAt(c->andBits, 16, 0, 0), GalRGB2Pixel(f, 255, 255, 255));
        EXPECT_EQ(PixelAt(c->andBits, 16, 1, 0), GalRGB2Pixel(f, 0, 0, 0));
        EXPECT_EQ(PixelAt(c->andBits, 16, 0, 19), GalRGB2Pixel(f, 0, 0, 0));
        EXPECT_EQ(PixelAt(c->xorBits, 16, 0, 0), GalRGB2Pixel(f, 255, 255, 255));
        EXPECT_EQ(PixelAt(c->xorBits, 16, 1, 0), GalRGB2Pixel(f, 0, 0, 0));
        DestroyCursor(c);
    }
}

TEST_F(CursorTest, BadCursorFilesAreRefused) {
    struct Case {
        const char* what;
        CurSpec spec;
    };
    auto with = [](auto change) {
        CurSpec s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"an icon file", with([](CurSpec& s) { s.type = 1; })},
        {"two planes", with([](CurSpec& s) { s.planes = 2; })},
        {"8 bits", with([](CurSpec& s) { s.bits = 8; })},
        {"2 bits", with([](CurSpec& s) { s.bits = 2; })},
        {"zero width", with([](CurSpec& s) { s.width = 0; })},
        {"wider than 32", with([](CurSpec& s) { s.width = 48; })},
        {"taller than 32", with([](CurSpec& s) { s.height = 64; })},
        {"image size below the rows", with([](CurSpec& s) { s.sizeShortBy = 4; })},
        {"file cut short", with([](CurSpec& s) { s.cutBytes = 10; })},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(LoadCursorFromFile(Write("bad.cur", MakeCursor(k.spec)).c_str()), nullptr) << k.what;
    }
    EXPECT_EQ(LoadCursorFromFile(Write("tiny.cur", {0, 0, 2, 0}).c_str()), nullptr);
    EXPECT_EQ(LoadCursorFromFile((dir_ + "missing.cur").c_str()), nullptr);
    EXPECT_EQ(LoadCursorFromFile(Write("a.bmp", MakeCursor(CurSpec{})).c_str()), nullptr);
}

TEST_F(CursorTest, SystemCursorsAndTheirVariantsComeFromTheConfiguration) {
    std::string config = dir_ + "cursors.cfg";
    {
        std::ofstream out(config);
        out << "[cursorinfo]\ncursornumber=12\ncursorpath=" << dir_ << "\n";
        for (int n = 0; n < NR_SYSCURSORS; n++) out << "cursor" << n << "=c" << n << ".cur\n";
    }
    for (int n = 0; n < NR_SYSCURSORS; n++) {
        CurSpec spec;
        spec.hotX = n;
        Write("c" + std::to_string(n) + ".cur", MakeCursor(spec));
    }
    CurSpec big;
    big.hotX = 99;
    Write("4k_c0.cur", MakeCursor(big));

    char saved[sizeof ETCFILEPATH];
    memcpy(saved, ETCFILEPATH, sizeof saved);
    snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", config.c_str());
    FreeSystemCursors();
    ASSERT_EQ(LoadSystemCursors(), 1);
    for (int n = 0; n < NR_SYSCURSORS; n++) {
        ASSERT_NE(GetSystemCursor(n), 0u) << n;
        EXPECT_EQ(reinterpret_cast<Cursor*>(GetSystemCursor(n))->hotX, n);
    }
    EXPECT_EQ(GetSystemCursor(12), 0u);
    ASSERT_NE(GetSystemCursor(20), 0u);
    EXPECT_EQ(reinterpret_cast<Cursor*>(GetSystemCursor(20))->hotX, 99);
    EXPECT_EQ(GetSystemCursor(21), 0u);
    EXPECT_EQ(GetSystemCursor(-1), 0u);

    // Current and default cursor.
    HCURSOR arrow = GetSystemCursor(0), busy = GetSystemCursor(1);
    SetCursorEx(arrow, FALSE);
    EXPECT_EQ(GetCurrentCursorIndex(), 0);
    EXPECT_EQ(SetCursorEx(busy, TRUE), 0u);  // the old default
    EXPECT_EQ(SetCursorEx(arrow, TRUE), busy);  // even though arrow is current
    EXPECT_EQ(GetDefaultCursor(), arrow);
    EXPECT_EQ(SetCursorEx(busy, FALSE), arrow);
    EXPECT_EQ(GetCurrentCursor(), busy);
    EXPECT_EQ(GetCurrentCursorIndex(), 1);
    SetCursorEx(0, FALSE);
    EXPECT_EQ(GetCurrentCursorIndex(), 12);

    // A cursor that cannot be read fails the step.
    std::filesystem::remove(dir_ + "c5.cur");
    FreeSystemCursors();
    EXPECT_EQ(LoadSystemCursors(), 0);

    // So does a configuration without "cursornumber".
    std::ofstream(config) << "[cursorinfo]\ncursorpath=" << dir_ << "\n";
    FreeSystemCursors();
    EXPECT_EQ(LoadSystemCursors(), 0);
    EXPECT_EQ(GetSystemCursor(0), 0u);
    memcpy(ETCFILEPATH, saved, sizeof saved);
    // The suite's later tests find the repository's cursors, as started.
    FreeSystemCursors();
    EXPECT_EQ(LoadSystemCursors(), 1);
}

TEST_F(CursorTest, ClipRectangleNormalisesAndOnlyShrinks) {
    GalSize size{g_ScreenSurface->w, g_ScreenSurface->h};
    mg_ClipCursor(nullptr);
    Rect rc;
    mg_GetClipCursor(&rc);
    EXPECT_EQ(rc.right, size.w - 1);
    EXPECT_EQ(rc.bottom, size.h - 1);
    Rect reversed{300, 200, 100, 50};
    mg_ClipCursor(&reversed);
    mg_GetClipCursor(&rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 50);
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, 200);
    Rect wider{0, 0, 1000, 1000};
    mg_ClipCursor(&wider);
    mg_GetClipCursor(&rc);
    EXPECT_EQ(rc.right, 300);
    mg_ClipCursor(nullptr);
    mg_GetClipCursor(&rc);
    EXPECT_EQ(rc.left, 0);
}

TEST_F(CursorTest, PositionsAreClampedAndScaled) {
    Point pt;
    mg_SetCursorPos(123, 456);
    mg_GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 123);
    EXPECT_EQ(pt.y, 456);
    mg_SetCursorPos(-5, 100000);
    mg_GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 0);
    EXPECT_EQ(pt.y, g_ScreenSurface->h - 1);

    // The host picture's point scales to the main picture (the service
    // threads read the host size, so it is left as start-up set it).
    const GalSize host = g_HostClientSize;
    ASSERT_GT(host.w, 0);
    ASSERT_GT(host.h, 0);
    int x = 0, y = 0;
    EXPECT_EQ(RefreshCursorPos(host.w / 2, host.h / 4, &x, &y), 1);
    EXPECT_EQ(x, host.w / 2 * g_ScreenRealSize.w / host.w);
    EXPECT_EQ(y, host.h / 4 * g_ScreenRealSize.h / host.h);
    EXPECT_EQ(RefreshCursorPos(host.w / 2, host.h / 4, &x, &y), 0);  // not moved

    int shown = mg_ShowCursor(TRUE);
    EXPECT_EQ(mg_ShowCursor(FALSE), shown - 1);
}

// The host window's picture is the auxiliary buffer itself. With no
// full-screen window the refresh leaves it alone, so it holds what was
// written there and nothing of the main picture.
uint32_t HostPictureAt(int x, int y) {
    // Named for the process: other test runs may share the directory.
    const std::string path = ::testing::TempDir() + "cursor_test_picture_" + std::to_string(getpid()) + ".png";
    PngPicture picture;
    if (!HostWriteScreenshot(path.c_str()) || !ReadPng(path, &picture)) return ~0u;
    std::remove(path.c_str());
    return picture.At(x, y);
}

// Written as every writer of the buffer writes: under the cursor lock, which
// the host window takes to read its picture.
void SetAuxPixels(int x, int y, int side, uint32_t pixel) {
    GalSurface* s = g_ScreenSurface;
    pthread_mutex_lock(ScreenBufferMutexOf(g_AuxOutput));
    pthread_mutex_lock(&g_CursorLock);
    for (int row = y; row < y + side; row++)
        for (int col = x; col < x + side; col++)
            memcpy(s->aux_pixels + static_cast<size_t>(row) * s->aux_pitch + static_cast<size_t>(col) * 4, &pixel, 4);
    pthread_mutex_unlock(&g_CursorLock);
    pthread_mutex_unlock(ScreenBufferMutexOf(g_AuxOutput));
}

TEST_F(CursorTest, TheHostPictureIsTheAuxiliaryBuffer) {
    ASSERT_EQ(g_ScreenSurface->format->BytesPerPixel, 4);
    ASSERT_EQ(g_CurOutput, g_MainOutput);
    SetAuxPixels(100, 100, 10, 0x123456);  // no copy to make
    EXPECT_EQ(HostPictureAt(105, 105), 0x123456u);
    const uint32_t old = SetBrushColor(HDC_SCREEN, 0x00FF00);

    // On the main output: the auxiliary picture does not change.
    FillBoxByVoIdx(HDC_SCREEN, 100, 100, 10, 10, g_MainOutput);
    EXPECT_EQ(HostPictureAt(105, 105), 0x123456u);

    // On the auxiliary output, whichever output is current.
    FillBoxByVoIdx(HDC_SCREEN, 200, 200, 10, 10, g_AuxOutput);
    EXPECT_EQ(HostPictureAt(205, 205), 0x00FF00u);
    g_CurOutput = g_AuxOutput.load();
    SetBrushColor(HDC_SCREEN, 0x0000FF);
    FillBox(HDC_SCREEN, 300, 300, 10, 10);
    g_CurOutput = g_MainOutput.load();
    EXPECT_EQ(HostPictureAt(305, 305), 0x0000FFu);

    // Written through a locked DC.
    Rect area{400, 400, 410, 410};
    g_CurOutput = g_AuxOutput.load();
    int w = 0, h = 0, pitch = 0;
    uint8_t* bits = LockDC(HDC_SCREEN, &area, &w, &h, &pitch);
    ASSERT_NE(bits, nullptr);
    const uint32_t written = 0xABCDEF;
    memcpy(bits, &written, 4);
    UnlockDC(HDC_SCREEN);
    g_CurOutput = g_MainOutput.load();
    EXPECT_EQ(HostPictureAt(400, 400), 0xABCDEFu);
    EXPECT_TRUE(HostWaitShown(10000));
    SetBrushColor(HDC_SCREEN, old);
}

}  // namespace
