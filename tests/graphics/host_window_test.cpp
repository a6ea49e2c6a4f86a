// The real engine over the host window: start-up, the screen surface, the
// shared input state the host window procedure keeps, and shutdown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "gal.h"
#include "ial.h"
#include "outputs.h"
#include "support/png_picture.h"
#include "platform/host_tools.h"
#include "toolkit/graphics/host_window.h"

namespace {

class HostWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitGalEngine(), 0); }
    static void TearDownTestSuite() {
        QuitGalVideo();
        EXPECT_EQ(g_CurVideoDevice, nullptr);
        EXPECT_EQ(g_hHostWnd.load(), 0u);
    }
};

// Plays one script once the previous one has done its steps.
bool Play(const char* text) {
    HostStopInputScript();
    return HostPlayInputScriptText(text, "test");
}

// Waits for one setting of an auto-reset event.
// Waits for the event, then reads as the input engine does: the host window
// holds its next key message or button change until then.
bool Signalled(HANDLE event) {
    const bool set = WaitForMultipleObjects(1, &event, TRUE, 5000) == WAIT_OBJECT_0;
    HostReadHandOver(g_HostKeyHandOver, [] {});
    HostReadHandOver(g_HostButtonHandOver, [] {});
    return set;
}

TEST_F(HostWindowTest, ScreenSurfaceAndSystemColours) {
    GalSurface* screen = g_ScreenSurface;
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->w, 1920);
    EXPECT_EQ(screen->h, 1080);
    EXPECT_EQ(screen->pitch, 1920u * 4);
    ASSERT_TRUE(screen->pixels);
    ASSERT_TRUE(screen->aux_pixels);
    RECT rc{};
    ASSERT_TRUE(GetClientRect(g_hHostWnd.load(), &rc));
    EXPECT_EQ(screen->aux_w, (rc.right - rc.left) / 4 * 4);
    EXPECT_EQ(screen->aux_h, (rc.bottom - rc.top) / 4 * 4);
    EXPECT_EQ(g_HostClientSize.w, screen->aux_w);
    EXPECT_EQ(screen->format->BitsPerPixel, 32);
    EXPECT_EQ(screen->format->Rmask, 0xFF0000u);
    EXPECT_EQ(SysPixelIndex[0], 0u);
    EXPECT_EQ(SysPixelIndex[13], 0u);
    EXPECT_EQ(SysPixelIndex[15], 0xFFFFFFu);
    EXPECT_EQ(SysPixelIndex[12], 0xFF0000u);
    EXPECT_EQ(SysPixelIndex[16], 0u);
    EXPECT_STREQ(g_CurVideoDevice->name, "windib");
}

TEST_F(HostWindowTest, KeysButtonsAndWheelReachTheSharedState) {
    HANDLE key = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE mouse = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    g_HostKeyEvent.store(key);
    g_HostMouseEvent.store(mouse);

    // A key press and release: the event is set for each, the scan code of
    // A (0x1E) sits in bits 16 to 23.
    ASSERT_TRUE(Play("keydown a\n"));
    ASSERT_TRUE(Signalled(key));
    EXPECT_EQ(g_HostKeyDown.load(), 1);
    EXPECT_EQ((g_HostKeyInfo.load() >> 16) & 0xFF, 0x1Eu);
    ASSERT_TRUE(Play("keyup a\n"));
    ASSERT_TRUE(Signalled(key));
    EXPECT_EQ(g_HostKeyDown.load(), 0);
    EXPECT_EQ((g_HostKeyInfo.load() >> 16) & 0xFF, 0x1Eu);
    EXPECT_EQ(g_HostKeyInfo.load() & 0xFFFFu, 0u);

    // Left held, then right pressed: 2; releasing gives 0.
    ASSERT_TRUE(Play("down left\n"));
    ASSERT_TRUE(Signalled(mouse));
    EXPECT_EQ(g_HostMouseButtons.load(), 1u);
    ASSERT_TRUE(Play("down right\n"));
    ASSERT_TRUE(Signalled(mouse));
    EXPECT_EQ(g_HostMouseButtons.load(), 2u);
    ASSERT_TRUE(Play("up right\nup left\n"));
    ASSERT_TRUE(Signalled(mouse));
    ASSERT_TRUE(Signalled(mouse));
    EXPECT_EQ(g_HostMouseButtons.load(), 0u);

    // A wheel turned toward the user.
    ASSERT_TRUE(Play("wheel -1\n"));
    ASSERT_TRUE(Signalled(mouse));
    EXPECT_EQ(g_HostMouseButtons.load(), 8u);
    ASSERT_TRUE(Play("wheel 2\n"));
    ASSERT_TRUE(Signalled(mouse));
    EXPECT_EQ(g_HostMouseButtons.load(), 16u);

    HostStopInputScript();
    g_HostKeyEvent.store(nullptr);
    g_HostMouseEvent.store(nullptr);
    CloseHandle(key);
    CloseHandle(mouse);
}

