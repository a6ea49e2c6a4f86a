// The running GUI of the application's tests: see frame_gui_support.h.
#include "app_support/frame_gui_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/frame/frame_services.h"
#include "app/frame/main_window.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app_services.h"
#include "support/gallery_picture.h"
#include "dialog.h"
#include "etc_file.h"
#include "resource.h"
#include "gal.h"
#include "message.h"
#include "outputs.h"
#include "button.h"
#include "window.h"
#include "window_attributes.h"
#include "keyboard_layout.h"
#include "timer.h"

namespace {

constexpr UINT kStep = 0x5300;
constexpr int kWaitTimer = 0x5301;
std::deque<std::function<void()>> g_steps;

// Steps waiting for their condition. They are looked at on a timer of the
// owner: a timer, unlike a posted message, lets the loop paint in between.
struct Waiter {
    std::function<bool()> ready;
    std::function<void()> step;
    std::chrono::steady_clock::time_point deadline;
    bool required;
    bool guard;  // met once its sheet closed, whether a loop saw it or not
};
std::vector<Waiter> g_waiters;

// The common bitmaps share the database's pixels: a reload of the database
// takes them along.
void ReloadCommonBitmaps() {
    gui_load_listv_bitmaps();
    gui_load_listv_page_bitmaps();
    gui_load_pushbtn_bitmaps();
}

// A required step that never came leaves its sheets waiting for a hand that
// is gone: they are ended, innermost first, so the test fails instead of
// hanging in their loops.
void EndOpenSheets(HWND owner) {
    for (HWND active = mg_GetActiveWindow(); active && active != HWND_INVALID && active != owner;) {
        if (!mg_EndDialog(active, 2)) break;
        const HWND next = mg_GetActiveWindow();
        if (next == active) break;
        active = next;
    }
}

// The test's failed assertions so far (a case of a table may fail one and
// the next case go on).
int FatalFailures() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return 0;
    const ::testing::TestResult* result = info->result();
    int n = 0;
    for (int i = 0; i < result->total_part_count(); i++)
        if (result->GetTestPartResult(i).fatally_failed()) n++;
    return n;
}

// A step whose assertion failed has returned early, and whatever it was to
// do next (answer a question, end a sheet) will not come: the sheets it
// leaves open are ended, so that the test fails and goes on instead of
// waiting in their loops for ever.
void RunStep(HWND owner, const std::function<void()>& step) {
    const int failedBefore = FatalFailures();
    step();
    if (FatalFailures() > failedBefore) EndOpenSheets(owner);
}

// Each waiter present at the tick is looked at once; the ones its steps add
// wait for the next tick.
void RunReadyWaiters(HWND owner) {
    std::vector<Waiter> due;
    due.swap(g_waiters);
    for (size_t i = 0; i < due.size(); i++) {
        if (due[i].ready()) {
            // The rest go back first: the step may open a sheet whose loop
            // comes back here.
            const std::function<void()> step = std::move(due[i].step);
            g_waiters.insert(g_waiters.begin(), std::make_move_iterator(due.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                             std::make_move_iterator(due.end()));
            due.clear();
            RunStep(owner, step);
            break;
        }
        if (std::chrono::steady_clock::now() > due[i].deadline) {
            if (due[i].required) {
                ADD_FAILURE() << "a step's condition never held";
                EndOpenSheets(owner);
            }
            continue;
        }
        g_waiters.push_back(std::move(due[i]));
    }
    if (g_waiters.empty() && IsTimerInstalled(owner, kWaitTimer)) mg_KillTimer(owner, kWaitTimer);
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStep) {
        if (!g_steps.empty()) {
            std::function<void()> step = std::move(g_steps.front());
            g_steps.pop_front();
            RunStep(hwnd, step);
        }
        return 0;
    }
    if (message == MSG_TIMER && wParam == static_cast<WPARAM>(kWaitTimer)) {
        RunReadyWaiters(hwnd);
        return 0;
    }
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

}  // namespace

void FrameGuiSuite::SetUpTestSuite() {
    // The application's services, registered before the GUI starts as the
    // program does: dialogs then lay out their button rows as the user sees
    // them.
    gui_frame_services_register();
    GuiSuiteTest::SetUpTestSuite();
    if (::testing::Test::HasFatalFailure()) return;
    gui_mainmenu_pages_init();
    gui_load_listv_bitmaps();
    gui_load_listv_page_bitmaps();
    gui_load_pushbtn_bitmaps();
}

