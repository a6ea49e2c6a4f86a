// The desktop's idle clocks with a replaced clock: the idle notice after 60
// seconds, the automatic logout once the output's time-out has passed (even
// when no loop pass came in the second it expired), input ending the logout,
// the language-change close, and the output-mode tests.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app_services.h"
#include "gui.h"
#include "support/gui_config_tree.h"
#include "idle_timeout.h"
#include "support/gui_window_support.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/window_internal.h"
#include "window.h"

namespace {

std::atomic<int64_t> g_FakeNow{1000};
int64_t FakeClock() { return g_FakeNow; }

std::atomic<int> g_Notices, g_Closes;

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_IDLE_NOTICE) g_Notices++;
    if (message == MSG_CLOSE) {
        g_Closes++;
        return 0;  // the test destroys the windows itself
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

HWND NewWindow(int x) {
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.spCaption = "idle";
    info.MainWindowProc = CountingProc;
    info.lx = x;
    info.ty = 10;
    info.rx = x + 100;
    info.by = 110;
    return CreateMainWindow(&info);
}

void Pump(HWND w) {
    MessageRecord msg;
    while (mg_PeekMessage(&msg, w, 0, 0, PM_REMOVE)) mg_DispatchMessage(&msg);
}

// A pixel of the main output's 32-bit buffer.
uint32_t& MainPixel(int x, int y) {
    return reinterpret_cast<uint32_t*>(g_ScreenSurface->pixels + static_cast<size_t>(y) * g_ScreenSurface->pitch)[x];
}

// One pass of the desktop loop at the given time.
void PassAt(int64_t now, HWND w) {
    g_FakeNow = now;
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_GET_ACTIVE, 0, 0);
    Pump(w);
}

class IdleTimeoutTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        savedCfg_ = g_vout_cfg;
        SetIdleClock(FakeClock);
        g_Notices = 0;
        g_Closes = 0;
    }
    void TearDown() override {
        SetIdleClock(nullptr);
        VoutCfgStore(savedCfg_);
        g_output_mode[0] = g_output_mode[1] = 0;
    }
    // The configuration as the application writes it: whole, through the
    // store the desktop's readers rely on.
    static void SetConfig(int idleCode, uint32_t password) {
        VoutCfg cfg = g_vout_cfg;
        cfg.display[g_CurOutput].data[1] = static_cast<uint8_t>(idleCode);
        cfg.display[g_CurOutput].data[2] = static_cast<uint8_t>(idleCode >> 8);
        cfg.operation_passwd = password;
        VoutCfgStore(cfg);
    }
    VoutCfg savedCfg_;
};

TEST_F(IdleTimeoutTest, NoticeAfterAMinuteThenLogoutOnceTheTimeOutHasPassed) {
    SetConfig(2, 1);  // 120 s
    g_modal_level[0] = g_modal_level[1] = 0;
    HWND w = NewWindow(10);
    ASSERT_NE(w, HWND_INVALID);
    PassAt(1000, w);  // the stamps follow the replaced clock
    PassAt(1060, w);
    EXPECT_EQ(g_Notices, 0);
    PassAt(1061, w);
    EXPECT_EQ(g_Notices, 1);
    PassAt(1100, w);
    EXPECT_EQ(g_Notices, 1);  // once until input
    EXPECT_EQ(g_Closes, 0);
    // No pass came between 1120 and 1500: the logout still runs.
    PassAt(1500, w);
    EXPECT_EQ(g_Closes, 1);
    const int slot = g_CurOutput == g_MainOutput ? 0 : 1;
    EXPECT_EQ(g_output_mode[slot], 11);
    PassAt(1600, w);
    EXPECT_EQ(g_Closes, 1);  // once until input
    // A key ends the idle state: the output's mode returns to 0.
    mg_SendMessage(__mg_hwnd_desktop, MSG_KEYDOWN, 30, 0);
    mg_SendMessage(__mg_hwnd_desktop, MSG_KEYUP, 30, 0);
    EXPECT_EQ(g_output_mode[slot], 0);
    DestroyAndCleanUp(w);
}

TEST_F(IdleTimeoutTest, NoLogoutWithoutPasswordWhileModalOrWithNeverCode) {
    HWND w = NewWindow(10);
    ASSERT_NE(w, HWND_INVALID);
    struct Case {
        int code;
        uint32_t password;
        int modal;
    } cases[] = {{1, 0, 0}, {1, 1, -1}, {0, 1, 0}, {0xFFFF, 1, 0}, {7, 1, 0}};
    int64_t t = 5000;
    for (const Case& c : cases) {
        SetConfig(c.code, c.password);
        g_modal_level[0] = g_modal_level[1] = c.modal;
        PassAt(t, w);
        PassAt(t + 2000, w);
        EXPECT_EQ(g_Closes, 0) << c.code << " " << c.password << " " << c.modal;
        mg_SendMessage(__mg_hwnd_desktop, MSG_KEYDOWN, 30, 0);
        t += 10000;
    }
    g_modal_level[0] = g_modal_level[1] = 0;
    DestroyAndCleanUp(w);
}