// A press the engine reads late, after the pointer has moved on: read
// where it was made. The next read, with nothing unread, is the pointer's.
TEST_F(HostWindowTest, APressReadLateIsReadWhereItWasMade) {
    IalInputEngine* engine = &IalEngineTable[0];
    ASSERT_EQ(engine->InitInput(engine, "/dev/mouse", "imps2"), 1);
    ASSERT_TRUE(Play("move 100 200\ndown left\nmove 300 400\n"));
    const HWND host = g_hHostWnd.load();
    bool moved = false;
    for (int i = 0; i < 500 && !moved; i++) {
        POINT pt{};
        moved = GetCursorPos(&pt) && ScreenToClient(host, &pt) && pt.x == 300 && pt.y == 400;
        if (!moved) usleep(10000);
    }
    ASSERT_TRUE(moved);
    int x = 0, y = 0;
    EXPECT_EQ(engine->UpdateMouse(), 1);
    engine->GetMouseXY(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(engine->GetMouseButton(), IAL_MOUSE_LEFTBUTTON);
    EXPECT_EQ(engine->UpdateMouse(), 1);
    engine->GetMouseXY(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 400);
    ASSERT_TRUE(Play("up left\n"));
    for (int i = 0; i < 500 && g_HostMouseButtons.load() != 0; i++) usleep(10000);
    EXPECT_EQ(g_HostMouseButtons.load(), 0u);
    HostReadHandOver(g_HostButtonHandOver, [] {});
    HostStopInputScript();
    engine->TermInput();
}

// The window procedure on its own: one button value at a time, double
// clicks change nothing, key messages keep the upper half of lParam.
TEST(HostWndProcState, MessagesAsTheProcedureSeesThem) {
    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        uint32_t buttons;
    } steps[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, 0, 1},
        {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 0, 2},
        {WM_LBUTTONUP, MK_RBUTTON, 0, 0},
        {WM_MBUTTONDOWN, MK_MBUTTON, 0, 4},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, 0, 4},
        {WM_MOUSEMOVE, 0, 0, 4},
        {WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16, 0, 8},
        {WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0, 16},
        {WM_MOUSEWHEEL, 0, 0, 16},
        {WM_MBUTTONUP, 0, 0, 0},
    };
    g_HostMouseButtons.store(0);
    for (const Step& step : steps) {
        HostWndProc(0, step.message, step.wParam, step.lParam);
        EXPECT_EQ(g_HostMouseButtons.load(), step.buttons) << std::hex << step.message;
    }
    HostWndProc(0, WM_KEYDOWN, 0x48, static_cast<LPARAM>(0x01480001));
    EXPECT_EQ(g_HostKeyInfo.load(), 0x01480000u);
    EXPECT_EQ(g_HostKeyDown.load(), 1);
    HostWndProc(0, WM_KEYUP, 0x48, static_cast<LPARAM>(0xC1480001u));
    EXPECT_EQ(g_HostKeyInfo.load(), 0xC1480000u);
    EXPECT_EQ(g_HostKeyDown.load(), 0);
    HostWndProc(0, WM_SYSKEYDOWN, 0x12, static_cast<LPARAM>(0x20380001));  // ignored
    EXPECT_EQ(g_HostKeyInfo.load(), 0xC1480000u);
}

TEST_F(HostWindowTest, ShownRectanglesReachTheWindowPicture) {
    GalSurface* screen = g_ScreenSurface;
    GalRect all{0, 0, screen->aux_w, screen->aux_h};
    FillGalSurfaceRect(0, screen, &all, 0x00FF00, g_AuxOutput);
    GalRect box{10, 20, 30, 40};
    FillGalSurfaceRect(0, screen, &box, 0x0000FF, g_AuxOutput);
    UpdateGalSurfaceRect(screen, 0, 0, 0, 0);
    std::string path = ::testing::TempDir() + "host_window_picture_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(HostWriteScreenshot(path.c_str()));
    PngPicture picture;
    ASSERT_TRUE(ReadPng(path, &picture));
    remove(path.c_str());
    EXPECT_EQ(picture.At(5, 5), 0x00FF00u);
    EXPECT_EQ(picture.At(10, 20), 0x0000FFu);
    EXPECT_EQ(picture.At(39, 59), 0x0000FFu);
    EXPECT_EQ(picture.At(40, 60), 0x00FF00u);
}

// The main buffer is the host picture only while that picture is lent under
// the drawing lock at the main picture's size; it follows the picture
// through a new mode, and stays apart once it was given its own.
TEST(MainPictureTest, SharedOnlyWithALentPictureOfTheSameSize) {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    struct Case {
        pthread_mutex_t* writeLock;
        const char* hostSize;  // NVR_HOST_SIZE, null for the full client area
        bool shared;
    } cases[] = {
        {&lock, nullptr, true},
        {nullptr, nullptr, false},  // a section of its own
        {&lock, "960x540", false},  // scaled by the refresh
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostSize ? c.hostSize : c.writeLock ? "lent" : "not lent");
        SetGalAuxWriteLock(c.writeLock);
        if (c.hostSize) setenv("NVR_HOST_SIZE", c.hostSize, 1);
        ASSERT_EQ(InitGalEngine(), 0);
        unsetenv("NVR_HOST_SIZE");
        GalSurface* s = g_ScreenSurface;
        EXPECT_EQ(GalMainPictureIsHostPicture(), c.shared ? 1 : 0);
        EXPECT_EQ(s->pixels == s->aux_pixels, c.shared);
        ASSERT_TRUE(s->pixels);
        EXPECT_EQ(s->pixels[s->pitch * 1079 + 4 * 1919], 0);
        if (c.shared) {
            ASSERT_EQ(GalSetVideoMode(s->aux_w, s->aux_h, 32), s);
            EXPECT_EQ(s->pixels, s->aux_pixels);
            s->pixels[0] = 7;
            ASSERT_EQ(GalSeparateMainPicture(), 0);
            ASSERT_NE(s->pixels, s->aux_pixels);
            EXPECT_EQ(s->pixels[0], 7);  // what was drawn stays
            ASSERT_EQ(GalSetVideoMode(s->aux_w, s->aux_h, 32), s);
            EXPECT_EQ(GalMainPictureIsHostPicture(), 0);
            EXPECT_NE(s->pixels, s->aux_pixels);
        }
        QuitGalVideo();  // the host picture is never freed as the main buffer
        EXPECT_EQ(GalMainPictureIsHostPicture(), 0);
    }
    SetGalAuxWriteLock(nullptr);
}

}  // namespace