void FrameGuiSuite::TearDownTestSuite() {
    GuiSuiteTest::TearDownTestSuite();
    gui_app_services_register(nullptr);
}

void FrameGuiSuite::SetUp() {
    g_steps.clear();
    g_waiters.clear();
    OpenOwner();
}

void FrameGuiSuite::OpenOwner() {
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    MainWindowCreateInfo info{};
    info.dwStyle = STYLE_VISIBLE;
    info.dwExStyle = EXSTYLE_FULLSCREEN;
    info.spCaption = "TAG-Main Window";
    info.MainWindowProc = OwnerProc;
    info.rx = screen.cx;
    info.by = screen.cy;
    info.iBkColor = SysPixelIndex[0];
    owner_ = CreateMainWindow(&info);
    ASSERT_NE(owner_, HWND_INVALID);
    g_main_hwnd = owner_;
}

void FrameGuiSuite::TearDown() {
    for (const Waiter& w : g_waiters)
        if (w.required && !(w.guard && w.ready())) ADD_FAILURE() << "a step never ran";
    g_steps.clear();
    g_waiters.clear();
    CloseOwner();
    if (moved_) {
        EXPECT_TRUE(UseConfigurationOf(g_MainOutput));
        ReloadCommonBitmaps();
    }
    moved_ = false;
}

void FrameGuiSuite::CloseOwner() {
    g_main_hwnd = HWND_INVALID;
    if (owner_ != HWND_INVALID) {
        // Notifications still queued for the owner (its re-enabling after a
        // sheet) go before the owner and its queue do.
        Pump();
        DestroyMainWindow(owner_);
        MainWindowThreadCleanup(owner_);
        owner_ = HWND_INVALID;
    }
}

void FrameGuiSuite::UseScreenOf(int output) {
    if (g_CurOutput == output && owner_ != HWND_INVALID) return;
    CloseOwner();
    EXPECT_TRUE(UseConfigurationOf(output)) << "the configuration of output " << output << " does not load";
    ReloadCommonBitmaps();
    moved_ = output != g_MainOutput;
    OpenOwner();
}

void FrameGuiSuite::Inside(std::function<void()> step) {
    g_steps.push_back(std::move(step));
    mg_PostMessage(owner_, kStep, 0, 0);
}

void FrameGuiSuite::InsideWhen(std::function<bool()> ready, std::function<void()> step, int seconds, bool required) {
    g_waiters.push_back({std::move(ready), std::move(step),
                         std::chrono::steady_clock::now() + std::chrono::seconds(seconds), required, false});
    if (!IsTimerInstalled(owner_, kWaitTimer)) mg_SetTimer(owner_, kWaitTimer, 1);
}

void FrameGuiSuite::GuardActiveSheet(int seconds) {
    const HWND sheet = mg_GetActiveWindow();
    InsideWhen([sheet] { return !mg_IsWindow(sheet); }, [] {}, seconds);
    g_waiters.back().guard = true;
}

