// The dialog background: white, with the light line above the button row,
// through the dialog's own DC or the one it is given.
#include <gtest/gtest.h>

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/dialog_background.h"
#include "dc.h"
#include "support/gui_window_support.h"
#include "window_attributes.h"

namespace {

// Paints a plain window with each of two background painters, once with DC 0 and once with a
// client DC the test got itself, and reads pixels back from the screen. The light line is expected
// exactly one button-row height above the client's bottom edge, with white directly above and
// below it.
class DialogBackgroundTest : public GuiSuiteTest {};

TEST_F(DialogBackgroundTest, WhiteWithTheLineAboveTheButtonRow) {
    const HWND dialog = NewPlainWindow("dialog", Rect{100, 100, 500, 400});
    ASSERT_NE(dialog, HWND_INVALID);
    Rect client{};
    mg_GetClientRect(dialog, &client);
    int h = 0;
    ASSERT_TRUE(gui_res_rect("commons", "btn_bg_height", nullptr, &h, nullptr, nullptr));
    // ScreenAt takes screen coordinates, so the client point is converted first, in copies.
    auto at = [&](int x, int y) {
        int sx = x, sy = y;
        mg_ClientToScreen(dialog, &sx, &sy);
        return ScreenAt(sx, sy);
    };
    const uint32_t white = gui_screen_pixel(255, 255, 255), line = gui_screen_pixel(232, 232, 232);
    for (auto paint : {gui_dialog_erase_bk, gui_dialog_paint_btnbar_bk})
    for (bool given : {false, true}) {
        SCOPED_TRACE(given);
        // A DC got here is released here, before the pixels are read; with 0 the painter has to
        // find its own.
        HDC hdc = given ? GetClientDC(dialog) : 0;
        paint(nullptr, dialog, hdc);
        if (hdc) mg_ReleaseDC(hdc);
        EXPECT_EQ(at(10, 10), white);
        EXPECT_EQ(at(client.right / 2, client.bottom - h), line);
        EXPECT_EQ(at(client.right - 1, client.bottom - h), line);
        EXPECT_EQ(at(10, client.bottom - h - 1), white);
        EXPECT_EQ(at(10, client.bottom - h + 1), white);
    }
    DestroyAndCleanUp(dialog);
}

}  // namespace
