// The dialogs gallery: message boxes of every icon and button set, with
// English and Chinese text, and menu bars. Each picture is checked against
// its reference (support/gallery_picture.h) and written to NVR_GALLERY_DIR
// when set, as dialogs_msgbox_<icon>_<language>.png and
// dialogs_menubar_<language>.png; the boxes also show no colour-key magenta
// and no black block behind an icon.
#include <gtest/gtest.h>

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
#include "outputs.h"
#include "paint.h"
#include "app_services.h"
#include "resource.h"
#include "support/drawn_look.h"
#include "support/gallery_picture.h"
#include "support/gui_window_support.h"
#include "text.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr UINT kShoot = 0x5300;

struct Rgb {
    uint8_t r, g, b;
};

GalleryPicture g_picture;
int g_width = 0, g_height = 0;

Rgb PixelOf(int x, int y) {
    const uint8_t* p = &g_picture.rgb[(static_cast<size_t>(y) * g_width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

// The pixels of a window's whole rectangle, frame and menu bar included.
void ShootWindow(HWND hwnd) {
    UpdateWindowNow(hwnd);
    Rect rc;
    mg_GetWindowRect(hwnd, &rc);
    g_picture = ScreenPicture(rc);
    g_width = g_picture.width;
    g_height = g_picture.height;
}

// The box's picture, read on the owner's thread inside the box's loop once
// everything in it (its buttons too) has painted; what it shows, texts
// apart and readable, is checked there too.
void Shoot(HWND box) {
    PumpWithoutTimers(box);
    ShootWindow(box);
    EXPECT_TRUE(TextBoxesApart(box));
    EXPECT_TRUE(TextContrastDrawn(box));
    mg_EndDialog(box, IDCANCEL);
}

// The button row's offset from the dialog's bottom, from the common layout
// as the application gives it to the toolkit.
int ButtonRowOffset() {
    CtrlResInfo* info = nullptr;
    return GetCtrlResInfo("commons", "btn_offset_height", &info) && info ? info->y : 0;
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kShoot) {
        HWND box = GetFirstHosted(hwnd);
        if (mg_IsWindow(box)) Shoot(box);
        return 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// The device speaking a language while it lives (1 English, 2 Chinese):
// the captions the toolkit takes from the resources (a box's title and
// buttons) in that language, the fonts of its character set; English after.
class Speaking {
public:
    explicit Speaking(int code) {
        if (code != kEnglish) {
            EXPECT_TRUE(SpeakLanguage(code));
        }
        spoken_ = code;
    }
    ~Speaking() {
        if (spoken_ != kEnglish) {
            EXPECT_TRUE(SpeakLanguage(kEnglish));
        }
    }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
    static constexpr int kEnglish = kLanguageEnglish, kChinese = kLanguageChinese;

private:
    int spoken_ = kEnglish;
};

class DialogsGallery : public GuiSuiteTest {
protected:
    void SetUp() override {
        GuiAppServices services = gui_app_services_defaults();
        services.gui_btn_offset_height = ButtonRowOffset;
        gui_app_services_register(&services);
    }
    void TearDown() override { gui_app_services_register(nullptr); }
    const HoldGalleryClock clock_;
};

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
    } languages[] = {{"en", "Save the changes to the recording schedule?"},
                     // "是否保存录像计划的修改？" in GB2312, the text of the Chinese device
                     {"zh", "\xCA\xC7\xB7\xF1\xB1\xA3\xB4\xE6\xC2\xBC\xCF\xF1\xBC\xC6\xBB\xAE\xB5\xC4"
                            "\xD0\xDE\xB8\xC4\xA3\xBF"}};
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        const OnScreenOf on(output);
        const std::string screen = IsCvbsOutput(output) ? " 720x576" : "";
        ScreenSize extent{};
        GetScreenExtentEx(output, &extent);
        const HWND owner = NewMainWindow("owner", Rect{0, 0, extent.cx, extent.cy}, OwnerProc);
        ASSERT_NE(owner, HWND_INVALID);
        for (const auto& b : boxes)
        for (const auto& l : languages) {
            g_picture = GalleryPicture{};
            const Speaking speaking(std::string(l.name) == "zh" ? Speaking::kChinese : Speaking::kEnglish);
            mg_PostMessage(owner, kShoot, 0, 0);
            mg_MessageBox(owner, l.text, nullptr, b.type);
            ASSERT_FALSE(g_picture.rgb.empty()) << b.name;
            const std::string what = std::string(b.name) + " " + l.name + screen;
            int magenta = 0;
            for (int y = 0; y < g_height; ++y)
                for (int x = 0; x < g_width; ++x) {
                    const Rgb p = PixelOf(x, y);
                    magenta += p.r > 240 && p.g < 16 && p.b > 240;
                }
            EXPECT_EQ(magenta, 0) << what;
            auto black = [&](int x, int y) {
                const Rgb p = PixelOf(x, y);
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
            EXPECT_TRUE(MatchesReference(PictureNameAtScreen(std::string("dialogs_msgbox_") + b.name + "_" + l.name),
                                         g_picture));
        }
        DestroyAndCleanUp(owner);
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
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()})
    for (const auto& l : languages) {
        const OnScreenOf on(output);
        const std::string what = std::string(l.name) + (IsCvbsOutput(output) ? " 720x576" : "");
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
        EXPECT_TRUE(MatchesReference(PictureNameAtScreen(std::string("dialogs_menubar_") + l.name), g_picture));

        const WindowRecord* w = WinRecord(window);
        const int clientTop = w->rcClient.top - w->rcWindow.top;
        const int bandTop = clientTop - WinMainMetrics[WMM_MENUBARY] - 2 * WinMainMetrics[WMM_MENUBAROFFY];
        const int bw = w->rcClient.left - w->rcWindow.left;
        ASSERT_GT(bandTop, bw) << what << ": the caption lies above the bar";
        Rgb barColour{};
        GalPixel2RGB(g_ScreenSurface->format, WinElementColors[WEC_BKC_MENUITEM_SELECTED], &barColour.r, &barColour.g,
                     &barColour.b);
        auto at = [&](int x, int y) { return PixelOf(x, y); };
        auto isBar = [&](int x, int y) {
            const Rgb p = at(x, y);
            return p.r == barColour.r && p.g == barColour.g && p.b == barColour.b;
        };
        int barInCaption = 0;
        for (int y = bw; y < bandTop; ++y)
            for (int x = bw; x < g_width - bw; ++x) barInCaption += isBar(x, y);
        EXPECT_EQ(barInCaption, 0) << what << ": the bar covers the caption";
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
        ASSERT_GE(bottom, 0) << what << ": the first item shows its text";
        EXPECT_GE(left, first.left) << what;
        EXPECT_GT(top, bandTop) << what << ": the text is cut at the top";
        EXPECT_LT(bottom, clientTop - 1) << what << ": the text is cut at the bottom";
        DestroyAndCleanUp(window);
    }
}

}  // namespace