std::vector<std::string> FrameGuiSuite::ActiveTexts() {
    std::vector<std::string> texts;
    const HWND active = mg_GetActiveWindow();
    if (!active || active == HWND_INVALID) return texts;
    for (HWND c = GetNextChild(active, 0); c && c != HWND_INVALID; c = GetNextChild(active, c)) {
        char text[512] = "";
        mg_GetWindowText(c, text, sizeof text);
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> FrameGuiSuite::AnswerActiveBox(int button) {
    std::vector<std::string> texts = ActiveTexts();
    const HWND box = mg_GetActiveWindow();
    if (box && box != HWND_INVALID) mg_SendMessage(box, MSG_COMMAND, static_cast<WPARAM>(button), 0);
    return texts;
}

// A step queued by Inside() is for the next loop, not for a pump: run here,
// it would come before the sheet it waits for opens and leave that sheet's
// loop waiting for a hand that never comes. So a pump passes each step's
// turn to the back of the queue, where a loop the pump's dispatch opens
// finds it, and stops once a turn it passed on comes round again.
void FrameGuiSuite::Pump() {
    static WPARAM pumps = 0;
    const WPARAM mine = ++pumps;
    MessageRecord msg;
    while (mg_PeekMessage(&msg, owner_, 0, 0, PM_REMOVE)) {
        if (msg.hwnd == owner_ && msg.message == kStep) {
            mg_PostMessage(owner_, kStep, mine, 0);
            if (msg.wParam == mine) break;
            continue;
        }
        mg_TranslateMessage(&msg);
        mg_DispatchMessage(&msg);
    }
}

bool FrameGuiSuite::PumpUntil(const std::function<bool()>& done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const int failedBefore = FatalFailures();
    while (!done()) {
        // A step that failed its assertion in the pump will not bring done.
        if (std::chrono::steady_clock::now() > deadline || FatalFailures() > failedBefore) return false;
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void FrameGuiSuite::EndSheet(HWND sheet, int code) {
    if (sheet != HWND_INVALID && mg_IsWindow(sheet)) mg_EndDialog(sheet, code);
}

std::string LayoutSection(const char* name, std::initializer_list<LayoutKey> keys) {
    std::ostringstream out;
    out << "[" << name << "]\ncaption_lang0=" << name << "\ncaption_lang1=" << name << "\ncontrolnumber=" << keys.size()
        << "\n";
    for (const LayoutKey& k : keys) {
        const std::string key = k.name, caption = k.caption ? k.caption : "";
        const std::string chinese = k.chinese ? k.chinese : caption;
        out << key << "=static\n" << key << "_cap0=" << caption << "\n" << key << "_cap1=" << chinese << "\n";
        out << key << "_x=" << k.x << "\n" << key << "_y=" << k.y << "\n" << key << "_w=" << k.w << "\n" << key
            << "_h=" << k.h << "\n";
    }
    out << "bmpnumber=0\n\n";
    return out.str();
}

LayoutOverlay::LayoutOverlay(const std::string& sections, int count) {
    char templ[] = "/tmp/layout_overlay_XXXXXX";
    if (!mkdtemp(templ)) return;
    dir_ = templ;
    oldPath_ = ETCFILEPATH;
    std::ifstream in(oldPath_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string config = text.str();
    const std::string key = "win_number=";
    const size_t at = config.find(key);
    if (at == std::string::npos) return;
    const size_t digits = at + key.size(), end = config.find_first_not_of("0123456789", digits);
    const int windows = std::atoi(config.c_str() + digits) + count;
    config.replace(digits, end - digits, std::to_string(windows));
    config += "\n" + sections;
    const std::string path = dir_ + "/screen.cfg";
    std::ofstream(path, std::ios::binary) << config;
    held_ = hMgEtc != nullptr;
    std::snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", path.c_str());
    if (held_) {
        UnloadEtcFile(hMgEtc);
        hMgEtc = LoadEtcFile(path.c_str());
    }
    ok_ = LoadWindowResources() == 1;
    ReloadCommonBitmaps();
}

LayoutOverlay::~LayoutOverlay() {
    if (dir_.empty()) return;
    if (!oldPath_.empty()) {
        std::snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", oldPath_.c_str());
        if (held_) {
            UnloadEtcFile(hMgEtc);
            hMgEtc = LoadEtcFile(oldPath_.c_str());
        }
        LoadWindowResources();
        ReloadCommonBitmaps();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void ExpectPrintedStyles(HWND owner, std::initializer_list<PrintedStyle> rows) {
    constexpr DWORD kClassEx = BS_EX_TIPONCUT | EXSTYLE_TRANSPARENT | 0x800u;
    for (const PrintedStyle& row : rows) {
        const HWND ctrl = gui_sheet_ctrl(owner, row.id);
        if (!mg_IsWindow(ctrl)) {
            ADD_FAILURE() << "no control " << row.id;
            continue;
        }
        const DWORD ignored = STYLE_VISIBLE | STYLE_DISABLED | STYLE_CHILD | row.classAdds;
        EXPECT_EQ(GetWindowStyle(ctrl) & ~ignored, row.style & ~ignored) << "style of control " << row.id;
        if (row.exStyle != kExUnchecked) {
            EXPECT_EQ(GetWindowExStyle(ctrl) & ~kClassEx, row.exStyle & ~kClassEx)
                << "extended style of control " << row.id;
        }
    }
}
