// The dialogs gallery: message boxes of every icon and button set, with
// English and Chinese text. With NVR_GALLERY_DIR set each box is written
// there as dialogs_msgbox_<icon>_<language>.png; the checks run either way:
// no colour-key magenta and no black block behind an icon.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialog.h"
#include "gal.h"
#include "message.h"
#include "menu.h"
#include "element_colors.h"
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

// The pixels of a window's whole rectangle, frame and menu bar included.
void ShootWindow(HWND hwnd) {
    UpdateWindowNow(hwnd);
    Rect rc;
    mg_GetWindowRect(hwnd, &rc);
    g_width = rc.right - rc.left;
    g_height = rc.bottom - rc.top;
    g_picture.assign(static_cast<size_t>(g_width) * g_height, Rgb{});
    for (int y = 0; y < g_height; ++y)
        for (int x = 0; x < g_width; ++x) {
            Rgb& p = g_picture[static_cast<size_t>(y) * g_width + x];
            GalPixel2RGB(g_ScreenSurface->format, ScreenAt(rc.left + x, rc.top + y), &p.r, &p.g, &p.b);
        }
}

TEST_F(DialogsGallery, MenuBars) {
    // A bar under a caption, its second item raised as under the pointer.
    // The bar is a band of its own: the caption keeps its colour, and no
    // item's text touches the band's edges (a bar drawn too high cuts the
    // tops of the letters).
    const struct {
        const char* name;
        const char* items[3];
    } languages[] = {{"en", {"File", "View", "Help"}}, {"zh", {"文件", "视图", "帮助"}}};
    for (const auto& l : languages) {
        HWND window = NewMainWindow("Menu bar", Rect{40, 40, 440, 240}, DefaultMainWinProc,
                                    STYLE_VISIBLE | STYLE_CAPTION | STYLE_BORDER, 0,
                                    WinElementColors[WEC_BKC_WIN_NORMAL]);
        ASSERT_NE(window, HWND_INVALID);
        HMENU bar = mg_CreateMenu();
        ASSERT_NE(bar, 0u);
        for (int i = 0; i < 3; ++i) {
            MenuItemInfo info{};
            info.id = 100 + i;
            info.typeData = const_cast<char*>(l.items[i]);
            ASSERT_EQ(mg_InsertMenuItem(bar, i, TRUE, &info), 0);
        }
        mg_SetMenu(window, bar);
        UpdateWindowNow(window);
        HiliteMenuBarItem(window, 1, 1);
        ShootWindow(window);
        if (const char* dir = std::getenv("NVR_GALLERY_DIR"))
            WritePng(std::string(dir) + "/dialogs_menubar_" + l.name + ".png");

        const WindowRecord* w = WinRecord(window);
        const int clientTop = w->rcClient.top - w->rcWindow.top;
        const int bandTop = clientTop - WinMainMetrics[WMM_MENUBARY] - 2 * WinMainMetrics[WMM_MENUBAROFFY];
        const int bw = w->rcClient.left - w->rcWindow.left;
        ASSERT_GT(bandTop, bw) << l.name << ": the caption lies above the bar";
        Rgb barColour{};
        GalPixel2RGB(g_ScreenSurface->format, WinElementColors[WEC_BKC_MENUITEM_SELECTED], &barColour.r, &barColour.g,
                     &barColour.b);
        auto at = [&](int x, int y) { return g_picture[static_cast<size_t>(y) * g_width + x]; };
        auto isBar = [&](int x, int y) {
            const Rgb p = at(x, y);
            return p.r == barColour.r && p.g == barColour.g && p.b == barColour.b;
        };
        int barInCaption = 0;
        for (int y = bw; y < bandTop; ++y)
            for (int x = bw; x < g_width - bw; ++x) barInCaption += isBar(x, y);
        EXPECT_EQ(barInCaption, 0) << l.name << ": the bar covers the caption";
        Rect first;
        ASSERT_NE(GetMenuBarItemRect(window, 0, &first), nullptr);
        int left = g_width, top = g_height, bottom = -1;
        for (int y = bandTop; y < clientTop; ++y)
            for (int x = bw; x <= first.right; ++x)
                if (!isBar(x, y)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, 0) << l.name << ": the first item shows its text";
        EXPECT_GE(left, first.left) << l.name;
        EXPECT_GT(top, bandTop) << l.name << ": the text is cut at the top";
        EXPECT_LT(bottom, clientTop - 1) << l.name << ": the text is cut at the bottom";
        DestroyAndCleanUp(window);
    }
}

}  // namespace
