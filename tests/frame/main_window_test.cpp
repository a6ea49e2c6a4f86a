// The program run in this process: start-up in the main window's create
// message, then a close of the main window ends the message loop, stops
// every thread and returns 0.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/frame/all_window.h"
#include "app/frame/device_activation.h"
#include "app/frame/main_window.h"
#include "app/kit/output_context.h"
#include "app/liveview/digit_keys.h"
#include "app/liveview/patrol_store.h"
#include "charset.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"

namespace {

#if defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_TSAN() GTEST_SKIP() << "the closer watches a plain global of the main thread"
#else
#define SKIP_UNDER_TSAN() (void)0
#endif

HWND Watch(const HWND& window) {
    return __atomic_load_n(&window, __ATOMIC_ACQUIRE);
}

// Start-up ends in the full-screen window, which a logout only reopens: a
// quit message is the one way out of it, and the program then closes the
// main window itself.
TEST(MainWindowTest, StartsUpIntoTheFullScreenWindowAndEndsCleanlyOnQuit) {
    SKIP_UNDER_TSAN();
    g_digit_keys[0] = 5;
    g_login_user[0] = 0;  // the load values, whatever ran before in this process
    g_login_handle[0] = -1;
    std::thread closer([] {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Activation is closed as the desktop closes a sheet: not activated,
        // start-up goes on.
        while (Watch(g_activate_hwnd) == HWND_INVALID && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mg_PostMessage(Watch(g_activate_hwnd), MSG_CLOSE, 0, 10);
        while (Watch(g_allwin_hwnd) == HWND_INVALID && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mg_PostQuitMessage(Watch(g_main_hwnd));
    });
    const int rc = gui_program_main();
    closer.join();
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(g_main_hwnd, HWND_INVALID);
    EXPECT_EQ(g_allwin_hwnd, HWND_INVALID);
    EXPECT_EQ(g_CurOutput.load(), 2);
    EXPECT_EQ(g_MainOutput, 2);
    EXPECT_EQ(g_AuxOutput, 1);
    // The simulated back end asks no operation password and refuses the
    // login: user 0 stays, its handle keeps its load value.
    EXPECT_EQ(g_login_user[0], 0);
    EXPECT_EQ(g_login_handle[0], -1);
    // Activation and the wizard each put the output's mode back after them.
    EXPECT_EQ(gui_output_mode_get(2), 0);
    EXPECT_EQ(g_modal_level[0], 0);
    EXPECT_EQ(g_digit_keys[0], DIGIT_KEY_NONE);
    for (PatrolTable* table : g_patrol_tables) EXPECT_EQ(table, nullptr);
    for (int i = 0; i < MAIN_MENU_PAGES; i++) EXPECT_NE(g_mainmenu_pages.page[i], nullptr) << i;
}

TEST(MainWindowTest, CreateInfoDescribesTheFullScreenMainWindow) {
    MainWindowCreateInfo info;
    gui_mainwin_fill_create_info(&info);
    EXPECT_STREQ(info.spCaption, "TAG-Main Window");
    EXPECT_EQ(info.dwStyle, 0x08000000u);
    EXPECT_EQ(info.dwExStyle, 0x40u);
    EXPECT_EQ(info.MainWindowProc, &gui_mainwin_proc);
    EXPECT_EQ(info.lx, 0);
    EXPECT_EQ(info.ty, 0);
    EXPECT_EQ(info.dwAddData, 0u);
}

TEST(MainWindowTest, LanguageCharacterConversion) {
    EXPECT_EQ(gui_lang_convert_char(nullptr), -1);
    EXPECT_EQ(gui_lang_convert_char(""), -1);
    EXPECT_EQ(gui_lang_convert_char("Ab"), 1);  // one character only
    const unsigned char* buffer = GetCharsetConvBuffer();
    EXPECT_EQ(buffer[0], 'A');
    EXPECT_EQ(buffer[1], 0);
}

}  // namespace
