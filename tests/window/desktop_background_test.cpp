// The desktop's background picture: where each configured position puts it,
// that the erase shows it only where no window lies, and the desktop's close
// request refusing while windows are open.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bitmap.h"
#include "etc_file.h"
#include "support/gui_window_support.h"
#include "toolkit/window/desktop_background.h"
#include "toolkit/window/message_queue.h"
#include "support/source_tree.h"

namespace {

TEST(DesktopPicturePositionTest, EachPlaceOnTheScreen) {
    struct Case {
        const char* position;
        int ok, x, y;
    } cases[] = {
        {"center", 1, 860, 490},     {"upleft", 1, 0, 0},         {"downleft", 1, 0, 980},
        {"upright", 1, 1720, 0},     {"downright", 1, 1720, 980}, {"upcenter", 1, 860, 0},
        {"downcenter", 1, 860, 980}, {"vcenterleft", 1, 0, 490},  {"vcenterright", 1, 1720, 490},
        {"none", 0, -1, -1},         {"Center", 0, -1, -1},       {"", 0, -1, -1},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        EXPECT_EQ(DesktopPicturePosition(c.position, 1920, 1080, 200, 100, &x, &y), c.ok) << c.position;
        EXPECT_EQ(x, c.x) << c.position;
        EXPECT_EQ(y, c.y) << c.position;
    }
    // A picture larger than the screen: halves by arithmetic shift.
    int x = 0, y = 0;
    ASSERT_EQ(DesktopPicturePosition("center", 100, 100, 103, 101, &x, &y), 1);
    EXPECT_EQ(x, -2);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(DesktopPicturePosition(nullptr, 100, 100, 1, 1, &x, &y), 0);
}

class DesktopBackgroundTest : public GuiSuiteTest {
protected:
    // Points the configuration path at a file of its own with this
    // "bgpicture" section, and has the desktop read it again.
    void Configure(const char* position, const std::string& file) {
        path_ = tree_->Root() + "/bg.cfg";
        FILE* f = fopen(path_.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fprintf(f, "[bgpicture]\nposition=%s\nfile=%s\n", position, file.c_str());
        fclose(f);
        snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", path_.c_str());
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CREATE, 0, 0);
    }
    void SetUp() override { snprintf(saved_, sizeof saved_, "%s", ETCFILEPATH); }
    void TearDown() override {
        snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", saved_);
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CREATE, 0, 0);  // back to the tree's own (none)
    }
    std::string path_;
    char saved_[ETC_PATH_MAX];
};

std::string PictureFile() { return SourcePath("guiRes/40Res/bmp/desktop_bg.bmp"); }

TEST_F(DesktopBackgroundTest, EraseShowsThePictureOnlyWhereNoWindowLies) {
    Bitmap bmp{};
    ASSERT_EQ(LoadBitmapFromFile(HDC_SCREEN, &bmp, PictureFile().c_str()), 0);
    ASSERT_GT(bmp.bmWidth, 8u);
    ASSERT_GT(bmp.bmHeight, 8u);
    auto picturePixel = [&](int x, int y) {
        uint32_t v = 0;
        memcpy(&v, bmp.bmBits + static_cast<size_t>(y) * bmp.bmPitch + static_cast<size_t>(x) * bmp.bmBytesPerPixel,
               bmp.bmBytesPerPixel);
        return v;
    };

    Configure("upleft", PictureFile());
    // A window over the picture's upper half.
    const int half = static_cast<int>(bmp.bmHeight) / 2;
    HWND w = NewPlainWindow("cover", Rect{0, 0, 300, half});
    ASSERT_NE(w, HWND_INVALID);
    const uint32_t windowPixel = ScreenAt(5, 5);
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_ERASE, 0, 0);
    for (int x : {1, static_cast<int>(bmp.bmWidth) - 2})
        EXPECT_EQ(ScreenAt(x, half + 2), picturePixel(x, half + 2)) << x;
    EXPECT_EQ(ScreenAt(5, 5), windowPixel);  // the window keeps its pixels

    // The close is refused while a window is open.
    EXPECT_EQ(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CLOSE, 0, 0), 0);
    DestroyAndCleanUp(w);

    // "none" leaves no picture to draw.
    Configure("none", PictureFile());
    Rect rc;
    EXPECT_EQ(DesktopPictureRect(&rc), 0);
    UnloadBitmap(&bmp);
}

TEST_F(DesktopBackgroundTest, MissingOrBrokenFileGivesNoPicture) {
    Configure("center", tree_->Root() + "/no-such.bmp");
    Rect rc;
    EXPECT_EQ(DesktopPictureRect(&rc), 0);
    Configure("center", "");
    EXPECT_EQ(DesktopPictureRect(&rc), 0);
    Configure("center", PictureFile());
    ASSERT_EQ(DesktopPictureRect(&rc), 1);
    EXPECT_EQ((rc.left + rc.right) / 2, (g_rcScr.right - g_rcScr.left) / 2);
}

}  // namespace