TEST_F(IdleTimeoutTest, TheApplicationRereadsItsConfigurationWhileTheDesktopLogsOut) {
    // The application's thread rewrites the configuration and reads the
    // output's mode while the desktop reads the time-out on every pass and
    // writes the mode at the logout.
    SetConfig(1, 1);  // 60 s
    g_modal_level[0] = g_modal_level[1] = 0;
    const VoutCfg cfg = g_vout_cfg;
    HWND w = NewWindow(10);
    ASSERT_NE(w, HWND_INVALID);
    PassAt(1000, w);
    std::atomic<bool> stop{false};
    std::atomic<int> loggedOutSeen{0};
    std::thread application([&] {
        while (!stop) {
            VoutCfgStore(cfg);
            if (gui_app_services().gui_output_mode_get(g_CurOutput) == 11) loggedOutSeen = 1;
            std::this_thread::yield();
        }
    });
    for (int64_t t = 1010; t <= 1070; t += 10) PassAt(t, w);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!loggedOutSeen && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    stop = true;
    application.join();
    EXPECT_EQ(loggedOutSeen, 1);
    EXPECT_EQ(g_Closes, 1);
    mg_SendMessage(__mg_hwnd_desktop, MSG_KEYDOWN, 30, 0);
    DestroyAndCleanUp(w);
}

TEST_F(IdleTimeoutTest, LanguageChangeClosesEveryMainWindow) {
    HWND a = NewWindow(10), b = NewWindow(200);
    ASSERT_NE(a, HWND_INVALID);
    ASSERT_NE(b, HWND_INVALID);
    CloseAllWinsByChangeLang();
    Pump(a);
    EXPECT_EQ(g_Closes, 2);
    DestroyAndCleanUp(b);
    DestroyAndCleanUp(a);
}

TEST_F(IdleTimeoutTest, ClosingFromTheOtherOutputClearsTheMainOutputsPicture) {
    // Closed while the auxiliary output is current, the main output's
    // full-screen area is filled with the transparent pixel: nothing of the
    // closed windows stays drawn over its video.
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.dwExStyle = EXSTYLE_FULLSCREEN;
    info.MainWindowProc = CountingProc;
    HWND full = CreateMainWindow(&info);
    ASSERT_NE(full, HWND_INVALID);
    Pump(full);
    g_modal_level[0] = g_modal_level[1] = 0;
    struct Case {
        const char* what;
        void (*close)();
    } cases[] = {{"idle logout", [] { IdleAutoLogout(); }}, {"language change", CloseAllWinsByChangeLang}};
    for (const Case& c : cases) {
        // Written as drawings write, under the buffer lock the refresh reads under.
        pthread_mutex_lock(ScreenBufferMutexOf(g_MainOutput));
        for (int x : {5, 1900}) MainPixel(x, 1070) = 0x123456;
        pthread_mutex_unlock(ScreenBufferMutexOf(g_MainOutput));
        const int saved = g_CurOutput;
        g_CurOutput = g_AuxOutput.load();
        c.close();
        g_CurOutput = saved;
        Pump(full);
        for (int x : {5, 1900}) EXPECT_EQ(MainPixel(x, 1070), SysPixelIndex[0]) << c.what << " " << x;
    }
    g_output_mode[0] = g_output_mode[1] = 0;
    DestroyAndCleanUp(full);
}

TEST(OutputModeTest, ModesTable) {
    const int main = g_MainOutput;
    struct Case {
        int mode;
        int video, busy, instant;
    } cases[] = {{0, 0, 0, 0}, {2, 1, 0, 0}, {9, 1, 0, 1}, {1, 0, 1, 0}, {22, 1, 1, 0}, {11, 0, 1, 0}};
    int saved = g_CurOutput;
    g_CurOutput = main;
    for (const Case& c : cases) {
        g_output_mode[0] = c.mode;
        EXPECT_EQ(IsOutputInVideoMode(main), c.video) << c.mode;
        EXPECT_EQ(IsOutputBusyMode(), c.busy) << c.mode;
        EXPECT_EQ(IsInstantPlaybackMode(0), c.instant) << c.mode;
    }
    g_output_mode[0] = 2;
    EXPECT_EQ(IsInstantPlaybackMode(HWND_INVALID), 1);
    EXPECT_EQ(IsOutputInVideoMode(7), 0);  // neither output: mode 0
    g_output_mode[0] = 0;
    g_CurOutput = saved;
    EXPECT_EQ(IdleTimeoutSeconds(3), 300);
    EXPECT_EQ(IdleTimeoutSeconds(0), -1);
    EXPECT_EQ(GetMainWinThread(HWND_INVALID), 0u);
}

}  // namespace
