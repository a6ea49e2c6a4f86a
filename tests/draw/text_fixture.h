// Shared by the text tests: InitGUI over the repository's tree once per
// suite, a visible main window with a client DC cleared to a dark colour,
// and screen pixels read back in window coordinates.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bitmap.h"
#include "dc.h"
#include "font.h"
#include "gal.h"
#include "gui.h"
#include "text.h"
#include "window.h"
#include "toolkit/window/window_internal.h"
#include "support/gui_config_tree.h"
#include "app_services.h"
#include "toolkit/draw/font_internal.h"

namespace texttest {

inline LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

inline uint32_t Rgb(int r, int g, int b) {
    return GalRGB2Pixel(g_ScreenSurface->format, uint8_t(r), uint8_t(g), uint8_t(b));
}

// "Hello " and two Chinese characters in GB2312.
constexpr const char* kHelloChinese = "Hello \xD6\xD0\xCE\xC4";

class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new GuiConfigTree;
        ASSERT_EQ(tree_->Init(), 0);
        // The simulated device offers English only; fonts again with the
        // Chinese face as well, the interface language Chinese (code 2).
        TermGDIFonts();
        g_LanguageMask = 3;
        g_vout_cfg.language = 2;
        ASSERT_TRUE(InitGDIFonts());
        SelectFont(HDC_SCREEN, nullptr);
    }
    static void TearDownTestSuite() {
        TerminateGUI(0);
        delete tree_;
        tree_ = nullptr;
    }
    void SetUp() override {
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "text";
        info.MainWindowProc = PlainProc;
        info.lx = 100, info.ty = 100, info.rx = 900, info.by = 600;
        win_ = CreateMainWindow(&info);
        ASSERT_TRUE(IsMainWindow(win_));
        hdc_ = GetClientDC(win_);
        ASSERT_NE(hdc_, 0u);
        ox_ = oy_ = 0;
        DCLogicalToScreen(DCRecord(hdc_), &ox_, &oy_);
        Clear(Rgb(32, 32, 64));
    }
    void TearDown() override {
        mg_ReleaseDC(hdc_);
        DestroyMainWindow(win_);
        MainWindowThreadCleanup(win_);
        for (LogFont* f : fonts_) DestroyLogFont(f);
    }
    void Clear(uint32_t pixel) {
        SetBrushColor(hdc_, pixel);
        FillBox(hdc_, 0, 0, 800, 500);
    }
    uint32_t At(int x, int y) const {
        const GalSurface* s = g_ScreenSurface;
        return ReadPixelValue(s->pixels + size_t(oy_ + y) * s->pitch + size_t(ox_ + x) * s->format->BytesPerPixel,
                              s->format->BytesPerPixel);
    }
    // A GB2312 font over the Chinese face with the given six style letters.
    LogFont* Font(const char* style, int size) {
        LogFont* f = CreateLogFont("ttf", "msyh", "GB2312-0", style[0], style[1], style[2], style[3], style[4],
                                   style[5], size, 0);
        EXPECT_NE(f, nullptr);
        fonts_.push_back(f);
        return f;
    }
    int LineHeight() const {
        return GetFontHeight(hdc_) + int(GetDCAttr(hdc_, DC_ATTR_ABOVE_LINE_EXTRA)) +
               int(GetDCAttr(hdc_, DC_ATTR_BELOW_LINE_EXTRA));
    }
    // Pixels of colour c in the box.
    int Count(int x0, int y0, int x1, int y1, uint32_t c) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) == c;
        return n;
    }

    static inline GuiConfigTree* tree_ = nullptr;
    HWND win_ = 0;
    HDC hdc_ = 0;
    int ox_ = 0, oy_ = 0;
    std::vector<LogFont*> fonts_;
};

}  // namespace texttest
