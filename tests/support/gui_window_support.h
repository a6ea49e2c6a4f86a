// Helpers of the tests that run the whole GUI: a fixture that starts it once
// per suite from the repository's resource tree, one that adds a main window
// holding controls and a recorder of their notifications, plain main windows,
// a recorder of commands, and the screen's pixels as the current output shows them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "caret.h"
#include "dc.h"
#include "gal.h"
#include "gui.h"
#include "input_hook.h"
#include "keyboard_layout.h"
#include "message.h"
#include "message_numbers.h"
#include "support/gui_config_tree.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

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

// A main window on the calling thread.
inline HWND NewMainWindow(const char* caption, Rect rc, WNDPROC proc, DWORD style = STYLE_VISIBLE, DWORD exStyle = 0,
                          DWORD bkColor = 0) {
    MainWindowCreateInfo info{};
    info.dwStyle = style;
    info.dwExStyle = exStyle;
    info.spCaption = caption;
    info.MainWindowProc = proc;
    info.lx = rc.left;
    info.ty = rc.top;
    info.rx = rc.right;
    info.by = rc.bottom;
    info.iBkColor = bkColor;
    return CreateMainWindow(&info);
}

inline HWND NewPlainWindow(const char* caption, Rect rc, DWORD style = STYLE_VISIBLE, DWORD exStyle = 0) {
    return NewMainWindow(caption, rc, PlainProc, style, exStyle);
}

// Destroys a main window made by CreateMainWindow and cleans up its thread.
inline void DestroyAndCleanUp(HWND hwnd) {
    ASSERT_EQ(DestroyMainWindow(hwnd), 1);
    MainWindowThreadCleanup(hwnd);
}

// Dispatches what owner's queue holds, paints included, but no timer and no
// caret blink: one due by chance before a picture (a flash that ends itself,
// a blink posted while a slow build ran, as under the sanitizers) would make
// the picture depend on the time the steps took. Timers are flags beside the
// queue and run after the picture. A blink is a posted message, and posted
// messages are taken in order only: one left at the head would hold back all
// posted after it (a field's press), so blinks are taken out undispatched and
// every caret keeps the phase it was shown in. Whether one is there depends on
// what ran before: the desktop's blink count runs on from the last blink of
// any caret, and a blink whose window is gone waits, addressed to none.
inline void PumpWithoutTimers(HWND owner) {
    MessageRecord msg;
    for (bool any = true; any;) {
        any = false;
        for (const auto& [lowest, highest] : {std::pair{1, MSG_TIMER - 1}, std::pair{MSG_CARETBLINK + 1, 0x7FFFFFFF}})
            while (mg_PeekMessage(&msg, owner, lowest, highest, PM_REMOVE)) {
                mg_TranslateMessage(&msg);
                mg_DispatchMessage(&msg);
                any = true;
            }
        while (mg_PeekMessage(&msg, owner, MSG_CARETBLINK, MSG_CARETBLINK, PM_REMOVE)) any = true;
    }
}

// The caret of the control with the keys in the window, drawn in its shown
// phase: a blink taken by a loop that ran while the sheet opened (a slow
// open under the sanitizers outlasts a blink) would leave it in the other
// phase, and the picture would depend on the time the open took.
inline void CaretsInTheirShownPhase(HWND window) {
    for (HWND w = window; w && w != HWND_INVALID; w = GetFocusChild(w))
        if (mg_HideCaret(w)) mg_ShowCaret(w);
}

// The pixel value at (x, y) of the current output's screen buffer, read
// under the buffer's blit lock: a window's thread may be drawing into it.
inline uint32_t ScreenAt(int x, int y) {
    const GalSurface* s = g_ScreenSurface;
    bool main = g_CurOutput == g_MainOutput;
    const uint8_t* buffer = main ? s->pixels : s->aux_pixels;
    size_t pitch = main ? s->pitch : s->aux_pitch;
    uint32_t v = 0;
    pthread_mutex_t* blit = &g_ScreenBlitMutex[main ? 0 : 1];
    pthread_mutex_lock(blit);
    memcpy(&v, buffer + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * s->format->BytesPerPixel,
           s->format->BytesPerPixel);
    pthread_mutex_unlock(blit);
    return v;
}

// The commands (MSG_COMMAND) a main window with CommandRecorderProc received.
struct RecordedCommand {
    WPARAM wParam;
    LPARAM lParam;
};
inline std::vector<RecordedCommand>& RecordedCommands() {
    static std::vector<RecordedCommand> list;
    return list;
}
inline LRESULT CommandRecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_COMMAND) RecordedCommands().push_back({wParam, lParam});
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

// A notification a control sent through its notification callback.
struct ControlNotice {
    int id;
    int code;
    DWORD_PTR data;
    bool operator==(const ControlNotice& o) const { return id == o.id && code == o.code && data == o.data; }
};

// GuiSuiteTest with a main window on the test thread to hold the controls and
// a recorder of the notifications the controls send.
class ControlsGuiSuite : public GuiSuiteTest {
protected:
    static void SetUpTestSuite() {
        GuiSuiteTest::SetUpTestSuite();
        if (::testing::Test::HasFatalFailure()) return;
        main_ = NewMainWindow("controls", Rect{0, 0, 1200, 800}, MainProc);
        ASSERT_NE(main_, HWND_INVALID);
    }
    static void TearDownTestSuite() {
        if (main_ != HWND_INVALID) {
            DestroyMainWindow(main_);
            MainWindowThreadCleanup(main_);
            main_ = HWND_INVALID;
        }
        GuiSuiteTest::TearDownTestSuite();
    }
    void SetUp() override { notices().clear(); }

    static LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        return DefaultWindowProc(hwnd, message, wParam, lParam);
    }
    static void Record(HWND, int id, int code, DWORD_PTR data) { notices().push_back({id, code, data}); }
    static std::vector<ControlNotice>& notices() {
        static std::vector<ControlNotice> list;
        return list;
    }
    static std::vector<int> codes() {
        std::vector<int> out;
        for (const ControlNotice& n : notices()) out.push_back(n.code);
        return out;
    }
    // Runs what the main window's queue holds (paints, posted messages).
    static void Pump() {
        MessageRecord msg;
        while (mg_PeekMessage(&msg, main_, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    static LPARAM Point(int x, int y) { return static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF)); }

    static inline HWND main_ = HWND_INVALID;
};
