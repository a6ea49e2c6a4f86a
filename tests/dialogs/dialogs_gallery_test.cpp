// The dialogs gallery: message boxes of every icon and button set, with
// English and Chinese text. With NVR_GALLERY_DIR set each box is written
// there as dialogs_msgbox_<icon>_<language>.png; the checks run either way:
// no colour-key magenta and no black block behind an icon.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dialog.h"
#include "gal.h"
#include "message.h"
#include "message_box.h"
#include "paint.h"
#include "support/gui_window_support.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr UINT kShoot = 0x5300;

struct Rgb {
    uint8_t r, g, b;
};

std::vector<Rgb> g_picture;
int g_width = 0, g_height = 0;

// The box's picture, read on the owner's thread inside the box's loop.
void Shoot(HWND box) {
    UpdateWindowNow(box);
    Rect rc;
    mg_GetWindowRect(box, &rc);
    g_width = rc.right - rc.left;
    g_height = rc.bottom - rc.top;
    g_picture.assign(static_cast<size_t>(g_width) * g_height, Rgb{});
    for (int y = 0; y < g_height; ++y)
        for (int x = 0; x < g_width; ++x) {
            Rgb& p = g_picture[static_cast<size_t>(y) * g_width + x];
            GalPixel2RGB(g_ScreenSurface->format, ScreenAt(rc.left + x, rc.top + y), &p.r, &p.g, &p.b);
        }
    mg_EndDialog(box, IDCANCEL);
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kShoot) {
        HWND box = GetFirstHosted(hwnd);
        if (mg_IsWindow(box)) Shoot(box);
        return 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

class DialogsGallery : public GuiSuiteTest {
protected:
    void SetUp() override {
        owner_ = NewMainWindow("owner", Rect{0, 0, 1000, 700}, OwnerProc);
        ASSERT_NE(owner_, HWND_INVALID);
    }
    void TearDown() override { DestroyAndCleanUp(owner_); }
    HWND owner_ = HWND_INVALID;
};

void WritePng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(g_width);
    image.height = static_cast<png_uint_32>(g_height);
    image.format = PNG_FORMAT_RGB;
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, g_picture.data(), 0, nullptr)) << path;
}

TEST_F(DialogsGallery, MessageBoxes) {
    const struct {
        const char* name;
        DWORD type;
    } boxes[] = {
        {"stop", MB_ICONSTOP | MB_OK},
        {"question", MB_ICONQUESTION | MB_YESNOCANCEL},
        {"warning", MB_ICONEXCLAMATION | MB_OKCANCEL},
        {"information", MB_ICONINFORMATION | MB_RETRYCANCEL},
    };
    const struct {
        const char* name;
        const char* text;
    } languages[] = {{"en", "Save the changes to the recording schedule?"}, {"zh", "是否保存录像计划的修改？"}};
    for (const auto& b : boxes)
        for (const auto& l : languages) {
            g_picture.clear();
            mg_PostMessage(owner_, kShoot, 0, 0);
            mg_MessageBox(owner_, l.text, nullptr, b.type);
            ASSERT_FALSE(g_picture.empty()) << b.name;
            const std::string what = std::string(b.name) + " " + l.name;
            int magenta = 0;
            for (const Rgb& p : g_picture) magenta += p.r > 240 && p.g < 16 && p.b > 240;
            EXPECT_EQ(magenta, 0) << what;
            auto black = [&](int x, int y) {
                const Rgb& p = g_picture[static_cast<size_t>(y) * g_width + x];
                return p.r < 8 && p.g < 8 && p.b < 8;
            };
            bool block = false;
            for (int y = 0; y + 5 <= g_height && !block; ++y)
                for (int x = 0; x + 5 <= g_width && !block; ++x) {
                    bool all = true;
                    for (int j = 0; j < 5 && all; ++j)
                        for (int i = 0; i < 5 && all; ++i) all = black(x + i, y + j);
                    block = all;
                }
            EXPECT_FALSE(block) << what << ": a black block";
            if (const char* dir = std::getenv("NVR_GALLERY_DIR"))
                WritePng(std::string(dir) + "/dialogs_msgbox_" + b.name + "_" + l.name + ".png");
        }
}

}  // namespace
