// The running GUI the frame's sheet tests share: the toolkit started from the
// repository's resource tree, the application's page table and common
// bitmaps, and a full-screen owner standing in for the main window.
//
// Modal sheets run their own message loop on the test thread, so a test
// hands its checks to Inside() before it opens one: each step runs, in
// order, from within the next loop that dispatches the owner's messages.
//
//   Inside([] { EXPECT_NE(g_allwin_hwnd, HWND_INVALID); EndSheet(g_allwin_hwnd); });
//   gui_allwin_open(Owner());
#pragma once

#include <functional>
#include <string>

#include "rect.h"
#include "support/gui_window_support.h"

class FrameGuiSuite : public GuiSuiteTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The owner of the sheets (also g_main_hwnd while a test runs).
    static HWND Owner() { return owner_; }
    // Queues a step to run inside the next modal loop on this thread.
    static void Inside(std::function<void()> step);
    // Dispatches what this thread's queue holds, paints included.
    static void Pump();
    // Pumps until done() holds or seconds pass; whether it held.
    static bool PumpUntil(const std::function<bool()>& done, int seconds = 10);
    // Ends a modal sheet with the code (nothing when it is gone).
    static void EndSheet(HWND sheet, int code = 0);

private:
    static inline HWND owner_ = HWND_INVALID;
};

// The folder of the gallery pictures (NVR_GALLERY_DIR); "" when unset.
std::string GalleryDir();
// Writes the area of the main output's screen (screen coordinates) to a PNG.
bool WriteScreenPng(const std::string& path, const Rect& area);
