// Helpers of the tests that run the whole GUI: a fixture that starts it once
// per suite from the repository's resource tree, plain main windows, and the
// screen's pixels as the current output shows them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "dc.h"
#include "gal.h"
#include "gui.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window/gui_fixture.h"

// InitGUI before the first test of a suite, TerminateGUI after its last.
class GuiSuiteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new GuiConfigTree;
        ASSERT_EQ(tree_->Init(), 0);
    }
    static void TearDownTestSuite() {
        TerminateGUI(0);
        delete tree_;
        tree_ = nullptr;
    }
    static inline GuiConfigTree* tree_ = nullptr;
};

inline LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

inline LRESULT PlainControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultControlProc(hwnd, message, wParam, lParam);
}

inline HWND NewPlainWindow(const char* caption, Rect rc, DWORD style = STYLE_VISIBLE, DWORD exStyle = 0) {
    MainWindowCreateInfo info{};
    info.dwStyle = style;
    info.dwExStyle = exStyle;
    info.spCaption = caption;
    info.MainWindowProc = PlainProc;
    info.lx = rc.left;
    info.ty = rc.top;
    info.rx = rc.right;
    info.by = rc.bottom;
    return CreateMainWindow(&info);
}

// Destroys a main window made by CreateMainWindow and cleans up its thread.
inline void DestroyAndCleanUp(HWND hwnd) {
    ASSERT_EQ(DestroyMainWindow(hwnd), 1);
    MainWindowThreadCleanup(hwnd);
}

// The pixel value at (x, y) of the current output's screen buffer.
inline uint32_t ScreenAt(int x, int y) {
    const GalSurface* s = g_ScreenSurface;
    bool main = g_CurOutput == g_MainOutput;
    const uint8_t* buffer = main ? s->pixels : s->aux_pixels;
    size_t pitch = main ? s->pitch : s->aux_pitch;
    uint32_t v = 0;
    memcpy(&v, buffer + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * s->format->BytesPerPixel,
           s->format->BytesPerPixel);
    return v;
}
