// The playback tests' running GUI: see playback_gui_support.h.
#include "playback/playback_gui_support.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/frame/all_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/liveview/preview_page.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "support/gui_window_support.h"
#include "window.h"
#include "window_attributes.h"

void PressTopBarPage(int slot) {
    const int id = TOPBAR_PAGE_BUTTON + slot;
    // The command goes straight to the top bar with the button's handle, as a click would send it.
    // Whatever the page posts while showing still waits in the queue when this returns.
    mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                   static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
}

// The step ignores the window it is given and keeps slot by value, so it can be stored in a table
// and run later.
std::function<void(HWND)> TopBarPage(int slot) {
    return [slot](HWND) { PressTopBarPage(slot); };
}

void PlaybackPageSettled() {
    PressTopBarPage(1);
    // The posted messages must run before the hint is looked for, since a failed start puts it up
    // only then.
    PumpWithoutTimers(GetHosting(g_allwin_hwnd));
    if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
}

void SkipLiveViewFullScreen() { g_preview_first_show = 0; }

// The base set-up comes first; the globals are then put into a known state before a test opens the
// window.
void PlaybackGuiSuite::SetUp() {
    FrameGuiSuite::SetUp();
    SkipLiveViewFullScreen();
    g_login_user[0] = 0;
    g_modal_level[0] = 0;
}

void PlaybackGuiSuite::TearDown() {
    g_login_user[0] = 0;
    FrameGuiSuite::TearDown();
}

void PlaybackGuiSuite::OnPlaybackPage(const std::function<void(HWND page)>& body) {
    bool ran = false;
    // The step is registered before gui_allwin_open, which returns only after the window has
    // closed. So the body runs inside that call, and ran tells a test whose body was reached from
    // one where the page never came up.
    Inside([&] {
        PressTopBarPage(1);
        Pump();
        const HWND page = gui_playback_page_find();
        ASSERT_NE(page, HWND_INVALID);
        ASSERT_EQ(g_playback_page_hwnd, page);
        ran = true;
        body(page);
        Pump();
        // A hint left open by the body is closed before the window under it ends.
        if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        EndSheet(g_allwin_hwnd);
    });
    gui_allwin_open(Owner());
    EXPECT_TRUE(ran);
    EXPECT_EQ(g_playback_page_hwnd, HWND_INVALID);
}

HWND PlaybackGuiSuite::Ctrl(HWND bar, int id) { return gui_sheet_ctrl(bar, id); }

// The id goes into the low 16 bits and the notification code into the high ones. Pumping
// afterwards lets posted work finish, so a test can check the result at once.
void PlaybackGuiSuite::Command(HWND bar, int id, int code) {
    mg_SendMessage(bar, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), static_cast<LPARAM>(Ctrl(bar, id)));
    Pump();
}

std::string PlaybackGuiSuite::HintText() {
    if (g_hintbox_hwnd == HWND_INVALID) return "";
    const HWND text = mg_GetDlgItem(g_hintbox_hwnd, HINTBOX_TEXT_ID);
    // A missing text control or caption must become "", because a std::string may not be built
    // from a null pointer.
    const char* caption = text ? GetWindowCaption(text) : nullptr;
    return caption ? caption : "";
}

uint32_t PlaybackGuiSuite::PagePixel(HWND window, int x, int y) {
    mg_ClientToScreen(window, &x, &y);
    return ScreenAt(x, y);
}

uint32_t PlaybackGuiSuite::Rgb(uint8_t r, uint8_t g, uint8_t b) { return gui_screen_pixel(r, g, b); }

void PlaybackGuiSuite::ClickCheckBox(HWND list, int position) {
    // A row is two font heights tall and the click goes to its middle: with a font of 20, position
    // 2 gives y = 2 * 40 + 20 = 100.
    const int font = gui_output_font_height(g_CurOutput);
    const int row = font * 2;
    int x = 20, y = position * row + row / 2;
    mg_SendMessage(list, MSG_LBUTTONDOWN, 0, static_cast<LPARAM>(y << 16 | x));
    // Captured, the release comes in screen coordinates.
    mg_ClientToScreen(list, &x, &y);
    mg_SendMessage(list, MSG_LBUTTONUP, 0, static_cast<LPARAM>(y << 16 | x));
    Pump();
}

HWND PlaybackGuiSuite::ChannelList(HWND page) {
    const HWND sidebar = gui_playback_bar(page, PLAYBACK_SIDEBAR);
    return gui_sheet_ctrl(gui_playback_sidebar_chan_page(sidebar), SIDEBAR_CHAN_LIST);
}

void PlaybackGuiSuite::Playing() { g_playback_state.play_state = PLAY_STATE_PLAYING; }
