// Chinese through the configured fonts: UTF-8 text in the English interface
// (the Latin face falls back to the Chinese face for glyphs it lacks) and
// GB2312 text in the Chinese interface. Every glyph draws ink of its own,
// inside its line, and the text does not draw as its bytes in Latin-1.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app_services.h"
#include "bitmap.h"
#include "dc.h"
#include "font.h"
#include "gal.h"
#include "gui.h"
#include "text.h"
#include "toolkit/draw/font_internal.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "support/gui_config_tree.h"

namespace {

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// "设备名称" (device name) in UTF-8 and in GB2312.
const char* const kUtf8Chars[] = {"\xE8\xAE\xBE", "\xE5\xA4\x87", "\xE5\x90\x8D", "\xE7\xA7\xB0"};
const char* const kGbChars[] = {"\xC9\xE8", "\xB1\xB8", "\xC3\xFB", "\xB3\xC6"};

class FontFallbackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new GuiConfigTree;
        ASSERT_EQ(tree_->Init(), 0);  // the simulated device: English
    }
    static void TearDownTestSuite() {
        TerminateGUI(0);
        delete tree_;
        tree_ = nullptr;
    }
    void SetUp() override {
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "fonts";
        info.MainWindowProc = PlainProc;
        info.lx = 0, info.ty = 0, info.rx = 600, info.by = 200;
        win_ = CreateMainWindow(&info);
        ASSERT_TRUE(IsMainWindow(win_));
        hdc_ = GetClientDC(win_);
        ASSERT_NE(hdc_, 0u);
        ox_ = oy_ = 0;
        DCLogicalToScreen(DCRecord(hdc_), &ox_, &oy_);
        ink_ = GalRGB2Pixel(g_ScreenSurface->format, 255, 255, 255);
        paper_ = GalRGB2Pixel(g_ScreenSurface->format, 20, 40, 60);
    }
    void TearDown() override {
        mg_ReleaseDC(hdc_);
        DestroyMainWindow(win_);
        MainWindowThreadCleanup(win_);
        for (LogFont* f : made_) DestroyLogFont(f);
    }
    LogFont* Make(const char* family, const char* charset) {
        LogFont* f = CreateLogFont("ttf", family, charset, 'r', 'r', 'n', 'c', 'n', 'n', 18, 0);
        EXPECT_NE(f, nullptr) << family << " " << charset;
        if (f) made_.push_back(f);
        return f;
    }
    // The ink of the text drawn alone at (10, 50): the set of inked points.
    std::set<std::pair<int, int>> Draw(LogFont* font, const std::string& text) {
        SetBrushColor(hdc_, paper_);
        FillBox(hdc_, 0, 0, 600, 200);
        SelectFont(hdc_, font);
        SetBkMode(hdc_, BM_TRANSPARENT);
        SetTextColor(hdc_, ink_);
        TextOutLen(hdc_, 10, 50, text.c_str(), -1);
        std::set<std::pair<int, int>> points;
        const GalSurface* s = g_ScreenSurface;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 600; ++x) {
                const uint8_t* p = s->pixels + size_t(oy_ + y) * s->pitch + size_t(ox_ + x) * s->format->BytesPerPixel;
                if (ReadPixelValue(p, s->format->BytesPerPixel) != paper_) points.insert({x, y});
            }
        return points;
    }
    // Each character draws ink, inside its line, and unlike every other one
    // (a missing glyph draws the same box for all of them).
    void ExpectOwnGlyphs(LogFont* font, const char* const* chars, int n) {
        std::vector<std::set<std::pair<int, int>>> seen;
        for (int i = 0; i < n; ++i) {
            const auto ink = Draw(font, chars[i]);
            EXPECT_FALSE(ink.empty()) << "character " << i;
            for (const auto& p : ink) {
                EXPECT_GE(p.second, 50) << "character " << i << " drawn above its line";
                EXPECT_LT(p.second, 50 + font->size) << "character " << i << " drawn below its line";
                if (p.second < 50 || p.second >= 50 + font->size) break;
            }
            for (size_t j = 0; j < seen.size(); ++j) EXPECT_NE(ink, seen[j]) << "characters " << j << " and " << i;
            seen.push_back(ink);
        }
    }

    static inline GuiConfigTree* tree_ = nullptr;
    HWND win_ = 0;
    HDC hdc_ = 0;
    int ox_ = 0, oy_ = 0;
    uint32_t ink_ = 0, paper_ = 0;
    std::vector<LogFont*> made_;
};

TEST_F(FontFallbackTest, EnglishInterfaceShowsUtf8Chinese) {
    LogFont* sys = g_SysLogFont[0];
    ASSERT_NE(sys, nullptr);
    ASSERT_NE(sys->mbc_devfont, nullptr) << "the system font draws multibyte text";
    EXPECT_STREQ(sys->mbc_devfont->charset_ops->name, "UTF-8");
    ExpectOwnGlyphs(sys, kUtf8Chars, 4);

    std::string text;
    for (const char* c : kUtf8Chars) text += c;
    LogFont* latin1 = Make("arial", "ISO8859-1");
    ASSERT_NE(latin1, nullptr);
    EXPECT_NE(Draw(sys, text), Draw(latin1, text)) << "Chinese drawn as its bytes in Latin-1";
}

TEST_F(FontFallbackTest, LatinTextKeepsItsOwnFace) {
    // The fallback is only for glyphs the face lacks: Latin text through the
    // system font draws as through its single-byte face alone.
    LogFont* latin1 = Make("arial", "ISO8859-1");
    ASSERT_NE(latin1, nullptr);
    EXPECT_EQ(Draw(g_SysLogFont[0], "Device name 12"), Draw(latin1, "Device name 12"));
}

TEST_F(FontFallbackTest, ChineseInterfaceShowsGb2312Chinese) {
    // The Chinese face is loaded in the English interface too: the language
    // list offers both languages.
    LogFont* gb = Make("msyh", "GB2312-0");
    ASSERT_NE(gb, nullptr);
    ASSERT_NE(gb->mbc_devfont, nullptr);
    ExpectOwnGlyphs(gb, kGbChars, 4);

    const int saved = g_vout_cfg.language;
    g_vout_cfg.language = 2;
    ASSERT_TRUE(LoadSystemFonts());
    LogFont* sys = g_SysLogFont[0];
    ASSERT_NE(sys->mbc_devfont, nullptr);
    EXPECT_STREQ(sys->mbc_devfont->charset_ops->name, "GB2312-0");
    ExpectOwnGlyphs(sys, kGbChars, 4);
    std::string text;
    for (const char* c : kGbChars) text += c;
    LogFont* latin1 = Make("arial", "ISO8859-1");
    EXPECT_NE(Draw(sys, text), Draw(latin1, text));

    g_vout_cfg.language = saved;
    ASSERT_TRUE(LoadSystemFonts());
}

}  // namespace
